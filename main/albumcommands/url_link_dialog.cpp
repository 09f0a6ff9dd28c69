// "CREATEURLLINKDIALOG" and the command that changes a link frame's URL.
#include "main/albumcommands/url_link_dialog.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/url_links.h"

namespace {

// Lets the user edit an internet link's URL and writes the answer back to the link file.
// EditUrlLinkCmdProc reads the URL into its own buffer and passes that as lParam; the dialog
// procedure edits it in place, and its result, 1 or 0, decides whether the file is written.
constexpr int IDC_URL = 13380;
constexpr int kUrlChars = 256;

} // namespace

INT_PTR CALLBACK CreateUrlLinkDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto *url = reinterpret_cast<wchar_t *>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        CenterWindow(dlg);
        BeginModal();
        // An empty buffer means a new link and gets a prefix to type after; a filled one means a
        // change, which the title then says.
        if (!url[0])
            lstrcpynW(url, L"http://", kUrlChars);
        else
            SetWindowTextW(dlg, L"インターネットリンクを変更...");
        SendDlgItemMessageW(dlg, IDC_URL, EM_LIMITTEXT, kUrlChars - 1, 0);
        SetDlgItemTextW(dlg, IDC_URL, url);
        return TRUE;
    }
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            GetDlgItemTextW(dlg, IDC_URL, reinterpret_cast<wchar_t *>(GetWindowLongPtrW(dlg, DWLP_USER)), kUrlChars);
            EndDialog(dlg, 1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int EditUrlLinkCmdProc(HWND owner, ABM_WND *a, int n)
{
    wchar_t path[MAX_PATH], url[MAX_PATH] = L"";
    if (!a || !GetFrameFilePath(a, n, path) || !GetUrlFromUrlLinkFile(path, url)) return 0;
    // The dialog works with 256 characters while this buffer has MAX_PATH (260), so a longer URL
    // is cut to 255 and the null.
    url[kUrlChars - 1] = 0;
    // A cancel counts as handled: 1, with the file untouched.
    if (DialogBoxParamW(g.hInst, L"CREATEURLLINKDIALOG", owner, CreateUrlLinkDlgProc, reinterpret_cast<LPARAM>(url)) != 1)
        return 1;
    if (!SetProfileString(L"InternetShortcut", L"URL", url, path)) return 0;
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return 1;
}

// Editing a frame's memo: in the editor the settings name, else in the frame settings dialog;
// in viewer mode the memo is only shown.
#include "main/albumcommands/frame_memo_edit.h"
#include "main/storage/abm_facts.h"

#include <cwchar>

#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_window.h"
#include "main/design/frame_setting.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/memo_files.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_memos.h"
#include "main/storage/removable_media.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr int IDC_MEMO_VIEW = 1001;

void ShowReadOnly(HWND owner, const wchar_t *memo)
{
    HMODULE rich = LoadLibraryW(L"RICHED20.DLL");
    DialogBoxParamW(g.hInst, L"OPENUNEDITABLETEXTDIALOG", owner, ReadOnlyMemoDlgProc, LPARAM(memo));
    if (rich) FreeLibrary(rich);
}

} // namespace

INT_PTR CALLBACK ReadOnlyMemoDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        const auto *memo = reinterpret_cast<const wchar_t *>(lp);
        HANDLE h = memo ? CreateFileW(memo, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                        : INVALID_HANDLE_VALUE;
        if (h == INVALID_HANDLE_VALUE) {
            EndDialog(hdlg, 0);
            return TRUE;
        }
        const DWORD size = GetFileSize(h, nullptr);
        CloseHandle(h);
        HWND view = GetDlgItem(hdlg, IDC_MEMO_VIEW);
        if (size > 2 && view) LoadMemoFile(view, memo);
        SendMessageW(view, EM_SETREADONLY, TRUE, 0);
        CenterWindow(hdlg);
        BeginModal();
        SetWindowLongPtrW(hdlg, DWLP_USER, 1);
        // The focus on "閉じる": the text is read, not selected.
        SetFocus(GetDlgItem(hdlg, IDOK));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(hdlg, 1);
        return TRUE;
    case WM_CLOSE: EndDialog(hdlg, 1); return TRUE;
    case WM_DESTROY:
        // Only a dialog that entered the modal state leaves it.
        if (GetWindowLongPtrW(hdlg, DWLP_USER)) EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

int EditFrameMemo(HWND owner, ABM_WND *abm_w, int nFrame)
{
    ABM_WND *a = abm_w;
    if (!a || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum || a->nAbmKind != 0) return 0;
    const bool wasEmpty = !HasFrameImage(a, nFrame);
    // A viewer has nothing to show in an empty frame, and writes nothing.
    if (wasEmpty && (g.bViewer || !AddReserveFrame(owner, a, nFrame))) return 0;
    wchar_t picture[MAX_PATH], memo[MAX_PATH];
    if (!GetFrameFilePath(a, nFrame, picture) || CheckFileExistence(picture) != 1) return 0;
    if (!GetFrameTxtPath(a, nFrame, memo)) return 0;
    if (!g.bViewer && IsRemovableDrive(memo) && !g.set.IdMedia && !IsThisDriveWritable(memo)) {
        ShowErrorMessage3(owner, L"このドライブまたはフォルダは書き込み禁止です。", L"", 0);
        return 0;
    }
    if (!HasFrameMemo(a, nFrame) && !CreateEmptyFrameMemo(owner, a, nFrame)) return 0;
    if (g.bViewer) {
        ShowReadOnly(owner, memo);
        return 1;
    }
    if (g.set.TextEditor[0]) {
        wchar_t cmd[2 * MAX_PATH + 8];
        swprintf(cmd, std::size(cmd), L"%ls \"%ls\"", g.set.TextEditor, memo);
        RunProgramAndWait(owner, cmd, SW_SHOWNORMAL);
    } else {
        FrameSettingDialog(owner, a, nFrame, 1);
    }
    if (wasEmpty && !HasFrameMemo(a, nFrame)) DeleteFrameData(owner, &a, nFrame, 0, 0);
    if (a && a->hWnd) RedrawFrames(a, nFrame);
    return 1;
}

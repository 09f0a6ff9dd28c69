// The bookshelf password question ("QUERYPASSWORDDIALOG").
#include "main/storage/bks_password.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <string>

namespace {

constexpr int IDC_PASSWORD_PROMPT = 11243, IDC_PASSWORD_EDIT = 11240;
constexpr int kPasswordChars = 127;

} // namespace

INT_PTR CALLBACK QueryPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto *q = reinterpret_cast<QUERY_PASSWORD_PARAM *>(lp);
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        std::wstring prompt;
        if (!q || q->nBks < 0) {
            prompt = LoadMyString(g.hInst, 1061);
        } else {
            wchar_t name[BKS_NAME_CHARS] = L"";
            GetBksName(q->nBks, name);
            prompt = LoadMyString(g.hInst, 1062);
            size_t at = prompt.find(L"%s");
            if (at != std::wstring::npos) prompt.replace(at, 2, name);
        }
        SetDlgItemTextW(hdlg, IDC_PASSWORD_PROMPT, prompt.c_str());
        SetDlgItemTextW(hdlg, IDC_PASSWORD_EDIT, L"");
        SendDlgItemMessageW(hdlg, IDC_PASSWORD_EDIT, EM_LIMITTEXT, kPasswordChars, 0);
        SendDlgItemMessageW(hdlg, IDC_PASSWORD_EDIT, EM_SETPASSWORDCHAR, L'*', 0);
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            const auto *q = reinterpret_cast<const QUERY_PASSWORD_PARAM *>(GetWindowLongPtrW(hdlg, DWLP_USER));
            wchar_t typed[kPasswordChars + 1] = L"";
            GetDlgItemTextW(hdlg, IDC_PASSWORD_EDIT, typed, kPasswordChars + 1);
            if (q && BksPasswordMatches(q->pszPassword, typed)) {
                SecureZeroMemory(typed, sizeof typed);
                EndDialog(hdlg, IDOK);
            } else {
                SecureZeroMemory(typed, sizeof typed);
                ShowErrorMessage(hdlg, 1648);
            }
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(hdlg, 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        PostMessageW(hdlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_DESTROY:
        EndModal(GetParent(hdlg));
        break;
    default: break;
    }
    return FALSE;
}


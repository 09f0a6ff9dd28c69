// "SELDATADIALOG": the picture or the spread, for copying, taking in or deleting.
#include "main/albumcommands/sel_data_dialog.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"

namespace {

// Asks whether a clipboard command concerns the picture or the spread. One int in AskClipboardData
// serves both directions: its address goes to the modal dialog as the init parameter, the question
// is chosen from the purpose it holds, and OK overwrites it with the choice.
enum { IDC_SELDATA_TEXT = 11937, IDC_SELDATA_PICTURE = 11935, IDC_SELDATA_SPREAD = 11936 };

const wchar_t *Question(int purpose)
{
    switch (purpose) {
    case SELDATA_COPY: return L"どちらのデータをクリップボードにコピーしますか?";
    case SELDATA_TAKE_IN: return L"どちらのデータをアルバムに取り込みますか?";
    default: return L"どちらのデータをアルバムから削除しますか?";
    }
}

} // namespace

INT_PTR CALLBACK SelDataDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto *choice = reinterpret_cast<int *>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        CenterWindow(dlg);
        BeginModal();
        SetDlgItemTextW(dlg, IDC_SELDATA_TEXT, Question(*choice));
        CheckRadioButton(dlg, IDC_SELDATA_PICTURE, IDC_SELDATA_SPREAD, IDC_SELDATA_PICTURE);
        return TRUE;
    }
    // Pairs with BeginModal in WM_INITDIALOG. OK, Cancel and close all lead to the window's
    // destruction, so one call here serves the three.
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            auto *choice = reinterpret_cast<int *>(GetWindowLongPtrW(dlg, DWLP_USER));
            *choice = IsDlgButtonChecked(dlg, IDC_SELDATA_PICTURE) == BST_CHECKED ? SELDATA_PICTURE : SELDATA_SPREAD;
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

int AskClipboardData(HWND owner, int nPurpose)
{
    int choice = nPurpose;
    // On cancel or a dialog that fails to open, choice still holds the purpose. Returning it would
    // pass for an answer: SELDATA_COPY is 1, the same as SELDATA_PICTURE.
    if (DialogBoxParamW(g.hInst, L"SELDATADIALOG", owner, SelDataDlgProc, reinterpret_cast<LPARAM>(&choice)) != 1)
        return 0;
    return choice;
}

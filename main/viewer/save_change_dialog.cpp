// The save-changes dialog of an edited picture: overwrite its file (after a warning when the
// file carries shooting or print data that the overwrite drops), keep it as another picture
// of the album, or as another file.
#include "main/viewer/save_change_dialog.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr int kOverwrite = 13463, kNewFrame = 13464, kNewFile = 13465;
constexpr UINT kAskPrintData = 2014, kAskShootingData = 2015;
// The question before an overwrite that keeps the file's shooting data.
constexpr wchar_t kAskShootingDataKept[] = L"元画像には撮影日時や撮影条件などの情報が含まれています。\r\n"
                                           L"上書き保存しても、それら情報はそのまま残ります。\r\n"
                                           L"元の画像は編集後の画像に置き換わります。\r\n\r\n"
                                           L"上書き保存を実行しますか?";

void Init(HWND hdlg, SAVE_CHANGE_ANSWER *a)
{
    SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(a));
    HWND frame = GetDlgItem(hdlg, kNewFrame);
    if (!a->bInAlbum || IsTreeViewMode()) {
        if (frame) EnableWindow(frame, FALSE);
        CheckDlgButton(hdlg, kOverwrite, BST_CHECKED);
    } else {
        CheckDlgButton(hdlg, kNewFrame, BST_CHECKED);
    }
    CenterWindow(hdlg);
    BeginModal();
}

// OK: the overwrite of a file with shooting or print data is asked once more, saying whether
// that data goes or stays; No keeps the dialog.
void Ok(HWND hdlg, SAVE_CHANGE_ANSWER *a)
{
    if (IsDlgButtonChecked(hdlg, kOverwrite) == BST_CHECKED) {
        if (a->nExifKind == 2 && !ShowQuestionDN(hdlg, kAskPrintData)) return;
        if (a->nExifKind == 1 && a->bShootingDataKept && !ShowQuestionDN3(hdlg, kAskShootingDataKept, nullptr, 0)) return;
        if (a->nExifKind == 1 && !a->bShootingDataKept && !ShowQuestionDN(hdlg, kAskShootingData)) return;
        a->nAnswer = SAVE_CHANGE_OVERWRITE;
    } else if (IsDlgButtonChecked(hdlg, kNewFrame) == BST_CHECKED) {
        a->nAnswer = SAVE_CHANGE_NEW_FRAME;
    } else if (IsDlgButtonChecked(hdlg, kNewFile) == BST_CHECKED) {
        a->nAnswer = SAVE_CHANGE_NEW_FILE;
    } else {
        return;
    }
    EndDialog(hdlg, 1);
}

} // namespace

INT_PTR CALLBACK SaveChangeDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *a = reinterpret_cast<SAVE_CHANGE_ANSWER *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: Init(hdlg, reinterpret_cast<SAVE_CHANGE_ANSWER *>(lp)); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            Ok(hdlg, a);
        } else if (LOWORD(wp) == IDCANCEL) {
            a->nAnswer = SAVE_CHANGE_DONT_SAVE;
            EndDialog(hdlg, 0);
        }
        return TRUE;
    case WM_DESTROY: EndModal(GetWindow(hdlg, GW_OWNER)); return FALSE;
    default: return FALSE;
    }
}

int AskSaveChanges(HWND owner, SAVE_CHANGE_ANSWER *answer)
{
    answer->nAnswer = SAVE_CHANGE_DONT_SAVE;
    const wchar_t *tpl = IsTreeViewMode() ? L"SAVECHANGEDIALOG2" : L"SAVECHANGEDIALOG";
    return DialogBoxParamW(g.hInst, tpl, owner, SaveChangeDlgProc, LPARAM(answer)) == 1 ? 1 : 0;
}

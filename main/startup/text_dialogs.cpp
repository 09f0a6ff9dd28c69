/*
 * Runs the two dialogs that take a text, its font and, when adding, its kind. Both work on the
 * caller's TEXT_DIALOG_PARAM, stored in the dialog at WM_INITDIALOG and fetched again for each
 * command. A chosen font goes into the record at once, while the text is copied only on OK, so a
 * refused OK leaves the dialog open for another try.
 */
#include "main/startup/text_dialogs.h"
#include "main/startup/font_size_hook.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include <commdlg.h>
#include <cwchar>
#include <vector>

namespace {

constexpr int kEdit = 13620;
constexpr int kFont = 13621;
constexpr int kHorizontal = 13622, kVertical = 13618, kFree = 13624;

TEXT_DIALOG_PARAM *Param(HWND dlg) { return reinterpret_cast<TEXT_DIALOG_PARAM *>(GetWindowLongPtrW(dlg, DWLP_USER)); }

void Init(HWND dlg, LPARAM lp)
{
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    // The limit binds typing and pasting, not text set by the program, so StoreText sizes its
    // block by the real length.
    SendDlgItemMessageW(dlg, kEdit, EM_LIMITTEXT, TEXT_DIALOG_MAX_CHARS, 0);
    CenterWindow(dlg);
}

// The font dialog: the size shown is a fixed one and the record's height stays.
bool ChooseTextFont(HWND dlg, TEXT_DIALOG_PARAM *p)
{
    LOGFONTW lf = p->lf;
    lf.lfHeight = 32;
    CHOOSEFONTW cf = {sizeof cf};
    cf.hwndOwner = dlg;
    cf.lpLogFont = &lf;
    cf.rgbColors = p->cr;
    cf.Flags = CF_SCREENFONTS | CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    cf.lpfnHook = FontHookProcNoSize;
    if (!ChooseFontW(&cf)) return false;
    lf.lfHeight = p->lf.lfHeight;
    p->lf = lf;
    p->cr = cf.rgbColors;
    return true;
}

// The field's text into the record's block; false when no memory is left.
bool StoreText(HWND dlg, TEXT_DIALOG_PARAM *p)
{
    int n = GetWindowTextLengthW(GetDlgItem(dlg, kEdit));
    // One extra character for the terminator; the record's pointer changes only once the new block
    // exists.
    void *block = ReAllocPtr(p->lpText, size_t(n + 1) * sizeof(wchar_t));
    if (!block) return false;
    p->lpText = static_cast<wchar_t *>(block);
    GetDlgItemTextW(dlg, kEdit, p->lpText, n + 1);
    p->lpText[n] = 0;
    return true;
}

void EmptyText(TEXT_DIALOG_PARAM *p)
{
    if (p->lpText) p->lpText[0] = 0;
}

int AnsiBytes(const wchar_t *text)
{
    // With length -1 the count includes the terminator, hence n - 1. 64 kanji give 129, so 128
    // bytes, which still fits FREE_TEXT_MAX_BYTES; 65 give 130 and do not. A failed conversion
    // counts as 0.
    int n = WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    return n > 0 ? n - 1 : 0;
}

} // namespace

INT_PTR CALLBACK EditTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        Init(dlg, lp);
        TEXT_DIALOG_PARAM *p = Param(dlg);
        if (p->lpText) SetDlgItemTextW(dlg, kEdit, p->lpText);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kFont: ChooseTextFont(dlg, Param(dlg)); return TRUE;
        case IDOK:
            if (!StoreText(dlg, Param(dlg))) return TRUE;
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK AddTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        Init(dlg, lp);
        TEXT_DIALOG_PARAM *p = Param(dlg);
        if (p->nKind == TEXT_KIND_ASK) {
            p->nKind = TEXT_KIND_HORIZONTAL;
            // kVertical has the lowest id and kFree the highest, so this range takes in
            // kHorizontal too.
            CheckRadioButton(dlg, kVertical, kFree, kHorizontal);
        } else {
            for (int ctl : {kHorizontal, kVertical, kFree}) ShowWindow(GetDlgItem(dlg, ctl), SW_HIDE);
        }
        return TRUE;
    }
    case WM_COMMAND: {
        TEXT_DIALOG_PARAM *p = Param(dlg);
        switch (LOWORD(wp)) {
        case kFont:
            // ChooseTextFont keeps the height, so the scaling happens here: -40 at 150 percent
            // becomes -60.
            if (ChooseTextFont(dlg, p)) p->lf.lfHeight = MulDiv(p->lf.lfHeight, p->nSizePercent, 100);
            return TRUE;
        case IDOK: {
            if (GetWindowTextLengthW(GetDlgItem(dlg, kEdit)) == 0) return TRUE;
            if (!StoreText(dlg, p)) return TRUE;
            // Init has already replaced TEXT_KIND_ASK, so visible buttons are what tells that the
            // user had the choice.
            if (IsWindowVisible(GetDlgItem(dlg, kHorizontal))) {
                if (IsDlgButtonChecked(dlg, kHorizontal) == BST_CHECKED) p->nKind = TEXT_KIND_HORIZONTAL;
                else if (IsDlgButtonChecked(dlg, kVertical) == BST_CHECKED) p->nKind = TEXT_KIND_VERTICAL;
                else if (IsDlgButtonChecked(dlg, kFree) == BST_CHECKED) p->nKind = TEXT_KIND_FREE;
            }
            // These checks read the stored copy, so a refused text is already in the record;
            // cancelling afterwards empties it.
            if (p->nKind == TEXT_KIND_FREE) {
                if (AnsiBytes(p->lpText) > FREE_TEXT_MAX_BYTES) {
                    ShowInformation(dlg, 1253);
                    return TRUE;
                }
                if (wcsstr(p->lpText, L"\r\n")) {
                    ShowInformation(dlg, 1243);
                    return TRUE;
                }
            }
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EmptyText(p);
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

#include "main/design/text_entry_dialog.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"

INT_PTR HandleTextEntryDialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int editId, int maxChars)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SendDlgItemMessageW(dlg, editId, EM_LIMITTEXT, WPARAM(maxChars), 0);
        if (lp) SetDlgItemTextW(dlg, editId, reinterpret_cast<const wchar_t *>(lp));
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            if (auto *buf = reinterpret_cast<wchar_t *>(GetWindowLongPtrW(dlg, DWLP_USER)))
                GetDlgItemTextW(dlg, editId, buf, maxChars + 1);
            EndDialog(dlg, 1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    }
    return FALSE;
}

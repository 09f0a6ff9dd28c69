#include "main/startup/font_size_hook.h"
#include "platform/Corvell/corvell.h"
#include <dlgs.h>
#include <cwchar>

namespace {

void AddSmallSizes(HWND dlg)
{
    HWND combo = GetDlgItem(dlg, cmb3);
    if (!combo) return;
    wchar_t first[16] = L"";
    if (SendMessageW(combo, CB_GETCOUNT, 0, 0) > 0 && SendMessageW(combo, CB_GETLBTEXTLEN, 0, 0) < 16)
        SendMessageW(combo, CB_GETLBTEXT, 0, LPARAM(first));
    if (!wcscmp(first, L"8")) {
        for (int size = 7; size >= 4; size--) {
            wchar_t text[4];
            swprintf(text, 4, L"%d", size);
            LRESULT i = SendMessageW(combo, CB_INSERTSTRING, 0, LPARAM(text));
            if (i >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(i), size);
        }
    }
    // The typed size: from 4 to 7 at its place at the top, a larger one found in the list. A small
    // size is selected; the list shows the size at its top.
    wchar_t typed[16] = L"";
    GetWindowTextW(combo, typed, 16);
    const int size = _wtoi(typed);
    LRESULT index = -1;
    if (size > 7) {
        swprintf(typed, 16, L"%d", size);
        index = SendMessageW(combo, CB_FINDSTRING, WPARAM(-1), LPARAM(typed));
    } else if (size >= 4) {
        index = size - 4;
        wchar_t at[16] = L"";
        if (SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(index), 0) < 16)
            SendMessageW(combo, CB_GETLBTEXT, WPARAM(index), LPARAM(at));
        if (_wtoi(at) != size) return;
    }
    if (index < 0) return;
    if (index < 4 && SendMessageW(combo, CB_GETCURSEL, 0, 0) != index) SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
    // The list itself scrolls (the combo box passes its own top-index request on to a list it
    // shows only in part, under Wine not at all).
    COMBOBOXINFO info = {sizeof info};
    HWND list = GetComboBoxInfo(combo, &info) && info.hwndList ? info.hwndList : nullptr;
    if (list) SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
    else SendMessageW(combo, CB_SETTOPINDEX, WPARAM(index), 0);
}

} // namespace

UINT_PTR CALLBACK FontHookProcSmallSizes(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG || msg == WM_PAINT) AddSmallSizes(dlg);
    return FALSE;
}

UINT_PTR CALLBACK FontHookProcNoSize(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        ShowWindow(GetDlgItem(dlg, cmb3), SW_HIDE);
        ShowWindow(GetDlgItem(dlg, stc3), SW_HIDE);
        CenterWindow(dlg);
    }
    return FALSE;
}

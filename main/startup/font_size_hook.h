// Hooks of the program's font dialogs (ChooseFontW).
#pragma once
#include <windows.h>

// Offers the sizes 4 to 7 in front of a size list that begins with 8, keeps a small typed size
// selected, and shows the typed size (small or not) at the top of the list.
UINT_PTR CALLBACK FontHookProcSmallSizes(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Hides the size field: the caller keeps its own height. Centres the dialog.
UINT_PTR CALLBACK FontHookProcNoSize(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The name the settings pages know the small-sizes hook by.
inline UINT_PTR CALLBACK FontSizeListHookProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return FontHookProcSmallSizes(dlg, msg, wp, lp);
}

// The library's process-wide state: its module handle (its resources), the one database-access
// object, and the owner window of its dialogs.
#pragma once
#include <windows.h>
#include <string>
#include "mydao.h"

namespace maltrevi {

HINSTANCE Module();
CMYDAO &Dao();
// The caller's active window, so that it stays blocked while a dialog of ours is open.
HWND DialogOwner();
// Puts a dialog beside the control that had the focus when the caller asked for it (the
// field's selection button): to its right, else below or above its row, to its left (over the
// field) only when none of these fits; kept within the work area; centred over its
// owner when there is no such control.
void PlaceBesideCaller(HWND dlg, HWND anchor);
// Copies text into a caller's buffer of cap characters, cut to cap - 1 and terminated.
void CopyOut(wchar_t *buffer, int cap, const std::wstring &text);

} // namespace maltrevi

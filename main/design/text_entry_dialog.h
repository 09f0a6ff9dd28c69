// The design dialogs that ask one line of text (a bookmark's text, a cover's name): modal over
// the program, the buffer given as the dialog's parameter shown first and filled on OK.
#pragma once
#include <windows.h>

// The common part of such a dialog procedure: the edit control `editId` takes at most
// `maxChars` characters; OK copies them into the buffer and ends with 1, Cancel and closing end
// with 0. FALSE for a message it leaves to the dialog.
INT_PTR HandleTextEntryDialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int editId, int maxChars);

// Editing a frame's memo text.
#pragma once
#include <windows.h>

struct ABM_WND;

// Opens the frame's memo in the editor of the settings ([TextEditor]) or the frame settings
// dialog, or read-only in viewer mode; 1 when it was opened, 0 for a protected album or a
// frame whose memo cannot be had.
int EditFrameMemo(HWND owner, ABM_WND *abm_w, int nFrame);
// "OPENUNEDITABLETEXTDIALOG": lParam is the memo's path.
INT_PTR CALLBACK ReadOnlyMemoDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

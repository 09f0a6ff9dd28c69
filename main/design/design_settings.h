// The design settings dialog.
#pragma once
#include <windows.h>

// The design settings dialog "DESIGNDIALOG", modal; its owner and the bookshelf window are
// repainted when it ends with OK. Always 1.
int DesignSettingCmdProc(HWND owner);
INT_PTR CALLBACK DesignDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

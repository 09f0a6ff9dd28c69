// Switching the open bookshelf, and the project list dialog.
#pragma once
#include <windows.h>

// 1 when bookshelf n is open with its main window.
int ChangeBookshelf(int n);
// "WORKLISTDIALOG": lParam points to the int that receives the chosen bookshelf (-1: end the program).
INT_PTR CALLBACK WorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

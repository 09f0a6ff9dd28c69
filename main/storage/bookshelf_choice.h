// The project list dialog.
#pragma once
#include <windows.h>

// "WORKLISTDIALOG": lParam points to the int that receives the chosen bookshelf (-1: end the program).
INT_PTR CALLBACK WorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

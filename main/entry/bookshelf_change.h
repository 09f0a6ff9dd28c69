// Changing the open bookshelf, and the command that lets the user choose one.
#pragma once
#include <windows.h>

// 1 when bookshelf n is open with its main window.
int ChangeBookshelf(int n);
// The bookshelf a running change opens while it closes the old main window; -1 outside a change.
int GetBookshelfChangeTarget();
// The bookshelf choice command: the chosen bookshelf (switched to in mode 0), -1 when
// cancelled or refused, -2 when the program was told to close from the project list.
int SelectBookshelfCmdProc(HWND owner, int mode);

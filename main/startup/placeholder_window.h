#pragma once
#include <windows.h>

// Temporary main window until the bookshelf window lands (see PENDING.md). It has the bookshelf
// window's class name, so that a second start finds it, and ends the program when destroyed.
HWND CreatePlaceholderWindow(HINSTANCE hInst, int nBks);

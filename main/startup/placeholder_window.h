#pragma once
#include <windows.h>

// Temporary main window until start-up and the bookshelf window land (see PENDING.md).
int RunPlaceholderWindow(HINSTANCE hInst, int nCmdShow);

// The answer of a command whose work is not part of the program yet.
#pragma once
#include <windows.h>

// Tells the user that the function cannot be used yet; 0, so that no caller takes it for done.
int ShowNotReady(HWND owner);

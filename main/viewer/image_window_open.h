// Opening a loose file or a frame's picture in an image window.
#pragma once
#include <windows.h>

// Opens the file in an image window (in its associated program when the viewer does not show
// it); nAbm -1 for a file of no album. Non-zero on success.
int OpenImageWindow(HWND owner, const wchar_t *path, int nAbm, int nFrame, int nOption1, int nOption2);

// The photo window: one album photo shown with its photo management information and its
// reference drawings, one window per file.
#pragma once
#include <windows.h>

// Opens the file in a photo window (or brings the one showing it forward). nAbm and nFrame
// name the album and frame in delivered data; -1 and 0 take the album and frame shown in the
// tree-view frame. 1 when the file was shown, 0 when it was refused or failed.
int CreatePhotoWindow(HWND owner, const wchar_t *path, int nAbm, int nFrame, int, int);
// Sends WM_CLOSE to every photo window, the last one first; with a folder, only to those whose
// file lies in it.
void ClosePhotoWindows(const wchar_t *folder);

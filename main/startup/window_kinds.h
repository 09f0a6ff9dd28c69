// Which window of the program a window is, by its class name.
#pragma once
#include <windows.h>

int IsBookshelfWindow(HWND hwnd);  // class g.szClsItiran
int IsAlbumWindow(HWND hwnd);      // class g.szClsAlbum
int IsImageWindow(HWND hwnd);      // class g.szClsGazo
// Any top-level window that belongs to the program (the modal state disables them all).
int IsProgramWindow(HWND hwnd);

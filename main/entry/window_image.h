// A picture of a bookshelf, album or image window's client area, drawn by the window's own
// painting, for printing and the composer.
#pragma once
#include <windows.h>

// A 24-bit picture block (the caller's), or none for any other window or when GDI fails.
// pTarget (width, height; may be null) asks for a smaller picture: about 6/5 of the client
// fitted into it, unless that comes near the client's own size. With bEmphasize the selected
// albums or frames stay bright and the rest is darkened (not for an image window).
void *CreateWindowImage(HWND hwnd, const SIZE *pTarget, int bEmphasize);

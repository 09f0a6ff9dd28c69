// What the bookshelf storage and the window capture use of the image windows.
#pragma once
#include <windows.h>

struct IMG_WND;

// Destroys every image window, the last one first.
void DestroyAllImageWindows();
// Closes the image windows of albums first ... last.
void CloseImageWindowsOfAlbums(int first, int last);
// After album a moved to place b: every image window's album index and file path follow.
void RenumberImageWindowAlbums(int a, int b);
// The record of an image window; FALSE when the window is none.
BOOL FindImageWndRec(HWND hwnd, IMG_WND **ppRec);
// Paints the image window's picture with its overlays into the context.
void PaintImageWindow(HDC hdc, IMG_WND *rec, int bWhole, int reserved1, int reserved2, const RECT *prcUpdate);

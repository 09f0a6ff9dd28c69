// What the full-screen views share: covering the screen with copies of one picture, and their
// wheel.
#pragma once
#include <windows.h>

// The screen size the program keeps (the system's when it keeps none yet).
SIZE ProgramScreenSize();
// Copies across and down that cover W x H with the middle one centred, and where the first
// one lies: 2 ((W / w + 1) / 2) + 1 across, likewise down.
SIZE CentredTileCounts(int W, int H, int w, int h);
POINT CentredTileOrigin(int W, int H, int w, int h);
// The picture (a packed DIB) repeated over W x H with the middle copy centred.
void DrawCentredDibTiles(HDC hdc, const void *pDib, int W, int H);
// A bitmap at its own size in rows and columns from the top-left corner, over W x H.
void DrawTiledBitmap(HDC hdc, HBITMAP hbm, SIZE tile, int W, int H);

// The wheel of the full-screen views: the deltas are summed, and every full notch up sends the
// window an Up key, every one down a Down key; a wheel message that comes while the keys of
// one are handled is ignored.
struct WHEEL_KEYS {
    int nSum;
    int bBusy;
};
void WheelToArrowKeys(HWND hwnd, WPARAM wp, WHEEL_KEYS &w);

/*
 * Covers an area with copies of one picture, centred or from the top-left corner, and turns wheel
 * movement into arrow keys. The centred drawing takes its origin from the same counts it loops
 * over, so the two agree. The wheel's running sum lives in the caller's WHEEL_KEYS.
 */
#include "main/viewer/screen_tiles.h"
#include "main/startup/globals.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"

SIZE ProgramScreenSize()
{
    if (g.nScreenCx > 0 && g.nScreenCy > 0) return SIZE{g.nScreenCx, g.nScreenCy};
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

SIZE CentredTileCounts(int W, int H, int w, int h)
{
    if (w <= 0 || h <= 0) return SIZE{0, 0};
    // Always odd, so one copy sits in the middle: W 1000 and w 300 give 5 copies, the first at x =
    // -250.
    return SIZE{2 * ((W / w + 1) / 2) + 1, 2 * ((H / h + 1) / 2) + 1};
}

POINT CentredTileOrigin(int W, int H, int w, int h)
{
    const SIZE n = CentredTileCounts(W, H, w, h);
    return POINT{(W - int(n.cx) * w) / 2, (H - int(n.cy) * h) / 2};
}

void DrawCentredDibTiles(HDC hdc, const void *pDib, int W, int H)
{
    int w = 0, h = 0;
    if (!pDib || !GetDibSize(pDib, &w, &h) || w <= 0 || h <= 0) return;
    const SIZE n = CentredTileCounts(W, H, w, h);
    const POINT o = CentredTileOrigin(W, H, w, h);
    for (int j = 0; j < n.cy; ++j)
        for (int i = 0; i < n.cx; ++i) DibBlt(hdc, o.x + i * w, o.y + j * h, w, h, pDib, 0, 0);
}

void DrawTiledBitmap(HDC hdc, HBITMAP hbm, SIZE tile, int W, int H)
{
    if (!hbm || tile.cx <= 0 || tile.cy <= 0) return;
    BitmapDC src(hdc, hbm);
    if (!src.ok()) return;
    // <= adds the row and column that the edge cuts through.
    for (int row = 0; row <= H / tile.cy; ++row)
        for (int col = 0; col <= W / tile.cx; ++col)
            BitBlt(hdc, col * int(tile.cx), row * int(tile.cy), tile.cx, tile.cy, src, 0, 0, SRCCOPY);
}

void WheelToArrowKeys(HWND hwnd, WPARAM wp, WHEEL_KEYS &w)
{
    if (w.bBusy) return;
    w.bBusy = 1;
    w.nSum += GET_WHEEL_DELTA_WPARAM(wp);
    // The key is handled before SendMessageW returns and may destroy the window, hence IsWindow
    // each round; w must outlive that. A sum of 150 sends one Up and keeps 30.
    for (; w.nSum >= WHEEL_DELTA && IsWindow(hwnd); w.nSum -= WHEEL_DELTA) SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
    for (; w.nSum <= -WHEEL_DELTA && IsWindow(hwnd); w.nSum += WHEEL_DELTA) SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    w.bBusy = 0;
}

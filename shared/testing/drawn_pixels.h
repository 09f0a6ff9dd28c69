// Reading back what was drawn: a new 32-bit picture of the screen's kind handed to a drawing
// step, and its pixels. For the screens drivers' pictures and the tests that compare paints.
#pragma once
#include <windows.h>
#include <vector>

namespace testing_util {

// The pixels (top row first) that `draw(HDC)` puts into a new w x h picture; empty when the
// picture cannot be made or `draw` answers false.
template <class Draw> std::vector<DWORD> DrawnPixels(int w, int h, Draw draw)
{
    std::vector<DWORD> px;
    if (w <= 0 || h <= 0) return px;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        const bool drawn = draw(mem);
        GdiFlush();
        if (drawn) px.assign(static_cast<DWORD *>(bits), static_cast<DWORD *>(bits) + size_t(w) * h);
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return px;
}

} // namespace testing_util

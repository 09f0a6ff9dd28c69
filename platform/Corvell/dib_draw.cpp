// Pictures and GDI bitmaps drawn on device contexts with an opacity and a transparent
// colour, filled rectangles and drop shadows, and pictures of bitmaps and windows.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include <cstring>
#include <vector>

using namespace cvpic;

namespace {

// A 24-bit bottom-up view of a picture: the picture itself when it is one, else a copy.
class Source24 {
public:
    explicit Source24(const void *dib)
    {
        // This cast reads nothing. The tests below run in order: the pointer value, then the
        // block's length, and then the header fields, so the header is read once the block is
        // known to hold one. Top-down pictures have a negative height and so take the copying
        // branch.
        const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        if (dib && reinterpret_cast<uintptr_t>(dib) >= CORVELL_NOT_A_BLOCK && GetPtrLen(dib) >= sizeof(BITMAPINFOHEADER) &&
            h->biSize == sizeof(BITMAPINFOHEADER) && h->biBitCount == 24 && h->biCompression == BI_RGB &&
            h->biWidth > 0 && h->biHeight > 0 &&
            sizeof(BITMAPINFOHEADER) + DibStride(h->biWidth, 24) * size_t(h->biHeight) <= GetPtrLen(dib))
            dib_ = const_cast<void *>(dib);
        else
            dib_ = copy_ = CopyAs24(dib);
    }
    // Releases the copy but not a borrowed picture, which stays with the caller and must outlive
    // this object.
    ~Source24() { FreePtr(&copy_); }
    // Two objects sharing one copy_ would both free it.
    Source24(const Source24 &) = delete;
    Source24 &operator=(const Source24 &) = delete;
    // Null when the picture could not be copied, so callers test it before building a Pixels24. It
    // may point at the caller's own const block and must not be written through.
    void *dib() const { return dib_; }

private:
    void *dib_ = nullptr;
    void *copy_ = nullptr;
};

// A 32-bit top-down DIB section holding a copy of what the context shows in a rectangle,
// written back by put().
class Capture {
public:
    Capture(HDC target, int x, int y, int w, int h) : target_(target), x_(x), y_(y), w_(w), h_(h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // The negative height puts the top row first in memory, so at() counts y downwards as the
        // context does.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        mem_ = CreateCompatibleDC(target);
        void *bits = nullptr;
        bmp_ = mem_ ? CreateDIBSection(mem_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (bmp_) {
            old_ = SelectObject(mem_, bmp_);
            BitBlt(mem_, 0, 0, w, h, target, x, y, SRCCOPY);
            // GDI may batch drawing calls; the flush makes sure the copied pixels are in the
            // section before they are read directly.
            GdiFlush();
            px = static_cast<uint8_t *>(bits);
        }
    }
    ~Capture()
    {
        // A bitmap can't be deleted while it is selected, so the old one goes back first, then the
        // section is deleted, then its context.
        if (old_) SelectObject(mem_, old_);
        if (bmp_) DeleteObject(bmp_);
        if (mem_) DeleteDC(mem_);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;
    // px stays null if either the memory context or the section could not be made; at() and put()
    // need a true result here.
    bool ok() const { return px != nullptr; }
    // Four bytes a pixel fill each row to a 4-byte boundary, so rows follow each other without
    // padding.
    uint8_t *at(int x, int y) const { return px + (size_t(y) * size_t(w_) + size_t(x)) * 4; }
    BOOL put() const { return BitBlt(target_, x_, y_, w_, h_, mem_, 0, 0, SRCCOPY); }
    uint8_t *px = nullptr;

private:
    HDC target_;
    int x_, y_, w_, h_;
    HDC mem_ = nullptr;
    HBITMAP bmp_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

} // namespace

// White stands for a picture that can't be read, so a caller can't tell that case from a white
// corner.
CORVELL_API COLORREF GetDibTopLeftColor(const void *pDib)
{
    Source24 src(pDib);
    if (!src.dib()) return RGB(255, 255, 255);
    Pixels24 s(src.dib());
    return s.w > 0 && s.h > 0 ? s.get(0, 0) : RGB(255, 255, 255);
}

// Draws a source rectangle, counted from the picture's top, scaled into the destination. Opacity
// is a percentage clamped to 0 to 100, and a negative crTransparent means no transparent colour.
// Plain opaque drawing goes straight to GDI; otherwise the destination is captured, blended pixel
// by pixel and written back.
CORVELL_API BOOL MyDibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh,
                          int nOpacity, LONG crTransparent, int)
{
    if (!hdc || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
    Source24 src(pDib);
    if (!src.dib()) return FALSE;
    Pixels24 s(src.dib());
    const int opacity = Clamp(nOpacity, 0, 100);
    if (opacity == 100 && crTransparent < 0) {
        // Bottom-up rows: the source rectangle's origin counts from the picture's last row.
        return StretchDIBits(hdc, x, y, w, h, sx, s.h - sy - sh, sw, sh, s.bits,
                             static_cast<const BITMAPINFO *>(src.dib()), DIB_RGB_COLORS, SRCCOPY) != 0;
    }
    // Fully transparent drawing counts as success and leaves the context untouched.
    if (opacity == 0) return TRUE;
    Capture dst(hdc, x, y, w, h);
    if (!dst.ok()) return FALSE;
    const uint8_t key[3] = {GetBValue(crTransparent), GetGValue(crTransparent), GetRValue(crTransparent)};
    for (int yy = 0; yy < h; ++yy) {
        // Nearest source row, multiplied in 64 bits to avoid overflow. With sh = 50 and h = 100,
        // row 99 reads sy + 49. Rows and columns outside the picture are skipped and keep the
        // captured destination.
        const int py = sy + int(int64_t(yy) * sh / h);
        if (py < 0 || py >= s.h) continue;
        for (int xx = 0; xx < w; ++xx) {
            const int px = sx + int(int64_t(xx) * sw / w);
            if (px < 0 || px >= s.w) continue;
            const uint8_t *p = s.at(px, py);
            // The test is an exact match on the source bytes before blending; a colour one step
            // away is drawn.
            if (crTransparent >= 0 && !memcmp(p, key, 3)) continue;
            uint8_t *d = dst.at(xx, yy);
            // Adding 50 rounds to nearest. At 25 per cent, 200 over 90 gives (5000 + 6750 + 50) /
            // 100 = 118. The largest sum, 25550, still yields 255.
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((p[k] * opacity + d[k] * (100 - opacity) + 50) / 100);
        }
    }
    return dst.put();
}

// Draws at full opacity without reading the destination back: transparent pixels are left out of
// the GDI calls instead of being blended. A negative crTransparent goes to MyDibBlt.
CORVELL_API BOOL MyDibBlt2(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh,
                           LONG crTransparent)
{
    if (crTransparent < 0) return MyDibBlt(hdc, x, y, w, h, pDib, sx, sy, sw, sh, 100, -1, 0);
    if (!hdc || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
    Source24 src(pDib);
    if (!src.dib()) return FALSE;
    Pixels24 s(src.dib());
    // One destination row at a time, picked as MyDibBlt picks; the rows that come from the same
    // source row are drawn together, and only the runs of pixels that are not transparent.
    void *row = NewDib24(uint32_t(w), 1);
    if (!row) return FALSE;
    Pixels24 r(row);
    std::vector<uint8_t> drawn(static_cast<size_t>(w));
    const uint8_t key[3] = {GetBValue(crTransparent), GetGValue(crTransparent), GetRValue(crTransparent)};
    const auto *info = static_cast<const BITMAPINFO *>(row);
    BOOL ok = TRUE;
    for (int yy = 0; yy < h;) {
        const int py = sy + int(int64_t(yy) * sh / h);
        // Counts the destination rows sharing this source row. With sh = 2 and h = 6, rows 0 to 2
        // share one, so a single call stretches it three rows high.
        int rows = 1;
        while (yy + rows < h && sy + int(int64_t(yy + rows) * sh / h) == py) ++rows;
        if (py >= 0 && py < s.h) {
            for (int xx = 0; xx < w; ++xx) {
                const int px = sx + int(int64_t(xx) * sw / w);
                // The buffer is reused for each group, so the mark must be reset before any skip.
                // Pixels left unmarked may hold older colours, but no run includes them.
                drawn[size_t(xx)] = 0;
                if (px < 0 || px >= s.w) continue;
                const uint8_t *p = s.at(px, py);
                if (!memcmp(p, key, 3)) continue;
                memcpy(r.at(xx, 0), p, 3);
                drawn[size_t(xx)] = 1;
            }
            for (int xx = 0; xx < w;) {
                if (!drawn[size_t(xx)]) {
                    ++xx;
                    continue;
                }
                // Marks 0 1 1 0 1 give two runs: two pixels at 1 and one pixel at 4.
                int run = 1;
                while (xx + run < w && drawn[size_t(xx + run)]) ++run;
                // Columns were already scaled into the buffer, so the widths match and GDI
                // stretches only the height. A failed run makes the result FALSE, but the
                // remaining runs are still drawn.
                if (!StretchDIBits(hdc, x + xx, y + yy, run, rows, xx, 0, run, 1, r.bits, info, DIB_RGB_COLORS, SRCCOPY))
                    ok = FALSE;
                xx += run;
            }
        }
        yy += rows;
    }
    FreePtr(&row);
    return ok;
}

CORVELL_API BOOL MyBitBlt2(HDC hdc, int x, int y, int w, int h, HBITMAP hbm, int sx, int sy, int sw, int sh,
                           int nOpacity, LONG crTransparent)
{
    // The bitmap is turned into a 24-bit picture first, so sy counts from the top as in MyDibBlt.
    // A failed conversion gives FALSE.
    void *dib = DibFromBitmap(hbm, nullptr, 24);
    BOOL ok = dib && MyDibBlt(hdc, x, y, w, h, dib, sx, sy, sw, sh, nOpacity, crTransparent, 1);
    FreePtr(&dib);
    return ok;
}

CORVELL_API BOOL MyBitBlt(HDC hdc, int x, int y, int w, int h, HBITMAP hbm, int sx, int sy, int nOpacity,
                          LONG crTransparent)
{
    return MyBitBlt2(hdc, x, y, w, h, hbm, sx, sy, w, h, nOpacity, crTransparent);
}

CORVELL_API BOOL StretchDibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh)
{
    return MyDibBlt(hdc, x, y, w, h, pDib, sx, sy, sw, sh, 100, -1, 1);
}

CORVELL_API BOOL DibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy)
{
    return MyDibBlt(hdc, x, y, w, h, pDib, sx, sy, w, h, 100, -1, 1);
}

CORVELL_API void DrawRect(HDC hdc, int x, int y, int w, int h, COLORREF cr)
{
    if (!hdc || w <= 0 || h <= 0) return;
    // FillRect leaves out the right and bottom edges, so exactly w by h pixels are filled.
    RECT rc = {x, y, x + w, y + h};
    HBRUSH br = CreateSolidBrush(cr);
    FillRect(hdc, &rc, br);
    DeleteObject(br);
}

// Darkens what the context already shows in the rectangle moved by (dx, dy), rather than painting
// a colour. With no offset the shadow would lie wholly under the rectangle, so nothing is drawn.
CORVELL_API void DrawRectShadow(HDC hdc, int left, int top, int right, int bottom, int dx, int dy)
{
    if (!hdc || right <= left || bottom <= top || (dx == 0 && dy == 0)) return;
    const RECT s = {left + dx, top + dy, right + dx, bottom + dy};
    const int w = s.right - s.left, h = s.bottom - s.top;
    Capture area(hdc, s.left, s.top, w, h);
    if (!area.ok()) return;
    // The shadow fades out over half its offset towards its own edges.
    int soft = (dx > dy ? dx : dy) / 2;
    // Keeps the divisor below at least 1, also for negative offsets. At 1 the shadow has no fade.
    if (soft < 1) soft = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ax = s.left + x, ay = s.top + y;
            // Pixels under the rectangle itself keep their captured values.
            if (ax >= left && ax < right && ay >= top && ay < bottom) continue;
            // e becomes the distance to the nearest shadow edge, 0 on the edge itself.
            int e = x;
            if (w - 1 - x < e) e = w - 1 - x;
            if (y < e) e = y;
            if (h - 1 - y < e) e = h - 1 - y;
            // With dx = 8 and dy = 6, soft is 4 and the darkness runs 13, 27, 41, then 55 from the
            // fourth pixel inwards. At 55 a value of 200 becomes 90.
            const int dark = 55 * (e + 1 < soft ? e + 1 : soft) / soft;  // percent
            uint8_t *p = area.at(x, y);
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] * (100 - dark) / 100);
        }
    area.put();
}

// Accepts 24 as the only depth and returns a new block the caller must free. GetDIBits requires
// that hbm is not selected into a device context during the call.
CORVELL_API void *DibFromBitmap(HBITMAP hbm, HPALETTE hPal, int nBits)
{
    BITMAP bm = {};
    if (!hbm || nBits != 24 || !GetObjectW(hbm, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    void *dib = NewDib24(uint32_t(bm.bmWidth), uint32_t(bm.bmHeight));
    if (!dib) return nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE oldPal = hPal ? SelectPalette(screen, hPal, FALSE) : nullptr;
    if (hPal) RealizePalette(screen);
    // The new block's own header tells GetDIBits the format wanted; 24-bit pictures need no colour
    // table, so the pixels can follow the header directly.
    int rows = GetDIBits(screen, hbm, 0, UINT(bm.bmHeight), DibBits(dib), static_cast<BITMAPINFO *>(dib), DIB_RGB_COLORS);
    if (oldPal) SelectPalette(screen, oldPal, FALSE);
    ReleaseDC(nullptr, screen);
    // A partial read counts as failure; the return below relies on FreePtr clearing dib.
    if (rows != bm.bmHeight) FreePtr(&dib);
    return dib;
}

// Makes a bitmap in the screen's format, which the caller must delete. The palette, if given, is
// selected for the conversion and put back before the context is released.
CORVELL_API HBITMAP BitmapFromDib(const void *pDib, HPALETTE hPal)
{
    Source24 src(pDib);
    if (!src.dib()) return nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE oldPal = hPal ? SelectPalette(screen, hPal, FALSE) : nullptr;
    if (hPal) RealizePalette(screen);
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(src.dib());
    HBITMAP hbm = CreateDIBitmap(screen, bih, CBM_INIT, DibBits(src.dib()), static_cast<const BITMAPINFO *>(src.dib()),
                                 DIB_RGB_COLORS);
    if (oldPal) SelectPalette(screen, oldPal, FALSE);
    ReleaseDC(nullptr, screen);
    return hbm;
}

CORVELL_API HBITMAP CopyBitmap(HBITMAP hbm)
{
    BITMAP bm = {};
    if (!hbm || !GetObjectW(hbm, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    // Made for the screen and not for the memory contexts, whose initial monochrome bitmap would
    // make the copy monochrome.
    HBITMAP copy = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
    if (copy && from && to) {
        HGDIOBJ a = SelectObject(from, hbm), b = SelectObject(to, copy);
        if (!BitBlt(to, 0, 0, bm.bmWidth, bm.bmHeight, from, 0, 0, SRCCOPY)) {
            // Deselected before deletion, because a selected bitmap can't be deleted.
            SelectObject(to, b);
            DeleteObject(copy);
            copy = nullptr;
        } else {
            SelectObject(to, b);
        }
        SelectObject(from, a);
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return copy;
}

// Takes everything from origin to the bottom right corner and stretches it to size. A 100 by 80
// bitmap with origin (20, 10) has its 80 by 70 remainder scaled, so size sets the result's
// dimensions and not the area cut out.
CORVELL_API HBITMAP CropBitmap2(HBITMAP hbm, SIZE size, POINT origin)
{
    BITMAP bm = {};
    if (!hbm || !GetObjectW(hbm, sizeof bm, &bm) || size.cx <= 0 || size.cy <= 0 || origin.x < 0 || origin.y < 0 ||
        origin.x >= bm.bmWidth || origin.y >= bm.bmHeight)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HBITMAP made = CreateCompatibleBitmap(screen, size.cx, size.cy);
    bool ok = false;
    if (made && from && to) {
        HGDIOBJ a = SelectObject(from, hbm), b = SelectObject(to, made);
        // Drops surplus rows and columns when shrinking; the default mode would combine them with
        // AND and darken the picture.
        SetStretchBltMode(to, COLORONCOLOR);
        ok = StretchBlt(to, 0, 0, size.cx, size.cy, from, origin.x, origin.y, bm.bmWidth - origin.x,
                        bm.bmHeight - origin.y, SRCCOPY) != FALSE;
        SelectObject(to, b);
        SelectObject(from, a);
    }
    if (!ok && made) {
        DeleteObject(made);
        made = nullptr;
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return made;
}

CORVELL_API void *DibFromWindow(HWND hWnd, int bWhole)
{
    RECT rc = {};
    if (!hWnd || !IsWindow(hWnd) || !(bWhole ? GetWindowRect(hWnd, &rc) : GetClientRect(hWnd, &rc))) return nullptr;
    // GetWindowRect gives screen coordinates, but only the size is used, since the window or
    // client context has its origin at the copied area's corner.
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return nullptr;
    HDC wdc = bWhole ? GetWindowDC(hWnd) : GetDC(hWnd);
    if (!wdc) return nullptr;
    HDC mem = CreateCompatibleDC(wdc);
    HBITMAP bmp = CreateCompatibleBitmap(wdc, w, h);
    void *dib = nullptr;
    if (mem && bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BOOL ok = BitBlt(mem, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
        // The bitmap must leave the memory context before DibFromBitmap hands it to GetDIBits.
        SelectObject(mem, old);
        if (ok) dib = DibFromBitmap(bmp, nullptr, 24);
    }
    if (bmp) DeleteObject(bmp);
    if (mem) DeleteDC(mem);
    ReleaseDC(hWnd, wdc);
    return dib;
}

// Blends the item into a 24-bit copy of *ppDib, then frees the old block and puts the copy in its
// place. On failure *ppDib is left as it was. Parts of the rectangle outside the picture are
// skipped.
CORVELL_API BOOL DibSyn(void **ppDib, const RECT *prc, const void *pItem, int nOpacity, LONG crTransparent)
{
    if (!ppDib || !*ppDib || !prc || prc->right <= prc->left || prc->bottom <= prc->top) return FALSE;
    void *out = CopyAs24(*ppDib);
    Source24 item(pItem);
    if (!out || !item.dib()) {
        FreePtr(&out);
        return FALSE;
    }
    const int rw = prc->right - prc->left, rh = prc->bottom - prc->top;
    const int opacity = Clamp(nOpacity, 0, 100);
    // Without a transparent colour the item is resampled smoothly to the rectangle first.
    void *scaled = nullptr;
    Pixels24 it(item.dib());
    // Smooth resampling would mix the transparent colour with its neighbours and the exact match
    // would miss it, so with such a colour the item is picked pixel by pixel in the loop.
    if (crTransparent < 0 && (it.w != rw || it.h != rh)) scaled = ResizeDib24(item.dib(), uint32_t(rw), uint32_t(rh));
    // If resampling fails, the unscaled item is used and the loop does the scaling. When the sizes
    // already match, the index sums below give x and y unchanged.
    Pixels24 s(scaled ? scaled : item.dib());
    Pixels24 d(out);
    const uint8_t key[3] = {GetBValue(crTransparent), GetGValue(crTransparent), GetRValue(crTransparent)};
    for (int y = 0; y < rh; ++y) {
        const int dy = prc->top + y;
        if (dy < 0 || dy >= d.h) continue;
        const int sy = int(int64_t(y) * s.h / rh);
        for (int x = 0; x < rw; ++x) {
            const int dx = prc->left + x;
            if (dx < 0 || dx >= d.w) continue;
            const uint8_t *p = s.at(int(int64_t(x) * s.w / rw), sy);
            if (crTransparent >= 0 && !memcmp(p, key, 3)) continue;
            uint8_t *q = d.at(dx, dy);
            for (int k = 0; k < 3; ++k) q[k] = uint8_t((p[k] * opacity + q[k] * (100 - opacity) + 50) / 100);
        }
    }
    FreePtr(&scaled);
    // The old picture is released once blending is finished, since the item may be that same
    // block.
    FreePtr(ppDib);
    *ppDib = out;
    return TRUE;
}

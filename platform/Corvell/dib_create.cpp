// Pictures made from nothing, and copies fitted to a size.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"

using namespace cvpic;

namespace {

// Takes for each output pixel the source pixel at the scaled-down index, so no new colours appear.
// Both blocks must be 24-bit with the same row order. From 4 rows to 2, rows 0 and 2 are read;
// since y < h, the index stays below the source height.
void *Nearest(const void *src, uint32_t w, uint32_t h)
{
    const auto *sh = static_cast<const BITMAPINFOHEADER *>(src);
    uint32_t sw = uint32_t(sh->biWidth), shh = uint32_t(sh->biHeight);
    void *out = NewDib24(w, h);
    if (!out) return nullptr;
    size_t ss = DibStride(long(sw), 24), ds = DibStride(long(w), 24);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            memcpy(DibBits(out) + y * ds + x * 3, DibBits(src) + size_t(uint64_t(y) * shh / h) * ss + size_t(uint64_t(x) * sw / w) * 3, 3);
    return out;
}

} // namespace

CORVELL_API void *CreateDib(int w, int h, int nBits, COLORREF crFill)
{
    // The sides are checked before their product, and the product is taken in 64 bits, so it can't
    // wrap past the pixel limit.
    if (w <= 0 || h <= 0 || (nBits != 24 && nBits != 32) || uint64_t(w) > kMaxSide || uint64_t(h) > kMaxSide ||
        uint64_t(w) * uint64_t(h) > kMaxPixels)
        return nullptr;
    size_t stride = DibStride(w, nBits);
    void *dib = AllocPtr(sizeof(BITMAPINFOHEADER) + stride * size_t(h));
    if (!dib) return nullptr;
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = w;
    bih->biHeight = h;
    bih->biPlanes = 1;
    bih->biBitCount = WORD(nBits);
    bih->biCompression = BI_RGB;
    bih->biSizeImage = DWORD(stride * size_t(h));
    // Pixels are stored blue, green, red; the fourth byte is copied for 32-bit pictures alone.
    const uint8_t px[4] = {GetBValue(crFill), GetGValue(crFill), GetRValue(crFill), 0};
    uint8_t *bits = DibBits(dib);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) memcpy(bits + size_t(y) * stride + size_t(x) * (nBits / 8), px, size_t(nBits / 8));
    return dib;
}

// Works on a 24-bit copy of the picture and leaves the caller's block alone. The new size comes
// from GetJustifyedRect, which rewrites rc; when it returns false the result is null.
CORVELL_API void *GetJustifyedDib(const void *pDib, int cx, int cy, int nMode, int bSmooth, int)
{
    if (cx <= 0 || cy <= 0) return nullptr;
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    int w = 0, h = 0;
    GetDibSize(src, &w, &h);
    RECT rc = {0, 0, w, h};
    void *out = nullptr;
    if (GetJustifyedRect(&rc, cx, cy, nMode)) {
        if (rc.right == w && rc.bottom == h) {
            out = src;
            // The copy already has the right size and becomes the result. Clearing src keeps the
            // FreePtr below from releasing what is returned.
            src = nullptr;
        } else {
            out = bSmooth ? ResizeDib24(src, uint32_t(rc.right), uint32_t(rc.bottom))
                          : Nearest(src, uint32_t(rc.right), uint32_t(rc.bottom));
        }
    }
    FreePtr(&src);
    return out;
}

// Stretches to exactly w by h without keeping the proportions; the last two arguments have no
// effect.
CORVELL_API void *GetModifyedDib(const void *pDib, int w, int h, int, int)
{
    if (w <= 0 || h <= 0) return nullptr;
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    void *out = ResizeDib24(src, uint32_t(w), uint32_t(h));
    FreePtr(&src);
    return out;
}

CORVELL_API void *GetScaledDibPart(const void *pDib, const RECT *prcPart, int w, int h, int bSmooth)
{
    if (!pDib || !prcPart || w <= 0 || h <= 0) return nullptr;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(pDib);
    // A 24-bit picture is read where it lies; others are made 24-bit first.
    void *copy = bih->biBitCount == 24 && bih->biCompression == BI_RGB ? nullptr : CopyAs24(pDib);
    const void *src = copy ? copy : pDib;
    if (bih->biBitCount != 24 && !copy) return nullptr;
    int sw = 0, sh = 0;
    GetDibSize(src, &sw, &sh);
    RECT part = *prcPart;
    // The part is cut to the picture, yet what remains still fills the whole w by h result. A part
    // from -10 to 30 across a picture 20 wide becomes 0 to 20. A part wholly outside gives null.
    if (part.left < 0) part.left = 0;
    if (part.top < 0) part.top = 0;
    if (part.right > sw) part.right = sw;
    if (part.bottom > sh) part.bottom = sh;
    void *out = nullptr;
    if (part.right > part.left && part.bottom > part.top)
        out = ResizeDibPart24(src, part, uint32_t(w), uint32_t(h), bSmooth != 0);
    FreePtr(&copy);
    return out;
}

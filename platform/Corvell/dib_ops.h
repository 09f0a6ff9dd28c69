// Inside the library: resampling and reading of packed DIBs.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstddef>

// A new 24-bit bottom-up DIB of w x h from a 24-bit DIB: averaged areas when shrinking,
// blended neighbours when enlarging. Null when the source is no 24-bit DIB or w, h are 0.
void *ResizeDib24(const void *pSrc, uint32_t w, uint32_t h);
// The same for the part of the source inside `part` (within the picture, not empty); smooth
// false picks the nearest pixels instead. A part resized to its own size is copied.
void *ResizeDibPart24(const void *pSrc, const RECT &part, uint32_t w, uint32_t h, bool smooth);

namespace cvpic {

// A 24-bit bottom-up copy of a 1-, 4-, 8-, 24- or 32-bit uncompressed DIB (either row order); null
// for anything else or a block too short for its header.
void *CopyAs24(const void *dib);

// Pixels of a 24-bit bottom-up DIB addressed from the top-left.
struct Pixels24 {
    int w = 0, h = 0;
    size_t stride = 0;
    uint8_t *bits = nullptr;
    explicit Pixels24(void *dib);
    uint8_t *at(int x, int y) const { return bits + size_t(h - 1 - y) * stride + size_t(x) * 3; }
    COLORREF get(int x, int y) const
    {
        const uint8_t *p = at(x, y);
        return RGB(p[2], p[1], p[0]);
    }
};

// An 8-bit reduction of a 24-bit DIB: a palette of at most maxColours entries (2 to 256; exact
// when the picture has no more colours) and one index per pixel, top-down rows of w indexes. A
// transparent colour (not -1) gets an entry of its own, used by exactly its pixels.
struct Indexed {
    int w = 0, h = 0;
    RGBQUAD palette[256] = {};
    int colours = 0;
    int transparentIndex = -1;
    uint8_t *index = nullptr;  // memory block, freed by the destructor
    Indexed() = default;
    Indexed(const Indexed &) = delete;
    Indexed &operator=(const Indexed &) = delete;
    ~Indexed();
};
bool ReduceTo8(const void *dib24, LONG transparent, Indexed *out, int maxColours = 256);

// The colour reduction of GetFilteredBitmap: a new 1-, 4- or 8-bit DIB of a 24-bit bottom-up
// DIB (nBits 1, 4, 8; any other value: the source itself is answered), by the palette and
// dithering of the flags (CORVELL_REDUCE_...). Null on failure.
void *ReduceColours(void *dib24, int nBits, int nFlags);

} // namespace cvpic

// Colour reduction to 1, 4 or 8 bits per pixel: a fixed, optimised or system palette, each
// pixel the nearest palette colour, with error diffusion or an ordered threshold pattern.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace cvpic {

namespace {

// RGBQUAD stores blue first, so Q takes red, green, blue and swaps them, which lets the tables
// below read in the usual order.
constexpr RGBQUAD Q(int r, int g, int b) { return RGBQUAD{uint8_t(b), uint8_t(g), uint8_t(r), 0}; }

// The sixteen colours of the standard display palette.
constexpr RGBQUAD kSixteen[16] = {
    Q(0, 0, 0),     Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0), Q(0, 0, 128),   Q(128, 0, 128),
    Q(0, 128, 128), Q(192, 192, 192), Q(128, 128, 128), Q(255, 0, 0), Q(0, 255, 0), Q(255, 255, 0),
    Q(0, 0, 255),   Q(255, 0, 255), Q(0, 255, 255), Q(255, 255, 255),
};

// Writes the palette from entry 0 and returns the number of entries written. Depths other than 1
// and 4 fill 256, so pal needs room for that many.
int FixedPalette(int bits, RGBQUAD *pal)
{
    if (bits == 1) {
        pal[0] = Q(0, 0, 0);
        pal[1] = Q(255, 255, 255);
        return 2;
    }
    if (bits == 4) {
        memcpy(pal, kSixteen, sizeof kSixteen);
        return 16;
    }
    // Eight bits: the 6 x 6 x 6 colour cube and 40 greys between its grey steps.
    int n = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) pal[n++] = Q(r * 51, g * 51, b * 51);
    // The integer division gives greys from 6 (i = 1) to 248 (i = 40). None equals a cube grey
    // such as 51 or 102, so no entry is wasted on a duplicate.
    for (int i = 1; i <= 40; ++i) {
        const int v = i * 255 / 41;
        pal[n++] = Q(v, v, v);
    }
    return n;
}

// The colours Windows reserves in every palette (the stock default palette); fewer bits take
// black and white or the sixteen display colours.
int SystemPalette(int bits, RGBQUAD *pal)
{
    if (bits < 8) return FixedPalette(bits, pal);
    PALETTEENTRY pe[256] = {};
    const UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 256, pe);
    // With fewer than two entries to work with, the sixteen display colours stand in, even at
    // eight bits.
    if (n < 2) return FixedPalette(4, pal);
    for (UINT i = 0; i < n; ++i) pal[i] = Q(pe[i].peRed, pe[i].peGreen, pe[i].peBlue);
    return int(n);
}

// Nearest palette colour of a colour, looked up once for each cell of 4 x 4 x 4 colour values
// and then remembered.
class Nearest {
public:
    // One cell for each of the 64 x 64 x 64 quantised colours. Cells are 16 bits wide so that
    // 0xFFFF can mean "not searched yet" beside the indices 0 to 255. The palette is not copied
    // and must outlive this object.
    Nearest(const RGBQUAD *pal, int n) : pal_(pal), n_(n), cells_(size_t(1) << 18, 0xFFFF) {}
    uint8_t operator()(int r, int g, int b)
    {
        // The channels must lie in 0 to 255, since a larger or negative value would address the
        // wrong cell or none; callers clamp first.
        const size_t cell = size_t(r >> 2) << 12 | size_t(g >> 2) << 6 | size_t(b >> 2);
        uint16_t &c = cells_[cell];
        // Searches from the middle of the cell, so the answer does not depend on which of its
        // colours came first: reds 200 to 203 are all looked up as 202.
        if (c == 0xFFFF) c = Search((r & ~3) | 2, (g & ~3) | 2, (b & ~3) | 2);
        return uint8_t(c);
    }

private:
    uint16_t Search(int r, int g, int b) const
    {
        int best = 0, bestD = 1 << 30;
        for (int i = 0; i < n_; ++i) {
            const int dr = r - pal_[i].rgbRed, dg = g - pal_[i].rgbGreen, db = b - pal_[i].rgbBlue;
            const int d = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lower index win a tie, so duplicate palette entries
            // resolve to the first.
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return uint16_t(best);
    }
    const RGBQUAD *pal_;
    int n_;
    std::vector<uint16_t> cells_;
};

struct Weight {
    int dx, dy, w;
};
// In each matrix the weights add up to the divisor, so a pixel's whole error is shared out. They
// reach only pixels not yet visited: to the right on the same row, or on later rows.
struct Diffusion {
    int divisor;
    std::vector<Weight> weights;
};

// The error-diffusion matrices by the dithering code of the flags (1 to 6).
const Diffusion &DiffusionOf(int code)
{
    static const Diffusion kMatrices[6] = {
        {16, {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}},  // Floyd and Steinberg
        {42, {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2},  // Stucki
              {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}}},
        {32, {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}},  // Burkes
        {32, {{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2},  // Sierra
              {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}}},
        {200, {{2, 0, 32}, {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16}, {-2, 2, 12},  // Stevenson and Arce
               {0, 2, 26}, {2, 2, 12}, {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}}},
        {48, {{1, 0, 7}, {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5}, {2, 1, 3},  // Jarvis, Judice, Ninke
              {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}}},
    };
    return kMatrices[code - 1];
}

// The 8 x 8 threshold pattern of ordered dithering, values 0 to 63.
int Bayer(int x, int y)
{
    int v = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
        // The lowest coordinate bits land in the highest result bits, which sets neighbours far
        // apart: (0,0), (1,0), (0,1), (1,1) give 0, 32, 48, 16.
        v |= ((xb ^ yb) << (2 * (2 - bit) + 1)) | (yb << (2 * (2 - bit)));
    }
    return v;
}

// Palette index of every pixel, top-down rows of w.
void MapPixels(const void *dib24, const RGBQUAD *pal, int n, int dither, std::vector<uint8_t> *index)
{
    Pixels24 s(const_cast<void *>(dib24));
    index->assign(size_t(s.w) * size_t(s.h), 0);
    Nearest nearest(pal, n);
    if (dither == CORVELL_DITHER_ORDERED >> 16) {
        // Treats the palette as an even cube to estimate the gap between its levels: 256 colours
        // give 5 steps and a spread of 51, 2 colours give 1 step and 255.
        const int steps = std::max(1, int(std::lround(std::cbrt(double(n)))) - 1);
        const double spread = 255.0 / steps;
        for (int y = 0; y < s.h; ++y) {
            const uint8_t *p = s.at(0, y);
            for (int x = 0; x < s.w; ++x, p += 3) {
                // Centres the threshold on zero so that overall brightness holds; with a spread of
                // 51 the offset runs from -25 to 25, the same for all three channels.
                const int t = int(std::lround(((Bayer(x & 7, y & 7) + 0.5) / 64 - 0.5) * spread));
                auto c = [t](int v) { return std::clamp(v + t, 0, 255); };
                (*index)[size_t(y) * s.w + x] = nearest(c(p[2]), c(p[1]), c(p[0]));
            }
        }
        return;
    }
    if (dither < 1 || dither > 6) {
        for (int y = 0; y < s.h; ++y) {
            const uint8_t *p = s.at(0, y);
            for (int x = 0; x < s.w; ++x, p += 3) (*index)[size_t(y) * s.w + x] = nearest(p[2], p[1], p[0]);
        }
        return;
    }
    const Diffusion &m = DiffusionOf(dither);
    // The padding takes shares that fall past the left or right edge, so no column test is needed.
    // Four rows suffice as a ring, because row y + 3 still has a different slot from row y.
    constexpr int kPad = 3, kRows = 4;  // the matrices reach 3 pixels aside and 3 rows down
    const size_t rowLen = (size_t(s.w) + 2 * kPad) * 3;
    std::vector<int> err(rowLen * kRows, 0);  // weighted errors of this row and the three below
    for (int y = 0; y < s.h; ++y) {
        int *now = err.data() + size_t(y % kRows) * rowLen;
        const uint8_t *p = s.at(0, y);
        for (int x = 0; x < s.w; ++x, p += 3) {
            int *e = now + (size_t(x) + kPad) * 3;
            int want[3];
            for (int k = 0; k < 3; ++k) {
                const int acc = e[k];
                // Errors are kept multiplied by their weights and divided only here, rounding
                // alike on both sides of zero: with divisor 16, 24 gives 2 and -24 gives -2.
                // Clamping also keeps error beyond the channel range from building up.
                want[k] = std::clamp(p[k] + (acc >= 0 ? (acc + m.divisor / 2) / m.divisor
                                                      : -((-acc + m.divisor / 2) / m.divisor)), 0, 255);
            }
            const uint8_t i = nearest(want[2], want[1], want[0]);
            (*index)[size_t(y) * s.w + x] = i;
            // Blue, green, red, to match the byte order of the pixels in p and want. The error is
            // taken from the exact wanted colour, so it also makes up for the coarse lookup cells.
            const int got[3] = {pal[i].rgbBlue, pal[i].rgbGreen, pal[i].rgbRed};
            for (const Weight &w : m.weights) {
                if (y + w.dy >= s.h) continue;
                int *t = err.data() + size_t((y + w.dy) % kRows) * rowLen + (size_t(x + w.dx + kPad)) * 3;
                for (int k = 0; k < 3; ++k) t[k] += (want[k] - got[k]) * w.w;
            }
        }
        std::fill(now, now + rowLen, 0);  // this row's slot becomes the row three below the next
    }
}

} // namespace

// Returns dib24 itself for an unsupported depth, otherwise a new packed DIB, or null on failure. A
// caller must compare the pointers before releasing both.
void *ReduceColours(void *dib24, int nBits, int nFlags)
{
    if (nBits != 1 && nBits != 4 && nBits != 8) return dib24;
    const int palette = nFlags & 0xFFFF, dither = (nFlags >> 16) & 0xF;
    RGBQUAD pal[256] = {};
    int n = 0;
    std::vector<uint8_t> index;
    Pixels24 s(dib24);
    PhaseClock choosing("colour reduction: palette chosen");
    if (palette == CORVELL_REDUCE_OPTIMISED) {
        Indexed ix;
        if (!ReduceTo8(dib24, -1, &ix, 1 << nBits)) return nullptr;
        n = ix.colours;
        memcpy(pal, ix.palette, sizeof pal);
        // Without dithering the indices that came with the palette are kept, and the non-empty
        // vector makes the mapping step below skip itself. With dithering only the palette is
        // used.
        if (dither == 0) index.assign(ix.index, ix.index + size_t(ix.w) * size_t(ix.h));
    } else {
        n = palette == CORVELL_REDUCE_SYSTEM ? SystemPalette(nBits, pal) : FixedPalette(nBits, pal);
    }
    choosing.Stop();
    if (n < 1) return nullptr;
    PhaseClock mapping("colour reduction: pixels mapped and dithered");
    if (index.empty()) MapPixels(dib24, pal, n, dither, &index);
    mapping.Stop();
    PhaseClock packing("colour reduction: pixels packed");

    // The colour table always has its full length for the depth. Entries past n stay black from
    // the zeroed pal, and no pixel mapped here refers to them.
    const size_t stride = DibStride(s.w, nBits), entries = size_t(1) << nBits;
    // The packing below ORs into the 1-bit and 4-bit rows and biClrImportant is not assigned, so
    // both rely on this block starting out zeroed.
    void *out = AllocPtr(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) + stride * size_t(s.h));
    if (!out) return nullptr;
    auto *bih = static_cast<BITMAPINFOHEADER *>(out);
    const auto *src = static_cast<const BITMAPINFOHEADER *>(dib24);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = s.w;
    bih->biHeight = s.h;
    bih->biPlanes = 1;
    bih->biBitCount = WORD(nBits);
    bih->biCompression = BI_RGB;
    bih->biSizeImage = DWORD(stride * size_t(s.h));
    bih->biXPelsPerMeter = src->biXPelsPerMeter;
    bih->biYPelsPerMeter = src->biYPelsPerMeter;
    bih->biClrUsed = DWORD(entries);
    memcpy(bih + 1, pal, entries * sizeof(RGBQUAD));
    uint8_t *bits = DibBits(out);
    for (int y = 0; y < s.h; ++y) {
        const uint8_t *from = index.data() + size_t(y) * s.w;
        // The positive biHeight declares a bottom-up bitmap, so the top row of index goes to the
        // last stride.
        uint8_t *row = bits + size_t(s.h - 1 - y) * stride;
        for (int x = 0; x < s.w; ++x) {
            if (nBits == 8) row[x] = from[x];
            else if (nBits == 4) row[x / 2] |= uint8_t(from[x] << (x & 1 ? 0 : 4));
            else row[x / 8] |= uint8_t((from[x] & 1) << (7 - (x & 7)));
        }
    }
    return out;
}

} // namespace cvpic

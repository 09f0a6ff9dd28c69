// Pictures turned, mirrored, cut out and converted to other bit counts.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include <cmath>
#include <cstring>

using namespace cvpic;

namespace {

// One colour channel of a 16- or 32-bit pixel by its mask, scaled to 0..255.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask)
{
    // Besides giving an absent channel the value 0, this keeps the search for the lowest set bit
    // from running on without end.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint32_t top = mask >> shift;
    const uint32_t value = (pixel & mask) >> shift;
    // Scaling by the largest value of the mask makes full intensity 255. With mask 0x7C00 the
    // shift is 10 and top is 31, so 16 becomes 4080 / 31 = 131.
    return uint8_t(value * 255u / top);
}

}  // namespace

namespace cvpic {

// Checks the header and the block's length before reading pixels, then unpacks row by row. The
// operations below work on this copy, so they deal with one layout only and leave the caller's
// block unchanged. The caller owns the result.
void *CopyAs24(const void *dib)
{
    // Small values that are no real pointers are turned away before GetPtrLen is asked about them.
    if (!dib || reinterpret_cast<uintptr_t>(dib) < CORVELL_NOT_A_BLOCK || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    const int bits = h->biBitCount;
    // 16- and 32-bit pixels may carry their own colour masks after the header (BI_BITFIELDS);
    // 16-bit pixels without them are 5-5-5.
    const bool bitfields = h->biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (h->biSize < sizeof(BITMAPINFOHEADER) || h->biWidth <= 0 || h->biHeight == 0 ||
        (h->biCompression != BI_RGB && !bitfields) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return nullptr;
    // The 5-5-5 layout, replaced below when the picture brings its own masks.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue
    const bool masked = bitfields || bits == 16;
    if (bitfields) {
        // Right after a 40-byte header, or inside a longer one at the same place.
        const size_t at = sizeof(BITMAPINFOHEADER);
        if (GetPtrLen(dib) < at + sizeof masks) return nullptr;
        memcpy(masks, static_cast<const uint8_t *>(dib) + at, sizeof masks);
    }
    // Negated in 64 bits, because the most negative 32-bit height has no positive counterpart in
    // 32 bits.
    const uint32_t w = uint32_t(h->biWidth), rows = uint32_t(h->biHeight < 0 ? -int64_t(h->biHeight) : h->biHeight);
    const size_t most = bits <= 8 ? size_t(1) << bits : 0;
    // A count of 0, or one too large for the bit depth, means the full palette. A 4-bit picture
    // with biClrUsed 5 has 5 entries; with 0 it has 16.
    const size_t colours = bits <= 8 ? (h->biClrUsed && h->biClrUsed <= most ? size_t(h->biClrUsed) : most) : 0;
    const size_t in = DibStride(h->biWidth, bits);
    // The masks add 12 bytes only after a 40-byte header, as a longer biSize already includes
    // them. An 8-bit picture with a 40-byte header and a full palette has its pixels at 40 + 1024
    // = 1064.
    const size_t offset = h->biSize + colours * 4 + (bitfields && h->biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0);
    if (uint64_t(w) * rows > kMaxPixels || offset + in * rows > GetPtrLen(dib)) return nullptr;
    void *out = NewDib24(w, rows);
    if (!out) return nullptr;
    const uint8_t *src = static_cast<const uint8_t *>(dib) + offset;
    const auto *pal = reinterpret_cast<const RGBQUAD *>(static_cast<const uint8_t *>(dib) + h->biSize);
    uint8_t *dst = DibBits(out);
    const size_t ostride = DibStride(long(w), 24);
    for (uint32_t y = 0; y < rows; ++y) {
        // y counts stored rows of the bottom-up result, so a top-down source is read from its last
        // row backwards.
        const uint8_t *s = src + size_t(h->biHeight < 0 ? rows - 1 - y : y) * in;
        uint8_t *d = dst + size_t(y) * ostride;
        for (uint32_t x = 0; x < w; ++x, d += 3) {
            if (bits <= 8) {
                // The leftmost pixel sits in the highest bits. For x = 10 in a 1-bit row that is
                // byte 1, shifted right by 7 - 2 = 5; in a 4-bit row an even x takes the upper
                // half of the byte.
                const unsigned i = bits == 8 ? s[x] : bits == 4 ? (s[x / 2] >> (x & 1 ? 0 : 4)) & 15
                                                                : (s[x / 8] >> (7 - (x & 7))) & 1;
                // An index past a shortened palette gives black instead of reading pixel data as a
                // colour.
                const RGBQUAD q = i < colours ? pal[i] : RGBQUAD{0, 0, 0, 0};
                d[0] = q.rgbBlue;
                d[1] = q.rgbGreen;
                d[2] = q.rgbRed;
            } else if (masked) {
                const uint8_t *px = s + size_t(x) * (bits / 8);
                const uint32_t v = bits == 16 ? uint32_t(px[0] | px[1] << 8)
                                              : uint32_t(px[0] | px[1] << 8 | px[2] << 16 | uint32_t(px[3]) << 24);
                // The masks are in the order red, green, blue and the bytes in the order blue,
                // green, red, hence the reversed numbers.
                d[0] = MaskedChannel(v, masks[2]);
                d[1] = MaskedChannel(v, masks[1]);
                d[2] = MaskedChannel(v, masks[0]);
            } else {
                // Unmasked 32-bit pixels begin with the same three bytes as 24-bit ones; the
                // fourth is dropped.
                memcpy(d, s + size_t(x) * (bits / 8), 3);
            }
        }
    }
    const auto *oh = static_cast<BITMAPINFOHEADER *>(out);
    const_cast<BITMAPINFOHEADER *>(oh)->biXPelsPerMeter = h->biXPelsPerMeter;
    const_cast<BITMAPINFOHEADER *>(oh)->biYPelsPerMeter = h->biYPelsPerMeter;
    return out;
}

// A view onto the block: it copies nothing, owns nothing and must not outlive it. Nothing is
// checked here; the block has to be a 24-bit DIB with a positive height, as CopyAs24 and NewDib24
// give, because at() counts rows from the bottom.
Pixels24::Pixels24(void *dib)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    w = int(h->biWidth);
    this->h = int(h->biHeight);
    stride = DibStride(h->biWidth, 24);
    bits = DibBits(dib);
}

} // namespace cvpic

namespace {

// A COLORREF has red in its low byte, a DIB pixel starts with blue.
void Put(uint8_t *p, COLORREF c)
{
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

// Exact quarter turns clockwise (q = 1, 2, 3).
void *QuarterTurn(void *src, int q)
{
    Pixels24 s(src);
    const int w = q == 2 ? s.w : s.h, h = q == 2 ? s.h : s.w;
    void *out = NewDib24(uint32_t(w), uint32_t(h));
    if (!out) return nullptr;
    Pixels24 d(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx, sy;
            // Each target pixel looks up its source pixel. With a 3 x 2 source and q = 1 the
            // result is 2 x 3, and its top-left pixel comes from (0, 1), the source's bottom-left;
            // with q = 3 it comes from (2, 0), the top-right.
            if (q == 1) { sx = y; sy = s.h - 1 - x; }
            else if (q == 2) { sx = s.w - 1 - x; sy = s.h - 1 - y; }
            else { sx = s.w - 1 - y; sy = x; }
            memcpy(d.at(x, y), s.at(sx, sy), 3);
        }
    return out;
}

// Any other angle: every pixel of the enlarged canvas samples the picture between its four
// nearest pixels; outside the picture the background shows.
void *FreeTurn(void *src, double radians, COLORREF back)
{
    Pixels24 s(src);
    const double c = std::cos(radians), n = std::sin(radians);
    // The size of the upright rectangle around the turned picture. For 4 x 2 at 45 degrees both
    // sides are 6 * 0.7071 = 4.24, rounded up to 5.
    const double W = std::fabs(s.w * c) + std::fabs(s.h * n), H = std::fabs(s.w * n) + std::fabs(s.h * c);
    // The small allowance stops floating-point noise just above a whole number from adding an
    // empty row or column.
    const int w = int(std::ceil(W - 1e-6)), h = int(std::ceil(H - 1e-6));
    void *out = NewDib24(uint32_t(w < 1 ? 1 : w), uint32_t(h < 1 ? 1 : h));
    if (!out) return nullptr;
    Pixels24 d(out);
    // The target centre is taken from the rounded canvas size, so the picture stays in the middle
    // of it.
    const double scx = s.w / 2.0, scy = s.h / 2.0, dcx = d.w / 2.0, dcy = d.h / 2.0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const double dx = x + 0.5 - dcx, dy = y + 0.5 - dcy;
            // The inverse turn finds where the pixel comes from.
            const double fx = dx * c + dy * n + scx - 0.5, fy = -dx * n + dy * c + scy - 0.5;
            uint8_t *p = d.at(x, y);
            // Pixel centres are whole numbers here, so the picture reaches half a pixel beyond its
            // first and last centres.
            if (fx < -0.5 || fy < -0.5 || fx > s.w - 0.5 || fy > s.h - 0.5) {
                Put(p, back);
                continue;
            }
            // floor, not a cast: -0.3 has to give -1 with a fraction of 0.7, where a cast would
            // give 0 and a negative fraction.
            int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const double ax = fx - x0, ay = fy - y0;
            auto px = [&](int xx, int yy) {
                // Neighbours beyond the edge repeat the edge pixel, so the border isn't mixed with
                // the background.
                xx = xx < 0 ? 0 : xx >= s.w ? s.w - 1 : xx;
                yy = yy < 0 ? 0 : yy >= s.h ? s.h - 1 : yy;
                return s.at(xx, yy);
            };
            const uint8_t *a = px(x0, y0), *b = px(x0 + 1, y0), *e = px(x0, y0 + 1), *f = px(x0 + 1, y0 + 1);
            for (int k = 0; k < 3; ++k) {
                double v = (a[k] * (1 - ax) + b[k] * ax) * (1 - ay) + (e[k] * (1 - ax) + f[k] * ax) * ay;
                p[k] = uint8_t(v + 0.5);
            }
        }
    return out;
}

// Swaps pixels or rows inside a fresh copy. The loops stop halfway, since going on would swap each
// pair back; a middle column or row of an odd size stays put.
void *Mirror(const void *pDib, bool horizontal)
{
    void *out = CopyAs24(pDib);
    if (!out) return nullptr;
    Pixels24 p(out);
    if (horizontal) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w / 2; ++x) {
                uint8_t t[3];
                memcpy(t, p.at(x, y), 3);
                memcpy(p.at(x, y), p.at(p.w - 1 - x, y), 3);
                memcpy(p.at(p.w - 1 - x, y), t, 3);
            }
    } else {
        // One row of scratch space; whole rows are exchanged, padding included.
        std::vector<uint8_t> row(p.stride);
        for (int y = 0; y < p.h / 2; ++y) {
            memcpy(row.data(), p.at(0, y), p.stride);
            memcpy(p.at(0, y), p.at(0, p.h - 1 - y), p.stride);
            memcpy(p.at(0, p.h - 1 - y), row.data(), p.stride);
        }
    }
    return out;
}

// Leaves src24 to the caller, which frees it in ChangeDibFormat.
void *To32(void *src24)
{
    Pixels24 s(src24);
    void *out = CreateDib(s.w, s.h, 32, 0);
    if (!out) return nullptr;
    uint8_t *bits = DibBits(out);
    // Rows of 4-byte pixels need no padding, so the offset is simply the pixel number times 4. The
    // fourth byte of a pixel keeps what CreateDib put there.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) memcpy(bits + (size_t(s.h - 1 - y) * s.w + x) * 4, s.at(x, y), 3);
    return out;
}

void *To8(void *src24)
{
    // Its destructor frees the indexes on each way out, including a failed allocation below.
    Indexed ix;
    if (!ReduceTo8(src24, -1, &ix)) return nullptr;
    const size_t stride = DibStride(ix.w, 8);
    // Room for all 256 palette entries whatever number of colours was found; biClrUsed and the
    // offset of the pixels below rely on that.
    void *out = AllocPtr(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + stride * size_t(ix.h));
    if (!out) return nullptr;
    auto *bih = static_cast<BITMAPINFOHEADER *>(out);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = ix.w;
    bih->biHeight = ix.h;
    bih->biPlanes = 1;
    bih->biBitCount = 8;
    bih->biCompression = BI_RGB;
    bih->biSizeImage = DWORD(stride * size_t(ix.h));
    bih->biClrUsed = 256;
    memcpy(reinterpret_cast<uint8_t *>(bih + 1), ix.palette, sizeof(ix.palette));
    uint8_t *bits = reinterpret_cast<uint8_t *>(bih + 1) + 256 * sizeof(RGBQUAD);
    // The indexes are top-down and unpadded, the DIB rows bottom-up and padded to the stride: a
    // width of 5 copies 5 bytes into rows of 8.
    for (int y = 0; y < ix.h; ++y) memcpy(bits + size_t(ix.h - 1 - y) * stride, ix.index + size_t(y) * ix.w, size_t(ix.w));
    return out;
}

// Squares of `size` pixels from the top-left, each the mean of its pixels.
void *Mosaic(const void *pDib, int size)
{
    void *out = CopyAs24(pDib);
    // A size below 1 would never advance the loops, so the plain copy is returned, or null when
    // copying failed.
    if (!out || size < 1) return out;
    Pixels24 p(out);
    for (int y0 = 0; y0 < p.h; y0 += size)
        for (int x0 = 0; x0 < p.w; x0 += size) {
            // Squares at the right and bottom edges are cut short: a width of 10 in squares of 4
            // gives columns 0-3, 4-7 and 8-9. Their mean uses the smaller n.
            const int x1 = x0 + size < p.w ? x0 + size : p.w, y1 = y0 + size < p.h ? y0 + size : p.h;
            unsigned long sum[3] = {0, 0, 0}, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x, ++n)
                    for (int k = 0; k < 3; ++k) sum[k] += p.at(x, y)[k];
            // Writing in place is possible because the square's sums are complete and squares
            // don't overlap.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int k = 0; k < 3; ++k) p.at(x, y)[k] = uint8_t((sum[k] + n / 2) / n);
        }
    return out;
}

// Every pixel taken from a pixel at most `degree` away (diffusion), or every band of rows
// moved sideways by up to `degree` pixels with the background where it leaves the picture
// (earthquake). The scatter is the same for the same picture size and degree.
void *Scatter(const void *pDib, int degree, COLORREF back, bool bands)
{
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    // The copy itself becomes the result here, so it isn't freed.
    if (degree < 1) return src;
    // Source and target are separate blocks, as a pixel may be fetched from a place already
    // written.
    Pixels24 s(src);
    void *out = NewDib24(uint32_t(s.w), uint32_t(s.h));
    if (out) {
        Pixels24 d(out);
        // Seeded from size and degree alone, which makes the scatter repeatable; adding or
        // reordering calls of next would change the pictures.
        uint32_t seed = uint32_t(s.w) * 2654435761u ^ uint32_t(s.h) * 40503u ^ uint32_t(degree);
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            // Gives -range to range inclusive: for 3 the remainder of 7 is 0 to 6, less 3. The low
            // bits are shifted out because they repeat soonest in this kind of generator.
            return int((seed >> 8) % uint32_t(2 * range + 1)) - range;
        };
        const int band = degree > 1 ? degree : 2;
        int shift = 0;
        for (int y = 0; y < s.h; ++y) {
            // A new shift is drawn on the first row of each band and kept for the rest; with
            // degree 5, rows 0 to 4 move together.
            if (bands && y % band == 0) shift = next(degree);
            for (int x = 0; x < s.w; ++x) {
                int sx = bands ? x - shift : x + next(degree), sy = bands ? y : y + next(degree);
                if (!bands) {
                    // Diffusion clamps to the picture, so only the moved bands can reach the
                    // background case below.
                    sx = sx < 0 ? 0 : sx >= s.w ? s.w - 1 : sx;
                    sy = sy < 0 ? 0 : sy >= s.h ? s.h - 1 : sy;
                }
                if (sx < 0 || sx >= s.w) Put(d.at(x, y), back);
                else memcpy(d.at(x, y), s.at(sx, sy), 3);
            }
        }
    }
    FreePtr(&src);
    return out;
}

// Every pixel of the result taken from where `from` says in the source, sampled between
// pixels; outside the source the background shows.
template <class Map> void *Remap(const void *pDib, COLORREF back, Map from)
{
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    Pixels24 s(src);
    void *out = NewDib24(uint32_t(s.w), uint32_t(s.h));
    if (out) {
        Pixels24 d(out);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // Preset to the pixel itself, so a map that returns without writing leaves that
                // pixel unchanged. Coordinates are whole at pixel centres, so the fractions are
                // then 0 and the copy is exact.
                double fx = x, fy = y;
                from(double(x), double(y), &fx, &fy);
                uint8_t *p = d.at(x, y);
                if (fx < -0.5 || fy < -0.5 || fx > s.w - 0.5 || fy > s.h - 0.5) {
                    Put(p, back);
                    continue;
                }
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                const double ax = fx - x0, ay = fy - y0;
                auto px = [&](int xx, int yy) {
                    return s.at(xx < 0 ? 0 : xx >= s.w ? s.w - 1 : xx, yy < 0 ? 0 : yy >= s.h ? s.h - 1 : yy);
                };
                const uint8_t *a = px(x0, y0), *b = px(x0 + 1, y0), *e = px(x0, y0 + 1), *f = px(x0 + 1, y0 + 1);
                for (int k = 0; k < 3; ++k)
                    p[k] = uint8_t((a[k] * (1 - ax) + b[k] * ax) * (1 - ay) + (e[k] * (1 - ax) + f[k] * ax) * ay + 0.5);
            }
    }
    // Freed whether or not the target could be allocated; the result is null in the latter case.
    FreePtr(&src);
    return out;
}

// The variant (0 to 7) of a lens: how strongly its middle is magnified.
double LensPower(int variant) { return 2 + (variant < 0 ? 0 : variant > 7 ? 7 : variant) / 2.0; }

// A lens: inside the radius the picture bulges out from the centre (the middle magnified,
// the rim where it was). A pixel r from the centre shows the one radius × (r / radius) ^ power
// from it.
void *Sphere(const void *pDib, int radius, int cx, int cy, COLORREF back, int variant)
{
    if (radius < 1) return nullptr;
    // One less than the lens power, because k multiplies dx and dy, which already contain r once.
    // With radius 100 and variant 0, a pixel 50 away has k = 0.5 and shows the one 25 away.
    const double power = LensPower(variant) - 1;
    return Remap(pDib, back, [=](double x, double y, double *fx, double *fy) {
        const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        if (r >= radius || r == 0) return;
        const double k = std::pow(r / radius, power);  // the source lies nearer the centre
        *fx = cx + dx * k;
        *fy = cy + dy * k;
    });
}

// The same across a band of the width about a line through the centre at the tilt.
void *Cylinder(const void *pDib, int width, int cx, int cy, int tilt, COLORREF back, int variant)
{
    if (width < 1) return nullptr;
    // (nx, ny) is the unit vector across the line; at tilt 0 it is (0, 1), so only rows are
    // displaced.
    const double a = tilt * 3.14159265358979323846 / 180, nx = -std::sin(a), ny = std::cos(a);
    const double power = LensPower(variant);
    return Remap(pDib, back, [=](double x, double y, double *fx, double *fy) {
        const double dist = (x - cx) * nx + (y - cy) * ny;  // across the line
        // The band reaches `width` pixels to each side of the line, and beyond it the picture is
        // unchanged.
        if (std::fabs(dist) >= width) return;
        // The power works on the absolute distance and the sign is put back after it: width 100,
        // distance -50 and power 2 give -25.
        const double source = (dist < 0 ? -width : width) * std::pow(std::fabs(dist) / width, power);
        *fx = x + nx * (source - dist);
        *fy = y + ny * (source - dist);
    });
}

// Ripples: rings about the centre (wave 1) or straight waves across the tilt (wave 2), the
// wave parameter their length in tenths of a pixel, the height how far pixels move, the
// variant (0 to 7) their phase in eighths of a wave.
void *Waves(const void *pDib, int cx, int cy, int length, int height, bool straight, int tilt, COLORREF back, int variant)
{
    // A length of 250 is a wave of 25 pixels; 10 or less becomes 1 pixel, which also keeps the
    // division below away from zero.
    const double lambda = length > 10 ? length / 10.0 : 1.0, two = 2 * 3.14159265358979323846;
    const double a = tilt * 3.14159265358979323846 / 180, ux = std::cos(a), uy = std::sin(a);
    // The mask wraps other variants round, so 8 acts as 0, where LensPower clamps them.
    const double phase = two * ((variant & 7) / 8.0);
    return Remap(pDib, back, [=](double x, double y, double *fx, double *fy) {
        if (straight) {
            // The phase grows along (ux, uy) while pixels move at right angles to it, by (-uy, ux)
            // times the shift.
            const double along = (x - cx) * ux + (y - cy) * uy, shift = height * std::sin(two * along / lambda + phase);
            *fx = x - uy * shift;
            *fy = y + ux * shift;
            return;
        }
        const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        // The centre has no direction to move in, and dividing by r would fail there.
        if (r == 0) return;
        const double shift = height * std::sin(two * r / lambda + phase);
        *fx = x + dx / r * shift;
        *fy = y + dy / r * shift;
    });
}

// The picture inside an ellipse about the centre, the background outside it; with a soft
// edge the picture fades into the background over the outer part of the radii: a fifth, and
// a tenth more for each step of the variant (0 to 7).
void *Ellipse(const void *pDib, int cx, int cy, int rx, int ry, COLORREF back, bool soft, int variant)
{
    if (rx < 1 || ry < 1) return nullptr;
    void *out = CopyAs24(pDib);
    if (!out) return nullptr;
    Pixels24 p(out);
    const uint8_t b[3] = {GetBValue(back), GetGValue(back), GetRValue(back)};
    // From 0.2 at variant 0 to 0.9 at variant 7, measured as a share of the radii.
    const double fade = 0.2 + 0.1 * (variant < 0 ? 0 : variant > 7 ? 7 : variant);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double e = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);  // 1 on the ellipse
            double keep = e <= 1 ? 1 : 0;
            // Falls evenly from 1 at the inner border to 0 on the ellipse: with a fade of 0.2, e =
            // 0.9 keeps half of the picture.
            if (soft) keep = e <= 1 - fade ? 1 : e >= 1 ? 0 : (1 - e) / fade;
            if (keep >= 1) continue;
            uint8_t *q = p.at(x, y);
            for (int k = 0; k < 3; ++k) q[k] = uint8_t(q[k] * keep + b[k] * (1 - keep) + 0.5);
        }
    return out;
}

} // namespace

// Angles are hundredths of a degree, positive clockwise. Multiples of 90 degrees move pixels
// exactly; other angles go through FreeTurn, which enlarges the canvas and blends.
CORVELL_API void *RotateDib(const void *pDib, int nAngle, COLORREF crBack)
{
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    int a = nAngle % 36000;
    // The remainder keeps the sign of nAngle, so -9000 becomes 27000 here and is done as three
    // quarter turns.
    if (a < 0) a += 36000;
    void *out = a == 0 ? src : a % 9000 == 0 ? QuarterTurn(src, a / 9000) : FreeTurn(src, a / 18000.0 * 3.14159265358979323846, crBack);
    // At angle 0 the copy is the result and must survive; otherwise it is freed, even when the
    // turn failed.
    if (out != src) FreePtr(&src);
    return out;
}

// The background passed here never shows, as a quarter turn fills its whole canvas.
CORVELL_API void *Rotate90CW(const void *pDib) { return RotateDib(pDib, 9000, RGB(255, 255, 255)); }
CORVELL_API void *Rotate90CCW(const void *pDib) { return RotateDib(pDib, -9000, RGB(255, 255, 255)); }

CORVELL_API void *MirrorHorz(const void *pDib) { return Mirror(pDib, true); }
CORVELL_API void *MirrorVert(const void *pDib) { return Mirror(pDib, false); }

CORVELL_API BOOL CropDib(const void *pDib, const RECT *prc, void **ppOut)
{
    // Cleared before the other checks, so a caller finds null after each failure.
    if (ppOut) *ppOut = nullptr;
    if (!prc || !ppOut) return FALSE;
    void *src = CopyAs24(pDib);
    if (!src) return FALSE;
    Pixels24 s(src);
    // Clips the rectangle to the picture. One lying outside or turned inside out ends up without
    // width or height, and the result is FALSE.
    RECT r = {prc->left < 0 ? 0 : prc->left, prc->top < 0 ? 0 : prc->top, prc->right > s.w ? s.w : prc->right,
              prc->bottom > s.h ? s.h : prc->bottom};
    void *out = r.right > r.left && r.bottom > r.top ? NewDib24(uint32_t(r.right - r.left), uint32_t(r.bottom - r.top)) : nullptr;
    if (out) {
        Pixels24 d(out);
        for (int y = 0; y < d.h; ++y) memcpy(d.at(0, y), s.at(r.left, r.top + y), size_t(d.w) * 3);
    }
    FreePtr(&src);
    *ppOut = out;
    return out != nullptr;
}

CORVELL_API void *EraseTransparentMargin(const void *pDib, COLORREF crTransparent)
{
    void *src = CopyAs24(pDib);
    if (!src) return nullptr;
    Pixels24 s(src);
    // The high byte is dropped because get() returns colours with that byte zero.
    const COLORREF key = crTransparent & 0xFFFFFF;
    auto rowClear = [&](int y) {
        for (int x = 0; x < s.w; ++x)
            if (s.get(x, y) != key) return false;
        return true;
    };
    auto columnClear = [&](int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            if (s.get(x, y) != key) return false;
        return true;
    };
    // Rows are trimmed first, so the column checks need to look only at the rows left. When the
    // whole picture has the key colour, top meets bottom and the result is null.
    int top = 0, bottom = s.h;
    while (top < bottom && rowClear(top)) ++top;
    while (bottom > top && rowClear(bottom - 1)) --bottom;
    int left = 0, right = s.w;
    while (left < right && columnClear(left, top, bottom)) ++left;
    while (right > left && columnClear(right - 1, top, bottom)) --right;
    void *out = nullptr;
    if (top < bottom && left < right) {
        const RECT r{left, top, right, bottom};
        CropDib(src, &r, &out);
    }
    FreePtr(&src);
    return out;
}

CORVELL_API void *ChangeDibFormat(const void *pDib, int nBits)
{
    if (nBits != 8 && nBits != 24 && nBits != 32) return nullptr;
    void *src = CopyAs24(pDib);
    // For 24 bits the copy already is the answer and goes to the caller; the other formats build a
    // second block and free this one.
    if (!src || nBits == 24) return src;
    void *out = nBits == 32 ? To32(src) : To8(src);
    FreePtr(&src);
    return out;
}

// Reads up to pParams[10], so the array needs at least 11 values: the kind, eight parameters whose
// meaning depends on the kind, the background colour and the variant.
CORVELL_API void *Get3dTransformedDib(const void *pDib, const int32_t *pParams)
{
    if (!pParams) return nullptr;
    const COLORREF back = COLORREF(pParams[9]);
    const int32_t *v = pParams + 1;  // the eight parameters
    const int variant = pParams[10];
    switch (pParams[0]) {
    case CORVELL_3D_SPHERE: return Sphere(pDib, v[0], v[1], v[2], back, variant);
    // The tilt is passed as 0 because rings don't use it.
    case CORVELL_3D_WAVE1: return Waves(pDib, v[0], v[1], v[2], v[3], false, 0, back, variant);
    // v[3] is skipped: the tilt is the fifth parameter here, as for CORVELL_3D_WAVE2.
    case CORVELL_3D_CYLINDER: return Cylinder(pDib, v[0], v[1], v[2], v[4], back, variant);
    case CORVELL_3D_WAVE2: return Waves(pDib, v[0], v[1], v[2], v[3], true, v[4], back, variant);
    case CORVELL_3D_ELLIPSE_BLUR: return Ellipse(pDib, v[0], v[1], v[2], v[3], back, true, variant);
    case CORVELL_3D_ELLIPSE: return Ellipse(pDib, v[0], v[1], v[2], v[3], back, false, variant);
    case CORVELL_3D_DIFFUSE: return Scatter(pDib, pParams[1], back, false);
    // A size below 1 gives null here, whereas the two Scatter kinds answer a degree below 1 with
    // an unchanged copy.
    case CORVELL_3D_MOSAIC: return pParams[1] >= 1 ? Mosaic(pDib, pParams[1]) : nullptr;
    case CORVELL_3D_EARTHQUAKE: return Scatter(pDib, pParams[1], back, true);
    case CORVELL_3D_ROTATE: return RotateDib(pDib, pParams[1], back);
    default: return nullptr;
    }
}

// The turn about the rectangle's centre from the pressed point to the current one, in radians, not
// in the hundredths of a degree RotateDib takes. About the centre (50, 50), a drag from (100, 50)
// to (50, 100) gives pi / 2.
CORVELL_API double CalcRot(const RECT *prc, POINT ptNow, POINT ptPress)
{
    if (!prc) return 0;
    const double cx = (prc->left + prc->right) / 2.0, cy = (prc->top + prc->bottom) / 2.0;
    const double ax = ptPress.x - cx, ay = ptPress.y - cy, bx = ptNow.x - cx, by = ptNow.y - cy;
    // A point exactly on the centre has no direction, so no turn is reported.
    if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return 0;
    // With y growing downwards a growing atan2 turns clockwise on the screen.
    double a = std::atan2(by, bx) - std::atan2(ay, ax);
    const double pi = 3.14159265358979323846;
    while (a > pi) a -= 2 * pi;
    while (a <= -pi) a += 2 * pi;
    // Now above -pi and at most pi, the shorter way round: from 170 to -170 degrees the raw
    // difference is -340, the result the equivalent of +20.
    return a;
}

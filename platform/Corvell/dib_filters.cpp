// The image window's filters: point operations on every channel value (tables where one
// value maps to one value), neighbourhood operations over squares about each pixel with the
// picture's edge pixels repeated beyond its border, and the colour correction.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace cvpic;

namespace {

bool IsPlain24(const void *dib)
{
    if (!dib || reinterpret_cast<uintptr_t>(dib) < CORVELL_NOT_A_BLOCK || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER))
        return false;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    return h->biSize == sizeof(BITMAPINFOHEADER) && h->biBitCount == 24 && h->biCompression == BI_RGB &&
           h->biWidth > 0 && h->biHeight > 0 &&
           sizeof(BITMAPINFOHEADER) + DibStride(h->biWidth, 24) * size_t(h->biHeight) <= GetPtrLen(dib);
}

// The block itself when it is a plain 24-bit bottom-up picture, else a 24-bit copy of it (the
// block is freed).
void *Own24(void *dib)
{
    if (IsPlain24(dib)) return dib;
    PhaseClock copying("filters: picture copied as 24 bits");
    void *copy = CopyAs24(dib);
    FreePtr(&dib);
    return copy;
}

uint8_t Clamp(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
uint8_t Round(double v) { return Clamp(int(std::floor(v + 0.5))); }
// t / d rounded half away from zero (d > 0).
inline int RoundedDiv(int t, int d) { return t >= 0 ? (t + d / 2) / d : -((-t + d / 2) / d); }

// Grey value of a pixel stored blue, green, red.
inline int Luma(const uint8_t *p) { return (299 * p[2] + 587 * p[1] + 114 * p[0] + 500) / 1000; }

// Every channel value of every pixel through the table.
void ApplyTable(void *dib, const uint8_t *table)
{
    Pixels24 p(dib);
    const size_t n = size_t(p.w) * 3;
    for (int y = 0; y < p.h; ++y) {
        uint8_t *r = p.at(0, y);
        for (size_t i = 0; i < n; ++i) r[i] = table[r[i]];
    }
}

template <class F> void *PointFilter(void *dib, F value)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) table[v] = value(v);
    PhaseClock applying("filters: table applied to every pixel");
    ApplyTable(dib, table);
    return dib;
}

void *Brightness(void *dib, int p)
{
    const int add = int(std::lround(p * 255 / 100.0));
    return PointFilter(dib, [add](int v) { return Clamp(v + add); });
}

void *Contrast(void *dib, int p)
{
    return PointFilter(dib, [p](int v) -> uint8_t {
        if (p >= 100) return v >= 128 ? 255 : 0;
        const double f = p <= 0 ? (100 + p) / 100.0 : 100.0 / (100 - p);
        return Round((v - 127.5) * f + 127.5);
    });
}

void *Gamma(void *dib, int p)
{
    const double g = (p < 1 ? 1 : p) / 100.0;
    return PointFilter(dib, [g](int v) { return Round(255 * std::pow(v / 255.0, 1 / g)); });
}

void *Posterize(void *dib, int levels)
{
    const int n = levels < 2 ? 2 : levels > 256 ? 256 : levels;
    return PointFilter(dib, [n](int v) {
        const double step = std::floor(v * (n - 1) / 255.0 + 0.5);
        return Round(step * 255 / (n - 1));
    });
}

void *Negative(void *dib)
{
    return PointFilter(dib, [](int v) { return uint8_t(255 - v); });
}

void *Grey(void *dib)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    PhaseClock computing("filters: every pixel computed in place");
    Pixels24 px(dib);
    for (int y = 0; y < px.h; ++y) {
        uint8_t *p = px.at(0, y);
        for (int x = 0; x < px.w; ++x, p += 3) p[0] = p[1] = p[2] = uint8_t(Luma(p));
    }
    return dib;
}

void *Saturation(void *dib, int p)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    PhaseClock computing("filters: every pixel computed in place");
    const int f = 100 + p;  // per cent of the distance from the grey value
    Pixels24 px(dib);
    for (int y = 0; y < px.h; ++y) {
        uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3) {
            const int g = Luma(q);
            for (int k = 0; k < 3; ++k) {
                const int t = (q[k] - g) * f;
                q[k] = Clamp(g + RoundedDiv(t, 100));
            }
        }
    }
    return dib;
}

// The hue turned by the degrees, saturation and value kept. Exact in integers: a hue is
// counted in degrees times the colour's spread d (max - min), so a sector of 60 degrees is
// 60 d and the part of d a channel rises or falls by is the remainder / 60, rounded.
void *Hue(void *dib, int degrees)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    PhaseClock computing("filters: every pixel computed in place");
    const int turn = ((degrees % 360) + 360) % 360;
    if (turn == 0) return dib;
    Pixels24 px(dib);
    for (int y = 0; y < px.h; ++y) {
        uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3) {
            const int r = q[2], g = q[1], b = q[0];
            const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b)), d = mx - mn;
            if (d == 0) continue;
            const int at = mx == r ? g - b : mx == g ? 2 * d + b - r : 4 * d + r - g;  // hue / 60 × d
            const int sixty = 60 * d, h = (60 * at + turn * d + 6 * sixty) % (6 * sixty);
            const int sector = h / sixty, rest = h % sixty;
            const int up = mn + (rest + 30) / 60, down = mx - (rest + 29) / 60;
            int rr, gg, bb;
            switch (sector) {
            case 0: rr = mx; gg = up; bb = mn; break;
            case 1: rr = down; gg = mx; bb = mn; break;
            case 2: rr = mn; gg = mx; bb = up; break;
            case 3: rr = mn; gg = down; bb = mx; break;
            case 4: rr = up; gg = mn; bb = mx; break;
            default: rr = mx; gg = mn; bb = down; break;
            }
            q[2] = uint8_t(rr);
            q[1] = uint8_t(gg);
            q[0] = uint8_t(bb);
        }
    }
    return dib;
}

// Each channel spread over the whole range by its cumulative histogram.
void *Equalize(void *dib)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    PhaseClock computing("filters: every pixel computed in place");
    Pixels24 px(dib);
    uint64_t hist[3][256] = {};
    for (int y = 0; y < px.h; ++y) {
        const uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3)
            for (int k = 0; k < 3; ++k) ++hist[k][q[k]];
    }
    const uint64_t total = uint64_t(px.w) * uint64_t(px.h);
    uint8_t table[3][256];
    for (int k = 0; k < 3; ++k) {
        uint64_t cdf = 0, first = 0;
        for (int v = 0; v < 256 && !first; ++v) first = hist[k][v];
        for (int v = 0; v < 256; ++v) {
            cdf += hist[k][v];
            table[k][v] = total == first ? uint8_t(v)
                          : Round(double(cdf > first ? cdf - first : 0) * 255 / double(total - first));
        }
    }
    for (int y = 0; y < px.h; ++y) {
        uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3)
            for (int k = 0; k < 3; ++k) q[k] = table[k][q[k]];
    }
    return dib;
}

// Random offsets of up to amount × 127 / 100 added to the chosen channels (0 all three, 1 red,
// 2 green, 3 blue). The offsets follow from the picture's size and the parameters, so a
// preview and its final result are the same picture.
void *Noise(void *dib, int amount, int channel)
{
    dib = Own24(dib);
    if (!dib || amount <= 0) return dib;
    PhaseClock computing("filters: every pixel computed in place");
    Pixels24 px(dib);
    const uint32_t span = uint32_t(std::min(amount, 100) * 127 / 100) * 2 + 1;
    const int half = int(span / 2);
    uint32_t seed = uint32_t(px.w) * 2654435761u ^ uint32_t(px.h) * 40503u ^ uint32_t(amount << 4 | channel) ^ 0x9E3779B9u;
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    const int only = channel == 1 ? 2 : channel == 2 ? 1 : channel == 3 ? 0 : -1;  // byte of the channel
    for (int y = 0; y < px.h; ++y) {
        uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3)
            for (int k = 0; k < 3; ++k) {
                if (only >= 0 && k != only) continue;
                const int off = int(uint64_t(next() >> 8) * span >> 24) - half;
                q[k] = Clamp(q[k] + off);
            }
    }
    return dib;
}

// A filter that reads the picture (as its own 24-bit block, freed afterwards) and writes a
// new picture of the same size: body(source, result).
template <class Body> void *IntoNew(void *dib, Body body)
{
    dib = Own24(dib);
    if (!dib) return nullptr;
    Pixels24 s(dib);
    PhaseClock making("filters: new picture made");
    void *out = NewDib24(uint32_t(s.w), uint32_t(s.h));
    making.Stop();
    if (out) {
        PhaseClock computing("filters: new picture computed");
        Pixels24 d(out);
        body(s, d);
    }
    PhaseClock freeing("filters: source freed");
    FreePtr(&dib);
    return out;
}

// Row y of the picture (clamped into it) with `pad` copies of its first and last pixel on
// either side.
void PaddedRow(const Pixels24 &s, int y, int pad, uint8_t *out)
{
    y = y < 0 ? 0 : y >= s.h ? s.h - 1 : y;
    const uint8_t *row = s.at(0, y);
    for (int i = 0; i < pad; ++i) memcpy(out + size_t(i) * 3, row, 3);
    memcpy(out + size_t(pad) * 3, row, size_t(s.w) * 3);
    for (int i = 0; i < pad; ++i) memcpy(out + (size_t(pad) + s.w + i) * 3, row + size_t(s.w - 1) * 3, 3);
}

// A 3 x 3 neighbourhood operation into a new picture: `op` gets the padded rows above, at and
// below the output row and writes the row's 3 × w channel values.
template <class Op> void *Neighbourhood3(void *dib, Op op)
{
    return IntoNew(dib, [&](const Pixels24 &s, const Pixels24 &d) {
        const size_t n = size_t(s.w) * 3;
        std::vector<uint8_t> rows(3 * (n + 6));
        uint8_t *a = rows.data(), *b = a + n + 6, *c = b + n + 6;
        PaddedRow(s, -1, 1, a);
        PaddedRow(s, 0, 1, b);
        for (int y = 0; y < s.h; ++y) {
            PaddedRow(s, y + 1, 1, c);
            op(a, b, c, d.at(0, y), n);
            std::swap(a, b);  // the row at becomes the row above, the row below the row at
            std::swap(b, c);
        }
    });
}

// Sum of the 3 x 3 square about channel value i of the padded rows.
inline int Sum9(const uint8_t *a, const uint8_t *b, const uint8_t *c, size_t i)
{
    return a[i] + a[i + 3] + a[i + 6] + b[i] + b[i + 3] + b[i + 6] + c[i] + c[i + 3] + c[i + 6];
}

// Sharpening pushes each value away from the mean of its square (k = p / 4 of the difference),
// softening pulls it towards the mean (k = p / 10; -10 gives the mean itself).
void *Sharpen(void *dib, int p)
{
    if (p == 0) return Own24(dib);
    p = p < -10 ? -10 : p > 10 ? 10 : p;
    const int den = p > 0 ? 36 : 90;  // v + p × (9v − S) / den, with k = p / 4 or p / 10 of (v − S / 9)
    return Neighbourhood3(dib, [p, den](const uint8_t *a, const uint8_t *b, const uint8_t *c, uint8_t *o, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const int v = b[i + 3];
            const int t = v * den + p * (9 * v - Sum9(a, b, c, i)) + den / 2;
            o[i] = Clamp(t >= 0 ? t / den : -((-t + den - 1) / den));
        }
    });
}

// Edges stand out: nine times the value less its eight neighbours.
void *EnhanceEdges(void *dib)
{
    return Neighbourhood3(dib, [](const uint8_t *a, const uint8_t *b, const uint8_t *c, uint8_t *o, size_t n) {
        for (size_t i = 0; i < n; ++i) o[i] = Clamp(10 * b[i + 3] - Sum9(a, b, c, i));
    });
}

inline void Order(uint8_t &a, uint8_t &b)
{
    const uint8_t lo = a < b ? a : b, hi = a < b ? b : a;
    a = lo;
    b = hi;
}

// Median of each 3 x 3 square by a fixed network of nineteen exchanges.
void *Median3(void *dib)
{
    return Neighbourhood3(dib, [](const uint8_t *a, const uint8_t *b, const uint8_t *c, uint8_t *o, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint8_t p0 = a[i], p1 = a[i + 3], p2 = a[i + 6], p3 = b[i], p4 = b[i + 3], p5 = b[i + 6], p6 = c[i],
                    p7 = c[i + 3], p8 = c[i + 6];
            Order(p1, p2); Order(p4, p5); Order(p7, p8); Order(p0, p1); Order(p3, p4); Order(p6, p7);
            Order(p1, p2); Order(p4, p5); Order(p7, p8); Order(p0, p3); Order(p5, p8); Order(p4, p7);
            Order(p3, p6); Order(p1, p4); Order(p2, p5); Order(p4, p7); Order(p4, p2); Order(p6, p4);
            Order(p4, p2);
            o[i] = p4;
        }
    });
}

// Median of each (2r + 1)² square, channel by channel, from histograms that slide along the
// row: a column leaves and a column enters at each step. The three channels slide together,
// so that their updates overlap.
void *MedianLarge(void *dib, int r)
{
    return IntoNew(dib, [&](const Pixels24 &s, const Pixels24 &d) {
        const int side = 2 * r + 1, area = side * side, rank = area / 2 + 1;  // the rank-th smallest
        const size_t stride = (size_t(s.w) + 2 * r) * 3;
        std::vector<uint8_t> rows(size_t(side) * stride);
        for (int y = 0; y < s.h; ++y) {
            for (int k = 0; k < side; ++k) PaddedRow(s, y - r + k, r, rows.data() + size_t(k) * stride);
            int hist[3][256] = {}, m[3] = {}, below[3] = {};
            for (int k = 0; k < side; ++k) {
                const uint8_t *row = rows.data() + size_t(k) * stride;
                for (int j = 0; j < side * 3; j += 3) {
                    ++hist[0][row[j]];
                    ++hist[1][row[j + 1]];
                    ++hist[2][row[j + 2]];
                }
            }
            // m is the median, below the number of values under it.
            for (int c = 0; c < 3; ++c)
                while (below[c] + hist[c][m[c]] < rank) below[c] += hist[c][m[c]++];
            uint8_t *o = d.at(0, y);
            for (int x = 0;; ++x) {
                o[size_t(x) * 3] = uint8_t(m[0]);
                o[size_t(x) * 3 + 1] = uint8_t(m[1]);
                o[size_t(x) * 3 + 2] = uint8_t(m[2]);
                if (x + 1 == s.w) break;
                const uint8_t *row = rows.data() + size_t(x) * 3;
                for (int k = 0; k < side; ++k, row += stride) {
                    const uint8_t *gone = row, *come = row + size_t(side) * 3;
                    for (int c = 0; c < 3; ++c) {
                        --hist[c][gone[c]];
                        ++hist[c][come[c]];
                        below[c] += int(come[c] < m[c]) - int(gone[c] < m[c]);
                    }
                }
                for (int c = 0; c < 3; ++c) {
                    while (below[c] >= rank) below[c] -= hist[c][--m[c]];
                    while (below[c] + hist[c][m[c]] < rank) below[c] += hist[c][m[c]++];
                }
            }
        }
    });
}

// Mean of each (2r + 1)² square: sums along each row, then running sums of those down each
// column; one rounding at the end.
void *MeanBlur(void *dib, int r)
{
    return IntoNew(dib, [&](const Pixels24 &s, const Pixels24 &d) {
        const size_t n = size_t(s.w) * 3;
        const int side = 2 * r + 1, slots = side + 1;
        const uint32_t area = uint32_t(side) * uint32_t(side);
        const uint64_t inverse = ((uint64_t(1) << 40) + area - 1) / area;  // exact for the sums here
        std::vector<uint8_t> pad((size_t(s.w) + 2 * r) * 3);
        std::vector<uint16_t> ring(size_t(slots) * n);  // row sums of rows y - r - 1 .. y + r
        std::vector<uint32_t> column(n, 0);
        auto rowSums = [&](int y, uint16_t *h) {
            PaddedRow(s, y, r, pad.data());
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = 0;
                for (int j = 0; j < side; ++j) sum += pad[size_t(j) * 3 + c];
                for (int x = 0; x < s.w; ++x) {
                    h[size_t(x) * 3 + c] = uint16_t(sum);
                    sum += pad[size_t(x + side) * 3 + c];
                    sum -= pad[size_t(x) * 3 + c];
                }
            }
        };
        auto slot = [&](int k) { return ring.data() + size_t(((k % slots) + slots) % slots) * n; };
        for (int k = -r; k <= r; ++k) {
            uint16_t *h = slot(k);
            rowSums(k, h);
            for (size_t i = 0; i < n; ++i) column[i] += h[i];
        }
        for (int y = 0; y < s.h; ++y) {
            uint8_t *o = d.at(0, y);
            for (size_t i = 0; i < n; ++i) o[i] = uint8_t(((column[i] + area / 2) * inverse) >> 40);
            if (y + 1 == s.h) break;
            uint16_t *come = slot(y + r + 1);  // the slot of row y - r - 1, no longer needed
            rowSums(y + r + 1, come);
            const uint16_t *gone = slot(y - r);
            for (size_t i = 0; i < n; ++i) column[i] += uint32_t(come[i]) - gone[i];
        }
    });
}

// Relief in grey: the grey difference between each pixel and its neighbour towards the light
// (direction 0 above, then anticlockwise: 1 above left, 2 left, ... 7 above right), scaled by
// strength / 50, about the middle grey.
void *Emboss(void *dib, int strength, int direction)
{
    return IntoNew(dib, [&](const Pixels24 &s, const Pixels24 &d) {
        static constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1}, kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        const int dx = kDx[direction & 7], dy = kDy[direction & 7];
        std::vector<uint8_t> grey(size_t(s.w) * size_t(s.h));
        for (int y = 0; y < s.h; ++y) {
            const uint8_t *p = s.at(0, y);
            for (int x = 0; x < s.w; ++x, p += 3) grey[size_t(y) * s.w + x] = uint8_t(Luma(p));
        }
        for (int y = 0; y < s.h; ++y) {
            const int ny = std::min(std::max(y + dy, 0), s.h - 1);
            const uint8_t *row = grey.data() + size_t(y) * s.w, *toward = grey.data() + size_t(ny) * s.w;
            uint8_t *o = d.at(0, y);
            for (int x = 0; x < s.w; ++x, o += 3) {
                const int nx = std::min(std::max(x + dx, 0), s.w - 1);
                const int t = (row[x] - toward[nx]) * strength;
                o[0] = o[1] = o[2] = Clamp(128 + RoundedDiv(t, 50));
            }
        }
    });
}

// Oil paint: in each (2r + 1)² square (r = size / 2) the pixels are sorted into 20 grey
// levels; the pixel takes the mean colour of the level most of them fall in (the darker level
// on a tie). Each column keeps the counts and colour sums of its part of the square's rows,
// moved down one row at a time; the square's own adds the column entering and takes away the
// column leaving, so the work per pixel does not grow with the square.
void *OilPaint(void *dib, int size)
{
    return IntoNew(dib, [&](const Pixels24 &s, const Pixels24 &d) {
        constexpr int kLevels = 20, kSlots = kLevels * 4;  // per level: count, blue, green and red sums
        const int r = std::max(1, size / 2);
        std::vector<uint8_t> level(size_t(s.w) * size_t(s.h));
        for (int y = 0; y < s.h; ++y) {
            const uint8_t *p = s.at(0, y);
            for (int x = 0; x < s.w; ++x, p += 3) level[size_t(y) * s.w + x] = uint8_t(Luma(p) * kLevels / 256);
        }
        auto clampY = [&](int y) { return std::min(std::max(y, 0), s.h - 1); };
        auto clampX = [&](int x) { return std::min(std::max(x, 0), s.w - 1); };
        std::vector<uint32_t> columns(size_t(s.w) * kSlots, 0);
        // Row y into (sign 1) or out of (sign -1) every column.
        auto row = [&](int y, uint32_t sign) {
            const uint8_t *p = s.at(0, y), *l = level.data() + size_t(y) * s.w;
            uint32_t *col = columns.data();
            for (int x = 0; x < s.w; ++x, p += 3, col += kSlots) {
                uint32_t *v = col + size_t(l[x]) * 4;
                v[0] += sign;
                v[1] += sign * p[0];
                v[2] += sign * p[1];
                v[3] += sign * p[2];
            }
        };
        for (int k = -r; k <= r; ++k) row(clampY(k), 1);
        uint32_t square[kSlots];
        for (int y = 0; y < s.h; ++y) {
            std::fill(square, square + kSlots, 0u);
            for (int j = -r; j <= r; ++j) {
                const uint32_t *col = columns.data() + size_t(clampX(j)) * kSlots;
                for (int i = 0; i < kSlots; ++i) square[i] += col[i];
            }
            uint8_t *o = d.at(0, y);
            for (int x = 0; x < s.w; ++x, o += 3) {
                int best = 0;
                for (int l = 1; l < kLevels; ++l)
                    if (square[l * 4] > square[best * 4]) best = l;
                const uint32_t *v = square + best * 4, n = v[0];
                for (int c = 0; c < 3; ++c) o[c] = uint8_t((v[c + 1] + n / 2) / n);
                const uint32_t *in = columns.data() + size_t(clampX(x + r + 1)) * kSlots,
                               *out = columns.data() + size_t(clampX(x - r)) * kSlots;
                for (int i = 0; i < kSlots; ++i) square[i] += in[i] - out[i];
            }
            if (y + 1 == s.h) break;
            row(clampY(y - r), uint32_t(-1));
            row(clampY(y + r + 1), 1);
        }
    });
}

} // namespace

CORVELL_API void *GetFilteredBitmap(void *pDib, int nKind, int nParam1, int nParam2, int nBitCount, int nReduceFlags,
                                    int)
{
    switch (nKind) {
    case CORVELL_FILTER_BRIGHTNESS: return Brightness(pDib, std::clamp(nParam1, -100, 100));
    case CORVELL_FILTER_CONTRAST: return Contrast(pDib, std::clamp(nParam1, -100, 100));
    case CORVELL_FILTER_HUE: return Hue(pDib, nParam1);
    case CORVELL_FILTER_SATURATION: return Saturation(pDib, std::clamp(nParam1, -100, 100));
    case CORVELL_FILTER_GAMMA: return Gamma(pDib, std::clamp(nParam1, 1, 499));
    case CORVELL_FILTER_MEAN: return MeanBlur(pDib, std::clamp(nParam1, 1, 32));
    case CORVELL_FILTER_MEDIAN: return nParam1 <= 1 ? Median3(pDib) : MedianLarge(pDib, std::min(nParam1, 32));
    case CORVELL_FILTER_SHARPEN: return Sharpen(pDib, nParam1);
    case CORVELL_FILTER_NOISE: return Noise(pDib, std::clamp(nParam1, 0, 100), nParam2);
    case CORVELL_FILTER_EDGES: return EnhanceEdges(pDib);
    case CORVELL_FILTER_EMBOSS: return Emboss(pDib, std::clamp(nParam1, 0, 100), nParam2);
    case CORVELL_FILTER_NEGATIVE: return Negative(pDib);
    case CORVELL_FILTER_EQUALIZE: return Equalize(pDib);
    case CORVELL_FILTER_POSTERIZE: return Posterize(pDib, std::clamp(nParam1, 2, 64));
    case CORVELL_FILTER_GREY: return Grey(pDib);
    case CORVELL_FILTER_OIL: return OilPaint(pDib, std::clamp(nParam1, 3, 10));
    case CORVELL_FILTER_REDUCE: {
        PhaseClock reducing("filters: colour reduction");
        void *src = Own24(pDib);
        void *out = src ? ReduceColours(src, nBitCount, nReduceFlags) : nullptr;
        if (out != src) FreePtr(&src);
        return out;
    }
    default: FreePtr(&pDib); return nullptr;
    }
}

CORVELL_API void *ManupilateDibRGB(const void *pDib, int nRed, int nGreen, int nBlue)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(pDib);
    if (!pDib || reinterpret_cast<uintptr_t>(pDib) < CORVELL_NOT_A_BLOCK || GetPtrLen(pDib) < sizeof(BITMAPINFOHEADER) ||
        h->biBitCount != 24)
        return nullptr;
    PhaseClock copying("filters: picture copied as 24 bits");
    void *out = CopyAs24(pDib);
    copying.Stop();
    if (!out) return nullptr;
    PhaseClock computing("filters: every pixel computed in place");
    uint8_t table[3][256];
    const int add[3] = {nBlue, nGreen, nRed};
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v) table[k][v] = Clamp(v + std::clamp(add[k], -255, 255));
    Pixels24 px(out);
    for (int y = 0; y < px.h; ++y) {
        uint8_t *q = px.at(0, y);
        for (int x = 0; x < px.w; ++x, q += 3)
            for (int k = 0; k < 3; ++k) q[k] = table[k][q[k]];
    }
    return out;
}

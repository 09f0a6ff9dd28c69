// Reducing a picture to a palette of at most 256 colours, for 8-bit pictures and GIF files:
// exact when the picture has that few colours, otherwise by median cut on 5-bit channels.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace cvpic {

// Turns a 24-bit picture into palette indexes in two attempts. ReduceTo8 first gives each distinct
// colour an entry of its own; if they run out, it counts pixels in 32 x 32 x 32 bins and lets
// SplitOne divide the occupied space into boxes, with Fit tightening both halves after each cut.
// Each box then becomes one palette entry, the mean of its pixels, and a table leads from bin to
// entry. Pixels of the transparent colour stay out of all counting and take index 0. The index
// block belongs to the Indexed object.
Indexed::~Indexed() { FreePtr(reinterpret_cast<void **>(&index)); }

namespace {

// Red ends up in the high byte, while a COLORREF keeps it in the low one: pure red is 0xFF0000
// here and 0x0000FF there. The two must not be compared directly.
uint32_t Key(const uint8_t *p) { return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

struct Box {
    int lo[3], hi[3];  // bin ranges, channel order r, g, b
    uint64_t count;
};

// Takes 5-bit channels (0 to 31) and gives 0 to 32767, the size of the histogram; 31, 31, 31 gives
// 31744 + 992 + 31 = 32767.
int Bin(int r, int g, int b) { return r << 10 | g << 5 | b; }

// Shrinks the box to the bins that hold pixels and counts them.
void Fit(Box &bx, const std::vector<uint32_t> &hist)
{
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    uint64_t n = 0;
    for (int r = bx.lo[0]; r <= bx.hi[0]; ++r)
        for (int g = bx.lo[1]; g <= bx.hi[1]; ++g)
            for (int b = bx.lo[2]; b <= bx.hi[2]; ++b) {
                uint32_t c = hist[size_t(Bin(r, g, b))];
                if (!c) continue;
                n += c;
                const int v[3] = {r, g, b};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
            }
    bx.count = n;
    // An empty box keeps its old range, as lo and hi still hold their inverted start values.
    if (n) {
        memcpy(bx.lo, lo, sizeof lo);
        memcpy(bx.hi, hi, sizeof hi);
    }
}

// Splits the box with the most pixels that still spans more than one bin, at the median of
// its longest side. False when no box can be split.
bool SplitOne(std::vector<Box> &boxes, const std::vector<uint32_t> &hist)
{
    int best = -1;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box &b = boxes[i];
        bool wide = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
        if (wide && (best < 0 || b.count > boxes[size_t(best)].count)) best = int(i);
    }
    if (best < 0) return false;
    // Worked on as a copy, because push_back below may move the vector's storage.
    Box a = boxes[size_t(best)];
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (a.hi[k] - a.lo[k] > a.hi[axis] - a.lo[axis]) axis = k;
    // Pixels per slice along the axis; cut where half of them lie below.
    std::vector<uint64_t> slice(32, 0);
    for (int r = a.lo[0]; r <= a.hi[0]; ++r)
        for (int g = a.lo[1]; g <= a.hi[1]; ++g)
            for (int b = a.lo[2]; b <= a.hi[2]; ++b) {
                const int v[3] = {r, g, b};
                slice[size_t(v[axis])] += hist[size_t(Bin(r, g, b))];
            }
    uint64_t acc = 0;
    int cut = a.lo[axis];
    // Stopping before the last slice leaves the second half at least one slice. As Fit made both
    // end slices occupied, each half also holds pixels. Slices 4 to 7 with 10, 5, 3 and 2 pixels
    // are cut after 4, since 10 * 2 >= 20.
    for (int v = a.lo[axis]; v < a.hi[axis]; ++v) {
        acc += slice[size_t(v)];
        cut = v;
        if (acc * 2 >= a.count) break;
    }
    Box b = a;
    a.hi[axis] = cut;
    b.lo[axis] = cut + 1;
    Fit(a, hist);
    Fit(b, hist);
    boxes[size_t(best)] = a;
    boxes.push_back(b);
    return true;
}

} // namespace

bool ReduceTo8(const void *dib24, LONG transparent, Indexed *out, int maxColours)
{
    maxColours = maxColours < 2 ? 2 : maxColours > 256 ? 256 : maxColours;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib24);
    if (!dib24 || bih->biBitCount != 24 || bih->biHeight <= 0 || bih->biWidth <= 0) return false;
    Pixels24 px(const_cast<void *>(dib24));
    out->w = px.w;
    out->h = px.h;
    out->index = static_cast<uint8_t *>(AllocPtr(size_t(px.w) * size_t(px.h)));
    if (!out->index) return false;
    const bool keyed = transparent >= 0;
    // Without a transparent colour the key has bits above the low 24, so it equals no result of
    // Key.
    const uint32_t key = keyed ? uint32_t(GetRValue(transparent)) << 16 | uint32_t(GetGValue(transparent)) << 8 |
                                     GetBValue(transparent)
                               : 0xFFFFFFFFu;
    const int limit = keyed ? maxColours - 1 : maxColours;
    int base = 0;
    if (keyed) {
        out->transparentIndex = 0;
        out->palette[0] = {GetBValue(transparent), GetGValue(transparent), GetRValue(transparent), 0};
        base = 1;
    }

    // Exact palette while the picture has few enough colours.
    std::unordered_map<uint32_t, uint8_t> exact;
    bool fits = true;
    for (int y = 0; y < px.h && fits; ++y)
        for (int x = 0; x < px.w; ++x) {
            uint32_t k = Key(px.at(x, y));
            if (k == key || exact.count(k)) continue;
            // Checked only for a colour not seen before, so a picture with exactly `limit` colours
            // still fits.
            if (int(exact.size()) >= limit) {
                fits = false;
                break;
            }
            uint8_t i = uint8_t(base + int(exact.size()));
            exact.emplace(k, i);
            out->palette[i] = {uint8_t(k), uint8_t(k >> 8), uint8_t(k >> 16), 0};
        }
    if (fits) {
        out->colours = base + int(exact.size());
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                uint32_t k = Key(px.at(x, y));
                out->index[size_t(y) * px.w + x] = k == key ? 0 : exact[k];
            }
        return true;
    }

    std::vector<uint32_t> hist(32768, 0);
    // Sums of the full 8-bit channels, so that means aren't rounded to bin steps: reds 200 and 207
    // share bin 25 and average 203.
    std::vector<uint64_t> sum(32768 * 3, 0);
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            const uint8_t *p = px.at(x, y);
            if (Key(p) == key) continue;
            size_t bin = size_t(Bin(p[2] >> 3, p[1] >> 3, p[0] >> 3));
            ++hist[bin];
            sum[bin * 3] += p[2];
            sum[bin * 3 + 1] += p[1];
            sum[bin * 3 + 2] += p[0];
        }
    std::vector<Box> boxes{{{0, 0, 0}, {31, 31, 31}, 0}};
    Fit(boxes[0], hist);
    // Ends early when each box is down to a single bin; the palette then has fewer than `limit`
    // colours.
    while (int(boxes.size()) < limit && SplitOne(boxes, hist)) {}
    std::vector<uint8_t> lut(32768, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box &b = boxes[i];
        uint64_t n = 0, s[3] = {0, 0, 0};
        for (int r = b.lo[0]; r <= b.hi[0]; ++r)
            for (int g = b.lo[1]; g <= b.hi[1]; ++g)
                for (int bb = b.lo[2]; bb <= b.hi[2]; ++bb) {
                    size_t bin = size_t(Bin(r, g, bb));
                    if (!hist[bin]) continue;
                    n += hist[bin];
                    for (int k = 0; k < 3; ++k) s[k] += sum[bin * 3 + size_t(k)];
                    lut[bin] = uint8_t(base + int(i));
                }
        if (n) out->palette[base + i] = {uint8_t(s[2] / n), uint8_t(s[1] / n), uint8_t(s[0] / n), 0};
        // A mean that happens to be the transparent colour would vanish when drawn.
        RGBQUAD &q = out->palette[base + i];
        // Flipping the lowest bit of blue changes it by one and can't leave 0..255: 255 becomes
        // 254, 0 becomes 1.
        if (keyed && (uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue) == key)
            q.rgbBlue = uint8_t(q.rgbBlue ^ 1);
    }
    out->colours = base + int(boxes.size());
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            const uint8_t *p = px.at(x, y);
            // The key is tested first because its bin may also hold other colours. Bins left at 0
            // in the table are never looked up, as each remaining pixel was counted above.
            out->index[size_t(y) * px.w + x] = Key(p) == key ? 0 : lut[size_t(Bin(p[2] >> 3, p[1] >> 3, p[0] >> 3))];
        }
    return true;
}

} // namespace cvpic

// Lossless JPEG of our own: the predictive process with Huffman coding. The writer stores 8 bits
// a sample, three components (red, green, blue) or one for a grey palette picture, predictor 1
// (the left neighbour), no point transform, no restart interval, and one Huffman table made for
// the picture that still holds a code for every difference category. The reader takes what the
// writer writes and most other files of the process: predictors 1 to 7, any Huffman tables,
// restart markers, a point transform, 2 to 16 bits a sample (shown at 8 bits), interleaved or
// one component a scan. Every length and count is checked against the bytes before use, so a
// damaged or cut-off file fails cleanly.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include <algorithm>
#include <cstring>

namespace cvpic {

namespace {

constexpr uint8_t kSof3 = 0xC3, kDht = 0xC4, kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDri = 0xDD;

void Put16(std::vector<uint8_t> *b, unsigned v) { b->push_back(uint8_t(v >> 8)), b->push_back(uint8_t(v)); }

// The number of bits of |d|: the difference category.
int Category(int d)
{
    unsigned a = unsigned(d < 0 ? -d : d);
    int n = 0;
    while (a) ++n, a >>= 1;
    return n;
}

// Code lengths for categories 0..16 from their counts, at most 16 bits, no code all ones.
// Every category gets a code (its count is at least one), so the table is valid for any picture.
void CodeLengths(const uint64_t counts[17], uint8_t bitsOut[17], uint8_t values[17], int *nValues)
{
    // Symbol 17 is the reserved one that takes the all-ones code of the longest length.
    constexpr int kSymbols = 18;
    uint64_t freq[kSymbols];
    int others[kSymbols], size[kSymbols];
    for (int i = 0; i < 17; ++i) freq[i] = counts[i] + 1;
    freq[17] = 1;
    for (int i = 0; i < kSymbols; ++i) others[i] = -1, size[i] = 0;
    std::vector<uint64_t> f(freq, freq + kSymbols);
    std::vector<bool> live(kSymbols, true);
    for (;;) {
        // The two least frequent live entries (the later symbol first on ties, as the reserve is last).
        int c1 = -1, c2 = -1;
        for (int i = 0; i < kSymbols; ++i)
            if (live[i] && (c1 < 0 || f[i] <= f[c1])) c1 = i;
        for (int i = 0; i < kSymbols; ++i)
            if (live[i] && i != c1 && (c2 < 0 || f[i] <= f[c2])) c2 = i;
        if (c2 < 0) break;
        f[c1] += f[c2];
        live[c2] = false;
        ++size[c1];
        while (others[c1] >= 0) c1 = others[c1], ++size[c1];
        others[c1] = c2;
        ++size[c2];
        while (others[c2] >= 0) c2 = others[c2], ++size[c2];
    }
    int bits[33] = {};
    for (int i = 0; i < kSymbols; ++i) bits[size[i] > 32 ? 32 : size[i]]++;
    // Lengths above 16 are folded back in pairs.
    for (int i = 32; i > 16; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (bits[j] == 0) --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }
    int longest = 16;
    while (bits[longest] == 0) --longest;
    bits[longest] -= 1;  // the reserved code goes
    bitsOut[0] = 0;
    for (int i = 1; i <= 16; ++i) bitsOut[i] = uint8_t(bits[i]);
    // The values by length; within a length by category. The lengths are given out again from the
    // shortest, in the order of the symbols' Huffman sizes, which keeps frequent categories short.
    int order[17];
    for (int i = 0; i < 17; ++i) order[i] = i;
    std::stable_sort(order, order + 17, [&](int a, int b) { return size[a] < size[b]; });
    *nValues = 17;
    for (int i = 0; i < 17; ++i) values[i] = uint8_t(order[i]);
}

struct HUFF_CODE {
    uint16_t code[17];
    uint8_t length[17];
};

void CodesOf(const uint8_t bits[17], const uint8_t *values, int n, HUFF_CODE *hc)
{
    memset(hc, 0, sizeof *hc);
    unsigned code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < bits[len] && k < n; ++i, ++k) {
            hc->code[values[k]] = uint16_t(code++);
            hc->length[values[k]] = uint8_t(len);
        }
        code <<= 1;
    }
}

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t> *out) : out_(out) {}
    void Put(uint32_t value, int n)
    {
        if (!n) return;
        acc_ = (acc_ << n) | (value & ((1u << n) - 1));
        count_ += n;
        while (count_ >= 8) {
            const uint8_t byte = uint8_t(acc_ >> (count_ - 8));
            out_->push_back(byte);
            if (byte == 0xFF) out_->push_back(0);  // stuffed
            count_ -= 8;
        }
        acc_ &= (uint64_t(1) << count_) - 1;
    }
    void Flush()
    {
        if (count_) Put(0x7F, 8 - count_);  // the last byte filled with ones
    }

private:
    std::vector<uint8_t> *out_;
    uint64_t acc_ = 0;
    int count_ = 0;
};

// The picture's samples, top-down, one plane after another (width * height each).
struct SAMPLE_PLANES {
    uint32_t w = 0, h = 0;
    int n = 0;
    std::vector<uint8_t> s;
    uint8_t at(int c, uint32_t x, uint32_t y) const { return s[(size_t(c) * h + y) * w + x]; }
};

bool PlanesOf(const void *dib, SAMPLE_PLANES *pl)
{
    if (!dib || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER)) return false;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    if (bih->biWidth <= 0 || bih->biHeight == 0 || bih->biCompression != BI_RGB) return false;
    const int bits = bih->biBitCount;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    const uint32_t w = uint32_t(bih->biWidth), h = uint32_t(bih->biHeight < 0 ? -bih->biHeight : bih->biHeight);
    if (w > 65535 || h > 65535 || uint64_t(w) * h > kMaxPixels) return false;
    const size_t stride = DibStride(LONG(w), bits);
    const uint8_t *base = static_cast<const uint8_t *>(dib);
    const uint8_t *px = DibBits(dib);
    const size_t len = GetPtrLen(dib);
    if (size_t(px - base) > len || (len - size_t(px - base)) / stride < h) return false;
    const RGBQUAD *palette = reinterpret_cast<const RGBQUAD *>(base + bih->biSize);
    const size_t colours = bits == 8 ? size_t(bih->biClrUsed ? bih->biClrUsed : 256) : 0;
    if (colours > 256) return false;
    bool grey = bits == 8;
    for (size_t i = 0; i < colours; ++i)
        if (palette[i].rgbRed != palette[i].rgbGreen || palette[i].rgbGreen != palette[i].rgbBlue) grey = false;
    pl->w = w, pl->h = h, pl->n = grey ? 1 : 3;
    pl->s.assign(size_t(pl->n) * w * h, 0);
    const size_t plane = size_t(w) * h;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t *row = px + size_t(bih->biHeight < 0 ? y : h - 1 - y) * stride;
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t r, g, b;
            if (bits == 8) {
                const size_t i = row[x] < colours ? row[x] : 0;
                const RGBQUAD q = colours ? palette[i] : RGBQUAD{0, 0, 0, 0};
                r = q.rgbRed, g = q.rgbGreen, b = q.rgbBlue;
            } else {
                const uint8_t *p = row + size_t(x) * (bits / 8);
                b = p[0], g = p[1], r = p[2];
            }
            const size_t at = size_t(y) * w + x;
            pl->s[at] = r;
            if (!grey) pl->s[plane + at] = g, pl->s[2 * plane + at] = b;
        }
    }
    return true;
}

// The difference of a sample from its prediction: the left neighbour, the one above in the
// first column, 128 for the very first sample.
int Difference(const SAMPLE_PLANES &pl, int c, uint32_t x, uint32_t y)
{
    const int v = pl.at(c, x, y);
    const int pred = x > 0 ? pl.at(c, x - 1, y) : y > 0 ? pl.at(c, x, y - 1) : 128;
    return v - pred;
}

} // namespace

bool EncodeLosslessJpeg(const void *dib, std::vector<uint8_t> *out)
{
    SAMPLE_PLANES pl;
    if (!PlanesOf(dib, &pl)) return false;
    uint64_t counts[17] = {};
    for (uint32_t y = 0; y < pl.h; ++y)
        for (uint32_t x = 0; x < pl.w; ++x)
            for (int c = 0; c < pl.n; ++c) ++counts[Category(Difference(pl, c, x, y))];
    uint8_t bits[17], values[17];
    int nValues = 0;
    CodeLengths(counts, bits, values, &nValues);
    HUFF_CODE hc;
    CodesOf(bits, values, nValues, &hc);

    std::vector<uint8_t> &b = *out;
    b.clear();
    b.reserve(size_t(pl.n) * pl.w * pl.h / 2 + 256);
    b.push_back(0xFF), b.push_back(kSoi);
    // Frame: 8 bits, the size, the components (R, G, B or one grey), no subsampling.
    b.push_back(0xFF), b.push_back(kSof3);
    Put16(&b, 8 + 3 * unsigned(pl.n));
    b.push_back(8);
    Put16(&b, pl.h), Put16(&b, pl.w);
    b.push_back(uint8_t(pl.n));
    static const uint8_t kIds[3] = {'R', 'G', 'B'};
    for (int c = 0; c < pl.n; ++c) b.push_back(pl.n == 1 ? 1 : kIds[c]), b.push_back(0x11), b.push_back(0);
    // The table (class 0, number 0).
    b.push_back(0xFF), b.push_back(kDht);
    Put16(&b, 2 + 1 + 16 + unsigned(nValues));
    b.push_back(0x00);
    b.insert(b.end(), bits + 1, bits + 17);
    b.insert(b.end(), values, values + nValues);
    // Scan: every component with table 0, predictor 1, no point transform.
    b.push_back(0xFF), b.push_back(kSos);
    Put16(&b, 6 + 2 * unsigned(pl.n));
    b.push_back(uint8_t(pl.n));
    for (int c = 0; c < pl.n; ++c) b.push_back(pl.n == 1 ? 1 : kIds[c]), b.push_back(0x00);
    b.push_back(1), b.push_back(0), b.push_back(0);
    BitWriter bw(&b);
    for (uint32_t y = 0; y < pl.h; ++y)
        for (uint32_t x = 0; x < pl.w; ++x)
            for (int c = 0; c < pl.n; ++c) {
                const int d = Difference(pl, c, x, y);
                const int s = Category(d);
                bw.Put(hc.code[s], hc.length[s]);
                if (s && s < 16) bw.Put(uint32_t(d < 0 ? d - 1 : d), s);
            }
    bw.Flush();
    b.push_back(0xFF), b.push_back(kEoi);
    return true;
}

namespace {

struct HUFF_TABLE {
    bool defined = false;
    int32_t maxcode[18];
    int32_t valptr[17];
    int32_t mincode[17];
    uint8_t values[256];
    // Codes of up to kLook bits straight from a table: length (0: longer) and value.
    static constexpr int kLook = 9;
    uint8_t lookLen[1 << kLook];
    uint8_t lookVal[1 << kLook];
};

bool BuildTable(const uint8_t bits[17], const uint8_t *values, int n, HUFF_TABLE *t)
{
    if (n > 256) return false;
    memcpy(t->values, values, size_t(n));
    memset(t->lookLen, 0, sizeof t->lookLen);
    int32_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        t->valptr[len] = k;
        t->mincode[len] = code;
        for (int i = 0; i < bits[len]; ++i, ++k, ++code) {
            // More codes than the length holds: no valid table.
            if (code >= (1 << len)) return false;
            if (len <= HUFF_TABLE::kLook) {
                const int shift = HUFF_TABLE::kLook - len;
                for (int j = 0; j < (1 << shift); ++j) {
                    t->lookLen[(code << shift) | j] = uint8_t(len);
                    t->lookVal[(code << shift) | j] = values[k];
                }
            }
        }
        t->maxcode[len] = bits[len] ? code - 1 : -1;
        code <<= 1;
    }
    t->maxcode[17] = 0x7FFFFFFF;
    t->defined = true;
    return true;
}

class BitReader {
public:
    BitReader(const uint8_t *p, size_t n, size_t pos) : p_(p), n_(n), pos_(pos) {}
    // The next n (<= 16) bits; past the scan's data come zeros, counted.
    uint32_t Peek(int n)
    {
        while (count_ < n) Fill();
        return uint32_t(acc_ >> (count_ - n)) & ((1u << n) - 1);
    }
    void Skip(int n) { count_ -= n, acc_ &= count_ ? (uint64_t(1) << count_) - 1 : 0; }
    uint32_t Get(int n)
    {
        if (!n) return 0;
        uint32_t v = Peek(n);
        Skip(n);
        return v;
    }
    // Bits taken beyond the data: a cut-off or damaged scan.
    bool overrun() const { return padded_ > 64 + count_; }
    // At a restart marker: drop the partial byte and the marker, which must be the expected one.
    bool Restart(int expected)
    {
        count_ = 0, acc_ = 0, padded_ = 0;
        if (!atMarker_) {
            // The data should stop exactly at the marker; look for it (skipping fill bytes).
            while (pos_ + 1 < n_ && !(p_[pos_] == 0xFF && p_[pos_ + 1] != 0 && p_[pos_ + 1] != 0xFF)) ++pos_;
            if (pos_ + 1 >= n_) return false;
        }
        atMarker_ = false;
        if (pos_ + 1 >= n_ || p_[pos_] != 0xFF || p_[pos_ + 1] != uint8_t(0xD0 + expected)) return false;
        pos_ += 2;
        return true;
    }
    // Where the scan's data ends: the next marker that is not a restart.
    size_t End() const
    {
        size_t i = pos_;
        while (i + 1 < n_) {
            if (p_[i] == 0xFF && p_[i + 1] != 0 && p_[i + 1] != 0xFF && !(p_[i + 1] >= 0xD0 && p_[i + 1] <= 0xD7)) return i;
            ++i;
        }
        return n_;
    }

private:
    void Fill()
    {
        uint8_t byte = 0;
        if (!atMarker_ && pos_ < n_) {
            byte = p_[pos_];
            if (byte == 0xFF) {
                // Fill bytes 0xFF may repeat before a marker.
                size_t q = pos_ + 1;
                while (q < n_ && p_[q] == 0xFF) ++q;
                if (q < n_ && p_[q] == 0) {
                    pos_ = q + 1;
                } else {
                    pos_ = q - 1;
                    atMarker_ = true;
                    byte = 0;
                    padded_ += 8;
                }
            } else {
                ++pos_;
            }
        } else {
            padded_ += 8;
        }
        acc_ = (acc_ << 8) | byte;
        count_ += 8;
    }
    const uint8_t *p_;
    size_t n_, pos_;
    uint64_t acc_ = 0;
    int count_ = 0;
    int padded_ = 0;
    bool atMarker_ = false;
};

int DecodeCategory(BitReader &br, const HUFF_TABLE &t)
{
    const uint32_t look = br.Peek(HUFF_TABLE::kLook);
    if (int len = t.lookLen[look]) {
        br.Skip(len);
        return t.lookVal[look];
    }
    int32_t code = int32_t(br.Get(HUFF_TABLE::kLook));
    int len = HUFF_TABLE::kLook;
    while (len < 16 && code > t.maxcode[len]) code = (code << 1) | int32_t(br.Get(1)), ++len;
    if (code > t.maxcode[len] || t.maxcode[len] < 0) return -1;
    return t.values[t.valptr[len] + code - t.mincode[len]];
}

struct COMPONENT {
    int id = 0;
    int table = 0;
    std::vector<uint16_t> prev, cur;  // the line above and the line being decoded
    bool done = false;
};

struct FRAME {
    int precision = 0;
    uint32_t w = 0, h = 0;
    std::vector<COMPONENT> comps;
};

int Predict(int sel, int ra, int rb, int rc)
{
    switch (sel) {
    case 1: return ra;
    case 2: return rb;
    case 3: return rc;
    case 4: return ra + rb - rc;
    case 5: return ra + ((rb - rc) >> 1);
    case 6: return rb + ((ra - rc) >> 1);
    case 7: return (ra + rb) >> 1;
    default: return 0;
    }
}

uint8_t To8(unsigned v, int precision)
{
    if (precision == 8) return uint8_t(v);
    if (precision > 8) return uint8_t(v >> (precision - 8));
    return uint8_t(v * 255 / ((1u << precision) - 1));
}

// One scan over the components `scan` (indices into the frame) into the DIB; the position after
// its data, or 0 on failure.
size_t DecodeScan(BYTES b, size_t pos, FRAME &fr, const std::vector<int> &scan, const HUFF_TABLE *tables,
                  int sel, int pt, unsigned restartInterval, void *dib)
{
    const int p = fr.precision;
    if (pt >= p) return 0;
    const unsigned mask = (1u << p) - 1;
    const int initial = 1 << (p - pt - 1);
    const size_t stride = DibStride(LONG(fr.w), 24);
    uint8_t *bits = DibBits(dib);
    BitReader br(b.p, b.n, pos);
    for (int ci : scan) {
        fr.comps[size_t(ci)].prev.assign(fr.w, 0);
        fr.comps[size_t(ci)].cur.assign(fr.w, 0);
    }
    const bool grey = fr.comps.size() == 1;
    unsigned untilRestart = restartInterval;
    int nextRestart = 0;
    bool resetRow = true;   // the line where the scan or a restart interval began
    bool resetNext = true;  // the next sample starts over from the initial prediction
    for (uint32_t y = 0; y < fr.h; ++y) {
        for (uint32_t x = 0; x < fr.w; ++x) {
            if (restartInterval && untilRestart == 0) {
                if (!br.Restart(nextRestart)) return 0;
                nextRestart = (nextRestart + 1) & 7;
                untilRestart = restartInterval;
                resetRow = resetNext = true;
            }
            for (int ci : scan) {
                COMPONENT &c = fr.comps[size_t(ci)];
                const int s = DecodeCategory(br, tables[c.table]);
                if (s < 0 || s > 16) return 0;
                int d = 0;
                if (s == 16) {
                    d = 32768;
                } else if (s) {
                    d = int(br.Get(s));
                    if (d < (1 << (s - 1))) d -= (1 << s) - 1;
                }
                int pred;
                if (resetNext) pred = initial;
                else if (resetRow) pred = c.cur[x - 1];
                else if (x == 0) pred = c.prev[0];
                else pred = Predict(sel, c.cur[x - 1], c.prev[x], c.prev[x - 1]);
                c.cur[x] = uint16_t(unsigned(pred + d) & 0xFFFF & (mask >> pt));
            }
            resetNext = false;
            if (restartInterval) --untilRestart;
            if (br.overrun()) return 0;
        }
        uint8_t *row = bits + size_t(fr.h - 1 - y) * stride;
        for (int ci : scan) {
            COMPONENT &c = fr.comps[size_t(ci)];
            // Components 0, 1, 2 are red, green, blue: the DIB holds blue, green, red.
            for (uint32_t x = 0; x < fr.w; ++x) {
                const uint8_t v = To8(unsigned(c.cur[x]) << pt & mask, p);
                if (grey) row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = v;
                else row[x * 3 + size_t(2 - ci)] = v;
            }
            std::swap(c.prev, c.cur);
        }
        resetRow = false;
    }
    for (int ci : scan) fr.comps[size_t(ci)].done = true;
    return br.End();
}

} // namespace

bool IsLosslessJpegFrame(uint8_t marker) { return marker == kSof3; }

void *DecodeLosslessJpeg(BYTES b)
{
    if (!b.p || b.n < 4 || b.p[0] != 0xFF || b.p[1] != kSoi) return nullptr;
    HUFF_TABLE tables[4];
    FRAME fr;
    unsigned restartInterval = 0;
    void *dib = nullptr;
    size_t pos = 2;
    bool ended = false;
    auto fail = [&]() -> void * {
        FreePtr(&dib);
        return nullptr;
    };
    while (!ended) {
        // Fill bytes before a marker.
        while (pos + 1 < b.n && b.p[pos] == 0xFF && b.p[pos + 1] == 0xFF) ++pos;
        if (pos + 2 > b.n || b.p[pos] != 0xFF) return fail();
        const uint8_t m = b.p[pos + 1];
        pos += 2;
        if (m == kEoi) {
            ended = true;
            break;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        if (pos + 2 > b.n) return fail();
        const size_t len = size_t(b.p[pos]) << 8 | b.p[pos + 1];
        if (len < 2 || pos + len > b.n) return fail();
        const uint8_t *seg = b.p + pos + 2;
        const size_t n = len - 2;
        const size_t next = pos + len;
        if (m == kSof3) {
            if (dib || n < 6) return fail();
            fr.precision = seg[0];
            fr.h = uint32_t(seg[1]) << 8 | seg[2];
            fr.w = uint32_t(seg[3]) << 8 | seg[4];
            const int nc = seg[5];
            if (fr.precision < 2 || fr.precision > 16 || (nc != 1 && nc != 3) || n < 6 + 3 * size_t(nc)) return fail();
            for (int i = 0; i < nc; ++i) {
                COMPONENT c;
                c.id = seg[6 + 3 * i];
                // Subsampled components are not read.
                if (seg[7 + 3 * i] != 0x11) return fail();
                for (const COMPONENT &o : fr.comps)
                    if (o.id == c.id) return fail();
                fr.comps.push_back(c);
            }
            dib = NewDib24(fr.w, fr.h);
            if (!dib) return fail();
        } else if ((m >= 0xC0 && m <= 0xCF && m != kDht && m != 0xC8 && m != 0xCC)) {
            return fail();  // any other process
        } else if (m == kDht) {
            size_t i = 0;
            while (i < n) {
                if (n - i < 17) return fail();
                const int cls = seg[i] >> 4, id = seg[i] & 15;
                if (cls > 1 || id > 3) return fail();
                uint8_t bits[17] = {};
                int total = 0;
                for (int k = 1; k <= 16; ++k) bits[k] = seg[i + size_t(k)], total += bits[k];
                if (n - i - 17 < size_t(total) || total > 256) return fail();
                if (cls == 0 && !BuildTable(bits, seg + i + 17, total, &tables[id])) return fail();
                i += 17 + size_t(total);
            }
        } else if (m == kDri) {
            if (n < 2) return fail();
            restartInterval = unsigned(seg[0]) << 8 | seg[1];
        } else if (m == kSos) {
            if (!dib || n < 1) return fail();
            const int ns = seg[0];
            if (ns < 1 || ns > int(fr.comps.size()) || n < 1 + 2 * size_t(ns) + 3) return fail();
            std::vector<int> scan;
            for (int i = 0; i < ns; ++i) {
                const int id = seg[1 + 2 * i], table = seg[2 + 2 * i] >> 4;
                int at = -1;
                for (size_t k = 0; k < fr.comps.size(); ++k)
                    if (fr.comps[k].id == id) at = int(k);
                if (at < 0 || fr.comps[size_t(at)].done || table > 3 || !tables[table].defined) return fail();
                for (int o : scan)
                    if (o == at) return fail();
                fr.comps[size_t(at)].table = table;
                scan.push_back(at);
            }
            const int sel = seg[1 + 2 * ns];
            const int pt = seg[3 + 2 * ns] & 15;
            if (sel < 1 || sel > 7) return fail();
            const size_t end = DecodeScan(b, next, fr, scan, tables, sel, pt, restartInterval, dib);
            if (!end) return fail();
            pos = end;
            continue;
        }
        pos = next;
    }
    for (const COMPONENT &c : fr.comps)
        if (!c.done) return fail();
    if (!dib || !ended) return fail();
    return dib;
}

} // namespace cvpic

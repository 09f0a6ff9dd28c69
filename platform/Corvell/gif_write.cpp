// GIF files written by the library itself: one picture, a palette of at most 256 colours
// and, when asked, a transparent colour (the system's encoder cannot mark one).
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include <cstring>

namespace cvpic {

namespace {

class LzwWriter {
public:
    explicit LzwWriter(std::vector<uint8_t> *out) : out_(out) {}
    void code(unsigned c, int bits)
    {
        acc_ |= uint32_t(c) << nbits_;
        nbits_ += bits;
        while (nbits_ >= 8) {
            byte(uint8_t(acc_ & 0xFF));
            acc_ >>= 8;
            nbits_ -= 8;
        }
    }
    void finish()
    {
        if (nbits_ > 0) byte(uint8_t(acc_ & 0xFF));
        flushBlock();
        out_->push_back(0);  // block terminator
    }

private:
    void byte(uint8_t b)
    {
        block_[blockLen_++] = b;
        if (blockLen_ == 255) flushBlock();
    }
    void flushBlock()
    {
        if (!blockLen_) return;
        out_->push_back(uint8_t(blockLen_));
        out_->insert(out_->end(), block_, block_ + blockLen_);
        blockLen_ = 0;
    }
    std::vector<uint8_t> *out_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
    uint8_t block_[255];
    int blockLen_ = 0;
};

// The dictionary of strings seen so far: (prefix code, next index) -> code, open addressing.
class Dictionary {
public:
    Dictionary() : keys_(kSize), codes_(kSize) { clear(); }
    void clear() { std::fill(keys_.begin(), keys_.end(), 0xFFFFFFFFu); }
    int find(uint32_t key) const
    {
        for (size_t i = slot(key);; i = (i + 1) & (kSize - 1)) {
            if (keys_[i] == key) return codes_[i];
            if (keys_[i] == 0xFFFFFFFFu) return -1;
        }
    }
    void add(uint32_t key, int code)
    {
        size_t i = slot(key);
        while (keys_[i] != 0xFFFFFFFFu) i = (i + 1) & (kSize - 1);
        keys_[i] = key;
        codes_[i] = int16_t(code);
    }

private:
    static constexpr size_t kSize = 8192;  // twice the codes a table can hold
    static size_t slot(uint32_t key) { return (key * 2654435761u >> 19) & (kSize - 1); }
    std::vector<uint32_t> keys_;
    std::vector<int16_t> codes_;
};

void Lzw(const uint8_t *index, size_t n, std::vector<uint8_t> *out)
{
    constexpr unsigned kClear = 256, kEnd = 257, kFirst = 258, kMaxCode = 4096;
    out->push_back(8);  // minimum code size
    LzwWriter w(out);
    Dictionary dict;
    int bits = 9;
    unsigned next = kFirst;
    w.code(kClear, bits);
    if (!n) {
        w.code(kEnd, bits);
        w.finish();
        return;
    }
    unsigned prefix = index[0];
    for (size_t i = 1; i < n; ++i) {
        const uint32_t key = uint32_t(prefix) << 8 | index[i];
        int found = dict.find(key);
        if (found >= 0) {
            prefix = unsigned(found);
            continue;
        }
        w.code(prefix, bits);
        if (next < kMaxCode) {
            dict.add(key, int(next++));
            // The reader widens its codes one code later than the writer adds them.
            if (next > (1u << bits) && bits < 12) ++bits;
        } else {
            w.code(kClear, bits);
            dict.clear();
            bits = 9;
            next = kFirst;
        }
        prefix = index[i];
    }
    w.code(prefix, bits);
    w.code(kEnd, bits);
    w.finish();
}

void Le16(std::vector<uint8_t> *o, int v)
{
    o->push_back(uint8_t(v & 0xFF));
    o->push_back(uint8_t(v >> 8 & 0xFF));
}

} // namespace

bool EncodeGif(const void *dib, LONG transparent, std::vector<uint8_t> *out)
{
    void *src = CopyAs24(dib);
    if (!src) return false;
    Indexed ix;
    bool ok = ReduceTo8(src, transparent, &ix) && ix.w <= 65535 && ix.h <= 65535;
    FreePtr(&src);
    if (!ok) return false;
    static constexpr uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
    out->assign(std::begin(kSignature), std::end(kSignature));
    Le16(out, ix.w);
    Le16(out, ix.h);
    out->push_back(0xF7);  // global palette of 256 entries, 8 bits a channel
    out->push_back(uint8_t(ix.transparentIndex >= 0 ? ix.transparentIndex : 0));  // background
    out->push_back(0);
    for (const RGBQUAD &q : ix.palette) {
        out->push_back(q.rgbRed);
        out->push_back(q.rgbGreen);
        out->push_back(q.rgbBlue);
    }
    if (ix.transparentIndex >= 0) {
        const uint8_t gce[] = {0x21, 0xF9, 4, 0x01, 0, 0, uint8_t(ix.transparentIndex), 0};
        out->insert(out->end(), gce, gce + sizeof gce);
    }
    out->push_back(0x2C);
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, ix.w);
    Le16(out, ix.h);
    out->push_back(0);  // no palette of its own, not interlaced
    Lzw(ix.index, size_t(ix.w) * size_t(ix.h), out);
    out->push_back(0x3B);
    return true;
}

} // namespace cvpic

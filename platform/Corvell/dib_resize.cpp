// Resampling of 24-bit pictures: area averages for thumbnails, bilinear blending upwards.
#include "platform/Corvell/dib_ops.h"
#include "platform/Corvell/picture_codec.h"
#include <vector>

namespace {

// The source row y counted from the top.
const uint8_t *SourceRow(const BITMAPINFOHEADER *h, const uint8_t *bits, size_t stride, uint32_t y)
{
    // A negative height marks rows stored from the top down. With 10 rows stored bottom-up, y = 0
    // is found at stored row 9.
    uint32_t rows = uint32_t(h->biHeight < 0 ? -h->biHeight : h->biHeight);
    return bits + size_t(h->biHeight < 0 ? y : rows - 1 - y) * stride;
}

} // namespace

void *ResizeDib24(const void *pSrc, uint32_t w, uint32_t h)
{
    if (!pSrc) return nullptr;
    const auto *sh = static_cast<const BITMAPINFOHEADER *>(pSrc);
    if (sh->biWidth <= 0 || sh->biHeight == 0) return nullptr;
    // Only what the rectangle needs is checked here; the bit count, compression and target size
    // are checked by ResizeDibPart24.
    const RECT all{0, 0, sh->biWidth, sh->biHeight < 0 ? -sh->biHeight : sh->biHeight};
    return ResizeDibPart24(pSrc, all, w, h, true);
}

// Chooses one of four ways: nearest pixels, plain copy, area average, or bilinear blend. The
// result is bottom-up whatever the row order of the source, so target row y is written at stored
// row h - 1 - y.
void *ResizeDibPart24(const void *pSrc, const RECT &part, uint32_t w, uint32_t h, bool smooth)
{
    if (!pSrc || !w || !h) return nullptr;
    const auto *sh = static_cast<const BITMAPINFOHEADER *>(pSrc);
    if (sh->biBitCount != 24 || sh->biCompression != BI_RGB || sh->biWidth <= 0 || sh->biHeight == 0) return nullptr;
    const uint32_t fullH = uint32_t(sh->biHeight < 0 ? -sh->biHeight : sh->biHeight);
    // The right and bottom edges are exclusive, so they may equal the picture's width and height.
    if (part.left < 0 || part.top < 0 || part.right > sh->biWidth || part.bottom > LONG(fullH) ||
        part.right <= part.left || part.bottom <= part.top)
        return nullptr;
    // The part is addressed as a picture of its own: its columns start at part.left, its rows at part.top.
    const uint32_t sw = uint32_t(part.right - part.left), shh = uint32_t(part.bottom - part.top);
    const uint32_t ox = uint32_t(part.left), oy = uint32_t(part.top);
    void *dst = cvpic::NewDib24(w, h);
    if (!dst) return nullptr;
    auto *dh = static_cast<BITMAPINFOHEADER *>(dst);
    dh->biXPelsPerMeter = sh->biXPelsPerMeter;
    dh->biYPelsPerMeter = sh->biYPelsPerMeter;
    const uint8_t *sbits = cvpic::DibBits(pSrc);
    uint8_t *dbits = cvpic::DibBits(dst);
    const size_t sstride = cvpic::DibStride(sh->biWidth, 24), dstride = cvpic::DibStride(long(w), 24);
    // Gives the first pixel of a row of the part; column offsets below count from part.left.
    auto row = [&](uint32_t y) { return SourceRow(sh, sbits, sstride, oy + y) + size_t(ox) * 3; };

    if (!smooth) {
        std::vector<uint32_t> xs(w);
        // Byte offsets worked out once for all rows, with the product in 64 bits against overflow.
        // From 10 columns to 4, the source columns are 0, 2, 5, 7 and the offsets 0, 6, 15, 21.
        for (uint32_t x = 0; x < w; ++x) xs[x] = uint32_t(uint64_t(x) * sw / w) * 3;
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t *in = row(uint32_t(uint64_t(y) * shh / h));
            uint8_t *out = dbits + size_t(h - 1 - y) * dstride;
            for (uint32_t x = 0; x < w; ++x) memcpy(out + size_t(x) * 3, in + xs[x], 3);
        }
        return dst;
    }
    if (w == sw && h == shh) {
        for (uint32_t y = 0; y < h; ++y) memcpy(dbits + size_t(h - 1 - y) * dstride, row(y), size_t(w) * 3);
        return dst;
    }
    if (w <= sw && h <= shh) {
        // Each target pixel averages the source area it covers (whole source pixels, in 1/256ths).
        std::vector<uint32_t> acc(size_t(w) * 3);
        std::vector<uint32_t> x0(w + 1);
        // w + 1 borders, so that one pixel's end is the next one's start and no source column is
        // skipped or counted twice. From 10 columns to 4 the borders are 0, 2, 5, 7, 10.
        for (uint32_t x = 0; x <= w; ++x) x0[x] = uint32_t(uint64_t(x) * sw / w);
        for (uint32_t y = 0; y < h; ++y) {
            uint32_t ya = uint32_t(uint64_t(y) * shh / h), yb = uint32_t(uint64_t(y + 1) * shh / h);
            // Keeps at least one row in the area, so the divisor n below can't be zero.
            if (yb <= ya) yb = ya + 1;
            std::fill(acc.begin(), acc.end(), 0);
            for (uint32_t sy = ya; sy < yb; ++sy) {
                const uint8_t *line = row(sy);
                for (uint32_t x = 0; x < w; ++x) {
                    uint32_t xa = x0[x], xb = x0[x + 1] > xa ? x0[x + 1] : xa + 1;
                    uint32_t b = 0, g = 0, r = 0;
                    for (const uint8_t *p = line + size_t(xa) * 3, *e = line + size_t(xb) * 3; p < e; p += 3) {
                        b += p[0];
                        g += p[1];
                        r += p[2];
                    }
                    acc[x * 3] += b;
                    acc[x * 3 + 1] += g;
                    acc[x * 3 + 2] += r;
                }
            }
            uint8_t *out = dbits + size_t(h - 1 - y) * dstride;
            for (uint32_t x = 0; x < w; ++x) {
                uint32_t xa = x0[x], xb = x0[x + 1] > xa ? x0[x + 1] : xa + 1;
                uint32_t n = (xb - xa) * (yb - ya);
                // Adding n / 2 rounds to the nearest value: a sum of 11 over 4 pixels gives 13 / 4
                // = 3.
                for (int c = 0; c < 3; ++c) out[x * 3 + c] = uint8_t((acc[x * 3 + c] + n / 2) / n);
            }
        }
        return dst;
    }
    // Enlarging (or mixed): bilinear blending of the four nearest source pixels.
    for (uint32_t y = 0; y < h; ++y) {
        // Maps pixel centres onto each other, hence the two halves. From 2 rows to 4, fy is 0
        // (raised from -0.25), 0.25, 0.75 and 1.25.
        double fy = (y + 0.5) * shh / h - 0.5;
        if (fy < 0) fy = 0;
        // On the last source row both neighbours are that row, which keeps the read inside the
        // part and makes ty irrelevant.
        uint32_t y1 = uint32_t(fy), y2 = y1 + 1 < shh ? y1 + 1 : y1;
        double ty = fy - y1;
        const uint8_t *r1 = row(y1), *r2 = row(y2);
        uint8_t *out = dbits + size_t(h - 1 - y) * dstride;
        for (uint32_t x = 0; x < w; ++x) {
            double fx = (x + 0.5) * sw / w - 0.5;
            if (fx < 0) fx = 0;
            uint32_t xa = uint32_t(fx), xb = xa + 1 < sw ? xa + 1 : xa;
            double tx = fx - xa;
            for (int c = 0; c < 3; ++c) {
                double top = r1[xa * 3 + c] * (1 - tx) + r1[xb * 3 + c] * tx;
                double bottom = r2[xa * 3 + c] * (1 - tx) + r2[xb * 3 + c] * tx;
                // The four weights add up to 1, so the sum is at most 255 and the added half only
                // rounds.
                out[x * 3 + c] = uint8_t(top * (1 - ty) + bottom * ty + 0.5);
            }
        }
    }
    return dst;
}

// The transparent colour of GIF and PNG files, read from their headers, and a PNG's single
// transparent colour written as its tRNS chunk.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include <cstring>

namespace cvpic {

namespace {

uint32_t Be32(const uint8_t *p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Walks the blocks up to the first picture and looks up its transparent index in the colour table
// that picture uses. -1 means none; it cannot be mistaken for a colour, because RGB leaves the top
// byte zero.
LONG GifTransparentColor(BYTES b)
{
    if (b.n < 13) return -1;
    const uint8_t flags = b.p[10];
    // The low three bits give the table size: flags 0xF7 mean 2 << 7 = 256 entries, so the blocks
    // start at 13 + 768 = 781.
    size_t globalAt = 13, globalCount = flags & 0x80 ? size_t(2) << (flags & 7) : 0;
    size_t pos = globalAt + globalCount * 3;
    int transparent = -1;
    while (pos < b.n) {
        const uint8_t kind = b.p[pos];
        if (kind == 0x21) {  // extension: label, then sub-blocks
            if (pos + 2 > b.n) return -1;
            const uint8_t label = b.p[pos + 1];
            size_t at = pos + 2;
            // Bit 0 of the packed byte says whether the index in the fourth data byte counts. A
            // later control extension replaces the earlier answer.
            if (label == 0xF9 && at + 5 <= b.n && b.p[at] >= 4) transparent = b.p[at + 1] & 1 ? b.p[at + 4] : -1;
            while (at < b.n && b.p[at]) at += 1 + size_t(b.p[at]);
            pos = at + 1;
        } else if (kind == 0x2C) {  // the first picture decides
            if (transparent < 0 || pos + 10 > b.n) return -1;
            const uint8_t local = b.p[pos + 9];
            size_t tableAt = globalAt, count = globalCount;
            // A picture's own table takes the place of the global one, so the index must be
            // resolved against it.
            if (local & 0x80) {
                tableAt = pos + 10;
                count = size_t(2) << (local & 7);
            }
            if (size_t(transparent) >= count || tableAt + size_t(transparent) * 3 + 3 > b.n) return -1;
            const uint8_t *c = b.p + tableAt + size_t(transparent) * 3;
            return LONG(RGB(c[0], c[1], c[2]));
        } else {
            return -1;
        }
    }
    return -1;
}

LONG PngTransparentColor(BYTES b)
{
    size_t pos = 8;
    int type = -1, depth = 8;
    const uint8_t *palette = nullptr;
    size_t paletteLen = 0;
    // Each chunk takes 12 bytes besides its data: length, tag and checksum. The checksum is not
    // verified here.
    while (pos + 12 <= b.n) {
        const uint32_t len = Be32(b.p + pos);
        const uint8_t *tag = b.p + pos + 4, *data = b.p + pos + 8;
        // Subtracting from the remaining size, which the loop condition keeps from going below
        // zero, avoids the overflow that adding len to pos could cause.
        if (len > b.n - pos - 12) return -1;
        if (!memcmp(tag, "IHDR", 4) && len >= 13) {
            depth = data[8];
            type = data[9];
        } else if (!memcmp(tag, "PLTE", 4)) {
            palette = data;
            paletteLen = len / 3;
        } else if (!memcmp(tag, "tRNS", 4)) {
            // Samples are stored as 16-bit values. Depth 16 keeps the high byte; smaller depths
            // are stretched to 0..255, so the value 2 at depth 2 becomes 2 * 255 / 3 = 170.
            auto sample = [&](const uint8_t *p) { return depth == 16 ? p[0] : uint8_t(p[1] * 255 / ((1 << depth) - 1)); };
            if (type == 2 && len >= 6) return LONG(RGB(sample(data), sample(data + 2), sample(data + 4)));
            if (type == 0 && len >= 2) {
                uint8_t g = sample(data);
                return LONG(RGB(g, g, g));
            }
            if (type == 3 && palette) {
                // One fully transparent entry and every other entry opaque: that entry's colour.
                int clear = -1;
                // Entries beyond the end of the tRNS data are opaque by the format, so a short
                // chunk is enough. A second clear entry or a half-transparent one cannot be
                // expressed as one colour and gives -1.
                for (uint32_t i = 0; i < len && i < paletteLen; ++i) {
                    if (data[i] == 0 && clear < 0) clear = int(i);
                    else if (data[i] != 255) return -1;
                }
                if (clear < 0) return -1;
                const uint8_t *c = palette + size_t(clear) * 3;
                return LONG(RGB(c[0], c[1], c[2]));
            }
            return -1;
        } else if (!memcmp(tag, "IDAT", 4)) {
            // tRNS has to come before the image data, so the search can stop here.
            return -1;
        }
        pos += 12 + size_t(len);
    }
    return -1;
}

uint32_t Crc32(const uint8_t *p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

} // namespace

LONG TransparentColorOf(BYTES b)
{
    switch (SniffFormat(b)) {
    case PIC_GIF: return GifTransparentColor(b);
    case PIC_PNG: return PngTransparentColor(b);
    default: return -1;
    }
}

// Puts a tRNS chunk naming the colour after the IHDR chunk of an 8-bit RGB PNG stream.
bool AddPngTransparentColor(std::vector<uint8_t> *png, COLORREF cr)
{
    // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk; the header's data starts at
    // 16.
    if (png->size() < 33 || memcmp(png->data() + 12, "IHDR", 4) != 0) return false;
    const uint8_t *ihdr = png->data() + 16;
    if (ihdr[8] != 8 || ihdr[9] != 2) return false;
    // Length 6, the tag, then three 16-bit samples with a zero high byte. The last four bytes are
    // left for the checksum.
    uint8_t chunk[18] = {0, 0, 0, 6, 't', 'R', 'N', 'S', 0, GetRValue(cr), 0, GetGValue(cr), 0, GetBValue(cr)};
    // The checksum covers the tag and the data, 4 + 6 bytes, but not the length field.
    const uint32_t crc = Crc32(chunk + 4, 10);
    for (int k = 0; k < 4; ++k) chunk[14 + k] = uint8_t(crc >> (24 - 8 * k));
    // Inserting may move the vector's storage, so ihdr must not be used after this.
    png->insert(png->begin() + 33, chunk, chunk + sizeof chunk);
    return true;
}

} // namespace cvpic

CORVELL_API LONG GetTransparentColor(const wchar_t *pszPath)
{
    if (!pszPath) return -1;
    cvpic::MappedFile f(pszPath);
    return f.ok() ? cvpic::TransparentColorOf(f.bytes) : -1;
}

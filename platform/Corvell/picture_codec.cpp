// Picture bytes and their header facts, and decoding through the system's imaging codecs.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include "shared/phase_clock.h"
#include <wincodec.h>
#include <cstring>
#include <functional>
#include <new>

namespace cvpic {

// Each step that fails returns with the bytes left unset, and the handles opened so far wait for
// the destructor. A caller therefore tests the bytes, not the constructor.
MappedFile::MappedFile(const wchar_t *path)
{
    if (!path || !path[0]) return;
    file_ = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER size{};
    // An empty file cannot be mapped at all. The upper limit keeps every length within a signed
    // 32-bit number.
    if (!GetFileSizeEx(file_, &size) || size.QuadPart <= 0 || size.QuadPart >= 0x7FFFFFFF) {
        SetLastError(ERROR_INVALID_DATA);  // empty, or too large for a picture
        return;
    }
    map_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!map_) return;
    bytes.p = static_cast<const uint8_t *>(MapViewOfFile(map_, FILE_MAP_READ, 0, 0, 0));
    // The length is set only with a valid view, so it never promises bytes that are not there.
    if (bytes.p) bytes.n = size_t(size.QuadPart);
}

// Reads the first bytes into memory of its own and closes the file at once, unlike a mapping,
// which keeps it open. The size recorded is the whole file's, even when only its head was read.
FileHead::FileHead(const wchar_t *path, size_t limit)
{
    if (!path || !path[0]) return;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER li{};
    if (GetFileSizeEx(h, &li) && li.QuadPart >= 0) {
        size = uint64_t(li.QuadPart);
        // With a limit of 65536, a file of 5000 bytes is read whole and one of 10 MB gives its
        // first 65536 bytes.
        const size_t want = size < limit ? size_t(size) : limit;
        // At least one byte is asked for, so that an empty file still has a valid pointer with
        // length 0.
        data_.reset(new (std::nothrow) uint8_t[want ? want : 1]);
        DWORD got = 0;
        if (data_ && (want == 0 || ReadFile(h, data_.get(), DWORD(want), &got, nullptr))) {
            bytes.p = data_.get();
            bytes.n = got;
            // A file that changes size under the read is read again by the readers themselves.
            ok_ = got == want;
        }
    }
    CloseHandle(h);
}

MappedFile::~MappedFile()
{
    // The view goes first, then the mapping, then the file: the reverse of the order in which they
    // were made.
    if (bytes.p) UnmapViewOfFile(bytes.p);
    if (map_) CloseHandle(map_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

namespace {

// None of these four readers checks a length, so the caller must have made sure that the bytes are
// there. They read byte by byte, so the position needs no alignment.
uint16_t Be16(const uint8_t *p) { return uint16_t(p[0] << 8 | p[1]); }
// Each byte is widened before the shift; a byte of 128 or more moved up by 24 would not fit a
// signed int.
uint32_t Be32(const uint8_t *p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Le16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool SizeAllowed(uint64_t w, uint64_t h)
{
    // The sides are limited before they are multiplied, and in 64 bits, so the product cannot wrap
    // round to a small number. Zero sides are refused too.
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Skips GIF data sub-blocks from `pos`; the position after the terminator, or 0 when the
// bytes end first.
size_t SkipSubBlocks(BYTES b, size_t pos)
{
    while (pos < b.n) {
        uint8_t len = b.p[pos];
        if (!len) return pos + 1;
        // Each block is a length byte and that many bytes: from position 10, the bytes 3, a, b, c,
        // 0 lead to 14 and the result is 15.
        pos += 1 + size_t(len);
    }
    return 0;
}

// Walks the file's blocks without unpacking any picture, counting frames and adding up their
// areas. A file cut short still passes if at least one frame was begun in it.
bool GifFacts(BYTES b, HEADER_FACTS *f)
{
    // Six bytes of signature and seven of screen description.
    if (b.n < 13) return false;
    f->width = Le16(b.p + 6);
    f->height = Le16(b.p + 8);
    f->bitsPerPixel = (b.p[10] & 7) + 1;
    f->sizeKnown = true;
    if (!SizeAllowed(f->width, f->height)) return false;
    size_t pos = 13;
    // The global colour table follows only when its flag is set. A size field of 7 means 256
    // colours, 768 bytes to step over.
    if (b.p[10] & 0x80) pos += 3 * (size_t(1) << ((b.p[10] & 7) + 1));
    int frames = 0;
    uint64_t allPixels = 0;
    while (pos < b.n) {
        uint8_t kind = b.p[pos];
        if (kind == 0x3B) break;
        if (kind == 0x21) {
            if (pos + 2 > b.n) break;
            // Steps over the introducer and the label. What remains of any extension is a chain of
            // sub-blocks, so its kind does not matter here.
            pos = SkipSubBlocks(b, pos + 2);
        } else if (kind == 0x2C) {
            if (pos + 10 > b.n) break;
            uint32_t left = Le16(b.p + pos + 1), top = Le16(b.p + pos + 3);
            uint32_t w = Le16(b.p + pos + 5), h = Le16(b.p + pos + 7);
            uint8_t flags = b.p[pos + 9];
            // An empty picture, or one lying wholly outside the screen, makes the file unreadable.
            if (!w || !h || left >= f->width || top >= f->height) return false;
            // The codec reads every picture of the file at once: all of them must stay small.
            allPixels += uint64_t(w) * h;
            if (!SizeAllowed(w, h) || allPixels > kMaxPixels) return false;
            pos += 10;
            // A frame may bring a colour table of its own, measured like the global one.
            if (flags & 0x80) pos += 3 * (size_t(1) << ((flags & 7) + 1));
            if (pos + 1 > b.n) break;
            // One byte, the code size, stands before the pixel data. The frame is counted even
            // when its data breaks off; the 0 returned then ends the walk below.
            size_t next = SkipSubBlocks(b, pos + 1);
            ++frames;
            pos = next;
        } else {
            break;
        }
        if (!pos) break;
    }
    f->frames = frames;
    return frames > 0;
}

// Reads both the old 12-byte header, with 16-bit sides, and those of 40 bytes or more. Sides are
// held in 64 bits so that the most negative height can be negated.
bool BmpFacts(BYTES b, HEADER_FACTS *f)
{
    if (b.n < 26) return false;
    uint32_t hs = Le32(b.p + 14);
    int64_t w, h;
    if (hs == 12) {
        w = Le16(b.p + 18);
        h = Le16(b.p + 20);
        f->bitsPerPixel = Le16(b.p + 24);
    } else if (hs >= 40 && b.n >= 14 + 40) {
        w = int32_t(Le32(b.p + 18));
        h = int32_t(Le32(b.p + 22));
        f->bitsPerPixel = Le16(b.p + 28);
        uint32_t compression = Le32(b.p + 30);
        // Uncompressed rows must all be in the file.
        if (compression == BI_RGB && w > 0 && f->bitsPerPixel > 0) {
            uint64_t rows = uint64_t(h < 0 ? -h : h);
            // A width over the limit is refused at the end anyway; 1 stands in for it so that the
            // row size is not computed from a huge number. A 24-bit picture of 100 by 50 needs 300
            // * 50 = 15000 bytes after the offset, so 15054 in all with an offset of 54.
            uint64_t need = uint64_t(DibStride(long(w > kMaxSide ? 1 : w), f->bitsPerPixel)) * rows;
            if (uint64_t(Le32(b.p + 10)) + need > b.n) return false;
        }
    } else {
        return false;
    }
    if (h < 0) h = -h;
    // A negative width is recorded as 0 and refused below, whereas a negative height only means
    // that the rows run from the top.
    f->width = uint32_t(w < 0 ? 0 : w);
    f->height = uint32_t(h);
    f->sizeKnown = true;
    return w > 0 && SizeAllowed(uint64_t(w), uint64_t(h));
}

bool PngFacts(BYTES b, HEADER_FACTS *f)
{
    // The signature takes 8 bytes and the IHDR chunk 25, and that chunk must come first in the
    // file.
    if (b.n < 33 || memcmp(b.p + 12, "IHDR", 4) != 0) return false;
    f->width = Be32(b.p + 16);
    f->height = Be32(b.p + 20);
    int depth = b.p[24], type = b.p[25];
    // Colour type 2 has three channels, 4 is grey with alpha and 6 is colour with alpha; grey and
    // palette pictures have one. Type 6 at depth 16 gives 64 bits.
    int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    f->bitsPerPixel = depth * channels;
    f->sizeKnown = true;
    return SizeAllowed(f->width, f->height);
}

} // namespace

PICTURE_FORMAT SniffFormat(BYTES b)
{
    // Four bytes cover the tests below that check no length of their own; the longer signatures
    // ask for more.
    if (!b.p || b.n < 4) return PIC_UNKNOWN;
    const uint8_t *p = b.p;
    if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return PIC_JPEG;
    if (b.n >= 8 && !memcmp(p, "\x89PNG\r\n\x1a\n", 8)) return PIC_PNG;
    if (b.n >= 6 && (!memcmp(p, "GIF87a", 6) || !memcmp(p, "GIF89a", 6))) return PIC_GIF;
    if (p[0] == 'B' && p[1] == 'M') return PIC_BMP;
    if ((p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) || (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42))
        return PIC_TIFF;
    if (p[0] == 0xFF && p[1] == 0x4F && p[2] == 0xFF && p[3] == 0x51) return PIC_J2K;
    if (b.n >= 12 && !memcmp(p, "\0\0\0\x0CjP  \r\n\x87\n", 12)) return PIC_J2K;
    // The first four bytes are too plain to decide alone, so an icon must also announce at least
    // one picture.
    if (b.n >= 6 && p[0] == 0 && p[1] == 0 && p[2] == 1 && p[3] == 0 && Le16(p + 4) > 0) return PIC_ICO;
    return PIC_UNKNOWN;
}

// Steps from marker to marker and calls visit for each segment. When visit returns false, the walk
// stops and returns that marker's position; otherwise the result is 0, which cannot be a marker's
// position since they start at 2. Visitors must check that the segment's contents lie within the
// bytes, because only its first four bytes are known to be there.
size_t WalkJpegHeaders(BYTES b, const std::function<bool(uint8_t marker, size_t pos, uint16_t length)> &visit,
                       bool *ranOut = nullptr)
{
    if (ranOut) *ranOut = !b.p || b.n < 4;
    if (!b.p || b.n < 4 || b.p[0] != 0xFF || b.p[1] != 0xD8) return 0;
    size_t pos = 2;
    for (;;) {
        if (pos + 4 > b.n) {
            // Reached when a segment leads past the end as well. This tells a head that was read
            // too short from headers that ended or broke off within the bytes.
            if (ranOut) *ranOut = true;
            break;
        }
        if (b.p[pos] != 0xFF) break;
        uint8_t m = b.p[pos + 1];
        if (m == 0xFF) { ++pos; continue; }  // fill byte
        // These markers stand alone and carry no length, so reading one would take the next
        // marker's bytes for it.
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) { pos += 2; continue; }
        // Compressed data follows the scan header, so the walk ends here whatever visit answers.
        // The length is passed as 0 and must not be used.
        if (m == 0xDA) return visit(m, pos, 0) ? 0 : pos;
        if (m == 0xD9) return 0;
        uint16_t len = Be16(b.p + pos + 2);
        // The length counts its own two bytes, so less than 2 is impossible.
        if (len < 2) return 0;
        if (!visit(m, pos, len)) return pos;
        // A segment at 2 with length 16 puts the next marker at 20.
        pos += 2 + size_t(len);
    }
    return 0;
}

// Tells whether the walk came to a decision within these bytes, so that a caller holding only a
// file's head knows if more is needed. It does not say that the headers are good: bytes without a
// JPEG signature also give true.
bool JpegHeadersEndInside(BYTES b)
{
    bool ranOut = true;
    WalkJpegHeaders(b, [](uint8_t, size_t, uint16_t) { return true; }, &ranOut);
    return !ranOut;
}

bool JpegFrameSize(BYTES b, uint32_t *w, uint32_t *h, int *components, uint8_t *marker)
{
    bool found = false;
    WalkJpegHeaders(b, [&](uint8_t m, size_t pos, uint16_t len) {
        // The frame headers lie in C0 to CF, but C4, C8 and CC in that range are not frames.
        bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (!sof) return m != 0xDA;
        // Ten bytes from the marker reach the component count at offset 9. On a failure the
        // outputs keep their former values.
        if (pos + 2 + 8 > b.n || len < 8) return false;
        *h = Be16(b.p + pos + 5);
        *w = Be16(b.p + pos + 7);
        if (components) *components = b.p[pos + 9];
        if (marker) *marker = m;
        found = true;
        return false;
    });
    return found;
}

bool IsLosslessJpeg(BYTES b)
{
    uint32_t w = 0, h = 0;
    uint8_t marker = 0;
    return JpegFrameSize(b, &w, &h, nullptr, &marker) && IsLosslessJpegFrame(marker);
}

size_t JpegScanStart(BYTES b)
{
    // The visitor refuses only the scan marker, so the position returned is the scan's, or 0 when
    // the walk ends before one.
    return WalkJpegHeaders(b, [](uint8_t m, size_t, uint16_t) { return m != 0xDA; });
}

bool JpegHasExifSegment(BYTES b)
{
    bool found = false;
    WalkJpegHeaders(b, [&](uint8_t m, size_t pos, uint16_t len) {
        // This marker is shared with other kinds of data, so the name in the segment decides. The
        // length of 8 covers its own two bytes and the six-byte identifier.
        if (m == 0xE1 && len >= 8 && pos + 10 <= b.n && !memcmp(b.p + pos + 4, "Exif", 4)) found = true;
        return !found && m != 0xDA;
    });
    return found;
}

// Fills in what the header alone can tell, without decoding. False may still leave the format and
// size in the facts, as with a picture that is known but too large. Formats without a case here,
// JPEG 2000 among them, give false with only the format set.
bool ReadHeaderFacts(BYTES b, HEADER_FACTS *f)
{
    *f = HEADER_FACTS{};
    f->format = SniffFormat(b);
    switch (f->format) {
    case PIC_JPEG: {
        int comps = 0;
        uint8_t marker = 0;
        if (!JpegFrameSize(b, &f->width, &f->height, &comps, &marker)) return false;
        f->bitsPerPixel = 8 * comps;
        f->sizeKnown = true;
        f->lossless = IsLosslessJpegFrame(marker);
        return SizeAllowed(f->width, f->height) && (comps == 1 || comps == 3 || comps == 4);
    }
    case PIC_PNG: return PngFacts(b, f);
    case PIC_GIF: return GifFacts(b, f);
    case PIC_BMP: return BmpFacts(b, f);
    case PIC_TIFF:
    case PIC_ICO: return b.n >= 8;  // the codec gives the size; it is checked before decoding
    default: return false;
    }
}

// Rows are padded to whole groups of 32 bits: 5 pixels at 24 bits are 120 bits, rounded up to 128,
// which is 16 bytes. The width must not be negative.
size_t DibStride(long width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

// Makes an empty bottom-up 24-bit block with header and rows in one allocation, which the caller
// owns. The size limit is applied here too, so the arithmetic below works with bounded sides. The
// rows are for the caller to fill.
void *NewDib24(uint32_t w, uint32_t h)
{
    if (!SizeAllowed(w, h)) return nullptr;
    size_t stride = DibStride(long(w), 24);
    void *dib = AllocPtr(sizeof(BITMAPINFOHEADER) + stride * h);
    if (!dib) return nullptr;
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = LONG(w);
    bih->biHeight = LONG(h);
    bih->biPlanes = 1;
    bih->biBitCount = 24;
    bih->biCompression = BI_RGB;
    bih->biSizeImage = DWORD(stride * h);
    return dib;
}

uint8_t *DibBits(const void *dib)
{
    auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    // A colour count of 0 means the full table for the depth. An 8-bit block with a 40-byte header
    // thus has its rows at 40 + 1024 = 1064.
    size_t colors = bih->biBitCount <= 8 ? size_t(bih->biClrUsed ? bih->biClrUsed : 1u << bih->biBitCount) * 4
                    : bih->biCompression == BI_BITFIELDS ? 12 : 0;
    return const_cast<uint8_t *>(static_cast<const uint8_t *>(dib)) + bih->biSize + colors;
}

// COM is started in the initialiser, before the factory is asked for. Its result is kept because
// the destructor may undo only a start that succeeded; a thread already in another COM mode
// refuses this one. Users must test the factory for null.
Wic::Wic() : co_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))
{
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        factory = nullptr;
}

Wic::~Wic()
{
    // Before COM is shut down, since the factory belongs to it.
    if (factory) factory->Release();
    if (SUCCEEDED(co_)) CoUninitialize();
}

// The largest size of the same shape within the wanted box. It would enlarge a small picture too,
// so callers ask only when a side is too long. An empty box gives the picture's own size.
SIZE FitInside(uint32_t w, uint32_t h, SIZE want)
{
    SIZE s = {LONG(w), LONG(h)};
    if (want.cx <= 0 || want.cy <= 0 || !w || !h) return s;
    // Compares the two shapes by cross products, without fractions. For 4000 by 3000 in 200 by
    // 200, 800000 exceeds 600000, so the width becomes 200 and the height 3000 * 200 / 4000 = 150.
    if (uint64_t(w) * uint64_t(want.cy) > uint64_t(h) * uint64_t(want.cx)) {
        s.cx = want.cx;
        s.cy = LONG(uint64_t(h) * uint64_t(want.cx) / w);
    } else {
        s.cy = want.cy;
        s.cx = LONG(uint64_t(w) * uint64_t(want.cy) / h);
    }
    // A very long picture would lose its short side: 10000 by 10 in 100 by 100 gives a height of
    // 0, raised to 1.
    if (s.cx < 1) s.cx = 1;
    if (s.cy < 1) s.cy = 1;
    return s;
}

// Converts any source to 32 bits with alpha, then lays it into a 24-bit block strip by strip. A
// key of 0 or more is the colour that replaces transparent pixels; a negative one asks for
// blending on white.
void *DibFromSource(Wic &wic, IWICBitmapSource *source, double dpiX, double dpiY, LONG key)
{
    UINT w = 0, h = 0;
    if (!wic.factory || FAILED(source->GetSize(&w, &h)) || !SizeAllowed(w, h)) return nullptr;
    IWICFormatConverter *conv = nullptr;
    void *dib = nullptr;
    if (SUCCEEDED(wic.factory->CreateFormatConverter(&conv)) &&
        SUCCEEDED(conv->Initialize(source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
        dib = NewDib24(w, h);
        constexpr UINT kRows = 64;
        // Only 64 rows are held in 32 bits at a time. A picture 4000 pixels wide needs about 1 MB
        // for this, whatever its height.
        void *chunk = AllocPtr(size_t(w) * 4 * kRows);
        if (dib && chunk) {
            auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
            // An unknown resolution arrives as 0 and leaves the header's field alone.
            if (dpiX > 0) bih->biXPelsPerMeter = PelsPerMeter(dpiX);
            if (dpiY > 0) bih->biYPelsPerMeter = PelsPerMeter(dpiY);
            size_t stride = DibStride(LONG(w), 24);
            uint8_t *bits = DibBits(dib);
            const auto *in = static_cast<const uint8_t *>(chunk);
            for (UINT y0 = 0; y0 < h && dib; y0 += kRows) {
                // The last strip may be shorter: a height of 150 is taken as 64, 64 and 22 rows.
                UINT rows = h - y0 < kRows ? h - y0 : kRows;
                WICRect rc = {0, INT(y0), INT(w), INT(rows)};
                if (FAILED(conv->CopyPixels(&rc, w * 4, w * 4 * rows, static_cast<BYTE *>(chunk)))) {
                    // A picture with missing strips is not handed out.
                    FreePtr(&dib);
                    break;
                }
                for (UINT r = 0; r < rows; ++r) {
                    // The source counts rows from the top and the block from the bottom, so source
                    // row 0 goes to row h - 1.
                    uint8_t *out = bits + size_t(h - 1 - (y0 + r)) * stride;
                    const uint8_t *px = in + size_t(r) * w * 4;
                    for (UINT x = 0; x < w; ++x, px += 4, out += 3) {
                        // Opaque pixels are copied as they are. With a key, alpha below 128 takes
                        // the key colour and the rest keeps its own, so no mixed edge colours
                        // arise. Without one, the 127 added before dividing rounds to the nearest
                        // value: black at alpha 128 becomes (255 * 127 + 127) / 255 = 127.
                        unsigned a = px[3];
                        if (a == 255) {
                            out[0] = px[0];
                            out[1] = px[1];
                            out[2] = px[2];
                        } else if (key >= 0) {
                            // A file with a transparent colour is transparent all or nothing.
                            const uint8_t k[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
                            for (int c = 0; c < 3; ++c) out[c] = a < 128 ? k[c] : px[c];
                        } else {
                            // Transparent parts lie on white.
                            for (int c = 0; c < 3; ++c) out[c] = uint8_t((px[c] * a + 255 * (255 - a) + 127) / 255);
                        }
                    }
                }
            }
        } else {
            FreePtr(&dib);
        }
        FreePtr(&chunk);
    }
    if (conv) conv->Release();
    return dib;
}

namespace {

// A plain 24-bit bitmap file holds the picture's rows as they are: the system codec's decoder,
// which under Wine costs milliseconds to make, would give the same rows, bottom-up, with the
// file's resolution, or 96 dpi where the file states none. Null for any other bitmap.
void *DibFromPlainBitmap(BYTES b, const HEADER_FACTS &facts)
{
    if (facts.format != PIC_BMP || facts.bitsPerPixel != 24 || b.n < 14 + 40) return nullptr;
    const uint32_t infoSize = Le32(b.p + 14);
    if ((infoSize != 40 && infoSize != 108 && infoSize != 124) || Le16(b.p + 26) != 1 || Le32(b.p + 30) != BI_RGB)
        return nullptr;
    // Read again from the file, because the facts keep only the height's size and the sign tells
    // the direction of the rows.
    const int32_t height = int32_t(Le32(b.p + 22));
    const uint32_t w = facts.width, h = facts.height;
    const size_t stride = DibStride(long(w), 24), offset = Le32(b.p + 10);
    // The rows must begin after the headers and all lie within the bytes. Dividing the space left
    // by the row size avoids a product that could overflow.
    if (!w || !h || offset < 14 + infoSize || offset > b.n || (b.n - offset) / stride < h) return nullptr;
    void *dib = NewDib24(w, h);
    if (!dib) return nullptr;
    uint8_t *bits = DibBits(dib);
    for (uint32_t r = 0; r < h; ++r) {
        // Row r of the DIB counts from the bottom; a top-down file's first row is the top.
        const uint32_t from = height < 0 ? h - 1 - r : r;
        memcpy(bits + size_t(r) * stride, b.p + offset + size_t(from) * stride, size_t(w) * 3);
        // The padding is cleared rather than copied, so equal pictures give equal blocks whatever
        // the file has in its padding.
        memset(bits + size_t(r) * stride + size_t(w) * 3, 0, stride - size_t(w) * 3);
    }
    const int32_t ppmX = int32_t(Le32(b.p + 38)), ppmY = int32_t(Le32(b.p + 42));
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    // Both directions must be stated; a file that gives just one is treated as giving none.
    const bool stated = ppmX > 0 && ppmY > 0;
    bih->biXPelsPerMeter = stated ? ppmX : PelsPerMeter(96);
    bih->biYPelsPerMeter = stated ? ppmY : PelsPerMeter(96);
    return dib;
}

} // namespace

// Tries the ways from the most special to the most general: plain bitmap, lossless JPEG, scaled
// JPEG, then the system codec. The wanted size is a limit: larger pictures are reduced to fit,
// smaller ones stay as they are, and null or an empty size means full size. The caller owns the
// block returned.
void *DecodeFrame(BYTES b, UINT frameIndex, const SIZE *want)
{
    HEADER_FACTS facts;
    if (!ReadHeaderFacts(b, &facts)) return nullptr;
    if (void *dib = frameIndex == 0 ? DibFromPlainBitmap(b, facts) : nullptr) {
        // One side over the limit is enough to reduce the picture; FitInside then keeps its shape.
        if (want && want->cx > 0 && want->cy > 0 && (facts.width > UINT(want->cx) || facts.height > UINT(want->cy))) {
            SIZE fit = FitInside(facts.width, facts.height, *want);
            void *small = ResizeDib24(dib, uint32_t(fit.cx), uint32_t(fit.cy));
            // The full picture is freed whatever the reduction gave, since only the small one is
            // returned.
            FreePtr(&dib);
            dib = small;
        }
        return dib;
    }
    if (facts.lossless) {
        // No system codec reads the lossless process: our own decoder does, then the picture
        // is reduced as any other.
        if (frameIndex != 0) return nullptr;
        void *dib = DecodeLosslessJpeg(b);
        if (dib && want && want->cx > 0 && want->cy > 0 && (facts.width > UINT(want->cx) || facts.height > UINT(want->cy))) {
            SIZE fit = FitInside(facts.width, facts.height, *want);
            void *small = ResizeDib24(dib, uint32_t(fit.cx), uint32_t(fit.cy));
            FreePtr(&dib);
            dib = small;
        }
        return dib;
    }
    if (facts.format == PIC_JPEG && want && want->cx > 0 && want->cy > 0 && HaveScaledJpeg()) {
        // When the scaled decoder gives nothing, the picture goes on to the system codec instead
        // of failing.
        if (void *dib = DecodeJpegScaled(b, want)) return dib;
    }
    // Declared ahead of the codec objects and destroyed when the function returns, thus after the
    // releases at the end. COM must still be running when those objects are released.
    Wic wic;
    if (!wic.factory) return nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    void *dib = nullptr;
    UINT w = 0, h = 0;
    // A codec may decode the whole picture as soon as it makes the frame.
    PhaseClock opening("picture codec: system codec's decoder and frame made");
    // The chain stops at the first step that fails, leaving the later pointers null for the
    // releases below. The stream reads the caller's bytes in place, so they must stay valid until
    // it is released. The size is checked here because TIFF and icon headers were accepted without
    // one.
    const bool framed =
        SUCCEEDED(wic.factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE *>(b.p), DWORD(b.n))) &&
        SUCCEEDED(wic.factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(frameIndex, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) && SizeAllowed(w, h);
    opening.Stop();
    if (framed) {
        double dpiX = 0, dpiY = 0;
        frame->GetResolution(&dpiX, &dpiY);
        PhaseClock decoding("picture codec: pixels taken from the system codec");
        // The transparent colour is looked up for the first frame alone; other frames are blended
        // on white.
        dib = DibFromSource(wic, frame, dpiX, dpiY, frameIndex == 0 ? TransparentColorOf(b) : -1);
        decoding.Stop();
        // The codecs' own scaler picks pixels; a thumbnail averages them.
        if (dib && want && want->cx > 0 && want->cy > 0 && (w > UINT(want->cx) || h > UINT(want->cy))) {
            PhaseClock reducing("picture codec: reduced to the wanted size");
            // Uses the frame's own size and not the header facts, which hold none for TIFF and
            // icons.
            SIZE fit = FitInside(w, h, *want);
            void *small = ResizeDib24(dib, uint32_t(fit.cx), uint32_t(fit.cy));
            FreePtr(&dib);
            dib = small;
        }
    }
    // Released on success and failure alike, in the reverse order of their making.
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    return dib;
}

} // namespace cvpic

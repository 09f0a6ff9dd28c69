/*
 * Checks how picture files become packed DIBs in memory and how these go back to files and screen
 * bitmaps. Small pictures with known pixels are loaded from the source tree or built in a test
 * folder, then compared through PixelAt, which hides the row order. Each DIB is a library memory
 * block, so the tests release it with FreePtr.
 */
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/tests/test_folder.h"
#include "shared/le_bytes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::wstring SourceFile(const wchar_t *name)
{
    std::string root = ORV_SOURCE_DIR;
    // Widens byte by byte, which is right for a source path in plain ASCII.
    std::wstring path(root.begin(), root.end());
    for (wchar_t &c : path)
        if (c == L'/') c = L'\\';
    // The source tree is reached through Wine's Z: drive.
    if (!path.empty() && path[0] == L'\\') path = L"Z:" + path;
    return path + L"\\platform\\Corvell\\tests\\" + name;
}

// Gives the pixel at x, y counted from the top left. It expects 24 or 32 bits per pixel with the
// bits right behind the header, so no colour table or masks may stand between.
COLORREF PixelAt(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // A positive height means the bottom row is stored first: with height 2, y = 0 is row 1.
    int row = h->biHeight < 0 ? y : height - 1 - y;
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12
    // bytes.
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    const uint8_t *px = static_cast<const uint8_t *>(dib) + h->biSize + row * stride + x * (h->biBitCount / 8);
    // A DIB stores blue, green, red, the reverse of the order RGB takes.
    return RGB(px[2], px[1], px[0]);
}

// JPEG loses exact colours, so each channel may be off by up to 23.
bool Near(COLORREF a, COLORREF b)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) < 24 && d(GetGValue(a), GetGValue(b)) < 24 && d(GetBValue(a), GetBValue(b)) < 24;
}

// The 3 x 2 picture of tiny.bmp and tiny.png as an uncompressed RGB TIFF file.
std::string TinyTiff()
{
    // Top row white, green, grey, then red, black, blue; TIFF rows run from the top here and carry
    // no padding.
    const uint8_t rgb[18] = {255, 255, 255, 0, 255, 0, 128, 128, 128, 255, 0, 0, 0, 0, 0, 0, 0, 255};
    // Entries stand in rising tag order, as TIFF requires.
    const struct { uint16_t tag, type; uint32_t count, value; } entries[] = {
        {256, 3, 1, 3}, {257, 3, 1, 2}, {258, 3, 3, 0 /* patched: offset of 8,8,8 */}, {259, 3, 1, 1},
        {262, 3, 1, 2}, {273, 4, 1, 0 /* patched: pixel offset */}, {277, 3, 1, 3}, {278, 3, 1, 2},
        {279, 4, 1, 18}, {284, 3, 1, 1},
    };
    const size_t n = sizeof entries / sizeof entries[0];
    // With 10 entries the directory at 8 takes 2 + 120 + 4 bytes, so the sample sizes lie at 134,
    // the pixels at 140, and the file is 158 bytes long.
    const size_t ifd = 8, bitsPerSample = ifd + 2 + n * 12 + 4, pixels = bitsPerSample + 6;
    // Zero-filled, which leaves the four bytes after the last entry 0: no further directory
    // follows.
    std::vector<uint8_t> b(pixels + sizeof rgb);
    b[0] = 'I';
    b[1] = 'I';
    le::PutU16(&b[2], 42);
    le::PutU32(&b[4], uint32_t(ifd));
    le::PutU16(&b[ifd], uint16_t(n));
    for (size_t i = 0; i < n; ++i) {
        uint8_t *e = &b[ifd + 2 + i * 12];
        le::PutU16(e, entries[i].tag);
        le::PutU16(e + 2, entries[i].type);
        le::PutU32(e + 4, entries[i].count);
        uint32_t v = entries[i].tag == 258 ? uint32_t(bitsPerSample) : entries[i].tag == 273 ? uint32_t(pixels) : entries[i].value;
        // A single 16-bit value sits in the first two bytes of the four-byte field. Three of them
        // do not fit, so entry 258 holds the offset of its values instead.
        if (entries[i].type == 3 && entries[i].count == 1) le::PutU16(e + 8, uint16_t(v));
        else le::PutU32(e + 8, v);
    }
    for (int i = 0; i < 3; ++i) le::PutU16(&b[bitsPerSample + 2 * i], 8);
    memcpy(&b[pixels], rgb, sizeof rgb);
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(DibFiles, BitmapPngAndTiffFilesGiveTheSame24BitPicture)
{
    TestFolder dir;
    ASSERT_TRUE(WriteBytes(dir / L"tiny.tif", TinyTiff()));
    for (std::wstring path : {SourceFile(L"tiny.bmp"), SourceFile(L"tiny.png"), dir / L"tiny.tif"}) {
        // Starts at -1 so that the 0 expected below must have been written by the call.
        int anim = -1;
        void *dib = DibFromFile(path.c_str(), &anim, nullptr);
        ASSERT_NE(dib, nullptr) << path.c_str();
        auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        EXPECT_EQ(anim, 0);
        EXPECT_EQ(h->biBitCount, 24);
        EXPECT_EQ(h->biWidth, 3);
        EXPECT_EQ(h->biHeight, 2) << "bottom-up, as a bitmap file keeps it";
        EXPECT_EQ(GetPtrLen(dib), 40u + 2 * 12) << "rows padded to four bytes";
        EXPECT_EQ(PixelAt(dib, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(PixelAt(dib, 2, 0), RGB(128, 128, 128));
        EXPECT_EQ(PixelAt(dib, 0, 1), RGB(255, 0, 0));
        EXPECT_EQ(PixelAt(dib, 2, 1), RGB(0, 0, 255));
        FreePtr(&dib);
    }
}

TEST(DibFiles, JpegKeepsItsResolutionAndShrinksToAWantedSize)
{
    std::wstring jpg = SourceFile(L"two_halves.jpg"); // 16 x 8 at 200 dpi, red left, blue right
    void *dib = DibFromFile(jpg.c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    EXPECT_EQ(h->biWidth, 16);
    EXPECT_EQ(h->biHeight, 8);
    // 200 dots per inch / 0.0254 m = 7874 per metre.
    EXPECT_EQ(h->biXPelsPerMeter, 7874);
    // Both samples lie well away from the colour border at x = 8, where compression may blend the
    // halves.
    EXPECT_TRUE(Near(PixelAt(dib, 1, 1), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(PixelAt(dib, 14, 6), RGB(0, 0, 255)));
    FreePtr(&dib);

    // The picture is fitted inside the wanted size in proportion: for 32 x 2 the height decides, 8
    // to 2 is a quarter, so 16 becomes 4. It is not enlarged for 100 x 100, and 0 x 0 leaves it at
    // full size.
    const struct { SIZE want; int w, h; } cases[] = {{{8, 8}, 8, 4}, {{32, 2}, 4, 2}, {{100, 100}, 16, 8}, {{0, 0}, 16, 8}};
    for (const auto &c : cases) {
        void *fit = DibFromFile(jpg.c_str(), nullptr, &c.want);
        ASSERT_NE(fit, nullptr);
        int w = 0, hh = 0;
        GetDibSize(fit, &w, &hh);
        EXPECT_EQ(w, c.w) << c.want.cx << "x" << c.want.cy;
        EXPECT_EQ(hh, c.h) << c.want.cx << "x" << c.want.cy;
        FreePtr(&fit);
    }
}

TEST(DibFiles, UnreadableFilesGiveNoPicture)
{
    TestFolder dir;
    ASSERT_TRUE(WriteBytes(dir / L"text.jpg", "not a picture"));
    int anim = 7;
    // Besides a missing file and one with the wrong content, a folder and an empty path must fail
    // too, each resetting the flag to 0.
    for (std::wstring path : {dir / L"missing.jpg", dir / L"text.jpg", dir.path, std::wstring()}) {
        EXPECT_EQ(DibFromFile(path.c_str(), &anim, nullptr), nullptr) << path.c_str();
        EXPECT_EQ(anim, 0);
    }
}

TEST(DibFiles, SaveDibWritesABitmapFileThatReadsBackTheSame)
{
    TestFolder dir;
    void *dib = DibFromFile(SourceFile(L"tiny.png").c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    std::wstring out = dir / L"out.BMP";
    ASSERT_TRUE(SaveDib(out.c_str(), dib));
    DWORD cb = 0;
    void *file = LoadFile(out.c_str(), &cb);
    ASSERT_NE(file, nullptr);
    const auto *p = static_cast<const uint8_t *>(file);
    // File header 14, info header 40, and two rows of 12 bytes: 78 in all.
    ASSERT_EQ(cb, 14u + 40 + 24);
    EXPECT_EQ(p[0], 'B');
    EXPECT_EQ(p[1], 'M');
    EXPECT_EQ(le::U32(p + 2), cb);
    EXPECT_EQ(le::U32(p + 10), 54u);
    // Behind its first 14 bytes the file is the memory block itself: 40 bytes of header and 24 of
    // pixels.
    EXPECT_EQ(memcmp(p + 14, dib, 64), 0);
    FreePtr(&file);

    void *back = DibFromFile(out.c_str(), nullptr, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PixelAt(back, 1, 0), PixelAt(dib, 1, 0));
    EXPECT_EQ(PixelAt(back, 2, 1), RGB(0, 0, 255));
    FreePtr(&back);

    // A file that cannot be made, and no picture at all, fail without leaving a file.
    EXPECT_FALSE(SaveDib((dir / L"no\\such\\folder.bmp").c_str(), dib));
    EXPECT_FALSE(SaveDib((dir / L"none.bmp").c_str(), nullptr));
    EXPECT_EQ(CheckFileExistence((dir / L"none.bmp").c_str()), 0);
    FreePtr(&dib);
}

// A 32-bit picture whose colour masks put red in the lowest byte: the screen bitmap made of it
// follows the masks (a packed DIB's bits begin after the three masks).
TEST(DibFiles, ScreenBitmapsFollowTheColourMasksOfABitfieldsPicture)
{
    const int w = 2, h = 1;
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + 12 + w * h * 4);
    auto *bih = reinterpret_cast<BITMAPINFOHEADER *>(dib.data());
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = w;
    bih->biHeight = h;
    bih->biPlanes = 1;
    bih->biBitCount = 32;
    bih->biCompression = BI_BITFIELDS;
    uint8_t *masks = dib.data() + sizeof(BITMAPINFOHEADER);
    // Red and blue are swapped against the usual 32-bit layout, so code that ignored the masks
    // would show the two pixels in each other's colour.
    le::PutU32(masks, 0x000000FF);      // red
    le::PutU32(masks + 4, 0x0000FF00);  // green
    le::PutU32(masks + 8, 0x00FF0000);  // blue
    uint8_t *bits = masks + 12;
    le::PutU32(bits, 0x000000FF);      // a red pixel
    le::PutU32(bits + 4, 0x00FF0000);  // a blue pixel
    // A packed DIB of the library is one of its memory blocks.
    void *block = AllocPtr(dib.size());
    ASSERT_NE(block, nullptr);
    memcpy(block, dib.data(), dib.size());
    HBITMAP bm = BitmapFromDib(block, nullptr);
    // Released before the pixels are read, so the bitmap must not depend on the block.
    FreePtr(&block);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
}

// Picture files through the library: every format, transparency, thumbnails, Exif facts,
// memory pictures, writing, animations and damaged files. The fixtures are made at build time
// (tests/pictures/make_pictures.sh) into corvell_pictures beside the test program.
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/tests/test_folder.h"
#include "shared/phase_clock.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

// The library's phases go into this program's table, as a benchmark's do.
PHASE_CLOCK_ONE_TABLE

namespace {

// The path hangs on the current directory, so the tests must be started from the folder that holds
// corvell_pictures. The name is not checked for existence, which lets the tests use names such as
// missing.jpg as absent files.
std::wstring Fixture(const wchar_t *name)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\" + name;
}

// Reads one pixel of a packed DIB with (0, 0) at the top left, whichever way its rows are stored.
// It takes the pixels to start straight after the header, with no colour table between, so it
// suits 24-bit and 32-bit pictures. There is no bounds check: x and y must lie inside the picture.
COLORREF PixelAt(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // A negative biHeight marks rows stored from the top. With a positive one the first stored row
    // is the bottom one, so in a picture 10 rows high y = 0 is stored row 9.
    int row = h->biHeight < 0 ? y : height - 1 - y;
    // DIB rows are padded to four bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16 bytes,
    // 15 of pixels and one of padding.
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    const uint8_t *px = static_cast<const uint8_t *>(dib) + h->biSize + row * stride + x * (h->biBitCount / 8);
    // DIB pixels are stored blue, green, red, the reverse of the order RGB() takes.
    return RGB(px[2], px[1], px[0]);
}

// Compares channel by channel, and the limit itself already fails: a tolerance of 4 lets a channel
// differ by 3 at most. The default leaves room for the losses of JPEG coding and colour
// conversion.
bool Near(COLORREF a, COLORREF b, int tolerance = 24)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) < tolerance && d(GetGValue(a), GetGValue(b)) < tolerance &&
           d(GetBValue(a), GetBValue(b)) < tolerance;
}

// Takes exactly 14 characters and looks for no terminator, because the time field it is used on
// has none of its own.
std::wstring Time14(const wchar_t *t) { return std::wstring(t, t + 14); }

} // namespace

TEST(Pictures, EveryFormatReadsWithItsSizeKindAndColour)
{
    const struct { const wchar_t *file; int w, h, kind; COLORREF centre; } cases[] = {
        {L"photo.jpg", 640, 480, CORVELL_IMG_JPEG, RGB(255, 0, 0)},
        {L"alpha.png", 4, 2, CORVELL_IMG_PNG, RGB(0, 0, 255)},
        {L"anim.gif", 8, 6, CORVELL_IMG_GIF, RGB(255, 0, 0)},
        {L"drawing_200.tif", 64, 32, CORVELL_IMG_TIFF, RGB(255, 165, 0)},
        {L"plain.bmp", 12, 10, CORVELL_IMG_BMP, RGB(0, 0, 128)},
    };
    // Each fixture goes through the full decode and then through the three calls that report size
    // or header facts, so an entry point that disagrees with the table shows up beside the file's
    // name.
    for (const auto &c : cases) {
        std::wstring path = Fixture(c.file);
        int anim = -1;
        // The GIF is read without an animation request, so that it comes back as a still DIB that
        // PixelAt can read. The other formats do pass the request, which must not change what they
        // return.
        void *dib = DibFromFile(path.c_str(), c.kind == CORVELL_IMG_GIF ? nullptr : &anim, nullptr);
        ASSERT_NE(dib, nullptr) << path.c_str();
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w, c.w) << path.c_str();
        EXPECT_EQ(h, c.h) << path.c_str();
        // The sample is the right-hand column at half height, not the middle: in alpha.png the
        // columns differ, and the last one is the opaque blue.
        EXPECT_TRUE(Near(PixelAt(dib, c.w - 1, c.h / 2), c.centre)) << path.c_str() << " " << std::hex << PixelAt(dib, c.w - 1, c.h / 2);
        FreePtr(&dib);

        CORVELL_IMAGE_PARAM p{};
        ASSERT_TRUE(GetImageParam(path.c_str(), &p)) << path.c_str();
        EXPECT_EQ(p.nImageType, c.kind) << path.c_str();
        EXPECT_EQ(p.nWidth, c.w);
        EXPECT_EQ(p.nHeight, c.h);
        EXPECT_EQ(p.nFrames, c.kind == CORVELL_IMG_GIF ? 3 : 1) << path.c_str();
        EXPECT_TRUE(GetImageSize(path.c_str(), &w, &h));
        // Width and height are folded into one number so that one check covers both, 640 by 480
        // becoming 640480. This stays unambiguous while heights are below 1000.
        EXPECT_EQ(w * 1000 + h, c.w * 1000 + c.h);
        BITMAPINFOHEADER bih{};
        ASSERT_TRUE(GetDibInfoFromFile(path.c_str(), &bih));
        EXPECT_EQ(bih.biWidth, c.w);
        EXPECT_EQ(bih.biHeight, c.h);
        // The reported depth is that of the decoded DIB, not of the file: the GIF and the PNG with
        // transparency give 24 as well.
        EXPECT_EQ(bih.biBitCount, 24);
    }
}

TEST(Pictures, TransparentPartsOfAPngLieOnWhite)
{
    void *dib = DibFromFile(Fixture(L"alpha.png").c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelAt(dib, 0, 0), RGB(255, 255, 255)) << "fully transparent red";
    EXPECT_EQ(PixelAt(dib, 3, 0), RGB(0, 0, 255));
    // Black at half opacity over white comes to about 127 in each channel. The tolerance of 4
    // allows for rounding in the blend and for the stored alpha not being exactly one half.
    EXPECT_TRUE(Near(PixelAt(dib, 1, 1), RGB(127, 127, 127), 4)) << "half-transparent black";
    FreePtr(&dib);
}

TEST(Pictures, ThumbnailsUseTheExifThumbnailOrAScaledDecode)
{
    std::wstring photo = Fixture(L"photo.jpg");  // red picture, green 160 x 120 Exif thumbnail
    // The colour tells which source was used, green for the Exif thumbnail and red for the
    // picture. The sides show that proportions are kept and nothing is enlarged: 100 x 100 gives
    // 100 x 75, as 100 * 120 / 160 = 75, and 1000 x 1000 gives the picture's own 640 x 480.
    const struct { SIZE want; int w, h; COLORREF colour; } cases[] = {
        {{160, 120}, 160, 120, RGB(0, 255, 0)},  // the thumbnail covers the cell
        {{100, 100}, 100, 75, RGB(0, 255, 0)},
        {{400, 300}, 400, 300, RGB(255, 0, 0)},  // larger than the thumbnail: the picture itself
        {{1000, 1000}, 640, 480, RGB(255, 0, 0)},
    };
    for (const auto &c : cases) {
        // The third argument is the cell to fill. A null one, as in the other tests, asks for the
        // picture at full size.
        void *dib = DibFromFile(photo.c_str(), nullptr, &c.want);
        ASSERT_NE(dib, nullptr);
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w, c.w) << c.want.cx;
        EXPECT_EQ(h, c.h) << c.want.cx;
        EXPECT_TRUE(Near(PixelAt(dib, w / 2, h / 2), c.colour)) << c.want.cx << " " << std::hex << PixelAt(dib, w / 2, h / 2);
        FreePtr(&dib);
    }
}

TEST(Pictures, TheLibrarysPhasesReachTheProgramOnlyWhileItsClockRuns)
{
    const std::wstring photo = Fixture(L"photo.jpg");
    const SIZE want = {400, 300};  // larger than its Exif thumbnail: a scaled decode
    PhaseClockEnable(false);
    // The phase table belongs to the whole program, so phases left by anything run earlier must go
    // before the text can be expected to be empty.
    PhaseClockReset();
    void *dib = DibFromFile(photo.c_str(), nullptr, &want);
    ASSERT_NE(dib, nullptr);
    FreePtr(&dib);
    EXPECT_EQ(PhaseClockText(), "");
    PhaseClockEnable(true);
    dib = DibFromFile(photo.c_str(), nullptr, &want);
    // The clock is stopped before the assertion, since a failed ASSERT leaves the test at once and
    // would leave the clock running for the tests after it.
    PhaseClockEnable(false);
    ASSERT_NE(dib, nullptr);
    FreePtr(&dib);
    // The text is taken before the reset that empties the table again, so the checks below work on
    // a copy and later tests start from nothing.
    const std::string text = PhaseClockText();
    PhaseClockReset();
    for (const char *phase : {"picture file: opened and mapped", "picture file: head read", "picture file: picture decoded"})
        EXPECT_NE(text.find(std::string("  ") + phase + ": "), std::string::npos) << phase << "\n" << text;
    // A single decode ran while the clock was on, so a phase counted once must appear. A count
    // carried over from the decode made with the clock off would not read 1.
    EXPECT_NE(text.find("(1)"), std::string::npos) << text;
}

TEST(Pictures, ExifTimeOrientationAndGps)
{
    std::wstring photo = Fixture(L"photo.jpg");
    EXPECT_EQ(IsExifFile(photo.c_str()), 1);
    EXPECT_EQ(IsExifFile(Fixture(L"no_exif.jpg").c_str()), 0);
    EXPECT_EQ(IsExifFile(Fixture(L"plain.bmp").c_str()), 0);
    wchar_t t[16];
    // The buffer is filled with a marker so that a write past the 14 characters shows: the library
    // must put no terminator in t[14].
    wmemset(t, L'x', 16);
    ASSERT_TRUE(ImageTimeStr(photo.c_str(), t));
    EXPECT_EQ(Time14(t), L"20210615093045");
    EXPECT_EQ(t[14], L'x') << "the 14-character field only";
    EXPECT_FALSE(ImageTimeStr(Fixture(L"no_exif.jpg").c_str(), t));
    // A failed read does write to the buffer: it leaves an empty string in place of the earlier
    // time. GetExifShootingFacts below differs, as it leaves the caller's fields alone.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(GetExifOrientation(photo.c_str()), 6);
    // 0 stands for a file without an orientation, apart from the values that Exif defines, which
    // start at 1.
    EXPECT_EQ(GetExifOrientation(Fixture(L"small.jpg").c_str()), 0);
    EXPECT_TRUE(IsGPSInformation(photo.c_str()));
    EXPECT_FALSE(IsGPSInformation(Fixture(L"small.jpg").c_str()));
    EXPECT_EQ(GetPicProperty(photo.c_str()), 0);

    // The facts of one read are those of the three single readers; a file without shooting
    // data leaves the caller's fields as they were.
    for (const wchar_t *name : {L"photo.jpg", L"small.jpg", L"no_exif.jpg", L"plain.bmp", L"exif_dirs_outside.jpg",
                                L"exif_ifd0_outside.jpg", L"exif_many_entries.jpg", L"cut_in_half.jpg", L"empty.jpg",
                                L"missing.jpg"}) {
        const std::wstring path = Fixture(name);
        // Fifteen characters are the 14 of the time and one guard. The two buffers start with
        // different contents, so they can agree only where both readers have written or where the
        // combined one wrote what the single one left.
        wchar_t one[15], single[15];
        wmemset(one, L'x', 15);
        wmemset(single, 0, 15);
        // No orientation reader returns -1 in these checks, so finding it afterwards proves the
        // field was not touched.
        int orientation = -1;
        const int exif = GetExifShootingFacts(path.c_str(), one, &orientation);
        EXPECT_EQ(exif, IsExifFile(path.c_str())) << name;
        if (exif) {
            ImageTimeStr(path.c_str(), single);
            EXPECT_EQ(std::wstring(one, 14), std::wstring(single, 14)) << name;
            EXPECT_EQ(orientation, GetExifOrientation(path.c_str())) << name;
        } else {
            EXPECT_EQ(std::wstring(one, 15), std::wstring(15, L'x')) << name;
            EXPECT_EQ(orientation, -1) << name;
        }
        // Checked for both outcomes, since the guard character must survive whether or not a time
        // was written.
        EXPECT_EQ(one[14], L'x') << name << ": the 14-character field only";
    }

    // The rules are real calendar rules, not just 14 digits: 29 February passes in 2024 and fails
    // in 2023, month 13 and hour 24 fail, and so does a space in place of the last digit. An empty
    // string and a null pointer are answered with FALSE.
    const struct { const wchar_t *t; BOOL ok; } times[] = {
        {L"20210615093045", TRUE},  {L"20240229235959", TRUE},  {L"20230229120000", FALSE},
        {L"20211315093045", FALSE}, {L"20210615243045", FALSE}, {L"2021061509304 ", FALSE},
        {L"00000000000000", FALSE}, {L"", FALSE},
    };
    for (const auto &c : times) EXPECT_EQ(IsCorrectImgTime(c.t), c.ok) << c.t;
    EXPECT_FALSE(IsCorrectImgTime(nullptr));
}

TEST(Pictures, MemoryPicturesAndJpegSizes)
{
    DWORD cb = 0;
    void *bytes = LoadFile(Fixture(L"photo.jpg").c_str(), &cb);
    ASSERT_NE(bytes, nullptr);
    int w = 0, h = 0;
    EXPECT_TRUE(GetMemoryJpegSize(bytes, cb, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    void *dib = DibFromMemoryImage(bytes, cb);
    ASSERT_NE(dib, nullptr);
    EXPECT_TRUE(Near(PixelAt(dib, 320, 240), RGB(255, 0, 0)));
    FreePtr(&dib);
    // The length argument bounds the read, not the size of the block: the same complete bytes fail
    // when only the first 100 are offered.
    EXPECT_FALSE(GetMemoryJpegSize(bytes, 100, &w, &h)) << "cut before the frame header";
    EXPECT_EQ(DibFromMemoryImage(bytes, 300), nullptr);
    // Bytes from LoadFile are the caller's to release. The DIB decoded from them is a separate
    // block, freed by itself above.
    FreePtr(&bytes);
    EXPECT_EQ(DibFromMemoryImage(nullptr, 10), nullptr);
    EXPECT_FALSE(GetMemoryJpegSize("plain text", 10, &w, &h));
}

// A JPEG stream in memory (a frame's stored thumbnail) gives the very block the system codec
// gives for the same file, header and resolution included, in colour and in grey, with each
// kind of JFIF density; a damaged one none.
TEST(Pictures, MemoryJpegsDecodeAsTheirFilesDo)
{
    const struct {
        const wchar_t *name;
        int unit, density;  // unit -1: the file as it is
    } cases[] = {
        {L"photo.jpg", -1, 0},      {L"small.jpg", -1, 0},      {L"plain_1280.jpg", -1, 0},
        {L"thumb_green.jpg", -1, 0}, {L"cut_in_half.jpg", -1, 0}, {L"small.jpg", 0, 1},
        {L"small.jpg", 1, 72},      {L"small.jpg", 2, 28},      {L"small.jpg", 1, 0},
    };
    TestFolder folder;
    const std::wstring changed = folder / L"changed.jpg";
    for (const auto &c : cases) {
        const wchar_t *name = c.name;
        DWORD cb = 0;
        void *bytes = LoadFile(Fixture(name).c_str(), &cb);
        ASSERT_NE(bytes, nullptr) << name;
        std::wstring path = Fixture(name);
        if (c.unit >= 0) {
            auto *b = static_cast<uint8_t *>(bytes);
            // The fixed offsets below hold only when the JFIF segment follows the start marker
            // directly, so that layout is checked first. The five compared bytes include the zero
            // that ends "JFIF".
            ASSERT_TRUE(cb > 18 && b[2] == 0xFF && b[3] == 0xE0 && !memcmp(b + 6, "JFIF", 5)) << name << ": a JFIF header";
            // Byte 13 is the density unit: 0 for a bare aspect ratio, 1 for dots per inch, 2 for
            // dots per centimetre. The table's 28 per centimetre is thus about 71 dpi.
            b[13] = uint8_t(c.unit);
            // Both densities are 16-bit values with the high byte first, across at 14 and 15, down
            // at 16 and 17. A density of 72 is stored as 0 and 72.
            b[14] = b[16] = uint8_t(c.density >> 8);
            b[15] = b[17] = uint8_t(c.density);
            // The length is passed along with the bytes, as a JPEG contains zeros that would end a
            // plain C string early.
            ASSERT_TRUE(WriteBytes(changed, std::string(static_cast<const char *>(bytes), cb)));
            path = changed;
        }
        // The header was changed in place, so this decode sees the same altered bytes as the file
        // just written from them.
        void *fromMemory = DibFromMemoryImage(bytes, cb);
        void *fromFile = DibFromFile(path.c_str(), nullptr, nullptr);
        // Both decoders must agree on failing too. For cut_in_half.jpg two nulls are the right
        // outcome, and the comparison below is then skipped.
        EXPECT_EQ(fromMemory == nullptr, fromFile == nullptr) << name << " " << c.unit;
        if (fromMemory && fromFile) {
            // Equal lengths come first as an assertion, because the memcmp runs over the length of
            // one block and would read past the other if that were shorter.
            ASSERT_EQ(GetPtrLen(fromMemory), GetPtrLen(fromFile)) << name;
            EXPECT_EQ(memcmp(fromMemory, fromFile, GetPtrLen(fromFile)), 0) << name << " " << c.unit << " " << c.density;
        }
        FreePtr(&fromMemory);
        FreePtr(&fromFile);
        FreePtr(&bytes);
    }
}

TEST(Pictures, JpegTwoThousandIsAnUnreadablePicture)
{
    for (const wchar_t *name : {L"picture.jp2", L"code.j2k"}) {
        std::wstring path = Fixture(name);
        // The error is cleared first so that a code left by an earlier call cannot pass for the
        // one this read has to set.
        SetLastError(0);
        EXPECT_EQ(DibFromFile(path.c_str(), nullptr, nullptr), nullptr) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED)) << name;
        int w = 0, h = 0;
        EXPECT_FALSE(GetImageSize(path.c_str(), &w, &h));
    }
}

TEST(Pictures, DamagedPicturesFailClearlyAndQuickly)
{
    const wchar_t *unreadable[] = {
        L"empty.jpg", L"header_only.jpg", L"cut_at_scan.jpg", L"cut_in_half.jpg", L"huge_sides.jpg",
        L"huge_area.jpg", L"zero_size.jpg", L"huge.png", L"zero.png", L"cut.png", L"huge.bmp", L"cut.bmp",
        L"huge.gif", L"zero_frame.gif", L"huge_frame.gif", L"cut.gif", L"text.png",
    };
    for (const wchar_t *name : unreadable) {
        std::wstring path = Fixture(name);
        // One time limit covers all the calls made on a file, so a huge claimed size cannot hide a
        // long allocation or loop in any of them. The unsigned subtraction gives the right span
        // even when the tick count wraps.
        DWORD start = GetTickCount();
        SIZE want = {160, 120};
        int anim = 0;
        EXPECT_EQ(DibFromFile(path.c_str(), &anim, nullptr), nullptr) << name;
        // The scaled read is a case of its own, since a thumbnail request may take another path
        // through the file than the full decode.
        EXPECT_EQ(DibFromFile(path.c_str(), nullptr, &want), nullptr) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA)) << name;
        CORVELL_IMAGE_PARAM p{};
        // The names with "cut" or "header" are left out: the start of such a file may still hold a
        // whole header, from which the facts can be read, so either answer is accepted there.
        if (wcsstr(name, L"cut") == nullptr && wcsstr(name, L"header") == nullptr) {
            EXPECT_FALSE(GetImageParam(path.c_str(), &p)) << name;
        }
        // Exactly 14 characters with no room for a terminator, which is all the field is allowed
        // to take.
        wchar_t t[14];
        // The results of these four calls are dropped on purpose. They only have to come back from
        // damaged input within the time limit.
        ImageTimeStr(path.c_str(), t);
        IsExifFile(path.c_str());
        IsGPSInformation(path.c_str());
        GetPicUnstandardItem(path.c_str(), 8, 0);
        EXPECT_LT(GetTickCount() - start, 3000u) << name;
    }
    // Exif offsets pointing outside the block: the picture still reads, and what lies outside
    // is not read (IFD0's own date stays readable when only the sub-directories are lost).
    const struct { const wchar_t *name; BOOL time, gps; int exif; } exif[] = {
        {L"exif_ifd0_outside.jpg", FALSE, FALSE, 0}, {L"exif_dirs_outside.jpg", TRUE, FALSE, 1},
        {L"exif_many_entries.jpg", TRUE, TRUE, 1}};
    for (const auto &c : exif) {
        const wchar_t *name = c.name;
        std::wstring path = Fixture(name);
        // The size of the Exif thumbnail in photo.jpg, so the request invites the library to use a
        // thumbnail. Red in the centre shows that it decoded the picture instead.
        SIZE want = {160, 120};
        void *dib = DibFromFile(path.c_str(), nullptr, &want);
        ASSERT_NE(dib, nullptr) << name;
        EXPECT_TRUE(Near(PixelAt(dib, 80, 60), RGB(255, 0, 0))) << name << ": no thumbnail from a broken directory";
        FreePtr(&dib);
        wchar_t t[14];
        EXPECT_EQ(ImageTimeStr(path.c_str(), t), c.time) << name;
        EXPECT_EQ(IsGPSInformation(path.c_str()), c.gps) << name;
        EXPECT_EQ(IsExifFile(path.c_str()), c.exif) << name;
    }
}

TEST(Pictures, WrittenPicturesReadBack)
{
    TestFolder dir;
    void *red = DibFromFile(Fixture(L"photo.jpg").c_str(), nullptr, nullptr);
    void *grey = DibFromFile(Fixture(L"standard.jpg").c_str(), nullptr, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(grey, nullptr);
    std::wstring low = dir / L"low.jpg", high = dir / L"high.jpg";
    // The same picture is written at a low and a high quality, so that the two file sizes can be
    // compared where the encoder honours the value.
    ASSERT_TRUE(SaveDibWithJFIF(low.c_str(), grey, 10));
    ASSERT_TRUE(SaveDibWithJFIF(high.c_str(), grey, 95));
    FreePtr(&grey);
    DWORD cb = 0;
    void *bytes = LoadFile(low.c_str(), &cb);
    ASSERT_NE(bytes, nullptr);
    // The name stands at byte 6, after the two-byte start marker, the two-byte segment marker and
    // the two-byte segment length.
    EXPECT_EQ(memcmp(static_cast<const char *>(bytes) + 6, "JFIF", 4), 0) << "a JFIF header";
    FreePtr(&bytes);
#ifdef CORVELL_TEST_HAVE_JPEG
    // The system's encoder under Wine does not take a quality; the bundled JPEG library does.
    EXPECT_LT(GetFileLen(low.c_str()), GetFileLen(high.c_str()));
#endif

    const struct { const wchar_t *name; int kind; } kinds[] = {
        {L"out.png", CORVELL_IMG_PNG}, {L"out.gif", CORVELL_IMG_GIF}, {L"out.tif", CORVELL_IMG_TIFF},
        {L"out.bmp", CORVELL_IMG_BMP}, {L"out.jpg", CORVELL_IMG_JPEG},
    };
    for (const auto &k : kinds) {
        std::wstring path = dir / k.name;
        // The format follows the kind argument. The -1 means no transparent colour; the PNG
        // written further down passes a real one in the same place.
        ASSERT_TRUE(SaveImage(path.c_str(), red, k.kind, 0, -1, 1)) << k.name;
        CORVELL_IMAGE_PARAM p{};
        ASSERT_TRUE(GetImageParam(path.c_str(), &p)) << k.name;
        EXPECT_EQ(p.nImageType, k.kind) << k.name;
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr) << k.name;
        // Compared with a tolerance, because JPEG is lossy and one loop serves all five formats.
        EXPECT_TRUE(Near(PixelAt(back, 10, 10), RGB(255, 0, 0))) << k.name;
        FreePtr(&back);
    }
    // A PNG keeps the transparent colour as its own, which reads back as that colour.
    void *navy = DibFromFile(Fixture(L"plain.bmp").c_str(), nullptr, nullptr);
    std::wstring png = dir / L"clear.png";
    // A COLORREF has a zero top byte, so as a LONG it is never negative and cannot be mistaken for
    // -1, the value for no transparent colour.
    ASSERT_TRUE(SaveImage(png.c_str(), navy, CORVELL_IMG_PNG, 0, LONG(RGB(0, 0, 128)), 1));
    void *back = DibFromFile(png.c_str(), nullptr, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PixelAt(back, 3, 3), RGB(0, 0, 128));
    FreePtr(&back);

    // A DIB handed over in a global handle.
    HGLOBAL h = PtrToHandle(GetPtrCopy(navy));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(SaveDibH((dir / L"scan.bmp").c_str(), h));
    GlobalFree(h);
    int w = 0, hh = 0;
    EXPECT_TRUE(GetImageSize((dir / L"scan.bmp").c_str(), &w, &hh));
    EXPECT_EQ(w, 12);
    EXPECT_FALSE(SaveImage((dir / L"x.png").c_str(), nullptr, CORVELL_IMG_PNG, 0, -1, 1));
    // A kind that is no known format must be refused, not written in some default one.
    EXPECT_FALSE(SaveImage((dir / L"x.xyz").c_str(), navy, 12345, 0, -1, 1));
    FreePtr(&navy);
    FreePtr(&red);
}

namespace {

// Readers of the formats only written here, straight from each format's layout: the pixels top
// down, or empty when the file does not hold what its layout says.
struct Read {
    // A failed read leaves both sides at 0 and px empty, so the caller's size checks fail before
    // any pixel is looked at. On success px holds w * h colours, row after row from the top.
    int w = 0, h = 0;
    std::vector<COLORREF> px;
};
// A 16-bit value with the low byte first. Neither this nor Be checks the range, so each reader
// tests the length of the file before it calls them.
unsigned Le(const std::vector<uint8_t> &b, size_t at) { return b[at] | b[at + 1] << 8; }
// A 32-bit value with the high byte first. The first byte is widened before the shift, as a value
// of 0x80 or more would otherwise run into the sign bit of an int.
uint32_t Be(const std::vector<uint8_t> &b, size_t at) { return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]; }

// Accepts one kind of PCX: run-length coded, 8 bits per channel, three colour planes. The header
// is 128 bytes long and anything else gives an empty result.
Read ReadPcx(const std::vector<uint8_t> &b)
{
    Read r;
    if (b.size() < 128 || b[0] != 0x0A || b[2] != 1 || b[3] != 8 || b[65] != 3) return r;
    // The header gives the first and last column and row, both inclusive, hence the + 1: columns 0
    // to 70 are a width of 71.
    r.w = int(Le(b, 8) - Le(b, 4) + 1), r.h = int(Le(b, 10) - Le(b, 6) + 1);
    const size_t line = Le(b, 66), need = size_t(r.h) * 3 * line;
    // A PCX line has an even number of bytes and may be longer than the picture is wide: 71 pixels
    // take 72 bytes.
    if (line < size_t(r.w) || line % 2) return {};
    std::vector<uint8_t> raw;
    for (size_t i = 128; i < b.size() && raw.size() < need;) {
        size_t n = 1;
        // Two set top bits mark a run whose length is the low six bits, so 63 is the longest. A
        // run of 71 bytes 0xC5 is FF C5 and then C8 C5, as 63 + 8 = 71. A single byte of 0xC0 or
        // more also needs a marker, or it would be read as one.
        if ((b[i] & 0xC0) == 0xC0) n = b[i++] & 0x3F;
        if (i >= b.size()) return {};
        raw.insert(raw.end(), n, b[i++]);
    }
    // Catches data that ends too soon as well as a last run that goes past the final line.
    if (raw.size() != need) return {};
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            // Each row is stored as a whole red line, a whole green line and a whole blue line, so
            // the channels of one pixel lie a line length apart.
            const uint8_t *l = raw.data() + size_t(y) * 3 * line + size_t(x);
            r.px.push_back(RGB(l[0], l[line], l[2 * line]));
        }
    return r;
}

// Accepts an uncompressed 24-bit Targa with no identification text and no colour map, so the
// pixels begin right after the 18-byte header. Rows are not padded: 71 pixels take 213 bytes.
Read ReadTga(const std::vector<uint8_t> &b)
{
    Read r;
    if (b.size() < 18 || b[0] != 0 || b[1] != 0 || b[2] != 2 || b[16] != 24) return r;
    r.w = int(Le(b, 12)), r.h = int(Le(b, 14));
    if (b.size() < 18 + size_t(r.w) * r.h * 3) return {};
    // Bit 5 of the descriptor says that the first stored row is the top one. Without it the rows
    // run from the bottom and are turned over below.
    const bool topDown = (b[17] & 0x20) != 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const uint8_t *p = b.data() + 18 + (size_t(topDown ? y : r.h - 1 - y) * r.w + size_t(x)) * 3;
            r.px.push_back(RGB(p[2], p[1], p[0]));
        }
    return r;
}

Read ReadPsd(const std::vector<uint8_t> &b)
{
    Read r;
    // Le is used on a big-endian field here, so version 1, stored as 00 01, reads as 0x0100. The
    // other tests ask for 3 channels, 8 bits each and the RGB mode.
    if (b.size() < 26 || memcmp(b.data(), "8BPS", 4) || Le(b, 4) != 0x0100 || b[13] != 3 || b[23] != 8 || b[25] != 3)
        return r;
    // The height comes before the width in this header.
    r.h = int(Be(b, 14)), r.w = int(Be(b, 18));
    size_t at = 26;
    // Three blocks stand between the header and the pixels, each led by its four-byte length. They
    // are skipped whatever they hold, and an empty one takes just the four bytes.
    for (int section = 0; section < 3; ++section) {
        if (at + 4 > b.size()) return {};
        at += 4 + Be(b, at);
    }
    const size_t plane = size_t(r.w) * r.h;
    // The length is tested first so that b[at] is inside the file. The two bytes must be zero, the
    // mark of uncompressed data.
    if (at + 2 + 3 * plane > b.size() || b[at] || b[at + 1]) return {};
    const uint8_t *p = b.data() + at + 2;
    // The channels are stored as complete pictures one after the other, so one pixel's values lie
    // a full plane apart.
    for (size_t i = 0; i < plane; ++i) r.px.push_back(RGB(p[i], p[plane + i], p[2 * plane + i]));
    return r;
}

// Accepts a 24-bit raster of the standard type without a colour map. All header fields have the
// high byte first, while the pixels are blue, green, red.
Read ReadRas(const std::vector<uint8_t> &b)
{
    Read r;
    if (b.size() < 32 || Be(b, 0) != 0x59A66A95 || Be(b, 12) != 24 || Be(b, 20) != 1 || Be(b, 28) != 0) return r;
    r.w = int(Be(b, 4)), r.h = int(Be(b, 8));
    // Lines are padded to an even number of bytes: 71 pixels take 213, rounded up to 214. Five
    // such lines make the 1070 bytes that the header's length field has to state.
    const size_t line = (size_t(r.w) * 3 + 1) / 2 * 2;
    if (Be(b, 16) != line * r.h || b.size() < 32 + line * r.h) return {};
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const uint8_t *p = b.data() + 32 + size_t(y) * line + size_t(x) * 3;
            r.px.push_back(RGB(p[2], p[1], p[0]));
        }
    return r;
}

// The metafile played into a white bitmap of the size its placeable header gives.
Read ReadWmf(const std::vector<uint8_t> &b)
{
    Read r;
    // The size test covers the 22-byte placeable header and the 18-byte metafile header after it.
    // The two words are the halves of the placeable key, low half first.
    if (b.size() < 22 + 18 || Le(b, 0) != 0xCDD7 || Le(b, 2) != 0x9AC6) return r;
    unsigned sum = 0;
    // The checksum is the exclusive or of the header's first ten words and is stored in the
    // eleventh, at byte 20. The 96 units per inch checked with it make one unit one pixel at 96
    // dpi.
    for (size_t i = 0; i < 20; i += 2) sum ^= Le(b, i);
    if (sum != Le(b, 20) || Le(b, 14) != 96) return r;
    r.w = int(Le(b, 10) - Le(b, 6)), r.h = int(Le(b, 12) - Le(b, 8));
    // The system call takes a bare metafile, so the placeable header is left off.
    HMETAFILE mf = SetMetaFileBitsEx(UINT(b.size() - 22), b.data() + 22);
    if (!mf) return {};
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, so the pixels can be read in the order px
    // needs. At 32 bits a row needs no padding.
    bi.bmiHeader = {sizeof bi.bmiHeader, r.w, -r.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    // White shows wherever the metafile paints nothing, so a missing line or column comes out as a
    // wrong colour in the comparison.
    memset(bits, 0xFF, size_t(r.w) * r.h * 4);
    PlayMetaFile(dc, mf);
    // GDI may hold drawing calls back in a batch. They must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    for (int i = 0; i < r.w * r.h; ++i) {
        const uint8_t *p = static_cast<const uint8_t *>(bits) + size_t(i) * 4;
        r.px.push_back(RGB(p[2], p[1], p[0]));
    }
    // The bitmap has to leave the device context before it is deleted, as one that is still
    // selected cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    DeleteMetaFile(mf);
    return r;
}

} // namespace

// The formats written without a reader of their own read back pixel for pixel by their layout:
// an odd width (padded lines), a channel that runs past the longest run PCX codes and holds
// bytes a PCX run marker would take, and bottom-up and top-down pictures alike.
TEST(Pictures, PcxTargaLayeredRasterAndMetafilePicturesReadBackExactly)
{
    TestFolder dir;
    const int w = 71, h = 5;
    // Red is 0xC5 throughout, one run of 71 with values a PCX marker would take. Green climbs by 3
    // to 210 and passes 0xC0 at x = 64. Blue alternates between neighbours, so it gives no runs,
    // and in the last row its 200 and 201 need markers too.
    auto colour = [](int x, int y) { return RGB(0xC5, x * 3, y * 50 + (x & 1)); };
    std::vector<void *> pics;
    for (int order : {1, -1}) {
        void *pic = CreateDib(w, h, 24, 0);
        ASSERT_NE(pic, nullptr);
        auto *bih = static_cast<BITMAPINFOHEADER *>(pic);
        // The sign alone changes how the rows are understood, so the loop below has to fill them
        // in the matching order for both pictures to look the same.
        if (order < 0) bih->biHeight = -bih->biHeight;
        const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t *p = static_cast<uint8_t *>(pic) + bih->biSize + size_t(order > 0 ? h - 1 - y : y) * stride + size_t(x) * 3;
                p[0] = GetBValue(colour(x, y)), p[1] = GetGValue(colour(x, y)), p[2] = GetRValue(colour(x, y));
            }
        // Makes sure the hand-filled picture has the intended order of rows before it is used to
        // judge the writers.
        ASSERT_EQ(PixelAt(pic, 5, 1), colour(5, 1));
        pics.push_back(pic);
    }
    const struct {
        int kind;
        const wchar_t *name;
        Read (*read)(const std::vector<uint8_t> &);
    } kinds[] = {
        {CORVELL_IMG_PCX, L"out.pcx", ReadPcx}, {CORVELL_IMG_TGA, L"out.tga", ReadTga},
        {CORVELL_IMG_PSD, L"out.psd", ReadPsd}, {CORVELL_IMG_RAS, L"out.ras", ReadRas},
        {CORVELL_IMG_WMF, L"out.wmf", ReadWmf},
    };
    // Both pictures are saved under one name per format, so the second save also has to replace a
    // file that exists.
    for (const auto &k : kinds)
        for (size_t n = 0; n < pics.size(); ++n) {
            SCOPED_TRACE(testing::Message() << k.kind << (n ? " top-down" : " bottom-up"));
            const std::wstring path = dir / k.name;
            ASSERT_TRUE(SaveImage(path.c_str(), pics[n], k.kind, 0, -1, 1));
            DWORD cb = 0;
            void *bytes = LoadFile(path.c_str(), &cb);
            ASSERT_NE(bytes, nullptr);
            const std::vector<uint8_t> file(static_cast<uint8_t *>(bytes), static_cast<uint8_t *>(bytes) + cb);
            FreePtr(&bytes);
            const Read r = k.read(file);
            ASSERT_EQ(r.w, w);
            ASSERT_EQ(r.h, h);
            // The number of pixels is asserted before the loop below indexes px without a check.
            ASSERT_EQ(r.px.size(), size_t(w * h));
            // Wrong pixels are counted and reported once, as a swapped channel would otherwise
            // print hundreds of failures for one cause.
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) differ += r.px[size_t(y * w + x)] != colour(x, y);
            EXPECT_EQ(differ, 0) << std::hex << r.px[0] << " " << r.px[size_t(w + 1)] << " want " << colour(0, 0) << " " << colour(1, 1);
        }
    for (void *&p : pics) FreePtr(&p);
    EXPECT_FALSE(SaveImage((dir / L"none.tga").c_str(), nullptr, CORVELL_IMG_TGA, 0, -1, 1));
}

TEST(Pictures, LayeredImageWiderOrTallerThanItsFormatAllowsIsRefused)
{
    TestFolder dir;
    const std::wstring path = dir / L"big.psd";
    // 30000 is the last side that may be written and 30001 the first that may not, tried for the
    // width and the height separately.
    const struct {
        int w, h;
        bool written;
    } cases[] = {{30000, 1, true}, {1, 30000, true}, {30001, 1, false}, {1, 30001, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // A file with known content is put there before each case, so that a refused write can be
        // told from one that emptied or replaced the file.
        ASSERT_TRUE(WriteBytes(path.c_str(), "old"));
        // Made by hand: the program's own pictures stop short of the format's limit.
        const size_t stride = (size_t(c.w) * 3 + 3) / 4 * 4;
        // The block is a header followed directly by zeroed pixels. A picture of 30000 x 1 has one
        // row of 90000 bytes; one of 1 x 30000 has rows of 4 bytes, 120000 in all.
        std::vector<uint8_t> pic(sizeof(BITMAPINFOHEADER) + stride * size_t(c.h));
        auto *bih = reinterpret_cast<BITMAPINFOHEADER *>(pic.data());
        bih->biSize = sizeof(BITMAPINFOHEADER), bih->biWidth = c.w, bih->biHeight = c.h, bih->biPlanes = 1;
        bih->biBitCount = 24, bih->biCompression = BI_RGB, bih->biSizeImage = DWORD(stride * size_t(c.h));
        EXPECT_EQ(SaveImage(path.c_str(), pic.data(), CORVELL_IMG_PSD, 0, -1, 1) != FALSE, c.written);
        DWORD cb = 0;
        void *bytes = LoadFile(path.c_str(), &cb);
        ASSERT_NE(bytes, nullptr);
        if (c.written) {
            // 26 bytes of header, three empty sections of 4 bytes each, 2 for the compression mark
            // and one byte per channel and pixel: 26 + 12 + 2 + 90000 = 90040. The rows' padding
            // must not reach the file.
            EXPECT_EQ(cb, 26u + 4 * 3 + 2 + 3u * 30000);
        } else {
            // The refused write leaves the file that was there as it was.
            EXPECT_EQ(std::string(static_cast<char *>(bytes), cb), "old");
        }
        FreePtr(&bytes);
    }
}

TEST(Pictures, AnimationsKeepEveryPictureAndPlayTheirLoops)
{
    int anim = 0;
    // With a place for the answer given, the result is an animation block that holds all the
    // pictures, not a DIB. It must go through the animation calls and not through PixelAt.
    void *a = DibFromFile(Fixture(L"anim.gif").c_str(), &anim, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(anim, 1);
    ASSERT_TRUE(IsThisAnimation(a));
    EXPECT_EQ(GetAnimationFrameCount(a), 3);
    int w = 0, h = 0;
    EXPECT_TRUE(GetAnimationSize(a, &w, &h));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        // The second argument chooses what is returned: 0 gives the picture with the index in the
        // third, 2 gives all of them side by side, and 1 is used below for the picture now
        // showing. Each result is a new DIB to be freed.
        void *d = GetDibFromAnimation(a, 0, i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(PixelAt(d, 4, 3), colours[i]) << i;
        FreePtr(&d);
    }
    EXPECT_EQ(GetDibFromAnimation(a, 0, 3), nullptr);
    void *strip = GetDibFromAnimation(a, 2, 0);
    ASSERT_NE(strip, nullptr);
    GetDibSize(strip, &w, &h);
    EXPECT_EQ(w, 24);
    // The strip is three pictures of 8 columns, so column 20 lies in the third one, which covers
    // 16 to 23.
    EXPECT_EQ(PixelAt(strip, 20, 2), colours[2]);
    FreePtr(&strip);
    // The resized animation is a block of its own; the original stays whole and is played below.
    void *small = GetResizedAnimation(a, 4, 3);
    ASSERT_TRUE(IsThisAnimation(small));
    GetAnimationSize(small, &w, &h);
    EXPECT_EQ(w * 10 + h, 43);
    FreePtr(&small);

    // 100, 200 and 300 ms per picture, two loops; then the last picture stays.
    ResetJpegAnimationCount(a, 1);
    EXPECT_TRUE(IsPlayingJpegAnimation(a));
    EXPECT_FALSE(IsItTheTimeToRedrawAnimation(a)) << "the first picture is not due yet";
    int steps = 0;
    DWORD start = GetTickCount();
    // The time limit turns an animation that never ends into a failed check in place of a test
    // that hangs.
    while (IsPlayingJpegAnimation(a) && GetTickCount() - start < 3000) {
        if (IsItTheTimeToRedrawAnimation(a)) ++steps;
        Sleep(5);
    }
    EXPECT_FALSE(IsPlayingJpegAnimation(a));
    // Two loops show six pictures, but the first is on show from the start, which leaves five
    // changes.
    EXPECT_EQ(steps, 5) << "two loops of three pictures";
    // The changes fall due at 100, 300, 600, 700 and 900 ms. A floor of 1000 therefore also shows
    // that play does not stop at the last change but lets the last picture have time of its own.
    EXPECT_GE(GetTickCount() - start, 1000u);
    void *last = GetDibFromAnimation(a, 1, -1);
    EXPECT_EQ(PixelAt(last, 1, 1), colours[2]);
    FreePtr(&last);
    // Passing 0 stops play, where the 1 above started it from the first picture.
    ResetJpegAnimationCount(a, 0);
    EXPECT_FALSE(IsPlayingJpegAnimation(a));
    EXPECT_FALSE(IsItTheTimeToRedrawAnimation(a));
    FreePtr(&a);

    // Without an animation request, and for pictures that are not animations.
    void *first = DibFromFile(Fixture(L"anim.gif").c_str(), nullptr, nullptr);
    EXPECT_FALSE(IsThisAnimation(first));
    FreePtr(&first);
    void *still = DibFromFile(Fixture(L"plain.bmp").c_str(), &anim, nullptr);
    // The flag still held 1 from the GIF, so the library must write 0 for a still picture and not
    // just leave the flag alone.
    EXPECT_EQ(anim, 0);
    EXPECT_FALSE(IsThisAnimation(still));
    FreePtr(&still);
    EXPECT_FALSE(IsThisAnimation(nullptr));
}

TEST(Pictures, ReservedFramePlaceholder)
{
    TestFolder dir;
    std::wstring tpi = dir / L"frame.TPI";
    ASSERT_TRUE(CreateReserveImageFile(tpi.c_str()));
    EXPECT_TRUE(IsReserveImageFile(tpi.c_str()));
    void *dib = DibFromFile(tpi.c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr) << "the placeholder is a picture a frame can show";
    FreePtr(&dib);
    std::wstring renamed = dir / L"frame.bmp";
    // The placeholder is known by its content, not its extension: under a .bmp name it is still
    // recognised, while an ordinary bitmap below is not.
    ASSERT_TRUE(MoveFileW(tpi.c_str(), renamed.c_str()));
    EXPECT_TRUE(IsReserveImageFile(renamed.c_str()));
    for (const wchar_t *name : {L"plain.bmp", L"photo.jpg", L"empty.jpg", L"missing.bmp"})
        EXPECT_FALSE(IsReserveImageFile(Fixture(name).c_str())) << name;
    // The folders on the way do not exist and are not created, so the call has to report the
    // failure.
    EXPECT_FALSE(CreateReserveImageFile((dir / L"no\\such\\x.TPI").c_str()));
}

TEST(Pictures, DeliveryStandardItemsOfPhotosAndDrawings)
{
    const DWORD F = CORVELL_PIC_FORMAT, P = CORVELL_PIC_PIXELS, E = CORVELL_PIC_EDITED, S = CORVELL_PIC_FILE_SIZE,
                N = CORVELL_PIC_NO_EXIF, O = CORVELL_PIC_OLD_EXIF, D = CORVELL_PIC_TIFF_DPI;
    // The same file is tried under several plans and kinds because the verdict depends on all
    // three: small.jpg lacks pixels under plans 8 and 4 but passes plan 1, and drawing_72.tif
    // fails on its resolution under plan 8 but not plan 1.
    const struct { const wchar_t *file; int plan, kind; DWORD mask; } cases[] = {
        {L"standard.jpg", 8, 0, 0},           {L"standard.jpg", 1, 0, 0},
        {L"old_exif_edited.jpg", 8, 0, O | E}, {L"old_exif_edited.jpg", 1, 0, E},
        {L"no_exif.jpg", 8, 0, N},            {L"no_exif.jpg", 1, 0, N},
        {L"small.jpg", 8, 0, P},              {L"small.jpg", 4, 0, P},  {L"small.jpg", 1, 0, 0},
        {L"standard.jpg", 4, 0, 0},           {L"alpha.png", 1, 0, F},  {L"alpha.png", 8, 0, F | P},
        {L"missing.jpg", 1, 0, F},            {L"drawing_200.tif", 8, 1, 0}, {L"drawing_72.tif", 8, 1, D},
        {L"drawing_72.tif", 1, 1, 0},         {L"photo.jpg", 8, 1, 0},  {L"plain.bmp", 8, 1, F},
        {L"plain.bmp", 1, 1, F},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetPicUnstandardItem(Fixture(c.file).c_str(), c.plan, c.kind), c.mask)
            << c.file << " plan " << c.plan << " kind " << c.kind;
    std::wstring standard = Fixture(L"standard.jpg");
    // Both calls read the same file with the same second argument, so the different masks come
    // from the last two arguments alone.
    EXPECT_EQ(GetPicUnstandardItem2(standard.c_str(), 90, 4000, TRUE), 0u);
    EXPECT_EQ(GetPicUnstandardItem2(standard.c_str(), 90, 600 * 1024, FALSE), S | CORVELL_PIC_NO_GPS);
    EXPECT_TRUE(IsGPSInformation(standard.c_str()));
    EXPECT_FALSE(IsGPSInformation(Fixture(L"old_exif_edited.jpg").c_str()));
}

TEST(Pictures, ImageInformationOfAPhoto)
{
    static IMAGE_INFO info;  // large: kept off the stack
    wcscpy(info.general[0].szLabel, L"ファイル名");
    info.general[0].bSelected = 1;
    // An old value is planted to show that the call replaces the values while it keeps the labels
    // and selections.
    wcscpy(info.tiff[0].szValue, L"stale");
    std::wstring photo = Fixture(L"photo.jpg");
    ASSERT_TRUE(GetImageInfo(photo.c_str(), nullptr, 0, &info));
    EXPECT_STREQ(info.general[0].szLabel, L"ファイル名") << "labels and choices stay the caller's";
    EXPECT_EQ(info.general[0].bSelected, 1);
    EXPECT_STREQ(info.general[0].szValue, L"photo.jpg");
    EXPECT_STREQ(info.general[3].szValue, L"2021/06/15 09:30:45");
    EXPECT_STREQ(info.general[5].szValue, L"JPEG");
    EXPECT_STREQ(info.general[7].szValue, L"640×480");
    EXPECT_STREQ(info.tiff[0].szValue, L"右・上") << "orientation 6";
    EXPECT_STREQ(info.tiff[11].szValue, L"Grayline");
    EXPECT_STREQ(info.tiff[12].szValue, L"G1");
    EXPECT_STREQ(info.exif1[0].szValue, L"02.31");
    EXPECT_STREQ(info.exif1[8].szValue, L"2021:06:15 09:30:45");
    EXPECT_STREQ(info.exif2[0].szValue, L"1/250");
    EXPECT_STREQ(info.exif2[3].szValue, L"200");
    // A correct frame time is the shown shooting time; a file without Exif has no Exif values.
    ASSERT_TRUE(GetImageInfo(photo.c_str(), L"20200102030405", 0, &info));
    EXPECT_STREQ(info.general[3].szValue, L"2020/01/02 03:04:05");
    // The given time has 14 characters but is not a correct time, and the PNG has no Exif time to
    // fall back on, so the shown time must be empty. The JPEG's values from the call before must
    // be gone as well.
    ASSERT_TRUE(GetImageInfo(Fixture(L"alpha.png").c_str(), L"xxxxxxxxxxxxxx", 0, &info));
    EXPECT_STREQ(info.general[5].szValue, L"PNG");
    EXPECT_STREQ(info.general[3].szValue, L"");
    EXPECT_STREQ(info.tiff[0].szValue, L"");
    EXPECT_STREQ(info.exif1[0].szValue, L"");
    EXPECT_FALSE(GetImageInfo(Fixture(L"picture.jp2").c_str(), nullptr, 0, &info));
    EXPECT_FALSE(GetImageInfo(Fixture(L"missing.jpg").c_str(), nullptr, 0, &info));
}

TEST(Pictures, MadeAndFittedPictures)
{
    void *dib = CreateDib(40, 20, 24, RGB(10, 20, 30));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelAt(dib, 39, 19), RGB(10, 20, 30));
    void *dib32 = CreateDib(3, 3, 32, RGB(200, 0, 0));
    ASSERT_NE(dib32, nullptr);
    EXPECT_EQ(PixelAt(dib32, 2, 2), RGB(200, 0, 0));
    // Only 24 and 32 bits succeed in this test; a depth of 16 or a side of zero gives null, not a
    // substitute.
    EXPECT_EQ(CreateDib(3, 3, 16, 0), nullptr);
    EXPECT_EQ(CreateDib(0, 3, 24, 0), nullptr);
    // 100000 x 100000 pixels of 3 bytes are 30,000,000,000 bytes, more than a 32-bit size can
    // hold, so the product must not wrap round to a small block.
    EXPECT_EQ(CreateDib(100000, 100000, 24, 0), nullptr) << "no gigabytes";

    // The picture is 40 x 20 and keeps its proportions. Mode 1 also enlarges, so 100 x 100 gives
    // 100 x 50, while mode 0 leaves a picture that already fits at 40 x 20. Both shrink it to 20 x
    // 10 for a 20 x 20 cell.
    const struct { int cx, cy, mode, smooth, w, h; } fits[] = {
        {20, 20, 1, 1, 20, 10}, {20, 20, 0, 0, 20, 10}, {100, 100, 1, 1, 100, 50}, {100, 100, 0, 1, 40, 20},
    };
    for (const auto &f : fits) {
        void *fit = GetJustifyedDib(dib, f.cx, f.cy, f.mode, f.smooth, 0);
        ASSERT_NE(fit, nullptr);
        int w = 0, h = 0;
        GetDibSize(fit, &w, &h);
        EXPECT_EQ(w * 1000 + h, f.w * 1000 + f.h) << f.cx << " mode " << f.mode;
        // An exact match holds even with smoothing, since mixing pixels of one colour gives that
        // colour.
        EXPECT_EQ(PixelAt(fit, w / 2, h / 2), RGB(10, 20, 30));
        FreePtr(&fit);
    }
    void *fit32 = GetJustifyedDib(dib32, 6, 6, 1, 0, 0);
    ASSERT_NE(fit32, nullptr);
    EXPECT_EQ(PixelAt(fit32, 5, 5), RGB(200, 0, 0));
    FreePtr(&fit32);
    // Unlike the fitting call, this one gives exactly the sides asked for and lets the proportions
    // change.
    void *resized = GetModifyedDib(dib, 7, 9, 1, 1);
    ASSERT_NE(resized, nullptr);
    int w = 0, h = 0;
    GetDibSize(resized, &w, &h);
    EXPECT_EQ(w * 1000 + h, 7009);
    FreePtr(&resized);
    EXPECT_EQ(GetModifyedDib(nullptr, 7, 9, 1, 1), nullptr);
    EXPECT_EQ(GetJustifyedDib(dib, 0, 9, 1, 1, 0), nullptr);
    FreePtr(&dib32);
    FreePtr(&dib);
}

// A plain 24-bit bitmap file reads as the same picture whichever way it comes in: its rows as
// they stand, bottom-up, its resolution kept, 96 dpi when it states none. Other bitmaps go on to
// the system codec as before.
TEST(Pictures, PlainBitmapFilesReadAsTheirRows)
{
    TestFolder dir;
    // Builds a bitmap file in memory. A negative height is written as it is and means top-down
    // rows; the fields not set here stay zero, which for the compression means none.
    auto bmp = [](int w, int h, int bits, uint32_t ppm, uint32_t infoSize) {
        const int rows = h < 0 ? -h : h;
        const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
        const size_t colours = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
        // File header, information header and colour table come before the pixels: 14 + 40 = 54
        // for a 24-bit file, 14 + 124 = 138 with the longer header, 14 + 40 + 1024 = 1078 for 8
        // bits.
        const size_t offset = 14 + infoSize + colours;
        std::string b(offset + stride * rows, '\0');
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
        };
        b[0] = 'B', b[1] = 'M';
        put32(2, uint32_t(b.size()));
        put32(10, uint32_t(offset));
        put32(14, infoSize);
        put32(18, uint32_t(w));
        put32(22, uint32_t(h));
        b[26] = 1, b[28] = char(bits);
        put32(38, ppm), put32(42, ppm);
        // Entry k of the colour table gets blue 4k and green 255 - 4k, with red left at 0. The
        // bytes wrap from entry 64 on, so a test should use lower indexes.
        for (size_t i = 0; i < colours; i += 4) b[14 + infoSize + i] = char(i), b[14 + infoSize + i + 1] = char(255 - i);
        // Every pixel of its own colour, the row padding left at zero.
        for (int r = 0; r < rows; ++r)
            for (size_t x = 0; x < size_t(w) * bits / 8; ++x) b[offset + r * stride + x] = char(r * 37 + x * 11 + 1);
        return b;
    };
    // The picture's colour at (x, y) from the top as the file gives it.
    auto expected = [](const std::string &file, int x, int y) {
        // Two bytes are enough for these small widths, but the height needs all four: -3 is stored
        // as FFFFFFFD and would lose its sign otherwise.
        const int w = int32_t(uint8_t(file[18]) | uint8_t(file[19]) << 8), h = int32_t(
                                                                               uint32_t(uint8_t(file[22])) |
                                                                               uint32_t(uint8_t(file[23])) << 8 |
                                                                               uint32_t(uint8_t(file[24])) << 16 |
                                                                               uint32_t(uint8_t(file[25])) << 24);
        const int rows = h < 0 ? -h : h, row = h < 0 ? y : rows - 1 - y;
        // The pixel offset is read from a single byte, which is enough for the 54 and 138 of the
        // 24-bit files and would not be for one with a colour table.
        const size_t stride = (size_t(w) * 24 + 31) / 32 * 4, offset = uint8_t(file[10]);
        const uint8_t *px = reinterpret_cast<const uint8_t *>(file.data()) + offset + row * stride + x * 3;
        return RGB(px[2], px[1], px[0]);
    };
    const struct {
        const wchar_t *name;
        int w, h;
        uint32_t ppm, infoSize;
        LONG wantPpm;
    } cases[] = {
        {L"bottom_up.bmp", 5, 3, 2835, 40, 2835},  // rows padded to four bytes
        {L"top_down.bmp", 4, -3, 3937, 40, 3937},
        {L"no_resolution.bmp", 1, 1, 0, 40, 3780},
        {L"v5_header.bmp", 3, 2, 2835, 124, 2835},
    };
    for (const auto &c : cases) {
        const std::string file = bmp(c.w, c.h, 24, c.ppm, c.infoSize);
        const std::wstring path = dir.path + L"\\" + c.name;
        ASSERT_TRUE(WriteBytes(path, file));
        void *dib = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(dib, nullptr) << c.name;
        auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        const int rows = c.h < 0 ? -c.h : c.h;
        EXPECT_EQ(h->biSize, 40u) << c.name;
        EXPECT_EQ(h->biWidth, c.w) << c.name;
        // The top-down file comes back with a positive height too, so its rows must have been
        // turned over, which the pixel comparison below confirms.
        EXPECT_EQ(h->biHeight, rows) << c.name;
        EXPECT_EQ(h->biBitCount, 24) << c.name;
        EXPECT_EQ(h->biCompression, DWORD(BI_RGB)) << c.name;
        // The size includes the row padding: a width of 5 gives rows of 16 bytes, so three rows
        // are 48.
        EXPECT_EQ(h->biSizeImage, DWORD((c.w * 3 + 3) / 4 * 4 * rows)) << c.name;
        EXPECT_EQ(h->biXPelsPerMeter, c.wantPpm) << c.name;
        EXPECT_EQ(h->biYPelsPerMeter, c.wantPpm) << c.name;
        EXPECT_EQ(h->biClrUsed, 0u) << c.name;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < c.w; ++x) EXPECT_EQ(PixelAt(dib, x, y), expected(file, x, y)) << c.name << " " << x << "," << y;
        FreePtr(&dib);
    }
    // An 8-bit bitmap comes through its colour table.
    const std::string eight = bmp(4, 2, 8, 0, 40);
    ASSERT_TRUE(WriteBytes(dir.path + L"\\eight.bmp", eight));
    void *dib = DibFromFile((dir.path + L"\\eight.bmp").c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    const uint8_t index = uint8_t(eight[14 + 40 + 1024 + 0]);  // bottom row, first pixel
    // The first stored pixel has the value 1, so the expected colour is green 251 and blue 4. The
    // picture has two rows, and y = 1 is the bottom one, stored first.
    EXPECT_EQ(PixelAt(dib, 0, 1), RGB(0, 255 - index * 4, index * 4));
    FreePtr(&dib);
}

// A JPEG's size is read from the first bytes of the file where its header segments end in
// them, and from the whole file where they run on past them; both give the whole file's answer.
TEST(Pictures, JpegSizeComesFromTheHeadOrTheWholeFile)
{
    TestFolder dir;
    const std::string photo = ReadBytes(Fixture(L"photo.jpg"));
    ASSERT_FALSE(photo.empty());
    // Comment segments of 60,000 bytes put after the start of the image, before the frame.
    auto padded = [&](int segments) {
        std::string out = photo.substr(0, 2);
        for (int i = 0; i < segments; ++i) {
            const size_t body = 60000;
            out += "\xFF\xFE";
            // The segment's length field counts its own two bytes but not the marker: 60002 is EA
            // 62, high byte first. The field has 16 bits, which is why more padding takes more
            // segments.
            out += char((body + 2) >> 8);
            out += char((body + 2) & 0xFF);
            out += std::string(body, 'c');
        }
        return out + photo.substr(2);
    };
    // One segment takes 60004 bytes, marker included. The third starts at 2 + 2 * 60004 = 120010
    // and ends at 180014, so a cut at 150000 falls inside it and no frame header is left to find.
    // A cut of 0 keeps the file whole.
    const struct { const wchar_t *name; int segments; size_t cut; BOOL read; } cases[] = {
        {L"in_head.jpg", 1, 0, TRUE},        // the frame at about 60 KB
        {L"past_head.jpg", 3, 0, TRUE},      // the frame at about 180 KB, beyond the head
        {L"cut_in_segments.jpg", 3, 150000, FALSE},  // ends inside the third segment
    };
    for (const auto &c : cases) {
        std::string file = padded(c.segments);
        if (c.cut) file.resize(c.cut);
        const std::wstring path = dir / c.name;
        ASSERT_TRUE(WriteBytes(path, file));
        int w = 0, h = 0;
        EXPECT_EQ(GetImageSize(path.c_str(), &w, &h), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(w * 1000 + h, 640 * 1000 + 480) << c.name;
        }
        CORVELL_IMAGE_PARAM p{};
        EXPECT_EQ(GetImageParam(path.c_str(), &p), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(p.nImageType, CORVELL_IMG_JPEG) << c.name;
        }
    }
    int w = 0, h = 0;
    EXPECT_FALSE(GetImageSize((dir / L"missing.jpg").c_str(), &w, &h));
}

// The key kind and the size from one read answer as IsKeyFile and GetImageSize do, for
// pictures, key files (whole and cut short) and files that are neither.
TEST(Pictures, KeyKindAndSizeAnswerAsTheirOwnChecks)
{
    TestFolder dir;
    const std::string photo = ReadBytes(Fixture(L"photo.jpg"));
    ASSERT_FALSE(photo.empty());
    // The order matters: the checks at the end use positions. These four are 0 to 3, the two key
    // files become 4 and 5, the cut key 6 and the tiny file 7.
    std::vector<std::wstring> paths = {Fixture(L"photo.jpg"), Fixture(L"alpha.png"), Fixture(L"cut_in_half.jpg"),
                                       dir / L"missing.jpg"};
    for (int mode : {0, 1}) {
        const std::wstring pic = dir / (mode ? L"book.jpg" : L"album.jpg");
        ASSERT_TRUE(WriteBytes(pic, photo));
        wchar_t key[MAX_PATH];
        ASSERT_TRUE(ConvertToKeyfile(pic.c_str(), key, nullptr, mode));
        paths.push_back(key);
    }
    // The last path is still the key file of mode 1, so the order of the loop above decides which
    // family is cut. Twenty bytes are kept from its start.
    const std::string cutKey = ReadBytes(paths.back()).substr(0, 20);
    ASSERT_TRUE(WriteBytes(dir / L"cut.key", cutKey));
    // Three bytes, the start of a JPEG and nothing more, for a file too short for either check to
    // go far. The length is given explicitly.
    ASSERT_TRUE(WriteBytes(dir / L"tiny.jpg", std::string("\xFF\xD8\xFF", 3)));
    paths.push_back(dir / L"cut.key");
    paths.push_back(dir / L"tiny.jpg");
    std::vector<int> kinds;
    for (const std::wstring &p : paths) {
        int key = 99, w = -1, h = -1, w0 = -1, h0 = -1;
        const BOOL sized = GetImageSizeUnlessKeyFile(p.c_str(), &key, &w, &h);
        const int key0 = IsKeyFile(p.c_str());
        EXPECT_EQ(key, key0) << p;
        kinds.push_back(key);
        // Every kind but 0 counts as a key file here, the -1 of a damaged one included, and for
        // those the combined call must report no size.
        if (key0 != 0) {
            EXPECT_FALSE(sized) << p;
            continue;
        }
        const BOOL sized0 = GetImageSize(p.c_str(), &w0, &h0);
        EXPECT_EQ(sized, sized0) << p;
        if (sized0) {
            EXPECT_EQ(w * 1000 + h, w0 * 1000 + h0) << p;
        }
    }
    // The cases cover a picture, both key file families and a damaged key file.
    EXPECT_EQ(kinds[0], 0);
    EXPECT_GE(kinds[4], 1);
    EXPECT_GE(kinds[5], 1000);
    EXPECT_EQ(kinds[6], -1);
}

// Picture files through the library: every format, transparency, thumbnails, Exif facts,
// memory pictures, writing, animations and damaged files. The fixtures are made at build time
// (tests/pictures/make_pictures.sh) into corvell_pictures beside the test program.
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/tests/test_folder.h"
#include "shared/phase_clock.h"
#include <gtest/gtest.h>
#include <string>

// The library's phases go into this program's table, as a benchmark's do.
PHASE_CLOCK_ONE_TABLE

namespace {

std::wstring Fixture(const wchar_t *name)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\" + name;
}

COLORREF PixelAt(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    int row = h->biHeight < 0 ? y : height - 1 - y;
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    const uint8_t *px = static_cast<const uint8_t *>(dib) + h->biSize + row * stride + x * (h->biBitCount / 8);
    return RGB(px[2], px[1], px[0]);
}

bool Near(COLORREF a, COLORREF b, int tolerance = 24)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) < tolerance && d(GetGValue(a), GetGValue(b)) < tolerance &&
           d(GetBValue(a), GetBValue(b)) < tolerance;
}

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
    for (const auto &c : cases) {
        std::wstring path = Fixture(c.file);
        int anim = -1;
        void *dib = DibFromFile(path.c_str(), c.kind == CORVELL_IMG_GIF ? nullptr : &anim, nullptr);
        ASSERT_NE(dib, nullptr) << path.c_str();
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w, c.w) << path.c_str();
        EXPECT_EQ(h, c.h) << path.c_str();
        EXPECT_TRUE(Near(PixelAt(dib, c.w - 1, c.h / 2), c.centre)) << path.c_str() << " " << std::hex << PixelAt(dib, c.w - 1, c.h / 2);
        FreePtr(&dib);

        CORVELL_IMAGE_PARAM p{};
        ASSERT_TRUE(GetImageParam(path.c_str(), &p)) << path.c_str();
        EXPECT_EQ(p.nImageType, c.kind) << path.c_str();
        EXPECT_EQ(p.nWidth, c.w);
        EXPECT_EQ(p.nHeight, c.h);
        EXPECT_EQ(p.nFrames, c.kind == CORVELL_IMG_GIF ? 3 : 1) << path.c_str();
        EXPECT_TRUE(GetImageSize(path.c_str(), &w, &h));
        EXPECT_EQ(w * 1000 + h, c.w * 1000 + c.h);
        BITMAPINFOHEADER bih{};
        ASSERT_TRUE(GetDibInfoFromFile(path.c_str(), &bih));
        EXPECT_EQ(bih.biWidth, c.w);
        EXPECT_EQ(bih.biHeight, c.h);
        EXPECT_EQ(bih.biBitCount, 24);
    }
}

TEST(Pictures, TransparentPartsOfAPngLieOnWhite)
{
    void *dib = DibFromFile(Fixture(L"alpha.png").c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelAt(dib, 0, 0), RGB(255, 255, 255)) << "fully transparent red";
    EXPECT_EQ(PixelAt(dib, 3, 0), RGB(0, 0, 255));
    EXPECT_TRUE(Near(PixelAt(dib, 1, 1), RGB(127, 127, 127), 4)) << "half-transparent black";
    FreePtr(&dib);
}

TEST(Pictures, ThumbnailsUseTheExifThumbnailOrAScaledDecode)
{
    std::wstring photo = Fixture(L"photo.jpg");  // red picture, green 160 x 120 Exif thumbnail
    const struct { SIZE want; int w, h; COLORREF colour; } cases[] = {
        {{160, 120}, 160, 120, RGB(0, 255, 0)},  // the thumbnail covers the cell
        {{100, 100}, 100, 75, RGB(0, 255, 0)},
        {{400, 300}, 400, 300, RGB(255, 0, 0)},  // larger than the thumbnail: the picture itself
        {{1000, 1000}, 640, 480, RGB(255, 0, 0)},
    };
    for (const auto &c : cases) {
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
    PhaseClockReset();
    void *dib = DibFromFile(photo.c_str(), nullptr, &want);
    ASSERT_NE(dib, nullptr);
    FreePtr(&dib);
    EXPECT_EQ(PhaseClockText(), "");
    PhaseClockEnable(true);
    dib = DibFromFile(photo.c_str(), nullptr, &want);
    PhaseClockEnable(false);
    ASSERT_NE(dib, nullptr);
    FreePtr(&dib);
    const std::string text = PhaseClockText();
    PhaseClockReset();
    for (const char *phase : {"picture file: opened and mapped", "picture file: head read", "picture file: picture decoded"})
        EXPECT_NE(text.find(std::string("  ") + phase + ": "), std::string::npos) << phase << "\n" << text;
    EXPECT_NE(text.find("(1)"), std::string::npos) << text;
}

TEST(Pictures, ExifTimeOrientationAndGps)
{
    std::wstring photo = Fixture(L"photo.jpg");
    EXPECT_EQ(IsExifFile(photo.c_str()), 1);
    EXPECT_EQ(IsExifFile(Fixture(L"no_exif.jpg").c_str()), 0);
    EXPECT_EQ(IsExifFile(Fixture(L"plain.bmp").c_str()), 0);
    wchar_t t[16];
    wmemset(t, L'x', 16);
    ASSERT_TRUE(ImageTimeStr(photo.c_str(), t));
    EXPECT_EQ(Time14(t), L"20210615093045");
    EXPECT_EQ(t[14], L'x') << "the 14-character field only";
    EXPECT_FALSE(ImageTimeStr(Fixture(L"no_exif.jpg").c_str(), t));
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(GetExifOrientation(photo.c_str()), 6);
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
        wchar_t one[15], single[15];
        wmemset(one, L'x', 15);
        wmemset(single, 0, 15);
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
        EXPECT_EQ(one[14], L'x') << name << ": the 14-character field only";
    }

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
    EXPECT_FALSE(GetMemoryJpegSize(bytes, 100, &w, &h)) << "cut before the frame header";
    EXPECT_EQ(DibFromMemoryImage(bytes, 300), nullptr);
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
            ASSERT_TRUE(cb > 18 && b[2] == 0xFF && b[3] == 0xE0 && !memcmp(b + 6, "JFIF", 5)) << name << ": a JFIF header";
            b[13] = uint8_t(c.unit);
            b[14] = b[16] = uint8_t(c.density >> 8);
            b[15] = b[17] = uint8_t(c.density);
            ASSERT_TRUE(WriteBytes(changed, std::string(static_cast<const char *>(bytes), cb)));
            path = changed;
        }
        void *fromMemory = DibFromMemoryImage(bytes, cb);
        void *fromFile = DibFromFile(path.c_str(), nullptr, nullptr);
        EXPECT_EQ(fromMemory == nullptr, fromFile == nullptr) << name << " " << c.unit;
        if (fromMemory && fromFile) {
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
        DWORD start = GetTickCount();
        SIZE want = {160, 120};
        int anim = 0;
        EXPECT_EQ(DibFromFile(path.c_str(), &anim, nullptr), nullptr) << name;
        EXPECT_EQ(DibFromFile(path.c_str(), nullptr, &want), nullptr) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA)) << name;
        CORVELL_IMAGE_PARAM p{};
        if (wcsstr(name, L"cut") == nullptr && wcsstr(name, L"header") == nullptr) {
            EXPECT_FALSE(GetImageParam(path.c_str(), &p)) << name;
        }
        wchar_t t[14];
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
    ASSERT_TRUE(SaveDibWithJFIF(low.c_str(), grey, 10));
    ASSERT_TRUE(SaveDibWithJFIF(high.c_str(), grey, 95));
    FreePtr(&grey);
    DWORD cb = 0;
    void *bytes = LoadFile(low.c_str(), &cb);
    ASSERT_NE(bytes, nullptr);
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
        ASSERT_TRUE(SaveImage(path.c_str(), red, k.kind, 0, -1, 1)) << k.name;
        CORVELL_IMAGE_PARAM p{};
        ASSERT_TRUE(GetImageParam(path.c_str(), &p)) << k.name;
        EXPECT_EQ(p.nImageType, k.kind) << k.name;
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr) << k.name;
        EXPECT_TRUE(Near(PixelAt(back, 10, 10), RGB(255, 0, 0))) << k.name;
        FreePtr(&back);
    }
    // A PNG keeps the transparent colour as its own, which reads back as that colour.
    void *navy = DibFromFile(Fixture(L"plain.bmp").c_str(), nullptr, nullptr);
    std::wstring png = dir / L"clear.png";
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
    EXPECT_FALSE(SaveImage((dir / L"x.xyz").c_str(), navy, 12345, 0, -1, 1));
    FreePtr(&navy);
    FreePtr(&red);
}

TEST(Pictures, AnimationsKeepEveryPictureAndPlayTheirLoops)
{
    int anim = 0;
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
    EXPECT_EQ(PixelAt(strip, 20, 2), colours[2]);
    FreePtr(&strip);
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
    while (IsPlayingJpegAnimation(a) && GetTickCount() - start < 3000) {
        if (IsItTheTimeToRedrawAnimation(a)) ++steps;
        Sleep(5);
    }
    EXPECT_FALSE(IsPlayingJpegAnimation(a));
    EXPECT_EQ(steps, 5) << "two loops of three pictures";
    EXPECT_GE(GetTickCount() - start, 1000u);
    void *last = GetDibFromAnimation(a, 1, -1);
    EXPECT_EQ(PixelAt(last, 1, 1), colours[2]);
    FreePtr(&last);
    ResetJpegAnimationCount(a, 0);
    EXPECT_FALSE(IsPlayingJpegAnimation(a));
    EXPECT_FALSE(IsItTheTimeToRedrawAnimation(a));
    FreePtr(&a);

    // Without an animation request, and for pictures that are not animations.
    void *first = DibFromFile(Fixture(L"anim.gif").c_str(), nullptr, nullptr);
    EXPECT_FALSE(IsThisAnimation(first));
    FreePtr(&first);
    void *still = DibFromFile(Fixture(L"plain.bmp").c_str(), &anim, nullptr);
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
    ASSERT_TRUE(MoveFileW(tpi.c_str(), renamed.c_str()));
    EXPECT_TRUE(IsReserveImageFile(renamed.c_str()));
    for (const wchar_t *name : {L"plain.bmp", L"photo.jpg", L"empty.jpg", L"missing.bmp"})
        EXPECT_FALSE(IsReserveImageFile(Fixture(name).c_str())) << name;
    EXPECT_FALSE(CreateReserveImageFile((dir / L"no\\such\\x.TPI").c_str()));
}

TEST(Pictures, DeliveryStandardItemsOfPhotosAndDrawings)
{
    const DWORD F = CORVELL_PIC_FORMAT, P = CORVELL_PIC_PIXELS, E = CORVELL_PIC_EDITED, S = CORVELL_PIC_FILE_SIZE,
                N = CORVELL_PIC_NO_EXIF, O = CORVELL_PIC_OLD_EXIF, D = CORVELL_PIC_TIFF_DPI;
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
    EXPECT_EQ(CreateDib(3, 3, 16, 0), nullptr);
    EXPECT_EQ(CreateDib(0, 3, 24, 0), nullptr);
    EXPECT_EQ(CreateDib(100000, 100000, 24, 0), nullptr) << "no gigabytes";

    const struct { int cx, cy, mode, smooth, w, h; } fits[] = {
        {20, 20, 1, 1, 20, 10}, {20, 20, 0, 0, 20, 10}, {100, 100, 1, 1, 100, 50}, {100, 100, 0, 1, 40, 20},
    };
    for (const auto &f : fits) {
        void *fit = GetJustifyedDib(dib, f.cx, f.cy, f.mode, f.smooth, 0);
        ASSERT_NE(fit, nullptr);
        int w = 0, h = 0;
        GetDibSize(fit, &w, &h);
        EXPECT_EQ(w * 1000 + h, f.w * 1000 + f.h) << f.cx << " mode " << f.mode;
        EXPECT_EQ(PixelAt(fit, w / 2, h / 2), RGB(10, 20, 30));
        FreePtr(&fit);
    }
    void *fit32 = GetJustifyedDib(dib32, 6, 6, 1, 0, 0);
    ASSERT_NE(fit32, nullptr);
    EXPECT_EQ(PixelAt(fit32, 5, 5), RGB(200, 0, 0));
    FreePtr(&fit32);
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
    auto bmp = [](int w, int h, int bits, uint32_t ppm, uint32_t infoSize) {
        const int rows = h < 0 ? -h : h;
        const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
        const size_t colours = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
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
        for (size_t i = 0; i < colours; i += 4) b[14 + infoSize + i] = char(i), b[14 + infoSize + i + 1] = char(255 - i);
        // Every pixel of its own colour, the row padding left at zero.
        for (int r = 0; r < rows; ++r)
            for (size_t x = 0; x < size_t(w) * bits / 8; ++x) b[offset + r * stride + x] = char(r * 37 + x * 11 + 1);
        return b;
    };
    // The picture's colour at (x, y) from the top as the file gives it.
    auto expected = [](const std::string &file, int x, int y) {
        const int w = int32_t(uint8_t(file[18]) | uint8_t(file[19]) << 8), h = int32_t(
                                                                               uint32_t(uint8_t(file[22])) |
                                                                               uint32_t(uint8_t(file[23])) << 8 |
                                                                               uint32_t(uint8_t(file[24])) << 16 |
                                                                               uint32_t(uint8_t(file[25])) << 24);
        const int rows = h < 0 ? -h : h, row = h < 0 ? y : rows - 1 - y;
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
        EXPECT_EQ(h->biHeight, rows) << c.name;
        EXPECT_EQ(h->biBitCount, 24) << c.name;
        EXPECT_EQ(h->biCompression, DWORD(BI_RGB)) << c.name;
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
            out += char((body + 2) >> 8);
            out += char((body + 2) & 0xFF);
            out += std::string(body, 'c');
        }
        return out + photo.substr(2);
    };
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
    std::vector<std::wstring> paths = {Fixture(L"photo.jpg"), Fixture(L"alpha.png"), Fixture(L"cut_in_half.jpg"),
                                       dir / L"missing.jpg"};
    for (int mode : {0, 1}) {
        const std::wstring pic = dir / (mode ? L"book.jpg" : L"album.jpg");
        ASSERT_TRUE(WriteBytes(pic, photo));
        wchar_t key[MAX_PATH];
        ASSERT_TRUE(ConvertToKeyfile(pic.c_str(), key, nullptr, mode));
        paths.push_back(key);
    }
    const std::string cutKey = ReadBytes(paths.back()).substr(0, 20);
    ASSERT_TRUE(WriteBytes(dir / L"cut.key", cutKey));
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

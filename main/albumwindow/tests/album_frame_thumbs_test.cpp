// Frame picture blocks as they are made and read: at the open album's frame box or at most
// 256 x 256 for a closed one, a turned picture's corners in its file's transparent colour, and
// an animation's current or first picture as the caller asks.
#include <gtest/gtest.h>
#include <string>
#include "album_fixture.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_pictures.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_picture_blocks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"

using namespace abmwtest;

namespace {

SIZE SizeOf(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    return SIZE{w, h};
}

// The colour of the picture's pixel (x, y counted from its top-left).
COLORREF DibPixel(const void *dib, int x, int y)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    const int bpp = h->biBitCount / 8, height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    const size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    const int row = h->biHeight < 0 ? y : height - 1 - y;
    const BYTE *p = reinterpret_cast<const BYTE *>(h) + h->biSize + h->biClrUsed * 4 + size_t(row) * stride + size_t(x) * bpp;
    return RGB(p[2], p[1], p[0]);
}

} // namespace

TEST(AlbumFrameThumbs, BlocksAreMadeAtTheOpenFramesBoxOrAtMost256)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.ThumbType = 0;  // the fitted picture itself
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 1, path));
    struct Case {
        const char *what;
        const void *dib;  // handed over instead of the file
    };
    void *large = CreateDib(640, 480, 24, RGB(90, 90, 90));
    const Case cases[] = {{"from the file", nullptr}, {"from a picture handed over", large}};
    for (const Case &c : cases) {
        // A closed album: fitted into 256 x 256.
        void *closed = CreateFrameThumb(nullptr, &a, 1, path, c.dib, nullptr);
        ASSERT_NE(closed, nullptr) << c.what;
        EXPECT_EQ(SizeOf(closed).cx, 256) << c.what;
        EXPECT_EQ(SizeOf(closed).cy, 192) << c.what;
        FreePtr(&closed);
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    for (int zoom : {100, 200}) {
        a.nZoom = zoom;
        RECT fit = {0, 0, 320, 240};
        GetJustifyedRect(&fit, GetFrameWidth(&a, 1), GetFrameHeight(&a, 1), 1);
        ASSERT_NE(fit.right, 256);
        for (const Case &c : cases) {
            void *open = CreateFrameThumb(a.hWnd, &a, 1, path, c.dib, nullptr);
            ASSERT_NE(open, nullptr) << c.what;
            // Fitted into the box (the side it does not fill as the reader rounds it).
            EXPECT_NEAR(SizeOf(open).cx, fit.right, 1) << c.what << " at " << zoom << "%";
            EXPECT_NEAR(SizeOf(open).cy, fit.bottom, 1) << c.what << " at " << zoom << "%";
            FreePtr(&open);
        }
    }
    // A frame whose layout left it too narrow to show a picture is placed again before its
    // picture is made, which is fitted to the box the frame is drawn in after all.
    a.nPageAtom = 0;
    SRECT &r = a.lpFrame[1].rcFrame;
    const SRECT was = r;
    r.right = int16_t(r.left + 2);
    void *placed = CreateFrameThumb(a.hWnd, &a, 1, path, nullptr, nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(r.right, r.left + 100);
    RECT box = {0, 0, 320, 240};
    GetJustifyedRect(&box, GetFrameWidth(&a, 1), GetFrameHeight(&a, 1), 1);
    EXPECT_GT(box.right, 8);
    EXPECT_NEAR(SizeOf(placed).cx, box.right, 1);
    EXPECT_NEAR(SizeOf(placed).cy, box.bottom, 1);
    FreePtr(&placed);
    r = was;
    // A picture smaller than the box, handed over or read from its file, is fitted up to the box.
    void *small = CreateDib(40, 30, 24, RGB(90, 90, 90));
    wchar_t smallFile[MAX_PATH];
    lstrcpynW(smallFile, path, MAX_PATH);
    lstrcpyW(wcsrchr(smallFile, L'\\') + 1, L"SMALL.BMP");
    ASSERT_TRUE(SaveImage(smallFile, small, CORVELL_KIND_BMP, 0, -1, 1));
    RECT up = {0, 0, 40, 30};
    GetJustifyedRect(&up, GetFrameWidth(&a, 1), GetFrameHeight(&a, 1), 1);
    ASSERT_GT(up.right, 40);
    for (const Case &c : {Case{"a small picture handed over", small}, Case{"a small picture file", nullptr}}) {
        void *fitted = CreateFrameThumb(a.hWnd, &a, 1, c.dib ? nullptr : smallFile, c.dib, nullptr);
        ASSERT_NE(fitted, nullptr) << c.what;
        EXPECT_NEAR(SizeOf(fitted).cx, up.right, 1) << c.what;
        EXPECT_NEAR(SizeOf(fitted).cy, up.bottom, 1) << c.what;
        FreePtr(&fitted);
    }
    DeleteFileW(smallFile);
    FreePtr(&small);
    a.nZoom = 100;
    FreePtr(&large);
    DestroyWindow(a.hWnd);
    Pump(20);
}

TEST(AlbumFrameThumbs, ATurnedPictureHasItsTransparentColourInTheCorners)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const COLORREF see = RGB(10, 250, 10);
    void *dib = CreateDib(120, 80, 24, RGB(200, 60, 60));
    const std::wstring png = shelf.Folder(0) + L"\\SEE.PNG";
    ASSERT_TRUE(SaveImage(png.c_str(), dib, CORVELL_IMG_PNG, 0, LONG(see), 0));
    FreePtr(&dib);
    ASSERT_EQ(GetTransparentColor(png.c_str()), LONG(see));
    wcscpy(a.lpFrame[1].szFile, L"SEE.PNG");
    a.lpFrame[1].nRotation = 45;
    ASSERT_NE(GetSysColor(COLOR_BTNFACE), see);
    void *block = CreateFrameThumb(nullptr, &a, 1, png.c_str(), nullptr, nullptr);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(GetFramePictureKind(block, GetPtrLen(block)), FRMPIC_DIB);
    EXPECT_EQ(DibPixel(block, 0, 0), see);
    EXPECT_EQ(GetFrameTransparentColor(&a, 1), LONG(see));
    FreePtr(&block);
    // Without a transparent colour of its own the corners are button face.
    wchar_t bmp[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 2, bmp));
    a.lpFrame[2].nRotation = 45;
    block = CreateFrameThumb(nullptr, &a, 2, bmp, nullptr, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(DibPixel(block, 0, 0), GetSysColor(COLOR_BTNFACE));
    FreePtr(&block);
}

TEST(AlbumFrameThumbs, AnAnimationGivesItsCurrentOrItsFirstPictureAsAsked)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    const std::wstring gif = std::wstring(dir) + L"\\corvell_pictures\\anim.gif";
    MemAlbum m(1);
    int animated = 0;
    void *anim = DibFromFile(gif.c_str(), &animated, nullptr);
    ASSERT_TRUE(anim && animated);
    m.a.lpFrame[0].hImage = anim;
    // The animation on its second picture (green; the first is red).
    ResetJpegAnimationCount(anim, 1);
    Sleep(150);
    ASSERT_TRUE(IsItTheTimeToRedrawAnimation(anim));
    void *current = GetFrameDib(&m.a, 0, nullptr);
    void *first = GetFrameDib(&m.a, 0, nullptr, 0, 0);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(first, nullptr);
    const SIZE s = SizeOf(first);
    const COLORREF c = DibPixel(current, s.cx / 2, s.cy / 2), f = DibPixel(first, s.cx / 2, s.cy / 2);
    EXPECT_GT(GetGValue(c), 200) << std::hex << c;
    EXPECT_LT(GetRValue(c), 60) << std::hex << c;
    EXPECT_GT(GetRValue(f), 200) << std::hex << f;
    EXPECT_LT(GetGValue(f), 60) << std::hex << f;
    FreePtr(&current);
    FreePtr(&first);
}

// The size a frame's picture is kept at, by its block: a thumbnail's stream, a picture, an
// animation, and for the null marker the file fitted into the frame's box; nothing for an empty
// frame. The drawn size is the kept one fitted into the box (the whole box for a shortcut).
TEST(AlbumFrameThumbs, KeptAndDrawnSizesFollowTheBlock)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const SIZE box{GetFrameWidth(&a, 1), GetFrameHeight(&a, 1)};
    ASSERT_GT(box.cx, 40);
    void *dib = CreateDib(40, 30, 24, RGB(10, 200, 10));
    void *wide = CreateDib(64, 16, 24, RGB(10, 200, 10));
    RECT fileFit = {0, 0, 320, 240};
    GetJustifyedRect(&fileFit, box.cx, box.cy, 1);
    const struct {
        const char *what;
        void *block;
        SIZE kept;
    } cases[] = {{"thumbnail", MakeJfifThumb(dib, 80), {40, 30}},
                 {"picture", GetPtrCopy(wide), {64, 16}},
                 {"null marker", CreateNullThumbBlock(), {fileFit.right - fileFit.left, fileFit.bottom - fileFit.top}}};
    void *own = a.lpFrame[1].hImage;
    for (const auto &c : cases) {
        ASSERT_NE(c.block, nullptr) << c.what;
        a.lpFrame[1].hImage = c.block;
        int w = 0, h = 0;
        ASSERT_EQ(GetFrameImageSize(&a, 1, &w, &h), 1) << c.what;
        EXPECT_EQ(w, c.kept.cx) << c.what;
        EXPECT_EQ(h, c.kept.cy) << c.what;
        SIZE drawn{}, kept{};
        ASSERT_TRUE(GetFrameDrawSize(&a, 1, &drawn, &kept)) << c.what;
        EXPECT_EQ(kept.cx, c.kept.cx) << c.what;
        const SIZE fit = FitPictureSize(c.kept, box);
        EXPECT_EQ(drawn.cx, fit.cx) << c.what;
        EXPECT_EQ(drawn.cy, fit.cy) << c.what;
        const unsigned kind = a.lpFrame[1].nKind;
        a.lpFrame[1].nKind = ABM_KIND_URL;
        ASSERT_TRUE(GetFrameDrawSize(&a, 1, &drawn, nullptr)) << c.what;
        EXPECT_EQ(drawn.cx, box.cx) << c.what;
        EXPECT_EQ(drawn.cy, box.cy) << c.what;
        a.lpFrame[1].nKind = kind;
        void *b = c.block;
        FreePtr(&b);
    }
    a.lpFrame[1].hImage = own;
    // An empty frame has no size.
    const std::wstring name = a.lpFrame[1].szFile;
    a.lpFrame[1].szFile[0] = 0;
    int w = 7, h = 7;
    EXPECT_EQ(GetFrameImageSize(&a, 1, &w, &h), 0);
    SIZE drawn{5, 5};
    EXPECT_FALSE(GetFrameDrawSize(&a, 1, &drawn, nullptr));
    EXPECT_EQ(drawn.cx, 0);
    wcscpy(a.lpFrame[1].szFile, name.c_str());
    FreePtr(&dib);
    FreePtr(&wide);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// With null markers kept for still pictures the file is still read: a picture that cannot be
// read makes no block (so a rebuild keeps the frame's block), an animated picture keeps its
// steps, and a picture handed over without a file becomes a JFIF thumbnail.
TEST(AlbumFrameThumbs, NullMarkersOnlyForStillPicturesThatCanBeRead)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.ThumbType = 2;
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    const std::wstring gif = shelf.Folder(0) + L"\\ANIM.GIF", bad = shelf.Folder(0) + L"\\BAD.JPG";
    ASSERT_TRUE(CopyFileW((std::wstring(dir) + L"\\corvell_pictures\\anim.gif").c_str(), gif.c_str(), FALSE));
    {
        HANDLE h = CreateFileW(bad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD done = 0;
        WriteFile(h, "\xFF\xD8\xFF\xE0 not a picture", 19, &done, nullptr);
        CloseHandle(h);
    }
    wchar_t still[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 1, still));
    void *handed = CreateDib(64, 48, 24, RGB(90, 30, 30));
    const struct {
        const char *what;
        const wchar_t *path;
        const void *dib;
        int kind;  // FRMPIC_NONE: no block
        int animated;
    } cases[] = {{"still picture", still, nullptr, FRMPIC_NULLMARK, 0},
                 {"animated picture", gif.c_str(), nullptr, FRMPIC_ANIMATION, 1},
                 {"unreadable picture", bad.c_str(), nullptr, FRMPIC_NONE, 0},
                 {"picture without a file", nullptr, handed, FRMPIC_JFIF, 0}};
    for (const auto &c : cases) {
        int animated = 7;
        void *block = CreateFrameThumb(nullptr, &a, 1, c.path, c.dib, &animated);
        EXPECT_EQ(GetFramePictureKind(block, block ? GetPtrLen(block) : 0), c.kind) << c.what;
        EXPECT_EQ(animated, c.animated) << c.what;
        FreePtr(&block);
    }
    FreePtr(&handed);
    // A rebuild of the unreadable frame keeps the picture it had.
    ASSERT_NE(a.lpFrame, nullptr);
    wcscpy(a.lpFrame[2].szFile, L"BAD.JPG");
    void *kept = CreateDib(30, 20, 24, RGB(1, 2, 3));
    FreeFrameThumb(&a, 2);
    SetFrameThumb(&a, 2, kept);
    ASSERT_TRUE(RebuildThumbs(&a, 2));
    EXPECT_EQ(a.lpFrame[2].hImage, kept);
    wcscpy(a.lpFrame[3].szFile, L"ANIM.GIF");
    ASSERT_TRUE(RebuildThumbs(&a, 3));
    EXPECT_EQ(GetFramePictureKind(a.lpFrame[3].hImage, GetPtrLen(a.lpFrame[3].hImage)), FRMPIC_ANIMATION);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[3], FRMFLAG_ANIMATED));
}

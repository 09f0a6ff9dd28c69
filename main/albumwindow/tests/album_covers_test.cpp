// The closed book on a real album window: where the front and back covers lie by the paging
// order, the cover frame's own picture laid into the front cover once and kept, and the bare
// desk of an album without its front cover file. Pixels are read back from the window.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "album_fixture.h"
#include "shared/testing/program_folder.h"
#include "main/startup/globals.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/frame_picture_blocks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"

using namespace abmwtest;

namespace {

void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

std::wstring AlbumFile(const ABM_WND &a, const wchar_t *name)
{
    wchar_t path[MAX_PATH];
    wcscpy(path, name);
    return GetAbmFilePath(&a, path) ? std::wstring(path) : std::wstring();
}

bool WriteSolid(const std::wstring &path, int w, int h, COLORREF c)
{
    void *dib = CreateDib(w, h, 24, c);
    const BOOL ok = dib && SaveDib(path.c_str(), dib);
    FreePtr(&dib);
    return ok != 0;
}

COLORREF Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= 6 && std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= 6 &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= 6;
}

void ShowFrontCover(ABM_WND &a)
{
    for (int i = 0; i < 3 && !GetAbmView(&a)->bFrontCover; ++i) Key(a.hWnd, VK_HOME);
}

void ShowBackCover(ABM_WND &a)
{
    for (int i = 0; i < 3 && !GetAbmView(&a)->bBackCover; ++i) Key(a.hWnd, VK_END);
}

// The covers of 200 x 445 pixels: as wide as that on the desk at 100 %, as high as the cover
// picture's place (25 to 470).
constexpr int kCoverW = 200, kCoverH = 445;

} // namespace

TEST(AlbumCovers, FrontAndBackCoverLieByThePagingOrder)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const COLORREF front = RGB(200, 30, 30), back = RGB(30, 30, 200);
    ASSERT_TRUE(WriteSolid(AlbumFile(a, ABM_FRONT_COVER), kCoverW, kCoverH, front));
    ASSERT_TRUE(WriteSolid(AlbumFile(a, ABM_BACK_COVER), kCoverW, kCoverH, back));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_EQ(GetCoverPicTop(&a), 25);
    ASSERT_EQ(GetCoverPicBottom(&a), 470);
    struct Case {
        int order;
        bool front;
        int left, right;  // where the cover lies on the desk
    } cases[] = {
        {0, true, 634 - kCoverW, 634},  // against the spine side of the cover's place
        {1, true, 6, 6 + kCoverW},
        {0, false, 6, 6 + kCoverW},     // the front cover's mirror image
        {1, false, 634 - kCoverW, 634},
    };
    for (const Case &c : cases) {
        a.PgngOrdr = c.order;
        if (c.front) ShowFrontCover(a);
        else ShowBackCover(a);
        ASSERT_EQ(GetAbmView(&a)->bFrontCover != 0, c.front);
        ASSERT_EQ(GetAbmView(&a)->bBackCover != 0, !c.front);
        RedrawAlbumWindow(&a, nullptr);
        const COLORREF colour = c.front ? front : back;
        const std::string what = std::string(c.front ? "front" : "back") + (c.order ? " right to left" : " left to right");
        // Its corners, above the title and below the picture box; the desk beside it.
        for (int y : {27, 467}) {
            EXPECT_TRUE(Near(Pixel(a.hWnd, c.left + 2, y), colour)) << what << " left edge at " << y;
            EXPECT_TRUE(Near(Pixel(a.hWnd, c.right - 3, y), colour)) << what << " right edge at " << y;
            EXPECT_FALSE(Near(Pixel(a.hWnd, c.left - 3, y), colour)) << what << " left of it at " << y;
            EXPECT_FALSE(Near(Pixel(a.hWnd, c.right + 2, y), colour)) << what << " right of it at " << y;
        }
        EXPECT_FALSE(Near(Pixel(a.hWnd, c.left + 2, 22), colour)) << what << " above it";
        EXPECT_FALSE(Near(Pixel(a.hWnd, c.left + 2, 473), colour)) << what << " below it";
    }
    a.PgngOrdr = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The cover frame's picture comes from its file (not its thumbnail), is laid into the cover's
// box once and kept with the cover for the paints after.
TEST(AlbumCovers, TheFrontCoverLaysTheCoverFramesOwnPictureOnceAndKeepsIt)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const COLORREF cover = RGB(200, 30, 30), photo = RGB(20, 180, 40), thumb = RGB(255, 0, 255);
    ASSERT_TRUE(WriteSolid(AlbumFile(a, ABM_FRONT_COVER), kCoverW, kCoverH, cover));
    ASSERT_TRUE(WriteSolid(shelf.Folder(0) + L"\\IMG_0.BMP", 320, 240, photo));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v->bFrontCover);
    // The frame's thumbnail is some other picture.
    SuspendMyThread(GetAlbumAnimationThread());
    FreeFrameThumb(&a, 0);
    SetFrameThumb(&a, 0, CreateDib(32, 24, 24, thumb));
    ResumeMyThread(GetAlbumAnimationThread());
    FreePtr(&v->pFrontCoverDib);
    RedrawAlbumWindow(&a, nullptr);
    // Box side 160 = 200 x 8 / 10, 20 from the cover's left, 10 above its bottom; the picture
    // 160 x 120 in its middle.
    const RECT want = {634 - kCoverW + 20, 25 + 275 + 20, 634 - kCoverW + 180, 25 + 275 + 140};
    EXPECT_EQ(v->rcCoverPhoto.left, want.left);
    EXPECT_EQ(v->rcCoverPhoto.top, want.top);
    EXPECT_EQ(v->rcCoverPhoto.right, want.right);
    EXPECT_EQ(v->rcCoverPhoto.bottom, want.bottom);
    const int cx = (want.left + want.right) / 2, cy = (want.top + want.bottom) / 2;
    EXPECT_TRUE(Near(Pixel(a.hWnd, cx, cy), photo)) << std::hex << Pixel(a.hWnd, cx, cy);
    // The cover under the box stays the cover; the opaque picture casts its shadow on it.
    EXPECT_TRUE(Near(Pixel(a.hWnd, want.left - 3, cy), cover));
    const COLORREF shade = Pixel(a.hWnd, want.right + 3, cy + 10);
    EXPECT_LT(GetRValue(shade), GetRValue(cover) - 10) << std::hex << shade;
    // Composed once: the kept cover holds the picture, and a later paint draws the same.
    const void *kept = v->pFrontCoverDib;
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(WriteSolid(shelf.Folder(0) + L"\\IMG_0.BMP", 320, 240, RGB(0, 0, 0)));
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_EQ(v->pFrontCoverDib, kept);
    EXPECT_TRUE(Near(Pixel(a.hWnd, cx, cy), photo));
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Without "@FrCvr@" the closed front cover is the bare desk: no cover, picture, title or band.
// Opening the album makes the cover files it lacks, whether its frames are read from the
// profile or already in memory.
TEST(AlbumCovers, OpeningMakesTheCoverFilesTheAlbumLacks)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    // The cover pictures come from the build's default album pack.
    wchar_t kept[MAX_PATH];
    wcscpy(kept, g.szInstallDir);
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    for (bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "frames in memory" : "frames read from the profile");
        if (inMemory) {
            ASSERT_TRUE(a.lpFrame);
        }
        ASSERT_TRUE(DeleteFileW(AlbumFile(a, ABM_FRONT_COVER).c_str()));
        ASSERT_TRUE(DeleteFileW(AlbumFile(a, ABM_SPINE_COVER).c_str()));
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        EXPECT_NE(GetFileAttributesW(AlbumFile(a, ABM_FRONT_COVER).c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesW(AlbumFile(a, ABM_SPINE_COVER).c_str()), INVALID_FILE_ATTRIBUTES);
        ABM_VIEW *v = GetAbmView(&a);
        v->bSwitchToList = 0;
        v->bRecreating = 1;  // the frames stay in memory for the second open
        DestroyWindow(a.hWnd);
        Pump(20);
    }
    wcscpy(g.szInstallDir, kept);
}

TEST(AlbumCovers, WithoutItsFrontCoverFileTheDeskIsBare)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    // The open makes the cover files an album lacks; this one goes while the window shows.
    ASSERT_TRUE(DeleteFileW(AlbumFile(a, ABM_FRONT_COVER).c_str()));
    FreePtr(&GetAbmView(&a)->pFrontCoverDib);
    RedrawAlbumWindow(&a, nullptr);
    const int w = GetDeskWidth(&a), h = GetDeskHeight(&a);
    HDC screen = GetDC(a.hWnd);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bm);
    DrawDesk(mem, &a);
    int differ = 0, seen = 0;
    RECT client;
    GetClientRect(a.hWnd, &client);
    // Below the caption buttons' row, all of the desk the window shows.
    for (int y = GetPageAreaTop(&a); y < std::min<int>(h, client.bottom); y += 7)
        for (int x = 0; x < std::min<int>(w, client.right); x += 7) {
            ++seen;
            if (!Near(GetPixel(screen, x, y), GetPixel(mem, x, y))) ++differ;
        }
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(a.hWnd, screen);
    EXPECT_GT(seen, 1000);
    EXPECT_EQ(differ, 0) << "of " << seen << " pixels";
    EXPECT_TRUE(IsRectEmpty(&GetAbmView(&a)->rcCoverPhoto));
    DestroyWindow(a.hWnd);
    Pump(20);
}

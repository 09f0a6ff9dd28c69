// A picture put into a frame is brought into view: a cover shown gives way to the spread, a
// frame on another spread turns the pages to it; an album whose frames are not loaded has its
// window opened for the picture.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumcommands/insert_file.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"

using namespace abmwtest;

TEST(AlbumInsertView, TheNewPictureIsShown)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"insertview_src"};
    const std::wstring one = source.path + L"\\one.bmp", two = source.path + L"\\two.bmp";
    ASSERT_TRUE(WriteTestPicture(one, 64, 48, 5));
    ASSERT_TRUE(WriteTestPicture(two, 64, 48, 6));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    // Into the first spread while the front cover shows: the book opens on it.
    wchar_t file[MAX_PATH];
    lstrcpynW(file, one.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 2, 0, 0, 0), 1);
    EXPECT_FALSE(GetAbmView(&a)->bFrontCover);
    EXPECT_FALSE(GetAbmView(&a)->bBackCover);
    EXPECT_EQ(a.nPageAtom, 0);
    // Into the second spread while the first shows: the pages turn to it.
    lstrcpynW(file, two.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 9, 0, 0, 0), 1);
    EXPECT_EQ(a.nFocus, 9);
    EXPECT_EQ(a.nPageAtom, GetPageTopFrame(&a, 9));
    EXPECT_NE(a.nPageAtom, 0);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A picture into a frame of the shown spread is drawn where it is at once, and nothing else of
// the window is left to paint again.
TEST(AlbumInsertView, APictureOnTheShownSpreadDrawsOnlyItsFrame)
{
    ScratchShelf shelf(12, 2);
    ABM_WND &a = shelf[1];  // six empty frames
    ScratchDir source{L"insertview_here"};
    const std::wstring one = source.path + L"\\one.bmp", two = source.path + L"\\two.bmp";
    ASSERT_TRUE(WriteTestPicture(one, 64, 48, 5));
    ASSERT_TRUE(WriteTestPicture(two, 64, 48, 6));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    wchar_t file[MAX_PATH];
    lstrcpynW(file, one.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);  // the book opens on the spread
    Pump(100);
    ASSERT_EQ(GetPageTopFrame(&a, 3), a.nPageAtom);
    const RECT pic = GetFrameImageRect(&a, 3);
    const POINT mid = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    auto pixel = [&] {
        HDC dc = GetDC(a.hWnd);
        const COLORREF c = GetPixel(dc, mid.x, mid.y);
        ReleaseDC(a.hWnd, dc);
        return c;
    };
    const COLORREF before = pixel();
    lstrcpynW(file, two.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 3, 0, 0, 0), 1);
    EXPECT_EQ(a.nFocus, 3);
    EXPECT_FALSE(GetUpdateRect(a.hWnd, nullptr, FALSE)) << "the window was not given to be painted again whole";
    EXPECT_NE(pixel(), before) << "the new picture is drawn in its frame";
    DestroyWindow(a.hWnd);
    Pump(20);
}

TEST(AlbumInsertView, AnAlbumNotInMemoryIsOpened)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    // The frames go back to the profile and out of memory, as for an album not opened.
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    ASSERT_EQ(a.lpFrame, nullptr);
    ScratchDir source{L"insertview_closed"};
    const std::wstring pic = source.path + L"\\late.bmp";
    ASSERT_TRUE(WriteTestPicture(pic, 64, 48, 7));
    wchar_t file[MAX_PATH];
    lstrcpynW(file, pic.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    ASSERT_NE(a.hWnd, nullptr) << "the window was opened";
    ASSERT_NE(a.lpFrame, nullptr);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"late.bmp");
    DestroyWindow(a.hWnd);
    Pump(20);
}

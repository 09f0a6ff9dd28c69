// A picture put into a frame is brought into view: a cover shown gives way to the spread, a
// frame on another spread turns the pages to it; an album whose frames are not loaded has its
// window opened for the picture.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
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

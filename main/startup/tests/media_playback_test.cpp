// Movies played through the library's player: the movie's first frame becomes the frame's
// picture after it played; without an album nothing else changes.
#include "main/entry/media_playback.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/test_movie.h"
#include <gtest/gtest.h>

TEST(PlayMovie, APlayedMovieLeavesItsFirstFrameAsTheFramesPicture)
{
    std::wstring dir = MakeTestDir(L"movie");
    const std::wstring movie = dir + L"\\工事記録.avi";
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 40, 30, 4, RGB(10, 150, 60)));
    HWND owner = CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);

    ABM_WND a{};
    a.nNum = 3;
    a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(3 * sizeof(ABM_FRAME)));
    ASSERT_TRUE(a.lpFrame);
    memset(a.lpFrame, 0, 3 * sizeof(ABM_FRAME));
    wcscpy(a.lpFrame[1].szFile, L"工事記録.avi");
    a.lpFrame[1].hImage = CreateDib(8, 8, 24, RGB(0, 0, 0));  // the picture the frame had

    EXPECT_EQ(PlayMovie(owner, movie.c_str(), &a, 1), 1);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(a.lpFrame[1].hImage, &w, &h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(a.lpFrame[0].hImage, nullptr);
    EXPECT_EQ(a.lpFrame[2].hImage, nullptr);

    // A frame outside the album, or no album: played, and no picture goes anywhere.
    void *kept = a.lpFrame[1].hImage;
    EXPECT_EQ(PlayMovie(owner, movie.c_str(), &a, 3), 1);
    EXPECT_EQ(PlayMovie(owner, movie.c_str(), nullptr, 0), 1);
    EXPECT_EQ(a.lpFrame[1].hImage, kept);
    EXPECT_EQ(PlayMovie(owner, (dir + L"\\none.avi").c_str(), &a, 1), 0) << "a missing movie";

    FreePtr(&a.lpFrame[1].hImage);
    FreePtr(&a.lpFrame);
    DestroyWindow(owner);
    RemoveTree(dir);
}

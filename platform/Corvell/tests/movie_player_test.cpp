// The library's movie player for real: a small movie written here is opened with its poster
// frame and played to its end, stopped by the caller's stop word or by Escape.
#include <gtest/gtest.h>
#include "platform/Corvell/media_files.h"
#include "shared/testing/test_movie.h"
#include "test_folder.h"
#include <vfw.h>

namespace {

// A window that is created but not shown, destroyed when the test leaves its scope, also after a
// failed ASSERT.
struct Owner {
    HWND hwnd = CreateWindowW(L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ~Owner() { DestroyWindow(hwnd); }
};

// Reads the first stored pixel, in the byte order blue, green, red. This fits only pictures
// without a colour table, where the pixels follow the header directly; the test movie has one
// colour all over, so the place does not matter.
COLORREF PixelOf(const void *dib)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    const BYTE *p = static_cast<const BYTE *>(dib) + h->biSize;
    return RGB(p[2], p[1], p[0]);
}

TEST(MoviePlayer, OpensWithItsFirstFrameAsPosterAndPlaysToTheEnd)
{
    TestFolder dir;
    const std::wstring movie = dir / L"現場.avi";
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 32, 24, 5, RGB(200, 40, 10)));
    Owner owner;
    void *poster = nullptr, *mov = nullptr;
    ASSERT_TRUE(PreparePlayMov(owner.hwnd, movie.c_str(), &poster, &mov, nullptr, 0));
    ASSERT_TRUE(mov);
    ASSERT_TRUE(poster);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(poster, &w, &h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(static_cast<const BITMAPINFOHEADER *>(poster)->biBitCount, 24);
    EXPECT_EQ(PixelOf(poster), RGB(200, 40, 10)) << "the first frame, not a later one";
    FreePtr(&poster);
    const DWORD start = GetTickCount();
    EXPECT_EQ(PlayMov(mov, nullptr), 1);
    EXPECT_LT(GetTickCount() - start, 5000u) << "half a second of movie ends by itself";
}

TEST(MoviePlayer, StopsForTheStopWordAndForEscape)
{
    TestFolder dir;
    const std::wstring movie = dir / L"long.avi";
    // At ten frames a second 600 frames last a minute, so a return within three seconds can only
    // come from a stop.
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 16, 16, 600, RGB(0, 0, 255)));  // a minute
    Owner owner;
    void *mov = nullptr;
    ASSERT_TRUE(PreparePlayMov(owner.hwnd, movie.c_str(), nullptr, &mov, nullptr, 0));
    // The word is set before playing starts, so PlayMov has to notice it by itself.
    volatile LONG stop = 1;
    DWORD start = GetTickCount();
    EXPECT_EQ(PlayMov(mov, &stop), 1);
    EXPECT_LT(GetTickCount() - start, 3000u);

    // Over a rectangle of the owner: still playing after 400 ms, then Escape.
    RECT over = {10, 10, 60, 50};
    ASSERT_TRUE(PreparePlayMov(owner.hwnd, movie.c_str(), nullptr, &mov, &over, 0));
    // Static, because a lambda used as a timer procedure cannot capture locals.
    static HWND s_owner;
    static bool s_playing;
    s_owner = owner.hwnd;
    s_playing = false;
    // A timer without a window calls back only while this thread dispatches messages, so PlayMov
    // must keep doing that while it plays. Killing the timer first makes it fire once.
    UINT_PTR timer = SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND w = FindWindowExW(s_owner, nullptr, L"MCIWndClass", nullptr);
        s_playing = w && SendMessageW(w, MCIWNDM_GETMODEW, 0, 0) == MCI_MODE_PLAY;
        PostMessageW(s_owner, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    start = GetTickCount();
    EXPECT_EQ(PlayMov(mov, nullptr), 1);
    // Needed when playing ended before the 400 ms were over; otherwise the timer would still be
    // pending for later tests.
    KillTimer(nullptr, timer);
    EXPECT_TRUE(s_playing);
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_FALSE(FindWindowExW(owner.hwnd, nullptr, L"MCIWndClass", nullptr)) << "the movie's window is gone";
}

TEST(MoviePlayer, WhatCannotBeOpenedGivesNothing)
{
    TestFolder dir;
    const std::wstring text = dir / L"memo.avi";
    ASSERT_TRUE(WriteBytes(text, "not a movie at all"));
    Owner owner;
    for (const std::wstring &path : {text, dir / L"missing.avi"}) {
        // Both start as 1, so the null found afterwards must have been written by the failing
        // call.
        void *poster = reinterpret_cast<void *>(1), *mov = reinterpret_cast<void *>(1);
        EXPECT_FALSE(PreparePlayMov(owner.hwnd, path.c_str(), &poster, &mov, nullptr, 0));
        EXPECT_EQ(poster, nullptr);
        EXPECT_EQ(mov, nullptr);
    }
    EXPECT_EQ(PlayMov(nullptr, nullptr), 0);
}

} // namespace

TEST(MoviePlayer, AMoviesSizeIsReadAndANonMovieHasNone)
{
    TestFolder dir;
    const std::wstring movie = dir / L"size.avi", text = dir / L"note.avi";
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 48, 36, 2, RGB(0, 128, 0)));
    // The file has the extension of a movie but only text inside, so GetMovInfo cannot answer from
    // the name.
    HANDLE h = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, "not a movie", 11, &n, nullptr);
    CloseHandle(h);
    int w = -1, hgt = -1;
    ASSERT_TRUE(GetMovInfo(movie.c_str(), &w, &hgt));
    EXPECT_EQ(w, 48);
    EXPECT_EQ(hgt, 36);
    // The width still holds 48 from the real movie; a failed call must reset it to 0.
    EXPECT_FALSE(GetMovInfo(text.c_str(), &w, &hgt));
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(GetMovInfo((dir / L"none.avi").c_str(), &w, &hgt));
}

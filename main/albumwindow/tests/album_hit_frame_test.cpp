// Which frame a press on the spread belongs to, where frames overlap.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "platform/Corvell/corvell.h"
#include <cstdlib>

using namespace abmwtest;

// Frames 0 and 1 overlap. The painter draws from the last place to the first, so frame 0 lies
// on top and takes the press; a picture the page shows through is drawn over both and takes it
// instead. Beside a letterboxed picture the page shows, so nothing is hit there, and a frame
// with flag 12 answers none over its picture.
TEST(AlbumHitFrame, TheFrameDrawnOnTopTakesThePress)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    ASSERT_EQ(a.nPageAtom, 0);
    for (int k = 0; k < 6; ++k) SetSrectEmpty(&a.lpFrame[k].rcMemo);
    SetSrect(&a.lpFrame[0].rcFrame, 100, 100, 500, 500);
    SetSrect(&a.lpFrame[1].rcFrame, 300, 300, 700, 700);
    for (int k = 2; k < 6; ++k) SetSrect(&a.lpFrame[k].rcFrame, 900, 900, 950, 950);
    RedrawAlbumWindow(&a, nullptr);
    Pump(30);
    RECT p0 = GetFrameImageRect(&a, 0), p1 = GetFrameImageRect(&a, 1), both;
    ASSERT_TRUE(IntersectRect(&both, &p0, &p1));
    const POINT overlap = {(both.left + both.right) / 2, (both.top + both.bottom) / 2};
    const POINT only1 = {p1.right - 3, p1.bottom - 3};
    int part = -1;
    EXPECT_EQ(HitTestFrame(&a, overlap, &part), 0);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(HitTestFrame(&a, only1, nullptr), 1);

    // The picture is fitted into its box: beside it the page shows.
    const POINT at = GetAbmView(&a)->ptFrame[0];
    const RECT box0 = {at.x, at.y, at.x + GetFrameWidth(&a, 0), at.y + GetFrameHeight(&a, 0)};
    POINT beside{};
    if (p0.top - box0.top > 2) beside = POINT{(p0.left + p0.right) / 2, box0.top + 1};
    else if (p0.left - box0.left > 2) beside = POINT{box0.left + 1, (p0.top + p0.bottom) / 2};
    ASSERT_NE(beside.x, 0) << "the picture fills its box";
    EXPECT_EQ(HitTestFrame(&a, beside, &part), -1);
    EXPECT_EQ(part, 0);
    // So also before the spread's pictures are made: the picture's place follows from the
    // frame's own picture, not from the whole box.
    {
        FreeAbmPageCache(&a);
        const RECT fresh = GetFrameImageRect(&a, 0);
        EXPECT_LE(std::abs(fresh.left - p0.left) + std::abs(fresh.top - p0.top), 4);
        EXPECT_LE(std::abs(fresh.right - p0.right) + std::abs(fresh.bottom - p0.bottom), 4);
        EXPECT_EQ(HitTestFrame(&a, beside, nullptr), -1);
        RedrawAlbumWindow(&a, nullptr);
        Pump(30);
    }

    // The frame at place 1 drawn with a transparent colour, over frame 0.
    ABM_LOAD_ENTRY &e = GetAbmView(&a)->load[1];
    ASSERT_EQ(e.nFrame, 1);
    ASSERT_EQ(e.bTransparentKnown, 1);
    const LONG kept = e.crTransparent;
    e.crTransparent = RGB(255, 0, 255);
    EXPECT_EQ(HitTestFrame(&a, overlap, nullptr), 1);
    e.crTransparent = kept;

    SetFrameFlag(&a.lpFrame[0], 12, TRUE);
    EXPECT_EQ(HitTestFrame(&a, overlap, nullptr), -1);
    SetFrameFlag(&a.lpFrame[0], 12, FALSE);

    // Outside the page area, on a cover: none.
    EXPECT_EQ(HitTestFrame(&a, POINT{GetPageAreaLeft(&a) - 1, overlap.y}, nullptr), -1);
    DestroyWindow(a.hWnd);
    Pump(10);
}

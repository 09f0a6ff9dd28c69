// The book model's numbers, the frame repair and the hit tests.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/startup/globals.h"

using namespace abmwtest;

namespace {

// Checks the arithmetic that turns an album's per mille rectangles and unscaled units into pixels,
// and mouse movements back into per mille, along with frame indexing, hit codes, page turning
// areas and path joining. The album tests build a MemAlbum, set fields such as nZoom, PgngOrdr or
// nPageAtom, and compare exact integers, so a changed rounding step shows up as a difference of
// one. The dpi is the global g.nDpi, which outlives a test, so the tests that change it set it
// back to 96.
struct DpiZoom {
    int dpi, zoom;
    DpiZoom(int d, int z, ABM_WND &a) : dpi(g.nDpi), zoom(a.nZoom)
    {
        g.nDpi = d;
        a.nZoom = z;
    }
};

} // namespace

TEST(AlbumGeometry, ScalingRoundsAsTheBookModelSays)
{
    MemAlbum m(6);
    struct Row {
        int dpi, zoom, units, pixels;
    } rows[] = {
        {96, 100, 15, 15}, {144, 125, 31, 58}, {96, 125, 640, 800}, {120, 100, 31, 38}, {192, 50, 465, 465},
    };
    for (const Row &r : rows) {
        g.nDpi = r.dpi;
        m.a.nZoom = r.zoom;
        EXPECT_EQ(ScaleAbmValue(&m.a, r.units), r.pixels) << r.dpi << " dpi, " << r.zoom << " %";
    }
    g.nDpi = 96;
    m.a.nZoom = 100;
    SetSrect(&m.a.lpFrame[0].rcFrame, 0, 0, 500, 1000);
    EXPECT_EQ(GetPageAreaLeft(&m.a), 15);
    EXPECT_EQ(GetFrameWidth(&m.a, 0), 305);  // 610 x 0.5 + 0.9
    // Frame extents: zoom and per mille first, dpi last.
    g.nDpi = 144;
    m.a.nZoom = 125;
    // The order matters: 381.25 + 0.9 is cut to 382, then 382 x 144 / 96 = 573. Applying the dpi
    // before the cut would give 572.
    EXPECT_EQ(GetFrameWidth(&m.a, 0), int(610 * 1.25 * 0.5 + 0.9) * 144 / 96);
    g.nDpi = 96;
}

TEST(AlbumGeometry, MirroredBookParts)
{
    MemAlbum m(6);
    m.a.PgngOrdr = 1;
    EXPECT_EQ(GetPageAreaLeft(&m.a), 15);
    EXPECT_EQ(GetPageAreaRight(&m.a), 625);
    EXPECT_EQ(GetCoverPicLeft(&m.a), 6);
    EXPECT_EQ(GetCoverPicRight(&m.a), 336);
    EXPECT_EQ(GetCoverEdgeX(&m.a), 15 + 610 / 2);
    EXPECT_EQ(GetBackCoverEdgeX(&m.a), 15);
    m.a.PgngOrdr = 0;
    EXPECT_EQ(GetCoverEdgeX(&m.a), 625);
    EXPECT_EQ(GetBackCoverEdgeX(&m.a), 320);
    // Memo rectangles are mirrored inside the page area.
    SetSrect(&m.a.lpFrame[0].rcMemo, 100, 0, 300, 100);
    m.a.PgngOrdr = 1;
    // Mirroring swaps the sides: the left edge comes from 1000 - 300 = 700 per mille and the right
    // from 1000 - 100 = 900. Both count from the page area's left, not the window's.
    EXPECT_EQ(GetFrameSubRectLeft(&m.a, 0), int(610 * 0.7 + 0.9));
    EXPECT_EQ(GetFrameSubRectRight(&m.a, 0), int(610 * 0.9 + 0.9));
}

TEST(AlbumGeometry, FrameRepairAndClamping)
{
    struct Row {
        SRECT in, out;
    } rows[] = {
        {{700, 100, 400, 300}, {333, 100, 666, 300}},   // left beyond right
        {{100, 800, 300, 200}, {100, 333, 300, 666}},   // top below bottom
        {{-300, 100, 0, 300}, {-250, 100, 50, 300}},    // outside on the left, width kept
        {{980, 100, 1200, 300}, {950, 100, 1170, 300}}, // beyond the right
        {{100, 100, 105, 300}, {100, 100, 200, 300}},   // narrower than 8 pixels
        {{100, 990, 300, 1200}, {100, 950, 300, 1160}},
    };
    for (const Row &r : rows) {
        // SetFramePositions writes the repaired rectangle back into the frame, so each row starts
        // with a new album.
        MemAlbum m(1);
        m.a.lpFrame[0].rcFrame = r.in;
        SetFramePositions(&m.a);
        const SRECT &o = m.a.lpFrame[0].rcFrame;
        EXPECT_EQ(o.left, r.out.left);
        EXPECT_EQ(o.top, r.out.top);
        EXPECT_EQ(o.right, r.out.right);
        EXPECT_EQ(o.bottom, r.out.bottom);
    }
}

TEST(AlbumGeometry, PositionsOfTheShownSpread)
{
    MemAlbum m(12);
    SetSrect(&m.a.lpFrame[6].rcFrame, 0, 0, 200, 200);
    m.a.nPageAtom = 6;
    SetFramePositions(&m.a);
    EXPECT_EQ(m.view.nFramePositions, 6);
    // ptFrame is indexed by place on the spread, not by frame number: entry 0 belongs to frame 6
    // here.
    EXPECT_EQ(m.view.ptFrame[0].x, 15);
    EXPECT_EQ(m.view.ptFrame[0].y, 31);
    m.a.PgngOrdr = 1;
    SetFramePositions(&m.a);
    // In a mirrored book the frame is measured from the right edge: 640 - 15 - 122 = 503.
    EXPECT_EQ(m.view.ptFrame[0].x, 640 - 15 - GetFrameWidth(&m.a, 6));
}

TEST(AlbumGeometry, MoreFramesOnASpreadThanTheTableHolds)
{
    MemAlbum m(200, 200);
    SetFramePositions(&m.a);
    // The position table stops at its capacity while the frame count stays 200, so code that walks
    // a spread's frames must not index ptFrame by that count alone.
    EXPECT_EQ(m.view.nFramePositions, ABM_SPREAD_MAX_FRAMES);
    EXPECT_EQ(GetPageFrameCount(&m.a, 0), 200);
}

TEST(AlbumGeometry, FrameIndexHelpers)
{
    MemAlbum m(15);  // spreads 0, 2 of 6 frames, spread 4 of 3
    // Frame numbers outside the album are accepted: 15, one past the last frame, gives the page
    // after the last spread, and a negative one gives page 0.
    EXPECT_EQ(GetFramePage(&m.a, 15), 6);
    EXPECT_EQ(GetFramePage(&m.a, -3), 0);
    EXPECT_EQ(GetPageFrameCount(&m.a, 8), 6);
    EXPECT_EQ(GetPageFrameCount(&m.a, 99), 3);
    EXPECT_EQ(GetPageTopFrame(&m.a, 10), 6);
    // End frames are exclusive: the spread of frame 7 holds frames 6 to 11.
    EXPECT_EQ(GetPageEndFrame(&m.a, 7), 12);
    // This one takes a page, not a frame; page 3 is the second page of the spread that starts at
    // page 2. Pages past the end give the frame count, 15.
    EXPECT_EQ(GetSpreadTopFrame(&m.a, 3), 6);
    EXPECT_EQ(GetSpreadTopFrame(&m.a, 8), 15);
    m.a.nPageAtom = 6;
    EXPECT_EQ(GetNextPageTopFrame(&m.a), 12);
    EXPECT_EQ(GetPrevPageLastFrame(&m.a), 5);
    m.a.nPageAtom = 12;
    EXPECT_EQ(GetNextPageTopFrame(&m.a), 15);
    // A zeroed album has no frame array and no frames per spread, and must still answer 0.
    ABM_WND none{};
    EXPECT_EQ(GetFrameWidth(&none, 0), 0);
    EXPECT_EQ(GetPageFrameCount(&none, 0), 0);
}

TEST(AlbumGeometry, WindowEdgeAndMemoHandles)
{
    MemAlbum m(6);
    struct Edge {
        int x, y, code;
    } edges[] = {{2, 2, 1}, {637, 3, 2}, {1, 478, 3}, {639, 479, 4}, {300, 4, 5}, {5, 200, 6}, {300, 475, 7},
                 {635, 200, 8}, {300, 200, 0}, {8, 8, 0}};
    for (const Edge &e : edges) EXPECT_EQ(HitTestAbmWindowEdge(&m.a, POINT{e.x, e.y}), e.code) << e.x << "," << e.y;

    SetFramePositions(&m.a);
    // The memo rectangle is relative to the page area, so its origin is added to get window
    // coordinates.
    RECT r = {GetPageAreaLeft(&m.a) + GetFrameSubRectLeft(&m.a, 1), GetPageAreaTop(&m.a) + GetFrameSubRectTop(&m.a, 1),
              0, 0};
    r.right = r.left + GetFrameSubRectWidth(&m.a, 1);
    r.bottom = r.top + GetFrameSubRectHeight(&m.a, 1);
    int f = -1;
    EXPECT_EQ(HitTestFrameHandle(&m.a, POINT{r.left + 2, r.top + 2}, &f), 1);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(HitTestFrameHandle(&m.a, POINT{r.right - 2, r.bottom - 2}, &f), 4);
    f = -1;
    EXPECT_EQ(HitTestFrameHandle(&m.a, POINT{(r.left + r.right) / 2, r.top + 3}, &f), 0);  // border, no corner
    // A return of 0 does not mean a miss: on the border f still names the frame, while inside the
    // rectangle f is left untouched.
    EXPECT_EQ(f, 1);
    f = -1;
    EXPECT_EQ(HitTestFrameHandle(&m.a, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, &f), 0);
    EXPECT_EQ(f, -1);
    m.view.bFrontCover = 1;
    EXPECT_EQ(HitTestFrameHandle(&m.a, POINT{r.left + 2, r.top + 2}, &f), 0);
}

TEST(AlbumEditing, PixelToPerMilleAndRotation)
{
    MemAlbum m(6);
    struct Move {
        int dpi, zoom, rtl, dx, dy, px, py;
    } moves[] = {
        {96, 100, 0, 61, 0, 100, 0}, {96, 200, 0, 61, 0, 50, 0}, {96, 100, 1, 61, 0, -100, 0},
        {192, 100, 0, 122, 0, 100, 0},  // a unit takes two pixels at 192 dpi
        {144, 150, 0, 0, 98, 0, 100}, {96, 100, 0, -61, -43, -100, -99},
    };
    for (const Move &r : moves) {
        g.nDpi = r.dpi;
        m.a.nZoom = r.zoom;
        m.a.PgngOrdr = r.rtl;
        POINT p = PixelsToPerMille(&m.a, r.dx, r.dy);
        EXPECT_EQ(p.x, r.px) << r.dpi << " dpi " << r.zoom << " %";
        EXPECT_EQ(p.y, r.py) << r.dpi << " dpi " << r.zoom << " %";
    }
    g.nDpi = 96;
    struct Rot {
        int sum, stored;
    } rots[] = {{-10, 350}, {88, 90}, {358, 0}, {45, 45}, {370, 10}, {-90, 270}, {-183, 180}, {719, 0}, {3, 0}};
    for (const Rot &r : rots) EXPECT_EQ(NormalizeRotation(r.sum), r.stored) << r.sum;
}

TEST(AlbumEditing, SliderAndReloadRule)
{
    MemAlbum m(60);  // 10 spreads, last page 18
    EXPECT_EQ(SliderPosToPage(&m.a, 0), 0);
    // The result is a spread's first page, which is even: half of 18 is 9, yet 10 comes back.
    EXPECT_EQ(SliderPosToPage(&m.a, 50), 10);
    EXPECT_EQ(SliderPosToPage(&m.a, 100), 18);
    m.a.PgngOrdr = 1;
    EXPECT_EQ(SliderPosToPage(&m.a, 0), 18);
    // A small difference is tolerated: 2 % (306) needs no reload, 3 % (309) does, in either
    // direction. A second value of 0 needs none.
    EXPECT_FALSE(NeedsReload(306, 300));
    EXPECT_TRUE(NeedsReload(309, 300));
    EXPECT_TRUE(NeedsReload(290, 300));
    EXPECT_FALSE(NeedsReload(300, 0));
}

TEST(AlbumEditing, CurlsAndCorners)
{
    MemAlbum m(18);
    // Both neighbours exist here, so neither curl is ruled out by the start or end of the book.
    m.a.nPageAtom = 6;  // a middle spread
    POINT nextCurl = {GetPageAreaRight(&m.a) - 3, GetPageAreaBottom(&m.a) - 3};
    POINT prevCurl = {GetPageAreaLeft(&m.a) + 3, GetPageAreaBottom(&m.a) - 3};
    EXPECT_TRUE(IsPointOnNextCurl(&m.a, nextCurl));
    EXPECT_FALSE(IsPointOnPrevCurl(&m.a, nextCurl));
    EXPECT_TRUE(IsPointOnPrevCurl(&m.a, prevCurl));
    EXPECT_TRUE(IsPointOnNextCorner(&m.a, POINT{GetPageAreaRight(&m.a) + 2, GetPageAreaTop(&m.a) + 2}));
    EXPECT_TRUE(IsPointOnPrevCorner(&m.a, POINT{GetPageAreaLeft(&m.a) - 2, GetPageAreaTop(&m.a) + 2}));
    m.a.PgngOrdr = 1;
    // The same points change roles, since a mirrored book turns forward at its left side.
    EXPECT_TRUE(IsPointOnNextCurl(&m.a, prevCurl));
    EXPECT_TRUE(IsPointOnPrevCurl(&m.a, nextCurl));
    m.a.PgngOrdr = 0;
    m.view.bBackCover = 1;
    EXPECT_FALSE(IsPointOnNextCurl(&m.a, nextCurl));
    EXPECT_FALSE(IsPointOnNextCorner(&m.a, POINT{GetPageAreaRight(&m.a) + 2, GetPageAreaTop(&m.a) + 2}));
}

TEST(AlbumServices, AppendPathPartCollapsesDoubledBackslashes)
{
    // The leading pair of a network path must survive; just the doubled backslash at the joint is
    // dropped.
    wchar_t buf[MAX_PATH] = L"\\\\server\\share\\";
    ASSERT_TRUE(AppendPathPart(buf, MAX_PATH, L"\\album"));
    EXPECT_STREQ(buf, L"\\\\server\\share\\album");
    wchar_t small[8] = L"C:\\ab";
    // The joined path needs 10 characters and a terminator, more than 8, so the call fails and
    // leaves the buffer as it was.
    EXPECT_FALSE(AppendPathPart(small, 8, L"cdef"));
    EXPECT_STREQ(small, L"C:\\ab");
}

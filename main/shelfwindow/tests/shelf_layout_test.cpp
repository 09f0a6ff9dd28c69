// The shelf's formulas and hit-test order, without a window.
#include <gtest/gtest.h>
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"

namespace {

TEST(ShelfFormulas, SpineAndBoxWidths)
{
    struct Case {
        int c, frames, width;
    } cases[] = {
        {50, 0, 40},     // an empty album is 0.8 c
        {50, 200, 70},   // 1.4 c
        {50, 6, 41},
        {39, 0, 31},
        {50, 65535, 99}, // the empty-slot width approaches 2 c
    };
    for (const Case &k : cases) EXPECT_EQ(SpineWidthForFrames(k.c, k.frames), k.width) << k.c << "/" << k.frames;
    EXPECT_EQ(ClosedBoxSpineWidth(50), 103);
    EXPECT_EQ(BoxSpineExtra(50), 5);
    EXPECT_EQ(SpineBaseForShelf(382), 39);  // a window 460 high
    EXPECT_EQ(SpineBaseForShelf(480), 50);
    EXPECT_EQ(FrameWidthForShelf(40, 480), 40);
    EXPECT_EQ(FrameWidthForShelf(40, 382), 30);  // 31 made even
}

TEST(ShelfFormulas, HitTestAreasInTheirOrder)
{
    SHELF_HIT_INPUT in = {};
    in.W = 640, in.H = 558, in.m = 20, in.Wf = 40, in.dpi = 96;
    in.nScrollPos = 10, in.nScrollMax = 300;
    in.sw = 120;
    in.nPlateW = 180, in.nPlateH = 32;
    struct Case {
        int x, y, code;
    } cases[] = {
        {300, 200, SHELF_AREA_INTERIOR},
        {300, 90, SHELF_AREA_HEADER},        // in the header above a spine: the window moves
        {100, 60, SHELF_AREA_BKS_NAME},
        {600, 60, SHELF_AREA_STD_NAME},
        {30, 10, SHELF_AREA_PLATE},
        {5, 20, SHELF_AREA_CORNER_TL},
        {635, 20, SHELF_AREA_CORNER_TR},
        {5, 550, SHELF_AREA_CORNER_BL},
        {635, 550, SHELF_AREA_CORNER_BR},
        {5, 300, SHELF_AREA_EDGE_LEFT},
        {635, 300, SHELF_AREA_EDGE_RIGHT},
        {300, 550, SHELF_AREA_BOTTOM},
        {35, 545, SHELF_AREA_ARROW_LEFT},    // m + m/2 <= x < m + 3m/2
        {595, 545, SHELF_AREA_ARROW_RIGHT},  // W - m - Wf + m/2 ...
    };
    for (const Case &k : cases) EXPECT_EQ(HitTestShelfArea(in, k.x, k.y), k.code) << k.x << "," << k.y;

    // At the left end there is no left arrow; with everything fitting no arrow at all.
    in.nScrollPos = 0;
    EXPECT_EQ(HitTestShelfArea(in, 35, 545), SHELF_AREA_BOTTOM);
    in.nScrollMax = 0;
    EXPECT_EQ(HitTestShelfArea(in, 595, 545), SHELF_AREA_BOTTOM);
    in.dwSliderTick = 1, in.nSliderX = 20, in.nSliderY = 540;
    EXPECT_EQ(HitTestShelfArea(in, 50, 545), SHELF_AREA_BOTTOM);  // no slider without scrolling

    // The shown slider comes first.
    in.nScrollMax = 300;
    EXPECT_EQ(HitTestShelfArea(in, 50, 545), SHELF_AREA_SLIDER);
}

TEST(ShelfFormulas, SliderMapsTheTrackToTheScrollRange)
{
    EXPECT_EQ(SliderPosToScroll(20, 20, 500), 0);
    EXPECT_EQ(SliderPosToScroll(24, 20, 500), 0);
    EXPECT_EQ(SliderPosToScroll(74, 20, 500), 250);
    EXPECT_EQ(SliderPosToScroll(125, 20, 500), 500);
}

TEST(ShelfFormulas, TextColourOnTheSurface)
{
    EXPECT_EQ(ShelfTextColorFor(0, 128, 200), RGB(255, 255, 183));
    EXPECT_EQ(ShelfTextColorFor(255, 129, 0), RGB(128, 254, 255));
}

// Each code shows its own row; the 2012 building-repair edition used to show the 2016 one.
TEST(ShelfFormulas, StandardShortNames)
{
    wchar_t name[260];
    ASSERT_TRUE(GetStandardShortName(28, name));
    EXPECT_STREQ(name, L"［国交省 営繕 H24］");
    ASSERT_TRUE(GetStandardShortName(1, name));
    EXPECT_STREQ(name, L"［国交省 設計 H13.8］");
    ASSERT_TRUE(GetStandardShortName(76, name));
    EXPECT_STREQ(name, L"［一般建築］");
    EXPECT_FALSE(GetStandardShortName(19, name));
    EXPECT_STREQ(name, L"");  // no row: no stale name of another bookshelf
}

} // namespace

// The page editors' grips: which grip lies under a point, and what dragging it does.
#include <gtest/gtest.h>
#include "main/composer/edit_grips.h"
#include <cmath>

namespace {

// All four edges must match exactly; there is no tolerance.
bool Same(const RECT &a, const RECT &b) { return EqualRect(&a, &b) != 0; }

// A picture, a text and an area at the same place: 200 x 160 with the middle at (200, 180).
const RECT kRect = {100, 100, 300, 260};

TEST(EditGrips, HitTestTable)
{
    // Codes 1 to 4 are the corners (top left, top right, bottom left, bottom right), 5 to 8 the
    // left, right, top and bottom sides, 9 the inside, 10 to 17 the spots beside the corners and
    // 18 to 21 those outside the sides; 0 is nothing. Only pictures have 10 to 21, and texts have
    // no side grips. The last two rows mark where a corner ends: (107, 107) is still corner 1,
    // while (108, 103) is 10, 9 or 7 depending on the kind.
    struct Case {
        POINT pt;
        int image, text, area;
    } cases[] = {
        {{95, 95}, 1, 1, 1},      {{305, 95}, 2, 2, 2},     {{95, 265}, 3, 3, 3},     {{305, 255}, 4, 4, 4},
        {{110, 95}, 10, 0, 7},    {{95, 110}, 11, 0, 5},    {{300, 110}, 12, 0, 6},   {{290, 95}, 13, 0, 7},
        {{95, 250}, 14, 0, 5},    {{110, 262}, 15, 0, 8},   {{290, 262}, 16, 0, 8},   {{300, 250}, 17, 0, 6},
        {{90, 180}, 18, 0, 0},    {{310, 180}, 19, 0, 0},   {{200, 90}, 20, 0, 0},    {{200, 270}, 21, 0, 0},
        {{200, 100}, 7, 9, 7},    {{200, 258}, 8, 9, 8},    {{102, 180}, 5, 9, 5},    {{298, 180}, 6, 9, 6},
        {{200, 180}, 9, 9, 9},    {{50, 50}, 0, 0, 0},      {{107, 107}, 1, 1, 1},    {{108, 103}, 10, 9, 7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HitTestGrip(c.pt, kRect, EOK_IMAGE), c.image) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(HitTestGrip(c.pt, kRect, EOK_TEXT), c.text) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(HitTestGrip(c.pt, kRect, EOK_CATALOG), c.area) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(HitTestGrip(c.pt, kRect, EOK_ALBUM), c.area) << c.pt.x << "," << c.pt.y;
    }
    EXPECT_EQ(HitTestGrip({200, 180}, kRect, EOK_FREE_TEXT), 0) << "free-form texts answer for themselves";
}

TEST(EditGrips, TurnAndMirrorCommands)
{
    // The index is the grip code. From 10 to 17 even codes turn clockwise and odd ones
    // counterclockwise; 18 and 19 mirror left to right, 20 and 21 top to bottom.
    const int want[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, CMD_TURN_CW, CMD_TURN_CCW, CMD_TURN_CW, CMD_TURN_CCW,
                          CMD_TURN_CW, CMD_TURN_CCW, CMD_TURN_CW, CMD_TURN_CCW, CMD_MIRROR_LR, CMD_MIRROR_LR,
                          CMD_MIRROR_TB, CMD_MIRROR_TB};
    for (int code = 0; code < 22; ++code) EXPECT_EQ(GripCommand(code), want[code]) << code;
    // A code far beyond the table must give no command.
    EXPECT_EQ(GripCommand(1004), 0);
}

TEST(EditGrips, CornerDragsKeepTheProportions)
{
    const RECT rc0 = {100, 100, 300, 200};  // 2 : 1
    // Most of these points lie off the diagonal, so the proportions hold only if the point is
    // projected before the resize.
    struct Case {
        int code;
        double x, y;
    } cases[] = {{4, 400, 200}, {4, 350, 260}, {1, 0, 0}, {1, 60, 120}, {2, 380, 20}, {3, 40, 280}};
    for (const Case &c : cases) {
        double x, y;
        ProjectOnDiagonal(c.code, rc0, c.x, c.y, &x, &y);
        POINT pt = {LONG(std::lround(x)), LONG(std::lround(y))};
        RECT r = ResizeByGrip(c.code, rc0, pt);
        const double w = r.right - r.left, h = r.bottom - r.top;
        // Guards the division below.
        ASSERT_GT(std::abs(h), 0) << c.code;
        // The tolerance covers the rounding of the projected point to whole pixels.
        EXPECT_NEAR(w / h, 2.0, 0.05) << "code " << c.code << " at " << c.x << "," << c.y;
    }
    // A side drag stretches; a grip of no corner leaves the point as it was.
    EXPECT_EQ(ResizeByGrip(6, rc0, {400, 10}).right, 400);
    EXPECT_EQ(ResizeByGrip(6, rc0, {400, 10}).top, 100);
    double x, y;
    ProjectOnDiagonal(9, rc0, 7, 8, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    ProjectOnDiagonal(1, RECT{5, 5, 5, 9}, 7, 8, &x, &y);
    EXPECT_EQ(x, 7) << "a rectangle without width has no diagonal";
}

TEST(EditGrips, MovesConfinementAndRounding)
{
    const RECT rc0 = {100, 100, 300, 200};  // wide
    EXPECT_EQ(MoveByOffset(rc0, 30, -20, false).left, 130);
    EXPECT_EQ(MoveByOffset(rc0, 30, -20, false).top, 80);
    // With Shift the larger share of the object's shape wins: 30 x 100 < 20 x 200 moves it up.
    RECT one = MoveByOffset(rc0, 30, 20, true);
    EXPECT_EQ(one.left, 100);
    EXPECT_EQ(one.top, 120);
    // The offset across is weighed by the height and the one down by the width: 50 x 100 is more
    // than 20 x 200, so only the sideways move remains.
    one = MoveByOffset(rc0, 50, 20, true);
    EXPECT_EQ(one.left, 150);
    EXPECT_EQ(one.top, 100);
    EXPECT_EQ(one.right - one.left, 200);

    // The dragged edge must stay 8 pixels short of the opposite one, so the object cannot vanish
    // or turn inside out: corner 1 may go to 300 - 8 = 292 and 200 - 8 = 192. For c2 the left
    // limit would be -50 + 8 = -42 and is clipped to 0.
    const RECT c1 = GripConfinement(1, rc0, 500, 400), c6 = GripConfinement(6, rc0, 500, 400),
               c9 = GripConfinement(9, rc0, 500, 400), c2 = GripConfinement(2, RECT{-50, 10, 600, 20}, 500, 400);
    EXPECT_TRUE(Same(c1, RECT{0, 0, 292, 192}));
    EXPECT_TRUE(Same(c6, RECT{108, 100, 500, 200}));
    EXPECT_TRUE(Same(c9, RECT{0, 0, 500, 400}));
    EXPECT_EQ(c2.left, 0) << "clipped to the surface";
    EXPECT_EQ(c2.bottom, 12);

    // Two pixels both ways still count as a click; three both ways, or four in one direction,
    // begin a drag.
    EXPECT_FALSE(PastDragThreshold({10, 10}, {12, 12}));
    EXPECT_TRUE(PastDragThreshold({10, 10}, {13, 13}));
    EXPECT_TRUE(PastDragThreshold({10, 10}, {10, 14}));

    EXPECT_EQ(ScaleFontHeight(20, 150, 100), 30);
    EXPECT_EQ(ScaleFontHeight(-21, 100, 200), -10) << "-10.5 rounds up";
    // An old size of 0 gives no ratio, so the height stays as it is.
    EXPECT_EQ(ScaleFontHeight(20, 150, 0), 20);
    // The middle (200, 150) stays in place while 200 x 100 becomes 100 x 200.
    const RECT turned = TurnRectQuarter(rc0);
    EXPECT_EQ(turned.left, 150);
    EXPECT_EQ(turned.top, 50);
    EXPECT_EQ(turned.right, 250);
    EXPECT_EQ(turned.bottom, 250);
    // Cover canvas: the turned rectangle is exactly h x w, also when w + h is odd, and turning
    // back gives the rectangle it started from.
    struct { RECT rc, want; } turns[] = {
        {{100, 100, 400, 200}, {200, 0, 300, 300}},
        {{10, 10, 11, 14}, {9, 11, 13, 12}},
        {{10, 10, 14, 11}, {11, 9, 12, 13}},
        {{0, 0, 5, 2}, {1, -1, 3, 4}},
    };
    for (const auto &t : turns) {
        const RECT r = TurnRectQuarterKeepSize(t.rc);
        EXPECT_EQ(r.left, t.want.left);
        EXPECT_EQ(r.top, t.want.top);
        EXPECT_EQ(r.right, t.want.right);
        EXPECT_EQ(r.bottom, t.want.bottom);
        EXPECT_EQ(r.right - r.left, t.rc.bottom - t.rc.top);
        EXPECT_EQ(r.bottom - r.top, t.rc.right - t.rc.left);
        const RECT back = TurnRectQuarterKeepSize(r);
        EXPECT_TRUE(EqualRect(&back, &t.rc));
    }

    // 320.5 rounds up to 321, and 321 of 641 is 500.8 per mille, so going there and back can shift
    // a value by one.
    EXPECT_EQ(PerMilleToPixel(500, 641), 321);
    EXPECT_EQ(PixelToPerMille(321, 641), 501);
    EXPECT_EQ(PixelToPerMille(5, 0), 0);
    const RECT pm = {100, 100, 333, 501}, target = {10, 20, 310, 420};
    const RECT edges = PerMilleRectToPixels(pm, target), place = PerMilleRectToPlace(pm, target);
    // The target is 300 x 400 with its corner at (10, 20): 100 per mille of 300 is 30, plus 10
    // gives 40.
    EXPECT_EQ(edges.left, 40);
    EXPECT_EQ(edges.right, 110);  // 99.9 rounds to 100
    EXPECT_EQ(place.right, 110);
    EXPECT_EQ(edges.bottom, 220);
    EXPECT_EQ(place.bottom, 60 + 160);
    // A small picture keeps its rounded size: its right edge comes from its width.
    EXPECT_EQ(PerMilleRectToPixels(RECT{1, 1, 2, 2}, target).right, 11);
    // Here the left edge (0.3) and the width (0.3) each round to 0, giving 10 + 0 + 0; rounding
    // the right edge itself (0.6) gives 11.
    EXPECT_EQ(PerMilleRectToPlace(RECT{1, 1, 2, 2}, target).right, 10);
}

} // namespace

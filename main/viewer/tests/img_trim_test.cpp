// The rubber bands on an image window, driven by the mouse messages a user's drag posts: the
// trim rectangle cuts exactly what was drawn, a corner can be grabbed again, a right press or
// Escape hands nothing out, a rectangle past the picture is cut to it, the picture scrolls
// while the pointer rests on the window's edge, and the shape band keeps its direction.
#include <gtest/gtest.h>
#include "edit_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_trim.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <thread>

using namespace viewertest;

namespace {

struct Mouse {
    UINT msg;
    int x, y;
};

class ImgTrim : public ::testing::Test, public EditFixture {
protected:
    // Posts the mouse messages, then runs the trim band over them.
    int Trim(std::vector<Mouse> moves, void **cut, RECT *rc = nullptr)
    {
        for (const Mouse &m : moves)
            if (m.msg == WM_KEYDOWN) PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
            else PostMouse(hwnd, m.msg, m.x, m.y, m.msg == WM_LBUTTONDOWN ? MK_LBUTTON : m.msg == WM_RBUTTONDOWN ? MK_RBUTTON : 0);
        RECT r{};
        const int result = TrackTrimRect(Again(), Again()->pDib, cut, &r);
        if (rc) *rc = r;
        EXPECT_EQ(GetCapture(), nullptr) << "the mouse is let go";
        return result;
    }
};

TEST_F(ImgTrim, TheCutIsExactlyTheRectangleDrawn)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    void *cut = nullptr;
    RECT rc{};
    EXPECT_EQ(Trim({{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 40, 30}, {WM_MOUSEMOVE, 50, 50}, {WM_MOUSEMOVE, 70, 80},
                    {WM_LBUTTONUP, 70, 80}, {WM_MOUSEMOVE, 55, 55}, {WM_LBUTTONDOWN, 55, 55}},
                   &cut, &rc),
              1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(SizeOf(cut).cx, 30);
    EXPECT_EQ(SizeOf(cut).cy, 50);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.bottom, 80);
    EXPECT_EQ(PixelOf(cut, 0, 0), RGB(255, 0, 0)) << "(40, 30) of the picture";
    EXPECT_EQ(PixelOf(cut, 29, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(cut, 0, 49), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(cut, 29, 49), RGB(255, 255, 255));
    FreePtr(&cut);
}

TEST_F(ImgTrim, SmallRectanglesGoNoFurtherOrOnToTheCorrection)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    void *cut = nullptr;
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 13, 13}}, &cut), 0) << "3 x 3 is too small";
    EXPECT_FALSE(cut);
    // 3 x 50 is not: the correction follows, and a press outside ends it with nothing cut.
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 13, 60}, {WM_LBUTTONDOWN, 90, 90}}, &cut), 1);
    EXPECT_FALSE(cut);
}

TEST_F(ImgTrim, AGrabbedCornerDraggedPastTheOtherCornerGivesANormalRectangle)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    void *cut = nullptr;
    RECT rc{};
    // Drawn from (40, 30) to (90, 80); the bottom-right corner grabbed and taken to (20, 10).
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 40, 30}, {WM_MOUSEMOVE, 90, 80}, {WM_LBUTTONUP, 90, 80},
                    {WM_LBUTTONDOWN, 88, 82}, {WM_MOUSEMOVE, 20, 10}, {WM_LBUTTONUP, 20, 10},
                    {WM_LBUTTONDOWN, 30, 20}},
                   &cut, &rc),
              1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.right, 40);
    EXPECT_EQ(rc.bottom, 30);
    EXPECT_EQ(SizeOf(cut).cx, 20);
    FreePtr(&cut);
}

TEST_F(ImgTrim, ARightPressOrEscapeHandsNothingOut)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    void *cut = nullptr;
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, 50, 50}, {WM_RBUTTONDOWN, 50, 50}}, &cut), 1);
    EXPECT_FALSE(cut);
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 50, 50}, {WM_KEYDOWN, 0, 0}}, &cut), 1);
    EXPECT_FALSE(cut);
    // Through the window's command: the picture stays and is not marked changed.
    for (const Mouse &m : std::vector<Mouse>{{WM_LBUTTONDOWN, 10, 10}, {WM_RBUTTONDOWN, 20, 20}})
        PostMouse(hwnd, m.msg, m.x, m.y);
    ExecImageTrim(hwnd, Again(), 0);
    EXPECT_EQ(SizeOf(Again()->pDib).cx, 100);
    EXPECT_FALSE(Again()->pUndoDib);
}

// Escape before the first press or during the drag, and a right press while correcting, end
// nothing: the band goes on to the cut.
TEST_F(ImgTrim, OnlyTheirOwnWaysEndThePhases)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    void *cut = nullptr;
    EXPECT_EQ(Trim({{WM_KEYDOWN, 0, 0}, {WM_LBUTTONDOWN, 10, 10}, {WM_KEYDOWN, 0, 0}, {WM_MOUSEMOVE, 50, 50},
                    {WM_LBUTTONUP, 50, 50}, {WM_RBUTTONDOWN, 30, 30}, {WM_LBUTTONDOWN, 30, 30}},
                   &cut),
              1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(SizeOf(cut).cx, 40);
    EXPECT_EQ(SizeOf(cut).cy, 40);
    FreePtr(&cut);
}

TEST_F(ImgTrim, ARectanglePastThePictureIsCutToItAndTheTrimCommandKeepsUndo)
{
    // The window is at least 128 wide, so the client reaches past this picture.
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    for (const Mouse &m : std::vector<Mouse>{{WM_LBUTTONDOWN, 60, 60}, {WM_MOUSEMOVE, 110, 100}, {WM_LBUTTONUP, 110, 100},
                                             {WM_LBUTTONDOWN, 70, 70}})
        PostMouse(hwnd, m.msg, m.x, m.y);
    ExecImageTrim(hwnd, Again(), 0);
    EXPECT_EQ(SizeOf(Again()->pDib).cx, 40);
    EXPECT_EQ(SizeOf(Again()->pDib).cy, 40);
    EXPECT_EQ(PixelOf(Again()->pDib, 0, 0), RGB(255, 255, 255));
    ASSERT_TRUE(Again()->pUndoDib);
    EXPECT_EQ(SizeOf(Again()->pUndoDib).cx, 100);
    // A rectangle that begins past the picture cuts nothing.
    void *cut = nullptr;
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 103, 5}, {WM_LBUTTONUP, 110, 30}, {WM_LBUTTONDOWN, 106, 10}}, &cut), 0);
    EXPECT_FALSE(cut);
}

TEST_F(ImgTrim, AtHalfZoomTheCutIsInPicturePixels)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    ZoomImageWindow(Again(), POINT{0, 0}, IMG_ZOOM_SET, 50, 0);
    void *cut = nullptr;
    EXPECT_EQ(Trim({{WM_LBUTTONDOWN, 10, 5}, {WM_LBUTTONUP, 30, 45}, {WM_LBUTTONDOWN, 20, 20}}, &cut), 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(SizeOf(cut).cx, 40) << "20 window pixels at 50 %";
    EXPECT_EQ(SizeOf(cut).cy, 80);
    EXPECT_EQ(PixelOf(cut, 0, 79), RGB(0, 0, 255)) << "picture pixel (20, 89)";
    EXPECT_EQ(PixelOf(cut, 39, 0), RGB(0, 255, 0)) << "picture pixel (59, 10)";
    FreePtr(&cut);
}

TEST_F(ImgTrim, ThePictureScrollsWhileThePointerRestsOnTheEdge)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 1400, 300, Quadrants));
    ZoomImageWindow(Again(), POINT{0, 0}, IMG_ZOOM_SET, 100, 0);
    IMG_WND *rec = Again();
    ASSERT_GT(rec->nHScrollMax, 0) << "a picture wider than the window scrolls";
    const int range = rec->nHScrollMax;
    const SIZE c = GetImgClientSize(rec);
    const int edge = c.cx - 1;
    POINT screen{edge, 90};
    ClientToScreen(hwnd, &screen);
    PostMouse(hwnd, WM_LBUTTONDOWN, 10, 50);
    // The user holds the pointer on the last column until the picture stops scrolling.
    const HWND w = hwnd;
    std::thread hand([&] {
        for (int i = 0; i < 500; ++i) {
            SetCursorPos(screen.x, screen.y);
            IMG_WND *r = nullptr;
            if (FindImageWndRec(w, &r) && r->nHScrollPos >= range) break;
            PostMouse(w, WM_MOUSEMOVE, edge, 90);
            Sleep(20);
        }
        PostMouse(w, WM_LBUTTONUP, edge, 90);
        PostMouse(w, WM_LBUTTONDOWN, edge - 20, 70);
    });
    void *cut = nullptr;
    RECT rc{};
    const int result = TrackTrimRect(Again(), Again()->pDib, &cut, &rc);
    hand.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Again()->nHScrollPos, range) << "scrolled to the end";
    EXPECT_EQ(rc.left, 10) << "the anchor stays on its picture point";
    EXPECT_EQ(rc.right, edge + range);
    ASSERT_TRUE(cut);
    EXPECT_EQ(SizeOf(cut).cx, edge + range - 10);
    FreePtr(&cut);
}

TEST_F(ImgTrim, TheShapeBandKeepsTheDirectionAndTakesAThinLineNearIt)
{
    ASSERT_TRUE(OpenPicture(L"q.png", 100, 100, Quadrants));
    // A line drawn right to left, then confirmed by a click 8 pixels beside it.
    for (const Mouse &m : std::vector<Mouse>{{WM_LBUTTONDOWN, 90, 40}, {WM_MOUSEMOVE, 20, 40}, {WM_LBUTTONUP, 20, 40},
                                             {WM_LBUTTONDOWN, 55, 48}})
        PostMouse(hwnd, m.msg, m.x, m.y);
    RECT rc{};
    EXPECT_EQ(TrackShapeRect(Again(), Again()->pDib, &rc, 4), 1);
    EXPECT_EQ(rc.left, 90);
    EXPECT_EQ(rc.top, 40);
    EXPECT_EQ(rc.right, 20);
    EXPECT_EQ(rc.bottom, 40);
    // A press farther from the thin line gives up.
    for (const Mouse &m : std::vector<Mouse>{{WM_LBUTTONDOWN, 90, 40}, {WM_LBUTTONUP, 20, 40}, {WM_LBUTTONDOWN, 55, 60}})
        PostMouse(hwnd, m.msg, m.x, m.y);
    EXPECT_EQ(TrackShapeRect(Again(), Again()->pDib, &rc, 4), 0);
}

TEST_F(ImgTrim, OutlinesInvertSoTheSecondDrawingErasesThem)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 100, 100, Grey100));
    const Shot before = ClientShot(hwnd);
    const RECT r{10, 10, 80, 70};
    for (int kind : {0, 4, 5, 6}) {
        if (kind) DrawShapeOutline(hwnd, Again(), r, kind);
        else DrawTrimOutline(hwnd, Again(), r, TRUE);
        const Shot drawn = ClientShot(hwnd);
        EXPECT_NE(drawn.px, before.px) << kind;
        // The frames start at the corner; the line's points fall on pixels twice in places
        // (inverted back), which makes it dotted.
        if (kind != 4) {
            EXPECT_EQ(drawn.At(10, 10), RGB(155, 155, 155)) << "inverted grey, kind " << kind;
        }
        if (kind) DrawShapeOutline(hwnd, Again(), r, kind);
        else DrawTrimOutline(hwnd, Again(), r, TRUE);
        EXPECT_EQ(ClientShot(hwnd).px, before.px) << kind;
    }
}

} // namespace

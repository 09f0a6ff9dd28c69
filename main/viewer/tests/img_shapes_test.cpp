// Shapes on an image window: the settings dialog and its memory for the run, the box a line
// keeps for its arrow heads, the zoom taken back to picture pixels, the arrow at the end where
// the drag began, and the whole tool from its dialog through the rubber band to a new item.
#include <gtest/gtest.h>
#include "edit_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_shapes.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <commctrl.h>

using namespace viewertest;

namespace {

class ImgShapes : public ::testing::Test, public EditFixture {
protected:
    const COMPOSED_ITEM &Last() { return Again()->pItems[Again()->nItemNum - 1]; }
    LONG W(const RECT &r) { return r.right - r.left; }
    LONG H(const RECT &r) { return r.bottom - r.top; }
};

TEST_F(ImgShapes, TheBoxOfALineKeepsRoomForItsArrowHeadsAndThePen)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 300, 200, Grey100));
    struct Case {
        const char *what;
        int shape, width, zoom;
        RECT drag;             // zoomed picture coordinates
        LONG w, h, left, top;  // the item in picture pixels
    } cases[] = {
        {"a horizontal line 8 wide", 4, 8, 100, {20, 100, 120, 100}, 108, 38, 16, 81},
        {"a thin horizontal line", 4, 0, 100, {20, 100, 120, 100}, 100, 30, 20, 85},
        {"a rectangle at 50 %", 6, 2, 50, {20, 20, 120, 70}, 200, 100, 40, 40},
        {"an ellipse drawn upwards to the left", 5, 0, 100, {150, 120, 50, 40}, 100, 80, 50, 40},
    };
    for (const Case &c : cases) {
        ZoomImageWindow(Again(), POINT{0, 0}, IMG_ZOOM_SET, c.zoom, 0);
        const int before = Again()->nItemNum;
        ASSERT_EQ(AddShapeItem(hwnd, Again(), c.shape, PS_INSIDEFRAME, c.width, RGB(255, 0, 0), 0, c.drag), 1) << c.what;
        ASSERT_EQ(Again()->nItemNum, before + 1) << c.what;
        const RECT r = Last().rcItem;
        EXPECT_EQ(W(r), c.w) << c.what;
        EXPECT_EQ(H(r), c.h) << c.what;
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.top, c.top) << c.what;
        EXPECT_EQ(SizeOf(Last().pItemDib).cx, c.w) << c.what;
        EXPECT_EQ(Last().crTransparent, LONG(GetSysColor(COLOR_BTNFACE))) << c.what;
        EXPECT_EQ(Last().nTransparency, 0);
    }
    EXPECT_TRUE(Again()->pUndoDib) << "a shape marks the picture changed";
    // A line of no length has nothing to draw.
    EXPECT_EQ(AddShapeItem(hwnd, Again(), 4, PS_INSIDEFRAME, 0, 0, 3, RECT{40, 40, 40, 40}), 0);
}

TEST_F(ImgShapes, ALineDrawnRightToLeftHasItsStartArrowOnTheRight)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 300, 200, Grey100));
    ASSERT_EQ(AddShapeItem(hwnd, Again(), 4, PS_INSIDEFRAME, 0, RGB(0, 0, 255), 1, RECT{250, 100, 50, 100}), 1);
    const COMPOSED_ITEM &it = Last();
    const LONG lineRow = 100 - it.rcItem.top;
    // Pen pixels off the line's row lie within 30 pixels of the right end only.
    int nearRight = 0, elsewhere = 0;
    const SIZE s = SizeOf(it.pItemDib);
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            if (y >= lineRow - 1 && y <= lineRow + 1) continue;
            if (PixelOf(it.pItemDib, x, y) != RGB(0, 0, 255)) continue;
            if (x >= 250 - it.rcItem.left - 30) ++nearRight;
            else ++elsewhere;
        }
    EXPECT_GT(nearRight, 20);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ImgShapes, TheDialogRemembersTheChoicesAndTheToolAddsTheShapeDragged)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 300, 200, Grey100));
    bool firstUse = false, arrowsOff = false, arrowsBack = false;
    {
        DialogSteps steps({{L"図形描画", [&](HWND dlg) {
            firstUse = IsDlgButtonChecked(dlg, 31111) == BST_CHECKED && IsDlgButtonChecked(dlg, 31141) == BST_CHECKED &&
                       SendDlgItemMessageW(dlg, 31131, TBM_GETPOS, 0, 0) == 0 &&
                       IsDlgButtonChecked(dlg, 31122) == BST_UNCHECKED && IsDlgButtonChecked(dlg, 31123) == BST_UNCHECKED;
            Click(dlg, 31123);
            Click(dlg, 31112);
            arrowsOff = !IsWindowEnabled(GetDlgItem(dlg, 31122)) && !IsWindowEnabled(GetDlgItem(dlg, 31123));
            Click(dlg, 31111);
            arrowsBack = IsWindowEnabled(GetDlgItem(dlg, 31123)) && IsDlgButtonChecked(dlg, 31123) == BST_CHECKED;
            Click(dlg, 31145);
            Click(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(DrawShapeCmdProc(hwnd, Again()), 0);
    }
    EXPECT_TRUE(firstUse);
    EXPECT_TRUE(arrowsOff);
    EXPECT_TRUE(arrowsBack);
    EXPECT_EQ(Again()->nItemNum, 0) << "a cancelled dialog adds nothing";
    EXPECT_EQ(g_shapeSetting.crPen, RGB(255, 0, 0)) << "choices stay after Cancel";
    EXPECT_EQ(g_shapeSetting.nArrow, 2);

    bool secondUse = false;
    {
        DialogSteps steps({{L"図形描画", [&](HWND dlg) {
            secondUse = IsDlgButtonChecked(dlg, 31145) == BST_CHECKED && IsDlgButtonChecked(dlg, 31123) == BST_CHECKED;
            Click(dlg, 31113);
            HWND bar = GetDlgItem(dlg, 31131);
            SendMessageW(bar, TBM_SETPOS, TRUE, 2);
            SendMessageW(dlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 2), LPARAM(bar));
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            // The rectangle then dragged over the picture and confirmed inside.
            PostMouse(hwnd, WM_LBUTTONDOWN, 30, 40, MK_LBUTTON);
            PostMouse(hwnd, WM_MOUSEMOVE, 130, 90);
            PostMouse(hwnd, WM_LBUTTONUP, 130, 90);
            PostMouse(hwnd, WM_LBUTTONDOWN, 80, 60, MK_LBUTTON);
        }}});
        EXPECT_EQ(DrawShapeCmdProc(hwnd, Again()), 1);
    }
    EXPECT_TRUE(secondUse);
    EXPECT_EQ(g_shapeSetting.nPenWidth, 4);
    ASSERT_EQ(Again()->nItemNum, 1);
    const COMPOSED_ITEM &it = Last();
    EXPECT_EQ(it.rcItem.left, 30);
    EXPECT_EQ(it.rcItem.right, 130);
    EXPECT_EQ(PixelOf(it.pItemDib, 50, 1), RGB(255, 0, 0)) << "the rectangle's red frame, 4 pixels wide inside";
    EXPECT_EQ(PixelOf(it.pItemDib, 50, 3), RGB(255, 0, 0));
    EXPECT_NE(PixelOf(it.pItemDib, 50, 5), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(it.pItemDib, 50, 25), GetSysColor(COLOR_BTNFACE)) << "its inside is the transparent colour";
}

} // namespace

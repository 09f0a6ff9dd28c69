// The composer's picture page: filled from a file, a folder or an album, edited with the mouse
// in the page view, and its view commands.
#include <gtest/gtest.h>
#include "composer_fixture.h"
#include "main/startup/tests/dialog_steps.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/message_boxes.h"

using namespace pctest;

namespace {

// Tells pictures apart by their pixel width, since their index changes with the stacking order. A
// quarter turn exchanges width and height, so a 300 x 200 picture then reports 200.
int ImageWidth(int i)
{
    int w = 0, h = 0;
    GetDibSize(Pc().lpImage[i].lpDib, &w, &h);
    return w;
}

// Positions are in thousandths of the page, so 500 is its middle whatever the size of the view.
TEST(ComposerPage, OnePictureAndItsMemoFillTheUpperHalfAndTheTextBelow)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"site.bmp";
    ASSERT_TRUE(WritePicture(pic, 300, 200, RGB(30, 90, 200)));
    // The memo is found by its name: site.txt beside site.bmp.
    ASSERT_TRUE(WriteText(env.dir / L"site.txt", L"現場の様子\r\n２行目"));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    ASSERT_EQ(Pc().nImage, 1);
    ASSERT_EQ(Pc().nText, 1);
    const RECT img = Pc().lpImage[0].rc;
    // One thousandth beyond the half is allowed for rounding.
    EXPECT_LE(img.bottom, 501) << "the upper half";
    EXPECT_NEAR((img.left + img.right) / 2, 500, 2);
    EXPECT_NEAR(Pc().lpText[0].rc.left, 50, 1) << "the left margin";
    EXPECT_NEAR(Pc().lpText[0].rc.top, 550, 1) << "just below the middle";
    EXPECT_STREQ(Pc().lpText[0].lpText, L"現場の様子\r\n２行目");
    Pump(50);
    EXPECT_EQ(Pc().nOrientation, 0) << "a page with a text stays portrait";
    // The memo's two lines are drawn below the picture, and the picture in its colour.
    const int w = 300, h = 414;
    const auto px = PagePixels(w, h);
    // Counts pixels in two bands of the 414 rows. Text is sought in rows 227 to 288, as its top at
    // 550 thousandths falls on row 227; the picture is sought down the middle column in rows 41 to
    // 164. The pixels lie row by row, hence y * w + x.
    int dark = 0, blue = 0;
    for (int y = h * 55 / 100; y < h * 70 / 100; ++y)
        for (int x = 0; x < w; ++x) dark += GetRValue(px[size_t(y) * w + x]) < 100;
    for (int y = h / 10; y < h * 4 / 10; ++y) blue += px[size_t(y) * w + w / 2] == RGB(30, 90, 200);
    EXPECT_GT(dark, 20);
    EXPECT_GT(blue, 10);
}

// The counterpart of the test above: without a text, a single wide picture makes the page turn by
// itself.
TEST(ComposerPage, OneWidePictureWithoutMemoTurnsThePageLandscape)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"wide.bmp";
    ASSERT_TRUE(WritePicture(pic, 400, 200, RGB(200, 60, 60)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    // Taken before the pump, which gives the page time to turn.
    const RECT before = ViewRect(Pc().lpImage[0].rc);
    Pump(100);
    EXPECT_EQ(Pc().nOrientation, 1);
    EXPECT_EQ(Pc().nText, 0);
    EXPECT_GT(PcViewWidth(), PcViewHeight());
    // Turned, the picture keeps its size in view pixels; turned back, its thousandths.
    const RECT after = ViewRect(Pc().lpImage[0].rc);
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 3);
    const RECT pm = Pc().lpImage[0].rc;
    // To portrait and back again. Both turns convert the rectangle in whole numbers, so up to two
    // thousandths may be lost.
    TurnPcPage(0);
    TurnPcPage(1);
    EXPECT_NEAR(Pc().lpImage[0].rc.left, pm.left, 2);
    EXPECT_NEAR(Pc().lpImage[0].rc.right, pm.right, 2);
}

// Printed, a picture with a transparent colour leaves the page showing where it is transparent:
// the printer's page cannot be read back, so it is recorded as a metafile here and played.
TEST(ComposerPage, APrintedPictureLeavesItsTransparentColourOut)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"stamp.bmp";
    ASSERT_TRUE(WritePicture(pic, 300, 200, RGB(30, 90, 200)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    ASSERT_EQ(Pc().nImage, 1);
    // The transparent colour is the picture's one colour, so nothing of the picture should remain.
    Pc().lpImage[0].crTransparent = LONG(RGB(30, 90, 200));
    const int w = 300, h = 414;
    const RECT all = {0, 0, w, h};
    // Without a file name the metafile is kept in memory.
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(rec);
    // A yellow page, so that what shows through can be told from the picture's blue and from the
    // black of the bitmap it is played on.
    DrawRect(rec, 0, 0, w, h, RGB(255, 255, 0));
    RenderPcObjects(rec, &all, PCR_PRINTER);
    // Closing ends the recording and uses up the device context; only the handle returned here can
    // be played.
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    ASSERT_TRUE(emf);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory context, which starts with a
    // monochrome bitmap and would yield another one.
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    DrawRect(mem, 0, 0, w, h, RGB(0, 0, 0));
    PlayEnhMetaFile(mem, emf, &all);
    DeleteEnhMetaFile(emf);
    const RECT img = ViewRect(Pc().lpImage[0].rc);
    // Scales the picture's centre from view pixels to the bitmap: in a view 600 wide, a picture
    // from 100 to 500 gives 300 * 600 / 2 / 600 = 150.
    const int cx = w * (img.left + img.right) / 2 / PcViewWidth(), cy = h * (img.top + img.bottom) / 2 / PcViewHeight();
    const COLORREF middle = GetPixel(mem, cx, cy);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EXPECT_NE(middle, RGB(30, 90, 200));
    EXPECT_TRUE(middle == RGB(255, 255, 255) || middle == RGB(255, 255, 0)) << std::hex << middle
        << ": the page (or what lay below it) shows through the transparent colour";
}

// The same three pictures are opened from two places. Under the program's temporary folder they
// are used up by opening; in a folder of the user's they must still be there afterwards.
TEST(ComposerPage, AFolderSourceCascadesAndOnlyTheProgramsTemporaryFolderIsEmptied)
{
    ComposerEnv env;
    struct Case {
        std::wstring folder;
        bool consumed;
    } cases[] = {{env.temp + L"\\export1", true}, {env.dir / L"user_pictures", false}};
    for (const Case &c : cases) {
        CreateDirectoryW(c.folder.c_str(), nullptr);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(WritePicture(c.folder + L"\\p" + std::to_wstring(i) + L".bmp", 200, 150, RGB(50 * i, 100, 200)));
        ASSERT_TRUE(Open(c.folder.c_str(), nullptr, PCK_PICTURES));
        ASSERT_EQ(Pc().nImage, 3);
        for (int i = 1; i < 3; ++i) {
            EXPECT_GT(Pc().lpImage[i].rc.left, Pc().lpImage[i - 1].rc.left) << "cascades right";
            EXPECT_GT(Pc().lpImage[i].rc.top, Pc().lpImage[i - 1].rc.top) << "and down";
        }
        // Both sides are truth values: p0.bmp has to exist exactly when the folder is not one to
        // be consumed. The pictures on the page were counted before this, so they do not depend on
        // the files staying.
        EXPECT_EQ(CheckFileExistence((c.folder + L"\\p0.bmp").c_str()) == 1, !c.consumed) << c.folder.c_str();
        EXPECT_EQ(Pc().szSource[0], 0);
        // The composer's state is global, so it is closed before the next folder is opened.
        ComposerEnv::Close();
    }
}

TEST(ComposerPage, NoSourceNoComposerAndNoMessage)
{
    ComposerEnv env;
    // In place before the call, so that an unexpected message box would be answered and counted
    // instead of stopping the test.
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_FALSE(Open((env.dir / L"gone.bmp").c_str(), nullptr, PCK_PICTURES));
    EXPECT_EQ(GetPcState(), nullptr);
    EXPECT_TRUE(boxes.Finish().empty());
}

// A portrait page with two pictures: index 0 is a blue one of 300 x 200 pixels, behind, and index
// 1 a red one of 100 x 100, in front. The base class closes the composer at the end of the test.
struct TwoPictures : ComposerEnv {
    TwoPictures()
    {
        const std::wstring a = dir / L"a.bmp";
        WritePicture(a, 300, 200, RGB(0, 0, 255));
        Open(a.c_str(), nullptr, PCK_PICTURES);
        Pump(60);  // the landscape turn
        // Comes after the pump, or the page's own turn to landscape could still arrive and undo
        // this one.
        TurnPcPage(0);
        PC_IMAGE second = {CreateDib(100, 100, 24, RGB(255, 0, 0)), {100, 100, 300, 250}, -1, 0, 0, nullptr};
        AppendPcImage(second);
        // Set last, because turning the page recomputes the rectangles. Blue spans 400 to 800
        // across and 500 to 700 down, red 100 to 300 and 100 to 250; they do not overlap, so a
        // press at either centre is unambiguous.
        Pc().lpImage[0].rc = RECT{400, 500, 800, 700};
    }
    // Worked out from the current rectangle, so it follows a picture that has moved. The index is
    // a place in the stacking order and may name another picture after a press.
    POINT Centre(int i) const
    {
        const RECT r = ViewRect(Pc().lpImage[i].rc);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST(ComposerPage, APressBringsAPictureForwardAndASmallDragMovesNothing)
{
    TwoPictures t;
    ASSERT_EQ(Pc().nImage, 2);
    // The first picture's part that the second does not cover.
    const RECT r0 = ViewRect(Pc().lpImage[0].rc);
    // Well inside the corner: a press 2 pixels from it would take hold of the corner and resize.
    const POINT at = {r0.right - 20, r0.bottom - 20};
    const RECT before = Pc().lpImage[0].rc;
    Drag(at, POINT{at.x + 2, at.y + 1});
    ASSERT_EQ(Pc().nImage, 2);
    // The blue picture has moved from index 0 to 1, which leaves the red one at 0 for the second
    // half of the test.
    EXPECT_EQ(ImageWidth(1), 300) << "the pressed picture comes to the front";
    EXPECT_TRUE(EqualRect(&Pc().lpImage[1].rc, &before)) << "a drag under 4 pixels moves nothing";
    // A background picture keeps its place in the order.
    Pc().lpImage[0].bBackground = 1;
    // A press and release at one point, which would bring an ordinary picture forward.
    Drag(t.Centre(0), t.Centre(0));
    EXPECT_EQ(ImageWidth(0), 100) << "the red background square stays behind";
}

// A chain of drags on the same picture, each starting from the rectangle the one before has left;
// the undo at the end depends on that order.
TEST(ComposerPage, MovingResizingAndTheUndo)
{
    TwoPictures t;
    const int VW = PcViewWidth(), VH = PcViewHeight();
    const RECT start = Pc().lpImage[1].rc;  // the red square, on top
    Drag(t.Centre(1), POINT{t.Centre(1).x + 40, t.Centre(1).y + 30});
    const RECT moved = Pc().lpImage[1].rc;
    // View pixels become thousandths: in a view 500 wide, 40 pixels are 80.
    EXPECT_NEAR(moved.left - start.left, 40 * 1000 / VW, 2);
    EXPECT_NEAR(moved.top - start.top, 30 * 1000 / VH, 2);
    EXPECT_EQ(moved.right - moved.left, start.right - start.left);
    // With Shift held a move keeps to the axis of the larger share.
    const RECT s2 = Pc().lpImage[1].rc;
    // Drag reports just the left button, so Shift is set in this thread's key table, where the
    // high bit (0x80) means held. It is cleared right after the drag, or the later ones would be
    // constrained as well.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    // 50 pixels across against 8 down: the horizontal share is larger, so the vertical one must be
    // dropped.
    Drag(t.Centre(1), POINT{t.Centre(1).x + 50, t.Centre(1).y + 8});
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_GT(Pc().lpImage[1].rc.left, s2.left);
    EXPECT_EQ(Pc().lpImage[1].rc.top, s2.top);
    // The bottom-right corner keeps the proportions; a side stretches.
    const RECT r = ViewRect(Pc().lpImage[1].rc);
    const double ratio = double(Pc().lpImage[1].rc.right - Pc().lpImage[1].rc.left) /
                         (Pc().lpImage[1].rc.bottom - Pc().lpImage[1].rc.top);
    // The pointer moves 62 pixels across but 12 down. Such an uneven pull would distort the
    // picture if the corner did not hold its proportions.
    Drag(POINT{r.right - 2, r.bottom - 2}, POINT{r.right + 60, r.bottom + 10});
    const RECT big = Pc().lpImage[1].rc;
    EXPECT_GT(big.right - big.left, r.right - r.left);
    EXPECT_NEAR(double(big.right - big.left) / (big.bottom - big.top), ratio, 0.05);
    const RECT r2 = ViewRect(big);
    // Takes the right side at half its height. The 30 pixels of downward drift must have no
    // effect.
    Drag(POINT{r2.right - 2, (r2.top + r2.bottom) / 2}, POINT{r2.right + 40, (r2.top + r2.bottom) / 2 + 30});
    EXPECT_EQ(Pc().lpImage[1].rc.top, big.top) << "a side keeps the other edges";
    EXPECT_GT(Pc().lpImage[1].rc.right, big.right);
    // The undo puts back the rectangle before the last drag, once.
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_UNDO, 0);
    // "big" is the rectangle between the corner drag and the side drag, so a match shows that just
    // the last drag was taken back.
    EXPECT_TRUE(EqualRect(&Pc().lpImage[1].rc, &big));
    // An empty undo rectangle means there is nothing more to put back.
    EXPECT_TRUE(IsRectEmpty(&Pc().rcImageUndo));
}

TEST(ComposerPage, APictureDraggedOffThePageComesBackToItsMiddle)
{
    TwoPictures t;
    Pc().lpImage[1].rc = RECT{800, 400, 900, 500};
    const POINT c = t.Centre(1);
    // A fifth of the view is 200 thousandths, which takes the picture from 800..900 to 1000..1100,
    // wholly beyond the right edge.
    Drag(c, POINT{c.x + PcViewWidth() / 5, c.y});
    const RECT &r = Pc().lpImage[1].rc;
    // Centred at its width of 100: (1000 - 100) / 2 = 450.
    EXPECT_EQ(r.left, 450) << "back in the middle";
    EXPECT_EQ(r.right - r.left, 100) << "at its size";
}

// The commands find their picture through ptClick, so the point is moved whenever the picture has
// gone elsewhere.
TEST(ComposerPage, GripsTurnAndMirrorPicturesAndTheCommandsPlaceAndOrderThem)
{
    TwoPictures t;
    const RECT r = ViewRect(Pc().lpImage[0].rc);  // the blue 300 x 200 picture, behind
    // The turn square beside the top-left corner: the picture comes forward and turns.
    SendMessageW(Pc().hwndView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 10, r.top - 6));
    Pump(30);
    ASSERT_EQ(Pc().nImage, 2);
    int w = 0, h = 0;
    // Reads the size of the bitmap itself, which shows that the pixels were turned and not just
    // the rectangle. The index is 1 because the press brought the picture forward.
    GetDibSize(Pc().lpImage[1].lpDib, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    const RECT turned = ViewRect(Pc().lpImage[1].rc);
    // Compared in view pixels: a thousandth of the width and one of the height differ in length on
    // a page that is not square.
    EXPECT_NEAR(turned.right - turned.left, r.bottom - r.top, 2) << "width and height exchange";
    EXPECT_NEAR((turned.left + turned.right) / 2, (r.left + r.right) / 2, 2) << "about the centre";
    // Commands act on the picture under the click point.
    Pc().ptClick = POINT{(turned.left + turned.right) / 2, (turned.top + turned.bottom) / 2};
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_TOP_LEFT, 0);
    EXPECT_EQ(Pc().lpImage[1].rc.left, 0);
    EXPECT_EQ(Pc().lpImage[1].rc.top, 0);
    // The picture now sits in the top-left corner, where the previous click point may miss it.
    Pc().ptClick = POINT{2, 2};
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_FIT_OUTSIDE, 0);
    const RECT fit = Pc().lpImage[1].rc;
    EXPECT_LE(fit.left, 0);
    EXPECT_LE(fit.top, 0);
    EXPECT_GE(fit.right, 1000);
    EXPECT_GE(fit.bottom, 1000) << "covers the page";
    Pc().ptClick = POINT{PcViewWidth() / 2, PcViewHeight() / 2};
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_FORWARD, 0);
    // Width 200 is the turned blue picture, still at index 1. Sending it to the back then puts it
    // at 0 and the red one at 1.
    EXPECT_EQ(ImageWidth(1), 200) << "the front-most picture cannot move forward";
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_TO_BACK, 0);
    EXPECT_EQ(ImageWidth(0), 200);
    // A picture turned near the page's edge keeps a strip of it on the page.
    Pc().lpImage[1].rc = RECT{960, 960, 1100, 1010};
    Pc().ptClick = POINT{PcViewWidth() - 2, PcViewHeight() - 2};
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_MIRROR_LR, 0);
    // A left or top edge of at most 950 leaves 50 thousandths of the page for the picture to be
    // seen and caught with the mouse.
    EXPECT_LE(Pc().lpImage[1].rc.left, 950);
    EXPECT_LE(Pc().lpImage[1].rc.top, 950);
    SendMessageW(Pc().hwndView, WM_COMMAND, PCV_DELETE_IMAGE, 0);
    EXPECT_EQ(Pc().nImage, 1);
}

TEST(ComposerPage, TextsAddedEditedScaledAndDeleted)
{
    ComposerEnv env;
    ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
    // In view pixels; the new text's top-left corner is this point converted to thousandths.
    Pc().ptClick = POINT{40, 60};
    {
        // Registered before the command is sent, because SendMessageW does not return until the
        // dialog has closed.
        DialogSteps steps({{L"テキストを入力", [](HWND d) {
                                SetDlgItemTextW(d, 13620, L"年賀状\r\n二行目");
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        SendMessageW(Pc().hwndView, WM_COMMAND, PCV_ENTER_TEXT, 0);
    }
    ASSERT_EQ(Pc().nText, 1);
    const int VW = PcViewWidth(), VH = PcViewHeight();
    EXPECT_EQ(Pc().lpText[0].rc.left, 40 * 1000 / VW);
    EXPECT_EQ(Pc().lpText[0].rc.top, 60 * 1000 / VH);
    RedrawPcViewNow();  // the box follows the measured text
    const RECT box = Pc().lpText[0].rc;
    EXPECT_GT(box.right, box.left);
    EXPECT_GT(box.bottom, box.top);
    // The bottom-right corner scales the font.
    const int h0 = Pc().lpText[0].lf.lfHeight;
    const RECT r = ViewRect(box);
    // Pulls the corner outwards by the box's own width and height, which doubles the box and
    // should double the font.
    Drag(POINT{r.right - 2, r.bottom - 2}, POINT{r.right + (r.right - r.left), r.bottom + (r.bottom - r.top)});
    // A ratio of heights, so it holds whether lfHeight is positive or negative. The tolerance
    // allows for the 2-pixel grip offset and for whole font sizes.
    EXPECT_NEAR(double(Pc().lpText[0].lf.lfHeight) / h0, 2.0, 0.3);
    // Emptied in the edit dialog, the text goes.
    const RECT r2 = ViewRect(Pc().lpText[0].rc);
    // Read again after the scaling, then 3 pixels inside the corner so that the click surely lies
    // on the text.
    Pc().ptClick = POINT{r2.left + 3, r2.top + 3};
    {
        DialogSteps steps({{L"テキストを編集", [](HWND d) {
                                SetDlgItemTextW(d, 13620, L"");
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        SendMessageW(Pc().hwndView, WM_COMMAND, PCV_EDIT_TEXT, 0);
    }
    EXPECT_EQ(Pc().nText, 0);
}

// Both cases run in one composer. The first adds a text; the second must add none and still end
// the guide mode.
TEST(ComposerPage, TwoGuidesMakeAFreeFormTextAndShortOnesCancelIt)
{
    ComposerEnv env;
    ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
    HWND view = Pc().hwndView;
    // Draws one guide line. The moves and the release are posted before the press is sent, because
    // the press starts a loop that takes them from the queue; in the other order it would find
    // nothing to read.
    auto guide = [&](int y0, int points) {
        // The real pointer is put at the start as well, which takes screen coordinates.
        POINT s = {20, y0};
        ClientToScreen(view, &s);
        SetCursorPos(s.x, s.y);
        // Eight points give seven moves and then the release at x = 20 + 8 * 15 = 140; two points
        // give a single move, which is too short for a guide.
        for (int i = 1; i < points; ++i) PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20 + i * 15, y0 + i));
        PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(20 + points * 15, y0 + points));
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y0));
    };
    struct Case {
        int points;
        // A running total: the short second guide cancels its text, so the count stays at 1.
        int made;
    } cases[] = {{8, 1}, {2, 1}};  // the texts made so far
    for (const Case &c : cases) {
        {
            // Starting a free-form text shows a message box, which has to be answered before the
            // call can return.
            testing_util::BoxAnswerer boxes(IDOK);  // "draw two lines with the mouse"
            LOGFONTW lf = {};
            lf.lfHeight = 20;
            StartPcFxText(L"自由型", lf, RGB(0, 0, 0));
        }
        ASSERT_TRUE(Pc().bFxBusy);
        guide(40, 8);
        // The first guide is done and the second is awaited.
        EXPECT_EQ(Pc().nFxNextGuide, 2);
        guide(90, c.points);
        // The mode must end after the second guide whether a text came of it or not.
        EXPECT_FALSE(Pc().bFxBusy);
        EXPECT_EQ(Pc().nTextFx, c.made) << c.points;
    }
    ASSERT_EQ(Pc().nTextFx, 1);
    EXPECT_STREQ(Pc().lpTextFx[0].pszText, L"自由型");
    RECT clip;
    // With no clipping in force this gives the whole virtual screen, so a rectangle left confined
    // to the view would be much narrower.
    GetClipCursor(&clip);
    EXPECT_GE(clip.right - clip.left, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1) << "the pointer is free again";
}

} // namespace

// Composed items on an image window: a large picture fitted when added, hit tests by the
// corner reach and the top item first, drags that resize and mirror, the transparency dialog
// and its Cancel, painting with the transparent colour left out, the merge bottom to top, the
// revert to the picture before it, and the merged picture saved over its file with its times.
#include <gtest/gtest.h>
#include "edit_fixture.h"
#include "main/viewer/viewer_services.h"
#include "shared/testing/program_folder.h"
#include "main/menus/menu_sheet.h"
#include "main/startup/globals.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/message_boxes.h"

using namespace viewertest;

namespace {

COLORREF Red(int, int) { return RGB(255, 0, 0); }
COLORREF Green(int, int) { return RGB(0, 255, 0); }
COLORREF Blue(int, int) { return RGB(0, 0, 255); }
COLORREF RedLeftHalf(int x, int) { return x < 50 ? RGB(255, 0, 0) : RGB(0, 0, 255); }
COLORREF RedTopHalf(int, int y) { return y < 25 ? RGB(255, 0, 0) : RGB(0, 0, 255); }

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

class ImgComposed : public ::testing::Test, public EditFixture {
protected:
    // An item of w x h from the pixels lying on the rectangle (picture pixels).
    void Add(int w, int h, COLORREF (*pixel)(int, int), RECT r, LONG transparent = -1)
    {
        ASSERT_EQ(AppendComposedItem(Again(), MakeDib(w, h, pixel), r, transparent), 1);
    }
    COMPOSED_ITEM &Item(int i) { return Again()->pItems[i]; }
    // The press, the moves and the release of a drag of an item, as posted by the mouse.
    void DragItem(POINT from, std::vector<POINT> moves)
    {
        for (const POINT &p : moves) PostMouse(hwnd, WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON);
        PostMouse(hwnd, WM_LBUTTONUP, moves.back().x, moves.back().y);
        ASSERT_EQ(DragComposedItem(Again(), from), 1);
        EXPECT_EQ(GetCapture(), nullptr);
    }
};

// A large picture is fitted into the picture; every item is centred on the point, also where
// that puts part of it over the picture's edge.
TEST_F(ImgComposed, ALargePictureIsFittedAndEveryItemCentredOnThePoint)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 800, 600, Grey100));
    ASSERT_EQ(Again()->nZoom, GetFitZoomRounded(Again())) << "the window fits its picture";
    struct Case {
        int w, h;
        POINT at;
        RECT want;
    } cases[] = {
        {2000, 1000, {300, 250}, {-100, 50, 700, 450}},  // fitted to the picture's width
        {400, 100, {400, 300}, {200, 250, 600, 350}},    // inside
        {400, 100, {700, 580}, {500, 530, 900, 630}},    // over the right and bottom edges
        {400, 100, {10, 20}, {-190, -30, 210, 70}},      // over the left and top edges
    };
    for (const Case &c : cases) {
        ASSERT_EQ(AddComposedItem(Again(), MakeDib(c.w, c.h, Red), -1, c.at), 1);
        const RECT r = Item(Again()->nItemNum - 1).rcItem;
        EXPECT_EQ(r.left, c.want.left) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.top, c.want.top) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.right, c.want.right) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.at.x << "," << c.at.y;
    }
    EXPECT_TRUE(Again()->pUndoDib) << "the picture before the first item is kept";
    EXPECT_EQ(AddComposedItem(Again(), nullptr, -1, POINT{1, 1}), 0);
}

TEST_F(ImgComposed, AddingAtAnotherZoomBringsTheWholePictureAndTheCentre)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 400, 300, Grey100));
    const int fit = GetFitZoomRounded(Again());
    ZoomImageWindow(Again(), POINT{0, 0}, IMG_ZOOM_SET, fit * 2, 0);
    ASSERT_EQ(AddComposedItem(Again(), MakeDib(40, 20, Red), -1, POINT{5, 5}), 1);
    EXPECT_EQ(Again()->nZoom, fit);
    const SIZE c = GetImgClientSize(Again());
    const RECT r = Item(0).rcItem;
    EXPECT_EQ((r.left + r.right) / 2, UnzoomImageValue(Again(), c.cx / 2 + Again()->nHScrollPos)) << "not at the point given";
}

TEST_F(ImgComposed, HitTestsReachTenPixelsAroundTheCornersAndTakeTheTopItem)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 400, 300, Grey100));
    Add(10, 10, Red, {100, 100, 300, 200});
    Add(10, 10, Green, {250, 150, 350, 250});
    struct Case {
        POINT p;
        int code, index;
    } cases[] = {
        {{91, 91}, 1, 0},   {{90, 90}, 1, 0},   {{89, 95}, 0, -1},  {{109, 109}, 1, 0}, {{110, 110}, 5, 0},
        {{300, 105}, 2, 0}, {{95, 205}, 3, 0},  {{200, 150}, 5, 0}, {{275, 175}, 5, 1}, {{359, 259}, 4, 1},
        {{360, 259}, 0, -1}, {{299, 199}, 5, 1},
    };
    for (const Case &c : cases) {
        int index = -2;
        EXPECT_EQ(HitTestComposedItem(Again(), c.p, &index), c.code) << c.p.x << "," << c.p.y;
        EXPECT_EQ(index, c.index) << c.p.x << "," << c.p.y;
    }
}

TEST_F(ImgComposed, DraggingMovesResizesAndMirrorsOncePerAxis)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 400, 300, Grey100));
    Add(100, 50, RedLeftHalf, {100, 100, 200, 150});
    DragItem({150, 125}, {{160, 130}, {170, 135}});
    EXPECT_EQ(Item(0).rcItem.left, 120);
    EXPECT_EQ(Item(0).rcItem.top, 110);
    EXPECT_EQ(Again()->nItemSel, 0);
    // The top-left corner taken past the right edge: mirrored left to right, and it stays so
    // when taken back in the same drag.
    DragItem({120, 110}, {{260, 110}, {330, 110}, {100, 110}});
    EXPECT_EQ(PixelOf(Item(0).pItemDib, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(Item(0).pItemDib, 99, 0), RGB(255, 0, 0));
    EXPECT_EQ(Item(0).rcItem.left, 100);
    EXPECT_EQ(Item(0).rcItem.right, 220);
    // A new drag crossing both axes mirrors the picture it started with on both.
    FreePtr(&Item(0).pItemDib);
    Item(0).pItemDib = MakeDib(100, 50, RedTopHalf);
    DragItem({220, 160}, {{50, 50}});
    EXPECT_EQ(PixelOf(Item(0).pItemDib, 0, 0), RGB(0, 0, 255)) << "bottom half now on top";
    EXPECT_EQ(Item(0).rcItem.left, 50);
    EXPECT_EQ(Item(0).rcItem.top, 50);
    EXPECT_EQ(Item(0).rcItem.right, 100);
    EXPECT_EQ(Item(0).rcItem.bottom, 110);
}

// A right press while the left button holds an item does not let it go: the drag ends only
// when the left button is released.
TEST_F(ImgComposed, ARightPressDuringADragKeepsTheItemHeld)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 400, 300, Grey100));
    Add(100, 50, Red, {100, 100, 200, 150});
    PostMouse(hwnd, WM_MOUSEMOVE, 160, 130, MK_LBUTTON);
    PostMouse(hwnd, WM_RBUTTONDOWN, 160, 130, MK_LBUTTON | MK_RBUTTON);
    PostMouse(hwnd, WM_MOUSEMOVE, 180, 140, MK_LBUTTON | MK_RBUTTON);
    PostMouse(hwnd, WM_LBUTTONUP, 180, 140, MK_RBUTTON);
    ASSERT_EQ(DragComposedItem(Again(), {150, 125}), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Item(0).rcItem.left, 130);
    EXPECT_EQ(Item(0).rcItem.top, 115);
    EXPECT_EQ(Item(0).rcItem.right, 230);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

TEST_F(ImgComposed, TransparencyIsPreviewedAndCancelPutsItBack)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    Add(50, 50, Red, {10, 10, 60, 60});
    Again()->nItemSel = 0;
    int during = -1;
    COLORREF shown = 0;
    {
        DialogSteps steps({{L"透明度の設定", [&](HWND dlg) {
            EXPECT_EQ(IsDlgButtonChecked(dlg, 10440), UINT(BST_CHECKED));
            Scroll(dlg, 10390, SB_THUMBPOSITION, 40);
            during = Item(0).nTransparency;
            PumpUntil([] { return false; }, 120);
            SIZE c{};
            const std::vector<COLORREF> px = Paint(Again(), &c);
            shown = px[size_t(30) * c.cx + 30];
            Click(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(SetItemTransparencyCmdProc(hwnd, Again()), 0);
    }
    EXPECT_EQ(during, 40);
    EXPECT_TRUE(Near(shown, RGB(193, 40, 40))) << "60 % red over grey: " << std::hex << shown;
    EXPECT_EQ(Item(0).nTransparency, 0);
    {
        DialogSteps steps({{L"透明度の設定", [&](HWND dlg) {
            Scroll(dlg, 10390, SB_PAGERIGHT);
            Click(dlg, IDOK);
        }}});
        EXPECT_EQ(SetItemTransparencyCmdProc(hwnd, Again()), 1);
    }
    EXPECT_EQ(Item(0).nTransparency, 10);
    Again()->nItemSel = -1;
    EXPECT_EQ(SetItemTransparencyCmdProc(hwnd, Again()), 0) << "nothing without a selected item";
}

TEST_F(ImgComposed, PaintingLeavesTheTransparentColourOutAndFramesTheSelection)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    Add(40, 40, [](int x, int) { return x < 20 ? RGB(0, 255, 0) : RGB(255, 0, 255); }, {20, 20, 60, 60}, LONG(RGB(255, 0, 255)));
    Again()->nItemSel = 0;
    const std::vector<COLORREF> px = Paint(Again());
    SIZE c{};
    Paint(Again(), &c);
    auto at = [&](int x, int y) { return px[size_t(y) * c.cx + x]; };
    EXPECT_EQ(at(30, 40), RGB(0, 255, 0));
    EXPECT_EQ(at(50, 40), RGB(100, 100, 100)) << "the transparent colour shows the picture";
    EXPECT_EQ(at(100, 100), RGB(100, 100, 100));
    EXPECT_NE(at(20, 20), RGB(0, 255, 0)) << "the selected item's corner is marked";
}

// Deleting the selected item (its command) moves the later ones down: the item now in its
// place is selected; deleting the last leaves none selected, and the last item of all empties
// the array.
TEST_F(ImgComposed, DeletingTheSelectedItemSelectsTheOneInItsPlace)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    Add(10, 10, Red, {10, 10, 60, 60});
    Add(10, 10, Green, {50, 50, 100, 100});
    Add(10, 10, Blue, {90, 90, 140, 140});
    auto Delete = [&] { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20119, 0), 0); };
    Again()->nItemSel = 0;
    Delete();
    ASSERT_EQ(Again()->nItemNum, 2);
    EXPECT_EQ(Again()->nItemSel, 0) << "the next item is selected in its place";
    EXPECT_EQ(Item(0).rcItem.left, 50);
    Again()->nItemSel = 1;
    Delete();
    ASSERT_EQ(Again()->nItemNum, 1);
    EXPECT_EQ(Again()->nItemSel, -1) << "nothing after the last";
    EXPECT_EQ(Item(0).rcItem.left, 50);
    Again()->nItemSel = 0;
    Delete();
    EXPECT_EQ(Again()->nItemNum, 0);
    EXPECT_EQ(Again()->nItemSel, -1);
    EXPECT_EQ(Again()->pItems, nullptr);
}

// An item that cannot be composed (its picture damaged) stops the merge: the user is told, the
// picture stays as it was and every item stays to be composed.
TEST_F(ImgComposed, AnItemThatCannotBeComposedKeepsThemAll)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    Add(10, 10, Red, {10, 10, 110, 110});
    Add(10, 10, Green, {50, 50, 150, 140});
    static_cast<BITMAPINFOHEADER *>(Item(1).pItemDib)->biBitCount = 3;  // no picture any more
    std::vector<std::wstring> said;
    {
        testing_util::BoxAnswerer ok;
        EXPECT_EQ(CommitImageEdits(hwnd, Again(), 1), 0);
        said = ok.Finish();
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(L"確定できませんでした"), std::wstring::npos) << said[0];
    IMG_WND *rec = Again();
    EXPECT_EQ(rec->nItemNum, 2) << "no item lost";
    EXPECT_EQ(PixelOf(rec->pDib, 20, 20), RGB(100, 100, 100)) << "the picture as it was";
}

TEST_F(ImgComposed, TheMergeComposesBottomToTopAndRevertBringsTheFormerPictureBack)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    Add(10, 10, Red, {10, 10, 110, 110});
    Add(10, 10, Green, {50, 50, 150, 140});
    Add(10, 10, Blue, {90, 90, 190, 100});
    ASSERT_EQ(CommitImageEdits(hwnd, Again(), 1), 1);
    IMG_WND *rec = Again();
    EXPECT_EQ(rec->nItemNum, 0);
    EXPECT_EQ(rec->nItemSel, -1);
    EXPECT_EQ(PixelOf(rec->pDib, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(rec->pDib, 60, 60), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(rec->pDib, 95, 95), RGB(0, 0, 255)) << "the last on top";
    EXPECT_EQ(PixelOf(rec->pDib, 195, 5), RGB(100, 100, 100));
    ASSERT_TRUE(rec->pUndoDib);
    EXPECT_EQ(PixelOf(rec->pUndoDib, 95, 95), RGB(100, 100, 100));
    RevertImageEdits(hwnd, rec);
    EXPECT_EQ(PixelOf(Again()->pDib, 95, 95), RGB(100, 100, 100));
    EXPECT_FALSE(Again()->pUndoDib);
}

TEST_F(ImgComposed, AMergedPictureSavesOverItsFileWithItsTimes)
{
    ASSERT_TRUE(OpenPicture(L"base.png", 200, 150, Grey100));
    const std::wstring file = Again()->szFile;
    FILETIME written{}, accessed{};
    ASSERT_TRUE(GetFileFileTime(file.c_str(), &written, &accessed));
    Add(10, 10, Red, {0, 0, 50, 50}, -1);
    Item(0).nTransparency = 50;
    ASSERT_EQ(CommitImageEdits(hwnd, Again(), 1), 1);
    EXPECT_TRUE(Near(PixelOf(Again()->pDib, 10, 10), RGB(178, 50, 50))) << "half red over grey";
    ASSERT_EQ(SaveImageWndEdits(hwnd, Again()), 1);
    FILETIME after{}, afterAccess{};
    ASSERT_TRUE(GetFileFileTime(file.c_str(), &after, &afterAccess));
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
    void *back = DibFromFile(file.c_str(), nullptr, nullptr);
    EXPECT_TRUE(Near(PixelOf(back, 10, 10), RGB(178, 50, 50)));
    EXPECT_EQ(PixelOf(back, 100, 100), RGB(100, 100, 100));
    FreePtr(&back);
}

TEST_F(ImgComposed, OnlyAFileWithATransparentColourLoadsAsATransparentItem)
{
    const std::wstring gif = Loose(L"logo.gif"), png = Loose(L"logo.png");
    void *dib = MakeDib(20, 10, RedLeftHalf);
    ASSERT_TRUE(SaveImage(gif.c_str(), dib, CORVELL_IMG_GIF, 0, LONG(RGB(0, 0, 255)), 1));
    ASSERT_TRUE(SaveImage(png.c_str(), dib, CORVELL_IMG_PNG, 0, -1, 1));
    FreePtr(&dib);
    void *pic = nullptr;
    LONG cr = 0;
    EXPECT_EQ(LoadTransparentImageFile(nullptr, gif.c_str(), &pic, &cr), 1);
    EXPECT_EQ(cr, LONG(RGB(0, 0, 255)));
    EXPECT_EQ(SizeOf(pic).cx, 20);
    FreePtr(&pic);
    EXPECT_EQ(LoadTransparentImageFile(nullptr, png.c_str(), &pic, &cr), 0);
    EXPECT_FALSE(pic);
    EXPECT_EQ(cr, -1);
}

TEST_F(ImgComposed, CloseAllPostsEveryWindowAClose)
{
    ASSERT_TRUE(OpenPicture(L"a.png", 50, 50, Grey100));
    ASSERT_TRUE(OpenPicture(L"b.png", 60, 50, Grey100));
    ASSERT_EQ(GetImgWndCount(), 2);
    CloseAllImageWindows();
    EXPECT_TRUE(PumpUntil([] { return GetImgWndCount() == 0; }));
}

} // namespace

namespace {

COLORREF AllRed(int, int) { return RGB(255, 0, 0); }

struct SheetTile {
    static inline bool seen, redAtTop;
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        seen = sheet != nullptr;
        if (!sheet) return;
        // The frame tile stands in the middle box, (253, 165)-(453, 365) at 96 dpi.
        viewertest::Shot shot = viewertest::ClientShot(sheet);
        const COLORREF c = shot.At(353, 170);
        redAtTop = GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    }
};

} // namespace

// Over an image window the command sheet's tile is the window's picture itself: a tall picture
// fills its tile from the top of the box, where a picture of the window would show its frame.
TEST_F(ImgComposed, TheCommandSheetShowsTheImageWindowsPicture)
{
    ASSERT_TRUE(OpenPicture(L"tall.png", 40, 400, AllRed));
    const int wasType = g.set.menutype, wasDpi = g.nDpi;
    wchar_t wasInstall[MAX_PATH];
    wcscpy_s(wasInstall, g.szInstallDir);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    g.set.menutype = 2;
    g.nDpi = 96;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    SheetTile::seen = SheetTile::redAtTop = false;
    SetTimer(nullptr, 0, 500, SheetTile::Look);
    ShowImageMenuAt(hwnd, POINT{10, 10});
    EXPECT_TRUE(SheetTile::seen);
    EXPECT_TRUE(SheetTile::redAtTop);
    FreeMenuSheet();
    g.set.menutype = wasType;
    g.nDpi = wasDpi;
    wcscpy_s(g.szInstallDir, wasInstall);
}

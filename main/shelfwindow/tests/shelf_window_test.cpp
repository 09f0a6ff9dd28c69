// The bookshelf window for real: built on a scratch bookshelf of 30 albums in 3 BOXes.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/albumcommands/abm_combine.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/insert_job.h"
#include "main/storage/album_profile_ops.h"
#include "shared/testing/picture_bytes.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/entry/bookshelf_change.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "shared/testing/restore.h"
#include "platform/scoped_handles.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "shared/testing/drawn_pixels.h"
#include "shared/testing/pump.h"
#include "shared/testing/message_boxes.h"
#include "main/startup/tests/dialog_steps.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/album_profile/album_profile.h"
#include <commdlg.h>
#include <dlgs.h>
#include <algorithm>
#include <cstring>

namespace {

class ShelfWindow : public shelftest::ShelfFixture {};

TEST_F(ShelfWindow, OpensTheBookshelfWithItsAlbumsAndBoxes)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(hwnd, g.hwndMain);
    ASSERT_EQ(g.nAbm, 30);
    EXPECT_STREQ(Album(0).szName, L"アルバム 1");
    wchar_t cls[64];
    GetClassNameW(hwnd, cls, 64);
    EXPECT_STREQ(cls, g.szClsItiran);
    wchar_t title[300];
    GetWindowTextW(hwnd, title, 300);
    EXPECT_STREQ(title, L"試験 - 試験本棚");
    EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION);

    int c = g_shelf.nSpineBase, m = g_shelf.nMargin;
    ASSERT_GT(c, 0);
    // BOX 1 (albums 3 to 7) and the others stand closed: one wide box, its other albums take no room.
    EXPECT_EQ(GetAlbumSpineWidth(2), SpineWidthForFrames(c, 6));
    EXPECT_EQ(GetAlbumSpineWidth(3), ClosedBoxSpineWidth(c));
    EXPECT_EQ(GetAlbumSpineWidth(4), 0);
    EXPECT_EQ(GetAlbumSpineX(8), m + 3 * SpineWidthForFrames(c, 6) + ClosedBoxSpineWidth(c));
    OpenBoxOnShelf(1);
    EXPECT_EQ(GetAlbumSpineWidth(3), SpineWidthForFrames(c, 6) + BoxSpineExtra(c));
    EXPECT_EQ(GetAlbumSpineWidth(5), SpineWidthForFrames(c, 6));
    EXPECT_EQ(GetAlbumSpineWidth(7), SpineWidthForFrames(c, 6) + BoxSpineExtra(c));
    CloseBoxOnShelf(1);

    // Points: the first spine, the header above it, the bookend room right of the last spine.
    int Hh = BKS_HEADER_HEIGHT;
    POINT onFirst = {m + 2, Hh + m + 100};
    EXPECT_EQ(HitTestBookshelf(onFirst), SHELF_AREA_INTERIOR);
    EXPECT_EQ(GetAlbumFromShelfPoint(onFirst), 0);
    POINT header = {m + 2, Hh + 2};
    EXPECT_EQ(HitTestBookshelf(header), SHELF_AREA_HEADER);

    // The bar: without delivery standard no delivery-output button; the rest laid out from the right.
    int ids[BKS_BUTTON_COUNT];
    int n = GetBksButtonIds(ids);
    std::vector<int> got(ids, ids + n);
    EXPECT_EQ(got, (std::vector<int>{10828, 10822, 10823, 10826, 10824, 10827, 10821, 10820}));
    RECT exitRc, minRc, client;
    GetClientRect(hwnd, &client);
    ASSERT_TRUE(g_shelf.hwndButton[0]);
    GetWindowRect(g_shelf.hwndButton[0], &exitRc);
    GetWindowRect(g_shelf.hwndButton[1], &minRc);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&exitRc), 2);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&minRc), 2);
    EXPECT_EQ(exitRc.right, client.right - 19);
    EXPECT_EQ(minRc.right, exitRc.left - 3);
    EXPECT_FALSE(g_shelf.hwndButton[10825 - BKS_FIRST_BUTTON]);

    // Moved and resized in one step, the bar keeps to the right end.
    MoveWindow(hwnd, 0, 0, 1000, 640, TRUE);
    GetClientRect(hwnd, &client);
    GetWindowRect(g_shelf.hwndButton[0], &exitRc);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&exitRc), 2);
    EXPECT_EQ(client.right, 1000);
    EXPECT_EQ(exitRc.right, client.right - 19);

    // The status line, with its shadow, keeps inside the bottom band of the frame at the small
    // and the large window heights, and is large enough to be read: its black text stands in
    // the band, in a font of 12 pixels or more (it was squashed to 8 at the first start's size).
    for (int h : {480, 900}) {
        MoveWindow(hwnd, 0, 0, 700, h, TRUE);
        ASSERT_TRUE(g_shelf.hFontStatus);
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, g_shelf.hFontStatus);
        SIZE eight{};
        GetTextExtentPoint32W(dc, L"8", 1, &eight);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        const int band = g_shelf.nMargin, em = tm.tmHeight - tm.tmInternalLeading;
        EXPECT_LE(eight.cy + 2, band) << h;
        EXPECT_GE(em, 12) << h << ": a band of " << band;
        GetClientRect(hwnd, &client);
        const int W = client.right, H = client.bottom;
        const std::vector<DWORD> px = testing_util::DrawnPixels(W, H, [](HDC mem) { return PaintBookshelf(mem, -1, 0, nullptr) != 0; });
        ASSERT_EQ(px.size(), size_t(W) * H);
        int top = H, bottom = -1;
        for (int y = H - band; y < H; ++y)
            for (int x = W / 4; x < W * 3 / 4; ++x)
                if ((px[size_t(y) * W + x] & 0xFFFFFF) == 0) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, 0) << "no status text at height " << h;
        EXPECT_LE(bottom, H - 2) << h;  // its white shadow below it still inside the window
        EXPECT_GE(bottom - top + 1, 11) << h;
    }

    DestroyWindow(hwnd);
    EXPECT_EQ(g.hwndMain, nullptr);
}

TEST_F(ShelfWindow, FrozenLayoutGivesTheSameSpinesAndEndsWithItsScope)
{
    MakeShelfOf30();
    ASSERT_TRUE(CreateBookshelfWindow(2));
    OpenBoxOnShelf(2);
    std::vector<int> widths, edges;
    for (int i = 0; i <= g.nAbm; ++i) {
        widths.push_back(GetAlbumSpineWidth(i));
        edges.push_back(GetAlbumSpineX(i));
    }
    {
        ShelfLayoutFreeze outer;
        ShelfLayoutFreeze inner;
        for (int i = 0; i <= g.nAbm; ++i) {
            EXPECT_EQ(GetAlbumSpineWidth(i), widths[size_t(i)]) << i;
            EXPECT_EQ(GetAlbumSpineX(i), edges[size_t(i)]) << i;
        }
        EXPECT_EQ(GetAlbumSpineWidth(-1), 0);
        EXPECT_EQ(GetAlbumSpineX(-3), g_shelf.nMargin);
        EXPECT_EQ(GetAlbumSpineX(g.nAbm + 5), edges.back());
    }
    // Once the scopes end, a change of the BOXes, the BOX file or an album shows at once.
    int c = g_shelf.nSpineBase;
    CloseBoxOnShelf(2);
    EXPECT_EQ(GetAlbumSpineWidth(13), 0);
    int closedEnd = edges.back() - (edges[16] - edges[12]) + ClosedBoxSpineWidth(c);
    EXPECT_EQ(GetAlbumSpineX(30), closedEnd);
    Album(1).nNum = 400;
    EXPECT_EQ(GetAlbumSpineWidth(1), SpineWidthForFrames(c, 400));
    EXPECT_EQ(GetAlbumSpineX(30), closedEnd + SpineWidthForFrames(c, 400) - SpineWidthForFrames(c, 6));
    Album(1).nNum = 6;
    WriteBox(3, L"外構工", 20, 2, 3);  // BOX 3 now holds albums 20 and 21 only
    EXPECT_EQ(GetAlbumSpineWidth(22), SpineWidthForFrames(c, 6));

    // A write of ours that leaves the file as long as it was, within one tick of its write
    // time: BOX 3 moves on by one album, and the shelf follows it.
    wchar_t box[MAX_PATH];
    GetBoxProfPath(box, MAX_PATH);
    FILETIME written{};
    {
        HANDLE f = CreateFileW(box, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        GetFileTime(f, nullptr, nullptr, &written);
        CloseHandle(f);
    }
    ASSERT_TRUE(WritePrivateProfileStringW(L"BOX3", L"ABMFR", L"21", box));
    {
        HANDLE f = CreateFileW(box, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        SetFileTime(f, nullptr, nullptr, &written);
        CloseHandle(f);
    }
    InvalidateBoxCache();  // as every write of ours does
    EXPECT_EQ(GetAlbumSpineWidth(20), SpineWidthForFrames(c, 6));
    EXPECT_EQ(GetAlbumSpineWidth(21), ClosedBoxSpineWidth(c));
    EXPECT_EQ(GetAlbumSpineWidth(22), 0);
}

TEST_F(ShelfWindow, KeysStepOverClosedBoxesAndScrollByTheSpineBase)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nFocusAbm = 2;
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(g.bks.nFocusAbm, 3);  // onto the closed BOX
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(g.bks.nFocusAbm, 8);  // past it
    SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(g.bks.nFocusAbm, 3);  // back to the BOX's first album
    SendMessageW(hwnd, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(g.bks.nFocusAbm, 0);
    EXPECT_EQ(g.bks.nScrollPos, 0);

    // Three notches of +120 are three steps left; +60 twice is one.
    g.bks.nFocusAbm = 8;
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(g.bks.nFocusAbm, 2);

    ASSERT_GT(g_shelf.nScrollMax, g_shelf.nSpineBase);
    g.bks.nScrollPos = 0;
    SendMessageW(hwnd, WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(g.bks.nScrollPos, g_shelf.nSpineBase);
    SendMessageW(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, g_shelf.nScrollMax), 0);
    EXPECT_EQ(g.bks.nScrollPos, g_shelf.nScrollMax);
    SendMessageW(hwnd, WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(g.bks.nScrollPos, g_shelf.nScrollMax);  // stops at the end
    SendMessageW(hwnd, WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(hwnd, WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_EQ(g.bks.nScrollPos, 0);                   // and at the start
    DestroyWindow(hwnd);
}

// The album array asks the window it stands in for the shelf's scroll range: an album taken
// from a shelf scrolled to its end keeps it at the end of the shorter row, not at its start,
// and the last album gone leaves the window with its buttons.
TEST_F(ShelfWindow, AlbumsRemovedKeepTheScrollWithinTheShorterRow)
{
    HWND hwnd = OpenShelf(30, 6);
    ASSERT_TRUE(hwnd);
    const int before = GetShelfScrollMax();
    g.bks.nScrollPos = before;
    ASSERT_EQ(DeleteAbmEntry(hwnd, 0), 1);
    ASSERT_EQ(g.nAbm, 29);
    const int after = GetShelfScrollMax();
    ASSERT_GT(after, 0);
    EXPECT_LT(after, before);
    EXPECT_EQ(g.bks.nScrollPos, after);
    while (g.nAbm > 0) ASSERT_EQ(DeleteAbmEntry(hwnd, g.nAbm - 1), 1);
    EXPECT_EQ(g.bks.nScrollPos, 0);
    EXPECT_TRUE(IsWindow(g_shelf.hwndButton[0]));
    DestroyWindow(hwnd);
}

// Splitting an album of a shelf scrolled as far as it goes: the range follows the final
// thicknesses of the two spines (the album cut down), not the range of the moment the new album
// stood beside the whole one.
TEST_F(ShelfWindow, SplittingAnAlbumKeepsTheScrollWithinTheFinalRow)
{
    HWND hwnd = OpenShelf(20, 96);
    ASSERT_TRUE(hwnd);
    g.bks.nScrollPos = 1000000;
    ABM_WND *last = &Album(19);
    ASSERT_EQ(SeparateAlbum(hwnd, last, 6, L"後半"), 1);
    ASSERT_EQ(g.nAbm, 21);
    EXPECT_EQ(Album(19).nNum, 6);
    const int after = GetShelfScrollMax();
    EXPECT_EQ(g.bks.nScrollPos, after) << "the range the new album had before the old one was cut down";
    DestroyWindow(hwnd);
}

// The album split off stays in the BOX of the album it came from, and the BOX after it moves on.
TEST_F(ShelfWindow, AnAlbumSplitOffStaysInItsBox)
{
    MakeAlbums(6, 12);
    WriteBox(1, L"基礎工", 1, 2, 1);  // albums 1 and 2, closed
    WriteBox(2, L"躯体工", 3, 2, 2);  // albums 3 and 4
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_EQ(SeparateAlbum(hwnd, &Album(1), 6, L"後半"), 1);
    ASSERT_EQ(g.nAbm, 7);
    const std::wstring prof = data_ + L"\\BOXPROF.DAT";
    auto box = [&](const wchar_t *sec, const wchar_t *key) { return int(GetPrivateProfileIntW(sec, key, -1, prof.c_str())); };
    EXPECT_EQ(box(L"BOX1", L"ABMFR"), 1) << "the BOX's first album left it";
    EXPECT_EQ(box(L"BOX1", L"ABMCNT"), 3);
    EXPECT_EQ(box(L"BOX2", L"ABMFR"), 4);
    EXPECT_EQ(box(L"BOX2", L"ABMCNT"), 2);
    DestroyWindow(hwnd);
}

// The album split off the last album of a BOX joins it only while the BOX is open on the shelf;
// behind a closed BOX it stands on its own and only the later BOXes move on.
TEST_F(ShelfWindow, AnAlbumSplitOffTheLastOfABoxJoinsItOnlyWhenItIsOpen)
{
    MakeAlbums(6, 24);
    WriteBox(1, L"基礎工", 1, 2, 1);  // albums 1 and 2
    WriteBox(2, L"躯体工", 3, 2, 2);  // albums 3 and 4
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const std::wstring prof = data_ + L"\\BOXPROF.DAT";
    auto box = [&](const wchar_t *sec, const wchar_t *key) { return int(GetPrivateProfileIntW(sec, key, -1, prof.c_str())); };
    ASSERT_FALSE(IsBoxOpen(1));
    ASSERT_EQ(SeparateAlbum(hwnd, &Album(2), 12, L"後半"), 1);
    ASSERT_EQ(g.nAbm, 7);
    EXPECT_EQ(box(L"BOX1", L"ABMFR"), 1);
    EXPECT_EQ(box(L"BOX1", L"ABMCNT"), 2) << "a closed BOX takes no album behind its last";
    EXPECT_EQ(box(L"BOX2", L"ABMFR"), 4);
    EXPECT_EQ(box(L"BOX2", L"ABMCNT"), 2);
    OpenBoxOnShelf(1);
    ASSERT_TRUE(IsBoxOpen(1));
    ASSERT_EQ(SeparateAlbum(hwnd, &Album(2), 6, L"後半"), 1);
    ASSERT_EQ(g.nAbm, 8);
    EXPECT_EQ(box(L"BOX1", L"ABMCNT"), 3) << "the open BOX takes it";
    EXPECT_EQ(box(L"BOX2", L"ABMFR"), 5);
    EXPECT_EQ(box(L"BOX2", L"ABMCNT"), 2);
    DestroyWindow(hwnd);
}

// A BOX opened or closed from anywhere (the search results, the tree) gives the shelf its new
// scroll range; closing one of a shelf scrolled to its end brings the position back within the
// shorter row. A BOX that empties lets go of the pictures drawn for its number.
TEST_F(ShelfWindow, OpeningAndClosingBoxesKeepTheScrollRange)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int closed = GetShelfScrollMax();
    for (int n = 1; n <= 3; ++n) OpenBoxOnShelf(n);
    const int open = g_shelf.nScrollMax;
    EXPECT_GT(open, closed) << "the range follows the opened BOXes at once";
    EXPECT_EQ(open, GetShelfScrollMax());
    g.bks.nScrollPos = open;
    CloseBoxOnShelf(3);
    EXPECT_LT(g_shelf.nScrollMax, open);
    EXPECT_EQ(g.bks.nScrollPos, g_shelf.nScrollMax);
    EXPECT_EQ(g_shelf.nScrollMax, GetShelfScrollMax());

    UpdateWindow(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const bool drawn = g_shelf.box[3].nColor != 0;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    WriteBox(3, L"外構工", 20, 0, 3);
    InvalidateBoxCache();
    RemoveEmptyBoxes(path);
    EXPECT_EQ(GetBoxCount(path), 2);
    EXPECT_EQ(g_shelf.box[3].nColor, 0) << (drawn ? "drawn before" : "not drawn before");
    for (HBITMAP h : g_shelf.box[3].hbm) EXPECT_FALSE(h);
    DestroyWindow(hwnd);
    DestroyWindow(hwnd);
}

TEST_F(ShelfWindow, DoubleClickOpensAndClosesABox)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    int x = GetAlbumSpineX(3) - g.bks.nScrollPos + 5;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int y = rc.bottom - g_shelf.nMargin - 10;  // in the lower quarter: the BOX's caption area
    SendMessageW(hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(x, y));
    EXPECT_TRUE(IsBoxOpen(1));
    EXPECT_EQ(g.bks.nFocusAbm, 3);
    SendMessageW(hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(x, y));
    EXPECT_FALSE(IsBoxOpen(1));
    DestroyWindow(hwnd);
}

TEST_F(ShelfWindow, TheBoxPartOfASlotLiesBelowTheHeaderAndAboveTheBottomMargin)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int H = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top, m = g_shelf.nMargin, D = Dpi96(BKS_HEADER_HEIGHT);
    const int quarter = H - m - (H - 2 * m - D) / 4;
    auto hit = [&](int y) {
        int box = -1;
        const int in = HitTestBoxArea(POINT{GetAlbumSpineX(3) - g.bks.nScrollPos + 5, y}, &box);
        return in ? box : -box - 1;  // -1 for a miss that answered BOX 0
    };
    const struct {
        bool open;
        int y, want;
    } cases[] = {
        {false, m + D / 2, -1},  // the header over a closed BOX
        {false, m + D, -1},
        {false, m + D + 1, 1},
        {false, quarter - 1, 1},
        {false, H - m - 1, 1},
        {false, H - m, -1},
        {true, m + D + 1, -1},
        {true, quarter - 1, -1},
        {true, quarter, -1},
        {true, quarter + 1, 1},
        {true, H - m - 1, 1},
        {true, H - m, -1},
    };
    for (const auto &c : cases) {
        if (c.open != (IsBoxOpen(1) != 0)) c.open ? OpenBoxOnShelf(1) : CloseBoxOnShelf(1);
        ASSERT_EQ(IsBoxOpen(1) != 0, c.open);
        EXPECT_EQ(hit(c.y), c.want) << (c.open ? "open, y " : "closed, y ") << c.y;
    }
    DestroyWindow(hwnd);
}

// The pointer over the bookend: the hand when the bookshelf profile links the bookend to a web
// page (both its address and its name set), else the arrow; over a spine the hand as before.
TEST_F(ShelfWindow, TheHandOverABookendThatLinksAPage)
{
    MakeAlbums(3, 6);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT bookend = {-1, -1}, spine = {-1, -1};
    for (int y = rc.bottom / 2; y < rc.bottom && bookend.x < 0; y += 3)
        for (int x = 0; x < rc.right; x += 2) {
            POINT p = {x, y};
            if (HitTestBookshelf(p) != 0) continue;
            if (spine.x < 0 && GetAlbumFromShelfPoint(p) == 1) spine = p;
            if (GetAlbumFromShelfPoint(p) < 0 && IsPointOnBookend(p)) {
                bookend = p;
                break;
            }
        }
    ASSERT_GE(bookend.x, 0) << "no point on the bookend";
    ASSERT_GE(spine.x, 0);
    g_shelf.dwBksFocusTick = 1;  // the window has the focus
    const HCURSOR hand = ProgramCursor(CUR_HAND, IDC_HAND), arrow = LoadCursorW(nullptr, IDC_ARROW);
    const struct {
        const char *what;
        const wchar_t *url, *name;
        bool hand;
    } cases[] = {
        {"a linked bookend", L"https://example.jp/site", L"工事の案内", true},
        {"no address", L"", L"工事の案内", false},
        {"no name", L"https://example.jp/site", L"", false},
    };
    auto move = [&](POINT p) {
        SetCursor(nullptr);
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        return GetCursor();
    };
    for (const auto &c : cases) {
        WritePrivateProfileStringW(L"common", L"BkeUrl", c.url, g.szBksProf);
        WritePrivateProfileStringW(L"common", L"BkeUrlName", c.name, g.szBksProf);
        EXPECT_EQ(move(bookend), c.hand ? hand : arrow) << c.what;
        EXPECT_EQ(move(spine), hand) << c.what << ": over a closed album";
    }
    DestroyWindow(hwnd);
}

// A bookend picture as wide as its panel, on a shelf with room to spare right of the bookend:
// the painter stretches the frame's last 1/pi to the window's edge, and the rectangle that the
// pointer tests is where the picture is drawn, not where an even scaling would put it.
TEST_F(ShelfWindow, TheBookendRectangleIsWhereItsPictureIsDrawn)
{
    MakeAlbums(2, 4);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int srcW = GetBookendPanelSourceWidth();
    ASSERT_GT(srcW, 40);
    const int w = srcW - 10, h = 48;
    const DWORD row = DWORD((w * 3 + 3) & ~3), pixels = row * DWORD(h);
    std::string frame(sizeof(BITMAPINFOHEADER) + pixels, '\0');
    BITMAPINFOHEADER bih = {sizeof bih, w, h, 1, 24, BI_RGB, pixels, 0, 0, 0, 0};
    memcpy(&frame[0], &bih, sizeof bih);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool corner = y == h - 1 && x == w - 1;  // the transparent colour
            uint8_t *p = reinterpret_cast<uint8_t *>(&frame[sizeof bih + size_t(y) * row + size_t(x) * 3]);
            p[0] = corner ? 0 : 255, p[1] = 0, p[2] = corner ? 255 : 0;
        }
    std::string file(60, '\0');
    memcpy(&file[0], L"Tolvar_AnimatedBookend", 44);
    const uint32_t head[4] = {2, uint32_t(w), uint32_t(h), 500};
    memcpy(&file[44], head, sizeof head);
    file += frame + frame;
    const std::wstring path = std::wstring(g.szInstallDir) + L"\\bookend_wide_orvtest.abk";
    ASSERT_TRUE(testing_util::WriteBytes(path, file.data(), file.size()));
    ASSERT_TRUE(SelectBookendFile(path.c_str()));
    RECT rc, be;
    GetClientRect(hwnd, &rc);
    ASSERT_TRUE(GetBookendRect(&be));
    const int m = g_shelf.nMargin, R = g_shelf.nShelfHeight - 2 * m, x0 = GetAlbumSpineX(g.nAbm) - g.bks.nScrollPos;
    ASSERT_LT(x0 + R, rc.right) << "the shelf leaves no room right of the bookend";
    const std::vector<DWORD> px =
        testing_util::DrawnPixels(rc.right, rc.bottom, [](HDC mem) { return PaintBookshelf(mem, -1, 0, nullptr) != 0; });
    ASSERT_FALSE(px.empty());
    const int y = (be.top + be.bottom) / 2;
    int first = -1, last = -1;
    for (int x = x0; x < rc.right - m; ++x) {
        const DWORD c = px[size_t(y) * size_t(rc.right) + size_t(x)];
        if ((c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "the picture is not drawn";
    EXPECT_LE(std::abs(first - be.left), 2) << first << " " << be.left;
    EXPECT_LE(std::abs(last + 1 - std::min<int>(be.right, rc.right - m)), 2) << last << " " << be.right;
    EXPECT_GT(be.right, x0 + R) << "the picture reaches into the stretched tail";
    WritePrivateProfileStringW(L"common", L"BkEnd", nullptr, g.szBksProf);
    DestroyWindow(hwnd);
    DeleteFileW(path.c_str());
}

TEST_F(ShelfWindow, PaintsHeaderSpinesAndBookend)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC screen = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bm);
    ASSERT_TRUE(PaintBookshelf(mem, -1, 0, nullptr));
    // Not one flat colour, and the spines are not black: the built-in spine of cover 0 is blue.
    int m = g_shelf.nMargin, spineX = m + SpineWidthForFrames(g_shelf.nSpineBase, 6) / 2;
    COLORREF onSpine = GetPixel(mem, spineX, BKS_HEADER_HEIGHT + m + 20);
    EXPECT_GT(GetBValue(onSpine), GetRValue(onSpine));
    EXPECT_NE(GetPixel(mem, 5, 5), GetPixel(mem, spineX, rc.bottom / 2));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(hwnd, screen);
    DestroyWindow(hwnd);
}

// The opening's progress window is a second top-level window, and the shelf must not wait for
// it: when it is made, the shelf has had its own paint (counted by a subclass put on the window
// as it is made) and its pixels are not the class's grey.
struct AtProgressWindow {
    bool made = false;
    int paints = 0, paintsThen = -1, notGrey = 0;
    WNDPROC shelfProc = nullptr;
};
AtProgressWindow s_atProgress;

LRESULT CALLBACK CountShelfPaints(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) ++s_atProgress.paints;
    return CallWindowProcW(s_atProgress.shelfProc, hwnd, msg, wp, lp);
}

LRESULT CALLBACK WatchProgressWindow(int code, WPARAM wp, LPARAM lp)
{
    wchar_t cls[64] = L"";
    if (code == HCBT_CREATEWND && GetClassNameW(HWND(wp), cls, 64)) {
        if (!wcscmp(cls, g.szClsItiran) && !s_atProgress.shelfProc)
            s_atProgress.shelfProc = WNDPROC(SetWindowLongPtrW(HWND(wp), GWLP_WNDPROC, LONG_PTR(CountShelfPaints)));
        if (!wcscmp(cls, L"ProgBarWindow") && !s_atProgress.made && g.hwndMain) {
            s_atProgress.made = true;
            s_atProgress.paintsThen = s_atProgress.paints;
            RECT rc;
            GetClientRect(g.hwndMain, &rc);
            HDC dc = GetDC(g.hwndMain);
            for (int y = 0; y < rc.bottom; y += 7)
                for (int x = 0; x < rc.right; x += 7)
                    if (GetPixel(dc, x, y) != RGB(192, 192, 192)) ++s_atProgress.notGrey;
            ReleaseDC(g.hwndMain, dc);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(ShelfWindow, TheShelfIsPaintedBeforeTheOpeningsProgressWindowIsMade)
{
    MakeShelfOf30();
    s_atProgress = {};
    HHOOK hook = SetWindowsHookExW(WH_CBT, WatchProgressWindow, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    HWND hwnd = CreateBookshelfWindow(2);
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(s_atProgress.made);
    EXPECT_GE(s_atProgress.paintsThen, 1);
    EXPECT_GT(s_atProgress.notGrey, 100);
    DestroyWindow(hwnd);
}

// The shelf as PaintBookshelf copies it out, in a 32-bit picture of the window's size.
class ShelfPicture {
public:
    ShelfPicture()
    {
        w_ = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
        h_ = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top;
        BITMAPINFO bi = {{sizeof(BITMAPINFOHEADER), w_, -h_, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
        dc_ = CreateCompatibleDC(nullptr);
        bm_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bm_);
    }
    ~ShelfPicture()
    {
        SelectObject(dc_, old_);
        DeleteObject(bm_);
        DeleteDC(dc_);
    }
    std::vector<DWORD> Paint(int nStart, int bFocusOnly = 0)
    {
        EXPECT_TRUE(PaintBookshelf(dc_, nStart, bFocusOnly, nullptr));
        GdiFlush();
        return std::vector<DWORD>(bits_, bits_ + size_t(w_) * size_t(h_));
    }
    // A dot put on the picture, where a paint that copies there covers it.
    void Dot(int x, int y, COLORREF c)
    {
        SetPixel(dc_, x, y, c);
        GdiFlush();
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bm_;
    DWORD *bits_ = nullptr;
    HGDIOBJ old_;
};

// While a bookshelf opens, each album that comes in is drawn alone over the shelf of the ones
// before it; the window must then show what a whole paint of the shelf shows, frame and status
// bar included. A dot put into the buffer shows whether the albums before were kept; a dot put
// on the window left of the new album shows that only the strip from it on goes out.
TEST_F(ShelfWindow, AnAlbumComingInIsDrawnOverTheShelfAsAWholePaintWould)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int all = g.nAbm;
    ASSERT_EQ(all, 30);
    ShelfPicture pic;
    const int x = g_shelf.nMargin + 3, y = Dpi96(BKS_HEADER_HEIGHT) + g_shelf.nMargin + 40;
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    const COLORREF dot = RGB(255, 0, 255);
    auto Dotted = [&] { return (GetPixel(g_shelf.hdcBack, x, y) & 0xFFFFFFu) == dot; };
    auto OnWindow = [&](const std::vector<DWORD> &p, int px) { return p[size_t(y) * size_t(W) + size_t(px)] == 0xFF00FFu; };
    // After the first album, in a closed BOX's first album (3), after that BOX (8), and later.
    for (int k : {1, 3, 4, 8, 12, 20}) {
        g.nAbm = k;
        pic.Paint(-1);
        SetPixel(g_shelf.hdcBack, x, y, dot);
        const int newX = GetAlbumSpineX(k) - g.bks.nScrollPos;
        const bool inSight = newX + 2 < W - g_shelf.nMargin;
        if (inSight) pic.Dot(newX + 1, y, dot);
        g.nAbm = k + 1;
        std::vector<DWORD> added = pic.Paint(k);
        EXPECT_TRUE(Dotted()) << k;
        if (inSight) EXPECT_FALSE(OnWindow(added, newX + 1)) << k << ": the new album's strip did not go out";
        std::vector<DWORD> whole = pic.Paint(-1);
        EXPECT_FALSE(Dotted()) << k;
        pic.Dot(x, y, dot);
        std::vector<DWORD> again = pic.Paint(k);  // nothing kept: the buffer holds k + 1 albums
        EXPECT_FALSE(Dotted()) << k;
        EXPECT_FALSE(OnWindow(again, x)) << k << ": a paint that kept nothing did not put out the whole shelf";
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != added[i] && whole[i] != 0xFF00FFu;
        EXPECT_LE(differ, 1) << k;  // the dot alone
        EXPECT_TRUE(again == whole) << k;
        // Kept: the window left of the new album is not put out again.
        g.nAbm = k;
        pic.Paint(-1);
        pic.Dot(x, y, dot);
        g.nAbm = k + 1;
        EXPECT_TRUE(OnWindow(pic.Paint(k), x)) << k << ": the albums before were put out again";
    }
    // Anything the albums before were drawn with that changed makes the whole shelf drawn again.
    struct Change {
        const char *what;
        void (*apply)();
    };
    const Change changes[] = {
        {"scrolled", [] { g.bks.nScrollPos += 7; }},
        {"focus moved", [] { g.bks.nFocusAbm = 2; }},
        {"spine pictures dropped (a design or cover change)", [] { FreeSpineCaches(); }},
        {"selection marks hidden", [] { g_shelf.bSelMarksHidden = !g_shelf.bSelMarksHidden; }},
    };
    const int scroll = g.bks.nScrollPos, focus = g.bks.nFocusAbm, hidden = g_shelf.bSelMarksHidden;
    for (const Change &c : changes) {
        g.nAbm = 10;
        pic.Paint(-1);
        SetPixel(g_shelf.hdcBack, x, y, dot);
        g.nAbm = 11;
        c.apply();
        std::vector<DWORD> added = pic.Paint(10);
        EXPECT_FALSE(Dotted()) << c.what;
        EXPECT_TRUE(added == pic.Paint(-1)) << c.what;
        g.bks.nScrollPos = scroll;
        g.bks.nFocusAbm = focus;
        g_shelf.bSelMarksHidden = hidden;
    }
    g.nAbm = all;
    DestroyWindow(hwnd);
}

// A focus change draws the two spines again and puts out only their focus-mark rows and the
// bottom band: what lies elsewhere on the window stays as it was, and the rows put out are those
// of a whole paint with the new focus. With a multi-selection the whole shelf is painted.
TEST_F(ShelfWindow, AFocusChangePutsOutOnlyTheTwoSpinesTopRowsAndTheBottomBand)
{
    MakeAlbums(6, 8);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ShelfPicture pic;
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left, H = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top;
    const int m = g_shelf.nMargin, top = Dpi96(BKS_HEADER_HEIGHT) + m;
    ASSERT_TRUE(g_shelf.hbmFocus);
    BITMAP fb = {};
    GetObjectW(g_shelf.hbmFocus, sizeof fb, &fb);
    const int markH = fb.bmHeight;
    const int x3 = GetAlbumSpineX(3) - g.bks.nScrollPos + GetAlbumSpineWidth(3) / 2;
    const COLORREF dot = RGB(255, 0, 255);
    const struct {
        const char *what;
        int x, y;
    } dots[] = {
        {"the header", W / 2, 10},
        {"another spine's top rows", x3, top + 1},
        {"the focused spine below its top rows", GetAlbumSpineX(1) - g.bks.nScrollPos + 2, H / 2},
    };
    auto at = [&](const std::vector<DWORD> &p, int x, int y) { return p[size_t(y) * size_t(W) + size_t(x)] & 0xFFFFFFu; };

    g.bks.nFocusAbm = 0;
    pic.Paint(-1);
    for (const auto &d : dots) pic.Dot(d.x, d.y, dot);
    g.bks.nFocusAbm = 1;
    const std::vector<DWORD> focused = pic.Paint(-1, 1);
    for (const auto &d : dots) EXPECT_EQ(at(focused, d.x, d.y), 0xFF00FFu) << d.what << " was painted";
    const std::vector<DWORD> whole = pic.Paint(-1);
    int differ = 0;
    for (int i : {0, 1}) {
        const int x0 = std::max(m, GetAlbumSpineX(i) - g.bks.nScrollPos);
        const int x1 = std::min(W - m, GetAlbumSpineX(i) - g.bks.nScrollPos + GetAlbumSpineWidth(i));
        for (int y = top; y < top + markH; ++y)
            for (int x = x0; x < x1; ++x) differ += at(focused, x, y) != at(whole, x, y);
    }
    EXPECT_EQ(differ, 0) << "the spines' rows put out are not those of a whole paint";
    // The status text of the new focus, on the band tiles laid afresh under it (the band's wood
    // beside them is tiled from the margin in a focus change, from the window's edge in a whole
    // paint).
    const int Wf = g_shelf.nFrameWidth;
    ASSERT_GT(W / Wf, 4);
    differ = 0;
    for (int y = H - m; y < H; ++y)
        for (int x = 2 * Wf; x < (W / Wf - 2) * Wf; ++x) differ += at(focused, x, y) != at(whole, x, y);
    EXPECT_EQ(differ, 0) << "the status text is not the new focus's";

    // A selection of several albums: the focus change paints the whole shelf.
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 2, FALSE, TRUE));
    pic.Paint(-1);
    for (const auto &d : dots) pic.Dot(d.x, d.y, dot);
    g.bks.nFocusAbm = 2;
    const std::vector<DWORD> selected = pic.Paint(-1, 1);
    EXPECT_NE(at(selected, dots[0].x, dots[0].y), 0xFF00FFu);
    ClearAlbumSelection();
    DestroyWindow(hwnd);
}

// Albums of one cover number share its built-in spine picture: an album that gets a spine
// picture of its own, or loses it, leaves the others' spines as they were, and the pictures
// dropped (a design change) come back the same.
TEST_F(ShelfWindow, AnAlbumsOwnSpinePictureLeavesTheSharedBuiltInSpineToTheOthers)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_EQ(Album(0).nCover, Album(6).nCover);
    // The albums came without cover files: the paint wrote those of their built-in covers.
    auto coverFile = [&](int album, const wchar_t *name) {
        wchar_t path[MAX_PATH];
        wcscpy(path, name);
        EXPECT_TRUE(GetAbmFilePath(&Album(album), path));
        return std::wstring(path);
    };
    ShelfPicture pic;
    const std::vector<DWORD> before = pic.Paint(-1);
    for (const wchar_t *name : {ABM_FRONT_COVER, ABM_BACK_COVER, ABM_SPINE_COVER})
        EXPECT_TRUE(bkstest::Exists(coverFile(0, name))) << std::wstring(name).size();
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    const int y = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top - g_shelf.nMargin - 12;
    auto At = [&](const std::vector<DWORD> &p, int album) {
        int x = GetAlbumSpineX(album) - g.bks.nScrollPos + GetAlbumSpineWidth(album) / 2;
        return p[size_t(y) * size_t(W) + size_t(x)] & 0xFFFFFFu;
    };
    wchar_t own[MAX_PATH] = ABM_SPINE_COVER;
    ASSERT_TRUE(GetAbmFilePath(&Album(0), own));
    void *dib = CreateDib(16, 64, 24, RGB(250, 10, 10));
    ASSERT_TRUE(SaveDib(own, dib));
    FreePtr(&dib);
    const std::vector<DWORD> withOwn = pic.Paint(-1);
    EXPECT_EQ(At(withOwn, 0), 0xFA0A0Au);
    EXPECT_EQ(At(withOwn, 6), At(before, 6));
    // Another picture of the same length in its place (as after albums moved) is read again.
    dib = CreateDib(16, 64, 24, RGB(10, 250, 10));
    ASSERT_TRUE(SaveDib(own, dib));
    FreePtr(&dib);
    {
        HANDLE f = CreateFileW(own, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        FILETIME t;
        GetFileTime(f, nullptr, nullptr, &t);
        ULARGE_INTEGER later{{t.dwLowDateTime, t.dwHighDateTime}};
        later.QuadPart += 20000000;  // two seconds: also where the file system counts whole seconds
        t = FILETIME{later.LowPart, later.HighPart};
        SetFileTime(f, nullptr, nullptr, &t);
        CloseHandle(f);
    }
    EXPECT_EQ(At(pic.Paint(-1), 0), 0x0AFA0Au);
    ASSERT_TRUE(DeleteFileW(own));
    EXPECT_TRUE(pic.Paint(-1) == before);
    // Album 1 takes album 0's cover number and loses its spine file: the file written again is
    // that cover's, the same spine below its title.
    const int cover = Album(1).nCover;
    Album(1).nCover = Album(0).nCover;
    ASSERT_TRUE(DeleteFileW(coverFile(1, ABM_SPINE_COVER).c_str()));
    EXPECT_EQ(At(pic.Paint(-1), 1), At(before, 0));
    Album(1).nCover = cover;
    ASSERT_TRUE(DeleteFileW(coverFile(1, ABM_SPINE_COVER).c_str()));
    FreeSpineCaches();
    EXPECT_TRUE(pic.Paint(-1) == before);
    DestroyWindow(hwnd);
}

// The bookshelf made for browsing delivered data is thrown away when it closes for another
// bookshelf, and kept when the change opens it again (as the switch between the window forms
// does).
TEST_F(ShelfWindow, ABrowsingBookshelfGoesWhenItClosesAndStaysWhenItOpensAgain)
{
    using namespace bkstest;
    MakeAlbums(2, 4);
    const std::wstring browse = Join(root_, L"data1");
    MakeDir(browse);
    WriteEmptyIni(Join(browse, L"BKSPROF.DAT"));
    WritePrivateProfileStringW(L"common", L"bksname", L"参照本棚", Join(browse, L"BKSPROF.DAT").c_str());
    ASSERT_TRUE(shelftest::WriteScratchAlbum(shelftest::ScratchShelf{root_, browse, temp_}, 0, L"納品写真", 4));
    g.bks.nNum = 2;
    ASSERT_TRUE(ChangeBookshelf(1));
    g.bChangingBks = 1;
    g.bks.bBrowsing = 1;
    ASSERT_TRUE(ChangeBookshelf(1));
    g.bChangingBks = 1;
    EXPECT_TRUE(Exists(Join(browse, L"BKSPROF.DAT"))) << "opened again: kept";
    EXPECT_EQ(g.bks.nNum, 2);
    EXPECT_EQ(g.bks.bBrowsing, 1);
    ASSERT_TRUE(ChangeBookshelf(0));
    g.bChangingBks = 1;
    EXPECT_FALSE(Exists(browse)) << "closed for another bookshelf: gone";
    EXPECT_EQ(g.bks.nNum, 1);
    EXPECT_EQ(g.bks.bBrowsing, 0);
    EXPECT_TRUE(Exists(Join(data_, L"BKSPROF.DAT")));
    EXPECT_EQ(g.nAbm, 2) << "the other bookshelf is open";
}

// The spine photo: the picture of the album's spine-photo frame, fitted into its box near the
// spine's foot on a black rim; frame 0 when that index lies past the frames; none for an album
// that hides it. Choosing another frame shows that one at the next paint.
TEST_F(ShelfWindow, ASpineShowsThePhotoOfItsSpinePhotoFrame)
{
    auto AlbumWithPictures = [&](int i, int shelfFrame, int hidden, std::vector<COLORREF> colors) {
        std::wstring dir = bkstest::Join(data_, std::to_wstring(i));
        bkstest::MakeDir(dir);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = int(colors.size());
        h.nShelfThumbFrame = shelfFrame;
        h.ndbktn = hidden;
        wcscpy(h.szName, (L"写真 " + std::to_wstring(i)).c_str());
        std::vector<ABM_PROFILE_FRAME> f(colors.size());
        for (size_t k = 0; k < colors.size(); ++k) {
            swprintf(f[k].frame.szFile, 260, L"P%04d.JPG", int(k) + 1);
            void *dib = CreateDib(40, 30, 24, colors[k]);
            const auto *b = static_cast<const uint8_t *>(dib);
            f[k].thumb.assign(b, b + GetPtrLen(dib));
            FreePtr(&dib);
        }
        ASSERT_TRUE(WriteAbmProfileFile(bkstest::Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
    };
    const COLORREF red = RGB(220, 20, 20), green = RGB(20, 200, 20), blue = RGB(20, 20, 210);
    AlbumWithPictures(0, 2, 0, {red, blue, green, blue});
    AlbumWithPictures(1, 0, 1, {red, red});        // hides its spine photo
    AlbumWithPictures(2, 9, 0, {red, green});      // a spine-photo frame past the frames: frame 0
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ShelfPicture pic;
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    const int box = g_shelf.nSpinePhotoBox, bottom = Dpi96(BKS_HEADER_HEIGHT) + g_shelf.nSpinePhotoBottom;
    ASSERT_GT(box, 8);
    auto At = [&](const std::vector<DWORD> &p, int album, int y) {
        int x = GetAlbumSpineX(album) - g.bks.nScrollPos + GetAlbumSpineWidth(album) / 2;
        DWORD v = p[size_t(y) * size_t(W) + size_t(x)];  // 0x00RRGGBB
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    // The 40 x 30 picture fills the box's width: 3/4 of it high, its foot on the bottom line.
    const int mid = bottom - box * 3 / 8;
    std::vector<DWORD> shown = pic.Paint(-1);
    EXPECT_EQ(At(shown, 0, mid), green);
    EXPECT_EQ(At(shown, 0, bottom), RGB(0, 0, 0)) << "the black rim under the photo";
    EXPECT_NE(At(shown, 1, mid), red) << "an album that hides its spine photo shows none";
    EXPECT_EQ(At(shown, 2, mid), red);
    // The spine-photo frame chosen again: the spine asks to be drawn anew.
    Album(0).nShelfThumbFrame = 0;
    Album(0).bSpineRedraw = 1;
    EXPECT_EQ(At(pic.Paint(-1), 0, mid), red);
    DestroyWindow(hwnd);
}

// What a paint keeps (the stretched header bar, the shelf in the back buffer) is made again for
// a wider window: the paint after the resize is the one of a window painted for the first time.
TEST_F(ShelfWindow, APaintAfterAResizeDrawsWhatAFirstPaintDraws)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    {
        ShelfPicture pic;
        pic.Paint(-1);
    }
    RECT r = g_shelf.rcBksWnd;
    MoveWindow(hwnd, r.left, r.top, r.right - r.left + 64, r.bottom - r.top, TRUE);
    ASSERT_EQ(g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left, r.right - r.left + 64);
    ShelfPicture wider;
    const std::vector<DWORD> resized = wider.Paint(-1);
    ReleaseShelfBackBuffer();
    FreeSpineCaches();
    EXPECT_TRUE(resized == wider.Paint(-1));
    DestroyWindow(hwnd);
}

// The loader thread fits the status font only once the window is painted (its first paint
// shows no status line): the font the built window's status line is drawn in is the one a
// design loaded on the window's own thread fits, and the shelf painted with either is the same.
TEST_F(ShelfWindow, TheStatusFontFittedAfterTheFirstPaintIsTheOneALoadHereFits)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(ShelfAlbum(g.bks.nFocusAbm)) << "no status line to draw";
    ShelfPicture handed;
    const std::vector<DWORD> drawn = handed.Paint(-1);
    ASSERT_TRUE(g_shelf.hFontStatus);
    LOGFONTW fitted{}, here{};
    ASSERT_TRUE(GetObjectW(g_shelf.hFontStatus, sizeof fitted, &fitted));
    FreeBookshelfDesign();
    EXPECT_FALSE(g_shelf.hFontStatus);
    ASSERT_TRUE(LoadBookshelfDesign());
    ASSERT_TRUE(g_shelf.hFontStatus);
    ASSERT_TRUE(GetObjectW(g_shelf.hFontStatus, sizeof here, &here));
    EXPECT_EQ(fitted.lfHeight, here.lfHeight);
    EXPECT_STREQ(fitted.lfFaceName, here.lfFaceName);
    ReleaseShelfBackBuffer();
    EXPECT_TRUE(drawn == handed.Paint(-1));
    DestroyWindow(hwnd);
}

// The size message the built window posts itself comes without a size: the skin and the spines'
// pictures were made for the window's size and stay. A real change of the height makes them
// again: the paint after it is that of a design loaded afresh at the new size.
TEST_F(ShelfWindow, TheSizeMessageWithoutASizeKeepsTheSkinAndAHeightChangeMakesItAgain)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    {
        ShelfPicture pic;
        pic.Paint(-1);
    }
    ASSERT_TRUE(g_shelf.pSpine && g_shelf.nSpine > 0 && g_shelf.pSpine[0].hbm);
    const HBITMAP spine = g_shelf.pSpine[0].hbm, panel = g_shelf.hbmBackPanel;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_TRUE(g_shelf.pSpine && g_shelf.nSpine > 0 && g_shelf.pSpine[0].hbm == spine) << "spine pictures dropped";
    EXPECT_EQ(g_shelf.hbmBackPanel, panel) << "skin made again";

    const RECT r = g_shelf.rcBksWnd;
    const int taller = r.bottom - r.top + 80;
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, taller, TRUE);
    ASSERT_EQ(g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top, taller);
    EXPECT_EQ(g_shelf.nShelfHeight, taller - Dpi96(BKS_HEADER_HEIGHT));
    ShelfPicture resized;
    const std::vector<DWORD> after = resized.Paint(-1);
    FreeBookshelfDesign();
    ASSERT_TRUE(LoadBookshelfDesign());
    ReleaseShelfBackBuffer();
    EXPECT_TRUE(after == resized.Paint(-1));
    DestroyWindow(hwnd);
}

// A paint takes the BOX profile as read once it has looked at the file at its start: a BOX
// renamed from outside (another computer of a shared bookshelf) before the paint is drawn by it.
TEST_F(ShelfWindow, APaintDrawsTheBoxProfileAsTheFileIsWhenItStarts)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ShelfPicture pic;
    const std::vector<DWORD> before = pic.Paint(-1);
    WriteBox(1, L"基礎工と仮設工", 3, 5, 1);
    const std::vector<DWORD> after = pic.Paint(-1);
    EXPECT_FALSE(after == before) << "the renamed BOX was not drawn";
    InvalidateBoxCache();
    ReleaseShelfBackBuffer();
    EXPECT_TRUE(pic.Paint(-1) == after);
    DestroyWindow(hwnd);
}

// A destroy whose sync-client check fails goes back to the bookshelf choice, and the window's
// buttons, timers, animation thread and back buffer still go: nothing names the dead window.
TEST_F(ShelfWindow, ADestroyWhoseSyncCheckFailsStillReleasesTheWindow)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(g_shelf.hwndButton[0]);
    HDC paint = GetDC(hwnd);
    PaintBookshelf(paint, -1, 0, nullptr);
    ReleaseDC(hwnd, paint);
    ASSERT_TRUE(g_shelf.hdcBack);
    ASSERT_TRUE(g_shelf.bookendThread.hThread);
    bkstest::WriteEmptyIni(g.szNetProf);
    g.bks.nSyncType = 1;  // a Dropbox folder without its client
    g.bks.nSyncFolder = 1;
    {
        testing_util::BoxAnswerer boxes(std::vector<int>{IDOK, IDCANCEL});
        DestroyWindow(hwnd);
        std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts[0].find(L"Dropbox"), std::wstring::npos) << texts[0];
    }
    g.bks.nSyncType = 0;
    g.bks.nSyncFolder = 0;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(g.hwndMain, nullptr);
    for (HWND b : g_shelf.hwndButton) EXPECT_EQ(b, nullptr);
    EXPECT_EQ(g_shelf.nStartTimer, 0u);
    EXPECT_EQ(g_shelf.bookendThread.hThread, nullptr);
    EXPECT_EQ(g_shelf.hdcBack, nullptr);
}

// Closing the window releases what the image windows share: the multi-page panel's picture
// and the magnifier.
TEST_F(ShelfWindow, ClosingReleasesThePanelPictureAndTheMagnifier)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(LoadImageWndResources());
    ASSERT_TRUE(g_img.hMpCplBitmap);
    HWND scope = CreateScopeWindow();
    ASSERT_TRUE(scope);
    testing_util::RestoreOnExit keepChanging(g.bChangingBks);
    g.bChangingBks = 1;  // no quit message for the test's loop
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(scope));
    EXPECT_EQ(GetScopeWindow(), nullptr);
    EXPECT_EQ(g_img.hMpCplBitmap, nullptr);
    EXPECT_EQ(g_img.bResourcesLoaded, 0);
    // The next image window loads the panel's picture again.
    EXPECT_TRUE(LoadImageWndResources());
    FreeImageWndResources();
}

// Closing the bookshelf window while an insertion steps on its timer: the insertion takes the
// rest of its files first, and nothing of the job stays behind to refuse the next insertion.
TEST_F(ShelfWindow, ClosingWhileAnInsertionStepsTakesAllItsFiles)
{
    MakeAlbums(3, 6);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ABM_WND &a = Album(1);
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    const std::vector<uint8_t> jpeg = testing_util::JpegBytes(8, 6, RGB(90, 140, 200));
    const std::wstring src = root_ + L"\\src";
    CreateDirectoryW(src.c_str(), nullptr);
    const std::vector<std::wstring> names = {L"P1.JPG", L"P2.JPG", L"P3.JPG"};
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * names.size()));
    ASSERT_TRUE(list);
    for (size_t k = 0; k < names.size(); ++k) {
        const std::wstring p = src + L"\\" + names[k];
        testing_util::WriteString(p, std::string(jpeg.begin(), jpeg.end()));
        wcscpy(list[k], p.c_str());
    }
    ASSERT_TRUE(HandOverListToInsertJob(hwnd, &a, list, int(names.size()), 0, 0, 1));
    ASSERT_TRUE(InsertJobStepping()) << "the insertion runs on the window's timer";
    testing_util::RestoreOnExit keepChanging(g.bChangingBks);
    g.bChangingBks = 1;  // no quit message for the test's loop
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(g_insertJob.lpFiles) << "the job's list outlived its window";
    EXPECT_EQ(g_insertJob.uTimer, 0u);
    // The first file opened the album's window, which took the frames; closing with the
    // bookshelf it wrote them.
    EXPECT_FALSE(a.hWnd);
    std::vector<std::wstring> got;
    if (a.lpFrame) {
        for (size_t k = 0; k < names.size(); ++k) got.push_back(a.lpFrame[k].szFile);
    } else {
        ALBUMPROFILEHDRG9 h{};
        std::vector<ABM_PROFILE_FRAME> f;
        ASSERT_TRUE(ReadAbmProfileFile(bkstest::Join(bkstest::Join(data_, L"1"), L"MMalbum").c_str(), &h, &f));
        for (size_t k = 0; k < names.size() && k < f.size(); ++k) got.push_back(f[k].frame.szFile);
    }
    EXPECT_EQ(got, names);
}

} // namespace

namespace {

// Two pictures of one size in the first album, for the bookend maker.
void PutTwoPictures(const shelftest::ScratchShelf &s)
{
    const std::wstring dir = s.data + L"\\0";
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 6;
    wcscpy(h.szName, L"ブックエンド");
    std::vector<ABM_PROFILE_FRAME> f(6);
    for (int k : {0, 1}) {
        const std::wstring name = L"P" + std::to_wstring(k) + L".BMP";
        void *dib = CreateDib(8, 6, 24, k ? RGB(200, 40, 40) : RGB(40, 40, 200));
        ASSERT_TRUE(SaveDib((dir + L"\\" + name).c_str(), dib));
        FreePtr(&dib);
        wcscpy(f[size_t(k)].frame.szFile, name.c_str());
        f[size_t(k)].frame.nKind = CORVELL_KIND_BMP;
    }
    ASSERT_TRUE(WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), s.temp.c_str(), h, f));
}

void HoldBookendKeys(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    for (int vk : {'B', 'K', 'E'}) keys[vk] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

// The maker's second chord on the bookshelf writes an animated bookend from the focused album.
TEST_F(ShelfWindow, TheBookendChordWritesAnAnimatedBookendOfTheFocusedAlbum)
{
    MakeAlbums(2, 6);
    PutTwoPictures(shelf_);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nFocusAbm = 0;
    const std::wstring out = root_ + L"\\bookend.abk";
    HoldBookendKeys(true);
    {
        DialogSteps steps({{L"アニメーションブックエンドファイルを保存",
                            [out](HWND d) {
                                SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(out.c_str()));
                                SetDlgItemTextW(d, edt1, out.c_str());
                                SetDlgItemTextW(d, cmb13, out.c_str());
                                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(d, IDOK)));
                            }},
                           {L"アニメーションの間隔の設定", [](HWND d) {
                                SetDlgItemTextW(d, 13280, L"400");
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        SendMessageW(hwnd, WM_KEYDOWN, 'E', 0);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    HoldBookendKeys(false);
    HANDLE file = CreateFileW(out.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "the bookend file is written";
    uint8_t head[60] = {};
    DWORD got = 0;
    ReadFile(file, head, sizeof head, &got, nullptr);
    CloseHandle(file);
    ASSERT_EQ(got, 60u);
    EXPECT_EQ(memcmp(head, L"Tolvar_AnimatedBookend", 44), 0);
    EXPECT_EQ(head[44], 2) << "both pictures";
    EXPECT_EQ(head[56] | head[57] << 8, 400);
    DestroyWindow(hwnd);
}

// A design pack that loads but holds none of the pictures: the skin is made on a loader thread
// while the window is created, so the window is refused in its creation. Nothing of it may stay:
// no window, no quit posted, no design half loaded.
TEST_F(ShelfWindow, ADesignWithoutItsPicturesRefusesTheWindowAndLeavesNothingBehind)
{
    MakeAlbums(3, 6);
    // A library of the program folder that is no bookshelf design, and a design file of the
    // program folder that is no library at all (it is mapped on the loader thread).
    const std::wstring broken = std::wstring(g.szInstallDir) + L"\\ORVTEST_BROKEN.GPT";
    const char junk[] = "not a design pack";
    ASSERT_TRUE(testing_util::WriteBytes(broken, junk, sizeof junk));
    for (const wchar_t *pack : {L"CORVELL.DLL", L"ORVTEST_BROKEN.GPT"}) {
        SCOPED_TRACE(testing::Message() << pack);
        WritePrivateProfileStringW(L"common", L"bksres", pack, g.szBksProf);
        HWND hwnd;
        {
            testing_util::BoxAnswerer boxes(IDOK);
            hwnd = CreateBookshelfWindow(2);
            const std::vector<std::wstring> texts = boxes.Finish();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], L"リソースのロードに失敗しました。");
        }
        EXPECT_FALSE(hwnd);
        EXPECT_FALSE(g.hwndMain);
        EXPECT_FALSE(g_shelf.bBksCreating);
        EXPECT_FALSE(FindWindowW(g.szClsItiran, nullptr));
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "a refused window ends nothing";
        EXPECT_FALSE(g_shelf.bSkinLoaded);
        EXPECT_FALSE(g_shelf.hbmBar || g_shelf.hbmFrame || g_shelf.nBookend);
        // No load is left waiting to be taken.
        EXPECT_FALSE(FinishBookshelfDesignLoad());
    }
    WritePrivateProfileStringW(L"common", L"bksres", nullptr, g.szBksProf);
    DeleteFileW(broken.c_str());
}

// An animated bookend plays only while it is seen: scrolled out of the visible shelf it keeps
// its picture, and it goes on once the shelf is scrolled back to it.
TEST_F(ShelfWindow, ABookendOutOfSightKeepsItsPicture)
{
    MakeShelfOf30();
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(g_shelf.bookendThread.hThread);
    ASSERT_GT(GetShelfScrollMax(), 0) << "thirty albums are wider than the window";
    HBITMAP *kept = nullptr;
    int keptCount = 0;
    DWORD keptPeriod = 0;
    {
        // Two pictures every 20 ms in place of the skin's bookend.
        ThreadPause pause(&g_shelf.bookendThread);
        kept = g_shelf.phbmBookend;
        keptCount = g_shelf.nBookend;
        keptPeriod = g_shelf.dwBookendPeriod;
        auto *two = static_cast<HBITMAP *>(AllocPtr(sizeof(HBITMAP) * 2));
        ASSERT_TRUE(two);
        for (int i = 0; i < 2; ++i) two[i] = CreateBitmap(g_shelf.nBookendWidth, g_shelf.nBookendHeight, 1, 32, nullptr);
        g_shelf.phbmBookend = two;
        g_shelf.nBookend = 2;
        g_shelf.nBookendIndex = 0;
        g_shelf.dwBookendPeriod = 20;
    }
    auto run = [](int ms) {
        for (DWORD end = GetTickCount() + DWORD(ms); GetTickCount() < end;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(5);
        }
    };
    g.bks.nScrollPos = 0;
    RedrawBookshelf(-1, 0, nullptr);
    run(300);
    EXPECT_EQ(g_shelf.nBookendIndex, 0) << "the bookend lies right of the visible shelf";
    g.bks.nScrollPos = GetShelfScrollMax();
    RedrawBookshelf(-1, 0, nullptr);
    int seen = 0;
    for (int i = 0; i < 60 && !seen; ++i) {
        run(10);
        seen = g_shelf.nBookendIndex;
    }
    EXPECT_EQ(seen, 1) << "in sight it plays";
    {
        // A period of 0: the next picture at every turn of the worker.
        ThreadPause pause(&g_shelf.bookendThread);
        g_shelf.dwBookendPeriod = 0;
        g_shelf.nBookendIndex = 0;
    }
    seen = 0;
    for (int i = 0; i < 60 && !seen; ++i) {
        run(10);
        seen = g_shelf.nBookendIndex;
    }
    EXPECT_EQ(seen, 1) << "a bookend without a period plays too";
    {
        ThreadPause pause(&g_shelf.bookendThread);
        for (int i = 0; i < g_shelf.nBookend; ++i) DeleteObject(g_shelf.phbmBookend[i]);
        FreePtr(&g_shelf.phbmBookend);
        g_shelf.phbmBookend = kept;
        g_shelf.nBookend = keptCount;
        g_shelf.nBookendIndex = 0;
        g_shelf.dwBookendPeriod = keptPeriod;
    }
    g.bks.nScrollPos = 0;
    DestroyWindow(hwnd);
}

// A viewer takes no picture in as a link: the design's load switches the setting off, for the
// window that opens and for a design chosen later.
TEST_F(ShelfWindow, AViewerSwitchesLinkedIntakeOffWithItsDesign)
{
    MakeAlbums(2, 4);
    g.bViewer = 1;
    g.set.Link = 1;
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(g.set.Link, 0);
    g.set.Link = 1;
    FreeBookshelfDesign();
    ASSERT_TRUE(LoadBookshelfDesign());
    EXPECT_EQ(g.set.Link, 0);
    // Outside viewer mode the setting stays as the user chose it.
    g.bViewer = 0;
    g.set.Link = 1;
    FreeBookshelfDesign();
    ASSERT_TRUE(LoadBookshelfDesign());
    EXPECT_EQ(g.set.Link, 1);
    DestroyWindow(hwnd);
}

// The deleted-images album stands on the shelf with its own built-in spine; any other album
// with a cover number beyond the built-in ones shows the first.
TEST_F(ShelfWindow, TheDeletedImagesAlbumKeepsItsOwnSpine)
{
    MakeAlbums(3, 4);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.set.TrashAbm = 1;
    // Without their spine files (which the opening wrote), which the paint writes again from the
    // cover numbers.
    auto dropSpine = [&](int i) {
        wchar_t spine[MAX_PATH] = ABM_SPINE_COVER;
        ASSERT_TRUE(GetAbmFilePath(&Album(i), spine));
        ASSERT_TRUE(DeleteFileW(spine));
    };
    for (int i = 0; i < 3; ++i) {
        Album(i).nCover = 0;
        dropSpine(i);
    }
    ShelfPicture pic;
    const std::vector<DWORD> plain = pic.Paint(-1);
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    const int y = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top - g_shelf.nMargin - 12;
    auto At = [&](const std::vector<DWORD> &p, int album) {
        int x = GetAlbumSpineX(album) - g.bks.nScrollPos + GetAlbumSpineWidth(album) / 2;
        return p[size_t(y) * size_t(W) + size_t(x)] & 0xFFFFFFu;
    };
    wcscpy(Album(1).szName, L"削除した画像");
    Album(1).nCover = 6;
    Album(2).nCover = 6;
    for (int i : {1, 2}) dropSpine(i);
    const std::vector<DWORD> after = pic.Paint(-1);
    EXPECT_EQ(Album(1).nCover, 6);
    EXPECT_NE(At(after, 1), At(plain, 1)) << "the deleted images' spine, not the first built-in one";
    EXPECT_EQ(Album(2).nCover, 0);
    EXPECT_EQ(At(after, 2), At(plain, 2));
    DestroyWindow(hwnd);
}

// The spine title stands upright in columns, or lies sideways along the spine when the album
// asks for it: a one-stroke title "一" is a bar across the spine or a bar along it.
TEST_F(ShelfWindow, ASpineTitleTurnsSidewaysWhenTheAlbumAsksForIt)
{
    MakeAlbums(2, 4);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    ABM_WND &a = Album(0);
    wcscpy(a.szName, L"一");
    a.ftc = 1;
    a.tc = RGB(255, 0, 255);  // its own colour: drawn without a shadow, easy to find
    ShelfPicture pic;
    // The extent of the title's ink on album 0's spine.
    auto Ink = [&](int yoko) {
        a.YokoTitle = yoko;
        const std::vector<DWORD> p = pic.Paint(-1);
        const int x0 = GetAlbumSpineX(0) - g.bks.nScrollPos, x1 = x0 + GetAlbumSpineWidth(0);
        const int H = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top;
        RECT r = {x1, H, x0, 0};
        for (int y = 0; y < H; ++y)
            for (int x = std::max(x0, 0); x < x1 && x < W; ++x)
                if ((p[size_t(y) * size_t(W) + size_t(x)] & 0xFFFFFFu) == 0xFF00FFu) {
                    r.left = std::min<LONG>(r.left, x);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.top = std::min<LONG>(r.top, y);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    };
    const RECT upright = Ink(0), sideways = Ink(1);
    ASSERT_LT(upright.left, upright.right) << "the title is drawn";
    ASSERT_LT(sideways.left, sideways.right) << "the title is drawn";
    EXPECT_GT(upright.right - upright.left, upright.bottom - upright.top) << "a bar across the spine";
    EXPECT_GT(sideways.bottom - sideways.top, sideways.right - sideways.left) << "a bar along the spine";
    DestroyWindow(hwnd);
}

// The spine's marks stand at 32/480 of the window's height below the header: with a shelf 480
// high (window 558) the mark of an album with delivery data begins 37 rows below it.
TEST_F(ShelfWindow, TheMarkRowOfASpineFollowsTheWindowHeight)
{
    MakeAlbums(2, 4);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    MoveWindow(hwnd, r.left, r.top, 900, Dpi96(BKS_HEADER_HEIGHT) + 480, TRUE);
    testing_util::PumpFor(300);
    ASSERT_EQ(g_shelf.nShelfHeight, 480);
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left, H = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top;
    // The first row of the mark picture that is not its transparent white.
    int first = -1;
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ o = SelectObject(dc, g_shelf.hbmDbAbm);
        BITMAP bm = {};
        GetObjectW(g_shelf.hbmDbAbm, sizeof bm, &bm);
        for (int y = 0; y < bm.bmHeight && first < 0; ++y)
            for (int x = 0; x < bm.bmWidth && first < 0; ++x)
                if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) first = y;
        SelectObject(dc, o);
        DeleteDC(dc);
    }
    ASSERT_GE(first, 0);
    ShelfPicture pic;
    const std::vector<DWORD> plain = pic.Paint(-1);
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    ASSERT_TRUE(GetAbmFilePath(&Album(0), ini));
    WritePrivateProfileStringW(L"ALBUMXML", L"0", L"1", ini);
    const std::vector<DWORD> marked = pic.Paint(-1);
    const int x0 = GetAlbumSpineX(0) - g.bks.nScrollPos, x1 = x0 + GetAlbumSpineWidth(0);
    int top = -1;
    for (int y = 0; y < H && top < 0; ++y)
        for (int x = x0; x < x1 && top < 0; ++x)
            if (plain[size_t(y) * size_t(W) + size_t(x)] != marked[size_t(y) * size_t(W) + size_t(x)]) top = y;
    // The mark's own first rows may blend with the spine under them.
    const int row = Dpi96(BKS_HEADER_HEIGHT) + 32 * H / 480;
    EXPECT_GE(top, row);
    EXPECT_LE(top, row + first);
    DestroyWindow(hwnd);
}

// An open BOX's name on its front panel takes the album's own title colour without a shadow,
// as the album's title does.
TEST_F(ShelfWindow, ABoxNameInTheAlbumsOwnColourHasNoShadow)
{
    MakeAlbums(4, 4);
    WriteBox(1, L"本体工", 1, 2, 1);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    ShelfPicture pic;
    // The shadow's exact grey among the pixels the name changes.
    auto ShadowPixels = [&](const std::vector<DWORD> &named, const std::vector<DWORD> &bare) {
        int n = 0;
        for (size_t k = 0; k < named.size(); ++k)
            if (named[k] != bare[k] && (named[k] & 0xFFFFFFu) == 0x202020u) ++n;
        return n;
    };
    auto Paint = [&](const wchar_t *name) {
        WriteBox(1, name, 1, 2, 1);
        return pic.Paint(-1);
    };
    ASSERT_GT(ShadowPixels(Paint(L"本体工"), Paint(L"")), 0) << "a name in the sampled colour has its shadow";
    for (int i = 1; i <= 2; ++i) {
        Album(i).ftc = 1;
        Album(i).tc = RGB(255, 0, 255);
    }
    EXPECT_EQ(ShadowPixels(Paint(L"本体工"), Paint(L"")), 0);
    DestroyWindow(hwnd);
}

// An open BOX whose colour has no pictures (colour numbers from 100 on) leaves its front panel
// undrawn: the spines show through, no stand-in colour is laid over them.
TEST_F(ShelfWindow, AnOpenBoxWithoutItsPicturesLeavesThePanelUndrawn)
{
    MakeAlbums(4, 4);
    WriteBox(1, L"", 1, 2, 150);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    ShelfPicture pic;
    const std::vector<DWORD> px = pic.Paint(-1);
    const auto stand_in = std::count_if(px.begin(), px.end(), [](DWORD c) { return (c & 0xFFFFFFu) == 0x966E46u; });
    EXPECT_EQ(stand_in, 0) << "the panel was filled in a colour of its own";
    DestroyWindow(hwnd);
}

// A spine title is written in columns from the right, a new column at each line break of the
// title; a title that is turned sideways takes one column for a short line as well.
TEST_F(ShelfWindow, ASpineTitleStartsAColumnAtEachLineBreak)
{
    MakeAlbums(2, 60);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    ShelfPicture pic;
    ABM_WND &a = Album(0);
    a.ftc = 1;
    a.tc = RGB(255, 0, 255);
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left, H = g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top;
    const int x0 = GetAlbumSpineX(0) - g.bks.nScrollPos, x1 = x0 + GetAlbumSpineWidth(0);
    // The width across the spine that the title's ink takes, against a spine without a title
    // (a blank title gives the default name, so the bare spine is one of a single space).
    auto Inked = [&](const wchar_t *title, int sideways) {
        a.YokoTitle = sideways;
        wcscpy(a.szName, L" ");
        const std::vector<DWORD> bare = pic.Paint(-1);
        wcscpy(a.szName, title);
        const std::vector<DWORD> named = pic.Paint(-1);
        int left = -1, right = -1;
        for (int y = 0; y < H; ++y)
            for (int x = x0; x < x1; ++x)
                if (named[size_t(y) * size_t(W) + size_t(x)] != bare[size_t(y) * size_t(W) + size_t(x)]) {
                    if (left < 0 || x < left) left = x;
                    if (x > right) right = x;
                }
        return left < 0 ? 0 : right - left + 1;
    };
    for (int sideways : {0, 1}) {
        SCOPED_TRACE(sideways ? "sideways" : "upright");
        const int one = Inked(L"一二三四", sideways), two = Inked(L"一二\r\n三四", sideways);
        ASSERT_GT(one, 0);
        EXPECT_GT(two * 2, one * 3) << one << " " << two << ": the line break did not start a new column";
    }
    a.YokoTitle = 0;
    DestroyWindow(hwnd);
}

// Every frame of an animated bookend is laid on the back panel with the transparent colour of
// the first frame's top-right pixel.
TEST_F(ShelfWindow, AnAnimatedBookendTakesItsTransparentColourFromTheFirstFrame)
{
    MakeAlbums(2, 4);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    const int S = 64;
    const DWORD row = DWORD(S * 3), pixels = row * DWORD(S);
    auto Frame = [&](COLORREF left, COLORREF right, COLORREF corner) {
        std::string f(sizeof(BITMAPINFOHEADER) + pixels, '\0');
        BITMAPINFOHEADER bih = {sizeof bih, S, S, 1, 24, BI_RGB, pixels, 0, 0, 0, 0};
        memcpy(&f[0], &bih, sizeof bih);
        for (int y = 0; y < S; ++y)  // bottom-up rows: y = S - 1 is the top row
            for (int x = 0; x < S; ++x) {
                COLORREF c = x < S / 2 ? left : right;
                if (y == S - 1 && x == S - 1) c = corner;
                uint8_t *p = reinterpret_cast<uint8_t *>(&f[sizeof bih + size_t(y) * row + size_t(x) * 3]);
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
        return f;
    };
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
    std::string file(60, '\0');
    const wchar_t magic[] = L"Tolvar_AnimatedBookend";
    memcpy(&file[0], magic, 44);
    const uint32_t head[4] = {2, uint32_t(S), uint32_t(S), 500};
    memcpy(&file[44], head, sizeof head);
    file += Frame(green, green, red) + Frame(red, blue, blue);
    const std::wstring path = std::wstring(g.szInstallDir) + L"\\bookend_orvtest.abk";
    ASSERT_TRUE(testing_util::WriteBytes(path, file.data(), file.size()));
    ASSERT_TRUE(SelectBookendFile(path.c_str()));
    ASSERT_EQ(g_shelf.nBookend, 2);
    // The middle of each half of the second frame, where the composed and scaled frame has it.
    const int srcW = GetBookendPanelSourceWidth(), srcH = GetBookendPanelSourceHeight();
    auto At = [&](int x, int y) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ o = SelectObject(dc, g_shelf.phbmBookend[1]);
        COLORREF c = GetPixel(dc, x * g_shelf.nBookendWidth / srcW, y * g_shelf.nBookendHeight / srcH);
        SelectObject(dc, o);
        DeleteDC(dc);
        return c;
    };
    const COLORREF redHalf = At(3 + S / 4, srcH - S / 2), blueHalf = At(3 + 3 * S / 4, srcH - S / 2);
    EXPECT_FALSE(GetRValue(redHalf) > 200 && GetGValue(redHalf) < 60 && GetBValue(redHalf) < 60)
        << "the first frame's colour is transparent in the second frame too";
    EXPECT_TRUE(GetBValue(blueHalf) > 200 && GetRValue(blueHalf) < 60) << "the second frame's own corner colour is drawn";

    // No memory for the file, or for one of its frames: the design does not load, and says so.
    for (size_t cb : {file.size(), (file.size() - 60) / 2}) {
        SCOPED_TRACE(cb);
        testing_util::BoxAnswerer boxes;
        FailNextAllocForTests(cb);
        EXPECT_FALSE(SelectBookendFile(path.c_str()));
        const std::vector<std::wstring> texts = boxes.Finish();
        FailNextAllocForTests(0);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"メモリーが足りません。"), std::wstring::npos) << texts[0];
        EXPECT_FALSE(g_shelf.bSkinLoaded);
        ASSERT_TRUE(SelectBookendFile(path.c_str()));
        EXPECT_EQ(g_shelf.nBookend, 2);
    }
    WritePrivateProfileStringW(L"common", L"BkEnd", nullptr, g.szBksProf);
    DestroyWindow(hwnd);
    DeleteFileW(path.c_str());
}

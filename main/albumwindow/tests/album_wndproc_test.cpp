// The album window's procedure and the list view's grid helpers, on real windows.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_list.h"
#include "main/startup/globals.h"

using namespace abmwtest;

// While a command chosen on the command sheet is on its way, the mouse does not reach the
// album window's handlers: hovering over a frame does not move the focus until it has arrived.
TEST(AlbumWndProc, MouseWaitsWhileASheetCommandIsOnItsWay)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_EQ(GetWindowLongPtrW(a.hWnd, GWLP_WNDPROC), LONG_PTR(AbmWndProc));
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    a.nFocus = 0;
    RECT r = GetFrameImageRect(&a, 2);
    const LPARAM over = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);

    g.bMenuSheetCmdPending = 1;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, over);
    EXPECT_EQ(a.nFocus, 0);
    g.bMenuSheetCmdPending = 0;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, over);
    EXPECT_EQ(a.nFocus, 2);
    // Other messages go through meanwhile.
    g.bMenuSheetCmdPending = 1;
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(a.nFocus, 1);
    g.bMenuSheetCmdPending = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The size menu takes its check mark from the album's thumbnail size, 120 when none was
// chosen; the grid has (size + 6)-pixel columns across the pane and the frames over them as rows.
TEST(AlbumListGrid, SizeMenuAndCellGrid)
{
    ScratchShelf shelf(14);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    HMENU m = GetMenu(a.hWnd);
    auto checked = [&](UINT id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    struct {
        int size, expected;
        UINT item;
    } cases[] = {{0, 120, IDM_ABMLIST_SMALL}, {180, 180, IDM_ABMLIST_MEDIUM}, {240, 240, IDM_ABMLIST_LARGE}};
    for (auto c : cases) {
        v->nListThumb = c.size;
        CheckListThumbSizeMenu(&a);
        EXPECT_EQ(v->nListThumb, c.expected);
        for (UINT id : {IDM_ABMLIST_SMALL, IDM_ABMLIST_MEDIUM, IDM_ABMLIST_LARGE}) EXPECT_EQ(checked(id), id == c.item) << c.size;

        RECT pc;
        GetClientRect(v->hListPane, &pc);
        int cols = 0, rows = 0;
        GetListCellGrid(&a, &cols, &rows);
        const int want = pc.right / (c.expected + 6);
        EXPECT_EQ(cols, want < 1 ? 1 : want);
        EXPECT_EQ(rows, a.nNum / cols);
    }
    // A pane narrower than one cell still has one column.
    v->nListThumb = 240;
    MoveWindow(v->hListPane, 0, 0, 100, 200, FALSE);
    int cols = 0, rows = 0;
    GetListCellGrid(&a, &cols, &rows);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(rows, 14);
    DestroyWindow(a.hWnd);
    Pump(20);
}

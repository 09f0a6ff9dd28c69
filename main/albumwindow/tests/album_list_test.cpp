// The album list view for real: switched to from an open album window, its cells laid out and
// resized by the size commands, scrolled by the wheel, and switched back or closed.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/window_kinds.h"
#include <algorithm>
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "platform/Corvell/album_files.h"

using namespace abmwtest;

namespace {

RECT CellRect(ABM_WND &a, int k)
{
    RECT r{};
    HWND cell = a.lpFrame[k].hCell, pane = GetParent(cell);
    GetWindowRect(cell, &r);
    MapWindowPoints(nullptr, pane, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

void WriteMemo(ABM_WND &a, int k, const std::wstring &text)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, k, path));
    std::wstring body = L"\xFEFF" + text;
    ASSERT_TRUE(SaveFile(path, body.data(), DWORD(body.size() * sizeof(wchar_t)), nullptr, nullptr));
    SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
}

} // namespace

TEST(AlbumList, CellGeometry)
{
    struct Case {
        int width, thumb, n, cols;
        POINT at;
    } cases[] = {
        {400, 120, 4, 3, {128, 228}},   // three columns of 126
        {100, 120, 1, 1, {2, 228}},     // narrower than one cell: still one column
        {600, 180, 3, 3, {2, 288}},     // medium cells: 186 wide, rows of 286
        {1000, 240, 5, 4, {248, 348}},  // large cells: 246 wide, rows of 346
    };
    for (const Case &c : cases) {
        int cols = GetListColumns(c.width, c.thumb);
        EXPECT_EQ(cols, c.cols) << c.width;
        POINT p = GetListCellPos(c.n, cols, c.thumb, 0);
        EXPECT_EQ(p.x, c.at.x) << c.width;
        EXPECT_EQ(p.y, c.at.y) << c.width;
        EXPECT_EQ(GetListCellPos(c.n, cols, c.thumb, 50).y, c.at.y - 50);
    }
}

TEST(AlbumList, SwitchesResizesScrollsAndGoesBack)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir settings{L"abmlist_ini"};
    std::wstring ini = settings.path + L"\\Profile.dat";
    wcscpy(g.szProfile, ini.c_str());
    std::wstring memo;
    for (int i = 0; i < 40; ++i) memo += L"基礎配筋状況 主筋 D25 @200 かぶり 70mm ";
    WriteMemo(a, 0, memo);
    a.nZoom = a.nPrevZoom = 40;  // out of range: the list sets 125
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    EXPECT_TRUE(IsAbmListViewSwitch(&a));
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    EXPECT_LE(a.nZoom, 125);
    EXPECT_GE(a.nZoom, 50);
    RECT wr;
    GetWindowRect(a.hWnd, &wr);
    EXPECT_GE(wr.right - wr.left, 540);
    EXPECT_GE(wr.bottom - wr.top, 300);

    // Every frame has its cell at its place in the rows of the pane.
    RECT pc;
    GetClientRect(v->hListPane, &pc);
    int cols = GetListColumns(pc.right, 120);
    for (int k = 0; k < a.nNum; ++k) {
        ASSERT_TRUE(IsWindow(a.lpFrame[k].hCell)) << k;
        RECT r = CellRect(a, k);
        POINT p = GetListCellPos(k, cols, 120, v->nListScroll);
        EXPECT_EQ(r.left, p.x) << k;
        EXPECT_EQ(r.top, p.y) << k;
        EXPECT_EQ(r.right - r.left, 122);
        EXPECT_EQ(r.bottom - r.top, 222);
    }
    // The status line names the focused frame's file and its size.
    EXPECT_EQ(std::wstring(v->szStatus).rfind(L"IMG_0.BMP (320×240 pixels, ", 0), 0u) << v->szStatus;
    // The long memo makes the preview scroll.
    UpdateWindow(v->hPreview);
    EXPECT_GT(v->nPreviewRange, 0);
    SendMessageW(v->hPreview, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(v->nPreviewScroll, std::min(100, v->nPreviewRange));

    // Medium cells: written to the settings and laid out at 182 x 282.
    SendMessageW(a.hWnd, WM_COMMAND, IDM_ABMLIST_MEDIUM, 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"ListThumbSize", 0, ini.c_str()), 180);
    RECT r = CellRect(a, 1);
    EXPECT_EQ(r.right - r.left, 182);
    EXPECT_EQ(r.bottom - r.top, 282);
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_MEDIUM, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_SMALL, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // Two half notches of the wheel are one page down the list, not two.
    ASSERT_GT(v->nListRange, 100);
    SendMessageW(v->hListPane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(v->nListScroll, 0);
    SendMessageW(v->hListPane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(v->nListScroll, 100);
    EXPECT_EQ(CellRect(a, 0).top, 2 - 100);

    // Back to the album window: the frames stay in memory and the book opens.
    SendMessageW(a.hWnd, WM_COMMAND, IDM_ABMLIST_BACK, 0);
    Pump(50);
    ASSERT_TRUE(IsWindow(a.hWnd));
    EXPECT_TRUE(IsAlbumWindow(a.hWnd));
    EXPECT_NE(a.lpFrame, nullptr);
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].hCell, nullptr);

    // Closing the list saves the album and lets its frames go.
    SwitchAbmToListView(&a);
    Pump(100);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
    EXPECT_EQ(a.hWnd, nullptr);
    EXPECT_EQ(a.lpFrame, nullptr);
    g.szProfile[0] = 0;
}

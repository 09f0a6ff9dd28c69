// The thumbnail cells of the tree-view frame for real: made one per step of the tree's loading
// timer, placed on the grid, scrolled with the pane, gone with the selection; and the switch
// to another bookshelf from the tree.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/albumprint/page_config.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"
#include "main/storage/frame_picture_blocks.h"
#include "platform/Corvell/pictures.h"
#include "main/albumwindow/album_search_view.h"

namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;
using TreeThumbs = shelftest::TreeFixture;

// Where the cell lies in the pane's client area, and its size.
RECT CellRect(HWND cell)
{
    RECT r;
    GetWindowRect(cell, &r);
    MapWindowPoints(nullptr, g_tvFrame.hwndThumbPane, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

TEST_F(TreeThumbs, CellsAreMadeOneStepAtATimeAndGoWithTheSelection)
{
    MakeAlbum(0, L"A0", 4);
    MakeAlbum(1, L"大きい", 40);
    Open(0);
    HWND tree = g_tvFrame.hwndTree, pane = g_tvFrame.hwndThumbPane;
    TreeView_SelectItem(tree, TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    ASSERT_EQ(g_tvFrame.nLoadTimer, 14u);
    ABM_WND &a = Album(1);
    EXPECT_FALSE(a.lpFrame) << "the first step loads the frames, not the selection";

    // The steps by hand: one cell each, then the end; the progress rises by 5 percent steps.
    int steps = 0;
    std::vector<int> progress;
    while (g_tvFrame.nLoadTimer && steps < 100) {
        ASSERT_TRUE(TvTreeMsgTimer(tree, g_tvFrame.nLoadTimer));
        ++steps;
        if (g_tvFrame.nLoadTimer) progress.push_back(g_tvFrame.nProgress);
        if (a.lpFrame && g_tvFrame.nLoadTimer) {
            int made = 0;
            for (int k = 0; k < a.nNum; ++k) made += a.lpFrame[k].hCell ? 1 : 0;
            EXPECT_EQ(made, steps);
        }
    }
    EXPECT_EQ(steps, 41);
    ASSERT_EQ(progress.size(), 40u);
    for (size_t k = 1; k < progress.size(); ++k) {
        EXPECT_EQ(progress[k] % 5, 0);
        EXPECT_GE(progress[k], progress[k - 1]);
    }
    EXPECT_GE(progress.back(), 95);
    EXPECT_EQ(g_tvFrame.nProgress, 0) << "the display ends with the loading";
    EXPECT_FALSE(TvTreeMsgTimer(tree, 3)) << "other timers are the control's";

    // Each cell: a child of the pane of the cell class, S + 2 square, on the grid.
    RECT rc;
    GetClientRect(pane, &rc);
    const int S = g_tvFrame.nThumbSize, cols = TvThumbColumns(rc.right, S);
    for (int k = 0; k < a.nNum; ++k) {
        HWND cell = a.lpFrame[k].hCell;
        ASSERT_TRUE(IsTvThumbWnd(cell)) << k;
        EXPECT_EQ(GetParent(cell), pane);
        EXPECT_TRUE(GetWindowLongPtrW(cell, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        const RECT r = CellRect(cell);
        const POINT p = TvThumbPos(k, cols, S);
        EXPECT_EQ(r.left, p.x) << k;
        EXPECT_EQ(r.top, p.y) << k;
        EXPECT_EQ(r.right - r.left, S + 2);
        EXPECT_EQ(r.bottom - r.top, S + 2);
        int found = -1;
        EXPECT_TRUE(FindTvThumbByWnd(cell, nullptr, &found));
        EXPECT_EQ(found, k);
    }
    EXPECT_FALSE(FindTvThumbByWnd(pane, nullptr, nullptr));
    int gridCols = 0, gridRows = -1;
    GetTvThumbColumns(&gridCols, &gridRows);
    EXPECT_EQ(gridCols, cols);
    EXPECT_EQ(gridRows, a.nNum / cols) << "whole rows of the album's frames";
    POINT last{};
    GetTvThumbPos(a.nNum - 1, &last);
    EXPECT_EQ(last.y, TvThumbPos(a.nNum - 1, cols, S).y);

    // The last cell's bottom plus 2 is the end of the scroll range.
    GetClientRect(pane, &rc);
    const int content = TvThumbPos(39, TvThumbColumns(rc.right, S), S).y + S + 4;
    ASSERT_GT(content, rc.bottom);
    EXPECT_EQ(g_tvFrame.nScrollMax, content - rc.bottom);

    // Selecting the album shown again loads nothing.
    HWND first = a.lpFrame[0].hCell;
    TvChangeSelection(TvFindItem(nullptr, g_tvFrame.nBks, 1));
    EXPECT_EQ(g_tvFrame.nLoadTimer, 0u);
    EXPECT_EQ(a.lpFrame[0].hCell, first);

    // Another album: the cells go, the frames are saved and freed, the pane is back at its top.
    g_tvFrame.nScrollPos = 30;
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 0));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(a.lpFrame);
    EXPECT_EQ(g_tvFrame.nScrollPos, 0);
    EXPECT_EQ(g_tvFrame.nScrollMax, 0) << "four cells fit";
    ASSERT_TRUE(Album(0).lpFrame);
    EXPECT_TRUE(IsTvThumbWnd(Album(0).lpFrame[3].hCell));
    EXPECT_EQ(FindWindowExW(pane, nullptr, L"TAVR_TVTHUMB_WND", nullptr), Album(0).lpFrame[0].hCell);
}

TEST_F(TreeThumbs, ThePaneScrollsItsCellsAndRefusesWhileTheyAreMade)
{
    MakeAlbum(0, L"A0", 40);
    Open(0);
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 0));
    HWND pane = g_tvFrame.hwndThumbPane;
    ABM_WND &a = Album(0);
    ASSERT_TRUE(a.lpFrame && a.lpFrame[0].hCell);
    ASSERT_GT(g_tvFrame.nScrollMax, 200);
    auto top = [&] { return CellRect(a.lpFrame[0].hCell).top; };
    auto scroll = [&](WPARAM code) {
        SendMessageW(pane, WM_VSCROLL, code, 0);
        EXPECT_EQ(top(), 2 - g_tvFrame.nScrollPos) << "the cells move with the pane";
        EXPECT_EQ(GetScrollPos(pane, SB_VERT), g_tvFrame.nScrollPos);
        return g_tvFrame.nScrollPos;
    };
    EXPECT_EQ(scroll(SB_LINEDOWN), 10);
    EXPECT_EQ(scroll(SB_PAGEDOWN), 110);
    EXPECT_EQ(scroll(SB_LINEUP), 100);
    EXPECT_EQ(scroll(SB_PAGEUP), 0);
    EXPECT_EQ(scroll(SB_LINEUP), 0) << "not above the top";
    EXPECT_EQ(scroll(MAKEWPARAM(SB_THUMBPOSITION, 60000)), g_tvFrame.nScrollMax) << "not below the end";
    EXPECT_EQ(scroll(MAKEWPARAM(SB_THUMBTRACK, 50)), 50);
    // The wheel: whole notches page, half notches add up.
    SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(g_tvFrame.nScrollPos, 150);
    SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(60)), 0);
    EXPECT_EQ(g_tvFrame.nScrollPos, 150);
    SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(60)), 0);
    EXPECT_EQ(g_tvFrame.nScrollPos, 50);
    EXPECT_EQ(top(), 2 - 50);
    // While cells are being made the pane keeps still.
    g_tvFrame.nLoadTimer = 99;
    SendMessageW(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    g_tvFrame.nLoadTimer = 0;
    EXPECT_EQ(g_tvFrame.nScrollPos, 50);

    // PageDown in a cell scrolls by 100; the focused cell brought back into view.
    SendMessageW(a.lpFrame[0].hCell, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(g_tvFrame.nScrollPos, 150);
    g_tvFrame.nFocus = 0;
    TvEnsureThumbVisible();
    EXPECT_EQ(g_tvFrame.nScrollPos, 2);
    EXPECT_EQ(top(), 0) << "the focused cell's top at the pane's top";
    RECT rc;
    GetClientRect(pane, &rc);
    g_tvFrame.nFocus = 39;
    TvEnsureThumbVisible();
    EXPECT_EQ(CellRect(a.lpFrame[39].hCell).bottom, rc.bottom) << "the last cell's bottom at the pane's bottom";

    // A larger thumbnail size: the cells take the new grid and size.
    SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 30954, 0);
    ASSERT_EQ(g_tvFrame.nThumbSize, 240);
    GetClientRect(pane, &rc);
    const int cols = TvThumbColumns(rc.right, 240);
    const RECT r = CellRect(a.lpFrame[5].hCell);
    const POINT p = TvThumbPos(5, cols, 240);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y - g_tvFrame.nScrollPos);
    EXPECT_EQ(r.right - r.left, 242);
    EXPECT_EQ(g_tvFrame.nScrollMax, TvThumbPos(39, cols, 240).y + 244 - rc.bottom);
}

// A second bookshelf "data1" beside the scratch one, with albums of its own.
class TreeSwitch : public shelftest::TreeFixture {
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        other_ = Join(root_, L"data1");
        MakeDir(other_);
        WriteEmptyIni(Join(other_, L"BKSPROF.DAT"));
        WritePrivateProfileStringW(L"common", L"bksname", L"第二本棚", Join(other_, L"BKSPROF.DAT").c_str());
        shelftest::ScratchShelf s = shelf_;
        s.data = other_;
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(shelftest::WriteScratchAlbum(s, i, (L"B" + std::to_wstring(i)).c_str(), 3));
        g.bks.nNum = 2;
        wcscpy(g.szComputerId, L"PC-A");
    }
    // The node of bookshelf 1 at the top level, as a restored backup adds it.
    HTREEITEM AddOtherNode()
    {
        TV_NODE n = {};
        n.nBks = 1;
        n.nAbm = -1;
        wcscpy(n.szName, L"第二本棚");
        return TvInsertTreeItem(nullptr, 1, 1, 1, n);
    }
    std::wstring Used(const std::wstring &dataDir)
    {
        wchar_t v[4000] = L"";
        GetPrivateProfileSectionW(L"USED", v, 4000, Join(dataDir, L"NetProf.dat").c_str());
        return v;
    }
    std::wstring other_;
};

TEST_F(TreeSwitch, SelectingANodeOfAnotherBookshelfOpensIt)
{
    Open(3);
    HTREEITEM second = AddOtherNode();
    ASSERT_TRUE(second);
    WriteEmptyIni(Join(other_, L"NetProf.dat"));
    Select(second);
    EXPECT_EQ(g.bks.nActive, 1);
    EXPECT_EQ(g_tvFrame.nBks, 1);
    EXPECT_EQ(g.nAbm, 2);
    EXPECT_STREQ(Album(1).szName, L"B1");
    EXPECT_STREQ(g.bks.szName, L"第二本棚");
    EXPECT_EQ(std::wstring(g.bks.szDataDir), other_);
    EXPECT_NE(Used(other_).find(L"PC-A"), std::wstring::npos) << "registered as a user of the shared bookshelf";

    // Its albums come with the expansion; one of them is shown.
    TreeView_Expand(g_tvFrame.hwndTree, second, TVE_EXPAND);
    HTREEITEM b1 = TvFindItem(second, 1, 1);
    ASSERT_TRUE(b1);
    Select(b1);
    EXPECT_EQ(g_tvFrame.nSelAbm, 1);
    ASSERT_TRUE(Album(1).lpFrame);
    // Its three frames, laid out by whole spreads of the layout it takes as it opens.
    const int perSpread = LoadPageConfig(&Album(1), nullptr, nullptr);
    ASSERT_GT(perSpread, 0);
    EXPECT_EQ(Album(1).nNum, (3 + perSpread - 1) / perSpread * perSpread);

    // Back on the first bookshelf: this computer leaves the shared one.
    Select(TvFindItem(nullptr, 0, 2));
    EXPECT_EQ(g.bks.nActive, 0);
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_EQ(g_tvFrame.nSelAbm, 2);
    EXPECT_STREQ(Album(2).szName, L"A2");
    EXPECT_EQ(Used(other_).find(L"PC-A"), std::wstring::npos);

    // A node of an album the shared bookshelf no longer has selects that bookshelf's node.
    TV_NODE stale = {};
    stale.nBks = 1;
    stale.nAbm = 5;
    stale.bFilled = 1;
    wcscpy(stale.szName, L"B5");
    HTREEITEM gone = TvInsertTreeItem(second, 0, 2, 2, stale);
    ASSERT_TRUE(gone);
    TvChangeSelection(gone);
    EXPECT_EQ(g.bks.nActive, 1);
    EXPECT_EQ(g_tvFrame.nSelAbm, -1);
    EXPECT_EQ(TreeView_GetSelection(g_tvFrame.hwndTree), second);
    EXPECT_FALSE(TvFindItem(second, 1, 5)) << "the bookshelf's nodes were filled again";
    EXPECT_TRUE(TvFindItem(second, 1, 1));
}

// A bookshelf whose cloud storage cannot be reached (its client not running) is not opened,
// shared or not: the open bookshelf keeps its folders and profiles, and the frame is sent
// back to the bookshelf choice.
TEST_F(TreeSwitch, ABookshelfWhoseCloudCheckFailsLeavesTheOpenOneAsItWas)
{
    Open(3);
    Select(TvFindItem(nullptr, 0, 1));
    if (!g.msgZedirSelect) g.msgZedirSelect = RegisterWindowMessageW(L"TavrelonZedirSelect");
    const std::wstring mng = g.szDataMngDir, dataDir = g.bks.szDataDir, prof = g.szBksProf, net = g.szNetProf,
                       name = g.bks.szName;
    const int shared = g.bShared;
    for (bool sharedOther : {false, true}) {
        SCOPED_TRACE(sharedOther ? "a shared bookshelf" : "a bookshelf of one computer");
        if (sharedOther) WriteEmptyIni(Join(other_, L"NetProf.dat"));
        g.bks.nSyncType = 1;
        g.bks.nSyncFolder = 1;
        {
            BoxAnswerer boxes;
            EXPECT_EQ(TvChangeCurBks(1), 0);
            boxes.Finish();
        }
        g.bks.nSyncType = 0;
        g.bks.nSyncFolder = 0;
        EXPECT_EQ(g.bks.nActive, 0);
        EXPECT_EQ(std::wstring(g.szDataMngDir), mng);
        EXPECT_EQ(std::wstring(g.bks.szDataDir), dataDir);
        EXPECT_EQ(std::wstring(g.szBksProf), prof);
        EXPECT_EQ(std::wstring(g.szNetProf), net);
        EXPECT_EQ(std::wstring(g.bks.szName), name);
        EXPECT_EQ(g.bShared, shared);
        EXPECT_EQ(g.nAbm, 3);
        EXPECT_STREQ(Album(0).szName, L"A0");
        EXPECT_EQ(Used(other_).find(L"PC-A"), std::wstring::npos);
        MSG m;
        EXPECT_TRUE(PeekMessageW(&m, g_tvFrame.hwndFrame, g.msgZedirSelect, g.msgZedirSelect, PM_REMOVE));
        ShowWindow(g_tvFrame.hwndFrame, SW_SHOW);
    }
}

// A bookshelf that passes its checks but cannot be opened (its data folder cannot be made: a
// file stands in its place) is told, and the bookshelf open before stays the open one.
TEST_F(TreeSwitch, ABookshelfThatCannotBeOpenedLeavesTheOpenOneAsItWas)
{
    Open(3);
    Select(TvFindItem(nullptr, 0, 1));
    const std::wstring mng = g.szDataMngDir, dataDir = g.bks.szDataDir, prof = g.szBksProf, net = g.szNetProf,
                       name = g.bks.szName;
    const int shared = g.bShared;
    ASSERT_TRUE(DeleteAllFilesUnderDir(other_.c_str()));
    WriteEmptyIni(other_);  // a file where the folder should be
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        EXPECT_EQ(TvChangeCurBks(1), 0);
        seen = boxes.Finish();
    }
    EXPECT_EQ(seen.size(), 1u) << "the failure is told";
    EXPECT_EQ(g.bks.nActive, 0);
    EXPECT_EQ(std::wstring(g.szDataMngDir), mng);
    EXPECT_EQ(std::wstring(g.bks.szDataDir), dataDir);
    EXPECT_EQ(std::wstring(g.szBksProf), prof);
    EXPECT_EQ(std::wstring(g.szNetProf), net);
    EXPECT_EQ(std::wstring(g.bks.szName), name);
    EXPECT_EQ(g.bShared, shared);
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_STREQ(Album(0).szName, L"A0");
    DeleteFileW(other_.c_str());
}

TEST_F(TreeSwitch, ABookshelfLockedByAnotherComputerStaysClosed)
{
    Open(3);
    Select(TvFindItem(nullptr, 0, 1));
    std::wstring net = Join(other_, L"NetProf.dat");
    WriteEmptyIni(net);
    WritePrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"PC-B", net.c_str());
    const std::wstring mng = g.szDataMngDir, dataDir = g.bks.szDataDir, prof = g.szBksProf;
    HTREEITEM second = AddOtherNode();
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        EXPECT_EQ(TvChangeCurBks(1), 0);
        seen = boxes.Finish();
    }
    EXPECT_EQ(seen, std::vector<std::wstring>{L"他のコンピュータによりロックされています。\r\n処理が終了するまでお待ちください。"});
    // Everything of the open bookshelf is as it was, and this computer is not left registered.
    EXPECT_EQ(g.bks.nActive, 0);
    EXPECT_EQ(std::wstring(g.szDataMngDir), mng);
    EXPECT_EQ(std::wstring(g.bks.szDataDir), dataDir);
    EXPECT_EQ(std::wstring(g.szBksProf), prof);
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_EQ(Used(other_).find(L"PC-A"), std::wstring::npos);
    // Through the tree the same: the album shown before is let go, nothing else changes.
    {
        BoxAnswerer boxes;
        TreeView_SelectItem(g_tvFrame.hwndTree, second);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_EQ(g.bks.nActive, 0);
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_STREQ(Album(0).szName, L"A0");
}

} // namespace

namespace {

bool NeedsPaint(HWND cell)
{
    RECT r;
    return GetUpdateRect(cell, &r, FALSE) && !IsRectEmpty(&r);
}

} // namespace

// A frame given a new picture block is drawn again in its cell, and only that one.
TEST_F(TreeThumbs, ANewFramePictureShowsInItsCell)
{
    Open(2);
    HWND tree = g_tvFrame.hwndTree;
    TreeView_SelectItem(tree, TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    shelftest::WaitCells();
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame);
    for (int k = 0; k < a.nNum; ++k) {
        ASSERT_TRUE(a.lpFrame[k].hCell) << k;
        UpdateWindow(a.lpFrame[k].hCell);
        ASSERT_FALSE(NeedsPaint(a.lpFrame[k].hCell)) << k;
    }
    void *picture = CreateDib(40, 30, 24, RGB(1, 2, 3));
    ASSERT_TRUE(picture);
    FreeFrameThumb(&a, 2);
    SetFrameThumb(&a, 2, picture);
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(NeedsPaint(a.lpFrame[k].hCell), k == 2) << k;
    // An album the pane does not show has no cells to draw.
    ABM_WND &other = Album(0);
    EXPECT_FALSE(other.lpFrame && other.lpFrame[0].hCell);
}

namespace {

// The focused cell's mark: sunken while the keys are elsewhere, red while a cell has them or the
// search-result dialog shows what it found.
TEST_F(TreeThumbs, TheFocusMarkIsRedWhileTheSearchResultsAreOpen)
{
    Open(2);
    HWND tree = g_tvFrame.hwndTree;
    TreeView_SelectItem(tree, TvFindItem(nullptr, g_tvFrame.nBks, 1));
    shelftest::WaitCells();
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame && a.nNum > 1 && a.lpFrame[0].hCell);
    g_tvFrame.nFocus = 0;
    HWND cell = a.lpFrame[0].hCell;
    auto topLeft = [&] {
        TvRedrawThumbs();
        HDC dc = GetDC(cell);
        COLORREF c = GetPixel(dc, 3, 0);
        ReleaseDC(cell, dc);
        return c;
    };
    SetFocus(tree);
    EXPECT_EQ(topLeft(), GetSysColor(COLOR_BTNSHADOW));
    HWND results = CreateWindowW(L"STATIC", L"検索結果", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetSearchResultWindows(results, nullptr);
    EXPECT_EQ(topLeft(), RGB(255, 0, 0));
    SetSearchResultWindows(nullptr, nullptr);
    DestroyWindow(results);
    EXPECT_EQ(topLeft(), GetSysColor(COLOR_BTNSHADOW));
    SetFocus(cell);
    EXPECT_EQ(topLeft(), RGB(255, 0, 0));
}

} // namespace

namespace {

// An album whose profile is cut short is not shown: the frame is asked to close, nothing is
// shown, the album's file stays as it was and no cell is made.
TEST_F(TreeThumbs, AnAlbumThatCannotBeLoadedClosesTheFrame)
{
    Open(2);
    const std::wstring file = Join(Join(data_, L"1"), L"MMalbum");
    std::vector<uint8_t> bytes = testing_util::ReadBytes(file);
    ASSERT_GT(bytes.size(), 64u);
    bytes.resize(bytes.size() / 3);
    ASSERT_TRUE(testing_util::WriteBytes(file, bytes));
    HWND tree = g_tvFrame.hwndTree, frame = g_tvFrame.hwndFrame;
    MSG m;
    while (PeekMessageW(&m, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {}
    TreeView_SelectItem(tree, TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_EQ(g_tvFrame.nLoadTimer, 14u);
    {
        BoxAnswerer boxes;
        for (int steps = 0; g_tvFrame.nLoadTimer && steps < 10; ++steps) TvTreeMsgTimer(tree, g_tvFrame.nLoadTimer);
        boxes.Finish();
    }
    EXPECT_EQ(g_tvFrame.nLoadTimer, 0u);
    EXPECT_EQ(g_tvFrame.nSelAbm, -1);
    EXPECT_EQ(g_tvFrame.nFocus, 0);
    EXPECT_FALSE(Album(1).lpFrame);
    EXPECT_FALSE(FindWindowExW(g_tvFrame.hwndThumbPane, nullptr, L"TAVR_TVTHUMB_WND", nullptr));
    EXPECT_TRUE(PeekMessageW(&m, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the frame is asked to close";
    EXPECT_EQ(testing_util::ReadBytes(file), bytes) << "the damaged file is left as it was";
}

} // namespace

// The tree-view frame opened for real on a scratch bookshelf, and what its tests read of it.
#pragma once
#include <gtest/gtest.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>
#include <utility>
#include <vector>

#include "main/shelfwindow/shelf_window.h"
#include "shared/testing/drop_files.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/storage/box_profile_ranges.h"

namespace shelftest {

// The tree's loading steps run until the shown album's cells are all made.
inline void WaitCells()
{
    for (DWORD end = GetTickCount() + 20000; g_tvFrame.nLoadTimer && GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (g_tvFrame.nLoadTimer) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_EQ(g_tvFrame.nLoadTimer, 0u) << "the cells were not all made";
}

class TreeFixture : public ShelfFixture {
protected:
    void TearDown() override
    {
        if (g_tvFrame.hwndFrame) DestroyWindow(g_tvFrame.hwndFrame);
        SetTreeViewMode(0);
        ShelfFixture::TearDown();
    }
    // n albums named "A0", "A1", ...; an optional BOX; the tree frame opened on them.
    void Open(int n, int boxFirst = -1, int boxCount = 0, bool boxOpen = false)
    {
        for (int i = 0; i < n; ++i) MakeAlbum(i, (L"A" + std::to_wstring(i)).c_str(), 4);
        if (boxFirst >= 0) WriteBox(1, L"箱", boxFirst, boxCount, 1);
        wcscpy(g.szClsTv, L"ORVTEST_tv");
        SetTreeViewMode(1);
        ASSERT_TRUE(CreateTvFrameWindow());
        if (boxOpen) OpenBoxOnShelf(1);
        else CloseBoxOnShelf(1);
    }
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < g.nAbm; ++i) out.push_back(Album(i).szName);
        return out;
    }
    // The names of albums A<k> in the given order.
    static std::vector<std::wstring> Moved(int n, std::vector<int> order)
    {
        std::vector<std::wstring> out;
        for (int k : order) out.push_back(L"A" + std::to_wstring(k));
        EXPECT_EQ(int(out.size()), n);
        return out;
    }
    static std::vector<int> Sequence(int n, int from, int to)
    {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        int x = v[size_t(from)];
        v.erase(v.begin() + from);
        v.insert(v.begin() + to, x);
        return v;
    }
    static TV_NODE AlbumNode(int i)
    {
        TV_NODE n = {};
        n.nBks = g_tvFrame.nBks;
        n.nAbm = i;
        return n;
    }
    static TV_NODE BoxNode(int b)
    {
        TV_NODE n = {};
        n.nBks = g_tvFrame.nBks;
        n.nAbm = -1;
        n.nBox = b;
        return n;
    }
    std::pair<int, int> Range(int nBox)
    {
        wchar_t path[MAX_PATH];
        GetBoxProfPath(path, MAX_PATH);
        InvalidateBoxCache();
        int f = -1, c = -1;
        GetBoxAbmRange(path, nBox, &f, &c);
        return {f, c};
    }
    // The item selected as a click would, its album loaded.
    static void Select(HTREEITEM item)
    {
        TreeView_SelectItem(g_tvFrame.hwndTree, item);
        WaitCells();
    }
    TV_NODE Selected()
    {
        TV_NODE *n = nullptr;
        EXPECT_TRUE(TvGetItemInfo(TreeView_GetSelection(g_tvFrame.hwndTree), &n));
        return n ? *n : TV_NODE{};
    }
};

} // namespace shelftest

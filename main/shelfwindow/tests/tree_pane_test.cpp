// The tree pane for real: renaming album and BOX nodes by label editing, which nodes may be
// edited, BOX nodes following the shelf's open BOXes, and the wheel.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/storage/box_profile.h"
#include "shared/testing/message_boxes.h"
#include "shared/album_profile/album_profile.h"

namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;
using TreePane = shelftest::TreeFixture;

std::wstring Label(HTREEITEM item)
{
    wchar_t text[256] = L"";
    TVITEMW it = {};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = text;
    it.cchTextMax = 256;
    TreeView_GetItem(g_tvFrame.hwndTree, &it);
    return text;
}

LRESULT Notify(UINT code, HTREEITEM item, const wchar_t *text = nullptr)
{
    NMTVDISPINFOW di = {};
    di.hdr.hwndFrom = g_tvFrame.hwndTree;
    di.hdr.code = code;
    di.item.hItem = item;
    di.item.pszText = const_cast<wchar_t *>(text);
    return SendMessageW(g_tvFrame.hwndFrame, WM_NOTIFY, 0, LPARAM(&di));
}

TEST_F(TreePane, RenamingNodes)
{
    Open(5, 1, 2, true);
    HTREEITEM root = TreeView_GetRoot(g_tvFrame.hwndTree);
    HTREEITEM album = TvFindItem(nullptr, g_tvFrame.nBks, 3);
    HTREEITEM box = TreeView_GetParent(g_tvFrame.hwndTree, TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_TRUE(album && box);
    // Only album and BOX nodes may be edited.
    EXPECT_EQ(Notify(TVN_BEGINLABELEDITW, root), 1);
    EXPECT_EQ(Notify(TVN_BEGINLABELEDITW, album), 0);
    EXPECT_EQ(Notify(TVN_BEGINLABELEDITW, box), 0);

    Notify(TVN_ENDLABELEDITW, album, L"基礎 配筋");
    EXPECT_STREQ(Album(3).szName, L"基礎 配筋");
    EXPECT_EQ(Label(album), L"基礎 配筋");
    // The new name is in the album's profile too.
    ALBUMPROFILEHDRG9 h = {};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile(Join(Join(data_, L"3"), L"MMalbum").c_str(), &h, &frames));
    EXPECT_STREQ(h.szName, L"基礎 配筋");
    // A cancelled edit changes nothing; a name with a colon is refused with the old name back.
    Notify(TVN_ENDLABELEDITW, album, nullptr);
    {
        BoxAnswerer boxes;
        Notify(TVN_ENDLABELEDITW, album, L"a:b");
        std::vector<std::wstring> seen = boxes.Finish();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(L"アルバム名に使用できません"), std::wstring::npos);
    }
    EXPECT_STREQ(Album(3).szName, L"基礎 配筋");
    EXPECT_EQ(Label(album), L"基礎 配筋");
    // A protected album keeps its name without a word.
    Album(3).nAbmKind = 1;
    Notify(TVN_ENDLABELEDITW, album, L"別名");
    EXPECT_STREQ(Album(3).szName, L"基礎 配筋");
    Album(3).nAbmKind = 0;

    // A BOX name is cut to 32 characters, a surrogate pair counting as one.
    std::wstring longName = L"𠮷" + std::wstring(39, L'箱');
    Notify(TVN_ENDLABELEDITW, box, longName.c_str());
    wchar_t path[MAX_PATH], name[BOX_NAME_CHARS] = L"";
    GetBoxProfPath(path, MAX_PATH);
    InvalidateBoxCache();
    GetBoxName(path, 1, name);
    EXPECT_EQ(std::wstring(name), longName.substr(0, 33));
    EXPECT_EQ(Label(box), longName.substr(0, 33));
}

TEST_F(TreePane, BoxNodesFollowTheOpenBoxes)
{
    Open(6, 2, 2, false);
    HTREEITEM box = TreeView_GetParent(g_tvFrame.hwndTree, TvFindItem(nullptr, g_tvFrame.nBks, 2));
    ASSERT_TRUE(box);
    auto expanded = [&] { return (TreeView_GetItemState(g_tvFrame.hwndTree, box, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    OpenBoxOnShelf(1);
    TvRestoreBoxStates();
    EXPECT_TRUE(expanded());
    // The user folds and unfolds the BOX node with the keys.
    TreeView_SelectItem(g_tvFrame.hwndTree, box);
    SendMessageW(g_tvFrame.hwndTree, WM_KEYDOWN, VK_SUBTRACT, 0);
    EXPECT_FALSE(expanded());
    EXPECT_FALSE(IsBoxOpen(1));
    SendMessageW(g_tvFrame.hwndTree, WM_KEYDOWN, VK_ADD, 0);
    EXPECT_TRUE(expanded());
    EXPECT_TRUE(IsBoxOpen(1));
    CloseBoxOnShelf(1);
    TvRestoreBoxStates();
    EXPECT_FALSE(expanded());
}

TEST_F(TreePane, WheelNotchesScrollOneLineEach)
{
    Open(60);
    HWND tree = g_tvFrame.hwndTree;
    auto first = [&] { return TreeView_GetFirstVisible(tree); };
    HTREEITEM top = first();
    SendMessageW(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    HTREEITEM one = TreeView_GetNextVisible(tree, top);
    EXPECT_EQ(first(), one);
    // Two half notches make one line.
    SendMessageW(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(first(), one);
    SendMessageW(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(first(), TreeView_GetNextVisible(tree, one));
    SendMessageW(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(240)), 0);
    EXPECT_EQ(first(), top);
}

} // namespace

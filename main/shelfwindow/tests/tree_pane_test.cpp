// The tree pane for real: renaming album and BOX nodes by label editing, which nodes may be
// edited, BOX nodes following the shelf's open BOXes, and the wheel.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shared/testing/dialog_user.h"
#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/storage/bks_password.h"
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

// The tree is built again after commands that change the albums: the BOXes keep the state the
// user left them in, and an album without a name is shown under the default one.
TEST_F(TreePane, ARefreshKeepsTheBoxesAsTheUserLeftThem)
{
    Open(6, 2, 2, true);
    HWND tree = g_tvFrame.hwndTree;
    auto boxItem = [&] { return TreeView_GetParent(tree, TvFindItem(nullptr, g_tvFrame.nBks, 2)); };
    auto expanded = [&] { return (TreeView_GetItemState(tree, boxItem(), TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    TvRestoreBoxStates();
    ASSERT_TRUE(expanded());
    TvRefreshTree();
    EXPECT_TRUE(expanded()) << "an open BOX closed by a refresh";
    EXPECT_TRUE(IsBoxOpen(1));
    // Folded by the user, it stays folded, on the tree and on the shelf.
    TreeView_SelectItem(tree, boxItem());
    SendMessageW(tree, WM_KEYDOWN, VK_SUBTRACT, 0);
    ASSERT_FALSE(expanded());
    Album(4).szName[0] = 0;
    TvRefreshTree();
    EXPECT_FALSE(expanded()) << "a folded BOX opened by a refresh";
    EXPECT_FALSE(IsBoxOpen(1));
    TvRestoreBoxStates();
    EXPECT_FALSE(expanded());
    EXPECT_EQ(Label(TvFindItem(nullptr, g_tvFrame.nBks, 4)), L"アルバム");
}

int Image(HTREEITEM item)
{
    TVITEMW it = {};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    it.hItem = item;
    TreeView_GetItem(g_tvFrame.hwndTree, &it);
    EXPECT_EQ(it.iImage, it.iSelectedImage);
    return it.iImage;
}

TEST_F(TreePane, IconsVisibleOrderSelectionAndTheTreesKeys)
{
    Open(6, 2, 2, false);
    HWND tree = g_tvFrame.hwndTree;
    HTREEITEM root = TreeView_GetRoot(tree);
    HTREEITEM box = TreeView_GetParent(tree, TvFindItem(nullptr, g_tvFrame.nBks, 2));
    ASSERT_TRUE(box);
    EXPECT_EQ(ImageList_GetImageCount(TreeView_GetImageList(tree, TVSIL_NORMAL)), 17);
    EXPECT_EQ(Image(root), 1);
    EXPECT_EQ(Image(TvFindItem(nullptr, g_tvFrame.nBks, 0)), 2);
    EXPECT_EQ(Image(box), 16);

    // Only visible nodes are selected: album 3 lies inside the closed BOX.
    TreeView_SelectItem(tree, root);
    CloseBoxOnShelf(1);
    TvRestoreBoxStates();
    TreeView_SelectItem(tree, root);
    TvSelectAlbumItem(3, TVK_ALBUM);
    EXPECT_EQ(TreeView_GetSelection(tree), root);
    TvSelectAlbumItem(5, TVK_ALBUM);
    EXPECT_EQ(Selected().nAbm, 5);
    TvSelectAlbumItem(1, TVK_BOX);
    EXPECT_EQ(TreeView_GetSelection(tree), box);

    // Tab takes the keyboard to the thumbnails of the shown album.
    TvSelectAlbumItem(0, TVK_ALBUM);
    shelftest::WaitCells();
    ASSERT_EQ(g_tvFrame.nSelAbm, 0);
    SetFocus(tree);
    SendMessageW(tree, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), Album(0).lpFrame[0].hCell) << "the focused frame's cell";
    // The arrows walk the grid of the album's 4 cells and stop at its edges, the keyboard
    // going with the focus; Tab goes back.
    RECT rc;
    GetClientRect(g_tvFrame.hwndThumbPane, &rc);
    const int cols = TvThumbColumns(rc.right, g_tvFrame.nThumbSize);
    ASSERT_GE(cols, 2);
    auto key = [&](WPARAM k) {
        SendMessageW(GetFocus(), WM_KEYDOWN, k, 0);
        EXPECT_EQ(GetFocus(), Album(0).lpFrame[g_tvFrame.nFocus].hCell);
        return g_tvFrame.nFocus;
    };
    EXPECT_EQ(key(VK_LEFT), 0);
    EXPECT_EQ(key(VK_UP), 0);
    EXPECT_EQ(key(VK_RIGHT), 1);
    EXPECT_EQ(key(VK_DOWN), cols + 1 < 4 ? cols + 1 : 1);
    g_tvFrame.nFocus = 3;
    SetFocus(Album(0).lpFrame[3].hCell);
    EXPECT_EQ(key(VK_RIGHT), 3) << "the last frame";
    EXPECT_EQ(key(VK_DOWN), 3);
    // Esc in a cell answered with no leaves the frame open.
    {
        BoxAnswerer boxes(IDNO);
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, g_tvFrame.hwndFrame, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), tree);

    // Esc asks first; only a yes closes the frame.
    for (int answer : {IDNO, IDYES}) {
        std::vector<std::wstring> seen;
        {
            BoxAnswerer boxes(answer);
            SendMessageW(tree, WM_KEYDOWN, VK_ESCAPE, 0);
            seen = boxes.Finish();
        }
        EXPECT_EQ(seen, std::vector<std::wstring>{L"終了してよろしいですか?"});
        EXPECT_EQ(PeekMessageW(&m, g_tvFrame.hwndFrame, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0, answer == IDYES);
    }
}

// Answers the password question of the bookshelf node: the password typed and confirmed, or cancel.
class PasswordAnswer {
public:
    explicit PasswordAnswer(const wchar_t *typed) : typed_(typed ? typed : L""), cancel_(!typed)
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                HWND dlg = FindWindowW(L"#32770", L"パスワードの入力");
                if (dlg && IsWindowVisible(dlg) && IsWindowEnabled(dlg)) {
                    ++asked_;
                    if (!cancel_) SendMessageW(GetDlgItem(dlg, 11240), WM_SETTEXT, 0, LPARAM(typed_.c_str()));
                    PostMessageW(dlg, WM_COMMAND, cancel_ ? IDCANCEL : IDOK, 0);
                    // Until the answer is taken (the dialog gone, or a box over it): a dialog
                    // still up a moment after the answer is not asking a second time.
                    testing_util::WaitUntil([dlg] { return !testing_util::Ready(dlg); });
                }
                Sleep(20);
            }
        });
    }
    int Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return asked_;
    }
    ~PasswordAnswer() { Finish(); }

private:
    std::wstring typed_;
    bool cancel_;
    std::atomic<bool> stop_{false};
    std::atomic<int> asked_{0};
    std::thread thread_;
};

TEST_F(TreePane, ALockedBookshelfShowsItsAlbumsOnlyAfterItsPassword)
{
    ASSERT_TRUE(StoreBksPassword(g.szBksProf, L"genba"));
    int asked = 0;
    {
        PasswordAnswer cancel(nullptr);
        Open(3);
        asked = cancel.Finish();
    }
    EXPECT_GE(asked, 1);
    HWND tree = g_tvFrame.hwndTree;
    HTREEITEM root = TreeView_GetRoot(tree);
    ASSERT_TRUE(root);
    EXPECT_FALSE(TreeView_GetChild(tree, root)) << "a cancelled password leaves the bookshelf node empty";
    TvRefreshTree();
    EXPECT_FALSE(TreeView_GetChild(tree, root)) << "a refresh does not get past the password";
    {
        PasswordAnswer right(L"genba");
        TvExpandItem(root);
        EXPECT_EQ(right.Finish(), 1);
    }
    EXPECT_TRUE(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    // Filled once, the node asks no more.
    {
        PasswordAnswer none(nullptr);
        TvExpandItem(root);
        EXPECT_EQ(none.Finish(), 0);
    }
}

TEST_F(TreePane, AnAlbumOfASharedBookshelfIsShownOnlyWhileNoOtherComputerUsesIt)
{
    Open(4);
    std::wstring netProf = Join(data_, L"NetProf.dat");
    WriteEmptyIni(netProf);
    WritePrivateProfileStringW(L"USEDABM", L"1", L"PC-B", netProf.c_str());
    wcscpy(g.szNetProf, netProf.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    auto used = [&](int i) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", std::to_wstring(i).c_str(), L"", v, 64, netProf.c_str());
        return std::wstring(v);
    };
    HWND tree = g_tvFrame.hwndTree;
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        Select(TvFindItem(nullptr, g_tvFrame.nBks, 1));
        seen = boxes.Finish();
    }
    EXPECT_EQ(seen, std::vector<std::wstring>{L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。"});
    EXPECT_EQ(g_tvFrame.nSelAbm, -1);
    EXPECT_FALSE(Album(1).lpFrame);
    EXPECT_EQ(used(1), L"PC-B");

    Select(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    EXPECT_EQ(g_tvFrame.nSelAbm, 2);
    EXPECT_EQ(used(2), L"PC-A");
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 3));
    EXPECT_EQ(used(2), L"") << "the album let go is free again";
    EXPECT_EQ(used(3), L"PC-A");
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    EXPECT_EQ(used(3), L"");
}

// A refresh gives back the selection it found: the bookshelf node stays selected (no album
// loaded nor, on a shared bookshelf, marked in use), a BOX node leaves the bookshelf node
// selected, and a selected album comes back selected.
TEST_F(TreePane, ARefreshSelectsAgainWhatWasSelected)
{
    Open(4, 2, 2, true);
    std::wstring netProf = Join(data_, L"NetProf.dat");
    WriteEmptyIni(netProf);
    wcscpy(g.szNetProf, netProf.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    auto used = [&](int i) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", std::to_wstring(i).c_str(), L"", v, 64, netProf.c_str());
        return std::wstring(v);
    };
    HWND tree = g_tvFrame.hwndTree;
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    ASSERT_EQ(used(1), L"PC-A");
    struct Case {
        const char *what;
        HTREEITEM (*item)(HWND tree);
    } cases[] = {
        {"the bookshelf node", [](HWND t) { return TreeView_GetRoot(t); }},
        {"a BOX node", [](HWND t) { return TreeView_GetParent(t, TvFindItem(nullptr, g_tvFrame.nBks, 2)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.item(tree));
        ASSERT_EQ(g_tvFrame.nSelAbm, -1);
        ASSERT_EQ(used(1), L"");
        TvRefreshTree();
        shelftest::WaitCells();
        EXPECT_EQ(g_tvFrame.nSelAbm, -1) << "the last album looked at was taken";
        EXPECT_EQ(Selected().nAbm, -1);
        EXPECT_EQ(used(1), L"") << "an album the tree does not show was marked in use";
        EXPECT_FALSE(Album(1).lpFrame);
    }
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 3));
    TvRefreshTree();
    shelftest::WaitCells();
    EXPECT_EQ(g_tvFrame.nSelAbm, 3);
    EXPECT_EQ(Selected().nAbm, 3);
    EXPECT_EQ(used(3), L"PC-A");
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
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

namespace {

int PaneCells()
{
    int n = 0;
    for (HWND c = FindWindowExW(g_tvFrame.hwndThumbPane, nullptr, L"TAVR_TVTHUMB_WND", nullptr); c;
         c = FindWindowExW(g_tvFrame.hwndThumbPane, c, L"TAVR_TVTHUMB_WND", nullptr))
        ++n;
    return n;
}

// Deleting the album the pane shows lets it go first: its cells leave the pane and its frames
// the memory before the album goes, and the pane then shows the album that takes its place.
TEST_F(TreePane, DeletingTheShownAlbumLetsThePaneGoOfItFirst)
{
    g.set.TrashAbm = 0;
    Open(4);
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 1));
    shelftest::WaitCells();
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    ASSERT_EQ(PaneCells(), Album(1).nNum);
    {
        BoxAnswerer boxes({13472, 13472});
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20077, 0);
        boxes.Finish();
    }
    shelftest::WaitCells();
    ASSERT_EQ(Names(), (std::vector<std::wstring>{L"A0", L"A2", L"A3"}));
    const ABM_WND *shown = g_tvFrame.nSelAbm >= 0 ? &Album(g_tvFrame.nSelAbm) : nullptr;
    EXPECT_EQ(PaneCells(), shown && shown->lpFrame ? shown->nNum : 0) << "no cell of the deleted album is left";
}

// With the bookshelf's own node selected no album was picked in the tree: the deletion is
// refused even when both questions are answered, and the shelf's focused album stays.
TEST_F(TreePane, DeletingWithTheBookshelfNodeSelectedDeletesNothing)
{
    g.set.TrashAbm = 0;
    Open(4);
    Select(TreeView_GetRoot(g_tvFrame.hwndTree));
    ASSERT_EQ(TreeView_GetParent(g_tvFrame.hwndTree, TreeView_GetSelection(g_tvFrame.hwndTree)), nullptr);
    g.bks.nFocusAbm = 1;
    struct Case {
        int id;
        std::vector<int> answers;
    } cases[] = {{20077, {13472, 13472}}, {20085, {IDYES, 13472, 13472}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        BoxAnswerer boxes(c.answers);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, c.id, 0);
        EXPECT_EQ(int(boxes.Finish().size()), int(c.answers.size())) << "both questions are still asked";
        shelftest::WaitCells();
        EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A0", L"A1", L"A2", L"A3"}));
        EXPECT_TRUE(Exists(Join(data_, L"3")));
    }
}

// Removing the empty albums while the pane shows one of them: the pane lets it go first, and
// no cell of a removed album is left.
TEST_F(TreePane, RemovingEmptyAlbumsLetsThePaneGoOfTheShownOne)
{
    g.set.TrashAbm = 0;
    Open(4);
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    ASSERT_EQ(g_tvFrame.nSelAbm, 2);
    ASSERT_GT(PaneCells(), 0);
    {
        BoxAnswerer boxes(IDYES);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20454, 0);
        boxes.Finish();
    }
    shelftest::WaitCells();
    EXPECT_EQ(g.nAbm, 0);
    EXPECT_EQ(PaneCells(), 0);
    EXPECT_EQ(g_tvFrame.nSelAbm, -1);
}

} // namespace

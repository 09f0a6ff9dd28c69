// The tree-view frame: its geometry formulas, and the frame for real on a scratch bookshelf of
// 30 albums in 3 BOXes (tree items, selection, status text, the switch back and forth).
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include "shared/testing/message_boxes.h"

#include "main/albumcommands/insert_job.h"
#include "main/entry/init_app.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/bks_password.h"
#include "main/storage/tests/dialog_driver.h"
#include "main/startup/app_log.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "shared/testing/trace_file.h"
#include "main/startup/globals.h"
#include "main/viewer/viewer_services.h"
#include "shared/testing/scratch.h"

namespace {

TEST(TreeGeometry, FrameRectangle)
{
    RECT wa = {0, 0, 1280, 1000};
    struct Case {
        RECT saved;
        RECT work;
        int dpi;
        bool writable;
        RECT want;
    } cases[] = {
        {{0, 0, 0, 0}, wa, 96, true, {240, 200, 1040, 800}},             // first start: centred 800 x 600
        {{100, 50, 900, 650}, wa, 96, true, {100, 50, 900, 650}},         // a usable saved one stays
        {{100, 50, 900, 650}, wa, 96, false, {240, 200, 1040, 800}},      // not writable: the default
        {{100, 980, 900, 1500}, wa, 96, true, {240, 200, 1040, 800}},     // top too low
        {{-900, 50, 0, 650}, wa, 96, true, {240, 200, 1040, 800}},        // right edge off to the left
        {{0, 0, 0, 0}, wa, 144, true, {40, 50, 1240, 950}},               // 1200 x 900 at 144 dpi
        {{0, 0, 0, 0}, {0, 0, 700, 1000}, 96, true, {0, 0, 700, 1000}},   // a narrow work area is taken whole
    };
    for (const Case &c : cases) {
        RECT r = TvFrameRect(c.saved, c.work, c.dpi, c.writable);
        EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(TreeGeometry, SplitAndGrid)
{
    struct Case {
        int W, tree, pMin, T, P;
    } split[] = {
        {800, 200, 150, 200, 596},   // the tree keeps its width
        {400, 300, 150, 246, 150},   // the pane keeps its minimum
        {250, 200, 150, 122, 124},   // the tree never goes below 122
    };
    for (const Case &c : split) {
        int T = 0, P = 0;
        TvSplit(c.W, c.tree, c.pMin, &T, &P);
        EXPECT_EQ(T, c.T) << c.W;
        EXPECT_EQ(P, c.P) << c.W;
    }
    EXPECT_EQ(TvSplitterTreeWidth(10, 800, 150), 122);    // far left
    EXPECT_EQ(TvSplitterTreeWidth(790, 800, 150), 646);   // far right: the pane keeps pMin
    EXPECT_EQ(TvSplitterTreeWidth(300, 800, 150), 300);
    EXPECT_EQ(TvThumbColumns(500, 120), 3);
    EXPECT_EQ(TvThumbColumns(50, 120), 1);
    POINT p = TvThumbPos(4, 3, 120);
    EXPECT_EQ(p.x, 128);
    EXPECT_EQ(p.y, 128);
}

TEST(TreeThumbSelection, CtrlTogglesShiftTakesARangeAndOnlyPicturesCount)
{
    auto all = [](int) { return true; };
    auto pictures = [](int i) { return i != 9 && i != 10; };
    struct Case {
        const char *what;
        std::vector<int> sel;
        int focus, a;
        bool shift, ctrl, viewer;
        bool changed;
        std::vector<int> wantSel;
        int wantFocus;
    } cases[] = {
        {"ctrl adds", {3}, 5, 7, false, true, false, true, {3, 7}, 5},
        {"ctrl removes", {3, 7}, 5, 3, false, true, false, true, {7}, 5},
        {"ctrl removes the last one", {3}, 5, 3, false, true, false, false, {}, 5},
        {"ctrl on the focus hands it to the first selected", {3, 7}, 5, 5, false, true, false, true, {7}, 3},
        {"ctrl on a frame without a picture", {3}, 5, 9, false, true, false, false, {3}, 5},
        {"shift forward", {}, 4, 9, true, false, false, true, {5, 6, 7, 8}, 4},
        {"shift back", {7}, 4, 1, true, false, false, true, {1, 2, 3}, 4},
        {"shift on the focus", {3}, 4, 4, true, false, false, false, {3}, 4},
        {"both keys", {3}, 4, 6, true, true, false, false, {3}, 4},
        {"no key", {3}, 4, 6, false, false, false, false, {3}, 4},
        {"viewer mode", {3}, 4, 6, false, true, true, false, {3}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> sel = c.sel;
        int focus = c.focus;
        EXPECT_EQ(SelectTvThumbIn(sel, focus, c.a, c.shift, c.ctrl, c.viewer, pictures), c.changed);
        EXPECT_EQ(sel, c.wantSel);
        EXPECT_EQ(focus, c.wantFocus);
    }
    std::vector<int> sel = {2, 9, 10, 4};
    NormalizeTvThumbSelectionIn(sel, pictures);
    EXPECT_EQ(sel, (std::vector<int>{2, 4}));
    sel = {8, 1};
    NormalizeTvThumbSelectionIn(sel, all);
    EXPECT_EQ(sel, (std::vector<int>{1, 8}));

    // Taking a frame out: a deleted frame also moves the frames after it down by one.
    struct Removal {
        std::vector<int> sel;
        int i;
        bool shift, ok;
        std::vector<int> want;
    } removals[] = {
        {{2, 5, 8}, 5, false, true, {2, 8}},
        {{2, 5, 8}, 5, true, true, {2, 7}},
        {{2, 8}, 5, true, true, {2, 7}},   // not in the list, but deleted before 8
        {{2, 8}, 9, false, true, {2, 8}},
        {{}, 3, true, false, {}},
    };
    for (const Removal &r : removals) {
        std::vector<int> l = r.sel;
        EXPECT_EQ(RemoveTvThumbSelectionIn(l, r.i, r.shift), r.ok) << r.i;
        EXPECT_EQ(l, r.want) << r.i;
    }
}

// The allocation of this thread to fail (1 the next one), 0 for none: how a selection list that
// cannot grow is shown.
namespace {
thread_local int t_failAllocation = 0;
}
} // namespace

void *operator new(std::size_t n)
{
    if (t_failAllocation > 0 && --t_failAllocation == 0) throw std::bad_alloc();
    void *p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TreeThumbSelection, AListThatCannotGrowIsLeftAsItWasAndTheUserIsTold)
{
    const TvThumbValid all = [](int) { return true; };
    struct Case {
        const char *what;
        bool shift, ctrl;
        int a, failAt;
    } cases[] = {
        {"ctrl adds, the first allocation fails", false, true, 7, 1},
        {"ctrl adds, the growth fails", false, true, 7, 2},
        {"shift takes a range, its growth fails", true, false, 9, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> sel = {3};
        sel.shrink_to_fit();
        int focus = 5;
        testing_util::BoxAnswerer boxes(IDOK);
        t_failAllocation = c.failAt;
        const bool changed = SelectTvThumbIn(sel, focus, c.a, c.shift, c.ctrl, false, all);
        t_failAllocation = 0;
        const std::vector<std::wstring> texts = boxes.Finish();
        EXPECT_FALSE(changed);
        EXPECT_EQ(sel, (std::vector<int>{3}));
        EXPECT_EQ(focus, 5);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"メモリーが足りません。");
    }
}

class TreeFrame : public shelftest::ShelfFixture {
protected:
    void TearDown() override
    {
        if (g_tvFrame.hwndFrame) DestroyWindow(g_tvFrame.hwndFrame);
        SetTreeViewMode(0);
        ShelfFixture::TearDown();
    }
    std::vector<std::wstring> Children(HTREEITEM parent)
    {
        std::vector<std::wstring> out;
        HWND tree = g_tvFrame.hwndTree;
        for (HTREEITEM c = TreeView_GetChild(tree, parent); c; c = TreeView_GetNextSibling(tree, c)) {
            wchar_t text[256] = L"";
            TVITEMW it = {};
            it.mask = TVIF_TEXT;
            it.hItem = c;
            it.pszText = text;
            it.cchTextMax = 256;
            TreeView_GetItem(tree, &it);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(TreeFrame, ShowsTheBookshelfWithItsBoxesAndAlbums)
{
    MakeShelfOf30();
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(IsTvFrameWnd(frame));
    EXPECT_TRUE(IsTvTreeCtrl(g_tvFrame.hwndTree));
    HWND tree = g_tvFrame.hwndTree;
    HTREEITEM root = TreeView_GetRoot(tree);
    ASSERT_TRUE(root);
    EXPECT_EQ(GetTvItemKind(root), TVK_BOOKSHELF);
    // 30 albums, 15 of them in 3 BOXes: 15 album nodes and 3 BOX nodes under the bookshelf,
    // each BOX at the place of its first album.
    std::vector<std::wstring> top = Children(root);
    ASSERT_EQ(top.size(), 18u);
    EXPECT_EQ(top[2], L"アルバム 3");
    EXPECT_EQ(top[3], L"基礎工");
    EXPECT_EQ(top[4], L"アルバム 9");
    HTREEITEM box = TvFindItem(nullptr, g.bks.nActive, 3);
    ASSERT_TRUE(box);
    HTREEITEM boxNode = TreeView_GetParent(tree, box);
    EXPECT_EQ(GetTvItemKind(boxNode), TVK_BOX);
    EXPECT_EQ(Children(boxNode), (std::vector<std::wstring>{L"アルバム 4", L"アルバム 5", L"アルバム 6", L"アルバム 7", L"アルバム 8"}));

    // Selecting an album shows its frames and names it in the status bar.
    TreeView_SelectItem(tree, box);
    shelftest::WaitCells();
    EXPECT_EQ(g_tvFrame.nSelAbm, 3);
    EXPECT_EQ(g.bks.nFocusAbm, 3);
    EXPECT_STREQ(g_tvFrame.szStatus, L"<アルバム: アルバム 4>");
    ASSERT_TRUE(Album(3).lpFrame);
    // The viewer reaches the shown frames' files by their index.
    wchar_t file[MAX_PATH], want[MAX_PATH];
    wcscpy(Album(3).lpFrame[0].szFile, L"p0.jpg");
    ASSERT_TRUE(GetFrameFilePath(&Album(3), 0, want));
    EXPECT_TRUE(GetTvThumbFilePath(file, 0));
    EXPECT_STREQ(file, want);
    EXPECT_FALSE(GetTvThumbFilePath(file, 1));   // a frame without a file
    EXPECT_FALSE(GetTvThumbFilePath(file, Album(3).nNum));
    EXPECT_STREQ(file, L"");
    Album(3).lpFrame[0].szFile[0] = 0;
    TreeView_SelectItem(tree, boxNode);
    EXPECT_FALSE(GetTvThumbFilePath(file, 0));  // no album shown
    EXPECT_EQ(g_tvFrame.nSelAbm, -1);
    EXPECT_EQ(g_tvFrame.nBox, 1);
    EXPECT_STREQ(g_tvFrame.szStatus, L"<BOX: 基礎工> <アルバム: 5冊>");
    EXPECT_FALSE(Album(3).lpFrame);  // the album's frames were saved and freed

    // The bookshelf node does not collapse; a BOX node does.
    NMTREEVIEWW nm = {};
    nm.hdr.hwndFrom = tree;
    nm.hdr.code = TVN_ITEMEXPANDINGW;
    nm.action = TVE_COLLAPSE;
    nm.itemNew.hItem = root;
    EXPECT_TRUE(SendMessageW(frame, WM_NOTIFY, 0, LPARAM(&nm)));
    nm.itemNew.hItem = boxNode;
    EXPECT_FALSE(SendMessageW(frame, WM_NOTIFY, 0, LPARAM(&nm)));

    // The progress display draws into the status bar.
    g_tvFrame.nProgress = 50;
    HDC dc = GetDC(g_tvFrame.hwndStatus);
    TvDrawStatusProgress(dc);
    ReleaseDC(g_tvFrame.hwndStatus, dc);

    // The splitter follows the pointer while the button is held, and a lost capture ends it:
    // later moves change nothing.
    auto treeWidth = [&] {
        RECT r;
        GetWindowRect(tree, &r);
        return int(r.right - r.left);
    };
    const int w0 = treeWidth();
    SendMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w0 + 2, 100));
    SendMessageW(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(w0 + 42, 100));
    EXPECT_EQ(treeWidth(), w0 + 40);
    ReleaseCapture();
    SendMessageW(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(w0 + 102, 100));
    EXPECT_EQ(treeWidth(), w0 + 40) << "the splitter went on without the capture";
    SendMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(w0 + 102, 100));
    EXPECT_EQ(GetCapture(), nullptr);

    DestroyWindow(frame);
    EXPECT_FALSE(g_tvFrame.hwndFrame);
    EXPECT_FALSE(g_tvFrame.hwndTree);
}

// The main window opened again for the bookshelf while the frame stands (a bookshelf change in
// the tree form) reads the bookshelf into the frame without a progress display of its own.
// A bookshelf read in from a bookshelf file gets a node of its own at the top of the tree,
// named as its profile says (or as having no name), and becomes the selected bookshelf.
TEST_F(TreeFrame, ABookshelfReadInGetsANodeOfItsOwn)
{
    MakeShelfOf30();
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    for (int n : {1, 2}) {
        wchar_t mng[MAX_PATH], prof[MAX_PATH];
        GetBksDataMngDir(n, mng);
        CreateDirectoryW(mng, nullptr);
        GetBksProfPath(mng, prof);
        bkstest::WriteEmptyIni(prof);
        if (n == 1) WritePrivateProfileStringW(L"common", L"bksname", L"読込本棚", prof);
    }
    g.bks.nNum = 3;
    bkstest::RunDialogSteps([] { TvAddBookshelfItem(1); return INT_PTR(0); }, {});
    EXPECT_EQ(Children(nullptr), (std::vector<std::wstring>{L"試験本棚", L"読込本棚"}));
    EXPECT_EQ(g_tvFrame.nBks, 1) << "the new bookshelf is the selected one";
    bkstest::RunDialogSteps([] { TvAddBookshelfItem(2); return INT_PTR(0); }, {});
    EXPECT_EQ(Children(nullptr).back(), L"この本棚には名前が付けられていません");
    DestroyWindow(frame);
}

TEST_F(TreeFrame, OpeningTheBookshelfAgainIntoTheFrameShowsNoProgress)
{
    MakeShelfOf30();
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    static int s_shown;
    s_shown = 0;
    SetProgressStatusBar(g_tvFrame.hwndStatus, [](int, bool) { ++s_shown; });
    EXPECT_EQ(OpenMainWindow(g.bks.nActive), 1);
    EXPECT_EQ(s_shown, 0);
    EXPECT_EQ(g.nAbm, 30);
    SetProgressStatusBar(g_tvFrame.hwndStatus, TvShowStatusProgress);
    DestroyWindow(frame);
}

// The frame opens with its class menu of one empty item until its bar is built; the status bar
// names a focused picture whose file is gone without its information, and nothing when nothing
// is selected; the splitter shows its own cursor; closing lets the magnifier go and traces the
// bookshelf it stops using.
TEST_F(TreeFrame, ClassMenuStatusTextsSplitterCursorAndClosing)
{
    MakeShelfOf30();
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    WNDCLASSEXW wc = {sizeof wc};
    ASSERT_TRUE(GetClassInfoExW(g.hInst, g.szClsTv, &wc));
    ASSERT_FALSE(IS_INTRESOURCE(wc.lpszMenuName));
    EXPECT_STREQ(wc.lpszMenuName, L"TVDUMMYMENU");

    HWND tree = g_tvFrame.hwndTree;
    const LONG treeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_LINESATROOT;
    EXPECT_EQ(GetWindowLongW(tree, GWL_STYLE) & treeStyles, TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS);
    TreeView_SelectItem(tree, TvFindItem(nullptr, g.bks.nActive, 3));
    shelftest::WaitCells();
    ASSERT_TRUE(Album(3).lpFrame);
    wcscpy(Album(3).lpFrame[0].szFile, L"gone.jpg");
    g_tvFrame.nFocus = 0;
    TvUpdateStatusText();
    EXPECT_STREQ(g_tvFrame.szStatus, L"<アルバム: アルバム 4> <画像: >");
    Album(3).lpFrame[0].szFile[0] = 0;
    {
        const int abm = g_tvFrame.nSelAbm, box = g_tvFrame.nBox, bks = g_tvFrame.nBks;
        g_tvFrame.nSelAbm = -1;
        g_tvFrame.nBox = 0;
        g_tvFrame.nBks = -1;
        TvUpdateStatusText();
        EXPECT_STREQ(g_tvFrame.szStatus, L"");
        g_tvFrame.nSelAbm = abm;
        g_tvFrame.nBox = box;
        g_tvFrame.nBks = bks;
    }

    SetCursor(nullptr);
    SendMessageW(frame, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCursor(), ProgramCursor(CUR_SPLIT, IDC_SIZEWE));

    HWND scope = CreateScopeWindow();
    ASSERT_TRUE(scope);
    testing_util::ScratchDir dir{L"tree_close_trace"};
    const std::wstring file = dir.path + L"\\trace.txt";
    const int bks = g_tvFrame.nBks;
    testing_util::ScopedTraceFile trace(file, ResetDebugTrace);
    SendMessageW(frame, WM_CLOSE, 0, 0);
    const std::string text = trace.Text();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(scope)) << "the magnifier outlived the frame";
    const std::string want = "TvFrameMsgClose\tunuse bks. gptv->nBks:" + std::to_string(bks) + " NetProf:";
    EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST_F(TreeFrame, DestroyingTheFrameThrowsAwayTheBrowsingBookshelfAndStopsTheInsertion)
{
    using namespace bkstest;
    MakeAlbums(2, 6);
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    // Bookshelf 1 was made from imported delivery data to be browsed.
    wchar_t browsing[MAX_PATH];
    GetBksDataMngDir(1, browsing);
    MakeDir(browsing);
    WriteText(Join(browsing, L"BKSPROF.DAT"), "[common]\r\n");
    g.bks.nNum = 2;
    g.bks.bBrowsing = 1;
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    wchar_t title[300] = L"";
    GetWindowTextW(frame, title, 300);
    EXPECT_TRUE(std::wstring(title).find(L"【参照中】") != std::wstring::npos);
    g_insertJob.uTimer = SetTimer(frame, INSERT_JOB_TIMER, 100000, nullptr);
    ASSERT_TRUE(g_insertJob.uTimer);
    DestroyWindow(frame);
    EXPECT_EQ(g_insertJob.uTimer, 0u);
    EXPECT_FALSE(Exists(browsing)) << "the browsing bookshelf was left behind";
    EXPECT_EQ(g.bks.nNum, 1);
    EXPECT_EQ(g.bks.bBrowsing, 0);
    EXPECT_TRUE(Exists(Join(data_, L"0")));
}

} // namespace

namespace {

// The bookshelf password question of this thread, once it is up: answered with `typed` (OK) or
// cancelled when that is empty.
struct PasswordAnswer {
    static inline std::wstring typed;
    static inline int asked = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dlg = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM lp) -> BOOL {
                if (!IsWindowVisible(w) || !IsWindowEnabled(w) || !GetDlgItem(w, 11240)) return TRUE;
                *reinterpret_cast<HWND *>(lp) = w;
                return FALSE;
            },
            LPARAM(&dlg));
        if (!dlg || GetPropW(dlg, L"answered")) return;
        SetPropW(dlg, L"answered", HANDLE(1));
        ++asked;
        if (typed.empty()) {
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        SetDlgItemTextW(dlg, 11240, typed.c_str());
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }
};

} // namespace

// The bookshelf window shows a locked bookshelf only after its password: cancelled, the tree
// stays; the right one opens the bookshelf window.
TEST_F(TreeFrame, TheBookshelfWindowOfALockedBookshelfAsksItsPasswordFirst)
{
    for (int i = 0; i < 2; ++i) MakeAlbum(i, (L"A" + std::to_wstring(i)).c_str(), 4);
    wchar_t stored[600] = L"genba-2024";
    ASSERT_EQ(EncodeBksPassword(stored), 1);
    WritePrivateProfileStringW(L"common", L"BksVal", stored, g.szBksProf);
    // The tree asks it as it opens the bookshelf's node.
    PasswordAnswer::asked = 0;
    PasswordAnswer::typed = L"genba-2024";
    UINT_PTR t = SetTimer(nullptr, 0, 100, PasswordAnswer::Tick);
    wcscpy(g.szClsTv, L"ORVTEST_tv");
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    ASSERT_TRUE(frame);
    const int opened = PasswordAnswer::asked;

    PasswordAnswer::typed.clear();
    SwitchToShelfView(frame);
    EXPECT_EQ(PasswordAnswer::asked, opened + 1) << "the locked bookshelf was shown without its password";
    ASSERT_TRUE(IsWindow(frame));
    EXPECT_EQ(IsTreeViewMode(), 1);

    PasswordAnswer::typed = L"genba-2024";
    SwitchToShelfView(frame);
    KillTimer(nullptr, t);
    // (The bookshelf window's own first opening may ask once more.)
    EXPECT_GE(PasswordAnswer::asked, opened + 2);
    EXPECT_EQ(IsTreeViewMode(), 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(g.hwndMain && IsWindow(g.hwndMain));
}

namespace {
using TreeClose = shelftest::TreeFixture;
} // namespace

// Closing the frame on a bookshelf synchronised by a cloud client that cannot be confirmed: the
// frame closes without going on to the bookshelf's leaving, and this computer's marks stay in the shared file (they
// go when it registers again) rather than being removed from a file the client does not carry.
TEST_F(TreeClose, AFailedCloudCheckClosesTheFrameAndKeepsTheMarks)
{
    using namespace bkstest;
    Open(3);
    const std::wstring netProf = Join(data_, L"NetProf.dat");
    WriteEmptyIni(netProf);
    wcscpy(g.szNetProf, netProf.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    auto read = [&](const wchar_t *section, const wchar_t *key) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(section, key, L"", v, 64, netProf.c_str());
        return std::wstring(v);
    };
    shelftest::TreeFixture::Select(TvFindItem(nullptr, g_tvFrame.nBks, 1));
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    ASSERT_EQ(read(L"USEDABM", L"1"), L"PC-A");
    ASSERT_EQ(read(L"USED", L"0"), L"PC-A");

    // A Box client that runs (the checker stand-in says so) but whose journal never changes.
    const std::wstring local = Join(root_, L"cloud_local"), profile = Join(root_, L"cloud_profile");
    for (const std::wstring &d : {local, profile, Join(profile, L"box"), Join(local, L"Box"), Join(local, L"Box\\Box"),
                                  Join(local, L"Box\\Box\\data")})
        MakeDir(d);
    WriteText(Join(local, L"Box\\Box\\data\\sync.db-wal"), "old");
    SetCloudClientFolders(local.c_str(), profile.c_str());
    SetCloudSyncWaitForTests(10);
    SetEnvironmentVariableW(L"TARNISK_ANSWER", L"2");
    const std::wstring installWas = g.szInstallDir;
    wcscpy(g.szInstallDir, L"" ORV_PROGRAM_DIR);
    for (wchar_t &c : g.szInstallDir)
        if (c == L'/') c = L'\\';
    g.bks.nSyncType = BKS_SYNC_BOXDRIVE;
    HWND frame = g_tvFrame.hwndFrame;
    std::string trace;
    {
        // The check: wait no more (No), then its message.
        const std::wstring file = Join(root_, L"close_trace.txt");
        testing_util::ScopedTraceFile traced(file, ResetDebugTrace);
        testing_util::BoxAnswerer boxes(std::vector<int>{IDNO, IDOK});
        SendMessageW(frame, WM_CLOSE, 0, 0);
        boxes.Finish();
        trace = traced.Text();
    }
    ResetDebugTrace();
    g.bks.nSyncType = 0;
    wcscpy(g.szInstallDir, installWas.c_str());
    SetEnvironmentVariableW(L"TARNISK_ANSWER", nullptr);
    SetCloudSyncWaitForTests(0);
    SetCloudClientFolders(nullptr, nullptr);
    EXPECT_NE(trace.find("TvFrameMsgClose\tclose abm"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("unuse bks."), std::string::npos) << "the computer's leaving was gone on with:\n" << trace;
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(read(L"USEDABM", L"1"), L"PC-A");
    EXPECT_EQ(read(L"USED", L"0"), L"PC-A");
}

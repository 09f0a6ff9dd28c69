// The wizard's frame, first page and choice pages, driven through their controls.
#include <gtest/gtest.h>
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"

namespace {

struct Wizard {
    Wizard(int nPlanFlag = 0)
    {
        g.bDataWritable = 1;
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());  // the design pack
        nKjWizPlanFlag = nPlanFlag;
        lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
        ok = CreateKjWizFrame(nullptr) != 0;
    }
    ~Wizard()
    {
        if (lpKjWiz && lpKjWiz->hWnd) CloseKjWiz(lpKjWiz->hWnd);
        FreeKjWizResource();
        FreePtr(&lpKjWiz);
    }
    void Command(int id) { SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Click(int x, int y) { SendMessageW(lpKjWiz->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    bool Checked(int id) { return IsDlgButtonChecked(lpKjWiz->hWnd, id) == BST_CHECKED; }
    bool ok;
};

// Centre of tile index i in client coordinates (96 dpi in the tests).
POINT TileCentre(int i)
{
    const RECT &r = lpKjWiz->tiles[i].rc;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(KjWizFrame, NewBookshelfOpensOnTheBoardWithConstructionWorksPicked)
{
    g.nDpi = 96;
    Wizard w;
    ASSERT_TRUE(w.ok);
    RECT rc;
    GetWindowRect(lpKjWiz->hWnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 800);
    EXPECT_EQ(rc.bottom - rc.top, 600);
    EXPECT_EQ(lpKjWiz->nPageId, 101);
    EXPECT_EQ(lpKjWiz->nStdKind, 1);
    EXPECT_STREQ(lpKjWiz->szTitle, L"要領を選択してください");
    int visible = 0;
    for (const KJWIZ_TILE &t : lpKjWiz->tiles) visible += t.bVisible;
    EXPECT_EQ(visible, 9);
    EXPECT_STREQ(lpKjWiz->tiles[13].szText, L"NEXCO");
    for (HWND h : lpKjWiz->hStdSelect) EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsWindow(lpKjWiz->hGuideEdit));
    // Back is hidden on the first page; neither import button shows on a choice page.
    GetWindowRect(lpKjWiz->hBackBtn, &rc);
    EXPECT_EQ(rc.right - rc.left, 0);
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hCorinsBtn));
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hTecrisBtn));
    EXPECT_EQ(IsKjWizWindow(lpKjWiz->hGuideEdit), 1);
    EXPECT_EQ(IsKjWizWindow(GetDesktopWindow()), 0);
}

TEST(KjWizFrame, TilesLeadToTheirEditionPages)
{
    g.nDpi = 96;
    struct Case {
        int nTile, nKind, nPage, nPlan;
    } cases[] = {
        {7, 4, 150, 80},
        {8, 5, 160, 81},
        {13, 6, 189, 802},
        {1, 0, 110, 511},
        {14, 7, 191, 304},
    };
    for (const Case &k : cases) {
        Wizard w;
        ASSERT_TRUE(w.ok);
        POINT pt = TileCentre(k.nTile);
        w.Click(pt.x, pt.y);
        EXPECT_EQ(lpKjWiz->nStdKind, k.nKind) << k.nTile;
        w.Command(IDC_KJWIZ_NEXT);
        EXPECT_EQ(lpKjWiz->nPageId, k.nPage) << k.nTile;
        EXPECT_EQ(lpKjWiz->nPlanFlag, k.nPlan) << k.nTile;
        for (HWND h : lpKjWiz->hStdSelect) EXPECT_EQ(h, nullptr);  // the headings go with page 101
    }
}

TEST(KjWizFrame, EditionButtonsSetThePlanFlagAndBackKeepsIt)
{
    g.nDpi = 96;
    Wizard w;
    ASSERT_TRUE(w.ok);
    POINT pt = TileCentre(13);
    w.Click(pt.x, pt.y);
    w.Command(IDC_KJWIZ_NEXT);
    ASSERT_EQ(lpKjWiz->nPageId, 189);
    EXPECT_TRUE(w.Checked(371));
    EXPECT_STREQ(lpKjWiz->szTitle, L"NEXCO 工事記録写真等撮影要領");
    EXPECT_STREQ(lpKjWiz->szSubTitle, L"準拠する要領を選択してください");
    HWND b = GetDlgItem(lpKjWiz->hWnd, 373);
    ASSERT_TRUE(b);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 90);
    w.Command(IDC_KJWIZ_BACK);
    EXPECT_EQ(lpKjWiz->nPageId, 101);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 90);
    EXPECT_EQ(lpKjWiz->nStdKind, 6);  // the picked tile stays framed
    EXPECT_EQ(GetDlgItem(lpKjWiz->hWnd, 373), nullptr);
    for (HWND h : lpKjWiz->hStdSelect) EXPECT_TRUE(IsWindow(h));
    // Next from the expressway page goes to the first page of the chosen edition.
    w.Command(IDC_KJWIZ_NEXT);
    w.Command(IDC_KJWIZ_NEXT);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 802);  // coming from 101 the tile's default applies again
    EXPECT_EQ(lpKjWiz->nPageId, 180);
    EXPECT_EQ(GetDlgItem(lpKjWiz->hWnd, 371), nullptr);
}

TEST(KjWizFrame, EditionPagesSelectTheCurrentOrDefaultButton)
{
    g.nDpi = 96;
    struct Case {
        int nPage, nPlanIn, nButton, nPlanOut;
    } cases[] = {
        {189, 801, 372, 801},
        {189, 61, 371, 802},
        {160, 61, 372, 81},
        {160, 62, 375, 62},
        {150, 15, 376, 15},
        {150, 3, 372, 80},
        {110, 511, 371, 511},
        {110, 0, 371, 511},
        {110, 18, 376, 18},
        {120, 27, 374, 27},
        {120, 2, 371, 561},
        {120, 30, 0, 30},  // a retired edition: kept, no button selected
        {110, 19, 0, 19},
    };
    for (const Case &k : cases) {
        Wizard w;
        ASSERT_TRUE(w.ok);
        // Leave page 101 for an edition page with a given plan flag already in the state.
        DestroyStandardSelectPage();
        lpKjWiz->nPlanFlag = k.nPlanIn;
        ShowKjWizPage(k.nPage);
        for (int id = 371; id <= 377; id++)
            EXPECT_EQ(w.Checked(id), id == k.nButton) << k.nPage << "/" << k.nPlanIn << " button " << id;
        EXPECT_EQ(lpKjWiz->nPlanFlag, k.nPlanOut) << k.nPage << "/" << k.nPlanIn;
    }
}

TEST(KjWizFrame, PageSwitchAndFirstPages)
{
    g.nDpi = 96;
    struct Case {
        int nPlan, nPage;
    } cases[] = {{0, 101}, {1, 111}, {61, 121}, {3, 131}, {76, 140}, {7, 170}, {802, 180}, {531, 113},
                 {72, 116}, {581, 123}, {75, 126}, {303, 390}, {306, 132}, {20, 0}, {999, 0}};
    for (const Case &k : cases) EXPECT_EQ(KjWizFirstPage(k.nPlan), k.nPage) << k.nPlan;

    // An existing bookshelf's first input page has no Back; the construction import shows on works pages.
    bKjWizEditBks = 1;
    Wizard w(81);
    bKjWizEditBks = 0;
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(lpKjWiz->nPageId, 123);
    RECT rc;
    GetWindowRect(lpKjWiz->hBackBtn, &rc);
    EXPECT_EQ(rc.right - rc.left, 0);
    EXPECT_TRUE(IsWindowVisible(lpKjWiz->hCorinsBtn));
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hTecrisBtn));
    // Showing the current page again changes nothing.
    lpKjWiz->szTitle[0] = L'x';
    ShowKjWizPage(123);
    EXPECT_EQ(lpKjWiz->szTitle[0], L'x');
    // Agriculture design editions keep the design import hidden.
    lpKjWiz->nPlanFlag = 80;
    ShowKjWizPage(113);
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hTecrisBtn));
    lpKjWiz->nPlanFlag = 511;
    ShowKjWizPage(114);
    EXPECT_TRUE(IsWindowVisible(lpKjWiz->hTecrisBtn));
    // A bookshelf that is only browsed offers neither import: nothing may be taken into it.
    g.bks.bBrowsing = 1;
    ShowKjWizPage(113);
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hTecrisBtn));
    ShowKjWizPage(124);
    EXPECT_FALSE(IsWindowVisible(lpKjWiz->hCorinsBtn));
    g.bks.bBrowsing = 0;
    ShowKjWizPage(125);
    EXPECT_TRUE(IsWindowVisible(lpKjWiz->hCorinsBtn));
}

// Run the wizard modally and act on it from a timer inside its own loop.
int gStep;
void CALLBACK Driver(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!lpKjWiz || !lpKjWiz->hWnd) return;
    HWND f = lpKjWiz->hWnd;
    if (gStep == 0) {
        PostMessageW(f, WM_KEYDOWN, VK_ESCAPE, 0);  // dropped by the loop
    } else if (gStep == 1) {
        EXPECT_TRUE(IsWindow(f));
        EXPECT_EQ(g.bWizardOpen, 1);
        PostMessageW(f, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0);
    } else if (gStep == 2) {
        EXPECT_EQ(lpKjWiz->nPageId, 120);
        PostMessageW(f, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_CLOSE, BN_CLICKED), 0);
        KillTimer(nullptr, id);
    }
    gStep++;
}

TEST(KjWizRun, ModalRunEndsWithTheCloseButtonAndReportsCancel)
{
    g.nDpi = 96;
    g.bViewer = 0;
    g.bSlideAutoPlay = 0;
    g.bDataWritable = 1;
    bKjWizFinished = 1;  // a stale result of an earlier run must not leak into this one
    gStep = 0;
    UINT_PTR t = SetTimer(nullptr, 0, 100, Driver);
    int r = RunKjWizForNewBookshelf(nullptr, L"C:\\x", 0);
    KillTimer(nullptr, t);
    EXPECT_EQ(r, 0);
    EXPECT_GE(gStep, 3);
    EXPECT_EQ(lpKjWiz, nullptr);
    EXPECT_EQ(g.bWizardOpen, 0);
}

// The program ending while the wizard is open (WM_QUIT) takes the wizard down, and the quit goes
// on to the program's own loop, which would otherwise run on with no window.
TEST(KjWizRun, AQuitEndsTheWizardAndGoesOnToTheProgram)
{
    g.nDpi = 96;
    g.bViewer = 0;
    g.bSlideAutoPlay = 0;
    g.bDataWritable = 1;
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());  // the design pack
    static bool wizardOpen;
    wizardOpen = false;
    UINT_PTR t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        wizardOpen = lpKjWiz && lpKjWiz->hWnd && IsWindow(lpKjWiz->hWnd);
        PostQuitMessage(9);
    });
    EXPECT_EQ(RunKjWizForNewBookshelf(nullptr, L"C:\\x", 0), 0);
    KillTimer(nullptr, t);
    EXPECT_TRUE(wizardOpen) << "the wizard was open when the program ended";
    EXPECT_EQ(lpKjWiz, nullptr);
    EXPECT_EQ(FindWindowW(KJWIZ_FRAME_CLASS, nullptr), nullptr) << "the wizard's frame is left open";
    MSG quit{};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was swallowed";
    EXPECT_EQ(quit.wParam, 9u);
}

TEST(KjWizRun, RefusesWhileAutoPlayOrDataReadOnly)
{
    g.bViewer = 0;
    g.bSlideAutoPlay = 1;
    g.bDataWritable = 1;
    EXPECT_EQ(RunKjWizForNewBookshelf(nullptr, L"C:\\x", 0), 0);
    g.bSlideAutoPlay = 0;
    g.bDataWritable = 0;
    EXPECT_EQ(RunKjWizForNewBookshelf(nullptr, L"C:\\x", 0), 0);
    EXPECT_EQ(lpKjWiz, nullptr);
    g.bDataWritable = 1;
}

// The guide box explains the tile or edition the user picks, from the explanations shipped in
// the program folder, with their line breaks.
TEST(KjWizFrame, ChoicesShowTheirExplanation)
{
    Wizard w;
    ASSERT_TRUE(w.ok);
    auto Guide = [] {
        wchar_t text[1024] = L"";
        GetWindowTextW(lpKjWiz->hGuideEdit, text, 1024);
        return std::wstring(text);
    };
    ASSERT_TRUE(lpKjWiz->hGuideEdit);
    EXPECT_NE(Guide().find(L"工事完成図書"), std::wstring::npos) << "the preselected tile";
    for (int i = 0; i < int(std::size(lpKjWiz->tiles)); ++i) {
        if (!lpKjWiz->tiles[i].bVisible) continue;
        POINT c = TileCentre(i);
        w.Click(c.x, c.y);
        EXPECT_FALSE(Guide().empty()) << "tile " << i;
        EXPECT_EQ(Guide().find(L"\\n"), std::wstring::npos) << "tile " << i;
    }
}

}  // namespace

namespace {

// The frame's buttons show the pointing hand.
TEST(KjWizFrame, TheFrameButtonsShowThePointingHand)
{
    g.nDpi = 96;
    Wizard w;
    ASSERT_TRUE(w.ok);
    HCURSOR hand = ProgramCursor(CUR_HAND);
    if (!hand) hand = LoadCursorW(nullptr, IDC_HAND);
    for (HWND b : {lpKjWiz->hNextBtn, lpKjWiz->hCloseBtn}) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        EXPECT_EQ(SendMessageW(b, WM_SETCURSOR, (WPARAM)b, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
        EXPECT_EQ(GetCursor(), hand);
    }
}

// A press on the board outside the tiles drags the frame: it follows the mouse's moves by their
// offset from the press point, keeps its size, shows the open hand and stops at the release.
// The open hand is also the cursor over the board between tiles, the pointing hand on a tile.
TEST(KjWizFrame, APressBesideTheTilesDragsTheFrameUntilTheRelease)
{
    g.nDpi = 96;
    Wizard w;
    ASSERT_TRUE(w.ok);
    HWND f = lpKjWiz->hWnd;
    HCURSOR hand = ProgramCursor(CUR_HAND), open = ProgramCursor(CUR_HAND2);
    if (!hand) hand = LoadCursorW(nullptr, IDC_HAND);
    if (!open) open = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(hand, open);
    POINT tile = TileCentre(13);
    SetCursor(nullptr);
    SendMessageW(f, WM_MOUSEMOVE, 0, MAKELPARAM(tile.x, tile.y));
    EXPECT_EQ(GetCursor(), hand);
    SendMessageW(f, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCursor(), open);
    SetWindowPos(f, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT before;
    GetWindowRect(f, &before);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_XBUTTONDBLCLK, PM_REMOVE)) {
    }
    // The moves are read while the press is handled; each is in the frame's client coordinates
    // at the time it is taken.
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20 + 35, 12 + 25));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(20, 12));
    PostMessageW(f, WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));  // after the release: no drag
    SetCursor(nullptr);
    w.Click(20, 12);
    RECT after;
    GetWindowRect(f, &after);
    EXPECT_EQ(after.left - before.left, 35);
    EXPECT_EQ(after.top - before.top, 25);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(GetCursor(), open) << "the open hand while dragging";
    EXPECT_NE(GetCapture(), f) << "the mouse is let go";
    EXPECT_TRUE(PeekMessageW(&m, f, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "the move after the release stays";
    // A press with nothing more to come (the button already up) ends at once.
    w.Click(20, 12);
    GetWindowRect(f, &before);
    EXPECT_EQ(before.left, after.left);
}

// A frame destroyed without the close (its owner going, say) ends the run and lets the pages'
// windows and the pictures go; the record being entered stays.
TEST(KjWizFrame, AFrameDestroyedOtherwiseReleasesItsPagesAndPictures)
{
    g.nDpi = 96;
    Wizard w;
    ASSERT_TRUE(w.ok);
    ASSERT_TRUE(lpKjWiz->pCorkDib && lpKjWiz->pNextDib);
    HWND guide = lpKjWiz->hGuideEdit;
    ASSERT_TRUE(IsWindow(guide));
    wcscpy(KjWizZedirInf.工事名称, L"残る名前");
    DestroyWindow(lpKjWiz->hWnd);
    EXPECT_EQ(lpKjWiz->hWnd, nullptr);
    EXPECT_EQ(lpKjWiz->hGuideEdit, nullptr);
    for (HWND h : lpKjWiz->hStdSelect) EXPECT_EQ(h, nullptr);
    for (void *p : {lpKjWiz->pCorkDib, lpKjWiz->pAreaDib, lpKjWiz->pCloseDib, lpKjWiz->pBackDib, lpKjWiz->pNextDib,
                    lpKjWiz->pCorinsDib, lpKjWiz->pTecrisDib, lpKjWiz->pPageDib})
        EXPECT_EQ(p, nullptr);
    EXPECT_STREQ(KjWizZedirInf.工事名称, L"残る名前");
    KjWizZedirInf.工事名称[0] = 0;
}

}  // namespace

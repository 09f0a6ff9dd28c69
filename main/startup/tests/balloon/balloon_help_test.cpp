// Balloon help over a real bookshelf window: the idle wait, the texts, closing on input.
#include "main/entry/balloon_help.h"
#include "main/entry/balloon_texts.h"
#include "main/menus/menu_sheet.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/bookshelf_view.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/startup/window_kinds.h"
#include "shared/testing/dialog_user.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class BalloonHelp : public shelftest::ShelfFixture {
protected:
    HWND shelf = nullptr;
    void SetUp() override
    {
        ShelfFixture::SetUp();
        g.set.BHelp = 1;
        g.set.TiBh = 1;
        g.set.FiBh = 1;
        g.set.DspMenuBtn = 0;  // text tips only: no menu sheet opens in these tests
        g.set.bhlpwait = 800;
        g.set.siconw = 32;
    }
    void TearDown() override
    {
        DestroyBalloonHelpTimerWindow();
        ShelfFixture::TearDown();
    }
    void Pump(int ms)
    {
        DWORD end = GetTickCount() + DWORD(ms);
        while (GetTickCount() < end) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TrackBalloonHelp(&msg);
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(10);
        }
    }
    void OpenShelf(int albums)
    {
        for (int i = 0; i < albums; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 6);
        shelf = CreateBookshelfWindow(2);
        ASSERT_TRUE(shelf);
        ShowWindow(shelf, SW_SHOW);
        SetForegroundWindow(shelf);
        SetFocus(shelf);
        UpdateWindow(shelf);
        Pump(200);
    }
    // A screen point over the spine of album n, inside the shelf.
    POINT OverSpine(int n)
    {
        RECT rc;
        GetClientRect(shelf, &rc);
        for (int y = rc.bottom / 2; y < rc.bottom; y += 4)
            for (int x = 0; x < rc.right; x += 2) {
                POINT pt = {x, y};
                if (GetAlbumFromShelfPoint(pt) == n && HitTestBookshelf(pt) == 0) {
                    ClientToScreen(shelf, &pt);
                    return pt;
                }
            }
        ADD_FAILURE() << "no point over album " << n;
        return POINT{};
    }
    // One move message, as the window gets it for a pointer that moved or for a window that
    // appeared under it.
    void MoveTo(POINT pt)
    {
        SetCursorPos(pt.x, pt.y);
        MSG move = {shelf, WM_MOUSEMOVE, 0, 0};
        TrackBalloonHelp(&move);
    }
    // The pointer moved over the window to the point and rests there.
    void RestAt(POINT pt)
    {
        MoveTo(POINT{pt.x - 2, pt.y});
        MoveTo(pt);
    }
};

} // namespace

// The balloon opens at the first idle tick after the wait and closes on a key.
TEST_F(BalloonHelp, OpensAfterTheIdleWaitOverAnAlbumAndClosesOnAKey)
{
    OpenShelf(3);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    POINT pt = OverSpine(1);
    RestAt(pt);
    DWORD start = GetTickCount();
    while (!HasBalloonHelp() && GetTickCount() - start < 3000) Pump(20);
    DWORD waited = GetTickCount() - start;
    ASSERT_TRUE(HasBalloonHelp());
    EXPECT_GE(waited, 800u);
    EXPECT_LE(waited, 1700u);
    HWND balloon = GetBalloonHelpWindow();
    EXPECT_TRUE(IsWindowVisible(balloon));
    EXPECT_STREQ(GetBalloonHelpValue(0), L"クリックでアルバムを開く");
    EXPECT_STREQ(GetBalloonHelpValue(1), L"");
    RECT rc;
    GetWindowRect(balloon, &rc);
    EXPECT_GE(rc.left, pt.x);
    EXPECT_LT(rc.bottom, pt.y);
    EXPECT_LT(rc.bottom - rc.top, BHLP_MAX_HEIGHT);
    EXPECT_FALSE(IsBalloonHelpShown());

    MSG key = {shelf, WM_KEYDOWN, 'A', 0};
    TrackBalloonHelp(&key);
    EXPECT_FALSE(HasBalloonHelp());
    // The same text at the same point does not open again.
    EXPECT_FALSE(ShowBalloonHelp());
    EXPECT_FALSE(HasBalloonHelp());
}

// Moving away from the balloon closes it; with tips switched off nothing opens.
TEST_F(BalloonHelp, MovingAwayClosesAndTheSwitchTurnsItOff)
{
    OpenShelf(3);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    RestAt(OverSpine(0));
    Pump(1500);
    ASSERT_TRUE(HasBalloonHelp());
    // The first movement only takes the starting point; the next one closes the balloon.
    POINT away = OverSpine(2);
    MoveTo(away);
    EXPECT_TRUE(HasBalloonHelp());
    MoveTo(POINT{away.x + 5, away.y});
    EXPECT_FALSE(HasBalloonHelp());

    g.set.BHelp = 0;
    RestAt(OverSpine(1));
    Pump(1500);
    EXPECT_FALSE(HasBalloonHelp());
}

// Every mouse message restarts the wait, whatever moved the pointer or pressed a button; other
// messages do not. The balloon comes at the first idle tick more than the wait after the last
// mouse message: between 800 and 1,300 ms with the defaults.
TEST_F(BalloonHelp, EachMouseMessageRestartsTheWaitAndNothingElseDoes)
{
    OpenShelf(3);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const POINT pt = OverSpine(1);
    SetCursorPos(pt.x, pt.y);
    const MSG mouse[] = {{shelf, WM_MOUSEMOVE, 0, 0}, {shelf, WM_LBUTTONDOWN, MK_LBUTTON, 0},
                         {shelf, WM_LBUTTONUP, 0, 0}, {shelf, WM_RBUTTONUP, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        TrackBalloonHelp(&mouse[i % 4]);
        Pump(300);
        ASSERT_FALSE(HasBalloonHelp()) << "a balloon within the wait after mouse message " << i;
    }
    TrackBalloonHelp(&mouse[0]);
    const DWORD start = GetTickCount();
    const MSG key = {shelf, WM_KEYUP, 'A', 0}, paint = {shelf, WM_PAINT, 0, 0};
    while (!HasBalloonHelp() && GetTickCount() - start < 3000) {
        TrackBalloonHelp(&key);
        TrackBalloonHelp(&paint);
        Pump(20);
    }
    const DWORD waited = GetTickCount() - start;
    ASSERT_TRUE(HasBalloonHelp());
    EXPECT_GE(waited, 800u);
    EXPECT_LE(waited, 1500u);
}

// A balloon that scrolls (an album's photo-organisation lines with the menu-sheet rows of large
// icons are taller than 200 pixels) takes the bookshelf window's wheel, and while any balloon is
// open the pointer's moves over the shelf neither move the focus nor change the cursor.
TEST_F(BalloonHelp, AScrollingBalloonTakesTheShelfsWheelAndMovesWaitForItToClose)
{
    g.set.DspMenuBtn = 1;
    g.set.siconw = 64;
    OpenShelf(3);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const std::wstring ini = data_ + L"\\1\\kphotoInf.ini";
    const wchar_t *values[] = {L"土工", L"施工状況写真", L"道路土工", L"掘削工", L"舗装"};
    for (int k = 0; k < 5; ++k)
        WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k).c_str(), values[k], ini.c_str());
    const POINT screen = OverSpine(1);
    SetCursorPos(screen.x, screen.y);
    SetFocus(shelf);
    ASSERT_TRUE(ShowBalloonHelp());
    ASSERT_TRUE(IsBalloonHelpShown()) << "the balloon scrolls";
    HWND balloon = GetBalloonHelpWindow();
    MSG m;
    while (PeekMessageW(&m, balloon, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE)) {}
    g.bks.nFocusAbm = 2;
    SendMessageW(shelf, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(g.bks.nFocusAbm, 2) << "the shelf turned with the wheel";
    ASSERT_TRUE(PeekMessageW(&m, balloon, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE)) << "the balloon got no wheel";
    EXPECT_EQ(short(HIWORD(m.wParam)), 120);

    POINT over0 = OverSpine(0);
    ScreenToClient(shelf, &over0);
    g.bks.nFocusAbm = 2;
    SetCursor(nullptr);
    SendMessageW(shelf, WM_MOUSEMOVE, 0, MAKELPARAM(over0.x, over0.y));
    EXPECT_EQ(g.bks.nFocusAbm, 2) << "the focus followed the pointer under a balloon";
    EXPECT_EQ(GetCursor(), nullptr);
    CloseBalloonHelp();
    SendMessageW(shelf, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(g.bks.nFocusAbm, 1) << "without a balloon the wheel moves the focus";
    SendMessageW(shelf, WM_MOUSEMOVE, 0, MAKELPARAM(over0.x, over0.y));
    EXPECT_EQ(g.bks.nFocusAbm, 0);
}

// What a timer saw while the menu sheet the balloon opened was up (the sheet runs its own loop).
struct SheetSeen {
    static inline HWND sheet, owner;
    static inline bool balloonDuring, keptOverSheet, inBalloon;
    static inline RECT strip;
    static inline int balloonHeight;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND w = GetMenuSheetWindow();
        if (!w || sheet) return;
        sheet = w;
        owner = GetMenuSheetOwner();
        balloonDuring = HasBalloonHelp();
        // The small form of the sheet: a strip inside the balloon, below its lines.
        HWND balloon = GetBalloonHelpWindow();
        inBalloon = balloon && GetParent(w) == balloon && IsWindowVisible(balloon) && IsWindowVisible(w);
        GetWindowRect(w, &strip);
        if (balloon) {
            RECT inside;
            GetClientRect(balloon, &inside);
            balloonHeight = inside.bottom;
            MapWindowPoints(balloon, nullptr, reinterpret_cast<POINT *>(&inside), 2);
            inBalloon = inBalloon && strip.left >= inside.left && strip.right <= inside.right &&
                        strip.top >= inside.top && strip.bottom <= inside.bottom;
        }
        // Over the sheet, first near the balloon, then far from it: the balloon stays.
        RECT sr, br;
        GetWindowRect(w, &sr);
        GetWindowRect(GetBalloonHelpWindow(), &br);
        const POINT c = {(br.left + br.right) / 2, (br.top + br.bottom) / 2};
        const POINT nearPt = {std::clamp(c.x, sr.left + 8, sr.right - 8), std::clamp(c.y, sr.top + 8, sr.bottom - 8)};
        const POINT farPt = {c.x - sr.left > sr.right - c.x ? sr.left + 8 : sr.right - 8,
                             c.y - sr.top > sr.bottom - c.y ? sr.top + 8 : sr.bottom - 8};
        for (POINT p : {POINT{nearPt.x + 3, nearPt.y}, nearPt, farPt}) {
            SetCursorPos(p.x, p.y);
            MSG move = {w, WM_MOUSEMOVE, 0, 0};
            TrackBalloonHelp(&move);
        }
        keptOverSheet = HasBalloonHelp();
        PostMessageW(w, WM_CLOSE, 0, 0);
    }
};

// The menu sheet a balloon offers is the window's own pop-up commands (the bookshelf's here),
// shown at the balloon's first tick; the pointer over the sheet keeps the balloon open where a
// move away from it would close it; the balloon goes when the sheet is done.
TEST_F(BalloonHelp, TheMenuSheetOfTheBalloonIsTheWindowsOwnAndKeepsItOpen)
{
    g.set.DspMenuBtn = 1;
    g.set.siconw = 32;
    OpenShelf(3);
    RegisterMenuSheetClasses();  // as the start-up does
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const POINT pt = OverSpine(1);
    SetCursorPos(pt.x, pt.y);
    SetFocus(shelf);
    ASSERT_TRUE(ShowBalloonHelp());
    ASSERT_TRUE(GetBalloonHelpMenuSheet());
    SheetSeen::sheet = SheetSeen::owner = nullptr;
    SheetSeen::balloonDuring = SheetSeen::keptOverSheet = SheetSeen::inBalloon = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, SheetSeen::Tick);
    const DWORD start = GetTickCount();
    while (HasBalloonHelp() && GetTickCount() - start < 5000) Pump(20);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(SheetSeen::sheet) << "no menu sheet came";
    EXPECT_EQ(SheetSeen::owner, shelf) << "the sheet is the bookshelf window's";
    EXPECT_TRUE(SheetSeen::balloonDuring);
    EXPECT_TRUE(SheetSeen::inBalloon) << "the sheet is not the strip inside the balloon";
    EXPECT_EQ(SheetSeen::strip.bottom - SheetSeen::strip.top, 3 * 32 + 1) << "three rows of small icons";
    EXPECT_TRUE(SheetSeen::keptOverSheet) << "the pointer over the sheet closed the balloon";
    EXPECT_FALSE(HasBalloonHelp()) << "the balloon stayed after the sheet";
    EXPECT_FALSE(GetMenuSheetWindow());
    FreeMenuSheet();
}

// What a click on the strip's "設定と整理" button offered: the commands of the list it opened,
// or the text of the box that said there was nothing.
struct StripClick {
    static inline HWND sheet;
    static inline bool clicked, done;
    static inline std::vector<UINT> commands;
    static inline std::wstring box;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND w = GetMenuSheetWindow();
        if (!w || done) return;
        if (!clicked) {
            POINT pt;
            if (!GetMenuSheetClickPoint(300, &pt)) {
                done = true;  // no such button in the strip: the test says so
                PostMessageW(w, WM_CLOSE, 0, 0);
                return;
            }
            clicked = true;
            sheet = w;
            POINT screen = pt;  // the pointer goes to the button, as the user's does
            ClientToScreen(w, &screen);
            SetCursorPos(screen.x, screen.y);
            PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            return;
        }
        // The list runs its own loop, and so does a box: this timer goes on ticking in either.
        HWND list = nullptr;
        while ((list = FindWindowExW(nullptr, list, L"#32768", nullptr)) != nullptr) {
            DWORD pid = 0;
            GetWindowThreadProcessId(list, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(list)) break;
        }
        if (list) {
            HMENU m = reinterpret_cast<HMENU>(SendMessageW(list, MN_GETHMENU, 0, 0));
            for (int i = 0; m && i < GetMenuItemCount(m); ++i) commands.push_back(GetMenuItemID(m, i));
            done = true;
            EndMenu();
        } else if (HWND b = testing_util::FindOurDialog(nullptr)) {
            wchar_t text[512] = L"";
            GetDlgItemTextW(b, 0xFFFF, text, 512);
            box = text;
            done = true;
            PostMessageW(b, WM_COMMAND, IDOK, 0);
        } else {
            return;
        }
        PostMessageW(w, WM_CLOSE, 0, 0);
    }
};

// In the strip the settings button is shown for the settings commands, and its click offers them.
TEST_F(BalloonHelp, TheStripsSettingsButtonOffersTheSettings)
{
    g.set.DspMenuBtn = 1;
    g.set.siconw = 32;
    OpenShelf(3);
    RegisterMenuSheetClasses();
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const POINT pt = OverSpine(1);
    SetCursorPos(pt.x, pt.y);
    SetFocus(shelf);
    ASSERT_TRUE(ShowBalloonHelp());
    ASSERT_TRUE(GetBalloonHelpMenuSheet());
    StripClick::sheet = nullptr;
    StripClick::clicked = StripClick::done = false;
    StripClick::commands.clear();
    StripClick::box.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, StripClick::Tick);
    const DWORD start = GetTickCount();
    while (HasBalloonHelp() && GetTickCount() - start < 8000) Pump(20);
    KillTimer(nullptr, timer);
    if (HWND w = GetMenuSheetWindow()) PostMessageW(w, WM_CLOSE, 0, 0);
    Pump(100);
    ASSERT_TRUE(StripClick::clicked) << "no settings button in the strip";
    EXPECT_EQ(StripClick::box, L"") << "the button said it had nothing";
    auto has = [](UINT id) {
        return std::find(StripClick::commands.begin(), StripClick::commands.end(), id) != StripClick::commands.end();
    };
    std::string seen;
    for (UINT id : StripClick::commands) seen += std::to_string(id) + " ";
    EXPECT_TRUE(has(20094)) << "no program settings in the list: " << seen;
    EXPECT_TRUE(has(20099)) << "no design settings in the list";
    FreeMenuSheet();
}

// A balloon whose lines scroll keeps its height: the strip of large icons takes its bottom rows.
TEST_F(BalloonHelp, AScrollingBalloonKeepsItsHeightWithTheStrip)
{
    g.set.DspMenuBtn = 1;
    g.set.siconw = 64;
    OpenShelf(3);
    RegisterMenuSheetClasses();
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const std::wstring ini = data_ + L"\\1\\kphotoInf.ini";
    const wchar_t *values[] = {L"土工", L"施工状況写真", L"道路土工", L"掘削工", L"舗装"};
    for (int k = 0; k < 5; ++k)
        WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k).c_str(), values[k], ini.c_str());
    const POINT pt = OverSpine(1);
    SetCursorPos(pt.x, pt.y);
    SetFocus(shelf);
    ASSERT_TRUE(ShowBalloonHelp());
    ASSERT_TRUE(IsBalloonHelpShown()) << "the balloon scrolls";
    SheetSeen::sheet = SheetSeen::owner = nullptr;
    SheetSeen::inBalloon = false;
    SheetSeen::balloonHeight = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, SheetSeen::Tick);
    const DWORD start = GetTickCount();
    while (HasBalloonHelp() && GetTickCount() - start < 5000) Pump(20);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(SheetSeen::sheet) << "no menu sheet came";
    EXPECT_TRUE(SheetSeen::inBalloon);
    EXPECT_EQ(SheetSeen::strip.bottom - SheetSeen::strip.top, 3 * 64 + 1);
    EXPECT_LE(SheetSeen::balloonHeight, BHLP_MAX_HEIGHT) << "the balloon grew past its scrolling height";
    FreeMenuSheet();
}

// An album window says nothing while a free-form text waits to be placed on it, nor in
// tree-view mode, where the frame's menu bar is the menu up; otherwise it has its tip.
TEST_F(BalloonHelp, NoAlbumTipsWhileATextWaitsOrInTreeViewMode)
{
    OpenShelf(2);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    wcscpy(g.szClsAlbum, L"C00TEST_bhlpalbum");
    ABM_WND &a = Album(0);
    ASSERT_EQ(OpenAlbumWindow(shelf, &a, 1), 1);
    ASSERT_TRUE(a.hWnd);
    ShowWindow(a.hWnd, SW_SHOW);
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    Pump(100);
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    POINT pt = {rc.right / 2, rc.bottom / 2};
    ClientToScreen(a.hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    g.set.DspMenuBtn = 1;
    SetBalloonHelpMenuSheet(0);  // as ShowBalloonHelp asks
    BuildBalloonHelpText();
    const std::wstring tip = GetBalloonHelpValue(0);
    ASSERT_TRUE(!tip.empty() || GetBalloonHelpMenuSheet()) << "the album window has no tip at that point";

    a.fxPlacing.nState = 1;  // a free-form text's command has run
    SetBalloonHelpMenuSheet(0);  // as ShowBalloonHelp asks
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"") << "while a text waits";
    EXPECT_FALSE(GetBalloonHelpMenuSheet());
    a.fxPlacing.nState = 0;

    // Tree-view mode: a window with a menu bar stands in for the frame.
    HWND frame = CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, CreateMenu(), nullptr, nullptr);
    ASSERT_TRUE(GetMenu(frame));
    const HWND hadFrame = g_tvFrame.hwndFrame;
    g_tvFrame.hwndFrame = frame;
    SetTreeViewMode(1);
    SetBalloonHelpMenuSheet(0);  // as ShowBalloonHelp asks
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"") << "in tree-view mode";
    EXPECT_FALSE(GetBalloonHelpMenuSheet());
    SetTreeViewMode(0);
    g_tvFrame.hwndFrame = hadFrame;
    DestroyWindow(frame);
    SetBalloonHelpMenuSheet(0);  // as ShowBalloonHelp asks
    BuildBalloonHelpText();
    EXPECT_EQ(GetBalloonHelpValue(0), tip) << "the tip again";
    DestroyWindow(a.hWnd);
}

// The photo-organisation information of an album, with the item names of the plan flag.
TEST_F(BalloonHelp, AlbumTipsShowThePhotoOrganisationByPlanFlag)
{
    OpenShelf(2);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    std::wstring ini = data_ + L"\\0\\kphotoInf.ini";
    const wchar_t *values[] = {L"土工", L"施工状況写真", L"道路土工", L"掘削工", L"舗装"};
    for (int k = 0; k < 5; ++k)
        WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k).c_str(), values[k], ini.c_str());
    struct {
        int plan;
        std::vector<std::wstring> labels;
    } cases[] = {
        {0, {L"【写真整理情報】", L"　写真-大分類", L"　写真区分", L"　工種", L"　種別", L"　細別"}},
        {31, {L"【写真整理情報】", L"　工事種目", L"　施工状況", L"　詳細"}},
        {4, {L"【写真整理情報】", L"　建物名称", L"　工事種目", L"　施工内容", L"　ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 4", L"　ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 5"}},
    };
    POINT pt = OverSpine(0);
    SetCursorPos(pt.x, pt.y);
    for (auto &c : cases) {
        g.bks.nPlanFlag = c.plan;
        BuildBalloonHelpText();
        std::vector<std::wstring> labels;
        for (int i = 0; GetBalloonHelpValue(i)[0]; ++i) labels.push_back(GetBalloonHelpLabel(i));
        EXPECT_EQ(labels, c.labels) << c.plan;
        EXPECT_STREQ(GetBalloonHelpValue(1), L"土工") << c.plan;
    }
    // Without the file the click tip stays.
    DeleteFileW(ini.c_str());
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"クリックでアルバムを開く");
    EXPECT_STREQ(GetBalloonHelpLabel(0), L"");
    g.set.TiBh = 0;
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"");
}

// The bookend's link is offered anywhere on the shelf where no album stands, not only over the
// bookend picture; nothing at all is said while the photo-information sheet is open.
TEST_F(BalloonHelp, BookendLinkOverTheWholeShelfAndNothingUnderThePhotoSheet)
{
    OpenShelf(1);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    WritePrivateProfileStringW(L"common", L"BkeUrl", L"http://127.0.0.1/", g.szBksProf);
    WritePrivateProfileStringW(L"common", L"BkeUrlName", L"現場案内", g.szBksProf);
    RECT rc;
    GetClientRect(shelf, &rc);
    std::vector<POINT> free;
    RECT bookend;
    GetBookendRect(&bookend);
    for (int y = rc.bottom / 3; y < rc.bottom; y += 19)
        for (int x = 0; x < rc.right; x += 23) {
            POINT pt = {x, y};
            POINT screen = pt;
            ClientToScreen(shelf, &screen);
            if (IsPointOnShelf(pt) && GetAlbumFromShelfPoint(pt) < 0 && WindowFromPoint(screen) == shelf)
                free.push_back(pt);
        }
    ASSERT_FALSE(free.empty());
    int away = 0;
    for (POINT pt : free) {
        if (PtInRect(&bookend, pt)) continue;
        ++away;
        POINT screen = pt;
        ClientToScreen(shelf, &screen);
        SetCursorPos(screen.x, screen.y);
        BuildBalloonHelpText();
        ASSERT_STREQ(GetBalloonHelpValue(0), L"「現場案内」のページを表示") << pt.x << "," << pt.y;
    }
    EXPECT_GT(away, 0);

    POINT screen = OverSpine(0);
    SetCursorPos(screen.x, screen.y);
    g.hPhotoInfoDlg = shelf;  // stands in for the open sheet
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"");
    g.hPhotoInfoDlg = nullptr;
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"クリックでアルバムを開く");
}

// Over the header's title the tip says what the header shows: the standard's short name, or
// nothing for a plan flag the table does not hold.
TEST_F(BalloonHelp, TheHeaderTitleTipSaysWhatTheHeaderShows)
{
    OpenShelf(1);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 21;
    InvalidateRect(shelf, nullptr, TRUE);
    UpdateWindow(shelf);
    RECT rc;
    GetClientRect(shelf, &rc);
    POINT over = {-1, -1};
    for (int y = 0; y < rc.bottom / 3 && over.x < 0; y += 2)
        for (int x = 0; x < rc.right && over.x < 0; x += 3)
            if (HitTestBookshelf(POINT{x, y}) == 13) over = POINT{x, y};
    ASSERT_GE(over.x, 0) << "no point over the header's title";
    ClientToScreen(shelf, &over);
    SetCursorPos(over.x, over.y);
    wchar_t shown[260] = L"";
    ASSERT_TRUE(GetStandardShortName(21, shown));
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), shown);
    g.bks.nPlanFlag = 9999;
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpValue(0), L"") << "the tip names a standard the header does not show";
    g.bks.nPlanFlag = plan;
}

#include "main/startup/message_boxes.h"
#include "main/startup/table_class.h"

namespace {

// Input as a user's hand gives it: through the system's input queue, to the window that is
// under the pointer when the program takes it.
void RealMove(POINT p)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((p.x * 65535 + w / 2) / (w - 1));
    in.mi.dy = LONG((p.y * 65535 + h / 2) / (h - 1));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}
void RealClick()
{
    for (DWORD f : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = f;
        SendInput(1, &in, sizeof in);
    }
}
void RealDoubleClick()
{
    for (DWORD f : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = f;
        SendInput(1, &in, sizeof in);
    }
}

// The presses each window took from the queue, after the program's own hook had its say.
std::vector<HWND> g_pressed;
LRESULT CALLBACK WatchPresses(int code, WPARAM wp, LPARAM lp)
{
    LRESULT r = CallNextHookEx(nullptr, code, wp, lp);
    auto *m = reinterpret_cast<MSG *>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && (m->message == WM_LBUTTONDOWN || m->message == WM_LBUTTONDBLCLK))
        g_pressed.push_back(m->hwnd);
    return r;
}

class RealClicks : public BalloonHelp {
protected:
    HHOOK watch = nullptr;
    void SetUp() override
    {
        BalloonHelp::SetUp();
        ASSERT_TRUE(DropPressesMadeBeforeWindows());  // as the program's start-up does
        watch = SetWindowsHookExW(WH_GETMESSAGE, WatchPresses, nullptr, GetCurrentThreadId());
        g_pressed.clear();
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(watch);
        BalloonHelp::TearDown();
    }
    int PressesOn(HWND w) { return int(std::count(g_pressed.begin(), g_pressed.end(), w)); }
};

POINT s_target;

} // namespace

// A double-click on a message box's OK above an album's spine: the first click closes the box,
// the second was made on the box too and does not reach the bookshelf beneath.
TEST_F(RealClicks, TheSecondClickOnAnOkStaysWithTheBox)
{
    OpenShelf(3);
    s_target = OverSpine(1);
    RealMove(POINT{s_target.x - 20, s_target.y});
    Pump(100);
    SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
        for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) continue;
            KillTimer(nullptr, id);
            RECT b, d;
            GetWindowRect(GetDlgItem(w, IDOK), &b);
            GetWindowRect(w, &d);
            SetWindowPos(w, nullptr, d.left + s_target.x - (b.left + b.right) / 2, d.top + s_target.y - (b.top + b.bottom) / 2,
                         0, 0, SWP_NOSIZE | SWP_NOZORDER);
            RealMove(POINT{s_target.x - 5, s_target.y});
            RealMove(s_target);
            RealDoubleClick();
            Sleep(30);  // the box closes a moment after the hand made both clicks
            return;
        }
    });
    EXPECT_EQ(ShowMessageBox(shelf, L"試験のお知らせです。", L"注意", MB_OK), IDOK);
    Pump(600);
    EXPECT_EQ(PressesOn(shelf), 0) << "the bookshelf took the click made on the box";
    EXPECT_FALSE(Album(1).hWnd) << "the album under the box opened";
    // A click made on the bookshelf afterwards is its own.
    g_pressed.clear();
    RealMove(POINT{s_target.x + 1, s_target.y});
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
    Pump(300);
    EXPECT_EQ(PressesOn(shelf), 1);
}

// A double-click on a spine: its first click opens the album, whose window then lies under the
// pointer; the second click was made on the bookshelf and is not the album window's click.
TEST_F(RealClicks, TheSecondHalfOfADoubleClickIsNotTheOpenedAlbumsClick)
{
    OpenShelf(3);
    const POINT spine = OverSpine(1);
    RealMove(POINT{spine.x - 20, spine.y});
    Pump(50);
    RealMove(spine);
    Pump(100);
    RealDoubleClick();
    Pump(1500);
    HWND album = Album(1).hWnd;
    ASSERT_TRUE(album) << "the first click opens the album";
    EXPECT_EQ(PressesOn(shelf), 1);
    EXPECT_EQ(PressesOn(album), 0) << "the album window took the click made on the bookshelf";
    EXPECT_FALSE(IsMenuSheetOpen());
}

// The first double-click on a spine while another window is the active one: its first press
// only brings the bookshelf forward, and a double click outside a BOX caption only brings up an
// album window that is open: the closed album opens with the next click.
TEST_F(RealClicks, ADoubleClickThatBringsTheShelfForwardLeavesTheAlbumForTheNextClick)
{
    OpenShelf(3);
    const POINT spine = OverSpine(1);
    RECT shelfRect;
    GetWindowRect(shelf, &shelfRect);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const bool right = shelfRect.right < sw - 60;
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, right ? sw - 50 : 0, sh - 50, 40,
                                 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(other);
    Pump(200);
    ASSERT_NE(GetForegroundWindow(), shelf) << "the bookshelf is to be brought forward by the click";
    RealMove(POINT{spine.x - 20, spine.y});
    Pump(50);
    RealMove(spine);
    Pump(100);
    RealDoubleClick();
    Pump(1500);
    EXPECT_EQ(GetForegroundWindow() == other, false);
    EXPECT_FALSE(Album(1).hWnd) << "the double-click opened a closed album";
    RealClick();
    Pump(1500);
    EXPECT_TRUE(Album(1).hWnd) << "the click after it opened no album";
    EXPECT_FALSE(Album(0).hWnd);
    EXPECT_FALSE(Album(2).hWnd);
    if (Album(1).hWnd) DestroyWindow(Album(1).hWnd);
    DestroyWindow(other);
    Pump(100);
}

// The strip of commands inside a balloon: while it is up the pointer leaves for a place where
// no window of the program is, and the balloon goes with its strip.
TEST_F(RealClicks, TheBalloonsStripGoesWhenThePointerLeavesTheProgramsWindows)
{
    g.set.DspMenuBtn = 1;
    OpenShelf(3);
    RegisterMenuSheetClasses();
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    const POINT spine = OverSpine(1);
    RECT shelfRect;
    GetWindowRect(shelf, &shelfRect);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // A point beside the bookshelf window, on the bare screen.
    POINT away = shelfRect.right < sw - 20 ? POINT{sw - 10, sh / 2} : shelfRect.left > 20 ? POINT{10, sh / 2}
                                                                                            : POINT{sw / 2, sh - 5};
    ASSERT_FALSE(IsProgramWindow(WindowFromPoint(away))) << "no bare screen beside the bookshelf";
    // The pointer rests on a spine until the balloon with its strip comes.
    RealMove(POINT{spine.x - 3, spine.y});
    Pump(50);
    RealMove(spine);
    std::atomic<bool> stripSeen{false}, forced{false}, stop{false};
    std::thread hand([&] {
        const DWORD start = GetTickCount();
        while (!stop && !GetMenuSheetWindow() && GetTickCount() - start < 5000) Sleep(20);
        stripSeen = GetMenuSheetWindow() != nullptr;
        if (stripSeen) {
            RealMove(POINT{away.x + 3, away.y});
            Sleep(30);
            RealMove(away);
        }
        // A strip still up after two seconds is closed here, so that the test ends.
        for (DWORD t = GetTickCount(); !stop && GetMenuSheetWindow() && GetTickCount() - t < 2000;) Sleep(20);
        if (HWND sheet = GetMenuSheetWindow()) {
            forced = true;
            PostMessageW(sheet, WM_CLOSE, 0, 0);
        }
    });
    const DWORD start = GetTickCount();
    bool balloonSeen = false;
    while ((HasBalloonHelp() || !balloonSeen) && GetTickCount() - start < 8000) {
        Pump(20);
        balloonSeen = balloonSeen || HasBalloonHelp();
    }
    stop = true;
    hand.join();
    EXPECT_TRUE(stripSeen) << "no strip came";
    EXPECT_FALSE(forced) << "the strip stayed after the pointer had left the program's windows";
    EXPECT_FALSE(HasBalloonHelp());
    EXPECT_FALSE(GetMenuSheetWindow());
    FreeMenuSheet();
}

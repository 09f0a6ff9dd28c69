// Balloon texts over the print composer and the cover editor, with stand-in states whose
// windows are real windows under the cursor.
#include "main/composer/pc_state.h"
#include "main/design/cover_editor.h"
#include "main/entry/balloon_editor_texts.h"
#include "main/entry/balloon_help.h"
#include "main/entry/balloon_texts.h"
#include "main/startup/globals.h"
#include "shared/testing/restore.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Windows {
    std::vector<HWND> made;
    HWND Make(int x, int y, int w = 60, int h = 40, const wchar_t *cls = L"BUTTON")
    {
        // Shown without activation: under a display without a window manager, Wine waits 2 s when
        // an activated window goes.
        HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, cls, L"", WS_POPUP, x, y, w, h, nullptr, nullptr,
                                    g.hInst, nullptr);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        made.push_back(hwnd);
        return hwnd;
    }
    ~Windows()
    {
        for (HWND h : made) DestroyWindow(h);
    }
};

// The lines the balloon would show with the cursor at the window's centre.
std::vector<std::wstring> LinesOver(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const POINT want = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    SetCursorPos(want.x, want.y);
    // The display moves the pointer on its own time: wait until the cursor is there.
    for (DWORD end = GetTickCount() + 2000; GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        POINT now;
        GetCursorPos(&now);
        if (now.x == want.x && now.y == want.y && WindowFromPoint(now) == hwnd) break;
        Sleep(10);
    }
    BuildBalloonHelpText();
    std::vector<std::wstring> v;
    for (int i = 0; i < BHLP_MAX_LINES && GetBalloonHelpValue(i)[0]; ++i) v.push_back(GetBalloonHelpValue(i));
    return v;
}

} // namespace

TEST(BalloonEditorTexts, ComposerViewButtonsAndFrame)
{
    testing_util::RestoreOnExit restoreInst(g.hInst);
    testing_util::RestoreOnExit restoreTip(g.set.TiBh);
    g.hInst = GetModuleHandleW(nullptr);
    g.set.TiBh = 1;
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    Windows w;
    PC_STATE pc = {};
    pc.hwndFrame = w.Make(20, 20, 80, 40);
    pc.hwndView = w.Make(120, 20, 200, 120);
    pc.button[PCB_GRID - PC_BUTTON_FIRST_ID].hwnd = w.Make(20, 200);
    pc.button[PCB_CLG_ORDER1 - PC_BUTTON_FIRST_ID].hwnd = w.Make(100, 200);
    pc.button[PCB_CLG_TYPE0 + 1 - PC_BUTTON_FIRST_ID].hwnd = w.Make(180, 200);
    HWND stranger = w.Make(260, 200);
    EDITOR_TIP tip;
    EXPECT_FALSE(ComposerTip(pc.hwndView, POINT{5, 5}, tip)) << "no composer is open";
    SetPcStateForTests(&pc);

    // Through the balloon under the cursor: the page view's two lines, a button, and a window of
    // no kind the balloon knows; with tips off nothing.
    EXPECT_EQ(LinesOver(pc.hwndView), (std::vector<std::wstring>{L"ダブルクリックで紙の色を変更", L"右ボタンクリックでメニューを表示"}));
    EXPECT_EQ(LinesOver(pc.button[PCB_CLG_ORDER1 - PC_BUTTON_FIRST_ID].hwnd), std::vector<std::wstring>{L"ページに同じ画像を並べる"});
    EXPECT_TRUE(LinesOver(stranger).empty());
    g.set.TiBh = 0;
    EXPECT_TRUE(LinesOver(pc.button[PCB_GRID - PC_BUTTON_FIRST_ID].hwnd).empty()) << "tips off";
    g.set.TiBh = 1;

    // The table itself.
    struct Case {
        HWND hwnd;
        int kind;
        int n;
        UINT first;
        bool direct;
    } cases[] = {{pc.hwndView, 0, 2, 9102, false},           {pc.hwndView, 6, 0, 0, false},
                 {pc.hwndFrame, 0, 0, 0, true},              {pc.button[PCB_GRID - PC_BUTTON_FIRST_ID].hwnd, 0, 1, 9113, false},
                 {pc.button[PCB_CLG_TYPE0 + 1 - PC_BUTTON_FIRST_ID].hwnd, 0, 1, 9149, false}, {pc.button[PCB_CLG_ORDER1 - PC_BUTTON_FIRST_ID].hwnd, 0, 1, 9156, false}};
    for (const Case &c : cases) {
        pc.nKind = c.kind;
        ASSERT_TRUE(ComposerTip(c.hwnd, POINT{5, 5}, tip));
        EXPECT_EQ(tip.n, c.n);
        EXPECT_EQ(tip.direct, c.direct);
        if (c.n) {
            EXPECT_EQ(tip.ids[0], c.first);
        }
    }
    EXPECT_FALSE(ComposerTip(stranger, POINT{5, 5}, tip));

    // The cover editor speaks only while no composer is open.
    COVER_EDITOR_STATE editor = {w.Make(20, 300), w.Make(100, 300), w.Make(180, 300), w.Make(260, 300)};
    SetCoverEditorStateForTests(&editor);
    EXPECT_FALSE(CoverEditorTip(editor.hwndNext, tip));
    SetPcStateForTests(nullptr);
    EXPECT_EQ(LinesOver(editor.hwndAddImage), std::vector<std::wstring>{L"画像を追加"});
    const UINT want[] = {9180, 9181, 9182, 9183};
    HWND buttons[] = {editor.hwndBack, editor.hwndNext, editor.hwndAddImage, editor.hwndAddText};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(CoverEditorTip(buttons[i], tip)) << i;
        EXPECT_EQ(tip.ids[0], want[i]);
    }
    SetCoverEditorStateForTests(nullptr);
    EXPECT_FALSE(CoverEditorTip(editor.hwndBack, tip));
    DestroyBalloonHelpTimerWindow();
}

TEST(BalloonEditorTexts, WizardWindowsByClass)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TAVR_WIZ_TEST";
    RegisterClassW(&wc);
    HWND wizard = CreateWindowW(L"TAVR_WIZ_TEST", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    HWND child = CreateWindowW(L"BUTTON", L"", WS_CHILD, 0, 0, 5, 5, wizard, nullptr, wc.hInstance, nullptr);
    HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    EXPECT_TRUE(IsWizardWindow(wizard));
    EXPECT_TRUE(IsWizardWindow(child));
    EXPECT_FALSE(IsWizardWindow(other));
    EXPECT_FALSE(IsWizardWindow(nullptr));
    DestroyWindow(wizard);
    DestroyWindow(other);
}

// The idle wait over the print composer and the cover editor opens a balloon, whether or not a
// window of the program itself is in front, and the balloon stays while the cursor rests there.
TEST(BalloonEditorTexts, BalloonsOpenAndStayOverTheComposerAndTheCoverEditor)
{
    testing_util::RestoreOnExit restoreInst(g.hInst);
    testing_util::RestoreOnExit restoreTip(g.set.TiBh);
    testing_util::RestoreOnExit restoreSheet(g.set.DspMenuBtn);
    g.hInst = GetModuleHandleW(nullptr);
    g.set.TiBh = 1;
    g.set.DspMenuBtn = 0;
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = g.hInst;
    wc.lpszClassName = L"TAVR_WIZ_COVERTEST";
    RegisterClassW(&wc);
    Windows w;
    auto frontWindow = [&](const wchar_t *cls) {
        HWND hwnd = CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, 400, 300, 120, 80, nullptr, nullptr, g.hInst,
                                    nullptr);
        w.made.push_back(hwnd);
        SetForegroundWindow(hwnd);
        return hwnd;
    };
    auto pump = [](int ms) {
        for (DWORD end = GetTickCount() + DWORD(ms); GetTickCount() < end;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(10);
        }
    };
    struct Case {
        const char *what;
        HWND front, under;
        const wchar_t *text;
    };
    std::vector<Case> cases;
    PC_STATE pc = {};
    pc.hwndFrame = frontWindow(L"STATIC");
    pc.hwndView = w.Make(20, 20, 200, 120);
    pc.button[PCB_GRID - PC_BUTTON_FIRST_ID].hwnd = w.Make(20, 200);
    SetPcStateForTests(&pc);
    cases.push_back({"composer button", pc.hwndFrame, pc.button[PCB_GRID - PC_BUTTON_FIRST_ID].hwnd, L"ガイドを表示"});
    cases.push_back({"composer page", pc.hwndFrame, pc.hwndView, L"ダブルクリックで紙の色を変更"});
    for (const Case &c : cases) {
        ASSERT_EQ(GetForegroundWindow(), c.front) << c.what;
        EXPECT_FALSE(LinesOver(c.under).empty()) << c.what;  // the cursor rests over the window
        ASSERT_TRUE(ShowBalloonHelp()) << c.what;
        EXPECT_STREQ(GetBalloonHelpValue(0), c.text) << c.what;
        pump(600);  // two balloon ticks with the cursor still there
        EXPECT_TRUE(HasBalloonHelp()) << c.what << ": the balloon stays over the window";
        CloseBalloonHelp();
    }
    SetPcStateForTests(nullptr);

    COVER_EDITOR_STATE editor = {w.Make(20, 300), w.Make(100, 300), w.Make(180, 300), w.Make(260, 300)};
    SetCoverEditorStateForTests(&editor);
    HWND wizard = frontWindow(L"TAVR_WIZ_COVERTEST");
    ASSERT_EQ(GetForegroundWindow(), wizard);
    EXPECT_FALSE(LinesOver(editor.hwndAddText).empty());
    ASSERT_TRUE(ShowBalloonHelp());
    EXPECT_STREQ(GetBalloonHelpValue(0), L"文章を追加");
    pump(600);
    EXPECT_TRUE(HasBalloonHelp());
    CloseBalloonHelp();
    SetCoverEditorStateForTests(nullptr);
    DestroyBalloonHelpTimerWindow();
}

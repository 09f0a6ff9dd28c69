/*
 * Shows real message boxes over a program window and checks the program's state while they are up
 * and after they close. A box blocks the test inside its own message loop, so a BoxAnswerer or a
 * timer callback has to inspect it and answer it from there. What they see goes into locals or
 * statics, which the test checks once the box has returned.
 */
#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/tests/test_util.h"
#include "platform/PROG/prog.h"
#include "shared/testing/screens.h"
#include <gtest/gtest.h>

namespace {

// Gives each test a visible owner window and puts the whole of g back afterwards, since SetUp and
// the boxes change it.
struct MessageBoxTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    HWND program = nullptr;
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = g.hInst;
        wc.lpszClassName = L"TAVRELON_BOX_OWNER";
        // From the second test on this call fails because the class already exists, which does no
        // harm: the window is created by the class name.
        RegisterClassW(&wc);
        program = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, g.hInst, nullptr);
    }
    void TearDown() override
    {
        ResetProgBar();
        DestroyWindow(program);
        g = saved;
    }
};

} // namespace

TEST_F(MessageBoxTest, TheBoxHidesTheProgressWindowAndHoldsTheModalState)
{
    ASSERT_EQ(SetProgBar(L"作業中", 100, 1), 1);
    HWND prog = GetProgBarWindow();
    ASSERT_TRUE(IsWindowVisible(prog));
    bool progHidden = false, ownerDisabled = false, modal = false;
    {
        // Read while the box is up, because all three states are undone by the time ShowQuestion3
        // returns.
        BoxAnswerer answer(IDYES, [&](HWND) {
            progHidden = !IsWindowVisible(prog);
            ownerDisabled = !IsWindowEnabled(program);
            modal = g.bModal == 1;
        });
        EXPECT_NE(ShowQuestion3(program, L"続けますか?", nullptr, 0), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    EXPECT_TRUE(progHidden);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(IsWindowVisible(prog));
    EXPECT_TRUE(IsWindowEnabled(program));
    EXPECT_EQ(g.bModal, 0);
    EXPECT_EQ(GetModalCount(), 0);
}

TEST_F(MessageBoxTest, BoxesWithoutAProgressWindowPassTheirAnswerThrough)
{
    {
        BoxAnswerer answer(IDNO);
        EXPECT_EQ(ShowMessageBox(program, L"本文", L"題", MB_YESNO), IDNO);
    }
    {
        BoxAnswerer answer(IDOK);
        ShowErrorMessage(program, 1641);  // a string of the test program's own table: none, an empty box
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    EXPECT_EQ(IsProgBar(), 0);
    EXPECT_EQ(GetModalCount(), 0);
}

namespace {

// Looks at the box a few timer ticks after it came up (Wine hands the drawing to the screen
// a moment later), then answers it.
struct BoxOnScreen {
    static inline int s_ticks;
    static inline bool s_textFound, s_textFlat, s_boxFlat;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), BoxAnswerer::FindBox, LPARAM(&box));
        // Ticks count only while a box exists, so the checks run on the fifth, roughly half a
        // second after it came up.
        if (!box || ++s_ticks < 5) return;
        HWND text = orvtest::FindChild(box, 0, L"Static", L"表示の確認です。");
        s_textFound = text != nullptr;
        // A missing text counts as flat, so null never reaches ShowsOneColour.
        s_textFlat = !text || orvtest::ShowsOneColour(text);
        s_boxFlat = orvtest::ShowsOneColour(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
};

} // namespace

// A box drawn black or not at all on the screen is unreadable for the user.
TEST_F(MessageBoxTest, TheBoxIsDrawnOnTheScreen)
{
    BoxOnScreen::s_ticks = 0;
    BoxOnScreen::s_textFound = false;
    // A timer without a window reaches Tick through whichever message loop runs on this thread,
    // here the box's own.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, BoxOnScreen::Tick);
    ShowInformation3(program, L"表示の確認です。", nullptr, 0);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(BoxOnScreen::s_textFound);
    EXPECT_FALSE(BoxOnScreen::s_textFlat);
    EXPECT_FALSE(BoxOnScreen::s_boxFlat);
}

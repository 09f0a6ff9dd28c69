#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/tests/test_util.h"
#include "platform/PROG/prog.h"
#include <gtest/gtest.h>

namespace {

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

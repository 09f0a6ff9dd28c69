#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include <gtest/gtest.h>

TEST(ReturnToBksSelection, TheMainWindowComesBackWhenTheChoiceDoesNotEndTheProgram)
{
    GLOBAL_DATA saved = g;
    g.hInst = GetModuleHandleW(nullptr);
    HWND main = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              g.hInst, nullptr);
    ASSERT_NE(main, nullptr);
    g.hwndMain = main;
    ReturnToBksSelection(main);  // no project list in this program: the choice is cancelled
    EXPECT_TRUE(IsWindowVisible(main));
    DestroyWindow(main);
    g = saved;
}

#include <gtest/gtest.h>
#include "platform/ClassLib/app.h"

using namespace ClassLib;

namespace {

struct ArgsApp : CApp {
    int initCalls = 0;
    BOOL InitInstance() override
    {
        ++initCalls;
        if (!CheckArgCount(2)) m_nExitCode = 9;
        return FALSE;
    }
};

struct LoopApp : CApp {
    BOOL InitInstance() override
    {
        PostQuitMessage(3);
        return TRUE;
    }
};

} // namespace

TEST(App, SplitsTheCommandLineLikeTheSystem)
{
    std::vector<std::wstring> a = SplitCommandLine(LR"("C:\Program Files\x\Lintaro2.exe" "E:\a b\c" plain "")");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], LR"(C:\Program Files\x\Lintaro2.exe)");
    EXPECT_EQ(a[1], LR"(E:\a b\c)");
    EXPECT_EQ(a[2], L"plain");
    EXPECT_EQ(a[3], L"");
    EXPECT_TRUE(SplitCommandLine(L"").empty());
}

TEST(App, ArgumentCountDecidesTheExitCode)
{
    ArgsApp good;
    EXPECT_EQ(good.Run(GetModuleHandleW(nullptr), LR"(prog.exe "C:\one" "C:\two")"), kDefaultExitCode);
    EXPECT_EQ(good.initCalls, 1);
    EXPECT_EQ(good.ArgCount(), 2);
    EXPECT_EQ(good.Arg(1), LR"(C:\two)");
    EXPECT_EQ(good.Arg(5), L"");
    EXPECT_EQ(good.m_programPath, L"prog.exe");

    ArgsApp bad;
    EXPECT_EQ(bad.Run(GetModuleHandleW(nullptr), L"prog.exe only"), 9);
}

TEST(App, MessageLoopEndsWithTheQuitCode)
{
    LoopApp app;
    EXPECT_EQ(app.Run(GetModuleHandleW(nullptr), L"prog.exe"), 3);
}

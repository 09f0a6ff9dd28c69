#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>

namespace {

// A body of the library's step loop; nUser points at a counter that moves only while it works.
void CountTwice(MY_THREAD *, void *ctx)
{
    auto *count = static_cast<volatile LONG *>(ctx);
    InterlockedIncrement(count);
    Sleep(2);  // a turn that takes a moment, so that a pause arrives mid-turn
    InterlockedIncrement(count);
}

int CountingBody(MY_THREAD *t)
{
    return RunMyThreadSteps(t, CountTwice, reinterpret_cast<void *>(t->nUser), 1);
}

int OnePassBody(MY_THREAD *t)
{
    InterlockedIncrement(reinterpret_cast<volatile LONG *>(t->nUser));
    return 0;
}

// A body that, like the painters, sends to a window of the thread that suspends or ends it.
int SendingBody(MY_THREAD *t)
{
    auto target = reinterpret_cast<HWND>(t->nUser);
    for (;;) {
        SendMessageW(target, WM_USER, 0, 0);
        if (t->dwStop) return 0;
        if (t->dwPause) {
            t->dwPauseAck = 1;
            Sleep(10);
            continue;
        }
        t->dwPauseAck = 0;
        Sleep(1);
    }
}

LONG WaitForMore(volatile LONG &count, LONG than)
{
    for (int i = 0; i < 500 && count <= than; ++i) Sleep(2);
    return count;
}

} // namespace

TEST(MyThread, SuspendWaitsForTheBodyAndNestedSuspendsHold)
{
    volatile LONG count = 0;
    MY_THREAD t{};
    t.pfnBody = CountingBody;
    t.nUser = reinterpret_cast<INT_PTR>(&count);
    ASSERT_TRUE(CreateMyThread(&t));
    EXPECT_NE(t.hThread, nullptr);
    EXPECT_FALSE(CreateMyThread(&t));  // one body per record
    ASSERT_GT(WaitForMore(count, 0), 0);

    SuspendMyThread(&t);  // the rounds below start from a running body
    ResumeMyThread(&t);
    for (int round = 0; round < 20; ++round) {
        SuspendMyThread(&t);
        EXPECT_EQ(t.dwPauseAck, 1u);
        LONG held = count;
        EXPECT_EQ(held % 2, 0) << "suspend returned in the middle of a turn";
        Sleep(round == 0 ? 60 : 3);
        EXPECT_EQ(count, held) << "the body worked while suspended";
        ResumeMyThread(&t);
        WaitForMore(count, held);
    }

    // Suspending straight after a resume: the acknowledgement of the last pause must not count.
    for (int round = 0; round < 50; ++round) {
        ResumeMyThread(&t);
        Sleep(round % 3);
        SuspendMyThread(&t);
        LONG at = count;
        ASSERT_EQ(at % 2, 0) << "round " << round;
        Sleep(3);
        ASSERT_EQ(count, at) << "round " << round;
    }
    ResumeMyThread(&t);

    SuspendMyThread(&t);
    SuspendMyThread(&t);
    LONG held = count;
    ResumeMyThread(&t);
    Sleep(60);
    EXPECT_EQ(count, held) << "one resume of two suspends restarted the body";
    ResumeMyThread(&t);
    EXPECT_GT(WaitForMore(count, held), held);

    // A resume without a suspend does not leave a later suspend without effect.
    ResumeMyThread(&t);
    SuspendMyThread(&t);
    held = count;
    Sleep(30);
    EXPECT_EQ(count, held);
    ResumeMyThread(&t);

    KillMyThread(&t);
    EXPECT_EQ(t.hThread, nullptr);
    LONG after = count;
    Sleep(30);
    EXPECT_EQ(count, after);
    KillMyThread(&t);  // harmless a second time
}

TEST(MyThread, EndedThreadsNeitherBlockSuspendNorKill)
{
    volatile LONG passes = 0;
    MY_THREAD t{};
    SuspendMyThread(&t);  // no thread: returns at once
    ResumeMyThread(&t);
    KillMyThread(&t);
    EXPECT_FALSE(CreateMyThread(&t));  // no body

    t.pfnBody = OnePassBody;
    t.nUser = reinterpret_cast<INT_PTR>(&passes);
    ASSERT_TRUE(CreateMyThread(&t));
    WaitForSingleObject(t.hThread, 5000);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(IsMyThreadRunning(&t));
    SuspendMyThread(&t);  // ended by itself: must not wait for an acknowledgement
    ResumeMyThread(&t);
    ASSERT_TRUE(CreateMyThread(&t));  // a record whose thread ended can start again
    WaitForSingleObject(t.hThread, 5000);
    EXPECT_EQ(passes, 2);
    KillMyThread(&t);
    EXPECT_EQ(t.hThread, nullptr);
}

TEST(MyThread, ASuspensionOpenAtCreationHoldsTheNewThread)
{
    volatile LONG count = 0;
    MY_THREAD t{};
    t.pfnBody = CountingBody;
    t.nUser = reinterpret_cast<INT_PTR>(&count);
    SuspendMyThread(&t);
    ASSERT_TRUE(CreateMyThread(&t));
    Sleep(50);
    EXPECT_EQ(count, 0);
    ResumeMyThread(&t);
    EXPECT_GT(WaitForMore(count, 0), 0);
    KillMyThread(&t);
}

TEST(MyThread, ABodyThatSendsToTheWaitingThreadDoesNotHangSuspendOrKill)
{
    HWND target = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    MY_THREAD t{};
    t.pfnBody = SendingBody;
    t.nUser = reinterpret_cast<INT_PTR>(target);
    ASSERT_TRUE(CreateMyThread(&t));
    Sleep(20);
    SuspendMyThread(&t);  // the body is blocked in SendMessage until this thread answers it
    EXPECT_EQ(t.dwPauseAck, 1u);
    ResumeMyThread(&t);
    KillMyThread(&t);
    EXPECT_EQ(t.hThread, nullptr);
    DestroyWindow(target);
}

namespace {

void CountOnce(MY_THREAD *, void *ctx) { InterlockedIncrement(static_cast<volatile LONG *>(ctx)); }

int SlowStepBody(MY_THREAD *t)
{
    return RunMyThreadSteps(t, CountOnce, reinterpret_cast<void *>(t->nUser), 2000);
}

} // namespace

TEST(MyThread, APauseOrStopDoesNotWaitOutTheStepLoopsSleep)
{
    volatile LONG count = 0;
    MY_THREAD t{};
    t.pfnBody = SlowStepBody;
    t.nUser = reinterpret_cast<INT_PTR>(&count);
    ASSERT_TRUE(CreateMyThread(&t));
    ASSERT_GT(WaitForMore(count, 0), 0);  // the body is in its two-second sleep now
    const DWORD t0 = GetTickCount();
    SuspendMyThread(&t);
    EXPECT_EQ(t.dwPauseAck, 1u);
    EXPECT_LT(GetTickCount() - t0, 500u);
    const LONG held = count;
    ResumeMyThread(&t);
    EXPECT_GT(WaitForMore(count, held), held);  // the resumed body works at once
    const DWORD t1 = GetTickCount();
    KillMyThread(&t);
    EXPECT_EQ(t.hThread, nullptr);
    EXPECT_LT(GetTickCount() - t1, 500u);
}

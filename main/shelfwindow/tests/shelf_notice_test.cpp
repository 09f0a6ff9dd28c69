// The bookshelf window's start-up timer asks the online service for notices, and a notice that
// came in makes the notices button blink through the window's timer 22.
#include <gtest/gtest.h>
#include <thread>

#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/entry/command_file.h"
#include "main/startup/online_notice.h"

namespace {

int g_checks = 0;
int g_answer = ONLINE_NO_NOTICE;
HWND g_owner = nullptr;

// Stands in for the service client: the check ends at once, on a thread of its own as the
// client's does, with the chosen answer.
int FakeCheck(ONLINE_CLIENT_PARAM *p)
{
    ++g_checks;
    g_owner = OnlineOwner(p);
    if (auto done = OnlineCompletion(p)) std::thread([done] { done(g_answer); }).join();
    return ONLINE_OK;
}
void FakeOpen(ONLINE_CLIENT_PARAM *) {}
int FakeUpdater(ONLINE_CLIENT_PARAM *) { return 1; }
const ONLINE_CLIENT_CALLS kFake = {FakeCheck, FakeOpen, FakeUpdater};

class ShelfNotice : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        SetOnlineClientCallsForTests(&kFake);
        g_checks = 0;
        g_answer = ONLINE_NO_NOTICE;
    }
    void TearDown() override
    {
        SetOnlineClientCallsForTests(nullptr);
        ShelfFixture::TearDown();
    }
    // Pumps the window's messages until `done` holds or `ms` have passed.
    template <class F> bool PumpUntil(F done, DWORD ms)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (done()) return true;
            Sleep(20);
        }
        return done();
    }
};

TEST_F(ShelfNotice, TheStartTimerAsksOnlyWhenNothingWaitsAndNoticesAreAllowed)
{
    for (int i = 0; i < 2; ++i) MakeAlbum(i, L"アルバム", 3);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    // The window's own start timer first: with notices allowed it asks once.
    g.set.offline = 1;
    ASSERT_TRUE(PumpUntil([] { return g_shelf.nStartTimer == 0; }, 3000));
    EXPECT_EQ(g_checks, 1);
    EXPECT_EQ(g_owner, hwnd);

    wchar_t file[MAX_PATH] = L"C:\\受け取り.jpg";
    struct Case {
        const char *what;
        int offline, viewer, files, photos, checks;
    } cases[] = {
        {"notices switched off", 0, 0, 0, 0, 0},
        {"viewer mode", 1, 1, 0, 0, 0},
        {"files handed over wait", 1, 0, 1, 0, 0},
        {"command-file photos wait", 1, 0, 0, 1, 0},
        {"nothing waits", 1, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        g_checks = 0;
        g.set.offline = c.offline;
        g.bViewer = c.viewer;
        g.nFileList = c.files;
        g.lpFileList = c.files ? file : nullptr;
        g_cmdFile.nPhotoList = c.photos;
        SendMessageW(hwnd, WM_TIMER, BKS_TIMER_START, 0);
        EXPECT_EQ(g_checks, c.checks) << c.what;
    }
    g.nFileList = 0;
    g.lpFileList = nullptr;
    g_cmdFile.nPhotoList = 0;
    g.bViewer = 0;
    EXPECT_EQ(g_shelf.nNoticeBlink, 0) << "a check without notices leaves the button still";
}

TEST_F(ShelfNotice, ANoticeMakesTheButtonBlinkUntilItsLastStep)
{
    for (int i = 0; i < 2; ++i) MakeAlbum(i, L"アルバム", 3);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.set.offline = 1;
    g_answer = ONLINE_OK;
    SendMessageW(hwnd, WM_TIMER, BKS_TIMER_START, 0);
    ASSERT_EQ(g_checks, 1);
    ASSERT_EQ(IsNoticeBlinkStarted(), 1);
    ASSERT_TRUE(PumpUntil([] { return g_shelf.nNoticeBlink >= 1; }, 3000)) << "timer 22 of the window ticks";
    EXPECT_NE(g_shelf.nNoticeTimer, 0u) << "and goes on";

    g_shelf.nNoticeBlink = 21;
    SendMessageW(hwnd, WM_TIMER, BKS_TIMER_NOTICE, 0);
    EXPECT_EQ(g_shelf.nNoticeTimer, 0u) << "the last step stops the blinking";
    EXPECT_EQ(g_shelf.nNoticeBlink, 21);
}

} // namespace

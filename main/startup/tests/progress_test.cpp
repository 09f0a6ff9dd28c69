/*
 * Drives the progress display in both of its forms: inside a status bar, where the program stays
 * usable, and as a window of its own, which puts the program in the modal state. Which form
 * StartProgress uses follows from the status bar handle set beforehand, so the fixture sets it and
 * the last test clears it. Positions go in through StepProgress or a folder copy, and the results
 * are read from the frame's nProgress and the getters. Abort requests come from real messages in
 * this thread's queue.
 */
#include "main/startup/progress.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/tests/test_util.h"
#include "platform/PROG/prog.h"
#include <gtest/gtest.h>

namespace {

struct StatusBarProgressTest : ::testing::Test {
    HWND status = nullptr;
    void SetUp() override
    {
        // A plain STATIC window plays the status bar. It is never shown, but messages can be
        // posted to it.
        status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
        g_tvFrame.hwndStatus = status;
        SetProgressStatusBar(status, TvShowStatusProgress);
        // Clears any phase left from before, since a phase would keep folder copies from stepping.
        SetProgressPhase(0, 0);
    }
    void TearDown() override
    {
        // The progress ends while its status bar still exists; the handles are cleared before the
        // window is destroyed, so nobody is left with a dead one.
        EndProgress();
        g_tvFrame.hwndStatus = nullptr;
        SetProgressStatusBar(nullptr, nullptr);
        DestroyWindow(status);
    }
    void Flush()
    {
        // Empties the thread's queue without dispatching anything.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

} // namespace

TEST_F(StatusBarProgressTest, StepsRoundUpToFivePercentAndRedrawOnlyOnFullSteps)
{
    EXPECT_EQ(StepProgress(10), 0);  // no maximum yet
    ASSERT_EQ(StartProgress(L"", 200, 0), 1);
    EXPECT_EQ(IsProgressShown(), 1);
    EXPECT_EQ(GetModalCount(), 0);  // the rest of the program stays usable
    // The percentage goes to the next multiple of five above the position, even from an exact
    // multiple. With a maximum of 200, position 9 is 4.5% and gives 5, position 10 is 5% and gives
    // 10, and position 200 gives 105.
    struct {
        int pos, percent, drawn;
    } steps[] = {{0, 5, 5}, {9, 5, 5}, {10, 10, 10}, {14, 10, 10}, {190, 100, 100}, {200, 105, 105}};
    for (auto &s : steps) {
        EXPECT_EQ(StepProgress(s.pos), 1);
        EXPECT_EQ(g_tvFrame.nProgress, s.percent) << s.pos;
        EXPECT_EQ(GetProgressDrawnPercent(), s.drawn) << s.pos;
    }
    EndProgress();
    EXPECT_EQ(IsProgressShown(), 0);
    EXPECT_EQ(StepProgress(10), 0);
}

TEST_F(StatusBarProgressTest, AbortComesFromEscOrTheRightButtonOnlyWhenAllowed)
{
    // Leftover key or mouse messages could count as an abort or upset the peeks below.
    Flush();
    StartProgress(L"", 10, 0);
    PostMessageW(status, WM_KEYDOWN, VK_ESCAPE, 0);
    // The third argument of StartProgress was 0, so the Esc is neither obeyed nor removed.
    EXPECT_EQ(IsProgressAborted(), 0);
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));  // left in the queue
    EndProgress();

    StartProgress(L"", 10, 1);
    EXPECT_EQ(IsProgressAborted(), 1);  // the Esc waiting since before
    // Another key is left for later; an Esc behind it still aborts and only the Esc is taken.
    PostMessageW(status, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(IsProgressAborted(), 0);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, WPARAM('A'));
    PostMessageW(status, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(IsProgressAborted(), 1);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM('A'));
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    PostMessageW(status, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(IsProgressAborted(), 1);
    // The first call took the click out of the queue, so one click aborts once.
    EXPECT_EQ(IsProgressAborted(), 0);
}

TEST_F(StatusBarProgressTest, CopyFolderWithProgressCopiesTheTreeAndStepsUnlessPhased)
{
    std::wstring src = MakeTestDir(L"copysrc"), dst = MakeTestDir(L"copydst") + L"\\out";
    std::vector<char> kb(2048, 'x');
    WriteBytes(src + L"\\a.jpg", kb.data(), kb.size());
    CreateDirectoryW((src + L"\\sub").c_str(), nullptr);
    CreateDirectoryW((src + L"\\empty").c_str(), nullptr);
    WriteBytes(src + L"\\sub\\b.jpg", kb.data(), 1024);

    StartProgress(L"", 100, 0);
    double total = 0;
    EXPECT_EQ(CopyFolderWithProgress(src.c_str(), dst.c_str(), &total), 1);
    // The total counts kilobytes: 2048 + 1024 bytes make 3.0.
    EXPECT_DOUBLE_EQ(total, 3.0);
    EXPECT_EQ(GetProgressPhaseFlag(), 0);
    EXPECT_EQ(g_tvFrame.nProgress, 5);  // 3 of 100
    EXPECT_TRUE(FileExists(dst + L"\\a.jpg"));
    EXPECT_TRUE(FileExists(dst + L"\\sub\\b.jpg"));
    EXPECT_TRUE(FileExists(dst + L"\\empty"));

    // With a phase set, the copy leaves the position alone: nProgress is put to 0 first and must
    // still be 0 afterwards, although the total passed in is 50.
    SetProgressPhase(2, 3);
    g_tvFrame.nProgress = 0;
    total = 50;
    EXPECT_EQ(CopyFolderWithProgress(src.c_str(), dst.c_str(), &total), 1);  // over the earlier copy
    EXPECT_EQ(GetProgressPhaseFlag(), 1);
    EXPECT_EQ(g_tvFrame.nProgress, 0);
    SetProgressPhase(0, 0);

    // The target lies below a.jpg, which is a file, so no folder can be made there. A missing
    // source alone is no failure, as the next test shows.
    EXPECT_EQ(CopyFolderWithProgress((src + L"\\missing").c_str(), (src + L"\\a.jpg\\x").c_str(), &total), 0);
}

// A sub-folder that is there but cannot be listed (here held open by another handle that
// shares nothing) is not copied, and the copy says so; a source that is not there has nothing
// to copy.
TEST_F(StatusBarProgressTest, CopyFolderWithProgressFailsOnAFolderItCannotRead)
{
    std::wstring src = MakeTestDir(L"copyheld"), dst = MakeTestDir(L"copyheldto") + L"\\out";
    CreateDirectoryW((src + L"\\held").c_str(), nullptr);
    WriteBytes(src + L"\\held\\photo.jpg", "jpeg", 4);
    // FILE_FLAG_BACKUP_SEMANTICS is required to open a folder at all, and share mode 0 then keeps
    // the copy from listing it.
    HANDLE held = CreateFileW((src + L"\\held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    double total = 0;
    EXPECT_EQ(CopyFolderWithProgress(src.c_str(), dst.c_str(), &total), 0);
    CloseHandle(held);
    EXPECT_FALSE(FileExists(dst + L"\\held\\photo.jpg"));
    // The same copy succeeds once the handle is closed, so the held folder was the only reason for
    // the failure.
    EXPECT_EQ(CopyFolderWithProgress(src.c_str(), dst.c_str(), &total), 1);
    EXPECT_TRUE(FileExists(dst + L"\\held\\photo.jpg"));
    EXPECT_EQ(CopyFolderWithProgress((src + L"\\gone").c_str(), (dst + L"\\gone").c_str(), &total), 1);
}

TEST(ProgProgress, WithoutTheStatusBarTheProgressWindowRunsInTheModalState)
{
    // Without a status bar handle StartProgress opens the window instead.
    g_tvFrame.hwndStatus = nullptr;
    SetProgressStatusBar(nullptr, nullptr);
    ASSERT_EQ(StartProgress(L"読み込み中", 50, 1), 1);
    EXPECT_EQ(g.bModal, 1);
    EXPECT_EQ(IsProgressShown(), 1);
    EXPECT_EQ(StepProgress(25), 1);
    EXPECT_EQ(IsProgressAborted(), 0);
    EXPECT_EQ(EndProgress(), 1);
    // EndProgress must undo the modal state completely, or the program would stay locked.
    EXPECT_EQ(g.bModal, 0);
    EXPECT_EQ(GetModalCount(), 0);
    EXPECT_EQ(IsProgressShown(), 0);
}

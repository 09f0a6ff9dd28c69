/*
 * Drives the progress window through its exported functions and through window messages on the
 * test's own thread. Sent messages reach the window procedure at once, while posted ones wait
 * until ProgProgBar or ChckProgBarAbort empties the queue, and the cases use both routes. The
 * window state is shared by the process, so each case finishes with ResetProgBar to leave nothing
 * up for the next.
 */
#include "platform/PROG/prog.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Text(HWND h)
{
    wchar_t buf[256] = {};
    GetWindowTextW(h, buf, 256);
    return buf;
}

// Asks the control itself, so the tests see the position after clamping.
int BarPos() { return int(SendMessageW(GetDlgItem(GetProgBarWindow(), IDC_PROG_BAR), PBM_GETPOS, 0, 0)); }

} // namespace

TEST(ProgBar, ShowsCaptionBarAndAbortButtonAndSteps)
{
    EXPECT_FALSE(IsProgBar());
    EXPECT_EQ(ProgProgBar(5), 0);  // nothing up: nothing to step
    ASSERT_EQ(SetProgBar(L"アルバムをコピーしています", 200, 1), 1);
    HWND w = GetProgBarWindow();
    ASSERT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsProgBar());
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
    EXPECT_EQ(Text(w), L"アルバムをコピーしています");
    HWND abort = GetDlgItem(w, IDC_PROG_ABORT);
    ASSERT_TRUE(abort);
    EXPECT_EQ(Text(abort), L"中止");
    EXPECT_TRUE(IsWindowEnabled(abort));

    PBRANGE range;
    SendMessageW(GetDlgItem(w, IDC_PROG_BAR), PBM_GETRANGE, FALSE, LPARAM(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 200);
    struct { int step, shown; } steps[] = {{0, 0}, {90, 90}, {200, 200}, {250, 200}, {-3, 0}};
    for (auto &k : steps) {
        EXPECT_EQ(ProgProgBar(k.step), 1);
        EXPECT_EQ(BarPos(), k.shown) << k.step;
    }
    EXPECT_FALSE(ChckProgBarAbort());

    EXPECT_EQ(ShowProgBar(0), 1);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_TRUE(IsProgBar());  // hidden is still up
    EXPECT_EQ(ShowProgBar(1), 1);
    EXPECT_TRUE(IsWindowVisible(w));

    // The sent click makes the button notify its parent before the call returns, so the abort is
    // recorded without any pumping.
    SendMessageW(abort, BM_CLICK, 0, 0);
    EXPECT_TRUE(ChckProgBarAbort());
    EXPECT_TRUE(ChckProgBarAbort());  // stays aborted until the window ends
    EXPECT_EQ(ResetProgBar(), 1);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsProgBar());
    EXPECT_FALSE(ChckProgBarAbort());
    EXPECT_EQ(ResetProgBar(), 0);
    EXPECT_EQ(ShowProgBar(1), 0);
}

TEST(ProgBar, QueuedClicksEscAndCloseAreTakenWhenStepping)
{
    ASSERT_EQ(SetProgBar(L"書き込み中", 10, 1), 1);
    HWND w = GetProgBarWindow();
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_PROG_ABORT, BN_CLICKED), LPARAM(GetDlgItem(w, IDC_PROG_ABORT)));
    EXPECT_EQ(ProgProgBar(3), 1);  // the step lets the window take the click
    EXPECT_TRUE(ChckProgBarAbort());

    // The earlier window is still up with its abort recorded, so this call also checks that
    // replacing it clears that state.
    ASSERT_EQ(SetProgBar(L"書き込み中", 10, 1), 1);  // a new window starts unaborted
    EXPECT_FALSE(ChckProgBarAbort());
    w = GetProgBarWindow();
    PostMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
    // No step comes between, so the check itself has to take the queued Esc.
    EXPECT_TRUE(ChckProgBarAbort());

    ASSERT_EQ(SetProgBar(L"書き込み中", 10, 1), 1);
    SendMessageW(GetProgBarWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsProgBar());  // closing asks to abort; the caller ends the window
    EXPECT_TRUE(ChckProgBarAbort());
    ResetProgBar();
}

TEST(ProgBar, WithoutAbortAllowedTheButtonIsOffAndNothingAborts)
{
    ASSERT_EQ(SetProgBar(L"準備中", 0, 0), 1);
    HWND w = GetProgBarWindow();
    HWND abort = GetDlgItem(w, IDC_PROG_ABORT);
    EXPECT_FALSE(IsWindowEnabled(abort));
    // Posting the command straight to the window goes round the disabled button and tests the
    // check in RequestAbort.
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_PROG_ABORT, BN_CLICKED), LPARAM(abort));
    PostMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(ProgProgBar(7), 1);
    EXPECT_EQ(BarPos(), 0);  // maximum 0: the bar stays at its start
    EXPECT_FALSE(ChckProgBarAbort());
    ResetProgBar();
}

/*
 * Opens and closes modal levels over real windows and checks which ones are disabled, in what
 * order they come back and what the global data holds meanwhile. The windows share a procedure
 * that logs WM_ENABLE, and the tests compare this log with g.hwndDisabled and the windows' actual
 * state. The log is global, so it is cleared before a step whose changes are counted afresh.
 */
#include "main/startup/modal.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::pair<HWND, bool>> s_enableLog;

// WM_ENABLE comes only when a window's enabled state really changes, so the log holds changes in
// their order, not repeated calls of EnableWindow.
LRESULT CALLBACK LogEnableProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ENABLE) s_enableLog.push_back({hwnd, wp != 0});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

struct ModalTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::vector<HWND> own, foreign;
    HWND Make(const wchar_t *cls)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = LogEnableProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        RegisterClassW(&wc);
        return CreateWindowW(cls, L"", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
    }
    void SetUp() override
    {
        wcscpy(g.szClsItiran, L"C00TEST0TOLVAR_itiran");
        wcscpy(g.szClsAlbum, L"C00TEST0TOLVAR_album");
        wcscpy(g.szClsGazo, L"C00TEST0TOLVAR_gazo");
        for (HWND &h : g.hwndDisabled) h = nullptr;
        own = {Make(L"C00TEST0TOLVAR_itiran"), Make(L"C00TEST0TOLVAR_album"), Make(L"TAVRELON_V10_VIEWER_WND"),
               Make(L"C00TEST0TOLVAR_gazo")};
        // Near misses: the first class shares only its beginning with the viewer's, the second
        // differs from the bookshelf's only in the middle.
        foreign = {Make(L"TAVRELONX_OTHER"), Make(L"C00OTHER0TOLVAR_itiran")};
        s_enableLog.clear();
    }
    // Levels left open by a failed check are closed first, while the windows still exist, so the
    // next test starts at a count of zero.
    void TearDown() override
    {
        while (GetModalCount() > 0) SetModalState(0, nullptr);
        for (HWND h : own) DestroyWindow(h);
        for (HWND h : foreign) DestroyWindow(h);
        g = saved;
    }
    std::vector<HWND> Logged(bool enabled)
    {
        std::vector<HWND> v;
        for (auto &e : s_enableLog)
            if (e.second == enabled) v.push_back(e.first);
        return v;
    }
};

} // namespace

TEST_F(ModalTest, ProgramWindowsAreKnownByClass)
{
    for (HWND h : own) EXPECT_TRUE(IsProgramWindow(h));
    for (HWND h : foreign) EXPECT_FALSE(IsProgramWindow(h));
    EXPECT_TRUE(IsBookshelfWindow(own[0]));
    EXPECT_FALSE(IsBookshelfWindow(own[1]));
    EXPECT_TRUE(IsAlbumWindow(own[1]));
    EXPECT_TRUE(IsImageWindow(own[3]));
    EXPECT_FALSE(IsImageWindow(own[1]));
}

TEST_F(ModalTest, NestedLevelsDisableOnceAndEnableInReverseOrderOnce)
{
    BeginModal();
    EXPECT_EQ(g.bModal, 1);
    std::vector<HWND> disabled = Logged(false);
    ASSERT_EQ(disabled.size(), own.size());
    for (HWND h : own) EXPECT_FALSE(IsWindowEnabled(h));
    for (HWND h : foreign) EXPECT_TRUE(IsWindowEnabled(h));
    // The list keeps the windows in the order they were disabled.
    for (size_t i = 0; i < disabled.size(); ++i) EXPECT_EQ(g.hwndDisabled[i], disabled[i]);

    BeginModal();
    EXPECT_EQ(GetModalCount(), 2);
    EndModal(nullptr);
    // The log still holds just the four entries of the outermost BeginModal.
    EXPECT_EQ(s_enableLog.size(), own.size());  // the inner exit changed no window
    EXPECT_EQ(g.bModal, 1);                      // still inside the outer level
    for (HWND h : own) EXPECT_FALSE(IsWindowEnabled(h));

    EndModal(own[0]);
    EXPECT_EQ(g.bModal, 0);
    EXPECT_EQ(GetModalCount(), 0);
    std::vector<HWND> enabled = Logged(true);
    ASSERT_EQ(enabled.size(), disabled.size());
    // With four windows, enabled[0] must be disabled[3], and so on down to enabled[3] and
    // disabled[0].
    for (size_t i = 0; i < enabled.size(); ++i) EXPECT_EQ(enabled[i], disabled[disabled.size() - 1 - i]);
    for (HWND h : own) EXPECT_TRUE(IsWindowEnabled(h));
    for (HWND h : g.hwndDisabled) EXPECT_EQ(h, nullptr);
}

TEST_F(ModalTest, UnpairedExitDoesNothingAndDestroyedWindowsAreSkipped)
{
    // Disabled by hand, so that an unpaired EndModal which enabled windows would show.
    EnableWindow(own[1], FALSE);
    s_enableLog.clear();
    EndModal(nullptr);
    EXPECT_EQ(GetModalCount(), 0);
    EXPECT_EQ(g.bModal, 0);
    EXPECT_TRUE(s_enableLog.empty());
    EXPECT_FALSE(IsWindowEnabled(own[1]));

    // A window disabled already is not remembered, but the outermost exit enables it too.
    BeginModal();
    EXPECT_EQ(Logged(false).size(), own.size() - 1);
    // Destroyed while its handle is still in the list, which the exit has to cope with. It also
    // leaves own, so TearDown does not destroy it again.
    DestroyWindow(own[2]);
    own.erase(own.begin() + 2);
    EndModal(nullptr);
    for (HWND h : own) EXPECT_TRUE(IsWindowEnabled(h));

    // A later entry remembers only what it disables itself.
    s_enableLog.clear();
    BeginModal();
    // Counts up to the first null. Three windows are left and the last exit enabled them all, so
    // this entry disables and remembers three.
    int n = 0;
    while (n < MAX_DISABLED_WINDOWS && g.hwndDisabled[n]) ++n;
    EXPECT_EQ(n, int(own.size()));
    EndModal(nullptr);
}

TEST_F(ModalTest, SharedLockIsLeftAloneForABookshelfThatIsNotShared)
{
    g.bShared = 0;
    // With sharing off and a path that does not exist, both taking and releasing the lock must
    // still report 1.
    wcscpy(g.szNetProf, L"C:\\no\\such\\NetProf.dat");
    EXPECT_EQ(SetSharedBksLock(1), 1);
    EXPECT_EQ(SetSharedBksLock(0), 1);
}

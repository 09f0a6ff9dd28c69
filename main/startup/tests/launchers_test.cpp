/*
 * Starts a real child process through the launch functions and checks what they return and what
 * happens to the calling thread's messages while they wait. The child's sleep time and exit code
 * travel on its command line, so each case knows its result beforehand. For the waiting case, a
 * second thread posts input to a probe window while the main thread is inside the launcher, and
 * counters in the window procedure show what was delivered.
 */
#include "main/startup/launchers.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>

namespace {

// The child program beside this test program: it sleeps and exits with the code it is given.
std::wstring ChildCommand(int sleepMs, int exitCode)
{
    // The resize cuts the path at its last backslash, which the literal below puts back. Quotes
    // keep a folder name with spaces in one piece: ChildCommand(2500, 3) ends in launch_child.exe"
    // 2500 3.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir.resize(dir.find_last_of(L'\\'));
    return L"\"" + dir + L"\\launch_child.exe\" " + std::to_wstring(sleepMs) + L" " + std::to_wstring(exitCode);
}

std::atomic<int> s_paints, s_clicks, s_keys, s_users;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region. Without it WM_PAINT would keep coming and the
        // PeekMessageW loops in the test would not end.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        ++s_paints;
        return 0;
    }
    case WM_LBUTTONDOWN: ++s_clicks; return 0;
    case WM_KEYDOWN: ++s_keys; return 0;
    case WM_USER + 1: ++s_users; return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

TEST(Launchers, ReturnTheChildsExitCodeAndReportAProgramThatCannotStart)
{
    EXPECT_EQ(RunCommandGetExitCode(ChildCommand(0, 2).c_str()), 2);
    EXPECT_EQ(RunProgramGetExitCode(nullptr, ChildCommand(0, 0).c_str(), SW_HIDE), 0);
    EXPECT_EQ(RunProgramGetExitCode(nullptr, ChildCommand(0, 7).c_str(), SW_HIDE), 7);
    // RunProgramAndWait reports only that the program ran: exit code 2 still gives 1, and 0 means
    // it could not be started.
    EXPECT_EQ(RunProgramAndWait(nullptr, ChildCommand(0, 2).c_str(), SW_HIDE), 1);

    const wchar_t *missing = L"C:\\no\\such\\Tarnisk.exe /check";
    EXPECT_EQ(RunCommandGetExitCode(missing), LAUNCH_FAILED);
    EXPECT_EQ(RunCommandGetExitCode(nullptr), LAUNCH_FAILED);
    EXPECT_EQ(RunCommandGetExitCode(L""), LAUNCH_FAILED);
    EXPECT_EQ(RunProgramGetExitCode(nullptr, missing, SW_SHOW), LAUNCH_FAILED);
    EXPECT_EQ(RunProgramAndWait(nullptr, missing, SW_SHOW), 0);
}

TEST(Launchers, WindowsKeepPaintingAndInputGivenMeanwhileIsDropped)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TAVRELON_LAUNCH_PROBE";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowW(wc.lpszClassName, L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                              nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Delivers the messages left from creating the window before the counters are cleared, so its
    // first paint is not counted as one made during the wait.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    s_paints = s_clicks = s_keys = s_users = 0;

    std::thread poker([hwnd] {
        // The child sleeps 2500 ms, so posting at about 1200 ms leaves over a second of waiting in
        // which to handle the messages.
        Sleep(1200);  // the child is running by now
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(hwnd, WM_USER + 1, 0, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    });
    DWORD start = GetTickCount();
    EXPECT_EQ(RunCommandGetExitCode(ChildCommand(2500, 3).c_str()), 3);
    poker.join();
    EXPECT_GE(GetTickCount() - start, 2000u);
    EXPECT_GE(s_paints.load(), 1);  // painted while waiting
    EXPECT_EQ(s_clicks.load(), 0);
    EXPECT_EQ(s_keys.load(), 0);
    // WM_USER + 1 is neither paint nor input: it is held during the wait, giving 0 here and 1
    // after the loop below.
    EXPECT_EQ(s_users.load(), 0);

    // The click and the key are gone; other messages are still delivered afterwards.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(s_clicks.load(), 0);
    EXPECT_EQ(s_keys.load(), 0);
    EXPECT_EQ(s_users.load(), 1);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

TEST(Launchers, AFileWithoutAnAssociatedProgramStartsNothing)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The file really exists, so the result comes from its extension and not from a missing file.
    std::wstring file = std::wstring(temp) + L"orvst_noassoc.zq9x";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    EXPECT_EQ(RunAssociatedProgram(file.c_str(), SW_SHOW), 1);
    EXPECT_EQ(RunAssociatedProgram(nullptr, SW_SHOW), 1);
    EXPECT_EQ(RunAssociatedProgram(L"", SW_SHOW), 1);
    DeleteFileW(file.c_str());
}

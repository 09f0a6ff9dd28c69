#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "construction/records/office_driver.h"
#include "fileutil_fixture.h"
#include <thread>

namespace {

TEST(Office, StandInReportsNothingInstalled)
{
    EXPECT_FALSE(KExecExcel(L"C:\\a.xls"));
    EXPECT_EQ(KExecExcelProc(L"C:\\a.xls"), nullptr);
    EXPECT_EQ(KExecExcelWait(L"C:\\a.xls"), 0);
    EXPECT_FALSE(KExecWord(L"C:\\a.doc"));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe");
    EXPECT_EQ(KExcelCheck(), 0);
}

TEST(Office, ProductVersionBeforeTheFirstStop)
{
    struct { const wchar_t *version; int major; } cases[] = {
        {L"8.0.1", 8}, {L"9.0.0.2719", 9}, {L"16.0.4266.1001", 16}, {L"", 0}, {L"x.1", 0},
    };
    for (auto &c : cases) EXPECT_EQ(ProductMajorVersion(c.version), c.major) << c.version;
}

TEST(Office, RegistryStringsByType)
{
    const wchar_t *key = L"Software\\OrvanteRecordsTest\\Office";
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr), ERROR_SUCCESS);
    DWORD twelve = 12;
    RegSetValueExW(h, L"dword", 0, REG_DWORD, reinterpret_cast<BYTE *>(&twelve), 4);
    RegSetValueExW(h, L"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE *>(L"%TEMP%"), 14);
    RegSetValueExW(h, L"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE *>(L"一\0二\0"), 10);
    RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(L"C:\\x.exe"), 18);
    RegCloseKey(h);
    struct { const wchar_t *name; bool ok; const wchar_t *text; } cases[] = {
        {L"dword", true, L"12"}, {L"expand", false, L""}, {L"multi", true, L"一"},
        {nullptr, true, L"C:\\x.exe"}, {L"missing", false, L""},
    };
    for (auto &c : cases) {
        std::wstring out = L"junk";
        EXPECT_EQ(ReadRegistryString(out, HKEY_CURRENT_USER, key, c.name), c.ok);
        EXPECT_EQ(out, c.text);
    }
    std::wstring out;
    EXPECT_FALSE(ReadRegistryString(out, HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest\\None", nullptr));
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest");
}

// A driver whose "spreadsheet" is another program with a window, ended by the test.
PROCESS_INFORMATION g_child;
HWND g_childWindow;

BOOL CALLBACK FindChildWindow(HWND wnd, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == g_child.dwProcessId && IsWindowVisible(wnd)) { g_childWindow = wnd; return FALSE; }
    return TRUE;
}

bool ChildWorkbook(const wchar_t *, HWND *wnd)
{
    wchar_t cmd[] = L"notepad.exe";
    STARTUPINFOW si = {sizeof si};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_child)) return false;
    WaitForInputIdle(g_child.hProcess, 10000);
    g_childWindow = nullptr;
    for (int i = 0; i < 100 && !g_childWindow; ++i) { EnumWindows(FindChildWindow, 0); if (!g_childWindow) Sleep(50); }
    *wnd = g_childWindow;
    return g_childWindow != nullptr;
}

bool NoDocument(const wchar_t *) { return false; }

TEST(Office, WaitReturnsAfterTheProgramEndsAndDropsInput)
{
    static const OfficeDriver child = {ChildWorkbook, NoDocument};
    SetOfficeDriver(&child);
    g_childWindow = nullptr;
    HWND own = CreateWindowW(L"STATIC", L"caller", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    std::thread user([&] {
        // The user acts once the spreadsheet is up: messages from before it are the caller's
        // to have dispatched already.
        for (int i = 0; i < 400 && !g_childWindow; ++i) Sleep(50);
        Sleep(600);
        PostMessageW(own, WM_LBUTTONDOWN, 0, 0);
        PostMessageW(own, WM_USER + 7, 0, 0);
        Sleep(600);
        for (int i = 0; i < 100 && !g_child.hProcess; ++i) Sleep(50);
        TerminateProcess(g_child.hProcess, 7);
    });
    DWORD start = GetTickCount();
    int code = KExecExcelWait(L"C:\\book.xls");
    user.join();
    SetOfficeDriver(nullptr);
    EXPECT_EQ(code, 7);
    EXPECT_GE(GetTickCount() - start, 1000u);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, own, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_TRUE(PeekMessageW(&msg, own, WM_USER + 7, WM_USER + 7, PM_REMOVE));  // left for the caller
    CloseHandle(g_child.hProcess);
    CloseHandle(g_child.hThread);
    DestroyWindow(own);
}

} // namespace

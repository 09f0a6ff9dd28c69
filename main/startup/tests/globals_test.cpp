#include "main/startup/globals.h"
#include <gtest/gtest.h>

namespace {

LRESULT TestMsgUser(HWND, UINT, WPARAM wp, LPARAM) { return LRESULT(wp * 2); }
LRESULT TestMsgSetText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Handled, but hands on to the default so the text is still stored.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 7);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

const MSG_HANDLER s_testHandlers[] = {
    {WM_USER + 5, TestMsgUser},
    {WM_SETTEXT, TestMsgSetText},
    {0, nullptr},
};

} // namespace

TEST(TableWndProc, CallsTheHandlerOfTheMessageElseTheDefault)
{
    WNDCLASSEXW wc = {};
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TAVRELON_TABLE_TEST";
    ASSERT_NE(RegisterTableClass(wc, s_testHandlers), 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 21, 0), 42);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 6, 21, 0), 0);  // not in the table
    SetWindowTextW(hwnd, L"本棚");
    wchar_t text[16] = L"";
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"本棚");
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 7);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

#include "ui_helpers.h"
#include <commctrl.h>

namespace classlib_test {
namespace {

MessageBoxCatcher *g_catcher = nullptr;
HHOOK g_hook = nullptr;

// A message box becomes active as soon as its modal loop runs; close it from there.
LRESULT CALLBACK CbtProc(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE && g_catcher) {
        HWND box = HWND(wp);
        wchar_t cls[32] = {};
        GetClassNameW(box, cls, 32);
        if (lstrcmpW(cls, L"#32770") == 0 && GetDlgItem(box, 0xFFFF)) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            g_catcher->texts.push_back(text);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(g_hook, code, wp, lp);
}

} // namespace

void InitControls()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
}

void PumpMessages()
{
    for (int round = 0; round < 5; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

MessageBoxCatcher::MessageBoxCatcher()
{
    g_catcher = this;
    g_hook = SetWindowsHookExW(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_catcher = nullptr;
}

} // namespace classlib_test

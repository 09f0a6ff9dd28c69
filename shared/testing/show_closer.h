// For tests of commands that start a slide show: the show (and its settings dialog, started
// with its default answer) is closed soon after it opens, from a timer of the test's thread,
// which runs inside the show's own message loop.
#pragma once
#include <windows.h>

namespace testing_util {

class SlideShowCloser {
public:
    SlideShowCloser() : m_timer(SetTimer(nullptr, 0, 50, Tick)) {}
    ~SlideShowCloser() { KillTimer(nullptr, m_timer); }
    SlideShowCloser(const SlideShowCloser &) = delete;
    SlideShowCloser &operator=(const SlideShowCloser &) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM) -> BOOL {
                wchar_t cls[64] = L"";
                GetClassNameW(h, cls, 64);
                if (!lstrcmpW(cls, L"TAVRELON_V10_SLIDESHOW_WND")) PostMessageW(h, WM_CLOSE, 0, 0);
                return TRUE;
            },
            0);
    }
    UINT_PTR m_timer;
};

} // namespace testing_util

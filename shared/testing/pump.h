// Letting a test thread's windows take their messages for a while: the one message pump of
// the tests and the screens drivers.
#pragma once
#include <windows.h>

namespace testing_util {

enum PumpQuit { kPumpKeepsQuit, kPumpDropsQuit };

// Dispatches this thread's messages for `ms` milliseconds, waiting for the next one between.
// With kPumpDropsQuit a WM_QUIT that a closed dialog posted is taken off without ending
// anything, so that later steps of the test still get their messages.
inline void PumpFor(int ms, PumpQuit quit = kPumpKeepsQuit)
{
    const DWORD end = GetTickCount() + DWORD(ms);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT && quit == kPumpDropsQuit) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const LONG left = LONG(end - GetTickCount());
        if (left <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left < 20 ? left : 20), QS_ALLINPUT);
    }
}

}  // namespace testing_util

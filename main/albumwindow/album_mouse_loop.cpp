#include "main/albumwindow/album_mouse_loop.h"

namespace abm_mouse {

Step NextMouse(HWND hwnd, POINT *pt, int idleMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (!IsWindow(hwnd) || GetCapture() != hwnd) return Step::Lost;
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (m.message == WM_LBUTTONUP) {
                *pt = POINT{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
                if (m.hwnd != hwnd) MapWindowPoints(m.hwnd, hwnd, pt, 1);
                return Step::Up;
            }
            if (m.message == WM_MOUSEMOVE) {
                *pt = POINT{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
                if (m.hwnd != hwnd) MapWindowPoints(m.hwnd, hwnd, pt, 1);
                // A move without the button: its release went elsewhere.
                return (m.wParam & MK_LBUTTON) ? Step::Move : Step::Up;
            }
            continue;
        }
        if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&m);
            continue;
        }
        if (idleMs >= 0 && GetTickCount() - start >= DWORD(idleMs)) return Step::Idle;
        // Sent messages (a capture change) are handled while waiting.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, idleMs >= 0 && idleMs < 50 ? DWORD(idleMs) : 50, QS_ALLINPUT);
    }
}

} // namespace abm_mouse

// The smallest program of ours with a window: one window, painted once, closed by WM_CLOSE.
// Its steps are timed as the program's are, so that the bench shows the floor step by step.
#include <windows.h>
#include "shared/phase_clock.h"

static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH b = CreateSolidBrush(RGB(90, 60, 30));
        FillRect(dc, &ps.rcPaint, b);
        DeleteObject(b);
        TextOutW(dc, 20, 20, L"本棚", 2);
        EndPaint(hwnd, &ps);
        static bool painted = false;
        if (!painted) {
            painted = true;
            PhaseClockSince("minimal program: first paint done");
            PhaseClockWrite("minimal program, ms from its process's creation");
        }
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int)
{
    PhaseClockSince("minimal program: entered");
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"ORVMINIMAL_itiran";
    RegisterClassW(&wc);
    CreateWindowW(wc.lpszClassName, L"minimal", WS_POPUP | WS_VISIBLE, 40, 40, 640, 480, nullptr, nullptr, inst,
                  nullptr);
    PhaseClockSince("minimal program: window created");
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}

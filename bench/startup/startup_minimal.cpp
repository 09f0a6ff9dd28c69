// The smallest program of ours with a window: one window, painted once, closed by WM_CLOSE.
#include <windows.h>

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
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"ORVMINIMAL_itiran";
    RegisterClassW(&wc);
    CreateWindowW(wc.lpszClassName, L"minimal", WS_POPUP | WS_VISIBLE, 40, 40, 640, 480, nullptr, nullptr, inst,
                  nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}

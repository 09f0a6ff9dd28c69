// The progress window: one per process, on the thread that made it.
#include "platform/PROG/prog.h"
#include <commctrl.h>

// The linker places this symbol at the load address of the module the code is linked into. Its
// address therefore serves as that module's HINSTANCE, also when the code sits in a DLL and not in
// the program itself.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kClass[] = L"ProgBarWindow";
constexpr int kWidth = 360, kHeight = 120;

// State shared by the window procedure and the exported functions. A null hWnd means that no
// window is up. The child handles are filled during WM_CREATE, before SetProgBar stores hWnd.
struct ProgState {
    HWND hWnd = nullptr;
    HWND hBar = nullptr;
    HWND hAbort = nullptr;
    int nMax = 0;
    int bAbortAllowed = 0;
    int bAborted = 0;
};
ProgState s;

HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// The button, Esc and WM_CLOSE all end here, so this one test keeps a disallowed abort from being
// recorded, whichever way the request came.
void RequestAbort()
{
    if (s.bAbortAllowed) s.bAborted = 1;
}

LRESULT OnCreate(HWND hWnd)
{
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT rc;
    GetClientRect(hWnd, &rc);
    s.hBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 12, 14, rc.right - 24, 20, hWnd,
                             reinterpret_cast<HMENU>(INT_PTR(IDC_PROG_BAR)), Module(), nullptr);
    s.hAbort = CreateWindowExW(0, L"BUTTON", L"中止", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, (rc.right - 88) / 2,
                               rc.bottom - 38, 88, 26, hWnd, reinterpret_cast<HMENU>(INT_PTR(IDC_PROG_ABORT)), Module(), nullptr);
    // Returning -1 from WM_CREATE makes CreateWindowExW destroy the window and give null, which
    // SetProgBar reports as 0.
    if (!s.hBar || !s.hAbort) return -1;
    SendMessageW(s.hAbort, WM_SETFONT, WPARAM(font), FALSE);
    return 0;
}

LRESULT CALLBACK ProgWndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hWnd);
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_PROG_ABORT) RequestAbort();
        return 0;
    case WM_CLOSE:
        // Closing is asking to abort; the caller ends the window with ResetProgBar.
        RequestAbort();
        return 0;
    case WM_DESTROY:
        // Clearing the state here covers a window destroyed from any place: IsProgBar then answers
        // 0 and the loop in Pump stops.
        if (s.hWnd == hWnd) s = ProgState{};
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wp, lp);
}

bool RegisterOnce()
{
    static bool done = false;
    if (done) return true;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc = {sizeof wc};
    wc.lpfnWndProc = ProgWndProc;
    wc.hInstance = Module();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    // A class that is already registered counts as success. Any other failure leaves done false,
    // so the next SetProgBar tries again.
    done = RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return done;
}

// Lets the window take what the user did since the last call: clicks, Esc, painting.
void Pump()
{
    if (!s.hWnd) return;
    MSG m;
    // hWnd is tested again on each round because a dispatched message may destroy the window. The
    // filter also takes messages of the child controls, so Esc works while the button has the
    // focus.
    while (s.hWnd && PeekMessageW(&m, s.hWnd, 0, 0, PM_REMOVE)) {
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            RequestAbort();
            continue;
        }
        if (!IsDialogMessageW(s.hWnd, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}

} // namespace

PROG_API int SetProgBar(const wchar_t *pszCaption, int nMax, int bAbortAllowed)
{
    if (s.hWnd) DestroyWindow(s.hWnd);
    s = ProgState{};
    if (!RegisterOnce()) return 0;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int x = work.left + (work.right - work.left - kWidth) / 2;
    int y = work.top + (work.bottom - work.top - kHeight) / 2;
    s.nMax = nMax > 0 ? nMax : 0;
    s.bAbortAllowed = bAbortAllowed ? 1 : 0;
    // Owned by nothing: the program's other windows are disabled while it is up.
    HWND h = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kClass, pszCaption ? pszCaption : L"",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, kWidth, kHeight, nullptr, nullptr, Module(), nullptr);
    if (!h) {
        s = ProgState{};
        return 0;
    }
    s.hWnd = h;
    s.nMax = nMax > 0 ? nMax : 0;
    s.bAbortAllowed = bAbortAllowed ? 1 : 0;
    // The control gets an upper end of 1 when nMax is 0. ProgProgBar still clamps to nMax, so
    // every step then sends 0 and the bar stays empty.
    SendMessageW(s.hBar, PBM_SETRANGE32, 0, s.nMax > 0 ? s.nMax : 1);
    SendMessageW(s.hBar, PBM_SETPOS, 0, 0);
    EnableWindow(s.hAbort, s.bAbortAllowed);
    // Shown without activation, so the active window stays as it was.
    ShowWindow(h, SW_SHOWNOACTIVATE);
    UpdateWindow(h);
    Pump();
    return 1;
}

PROG_API int ProgProgBar(int nPos)
{
    if (!s.hWnd) return 0;
    if (nPos < 0) nPos = 0;
    if (nPos > s.nMax) nPos = s.nMax;
    SendMessageW(s.hBar, PBM_SETPOS, WPARAM(nPos), 0);
    Pump();
    return 1;
}

PROG_API int ResetProgBar(void)
{
    if (!s.hWnd) return 0;
    DestroyWindow(s.hWnd);
    s = ProgState{};
    return 1;
}

PROG_API int ChckProgBarAbort(void)
{
    // Pumping comes first so that a click or Esc still in the queue counts in this answer. hWnd is
    // read afterwards because pumping may end the window.
    Pump();
    return s.hWnd && s.bAbortAllowed && s.bAborted;
}

PROG_API int IsProgBar(void) { return s.hWnd != nullptr; }

PROG_API int ShowProgBar(int bShow)
{
    if (!s.hWnd) return 0;
    // Hiding touches only visibility: the bar position and a recorded abort are kept.
    ShowWindow(s.hWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bShow) UpdateWindow(s.hWnd);
    return 1;
}

PROG_API HWND GetProgBarWindow(void) { return s.hWnd; }

// The progress window: one per process, its state library-wide.
#include "VC_MODULE/Mirelon/hv_progress.h"
#include "VC_MODULE/Mirelon/hv_request.h"
#include <cstdint>
#include <cstring>

namespace {

constexpr int kWidth = 256, kHeight = 76;

struct ProgressState {
    HWND hwnd = nullptr;
    unsigned total = 0, position = 0, drawn = 0;
    bool stop = false, stopByClick = false;
    char status[256] = "", hint[256] = "";
} g_progress;

void CopyText(char (&to)[256], const char *from)
{
    strncpy(to, from ? from : "", sizeof to - 1);
    to[sizeof to - 1] = 0;
}

LRESULT OnPaint(HWND hwnd, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ProgressPaint(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnStopGesture(HWND, WPARAM, LPARAM)
{
    g_progress.stop = true;
    return 0;
}

LRESULT OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_ESCAPE) g_progress.stop = true;
    return 0;
}

LRESULT OnDestroy(HWND, WPARAM, LPARAM)
{
    g_progress.total = g_progress.position = 0;
    g_progress.stop = false;
    g_progress.hwnd = nullptr;
    return 0;
}

struct MsgEntry {
    UINT message;
    LRESULT (*handler)(HWND, WPARAM, LPARAM);
};
constexpr MsgEntry kMessages[] = {
    {WM_PAINT, OnPaint},
    {WM_LBUTTONDOWN, OnStopGesture},
    {WM_RBUTTONDOWN, OnStopGesture},
    {WM_KEYDOWN, OnKeyDown},
    {WM_DESTROY, OnDestroy},
};

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    for (const MsgEntry &e : kMessages)
        if (e.message == msg) return e.handler(hwnd, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool RegisterProgressClass()
{
    WNDCLASSW wc = {};
    if (GetClassInfoW(HvModule(), kHvProgressClass, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ProgressWndProc;
    wc.hInstance = HvModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kHvProgressClass;
    return RegisterClassW(&wc) != 0;
}

void DrawAnsi(HDC dc, int x, int y, const char *text)
{
    wchar_t wide[256];
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
    if (n > 1) TextOutW(dc, x, y, wide, n - 1);
}

} // namespace

void ProgressPaint(HDC target)
{
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bmp = CreateCompatibleBitmap(target, kWidth, kHeight);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HFONT font = CreateFontW(10, 5, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ ゴシック");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, kWidth, kHeight};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    if (g_progress.status[0]) DrawAnsi(dc, 7, 10, g_progress.status);
    if (g_progress.hint[0]) DrawAnsi(dc, 30, 56, g_progress.hint);
    RECT ground = {7, 30, 245, 46};
    HBRUSH groundBrush = CreateSolidBrush(RGB(214, 214, 255));
    FillRect(dc, &ground, groundBrush);
    DeleteObject(groundBrush);
    if (g_progress.total) {
        // In 64 bits: a download of some 18 MB and more overflowed the product and the bar ran back.
        RECT bar = {7, 30, LONG(7 + uint64_t(g_progress.position) * 238u / g_progress.total), 46};
        HBRUSH barBrush = CreateSolidBrush(RGB(154, 154, 255));
        FillRect(dc, &bar, barBrush);
        DeleteObject(barBrush);
    }
    BitBlt(target, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
}

HWND ProgressOpen(HWND owner, unsigned total, bool stopByClick)
{
    ProgressClose();
    g_progress.stop = false;
    g_progress.drawn = 0;
    g_progress.total = total;
    g_progress.position = 0;
    g_progress.stopByClick = stopByClick;
    // A new window starts without the texts of the last one.
    g_progress.status[0] = g_progress.hint[0] = 0;
    if (!RegisterProgressClass()) return nullptr;
    int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    g_progress.hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kHvProgressClass, L"", WS_POPUP | WS_BORDER, x, y, kWidth,
                                      kHeight, owner, nullptr, HvModule(), nullptr);
    if (g_progress.hwnd) {
        InvalidateRect(g_progress.hwnd, nullptr, TRUE);
        UpdateWindow(g_progress.hwnd);
    }
    return g_progress.hwnd;
}

void ProgressSetRange(unsigned total, bool stopByClick)
{
    g_progress.total = total;
    g_progress.stopByClick = stopByClick;
    g_progress.position = 0;
}

void ProgressSetHint(const char *text) { CopyText(g_progress.hint, text); }

void ProgressShow(bool show)
{
    if (g_progress.hwnd) ShowWindow(g_progress.hwnd, show ? SW_SHOW : SW_HIDE);
}

int ProgressStep(unsigned position, const char *text)
{
    HWND hwnd = g_progress.hwnd;
    if (!hwnd) return 0;
    if (GetForegroundWindow() != hwnd) SetForegroundWindow(hwnd);
    if (text) CopyText(g_progress.status, text);
    g_progress.position = position > g_progress.total ? g_progress.total : position;
    unsigned stepSize = g_progress.total / 20 ? g_progress.total / 20 : 1;
    if (g_progress.drawn / stepSize != g_progress.position / stepSize) {
        HDC dc = GetDC(hwnd);
        ProgressPaint(dc);
        ReleaseDC(hwnd, dc);
        g_progress.drawn = g_progress.position;
    }
    MSG msg;
    if (g_progress.stopByClick && PeekMessageW(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
        g_progress.stop = true;
    } else if (PeekMessageW(&msg, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) {
        g_progress.stop = true;
    } else if (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        if (msg.wParam == VK_ESCAPE) g_progress.stop = true;
    }
    if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) SendMessageW(msg.hwnd, WM_PAINT, 0, 0);
    if (g_progress.hwnd) {
        InvalidateRect(g_progress.hwnd, nullptr, FALSE);
        UpdateWindow(g_progress.hwnd);
    }
    return 1;
}

bool ProgressStopRequested() { return !g_progress.hwnd || g_progress.stop; }

void ProgressClearStop()
{
    if (g_progress.hwnd) g_progress.stop = false;
}

void ProgressClose()
{
    if (g_progress.hwnd) DestroyWindow(g_progress.hwnd);
    g_progress.hwnd = nullptr;
}

HV_PROGRESS_VIEW ProgressView()
{
    HV_PROGRESS_VIEW v = {};
    v.hwnd = g_progress.hwnd;
    v.total = g_progress.total;
    v.position = g_progress.position;
    v.stop = g_progress.stop;
    memcpy(v.status, g_progress.status, sizeof v.status);
    memcpy(v.hint, g_progress.hint, sizeof v.hint);
    return v;
}

// The slide show's control panel: a 210 x 20 strip at the screen's lower right with a drag
// handle, six buttons and a caption with the position and the seconds left. The panel only
// chooses the selected button; the show carries out its action (DoSlideShowAction).
#include "main/viewer/slideshow.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "platform/scoped_handles.h"
#include <windowsx.h>
#include <cstdlib>
#include <cwchar>

namespace {

const wchar_t kPanelClass[] = L"TAVRELON_V10_SLIDESHOW_CONTROLPANEL_WND";
constexpr int kPitch = 19, kCaptionX = 133, kCaptionW = 77, kCaptionCentreX = 171, kCaptionCentreY = 10;

bool Selectable(int b) { return b >= SLD_BTN_PREV && b <= SLD_BTN_CLOSE && g_sld.nBtnState[b] != SLD_STATE_DISABLED; }

// The highlight moves to b, which becomes the selected button.
void Highlight(int b)
{
    const int old = g_sld.nHiBtn;
    if (old != b && old >= 0 && old < SLD_BTN_COUNT && g_sld.nBtnState[old] != SLD_STATE_DISABLED)
        g_sld.nBtnState[old] = SLD_STATE_NORMAL;
    g_sld.nBtnState[b] = SLD_STATE_SELECTED;
    g_sld.nSelBtn = g_sld.nHiBtn = b;
}

void ActOrEnd()
{
    if (!DoSlideShowAction()) {
        StopSlideBgm(0);
        if (g_sld.hWnd) PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
    }
}

bool IsButtonUp(UINT m) { return m >= WM_LBUTTONUP && m <= WM_RBUTTONUP; }

LRESULT SlideCtrlMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    g_sld.hPanel = hwnd;
    for (int &s : g_sld.nBtnState) s = SLD_STATE_NORMAL;
    g_sld.nBtnState[SLD_BTN_PAUSE] = SLD_STATE_DISABLED;
    g_sld.nBtnState[SLD_BTN_PLAY] = SLD_STATE_SELECTED;
    g_sld.nSelBtn = g_sld.nHiBtn = SLD_BTN_PLAY;
    return 0;
}

LRESULT SlideCtrlMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (g_sld.hWnd) DrawSlideCtrlPanel(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT SlideCtrlMsgKeydown(HWND, UINT, WPARAM wp, LPARAM)
{
    if (g_sld.bTransition) return 0;
    switch (wp) {
    case VK_RETURN: ActOrEnd(); break;
    case VK_ESCAPE:
        StopSlideBgm(0);
        if (g_sld.hWnd) PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        Highlight(NextSlideButton(g_sld.nBtnState, g_sld.nHiBtn, wp == VK_RIGHT));
        RedrawSlideCtrlPanel();
        break;
    default: break;
    }
    return 0;
}

// A button pressed and let go over it acts; let go elsewhere it only becomes the selection.
void PressButton(HWND hwnd, int b)
{
    g_sld.nBtnState[b] = SLD_STATE_PRESSED;
    RedrawSlideCtrlPanel();
    SetCapture(hwnd);
    MSG m = {};
    bool up = false;
    while (!(up = PeekMessageW(&m, nullptr, WM_LBUTTONUP, WM_RBUTTONUP, PM_REMOVE) != 0)) {
        if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
        Sleep(1);
    }
    Highlight(b);
    POINT at = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    if (up && m.hwnd != hwnd) {
        GetCursorPos(&at);
        ScreenToClient(hwnd, &at);
    }
    const bool inside = up && at.x >= kPitch * b && at.x <= kPitch * b + 18 && at.y >= 0 && at.y <= 19;
    RedrawSlideCtrlPanel();
    ReleaseCapture();
    if (inside) ActOrEnd();
}

// Drags the panel by its handle, inside the screen; the pointer is held left of W - 190.
void DragPanel(HWND hwnd)
{
    POINT last;
    GetCursorPos(&last);
    SetCapture(hwnd);
    g_sld.bDragging = 1;
    const int maxCursorX = g_sld.W - 190;
    for (;;) {
        MSG m;
        bool done = false;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.hwnd == hwnd && IsButtonUp(m.message)) {
                done = true;
                break;
            }
            if (m.hwnd != hwnd) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
                continue;
            }
            if (m.message != WM_MOUSEMOVE) continue;
            POINT cur;
            GetCursorPos(&cur);
            if (cur.x > maxCursorX) {
                SetCursorPos(maxCursorX, cur.y);
                cur.x = maxCursorX;
            }
            RECT r;
            GetWindowRect(hwnd, &r);
            int x = r.left + cur.x - last.x, y = r.top + cur.y - last.y;
            const int cx = x < 0 ? -x : x > g_sld.W - SLD_PANEL_W ? g_sld.W - SLD_PANEL_W - x : 0;
            const int cy = y < 0 ? -y : y > g_sld.H - SLD_PANEL_H ? g_sld.H - SLD_PANEL_H - y : 0;
            x += cx;
            y += cy;
            // What the screen's edge cut off is taken from the pointer's remembered place too.
            last = POINT{cur.x + cx, cur.y + cy};
            SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            RedrawSlideCtrlPanel();
        }
        if (done || GetCapture() != hwnd || !IsWindow(hwnd)) break;
        Sleep(1);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    RedrawSlideCtrlPanel();
    g_sld.bDragging = 0;
    ReleaseCapture();
}

LRESULT SlideCtrlMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (g_sld.bTransition) return 0;
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    if (x >= 0 && x <= 18 && y >= 0 && y < SLD_PANEL_H) {
        DragPanel(hwnd);
        return 0;
    }
    const int b = SlideButtonAt(x, y);
    if (Selectable(b)) PressButton(hwnd, b);
    return 0;
}

LRESULT SlideCtrlMsgMousemove(HWND, UINT, WPARAM, LPARAM lp)
{
    const int b = SlideButtonAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    if (Selectable(b) && b != g_sld.nHiBtn) {
        Highlight(b);
        RedrawSlideCtrlPanel();
    }
    return 0;
}

LRESULT SlideCtrlMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (g_sld.hPanel == hwnd) g_sld.hPanel = nullptr;
    return 0;
}

constexpr MSG_HANDLER kPanelTable[] = {
    {WM_CREATE, SlideCtrlMsgCreate},           {WM_PAINT, SlideCtrlMsgPaint},
    {WM_KEYDOWN, SlideCtrlMsgKeydown},         {WM_LBUTTONDOWN, SlideCtrlMsgLbuttondown},
    {WM_MOUSEMOVE, SlideCtrlMsgMousemove},     {WM_DESTROY, SlideCtrlMsgDestroy},
    {0, nullptr},
};

// A transition lets messages run; the panel's mouse waits for it.
bool MouseDuringTransition(UINT msg) { return IsMouseMessage(msg) && g_sld.bTransition; }

} // namespace

int SlideButtonAt(int x, int y)
{
    if (y < 0 || y > 19 || x < 0 || x > kPitch * SLD_BTN_CLOSE + 18) return -1;
    return x / kPitch;
}

int NextSlideButton(const int *states, int from, bool right)
{
    int b = from;
    for (int i = 0; i < SLD_BTN_CLOSE; ++i) {
        if (right) b = b >= SLD_BTN_CLOSE || b < SLD_BTN_PREV ? SLD_BTN_PREV : b + 1;
        else b = b <= SLD_BTN_PREV || b > SLD_BTN_CLOSE ? SLD_BTN_CLOSE : b - 1;
        if (states[b] != SLD_STATE_DISABLED) return b;
    }
    return from;
}

void GetSlideCaption(wchar_t *out, int cch)
{
    int seconds = g_sld.nRemain;
    if (g_sld.nClockTimer) {
        g_sld.dwPause = GetTickCount();
        seconds -= int((g_sld.dwPause - g_sld.dwStart) / 1000);
        if (seconds < 0) seconds = 0;
    }
    int pos = g_sld.bTitle ? 0 : g_sld.nPos + 1;
    if (pos > g_sld.nList) pos = g_sld.nList;
    if (pos < 0) pos = 0;
    swprintf(out, size_t(cch), L"%d/%d - %d sec.", pos, g_sld.nList, seconds);
}

int LoadSlideShowResources()
{
    g_sld.hPanelBmp = GetBitmapFromRawDataRes(g.hInst, L"SSCPL");
    if (!g_sld.hPanelBmp) return 0;
    LOGFONTW lf = {};
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, L"Times New Roman");
    g_sld.hCaptionFont = CreateFontIndirectW(&lf);
    LoadSlideShowSettings();
    return 1;
}

void FreeSlideShowResources()
{
    if (g_sld.hPanelBmp) DeleteObject(g_sld.hPanelBmp);
    if (g_sld.hCaptionFont) DeleteObject(g_sld.hCaptionFont);
    g_sld.hPanelBmp = nullptr;
    g_sld.hCaptionFont = nullptr;
}

bool RegisterSlideCtrlPanelClass()
{
    return RegisterTableClassOnce(kPanelClass, 0, LoadCursorW(nullptr, IDC_ARROW), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                  TABLE_CLASS{kPanelTable, MouseDuringTransition, true, nullptr});
}

int CreateSlideCtrlPanel(HWND hShow)
{
    if (g_sld.hPanel && IsWindow(g_sld.hPanel)) {
        SetFocus(g_sld.hPanel);
        return 1;
    }
    HWND panel = CreateWindowExW(0, kPanelClass, L"", WS_POPUP, g_sld.W - SLD_PANEL_W, g_sld.H - SLD_PANEL_H, SLD_PANEL_W,
                                 SLD_PANEL_H, hShow, nullptr, g.hInst, nullptr);
    return panel ? 1 : 0;
}

void ShowSlideCtrlPanel()
{
    if (g_sld.set.bHideCtrlPanel || !g_sld.hPanel || !IsWindow(g_sld.hPanel)) return;
    constexpr UINT kOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Where the program stacks the windows itself, the show window taking the input goes over
    // the panel on the display while the windows' own order still has the panel on top, and a
    // move to the top it already holds changes nothing there: the panel goes under the show
    // window first, then over it.
    if (IsWindowVisible(g_sld.hPanel) && g_sld.hWnd) SetWindowPos(g_sld.hPanel, g_sld.hWnd, 0, 0, 0, 0, kOnly);
    SetWindowPos(g_sld.hPanel, HWND_TOP, 0, 0, 0, 0, kOnly | SWP_SHOWWINDOW);
    UpdateWindow(g_sld.hPanel);
}

namespace {

// The caption font made smaller, down to 8 pixels, until the caption fits the caption area (a
// long one, with three-digit counts or seconds, ran over the panel's edge); null when the font
// fits the caption as it is.
HFONT FittedCaptionFont(HDC dc, HGDIOBJ font, const wchar_t *caption, int n)
{
    constexpr int kRoom = kCaptionW - 2;
    SIZE e{};
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, caption, n, &e);
    SelectObject(dc, old);
    LOGFONTW lf{};
    if (e.cx <= kRoom || !GetObjectW(font, sizeof lf, &lf)) return nullptr;
    for (int h = std::abs(int(lf.lfHeight)) - 1; h >= 8; --h) {
        lf.lfHeight = h;
        lf.lfWidth = 0;
        HFONT f = CreateFontIndirectW(&lf);
        if (!f) return nullptr;
        old = SelectObject(dc, f);
        GetTextExtentPoint32W(dc, caption, n, &e);
        SelectObject(dc, old);
        if (e.cx <= kRoom || h == 8) return f;
        DeleteObject(f);
    }
    return nullptr;
}

} // namespace

void DrawSlideCtrlPanel(HDC dc)
{
    if (g_sld.set.bHideCtrlPanel || !g_sld.hPanelBmp) return;
    wchar_t caption[64];
    GetSlideCaption(caption, 64);
    OffScreenDC mem(dc, SLD_PANEL_W, SLD_PANEL_H);
    BitmapDC strip(dc, g_sld.hPanelBmp);
    if (!mem.ok() || !strip.ok()) return;
    for (int i = 0; i < SLD_BTN_COUNT; ++i)
        BitBlt(mem, kPitch * i, 0, 20, 20, strip, kPitch * i, kPitch * g_sld.nBtnState[i], SRCCOPY);
    BitBlt(mem, kCaptionX, 0, kCaptionW, SLD_PANEL_H, strip, kCaptionX, 0, SRCCOPY);
    HGDIOBJ captionFont = g_sld.hCaptionFont ? static_cast<HGDIOBJ>(g_sld.hCaptionFont) : GetStockObject(SYSTEM_FONT);
    const int n = int(wcslen(caption));
    ScopedFont smaller(FittedCaptionFont(mem, captionFont, caption, n));
    ScopedSelect font(mem, smaller ? static_cast<HGDIOBJ>(smaller.get()) : captionFont);
    SIZE e = {};
    GetTextExtentPoint32W(mem, caption, n, &e);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(0, 0, 0));
    TextOutW(mem, kCaptionCentreX - e.cx / 2, kCaptionCentreY - e.cy / 2, caption, n);
    BitBlt(dc, 0, 0, SLD_PANEL_W, SLD_PANEL_H, mem, 0, 0, SRCCOPY);
}

int RedrawSlideCtrlPanel()
{
    if (g_sld.set.bHideCtrlPanel || !g_sld.hPanel) return 1;
    ScopedGetDC dc(g_sld.hPanel);
    if (dc) DrawSlideCtrlPanel(dc);
    return 1;
}

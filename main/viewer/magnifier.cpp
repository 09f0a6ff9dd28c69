// The magnifier window ("TAVRELON_V10_SCOPE_WND"): made hidden with the main window, shown
// beside the foreground image window while its picture does not fit, hidden again when the
// picture fits, that window goes, another program's window comes to the front or the user
// closes it for that window.
#include "main/viewer/magnifier.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/window_kinds.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <cmath>

namespace {

// Keeps one small tool window in step with the image window it follows. ShowScopeWindow chooses
// the window, copies its reduced picture into g_img.pScopeDib and stores its handle in
// g_img.hScopeTarget; the handlers find the record again through Target(), so a closed window
// simply reads as no target. GetScopeViewRect turns scroll positions into the red frame, and
// ScrollByScopeRect turns a dragged frame back into scroll positions. A drag consists of s_drag,
// the mouse capture and the cursor clip, and these must be ended together. CreateScopeWindow has
// to run before anything can be shown.
const wchar_t kScopeClass[] = L"TAVRELON_V10_SCOPE_WND";
constexpr UINT_PTR kFollowTimer = 1;
constexpr UINT kFollowMs = 500;

// The press inside the magnifier that drags the view rectangle.
struct SCOPE_DRAG {
    bool active;
    // Client coordinates of the last handled mouse position; the frame moves by the difference
    // from it.
    POINT last;
} s_drag;

// Rounds halves upward for negative values too: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) { return int(std::floor(v + 0.5)); }

HCURSOR HandCursor() { return ProgramCursor(CUR_HAND2, IDC_HAND); }

void SetScopeCursor(POINT pt, const RECT &view)
{
    SetCursor(PtInRect(&view, pt) ? HandCursor() : LoadCursorW(nullptr, IDC_ARROW));
}

// The record is looked up from the handle at each use instead of being kept as a pointer, so
// callers must expect null once the followed window has gone.
IMG_WND *Target()
{
    IMG_WND *rec = nullptr;
    return g_img.hScopeTarget && FindImageWndRec(g_img.hScopeTarget, &rec) ? rec : nullptr;
}

void Hide()
{
    if (g_img.hScope && IsWindowVisible(g_img.hScope)) ShowWindow(g_img.hScope, SW_HIDE);
    // Cleared even when the window was already hidden, so the next ShowScopeWindow sees a new
    // target and places the magnifier afresh.
    g_img.hScopeTarget = nullptr;
}

LRESULT ScopeMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // Changes of the foreground window are noticed by polling, so the magnifier can stay up for
    // about half a second after another program comes to the front.
    SetTimer(hwnd, kFollowTimer, kFollowMs, nullptr);
    return 0;
}

// The magnifier stays only while it follows a window and an image window (or itself) is in front.
LRESULT ScopeMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp != kFollowTimer) return 0;
    HWND front = GetForegroundWindow();
    const bool stays = Target() && (IsImageWindow(front) || front == hwnd);
    if (!stays && IsWindowVisible(hwnd)) Hide();
    return 0;
}

LRESULT ScopeMsgNothing(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT ScopeMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // DrawScopeWindow may return without drawing; BeginPaint and EndPaint still validate the
    // window, otherwise WM_PAINT would keep coming back.
    DrawScopeWindow(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ScopeMsgKeydown(HWND, UINT msg, WPARAM wp, LPARAM lp)
{
    if (IMG_WND *rec = Target()) {
        // The image window gets the foreground as well as this key, so the keys that follow reach
        // it directly.
        SetForegroundWindow(rec->hWnd);
        SendMessageW(rec->hWnd, msg, wp, lp);
    }
    return 0;
}

LRESULT ScopeMsgCommand(HWND, UINT, WPARAM wp, LPARAM lp)
{
    const int cmd = LOWORD(wp);
    // Only the ids 20501 to 20507 are passed on; 20500 and 20508 are dropped.
    if (cmd < 20501 || cmd > 20507) return 0;
    if (IMG_WND *rec = Target()) {
        SetForegroundWindow(rec->hWnd);
        PostMessageW(rec->hWnd, WM_COMMAND, wp, lp);
    }
    return 0;
}

LRESULT ScopeMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    IMG_WND *rec = Target();
    if (!rec) return 0;
    RECT view, area;
    GetScopeViewRect(&view, &area, rec);
    // The words are signed: 0xFFFB must become -5, not 65531, when the pointer is left of or above
    // the client area.
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    SetScopeCursor(pt, view);
    SetCapture(hwnd);
    RECT clip = area;
    // ClipCursor wants screen coordinates; mapping two points converts both corners of the
    // rectangle.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&clip), 2);
    ClipCursor(&clip);
    // A press anywhere in the window starts the drag, outside the frame too. The frame then moves
    // by the pointer's steps and does not jump to the pointer.
    s_drag = {true, pt};
    return 0;
}

LRESULT ScopeMsgMousemove(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    IMG_WND *rec = Target();
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    if (!rec) return 0;
    RECT view, area;
    GetScopeViewRect(&view, &area, rec);
    if (s_drag.active && GetCapture() == hwnd) {
        OffsetRect(&view, pt.x - s_drag.last.x, pt.y - s_drag.last.y);
        s_drag.last = pt;
        // Back inside the picture's area: left, top, right, bottom in this order.
        if (view.left < area.left) OffsetRect(&view, area.left - view.left, 0);
        if (view.top < area.top) OffsetRect(&view, 0, area.top - view.top);
        if (view.right > area.right) OffsetRect(&view, area.right - view.right, 0);
        if (view.bottom > area.bottom) OffsetRect(&view, 0, area.bottom - view.bottom);
        // The rectangle must already lie inside the area here. The next paint computes the frame
        // again from the rounded scroll positions, not from this rectangle.
        ScrollByScopeRect(view, area, rec);
        InvalidateRect(rec->hWnd, nullptr, FALSE);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    SetScopeCursor(pt, view);
    return 0;
}

LRESULT ScopeMsgLbuttonup(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (!s_drag.active) return 0;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; ScopeMsgCaptureChanged
    // then finds no drag left to end.
    s_drag.active = false;
    ClipCursor(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ScopeMsgCaptureChanged(HWND, UINT, WPARAM, LPARAM)
{
    // The capture can be lost without a button release. The clip has to go here, or the pointer
    // would stay confined to the magnifier.
    if (s_drag.active) ClipCursor(nullptr);
    s_drag.active = false;
    return 0;
}

// Closing only hides it, and keeps it hidden for the window it followed.
LRESULT ScopeMsgClose(HWND, UINT, WPARAM, LPARAM)
{
    // Must come before Hide, which clears the target through which the record is found.
    if (IMG_WND *rec = Target()) rec->bScopeOff = 1;
    Hide();
    return 0;
}

LRESULT ScopeMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    FreePtr(&g_img.pScopeDib);
    KillTimer(hwnd, kFollowTimer);
    // With the handle null, CreateScopeWindow can make a new window and the show and invalidate
    // functions do nothing.
    g_img.hScope = nullptr;
    g_img.hScopeTarget = nullptr;
    return 0;
}

const MSG_HANDLER kScopeTable[] = {
    {WM_CREATE, ScopeMsgCreate},
    {WM_TIMER, ScopeMsgTimer},
    {WM_SETFOCUS, ScopeMsgNothing},
    {WM_KILLFOCUS, ScopeMsgNothing},
    {WM_SIZE, ScopeMsgNothing},
    {WM_PAINT, ScopeMsgPaint},
    {WM_KEYDOWN, ScopeMsgKeydown},
    {WM_COMMAND, ScopeMsgCommand},
    {WM_LBUTTONDOWN, ScopeMsgLbuttondown},
    {WM_MOUSEMOVE, ScopeMsgMousemove},
    {WM_LBUTTONUP, ScopeMsgLbuttonup},
    {WM_CAPTURECHANGED, ScopeMsgCaptureChanged},
    {WM_CLOSE, ScopeMsgClose},
    {WM_DESTROY, ScopeMsgDestroy},
    {0, nullptr},
};

} // namespace

HWND GetScopeWindow() { return g_img.hScope; }

HWND CreateScopeWindow()
{
    // There is one magnifier for the program, so a second call hands back the existing window.
    if (g_img.hScope) return g_img.hScope;
    if (!RegisterTableClassOnce(kScopeClass, CS_SAVEBITS, nullptr, nullptr, TABLE_CLASS{kScopeTable, nullptr, false, nullptr}))
        return nullptr;
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, kScopeClass, L"",
                                WS_POPUPWINDOW | WS_DLGFRAME, 100, 100, IMG_SCOPE_SIDE, IMG_SCOPE_SIDE, nullptr,
                                nullptr, g.hInst, nullptr);
    if (!hwnd) return nullptr;
    // The client area is exactly the magnifier's picture.
    RECT wr, cr;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &cr);
    // The frame's thickness is the outer size less the client size. With a side of 100 and a
    // client width of 84, the new width is 100 + 100 - 84 = 116.
    SetWindowPos(hwnd, nullptr, 0, 0, (wr.right - wr.left) + IMG_SCOPE_SIDE - cr.right,
                 (wr.bottom - wr.top) + IMG_SCOPE_SIDE - cr.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_img.hScope = hwnd;
    return hwnd;
}

int ShowScopeWindow(IMG_WND *rec)
{
    FreePtr(&g_img.pScopeDib);
    if (!rec || rec->bAnimation || (!rec->nHScrollMax && !rec->nVScrollMax) || rec->bScopeOff || rec->bAbmMulti ||
        GetCapture()) {
        // A drag inside the magnifier keeps it (the capture is its own).
        if (!(rec && GetCapture() && GetCapture() == g_img.hScope)) {
            // Hiding counts as success, hence the 1.
            Hide();
            return 1;
        }
    }
    if (!g_img.hScope) return 0;
    if (!MakeScopeDib(rec) || !rec->pScopeDib) return 0;
    // The magnifier owns a copy, so it can still paint after the record frees its own reduced
    // picture, as ShowImgWndPage does.
    g_img.pScopeDib = GetPtrCopy(rec->pScopeDib);
    // Placed only when the target changes, so a refresh leaves the magnifier where the user moved
    // it. With a width of 116, an image window at x 300 puts it at 184, and one at 50 puts it at 0
    // instead of -66.
    if (g_img.hScopeTarget != rec->hWnd) {
        RECT wr, sr;
        GetWindowRect(rec->hWnd, &wr);
        GetWindowRect(g_img.hScope, &sr);
        const int w = sr.right - sr.left, h = sr.bottom - sr.top;
        SetWindowPos(g_img.hScope, HWND_TOPMOST, std::max<int>(0, wr.left - w), std::max<int>(0, wr.top - h), 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
    }
    g_img.hScopeTarget = rec->hWnd;
    if (!IsWindowVisible(g_img.hScope)) {
        // Shown without activation, so the image window stays in front and keeps receiving the
        // keys.
        ShowWindow(g_img.hScope, SW_SHOWNA);
        if (GetFocus() != rec->hWnd && GetForegroundWindow() == rec->hWnd) SetFocus(rec->hWnd);
    }
    InvalidateRect(g_img.hScope, nullptr, FALSE);
    return 1;
}

void RefreshScopeWindow(IMG_WND *rec)
{
    if (!rec) return;
    if (g_img.hScopeTarget == rec->hWnd || GetForegroundWindow() == rec->hWnd) ShowScopeWindow(rec);
}

void HideScopeWindow(HWND followed)
{
    if (!followed || g_img.hScopeTarget == followed) {
        FreePtr(&g_img.pScopeDib);
        Hide();
    }
}

void InvalidateScopeWindow()
{
    if (g_img.hScope) InvalidateRect(g_img.hScope, nullptr, FALSE);
}

IMG_WND *GetScopeTargetRec() { return Target(); }

void GetScopeViewRect(RECT *prcView, RECT *prcArea, const IMG_WND *rec)
{
    int pw = 0, ph = 0;
    GetDibSize(g_img.pScopeDib ? g_img.pScopeDib : rec->pScopeDib, &pw, &ph);
    // Centred in the square: a picture of 100 x 75 gets top 12 and bottom 87.
    const RECT area{(IMG_SCOPE_SIDE - pw) / 2, (IMG_SCOPE_SIDE - ph) / 2, (IMG_SCOPE_SIDE - pw) / 2 + pw,
                    (IMG_SCOPE_SIDE - ph) / 2 + ph};
    if (prcArea) *prcArea = area;
    if (!prcView) return;
    const SIZE c = GetImgClientSize(rec);
    // The scale comes from the side that fills the magnifier; scroll maximum plus client size is
    // the whole zoomed length. With 600 + 400 = 1000 and a width of 100, s is 0.1, so position 300
    // puts the frame from 30 to 70.
    const double s = pw == IMG_SCOPE_SIDE ? double(pw) / (rec->nHScrollMax + c.cx) : double(ph) / (rec->nVScrollMax + c.cy);
    // A side that fits the window is visible whole.
    const SIZE z = GetZoomedImageSize(rec);
    const int visW = std::min<int>(c.cx, z.cx), visH = std::min<int>(c.cy, z.cy);
    RECT v{RoundHalfUp(rec->nHScrollPos * s), RoundHalfUp(rec->nVScrollPos * s),
           RoundHalfUp((rec->nHScrollPos + visW) * s), RoundHalfUp((rec->nVScrollPos + visH) * s)};
    OffsetRect(&v, area.left, area.top);
    *prcView = v;
}

void ScrollByScopeRect(const RECT &view, const RECT &area, IMG_WND *rec)
{
    const int spanX = (area.right - area.left) - (view.right - view.left);
    const int spanY = (area.bottom - area.top) - (view.bottom - view.top);
    // The frame's free travel maps onto the scroll range: 30 of 60 free pixels with a maximum of
    // 600 gives 300. Without free travel the position is 0, which also avoids a division by zero.
    const int h = spanX > 0 ? RoundHalfUp(double(view.left - area.left) * rec->nHScrollMax / spanX) : 0;
    const int v = spanY > 0 ? RoundHalfUp(double(view.top - area.top) * rec->nVScrollMax / spanY) : 0;
    rec->nHScrollPos = std::clamp(h, 0, rec->nHScrollMax);
    rec->nVScrollPos = std::clamp(v, 0, rec->nVScrollMax);
    // Moves only the scroll bars; the caller has to repaint the image window.
    SetScrollPos(rec->hWnd, SB_HORZ, rec->nHScrollPos, TRUE);
    SetScrollPos(rec->hWnd, SB_VERT, rec->nVScrollPos, TRUE);
}

void DrawScopeWindow(HWND hwnd, HDC hdc)
{
    IMG_WND *rec = Target();
    if (!rec) return;
    if (!rec->nHScrollMax && !rec->nVScrollMax) {
        Hide();
        return;
    }
    // Everything is composed in memory and copied once, so the repaint does not flicker.
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, IMG_SCOPE_SIDE, IMG_SCOPE_SIDE);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, IMG_SCOPE_SIDE, IMG_SCOPE_SIDE};
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(128, 128, 128));
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(mem, &all, hatch);
    DeleteObject(hatch);
    RECT view, area;
    GetScopeViewRect(&view, &area, rec);
    // The same choice as in GetScopeViewRect, so the picture matches the area computed for it.
    const void *pic = g_img.pScopeDib ? g_img.pScopeDib : rec->pScopeDib;
    if (pic) DibBlt(mem, area.left, area.top, area.right - area.left, area.bottom - area.top, pic, 0, 0);
    DrawWaku(mem, view.left, view.top, view.right, view.bottom, 1, RGB(255, 0, 0));
    BitBlt(hdc, 0, 0, IMG_SCOPE_SIDE, IMG_SCOPE_SIDE, mem, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    (void)hwnd;
}

// Frames dragged within the album list view: the focused frame and the selected ones move
// together to the place of the cell they were dropped on.
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_mouse_loop.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include <algorithm>

using namespace abm_mouse;

namespace {

bool InSelection(const ABM_WND *a, int n)
{
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] == n) return true;
    return false;
}

int EmptyRun(const ABM_WND *a, int from, int to, int step)
{
    int n = 0;
    for (int k = from; step > 0 ? k <= to : k >= to; k += step) {
        if (HasFrameImage(a, k)) break;
        ++n;
    }
    return n;
}

} // namespace

int MoveSelectedListFrames(HWND owner, ABM_WND *a, int t, int *pbGrew)
{
    if (pbGrew) *pbGrew = 0;
    if (!a || !a->lpFrame || t < 0 || t >= a->nNum) return a ? a->nFocus : -1;
    const int F = a->nFocus;
    if (!a->lpSelFrame || a->nSelFrame <= 0) {
        MoveFrame(a, F, t);
        return t;
    }
    const int c = a->nSelFrame;
    int lo = F, hi = F;
    for (int i = 0; i < c; ++i) lo = std::min(lo, a->lpSelFrame[i]), hi = std::max(hi, a->lpSelFrame[i]);
    if (t >= lo && t <= hi) return F;
    if (t > hi) {
        // Room for every moved frame from t on: the empty frames at the end and at t, the album
        // grown by the rest, the pictures from t on moved back by what is still missing.
        int atEnd = EmptyRun(a, a->nNum - 1, t, -1);
        bool allEmpty = atEnd == a->nNum - t;
        int atTarget = allEmpty ? atEnd : EmptyRun(a, t, a->nNum - 1, 1);
        int room = allEmpty ? atEnd : atEnd + atTarget;
        if (room < c + 1) {
            int before = a->nNum;
            if (!SetAbmFrameCount(owner, a, a->nNum + (c + 1 - room), 0) || a->nNum <= before) return F;
            if (pbGrew) *pbGrew = 1;
        }
        if (atTarget < c + 1) {
            int d = c + 1 - atTarget;
            for (int n = a->nNum - 1; n >= t; --n)
                if (HasFrameImage(a, n) && n + d < a->nNum) MoveFrame(a, n, n + d);
        }
    }
    int i = t, newFocus = F;
    for (int n = lo; n <= hi; ++n) {
        if (n != F && !InSelection(a, n)) continue;
        MoveFrame(a, n, i);
        if (n == F) newFocus = i;
        ++i;
    }
    return newFocus;
}

namespace {

void SetCursorOf(int cur, LPCWSTR fallback) { SetCursor(ProgramCursor(cur, fallback)); }

// The frame of the list cell under the screen point, or -1.
int CellFrameAt(ABM_WND *a, POINT screen)
{
    HWND h = WindowFromPoint(screen);
    const ABM_VIEW *v = GetAbmView(a);
    return v && h && GetParent(h) == v->hListPane ? FindThumbFrame(a, h) : -1;
}

} // namespace

int GetListEdgeZone(const RECT &r, int bar, POINT pt)
{
    if (pt.x <= r.left || pt.x >= r.right - bar) return 0;
    if (pt.y > r.top && pt.y < r.top + 32) return -1;
    if (pt.y > r.bottom - 32 && pt.y < r.bottom) return 1;
    return 0;
}

int GetListAutoScrollPos(int zone, DWORD ms, int pos, int range)
{
    // The two speeds meet at 3000 ms, where neither holds: that pass stands still.
    int step = ms > 3000 ? 100 : ms > 1000 && ms < 3000 ? 10 : 0;
    if (!zone || !step) return pos;
    pos += zone * step;
    return pos < 0 ? 0 : pos > range ? range : pos;
}

namespace {

// One auto-scroll pass of a cell drag at the screen point; *since is when the pointer entered
// a zone (0 outside them).
void AutoScrollList(ABM_WND *a, POINT screen, DWORD *since)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !v->hListPane) return;
    RECT wr, cr;
    GetWindowRect(v->hListPane, &wr);
    GetClientRect(v->hListPane, &cr);
    int bar = (wr.right - wr.left) - cr.right;
    if (bar < 0 || bar > 10000) bar = 0;
    int zone = GetListEdgeZone(wr, bar, screen);
    if (!zone) return void(*since = 0);
    DWORD now = GetTickCount();
    if (!*since) *since = now ? now : 1;
    if (now - *since <= 1000) return;
    int pos = GetListAutoScrollPos(zone, now - *since, v->nListScroll, v->nListRange);
    Sleep(100);
    SendMessageW(v->hListPane, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
    UpdateWindow(v->hListPane);
}

} // namespace

void DragListThumbsOut(ABM_WND *a) { StartFrameDragOut(a, 0); }

void TrackListCellPress(ABM_WND *a, HWND cell, int k, POINT press)
{
    if (!GetAbmView(a)) return;
    POINT p = press;
    Step s;
    bool dragging = false;
    {
        Capture cap(cell);
        while ((s = NextMouse(cell, &p)) == Step::Move) {
            int dx = p.x - press.x, dy = p.y - press.y;
            if (dx * dx + dy * dy > 16) {
                dragging = true;
                break;
            }
        }
        if (!dragging) {
            if (s != Step::Up) return;  // a lost capture is no click
            bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
            if (shift || ctrl) ChangeAbmSelection(cell, a, k, shift, ctrl);
            else ClearAbmSelection(a);
            if (k != a->nFocus && !HasAbmMultiSelection(a)) FocusListFrame(a, k);
        }
    }
    if (!dragging) {
        UpdateAbmListStatus(a);
        SetFocus(cell);
        RedrawListThumbMarks(a);
        return;
    }
    if (!HasFrameImage(a, k)) {
        SetFocus(cell);
        return;
    }
    if (k != a->nFocus && !HasAbmMultiSelection(a)) {
        FocusListFrame(a, k);
        SetFocus(cell);
    }
    HWND list = a->hWnd;
    bool several = HasAbmMultiSelection(a) != 0;
    int moved = -1;
    bool out = false;
    {
        Capture cap(cell);
        RECT lr;
        GetWindowRect(list, &lr);
        DWORD since = 0;
        for (;;) {
            // Keys pressed while frames are dragged do nothing, then or after.
            for (MSG key; PeekMessageW(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);) {
            }
            s = NextMouse(cell, &p, 100);
            if (s == Step::Lost) break;
            POINT screen = p;
            if (s == Step::Idle) GetCursorPos(&screen);
            else ClientToScreen(cell, &screen);
            AutoScrollList(a, screen, &since);
            if (s == Step::Idle) continue;
            int target = CellFrameAt(a, screen);
            if (s == Step::Move && !PtInRect(&lr, screen)) {
                out = true;  // out of the list window: the frames leave as files
                break;
            }
            if (s == Step::Move) {
                // In viewer mode the frames are copied, not moved.
                if (target >= 0)
                    SetCursorOf(g.bViewer ? (several ? CUR_DRAGCOPY2 : CUR_DRAGCOPY) : (several ? CUR_DRAGMOVE2 : CUR_DRAGMOVE),
                                IDC_ARROW);
                else SetCursor(LoadCursorW(nullptr, IDC_NO));
                continue;
            }
            // Released: onto a cell the frames move there; anywhere else the drag ends.
            if (target >= 0) {
                int grew = 0;
                moved = MoveSelectedListFrames(list, a, target, &grew);
                if (grew && GetAbmView(a)) {
                    // The new cells, and the list shown at its end, where the frames went.
                    CreateThumbWindows(a);
                    ABM_VIEW *v = GetAbmView(a);
                    if (v->hListPane) {
                        SendMessageW(v->hListPane, WM_SIZE, 0, 0);
                        SendMessageW(v->hListPane, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, v->nListRange), 0);
                    }
                }
            }
            break;
        }
    }
    if (out) {
        SetCursorOf(CUR_DRAGCOPY, IDC_ARROW);
        DragListThumbsOut(a);
        // The frames a drop moved away leave the list: its cells are laid out again.
        if (ABM_VIEW *v = GetAbmView(a); v && v->hListPane) PostMessageW(v->hListPane, WM_SIZE, 0, 0);
        return;
    }
    if (moved >= 0 && GetAbmView(a)) {
        a->nFocus = moved;
        ClearAbmSelection(a);
        UpdateAbmListStatus(a);
        PostMessageW(GetAbmView(a)->hListPane, WM_SIZE, 0, 0);
        RedrawListThumbMarks(a);
    }
}

// Caption buttons: created in a fixed order, placed from the right edge leftwards.
#include "main/startup/window_kinds.h"
#include "main/albumwindow/album_buttons.h"
#include "main/design/album_skin.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/startup/ui_hooks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <algorithm>

namespace {

struct ButtonRow {
    int nId;
    int nSlot;  // index into ABM_VIEW::hButton
};
// Creation order.
constexpr ButtonRow kButtons[] = {
    {IDC_ABM_PRINT, 0}, {IDC_ABM_SETTING, 1}, {IDC_ABM_FIXFRAME, 2}, {IDC_ABM_INFOVIEW, 3},
    {IDC_ABM_LISTVIEW, 4}, {IDC_ABM_MINIMIZE, 5}, {IDC_ABM_CLOSE, 6},
};

WNDPROC g_buttonProc[ABM_BUTTON_COUNT];

int SlotOf(int nId)
{
    for (const ButtonRow &b : kButtons)
        if (b.nId == nId) return b.nSlot;
    return -1;
}

bool Wanted(const ABM_WND *a, int nId)
{
    bool printable = a->nAbmKind == 0 && !IsDeletedImageAlbum(a);
    switch (nId) {
    case IDC_ABM_CLOSE:
    case IDC_ABM_MINIMIZE: return true;
    case IDC_ABM_INFOVIEW: return g.bks.nPlanFlag != 4;
    case IDC_ABM_PRINT: return printable;
    case IDC_ABM_SETTING: return printable && !g.bViewer;
    case IDC_ABM_FIXFRAME: return printable && !g.bViewer && g.set.AbmLayout;
    case IDC_ABM_LISTVIEW: return !g.bViewer;
    }
    return false;
}

HWND Button(const ABM_WND *a, int nId)
{
    const ABM_VIEW *v = GetAbmView(a);
    int s = SlotOf(nId);
    return v && s >= 0 ? v->hButton[s] : nullptr;
}

LRESULT CALLBACK AbmButtonSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    int s = SlotOf(int(GetWindowLongW(hwnd, GWL_ID)));
    if (s < 0 || !g_buttonProc[s]) return 0;
    if (msg == WM_ERASEBKGND) return 0;
    return CallWindowProcW(g_buttonProc[s], hwnd, msg, wp, lp);
}

int Side(const ABM_WND *a) { return GetPageAreaTop(a) * 3 / 5; }
int WindowWidth(const ABM_WND *a)
{
    RECT rc{};
    if (a->hWnd) GetWindowRect(a->hWnd, &rc);
    return rc.right - rc.left;
}

// The x of the button k places from the right edge (k = 1 is the rightmost).
int PlaceLeft(int w, int s, int k) { return w - k * s - (2 * k + 2); }

void Place(const ABM_WND *a, int nId, int k)
{
    HWND h = Button(a, nId);
    if (!h) return;
    int s = Side(a), w = WindowWidth(a);
    MoveWindow(h, PlaceLeft(w, s, k), 4, s, s, TRUE);
}

// The place of each button counted from the right edge, by which buttons exist (`has` answers
// for a button id).
template <class Has> int ButtonPlaceBy(const ABM_WND *a, int nId, Has has)
{
    const bool info = has(IDC_ABM_INFOVIEW), print = has(IDC_ABM_PRINT);
    const int kPrint = info ? 4 : 3;
    switch (nId) {
    case IDC_ABM_CLOSE: return 1;
    case IDC_ABM_MINIMIZE: return 2;
    case IDC_ABM_INFOVIEW: return 3;
    case IDC_ABM_PRINT: return kPrint;
    case IDC_ABM_SETTING: return kPrint + 1;
    case IDC_ABM_FIXFRAME: return kPrint + 2;
    case IDC_ABM_LISTVIEW:
        if (print) {
            if (has(IDC_ABM_FIXFRAME)) return kPrint + 3;
            if (has(IDC_ABM_SETTING)) return kPrint + 2;
            return kPrint + 1;
        }
        if (IsDeletedImageAlbum(a)) return info ? 4 : 3;
        return info ? 6 : 5;
    }
    return 0;
}

int ButtonPlace(const ABM_WND *a, int nId)
{
    return ButtonPlaceBy(a, nId, [a](int id) { return Button(a, id) != nullptr; });
}

} // namespace

namespace {

int IsAbmButtonWindow(HWND hwnd)
{
    return IsAbmMinimizeButton(hwnd) || IsAbmFixFrameButton(hwnd) || IsAbmCloseButton(hwnd) ||
           IsAbmSettingButton(hwnd) || IsAbmInfoViewButton(hwnd) || IsAbmSpareButton(hwnd) || IsAbmPrintButton(hwnd) ||
           IsAbmListViewButton(hwnd);
}

}  // namespace

void CreateAbmButtons(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!a->hWnd || !v) return;
    AddProgramWindowTest(IsAbmButtonWindow);
    // Each button is made at the place it has once every wanted one exists, which saves a move
    // of each (a window message round under Wine). Only when one was there before or one could
    // not be made do the places have to be worked out again from those that exist.
    bool placed = true;
    for (const ButtonRow &b : kButtons) placed &= !v->hButton[b.nSlot];
    const int s = Side(a), w = WindowWidth(a);
    for (const ButtonRow &b : kButtons) {
        if (!Wanted(a, b.nId) || v->hButton[b.nSlot]) continue;
        const int k = ButtonPlaceBy(a, b.nId, [a](int id) { return Wanted(a, id); });
        HWND h = CreateWindowExW(WS_EX_LEFT, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                 placed ? PlaceLeft(w, s, k) : 0, placed ? 4 : 0, placed ? s : 0, placed ? s : 0, a->hWnd,
                                 (HMENU)(INT_PTR)b.nId, g.hInst, nullptr);
        if (!h) {
            placed = false;
            continue;
        }
        v->hButton[b.nSlot] = h;
        if (ProgramCursor(CUR_HAND)) SetClassLongPtrW(h, GCLP_HCURSOR, (LONG_PTR)ProgramCursor(CUR_HAND));
        WNDPROC old = (WNDPROC)SetWindowLongPtrW(h, GWLP_WNDPROC, (LONG_PTR)AbmButtonSubclassProc);
        if (old != AbmButtonSubclassProc) g_buttonProc[b.nSlot] = old;
    }
    if (!placed) MoveAbmButtons(a);
}

void MoveAbmButtons(ABM_WND *a)
{
    for (const ButtonRow &b : kButtons) Place(a, b.nId, ButtonPlace(a, b.nId));
}

// The left edge of the leftmost button the window has: the title runs up to it, not under the
// buttons further left than the print button.
int GetAbmButtonRowLeft(const ABM_WND *a)
{
    int w = WindowWidth(a), s = Side(a);
    if (!w) w = GetPageWidth(a);
    int left = w;
    for (const ButtonRow &b : kButtons) {
        const int k = ButtonPlace(a, b.nId);
        if (k > 0 && Button(a, b.nId)) left = std::min(left, PlaceLeft(w, s, k));
    }
    return left;
}

namespace {

struct ButtonPictures {
    const void *faces = nullptr, *signs = nullptr;
    int h = 0, side = 0;  // a face's side (the strip's height), a sign's (half the grid's height)
};

// The album skin's faces and signs (the skin owns them).
ButtonPictures Pictures()
{
    const ABM_SKIN &skin = GetAlbumSkin();
    ButtonPictures b;
    b.faces = skin.lpWndButtons;
    b.signs = skin.lpAltButtons;
    b.h = int(skin.szWndButtonCell.cy);
    b.side = int(skin.szAltButtonCell.cy);
    return b;
}

// The sign's cell (column, row) of a button laid on the blank face; false for close and
// minimise, which have faces of their own.
bool SignCell(const ABM_WND *a, int nId, int *c, int *r)
{
    *r = 0;
    switch (nId) {
    case IDC_ABM_SETTING: *c = 1; return true;
    case IDC_ABM_FIXFRAME: *c = 0, *r = a && a->FixThumb ? 0 : 1; return true;
    case IDC_ABM_PRINT:
    case IDC_ABM_SPARE: *c = 3; return true;
    case IDC_ABM_LISTVIEW: *c = 4; return true;
    case IDC_ABM_INFOVIEW: *c = a && a->XmlView ? 6 : 5; return true;
    }
    return false;
}

} // namespace

void DrawAbmButton(HWND hwnd, int nId, const DRAWITEMSTRUCT *dis)
{
    if (!IsAlbumWindow(hwnd) || !dis || (SlotOf(nId) < 0 && nId != IDC_ABM_SPARE)) return;
    ABM_WND *a = nullptr;
    GetAbmWndFromHwnd(hwnd, &a);
    const ButtonPictures p = Pictures();
    const RECT &rc = dis->rcItem;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top, H = p.h, A = p.side;
    if (!p.faces || H <= 0 || w <= 0 || h <= 0) return;
    HDC mem = CreateCompatibleDC(dis->hDC);
    HBITMAP bm = mem ? CreateCompatibleBitmap(dis->hDC, H, H) : nullptr;
    if (!bm) {
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ old = SelectObject(mem, bm);
    int c = 0, r = 0;
    const bool signed_ = SignCell(a, nId, &c, &r);
    // The face: close and minimise have their own cells, the others the blank one (6) with
    // their sign laid on it, its red showing the face.
    const int face = (signed_ ? 6 : nId == IDC_ABM_CLOSE ? 0 : 1) * H;
    MyDibBlt(mem, 0, 0, H, H, p.faces, face, 0, H, H, 100, -1, 0);
    if (signed_ && p.signs && A > 0) MyDibBlt(mem, (H - A) / 2, (H - A) / 2, A, A, p.signs, c * A, r * A, A, A, 100, 0x0000FF, 0);
    SetStretchBltMode(dis->hDC, HALFTONE);
    if (dis->itemState & ODS_SELECTED) {
        // Pressed: one pixel down and right, one smaller, in a grey frame.
        StretchBlt(dis->hDC, rc.left + 1, rc.top + 1, w - 1, h - 1, mem, 0, 0, H, H, SRCCOPY);
        DrawWaku(dis->hDC, rc.left, rc.top, rc.right, rc.bottom, 1, 0x808080);
    } else {
        StretchBlt(dis->hDC, rc.left, rc.top, w, h, mem, 0, 0, H, H, SRCCOPY);
    }
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

void InvalidateAbmButtons(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    for (HWND h : v->hButton)
        if (h) InvalidateRect(h, nullptr, FALSE);
}

void ShowAbmButtons(ABM_WND *a, int bShow)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    for (HWND h : v->hButton)
        if (h) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

void DestroyAbmButtons(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    for (HWND &h : v->hButton) {
        if (h) DestroyWindow(h);
        h = nullptr;
    }
}

static int ButtonId(HWND hwnd) { return hwnd ? int(GetWindowLongW(hwnd, GWL_ID)) : 0; }
int IsAbmCloseButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_CLOSE; }
int IsAbmMinimizeButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_MINIMIZE; }
int IsAbmInfoViewButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_INFOVIEW; }
int IsAbmPrintButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_PRINT; }
int IsAbmSettingButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_SETTING; }
int IsAbmFixFrameButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_FIXFRAME; }
int IsAbmSpareButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_SPARE; }
int IsAbmListViewButton(HWND hwnd) { return ButtonId(hwnd) == IDC_ABM_LISTVIEW; }

// Caption buttons: created in a fixed order, placed from the right edge leftwards.
#include "main/startup/window_kinds.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"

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

void Place(const ABM_WND *a, int nId, int k)
{
    HWND h = Button(a, nId);
    if (!h) return;
    int s = Side(a), w = WindowWidth(a);
    MoveWindow(h, w - k * s - (2 * k + 2), 4, s, s, TRUE);
}

} // namespace

void CreateAbmButtons(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!a->hWnd || !v) return;
    for (const ButtonRow &b : kButtons) {
        if (!Wanted(a, b.nId) || v->hButton[b.nSlot]) continue;
        HWND h = CreateWindowExW(WS_EX_LEFT, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, a->hWnd,
                                 (HMENU)(INT_PTR)b.nId, g.hInst, nullptr);
        if (!h) continue;
        v->hButton[b.nSlot] = h;
        if (g.hCursor[CUR_HAND]) SetClassLongPtrW(h, GCLP_HCURSOR, (LONG_PTR)g.hCursor[CUR_HAND]);
        WNDPROC old = (WNDPROC)SetWindowLongPtrW(h, GWLP_WNDPROC, (LONG_PTR)AbmButtonSubclassProc);
        if (old != AbmButtonSubclassProc) g_buttonProc[b.nSlot] = old;
    }
    MoveAbmButtons(a);
}

void MoveAbmButtons(ABM_WND *a)
{
    bool info = Button(a, IDC_ABM_INFOVIEW) != nullptr;
    bool print = Button(a, IDC_ABM_PRINT) != nullptr;
    Place(a, IDC_ABM_CLOSE, 1);
    Place(a, IDC_ABM_MINIMIZE, 2);
    Place(a, IDC_ABM_INFOVIEW, 3);
    int kPrint = info ? 4 : 3;
    Place(a, IDC_ABM_PRINT, kPrint);
    Place(a, IDC_ABM_SETTING, kPrint + 1);
    Place(a, IDC_ABM_FIXFRAME, kPrint + 2);
    int kList;
    if (print) {
        kList = kPrint + 1;
        if (Button(a, IDC_ABM_SETTING)) kList = kPrint + 2;
        if (Button(a, IDC_ABM_FIXFRAME)) kList = kPrint + 3;
    } else if (IsDeletedImageAlbum(a)) {
        kList = info ? 4 : 3;
    } else {
        kList = info ? 6 : 5;
    }
    Place(a, IDC_ABM_LISTVIEW, kList);
}

int GetAbmButtonRowLeft(const ABM_WND *a)
{
    int w = WindowWidth(a), s = Side(a);
    if (!w) w = GetPageWidth(a);
    if (Button(a, IDC_ABM_PRINT)) return w - 4 * s - 10;
    if (Button(a, IDC_ABM_FIXFRAME)) return w - 6 * s - 14;
    if (Button(a, IDC_ABM_SETTING)) return w - 5 * s - 12;
    if (Button(a, IDC_ABM_INFOVIEW)) return w - 3 * s - 8;
    if (Button(a, IDC_ABM_MINIMIZE)) return w - 2 * s - 6;
    if (Button(a, IDC_ABM_CLOSE)) return w - s - 4;
    if (Button(a, IDC_ABM_LISTVIEW)) return w - 7 * s - 16;
    return w;
}

// The faces are drawn from plain shapes: the album skin's button pictures are not part of
// this build's resources.
void DrawAbmButton(HWND hwnd, int nId, const DRAWITEMSTRUCT *dis)
{
    if (!IsAlbumWindow(hwnd) || SlotOf(nId) < 0 || !dis) return;
    RECT rc = dis->rcItem;
    HDC dc = dis->hDC;
    bool pressed = (dis->itemState & ODS_SELECTED) != 0;
    if (pressed) OffsetRect(&rc, 1, 1);
    HBRUSH face = CreateSolidBrush(RGB(226, 218, 200));
    FillRect(dc, &rc, face);
    DeleteObject(face);
    FrameRect(dc, &rc, (HBRUSH)GetStockObject(GRAY_BRUSH));
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int m = w / 4;
    HPEN pen = CreatePen(PS_SOLID, w > 20 ? 2 : 1, RGB(70, 60, 50));
    HGDIOBJ old = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int l = rc.left + m, t = rc.top + m, r = rc.right - m, b = rc.bottom - m;
    switch (nId) {
    case IDC_ABM_CLOSE:
        MoveToEx(dc, l, t, nullptr), LineTo(dc, r, b);
        MoveToEx(dc, r, t, nullptr), LineTo(dc, l, b);
        break;
    case IDC_ABM_MINIMIZE: MoveToEx(dc, l, b, nullptr), LineTo(dc, r, b); break;
    case IDC_ABM_LISTVIEW:
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                int cx = l + x * (r - l) / 2, cy = t + y * (b - t) / 2;
                Rectangle(dc, cx, cy, cx + (r - l) / 2 - 1, cy + (b - t) / 2 - 1);
            }
        break;
    case IDC_ABM_PRINT:
        Rectangle(dc, l, t + h / 8, r, b);
        MoveToEx(dc, l + 2, t + h / 4, nullptr), LineTo(dc, r - 2, t + h / 4);
        break;
    case IDC_ABM_SETTING: Ellipse(dc, l, t, r, b); break;
    case IDC_ABM_FIXFRAME: Rectangle(dc, l, t, r, b); break;
    case IDC_ABM_INFOVIEW:
        MoveToEx(dc, (l + r) / 2, t, nullptr), LineTo(dc, (l + r) / 2, t + 1);
        MoveToEx(dc, (l + r) / 2, t + (b - t) / 3, nullptr), LineTo(dc, (l + r) / 2, b);
        break;
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
    if (pressed) DrawWaku(dc, dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom, 1, 0x808080);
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

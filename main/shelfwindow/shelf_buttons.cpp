// Button bar: which buttons exist, their places from the right, their faces from the skin's
// button strip and the notices overlay.
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/menus/menu_predicates.h"
#include "main/startup/globals.h"
#include "main/startup/ui_hooks.h"

namespace {

// Builds the bar's owner-drawn buttons for the current program state, subclasses them, lays them
// out from the right edge and paints their faces. The ids run without gaps; their order sets the
// place on the bar and, reversed, the cell in the skin's strip. g_shelf keeps, per id, the window
// and the procedure it had before subclassing, and an empty slot means that the bar lacks that
// button. No window is made while a button is left, so a change of state needs DestroyBksButtons
// first.
enum : int {
    BTN_EXIT = 10820, BTN_MINIMIZE, BTN_INFO, BTN_MANUAL, BTN_SETTING, BTN_DELIVOUT, BTN_BACKUP, BTN_ZEDIR, BTN_SELECT
};

// Ids without a case of their own exist in each state. With the viewer on and a single bookshelf,
// only BTN_SETTING, BTN_ZEDIR, BTN_MINIMIZE and BTN_EXIT remain.
bool Exists(int id)
{
    bool viewer = g.bViewer != 0;
    switch (id) {
    case BTN_INFO: return !viewer && g.bDataWritable;
    case BTN_MANUAL: return !viewer;
    case BTN_DELIVOUT: {
        int p = g.bks.nPlanFlag;
        return !viewer && !g.bks.bBrowsing && p != 0 && p != 9 && p != 76 && IsChecklistStandard(p);
    }
    case BTN_BACKUP: return !viewer && g.nAbm > 0 && !g.bks.bBrowsing;
    case BTN_SELECT: return (!viewer || g.bks.nNum > 1) && g.bDataWritable;
    default: return true;
    }
}

HWND &Button(int id) { return g_shelf.hwndButton[id - BKS_FIRST_BUTTON]; }

LRESULT CALLBACK BksButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    int id = GetDlgCtrlID(hwnd);
    if (id < BKS_FIRST_BUTTON || id >= BKS_FIRST_BUTTON + BKS_BUTTON_COUNT) return 0;
    // DrawBksButton covers the whole face, so erasing first would only flicker.
    if (msg == WM_ERASEBKGND) return 0;
    return CallWindowProcW(g_shelf.pfnButtonProc[id - BKS_FIRST_BUTTON], hwnd, msg, wp, lp);
}

int ButtonIdOf(HWND hwnd)
{
    // Empty slots hold null, so a null handle would otherwise match the first of them.
    if (!hwnd) return 0;
    for (int i = 0; i < BKS_BUTTON_COUNT; ++i)
        if (g_shelf.hwndButton[i] == hwnd) return BKS_FIRST_BUTTON + i;
    return 0;
}

} // namespace

// ids must have room for BKS_BUTTON_COUNT entries. The order is that of creation, not of place,
// which LayoutBksButtons takes from the ids.
int GetBksButtonIds(int *ids)
{
    static const int kOrder[] = {BTN_SELECT, BTN_INFO, BTN_MANUAL, BTN_BACKUP, BTN_DELIVOUT,
                                 BTN_SETTING, BTN_ZEDIR, BTN_MINIMIZE, BTN_EXIT};
    int n = 0;
    for (int id : kOrder) {
        if ((id == BTN_MANUAL || id == BTN_BACKUP || id == BTN_DELIVOUT) && g.bViewer) continue;
        if (Exists(id)) ids[n++] = id;
    }
    return n;
}

namespace {

int IsBksButtonWindow(HWND hwnd)
{
    return IsBksSelectButton(hwnd) || IsBksInfoButton(hwnd) || IsBksExitButton(hwnd) || IsBksMinimizeButton(hwnd) ||
           IsBksSettingButton(hwnd) || IsBksManualButton(hwnd) || IsBksDelivOutButton(hwnd) ||
           IsBksBackupButton(hwnd) || IsBksZedirInfoButton(hwnd);
}

}  // namespace

void CreateBksButtons()
{
    if (!g.hwndMain || !IsWindow(g.hwndMain)) return;
    AddProgramWindowTest(IsBksButtonWindow);
    for (HWND h : g_shelf.hwndButton)
        if (h) return;
    int ids[BKS_BUTTON_COUNT];
    int n = GetBksButtonIds(ids);
    for (int i = 0; i < n; ++i) {
        HWND b = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, g.hwndMain,
                                 HMENU(INT_PTR(ids[i])), g.hInst, nullptr);
        // A button that could not be made keeps its slot empty, and the layout leaves no gap for
        // it.
        if (!b) continue;
        if (ProgramCursor(CUR_HAND)) SetClassLongPtrW(b, GCLP_HCURSOR, LONG_PTR(ProgramCursor(CUR_HAND)));
        Button(ids[i]) = b;
        g_shelf.pfnButtonProc[ids[i] - BKS_FIRST_BUTTON] =
            WNDPROC(SetWindowLongPtrW(b, GWLP_WNDPROC, LONG_PTR(BksButtonProc)));
    }
    LayoutBksButtons();
}

void LayoutBksButtons()
{
    if (!g.hwndMain) return;
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    int s = Dpi96(32), right = rc.right - Dpi96(19), top = Dpi96(6);
    // With unscaled sizes and a client width of 1000, the exit button starts at x 949 and the next
    // one at 914.
    for (int id = BTN_EXIT; id <= BTN_SELECT; ++id) {
        HWND b = Button(id);
        if (!b) continue;
        MoveWindow(b, right - s, top, s, s, TRUE);
        right -= s + Dpi96(3);
    }
}

void ShowBksButtons(BOOL bShow)
{
    for (HWND b : g_shelf.hwndButton)
        if (b) ShowWindow(b, bShow ? SW_SHOWNA : SW_HIDE);
}

void DestroyBksButtons()
{
    for (int i = 0; i < BKS_BUTTON_COUNT; ++i) {
        // DestroyWindow still sends messages through BksButtonProc, so the former procedure is
        // cleared only afterwards.
        if (g_shelf.hwndButton[i]) DestroyWindow(g_shelf.hwndButton[i]);
        g_shelf.hwndButton[i] = nullptr;
        g_shelf.pfnButtonProc[i] = nullptr;
    }
}

void DrawBksButton(int id, const DRAWITEMSTRUCT *dis)
{
    if (id < BTN_EXIT || id > BTN_SELECT || !dis) return;
    const RECT &r = dis->rcItem;
    int w = r.right - r.left, h = r.bottom - r.top, s = Dpi96(32);
    bool pressed = (dis->itemState & ODS_SELECTED) != 0;
    HDC mem = CreateCompatibleDC(dis->hDC);
    HBITMAP bm = CreateCompatibleBitmap(dis->hDC, w, h);
    HGDIOBJ ob = SelectObject(mem, bm);
    HDC src = CreateCompatibleDC(dis->hDC);
    HGDIOBJ os = SelectObject(src, g_shelf.hbmQbtn);
    // The strip runs against the ids: BTN_SELECT is cell 0 and BTN_EXIT cell 8, at x 256 when s is
    // 32.
    int cell = (BTN_SELECT - id) * s;
    RECT all = {0, 0, w, h};
    // A pressed face is drawn one pixel to the right and down; this gray then shows along its top
    // and left edges.
    FillRect(mem, &all, HBRUSH(GetStockObject(GRAY_BRUSH)));
    if (pressed)
        StretchBlt(mem, 1, 1, w - 1, h - 1, src, cell, 0, s - 1, s - 1, SRCCOPY);
    else
        StretchBlt(mem, 0, 0, w, h, src, cell, 0, s, s, SRCCOPY);
    if (id == BTN_INFO && g_shelf.hbmInfo) {
        // The overlay bitmap holds its states one below another. A count of 0 takes row 0, odd
        // counts row 1 and even ones row 2, so a running count alternates between the last two.
        int blink = g_shelf.nNoticeBlink, state = blink == 0 ? 0 : (blink % 2 == 0 ? 2 : 1);
        SelectObject(src, g_shelf.hbmInfo);
        int d = pressed ? 1 : 0;
        TransparentBlt(mem, d, d, w - d, h - d, src, 0, state * g_shelf.nInfoH, g_shelf.nInfoW - d, g_shelf.nInfoH - d,
                       RGB(128, 128, 128));
    }
    BitBlt(dis->hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
    // The skin's bitmaps outlive this call and must leave the DC, since a bitmap can be selected
    // into only one at a time. In the same way bm is deselected before it is deleted.
    SelectObject(src, os);
    DeleteDC(src);
    SelectObject(mem, ob);
    DeleteObject(bm);
    DeleteDC(mem);
}

// These tests are false for null and, once the bar is destroyed, for the old handles too, since
// the slots are empty.
int IsBksExitButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_EXIT; }
int IsBksMinimizeButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_MINIMIZE; }
int IsBksInfoButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_INFO; }
int IsBksManualButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_MANUAL; }
int IsBksSettingButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_SETTING; }
int IsBksDelivOutButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_DELIVOUT; }
int IsBksBackupButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_BACKUP; }
int IsBksZedirInfoButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_ZEDIR; }
int IsBksSelectButton(HWND hwnd) { return ButtonIdOf(hwnd) == BTN_SELECT; }

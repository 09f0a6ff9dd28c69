// The command sheet: three groups of buttons around preview tiles of what they act on. It never
// runs a command: a button lists the candidates that the built menu holds and the chosen one is
// posted to the owner as WM_COMMAND.
#include "main/menus/menu_sheet.h"
#include "main/menus/command_sheet.h"
#include "main/menus/design_pack.h"
#include "main/menus/menu_items.h"
#include "main/entry/balloon_help.h"
#include "main/entry/modal_loop.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_wnd.h"
#include "main/entry/window_image.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <commctrl.h>

namespace {

const wchar_t kSheetClass[] = L"TAVR_MENUSHEET_WND";
const wchar_t kTipClass[] = L"TAVR_MENUSHEETTXT_WND";
constexpr int kCloseId = 100, kHelpId = 101;

struct TILE {
    int id;       // SHEET_BKS, SHEET_ABM, SHEET_FRAME
    int box;      // 0 back, 1 middle, 2 front
    bool active;
    HBITMAP hbm;  // 2 x the picture's height: plain above, paler below
    SIZE size;
    HWND source;  // the window the picture shows
    bool marked;  // with the selection marked
};

struct SHEET_STATE {
    HWND hwnd, hwndTip;
    POPUP_MENU_REQUEST req;
    SHEET_CONTEXT ctx;
    TILE tiles[2];
    int nTiles;
    int visible[SHEET_BUTTON_COUNT];
    RECT slot[SHEET_BUTTON_COUNT];  // current places, scaled
    int titles[3];
    int highlighted;  // button index, -1 none
    HBITMAP hbmBack, hbmBtns;
    HFONT fontTip, fontCaption, fontTitle;
    const wchar_t *tip;
    bool listOpen;
    bool strip;   // the small form inside the balloon help window
    int widest;   // the most buttons one group showed while this sheet was open
};
SHEET_STATE s;
SHEET_CONTEXT s_nextCtx;
int s_postedTarget;  // the active tile when the last command was posted

int Scale(int v) { return MulDiv(v, g.nDpi > 0 ? g.nDpi : 96, 96); }
RECT ScaleRect(int l, int t, int r, int b) { return {Scale(l), Scale(t), Scale(r), Scale(b)}; }

int ActiveTarget()
{
    for (int i = 0; i < s.nTiles; i++)
        if (s.tiles[i].active) return s.tiles[i].id;
    return SHEET_ABM;
}

int IndexOf(int group, int order)
{
    int k = order;
    for (int gi = 1; gi < group; gi++) k += kSheetGroupSize[gi - 1];
    return k;
}

// The strip's edge of a small icon, in pixels.
int StripCell() { return Scale(g.set.siconw > 0 ? g.set.siconw : 32); }

RECT SlotRect(int group, int j)
{
    if (s.strip) {
        const int c = StripCell();
        return RECT{c * j, c * (group - 1) + 1, c * (j + 1), c * group + 1};
    }
    if (group == 1) {
        if (j == 14) return ScaleRect(16, 528, 80, 592);
        int r = j / 2, x = j % 2 ? 82 : 16;
        return ScaleRect(x, 66 + 66 * r, x + 64, 130 + 66 * r);
    }
    if (group == 2) {
        int r = j / 2, x = j % 2 ? 620 : 554;
        return ScaleRect(x, 66 + 66 * r, x + 64, 130 + 66 * r);
    }
    if (j >= 12) return RECT{};
    return ScaleRect(14 + 64 * j, 466, 78 + 64 * j, 530);
}

// Visible buttons take the slots of their group in table order.
void Layout()
{
    for (int group = 1; group <= SHEET_GROUPS; group++) {
        int j = 0;
        for (int order = 0; order < kSheetGroupSize[group - 1]; order++) {
            int k = IndexOf(group, order);
            s.slot[k] = s.visible[k] ? SlotRect(group, j++) : RECT{};
        }
        if (j > s.widest) s.widest = j;
    }
    s.slot[SHEET_BUTTON_COUNT - 1] = s.strip ? RECT{} : ScaleRect(321, 42, 385, 106);
}

void Filter()
{
    int keep[SHEET_BUTTON_COUNT];
    memcpy(keep, s.visible, sizeof keep);
    FilterMenuSheetButtons(s.req.hMenu, s.ctx, ActiveTarget(), s.strip ? 1 : 0, s.visible, keep);
    SheetGroupTitles(s.ctx, ActiveTarget(), s.titles);
    Layout();
    if (s.hwnd) InvalidateRect(s.hwnd, nullptr, FALSE);
}

RECT TileRect(const TILE &t)
{
    static constexpr POINT kBox[3] = {{218, 200}, {253, 165}, {288, 130}};
    RECT box = ScaleRect(kBox[t.box].x, kBox[t.box].y, kBox[t.box].x + 200, kBox[t.box].y + 200);
    int cx = t.size.cx, cy = t.size.cy;
    int l = (box.left + box.right - cx) / 2, tp = (box.top + box.bottom - cy) / 2;
    return {l, tp, l + cx, tp + cy};
}

// What a tile shows: the window drawn by its own painting (not a copy of the screen, which a
// window that only paints on WM_PAINT leaves black), fitted into the tile's square, plain above
// and paler below. bMark keeps the selection bright and darkens the rest.
void MakeTilePicture(TILE &t, HWND source, bool bMark)
{
    const SIZE want = {Scale(200), Scale(200)};
    // An image window's tile is its current picture itself, not the window around it.
    IMG_WND *rec = nullptr;
    const bool picture = s.ctx.nOwnerKind == 2 && FindImageWndRec(source, &rec) && rec;
    void *shot = picture ? GetImageWndDibCopy(rec) : CreateWindowImage(source, &want, bMark ? 1 : 0);
    if (!shot) return;
    void *fit = GetJustifyedDib(shot, want.cx, want.cy, 1, 1, 0);
    FreePtr(&shot);
    int w = 0, h = 0;
    if (!fit || !GetDibSize(fit, &w, &h) || w <= 0 || h <= 0) {
        FreePtr(&fit);
        return;
    }
    HDC screen = GetDC(nullptr);
    HDC out = CreateCompatibleDC(screen);
    t.size = {w, h};
    t.hbm = CreateCompatibleBitmap(screen, w, h * 2);
    HGDIOBJ old = SelectObject(out, t.hbm);
    RECT all = {0, 0, w, h * 2};
    FillRect(out, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    StretchDibBlt(out, 0, 0, w, h, fit, 0, 0, w, h);
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 217, 0};
    GdiAlphaBlend(out, 0, h, w, h, out, 0, 0, w, h, bf);
    SelectObject(out, old);
    DeleteDC(out);
    ReleaseDC(nullptr, screen);
    FreePtr(&fit);
}

// The album window of the bookshelf's focused album, none while it is closed.
HWND FocusedAlbumWindow()
{
    const ABM_WND *albums = static_cast<const ABM_WND *>(g.lpAbm);
    const int n = g.bks.nFocusAbm;
    if (!albums || n < 0 || n >= g.nAbm) return nullptr;
    HWND w = albums[n].hWnd;
    return w && IsWindow(w) ? w : nullptr;
}

void BuildTiles()
{
    s.nTiles = 0;
    HWND owner = s.req.hwndOwner;
    // The bookshelf tile shows the shelf, an album tile the album window (or, on the shelf, the
    // shelf with the chosen albums marked), a frame tile the album window with its selection.
    auto add = [&](int id, int box, bool active) {
        TILE &t = s.tiles[s.nTiles++];
        t = TILE{id, box, active, nullptr, {}};
        HWND source = owner;
        bool mark = (id == SHEET_ABM && s.ctx.nOwnerKind == 0) || (id == SHEET_FRAME && s.ctx.nOwnerKind == 1);
        // The shelf's focused album with its window open shows that window as it is.
        if (id == SHEET_ABM && s.ctx.nOwnerKind == 0)
            if (HWND album = FocusedAlbumWindow()) source = album, mark = false;
        t.source = source;
        t.marked = mark;
        if (!s.strip) MakeTilePicture(t, source, mark);  // the strip shows no pictures
    };
    switch (s.ctx.nOwnerKind) {
    case 0:
        // Several albums, or the albums of a BOX: they alone are the target.
        if (s.ctx.shelfMulti || (s.ctx.focusedBox && s.ctx.shelfTarget)) add(SHEET_ABM, 1, true);
        else if (s.ctx.shelfTarget) add(SHEET_BKS, 0, false), add(SHEET_ABM, 2, true);
        else add(SHEET_BKS, 1, true);
        break;
    case 1:
        if (s.ctx.abmMulti) add(SHEET_FRAME, 1, true);
        else if (s.ctx.albumTarget) add(SHEET_ABM, 0, false), add(SHEET_FRAME, 2, true);
        else add(SHEET_ABM, 1, true);
        break;
    default: add(SHEET_FRAME, 1, true); break;
    }
}

void FreeTiles()
{
    for (TILE &t : s.tiles) {
        if (t.hbm) DeleteObject(t.hbm);
        t.hbm = nullptr;
    }
    s.nTiles = 0;
}

void DrawBitmap(HDC dc, HBITMAP bm, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    if (!bm) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bm);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, x, y, w, h, mem, sx, sy, sw, sh, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawButton(HDC dc, int k)
{
    if (!s.visible[k] || IsRectEmpty(&s.slot[k])) return;
    const RECT &r = s.slot[k];
    if (s.strip) {
        const int n = g.set.siconw > 0 ? g.set.siconw : 32;
        DrawBitmap(dc, GetMenuSheetSmallIcon(k), r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, n, n);
        return;
    }
    DrawBitmap(dc, GetMenuSheetIcon(k), r.left, r.top, r.right - r.left, r.bottom - r.top, 0,
               s.highlighted == k ? 0 : 64, 64, 64);
}

// The strip's ground: the colour at the top-left corner of the first shown button of the third
// group, with a black line along the top.
void PaintStrip(HDC dc, const RECT &client)
{
    COLORREF ground = RGB(255, 255, 224);
    const int first3 = IndexOf(3, 0);
    for (int k = first3; k < first3 + kSheetGroupSize[2]; k++) {
        if (!s.visible[k]) continue;
        if (HBITMAP icon = GetMenuSheetIcon(k)) {
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, icon);
            COLORREF c = GetPixel(mem, 0, 0);
            if (c != CLR_INVALID) ground = c;
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        break;
    }
    HBRUSH b = CreateSolidBrush(ground);
    FillRect(dc, &client, b);
    DeleteObject(b);
    RECT line = {client.left, client.top, client.right, client.top + 1};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int k = 0; k < SHEET_BUTTON_COUNT - 1; k++) DrawButton(dc, k);
}

void DrawTile(HDC dc, const TILE &t)
{
    if (!t.hbm) return;
    RECT r = TileRect(t);
    if (t.active) {
        RECT shadow = {r.left + 8, r.top + 8, r.right + 8, r.bottom + 8};
        HBRUSH b = CreateSolidBrush(RGB(120, 120, 130));
        FillRect(dc, &shadow, b);
        DeleteObject(b);
        DrawBitmap(dc, t.hbm, r.left, r.top, t.size.cx, t.size.cy, 0, 0, t.size.cx, t.size.cy);
    } else {
        // The tile behind: its paler half, three quarters opaque over the background.
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, t.hbm);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 191, 0};
        GdiAlphaBlend(dc, r.left, r.top, t.size.cx, t.size.cy, mem, 0, t.size.cy, t.size.cx, t.size.cy, bf);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}

void Paint(HDC dc, const RECT &client)
{
    if (s.strip) return PaintStrip(dc, client);
    BITMAP bm = {};
    GetObjectW(s.hbmBack, sizeof bm, &bm);
    DrawBitmap(dc, s.hbmBack, 0, 0, Scale(bm.bmWidth), Scale(bm.bmHeight), 0, 0, bm.bmWidth, bm.bmHeight);
    (void)client;
    for (int i = 0; i < s.nTiles; i++)
        if (!s.tiles[i].active) DrawTile(dc, s.tiles[i]);
    for (int i = 0; i < s.nTiles; i++)
        if (s.tiles[i].active) DrawTile(dc, s.tiles[i]);
    for (int k = 0; k < SHEET_BUTTON_COUNT; k++) DrawButton(dc, k);

    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, s.fontCaption);
    int target = ActiveTarget();
    const wchar_t *caption = s.ctx.szCaption[target == SHEET_BKS ? 0 : target == SHEET_ABM ? 1 : 2];
    RECT cap = ScaleRect(7, 0, 586, 29);
    const UINT capFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX;
    SetTextColor(dc, RGB(0, 0, 0));
    if (target == SHEET_ABM && s.ctx.protectedCaption) {
        // A protected album's names: black one pixel right and down, then in their own green.
        RECT shadow = cap;
        OffsetRect(&shadow, 1, 1);
        DrawTextW(dc, caption, -1, &shadow, capFlags);
        SetTextColor(dc, RGB(128, 255, 0));
    }
    DrawTextW(dc, caption, -1, &cap, capFlags);
    SelectObject(dc, s.fontTitle);
    SetTextColor(dc, RGB(0, 0, 0));
    static constexpr RECT kTitles[3] = {{7, 32, 159, 50}, {540, 32, 692, 50}, {7, 439, 159, 457}};
    for (int i = 0; i < 3; i++) {
        RECT r = ScaleRect(kTitles[i].left, kTitles[i].top, kTitles[i].right, kTitles[i].bottom);
        DrawTextW(dc, LoadMyString(g.hInst, UINT(s.titles[i])), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, old);
}

// -1 none; 0..45 a button; 100 + i tile i.
int HitTest(POINT pt)
{
    for (int k = 0; k < SHEET_BUTTON_COUNT - 1; k++)
        if (s.visible[k] && PtInRect(&s.slot[k], pt)) return k;
    if (s.strip) return -1;  // no tiles and no settings button there
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < s.nTiles; i++) {
            RECT r = TileRect(s.tiles[i]);
            if (s.tiles[i].active == (pass == 0) && PtInRect(&r, pt)) return 100 + i;
        }
    int settings = SHEET_BUTTON_COUNT - 1;
    if (s.visible[settings] && PtInRect(&s.slot[settings], pt)) return settings;
    return -1;
}

int ButtonIdOf(int k)
{
    if (k == SHEET_BUTTON_COUNT - 1) return 350;
    for (int group = 1; group <= SHEET_GROUPS; group++) {
        if (k < kSheetGroupSize[group - 1]) return SheetButtonId(group, k);
        k -= kSheetGroupSize[group - 1];
    }
    return 0;
}

void UpdateTip(POINT pt)
{
    int hit = HitTest(pt);
    if (hit < 0 || s.listOpen) {
        ShowWindow(s.hwndTip, SW_HIDE);
        s.tip = nullptr;
        return;
    }
    if (hit >= 100 && !s.tiles[hit - 100].active) {
        s.tip = nullptr;
        return;
    }
    static constexpr int kTileTips[3] = {3100, 3101, 3102};
    s.tip = hit >= 100 ? LoadMyString(g.hInst, UINT(kTileTips[s.tiles[hit - 100].id - SHEET_BKS]))
                       : GetMenuSheetTip(hit);
    RECT r = hit >= 100 ? TileRect(s.tiles[hit - 100]) : s.slot[hit];
    MapWindowPoints(s.hwnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
    HDC dc = GetDC(s.hwndTip);
    HGDIOBJ old = SelectObject(dc, s.fontTip);
    SIZE sz = {};
    GetTextExtentPoint32W(dc, s.tip, int(wcslen(s.tip)), &sz);
    SelectObject(dc, old);
    ReleaseDC(s.hwndTip, dc);
    RECT tip = {(r.left + r.right - sz.cx) / 2, r.bottom + 4, (r.left + r.right + sz.cx) / 2 + 6, r.bottom + sz.cy + 8};
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int dx = tip.right > work.right ? work.right - tip.right : 0, dy = tip.bottom > work.bottom ? work.bottom - tip.bottom : 0;
    OffsetRect(&tip, dx, dy);
    OffsetRect(&tip, tip.left < work.left ? work.left - tip.left : 0, tip.top < work.top ? work.top - tip.top : 0);
    SetWindowPos(s.hwndTip, HWND_TOPMOST, tip.left, tip.top, tip.right - tip.left, tip.bottom - tip.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(s.hwndTip, nullptr, TRUE);
}

// The candidates of a button in a small list at the cursor; 1 when one was chosen and posted.
int TrackCommands(const SHEET_COMMAND_LIST &list)
{
    if (!list.nCount) return 0;
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < list.nCount; i++) {
        if (i) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        if (list.hSub[i])
            AppendMenuW(menu, MF_OWNERDRAW | MF_POPUP, UINT_PTR(list.hSub[i]),
                        reinterpret_cast<LPCWSTR>(MenuItemData(list.nCmd[i], MENU_MARK_SUBMENU)));
        else
            AppendMenuW(menu, MF_OWNERDRAW, UINT_PTR(list.nCmd[i]),
                        reinterpret_cast<LPCWSTR>(MenuItemData(list.nCmd[i], MENU_MARK_COMMAND)));
    }
    if (s.strip) {
        UpdateWindow(s.hwnd);
        UpdateWindow(s.req.hwndOwner);
    }
    s.listOpen = true;
    ShowWindow(s.hwndTip, SW_HIDE);
    POINT pt;
    GetCursorPos(&pt);
    int cmd = TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_VCENTERALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                       TPM_VERPOSANIMATION, pt.x, pt.y, 0, s.req.hwndOwner, nullptr);
    s.listOpen = false;
    // The borrowed sub-menus belong to the built menu: take them out before destroying the list.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; i--) RemoveMenu(menu, UINT(i), MF_BYPOSITION);
    DestroyMenu(menu);
    if (!cmd) return 0;
    HWND owner = s.req.hwndOwner;
    s_postedTarget = ActiveTarget();
    DestroyWindow(s.hwnd);
    CloseBalloonHelp();
    g.bMenuSheetCmdPending = 1;
    PostMessageW(owner, WM_COMMAND, WPARAM(cmd), 0);
    return 1;
}

// The caption buttons show the hand.
LRESULT CALLBACK CaptionButtonCursor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR)
{
    if (msg == WM_SETCURSOR && ProgramCursor(CUR_HAND)) {
        SetCursor(ProgramCursor(CUR_HAND));
        return TRUE;
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, CaptionButtonCursor, id);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT SheetMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    s.hwnd = hwnd;
    BuildTiles();
    for (int k = 0; k < SHEET_BUTTON_COUNT; k++) s.visible[k] = 1;
    HMODULE pack = s.strip ? nullptr : LoadMsResourceFile();
    if (pack) {
        s.hbmBack = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"MSBACK");
        s.hbmBtns = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"MSBTNS");
        FreeMsResource(pack);
    }
    if (!s.strip && (!s.hbmBack || !s.hbmBtns)) return -1;
    for (int id : {kCloseId, kHelpId}) {
        if (s.strip) break;
        RECT r = ScaleRect(id == kCloseId ? 680 : 656, 6, (id == kCloseId ? 680 : 656) + 20, 26);
        HWND button = CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, hwnd, HMENU(INT_PTR(id)), g.hInst, nullptr);
        if (!button) return -1;
        SetWindowSubclass(button, CaptionButtonCursor, 1, 0);
    }
    s.hwndTip = CreateWindowExW(WS_EX_TOOLWINDOW, kTipClass, L"", WS_POPUP, 0, 0, 0, 0, hwnd, nullptr, g.hInst, nullptr);
    LOGFONTW lf = {};
    GetDefFont(&lf, Scale(14));  // the program's face, 14 pixels at 96 dpi
    s.fontTip = CreateFontIndirectW(&lf);
    lf.lfWeight = FW_HEAVY;
    s.fontCaption = CreateFontIndirectW(&lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = -Scale(13);
    s.fontTitle = CreateFontIndirectW(&lf);
    if (!s.hwndTip || !s.fontTip || !s.fontCaption || !s.fontTitle) return -1;
    ShowWindow(s.hwndTip, SW_SHOWNA);  // empty until the pointer is over a button
    Filter();
    return 0;
}

LRESULT SheetMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!s.listOpen) {
        RECT client;
        GetClientRect(hwnd, &client);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bm = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(mem, bm);
        Paint(mem, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
    }
    EndPaint(hwnd, &ps);
    // The buttons may have been packed anew (another tile): the tooltip follows the cursor.
    if (!s.listOpen) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(hwnd, &cursor);
        UpdateTip(cursor);
    }
    return 0;
}

LRESULT SheetMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT SheetMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

// Only the button that was lit and the one lit now are drawn again, straight into the window.
void Highlight(int hit)
{
    if (hit == s.highlighted || hit >= 100) return;
    const int old = s.highlighted;
    s.highlighted = hit;
    if (s.listOpen || !s.hwnd) return;
    HDC dc = GetDC(s.hwnd);
    if (!dc) return;
    if (old >= 0 && old < SHEET_BUTTON_COUNT) DrawButton(dc, old);
    if (hit >= 0) DrawButton(dc, hit);
    ReleaseDC(s.hwnd, dc);
}

LRESULT SheetMsgMousemove(HWND, UINT, WPARAM, LPARAM lp)
{
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    UpdateTip(pt);
    int hit = HitTest(pt);
    Highlight(hit);
    // Nothing: the drag hand (the arrow in the strip); a tile: the hand when a click makes it
    // the target; a button: the hand while it is lit.
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), cursor = arrow;
    if (hit < 0) cursor = s.strip ? arrow : ProgramCursor(CUR_HAND2);
    else if (hit >= 100) cursor = s.tiles[hit - 100].active ? arrow : ProgramCursor(CUR_HAND);
    else if (hit == s.highlighted) cursor = ProgramCursor(CUR_HAND);
    SetCursor(cursor ? cursor : arrow);
    return 0;
}

// The background drags the sheet: it follows the cursor's travel since the click until the
// left button is released; windows that need painting meanwhile are painted at once.
void DragSheet(HWND hwnd)
{
    const DWORD at = GetMessagePos();
    const POINT start = {short(LOWORD(at)), short(HIWORD(at))};
    RECT wr;
    GetWindowRect(hwnd, &wr);
    HCURSOR hand = ProgramCursor(CUR_HAND2);
    if (hand) SetCursor(hand);
    SetCapture(hwnd);
    for (;;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (m.message == WM_LBUTTONUP) break;
            if (m.message == WM_MOUSEMOVE) {
                SetWindowPos(hwnd, nullptr, wr.left + m.pt.x - start.x, wr.top + m.pt.y - start.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                if (hand) SetCursor(hand);
            }
            continue;
        }
        if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&m);
            continue;
        }
        // Capture taken away, the sheet gone, or the button let go where no message says so.
        if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
        // The button let go without its message reaching the sheet (some time is left for it).
        const bool up = !(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, up ? 250 : 50, QS_MOUSE | QS_PAINT) == WAIT_TIMEOUT && up) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT SheetMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    int hit = HitTest(pt);
    Highlight(hit);
    if (hit >= 100) {
        TILE &t = s.tiles[hit - 100];
        if (!t.active) {
            for (int i = 0; i < s.nTiles; i++) s.tiles[i].active = false;
            t.active = true;
            Filter();
        }
    }
    if (hit >= 0) {
        PlaySoundEffect(L"pushbtn.wav");
        SHEET_COMMAND_LIST list = {};
        if (hit < 100)  // a tile offers no commands
            CollectMenuSheetCommands(s.req.hMenu, s.ctx, ActiveTarget(), ButtonIdOf(hit), s.strip ? 1 : 0, &list);
        ShowWindow(s.hwndTip, SW_HIDE);
        UpdateWindow(hwnd);
        // A button with nothing to offer over this target shows no list: the tooltip comes back.
        if (TrackCommands(list)) return 0;
        UpdateTip(pt);
        if (!s.strip) SetFocus(hwnd);
        return 0;
    }
    if (s.strip) return 0;
    DragSheet(hwnd);
    return 0;
}

LRESULT SheetMsgDrawitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    int col = dis->CtlID == kHelpId ? 0 : 20, row = (dis->itemState & ODS_SELECTED) ? 20 : 0;
    DrawBitmap(dis->hDC, s.hbmBtns, dis->rcItem.left, dis->rcItem.top, Scale(20), Scale(20), col, row, 20, 20);
    return TRUE;
}

LRESULT SheetMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (LOWORD(wp) != kCloseId && LOWORD(wp) != kHelpId) return 0;
    PlaySoundEffect(L"pushbtn.wav");
    if (LOWORD(wp) == kCloseId) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    else HelpCmdProc(hwnd, 20338, nullptr);
    return 0;
}

LRESULT SheetMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    for (HGDIOBJ *o : {reinterpret_cast<HGDIOBJ *>(&s.hbmBack), reinterpret_cast<HGDIOBJ *>(&s.hbmBtns),
                       reinterpret_cast<HGDIOBJ *>(&s.fontTip), reinterpret_cast<HGDIOBJ *>(&s.fontCaption),
                       reinterpret_cast<HGDIOBJ *>(&s.fontTitle)}) {
        if (*o) DeleteObject(*o);
        *o = nullptr;
    }
    s.hwndTip = nullptr;
    s.hwnd = nullptr;
    if (IsWindow(s.req.hwndOwner)) InvalidateRect(s.req.hwndOwner, nullptr, FALSE);
    return 0;
}

constexpr MSG_HANDLER kSheetTable[] = {
    {WM_CREATE, SheetMsgCreate}, {WM_PAINT, SheetMsgPaint}, {WM_KEYDOWN, SheetMsgKeydown},
    {WM_LBUTTONDOWN, SheetMsgLbuttondown}, {WM_RBUTTONDOWN, SheetMsgRbuttondown},
    {WM_MOUSEMOVE, SheetMsgMousemove}, {WM_DRAWITEM, SheetMsgDrawitem}, {WM_COMMAND, SheetMsgCommand},
    {WM_DESTROY, SheetMsgDestroy}, {0, nullptr},
};

LRESULT TipMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH inside = CreateSolidBrush(RGB(255, 255, 223));
    FillRect(dc, &r, inside);
    DeleteObject(inside);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (s.tip) {
        HGDIOBJ old = SelectObject(dc, s.fontTip);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 3, 2, s.tip, int(wcslen(s.tip)));
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
    return 0;
}
// Esc ends the sheet; F1 opens the sheet's help over the tooltip.
LRESULT TipMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE && s.hwnd) PostMessageW(s.hwnd, WM_CLOSE, 0, 0);
    if (wp == VK_F1) HelpCmdProc(hwnd, 20338, nullptr);
    return 0;
}
constexpr MSG_HANDLER kTipTable[] = {{WM_KEYDOWN, TipMsgKeydown}, {WM_PAINT, TipMsgPaint}, {0, nullptr}};

} // namespace

namespace {

void RegisterClasses()
{
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_SAVEBITS;
    wc.hInstance = g.hInst;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = kSheetClass;
    RegisterTableClass(wc, kSheetTable);
    wc.lpszClassName = kTipClass;
    RegisterTableClass(wc, kTipTable);
}

} // namespace

int RegisterMenuSheetClasses()
{
    RegisterClasses();
    FreeMenuSheetIcons();
    return LoadMenuSheetIcons();
}

void RegisterMenuSheetClassesAtStart()
{
    RegisterClasses();
    LoadMenuSheetIconsLater();
}

void FreeMenuSheet()
{
    FreeMenuSheetIcons();
    FreeTiles();
}

int GetMenuSheetPostedTarget() { return s_postedTarget; }
void SetMenuSheetPostedTarget(int target) { s_postedTarget = target; }

BOOL IsMenuSheetOpen() { return s.hwnd != nullptr; }
HWND GetMenuSheetWindow() { return s.hwnd; }
HWND GetMenuSheetOwner() { return s.hwnd ? s.req.hwndOwner : nullptr; }

int GetMenuSheetTiles(int *activeTarget)
{
    if (activeTarget) *activeTarget = ActiveTarget();
    return s.hwnd ? s.nTiles : 0;
}
void SetMenuSheetContext(const SHEET_CONTEXT &ctx) { s_nextCtx = ctx; }

HWND GetMenuSheetTileSource(int target, bool *marked)
{
    for (int i = 0; s.hwnd && i < s.nTiles; i++)
        if (s.tiles[i].id == target) {
            if (marked) *marked = s.tiles[i].marked;
            return s.tiles[i].source;
        }
    return nullptr;
}

bool GetMenuSheetClickPoint(int what, POINT *pt)
{
    if (!s.hwnd) return false;
    int want = -1;
    RECT r{};
    for (int i = 0; i < s.nTiles && want < 0; i++)
        if (s.tiles[i].id == what) {
            want = 100 + i;
            r = TileRect(s.tiles[i]);
        }
    for (int k = 0; k < SHEET_BUTTON_COUNT && want < 0; k++)
        if (ButtonIdOf(k) == what) {
            want = k;
            r = s.slot[k];
        }
    if (want < 0) return false;
    // The point nearest the middle that a click reaches (the tiles lie over each other).
    const POINT mid = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    long best = -1;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) {
            const long d = long(x - mid.x) * (x - mid.x) + long(y - mid.y) * (y - mid.y);
            if ((best < 0 || d < best) && HitTest(POINT{x, y}) == want) {
                best = d;
                *pt = POINT{x, y};
            }
        }
    return best >= 0;
}

namespace {

// The strip below the balloon's lines: the balloon grows to hold the widest group of small icons.
void PlaceStrip(HWND balloon)
{
    int lineHeight = 0;
    const int lines = GetBalloonHelpLineCount(&lineHeight);
    lineHeight = lineHeight < 0 ? -lineHeight : lineHeight;
    const int cell = g.set.siconw > 0 ? g.set.siconw : 32;
    RECT client, outer, work;
    GetClientRect(balloon, &client);
    GetWindowRect(balloon, &outer);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int frameW = (outer.right - outer.left) - client.right, frameH = (outer.bottom - outer.top) - client.bottom;
    int width = s.widest * StripCell();
    if (width < client.right) width = client.right;
    const int stripHeight = Scale(3 * cell) + 1;
    int height = lineHeight * lines + Scale(3 * cell + 7 - (lines ? 0 : 5));
    int top = lineHeight * lines + (lines ? Scale(5) : 0);
    if (IsBalloonHelpShown()) {
        // A balloon whose lines scroll keeps its height; the strip takes the rows it left below.
        height = client.bottom;
        top = client.bottom - stripHeight;
    }
    int x = outer.left;
    if (x + width + frameW > work.right) x = work.right - width - frameW;
    if (x < work.left) x = work.left;
    SetWindowPos(balloon, nullptr, x, outer.top, width + frameW, height + frameH, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(s.hwnd, nullptr, 0, top, width, stripHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(balloon, SW_SHOWNA);
    UpdateWindow(balloon);
}

// The sheet's own loop, until the sheet is gone. The strip lets the balloon help follow the
// messages while its command list is closed. A WM_QUIT takes the sheet down and goes on to the
// program's loop.
void RunSheetLoop(bool strip)
{
    ModalLoopHooks hooks;
    hooks.balloonHelp = false;
    hooks.filter = [strip](MSG &msg) {
        if (msg.message == WM_CLOSE && msg.hwnd == s.hwnd) {
            DestroyWindow(s.hwnd);
            return true;
        }
        if (strip && !s.listOpen) TrackBalloonHelp(&msg);
        return false;
    };
    const ModalLoopEnd end = RunModalLoop(s.hwnd, hooks);
    if (s.hwnd && IsWindow(s.hwnd)) DestroyWindow(s.hwnd);
    RepostQuit(end);
}

} // namespace

int ShowMenuSheet(const POPUP_MENU_REQUEST *req, int allowStrip)
{
    if (s.hwnd) return 0;
    FreeTiles();
    s.req = *req;
    s.ctx = s_nextCtx;
    s.highlighted = -1;
    s.listOpen = false;
    s.widest = 0;
    HWND balloon = allowStrip ? GetBalloonHelpWindow() : nullptr;
    s.strip = balloon && IsWindow(balloon);
    if (s.strip) {
        HWND hwnd = CreateWindowExW(0, kSheetClass, L"", WS_CHILD, 0, 0, Scale(706), Scale(546), balloon, nullptr,
                                    g.hInst, nullptr);
        if (!hwnd) {
            s.hwnd = nullptr;
            return 0;
        }
        PlaceStrip(balloon);
        ShowWindow(hwnd, SW_SHOWNA);
        RunSheetLoop(true);
        return 1;
    }
    int w = Scale(706), h = Scale(546);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred on the cursor (for the space key the request's point is the pointer's too).
    POINT cursor = *req->ppt;
    GetCursorPos(&cursor);
    int x = cursor.x - w / 2, y = cursor.y - h / 2;
    if (x + w > work.right) x = work.right - w;
    if (y + h > work.bottom) y = work.bottom - h;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kSheetClass, L"", WS_POPUP | WS_VISIBLE, x, y, w, h,
                                req->hwndOwner, nullptr, g.hInst, nullptr);
    if (!hwnd) {
        s.hwnd = nullptr;
        return 0;
    }
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    RunSheetLoop(false);
    return 1;
}

// The album list's cells "TAVR_THUMB_WND": one per frame, its picture over its memo or photo
// information, its marks, presses and drops, and their places in the list pane.
#include "main/design/design_packs.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/message_boxes.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/startup/window_kinds.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/albumwindow/album_info_checks.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/shelfwindow/shelf_paint.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/shared_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/profile_writers.h"
#include "main/startup/ui_hooks.h"
#include "main/menus/menu_sheet.h"
#include "main/viewer/image_windows.h"
#include <cstdio>
#include <algorithm>
#include "main/albumwindow/album_list_parts.h"
#include <cstdio>
#include <algorithm>

using namespace abmlist;
namespace {

// A cell of the list holds the keyboard focus.
bool ListCellHasFocus()
{
    HWND f = GetFocus();
    wchar_t cls[32] = L"";
    return f && GetClassNameW(f, cls, 32) && wcscmp(cls, kCellClass) == 0;
}

void DrawListThumbMarks(HDC dc, ABM_WND *a, int k, int w, int h)
{
    bool marked = k == a->nFocus || IsSelected(a, k);
    bool active = ListCellHasFocus() || GetSearchResultDialog();
    COLORREF tl, br;
    if (marked && active) tl = br = k == a->nFocus ? RGB(255, 0, 0) : RGB(0, 0, 255);
    else if (marked) tl = GetSysColor(COLOR_BTNSHADOW), br = GetSysColor(COLOR_BTNHIGHLIGHT);
    else tl = GetSysColor(COLOR_BTNHIGHLIGHT), br = GetSysColor(COLOR_BTNSHADOW);
    auto line = [&](int l, int t, int r, int b, COLORREF c) {
        RECT rc = {l, t, r, b};
        HBRUSH hb = CreateSolidBrush(c);
        FillRect(dc, &rc, hb);
        DeleteObject(hb);
    };
    line(0, 0, w, 1, tl);
    line(0, 0, 1, h - 120, tl);
    line(w - 1, 0, w, h - 120, br);
    line(0, h - 121, w, h - 120, br);
}

// The cell's picture fitted above its text, the memo or photo information under it, and its marks.
void DrawListThumb(HDC mem, ABM_WND *a, int k, int w, int h)
{
    RECT rc = {0, 0, w, h};
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (a->lpFrame[k].szFile[0]) {
        if (!a->lpFrame[k].hImage) {
            // Stored without a thumbnail and not yet shown: made when its cell first paints.
            AbmAnimationPause pause;
            MakeFrameThumbFromFile(a, k);
        }
        void *dib = GetFrameDib(a, k, nullptr);
        if (dib) {
            const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
            SIZE s = FitPictureSize(SIZE{bih->biWidth, bih->biHeight < 0 ? -bih->biHeight : bih->biHeight},
                                    SIZE{w - 2, h - 122});
            DrawDib(mem, dib, (w - s.cx) / 2, (h - s.cy - 120) / 2, s.cx, s.cy);
            DrawFrameFileMark(mem, a, k, (w - s.cx) / 2, (h - s.cy - 120) / 2);
            FreePtr(&dib);
        } else {
            DrawFrameFileMark(mem, a, k, 2, 2);
        }
        void *text = a->lpView->bListPhotoInfo ? MakeFrameInfoText(a, k) : FrameMemoText(a, k);
        HFONT font = MinchoFont(10, FW_NORMAL);
        HGDIOBJ of = SelectObject(mem, font);
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, RGB(0, 0, 0));
        // Line k (from 1) stands at the text area's top plus k line steps.
        int step = 15 * Dpi() / 96;
        // Eight lines at most; what the 120 pixels under the picture do not hold is cut off.
        if (text) DrawTextLines(mem, static_cast<wchar_t *>(text), w * 8 / 10, 0, h - 120 + step, step, 8);
        SelectObject(mem, of);
        DeleteObject(font);
        FreePtr(&text);
    }
    DrawListThumbMarks(mem, a, k, w, h);
}

LRESULT ThumbMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfCell(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const int k = a ? FindThumbFrame(a, hwnd) : -1;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (k >= 0) DrawListThumb(mem, a, k, rc.right, rc.bottom);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
    // The cells stand where the pane's width and the frame order put them.
    if (a) LayoutAbmListThumbs(a);
    return 0;
}

LRESULT ThumbMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = AlbumOfCell(hwnd);
    const int k = a ? FindThumbFrame(a, hwnd) : -1;
    if (k >= 0) TrackListCellPress(a, hwnd, k, POINT{short(LOWORD(lp)), short(HIWORD(lp))});
    return 0;
}

LRESULT ThumbMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfCell(hwnd);
    const int k = a ? FindThumbFrame(a, hwnd) : -1;
    if (k < 0) return DragFinish(HDROP(wp)), 0;
    ListDrop(a, hwnd, HDROP(wp), k);
    return 0;
}

LRESULT ThumbMsgLbuttondblclk(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfCell(hwnd);
    const int k = a ? FindThumbFrame(a, hwnd) : -1;
    if (k < 0) return 0;
    FocusListFrame(a, k);
    if (HasFrameImage(a, k)) OpenFrameOrDrawing(a->hWnd, a, k, 1);
    return 0;
}

LRESULT ThumbMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfCell(hwnd);
    const int k = a ? FindThumbFrame(a, hwnd) : -1;
    if (k >= 0) a->lpFrame[k].hCell = nullptr;
    return 0;
}

const MSG_HANDLER kThumbMsgTable[] = {
    {WM_LBUTTONDOWN, ThumbMsgLbuttondown}, {WM_LBUTTONDBLCLK, ThumbMsgLbuttondblclk}, {WM_PAINT, ThumbMsgPaint},
    {WM_DROPFILES, ThumbMsgDropfiles},     {WM_DESTROY, ThumbMsgDestroy},             {0, nullptr},
};

constexpr TABLE_CLASS kThumbClass{kThumbMsgTable, nullptr, false, nullptr};

} // namespace

int FindThumbFrame(const ABM_WND *a, HWND cell)
{
    for (int k = 0; a && cell && a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hCell == cell) return k;
    return -1;
}

void FocusListFrame(ABM_WND *a, int k)
{
    int old = a->nFocus;
    if (k == old || k < 0 || k >= a->nNum) return UpdateAbmListStatus(a);
    a->nFocus = k;
    for (int f : {old, k})
        if (f >= 0 && f < a->nNum && a->lpFrame[f].hCell) InvalidateRect(a->lpFrame[f].hCell, nullptr, FALSE);
    UpdateAbmListStatus(a);
}

void RedrawListThumbMarks(ABM_WND *a)
{
    if (GetAbmView(a)) RepaintCells(a);
}

void CreateThumbWindows(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !v->hListPane) return;
    // The frames are read when they are not in memory, with the check of the album folder's
    // files that no frame claims.
    if (!a->lpFrame && !LoadAlbumProfile(a, 1, ABM_LOAD_STORED_THUMBS, 1)) return;
    if (!a->lpFrame) return;
    RECT rc;
    GetClientRect(v->hListPane, &rc);
    int S = v->nListThumb, cols = GetListColumns(rc.right, S);
    for (int k = 0; k < a->nNum; ++k) {
        if (a->lpFrame[k].hCell) {
            InvalidateRect(a->lpFrame[k].hCell, nullptr, FALSE);
            continue;
        }
        POINT p = GetListCellPos(k, cols, S, v->nListScroll);
        a->lpFrame[k].hCell = CreateWindowExW(WS_EX_ACCEPTFILES, kCellClass, L"", WS_CHILD | WS_VISIBLE, p.x, p.y,
                                              S + 2, S + 102, v->hListPane, nullptr, g.hInst, nullptr);
    }
    if (a->hWnd) SendMessageW(a->hWnd, WM_SIZE, 0, 0);
}

int GetListColumns(int w, int S)
{
    int c = w / (S + 6);
    return c < 1 ? 1 : c;
}

POINT GetListCellPos(int n, int cols, int S, int scroll)
{
    return POINT{(n % cols) * (S + 6) + 2, (n / cols) * (S + 106) + 2 - scroll};
}

int IsThumbWindow(HWND hwnd)
{
    wchar_t cls[32];
    return hwnd && GetClassNameW(hwnd, cls, 32) && !wcscmp(cls, kCellClass);
}

void LayoutAbmListThumbs(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !v->hListPane) return;
    RECT rc;
    GetClientRect(v->hListPane, &rc);
    int S = v->nListThumb, cols = GetListColumns(rc.right, S);
    for (int k = 0; a->lpFrame && k < a->nNum; ++k) {
        HWND c = a->lpFrame[k].hCell;
        if (!c) continue;
        POINT p = GetListCellPos(k, cols, S, v->nListScroll);
        RECT cur;
        GetWindowRect(c, &cur);
        MapWindowPoints(nullptr, v->hListPane, reinterpret_cast<POINT *>(&cur), 2);
        if (cur.left != p.x || cur.top != p.y || cur.right - cur.left != S + 2)
            MoveWindow(c, p.x, p.y, S + 2, S + 102, TRUE);
    }
}

void ChangeListThumbSize(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    if (g.szProfile[0]) SetProfileInt(L"common", L"ListThumbSize", v->nListThumb, g.szProfile);
    LayoutAbmListThumbs(a);
    RepaintCells(a);
    if (v->hListPane) SendMessageW(v->hListPane, WM_SIZE, 0, 0);
}

int RegisterThumbClass()
{
    AddProgramWindowTest(IsThumbWindow);
    return RegisterChildClass(kCellClass, kThumbClass, CS_SAVEBITS | CS_DBLCLKS, (HBRUSH)(COLOR_BTNFACE + 1));
}

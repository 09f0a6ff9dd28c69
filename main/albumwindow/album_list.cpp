// The album list window "ALBUMA": list pane of cells, preview pane and status bar.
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
#include "main/startup/ui_hooks.h"
#include "main/shelfwindow/shelf_paint.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/shared_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/profile_writers.h"
#include "main/menus/menu_sheet.h"
#include "main/viewer/image_windows.h"
#include <cstdio>
#include <algorithm>

namespace {

// The program's list class ("<instance>_abmlist"), "ALBUMA" before the instance is named.
const wchar_t *ListClass() { return g.szClsAbmList[0] ? g.szClsAbmList : L"ALBUMA"; }
#define kListClass ListClass()
constexpr wchar_t kPaneClass[] = L"TAVR_ABMLISTVIEW_WND";
constexpr wchar_t kPreviewClass[] = L"TAVR_ABMLISTPREVIEW_WND";
constexpr wchar_t kStatusClass[] = L"TAVR_STBAR_WND";
constexpr wchar_t kCellClass[] = L"TAVR_THUMB_WND";

int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }

ABM_WND *AlbumOfList(HWND hwnd)
{
    ABM_WND *a = nullptr;
    GetAbmWndFromHwnd(hwnd, &a);
    return a && a->lpView ? a : nullptr;
}
ABM_WND *AlbumOfChild(HWND child) { return AlbumOfList(GetParent(child)); }
ABM_WND *AlbumOfCell(HWND cell) { return AlbumOfList(GetParent(GetParent(cell))); }


bool IsSelected(const ABM_WND *a, int k)
{
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] == k) return true;
    return false;
}

HFONT MinchoFont(int px, int weight)
{
    LOGFONTW lf{};
    lf.lfHeight = -(px * Dpi() / 96);
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ 明朝");
    return CreateFontIndirectW(&lf);
}

// The memo text of a frame, without its trailing end-of-file mark; none when it has none.
void *FrameMemoText(const ABM_WND *a, int k)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameTxtPath(a, k, path)) return nullptr;
    void *t = LoadFrameText(path);
    if (t) {
        wchar_t *s = static_cast<wchar_t *>(t);
        size_t n = wcslen(s);
        if (n && s[n - 1] == 0x1A) s[n - 1] = 0;
    }
    return t;
}

// The text broken into lines no wider than `width`, drawn from (x, y) down by `step`; the number
// of lines drawn.
int DrawTextLines(HDC dc, const wchar_t *text, int width, int x, int y, int step, int maxLines)
{
    if (!text || !text[0]) return 0;
    size_t cb = (2 * wcslen(text) + 1) * sizeof(wchar_t);
    wchar_t *buf = static_cast<wchar_t *>(AllocPtr(cb));
    wchar_t *lines[256];
    int n = 0;
    if (buf && GetTextArray(dc, width, text, lines, &n, maxLines, buf))
        for (int i = 0; i < n; ++i) TextOutW(dc, x, y + i * step, lines[i], int(wcslen(lines[i])));
    else
        n = 0;
    FreePtr(&buf);
    return n;
}

void DrawListThumbMarks(HDC dc, ABM_WND *a, int k, int w, int h)
{
    ABM_VIEW *v = GetAbmView(a);
    bool marked = k == a->nFocus || IsSelected(a, k);
    bool active = (v && v->dwListFocusTick) || GetSearchResultDialog();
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

// A drop on a cell (its frame) or on the pane (-1): nothing while an image window is active;
// afterwards the cells and the status follow the album.
void ListDrop(ABM_WND *a, HWND target, HDROP drop, int k)
{
    if (IsImageWindow(GetActiveWindow())) return (void)DragFinish(drop);
    // A single design pack is installed from the bookshelf, never put into a frame.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        wchar_t file[MAX_PATH] = L"";
        DragQueryFileW(drop, 0, file, MAX_PATH);
        HANDLE f = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const DWORD err = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        const DWORD attr = GetFileAttributesW(file);
        const bool folder = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
        const bool unreadable = f == INVALID_HANDLE_VALUE && !folder && err != ERROR_ACCESS_DENIED;
        if (!folder && (IsAlbumDesignFile(file) || IsBookshelfDesignFile(file))) {
            DragFinish(drop);
            if (unreadable) ShowErrorMessage(target, 1778);
            return;
        }
    }
    if (DropFilesToAbmList(target, drop, a, k) && GetAbmView(a)) {
        CreateThumbWindows(a);
        if (a->lpView->hListPane) PostMessageW(a->lpView->hListPane, WM_SIZE, 0, 0);
    }
    if (GetAbmView(a)) UpdateAbmListStatus(a);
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

void Scroll(HWND pane, int *pos, int range, int code, int track)
{
    int p = *pos;
    switch (code) {
    case SB_LINEUP: p -= 10; break;
    case SB_LINEDOWN: p += 10; break;
    case SB_PAGEUP: p -= 100; break;
    case SB_PAGEDOWN: p += 100; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = track; break;
    default: return;
    }
    if (p < 0) p = 0;
    if (p > range) p = range;
    SetScrollPos(pane, SB_VERT, p, TRUE);
    *pos = p;
}

// A wheel turn of the pane: every 120 of delta is a page up or down; a turn that arrives while
// the last one is still being handled is dropped.
void WheelPane(HWND pane, int *acc, int *busy, short delta)
{
    if (*busy) return;
    *busy = 1;
    *acc += delta;
    while (*acc >= 120) *acc -= 120, SendMessageW(pane, WM_VSCROLL, SB_PAGEUP, 0);
    while (*acc < -119) *acc += 120, SendMessageW(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    *busy = 0;
}

void SetPaneRange(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    RECT rc;
    GetClientRect(v->hListPane, &rc);
    int S = v->nListThumb, cols = GetListColumns(rc.right, S);
    int range = 0;
    if (a->nNum > 0) range = GetListCellPos(a->nNum - 1, cols, S, 0).y + S + 104 - rc.bottom;
    v->nListRange = range > 0 ? range : 0;
    if (v->nListScroll > v->nListRange) v->nListScroll = v->nListRange;
    SetScrollRange(v->hListPane, SB_VERT, 0, v->nListRange, FALSE);
    SetScrollPos(v->hListPane, SB_VERT, v->nListScroll, TRUE);
}

// The panes take no mouse input while the command sheet is open.
bool HeldBack(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && IsMenuSheetOpen(); }

LRESULT AbmListViewMsgSize(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a && a->lpView->hListPane) {
        SetPaneRange(a);
        LayoutAbmListThumbs(a);
    }
    return 0;
}

LRESULT AbmListViewMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) {
        Scroll(hwnd, &a->lpView->nListScroll, a->lpView->nListRange, LOWORD(wp), HIWORD(wp));
        LayoutAbmListThumbs(a);
    }
    return 0;
}

LRESULT AbmListViewMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) WheelPane(hwnd, &a->lpView->nListWheelAcc, &a->lpView->bListInWheel, short(HIWORD(wp)));
    return 0;
}

LRESULT AbmListViewMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) ListDrop(a, hwnd, HDROP(wp), -1);
    else DragFinish(HDROP(wp));
    return 0;
}

LRESULT AbmListViewMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmListViewMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) a->lpView->hListPane = nullptr;
    return 0;
}

const MSG_HANDLER kAbmListViewMsgTable[] = {
    {WM_DESTROY, AbmListViewMsgDestroy},       {WM_SIZE, AbmListViewMsgSize},      {WM_MOVE, AbmListViewMsgSize},
    {WM_VSCROLL, AbmListViewMsgVscroll},       {WM_PAINT, AbmListViewMsgPaint},
    {WM_MOUSEWHEEL, AbmListViewMsgMousewheel}, {WM_DROPFILES, AbmListViewMsgDropfiles}, {0, nullptr},
};

// The focused frame's whole picture over its text, scrolled by the preview's position.
void DrawAbmListPreview(HDC mem, ABM_WND *a, HWND hwnd, const RECT &rc)
{
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (a->nFocus < 0 || a->nFocus >= a->nNum) return;
    ABM_VIEW *v = a->lpView;
    int k = a->nFocus;
    wchar_t path[MAX_PATH];
    int picH = rc.bottom * 4 / 10, fittedH = 0;
    void *dib = GetFrameFilePath(a, k, path) ? DibFromFrameFile(path, nullptr, nullptr) : nullptr;
    dib = TurnFramePicture(dib, a->lpFrame[k].nRotation, SIZE{0, 0});
    if (dib) {
        const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
        SIZE s = FitPictureSize(SIZE{bih->biWidth, bih->biHeight < 0 ? -bih->biHeight : bih->biHeight},
                                SIZE{rc.right - 2, picH});
        DrawDib(mem, dib, (rc.right - s.cx) / 2, (picH - s.cy) / 2 - v->nPreviewScroll, s.cx, s.cy);
        fittedH = s.cy;
        FreePtr(&dib);
    }
    void *text = v->bListPhotoInfo ? MakeFrameInfoText(a, k) : FrameMemoText(a, k);
    HFONT font = MinchoFont(15, 500);
    HGDIOBJ of = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    int step = 20 * Dpi() / 96, fontH = 15 * Dpi() / 96;
    int lines = text ? DrawTextLines(mem, static_cast<wchar_t *>(text), rc.right * 9 / 10, 5,
                                     fittedH - v->nPreviewScroll + step, step, 256)
                     : 0;
    // The pane scrolls over the picture and all its lines.
    int content = fittedH + (fontH + 5) * lines + fontH;
    v->nPreviewRange = content > rc.bottom ? content - rc.bottom : 0;
    if (v->nPreviewScroll > v->nPreviewRange) v->nPreviewScroll = v->nPreviewRange;
    SetScrollRange(hwnd, SB_VERT, 0, v->nPreviewRange, FALSE);
    SetScrollPos(hwnd, SB_VERT, v->nPreviewScroll, TRUE);
    SelectObject(mem, of);
    DeleteObject(font);
    FreePtr(&text);
}

LRESULT AbmListPreviewMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (a) DrawAbmListPreview(mem, a, hwnd, rc);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmListPreviewMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) {
        Scroll(hwnd, &a->lpView->nPreviewScroll, a->lpView->nPreviewRange, LOWORD(wp), HIWORD(wp));
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
    return 0;
}

LRESULT AbmListPreviewMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    SetFocus(hwnd);  // the wheel then scrolls the preview
    return 0;
}

LRESULT AbmListPreviewMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) WheelPane(hwnd, &a->lpView->nPreviewWheelAcc, &a->lpView->bPreviewInWheel, short(HIWORD(wp)));
    return 0;
}

LRESULT AbmListPreviewMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) a->lpView->hPreview = nullptr;
    return 0;
}

const MSG_HANDLER kAbmListPreviewMsgTable[] = {
    {WM_DESTROY, AbmListPreviewMsgDestroy},         {WM_VSCROLL, AbmListPreviewMsgVscroll},
    {WM_PAINT, AbmListPreviewMsgPaint},             {WM_LBUTTONDOWN, AbmListPreviewMsgLbuttondown},
    {WM_MOUSEWHEEL, AbmListPreviewMsgMousewheel},   {0, nullptr},
};

// The status line on the button face, framed sunken by one pixel.
LRESULT AbmListStBarMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int w = rc.right - 2, h = rc.bottom - 2;
    if (w > 0 && h > 0) {
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT in = {0, 0, w, h};
        FillRect(mem, &in, GetSysColorBrush(COLOR_BTNFACE));
        if (a && a->lpView->szStatus[0]) {
            HGDIOBJ of = SelectObject(mem, a->lpView->hStatusFont);
            SIZE eight, t;
            const wchar_t *text = a->lpView->szStatus;
            GetTextExtentPoint32W(mem, L"8", 1, &eight);
            GetTextExtentPoint32W(mem, text, int(wcslen(text)), &t);
            SetBkMode(mem, TRANSPARENT);
            SetTextColor(mem, RGB(0, 0, 0));
            TextOutW(mem, eight.cx, (rc.bottom - t.cy - 2) / 2, text, int(wcslen(text)));
            SelectObject(mem, of);
        }
        BitBlt(dc, 1, 1, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
    auto line = [&](int l, int t, int r, int b, int colour) {
        RECT e = {l, t, r, b};
        FillRect(dc, &e, GetSysColorBrush(colour));
    };
    line(0, 0, rc.right, 1, COLOR_BTNSHADOW);
    line(0, 0, 1, rc.bottom, COLOR_BTNSHADOW);
    line(rc.right - 1, 0, rc.right, rc.bottom, COLOR_BTNHIGHLIGHT);
    line(0, rc.bottom - 1, rc.right, rc.bottom, COLOR_BTNHIGHLIGHT);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmListStBarMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) {
        a->lpView->hStatus = nullptr;
        a->lpView->szStatus[0] = 0;
        if (a->lpView->hStatusFont) DeleteObject(a->lpView->hStatusFont);
        a->lpView->hStatusFont = nullptr;
    }
    return 0;
}

const MSG_HANDLER kAbmListStBarMsgTable[] = {
    {WM_PAINT, AbmListStBarMsgPaint}, {WM_DESTROY, AbmListStBarMsgDestroy}, {0, nullptr},
};

// The pane and the preview answer no mouse message while the command sheet is open.
constexpr TABLE_CLASS kAbmListViewClass{kAbmListViewMsgTable, HeldBack, false, nullptr};
constexpr TABLE_CLASS kAbmListPreviewClass{kAbmListPreviewMsgTable, HeldBack, false, nullptr};
constexpr TABLE_CLASS kAbmListStBarClass{kAbmListStBarMsgTable, nullptr, false, nullptr};
constexpr TABLE_CLASS kThumbClass{kThumbMsgTable, nullptr, false, nullptr};

void CheckSizeMenu(HWND hwnd, int size)
{
    HMENU m = GetMenu(hwnd);
    CheckMenuItem(m, IDM_ABMLIST_SMALL, size == 120 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_MEDIUM, size == 180 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_LARGE, size == 240 ? MF_CHECKED : MF_UNCHECKED);
}

void RepaintCells(ABM_WND *a)
{
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hCell) InvalidateRect(a->lpFrame[k].hCell, nullptr, FALSE);
    if (a->lpView->hPreview) InvalidateRect(a->lpView->hPreview, nullptr, FALSE);
}

void DestroyCells(ABM_WND *a)
{
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hCell) DestroyWindow(a->lpFrame[k].hCell), a->lpFrame[k].hCell = nullptr;
}

LRESULT AbmListMsgSize(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (!a || !a->lpView->hListPane) return 0;
    ABM_VIEW *v = a->lpView;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int W = rc.right - 4;
    RECT pw, pc;
    GetWindowRect(v->hListPane, &pw);
    GetClientRect(v->hListPane, &pc);
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    int M = (pw.right - pw.left - pc.right - sb) + v->nListThumb + sb + 4;
    if (pw.right - pw.left < M) M = pw.right - pw.left;
    if (W < M) W = M;
    MoveWindow(v->hListPane, 0, 0, W * 6 / 10, rc.bottom - 20, TRUE);
    if (v->hPreview) MoveWindow(v->hPreview, W * 6 / 10, 0, W * 4 / 10, rc.bottom - 20, TRUE);
    LayoutAbmListThumbs(a);
    if (v->hStatus) MoveWindow(v->hStatus, 0, rc.bottom - 18, rc.right * 6 / 10, 18, TRUE);
    GetWindowRect(hwnd, &a->rcWnd);
    return 0;
}

LRESULT AbmListMsgMove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (a && !IsIconic(hwnd)) GetWindowRect(hwnd, &a->rcWnd);
    return 0;
}

LRESULT AbmListMsgSizing(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    RECT *r = reinterpret_cast<RECT *>(lp), cur;
    GetWindowRect(hwnd, &cur);
    int minW = std::min<int>(540, cur.right - cur.left), minH = std::min<int>(300, cur.bottom - cur.top);
    if (r->right - r->left < minW) {
        if (wp == WMSZ_LEFT || wp == WMSZ_TOPLEFT || wp == WMSZ_BOTTOMLEFT) r->left = r->right - minW;
        else r->right = r->left + minW;
    }
    if (r->bottom - r->top < minH) {
        if (wp == WMSZ_TOP || wp == WMSZ_TOPLEFT || wp == WMSZ_TOPRIGHT) r->top = r->bottom - minH;
        else r->bottom = r->top + minH;
    }
    return TRUE;
}

LRESULT AbmListMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (!a) return 0;
    if (HelpCmdProc(hwnd, LOWORD(wp), a)) return 0;
    ABM_VIEW *v = a->lpView;
    HMENU m = GetMenu(hwnd);
    switch (LOWORD(wp)) {
    case IDM_ABMLIST_BACK:
        v->bBackToAlbum = 1;
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        g_bAbmReturnFromList = 1;
        OpenAlbumWindow(g.hwndMain, a, 1);
        g_bAbmReturnFromList = 0;
        break;
    case IDM_ABMLIST_SMALL: v->nListThumb = 120; CheckSizeMenu(hwnd, 120); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_MEDIUM: v->nListThumb = 180; CheckSizeMenu(hwnd, 180); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_LARGE: v->nListThumb = 240; CheckSizeMenu(hwnd, 240); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_PHOTOINFO:
    case IDM_ABMLIST_MEMO:
        v->bListPhotoInfo = LOWORD(wp) == IDM_ABMLIST_PHOTOINFO;
        CheckMenuItem(m, IDM_ABMLIST_PHOTOINFO, v->bListPhotoInfo ? MF_CHECKED : MF_UNCHECKED);
        CheckMenuItem(m, IDM_ABMLIST_MEMO, v->bListPhotoInfo ? MF_UNCHECKED : MF_CHECKED);
        RepaintCells(a);
        break;
    }
    return 0;
}

LRESULT AbmListMsgSetfocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (HWND dlg = GetSearchResultDialog()) SetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!a) return 0;
    RepaintCells(a);
    // The album becomes the bookshelf's current one.
    const int index = GetAbmIndex(a);
    if (index >= 0 && g.bks.nFocusAbm != index) {
        g.bks.nFocusAbm = index;
        if (g.hwndMain && IsWindow(g.hwndMain)) RedrawBookshelf(-1, 1, nullptr);
    }
    a->lpView->dwListFocusTick = GetTickCount();
    return 0;
}

LRESULT AbmListMsgKillfocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (a) a->lpView->dwListFocusTick = 0, RepaintCells(a);
    return 0;
}

// The album's in-use mark of a shared bookshelf removed, under the Box lock and with the sync
// client running; false when a step failed and the program went back to the bookshelf choice.
bool ReleaseListAlbumMark(HWND hwnd, const ABM_WND *a)
{
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    SetAbmInUse(a, 0);
    return BoxCheckIn(hwnd);
}

LRESULT AbmListMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (!a) return DestroyWindow(hwnd), 0;
    ABM_VIEW *v = a->lpView;
    // The release of the shared mark cannot leave the animation thread paused.
    AbmAnimationPause pause;
    DestroyCells(a);
    v->nListScroll = v->nListRange = 0;
    bool back = v->bBackToAlbum != 0;
    if (!back) {
        const int index = GetAbmIndex(a);
        if (index >= 0) CloseImageWindowsOfAlbums(index, index);
        SaveAlbumProfile(a, 1, 0, 1);
        // A failed Box or sync step went back to the bookshelf choice, which took this window
        // with it; the animation thread goes on all the same.
        if (g.bShared && !ReleaseListAlbumMark(hwnd, a)) return 0;
    }
    a->nFocus = 0;
    DestroyWindow(hwnd);
    return 0;
}

// Timer 11 after cells were dragged out as files: the frames whose files the drop moved away
// go, and the cells are made again for the frames left.
LRESULT AbmListMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (wp != ABM_TIMER_MOVED_FRAMES) return 0;
    KillTimer(hwnd, wp);
    if (!a || !a->lpView->lpDragFiles) return 0;
    Sleep(20);
    DestroyCells(a);
    if (RemoveMovedFrames(hwnd, a)) {
        ClearAbmSelection(a);
        if (a->nFocus >= a->nNum) a->nFocus = a->nNum - 1;
    }
    CreateThumbWindows(a);
    UpdateAbmListStatus(a);
    RedrawListThumbMarks(a);
    RepaintCells(a);
    return 0;
}

LRESULT AbmListMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (!a) return 0;
    ABM_VIEW *v = a->lpView;
    a->nListThumbSize = v->nListThumb;
    a->bListPhotoInfo = v->bListPhotoInfo;
    FreeFrameDragList(a);
    if (v->hListPane) DestroyWindow(v->hListPane);
    if (v->hStatusFont) DeleteObject(v->hStatusFont);
    a->hWnd = nullptr;
    a->lpView = nullptr;
    FreePtr(&v);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return 0;
}

const MSG_HANDLER kAbmListMsgTable[] = {
    {WM_SIZE, AbmListMsgSize},       {WM_COMMAND, AbmListMsgCommand},   {WM_DESTROY, AbmListMsgDestroy},
    {WM_SIZING, AbmListMsgSizing},   {WM_CLOSE, AbmListMsgClose},       {WM_MOVE, AbmListMsgMove},
    {WM_KILLFOCUS, AbmListMsgKillfocus}, {WM_SETFOCUS, AbmListMsgSetfocus}, {WM_ABM_ADD_FILE_ATOM, AbmMsgAddFileAtom},
    {WM_TIMER, AbmListMsgTimer},
    {0, nullptr},
};

bool RegisterChildClass(const wchar_t *name, const TABLE_CLASS &cls, UINT style, HBRUSH background)
{
    WNDCLASSEXW wc{sizeof(wc)};
    if (GetClassInfoExW(g.hInst, name, &wc)) return true;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.style = style;
    wc.hInstance = g.hInst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterTableClass(wc, cls) != 0;
}

bool RegisterAbmListClass()
{
    WNDCLASSEXW wc{sizeof(wc)};
    if (GetClassInfoExW(g.hInst, kListClass, &wc)) return true;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
    wc.hInstance = g.hInst;
    wc.hIcon = LoadIconW(g.hInst, L"ALBUMA");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kListClass;
    return RegisterTableClass(wc, kAbmListMsgTable) != 0;
}

HMENU BuildListMenu()
{
    HMENU bar = CreateMenu(), size = CreatePopupMenu(), text = CreatePopupMenu();
    AppendMenuW(bar, MF_STRING, IDM_ABMLIST_BACK, L"アルバム表示に戻る");
    AppendMenuW(size, MF_STRING, IDM_ABMLIST_SMALL, L"小サイズ");
    AppendMenuW(size, MF_STRING, IDM_ABMLIST_MEDIUM, L"中サイズ");
    AppendMenuW(size, MF_STRING, IDM_ABMLIST_LARGE, L"大サイズ");
    AppendMenuW(bar, MF_POPUP, UINT_PTR(size), L"画像表示");
    AppendMenuW(text, MF_STRING, IDM_ABMLIST_PHOTOINFO, L"工事写真情報を表示");
    AppendMenuW(text, MF_STRING, IDM_ABMLIST_MEMO, L"文章を表示");
    AppendMenuW(bar, MF_POPUP, UINT_PTR(text), L"テキスト表示切替");
    return bar;
}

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
    if (!v || !v->hListPane || !a->lpFrame) return;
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

int IsAbmListWindow(HWND hwnd)
{
    wchar_t cls[32];
    return hwnd && GetClassNameW(hwnd, cls, 32) && !wcscmp(cls, kListClass);
}

int IsAbmListViewSwitch(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && v->bSwitchToList;
}

void SwitchAbmToListView(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->hWnd || IsAbmListWindow(a->hWnd)) return;
    v->bSwitchToList = 1;
    PostMessageW(a->hWnd, WM_CLOSE, 0, 0);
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

void UpdateAbmListStatus(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    v->szStatus[0] = 0;
    wchar_t path[MAX_PATH];
    if (a->nFocus >= 0 && a->nFocus < a->nNum && GetFrameFilePath(a, a->nFocus, path) &&
        GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        int w = 0, h = 0;
        if (!GetImageSize(path, &w, &h)) {
            // A key file tells its size only once decoded.
            void *dib = DibFromFrameFile(path, nullptr, nullptr);
            GetDibSize(dib, &w, &h);
            FreePtr(&dib);
        }
        wchar_t size[64];
        GetByteSizeString(double(GetFileLen(path)) / 1024 / 1024, size);
        swprintf(v->szStatus, 260, L"%ls (%d×%d pixels, %ls)", GetFileName(path), w, h, size);
    }
    if (v->hStatus) InvalidateRect(v->hStatus, nullptr, TRUE);
    v->nPreviewScroll = 0;
    if (v->hPreview) InvalidateRect(v->hPreview, nullptr, FALSE);
}

int RegisterThumbClass()
{
    AddProgramWindowTest(IsThumbWindow);
    return RegisterChildClass(kCellClass, kThumbClass, CS_SAVEBITS | CS_DBLCLKS, (HBRUSH)(COLOR_BTNFACE + 1));
}

namespace {

// The pane of cells on the left, with the size and text marks of the menu settled first.
bool CreateAbmListPane(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    HWND hwnd = a->hWnd;
    if (!v->nListThumb) v->nListThumb = 120;
    CheckSizeMenu(hwnd, v->nListThumb);
    CheckMenuItem(GetMenu(hwnd), IDM_ABMLIST_PHOTOINFO, v->bListPhotoInfo ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(GetMenu(hwnd), IDM_ABMLIST_MEMO, v->bListPhotoInfo ? MF_UNCHECKED : MF_CHECKED);
    if (!RegisterChildClass(kPaneClass, kAbmListViewClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW,
                            (HBRUSH)(COLOR_BTNFACE + 1)))
        return false;
    RECT rc;
    GetClientRect(hwnd, &rc);
    v->hListPane = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kPaneClass, L"",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, 0, 0, rc.right, rc.bottom, hwnd,
                                   nullptr, g.hInst, nullptr);
    if (!v->hListPane) return false;
    MoveWindow(v->hListPane, 0, 0, rc.right * 6 / 10 - 4, rc.bottom - 20, TRUE);
    if (!RegisterThumbClass()) return false;
    CreateThumbWindows(a);
    return true;
}

bool CreateAbmListPreview(ABM_WND *a)
{
    if (!RegisterChildClass(kPreviewClass, kAbmListPreviewClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW,
                            (HBRUSH)(COLOR_BTNFACE + 1)))
        return false;
    RECT rc;
    GetClientRect(a->hWnd, &rc);
    a->lpView->hPreview = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kPreviewClass, L"",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc.right - rc.right * 4 / 10 - 4, 0,
                                          rc.right * 4 / 10 - 4, rc.bottom - 20, a->hWnd, nullptr, g.hInst, nullptr);
    return a->lpView->hPreview != nullptr;
}

bool CreateAbmListStatusBar(ABM_WND *a)
{
    if (!RegisterChildClass(kStatusClass, kAbmListStBarClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr))
        return false;
    RECT rc;
    GetClientRect(a->hWnd, &rc);
    ABM_VIEW *v = a->lpView;
    v->hStatus = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kStatusClass, L"", WS_CHILD | WS_VISIBLE, 0,
                                 rc.bottom - 18, rc.right * 6 / 10, 18, a->hWnd, nullptr, g.hInst, nullptr);
    LOGFONTW lf;
    if (GetDefFont(&lf, 12)) v->hStatusFont = CreateFontIndirectW(&lf);
    return v->hStatus != nullptr;
}

} // namespace

int CreateAbmListWindow(HWND, ABM_WND *a)
{
    if (!a || !RegisterAbmListClass()) return 0;
    int fit = GetAbmFitZoom();
    if (a->nZoom < 50 || a->nZoom > 500) a->nZoom = a->nPrevZoom = 125;
    if (a->nZoom > fit) a->nZoom = fit;
    if (!a->lpFrame && !LoadAlbumProfile(a, 1, 1, 1)) return 0;
    auto *v = static_cast<ABM_VIEW *>(AllocPtr(sizeof(ABM_VIEW)));
    if (!v) return 0;
    v->bSwitchToList = 1;
    v->nLoadSpread = -1;
    v->nListThumb = a->nListThumbSize;
    v->bListPhotoInfo = a->bListPhotoInfo;
    a->lpView = v;
    int w = std::max(GetPageWidth(a), 540), h = std::max(GetPageHeight(a), 300);
    HWND hwnd = CreateWindowExW(0, kListClass, a->szName, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                a->rcWnd.left, a->rcWnd.top, w, h, nullptr, BuildListMenu(), g.hInst, nullptr);
    if (!hwnd) {
        a->lpView = nullptr;
        FreePtr(&v);
        return 0;
    }
    a->hWnd = hwnd;
    if (!CreateAbmListPane(a) || !CreateAbmListPreview(a) || !CreateAbmListStatusBar(a)) return 0;
    SendMessageW(hwnd, WM_SIZE, 0, 0);
    UpdateAbmListStatus(a);
    return 0;
}

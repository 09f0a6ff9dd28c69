// The thumbnail pane: one cell per frame of the album selected in the tree, in rows of
// (S + 6) pixels, scrolled vertically; a click focuses a cell, a double click opens the album.
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_pictures.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/albumwindow/album_media.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <vector>

namespace {

const wchar_t kPaneClass[] = L"TAVR_TREEVIEW_WND";
std::vector<void *> s_dibs;         // the shown album's pictures, one per frame (none: no picture)
std::vector<SIZE> s_sizes;

ABM_WND *Shown() { return g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr; }
int S() { return g_tvFrame.nThumbSize ? g_tvFrame.nThumbSize : 120; }

int Columns()
{
    RECT rc;
    GetClientRect(g_tvFrame.hwndThumbPane, &rc);
    return TvThumbColumns(rc.right, S());
}

void UpdateScroll()
{
    HWND pane = g_tvFrame.hwndThumbPane;
    ABM_WND *a = Shown();
    RECT rc;
    GetClientRect(pane, &rc);
    int frames = a ? a->nNum : 0, cols = Columns();
    int rows = (frames + cols - 1) / cols;
    int content = rows * (S() + 6) + 2;
    g_tvFrame.nScrollMax = content > rc.bottom ? content - rc.bottom : 0;
    if (g_tvFrame.nScrollPos > g_tvFrame.nScrollMax) g_tvFrame.nScrollPos = g_tvFrame.nScrollMax;
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, content > rc.bottom ? content - 1 : 0,
                     UINT(rc.bottom), g_tvFrame.nScrollPos, 0};
    SetScrollInfo(pane, SB_VERT, &si, TRUE);
}

void ScrollTo(int pos)
{
    if (pos < 0) pos = 0;
    if (pos > g_tvFrame.nScrollMax) pos = g_tvFrame.nScrollMax;
    g_tvFrame.nScrollPos = pos;
    SetScrollPos(g_tvFrame.hwndThumbPane, SB_VERT, pos, TRUE);
    InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
}

int CellAt(int x, int y)
{
    ABM_WND *a = Shown();
    if (!a) return -1;
    int cols = Columns(), pitch = S() + 6;
    y += g_tvFrame.nScrollPos;
    int c = (x - 2) / pitch, r = (y - 2) / pitch;
    if (x < 2 || y < 2 || c >= cols || (x - 2) % pitch > S() + 1 || (y - 2) % pitch > S() + 1) return -1;
    int i = r * cols + c;
    return i < a->nNum ? i : -1;
}

void PaintCell(HDC dc, ABM_WND *a, int i, int x, int y)
{
    int s = S();
    RECT cell = {x, y, x + s + 2, y + s + 2};
    FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
    // The focused frame and the selected ones are marked: red and blue while the pane has the
    // keyboard, the highlight colour otherwise.
    const bool focus = i == g_tvFrame.nFocus, selected = IsTvThumbSelected(i);
    const bool keys = GetFocus() == g_tvFrame.hwndThumbPane;
    COLORREF colour = RGB(160, 160, 160);
    if (focus) colour = keys ? RGB(255, 0, 0) : GetSysColor(COLOR_HIGHLIGHT);
    else if (selected) colour = keys ? RGB(0, 0, 255) : GetSysColor(COLOR_HIGHLIGHT);
    HBRUSH edge = CreateSolidBrush(colour);
    FrameRect(dc, &cell, edge);
    if (focus || selected) {
        RECT in = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        FrameRect(dc, &in, edge);
    }
    DeleteObject(edge);
    if (i < int(s_dibs.size()) && s_dibs[i]) {
        SIZE fit = FitPictureSize(s_sizes[i], SIZE{s - 4, s - 4});
        DrawDib(dc, s_dibs[i], x + 1 + (s - fit.cx) / 2, y + 1 + (s - fit.cy) / 2, fit.cx, fit.cy);
    } else if (!HasFrameImage(a, i)) {
        RECT in = {x + 6, y + 6, x + s - 4, y + s - 4};
        FillRect(dc, &in, GetSysColorBrush(COLOR_BTNFACE));
    }
    wchar_t num[16];
    wsprintfW(num, L"%d", i + 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(90, 90, 90));
    TextOutW(dc, x + 4, y + 3, num, lstrlenW(num));
}

void FocusCell(HWND pane, int i)
{
    if (i == g_tvFrame.nFocus) return;
    g_tvFrame.nFocus = i;
    InvalidateRect(pane, nullptr, FALSE);
    TvUpdateStatusText();
}

// The pane's keys: Tab back to the tree, Enter opens the focused picture, Esc asks to end the
// program, the arrows move the focus through the grid, PageUp and PageDown scroll, F1 the manual.
void PaneKey(HWND pane, WPARAM key)
{
    ABM_WND *a = Shown();
    if (!a || !a->lpFrame) return;
    const int i = g_tvFrame.nFocus, cols = Columns(), n = a->nNum;
    // An arrow that moves the focus drops the selection.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        ClearTvThumbSelection();
        InvalidateRect(pane, nullptr, FALSE);
    }
    switch (key) {
    case VK_TAB:
        if (g_tvFrame.hwndTree) {
            SetFocus(g_tvFrame.hwndTree);
            InvalidateRect(g_tvFrame.hwndTree, nullptr, FALSE);
            InvalidateRect(pane, nullptr, FALSE);
        }
        break;
    case VK_RETURN:
        if (HasFrameImage(a, i)) OpenFrameInViewer(g_tvFrame.hwndFrame, a, i, 1, 0);
        break;
    case VK_ESCAPE:
        if (ShowQuestion(pane, 2039) && g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_CLOSE, 0, 0);
        break;
    case VK_PRIOR: ScrollTo(g_tvFrame.nScrollPos - 100); break;
    case VK_NEXT: ScrollTo(g_tvFrame.nScrollPos + 100); break;
    case VK_LEFT:
        if (i % cols) FocusCell(pane, i - 1);
        break;
    case VK_RIGHT:
        if (i % cols != cols - 1 && i + 1 < n) FocusCell(pane, i + 1);
        break;
    case VK_UP:
        if (i >= cols) FocusCell(pane, i - cols);
        break;
    case VK_DOWN:
        if (i + cols < n) FocusCell(pane, i + cols);
        break;
    case VK_F1: HelpCmdProc(pane, 20319, a); break;
    default: break;
    }
}

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE: UpdateScroll(); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        if (ABM_WND *a = Shown()) {
            int cols = Columns();
            for (int i = 0; i < a->nNum; ++i) {
                POINT p = TvThumbPos(i, cols, S());
                int y = p.y - g_tvFrame.nScrollPos;
                RECT cell = {p.x, y, p.x + S() + 2, y + S() + 2}, hit;
                if (IntersectRect(&hit, &cell, &ps.rcPaint)) PaintCell(dc, a, i, p.x, y);
            }
        }
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_VSCROLL: {
        int pos = g_tvFrame.nScrollPos, line = S() + 6;
        RECT rc;
        GetClientRect(hwnd, &rc);
        switch (LOWORD(wp)) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= rc.bottom; break;
        case SB_PAGEDOWN: pos += rc.bottom; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = HIWORD(wp); break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = g_tvFrame.nScrollMax; break;
        default: return 0;
        }
        ScrollTo(pos);
        return 0;
    }
    case WM_MOUSEWHEEL: ScrollTo(g_tvFrame.nScrollPos - short(HIWORD(wp)) / 120 * (S() + 6)); return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        int i = CellAt(short(LOWORD(lp)), short(HIWORD(lp)));
        if (i >= 0) TvThumbPress(hwnd, short(LOWORD(lp)), short(HIWORD(lp)));
        return 0;
    }
    case WM_DROPFILES: {
        POINT pt = {};
        DragQueryPoint(reinterpret_cast<HDROP>(wp), &pt);
        return TvThumbPaneMsgDropfiles(hwnd, wp, CellAt(pt.x, pt.y));
    }
    case WM_KEYDOWN: PaneKey(hwnd, wp); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDBLCLK: {
        // The photo window is not there yet: a picture opens in the image viewer.
        ABM_WND *a = Shown();
        const int i = CellAt(short(LOWORD(lp)), short(HIWORD(lp)));
        if (!a || i < 0) return 0;
        FocusCell(hwnd, i);
        if (HasFrameImage(a, i)) OpenFrameInViewer(g_tvFrame.hwndFrame, a, i, 1, 0);
        return 0;
    }
    case WM_DESTROY:
        TvFreeAlbumThumbs();
        g_tvFrame.hwndThumbPane = nullptr;
        return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

int TvThumbPaneMinWidth()
{
    HWND pane = g_tvFrame.hwndThumbPane;
    if (!pane) return S() + 4;
    RECT w, c;
    GetWindowRect(pane, &w);
    GetClientRect(pane, &c);
    int s = GetSystemMetrics(SM_CXVSCROLL);
    if (s < 0 || s > 10000) s = 0;
    int b = (w.right - w.left) - c.right - s;
    if (b < 0) b = 0;
    int pMin = s + b + S() + 4;
    return pMin > w.right - w.left && w.right - w.left > 0 ? w.right - w.left : pMin;
}

BOOL CreateTvThumbPane()
{
    WNDCLASSEXW wc = {sizeof wc};
    if (!GetClassInfoExW(g.hInst, kPaneClass, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = PaneProc;
        wc.hInstance = g.hInst;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPaneClass;
        if (!RegisterClassExW(&wc)) return FALSE;
    }
    RECT rc, tr;
    GetClientRect(g_tvFrame.hwndFrame, &rc);
    GetWindowRect(g_tvFrame.hwndTree, &tr);
    int T = tr.right - tr.left;
    g_tvFrame.hwndThumbPane = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kPaneClass, L"",
                                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, T + TV_SPLITTER, 0,
                                              rc.right - T - TV_SPLITTER, rc.bottom - TV_PANE_BOTTOM_GAP,
                                              g_tvFrame.hwndFrame, nullptr, g.hInst, nullptr);
    if (!g_tvFrame.hwndThumbPane) return FALSE;
    g_tvFrame.nScrollPos = g_tvFrame.nScrollMax = 0;
    UpdateScroll();
    return TRUE;
}

void TvFreeAlbumThumbs()
{
    for (void *&d : s_dibs) FreePtr(&d);
    s_dibs.clear();
    s_sizes.clear();
}

void TvShowAlbumThumbs()
{
    TvFreeAlbumThumbs();
    ABM_WND *a = Shown();
    if (a && a->lpFrame) {
        s_dibs.assign(size_t(a->nNum), nullptr);
        s_sizes.assign(size_t(a->nNum), SIZE{0, 0});
        for (int i = 0; i < a->nNum; ++i) {
            void *block = a->lpFrame[i].hImage;
            if (!block || block == ABM_THUMB_IN_FILE) continue;
            if (void *dib = DibFromFramePicture(block)) {
                auto *bi = static_cast<BITMAPINFOHEADER *>(dib);
                s_dibs[size_t(i)] = dib;
                s_sizes[size_t(i)] = SIZE{bi->biWidth, bi->biHeight < 0 ? -bi->biHeight : bi->biHeight};
            }
        }
    }
    if (g_tvFrame.hwndThumbPane) {
        UpdateScroll();
        InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
    }
}

int TvThumbAtPoint(int x, int y) { return CellAt(x, y); }

void TvScrollThumbPane(int pos)
{
    ScrollTo(pos);
    UpdateWindow(g_tvFrame.hwndThumbPane);
}

void TvFocusThumb(int i)
{
    if (g_tvFrame.hwndThumbPane) FocusCell(g_tvFrame.hwndThumbPane, i);
}

void SetTvThumbSize()
{
    SetProfileInt(L"common", L"TvThumbSize", g_tvFrame.nThumbSize, g.szProfile);
    if (!g_tvFrame.hwndThumbPane) return;
    UpdateScroll();
    InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
}

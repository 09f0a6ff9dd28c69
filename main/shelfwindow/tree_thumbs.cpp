// The thumbnail pane: one cell window per frame of the album shown in the tree, in rows of
// (S + 6) pixels, scrolled vertically; each cell paints its picture and file name, takes the
// keys and opens its picture on a double click.
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_search_view.h"
#include "main/menus/menu_items.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/storage_hooks.h"
#include "main/viewer/photo_window.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/zedir.h"

namespace {

const wchar_t kPaneClass[] = L"TAVR_TREEVIEW_WND";
const wchar_t kCellClass[] = L"TAVR_TVTHUMB_WND";
// Height in pixels of the strip at the bottom of a cell that holds the file name; the picture and
// the four mark lines stay above it.
constexpr int kNameBand = 20;

// The album selected in the tree, null while nSelAbm is negative. Its frames may not be loaded
// yet, so lpFrame needs its own check.
ABM_WND *Shown() { return g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr; }
// The shown album only when its frame array exists. Code that gets a non-null result here may
// index lpFrame from 0 to nNum - 1.
ABM_WND *Loaded()
{
    ABM_WND *a = Shown();
    return a && a->lpFrame ? a : nullptr;
}
// Edge of a thumbnail in pixels, 120 while no size is set. The cell window itself is S() + 2 wide
// and high.
int S() { return g_tvFrame.nThumbSize ? g_tvFrame.nThumbSize : 120; }

int Columns()
{
    int cols = 1;
    GetTvThumbColumns(&cols, nullptr);
    return cols;
}

// TvThumbPaneMsgSize compares this with Columns() and moves the cells only when the two differ, so
// whatever places cells must set it.
int s_layoutColumns;  // the columns the cells were last placed for

// TvThumbPos counts from the top of the whole content; taking off the scroll position gives the
// place inside the pane. A cell at y 252 with the pane scrolled by 100 goes to y 152.
POINT CellPos(int i, int cols)
{
    POINT p = TvThumbPos(i, cols, S());
    p.y -= g_tvFrame.nScrollPos;
    return p;
}

// The range check lets callers pass an old focus index, even -1 or one past the end of a shortened
// album, without looking first.
void RepaintCell(const ABM_WND *a, int i)
{
    if (a && a->lpFrame && i >= 0 && i < a->nNum && a->lpFrame[i].hCell) InvalidateRect(a->lpFrame[i].hCell, nullptr, FALSE);
}

// The pane's contents and cells moved to scroll position pos (kept within 0 and nScrollMax).
void ScrollPaneTo(int pos)
{
    HWND pane = g_tvFrame.hwndThumbPane;
    if (pos > g_tvFrame.nScrollMax) pos = g_tvFrame.nScrollMax;
    if (pos < 0) pos = 0;
    // Positive when scrolling towards the top: going from 100 to 40 gives 60, and the contents
    // move down by 60 pixels.
    const int delta = g_tvFrame.nScrollPos - pos;
    g_tvFrame.nScrollPos = pos;
    if (!pane) return;
    SetScrollPos(pane, SB_VERT, pos, TRUE);
    // SW_SCROLLCHILDREN moves the cell windows along with the contents, so no new layout is
    // needed. The cells then stand where CellPos puts them for the nScrollPos stored above.
    if (delta) ScrollWindowEx(pane, 0, delta, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

// Works out how far the pane can scroll. With S() 120 and the last cell at y 252 the content is
// 252 + 120 + 4 = 376 high; a pane 300 high can then scroll by 76, and one of 376 or more not at
// all.
void SetPaneRange()
{
    HWND pane = g_tvFrame.hwndThumbPane;
    ABM_WND *a = Loaded();
    RECT rc;
    GetClientRect(pane, &rc);
    const int n = a ? a->nNum : 0;
    int content = 0;
    if (n > 0) content = TvThumbPos(n - 1, Columns(), S()).y + S() + 4;
    g_tvFrame.nScrollMax = content > rc.bottom ? content - rc.bottom : 0;
    // When the content got shorter or the pane higher, the old position may lie past the new end;
    // the cells are pulled back before the bar is set.
    if (g_tvFrame.nScrollPos > g_tvFrame.nScrollMax) ScrollPaneTo(g_tvFrame.nScrollMax);
    // Windows lets the thumb go up to maximum - page + 1. With 375 and 300 that is 76, the same as
    // nScrollMax, so bar and pane agree on the end. When everything fits, the range is 0 to 0 and
    // the bar disappears.
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, g_tvFrame.nScrollMax ? content - 1 : 0,
                     g_tvFrame.nScrollMax ? UINT(rc.bottom) : 0, g_tvFrame.nScrollPos, 0};
    SetScrollInfo(pane, SB_VERT, &si, TRUE);
}

// The red and blue marks belong to the keyboard: they show while a cell has it, and while the
// search-result dialog points at the frames it found.
bool CellsHaveKeys() { return IsTvThumbWnd(GetFocus()) != 0 || GetSearchResultDialog() != nullptr; }

// Draws four lines one pixel wide around the picture area. The focus is tested before the
// selection, so a focused cell that is also selected is red. Without the keyboard a marked cell
// looks sunken and the others raised. Each state covers the same pixels, so a new state can be
// drawn over the old one without erasing.
void DrawTvThumbMarks(HDC dc, int i, int w, int h)
{
    const bool focus = i == g_tvFrame.nFocus, marked = focus || IsTvThumbSelected(i);
    COLORREF tl, br;
    if (marked && CellsHaveKeys()) tl = br = focus ? RGB(255, 0, 0) : RGB(0, 0, 255);
    else if (marked) tl = GetSysColor(COLOR_BTNSHADOW), br = GetSysColor(COLOR_BTNHIGHLIGHT);
    else tl = GetSysColor(COLOR_BTNHIGHLIGHT), br = GetSysColor(COLOR_BTNSHADOW);
    auto line = [&](int l, int t, int r, int b, COLORREF c) {
        RECT rc = {l, t, r, b};
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    };
    line(0, 0, w, 1, tl);
    line(0, 0, 1, h - kNameBand, tl);
    line(w - 1, 0, w, h - kNameBand, br);
    // In a cell 122 high this line lies at y 101, directly above the name band, which starts at
    // 102.
    line(0, h - kNameBand - 1, w, h - kNameBand, br);
}

HFONT NameFont()
{
    LOGFONTW lf = {};
    // Ten pixels at 96 dpi, scaled with the screen: 144 dpi gives 15. A positive height means the
    // whole character cell. The caller must delete the font.
    lf.lfHeight = (g.nDpi > 0 ? g.nDpi : 96) * 10 / 96;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ 明朝");
    return CreateFontIndirectW(&lf);
}

// The picture fitted into the upper part, the file name without its extension in the band below,
// the missing-file or link mark at the picture's corner.
bool DrawTvThumbPicture(HDC dc, ABM_WND *a, int i, int w, int h)
{
    ABM_FRAME &f = a->lpFrame[i];
    // The thumbnail is made when the cell is first painted without one, so showing a large album
    // does not wait for all its pictures.
    if (!f.hImage && f.szFile[0]) MakeFrameThumbFromFile(a, i);
    // An empty frame, a picture that could not be made, or the marker value ABM_THUMB_IN_FILE,
    // which is no image handle, leaves the cell without picture and name.
    if (!f.hImage || f.hImage == ABM_THUMB_IN_FILE) return false;
    void *dib = DibFromFramePicture(f.hImage);
    if (!dib) return false;
    const auto *bi = static_cast<const BITMAPINFOHEADER *>(dib);
    // A bitmap stored from the top down has a negative height, but fitting needs its absolute
    // value. The box is 2 pixels smaller each way to leave room for the mark lines.
    const SIZE fit = FitPictureSize(SIZE{bi->biWidth, bi->biHeight < 0 ? -bi->biHeight : bi->biHeight},
                                    SIZE{w - 2, h - kNameBand - 2});
    // Centred above the name band: in a cell 122 high a picture 80 high starts at (122 - 80 - 20)
    // / 2 = 11.
    const int x = (w - fit.cx) / 2, y = (h - fit.cy - kNameBand) / 2;
    DrawDib(dc, dib, x, y, fit.cx, fit.cy, COLORONCOLOR);
    FreePtr(&dib);

    wchar_t name[MAX_PATH];
    lstrcpynW(name, GetFileName(f.szFile), MAX_PATH);
    // Only the last extension goes: "a.b.jpg" is shown as "a.b".
    if (wchar_t *dot = wcsrchr(name, L'.')) *dot = 0;
    HFONT font = NameFont();
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SIZE ext = {};
    GetTextExtentPoint32W(dc, name, lstrlenW(name), &ext);
    // A name that fits is centred; a longer one starts at the left edge, so its beginning stays
    // readable and its end is cut off by the cell.
    TextOutW(dc, ext.cx <= w ? (w - ext.cx) / 2 : 0, h + (kNameBand - ext.cy) / 2 - kNameBand, name, lstrlenW(name));
    SelectObject(dc, old);
    DeleteObject(font);
    DrawFrameFileMark(dc, a, i, x, y);
    return true;
}

// Everything is drawn into a memory bitmap and copied in one go, which avoids flicker. The result
// of the picture step is not needed: an empty frame still gets its background and marks. The marks
// come last so that the picture cannot cover them.
void DrawTvThumb(HDC dc, ABM_WND *a, int i, int w, int h)
{
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT rc = {0, 0, w, h};
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawTvThumbPicture(mem, a, i, w, h);
    DrawTvThumbMarks(mem, i, w, h);
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected in a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

// Index of the frame a cell belongs to, or -1. A result of 0 or more also means that Loaded() is
// not null, since the search runs over that album.
int CellFrame(HWND cell)
{
    int i = -1;
    return FindTvThumbByWnd(cell, nullptr, &i) ? i : -1;
}

LRESULT TvThumbMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even for a cell that has no frame; without them the area would
    // stay invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    const int i = CellFrame(hwnd);
    if (i >= 0) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        DrawTvThumb(dc, Loaded(), i, rc.right, rc.bottom);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// The photo window, unless the picture is a reference drawing or the bookshelf's standard
// keeps no photo information; the image viewer otherwise.
void OpenTvThumb(ABM_WND *a, int i)
{
    HWND frame = g_tvFrame.hwndFrame;
    const int plan = g.bks.nPlanFlag;
    if (plan != 4 && plan != 31 && plan != 76) {
        wchar_t path[MAX_PATH] = L"", xml[MAX_PATH] = L"";
        if (GetFrameFilePath(a, i, path)) {
            lstrcpynW(xml, path, MAX_PATH);
            // A path whose extension cannot be changed is not taken for a drawing and goes to the
            // photo window. A frame without a path skips this block and goes to the viewer.
            const bool drawing = ChangeFileExtension(xml, L"XML") && KXxmCheck(xml) == 2;
            if (!drawing) {
                // A bookshelf only browsed (the viewer's among them) names the album and frame.
                if (g.bks.bBrowsing) CreatePhotoWindow(frame, path, g_tvFrame.nSelAbm, i, 0, 0);
                else CreatePhotoWindow(frame, path, -1, 0, 0, 0);
                return;
            }
        }
    }
    OpenFrameInViewer(frame, a, i, 1, 0);
}

LRESULT TvThumbMsgLbuttondblclk(HWND hwnd, UINT, WPARAM, LPARAM)
{
    const int i = CellFrame(hwnd);
    ABM_WND *a = Loaded();
    if (i < 0 || !a) return 0;
    // The focus moves before the picture is looked for, so a double click on an empty frame still
    // focuses it.
    TvFocusThumb(i);
    if (HasFrameImage(a, i)) OpenTvThumb(a, i);
    return 0;
}

// An arrow moved the focus: the selection goes, the old and new cells are repainted.
void MoveFocus(ABM_WND *a, int to)
{
    ClearTvThumbSelection();
    const int from = g_tvFrame.nFocus;
    // Must be set before SetFocus below: that call sends WM_KILLFOCUS and WM_SETFOCUS at once, and
    // their handler redraws the marks from nFocus.
    g_tvFrame.nFocus = to;
    TvRedrawThumbs();
    RepaintCell(a, from);
    RepaintCell(a, to);
    if (a->lpFrame[to].hCell) SetFocus(a->lpFrame[to].hCell);
}

// The keys act on the focused frame nFocus, not on the cell that received the message; that cell
// only has to belong to the album. Enter goes straight to the image viewer, while a double click
// may open the photo window.
LRESULT TvThumbMsgKeydown(HWND hwnd, UINT, WPARAM key, LPARAM)
{
    ABM_WND *a = Loaded();
    if (!a || CellFrame(hwnd) < 0) return 0;
    const int i = g_tvFrame.nFocus, cols = Columns(), n = a->nNum;
    switch (key) {
    case VK_TAB:
        if (g_tvFrame.hwndTree) {
            SetFocus(g_tvFrame.hwndTree);
            InvalidateRect(g_tvFrame.hwndTree, nullptr, FALSE);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        break;
    case VK_RETURN:
        if (HasFrameImage(a, i)) OpenFrameInViewer(g_tvFrame.hwndFrame, a, i, 1, 0);
        break;
    case VK_ESCAPE:
        // The close is posted, not sent, so this handler returns before the frame window and with
        // it this cell are destroyed.
        if (ShowQuestion(hwnd, 2039) && g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_CLOSE, 0, 0);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        TvScrollThumbPane(g_tvFrame.nScrollPos + (key == VK_PRIOR ? -100 : 100));
        Sleep(100);
        break;
    case VK_LEFT:
        // Left and Right stay within their row. With 4 columns frame 4 is the first of its row and
        // Left does nothing there; frame 3 is the last of its row and Right does nothing.
        if (i % cols) MoveFocus(a, i - 1);
        break;
    case VK_RIGHT:
        if (i % cols != cols - 1 && i + 1 < n) MoveFocus(a, i + 1);
        break;
    case VK_UP:
        if (i >= cols) MoveFocus(a, i - cols);
        break;
    case VK_DOWN:
        // Down needs a frame directly below. With 4 columns and 10 frames it goes from 5 to 9, but
        // from 6 it stays, as there is no frame 10.
        if (i + cols < n) MoveFocus(a, i + cols);
        break;
    case VK_F1: HelpCmdProc(hwnd, 20319, a); break;
    default: break;
    }
    return 0;
}

LRESULT TvThumbMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    const int i = CellFrame(hwnd);
    if (i < 0) {
        // The drop handle belongs to the receiver of the message and has to be released here,
        // since no other handler gets it on this path.
        DragFinish(reinterpret_cast<HDROP>(wp));
        return 0;
    }
    return TvThumbPaneMsgDropfiles(hwnd, wp, i);
}

LRESULT TvThumbMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_FRAME *f = nullptr;
    // Keeps the frame from holding the handle of a destroyed window. When TvDestroyAlbumThumbs has
    // already cleared hCell, the search finds nothing and there is nothing to do.
    if (FindTvThumbByWnd(hwnd, &f, nullptr)) f->hCell = nullptr;
    return 0;
}

LRESULT TvThumbMsgLbuttondownEntry(HWND hwnd, UINT, WPARAM wp, LPARAM lp) { return TvThumbMsgLbuttondown(hwnd, wp, lp); }
// Serves both gaining and losing the keyboard. The colour of the marks in all cells depends on
// whether one of them has it, so all are redrawn, not just this one.
LRESULT TvThumbMsgFocus(HWND, UINT, WPARAM, LPARAM)
{
    TvRedrawThumbs();
    return 0;
}

constexpr MSG_HANDLER kCellTable[] = {
    {WM_LBUTTONDOWN, TvThumbMsgLbuttondownEntry},
    {WM_LBUTTONDBLCLK, TvThumbMsgLbuttondblclk},
    {WM_PAINT, TvThumbMsgPaint},
    {WM_MEASUREITEM, MenuMsgMeasureitem},
    {WM_DRAWITEM, MenuMsgDrawitem},
    {WM_DROPFILES, TvThumbMsgDropfiles},
    {WM_KEYDOWN, TvThumbMsgKeydown},
    {WM_DESTROY, TvThumbMsgDestroy},
    {WM_SETFOCUS, TvThumbMsgFocus},
    {WM_KILLFOCUS, TvThumbMsgFocus},
    {0, nullptr},
};

bool RegisterTvThumbClass()
{
    // The query fills wc when the class is already there. Otherwise the structure is set up afresh
    // below before it is used for registration.
    WNDCLASSEXW wc = {sizeof wc};
    if (GetClassInfoExW(g.hInst, kCellClass, &wc)) return true;
    wc = WNDCLASSEXW{sizeof wc};
    // Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN instead of the double click
    // that opens the picture.
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.hInstance = g.hInst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = kCellClass;
    return RegisterTableClass(wc, kCellTable) != 0;
}

// The pane's messages.
LRESULT TvThumbPaneMsgSize(HWND, UINT, WPARAM, LPARAM)
{
    // The range comes first because setting it can show or hide the scroll bar; that changes the
    // client width from which Columns() is worked out.
    SetPaneRange();
    // The scroll bar coming or going changes the columns: the cells follow.
    if (Columns() != s_layoutColumns) LayoutTvThumbs();
    return 0;
}

// The positions worked out here may lie outside the range; ScrollPaneTo limits them. While
// nLoadTimer is set the pane stays put, for the wheel too, as it scrolls through this message.
LRESULT TvThumbPaneMsgVscroll(HWND, UINT, WPARAM wp, LPARAM)
{
    if (g_tvFrame.nLoadTimer) return 0;
    int pos = g_tvFrame.nScrollPos;
    switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= 10; break;
    case SB_LINEDOWN: pos += 10; break;
    case SB_PAGEUP: pos -= 100; break;
    case SB_PAGEDOWN: pos += 100; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = HIWORD(wp); break;
    default: return 0;
    }
    ScrollPaneTo(pos);
    return 0;
}

LRESULT TvThumbPaneMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Wheel movement not yet used up, kept between messages. Fine wheels send less than 120 at a
    // time: two turns of 60 make one step of 100 pixels.
    static int total;
    static bool busy;
    // A wheel message arriving while the steps below are still being sent is dropped, so total is
    // not worked on twice at once.
    if (busy) return 0;
    busy = true;
    total += short(HIWORD(wp));
    while (total >= WHEEL_DELTA) {
        total -= WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
    }
    // The same as total <= -120, so both directions need a full notch before the pane moves.
    while (total < -(WHEEL_DELTA - 1)) {
        total += WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    busy = false;
    return 0;
}

// The index -1 tells the shared handler that the files fell on the pane itself and not on a cell.
LRESULT TvThumbPaneMsgDrop(HWND hwnd, UINT, WPARAM wp, LPARAM) { return TvThumbPaneMsgDropfiles(hwnd, wp, -1); }

LRESULT TvThumbPaneMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    ClearTvThumbSelection();
    g_tvFrame.hwndThumbPane = nullptr;
    return 0;
}

LRESULT TvThumbPaneMsgCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }

constexpr MSG_HANDLER kPaneTable[] = {
    {WM_CREATE, TvThumbPaneMsgCreate},
    {WM_SIZE, TvThumbPaneMsgSize},
    {WM_MOVE, TvThumbPaneMsgSize},
    {WM_VSCROLL, TvThumbPaneMsgVscroll},
    {WM_MOUSEWHEEL, TvThumbPaneMsgMousewheel},
    {WM_PAINT, ButtonFaceMsgPaint},
    {WM_DROPFILES, TvThumbPaneMsgDrop},
    {WM_DESTROY, TvThumbPaneMsgDestroy},
    {0, nullptr},
};

} // namespace

int TvThumbPaneScrollBarWidth()
{
    SCROLLBARINFO sbi = {sizeof sbi};
    if (!g_tvFrame.hwndThumbPane || !GetScrollBarInfo(g_tvFrame.hwndThumbPane, OBJID_VSCROLL, &sbi)) return 0;
    // A width that is negative or above 10000 is not believed and counts as no scroll bar.
    const int s = sbi.rcScrollBar.right - sbi.rcScrollBar.left;
    return s < 0 || s > 10000 ? 0 : s;
}

// Width that still leaves room for one column. With S() 120, a window 300 wide, a client area of
// 279 and a bar of 17, the borders take 4 and the result is 17 + 4 + 120 + 4 = 145.
int TvThumbPaneMinWidth()
{
    HWND pane = g_tvFrame.hwndThumbPane;
    if (!pane) return S() + 4;
    RECT w, c;
    GetWindowRect(pane, &w);
    GetClientRect(pane, &c);
    const int s = TvThumbPaneScrollBarWidth();
    int b = (w.right - w.left) - c.right - s;
    if (b < 0) b = 0;
    int pMin = s + b + S() + 4;
    // A pane already narrower than that reports its present width, so the minimum never forces it
    // to grow.
    return pMin > w.right - w.left && w.right - w.left > 0 ? w.right - w.left : pMin;
}

// The tree window must exist before this is called: its width decides where the pane starts and
// how much of the frame window is left for it.
BOOL CreateTvThumbPane()
{
    WNDCLASSEXW wc = {sizeof wc};
    if (!GetClassInfoExW(g.hInst, kPaneClass, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
        wc.hInstance = g.hInst;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPaneClass;
        if (!RegisterTableClass(wc, kPaneTable)) return FALSE;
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
    // A frame's new picture shows in its cell.
    SetFrameThumbChangedHook(TvFrameThumbChanged);
    g_tvFrame.nScrollPos = g_tvFrame.nScrollMax = 0;
    SetScrollRange(g_tvFrame.hwndThumbPane, SB_VERT, 0, 0, FALSE);
    SetScrollPos(g_tvFrame.hwndThumbPane, SB_VERT, 0, TRUE);
    return RegisterTvThumbClass() ? TRUE : FALSE;
}

// Searches the shown album's frames one by one. Either output may be null, and both stay untouched
// when no frame owns the window, so callers preset them.
BOOL FindTvThumbByWnd(HWND hwnd, ABM_FRAME **ppFrame, int *pIndex)
{
    ABM_WND *a = Loaded();
    if (!a || !hwnd) return FALSE;
    for (int k = 0; k < a->nNum; ++k)
        if (a->lpFrame[k].hCell == hwnd) {
            if (ppFrame) *ppFrame = &a->lpFrame[k];
            if (pIndex) *pIndex = k;
            return TRUE;
        }
    return FALSE;
}

// Meant for a frame without a cell: an earlier hCell is overwritten, not destroyed. If the window
// cannot be made hCell stays null, and the next TvShowAlbumThumbs tries again.
HWND CreateTvThumbCell(ABM_WND *a, int i)
{
    HWND pane = g_tvFrame.hwndThumbPane;
    if (!pane || !a || !a->lpFrame || i < 0 || i >= a->nNum) return nullptr;
    const int cols = Columns();
    s_layoutColumns = cols;
    const POINT p = CellPos(i, cols);
    HWND cell = CreateWindowExW(WS_EX_ACCEPTFILES, kCellClass, L"", WS_CHILD | WS_VISIBLE, p.x, p.y, S() + 2, S() + 2,
                                pane, nullptr, g.hInst, nullptr);
    a->lpFrame[i].hCell = cell;
    return cell;
}

// Call this while nSelAbm still names the album whose cells are to go. Only the frames of the
// shown album have their hCell cleared; those of another would keep handles of destroyed windows.
void TvDestroyAlbumThumbs()
{
    ABM_WND *a = Loaded();
    for (int k = 0; a && k < a->nNum; ++k)
        if (HWND cell = a->lpFrame[k].hCell) {
            // Cleared before the window goes, so that messages sent during its destruction no
            // longer find a frame for it.
            a->lpFrame[k].hCell = nullptr;
            DestroyWindow(cell);
        }
    // Cells whose frames left the album meanwhile go too.
    while (HWND cell = g_tvFrame.hwndThumbPane ? FindWindowExW(g_tvFrame.hwndThumbPane, nullptr, kCellClass, nullptr) : nullptr)
        DestroyWindow(cell);
    g_tvFrame.nScrollPos = g_tvFrame.nScrollMax = 0;
    if (g_tvFrame.hwndThumbPane) {
        SetScrollRange(g_tvFrame.hwndThumbPane, SB_VERT, 0, 0, FALSE);
        SetScrollPos(g_tvFrame.hwndThumbPane, SB_VERT, 0, TRUE);
        InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
    }
}

// Can be called again after frames were added, moved or removed: cells that exist are only
// repainted, and missing ones are created. An album not yet loaded is loaded first, and nothing is
// shown if that fails.
void TvShowAlbumThumbs()
{
    ABM_WND *a = Shown();
    if (!a || !g_tvFrame.hwndThumbPane) return;
    if (!a->lpFrame && !LoadAlbumProfile(a, 1, 1, 1)) return;
    for (int k = 0; k < a->nNum; ++k) {
        if (a->lpFrame[k].hCell) InvalidateRect(a->lpFrame[k].hCell, nullptr, FALSE);
        else CreateTvThumbCell(a, k);
    }
    RECT rc;
    GetClientRect(g_tvFrame.hwndThumbPane, &rc);
    // Runs the pane's own size handler, which sets the scroll range for the new number of frames
    // and places the cells again if the columns changed.
    SendMessageW(g_tvFrame.hwndThumbPane, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    TvUpdateStatusText();
}

void LayoutTvThumbs()
{
    ABM_WND *a = Loaded();
    if (!a || !g_tvFrame.hwndThumbPane) return;
    const int cols = Columns();
    s_layoutColumns = cols;
    for (int k = 0; k < a->nNum; ++k)
        if (HWND cell = a->lpFrame[k].hCell) {
            // The current scroll position is included, so a new layout does not make the pane
            // jump.
            const POINT p = CellPos(k, cols);
            MoveWindow(cell, p.x, p.y, S() + 2, S() + 2, TRUE);
        }
}

// Draws only the marks, directly into each cell, and leaves picture and name alone. A change of
// focus or selection is thus cheap; a changed picture needs RepaintCell.
void TvRedrawThumbs()
{
    ABM_WND *a = Loaded();
    for (int k = 0; a && k < a->nNum; ++k) {
        HWND cell = a->lpFrame[k].hCell;
        if (!cell) continue;
        if (HDC dc = GetDC(cell)) {
            RECT rc;
            GetClientRect(cell, &rc);
            DrawTvThumbMarks(dc, k, rc.right, rc.bottom);
            ReleaseDC(cell, dc);
        }
    }
}

void TvEnsureThumbVisible()
{
    ABM_WND *a = Loaded();
    HWND pane = g_tvFrame.hwndThumbPane;
    if (!a || !pane || g_tvFrame.nFocus < 0 || g_tvFrame.nFocus >= a->nNum) return;
    const int y = TvThumbPos(g_tvFrame.nFocus, Columns(), S()).y, h = S() + 2;
    RECT rc;
    GetClientRect(pane, &rc);
    int pos = g_tvFrame.nScrollPos;
    // Scrolls no further than needed. A cell at y 252 and 122 high ends at 374; in a pane 300 high
    // at position 0 this gives 74, while a cell above the view is brought to the top edge.
    if (y < pos) pos = y;
    else if (pos + rc.bottom < y + h) pos = y + h - rc.bottom;
    TvScrollThumbPane(pos);
    if (g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_SIZE, 0, 0);
}

void ReloadTvThumb(ABM_WND *a, int i)
{
    if (!a || !a->lpFrame || i < 0 || i >= a->nNum) return;
    RebuildThumbs(a, i);
    RepaintCell(a, i);
}

int GetTvFolderFileCount() { return 0; }
bool IsTvFolderShown() { return GetTvFolderFileCount() > 0; }

void TvScrollThumbPane(int pos)
{
    ScrollPaneTo(pos);
    if (g_tvFrame.hwndThumbPane) {
        InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
        // Paints at once instead of waiting for the message loop. The page keys sleep for 100 ms
        // right after this call, and the pane would otherwise show the old state meanwhile.
        UpdateWindow(g_tvFrame.hwndThumbPane);
    }
}

// Changes only the focused frame and its display. The selection stays, and the keyboard focus is
// left to the caller, which sets it on the cell itself where needed.
void TvFocusThumb(int i)
{
    ABM_WND *a = Loaded();
    if (!a || i == g_tvFrame.nFocus) return;
    const int old = g_tvFrame.nFocus;
    g_tvFrame.nFocus = i;
    RepaintCell(a, old);
    RepaintCell(a, i);
    TvUpdateStatusText();
}

void SetTvThumbSize()
{
    SetProfileInt(L"common", L"TvThumbSize", g_tvFrame.nThumbSize, g.szProfile);
    if (!g_tvFrame.hwndThumbPane) return;
    // The cells are placed for the new size first, at the old scroll position. If the range then
    // turns out shorter, SetPaneRange scrolls them all together to the new end.
    LayoutTvThumbs();
    SetPaneRange();
    InvalidateRect(g_tvFrame.hwndThumbPane, nullptr, TRUE);
}

void TvFrameThumbChanged(const ABM_WND *a, int i)
{
    // Called for frames of any album through the hook set in CreateTvThumbPane; only those of the
    // album shown here are repainted.
    if (IsTreeViewMode() && a && a == Shown()) RepaintCell(a, i);
}

// The client width is read anew on each call and leaves out the scroll bar, so the result can
// change when the bar comes or goes. Either output may be null.
void GetTvThumbColumns(int *pColumns, int *pRows)
{
    RECT rc = {};
    if (g_tvFrame.hwndThumbPane) GetClientRect(g_tvFrame.hwndThumbPane, &rc);
    const int cols = TvThumbColumns(rc.right, S());
    if (pColumns) *pColumns = cols;
    if (pRows) {
        const ABM_WND *a = Shown();
        *pRows = a ? a->nNum / cols : 0;
    }
}

void GetTvThumbPos(int i, POINT *p)
{
    // Position within the whole content, without the scroll offset that CellPos takes off.
    if (p) *p = TvThumbPos(i, Columns(), S());
}

// The album list window "ALBUMA": the frame of the list pane of cells, the preview pane and the
// status bar, its menu, sizes, commands and its end.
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
#include "main/storage/storage_hooks.h"
#include "main/albumwindow/album_threads.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/text_lines.h"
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
namespace abmlist {

// Registration, creation and IsAbmListWindow all take the class name from here, so they agree
// whichever name is in force.
const wchar_t *ListClass() { return g.szClsAbmList[0] ? g.szClsAbmList : L"ALBUMA"; }

// The fallback of 96 keeps sizes computed from the dpi from becoming zero.
int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }

ABM_WND *AlbumOfList(HWND hwnd)
{
    // Also null for an album without a view, so the message handlers can use a->lpView without
    // testing it again.
    ABM_WND *a = nullptr;
    GetAbmWndFromHwnd(hwnd, &a);
    return a && a->lpView ? a : nullptr;
}

// The panes are direct children of the list window.
ABM_WND *AlbumOfChild(HWND child) { return AlbumOfList(GetParent(child)); }

// A cell lies two levels down: cell, list pane, list window.
ABM_WND *AlbumOfCell(HWND cell) { return AlbumOfList(GetParent(GetParent(cell))); }

bool IsSelected(const ABM_WND *a, int k)
{
    // A missing selection list counts as nothing selected.
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] == k) return true;
    return false;
}

HFONT MinchoFont(int px, int weight)
{
    LOGFONTW lf{};
    // A negative height asks for the character height without the internal leading. 12 px at 144
    // dpi gives -(12 * 144 / 96) = -18. The caller owns the font and has to delete it.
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
        // An empty text gives n = 0, which has to be tested before s[n - 1] is read. A single mark
        // at the very end is removed, in place.
        size_t n = wcslen(s);
        if (n && s[n - 1] == 0x1A) s[n - 1] = 0;
    }
    return t;
}

// The text broken into lines no wider than `width` (BreakTextLines: the last ends in "…" when
// the text needs more than maxLines), drawn from (x, y) down by `step`; the number of lines drawn.
int DrawTextLines(HDC dc, const wchar_t *text, int width, int x, int y, int step, int maxLines)
{
    if (!text || !text[0]) return 0;
    // Line i is drawn at y + i * step: with y = 4 and step = 14 the third line starts at 32. The
    // count returned lets the caller go on below the text.
    const TextLines laid = BreakTextLines(dc, width, text, maxLines);
    for (size_t i = 0; i < laid.lines.size(); ++i)
        TextOutW(dc, x, y + int(i) * step, laid.lines[i].c_str(), int(laid.lines[i].size()));
    return int(laid.lines.size());
}

// A drop on a cell (its frame) or on the pane (-1): nothing while an image window is active;
// afterwards the cells and the status follow the album.
void ListDrop(ABM_WND *a, HWND target, HDROP drop, int k)
{
    // The drop handle is finished here and on the design pack path; otherwise it is handed on to
    // DropFilesToAbmList.
    if (IsImageWindow(GetActiveWindow())) return (void)DragFinish(drop);
    // A single design pack is installed from the bookshelf, never put into a frame.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        wchar_t file[MAX_PATH] = L"";
        DragQueryFileW(drop, 0, file, MAX_PATH);
        // Opened only to learn whether the file can be read. The error is taken at once, because
        // the calls that follow can replace it.
        HANDLE f = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const DWORD err = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        const DWORD attr = GetFileAttributesW(file);
        const bool folder = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
        // Opening a folder this way fails as well, so folders are excluded; a file refused with
        // ERROR_ACCESS_DENIED brings no message either.
        const bool unreadable = f == INVALID_HANDLE_VALUE && !folder && err != ERROR_ACCESS_DENIED;
        if (!folder && (IsAlbumDesignFile(file) || IsBookshelfDesignFile(file))) {
            DragFinish(drop);
            if (unreadable) ShowErrorMessage(target, 1778);
            return;
        }
    }
    // The view is asked for again after the drop, because a list window destroyed meanwhile leaves
    // a->lpView null.
    if (DropFilesToAbmList(target, drop, a, k) && GetAbmView(a)) {
        CreateThumbWindows(a);
        // Posted, so the pane lays out its new cells after the current message is done.
        if (a->lpView->hListPane) PostMessageW(a->lpView->hListPane, WM_SIZE, 0, 0);
    }
    if (GetAbmView(a)) UpdateAbmListStatus(a);
}

// Turns a scroll code into a new position held between 0 and range; the thumb codes take the
// position from track. With range 250 and position 200, a page down reaches 300 and is cut to 250.
// Other codes, such as the end of scrolling, change nothing.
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
    // The rest of a turn stays in acc for the next one: 100 left over plus 50 gives one page up
    // and keeps 30, while -250 gives two pages down and keeps -10. The messages are sent, not
    // posted, so busy covers their whole handling.
    if (*busy) return;
    *busy = 1;
    *acc += delta;
    while (*acc >= 120) *acc -= 120, SendMessageW(pane, WM_VSCROLL, SB_PAGEUP, 0);
    while (*acc < -119) *acc += 120, SendMessageW(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    *busy = 0;
}

// The panes take no mouse input while the command sheet is open.
bool HeldBack(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && IsMenuSheetOpen(); }

// The three sizes exclude each other; any other value leaves all three items unchecked.
void CheckSizeMenu(HWND hwnd, int size)
{
    HMENU m = GetMenu(hwnd);
    CheckMenuItem(m, IDM_ABMLIST_SMALL, size == 120 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_MEDIUM, size == 180 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_LARGE, size == 240 ? MF_CHECKED : MF_UNCHECKED);
}

// Needs an album with a view. Frames that have no cell window are passed over, and the background
// is not erased, which avoids flicker.
void RepaintCells(ABM_WND *a)
{
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hCell) InvalidateRect(a->lpFrame[k].hCell, nullptr, FALSE);
    if (a->lpView->hPreview) InvalidateRect(a->lpView->hPreview, nullptr, FALSE);
}

void DestroyCells(ABM_WND *a)
{
    // The handle is cleared together with its window, so RepaintCells and a second call skip the
    // frame.
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hCell) DestroyWindow(a->lpFrame[k].hCell), a->lpFrame[k].hCell = nullptr;
}

bool RegisterChildClass(const wchar_t *name, const TABLE_CLASS &cls, UINT style, HBRUSH background)
{
    // Registering a class name twice would fail, so one that exists already counts as success and
    // the call can be repeated.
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

}  // namespace abmlist

namespace {

LRESULT AbmListMsgSize(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    // Sizes that arrive while the window is still being created find no pane yet;
    // CreateAbmListWindow sends another WM_SIZE once the panes exist.
    if (!a || !a->lpView->hListPane) return 0;
    ABM_VIEW *v = a->lpView;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int W = rc.right - 4;
    RECT pw, pc;
    GetWindowRect(v->hListPane, &pw);
    GetClientRect(v->hListPane, &pc);
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    // The least total width: the pane's borders, one thumbnail, the scroll bar and 4 pixels. With
    // borders of 4, a scroll bar of 17 and thumbnails of 180 that is 205. A pane that is already
    // narrower lowers the limit to its present width.
    int M = (pw.right - pw.left - pc.right - sb) + v->nListThumb + sb + 4;
    if (pw.right - pw.left < M) M = pw.right - pw.left;
    if (W < M) W = M;
    // The list takes six tenths of the width and the preview the rest: a client width of 804 gives
    // W = 800, a pane of 480 and a preview of 320. The bottom 20 pixels are left for the status
    // bar, 18 high with a gap of 2.
    MoveWindow(v->hListPane, 0, 0, W * 6 / 10, rc.bottom - 20, TRUE);
    if (v->hPreview) MoveWindow(v->hPreview, W * 6 / 10, 0, W * 4 / 10, rc.bottom - 20, TRUE);
    LayoutAbmListThumbs(a);
    if (v->hStatus) MoveWindow(v->hStatus, 0, rc.bottom - 18, rc.right * 6 / 10, 18, TRUE);
    // The rectangle is kept in the album, and its left and top place the window when it is next
    // created.
    GetWindowRect(hwnd, &a->rcWnd);
    return 0;
}

LRESULT AbmListMsgMove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    // A minimized window reports a position off the screen, which must not replace the remembered
    // one.
    if (a && !IsIconic(hwnd)) GetWindowRect(hwnd, &a->rcWnd);
    return 0;
}

LRESULT AbmListMsgSizing(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    RECT *r = reinterpret_cast<RECT *>(lp), cur;
    GetWindowRect(hwnd, &cur);
    // The limits are 540 by 300, but a window already smaller keeps its present size as the limit:
    // at a width of 500 it can be widened and not narrowed.
    int minW = std::min<int>(540, cur.right - cur.left), minH = std::min<int>(300, cur.bottom - cur.top);
    if (r->right - r->left < minW) {
        // The edge being dragged is held back and the opposite one stays, so the window does not
        // move when it reaches the limit.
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
    // Commands that HelpCmdProc handles itself go no further.
    if (HelpCmdProc(hwnd, LOWORD(wp), a)) return 0;
    ABM_VIEW *v = a->lpView;
    HMENU m = GetMenu(hwnd);
    switch (LOWORD(wp)) {
    case IDM_ABMLIST_BACK:
        // The flag has to be set before WM_CLOSE, whose handler then keeps the album in use. The
        // message is sent, so the list window is destroyed and v freed before OpenAlbumWindow
        // runs; v must not be used after it. The global flag is set for that one call only.
        v->bBackToAlbum = 1;
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        g_bAbmReturnFromList = 1;
        OpenAlbumWindow(g.hwndMain, a, 1);
        g_bAbmReturnFromList = 0;
        break;
    // The new size is stored in the view before ChangeListThumbSize is called with the album
    // alone.
    case IDM_ABMLIST_SMALL: v->nListThumb = 120; CheckSizeMenu(hwnd, 120); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_MEDIUM: v->nListThumb = 180; CheckSizeMenu(hwnd, 180); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_LARGE: v->nListThumb = 240; CheckSizeMenu(hwnd, 240); ChangeListThumbSize(a); break;
    case IDM_ABMLIST_PHOTOINFO:
    case IDM_ABMLIST_MEMO:
        // The two items work as a pair: one is checked and the other unchecked, and the cells are
        // repainted with the chosen text.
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
    // The search results are raised above the list without becoming active, so the focus stays
    // here.
    if (HWND dlg = GetSearchResultDialog()) SetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!a) return 0;
    RepaintCells(a);
    // The album becomes the bookshelf's current one.
    const int index = GetAbmIndex(a);
    // The shelf is redrawn only when the current album really changes; a negative index means the
    // album was not found.
    if (index >= 0 && g.bks.nFocusAbm != index) {
        g.bks.nFocusAbm = index;
        if (g.hwndMain && IsWindow(g.hwndMain)) RedrawBookshelf(-1, 1, nullptr);
    }
    // Holds the time the focus came; AbmListMsgKillfocus sets it back to 0.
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
    // The order matters: the mark is changed only after both checks have passed, and the lock is
    // given back last.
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
    // The cells go first, while the album and its view are still in place.
    DestroyCells(a);
    v->nListScroll = v->nListRange = 0;
    bool back = v->bBackToAlbum != 0;
    // Going back to the album view keeps the album open, so its image windows stay and neither the
    // save nor the release of the in-use mark takes place.
    if (!back) {
        const int index = GetAbmIndex(a);
        if (index >= 0) CloseImageWindowsOfAlbums(index, index);
        SaveAlbumProfile(a, 1, 0, 1);
        // A failed Box or sync step went back to the bookshelf choice, which took this window
        // with it; the animation thread goes on all the same.
        if (g.bShared && !ReleaseListAlbumMark(hwnd, a)) return 0;
    }
    a->nFocus = 0;
    // Runs AbmListMsgDestroy, which frees the view, so v is dead from here on.
    DestroyWindow(hwnd);
    return 0;
}

// Timer 11 after cells were dragged out as files: the frames whose files the drop moved away
// go, and the cells are made again for the frames left.
LRESULT AbmListMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfList(hwnd);
    if (wp != ABM_TIMER_MOVED_FRAMES) return 0;
    // The timer would go on repeating, and it is stopped before the work so that it serves one
    // drop only.
    KillTimer(hwnd, wp);
    if (!a || !a->lpView->lpDragFiles) return 0;
    Sleep(20);
    // Has to come before the removal: DestroyCells walks the frame table, and a frame already
    // removed would leave its cell window behind.
    DestroyCells(a);
    if (RemoveMovedFrames(hwnd, a)) {
        // The selection holds frame numbers, which no longer fit after a removal. The focus is
        // moved to the last frame if it lies beyond: with 10 frames, focus 9 and 3 removed it
        // becomes 6.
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
    // The view ends with the window, so the thumbnail size and the text choice are saved in the
    // album, from where CreateAbmListWindow takes them again.
    a->nListThumbSize = v->nListThumb;
    a->bListPhotoInfo = v->bListPhotoInfo;
    FreeFrameDragList(a);
    // Destroyed while a->lpView is still set, so the pane and its cells can still find their album
    // during their own end.
    if (v->hListPane) DestroyWindow(v->hListPane);
    if (v->hStatusFont) DeleteObject(v->hStatusFont);
    // Both pointers are cleared before the view is freed, so a later AlbumOfList gives null and
    // not freed memory.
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

bool RegisterAbmListClass()
{
    WNDCLASSEXW wc{sizeof(wc)};
    // Opening a second list window finds the class registered and goes straight on.
    if (GetClassInfoExW(g.hInst, ListClass(), &wc)) return true;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
    wc.hInstance = g.hInst;
    wc.hIcon = LoadIconW(g.hInst, L"ALBUMA");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour in place of a brush when its index is raised by one.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = ListClass();
    return RegisterTableClass(wc, kAbmListMsgTable) != 0;
}

HMENU BuildListMenu()
{
    // The bar owns both submenus once they are appended, and the window destroys the bar, so
    // nothing is freed here.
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

int IsAbmListWindow(HWND hwnd)
{
    wchar_t cls[32];
    // Null gives 0. The class name is compared exactly, letter case included.
    return hwnd && GetClassNameW(hwnd, cls, 32) && !wcscmp(cls, ListClass());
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
    // Set before the post, so IsAbmListViewSwitch already answers yes while the album window
    // handles its closing. The call returns before that window is gone, and a window that is the
    // list already is left alone.
    v->bSwitchToList = 1;
    PostMessageW(a->hWnd, WM_CLOSE, 0, 0);
}

int CreateAbmListWindow(HWND, ABM_WND *a)
{
    if (!a || !RegisterAbmListClass()) return 0;
    int fit = GetAbmFitZoom();
    // An unusable zoom becomes 125 and is then limited to what fits: 0 with a fit of 110 ends at
    // 110. This has to precede the window size below, which follows from the page size at this
    // zoom.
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
    SetAlbumLoaderStopper(StopAlbumThreads);
    // Each side is taken separately: a page of 400 by 480 opens a window of 540 by 480.
    int w = std::max(GetPageWidth(a), 540), h = std::max(GetPageHeight(a), 300);
    HWND hwnd = CreateWindowExW(0, ListClass(), a->szName, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                a->rcWnd.left, a->rcWnd.top, w, h, nullptr, BuildListMenu(), g.hInst, nullptr);
    // Without a window no WM_DESTROY will free the view, so it is detached and freed here.
    if (!hwnd) {
        a->lpView = nullptr;
        FreePtr(&v);
        return 0;
    }
    // From here the view belongs to the window and is freed in AbmListMsgDestroy, so a pane that
    // fails below does not free it.
    a->hWnd = hwnd;
    if (!CreateAbmListPane(a) || !CreateAbmListPreview(a) || !CreateAbmListStatusBar(a)) return 0;
    // Gives the panes their first layout, since the sizes sent during creation came too early for
    // them.
    SendMessageW(hwnd, WM_SIZE, 0, 0);
    UpdateAbmListStatus(a);
    return 0;
}

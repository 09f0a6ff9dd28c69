// The album list's pane of cells "TAVR_ABMLISTVIEW_WND": its scrolling, wheel and drops.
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

// Scrolls and lays out the album's grid of cells in one child window whose messages go through a
// handler table. The handlers look up the album from the child window and work on the scroll,
// range and wheel fields of its ABM_VIEW. Sizing and scrolling both end in LayoutAbmListThumbs,
// which has to run after the scroll position is settled. Creation settles the cell size first,
// then registers the class, makes the window and finally fills it with cells.
void SetPaneRange(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    RECT rc;
    GetClientRect(v->hListPane, &rc);
    int S = v->nListThumb, cols = GetListColumns(rc.right, S);
    int range = 0;
    // The range is the bottom of the last cell, measured at scroll 0, less the pane height. With S
    // = 120, a last cell at y = 672 and a pane 500 high it is 672 + 120 + 104 - 500 = 396. An
    // empty album keeps 0.
    if (a->nNum > 0) range = GetListCellPos(a->nNum - 1, cols, S, 0).y + S + 104 - rc.bottom;
    v->nListRange = range > 0 ? range : 0;
    // A taller pane or fewer frames can shrink the range below the old position, which would leave
    // the cells scrolled past their end.
    if (v->nListScroll > v->nListRange) v->nListScroll = v->nListRange;
    SetScrollRange(v->hListPane, SB_VERT, 0, v->nListRange, FALSE);
    SetScrollPos(v->hListPane, SB_VERT, v->nListScroll, TRUE);
}

LRESULT AbmListViewMsgSize(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    // WM_SIZE and WM_MOVE already arrive inside CreateWindowExW, before hListPane is assigned, and
    // SetPaneRange needs that handle.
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
    // The cast keeps the sign of the delta: 0xFF88 has to arrive as -120, not as 65416.
    if (a) WheelPane(hwnd, &a->lpView->nListWheelAcc, &a->lpView->bListInWheel, short(HIWORD(wp)));
    return 0;
}

LRESULT AbmListViewMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    // Without an album no one takes the drop over, so its handle is released here.
    if (a) ListDrop(a, hwnd, HDROP(wp), -1);
    else DragFinish(HDROP(wp));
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
    {WM_VSCROLL, AbmListViewMsgVscroll},       {WM_PAINT, ButtonFaceMsgPaint},
    {WM_MOUSEWHEEL, AbmListViewMsgMousewheel}, {WM_DROPFILES, AbmListViewMsgDropfiles}, {0, nullptr},
};

// The pane and the preview answer no mouse message while the command sheet is open.
constexpr TABLE_CLASS kAbmListViewClass{kAbmListViewMsgTable, HeldBack, false, nullptr};

} // namespace

namespace abmlist {

// The pane of cells on the left, with the size and text marks of the menu settled first.
bool CreateAbmListPane(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    HWND hwnd = a->hWnd;
    // A size of 0 means none is set yet. It is replaced before the menu marks and the cell layout
    // read it.
    if (!v->nListThumb) v->nListThumb = 120;
    CheckSizeMenu(hwnd, v->nListThumb);
    // The two marks exclude each other, as one flag drives both; the preview picks its text by the
    // same flag.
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
    // A client area of 1000 by 620 gives a pane of 596 by 600, and the 20 rows below are left for
    // the status bar. By now hListPane is set, so the WM_SIZE sent by this move can set the range.
    MoveWindow(v->hListPane, 0, 0, rc.right * 6 / 10 - 4, rc.bottom - 20, TRUE);
    if (!RegisterThumbClass()) return false;
    CreateThumbWindows(a);
    return true;
}

}  // namespace abmlist

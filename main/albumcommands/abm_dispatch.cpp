// The album window's command dispatcher: the entry steps, the image-command stage, the run of
// one table row with its refusals and shared-use guard, and the recent-command record.
#include "main/albumcommands/abm_dispatch.h"
#include "main/albumcommands/abm_image_edit.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_command_table.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/outside_tools.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_open.h"
#include "main/composer/viewer_effects.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/recent_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/not_ready.h"
#include "main/startup/shared_commands.h"
#include "main/entry/plugins.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/netprof_album_marks.h"
#include "shared/caldrix/records_util.h"

namespace {

// "All": no album of the bookshelf may be in use elsewhere; this album is marked for the
// time of the action. Every refusal after the Box check-out checks in again first.
bool GuardAllAlbums(HWND hwnd, const ABM_WND *a)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd)) return false;
    for (int i = 0; i < g.nAbm; ++i) {
        if (!SyncClientCheck(hwnd)) return false;
        if (!IsAbmAvailable(&static_cast<ABM_WND *>(g.lpAbm)[i])) {
            if (BoxCheckIn(hwnd))
                KZMessage(L"アルバムが他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
            return false;
        }
    }
    if (!SyncClientCheck(hwnd)) return false;
    SetAbmInUse(a, 1);
    return BoxCheckIn(hwnd);
}

bool RunGuard(HWND hwnd, ABM_WND *a, ABM_GUARD guard)
{
    switch (guard) {
    case AG_SHELF: return !g_shelf.bBksShared || GuardSharedShelf(hwnd);
    case AG_ALBUM: return GuardSharedAlbum(hwnd, a);
    case AG_ALL: return GuardAllAlbums(hwnd, a);
    case AG_NONE: break;
    }
    return true;
}

} // namespace

int RunAbmCommand(HWND hwnd, ABM_WND *a, const ABM_COMMAND &row, int nCmd)
{
    if ((row.marks & AC_PROTECTED) && a->nAbmKind > 0) return 0;
    if ((row.marks & AC_VIEWER) && g.bViewer) return 0;
    if ((row.marks & AC_BOOK23) && a->nAbmKind > 1) return 0;
    if ((row.marks & AC_HAS_ALBUMS) && g.nAbm <= 0) return 0;
    if (row.marks & AC_FOCUS) a->nFocus = a->nSelect;
    if (!RunGuard(hwnd, a, row.guard)) return 0;
    if (row.record == AR_BEFORE) PushRecentCommand(hwnd, nCmd);
    // The selection the command acted on decides: the action itself may empty it.
    const bool onSelection = a->nSelFrame > 0;
    int ran = row.proc(hwnd, a, nCmd);
    // The action may have made an album (the deleted-images album) and moved the array.
    if (!GetAbmWndFromHwnd(hwnd, &a) || !a) return ran;
    if (row.guard == AG_ALL) ReleaseSharedAlbum(hwnd, a);
    if (ran && (row.record == AR_YES || (row.record == AR_NOSEL && !onSelection))) PushRecentCommand(hwnd, nCmd);
    return ran;
}

int DispatchAbmImageCmd(ABM_WND *a, HWND hwnd, WPARAM wp)
{
    int id = LOWORD(wp);
    if (id == 10816 || id == 20304) {
        if (a->nAbmKind > 0) return 1;
        if (PrintPhotoLedgerCmdProc(hwnd, a)) PushRecentCommand(hwnd, id);
        return 1;
    }
    if (!IsImageEffectCommand(id)) return 0;
    if (a->nAbmKind > 0) return 1;
    a->nFocus = a->nSelect;
    if (EditFrameInImageWindow(hwnd, a, id)) PushRecentCommand(hwnd, id);
    return 1;
}

LRESULT AbmMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    SetAbmCommandSheetTarget(g.bMenuSheetCmdPending ? GetMenuSheetPostedTarget() : 0);
    g.bMenuSheetCmdPending = 0;
    CloseBalloonHelp();
    CloseFloatWindows(1);
    ABM_WND *a = nullptr;
    if (!GetAbmWndFromHwnd(hwnd, &a) || !a) return 0;
    if (DispatchAbmImageCmd(a, hwnd, wp)) return 0;
    int id = LOWORD(wp);
    if (HelpCmdProc(hwnd, id, a)) return 0;
    if (const ABM_COMMAND *row = FindAbmCommand(id)) {
        RunAbmCommand(hwnd, a, *row, id);
        return 0;
    }
    if (id >= ABM_TOOL_FIRST && id <= ABM_TOOL_LAST) {
        if (RunOutsideToolCmd(hwnd, a, id)) PushRecentCommand(hwnd, id);
        return 0;
    }
    RunAbmPluginCommand(hwnd, id, a);  // plug-ins 19000..19999; any other number does nothing
    return 0;
}

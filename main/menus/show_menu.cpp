/*
 * Shows a prepared menu as a system pop-up or as the command sheet, chosen by g.set.menutype, and
 * refuses a second menu while one is up.
 */
#include "main/menus/show_menu.h"
#include "main/menus/command_sheet.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"

namespace {
int s_bMenuBusy;
int s_bAbmSysMenu;
}

int IsMenuBusy() { return s_bMenuBusy; }
void SetAbmSysMenuTracking(int on) { s_bAbmSysMenu = on; }
int IsAbmSysMenuTracking() { return s_bAbmSysMenu; }

int ShowMenu(const POPUP_MENU_REQUEST *req)
{
    if (s_bMenuBusy || s_bAbmSysMenu) return 0;
    s_bMenuBusy = 1;
    int result = 0;
    // Tree view mode and bookmark windows get the pop-up whatever menutype says. Otherwise a
    // menutype outside 1 to 3 shows nothing and gives 0.
    if (g.set.menutype == 1 || IsTreeViewMode() || IsBookmarkWindow(req->hwndOwner)) {
        result = TrackPopupMenu(req->hMenu, req->uFlags, req->ppt->x, req->ppt->y, 0, req->hwndOwner, nullptr);
    } else if (g.set.menutype == 2) {
        result = ShowMenuSheet(req, 0);
    } else if (g.set.menutype == 3) {
        result = ShowMenuSheet(req, 1);
    }
    s_bMenuBusy = 0;
    return result;
}

// Recent commands: pushed by the windows' command handlers, shown at the foot of their menus.
#include "main/menus/recent_commands.h"
#include "main/menus/menu_items.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"

// Keeps a most-recent-first command list per window kind and repeats it at the foot of that
// window's menu. PushRecentCommand and AppendRecentCommands both take the list from RecentListOf
// and do nothing when it is null. Appending looks commands up with FindMenuCommand, so a stored
// command that the built menu lacks is skipped but stays stored.
RECENT_CMDS *RecentListOf(HWND hwnd)
{
    if (IsTreeViewMode()) return nullptr;
    if (IsBookshelfWindow(hwnd)) return &g.bks.recent;
    if (IsAlbumWindow(hwnd)) return &g.recentAbm;
    if (IsImageWindow(hwnd)) return &g.recentImg;
    return nullptr;
}

void PushRecentCommand(HWND hwnd, int cmd)
{
    RECENT_CMDS *r = RecentListOf(hwnd);
    if (!r) return;
    int n = ClampMenuRec(g.set.MenuRec);
    int i = 0;
    while (i < n && r->nCmd[i] != cmd) i++;
    // Zero means the command already leads, or MenuRec allows no entries.
    if (i == 0) return;
    // Entries above the old place move down; a new command pushes out the last one. With n = 4 and
    // 5, 7, 9, 0, pushing 9 stops at i = 2 and gives 9, 5, 7, 0.
    int last = i < n ? i : n - 1;
    for (int k = last; k > 0; k--) r->nCmd[k] = r->nCmd[k - 1];
    r->nCmd[0] = cmd;
}

void AppendRecentCommands(HWND hwnd, HMENU menu, int enable)
{
    if (!enable || !IsMenu(menu)) return;
    RECENT_CMDS *r = RecentListOf(hwnd);
    if (!r) return;
    int n = ClampMenuRec(g.set.MenuRec);
    int lead = 0;
    while (lead < n && r->nCmd[lead]) lead++;
    if (!lead) return;
    int appended = 0;
    // Looks past the first n slots, so later entries can stand in for those this menu lacks.
    for (int i = 0; i < RECENT_CMDS_MAX && appended < n; i++) {
        int cmd = r->nCmd[i];
        if (!cmd) continue;
        MENUITEMINFOW mii;
        if (!FindMenuCommand(menu, cmd, &mii)) continue;
        if (!appended) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        UINT grayed = (mii.fState & (MFS_GRAYED | MFS_DISABLED)) ? MF_GRAYED : 0;
        AppendMenuW(menu, MF_OWNERDRAW | grayed, UINT_PTR(cmd), reinterpret_cast<LPCWSTR>(MenuItemData(cmd, MENU_MARK_RECENT)));
        appended++;
    }
}

BOOL FindMenuCommand(HMENU menu, int cmd, MENUITEMINFOW *mii)
{
    for (int pos = 0; pos < 100; pos++) {
        *mii = MENUITEMINFOW{};
        mii->cbSize = sizeof *mii;
        mii->fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        if (!GetMenuItemInfoW(menu, UINT(pos), TRUE, mii)) break;
        if (mii->hSubMenu) {
            // A sub-menu's own command sits in the high word of its item data.
            if (int(HIWORD(mii->dwItemData)) == cmd) return TRUE;
            HMENU sub = mii->hSubMenu;
            if (FindMenuCommand(sub, cmd, mii)) return TRUE;
            continue;
        }
        if (mii->wID == 0 || mii->wID == UINT(-1)) continue;
        if (int(mii->wID) == cmd) return TRUE;
    }
    return FALSE;
}

int ClampMenuRec(int n) { return n < 0 ? 0 : n > RECENT_CMDS_MAX ? RECENT_CMDS_MAX : n; }

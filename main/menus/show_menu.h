// The one place a built right-button menu is shown: as a pop-up menu or as the command sheet.
#pragma once
#include <windows.h>

struct POPUP_MENU_REQUEST {
    HMENU hMenu;
    POINT *ppt;   // screen coordinates
    UINT uFlags;  // TrackPopupMenu flags
    HWND hwndOwner;
};

// 0 when refused (a menu is up, or the album window tracks its system menu).
int ShowMenu(const POPUP_MENU_REQUEST *req);
int IsMenuBusy();
// The album window sets this while it tracks its own window menu.
void SetAbmSysMenuTracking(int on);
int IsAbmSysMenuTracking();
// 1 for a bookmark tab window; it always gets the pop-up menu.
int IsBookmarkWindow(HWND hwnd);

// Temporary bodies until the bookmark tabs are built (PENDING.md): no album has tab windows.
#include "main/design/bookmark_tabs.h"
#include "main/menus/show_menu.h"

HWND GetBookmarkTabWindow(const ABM_WND *, int) { return nullptr; }
int IsBookmarkWindow(HWND) { return 0; }

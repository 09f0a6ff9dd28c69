// Temporary body until the bookmark tabs are built (PENDING.md): no window is a bookmark tab.
#include "main/menus/show_menu.h"

int IsBookmarkWindow(HWND) { return 0; }

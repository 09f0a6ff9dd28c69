// The right-button menu of a bookmark tab: move, edit, colour and delete.
#pragma once
#include <windows.h>

struct ABM_WND;

// Shows the menu over the bookmark's tab; `pt` in the tab's client coordinates. 1, or 0 when
// the colour swatches cannot be made.
int ShowBookmarkPopupMenu(POINT *pt, ABM_WND *abm_w, int nBookmark);
// The menu with its colour sub-menu for the bookmark (for the tab and for tests); the caller
// destroys it. `swatches` are the 16 colour bitmaps.
HMENU BuildBookmarkMenu(const ABM_WND *abm_w, int nBookmark, const HBITMAP *swatches);
BOOL CreateBookmarkColorBitmaps(HBITMAP *swatches);
void DeleteBookmarkColorBitmaps(HBITMAP *swatches);

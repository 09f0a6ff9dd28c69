// The result dialog of a photo search while it is open, and the album window that shows its
// current hit: the searches set them, the album windows and the list view read them.
#pragma once
#include <windows.h>

struct ABM_WND;

// Both null once the result dialog closes.
void SetSearchResultWindows(HWND hDialog, HWND hAlbum);
HWND GetSearchResultDialog();
// 1 while a result dialog is open and the album's window shows its current hit.
int IsAbmShowingSearchResult(const ABM_WND *abm_w);

// The bookmark tabs of an album window, as the menus see them.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int BOOKMARK_COLOURS = 16;

// The bookmark palette that colours the tabs and the menu swatches.
const COLORREF *GetBookmarkPalette();
// The tab window of the album's bookmark slot (0-29), none when it has no tab.
HWND GetBookmarkTabWindow(const ABM_WND *abm_w, int nSlot);

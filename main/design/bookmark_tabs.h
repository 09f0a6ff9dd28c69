// The bookmark windows of an album window: a tab per bookmark on the page edge with the next
// and previous buttons when not all fit, or the index window with a line per bookmark.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int BOOKMARK_COLOURS = 16;

#define BOOKMARK_WND_CLASS L"TAVRELON_V10_BOOKMARK_WND"
#define BOOKMARKLIST_WND_CLASS L"TAVRELON_V10_BOOKMARKLIST_WND"
#define BKUPDOWN_WND_CLASS L"TAVRELON_V10_BKUPDOWN_WND"

// The bookmark palette that colours the tabs and the menu swatches.
const COLORREF *GetBookmarkPalette();
// The tab window of the album's bookmark slot (0-29), none when it has no tab.
HWND GetBookmarkTabWindow(const ABM_WND *abm_w, int nSlot);
// The window is a bookmark tab or index line.
int IsBookmarkWindow(HWND hwnd);
// The album (with a window) and slot whose tab the window is.
int FindBookmarkWindow(HWND hwnd, ABM_WND **ppAbm, int *pnSlot);

// Where the slot's window goes (x, y, width, height; screen coordinates for a tab, index
// window coordinates for a line); 0 for an empty slot or an unterminated text (then cut).
int GetBookmarkTabRect(ABM_WND *abm_w, int nSlot, RECT *prc);
int CreateBookmarkTab(ABM_WND *abm_w, int nSlot);
int CreateScrolledBookmarkTab(ABM_WND *abm_w, int nSlot);
int CreateNextBookmarksButton(ABM_WND *abm_w);
int CreatePrevBookmarksButton(ABM_WND *abm_w);
void DestroyBookmarkButtons(ABM_WND *abm_w);
int CreateBookmarkListWindow(ABM_WND *abm_w, const POINT *pPos);
// The page-edge tabs placed again (after a move, a resize or a page turn).
void MoveBookmarkWindows(ABM_WND *abm_w);
// Index style: every line repainted (the highlight follows the shown spread).
void InvalidateBookmarks(ABM_WND *abm_w);
// After a paint: the tabs or lines follow a new spread or cover state.
void FollowShownSpread(ABM_WND *abm_w);
void DestroyBookmarkWindows(ABM_WND *abm_w);
// Painting, off screen and copied in one step so that nothing flickers over the album window.
void DrawBookmarkTab(HWND hwnd);
void DrawBookmarkButton(HWND hwnd);

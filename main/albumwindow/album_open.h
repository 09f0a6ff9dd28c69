// Opening an album window and the small album services the window uses throughout.
#pragma once
#include <windows.h>

struct ABM_WND;

#include "main/albumwindow/album_window.h"  // OpenAlbumWindow

// Sets the zoom (clamped into 50..500) and refits the window about its centre.
void SetAbmZoom(ABM_WND *abm_w, int nPercent);
// The zoom at which the spread fits the work area.
int GetAbmFitZoom();
// Sort comparison by page: 1 when b's page is below a's, else -1 (exchanged when bDescending).
int CompareFramePages(ABM_WND *abm_w, int a, int b, int bDescending);
void FreeAbmPageCache(ABM_WND *abm_w);
int GetAbmWndFromHwnd(HWND hwnd, ABM_WND **ppAbm);
int IsDeletedImageAlbum(const ABM_WND *abm_w);
int ExistDeletedImageAlbum();
int CheckDirExistence(const wchar_t *path, int bAppendWildcard);
// Appends "\" and the part, then removes one backslash of every doubled one (a leading "\\"
// of a network path stays). 0 when it does not fit.
int AppendPathPart(wchar_t *buf, int cch, const wchar_t *part);
// Set while the list view hands its album back to the album window: no password, no cover.
extern int g_bAbmReturnFromList;
// Set while an album window is made again around frames kept in memory (a new layout): no
// password is asked again.
extern int g_bAbmRecreating;
// What the window being made again showed: its covers and its focused frame. Set before the
// window is made again; the list view's return to the album window reads the last one too.
struct ABM_RECREATE_STATE {
    int bFrontCover, bBackCover, nFocus;
};
extern ABM_RECREATE_STATE g_abmRecreate;
// How many bookmark tabs fit beside the window: its height over one tab's (20 pixels at 96
// dpi, and 8 between), less 2.
int GetAbmBookmarkTabsThatFit(const ABM_WND *abm_w);

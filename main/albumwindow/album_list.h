// The album list view: every frame of an open album as a thumbnail cell, with a preview of
// the focused frame and a status line. One of the album window and its list exists at a time.
#pragma once
#include <windows.h>

struct ABM_WND;

enum : int {
    IDM_ABMLIST_BACK = 26999,
    IDM_ABMLIST_SMALL = 27000,
    IDM_ABMLIST_MEDIUM = 27001,
    IDM_ABMLIST_LARGE = 27002,
    IDM_ABMLIST_PHOTOINFO = 27003,
    IDM_ABMLIST_MEMO = 27004,
};

// Closes the album window into its list view.
void SwitchAbmToListView(ABM_WND *abm_w);
int CreateAbmListWindow(HWND hOwner, ABM_WND *abm_w);
int IsAbmListViewSwitch(const ABM_WND *abm_w);
int IsAbmListWindow(HWND hwnd);
void UpdateAbmListStatus(ABM_WND *abm_w);
void LayoutAbmListThumbs(ABM_WND *abm_w);
void ChangeListThumbSize(ABM_WND *abm_w);
// Cell geometry of the list pane: columns for a client width, the cell position of frame n.
int GetListColumns(int nClientWidth, int nThumb);
POINT GetListCellPos(int n, int nColumns, int nThumb, int nScroll);

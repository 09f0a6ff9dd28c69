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
// The size menu's check mark on the album's thumbnail size (120 when none was chosen yet).
void CheckListThumbSizeMenu(ABM_WND *abm_w);
// The list pane's grid: columns of (size + 6) pixels across its client width, at least 1, and
// the frame count over the columns as rows.
void GetListCellGrid(const ABM_WND *abm_w, int *pnColumns, int *pnRows);
// Moves the focused frame and the selected ones to the place of frame t (upwards: rotating the
// frames between; downwards: into room made at t, the album grown when needed, *pbGrew then 1);
// a target inside the moved frames' range moves nothing. The focused frame's new index.
int MoveSelectedListFrames(HWND hOwner, ABM_WND *abm_w, int t, int *pbGrew);
// The frame whose cell the window is; -1 for none.
int FindThumbFrame(const ABM_WND *abm_w, HWND hCell);
// Frame k becomes the focused one: both cells repainted, the status line and preview follow.
void FocusListFrame(ABM_WND *abm_w, int nFrame);
// The focus and selection marks of every cell drawn again.
void RedrawListThumbMarks(ABM_WND *abm_w);
// Registers the cell class "TAVR_THUMB_WND" when it is not yet known; 0 on failure.
int RegisterThumbClass();
// Cells for the frames that have none (the others repainted), then the layout follows.
void CreateThumbWindows(ABM_WND *abm_w);
// A press on the cell of frame k (at the cell's point), followed until release: a click focuses or selects, a drag
// onto another cell of the list moves the focused and selected frames there.
// The auto-scroll zones of a cell drag: -1 within 32 pixels of the pane's top, 1 of its bottom,
// left of its scroll bar (screen coordinates); else 0.
int GetListEdgeZone(const RECT &rcPane, int nBarWidth, POINT pt);
// The scroll position after one auto-scroll pass, nMs after entering a zone: nothing up to
// 1000 ms, then 10 pixels, after 3000 ms 100; never past 0 or the range.
int GetListAutoScrollPos(int nZone, DWORD nMs, int nPos, int nRange);
void TrackListCellPress(ABM_WND *abm_w, HWND hCell, int nFrame, POINT ptPress);
// Hands the files of the focused and selected frames to an outgoing drag from the list window.
void DragListThumbsOut(ABM_WND *abm_w);

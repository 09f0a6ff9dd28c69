// Dragging in the tree-view form: album and BOX nodes moved inside the tree, and files dropped
// from outside onto the thumbnail pane.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include "main/shelfwindow/tree_frame.h"

struct ABM_WND;

// WM_LBUTTONDOWN of the tree control: drags the selected album or BOX node. 1 when the press
// was taken by the drag, 0 when it goes on to the control.
LRESULT TvTreeMsgLbuttondown(HWND tree, WPARAM wp, LPARAM lp);
// The dragged node `src` released over `dst` (null: over no item): the album or the BOX
// moves on the bookshelf and the tree is filled again with the moved node selected. TRUE
// when something moved.
BOOL TvMoveDraggedNode(HWND frame, const TV_NODE &src, const TV_NODE *dst);
// Files dropped on the thumbnail pane (nFrame -1) or on the cell of frame nFrame of the shown
// album: they are inserted from that frame on. The drop handle is always finished. The number
// of files inserted.
int TvDropFilesToThumbPane(HWND owner, HDROP hDrop, ABM_WND *abm_w, int nFrame);
// WM_DROPFILES of the thumbnail pane, over the cell of frame nCell or over no cell (-1).
LRESULT TvThumbPaneMsgDropfiles(HWND pane, WPARAM wp, int nCell);

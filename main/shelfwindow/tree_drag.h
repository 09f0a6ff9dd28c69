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

// Thumbnails of the pane. The focused frame moved to frame t of the shown album (forward onto a
// picture, the pictures from there move one place back); its new index.
int MoveSelectedTvFrames(int t);
// The focused frame of src copied (or moved, bCopy 0) behind the last picture of dst, which is
// saved; 1 when done.
int CopyTvThumbsToAlbum(ABM_WND *src, ABM_WND *dst, int bCopy);
// The thumbnails dragged from the album of node `source` (the press on frame nPressed, whose
// file must still exist) dropped on a tree node: only an ordinary album other than the shown
// one (and not open in its window) takes them, copied (bCopy 1) or moved; the source node is
// then shown again without a thumbnail selection. TRUE when they went there.
BOOL TvDropThumbOnItem(HTREEITEM source, int nPressed, HTREEITEM target, int bCopy);
// WM_LBUTTONDOWN of a thumbnail cell: a click focuses the cell (Ctrl and Shift change the
// selection), a drag moves its picture to another cell or onto an album node of the tree
// (copied while Ctrl or Shift is held); near the pane's top or bottom edge, and by PageUp and
// PageDown, the pane scrolls; dragged out of the frame window the pressed frame's file goes to
// other programs. Nothing while the cells are still being made.
LRESULT TvThumbMsgLbuttondown(HWND cell, WPARAM wp, LPARAM lp);
// The pane scrolled to pos (kept within 0 and the scroll range) and repainted at once.
void TvScrollThumbPane(int pos);
// The focus moved to frame i of the shown album (cells repainted, status text).
void TvFocusThumb(int i);

// Geometry of the tree-view frame, free of windows so that it can be checked alone: the frame
// rectangle, the split between tree and thumbnail pane, and the thumbnail grid.
#pragma once
#include <windows.h>

constexpr int TV_MIN_TREE_WIDTH = 122;
constexpr int TV_SPLITTER = 4;
constexpr int TV_STATUS_HEIGHT = 18;
constexpr int TV_PANE_BOTTOM_GAP = 20;

// The saved rectangle when it lies usefully on the work area (and the data folder is
// writable), else 800 x 600 at 96 dpi centred on it, or the whole work area when that is smaller.
RECT TvFrameRect(const RECT &saved, const RECT &work, int dpi, bool writable);
// The tree width T and the pane width P for a client width W: the tree keeps its width unless
// the pane would fall below pMin, and never becomes narrower than TV_MIN_TREE_WIDTH.
void TvSplit(int W, int treeWidth, int pMin, int *pT, int *pP);
// The tree width for a splitter dragged to client x `c`.
int TvSplitterTreeWidth(int c, int W, int pMin);
// Columns of thumbnails of edge S in a pane of client width w (at least 1), and the unscrolled
// position of cell i.
int TvThumbColumns(int paneWidth, int S);
POINT TvThumbPos(int i, int columns, int S);

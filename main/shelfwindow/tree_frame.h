// The tree-view form of the main window: the frame with its tree pane, thumbnail pane and
// status bar. The record all of them share is TV_FRAME (shelf_window.h).
#pragma once
#include <windows.h>
#include <commctrl.h>

// The record attached to every tree item.
struct TV_NODE {
    int nBks;
    int nAbm;       // -1 for bookshelf and BOX nodes
    int bFilled;
    int bExpanded;
    wchar_t szName[512];
    int nBox;       // BOX number from 1 for a BOX node, else 0
};
enum TV_ITEM_KIND { TVK_NO_NODE = -1, TVK_NONE = 0, TVK_BOOKSHELF = 1, TVK_ALBUM = 2, TVK_BOX = 11 };

HWND CreateTvFrameWindow();
void SetTreeViewMode(int bOn);
// Command 20625: the bookshelf reopens in the bookshelf window.
void SwitchToShelfView(HWND hwnd);
void TvUpdateMenu(int bDestroyOnly);

// Tree pane.
BOOL CreateTvTreeCtrl();
int GetTvItemKind(HTREEITEM item);
BOOL TvGetItemInfo(HTREEITEM item, TV_NODE **pp);
HTREEITEM TvFindItem(HTREEITEM start, int nBks, int nAbm);
void TvDeleteChildItems(HTREEITEM item);
void TvInsertAlbumItems(HTREEITEM bks);
void TvExpandBoxItems();
// Expands the BOX nodes whose BOX is open on the shelf and collapses the others.
void TvRestoreBoxStates();
// An edited label: the album's or the BOX's new name, or the old one again when refused.
void TvRenameItem(HTREEITEM item, const wchar_t *text);
// Fills the tree again after the albums changed, keeping the album of the focus selected.
void TvRefreshTree();
// Frees every item record (the frame is going).
void TvFreeTreeRecords();
// The selection moved to `item`: the thumbnail pane, the status bar and the menu follow.
void TvChangeSelection(HTREEITEM item);
LRESULT TvFrameMsgNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Thumbnail pane.
BOOL CreateTvThumbPane();
void TvShowAlbumThumbs();       // the cells of album nSelAbm (none when it is -1)
void TvFreeAlbumThumbs();
int TvThumbPaneMinWidth();      // Pmin

// Status bar.
BOOL CreateTvStatusBar();
void TvUpdateStatusText();

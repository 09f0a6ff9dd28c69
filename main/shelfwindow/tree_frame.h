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
// The menu bar rebuilt for the selection (or only destroyed).
void TvUpdateMenu(int bDestroyOnly);
// The frame's own commands; false for an id that is not one of them.
bool TvFrameCommand(HWND hwnd, int id);
void TvCreateBoxCmdProc(HWND hwnd);
// The album shown is used on another computer of its shared bookshelf.
BOOL IsTvAlbumUsedByOther();
// The taskbar's height, 0 when it hides itself.
int GetTaskbarHeight();
// A new nThumbSize: kept in the settings, the cells and the scroll range follow.
void SetTvThumbSize();

// Tree pane.
BOOL CreateTvTreeCtrl();
int GetTvItemKind(HTREEITEM item);
BOOL TvGetItemInfo(HTREEITEM item, TV_NODE **pp);
HTREEITEM TvFindItem(HTREEITEM start, int nBks, int nAbm);
void TvDeleteChildItems(HTREEITEM item);
void TvInsertAlbumItems(HTREEITEM bks);
void TvExpandBoxItems();
// An expanding node: selected; a bookshelf node not filled yet is filled, after its password
// when it has one (a cancelled password leaves it empty until the next expansion).
void TvExpandItem(HTREEITEM item);
// Selects the first visible album (kind TVK_ALBUM, by index) or BOX (TVK_BOX, by number).
void TvSelectAlbumItem(int nNumber, int kind);
// Expands the BOX nodes whose BOX is open on the shelf and collapses the others.
void TvRestoreBoxStates();
// An edited label: the album's or the BOX's new name, or the old one again when refused.
void TvRenameItem(HTREEITEM item, const wchar_t *text);
// Fills the tree again after the albums changed, keeping the album of the focus selected.
void TvRefreshTree();
// The shown album let go: its cells destroyed, its frames saved and freed; nothing shown.
void TvReleaseShownAlbum();
// Frees every item record (the frame is going).
void TvFreeTreeRecords();
// The selection moved to `item`: the thumbnail pane, the status bar and the menu follow.
void TvChangeSelection(HTREEITEM item);
LRESULT TvFrameMsgNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Album creation from the tree (command 20076): 1 when an album was made, 0 when the dialog
// was cancelled or no album could be added. The texts of the dialog's answer are cut to
// TV_CREATE_TEXT_CHARS - 1 characters, a surrogate pair never split.
constexpr int TV_CREATE_TEXT_CHARS = 128;
void CutCreateAbmText(const wchar_t *src, wchar_t *out);
int TvCreateAlbum(int nBks);
void TvCreateAlbumCmdProc(HWND hwnd);

// Thumbnail pane.
BOOL CreateTvThumbPane();
void TvShowAlbumThumbs();       // the cells of album nSelAbm (none when it is -1)
void TvFreeAlbumThumbs();
int TvThumbPaneMinWidth();      // Pmin

// Status bar.
BOOL CreateTvStatusBar();
void TvUpdateStatusText();

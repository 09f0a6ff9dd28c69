// The tree-view form of the main window: the frame with its tree pane, thumbnail pane and
// status bar. The record all of them share is TV_FRAME (shelf_window.h).
#pragma once
#include <windows.h>
#include "main/storage/bookshelf_view.h"
#include <commctrl.h>

struct ABM_WND;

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
// Command 20625: the bookshelf reopens in the bookshelf window.
void SwitchToShelfView(HWND hwnd);
// The menu bar rebuilt for the selection (or only destroyed).
void TvUpdateMenu(int bDestroyOnly);
// Posted to the frame by other threads: TvUpdateMenu(0) on the frame's own thread.
constexpr UINT WM_TV_UPDATE_MENU = WM_APP + 0x41;
// The frame's own commands; false for an id that is not one of them.
bool TvFrameCommand(HWND hwnd, int id);
void TvCreateBoxCmdProc(HWND hwnd);
// The album shown is used on another computer of its shared bookshelf.
BOOL IsTvAlbumUsedByOther();
// The taskbar's height, 0 when it hides itself.
int GetTaskbarHeight();
// A new nThumbSize: kept in the settings, the cells and the scroll range follow.
void SetTvThumbSize();

// A frame's picture block was replaced: in the tree view, the cell that shows it (when the
// thumbnail pane shows its album) is drawn again.
void TvFrameThumbChanged(const ABM_WND *abm_w, int nFrame);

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
// The shown album let go: its loading stopped, its cells destroyed, its frames saved and freed,
// its in-use mark on a shared bookshelf removed; nothing shown. False when the cloud check
// failed (the frame is then hidden and the bookshelf choice comes).
bool TvReleaseShownAlbum();
// On a cloud-synchronised bookshelf the sync client must run; when it does not, the frame is
// hidden, the bookshelf choice is posted and the answer is false.
bool TvCloudCheck();
// Makes bookshelf nBks the open one without leaving the frame; 1 on success, 0 when it is
// locked by another computer (the open bookshelf stays) or cannot be opened.
int TvChangeCurBks(int nBks);
// The loading timer killed and its progress display ended.
void TvStopLoading();
// WM_TIMER of the tree control: one step of loading the shown album, a cell per step; false
// for a timer that is not the loading timer.
bool TvTreeMsgTimer(HWND tree, UINT_PTR id);
// Inserts a node as the last child of parent (null: the top level); its record is copied.
HTREEITEM TvInsertTreeItem(HTREEITEM parent, int children, int image, int selectedImage, const TV_NODE &node);
// Frees every item record (the frame is going).
void TvFreeTreeRecords();
// The selection moved to `item`: the thumbnail pane, the status bar and the menu follow.
void TvChangeSelection(HTREEITEM item);
// A node for bookshelf nBks (added to the bookshelves, no album of it shown) at the top of the
// tree, labelled with its name (string 2480 without one), handed to TvChangeSelection.
void TvAddBookshelfItem(int nBks);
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
// The cells of album nSelAbm: its frames loaded when they are not, the existing cells repainted
// and the missing ones made; the scroll range and the status text follow.
void TvShowAlbumThumbs();
// Every cell destroyed; the pane scrolled back to its top.
void TvDestroyAlbumThumbs();
// The cell window of frame i of the album, at its place in the pane.
HWND CreateTvThumbCell(struct ABM_WND *a, int i);
// The frame (and its index) whose cell is hwnd; FALSE when the shown album's frames are not
// loaded or no cell is hwnd.
BOOL FindTvThumbByWnd(HWND hwnd, struct ABM_FRAME **ppFrame, int *pIndex);
// Columns of the pane's grid (at least 1) and whole rows of the shown album's frames in it.
void GetTvThumbColumns(int *pColumns, int *pRows);
// Where cell i lies in the unscrolled pane.
void GetTvThumbPos(int i, POINT *p);
void LayoutTvThumbs();          // every cell moved to its place for the pane's width
void TvRedrawThumbs();          // the marks of every cell drawn again
void TvEnsureThumbVisible();    // scrolled so that the focused cell is wholly in view
void ReloadTvThumb(struct ABM_WND *a, int i);  // frame i's thumbnail made again from its file
int GetTvFolderFileCount();     // loose files shown: the tree shows no folders, so 0
bool IsTvFolderShown();         // the pane shows the loose files of a folder: never, see above
// The width of the pane's vertical scroll bar as the window reports it; 0 when it cannot tell.
int TvThumbPaneScrollBarWidth();
int TvThumbPaneMinWidth();      // Pmin

// Status bar.
BOOL CreateTvStatusBar();
void TvUpdateStatusText();

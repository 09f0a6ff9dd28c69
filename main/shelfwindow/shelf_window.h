// What the rest of the program uses of the bookshelf window and the tree-view frame.
#pragma once
#include <windows.h>
#include "main/storage/bookshelf_view.h"

// The tree-view frame's single state record (its first four fields are its windows).
struct TV_FRAME {
    HWND hwndFrame;
    HWND hwndTree;
    HWND hwndThumbPane;
    HWND hwndStatus;
    int nProgress;  // percentage the status-bar painter draws
    int nSelAbm;    // album whose frames the thumbnail pane shows, -1 none
    wchar_t szStatus[512];
    HFONT hStatusFont;
    int nScrollPos, nScrollMax;     // thumbnail pane, pixels
    int nBks;                       // bookshelf of the tree, -1 none
    int nFocus;                     // focused thumbnail
    struct _TREEITEM *hCmdItem;     // the item a command applies to
    RECT rcWnd;
    int nThumbSize;                 // 120, 180 or 240
    int nBox;                       // selected BOX node, 0 none
    UINT_PTR nLoadTimer;            // the tree's cell-loading timer while it runs, else 0
};
extern TV_FRAME g_tvFrame;

int IsTvFrameWnd(HWND hwnd);
int IsTvTreeCtrl(HWND hwnd);
int IsTvThumbPaneWnd(HWND hwnd);
int IsTvStatusBarWnd(HWND hwnd);
int IsTvThumbWnd(HWND hwnd);
void TvDrawStatusProgress(HDC dc);
// The progress display's percentage in the tree view's status bar (drawn when bRedraw is set).
void TvShowStatusProgress(int nPercent, bool bRedraw);

int IsBksSelectButton(HWND hwnd);
int IsBksInfoButton(HWND hwnd);
int IsBksExitButton(HWND hwnd);
int IsBksMinimizeButton(HWND hwnd);
int IsBksSettingButton(HWND hwnd);
int IsBksManualButton(HWND hwnd);
int IsBksDelivOutButton(HWND hwnd);
int IsBksBackupButton(HWND hwnd);
int IsBksZedirInfoButton(HWND hwnd);

// The bookshelf window, the main window of the shelf form (class "%s_itiran").
HWND CreateBookshelfWindow(int mode);
// Hands storage what it asks of the bookshelf window and the windows on it: done as the
// bookshelf window or the tree-view frame is made, and by the start-up before either.
void HandShelfHooksToStorage();
// The BOX pictures made ready for a bookshelf of nBox BOXes, before its window opens: the
// cache has an entry for every BOX a bookshelf can hold, read on first painting, so it only
// starts empty.
void SizeBoxImages(int nBox);
// Files handed over at start-up go to the bookshelf the user chose (`chosen`, -1 none): the
// bookshelf to switch to, or -1 when they stay with the open one (or are refused, after the
// message when its data folder is missing). Sets whether album files of the hand-over are
// taken.
int HandOverTarget(HWND hwnd, int chosen);
// The registration wizard on the open bookshelf's construction information; when it was
// changed, the window text and the name plate show the bookshelf's name as it is now.
int EditOpenBksConstruction(HWND hwnd);
// Before a change of a shared or cloud-synchronised bookshelf; FALSE when it must not run.
BOOL GuardSharedShelf(HWND hwnd);
// Deletes the focused album, or every selected album from the last to the first.
int DeleteSelectedAlbums(HWND hwnd, int flag);
// Stops the album-animation thread, closes the album and image windows, frees the selection,
// the BOX pictures and the skins of the bookshelf window.
void CloseBookshelfResources();
// The bookshelf command dispatcher (WM_COMMAND of the bookshelf window).
LRESULT BksMsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Command 20332: the bookshelf reopens in the tree-view frame.
void SwitchToTreeView();

// The bookmarks of an album: 30 slots of text, frame and colour, used slots packed from slot 0,
// one per frame, shown as tabs on the page edge or as lines of an index window. The operations
// the album window, the album commands and the bookshelf call after they change frames.
#pragma once
#include <windows.h>

struct ABM_WND;

// One set for the program, shared by all album windows: where the ordered bookmarks start and
// end, and the marks the scroll buttons and AddBookmarkCmdProc leave for each other.
struct BOOKMARK_NAV {
    int nFirstFrame, nLastFrame;
    int bAtStart, bAtEnd;
    int bNextPressed, bPrevPressed;
    int bUseSelectedFrame;
};
BOOKMARK_NAV &GetBookmarkNav();

// Moves the bookmark of the slot to the frame; 0 for an empty slot, a negative frame, or a
// frame that has a bookmark already (after a warning).
int MoveBookmark(ABM_WND *abm_w, int nSlot, int nFrame);
// Removes the bookmark of the slot (its tab with it); the later slots move down.
int DeleteBookmark(ABM_WND *abm_w, int nSlot);
// Removes every bookmark; in a building-works bookshelf (plan flag 4) also their divider
// frames, from the highest frame down.
int DeleteAllBookmarks(ABM_WND *abm_w);
int DeleteAllBookmarksCmdProc(HWND hwnd, ABM_WND *abm_w);
// Orders the used slots by frame and updates the navigation state and the scroll buttons.
void SortBookmarks(ABM_WND *abm_w);
// Drops bookmarks beyond the album's last frame, orders them the first time after the window
// opened and makes their tabs or index lines; 0 only when the index window cannot be made.
int RefreshBookmarks(ABM_WND *abm_w, const POINT *pIndexPos = nullptr);
// The next refresh orders the slots again (the display style changed, the index was asked for).
void ClearBookmarkOrder(ABM_WND *abm_w);
// Page-edge tabs laid out again (0), or the bookmarks rotated one place forward (1) or back (2).
int ScrollBookmarks(ABM_WND *abm_w, int nKind);
// The slot, other than nExcluded, among the first nCount with the smallest frame not below
// nFrame; 0 when there is none.
int FindNextBookmark(int nFrame, const ABM_WND *abm_w, int nCount, int nExcluded);
// The page a frame lies on: its stored spread page, +1 when its centre is in the right half.
int GetFramePageNumber(const ABM_WND *abm_w, int nFrame);
// The frame's right-button command "このフレームにしおりを付ける...".
int AddBookmarkCmdProc(HWND hwnd, ABM_WND *abm_w);
// "BOOKMARKTEXTDIALOG"; lParam: a text buffer of 128 units.
INT_PTR CALLBACK BookmarkTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The commands of a tab's right-button menu.
LRESULT BookmarkMsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The tag file of a dragged bookmark: "tolvar_album_tag ,text,colour,album,slot" in UTF-16,
// its terminator and 18 zero bytes.
int WriteAlbumTagFile(const wchar_t *path, const wchar_t *text, int nColor, int nAlbum, int nSlot);
// 1 for such a file (at most 1024 units after the tag); `text` (MAX_PATH units, or null) gets
// "text,colour,album,slot".
int ReadAlbumTagFile(const wchar_t *path, wchar_t *text);

// The album array of the open bookshelf and its album folders, changed together: record i
// always describes folder "i", also after a failure half-way.
#pragma once
#include <windows.h>

struct ABM_WND;

// Appends an album (a copy of `abm_w`, or the new-album defaults) with a new profile.
int AddNewAlbum(HWND owner, const ABM_WND *abm_w);
// Appends an album and moves it to position `pos`.
int InsertNewAlbum(HWND owner, int pos, const ABM_WND *abm_w);
// Removes album a, its folder and its record; the later albums move down.
int DeleteAbmEntry(HWND owner, int a);
// Album a becomes album b; the albums between move up or down by one. 1 when it reached b.
// *pnAt (when given) is where album a stands afterwards, also after a failure: a, b, or the
// place where a failed folder rename stopped it.
int MoveAlbum(int a, int b, int *pnAt = nullptr);
// Runs the moves (from, to) in their order. When one fails, the part of it that was made and
// every move before it are taken back, the last first, so that the album order is as it was.
// 1 every move made; 0 one failed and the order is as before; -1 one failed and the order
// could not be put back.
int MoveAlbumsInTurn(const int (*moves)[2], int count);
// Rewrites this computer's in-use marks of a shared bookshelf after albums moved.
void RemarkAbmInUse(int from, int to);

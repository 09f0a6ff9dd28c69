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
// Album a becomes album b; the albums between move up or down by one.
int MoveAlbum(int a, int b);
// Rewrites this computer's in-use marks of a shared bookshelf after albums moved.
void RemarkAbmInUse(int from, int to);

// Frame sorting: the pictures move over the album's layout, every place keeps its page and
// its rectangles. The same stable merge sort repairs the layout when an album opens.
#pragma once
#include <windows.h>

struct ABM_WND;

typedef int (*FRAME_COMPARE_PROC)(ABM_WND *abm_w, int a, int b, int bDescending);

enum : int { ABM_SORT_FILENAME = 0, ABM_SORT_FILESIZE = 1, ABM_SORT_FILETIME = 2, ABM_SORT_SHOTTIME = 3 };

// Sorts the frames by the key (ABM_SORT_*); the album is saved when its frames had to be
// loaded for it. false when they cannot be loaded.
bool SortAbmFrames(ABM_WND *abm_w, int nKey, int bDescending);
// Frames 0..n-1 with the comparison; bookmarks follow their frames. false without memory.
// bKeepPlaces: every place keeps its page and rectangles and only the contents move; the
// layout repair moves whole records instead, since it sorts by the pages themselves.
bool SortFrameRange(ABM_WND *abm_w, int n, FRAME_COMPARE_PROC cmp, int bDescending, bool bKeepPlaces = true);

int CompareFrameFileName(ABM_WND *abm_w, int a, int b, int bDescending);
int CompareFrameFileSize(ABM_WND *abm_w, int a, int b, int bDescending);
int CompareFrameFileTime(ABM_WND *abm_w, int a, int b, int bDescending);
int CompareFrameShotTime(ABM_WND *abm_w, int a, int b, int bDescending);

// Album order services of the bookshelf's orderings.

// One entry of an album order: the album's index and the key it is ordered by.
struct ABM_ORDER_ENTRY {
    int nAbm;
    wchar_t szKey[256];
};

// StrCmpLogicalW of the two albums' titles, negated when descending.
int CompareAbmTitle(int a, int b, int bDescending);
// For i from 0 to the album count - 1: the data folder's folder <old prefix><n> becomes
// <new prefix><i>, n being order[i].nAbm (i without an order). With bStop the first failed
// rename answers false at once; otherwise failures are passed over. mover renames (tests).
bool RenameAbmDirs(const ABM_ORDER_ENTRY *order, const wchar_t *oldPrefix, const wchar_t *newPrefix, int bStop,
                   BOOL(WINAPI *mover)(const wchar_t *from, const wchar_t *to) = MoveFileW);
// Moves entry `from` to the earlier place `to`, the entries between one place later.
void MoveListEntry(ABM_ORDER_ENTRY *list, int from, int to);
// The index of the key in the list of 255-character strings, the key added at its end when it
// is not there yet; the largest int for an empty key or without a list (such keys sort last).
int AddUniqueString(void *, const wchar_t *key, wchar_t (**pList)[255], int *pCount);

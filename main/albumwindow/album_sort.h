// Frame sorting: the pictures move over the album's layout, every place keeps its page and
// its rectangles. The same stable merge sort repairs the layout when an album opens.
#pragma once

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

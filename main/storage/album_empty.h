// Whether an album holds any picture, how many of its frames are empty, and the size of its data.
#pragma once
#include <windows.h>

struct ABM_WND;

// True when no frame of the album holds a picture (from memory, or from the album profile while
// the frames are not loaded). A profile that cannot be opened or read whole, or is of no known
// kind, answers false: what it lists is not known.
int IsAlbumEmpty(const ABM_WND *abm_w);
// Frames without a picture (from memory, or from the album profile; 0 when it cannot be read).
int CountEmptyFrames(const ABM_WND *abm_w);
// Bytes of the album's existing picture files with their sounds and memos; the frames of a
// closed album are read for it. 0 when they cannot be read.
ULONGLONG GetAbmDataSize(ABM_WND *abm_w);

// A whole spread of an album as one memory block: its frames with their pictures and files and
// the spread's background, to paste into the same or another album.
#pragma once
#include <windows.h>

struct ABM_WND;

// The shown spread in a new block (a common-library block the caller frees); 1, or 0.
int CopySpreadPage(ABM_WND *abm_w, void **ppBlock);
// Inserts the block's frames before the shown spread; the caller keeps the block. 1, or 0.
int PasteSpreadPage(ABM_WND *abm_w, const void *pBlock);

// The memo texts of frames: the memo test and the master text "MASTER.TXT" copied into an
// album's memos.
#pragma once
#include <windows.h>

struct ABM_WND;

// 1 when the frame has a picture and a memo (flag bit 1 set). An empty memo (0 bytes, or only
// the mark FF FE) is deleted with its "rtf" companion; without a memo the bit is cleared.
int HasFrameMemo(ABM_WND *abm_w, int nFrame);

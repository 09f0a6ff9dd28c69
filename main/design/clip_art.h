// Clip art put into an album's frames.
#pragma once
#include <windows.h>

struct ABM_WND;

// The clip-art browser for the album from frame nFrame on (nMode 5: started from a control
// file's frame).
int AddClipArtCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int, int nMode);

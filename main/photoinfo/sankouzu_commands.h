// Reference-drawing commands of the album window; each takes the album window,
// the album and the frame, and returns 1 when done or cancelled, 0 when it failed.
#pragma once
#include <windows.h>

struct ABM_WND;

// 30024: a drawing of the album (one with its "nsd" source) into the drawing master.
int AddSankouzuMasterCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);
// 30023: drawings unlinked from the photo of the frame.
int DeleteSankouzuCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);

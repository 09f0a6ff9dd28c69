// Reference-drawing commands of the album window; each takes the album window,
// the album and the frame, and returns 1 when done or cancelled, 0 when it failed.
#pragma once
#include <windows.h>

struct ABM_WND;

// 30021: a new drawing from the blank template, drawn in the drawing tool and put after the
// photo, linked with it.
int DrawNewSankouzuCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);
// 30022: the same, started from a drawing chosen in the drawing master.
int DrawSankouzuFromMasterCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);
// 30024: a drawing of the album (one with its "nsd" source) into the drawing master.
int AddSankouzuMasterCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);
// 30023: drawings unlinked from the photo of the frame.
int DeleteSankouzuCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);

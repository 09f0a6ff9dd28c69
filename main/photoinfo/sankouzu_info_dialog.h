// Reference drawings of a photo: the drawing information dialog and the registration of a
// drawing for a frame's photo.
#pragma once
#include <windows.h>

struct ABM_WND;

// The dialog "SANKOUZUINFO" ("SANKOUZUINFO1", memos, for plan flag 31) on the two buffers
// (title 256 units, reserve 512); true after OK with the checked texts in them.
bool ShowSankouzuInfoDialog(HWND owner, wchar_t *title, wchar_t *reserve);
// The album window's double click on a reference drawing: "SANKOUZUINFO" ("SANKOUZUINFO1" for
// plan flag 31) on the frame's drawing information file, written back after OK. Returns 1.
int EditSankouzuInfoCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);
// Registers `source` as a drawing of the frame's photo: copied into the album's "_DRA_"
// folder (bCopy) or put into the album as the next frame and linked both ways. 1, or 0 when
// the photo information file cannot be made or the copy failed.
int AddSankouzuToPhoto(const wchar_t *source, const wchar_t *title, const wchar_t *reserve, int bCopy,
                       ABM_WND *abm_w, int nFrame);

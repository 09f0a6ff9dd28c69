// The album window's command bodies that the dispatcher carries out itself: closing,
// fixing frames, views, frame nudging and sizing, memo rectangles, rotations, and the small
// preparations of commands that other procedures complete. Each returns 1 when it ran.
#pragma once
#include <windows.h>

struct ABM_WND;

// The focus frame takes the selected frame; 0 when nothing is selected (the command then
// has no frame to act on).
int TakeSelectedFrame(ABM_WND *abm_w);
int FrameHasMemo(const ABM_WND *abm_w, int nFrame);
int FrameHasWav(const ABM_WND *abm_w, int nFrame);
// Whether the frame holds a memo (a sound), its mark refreshed on the way: a mark whose file
// has gone, or whose memo holds nothing, is cleared and the window redrawn.
int CheckFrameMemo(HWND hwnd, ABM_WND *abm_w, int nFrame);
int CheckFrameWav(HWND hwnd, ABM_WND *abm_w, int nFrame);
// The i-th frame of the selection: the focus frame first, then the multi-selection.
int GetSelectedFrameAt(const ABM_WND *abm_w, int i);
int GetSelectedFrameCount(const ABM_WND *abm_w);
// Where the command the dispatcher is carrying out was chosen: the command sheet's page
// (SHEET_BKS, SHEET_ABM or SHEET_FRAME) when the sheet posted it, else 0. The dispatcher sets it
// for each command.
void SetAbmCommandSheetTarget(int target);
int GetAbmCommandSheetTarget();

int CloseAbmCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int ToggleFixedFramesCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int TogglePhotoInfoViewCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int SwitchToTreeViewCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int ZoomAbmCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int DuplicateFromAbmCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int ProgramSettingsCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int SetSpineFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int SetCoverFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int PasteCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
// 30513: a new reference drawing made in the spreadsheet program after the selected frame.
int AddDrawingLinkCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int InsertFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int DeleteSelectionMemosCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int MemoRectCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int NudgeFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int GrowFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int RotateSelectedFrameCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int ResetRotationCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int SortCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int RotateManyCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int PrintImagesCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
int ClearAlbumCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);

// The frame multi-selection of an album: the focused frame plus a list of other frames with
// a picture, kept ascending and without the focused frame. Every change of the list is made
// while the album-animation thread is suspended, as that thread reads it while it draws.
#pragma once
#include <windows.h>

struct ABM_WND;

// 1 when the album window is open and the list holds at least one frame.
int HasAbmMultiSelection(const ABM_WND *abm_w);
// 1 when there is a multi-selection and the frame is listed (the focused frame is not tested).
int IsAbmFrameSelected(const ABM_WND *abm_w, int nFrame);
// The n-th selected frame (from 0) in frame order, the focused frame included; 0 when none.
int GetAbmSelectedFrame(const ABM_WND *abm_w, int n);
// Empties the list and repaints the album window.
void ClearAbmSelection(ABM_WND *abm_w);
// Takes the frame out of the list; with bDeleted the frame left the album and every listed
// index above it moves down by one. 0 when there is no multi-selection.
int RemoveAbmSelection(ABM_WND *abm_w, int nFrame, BOOL bDeleted);
// Drops listed frames without picture and sorts the list; 0 when the list cannot be shrunk.
int NormalizeAbmSelection(ABM_WND *abm_w);
// The list after a Ctrl-click (toggle) or Shift-click (range from the focus) on a frame,
// nothing repainted (the album window's ChangeAbmSelection does that). 1 when the selection
// changed; 0 when refused or when the toggle emptied the list.
int ChangeAbmSelectionList(HWND owner, ABM_WND *abm_w, int nFrame, BOOL bShift, BOOL bCtrl);

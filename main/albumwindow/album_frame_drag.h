// Frames dragged out of the album window as files, and the frames whose files the drop took.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct ABM_WND;

// The files of a drag out: the focused frame's picture (when it has one) and the selected
// frames' in frame order; with bMemo each frame's photo-information file (the album shows
// photo information) or memo text instead, and a frame without that file gives no list at all;
// with bCompanions (Ctrl) each picture's existing sound, memo and photo-information files too.
std::vector<std::wstring> BuildFrameDragList(ABM_WND *abm_w, int bMemo, int bCompanions);
// Hands the list to the drag and drop, then arms timer 11 (not in viewer mode, kind 0 only).
// The drag remembers the frame it started from (-1: the focused frame) and whether it carries
// memos, for a drop back on the album window.
void StartFrameDragOut(ABM_WND *abm_w, int bMemo, int nFrom = -1);
// The frames a drag takes: the focused frame when it holds a picture and the selected frames,
// in frame order.
std::vector<int> DraggedFrames(const ABM_WND *abm_w);
// Timer 11: the frames whose files are gone since the drag out are removed (not those on
// removable media); the list is freed. Whether any frame went.
int RemoveMovedFrames(HWND hwnd, ABM_WND *abm_w);
// Frees the list of the last drag out.
void FreeFrameDragList(ABM_WND *abm_w);

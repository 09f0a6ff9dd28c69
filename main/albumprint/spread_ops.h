// Whole spreads of an album: inserting one laid out by a layout file (or the album's own page
// configuration), giving the later spreads the shown spread's arrangement, deleting the shown
// spread with its frames.
#pragma once
#include <windows.h>

struct ABM_WND;

// Inserts one spread of empty frames before the shown spread, laid out by `layoutFile` when it
// exists, else by the album's page configuration, else by the built-in four frames. The layout
// is read whole before any frame moves. 1, or 0 (nothing changed).
int InsertLayoutPages(ABM_WND *abm_w, const wchar_t *layoutFile, int bRedraw);
// Gives every later spread the frame arrangement of the shown spread (the frames' contents stay
// where they are); with bAsk the user confirms first. 1 (also when refused or nothing to do), 0.
int ApplySpreadLayoutToRest(ABM_WND *abm_w, int bAsk);
// Deletes the shown spread with its frames (pictures go to the deleted-images album when it is
// in use); with bAsk a spread with pictures is confirmed twice. 1 (also when refused), or 0.
int DeleteSpreadCmdProc(HWND owner, ABM_WND *abm_w, int bAsk);
// The frame flags that belong to a frame's place rather than to what it holds (memo paper,
// memo zoom, shadow, white border, background frame): what a spread's arrangement carries.
bool IsLayoutFrameFlag(int nFlag);
// Grows the frame array by n and moves the frames from the shown spread on n slots up (two
// pages on), bookmarks following them; the n slots from nPageAtom are left for the caller to
// fill. 1, or 0 (nothing changed).
int OpenSpreadGap(ABM_WND *abm_w, int n);

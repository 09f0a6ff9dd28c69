// Adding a bookmark to an album.
#pragma once

struct ABM_WND;

// Puts a bookmark with the text on the frame into the first free slot; nColor 0 to 15, -1 picks
// one at random; bGiven 1: the frame is the one given. Refused (0, after a message) when all
// slots are used or the frame has a bookmark; 0 too when its tab cannot be made. 1 when stored,
// also for an album without a window (its tab is made when the window opens).
int AddBookmark(ABM_WND *abm_w, const wchar_t *text, int nFrame, int nColor, int bGiven);

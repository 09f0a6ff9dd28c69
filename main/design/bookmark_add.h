// Adding a bookmark to an album.
#pragma once

struct ABM_WND;

// Puts a bookmark with the text on the frame into the first free slot (empty text); nColor 0 to
// 15, -1 picks one at random. FALSE when every slot is used or the frame has a bookmark already.
int AddBookmark(ABM_WND *abm_w, const wchar_t *text, int nFrame, int nColor, int bRefresh);

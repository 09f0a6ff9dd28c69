// Divider frames: a picture carrying a section title, put into a frame of an album.
#pragma once
#include <windows.h>

struct ABM_WND;

// Draws the text as the album's 320 x 240 name picture, saves it in the temporary folder as
// "<text>.bmp" (a temporary name when the text is no file name) and puts it into the frame,
// copied; non-zero when the frame took it.
int InsertDividerImage(HWND hwndAbm, ABM_WND *abm_w, int nFrame, const wchar_t *text);

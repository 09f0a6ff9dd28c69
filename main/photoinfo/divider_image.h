// Divider frames: a picture carrying a section title, put into a frame of an album.
#pragma once
#include <windows.h>

struct ABM_WND;

// Draws the text as a divider title into a 320 x 240 picture, saves it as a temporary bitmap
// and puts it into the frame; non-zero when the frame took it.
int InsertDividerImage(HWND hwndAbm, ABM_WND *abm_w, int nFrame, const wchar_t *text);

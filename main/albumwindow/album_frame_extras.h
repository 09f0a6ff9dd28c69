// What a frame's picture shows besides its marks of attachments: the shooting date and the
// marks of a missing or a linked file.
#pragma once
#include <windows.h>

struct ABM_WND;

// The shooting date "YYYY/MM/DD", with DateFormat 2 followed by " hh:mm"; DateFormat 3 takes
// it from the photo information. Empty when none is known. out: at least 17 characters.
int GetFrameShotDate(const ABM_WND *abm_w, int nFrame, wchar_t *out, const wchar_t *pszPath);
// The date in the picture's bottom-right corner (left of the mark cells) when DspDate is on;
// FALSE when its font could not be made.
BOOL DrawFrameShotDate(HDC hdc, const ABM_WND *abm_w, int nFrame, const RECT &pic);
// 1 the missing-file mark, 2 the link mark, 0 none: what the picture's top-left corner shows.
int GetFrameFileMark(const ABM_WND *abm_w, int nFrame);
// Draws that mark with its top-left corner at (x, y); its side in pixels.
int DrawFrameFileMark(HDC hdc, const ABM_WND *abm_w, int nFrame, int x, int y);

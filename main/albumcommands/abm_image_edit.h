// Editing the focused frame's picture from the album window: trim, effects, resizing, colour
// reduction and turning by an angle run in an image window opened on the frame, which saves
// after asking and closes itself.
#pragma once
#include <windows.h>

struct ABM_WND;

// 20328, 20408 to 20410 and the effects 20412 to 20416, 20418 to 20429, 20479 to 20487. 1 when
// the picture's window opened and the command ran there.
int EditFrameInImageWindow(HWND hwnd, ABM_WND *abm_w, int nCmd);

// Editing the focus frame's picture in the image-editing add-on.
#pragma once
#include <windows.h>

struct ABM_WND;

// Hands the frame's picture to the add-on and, when it comes back changed, asks how to keep
// it and saves it. 1: the command ran (it is recorded whatever came back).
int ExtEditFrameCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);

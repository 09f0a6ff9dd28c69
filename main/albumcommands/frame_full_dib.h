// The picture of a frame at full size.
#pragma once
#include <windows.h>

struct ABM_WND;

// The frame's picture at full size as a new packed DIB (free with FreePtr); none on failure.
// *pValue gets what the picture was made from (0: its file).
void *GetFrameFullDib(HWND owner, ABM_WND *abm_w, int nFrame, void *reserved1, void *reserved2, int *pValue,
                      int nReserved);

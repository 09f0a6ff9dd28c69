// Every picture of an album replaced by a reserved-frame placeholder.
#pragma once
#include <windows.h>

struct ABM_WND;

// Each frame holding a picture of the album folder whose file exists gets a placeholder (".TPI") of the same base
// name in place of its picture file and becomes a reserved frame. False only when the frames
// cannot be loaded.
BOOL ReserveAllFrameImages(HWND owner, ABM_WND *abm_w);

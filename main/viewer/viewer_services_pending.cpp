// Temporary bodies until the full-screen view is built (PENDING.md).
#include "main/viewer/viewer_services.h"
#include "main/startup/not_ready.h"

BOOL IsFullScreenWindow(HWND) { return FALSE; }

int CreateZenImgWindow(HWND owner, const wchar_t *, ABM_WND *, int, int) { return ShowNotReady(owner); }

// Temporary bodies until the viewer is built (PENDING.md).
#include "main/viewer/viewer_services.h"
#include "main/startup/not_ready.h"

void FreeSimpleViewerList() {}
void RegisterSimpleViewerClass() {}
HWND GetScopeWindow() { return nullptr; }
HWND CreateScopeWindow() { return nullptr; }

BOOL IsFullScreenWindow(HWND) { return FALSE; }

int CreateZenImgWindow(HWND owner, const wchar_t *, ABM_WND *, int, int) { return ShowNotReady(owner); }

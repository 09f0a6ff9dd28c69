// Temporary bodies until the viewer is built (PENDING.md).
#include "main/viewer/viewer_services.h"

void FreeSimpleViewerList() {}
void RegisterSimpleViewerClass() {}
HWND GetScopeWindow() { return nullptr; }
HWND CreateScopeWindow() { return nullptr; }

BOOL IsFullScreenWindow(HWND) { return FALSE; }

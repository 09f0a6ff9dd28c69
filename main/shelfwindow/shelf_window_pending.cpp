// Temporary bodies until the tree-view frame is built (PENDING.md).
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/not_ready.h"

// Defines the shared record of the tree-view frame and answers window queries by comparing a
// handle with it; a null handle matches nothing, so the window fields, which start as null, claim
// no window.
TV_FRAME g_tvFrame = {nullptr, nullptr, nullptr, nullptr, 0, -1};

int IsTreeViewMode() { return 0; }
int IsTvFrameWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndFrame; }
int IsTvTreeCtrl(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndTree; }
int IsTvThumbPaneWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndThumbPane; }
int IsTvStatusBarWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndStatus; }
int IsTvThumbWnd(HWND) { return 0; }
void TvDrawStatusProgress(HDC) {}
void SwitchToTreeView() { ShowNotReady(g.hwndMain); }

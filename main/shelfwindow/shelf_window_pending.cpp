// Temporary bodies until the bookshelf window and the tree-view frame are built (PENDING.md).
#include "main/shelfwindow/shelf_window.h"

TV_FRAME g_tvFrame = {nullptr, nullptr, nullptr, nullptr, 0, -1};

int IsTreeViewMode() { return 0; }
int IsTvFrameWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndFrame; }
int IsTvTreeCtrl(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndTree; }
int IsTvThumbPaneWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndThumbPane; }
int IsTvStatusBarWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndStatus; }
int IsTvThumbWnd(HWND) { return 0; }
void TvDrawStatusProgress(HDC) {}

int IsBksSelectButton(HWND) { return 0; }
int IsBksInfoButton(HWND) { return 0; }
int IsBksExitButton(HWND) { return 0; }
int IsBksMinimizeButton(HWND) { return 0; }
int IsBksSettingButton(HWND) { return 0; }
int IsBksManualButton(HWND) { return 0; }
int IsBksDelivOutButton(HWND) { return 0; }
int IsBksBackupButton(HWND) { return 0; }
int IsBksZedirInfoButton(HWND) { return 0; }

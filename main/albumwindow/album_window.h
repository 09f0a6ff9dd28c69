// What the rest of the program uses of the album window.
#pragma once
#include <windows.h>

struct ABM_WND;

// Opens the album in its own window (class "ALBUMB"); bShow 0 creates it hidden. 1 when the
// window exists afterwards or the request was answered by a message, 0 when the open was
// refused, cancelled or failed.
int OpenAlbumWindow(HWND hOwner, ABM_WND *abm_w, int bShow);

// Repaints: the other subsystems change the album record and ask for these.
void DrawAlbumWindow(HDC hdc, ABM_WND *abm_w, const RECT *prcUpdate);
void RedrawAlbumWindow(ABM_WND *abm_w, const RECT *prc);
void RedrawFrames(ABM_WND *abm_w, int nFrame);
void JumpToFrame(ABM_WND *abm_w, int nFrame);
// A Ctrl-click (toggle) or Shift-click (range from the focus) on a frame. 1 when the
// selection changed and was repainted; 0 when refused or when the toggle emptied the list.
int ChangeAbmSelection(HWND owner, ABM_WND *abm_w, int nFrame, BOOL bShift, BOOL bCtrl);

int IsThumbWindow(HWND hwnd);  // class "TAVR_THUMB_WND"
int IsAbmMinimizeButton(HWND hwnd);
int IsAbmFixFrameButton(HWND hwnd);
int IsAbmCloseButton(HWND hwnd);
int IsAbmSettingButton(HWND hwnd);
int IsAbmInfoViewButton(HWND hwnd);
int IsAbmSpareButton(HWND hwnd);
int IsAbmPrintButton(HWND hwnd);
int IsAbmListViewButton(HWND hwnd);

// The optional 3-D page-flip library: 0 when it cannot be loaded. EndD3DFlip frees it.
int LoadD3DFlip();
void EndD3DFlip(int bExit);

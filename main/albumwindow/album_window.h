// What the rest of the program uses of the album window.
#pragma once
#include <windows.h>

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

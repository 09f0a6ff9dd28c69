// Temporary bodies until the album window is built (PENDING.md).
#include "main/albumwindow/album_window.h"

int IsThumbWindow(HWND hwnd)
{
    wchar_t cls[32];
    // GetClassNameW returns 0 for an invalid window; the comparison is then skipped, because cls
    // holds no name to compare.
    return GetClassNameW(hwnd, cls, 32) && !wcscmp(cls, L"TAVR_THUMB_WND");
}
int IsAbmMinimizeButton(HWND) { return 0; }
int IsAbmFixFrameButton(HWND) { return 0; }
int IsAbmCloseButton(HWND) { return 0; }
int IsAbmSettingButton(HWND) { return 0; }
int IsAbmInfoViewButton(HWND) { return 0; }
int IsAbmSpareButton(HWND) { return 0; }
int IsAbmPrintButton(HWND) { return 0; }
int IsAbmListViewButton(HWND) { return 0; }
// Nothing is loaded here, so EndD3DFlip has nothing to free.
int LoadD3DFlip() { return 0; }
void EndD3DFlip(int) {}

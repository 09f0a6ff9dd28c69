// Temporary body until the image windows are built (PENDING.md): there are none.
#include "main/viewer/image_windows.h"

void DestroyAllImageWindows() {}
void CloseImageWindowsOfAlbums(int, int) {}
void RenumberImageWindowAlbums(int, int) {}
BOOL FindImageWndRec(HWND, IMG_WND **ppRec)
{
    if (ppRec) *ppRec = nullptr;
    return FALSE;
}
void PaintImageWindow(HDC, IMG_WND *, int, int, int, const RECT *) {}

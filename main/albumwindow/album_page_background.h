// The page background and the stacked page edges of the open book, with the skin pictures
// they are made of.
#pragma once
#include <windows.h>

struct ABM_WND;
struct ABM_VIEW;

// A built-in skin picture of the program's resources and its size (no bitmap and 0 x 0 when the
// resource is missing).
struct SkinPicture {
    HBITMAP hbm = nullptr;
    int w = 0, h = 0;
};
SkinPicture LoadSkinPicture(const wchar_t *pszName);

// The key the two background bitmaps are built for: the page configuration's header sum, the
// page surface, the layout-capture mode and the cover flags in the high word, the zoom low.
DWORD GetAbmBackgroundKey(const ABM_WND *abm_w);
// Builds the page-edge strip and the page background again when the key has changed; 0 when
// either cannot be made (the paint then ends).
int PrepareAbmBackground(HDC hdcTarget, ABM_WND *abm_w);
// The one-pixel-wide strip of paper the page edges are drawn with; 0 when it cannot be made.
int CreateAbmEdgeStrip(HDC hdcTarget, ABM_WND *abm_w);
// The page area's background: paper tiles with the gutter down the middle, plain light grey
// while a layout is captured; 0 when it cannot be made.
int CreateAbmDeskBitmap(HDC hdcTarget, ABM_WND *abm_w);
// Releases both bitmaps and forgets their key.
void FreeAbmBackground(ABM_WND *abm_w);
// Releases the layer a drag keeps (the painter does so once the drag has ended).
void FreeAbmDragLayer(ABM_WND *abm_w);
// Releases the back buffer the window's paints compose in (made again by the next paint).
void FreeAbmBackBuffer(ABM_VIEW *v);

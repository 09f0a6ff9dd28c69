// Geometry of the shelf: spine widths and positions, scroll range, hit tests, the frame and
// slider pointer loops, the drop slot of a dragged album, the status text and the album
// multi-selection. Points are client coordinates of the bookshelf window.
#pragma once
#include <windows.h>

struct ABM_WND;

// Hit-test area codes.
enum SHELF_AREA {
    SHELF_AREA_INTERIOR = 0,
    SHELF_AREA_ARROW_LEFT = 1,
    SHELF_AREA_ARROW_RIGHT = 2,
    SHELF_AREA_EDGE_LEFT = 3,
    SHELF_AREA_EDGE_RIGHT = 4,
    SHELF_AREA_HEADER = 5,
    SHELF_AREA_BOTTOM = 6,
    SHELF_AREA_CORNER_TL = 7,
    SHELF_AREA_CORNER_TR = 8,
    SHELF_AREA_CORNER_BL = 9,
    SHELF_AREA_CORNER_BR = 10,
    SHELF_AREA_PLATE = 11,
    SHELF_AREA_BKS_NAME = 12,
    SHELF_AREA_STD_NAME = 13,
    SHELF_AREA_SLIDER = 16,
};

// The formulas, free of the window so that they can be checked alone.
int SpineWidthForFrames(int c, int nFrames);   // (200c - 24000c / (n + 200)) / 100
int ClosedBoxSpineWidth(int c);
int BoxSpineExtra(int c);                      // added at each end of an open BOX
int SpineBaseForShelf(int shelfH);             // c
int FrameWidthForShelf(int frameImageWidth, int shelfH);  // Wf, even

// Everything the hit test reads, taken from the window or given by a test.
struct SHELF_HIT_INPUT {
    int W, H, m, Wf, dpi;
    int nScrollPos, nScrollMax;
    DWORD dwSliderTick;
    int nSliderX, nSliderY;
    int sw;                 // width of the header's standard-name text
    int nPlateW, nPlateH;
};
int HitTestShelfArea(const SHELF_HIT_INPUT &in, int x, int y);
void GetShelfHitInput(SHELF_HIT_INPUT *in);

ABM_WND *ShelfAlbum(int i);  // null outside the album array
// While one lives, the spine widths and positions are worked out once from the album records
// and the BOX profile and kept; nothing may change the albums, the BOXes or the window size
// meanwhile. Scopes nest.
class ShelfLayoutFreeze {
public:
    ShelfLayoutFreeze();
    ~ShelfLayoutFreeze();
    ShelfLayoutFreeze(const ShelfLayoutFreeze &) = delete;
    ShelfLayoutFreeze &operator=(const ShelfLayoutFreeze &) = delete;
};
int GetAlbumSpineWidth(int nAbm);
int GetClosedBoxSpineWidth();
int GetAlbumSpineX(int nAbm);                  // unscrolled left edge
void GetAlbumSpineRect(int nAbm, RECT *prc);
BOOL GetAlbumSpinePos(int nAbm, int *pnWidth, int *pnX);
BOOL IsAlbumSpineVisible(int nAbm);
int GetAlbumSpineOverflow(int nAbm);
int GetAlbumFromShelfPoint(POINT pt);
int GetShelfScrollMax();
BOOL GetBookendRect(RECT *prc);
BOOL IsPointOnBookend(POINT pt);
// Inside the shelf's frame, below its header: where albums and the bookend stand.
BOOL IsPointOnShelf(POINT pt);
int HitTestBookshelf(POINT pt);
int HitTestShelfSlider(POINT pt);              // 100 left of the thumb, 1 on it, 101 right, 0 off
int HitTestBoxArea(POINT pt, int *pnBox);      // TRUE in a BOX's caption area (lower quarter)
void AdjustBookshelfWindowSize();
void TrackBookshelfFrame(HWND hwnd, POINT pt, int code);
BOOL TrackShelfSlider(HWND hwnd, POINT pt);
int SliderPosToScroll(int x, int nSliderX, int nScrollMax);
int GetAlbumDropIndex(POINT pt, int nDragged);
void GetBksStatusText(wchar_t *out, int chars, POINT ptCursor);

void ClearAlbumSelection();
int GetNthSelectedAlbum(int n);
BOOL IsAlbumSelected(int nAbm);
BOOL IsAlbumMultiSelected();
// The album a command of the shelf is about without a multi-selection: the one the last menu
// of the shelf was opened over, else the one whose window has the focus; -1 none.
int GetShelfContextAlbum();
BOOL ExtendAlbumSelection(HWND owner, int nAbm, BOOL bShift, BOOL bCtrl);
void SortAlbumSelection();
// The closed BOX whose spine has the focus, 0 none.
int GetShelfFocusedBox();
// Adds to the selection the albums of the focused BOX (flag 0) or of every closed BOX whose
// first album is selected (flag 1); *ppAdded (free with UnselectAlbumList) lists what it added.
int SelectAlbumsInBoxes(int flag, int **ppAdded, int *pnAdded);
// Takes the listed albums out of the selection again and frees the list.
void UnselectAlbumList(int **ppList, int *pnCount);

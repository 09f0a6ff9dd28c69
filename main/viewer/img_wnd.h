// IMG_WND: the image-window record, one per open image window, in one contiguous array
// (g.lpImgWnd, g.nImgWnd). A new window's record is appended; a closed window's record is
// removed and the later ones move down, so a record pointer is good only until the next image
// window opens or closes: code that may close a window finds its record again by handle.
// Every change of a record's pictures, and of the array, is made with the image-window
// animation thread suspended (ImgWndPause).
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"

struct ABM_WND;

// A shape or picture laid over the window's picture until the edits are committed.
struct COMPOSED_ITEM {
    void *pItemDib;       // owned by the item
    RECT rcItem;          // picture pixels; the item's picture is stretched to it
    LONG crTransparent;   // colour of pItemDib not drawn, -1 none
    int nTransparency;    // percent, 0 opaque .. 100
};

// The effect block of a window: what its effect dialog reads and its preview.
struct EFFECT_PARAM {
    HWND hWnd;              // the image window, owner of the dialogs
    void *pEffectSrc;       // the picture the effect reads (the window's pDib)
    void *pPreviewDib;      // the effect's result, painted instead of pDib while bPreview is set
    int bPreview;
    int nEffect;            // effect kind 1..31
    int nEffectParam1, nEffectParam2, nEffectParam3, nEffectParam4;
    int nEffectParam5, nEffectParam6, nEffectParam7, nEffectParam8;
    COLORREF crBack;        // outside the picture (rotation, deformations)
    int nVariant;           // type 0..7 of a deformation
    int nMax, nMin;         // range of the main parameter in the dialog
    int nImageType;         // GetImageParam's image type (colour reduction)
    int nReduceFlags;       // palette and dithering of the colour reduction
    int16_t wBitCount;      // target bits per pixel of the colour reduction
    int16_t wReserved;
};

struct IMG_WND {
    HWND hWnd;
    int nHScrollPos;        // pixels of the zoomed picture
    int nHScrollMax;        // zoomed width - client width, at least 0; 0: it fits
    int nVScrollPos;
    int nVScrollMax;
    POINT ptMenu;           // client point of the last context menu
    wchar_t szFile[MAX_PATH];
    wchar_t szExtEditFile[MAX_PATH];  // the paint program's working copy, "" none
    void *pDib;             // the picture; for an animation the whole animation block
    void *pScopeDib;        // the picture fitted into 100 x 100 for the magnifier, made on demand
    void *pUndoDib;         // the picture before the last change; set: changed and not saved
    void *pViewDib;         // the visible part at the zoom, made at every paint
    int nZoom;              // percent, IMG_ZOOM_MIN .. IMG_ZOOM_MAX
    int bAnimation;
    int nPageNum;           // pages of a multi-page file, else 1
    int nPage;              // from 0
    int bAbmMulti;          // shows an album's multi-frame file; the album keeps this window
    uint32_t bImageOnly;    // borderless pop-up without caption, frame or scroll bars
    int nItemNum;
    int nItemSel;           // -1 none
    COMPOSED_ITEM *pItems;  // Corvell block of nItemNum items
    EFFECT_PARAM effect;
    uint32_t nFileType;     // media kind of szFile; the format the picture is saved in
    int nAbm;               // album index of the frame shown, -1 a loose file
    uint32_t bScopeOff;     // the user closed the magnifier for this window
    int nCloseCheckTimer;
    int nRedrawTimer;
    uint32_t nAbmKind;      // the album's kind at opening; not 0: editing and saving refused
    int bDragOut;           // a drag of this window's file started here
    HWND hMpCpl, hMpPrev, hMpNext;  // multi-page panel and its buttons
    int nFrame;             // frame index as the opener passed it
    int bFastDraw;          // scaled without smoothing while scrolling and zooming
    int bZooming;           // a zoom step is running; WM_SIZE is ignored meanwhile
    int nClickZoom;         // press-and-hold zoom: 1 in, -1 out
    int nExtEditNum;        // passes through the paint program since opening or the last revert
};

constexpr int IMG_ZOOM_MIN = 5;
constexpr int IMG_ZOOM_MAX = 100000;
constexpr int IMG_MIN_TRACK = 128;       // smallest window side
constexpr int IMG_SCOPE_SIDE = 100;      // the magnifier's picture
constexpr UINT_PTR IMG_TIMER_CLOSE_CHECK = 11;  // 50 ms after a drag: has the file gone?
constexpr UINT_PTR IMG_TIMER_REDRAW = 21;       // 1 s after the last fast step: smooth again
constexpr UINT IMG_CLOSE_CHECK_MS = 50;
constexpr UINT IMG_REDRAW_MS = 1000;

// What the image windows share (the hand-over from OpenImageWindow to ImgMsgCreate, the
// multi-page panel picture, the magnifier, the last client size handled).
struct IMG_WND_GLOBALS {
    MY_THREAD thread;               // the image-window animation thread
    int bResourcesLoaded;
    wchar_t szPending[MAX_PATH];    // hand-over: the path, "" none
    int nPendingAbm;                // its album, -1 none
    uint16_t wPendingRotation;      // the frame's rotation in degrees
    HBITMAP hMpCplBitmap;           // "MPIMGCPL"
    int bMpCplLoaded;
    HWND hScope;                    // the magnifier window
    void *pScopeDib;                // its copy of the followed window's pScopeDib
    HWND hScopeTarget;              // the image window it follows, null none
    SIZE lastClient;                // the last client size ImgMsgSize handled
};
extern IMG_WND_GLOBALS g_img;

// The image-window animation thread paused for the lifetime of the object (nothing while the
// thread was never started).
struct ImgWndPause : ThreadPause {
    ImgWndPause() : ThreadPause(g_img.thread.hThread ? &g_img.thread : nullptr) {}
};

// The array.
int GetImgWndCount();
IMG_WND *GetImgWnd(int i);             // null outside 0 .. count - 1
// Appends a copy of the record; the record in the array, null when the array cannot grow.
IMG_WND *AppendImgWnd(const IMG_WND &rec);
// Removes record i; the later records move down.
void RemoveImgWnd(int i);

// Lookups.
BOOL FindImageWndRec(HWND hwnd, IMG_WND **ppRec);  // *ppRec null first; FALSE when none
HWND FindImageWindowHandle(HWND hwnd);            // hwnd when an image window has it, else null
int GetImgWndIndex(const IMG_WND *rec);           // -1 when not in the array
// The last window showing exactly this file (case-insensitive when asked), null none.
IMG_WND *FindImgWndByFile(const wchar_t *path, bool ignoreCase);

// Sizes and zoom. The picture measured is the effect preview while it is on, else pDib.
SIZE GetImgWndImageSize(const IMG_WND *rec);
int ZoomImageValue(const IMG_WND *rec, int value);    // value x zoom / 100 + 0.9, truncated
int UnzoomImageValue(const IMG_WND *rec, int value);  // value x 100 / zoom + 0.9, truncated
SIZE GetZoomedImageSize(const IMG_WND *rec);          // each side at least 1
// The window size for a client of that size (frame and caption added unless image-only).
SIZE GetImgWndFrameSize(const IMG_WND *rec, SIZE client);
int GetFitZoom(const IMG_WND *rec);                   // at least IMG_ZOOM_MIN
int GetFitZoomRounded(const IMG_WND *rec);            // nZoom itself while minimised
// The largest zoom from 100 down in steps of 5 at which the window for the zoomed picture fits
// the work area (stopping at 5).
int GetInitialZoom(IMG_WND *rec);
RECT GetImgWorkArea();

// The magnifier picture; 1 made (or none needed for an animation), 0 failed.
int MakeScopeDib(IMG_WND *rec);
// Drops the view cache.
void FreeImgViewDib(IMG_WND *rec);

// Once per run: the animation thread's body and the "MPIMGCPL" picture. 0 without the picture.
int LoadImageWndResources();
void FreeImageWndResources();
// Starts the animation thread when it does not run yet.
void StartImgWndAnimationThread();
// The body of the image-window animation thread.
int ImgWndAnimationThread(MY_THREAD *t);

// The album whose multi-frame file the window shows lets it go: its file is deleted, its link
// and change-check timer dropped; bAbmMulti cleared. The album, or null when none.
ABM_WND *ReleaseAbmMultiFile(IMG_WND *rec);
// The big icon of the window made from the picture (the first picture of an animation).
int SetImageWindowIcon(HWND hwnd, const void *pDib);
// The album of a record, null for a loose file or an index outside the album array.
ABM_WND *ImgWndAlbum(const IMG_WND *rec);

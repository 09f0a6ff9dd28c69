// The run-time state of an open album window that the album record points to while the
// window exists (ABM_WND::lpView): cover flags, the frame positions of the shown spread, the
// page load list and the painter's caches. Made by OpenAlbumWindow, freed at WM_DESTROY.
#pragma once
#include <windows.h>
#include "main/albumwindow/album_geometry.h"
#include "platform/Corvell/text_effects.h"
#include "shared/album_profile/abm_frame.h"

struct ABM_WND;

// One entry of the page load list: the picture drawn for the frame at one place of the shown
// spread. The display picture belongs to the list; `pSource` is the frame picture block it was
// made from, so a different block in the frame makes the entry stale.
struct ABM_LOAD_ENTRY {
    void *pDisplay;
    void *pSource;
    DWORD bNeedsLoading;
    int nFrame;
    // The transparent colour of the frame's file (-1 none), known once bTransparentKnown is set
    // for the picture block in pSource.
    LONG crTransparent;
    int bTransparentKnown;
};

struct ABM_LOADER_JOB;

constexpr int ABM_BUTTON_COUNT = 7;

struct ABM_VIEW {
    int bFrontCover, bBackCover;
    POINT ptKnob;                               // page slider knob, written when drawn
    POINT ptFrame[ABM_SPREAD_MAX_FRAMES];       // window position of each frame of the shown spread
    int nFramePositions;                        // entries of ptFrame in use
    ABM_LOAD_ENTRY load[ABM_SPREAD_MAX_FRAMES];
    int nLoadSpread;                            // nPageAtom the load list belongs to, -1 none
    int nLoadZoom;
    int bPageCacheValid;
    DWORD dwActivationTick;
    int bFocusIdle;
    int nPageTurnRequest;
    int bPaintSuspended;
    int bLoaderOff;
    int bSwitchToList;
    int bRecreating;
    // The close settled the save: 1 the profile was written before the window went, 2 the user
    // chose to close without the save that failed. 0: the window's end saves.
    int nCloseSave;
    UINT_PTR uLoadTimer;
    ABM_LOADER_JOB *lpLoaderJob;                // the running or last loader pass (window thread owns it)
    int bLoaderReplaced;                        // the pass replaced a frame's picture
    int nLoaderGeneration;
    int nThumbFillNext;                         // the next frame ABM_TIMER_THUMBS looks at
    POINT ptDrop;
    int nMenuPage;                              // the page under the pointer when the right-button menu opened
    int nMouseLoop;
    int nBookmarkFit;
    int nBgmIndex;                              // the play-list entry playing now
    HWND hBgmWnd;                               // background-music MCI window, none while silent
    wchar_t szBgmTemp[MAX_PATH];                // its temporary copy of the music file
    HWND hSoundWnd;                             // frame-sound MCI window
    wchar_t szSoundTemp[MAX_PATH];              // its temporary copy (short form)
    int nWheelAcc;
    int nKeyAnchor;
    int nLastHover;
    void *pFrontCoverDib, *pBackCoverDib;      // cached cover pictures at the current zoom
    RECT rcCoverComposed;                      // where the cover frame's picture lies on pFrontCoverDib
    LONG crCoverComposed;                      // that picture's transparent colour, -1 none
    RECT rcCoverPhoto;                         // the cover frame's picture on the drawn front cover
    HWND hButton[ABM_BUTTON_COUNT];            // caption buttons in creation order
    int nDragState;                            // low word drag mode, high word: rebuild the cached layer
    int nTurnState;
    RECT rcRestore;                            // window before the title-band zoom toggle
    int nLayoutCapture;
    // The album list view, the album's other form.
    HWND hListPane, hPreview, hStatus;
    HFONT hStatusFont;
    wchar_t szStatus[260];
    int nListThumb;          // 120, 180 or 240
    int bListPhotoInfo;
    int nListScroll, nListRange;
    int nPreviewScroll, nPreviewRange;
    int bBackToAlbum;
    DWORD dwListFocusTick;
    int nListWheelAcc, nPreviewWheelAcc;
    // The files a frame drag handed out of the window; the frames whose files the drop moved
    // away go on timer 11.
    wchar_t (*lpDragFiles)[MAX_PATH];
    int nDragFiles;
    // The frame the drag started from and whether it carries memo or photo-information files
    // rather than frames; the running flag lasts from the drag's start to the drop on this
    // window (or to timer 11), so that a drop back here moves the frames instead of copying.
    int nDragFrame;
    int bDragMemo;
    int bFrameDragRunning;
    int bListInWheel, bPreviewInWheel;  // a wheel message of the pane is being handled
    // The free-form text being drawn (its guides) or edited on the page (guides and text).
    TEXTFX_OBJ textFx;
    // The title band's line of the focused frame, kept while the frame and its picture stay.
    int nDescFrame;
    const void *pDescSource;
    wchar_t szDesc[512];
    int bDescKnown;
    // The caption as last set on the window hCaptionWnd (set again only when its line changes).
    HWND hCaptionWnd;
    wchar_t szCaption[512];
    // The page background and the page-edge strip, built again only when their key changes.
    HBITMAP hPageBack, hEdgeStrip;
    DWORD dwBackKey;
    int bBackKeyValid;
    int nBackBuilds;  // how often they were built for this window
    // The window without the frames being dragged, kept from the first paint of a drag to the
    // paint after it.
    HDC hLayerDC;
    HBITMAP hLayerBmp;
    HGDIOBJ hLayerOld;
    // The back buffer the paints of the window compose in, kept while the window's size stays.
    HDC hBackDC;
    HBITMAP hBackBmp;
    HGDIOBJ hBackOld;
    SIZE szBack;
    // The bookmark windows (main/design): slot i's tab, the index window and the two scroll
    // buttons; whether the first refresh has put the slots in frame order; the spread and cover
    // state the tabs were last placed for.
    HWND hBookmarkTab[ABM_BOOKMARK_MAX];
    HWND hBookmarkList, hBookmarkNext, hBookmarkPrev;
    int bBookmarksOrdered;
    int nBookmarkPlacedFor;
};

ABM_VIEW *GetAbmView(const ABM_WND *abm_w);  // none while the album has no window

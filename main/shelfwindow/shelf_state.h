// The bookshelf window's own state: geometry, skin, painting surfaces, timers and the button bar.
// One record for the one bookshelf window; the window handle itself is g.hwndMain, the scroll
// position g.bks.nScrollPos and the focused album g.bks.nFocusAbm.
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"

constexpr int BKS_HEADER_HEIGHT = 78;       // Hh at 96 dpi
constexpr int BKS_REF_HEIGHT = 480;
constexpr int BKS_MIN_WIDTH = 540;          // at 96 dpi
constexpr int BKS_MIN_HEIGHT = 460;
constexpr int BKS_BUTTON_COUNT = 9;
constexpr int BKS_FIRST_BUTTON = 10820;     // exit; 10828 select bookshelf is the last
constexpr int SHELF_SLIDER_TRACK = 100, SHELF_SLIDER_TRACK_H = 4, SHELF_SLIDER_THUMB = 8, SHELF_SLIDER_BAR = 14;
constexpr int BKS_MAX_BOX = 250;

enum BKS_TIMER : UINT_PTR {
    BKS_TIMER_CMDFILE = 12,
    BKS_TIMER_FILELIST = 16,
    BKS_TIMER_INSERT = 17,
    BKS_TIMER_SLIDER = 19,
    BKS_TIMER_START = 20,
    BKS_TIMER_NOTICE = 22,
};

// Private messages of the bookshelf window.
constexpr UINT BKSM_RESTORE_LAYOUTS = 0x7401;
constexpr UINT BKSM_RUN_COMMAND_FILE = 0x7405;
constexpr UINT BKSM_COMMAND_FILE_ATOM = 0x7406;
constexpr UINT BKSM_STI_EVENT = 0x7407;
constexpr UINT BKSM_FILE_ATOM = 0x7409;
constexpr UINT BKSM_OPEN_FILE_LIST = 0x740A;
constexpr UINT BKSM_COVER_EDITOR = 0x740B;

// One BOX picture of the painter's cache, reloaded when the BOX's colour changes.
struct BOX_IMAGES {
    int nColor;             // colour the pictures were read for, -1 none
    HBITMAP hbm[3];         // back, front, side
};

// Spine cover of one album slot, read again when the file's length or write time changes (a
// slot's file may be another album's after albums moved).
struct SPINE_CACHE {
    wchar_t szPath[MAX_PATH];
    ULONGLONG cbFile;
    FILETIME ftWrite;
    HBITMAP hbm;
    int cx, cy;
    // The spine photo: the thumbnail of the album's spine-photo frame fitted into its box, read
    // again when the frame, the album's profile (length, write time) or the box changes.
    HBITMAP hbmPhoto;
    int nPhotoFrame, nPhotoBox, photoCx, photoCy;
    ULONGLONG cbProfile;
    FILETIME ftProfile;
    wchar_t szProfile[MAX_PATH];
};

struct BKS_SHELF {
    RECT rcBksWnd;              // window rectangle (screen); W x H is also the client size
    int nScrollMax;
    int nRefHeight;
    int nShelfHeight;           // shelfH = H - Hh
    int nSpineBase;             // c
    int nFrameWidth;            // Wf
    int nMargin;                // m
    int nBookendWidth, nBookendHeight;
    int *pAbmSelect;            // multi-selection besides the focused album, ascending
    int nAbmSelect;
    int nSliderX, nSliderY, nSliderThumbX;
    DWORD dwSliderTick;
    UINT_PTR nSliderTimer;
    int nSliderSide;

    // window state
    int bBksCreating;
    int bStartBksAccepted;
    int bBksShared;
    DWORD dwBksFocusTick;
    UINT_PTR nStartTimer, nNoticeTimer, nCmdFileTimer, nFileListTimer;
    int nHoverBox;
    int bOwnDrag;               // the shelf's own drag-out is under way
    int bUnreadableFile;        // a dropped file could not be opened for reading
    int bSelMarksHidden;
    int nNoticeBlink;
    int nWheelAcc;
    short nWheelLast;
    int bWheelBusy;
    POINT ptPrevMove;
    int bPrevInBoxArea, nPrevBox;
    int bFirstSize;
    int bRefreshing;
    RECT rcPrevClient;

    // skin
    int bSkinLoaded;
    HBITMAP hbmBar, hbmQbtn, hbmFrame, hbmPlate, hbmInfo, hbmBackPanel, hbmEmptySlot;
    int nPlateW, nPlateH, nInfoW, nInfoH, nEmptySlotW, nEmptySlotH;
    int nSpinePhotoBox, nSpinePhotoBottom;
    HBITMAP *phbmBookend;       // composed bookend frames
    int nBookend, nBookendIndex;
    DWORD dwBookendPeriod, dwBookendTick;
    volatile LONG bBookendVisible;  // the last paint found part of the bookend inside the visible shelf
    volatile LONG bBookendStepQueued;  // a step asked of the window is still in its queue
    HFONT hFontStatus;
    HBITMAP hbmKey, hbmFocus, hbmLinkAbm, hbmDbAbm, hbmDbAbm2;
    MY_THREAD bookendThread;

    // painting
    HDC hdcBack;
    HBITMAP hbmBackBuf, hbmBackOld;
    LONG nBackSize;             // H * 65536 + W of the back buffer
    int bPainting;
    int nVisFirst, nVisLast;
    int nPrevFocus;
    HFONT hFontHeader, hFontHeaderOld;
    wchar_t szStdName[260];
    BOX_IMAGES box[BKS_MAX_BOX + 1];
    SPINE_CACHE *pSpine;        // one per album slot
    int nSpine;

    // button bar
    HWND hwndButton[BKS_BUTTON_COUNT];      // index = id - 10820
    WNDPROC pfnButtonProc[BKS_BUTTON_COUNT];
};
extern BKS_SHELF g_shelf;

// Length N at 96 dpi in window pixels.
int Dpi96(int n);

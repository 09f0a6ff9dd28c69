// ABM_WND: the album record, one per album of the open bookshelf in the album array.
// Its persistent part is the header of the album's "MMalbum"; the rest lives while the
// program runs. Members in the order the program knows them.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/abm_frame.h"

struct ALBUMPROFILEHDRG9;

struct ABM_WND {
    HWND hWnd;                 // album window, 0 while the album is not open
    RECT rcWnd;                // album window rectangle
    int nNum;                  // frames
    int nPageAtom;             // first frame of the shown page
    int nFocus;
    int nCover;                // 0..5
    int nSelect;
    int nZoom, nPrevZoom;      // percent
    wchar_t szName[128];
    int ndbktn, ndbktxt, ndtai, ndselr, stdwdt, hidekm, hidelam, hidelm, jpegq, j2kq;
    ABM_FRAME *lpFrame;        // nNum consecutive frames while loaded, else none
    int nLayout;               // layout type 0..7
    int AbmSfc;                // mount design 0..7
    ABM_BOOKMARK bookmark[ABM_BOOKMARK_MAX];
    int nThumbCx, nThumbCy;    // thumbnail cell in screen pixels
    wchar_t szLinkDir[260];    // linked outside folder, empty when none
    MY_THREAD thread;          // the album's picture loader
    wchar_t (*lpUnclaimed)[260];  // files of the album folder no frame claims (LoadAlbumProfile's check)
    int nUnclaimed;
    int HideSldr, HidePgNum, HideCurl, Play1Snd, YokoTitle;
    int nAbmKind;              // 0 ordinary, 1..3 protected book
    int PgngOrdr, ThumbType;
    LOGFONTW AbmBkTtlF, AbmTxtF;
    int Opening, TagDisp, nCoverFrame, nShelfThumbFrame, FixThumb, DspIco;
    int *lpSelFrame;           // frame multi-selection
    int nSelFrame;
    wchar_t szCopyright[128], szDescription[128];
    int bBgmOnOpen;
    int ftc;
    COLORREF tc;
    wchar_t szVelmoraId[33];   // 32 characters
    int XmlView;
    int bSpineRedraw;
    struct ABM_VIEW *lpView;   // the album window's run-time state while it is open
    int bKaisouHidden;         // left out by the hierarchy tool's display request (not stored)
    // The multi-frame image file built from the album's frames and the viewer window showing it
    // (an image window or a photo window), the change-check timer, and whether the album waits
    // for that window to open (not stored).
    HWND hwndMultiImg;
    wchar_t szMultiImgFile[260];
    UINT_PTR nMultiImgTimer;
    int bWaitMultiImg;
    // A free-form text waiting in the album window for the two guide lines it goes between
    // (nState 1). The text is a Corvell block the album owns.
    struct FX_TEXT_PLACING {
        int nState, bSecond;
        wchar_t *lpText;
        LOGFONTW lf;
        COLORREF cr;
        int nZero;
    } fxPlacing;
    // The list view's thumbnail size (0 none chosen yet) and its photo-information switch,
    // kept for the album's next list view while the bookshelf is open (not stored).
    int nListThumbSize, bListPhotoInfo;
};

// The persistent settings of an album record as the profile header holds them, and back.
// Taking a header copies every field as it is; the clamps of a bookshelf opening are
// TakeAbmHdrAtOpen's.
void AbmWndToHdr(ALBUMPROFILEHDRG9 *h, const ABM_WND *abm_w);
void AbmWndFromHdr(ABM_WND *abm_w, const ALBUMPROFILEHDRG9 *h);

// A header taken into an album record when the bookshelf is opened: the count 0 becomes 6,
// cover, layout type and mount design outside their ranges become 0, 7 and 3, a thumbnail
// width of 0 or above 512 gives the default cell size for `nDpi`, the protection mark forces
// album kind 1, `Play1Snd` is cleared, `ThumbType` 3 becomes 1 (returned in *pRebuildThumbs),
// frame indexes at or beyond the count become 0, an empty `jpegq` takes `nOldJpegQuality`
// (-1: none), empty face names take the given default fonts. `XmlView` is left to
// LoadAlbumProfile.
void TakeAbmHdrAtOpen(ABM_WND *abm_w, const ALBUMPROFILEHDRG9 *h, int nDpi, int nOldJpegQuality,
                      const LOGFONTW *lfDefBkTitle, const LOGFONTW *lfDefTxt, int *pRebuildThumbs);

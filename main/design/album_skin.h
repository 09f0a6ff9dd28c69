// The album skin: the desk, page surfaces, gutters, page curls, focus and frame marks, caption
// buttons and fonts that the album windows, the tree view, the full-screen view and the
// bookmark tabs draw with. Built part by part from an image of the program folder's "RES"
// folder, else the album design pack's resource, else (for some parts) the program's own;
// loaded with the bookshelf window and again after a display change or another album pack.
#pragma once
#include <windows.h>

constexpr int ABM_MOUNT_DESIGNS = 8;  // the album's "台紙のデザイン", 0 to 7
constexpr int ABM_SKIN_ICONS = 6;

// The single icons cut from the attachment sheet "ABMBTN".
enum : int { SKIN_ICON_SOUND, SKIN_ICON_MEMO, SKIN_ICON_PROPERTY1, SKIN_ICON_PROPERTY2, SKIN_ICON_DRAWING, SKIN_ICON_WARNING };

struct ABM_SKIN {
    void *lpDbMark;               // "DBMARK": the mark on a database album's cover
    SIZE szDbMark;
    void *lpProtectMark;          // "PROTECTMARK": drawn at (4, 4), its top-left colour transparent
    SIZE szProtectMark;
    void *lpWndButtons;           // "ABMWBTN": caption-button faces, square cells side by side
    SIZE szWndButtonCell;
    HBITMAP hbmDeskHL, hbmDeskVL; // the desk's bands above and below, and beside, the pages
    HBITMAP hbmDesk;              // the desk
    SIZE szDesk;
    HBITMAP hbmFocus;             // "ABMFOCUS": active and inactive side by side
    RECT rcFocus;
    HBITMAP hbmLink, hbmLoss;     // marks of a linked frame and of a frame whose file is missing
    SIZE szLink;
    HBITMAP hbmClose;             // the full-screen view's close button
    SIZE szClose;
    HBITMAP hbmSurface[ABM_MOUNT_DESIGNS];      // page surface tiles
    SIZE szSurface;
    HBITMAP hbmMountColumn[ABM_MOUNT_DESIGNS];  // gutter strips
    SIZE szMountColumn;
    HBITMAP hbmButtonFace[ABM_MOUNT_DESIGNS];   // the attachment sheet on each page surface
    SIZE szButtonCell;
    HBITMAP hbmIcon[ABM_SKIN_ICONS];
    void *lpAltButtons;           // "ALTBTN": the small caption-button signs
    SIZE szAltButtonCell;
    HBITMAP hbmPageCurl[ABM_MOUNT_DESIGNS];     // the left-hand corner left, the right-hand corner right
    SIZE szPageCurl;              // one corner
    HFONT hPageNumberFont, hBookmarkFont;
    const COLORREF *lpBookmarkColors;           // 16 colours
    int bLoaded;
};

// The skin as loaded (all empty while it is not).
const ABM_SKIN &GetAlbumSkin();
// Builds the skin; 1 on success and in tree-view mode or when it is loaded already, 0 when a
// part cannot be had. A failed load leaves nothing loaded, so the next load starts afresh.
int LoadAlbumDesign();
// Releases every part; nothing in tree-view mode or while nothing is loaded.
void FreeAlbumDesign();
// The page surface of mount design n (0-7) as a packed DIB (FreePtr), for the settings'
// previews; none while the skin is not loaded or for another number.
void *ComposeMountDesignImage(int nDesign);
// The skin's desk and the full-screen view's close button "CLOSEIMG" (the skin owns them), with
// their sizes; none while the skin is not loaded.
HBITMAP GetAlbumDeskBitmap(SIZE *pSize);
HBITMAP GetCloseImgBitmap(SIZE *pSize);

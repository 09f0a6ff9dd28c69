// The right-button menus of the bookshelf, album and image windows. Each window hands over
// what it knows of the request (the state of the album, frame, selection or picture under
// the pointer); the menu adds the program's own terms, builds the form that applies, shows it
// (ShowMenu) and destroys it. The chosen command arrives at the window as WM_COMMAND.
#pragma once
#include <windows.h>

// Album window: the frame under the pointer after the window's hit test and focus changes.
struct ABM_MENU_STATE {
    bool frame;            // a frame is under the pointer and a spread is shown
    bool file;             // that frame holds content
    bool filePresent;      // and its file exists
    bool animated;         // frame flag 2
    bool nonImage;         // content of a non-image kind
    bool urlLink;          // an Internet link file
    bool controlFile;      // a control file
    bool stillSelection;   // with a multi-selection: a selected frame holds a still image
    bool reserved;         // the frame hit is a reserved frame (kind 4108)
    bool photoXml;         // its information file is photo information
    bool drawingXml;       // its information file is a reference drawing
    bool memoShown;
    bool imageOnClipboard;
    bool spreadOnClipboard;
    bool spreadShown;      // neither cover is shown
    bool linkedFolder;
    bool password;
    bool multiSelection;
    bool selectionCleared; // viewer mode dropped a multi-selection for this request: the frame's
                           // still, photo XML and drawing XML terms count as false
    bool bookmarks;        // the first bookmark has a text
    bool fixedFrames;
    bool indexWindowClosed;
    bool deletedImages;    // the deleted-images album
    bool frameSound;       // the selected frame has a sound
    int nKind;             // album kind; not 0 = digital book
    const wchar_t *pszAlbumTitle;  // for the command sheet's captions
    const wchar_t *pszProtNames[2];  // a protected album's two names (copyright, description)
    const wchar_t *pszFrameFile;
};

// Bookshelf window: the albums under and around the pointer.
struct BKS_MENU_STATE {
    bool onAlbum;          // an album spine is under the pointer in the shelf interior
    bool severalSelected;  // a multi-selection besides the focused album
    bool linkedFolder, password, deletedImages, fixedFrames;  // of the focused album
    int nKind;             // the focused album's kind
    bool noneInBox;        // no selected album lies in a BOX
    bool inClosedBox;      // a selected album lies in a closed BOX
    bool boxClick;         // the click is on the focused album's BOX
    bool focusInOpenBox;   // the focused album lies in an open BOX
    bool focusedBox;       // the shelf has a focused BOX
    bool allInClosedBox;   // every selected album lies in a closed BOX
    bool planWas4;         // the plan flag was 4 when the bookshelf was opened
    const wchar_t *pszAlbumTitle;  // the album under the click, for the command sheet's caption
    const wchar_t *pszProtNames[2];  // a protected album's two names (copyright, description)
    wchar_t szBoxName[128];        // the BOX of the first selected album in a BOX, for the caption
};

// Image window: the picture shown.
struct IMG_MENU_STATE {
    bool animated;
    bool albumAnimation;   // an album record registered this window as the viewer of its file
    bool composing;        // composed items not yet committed
    bool itemSelected;
    bool itemHit;
    bool stillType;
    bool palettePicture;   // 8 bits per pixel or less
    bool changed;
    bool zoomNot100;
    bool digitalBook;
    bool photoXml, drawingXml;
    bool imageOnClipboard;
    const wchar_t *pszFile;  // for the command sheet's caption
};

// Build the whole menu for the state (shared sub-menus must exist: CreateCommonMenus).
HMENU BuildAbmMenu(HWND hwnd, const ABM_MENU_STATE &s);
HMENU BuildBksMenu(HWND hwnd, const BKS_MENU_STATE &s);
HMENU BuildImgMenu(HWND hwnd, const IMG_MENU_STATE &s);

// Build, show at `pt` (client coordinates, converted to screen coordinates in place), destroy.
void ShowAbmPopupMenu(HWND hwnd, POINT *pt, const ABM_MENU_STATE *s);
void ShowBksPopupMenu(HWND hwnd, POINT *pt, const BKS_MENU_STATE *s);
int ShowImgPopupMenu(HWND hwnd, POINT *pt, const IMG_MENU_STATE *s);  // 0 when refused

// The menu being shown by one of them, null when none.
HMENU GetCurrentPopupMenu();

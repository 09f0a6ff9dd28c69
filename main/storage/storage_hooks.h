// What storage asks of the windows above it. Each window hands its part over when it comes
// into being (the album side's are handed over at start, below), so that storage itself
// includes no window; before that, storage goes on as if the window had never been open (each
// step below then does nothing, or answers 0).
#pragma once
#include <windows.h>

struct ABM_WND;

// The bookshelf window and the tree-view frame, handed over as either is made and by the
// start-up before the first of them: what the bookshelf's opening, its album array and its
// files ask of the windows on the bookshelf.
struct BOOKSHELF_WINDOW_HOOKS {
    int (*pfnScrollMax)();                  // the shelf's scroll range for the albums it holds now
    void (*pfnFitWindow)();                 // the window kept at its least size after the albums changed
    void (*pfnRemakeButtons)();             // the buttons made anew once the albums went to or from none
    BOOL (*pfnAlbumInSight)(int nAbm);      // the album's spine lies in the window
    void (*pfnDrawAlbums)(int nFirst);      // the shelf drawn again from that album on
    int (*pfnReloadDesign)();               // the shelf's design of another bookshelf, 0 when it cannot load
    void (*pfnReturnToChoice)(HWND owner);  // the open bookshelf closed and the choice shown again
    int (*pfnChangeBookshelf)(int n);       // bookshelf n opened in the main window, 1 on success
    bool (*pfnRebuildThumbs)(ABM_WND *abm_w, int nFrame);
    int (*pfnCreateScrapbook)(HWND owner);  // the scrapbook album made from the "Scrap" folder
    // The albums of an opening come in one at a time between these two: meanwhile the window
    // may keep what it worked out for the albums already in (their spines' places, what it read
    // of the BOX profile) and gather the drawing of several albums into one; once they are in,
    // it draws what it gathered, as it stood at the last album's drawing, and lets go.
    void (*pfnAlbumsComing)();
    void (*pfnAlbumsIn)();
    // The bookshelf now has nBoxes BOXes: the pictures drawn for higher BOX numbers are let go.
    void (*pfnBoxesLeft)(int nBoxes);
    // Bookshelf n was added (read in from a bookshelf file): the tree view shows it as a node of
    // its own and selects it.
    void (*pfnBookshelfAdded)(int n);
};
void SetBookshelfWindowHooks(const BOOKSHELF_WINDOW_HOOKS &hooks);

int ShelfScrollMax();
void FitShelfWindow();
void RemakeShelfButtons();
BOOL IsAlbumSpineInSight(int nAbm);
void DrawShelfAlbums(int nFirst);
int ReloadShelfDesign();  // 1 without a window to draw it
void ReturnToBookshelfChoice(HWND owner);
int OpenChangedBookshelf(int n);
bool RebuildAlbumThumbs(ABM_WND *abm_w, int nFrame);  // false without the window's part too
int CreateScrapbookAlbum(HWND owner);
void ShelfAlbumsComing();
void ShelfAlbumsIn();
void ShelfBoxesLeft(int nBoxes);
void ShowAddedBookshelf(int n);

// The album windows, handed over as the first of them is made: their picture loaders of the
// albums a..b stopped before the album records move.
void SetAlbumLoaderStopper(void (*pfnStop)(int a, int b));
void StopAlbumLoaders(int a, int b);

// The image windows, handed over as the first of them is made.
struct IMAGE_WINDOW_HOOKS {
    void (*pfnCloseOfAlbums)(int nFirst, int nLast);  // the image windows of albums first..last closed
    void (*pfnRenumber)(int a, int b);                 // their albums followed after album a moved to b
};
void SetImageWindowHooks(const IMAGE_WINDOW_HOOKS &hooks);

void CloseAlbumImageWindows(int nFirst, int nLast);
void RenumberAlbumImageWindows(int a, int b);

// The photo ledger's print dialog, handed over as it opens: while it is open no bookshelf is
// chosen.
void SetLedgerDialogTest(int (*pfnIsOpen)());
int IsLedgerDialogOpen();

// The album side, handed over once as the program starts (main/entry/storage_wiring.cpp, built
// into the program and into every program made of its libraries), since an album's profile is
// read and its transfers run with no window open: the album window's frame layout, the
// design's built-in covers, the album window itself and the viewer's picture loader.
struct ALBUM_STORAGE_HOOKS {
    // The frames laid out again on the album's page configuration (free places, closed-up pages).
    void (*pfnLayOutFrames)(ABM_WND *abm_w);
    // The album's page configuration given back from its layout type's list; non-zero on success.
    int (*pfnRestoreLayoutFile)(ABM_WND *abm_w);
    // The missing cover files written from the album pack's built-in cover; 1 when all are there.
    int (*pfnCreateDefaultCovers)(ABM_WND *abm_w);
    // The album opened in its window; 1 when the window exists afterwards.
    int (*pfnOpenWindow)(HWND owner, ABM_WND *abm_w, int bShow);
    // The album's own picture loader thread stopped.
    void (*pfnStopLoader)(ABM_WND *abm_w);
    // The box an open album's frame shows its picture in, in pixels (GetFrameWidth x
    // GetFrameHeight).
    SIZE (*pfnFrameBox)(const ABM_WND *abm_w, int nFrame);
    // The shown spread's frames placed again (their boxes repaired where a layout left them
    // unusable), before a frame's picture is fitted to its box.
    int (*pfnSetFramePositions)(ABM_WND *abm_w);
    // A frame whose attachments changed brought up again when it lies on the spread the open
    // album window shows (the focus moves to it); the pages are not turned.
    void (*pfnShowChangedFrame)(ABM_WND *abm_w, int nFrame);
};
void SetAlbumStorageHooks(const ALBUM_STORAGE_HOOKS &hooks);

void LayOutAlbumFrames(ABM_WND *abm_w);
int RestoreAlbumLayoutFile(ABM_WND *abm_w);
int CreateAlbumDefaultCovers(ABM_WND *abm_w);
int OpenAlbumWindowOf(HWND owner, ABM_WND *abm_w, int bShow);
void StopAlbumLoaderThread(ABM_WND *abm_w);
SIZE GetAlbumFrameBox(const ABM_WND *abm_w, int nFrame);  // 0 x 0 without the album window's part
void PlaceAlbumFrames(ABM_WND *abm_w);
void ShowChangedAlbumFrame(ABM_WND *abm_w, int nFrame);

// The tree view's thumbnail pane, handed over as it is made: a frame's picture block was
// replaced, and the cell that shows it is drawn again.
void SetFrameThumbChangedHook(void (*pfnChanged)(const ABM_WND *abm_w, int nFrame));
void NoteFrameThumbChanged(const ABM_WND *abm_w, int nFrame);

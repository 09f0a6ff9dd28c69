/*
 * Keeps the function pointers that the windows hand over and forwards storage's calls to them. A
 * setter copies its whole table, so a later call replaces all entries of the earlier one, and an
 * entry left null turns its step into nothing or a fixed answer. The pointers are null from
 * program start until their setter runs. Nothing is queued: a call that comes before its setter is
 * not made up for later. There is no lock around the tables either.
 */
#include "main/storage/storage_hooks.h"

namespace {

BOOKSHELF_WINDOW_HOOKS s_shelf;
void (*s_stopLoaders)(int, int);
IMAGE_WINDOW_HOOKS s_images;
int (*s_ledgerOpen)();
ALBUM_STORAGE_HOOKS s_album;

} // namespace

void SetBookshelfWindowHooks(const BOOKSHELF_WINDOW_HOOKS &hooks) { s_shelf = hooks; }

void ShowAddedBookshelf(int n)
{
    if (s_shelf.pfnBookshelfAdded) s_shelf.pfnBookshelfAdded(n);
}

void ShelfBoxesLeft(int nBoxes)
{
    if (s_shelf.pfnBoxesLeft) s_shelf.pfnBoxesLeft(nBoxes);
}

int ShelfScrollMax() { return s_shelf.pfnScrollMax ? s_shelf.pfnScrollMax() : 0; }

void FitShelfWindow()
{
    if (s_shelf.pfnFitWindow) s_shelf.pfnFitWindow();
}

void RemakeShelfButtons()
{
    if (s_shelf.pfnRemakeButtons) s_shelf.pfnRemakeButtons();
}

BOOL IsAlbumSpineInSight(int nAbm) { return s_shelf.pfnAlbumInSight ? s_shelf.pfnAlbumInSight(nAbm) : FALSE; }

void DrawShelfAlbums(int nFirst)
{
    if (s_shelf.pfnDrawAlbums) s_shelf.pfnDrawAlbums(nFirst);
}

void ShelfAlbumsComing()
{
    if (s_shelf.pfnAlbumsComing) s_shelf.pfnAlbumsComing();
}

void ShelfAlbumsIn()
{
    if (s_shelf.pfnAlbumsIn) s_shelf.pfnAlbumsIn();
}

// The answer without a window is 1, unlike the other int steps here, because 0 stands for a design
// that cannot be loaded.
int ReloadShelfDesign() { return s_shelf.pfnReloadDesign ? s_shelf.pfnReloadDesign() : 1; }

void ReturnToBookshelfChoice(HWND owner)
{
    if (s_shelf.pfnReturnToChoice) s_shelf.pfnReturnToChoice(owner);
}

int OpenChangedBookshelf(int n) { return s_shelf.pfnChangeBookshelf ? s_shelf.pfnChangeBookshelf(n) : 0; }

// False can mean either that no window has handed its part over or that the rebuilding itself
// reported false.
bool RebuildAlbumThumbs(ABM_WND *abm_w, int nFrame)
{
    return s_shelf.pfnRebuildThumbs && s_shelf.pfnRebuildThumbs(abm_w, nFrame);
}

int CreateScrapbookAlbum(HWND owner) { return s_shelf.pfnCreateScrapbook ? s_shelf.pfnCreateScrapbook(owner) : 0; }

void SetAlbumLoaderStopper(void (*pfnStop)(int a, int b)) { s_stopLoaders = pfnStop; }

// Works on a range of album indices; StopAlbumLoaderThread below takes a single record and goes
// through a different table.
void StopAlbumLoaders(int a, int b)
{
    if (s_stopLoaders) s_stopLoaders(a, b);
}

void SetImageWindowHooks(const IMAGE_WINDOW_HOOKS &hooks) { s_images = hooks; }

void CloseAlbumImageWindows(int nFirst, int nLast)
{
    if (s_images.pfnCloseOfAlbums) s_images.pfnCloseOfAlbums(nFirst, nLast);
}

void RenumberAlbumImageWindows(int a, int b)
{
    if (s_images.pfnRenumber) s_images.pfnRenumber(a, b);
}

void SetLedgerDialogTest(int (*pfnIsOpen)()) { s_ledgerOpen = pfnIsOpen; }

int IsLedgerDialogOpen() { return s_ledgerOpen ? s_ledgerOpen() : 0; }

void SetAlbumStorageHooks(const ALBUM_STORAGE_HOOKS &hooks) { s_album = hooks; }

void LayOutAlbumFrames(ABM_WND *abm_w)
{
    if (s_album.pfnLayOutFrames) s_album.pfnLayOutFrames(abm_w);
}

int RestoreAlbumLayoutFile(ABM_WND *abm_w)
{
    return s_album.pfnRestoreLayoutFile ? s_album.pfnRestoreLayoutFile(abm_w) : 0;
}

int CreateAlbumDefaultCovers(ABM_WND *abm_w)
{
    // Without the hook the answer is 0, the same as when covers are still missing.
    return s_album.pfnCreateDefaultCovers ? s_album.pfnCreateDefaultCovers(abm_w) : 0;
}

int OpenAlbumWindowOf(HWND owner, ABM_WND *abm_w, int bShow)
{
    return s_album.pfnOpenWindow ? s_album.pfnOpenWindow(owner, abm_w, bShow) : 0;
}

void StopAlbumLoaderThread(ABM_WND *abm_w)
{
    if (s_album.pfnStopLoader) s_album.pfnStopLoader(abm_w);
}

SIZE GetAlbumFrameBox(const ABM_WND *abm_w, int nFrame)
{
    // A caller has to expect an empty box and must not divide by its sides unchecked.
    return s_album.pfnFrameBox ? s_album.pfnFrameBox(abm_w, nFrame) : SIZE{0, 0};
}

void PlaceAlbumFrames(ABM_WND *abm_w)
{
    // The hook returns an int, which is dropped here.
    if (s_album.pfnSetFramePositions) s_album.pfnSetFramePositions(abm_w);
}

void ShowChangedAlbumFrame(ABM_WND *abm_w, int nFrame)
{
    if (s_album.pfnShowChangedFrame) s_album.pfnShowChangedFrame(abm_w, nFrame);
}

namespace {
void (*s_thumbChanged)(const ABM_WND *, int);
}

// A null pointer takes the hook away again.
void SetFrameThumbChangedHook(void (*pfnChanged)(const ABM_WND *abm_w, int nFrame)) { s_thumbChanged = pfnChanged; }

void NoteFrameThumbChanged(const ABM_WND *abm_w, int nFrame)
{
    if (s_thumbChanged) s_thumbChanged(abm_w, nFrame);
}

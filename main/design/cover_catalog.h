// The cover catalogue: further book covers in the program folder ("COVER\FRONT", "\SPINE",
// "\BACK", one file name per cover), shown with the six built-in covers as a scrolling grid of
// thumbnail cells by the catalogue dialog "BOOKCVRLISTDLG", the album settings' cover page and
// the book-cover editor.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int BUILTIN_COVER_COUNT = 6;

struct BKCVR_CATALOG_ENTRY {
    HWND hWnd;                 // cell window (class TAVR_K_BKCVRCLGTN_WND)
    wchar_t szPath[MAX_PATH];  // front picture in "COVER\FRONT"; empty for a built-in cover
    int bMarked;               // marked for deletion (the catalogue dialog only)
    void *lpThumb;             // the cell's preview (a packed DIB), none when it could not be made
};

// The state of a shown catalogue; its user allocates it zero-filled and frees it after, and
// passes it as the creation parameter of the list window and of every cell.
struct BKCVR_CATALOG {
    HWND hWnd;                 // list window (class TAVR_K_BKCVRCLG_WND)
    int nScrollPos, nScrollMax;
    int nSelected;
    int nEntries;              // 6 + the catalogue covers
    BKCVR_CATALOG_ENTRY *lpEntry;
    int nCellCx, nCellCy;
    int bHideDelete;
    int nWheel;                // wheel delta not yet turned into pages
    int bInWheel;
};

#define BKCVR_CATALOG_CLASS L"TAVR_K_BKCVRCLG_WND"
#define BKCVR_CELL_CLASS L"TAVR_K_BKCVRCLGTN_WND"

// "<program folder>\COVER\<part>" (FRONT, SPINE, BACK) into out (MAX_PATH).
BOOL GetCatalogFolder(const wchar_t *part, wchar_t *out);
// The spine picture of the catalogue cover whose front file is named: the same name in
// "COVER\SPINE", else the name with its first "cover" (any case) made "spine" and cut after it.
void GetCatalogSpinePath(const wchar_t *front, wchar_t *out);
// The front files of the catalogue, sorted, in a new block of MAX_PATH entries (FreePtr) when
// ppNames is given; their number (0: none).
int ListCatalogCovers(wchar_t (**ppNames)[MAX_PATH], int *pnCount);
// The spread of a catalogue cover (the back cover on the left) at width W, 0 for full size.
void *ComposeCatalogCover(const wchar_t *front, int nWidth);
// The catalogue cover becomes the album's cover files. 0 for no path or album.
int SetAlbumCoverFromCatalog(ABM_WND *abm_w, const wchar_t *front);

// The grid: cell width = (area width - 48) / 3, height = width x 480 / 640, thumbnails in 8/10
// of a cell, 8 pixels between cells and around them.
struct BKCVR_GRID {
    int nCellCx, nCellCy, nThumbCx, nThumbCy;
};
BKCVR_GRID GetCoverGrid(int nAreaWidth);
POINT GetCoverCellOrigin(const BKCVR_GRID &grid, int i);
int GetCoverScrollMax(const BKCVR_GRID &grid, int nEntries, int nAreaHeight);
// Registers the list and cell classes (once).
void RegisterBkCvrClgClasses();
LRESULT CALLBACK BkCvrClgWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK BkCvrClgTnWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Frees the entries' thumbnails and the entries (the record itself stays the caller's).
void FreeBkCvrCatalogEntries(BKCVR_CATALOG *cat);

// "BOOKCVRLISTDLG" on a record the caller allocated (lParam): 1 after OK (the selection is in
// the record), 0 after Cancel, and 0 at once when the catalogue is empty (error 1613).
INT_PTR CALLBACK BookCoverListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The catalogue dialog for managing the catalogue: deletes the covers marked, after OK and a
// yes to question 2002. Always 1.
int BookCoverListDialog(HWND owner);

// The album covers: the six built-in covers, the cover catalogue of the program folder and the
// cover catalogue record that the cover pages of the album settings dialogs fill.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int BUILTIN_COVER_COUNT = 6;

struct COVER_CELL {
    HWND hWnd;                 // cell window (class TAVR_K_BKCVRCLGTN_WND)
    wchar_t szName[MAX_PATH];  // front-cover file of a catalogue cover; empty for a built-in one
    int bRemoved;              // set by the catalogue management dialog only
    void *lpPreview;           // preview picture (a packed DIB), none before it is made
};

struct COVER_CATALOG {
    HWND hWnd;                 // catalogue window (class TAVR_K_BKCVRCLG_WND)
    int nScrollPos, nScrollMax;
    int nSelected;
    COVER_CELL *lpCell;
    int nCellCx, nCellCy;
    int nCell;
};

#define COVER_CATALOG_CLASS L"TAVR_K_BKCVRCLG_WND"
#define COVER_CELL_CLASS L"TAVR_K_BKCVRCLGTN_WND"

// Built-in cover nCover (0-5) becomes the album's cover; 0 on failure.
int ResetAlbumCover(ABM_WND *abm_w, int nCover);
// The catalogue cover whose front-cover file is given becomes the album's cover; 0 on failure.
int SetAlbumCoverFromCatalog(ABM_WND *abm_w, const wchar_t *frontCover);
// The front-cover files of the catalogue in a new block (free with FreePtr) and their count;
// 0 when the catalogue cannot be read.
int ListCatalogCovers(wchar_t (**ppNames)[MAX_PATH], int *pnCount);
// Preview pictures (packed DIBs, free with FreePtr); none when the cover cannot be drawn.
void *ComposeCatalogCover(const wchar_t *frontCover, int nWidth);
void *ComposeBuiltinCoverImage(int nCover);
// The catalogue management dialog "BOOKCVRLISTDLG".
int BookCoverListDialog(HWND owner);
// The procedures of the catalogue window and of its cells. A cell window's creation parameter
// is the catalogue record; its control identifier is the cell number.
LRESULT CALLBACK CoverCatalogWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK CoverCatalogCellWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Lays the album's bookmark tabs out again.
void RefreshBookmarks(ABM_WND *abm_w);
// The album design's page-surface picture of mount design n (0-7), a packed DIB (free with
// FreePtr); all eight have one size. None when there is no such design.
void *ComposeMountDesignImage(int nDesign);

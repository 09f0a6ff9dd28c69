// What the bookshelf choice uses of the bookshelf window.
#pragma once
#include <windows.h>

// Parameter of "QUERYPASSWORDDIALOG" when it asks a bookshelf password.
struct BKS_PASSWORD_QUERY {
    int nBks;                  // -1: no bookshelf named
    const wchar_t *pszPassword;
};
INT_PTR CALLBACK QueryBksPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// Starts the hierarchy tool for the open bookshelf.
void ExecKpTool();

// The shelf while a bookshelf opens and its albums change.
void FreeBookshelfDesign();
int LoadBookshelfDesign();                 // 0 when the design cannot be loaded
int GetAlbumSpinePos(int nAbm, RECT *prc);  // 1 when the album's spine lies in the visible part
void RedrawBookshelf(int nAbm);
int GetShelfScrollMax();                   // recomputes the shelf's scroll maximum
void DestroyBksButtons();
void CreateBksButtons();
// Keeps the scroll position inside 0 ... `max`.
void ClampShelfScrollPos(int max);
// Keeps the current album index inside the album array (0 when it is empty).
void ClampBksCurrentAlbum(int nAlbums);
// Enforces the bookshelf window's minimum size.
void AdjustBookshelfWindowSize();

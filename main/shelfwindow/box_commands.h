// The BOX commands of the bookshelf: creating a BOX from the selected albums, its name and
// colour dialog, deleting and moving a BOX, and the BOXes that go with copied albums.
#pragma once
#include <windows.h>
#include "main/storage/box_profile_ranges.h"

constexpr int BOX_NAME_MAX_CHARS = 32;  // a surrogate pair counts as one

// Passed to the BOX dialog.
struct BOX_DIALOG_PARAM {
    int nMode;                       // 0 create, 1 edit
    wchar_t szName[BOX_NAME_CHARS];
    int nColor;                      // in (edit): the BOX's colour number; out: list position from 0
};

enum { IDC_BOX_NAME = 1117, IDC_BOX_COLOR = 1118, IDC_BOX_OK = 1119, IDC_BOX_CANCEL = 1120 };

// Copies at most n characters, a surrogate pair whole as one; `dst` is not terminated.
void CopyStringByChars(const wchar_t *src, wchar_t *dst, int n);
// The colour names of "COVER\BOX\BOX.ini" in the program folder, in key order, up to `max`.
int ReadBoxColorNames(wchar_t (*names)[256], int max);
INT_PTR CALLBACK CreateBoxDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR ShowBoxDialog(HWND owner, BOX_DIALOG_PARAM *param);

// Writes a new open BOX at nFirst and counts the listed albums into it as the caller will move
// them behind nFirst; BOXes between shift along. The list is sorted in place.
BOOL CreateBoxAt(const wchar_t *path, const wchar_t *name, int nFirst, int *others, int nOthers, int nColor);
// Re-files BOX n at its new place after the caller moved its albums to nTarget. The new BOX
// number; 0 when the target lies inside the BOX itself or beyond the shelf.
int MoveBox(const wchar_t *path, int nBox, int nTarget);
// Moves BOX nBox with its albums to the place of album nTarget: first the album moves (from,
// to), all of them or none, then the BOX entry. The BOX's new number; 0 when nothing moved.
// When an album could not move, the albums moved before it go back and the user is told so
// (or told that they could not go back).
int MoveBoxWithAlbums(HWND owner, const wchar_t *path, int nBox, int nTarget, const int (*moves)[2], int count);
// One BOX_INFO per BOX holding selected albums, positions counted among the selected albums;
// *ppInfo is allocated with AllocPtr (free with FreePtr). The number of entries.
int CollectSelectedBoxes(BOX_INFO **ppInfo);

// Makes a BOX of the selected albums.
int CreateBoxFromSelection();
// The BOX name and colour dialog.
int EditBoxProperties(int nBox);
// Removes the focused BOX, keeping its albums.
int DeleteBox(const wchar_t *pszBoxProf);

// Combining two albums into one and separating one album into two.
#pragma once
#include <windows.h>

struct ABM_WND;

// Album t grows by the frames, files and bookmarks of album s, which then goes. 1, or 0 after
// error 1658 (or the refusal's own message); a failure leaves both albums as they were.
int CombineAlbums(HWND owner, int t, int s, int bProgress);
// Frames first..nNum-1 of the album become a new album right after it, titled `name` (none:
// the default album name). 1, or 0 after error 1658; a failure leaves the album as it was.
int SeparateAlbum(HWND owner, ABM_WND *abm_w, int first, const wchar_t *name);

// The dialogs; each takes the album as its creation parameter and stores its result in
// g_nAbmDlgResult: the other album's index, or the chosen last page number.
INT_PTR CALLBACK CombineAlbumDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SeparateAlbumDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK ModifyPageNumDlgProc(HWND, UINT, WPARAM, LPARAM);
extern int g_nAbmDlgResult;

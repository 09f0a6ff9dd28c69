// What the bookshelf commands use of the viewer and image editing.
#pragma once
#include <windows.h>

struct ABM_WND;

// Converts every picture of the album to one format.
int ConvertAllFrameImages(HWND owner, ABM_WND *abm_w, int nFormat, int bAll);
// Plays the album automatically.
int PlayAlbum(HWND owner, ABM_WND *abm_w);
// The card view of the album.
int CreateItiranWindow(HWND owner, ABM_WND *abm_w);
// The image browser on a folder.
int StartImageBrowser(int nMode, const wchar_t *pszFolder);

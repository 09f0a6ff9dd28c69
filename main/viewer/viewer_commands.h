// What the bookshelf commands use of the viewer and image editing.
#pragma once
#include <windows.h>

struct ABM_WND;

// Converts every picture of the album to one format.
int ConvertAllFrameImages(HWND owner, ABM_WND *abm_w, int nFormat, int bAll);
// Plays the album automatically.
int PlayAlbum(HWND owner, ABM_WND *abm_w);
// 1 while the album play runs (the album window then hides its page numbers, slider and curls).
int IsPlayAlbumActive();
// The card view of the album.
int CreateItiranWindow(HWND owner, ABM_WND *abm_w);
// 1 while the card view is open (the image windows then show no menu and take no commands).
int IsItiranWndOpen();
// The image browser on a folder: the system's open-file dialog showing thumbnails, on a thread
// of its own, in placement nMode (1 left half, 2 lower half, 3 a quarter in the middle); a
// second start while it is open only moves it.
int StartImageBrowser(int nMode, const wchar_t *pszFolder);
// 1 while the image browser is open.
int IsImageBrowserOpen();
// Moves the open image browser to the placement.
void PlaceImageBrowser(int nMode);
// The full-screen slide show of the album: nType 8 plays it at once without the settings
// dialog, 0 shows the dialog first.
int RunSlideShow(HWND owner, int nType, ABM_WND *abm_w);
// Copies the album's pictures (its multi-selection when it has one, else every frame; without
// an album the tree view folder's files) into the folder the picture-save command chose
// (GetSaveAbmImagesDir). 1 done, 0 nothing to copy from, or a picture that could not be written
// (told; the saving stops there).
int SaveAllImagesToFolder(HWND owner, ABM_WND *abm_w);

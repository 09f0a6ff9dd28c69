// The image-loader pass of an album window and the album-animation thread.
#pragma once
#include <windows.h>

struct ABM_WND;

// One picture a loader pass read, handed to the window thread by WM_ABM_PICTURE_LOADED.
struct ABM_LOADED_PICTURE {
    int nGeneration;
    int nPlace;
    int nFrame;
    void *pDib;
};

// Starts one loader pass over the entries of the shown spread that still show a thumbnail
// (load timer 13). The pass only reads files: it never touches the album record or a window.
void StartAbmLoader(ABM_WND *abm_w);
// Ends the album's loader pass and its load timer; pictures it had posted are dropped.
void StopAbmLoader(ABM_WND *abm_w);
// Takes a picture a pass posted into the page load list (window thread).
void TakeLoadedPicture(ABM_WND *abm_w, ABM_LOADED_PICTURE *p);
// Frees the pictures of passes still waiting in the window's queue.
void DropPostedPictures(HWND hwnd);
// Whether a kept picture this wide must be read again for a frame drawn this wide.
bool NeedsReload(int nDrawnWidth, int nKeptWidth);

// The album-animation thread, one for all album windows.
void StartAlbumAnimationThread();
void StopAlbumAnimationThread();

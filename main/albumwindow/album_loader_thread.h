// The image-loader pass of an album window and the album-animation thread.
#pragma once
#include <windows.h>

struct ABM_WND;

// One picture a loader pass read, handed to the window thread by WM_ABM_PICTURE_LOADED.
// The pass makes the frame's new picture block as the frame's recipe asks and the picture it
// was made from (the one shown); pSource is the block the frame held when the pass was planned.
struct ABM_LOADED_PICTURE {
    int nGeneration;
    int nPlace;
    int nFrame;
    void *pDib;
    void *pBlock;
    int bAnimated;
    const void *pSource;
};

// Starts one loader pass over the entries of the shown spread that still show a thumbnail
// (load timer 13). The pass only reads files and makes pictures: it never touches the album
// record or a window.
void StartAbmLoader(ABM_WND *abm_w);
// Ends the album's loader pass and its load timer; pictures it had posted are dropped.
void StopAbmLoader(ABM_WND *abm_w);
// Takes a picture a pass posted: the frame gets the new block and the page load list its
// picture (window thread). The pass's end repaints the window when a picture was replaced.
void TakeLoadedPicture(ABM_WND *abm_w, ABM_LOADED_PICTURE *p);
// Frees what a posted picture still holds (not the record itself).
void FreeLoadedPicture(ABM_LOADED_PICTURE *p);
// Frees the pictures of passes still waiting in the window's queue.
void DropPostedPictures(HWND hwnd);
// Whether a kept picture this wide must be read again for a frame drawn this wide.
bool NeedsReload(int nDrawnWidth, int nKeptWidth);

// The album-animation thread, one for all album windows.
void StartAlbumAnimationThread();
void StopAlbumAnimationThread();

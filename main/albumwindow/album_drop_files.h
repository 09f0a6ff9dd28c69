// Dropped items placed into an album once the album window's drop handler (or the bookshelf
// window, for a drop on a spine) has ruled out the special files.
#pragma once
#include <windows.h>
#include <shellapi.h>

struct ABM_WND;

// Inserts or moves the dropped items into the album from the source window and finishes the
// drop handle; bClosed: the book shows a cover. Non-zero when something was placed.
int DropFilesToAlbum(HWND hwndAbm, HWND hwndSource, HDROP hDrop, ABM_WND *abm_w, int bClosed);

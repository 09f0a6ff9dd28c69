// The album window class and its private messages.
#pragma once
#include <windows.h>
#include "main/startup/globals.h"

// The program's album window class ("<instance>_album"), "ALBUMB" before the instance is named.
const wchar_t *AlbumWindowClass();
#define ALBUM_WINDOW_CLASS AlbumWindowClass()

enum : UINT {
    WM_ABM_CHECK_ALT_IMAGE = 0x7402,  // the stray-file check after opening
    WM_ABM_PLAY_SOUND = 0x7404,
    WM_ABM_OPEN_HTML = 0x7408,
    WM_ABM_ADD_FILE_ATOM = 0x7410,
    WM_ABM_PICTURE_LOADED = 0x7411,   // a loader pass hands over one picture (lParam ABM_LOADED_PICTURE *)
    WM_ABM_MCI_STOPPED = 0x7412,      // an MCI window of the album stopped (wParam the window)
};

// ABM_TIMER_THUMBS makes the thumbnails of frames stored without one, a few at a time and
// after the paints, so the shown spread never waits for frames off it.
enum : UINT_PTR { ABM_TIMER_MOVED_FRAMES = 11, ABM_TIMER_LOAD = 13, ABM_TIMER_THUMBS = 14 };

// The album window's procedure is the one table walker: its message table (the mouse held
// back while a command-sheet command is on its way), then the default procedure.
inline constexpr WNDPROC AbmWndProc = TableWndProc;
// Registers "ALBUMB" once; 0 on failure.
int RegisterAlbumWindowClass();

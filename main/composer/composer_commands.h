// The print composer and the album data moves of the outputs subsystem.
#pragma once
#include <windows.h>

struct ABM_WND;

// The print composer, modal until its frame closes. nKind: 0 a page of pictures, 1 a page of
// photo information (from the album's selected frames or the picture file or temporary
// folder `source`), 3 a catalogue, 4 a simple album print, 5 an album print of the album,
// 7 a composer file and 8 a greeting-card file `source`. 1 when a composer ran, 0 when it
// could not start.
int RunPrintComposer(HWND owner, const wchar_t *source, ABM_WND *abm_w, int nKind);
// The album command 20302: the album's frame files moved out to a folder the user chooses (the
// frames then name them by full path); 0 when the album cannot be read or the drive lacks room.
int MoveAlbumFilesToFolderCmdProc(HWND owner, ABM_WND *abm_w);
// The album command 20303 (bMove 1), also copying (bMove 0): the files of the linked frames
// brought into the album folder, duplicate links cleared after the user agrees, the link
// folder given up; 0 only when the album cannot be read.
int MoveLinkedFilesToAlbum(HWND owner, ABM_WND *abm_w, int bMove);
// The viewer output of chosen albums (bSlideShow 1: the slide-show output of the bookshelf's
// focused album) into an empty folder the user chooses; 1 when it was written completely.
int OutputWithViewerCmdProc(HWND owner, int bSlideShow);

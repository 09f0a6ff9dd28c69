// Files of an album folder that no frame claims (the loader's stray list): companion memos and
// sounds go back to their frames, anything else is taken into the album in the tree view or
// moved out into a folder of the temporary folder that the user is shown.
#pragma once
#include <windows.h>

struct ABM_WND;

// True when it gave a file back to a frame or dealt with a stray: what the window shows may
// have changed.
bool CheckAltImage(HWND owner, ABM_WND *abm_w);
// A 320 x 240 picture showing the file name: white, the name in black over a grey shadow.
// An 8-bit DIB in a Corvell memory block, or none.
void *CreateFileNameDib(const wchar_t *path);
// The same picture for a text as it stands (a divider's title, which may hold "/").
void *CreateNamePictureDib(const wchar_t *text);
// How the folder of moved-out files is shown; the shell's "explore" unless a test sets its own.
using STRAY_FOLDER_OPENER = void (*)(HWND owner, const wchar_t *folder);
void SetStrayFolderOpener(STRAY_FOLDER_OPENER opener);

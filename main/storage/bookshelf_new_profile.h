// A new album profile "MMalbum" of empty frames, for album folders that have none.
#pragma once
#include <windows.h>

// Makes the folder when missing and writes the profile: the frame count, the name, the cover,
// the layout type and the mount design; every frame empty. bLast: the album takes the
// last-used album settings (accepted for the callers' sake; an empty album has none to take).
BOOL CreateNewAlbumProfile(const wchar_t *folder, int nFrames, const wchar_t *name, int nCover, int nLayout,
                           int nSurface, int bLast);

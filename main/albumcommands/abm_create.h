// Album creation helpers other creation paths share, and album duplication.
#pragma once
#include <windows.h>

struct ABM_WND;

// The default cover of the new-album defaults given to the album.
int SetCreatAbmCover(ABM_WND *abm_w);
// The default layout list copied into the album's "PageCfg" and its pages laid out by it.
int ApplyCreatAbmLayout(ABM_WND *abm_w);
// The bookshelf's current album copied, folder and record, into a new album right after it;
// 1 done, 0 failed (after error 1609 when the folder copy failed).
int DuplicateAlbum(HWND owner);
// The same copy with every picture of the album's own turned into a reserved frame.
int DuplicateAlbumAsReserved(HWND owner);

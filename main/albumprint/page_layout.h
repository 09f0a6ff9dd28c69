// What the album commands and the settings use of the layout lists ("*.gll"): choosing one,
// its thumbnail, and laying an album's frames out by its "PageCfg".
#pragma once
#include <windows.h>

struct ABM_WND;

// Lays out the album's frames by its "PageCfg" (loading and saving its profile when the frames
// are not in memory); with bFont every frame takes the album's text font; nPages 0 keeps the
// frame count rounded up to whole spreads. 0 when the profile cannot be loaded.
int ApplyPageConfigToAlbum(ABM_WND *abm_w, int bFont, int nPages);
// Records the layout list file as the last choice ([Layout] of "Profile.dat").
void SaveLayoutChoice(const wchar_t *layoutFile);
// The layout-list dialog "LAYOUTLISTDLG" for the album; nonzero when a layout was chosen
// (`path`, MAX_PATH characters, then names it).
int SelectLayoutFile(ABM_WND *abm_w, wchar_t *path);
// The thumbnail stored in a layout list file; none when unreadable. The caller deletes it.
HBITMAP LoadLayoutThumbnail(const wchar_t *layoutFile);

// The layout lists ("*.gll" in the layout groups): laying an album out by its "PageCfg",
// the remembered choice, the groups, installing a dropped layout, and the layout-list dialog.
#pragma once
#include <windows.h>
#include "main/albumprint/page_config_file.h"

struct ABM_WND;

// Lays out the album's frames by its "PageCfg" (loading and saving its profile when the frames
// are not in memory); with bFont every frame takes the album's text font; nPages 0 keeps the
// frame count rounded up to whole spreads, else the album gets nPages / 2 spreads. Frames with
// pictures are cut only after the user agreed. 0 when nothing was changed.
int ApplyPageConfigToAlbum(ABM_WND *abm_w, int bFont, int nPages);
// Records the layout list file as the last choice ([Layout] of "Profile.dat").
void SaveLayoutChoice(const wchar_t *layoutFile);
// The layout-list dialog "LAYOUTLISTDLG" for the album: 1 (with `path`, MAX_PATH characters,
// naming the choice when one was made), 0 when the chosen file is gone.
int SelectLayoutFile(ABM_WND *abm_w, wchar_t *path);
// Asks the next call of SelectLayoutFile to serve the defaults of new albums.
void SetLayoutListNewAlbumMode(int bOn);
// The default layout "LList\000\__def000.gll" of the program folder: 1 with its path, else 0.
int GetDefaultLayoutFile(wchar_t *path);
// The files of a layout group ("." the "LList" folder itself, "Personal\LList" the user's
// own layouts): their number; the list (MAX_PATH-character entries, sorted; FreePtr) and the
// group's display name from its "name.ini" when asked.
int GetLayoutGroupFiles(wchar_t **ppList, int *pnCount, const wchar_t *group, wchar_t *displayName);
// The folder of a group.
void GetLayoutGroupFolder(const wchar_t *group, wchar_t *folder);
// Sharpens a 24-bit DIB's pixel rows in place (rows padded to 4 bytes).
void SharpenDib24(uint8_t *pixels, int width, int height, int radius, double amount);

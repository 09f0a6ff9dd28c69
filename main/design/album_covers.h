// The cover pictures of an album.
#pragma once

struct ABM_WND;

// Writes the album's default cover files ("@FrCvr@", "@SpCvr@", "@BkCvr@") where they are missing.
int CreateDefaultAlbumCovers(ABM_WND *abm_w);
// The album's front, spine and back cover pictures as new packed DIBs (free with FreePtr);
// none when the album has none.
void *LoadAlbumFrontCover(const ABM_WND *abm_w);
void *LoadAlbumSpineCover(const ABM_WND *abm_w);
void *LoadAlbumBackCover(const ABM_WND *abm_w);

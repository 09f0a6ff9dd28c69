// The cover pictures of an album.
#pragma once

struct ABM_WND;

// Writes the album's default cover files ("@FrCvr@", "@SpCvr@", "@BkCvr@") where they are missing.
int CreateDefaultAlbumCovers(ABM_WND *abm_w);

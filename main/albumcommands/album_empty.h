// Whether an album holds any picture.
#pragma once

struct ABM_WND;

// True when no frame of the album holds a picture (from memory, or from the album profile while
// the frames are not loaded).
int IsAlbumEmpty(const ABM_WND *abm_w);

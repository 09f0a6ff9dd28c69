// What the bookshelf opening uses of the album window.
#pragma once

struct ABM_WND;

// Rebuilds the album's thumbnails (-1: all of them).
// false when the album's frames cannot be loaded or its Box transfer fails.
bool RebuildThumbs(ABM_WND *abm_w, int nFrame);

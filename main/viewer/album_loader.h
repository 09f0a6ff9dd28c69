// The viewer's picture loader thread of an album.
#pragma once

struct ABM_WND;

// Stops the album's own picture loader thread.
void StopAlbumThread(ABM_WND *abm_w);

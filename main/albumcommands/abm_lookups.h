// Lookups over the albums of the open bookshelf.
#pragma once

struct ABM_WND;

// 1 when no frame of the album holds a picture (a closed album is read from its profile).
int IsAlbumEmpty(const ABM_WND *abm_w);

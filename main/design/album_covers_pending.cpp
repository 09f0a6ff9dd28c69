// Temporary body until subsystem 22 lands (PENDING.md): no cover file is written; the album
// shows its default design.
#include "main/design/album_covers.h"

int CreateDefaultAlbumCovers(ABM_WND *) { return 0; }

// No cover picture can be read yet: plug-ins asking for the covers get none.
void *LoadAlbumFrontCover(const ABM_WND *) { return nullptr; }
void *LoadAlbumSpineCover(const ABM_WND *) { return nullptr; }
void *LoadAlbumBackCover(const ABM_WND *) { return nullptr; }

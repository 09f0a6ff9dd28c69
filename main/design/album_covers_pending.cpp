// Temporary body until subsystem 22 lands (PENDING.md): no cover file is written; the album
// shows its default design.
#include "main/design/album_covers.h"

int CreateDefaultAlbumCovers(ABM_WND *) { return 0; }

// Temporary body until the albums from "new.dat" are built (PENDING.md).
#include "main/storage/zedir_albums.h"

void KjCreateZedirAlbums() {}

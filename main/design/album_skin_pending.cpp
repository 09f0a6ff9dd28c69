// Temporary body: the album windows draw with their built-in skin values, so nothing is read
// from the program folder or an album design pack yet.
#include "main/design/album_skin.h"

int LoadAlbumDesign() { return 1; }

void FreeAlbumDesign() {}

// Temporary body until the album window finds its design pack (PENDING.md).
#include "main/albumwindow/album_design.h"

int GetAlbumDesignFileName(wchar_t *out)
{
    out[0] = 0;
    return 0;
}

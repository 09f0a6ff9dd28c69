// Temporary bodies until the library's album transfer and key files land (PENDING.md): no file
// is taken for either, so nothing is imported or decoded on their account.
#include "platform/Corvell/album_files.h"

CORVELL_API int IsAlbumFile(const wchar_t *) { return -1; }

CORVELL_API BOOL GetAlbumFileHeader(const wchar_t *, void *, wchar_t *pszName)
{
    if (pszName) pszName[0] = 0;
    return FALSE;
}

CORVELL_API int IsKeyFile(const wchar_t *) { return 0; }

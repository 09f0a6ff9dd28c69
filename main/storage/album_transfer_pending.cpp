// Temporary bodies until the album transfer files land (PENDING.md).
#include "main/storage/album_transfer.h"

int GetBackupFileType(const wchar_t *)
{
    return 0;
}

// Temporary bodies until the album transfer files land (PENDING.md).
#include "main/storage/album_transfer.h"
#include "main/startup/not_ready.h"

int ImportAlbumFromFile(HWND hwndAbm, const wchar_t *, ABM_WND *)
{
    return ShowNotReady(hwndAbm);
}

int GetBackupFileType(const wchar_t *)
{
    return 0;
}

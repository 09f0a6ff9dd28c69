// Temporary body until the viewer's album loader exists (PENDING.md).
#include "main/viewer/album_loader.h"
#include "main/storage/abm_wnd.h"

void StopAlbumThread(ABM_WND *abm_w)
{
    if (abm_w) KillMyThread(&abm_w->thread);
}

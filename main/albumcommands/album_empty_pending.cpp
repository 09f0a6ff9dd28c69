// Temporary body until subsystem 5 lands (PENDING.md).
#include "main/albumcommands/album_empty.h"
#include "main/storage/abm_wnd.h"

int IsAlbumEmpty(const ABM_WND *abm_w)
{
    if (!abm_w || !abm_w->lpFrame) return 0;
    for (int i = 0; i < abm_w->nNum; ++i)
        if (abm_w->lpFrame[i].szFile[0]) return 0;
    return 1;
}

// Temporary body until the album commands are built (PENDING.md): an empty album of 6 frames.
#include "main/albumcommands/abm_defaults.h"
#include "main/storage/abm_wnd.h"

void InitAbmWnd(ABM_WND *abm_w)
{
    *abm_w = ABM_WND{};
    abm_w->nNum = 6;
    abm_w->nSelect = -1;
}

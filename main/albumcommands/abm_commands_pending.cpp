// Temporary bodies until the album commands exist (PENDING.md).
#include "main/albumcommands/abm_commands.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"

int GetAbmIndex(const ABM_WND *abm_w)
{
    const ABM_WND *first = static_cast<const ABM_WND *>(g.lpAbm);
    if (!abm_w || !first || abm_w < first || abm_w >= first + g.nAbm) return -1;
    return int(abm_w - first);
}

void RestoreAbmLayoutFile(ABM_WND *) {}

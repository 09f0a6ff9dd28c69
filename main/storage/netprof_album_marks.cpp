#include "main/storage/netprof_album_marks.h"

#include "main/storage/netprof_file.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_facts.h"
#include "main/startup/globals.h"

int ResetNetProfUse(int bRegister)
{
    if (!bRegister) {
        RemoveNetProfUser(g.szNetProf);
        return 1;
    }
    EnsureNetProfVersion(g.szNetProf);
    RegisterNetProfUser(g.szNetProf);
    ClearOwnAbmMarks(g.nAbm);
    return 1;
}

int SetAbmInUse(const ABM_WND *abm_w, int bMark)
{
    int index = GetAbmIndex(abm_w);
    if (index < 0) return 0;
    SetAbmIndexInUse(index, bMark);
    return 1;
}

BOOL IsAbmAvailable(const ABM_WND *abm_w) { return IsAbmIndexAvailable(GetAbmIndex(abm_w)); }
BOOL IsAbmMarkedHere(const ABM_WND *abm_w) { return IsAbmIndexMarkedHere(GetAbmIndex(abm_w)); }

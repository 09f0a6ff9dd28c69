// Temporary bodies until subsystem 5 lands (PENDING.md).
#include "main/albumcommands/abm_bks_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int SaveAbmImagesCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SlideShowCmdProc(HWND owner, ABM_WND *, int)
{
    return ShowNotReady(owner);
}

int ExportWebPageCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

void CloseFloatWindows(int)
{
}

// Temporary bodies until subsystem 6 lands (PENDING.md).
#include "main/menus/bks_settings.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int BksSettingCmdProc(HWND owner)
{
    return ShowNotReady(owner);
}

int ChangeAllLayoutCmdProc(HWND owner)
{
    return ShowNotReady(owner);
}

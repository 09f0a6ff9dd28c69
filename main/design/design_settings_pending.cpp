// Temporary bodies until subsystem 22 lands (PENDING.md).
#include "main/design/design_settings.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int DesignSettingCmdProc(HWND owner)
{
    return ShowNotReady(owner);
}

// Temporary body until viewer output lands (PENDING.md).
#include "main/composer/composer_commands.h"
#include "main/startup/not_ready.h"

int OutputWithViewerCmdProc(HWND owner, int, int, int, int)
{
    return ShowNotReady(owner);
}

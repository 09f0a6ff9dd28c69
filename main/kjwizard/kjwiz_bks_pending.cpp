// Temporary bodies until subsystem 8 lands (PENDING.md).
#include "main/kjwizard/kjwiz_bks.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int RunKjWizForBookshelf(HWND owner, int)
{
    return ShowNotReady(owner);
}

int StartConnectorRegisterPhoto(HWND owner)
{
    return ShowNotReady(owner);
}

// Temporary bodies until their subsystems land (PENDING.md).
#include "main/kjwizard/kjwiz_bks.h"
#include "main/startup/not_ready.h"

int StartConnectorRegisterPhoto(HWND owner)
{
    return ShowNotReady(owner);
}

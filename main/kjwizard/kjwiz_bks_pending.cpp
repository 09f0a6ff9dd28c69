// Temporary bodies until their subsystems land (PENDING.md).
#include "main/kjwizard/kjwiz_bks.h"
#include "main/startup/not_ready.h"

int StartConnectorRegisterPhoto(HWND owner)
{
    return ShowNotReady(owner);
}

// The edition choice of a bookshelf whose construction information names none (subsystem 11).
int AskBookshelfPlanFlag(HWND owner, int)
{
    ShowNotReady(owner);
    return 0;
}

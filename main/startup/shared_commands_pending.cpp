// Temporary bodies until subsystem 1 lands (PENDING.md).
#include "main/startup/shared_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int OpenInformationWindow(HWND owner)
{
    return ShowNotReady(owner);
}

int HelpCmdProc(HWND owner, int nCmd, ABM_WND *)
{
    // Other ids return 0, so the caller can tell that nothing was handled; 10823 returns 1
    // whatever ShowNotReady gives back.
    if (nCmd != 10823) return 0;
    ShowNotReady(owner);
    return 1;
}

int DownloadUpdater(HWND owner)
{
    return ShowNotReady(owner);
}

void PlaySoundEffect(const wchar_t *)
{
}

// Temporary bodies until subsystem 19 lands (PENDING.md).
#include "main/viewer/viewer_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int ConvertAllFrameImages(HWND owner, ABM_WND *, int, int)
{
    return ShowNotReady(owner);
}

int PlayAlbum(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int CreateItiranWindow(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int StartImageBrowser(int, const wchar_t *)
{
    return ShowNotReady(g.hwndMain);
}

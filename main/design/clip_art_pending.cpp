// Temporary body until subsystem 22 lands (PENDING.md).
#include "main/design/clip_art.h"
#include "main/startup/not_ready.h"

int AddClipArtCmdProc(HWND owner, ABM_WND *, int, int, int)
{
    return ShowNotReady(owner);
}

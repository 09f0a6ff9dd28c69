// Temporary bodies until subsystem 11 lands (PENDING.md).
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"
#include "main/photoinfo/delivery_import.h"

// BOX groups of the imported albums: none yet; the albums stay ungrouped.
int CreateImportBoxes(int, int)
{
    return 1;
}

int SearchTextCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SearchSameImageCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SearchNoExifImageCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SearchFileCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SearchPhotoInfoCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int SearchPhotoInfoForPrintCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

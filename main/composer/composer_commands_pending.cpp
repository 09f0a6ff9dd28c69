// Temporary bodies until subsystem 21 lands (PENDING.md).
#include "main/composer/composer_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int RunPrintComposer(HWND owner, void *, ABM_WND *, int)
{
    return ShowNotReady(owner);
}

int MoveAlbumFilesToFolderCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

int MoveLinkedFilesToAlbum(HWND owner, ABM_WND *, int)
{
    return ShowNotReady(owner);
}

int CheckAbmLinkFolder(const ABM_WND *)
{
    return 0;
}

int OutputWithViewerCmdProc(HWND owner, int, int, int, int)
{
    return ShowNotReady(owner);
}

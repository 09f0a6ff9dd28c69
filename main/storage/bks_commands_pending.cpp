// Temporary bodies until subsystem 2 lands (PENDING.md).
#include "main/storage/bks_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"

int BackupAlbumsCmdProc(HWND owner)
{
    return ShowNotReady(owner);
}


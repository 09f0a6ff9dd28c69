// Temporary bodies until subsystem 20 lands (PENDING.md).
#include "main/albumprint/ledger_print.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

ABM_WND * GetLedgerPrintingAlbum()
{
    return nullptr;
}

// Temporary bodies until subsystem 20 lands (PENDING.md): nothing prints, so no print settings
// dialog is ever open; one a test stands in is reported.
#include "main/albumprint/ledger_print.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"

int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *)
{
    return ShowNotReady(owner);
}

namespace {
HWND g_ledgerDialog;
ABM_WND *g_ledgerAlbum;
}

ABM_WND * GetLedgerPrintingAlbum()
{
    return g_ledgerAlbum;
}

void SetLedgerPrintingAlbumForTests(ABM_WND *abm_w) { g_ledgerAlbum = abm_w; }

int PhotoLedgerDialogState(HWND *phwnd)
{
    if (phwnd) *phwnd = g_ledgerDialog;
    return g_ledgerDialog != nullptr;
}

void SetPhotoLedgerDialogForTests(HWND hwnd) { g_ledgerDialog = hwnd; }

// The photo-ledger printing as the bookshelf commands use it.
#pragma once
#include <windows.h>

struct ABM_WND;

// Prints the photo ledger of the album.
int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *abm_w);
// The album whose photo ledger is being printed, null when none.
ABM_WND * GetLedgerPrintingAlbum();

// The photo-ledger printing as the bookshelf commands use it.
#pragma once
#include <windows.h>

struct ABM_WND;

// Prints the photo ledger of the album.
int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *abm_w);
// The album whose photo ledger is being printed, null when none.
ABM_WND * GetLedgerPrintingAlbum();
// 1 while the photo-ledger print settings dialog is open, with its window in *phwnd.
int PhotoLedgerDialogState(HWND *phwnd);
// Stands in an album being printed (null: none) until the printing itself is built.
void SetLedgerPrintingAlbumForTests(ABM_WND *abm_w);
// Stands in an open print settings dialog (null: none) until the dialog itself is built.
void SetPhotoLedgerDialogForTests(HWND hwnd);

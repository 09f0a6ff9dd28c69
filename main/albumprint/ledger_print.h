// The photo-ledger printing as the bookshelf and album commands use it.
#pragma once
#include <windows.h>

struct ABM_WND;

// Prints the photo ledger of the album: checks the album and the default printer, runs the
// print dialog and, when asked there, prints. 1 handled, 0 stopped on an error.
int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *abm_w);
// The album whose photo ledger is being printed, null when none.
ABM_WND * GetLedgerPrintingAlbum();
// 1 while the photo-ledger print dialog is open, with its window in *phwnd.
int PhotoLedgerDialogState(HWND *phwnd);
// Where the open print dialog shows the page (client coordinates): the page at 100 %, the
// visible part of the zoomed page while zoomed. FALSE when no dialog is open.
BOOL GetLedgerPreviewView(RECT *view);
// Stands in an album being printed or an open dialog (null: none), for tests of the callers.
void SetLedgerPrintingAlbumForTests(ABM_WND *abm_w);
void SetPhotoLedgerDialogForTests(HWND hwnd);

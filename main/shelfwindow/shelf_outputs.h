// The bookshelf's outputs and tools: spreadsheet and word-processor outputs, continuous ledger
// printing, the nonconforming-image searches and rule dialogs, the camera photo-sorting tools.
#pragma once
#include <windows.h>

struct ABM_WND;

// The ten template outputs (30210 ... 30518); 1 when the template was handed on (or, without
// a program for it, left in the bookshelf folder), 0 after a refusal or failure.
int RunOfficeOutputCmdProc(HWND hwnd, int nCmd);
// 30213: the registration status of the selected albums (all without a selection).
int ExportPhotoRegStatusCmdProc(HWND hwnd);
// Command 20950: the ledgers of the selected albums (or of every album) one after the other.
int PrintLedgerContinuously(HWND hwnd);
// Commands 20710 and 20711: the scope asked, the search run and its hits shown; nonzero when a
// search ran, 0 when cancelled or it did not run.
int SearchEditedImagesCmdProc(HWND hwnd, ABM_WND *abm_w, int nCmd);
// "SRCHCHANGEIMGDIALOG", the parameter the album of "this album" (none: all only); ends with 0
// (cancel), 1 (this album) or 2 (all albums).
INT_PTR CALLBACK SrchChangeImgDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// The rule dialogs of commands 30003 and 30014: 1 when cancelled, else 0.
int KinsokuRuleCmdProc(HWND hwnd);
int SelectDeliveryStandardCmdProc(HWND hwnd);
// The camera photo-sorting tools: 0 when the notice was closed without OK or could not open.
int RunSorventCmdProc(HWND hwnd);
int RunLintaro2CmdProc(HWND hwnd);
int RunLintaro3CmdProc(HWND hwnd);
// "DRASKELDLG": the notice before the first start, from "pesk.txt" of the program folder.
INT_PTR CALLBACK DraskelDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

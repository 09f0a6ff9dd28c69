// The bookshelf's outputs and tools: spreadsheet and word-processor outputs, continuous ledger
// printing, the nonconforming-image searches and rule dialogs, the camera photo-sorting tools.
#pragma once
#include <windows.h>

struct ABM_WND;

// The ten template outputs (30210 ... 30518).
int RunOfficeOutputCmdProc(HWND hwnd, int nCmd);
int PrintLedgerContinuously(HWND hwnd);
int SearchEditedImagesCmdProc(HWND hwnd, ABM_WND *abm_w, int nCmd);
int KinsokuRuleCmdProc(HWND hwnd);
int SelectDeliveryStandardCmdProc(HWND hwnd);
// The camera photo-sorting tools: 0 when the notice was closed without OK or could not open.
int RunSorventCmdProc(HWND hwnd);
int RunLintaro2CmdProc(HWND hwnd);
int RunLintaro3CmdProc(HWND hwnd);
// "DRASKELDLG": the notice before the first start, from "pesk.txt" of the program folder.
INT_PTR CALLBACK DraskelDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

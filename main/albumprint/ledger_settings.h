// The stored album-print settings: loading them when the print dialog opens (with the crash
// guard), saving them when it closes; and the three settings dialogs.
#pragma once
#include <windows.h>

// The opening steps of the print dialog, before the printer is chosen: the crash guard, the
// stored record (or the fresh defaults), the album's header and footer texts.
void LoadLedgerSettings(HWND owner);
// What the dialog's closing writes (the record, the margins, the album's header texts).
void SaveLedgerSettings();
// While the dialog is open: the record and the margins as they stand, in the program's copies
// that its exit writes (g.abPrntAbmOption, g.abPrintValid), marked to be written
// (g.bPrntAbmChanged); nothing in viewer mode.
void KeepLedgerSettingsForExit();
// The two writes of [PrntAbm] TheLedger (null removes it).
void SetTheLedger(const wchar_t *value);

// PRNTABMSETUPDIALOG1 "印刷設定", PRNTABMSETUPDIALOG2 "レイアウト設定" and PRNTABMSETUPDIALOG3
// "印刷": IDOK or IDCANCEL; every setting is restored on cancel.
INT_PTR RunPrntAbmSetupDialog1(HWND owner);
INT_PTR RunPrntAbmSetupDialog2(HWND owner);
// 1 when printing was confirmed.
int RunPrntAbmSetupDialog3(HWND owner);
// Counts the pages a print would produce and keeps the range (the preview's label and page
// buttons follow when `dlg` is given).
void UpdatePrintPageCount(HWND dlg);
// Forgets the page range start the last count saw (a new dialog starts afresh).
void ResetPrintPageCountRange();

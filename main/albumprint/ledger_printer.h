// The printer of the photo ledger: its DEVMODE and DEVNAMES, the printer DC, paper and margins
// in millimetres and the printable and print areas in device pixels.
#pragma once
#include <windows.h>
#include <commdlg.h>

// Takes the PRINTDLGW's handles (with one) and recomputes the metrics from the printer DC.
void ApplyPrinterMetrics(PRINTDLGW *pd);
// A new printer DC for the current printer and DEVMODE; the metrics and bands follow.
void RecreatePrinterDC(HWND owner, PRINTDLGW *pd);
// DEVNAMES and DEVMODE blocks of the named printer; FALSE when it cannot be opened.
BOOL BuildPrinterHandles(const wchar_t *printer, HGLOBAL *phDevNames, HGLOBAL *phDevMode);
// The margins a new printer starts with, as the user sees them: half of the one-tenth defaults
// on each side, in whole millimetres.
void UseDefaultMargins();
// Turns the paper (1 portrait, 2 landscape) with the margins.
void SetPrintOrientation(HWND owner, PRINTDLGW *pd, int orientation);
// The printer snapshot of the settings record: taken from, and applied to, the DEVMODE.
void TakePrinterSnapshot();
void ApplyPrinterSnapshot();
// Chooses the printer when the print dialog opens (the stored one or the default); FALSE
// (message 1650 shown) when there is no printer.
BOOL OpenLedgerPrinter(HWND owner);
// Frees the printer handles and DC.
void CloseLedgerPrinter();
// The one PRINTDLGW every printer call runs through.
PRINTDLGW &LedgerPrintDlg();
// The label "プリンタ 【 %s 】　用紙 【 %s 】".
void GetPrinterLabel(wchar_t *out, size_t chars);
// The preview page rectangle for an area, keeping the paper's proportions.
void GetPreviewPageRect(RECT *out, const RECT &area);

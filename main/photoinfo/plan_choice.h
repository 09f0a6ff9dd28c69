// The delivery-standard edition of a bookshelf: BASISPLANDIALOG for a bookshelf
// that has none, SELKJYRDIALOG to move the open bookshelf to another edition of its family.
#pragma once
#include <windows.h>

// BASISPLANDIALOG; the parameter points to an int holding the bookshelf number, which OK
// replaces with the chosen plan flag. Ends with IDOK or 0.
INT_PTR CALLBACK BasisPlanDlgProc(HWND, UINT, WPARAM, LPARAM);
// SELKJYRDIALOG, without parameter; ends with IDOK or 0.
INT_PTR CALLBACK SelKjYrDlgProc(HWND, UINT, WPARAM, LPARAM);
void FillBasisPlanList(HWND dlg);
// Writes the plan flag into the bookshelf's VURUD.XML (a new one when it has none); 0 for a
// negative bookshelf or a plan flag below 1, nothing written, and 0 when the file could not be
// written. The entry history is emptied first and holds the file's repeated items afterwards.
int SetBksPlanFlag(int nBks, int nPlanFlag);
// The candidate plan flags SELKJYRDIALOG lists for a bookshelf of `planFlag`, with their
// shown names; the table number (0 for none).
int GetPlanChangeCandidates(int planFlag, const int **flags, const wchar_t *const **names, int *count);

// The wizard's list views over the sections of the entry-history file.
#pragma once
#include <windows.h>
#include <string>

// Fills list view nListId of the frame from its section and installs the cell editing.
void FillWizInfoList(HWND hwnd, int nListId, int nPlanFlag);
// Empties a list view and fills it again.
void RefillWizInfoList(HWND hwnd, int nListId, int nPlanFlag);

int GetWizListRowCount(HWND hwnd, int nListId);
std::wstring GetWizListCell(HWND hwnd, int nListId, int nRow, int nCol, int nRead = 512);
// Sets a cell's text and selects its row; the result of LVM_SETITEMW.
LRESULT SetWizListItemText(HWND hwnd, int nListId, const wchar_t *pszText, int nRow, int nCol);
// Inserts a row with that text in column 0 (nCol is not looked at), selected when the text is
// not empty; the new row's index, -1 on failure.
int InsertWizListItem(HWND hwnd, int nListId, const wchar_t *pszText, int nRow, int nCol);
// Inserts column nCol with that title, width and format; its index, -1 on failure.
int InsertWizListColumn(HWND hwnd, int nListId, const wchar_t *pszTitle, int nCol, int nWidth, int nFormat);
// The index of the last row whose columns 0 to 4 are all empty (-1: none); with bRemove such
// rows are deleted as they are found, except the only row of a list.
int RemoveEmptyWizListRows(HWND hwnd, int nListId, BOOL bRemove);
// Removes the empty rows and keeps one empty row at the end while the list is below nCap
// rows (nCap 0: no cap); the index of the last empty row found, -1 when none.
int DeleteEmptyListRows(HWND hwnd, int nListId, int nCap);
// The id of the wizard list whose window this is, 0 for any other window.
int GetWizListCtrlId(HWND hwnd);
// Puts a text into column 0 of the last row of a capped list (no duplicates); 1 when added.
int AddToCappedWizList(HWND hwnd, int nListId, int nCap, const wchar_t *pszText);
// 1 when a capped list can take another text (the dialog may open).
int CappedWizListHasRoom(HWND hwnd, int nListId, int nCap);
// Code and name into the last row of an uncapped two-column list.
void AddToWizList(HWND hwnd, int nListId, const wchar_t *pszCode, const wchar_t *pszName);
// Writes the water-system rows into "WATERINFOM_SEC" before its dialog opens (layout 162/134:
// works pages, 152/392: design pages) and answers the entry the dialog opens on: the 1-based
// selected row, 0 (a new entry) for the blank last row. With no row selected the two-column
// works lists (134, and 162 under 21, 24-27, 29, 30, 62, 73, 74, 81, 561, 571, 581) open on entry
// 1; the others (152, 392 and 162 under any other plan flag) open on the last row, as they do
// for the blank row: a new entry, or the last entry of a list that is only looked at.
// *pbStored (when given) is false when a write of the history failed.
int StoreWaterRowsForDialog(HWND hwnd, int nLayout, int nPlanFlag, bool *pbStored = nullptr);
// The river code of water-system entry `nIndex` (1-based): entry 1 of the river section its
// field 4 names is set to the code, or deleted when the code was cleared. False when the
// history could not be written.
bool SetWizWaterRiverCode(int nIndex, const std::wstring &code);
bool ClearWizWaterRiverCode(int nIndex);
// Deletes the entries of "WATERINFOM_SEC" whose texts (fields 2 and 3; with layout 152 or 392
// fields 1 to 3) are empty and whose linked sections have no entries.
void RemoveEmptyWaterInfoEntries(int nLayout);

// Puts the wizard's cell editing and column fitting on a list view (once; the list's own
// procedure is kept and called).
void InstallWizListSubclass(HWND hList);
// Writes the open cell edit box's text into its cell, keeps the list's empty last row and closes
// the box; nothing when no box is open.
void CommitCellEdit();

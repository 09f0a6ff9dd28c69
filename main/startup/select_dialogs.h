// The program's own drive and folder selection dialogs. Callers set g.szSelDir (the start
// folder, "." for the current directory), g.nSelDirMode and the search conditions, show the
// dialog with DialogBoxParamW and read g.szSelDir and the switches when it returns IDOK.
#pragma once
#include <windows.h>

// "SELDRIVEDIALOG": IDOK with g.szSelDir = "X:\" and g.bSrchCondition; 0 on cancel or when no
// drive is listed.
INT_PTR CALLBACK SelDriveDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// "SELDIRDIALOG": IDOK with g.szSelDir = the chosen folder (long form), g.bSelDirSubfolders
// and g.bSrchCondition; 0 on cancel or when no drive is listed. The current directory is put
// back on every way out.
INT_PTR CALLBACK SelDirDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// "SRCHCONDITIONDIALOG": IDOK after storing g.szSrchName, g.szSrchExt, g.nSrchMinKB/MaxKB.
INT_PTR CALLBACK SrchConditionDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// "MKDIRDIALOG", lParam a name buffer of MAX_PATH characters: IDOK with the typed name in it.
INT_PTR CALLBACK MkDirDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Fills the drive combo box of the dialog and selects the drive of `folder`; the number of
// drives listed. A drive without a medium (its label cannot be read) is left out.
int FillDriveCombo(HWND dlg, const wchar_t *folder);
// Refreshes the folder dialog for the current directory; `shown` (MAX_PATH) receives it in
// short form. The number of drives listed.
int FillFolderLists(HWND dlg, wchar_t *shown);

// Where the drive list comes from; tests put their own drives in. Null restores the machine's.
struct DRIVE_QUERY {
    DWORD (*logicalDrives)(DWORD cchMax, wchar_t *out);
    UINT (*driveType)(const wchar_t *root);
    BOOL (*connectionName)(const wchar_t *root, wchar_t *out, DWORD cch);
    BOOL (*volumeLabel)(const wchar_t *root, wchar_t *out, DWORD cch);
};
void SetDriveQuery(const DRIVE_QUERY *query);

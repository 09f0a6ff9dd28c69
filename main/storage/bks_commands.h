// The bookshelf- and album-level operations of the storage that the bookshelf commands run.
#pragma once
#include <windows.h>

struct ABM_WND;

// Writes a backup of the whole bookshelf.
int CreateBksBackup(HWND owner);
// Reads a bookshelf backup.
int LoadBksBackup(HWND owner, const wchar_t *pszFile);
// Restores every album from the backup file (null: the user chooses it).
int RestoreAllAlbumsCmdProc(HWND owner, const wchar_t *pszFile);
// Copies the master text into every empty memo.
int SetTextMasterToEmptyMemos(HWND owner, ABM_WND *abm_w);
// Appends the master text to every memo.
int AppendTextMasterToMemos(HWND owner, ABM_WND *abm_w);
// The album password question "QUERYPASSWORDDIALOG"; 1 when the right password was given.
int QueryAbmPassword(HWND owner, ABM_WND *abm_w);
// The album folder holds a password file (the album is locked).
BOOL ExistAbmPassword(const ABM_WND *abm_w);

// The bookshelf- and album-level operations of the storage that the bookshelf commands run.
#pragma once
#include <windows.h>

struct ABM_WND;

// Writes a backup of the whole bookshelf.
int CreateBksBackup(HWND owner);
// Reads a bookshelf backup.
int LoadBksBackup(HWND owner, const wchar_t *pszFile);
// Reads an album backup into the album or a new one.
int ImportAlbumCmdProc(HWND owner, ABM_WND *abm_w);
// Writes a backup of the album.
int ExportAlbumCmdProc(HWND owner, ABM_WND *abm_w, int nMode);
// Writes backups of many albums.
int BackupAlbumsCmdProc(HWND owner);
// Restores every album from the backup file (null: the user chooses it).
int RestoreAllAlbumsCmdProc(HWND owner, const wchar_t *pszFile);
// Makes a BOX of the selected albums.
int CreateBoxFromSelection();
// The BOX name and colour dialog.
int EditBoxProperties(int nBox);
// Removes the focused BOX, keeping its albums.
int DeleteBox(const wchar_t *pszBoxProf);
// Copies the master text into every empty memo.
int SetTextMasterToEmptyMemos(HWND owner, ABM_WND *abm_w);
// Appends the master text to every memo.
int AppendTextMasterToMemos(HWND owner, ABM_WND *abm_w);
// The album password question "QUERYPASSWORDDIALOG"; 1 when the right password was given.
int QueryAbmPassword(HWND owner, ABM_WND *abm_w);
// The album folder holds a password file (the album is locked).
BOOL ExistAbmPassword(const ABM_WND *abm_w);

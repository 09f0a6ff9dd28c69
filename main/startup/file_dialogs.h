// The program's wrappers around the common open and save dialogs: filters and titles from the
// string table, remembered folders ([common] OpenIniDir / SaveIniDir of "Profile.dat"), the
// 259-character limit, the data folder kept out where files are taken in, and the modal state.
#pragma once
#include <windows.h>

constexpr int MAX_OPEN_FILES = 252;
constexpr int MAX_ABM_BACKUP_FILES = 20;

// One file to open; `path` (MAX_PATH) holds the initial name and receives the choice.
BOOL SelectOpenFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId);
// The same for callers that already hold the modal state (dialogs); FALSE without an owner.
BOOL SelectOpenFileNoLock(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId);
// One file to take in: readable, existing, no key file, and not inside the data folder.
BOOL SelectImportFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId);
// SelectImportFile that also takes files of the data folder.
BOOL SelectImportFileAnywhere(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, UINT titleId);
// Up to 252 files to add, in a new list of MAX_PATH-character paths (*ppList, freed with
// FreePtr; null when none). The number of paths.
int SelectOpenFiles(HWND owner, wchar_t **ppList, const wchar_t *initDir, UINT filterId, UINT titleId, int unused);
// Up to 20 album backup files into g.lpAbmBackupList / g.nAbmBackupList; `folder` (MAX_PATH or
// null) is the start folder and receives the chosen folder.
BOOL SelectAbmBackupFiles(HWND owner, wchar_t *folder);
// One file to save; `pIndex` (0-based, or null) chooses the filter and receives the one used.
BOOL SelectSaveFile(HWND owner, wchar_t *path, const wchar_t *initDir, UINT filterId, int *pIndex, UINT titleId);

UINT_PTR CALLBACK OpenFileHookProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Widens the labels of an open or save dialog (the explorer-style dialog itself, not its hook's
// child) that their texts overflow in the dialog font ("ファイルの場所(I):" of the folder box),
// taking the room from the box to each label's right, which keeps its right edge.
void FitFileDialogLabels(HWND dialog);
UINT_PTR CALLBACK OpenFileHookProcModal(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The default extension a save takes from its filter's display name ("JPG(...)" gives "JPG"):
// a name without extension gets it, a name with another extension gets it appended, the same
// extension (any case) stays. A display name of more than three letters before "(" changes
// nothing. `path` holds MAX_PATH characters.
void ApplyFilterExtension(wchar_t *path, const wchar_t *displayName);

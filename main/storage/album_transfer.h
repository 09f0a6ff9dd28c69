// Album transfer files (an album exported into one file) and the backup files of the bookshelf
// storage, as handed-over and dropped files meet them.
#pragma once
#include <windows.h>

struct ABM_WND;

// The album of the bookshelf that is the same album as the transfer file (by its name, or by
// the digital-book id for kind 3); non-zero with *pnAbm set when there is one.
int ExistSameVelmora(HWND owner, const wchar_t *pszFile, int *pnAbm);
// Reads the transfer file into *ppAbm when that album is empty, else into a new album at its
// place (which moves it one up). On success *ppAbm is the album filled; the album array may
// have moved, so pointers into it taken before are stale. Non-zero on success.
int ImportAlbumFromFile(HWND hwndAbm, const wchar_t *pszFile, ABM_WND **ppAbm);
// The kind of a backup file of the storage, 0 for any other file.
int GetBackupFileType(const wchar_t *pszFile);
// The same told by the first `n` bytes of a file, as GetBackupFileType reads them.
int BackupFileTypeOfHead(const char *head, size_t n);
// GetBksFileType or GetBackupFileType of the file above 0, from one read of its head.
bool IsBookshelfOrBackupFile(const wchar_t *pszFile);
// The same told by the first `n` bytes of a file (fewer than BKS_OR_BACKUP_HEAD_SIZE only
// where the file ends).
constexpr size_t BKS_OR_BACKUP_HEAD_SIZE = 26;
bool IsBookshelfOrBackupHead(const char *head, size_t n);

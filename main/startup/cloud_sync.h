// Cloud-synchronised folders (Dropbox, Box Sync, Box Drive): where they are, whether a path
// lies in one, whether the client runs.
#pragma once
#include <windows.h>

// The client's synchronised folder into `out` (MAX_PATH characters). Dropbox leaves `out`
// unchanged without its settings file; Box Sync gives an empty folder when its setting cannot
// be read.
void GetDropboxFolder(wchar_t *out);
void GetBoxSyncFolder(wchar_t *out);
void GetBoxDriveFolder(wchar_t *out);

// The first "path" value of a Dropbox "info.json"; 0 when it cannot be read.
int ReadDropboxInfoPath(const wchar_t *infoJson, wchar_t *out);
bool IsInDropboxFolder(const wchar_t *path);
bool IsInBoxSyncFolder(const wchar_t *path);
bool IsInBoxDriveFolder(const wchar_t *path);
int CountDropboxProcesses();
// The checker program "Tarnisk.exe" of the program folder answers 1 (Box Sync) or 2 (Box Drive).
bool IsBoxSyncRunning();
bool IsBoxDriveRunning();

// "\uXXXX" escapes of a path (at most 259 characters) in place; the new length.
int UnescapeJsonUnicode(wchar_t *text);
// The whole file in a new block (free with FreePtr), `extra` more bytes reserved and zeroed
// behind the data when *pcb is non-zero on entry; *pcb then holds the file size.
int ReadWholeFile(const wchar_t *path, void **ppBlock, DWORD *pcb);

// The current user's local application-data and profile folders the clients' files are
// looked for in; a test may point them elsewhere (null: the real folders again).
void SetCloudClientFolders(const wchar_t *localAppData, const wchar_t *profile);
void GetCloudLocalAppData(wchar_t *out);
void GetCloudProfileFolder(wchar_t *out);

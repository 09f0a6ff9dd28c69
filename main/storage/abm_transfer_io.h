// Small pieces shared by the writer and the readers of album transfer files: writes that add
// to the file's running checksum, exact reads, reads into files, the search for the section
// markers, and the conversions of the older files' 8-bit texts.
#pragma once
#include <windows.h>
#include <shlobj.h>
#include <cstdint>

struct ABM_WND;

// The texts of the transfer-file messages.
extern const wchar_t kAbmWriteFailed[];    // message 1609
extern const wchar_t kAbmReadFailed[];     // message 1656
extern const wchar_t kAbmFileReadFailed[]; // string 337, after a path
extern const wchar_t kAbmDamagedQuestion[]; // message 2041: go on with a damaged file?

// Writes the bytes; a failed or short write shows message 1609 and gives 0, else the bytes'
// sum is added to *pSum (when given) and the result is 1.
int WriteSummed(HWND owner, HANDLE hFile, const void *data, DWORD len, DWORD *pSum);
// Writes the whole file at `path` (with its u32 length first when bWithLength): 1 also when
// the file does not exist (nothing written); 0 when it exists but cannot be read (its path
// and string 337 are shown) or the write fails.
int WriteFileBlock(HWND owner, HANDLE hFile, const wchar_t *path, DWORD *pSum, BOOL bWithLength);
// 1 with *pBytes = whole megabytes x 1,048,576 when the album's "_DRA_" holds a file, else 0.
int GetAbmDraSize(HWND owner, const ABM_WND *abm_w, uint64_t *pBytes);
// Reads exactly `len` bytes; a failed or short read shows message 1656 and gives 0.
int ReadExactly(HWND owner, HANDLE hFile, void *buf, DWORD len);
// Reads `len` bytes into the new file `path`; 0 after message 1656 (read) or 1609 (save).
int ReadBlockToFile(HWND owner, HANDLE hFile, const wchar_t *path, DWORD len);

struct ABM_MARKER {
    const char *text;    // ASCII, no terminator in the file
    uint64_t pos;        // just after the last occurrence, 0 when there is none
};
// Searches the file from `start` to its end in chunks of `chunk` bytes (10 MB by default);
// a later occurrence of a marker replaces an earlier one. 0 when the search stopped early
// (no memory, a failed read), with the positions found so far.
int FindSectionMarkers(HANDLE hFile, ABM_MARKER *table, int count, uint64_t start, DWORD chunk = 10485760);

// Older 8-bit forms (system code page) to the forms held in memory. Nothing happens when a
// pointer is missing.
void StringPairAToW(const char *src, wchar_t *dst);     // texts at 0 and 128
void LogFontAToW(const LOGFONTA *src, LOGFONTW *dst);

// A folder-browse callback: centres the dialog, titles it, and selects the folder that
// `data` points to (when not zero; asked again a few times in the first second, for shells
// that fill their tree after showing). `data` must stay valid while the browser is open.
int CALLBACK CenteredFolderBrowseProc(HWND hwnd, UINT msg, LPARAM lp, LPARAM data);

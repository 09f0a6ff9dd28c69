// The folder scan that fills the global file list (g.lpFileList, g.nFileList) with the files
// the intake commands take in, under the caller's filters.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Set by the caller before a scan.
struct FILE_SCAN_STATE {
    int bStop;     // a folder's scan ends after the first sub-folder scanned in it
    int bRecurse;  // sub-folders are scanned too
    // Byte sizes; the filter applies only when 0 <= nMinSize <= nMaxSize.
    int nMinSize, nMaxSize;
    std::vector<std::wstring> names;  // a file name must contain one of them; empty: any name
    std::vector<std::wstring> exts;   // a file's extension must be one of them; empty: all but the excluded
    int bUnreadable;                  // set when a listed file did not open for reading
};
extern FILE_SCAN_STATE g_fileScan;

// Clears the filters and the flags (no size filter, any name, the usual extensions).
void ResetFileScan();
// Appends the folder's files that pass the filters to the global file list. 1 when the folder
// was walked (the open bookshelf's data folder and unreadable folders are skipped), 0 when the
// list could not grow.
int CollectFolderFiles(const wchar_t *folder);

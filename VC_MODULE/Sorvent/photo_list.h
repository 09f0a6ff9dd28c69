// The photos of one source (a card's drive or a folder) with the sorting information read from
// each, in the order in which the scan met them.
#pragma once
#include "platform/Quadrel/quadrel.h"
#include <cstdint>
#include <string>
#include <vector>

struct SORT_PHOTO_RECORD {
    wchar_t szFolder[MAX_PATH] = {};  // as the scan reached it: the source itself or a folder below it
    wchar_t szFile[MAX_PATH] = {};    // the name within that folder, its case unchanged
    SORT_INFO_BLOCK info = {};
};

struct SORT_PHOTO_LIST {
    std::vector<SORT_PHOTO_RECORD> records;
    int Count() const { return int(records.size()); }
    void Free() { records.clear(); records.shrink_to_fit(); }
};

// The path and the name with one backslash between them; every doubled backslash after the
// first character goes, so a network path keeps its two ("E:" and "DCIM" give "E:\DCIM").
std::wstring JoinPath(const std::wstring &path, const std::wstring &name);

// True for a name of at least five characters ending in ".jpg" or ".jpeg" in any case.
bool IsPhotoFileName(const wchar_t *name);

// Appends a record for every photo below `folder` (depth first, in the order the file system
// gives the entries, each subfolder where it is met); the number appended. A photo whose
// path would not fit a path buffer is passed over.
int ScanSourceFolder(const std::wstring &folder, SORT_PHOTO_LIST &list);

// The number of levels of a photo's sorting information: the slots up to the first empty one.
int SortLevelCount(const SORT_INFO_BLOCK &info);

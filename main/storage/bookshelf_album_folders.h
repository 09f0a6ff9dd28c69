// The album data folder of a bookshelf being opened: its loose files and its album folders
// "0", "1", ... kept in step with the album array.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Folder that holds a notice not to touch what lies below it; removed when left empty.
inline constexpr wchar_t BKS_NOTICE_FOLDER[] = L"[以下のﾌｫﾙﾀﾞおよびﾌｫﾙﾀﾞ内のﾌｧｲﾙは絶対に操作しないでください]";

// Loose files at bookshelf open. The files the bookshelf keeps stay and their "TXT"/"XML"
// files become UTF-16; other files are deleted only when the album data folder is the
// bookshelf folder itself, never in a folder the user chose or shares. `bBoxGroups`: BOX
// groups are in use, so "BoxProf.dat" is one of the kept files.
void CleanBksDataFolderFiles(const wchar_t *dataDir, const wchar_t *mngDir, int bBoxGroups);

// One album folder found at open: its name then and its number now.
struct ABM_FOLDER_ENTRY {
    std::wstring oldName;
    int sortKey;
};

// The album folders of the data folder (every sub-folder but "PIC" and the notice folder,
// which is removed when empty), in the order of their new numbers: numeric names by value,
// then the others in the order found. `bWritable`: read-only folders get their files'
// attributes normal.
std::vector<ABM_FOLDER_ENTRY> CollectAlbumFolders(const wchar_t *dataDir, int bWritable);
// Renames the folders to "0" ... "n-1" in list order. False when one cannot be renamed: the
// folders renamed before it then have their old names again.
bool RenumberAlbumFolders(const wchar_t *dataDir, const std::vector<ABM_FOLDER_ENTRY> &list);
// Album numbers that were missing among the old names, from the last BOX's last album down to
// 0, in that order: the BOX ranges are adjusted for each as for a removed album. Numbers above
// it, up to the last old number, are passed over: they belong to no BOX and move none.
std::vector<int> MissingAlbumNumbers(const std::vector<ABM_FOLDER_ENTRY> &list, int lastBoxAlbum);

#include "VC_MODULE/Sorvent/photo_list.h"
#include <cwchar>

std::wstring JoinPath(const std::wstring &path, const std::wstring &name)
{
    const std::wstring joined = path + L"\\" + name;
    std::wstring out(1, joined[0]);
    for (size_t i = 1; i < joined.size(); ++i) {
        // The second character may double the first: a network path's two backslashes.
        if (joined[i] == L'\\' && i >= 2 && out.back() == L'\\') continue;
        out += joined[i];
    }
    return out;
}

bool IsPhotoFileName(const wchar_t *name)
{
    const size_t n = wcslen(name);
    if (n < 5) return false;
    return _wcsicmp(name + n - 4, L".jpg") == 0 || _wcsicmp(name + n - 5, L".jpeg") == 0;
}

int ScanSourceFolder(const std::wstring &folder, SORT_PHOTO_LIST &list)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(folder, L"*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    int added = 0;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            added += ScanSourceFolder(JoinPath(folder, fd.cFileName), list);
            continue;
        }
        if (!IsPhotoFileName(fd.cFileName)) continue;
        if (folder.size() >= MAX_PATH || JoinPath(folder, fd.cFileName).size() >= MAX_PATH) continue;
        SORT_PHOTO_RECORD &r = list.records.emplace_back();
        wcsncpy(r.szFolder, folder.c_str(), MAX_PATH - 1);
        wcsncpy(r.szFile, fd.cFileName, MAX_PATH - 1);
        ++added;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return added;
}

int SortLevelCount(const SORT_INFO_BLOCK &info)
{
    int n = 0;
    while (n < SORT_INFO_LEVELS && info.szSlot[n][0]) ++n;
    return n;
}

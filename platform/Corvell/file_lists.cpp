// Lists of paths under a folder, attributes of a tree, deleting, sound companions, associations.
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <array>
#include <cwctype>
#include <string>

namespace {

constexpr std::array<const wchar_t *, 10> kSoundExtensions = {L"wav", L"mp3", L"wma", L"mid", L"midi", L"m4a", L"aif", L"aiff", L"au", L"snd"};

using PathEntry = wchar_t[MAX_PATH];

bool Collect(const std::wstring &folder, bool folders, bool recurse, std::vector<std::wstring> &out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool ok = true;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::wstring path = folder + L"\\" + fd.cFileName;
        if (path.size() >= MAX_PATH) continue;  // cannot be handed out in an entry
        bool dir = fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (!dir || folders) out.push_back(path);
        if (dir && recurse) ok = Collect(path, folders, recurse, out) && ok;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

} // namespace

CORVELL_API void *CollectFilePathUnderDir(const wchar_t *pszFolder, int bFolders, int bRecurse, int *pnCount)
{
    if (pnCount) *pnCount = 0;
    if (!pszFolder || CheckFileExistence(pszFolder) != 2) return nullptr;
    std::wstring folder = pszFolder;
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    if (folder.size() == 3 && folder.back() == L'\\') folder.pop_back();
    std::vector<std::wstring> paths;
    Collect(folder, bFolders != 0, bRecurse != 0, paths);
    if (paths.empty()) return nullptr;
    auto *list = static_cast<PathEntry *>(AllocPtr(paths.size() * sizeof(PathEntry)));
    if (!list) return nullptr;
    for (size_t i = 0; i < paths.size(); ++i) wcscpy(list[i], paths[i].c_str());
    if (pnCount) *pnCount = int(paths.size());
    return list;
}

CORVELL_API void SortPathList(void *pList, int nCount)
{
    if (!pList || nCount < 2) return;
    auto *list = static_cast<PathEntry *>(pList);
    std::vector<std::wstring> v(list, list + nCount);
    std::sort(v.begin(), v.end(), [](const std::wstring &a, const std::wstring &b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    for (int i = 0; i < nCount; ++i) wcscpy(list[i], v[size_t(i)].c_str());
}

CORVELL_API BOOL SetAllFileAttributesUnderDir(const wchar_t *pszFolder, DWORD dwAttributes)
{
    int n = 0;
    auto *list = static_cast<PathEntry *>(CollectFilePathUnderDir(pszFolder, 0, 1, &n));
    if (!list) return pszFolder && CheckFileExistence(pszFolder) == 2;
    BOOL ok = TRUE;
    for (int i = 0; i < n; ++i)
        if (!SetFileAttributesW(list[i], dwAttributes ? dwAttributes : FILE_ATTRIBUTE_NORMAL)) ok = FALSE;
    FreePtr(&list);
    return ok;
}

CORVELL_API BOOL MyDeleteFile(const wchar_t *pszPath, int bTrash)
{
    if (!pszPath || !*pszPath) return FALSE;
    DWORD a = GetFileAttributesW(pszPath);
    if (a == INVALID_FILE_ATTRIBUTES) return TRUE;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return FALSE;
    if (a & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(pszPath, a & ~FILE_ATTRIBUTE_READONLY);
    if (bTrash) {
        std::wstring from = pszPath;
        from.push_back(0);  // the list ends with a second NUL
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        if (SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted && CheckFileExistence(pszPath) == 0) return TRUE;
    }
    return DeleteFileW(pszPath) || CheckFileExistence(pszPath) == 0;
}

CORVELL_API BOOL IsSoundExtension(const wchar_t *pszExt)
{
    if (!pszExt) return FALSE;
    if (*pszExt == L'.') ++pszExt;
    for (const wchar_t *e : kSoundExtensions)
        if (CompareStringOrdinal(pszExt, -1, e, -1, TRUE) == CSTR_EQUAL) return TRUE;
    return FALSE;
}

CORVELL_API BOOL FindSoundFile(const wchar_t *pszPath, wchar_t *pszOut)
{
    if (!pszPath || !pszOut) return FALSE;
    for (const wchar_t *e : kSoundExtensions) {
        wchar_t cand[MAX_PATH];
        if (wcslen(pszPath) >= MAX_PATH) return FALSE;
        wcscpy(cand, pszPath);
        if (!ChangeFileExtension(cand, e)) continue;
        if (CompareStringOrdinal(cand, -1, pszPath, -1, TRUE) == CSTR_EQUAL) continue;  // the path itself is no companion
        if (CheckFileExistence(cand) == 1) {
            wcscpy(pszOut, cand);
            return TRUE;
        }
    }
    return FALSE;
}

CORVELL_API BOOL GetAssociatedExecutableNew(const wchar_t *pszFile, wchar_t *pszCmdLine)
{
    if (!pszFile || !pszCmdLine) return FALSE;
    pszCmdLine[0] = 0;
    const wchar_t *ext = GetFileExtension(pszFile);
    if (!*ext) return FALSE;
    std::wstring dotExt = L"." + std::wstring(ext);
    wchar_t cmd[2048];
    DWORD cch = 2048;
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, dotExt.c_str(), nullptr, cmd, &cch))) return FALSE;
    std::wstring line = cmd, file = pszFile;
    bool placed = false;
    for (const wchar_t *ph : {L"%1", L"%L", L"%l"}) {
        size_t at;
        while ((at = line.find(ph)) != std::wstring::npos) {
            bool quoted = at > 0 && line[at - 1] == L'"';
            line.replace(at, 2, quoted ? file : L"\"" + file + L"\"");
            placed = true;
        }
    }
    if (!placed) line += L" \"" + file + L"\"";
    // Leftover placeholders of further arguments (%2, %*, ...) have nothing to stand for.
    for (size_t at; (at = line.find(L"%*")) != std::wstring::npos;) line.erase(at, 2);
    if (line.size() >= CORVELL_CMDLINE_CHARS) return FALSE;
    wcscpy(pszCmdLine, line.c_str());
    return TRUE;
}

CORVELL_API DWORD GetMediaId2(const wchar_t *pszPath)
{
    if (!pszPath || !iswalpha(pszPath[0]) || pszPath[1] != L':') return 0;
    wchar_t root[4] = {pszPath[0], L':', L'\\', 0};
    DWORD serial = 0;
    if (!GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return 0;
    return serial;
}

CORVELL_API BOOL IsThisFileOnMOdisk(const wchar_t *pszPath)
{
    return pszPath && MyGetDriveType(pszPath) == DRIVE_REMOVABLE;
}

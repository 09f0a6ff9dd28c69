// Folder tests of the library: may a folder become a data folder, is it a delivered photo
// folder, how large is it.
#include "shared/caldrix/records_util.h"
#include "construction/records/fileutil_media.h"
#include "construction/records/fileutil_paths.h"
#include <shlobj.h>
#include <string>

namespace {

std::wstring Lower(std::wstring s)
{
    if (!s.empty()) CharLowerBuffW(s.data(), DWORD(s.size()));
    return s;
}

// Windows paths compare without regard to case.
bool PathContains(const std::wstring &path, const std::wstring &part)
{
    return !part.empty() && Lower(path).find(Lower(part)) != std::wstring::npos;
}

std::wstring EnvValue(const wchar_t *name)
{
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD n = GetEnvironmentVariableW(name, buf, DWORD(std::size(buf)));
    return n && n < std::size(buf) ? std::wstring(buf, n) : std::wstring();
}

std::wstring LongPath(const std::wstring &path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD n = path.empty() ? 0 : GetLongPathNameW(path.c_str(), buf, DWORD(std::size(buf)));
    return n && n < std::size(buf) ? std::wstring(buf, n) : path;
}

std::wstring ShellFolder(int csidl)
{
    wchar_t buf[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf)) ? buf : L"";
}

bool IsFileEntry(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A data folder or a construction folder at or above the path.
bool InsideBookshelf(std::wstring path)
{
    for (;;) {
        if (IsFileEntry(JoinPath(path, L"VURUD.XML")) || IsFileEntry(JoinPath(path, L"BksProf.dat"))) return true;
        if (path.size() <= 3) return false;
        size_t cut = path.find_last_of(L'\\');
        if (cut == std::wstring::npos) return false;
        path.resize(cut);
    }
}

} // namespace

void CreateFolder(const wchar_t *path) { CreateDirectoryW(path, nullptr); }

bool IsRemoteDrive(const wchar_t *path)
{
    if (!path || !path[0] || path[1] != L':') return false;
    wchar_t root[4] = {path[0], L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

CALDRIX_API int CheckFolderChangeable(const wchar_t *folder, const int *flag)
{
    if (!folder || !*folder) return 0;
    std::wstring path = folder;
    for (const std::wstring &refused : {EnvValue(L"PROGRAMFILES"), EnvValue(L"SystemRoot"), LongPath(EnvValue(L"TEMP")),
                                        ShellFolder(CSIDL_DESKTOPDIRECTORY)})
        if (PathContains(path, refused)) return 0;
    if (InsideBookshelf(path)) return 0;
    if (flag && *flag == 1) {
        if (PathContains(path, ShellFolder(CSIDL_PERSONAL)) || path.rfind(L"\\\\", 0) == 0 ||
            PathContains(path, ShellFolder(CSIDL_NETHOOD)) || IsRemoteDrive(folder))
            return 0;
    }
    if (path.size() <= 3) return 1;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(path, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 2;
    int result = 2;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) { result = 1; break; }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return result;
}

CALDRIX_API int CheckPhotoFolder(const wchar_t *folder)
{
    if (!folder) return 0;
    std::wstring path = folder;
    size_t cut = path.find_last_of(L'\\');
    std::wstring last = cut == std::wstring::npos ? path : path.substr(cut + 1);
    if (_wcsicmp(last.c_str(), L"PHOTO") != 0) return 0;
    bool xml = false, dtd = false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(path, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (_wcsicmp(fd.cFileName, L"PHOTO.XML") == 0) xml = true;
        const wchar_t *dot = wcsrchr(fd.cFileName, L'.');
        if (dot && wcscmp(dot + 1, L"DTD") == 0) dtd = true;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return xml && dtd ? 1 : 0;
}

static uint64_t FolderBytes(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return 0;
    if (!(a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return uint64_t(a.nFileSizeHigh) << 32 | a.nFileSizeLow;
    uint64_t sum = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(path, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) sum += FolderBytes(JoinPath(path, fd.cFileName));
        else sum += uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return sum;
}

CALDRIX_API unsigned long long GetFolderSize(const wchar_t *path) { return path ? FolderBytes(path) : 0; }

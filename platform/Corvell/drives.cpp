// Drives: kinds, free space, network tests and whether a folder or file can be written.
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <cwctype>

namespace {

bool IsUncPath(const wchar_t *p) { return p && (p[0] == L'\\' || p[0] == L'/') && (p[1] == L'\\' || p[1] == L'/'); }

// "X:\" for a path that starts with a drive letter, empty otherwise.
bool DriveRootOf(const wchar_t *p, wchar_t root[4])
{
    if (!p || !iswalpha(p[0]) || p[1] != L':') return false;
    root[0] = wchar_t(towupper(p[0]));
    root[1] = L':';
    root[2] = L'\\';
    root[3] = 0;
    return true;
}

// The path itself when it is a folder, else its nearest existing parent folder.
bool NearestFolder(const wchar_t *path, wchar_t out[MAX_PATH])
{
    size_t n = wcslen(path);
    if (n >= MAX_PATH) return false;
    wmemcpy(out, path, n + 1);
    for (;;) {
        if (CheckFileExistence(out) == 2) return true;
        wchar_t *name = GetFileName(out);
        if (name == out) return false;
        wchar_t *cut = name - 1;
        // Keep the backslash of a drive root ("C:\").
        if (cut == out + 2 && out[1] == L':') ++cut;
        if (*cut == 0 || cut == out) return false;
        *cut = 0;
    }
}

} // namespace

CORVELL_API double GetFreeDiskSpace(const wchar_t *pszPath)
{
    if (!pszPath) return 0;
    wchar_t folder[MAX_PATH];
    if (!NearestFolder(pszPath, folder)) return 0;
    ULARGE_INTEGER avail;
    if (!GetDiskFreeSpaceExW(folder, &avail, nullptr, nullptr)) return 0;
    return double(avail.QuadPart) / 1048576.0;
}

CORVELL_API UINT MyGetDriveType(const wchar_t *pszRoot)
{
    wchar_t root[4];
    UINT kind;
    if (DriveRootOf(pszRoot, root)) {
        kind = GetDriveTypeW(root);
        if (kind == DRIVE_REMOVABLE && (root[0] == L'A' || root[0] == L'B')) return CORVELL_DRIVE_FLOPPY;
        return kind;
    }
    if (IsUncPath(pszRoot)) return DRIVE_REMOTE;
    return GetDriveTypeW(pszRoot);
}

CORVELL_API DWORD MyGetLogicalDriveStrings(DWORD cchMax, wchar_t *pszOut)
{
    if (!pszOut || cchMax < 2) return 0;
    DWORD n = GetLogicalDriveStringsW(cchMax, pszOut);
    if (n == 0 || n >= cchMax) {
        // Too small a buffer gives an empty list rather than a cut one.
        pszOut[0] = pszOut[1] = 0;
        return 0;
    }
    return n;
}

CORVELL_API BOOL IsNetworkPath(const wchar_t *pszPath)
{
    if (!pszPath) return FALSE;
    if (IsUncPath(pszPath)) return TRUE;
    wchar_t root[4];
    return DriveRootOf(pszPath, root) && GetDriveTypeW(root) == DRIVE_REMOTE;
}

CORVELL_API BOOL IsMappedDrive(const wchar_t *pszPath)
{
    wchar_t root[4];
    if (!pszPath || IsUncPath(pszPath) || !DriveRootOf(pszPath, root)) return FALSE;
    UINT kind = GetDriveTypeW(root);
    return kind != DRIVE_REMOTE && kind != DRIVE_NO_ROOT_DIR && kind != DRIVE_UNKNOWN;
}

CORVELL_API BOOL IsThisDirWritable(const wchar_t *pszFolder)
{
    if (!pszFolder || CheckFileExistence(pszFolder) != 2) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    wchar_t probe[MAX_PATH];
    if (!CreateTolvarTempFileName(pszFolder, probe)) return FALSE;
    HANDLE h = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    // Some file systems hand out a handle and refuse only the bytes.
    DWORD done = 0;
    BOOL ok = WriteFile(h, "x", 1, &done, nullptr) && done == 1;
    DWORD err = GetLastError();
    CloseHandle(h);
    DeleteFileW(probe);
    SetLastError(ok ? ERROR_SUCCESS : err);
    return ok;
}

CORVELL_API BOOL IsThisDriveWritable(const wchar_t *pszPath)
{
    wchar_t folder[MAX_PATH];
    if (!pszPath || !NearestFolder(pszPath, folder)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return IsThisDirWritable(folder);
}

CORVELL_API BOOL IsThisFileWritable(const wchar_t *pszPath)
{
    if (!pszPath || !*pszPath) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    int kind = CheckFileExistence(pszPath);
    if (kind == 2) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (kind == 1) {
        DWORD a = GetFileAttributesW(pszPath);
        if (a & FILE_ATTRIBUTE_READONLY) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        HANDLE h = CreateFileW(pszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FALSE;
        CloseHandle(h);
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    HANDLE h = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    CloseHandle(h);
    DeleteFileW(pszPath);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Whole-file reads and writes, file times, and folder-tree operations.
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <cwchar>

namespace {

bool WriteAll(HANDLE h, const void *p, DWORD cb)
{
    const auto *b = static_cast<const uint8_t *>(p);
    while (cb) {
        DWORD done = 0;
        if (!WriteFile(h, b, cb, &done, nullptr) || done == 0) return false;
        b += done;
        cb -= done;
    }
    return true;
}

bool ReadAll(HANDLE h, void *p, DWORD cb)
{
    auto *b = static_cast<uint8_t *>(p);
    while (cb) {
        DWORD done = 0;
        if (!ReadFile(h, b, cb, &done, nullptr) || done == 0) return false;
        b += done;
        cb -= done;
    }
    return true;
}

bool Join(wchar_t *out, const wchar_t *folder, const wchar_t *name)
{
    size_t n = wcslen(folder);
    if (n >= MAX_PATH) return false;
    wmemcpy(out, folder, n + 1);
    return CatPath(out, name) != FALSE;
}

bool IsDots(const wchar_t *n) { return !wcscmp(n, L".") || !wcscmp(n, L".."); }

// Walks the entries of a folder, skipping "." and "..". The callback returns false to stop,
// and the walk then reports failure.
template <class F>
bool ForEachEntry(const wchar_t *folder, F f)
{
    wchar_t pattern[MAX_PATH];
    if (!Join(pattern, folder, L"*")) return false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool ok = true;
    do {
        if (IsDots(fd.cFileName)) continue;
        wchar_t path[MAX_PATH];
        if (!Join(path, folder, fd.cFileName) || !f(path, fd)) {
            ok = false;
            break;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

bool SumUnder(const wchar_t *folder, ULONGLONG &bytes, int &files)
{
    return ForEachEntry(folder, [&](const wchar_t *path, const WIN32_FIND_DATAW &fd) {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return SumUnder(path, bytes, files);
        bytes += (ULONGLONG(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
        ++files;
        return true;
    });
}

bool RemoveTree(const wchar_t *folder)
{
    bool ok = ForEachEntry(folder, [](const wchar_t *path, const WIN32_FIND_DATAW &fd) {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        // A link to a folder is removed itself; what it points at is not ours.
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return RemoveTree(path);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(path) != FALSE;
        return DeleteFileW(path) != FALSE;
    });
    DWORD a = GetFileAttributesW(folder);
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) SetFileAttributesW(folder, a & ~FILE_ATTRIBUTE_READONLY);
    return RemoveDirectoryW(folder) && ok;
}

bool CopyTree(const wchar_t *src, const wchar_t *dst, BOOL overwrite)
{
    if (CheckFileExistence(dst) != 2 && !CreateDirectoryW(dst, nullptr)) return false;
    return ForEachEntry(src, [&](const wchar_t *path, const WIN32_FIND_DATAW &fd) {
        wchar_t target[MAX_PATH];
        if (!Join(target, dst, fd.cFileName)) return false;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return CopyTree(path, target, overwrite);
        return CopyFileW(path, target, !overwrite) != FALSE;
    });
}

} // namespace

CORVELL_API void *LoadFile(const wchar_t *pszPath, DWORD *pdwLen)
{
    if (pdwLen) *pdwLen = 0;
    if (!pszPath) return nullptr;
    ScopedHandle f(CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!f.ok()) return nullptr;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart >= 0xFFFFFFFFLL) return nullptr;
    DWORD cb = DWORD(size.QuadPart);
    void *p = AllocPtr(cb);
    if (!p) return nullptr;
    if (!ReadAll(f.get(), p, cb)) {
        FreePtr(&p);
        return nullptr;
    }
    if (pdwLen) *pdwLen = cb;
    return p;
}

CORVELL_API BOOL SaveFile(const wchar_t *pszPath, const void *pData, DWORD cb, const FILETIME *pft1, const FILETIME *pft2)
{
    if (!pszPath || (!pData && cb)) return FALSE;
    // Write beside the target first so that a failed write never costs the old file.
    wchar_t tmp[MAX_PATH];
    size_t n = wcslen(pszPath);
    if (n + 5 >= MAX_PATH) return FALSE;
    wmemcpy(tmp, pszPath, n);
    wmemcpy(tmp + n, L".new", 5);
    if (!GetUniqueFileName(tmp)) return FALSE;
    {
        ScopedHandle f(CreateFileW(tmp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f.ok()) return FALSE;
        bool ok = WriteAll(f.get(), pData, cb) && FlushFileBuffers(f.get());
        if (ok && (pft1 || pft2)) ok = SetFileTime(f.get(), nullptr, pft2, pft1) != FALSE;
        if (!ok) {
            f.Close();
            DeleteFileW(tmp);
            return FALSE;
        }
    }
    DWORD a = GetFileAttributesW(pszPath);
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(tmp);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!MoveFileExW(tmp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD err = GetLastError();
        DeleteFileW(tmp);
        SetLastError(err);
        return FALSE;
    }
    return TRUE;
}

CORVELL_API BOOL GetFileFileTime(const wchar_t *pszPath, FILETIME *pft1, FILETIME *pft2)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!pszPath || !GetFileAttributesExW(pszPath, GetFileExInfoStandard, &d)) return FALSE;
    if (pft1) *pft1 = d.ftLastWriteTime;
    if (pft2) *pft2 = d.ftLastAccessTime;
    return TRUE;
}

CORVELL_API BOOL SetFileFileTime(const wchar_t *pszPath, const FILETIME *pft1, const FILETIME *pft2)
{
    if (!pszPath) return FALSE;
    ScopedHandle f(CreateFileW(pszPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return f.ok() && SetFileTime(f.get(), nullptr, pft2, pft1);
}

CORVELL_API ULONGLONG GetFileLen(const wchar_t *pszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!pszPath || !GetFileAttributesExW(pszPath, GetFileExInfoStandard, &d)) return 0;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    return (ULONGLONG(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

CORVELL_API BOOL EqualFile(const wchar_t *pszPath1, const wchar_t *pszPath2)
{
    if (!pszPath1 || !pszPath2) return FALSE;
    ScopedHandle a(CreateFileW(pszPath1, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    ScopedHandle b(CreateFileW(pszPath2, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!a.ok() || !b.ok()) return FALSE;
    LARGE_INTEGER sa, sb;
    if (!GetFileSizeEx(a.get(), &sa) || !GetFileSizeEx(b.get(), &sb) || sa.QuadPart != sb.QuadPart) return FALSE;
    std::vector<uint8_t> ba(1 << 16), bb(1 << 16);
    LONGLONG left = sa.QuadPart;
    while (left > 0) {
        DWORD chunk = DWORD(std::min<LONGLONG>(left, LONGLONG(ba.size())));
        if (!ReadAll(a.get(), ba.data(), chunk) || !ReadAll(b.get(), bb.data(), chunk)) return FALSE;
        if (memcmp(ba.data(), bb.data(), chunk)) return FALSE;
        left -= chunk;
    }
    return TRUE;
}

CORVELL_API BOOL DeleteAllFilesUnderDir(const wchar_t *pszFolder)
{
    if (!pszFolder || CheckFileExistence(pszFolder) != 2) return FALSE;
    return RemoveTree(pszFolder);
}

CORVELL_API BOOL RecursiveCopy(const wchar_t *pszSrc, const wchar_t *pszDst, BOOL bOverwrite)
{
    if (!pszSrc || !pszDst || CheckFileExistence(pszSrc) != 2) return FALSE;
    return CopyTree(pszSrc, pszDst, bOverwrite);
}

CORVELL_API BOOL GetFileSizeUnderDir(const wchar_t *pszFolder, double *pdMB, int *pnFiles)
{
    if (pdMB) *pdMB = 0;
    if (pnFiles) *pnFiles = 0;
    if (!pszFolder || CheckFileExistence(pszFolder) != 2) return FALSE;
    ULONGLONG bytes = 0;
    int files = 0;
    bool ok = SumUnder(pszFolder, bytes, files);
    if (pdMB) *pdMB = double(bytes) / 1048576.0;
    if (pnFiles) *pnFiles = files;
    return ok;
}

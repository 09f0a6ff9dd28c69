// File times of the album commands as plain numbers (100 ns steps since 1601).
#pragma once
#include <windows.h>

inline ULONGLONG FileTimeValue(const FILETIME &t) { return ULONGLONG(t.dwHighDateTime) << 32 | t.dwLowDateTime; }

// The last write time of a file or folder; false when it cannot be read.
inline bool GetWriteTime(const wchar_t *path, ULONGLONG *written, WIN32_FILE_ATTRIBUTE_DATA *data = nullptr)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &d)) return false;
    *written = FileTimeValue(d.ftLastWriteTime);
    if (data) *data = d;
    return true;
}

// A write time that lies far enough back for what was read of the file now to be kept while
// the time stays: a change within the file system's time step after this moment would leave
// the time as it is. Two seconds, coarser than any file system's step.
inline bool IsSettledWriteTime(ULONGLONG written)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG n = FileTimeValue(now);
    return written <= n && n - written >= 2 * 10000000ULL;
}

#include "construction/delivery_out/common/cals_file.h"
#include <windows.h>
#include <cstring>

namespace {

bool IsSqliteFile(const wchar_t *path)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    char head[16] = {};
    DWORD got = 0;
    ReadFile(h, head, sizeof head, &got, nullptr);
    CloseHandle(h);
    // An empty file is what the bridge makes of a new database before its first table.
    return got == 0 || (got == sizeof head && memcmp(head, "SQLite format 3", 16) == 0);
}

} // namespace

CalsFile ProbeCalsFile(const wchar_t *pszPath)
{
    if (!pszPath || !*pszPath) return CalsFile::Missing;
    DWORD attr = GetFileAttributesW(pszPath);
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return CalsFile::Missing;
    return IsSqliteFile(pszPath) ? CalsFile::Database : CalsFile::Foreign;
}

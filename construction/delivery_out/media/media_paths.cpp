/*
 * Tells whether a path is missing, a file or a folder. A path whose attributes cannot be read gets
 * a second look only if it ends in a backslash.
 */
#include "construction/delivery_out/media/media_paths.h"
#include <windows.h>
#include <cwchar>
#include <string>

namespace {

// An empty card or floppy drive must not stop the delivery with a system box.
DWORD QuietAttributes(const wchar_t *path)
{
    // The error mode belongs to the whole process, so the old one is put back at once.
    UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    DWORD a = GetFileAttributesW(path);
    SetErrorMode(old);
    return a;
}

int KindOfAttributes(DWORD a)
{
    if (a == INVALID_FILE_ATTRIBUTES) return kPathMissing;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? kPathFolder : kPathFile;
}

} // namespace

int GetPathKind(const wchar_t *pszPath)
{
    if (!pszPath) return kPathMissing;
    int kind = KindOfAttributes(QuietAttributes(pszPath));
    if (kind != kPathMissing) return kind;
    size_t n = wcslen(pszPath);
    if (n < 2) return kPathMissing;
    if (IS_HIGH_SURROGATE(pszPath[n - 2])) return kPathMissing;
    if (pszPath[n - 1] != L'\\') return kPathMissing;
    // The root of an empty card reader, say E:\, has no readable attributes but still counts as a
    // folder.
    if (n == 3 && pszPath[1] == L':') {
        UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        UINT type = GetDriveTypeW(pszPath);
        SetErrorMode(old);
        return type == DRIVE_UNKNOWN ? kPathMissing : kPathFolder;
    }
    if (n - 1 >= MAX_PATH) return kPathMissing;
    std::wstring trimmed(pszPath, n - 1);
    return KindOfAttributes(QuietAttributes(trimmed.c_str()));
}

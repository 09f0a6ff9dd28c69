// Path strings: joining, name and extension parts, long and short forms, unique names.
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// Both slashes count as separators; a drive's colon does not, so "C:a.txt" is one name to the
// functions below.
bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

// Copies a string into a buffer of MAX_PATH characters, or leaves the buffer alone and returns
// false. With MAX_PATH at 260, 259 characters and the terminator fit. The move form allows source
// and target to be the same buffer.
bool CopyBounded(wchar_t *dst, const wchar_t *src)
{
    size_t n = wcslen(src);
    if (n >= MAX_PATH) return false;
    wmemmove(dst, src, n + 1);
    return true;
}

} // namespace

// Joins in place with exactly one backslash, however many separators the two sides bring: "C:\a\"
// and "\b.txt" give "C:\a\b.txt". The buffer must hold MAX_PATH characters.
CORVELL_API BOOL CatPath(wchar_t *pszPath, const wchar_t *pszName)
{
    if (!pszPath || !pszName) return FALSE;
    size_t n = wcslen(pszPath);
    while (n > 0 && IsSep(pszPath[n - 1])) --n;
    while (IsSep(*pszName)) ++pszName;
    size_t m = wcslen(pszName);
    // Tested before anything is written, so a refused join leaves the path as it was. Lengths 250
    // and 8 make 259 and fit; 250 and 9 do not.
    if (n + 1 + m >= MAX_PATH) return FALSE;
    pszPath[n] = L'\\';
    wmemcpy(pszPath + n + 1, pszName, m + 1);
    return TRUE;
}

// The result points into the caller's string and lives as long as it does. A path that ends in a
// separator gives the empty string at its end. The path must not be null.
CORVELL_API wchar_t *GetFileName(const wchar_t *pszPath)
{
    const wchar_t *name = pszPath;
    for (const wchar_t *p = pszPath; *p; ++p)
        if (IsSep(*p)) name = p + 1;
    return const_cast<wchar_t *>(name);
}

CORVELL_API wchar_t *GetFileExtension(const wchar_t *pszPath)
{
    const wchar_t *name = GetFileName(pszPath);
    // Searched in the name alone, so the dot in "v1.2\readme" is not taken for an extension.
    // Without a dot the result is the string's terminator, not null.
    const wchar_t *dot = wcsrchr(name, L'.');
    return const_cast<wchar_t *>(dot ? dot + 1 : name + wcslen(name));
}

// Works in place, with or without a leading dot in the new extension. Null or empty removes the
// old extension together with its dot.
CORVELL_API BOOL ChangeFileExtension(wchar_t *pszPath, const wchar_t *pszExt)
{
    if (!pszPath) return FALSE;
    if (!pszExt) pszExt = L"";
    if (*pszExt == L'.') ++pszExt;
    wchar_t *name = GetFileName(pszPath);
    wchar_t *dot = wcsrchr(name, L'.');
    // Counted from the start of the path, folder included: "C:\a\pic.bmp" has a stem of 8, and
    // "jpg" then ends at 12.
    size_t stem = size_t((dot ? dot : name + wcslen(name)) - pszPath);
    size_t m = wcslen(pszExt);
    if (m == 0) {
        pszPath[stem] = 0;
        return TRUE;
    }
    if (stem + 1 + m >= MAX_PATH) return FALSE;
    pszPath[stem] = L'.';
    wmemcpy(pszPath + stem + 1, pszExt, m + 1);
    return TRUE;
}

// Gives 0 for nothing there, 1 for a file and 2 for a folder. Any failure to read the attributes
// also counts as 0.
CORVELL_API int CheckFileExistence(const wchar_t *pszPath)
{
    if (!pszPath || !*pszPath) return 0;
    DWORD a = GetFileAttributesW(pszPath);
    if (a == INVALID_FILE_ATTRIBUTES) return 0;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}

CORVELL_API BOOL GetLongPath(const wchar_t *pszPath, wchar_t *pszOut)
{
    if (!pszPath || !pszOut) return FALSE;
    wchar_t buf[MAX_PATH];
    DWORD n = GetLongPathNameW(pszPath, buf, MAX_PATH);
    // A result of MAX_PATH or more is the room needed, not a length written. On either failure the
    // path is passed on as given, so a file that does not exist still yields TRUE.
    if (n == 0 || n >= MAX_PATH) return CopyBounded(pszOut, pszPath);
    wmemcpy(pszOut, buf, n + 1);
    return TRUE;
}

CORVELL_API BOOL GetShortPath(const wchar_t *pszPath, wchar_t *pszOut)
{
    if (!pszPath || !pszOut) return FALSE;
    // A local buffer lets the caller pass the same string as input and output.
    wchar_t buf[MAX_PATH];
    DWORD n = GetShortPathNameW(pszPath, buf, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return CopyBounded(pszOut, pszPath);
    wmemcpy(pszOut, buf, n + 1);
    return TRUE;
}

CORVELL_API BOOL GetCurrentDirectoryShortPath(wchar_t *pszOut)
{
    if (!pszOut) return FALSE;
    wchar_t cur[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, cur);
    if (n == 0 || n >= MAX_PATH) return FALSE;
    return GetShortPath(cur, pszOut);
}

// Keeps a free name as it is, and otherwise numbers it from 2: "pic.jpg" becomes "pic(2).jpg". The
// string is changed only on success, and no file is created.
CORVELL_API BOOL GetUniqueFileName(wchar_t *pszPath)
{
    if (!pszPath) return FALSE;
    if (CheckFileExistence(pszPath) == 0) return TRUE;
    wchar_t *name = GetFileName(pszPath);
    wchar_t *dot = wcsrchr(name, L'.');
    // A leading dot (".profile") is a name, not an extension.
    if (dot == name) dot = nullptr;
    std::wstring stem(pszPath, size_t((dot ? dot : name + wcslen(name)) - pszPath));
    std::wstring ext = dot ? std::wstring(dot) : std::wstring();
    for (int i = 2; i < 100000; ++i) {
        std::wstring cand = stem + L"(" + std::to_wstring(i) + L")" + ext;
        // Higher numbers are never shorter, so there is no point in trying on.
        if (cand.size() >= MAX_PATH) return FALSE;
        if (CheckFileExistence(cand.c_str()) == 0) {
            wmemcpy(pszPath, cand.c_str(), cand.size() + 1);
            return TRUE;
        }
    }
    return FALSE;
}

CORVELL_API BOOL CreateTolvarTempFileName(const wchar_t *pszFolder, wchar_t *pszOut)
{
    if (!pszFolder || !pszOut) return FALSE;
    static LONG s_counter = 0;
    DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (int tries = 0; tries < 0x10000; ++tries) {
        wchar_t name[16];
        // The seed stays fixed while the shared counter rises, so successive tries differ. Only 16
        // bits are kept, to fill the four hex digits of the name.
        DWORD v = (seed + DWORD(InterlockedIncrement(&s_counter))) & 0xFFFF;
        swprintf(name, 16, L"tmp%04X.tmp", unsigned(v));
        wchar_t cand[MAX_PATH];
        if (!CopyBounded(cand, pszFolder) || !CatPath(cand, name)) return FALSE;
        if (CheckFileExistence(cand) == 0) {
            wmemcpy(pszOut, cand, wcslen(cand) + 1);
            return TRUE;
        }
    }
    return FALSE;
}

CORVELL_API DWORD MyGetTempPath(wchar_t *pszOut)
{
    if (!pszOut) return 0;
    wchar_t buf[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, buf);
    // The buffer has one character more than the caller's is taken to have, so the length is
    // checked against MAX_PATH before copying.
    if (n == 0 || n >= MAX_PATH) return 0;
    wmemcpy(pszOut, buf, n + 1);
    return n;
}

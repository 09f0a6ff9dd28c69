// Small text and file helpers: UTF-16 files, searching, file-name tests, size texts, the user.
#include "platform/Corvell/corvell.h"
#include <cwchar>

CORVELL_API BOOL SaveUnicodeFile(const wchar_t *pszPath, const void *pText, DWORD cb, const FILETIME *pft1, const FILETIME *pft2)
{
    // cb counts bytes, not characters. The upper limit keeps cb + 2 within a DWORD for the
    // SaveFile call. A null pText is accepted with cb 0 and gives a file holding just the two mark
    // bytes.
    if (!pszPath || (!pText && cb) || cb > 0xFFFFFFF0u) return FALSE;
    std::vector<uint8_t> data(size_t(cb) + 2);
    data[0] = 0xFF;
    data[1] = 0xFE;
    if (cb) memcpy(data.data() + 2, pText, cb);
    return SaveFile(pszPath, data.data(), DWORD(data.size()), pft1, pft2);
}

CORVELL_API BOOL GetFileLastWriteTime(const wchar_t *pszPath, FILETIME *pft)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!pszPath || !pft || !GetFileAttributesExW(pszPath, GetFileExInfoStandard, &d)) return FALSE;
    *pft = d.ftLastWriteTime;
    return TRUE;
}

CORVELL_API wchar_t *IsStrStr(const wchar_t *pszText, const wchar_t *pszTerm)
{
    // An empty term finds nothing here, whereas wcsstr would match it at the start.
    if (!pszText || !pszTerm || !*pszTerm) return nullptr;
    // The lengths of -1 mean null-terminated strings, and the final TRUE ignores case by ordinal
    // rules, whatever the user's locale. The result points into pszText and lives no longer than
    // that text.
    int at = FindStringOrdinal(FIND_FROMSTART, pszText, -1, pszTerm, -1, TRUE);
    return at < 0 ? nullptr : const_cast<wchar_t *>(pszText + at);
}

CORVELL_API BOOL IsStrStrEx(const wchar_t *pszText, const wchar_t *pszTerm) { return IsStrStr(pszText, pszTerm) != nullptr; }

CORVELL_API BOOL IsValidFileName(const wchar_t *pszName)
{
    if (!pszName || !*pszName) return FALSE;
    if (!wcscmp(pszName, L".") || !wcscmp(pszName, L"..")) return FALSE;
    if (wcslen(pszName) >= MAX_PATH) return FALSE;
    // Tests a single name, not a path, so separators and the colon fail. Comma and semicolon are
    // refused too, although Windows itself allows them.
    for (const wchar_t *p = pszName; *p; ++p)
        if (*p < 0x20 || wcschr(L"\\/:,;*?\"<>|", *p)) return FALSE;
    return TRUE;
}

// Removes unpaired surrogates in place and keeps whole pairs: 'A', 0xD83D, 'B' becomes "AB". The
// write position never passes the read position, so no unread character is overwritten.
CORVELL_API void MakeCertainOfDBCS(wchar_t *pszText)
{
    if (!pszText) return;
    wchar_t *out = pszText;
    for (const wchar_t *p = pszText; *p; ++p) {
        const bool high = *p >= 0xD800 && *p <= 0xDBFF, low = *p >= 0xDC00 && *p <= 0xDFFF;
        if (high && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            *out++ = *p++;
            *out++ = *p;
            continue;
        }
        if (high || low) continue;
        *out++ = *p;
    }
    *out = 0;
}

CORVELL_API BOOL GetByteSizeString(double dMB, wchar_t *pszOut)
{
    if (!pszOut) return FALSE;
    if (dMB < 0) dMB = 0;
    // The caller's buffer must hold 64 characters. 1536 gives "1.50 GB" and 0.5 gives "512 KB".
    if (dMB >= 1024.0)
        swprintf(pszOut, 64, L"%.2f GB", dMB / 1024.0);
    else if (dMB >= 1.0)
        swprintf(pszOut, 64, L"%.2f MB", dMB);
    else
        swprintf(pszOut, 64, L"%.0f KB", dMB * 1024.0);
    return TRUE;
}

CORVELL_API BOOL IsRestrictedUser(void)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    for (DWORD rid : {DWORD(DOMAIN_ALIAS_RID_ADMINS), DWORD(DOMAIN_ALIAS_RID_POWER_USERS)}) {
        PSID group = nullptr;
        if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, rid, 0, 0, 0, 0, 0, 0, &group)) continue;
        BOOL member = FALSE;
        // The null token means the caller's own. A group that is present but not enabled does not
        // count, so an administrator running without elevation is reported as restricted.
        BOOL ok = CheckTokenMembership(nullptr, group, &member);
        FreeSid(group);
        if (ok && member) return FALSE;
    }
    return TRUE;
}

CORVELL_API BOOL IsWow64(void)
{
    BOOL wow = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow) && wow;
}

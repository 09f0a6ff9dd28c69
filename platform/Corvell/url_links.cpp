/*
 * Reads and writes Internet-shortcut files and recognises those that point inside the album.
 * Reading goes through the Windows profile functions, and the local test builds on that result;
 * writing composes the whole text in memory first.
 */
#include "platform/Corvell/url_links.h"
#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kLocalPrefix[] = L"file:";
constexpr int kLocalPrefixLen = 5;

bool IsRelativePath(const wchar_t *p)
{
    // Refuses an empty path, a leading separator and a drive letter.
    if (!*p || *p == L'\\' || *p == L'/') return false;
    if (iswalpha(p[0]) && p[1] == L':') return false;
    return true;
}

} // namespace

CORVELL_API BOOL GetUrlFromUrlLinkFile(const wchar_t *pszPath, wchar_t *pszUrl)
{
    if (!pszUrl) return FALSE;
    pszUrl[0] = 0;
    if (!pszPath || CheckFileExistence(pszPath) != 1) return FALSE;
    // A longer URL is cut to MAX_PATH - 1 characters. Without a full path, Windows would look for
    // the file in its own directory.
    GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", pszUrl, MAX_PATH, pszPath);
    return pszUrl[0] != 0;
}

CORVELL_API BOOL IsLocalUrlLinkFile(const wchar_t *pszPath, wchar_t *pszTarget)
{
    wchar_t url[MAX_PATH];
    if (pszTarget) pszTarget[0] = 0;
    if (!GetUrlFromUrlLinkFile(pszPath, url)) return FALSE;
    if (_wcsnicmp(url, kLocalPrefix, kLocalPrefixLen) != 0 || !IsRelativePath(url + kLocalPrefixLen)) return FALSE;
    if (pszTarget) wcscpy(pszTarget, url);
    return TRUE;
}

CORVELL_API BOOL CreateUrlLinkFile(const wchar_t *pszPath, const wchar_t *pszUrl)
{
    if (!pszPath || !pszPath[0] || !pszUrl || !pszUrl[0]) return FALSE;
    // A shortcut is an 8-bit settings file of the system code page, as other programs write it.
    const int n = WideCharToMultiByte(CP_ACP, 0, pszUrl, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return FALSE;
    // n includes the terminator, which the string supplies itself.
    std::string url(size_t(n - 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, pszUrl, -1, url.data(), n, nullptr, nullptr);
    const std::string text = "[InternetShortcut]\r\nURL=" + url + "\r\n";
    HANDLE h = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    DWORD written = 0;
    const BOOL ok = WriteFile(h, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(h);
    // A partly written file is removed; left in place, it would make CREATE_NEW refuse the next
    // attempt.
    if (!ok) DeleteFileW(pszPath);
    return ok;
}

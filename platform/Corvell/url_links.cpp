#include "platform/Corvell/url_links.h"
#include <cwctype>

namespace {

constexpr wchar_t kLocalPrefix[] = L"file:";
constexpr int kLocalPrefixLen = 5;

bool IsRelativePath(const wchar_t *p)
{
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

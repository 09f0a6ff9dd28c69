#include "construction/records/fileutil_paths.h"
#include <windows.h>

std::wstring ExeFolder()
{
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameW(nullptr, buf, DWORD(std::size(buf)));
    std::wstring path(buf, n);
    size_t cut = path.find_last_of(L'\\');
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring TempFolder()
{
    wchar_t buf[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(256, buf);
    std::wstring path(buf, n < 256 ? n : 0);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

static void FoldBackslashes(std::wstring &s)
{
    // From the second character on, so that a network path keeps its leading pair.
    for (size_t i = 1; i + 1 < s.size();) {
        if (IS_HIGH_SURROGATE(s[i]) && IS_LOW_SURROGATE(s[i + 1])) { i += 2; continue; }
        if (s[i] == L'\\' && s[i + 1] == L'\\') s.erase(i, 1);
        ++i;
    }
}

void AppendPathPart(wchar_t *path, size_t capacity, const wchar_t *part)
{
    if (!path || capacity == 0) return;
    std::wstring s = path;
    s += L'\\';
    if (part) s += part;
    FoldBackslashes(s);
    size_t n = std::min(s.size(), capacity - 1);
    std::copy_n(s.data(), n, path);
    path[n] = 0;
}

std::wstring JoinPath(const std::wstring &folder, const std::wstring &part)
{
    std::wstring s = folder + L'\\' + part;
    FoldBackslashes(s);
    return s;
}

bool PathIsFile(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FileNameSafeText(const std::wstring &text)
{
    std::wstring out = text;
    for (wchar_t &c : out)
        if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c)) c = L'_';
    return out;
}

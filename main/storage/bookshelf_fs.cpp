#include "main/storage/bookshelf_fs.h"

namespace bksfs {

std::wstring Join(const std::wstring &dir, const std::wstring &name)
{
    if (dir.empty()) return name;
    std::wstring r = dir;
    while (!r.empty() && (r.back() == L'\\' || r.back() == L'/')) r.pop_back();
    size_t s = 0;
    while (s < name.size() && (name[s] == L'\\' || name[s] == L'/')) ++s;
    return r + L"\\" + name.substr(s);
}

std::wstring Parent(const std::wstring &path)
{
    std::wstring p = path;
    while (!p.empty() && p.back() == L'\\') p.pop_back();
    size_t k = p.find_last_of(L"\\/");
    return k == std::wstring::npos ? std::wstring() : p.substr(0, k);
}

std::wstring LastName(const std::wstring &path)
{
    std::wstring p = path;
    while (!p.empty() && p.back() == L'\\') p.pop_back();
    size_t k = p.find_last_of(L"\\/");
    return k == std::wstring::npos ? p : p.substr(k + 1);
}

bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDir(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool SameText(const std::wstring &a, const std::wstring &b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

std::vector<Entry> List(const std::wstring &dir, const wchar_t *pattern)
{
    std::vector<Entry> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Join(dir, pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        out.push_back({fd.cFileName, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

bool Move(const std::wstring &from, const std::wstring &to)
{
    DWORD a = GetFileAttributesW(from.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(from.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    return MoveFileW(from.c_str(), to.c_str()) != 0;
}

void Copy(wchar_t *dst, size_t chars, const std::wstring &src)
{
    if (!chars) return;
    size_t n = std::min(src.size(), chars - 1);
    wmemcpy(dst, src.c_str(), n);
    dst[n] = 0;
}

} // namespace bksfs

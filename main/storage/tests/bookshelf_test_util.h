// Fixtures of the bookshelf and shared-folder tests: a scratch folder per test and helpers
// that build folder trees from short lists.
#pragma once
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "shared/testing/scratch.h"

namespace bkstest {

inline std::wstring NewDir(const wchar_t *name)
{
    static int counter;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"orvbks_" + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                       std::to_wstring(++counter);
    // Wine gives the first process of a session the same id every time: a run that was killed
    // leaves folders of this very name behind, whose files would leak into this test.
    testing_util::RemoveTree(dir);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

inline std::wstring Join(const std::wstring &a, const std::wstring &b) { return a + L"\\" + b; }

inline bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline bool IsDir(const std::wstring &p)
{
    DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

inline void MakeDir(const std::wstring &p) { CreateDirectoryW(p.c_str(), nullptr); }

inline void WriteText(const std::wstring &path, const std::string &bytes) { testing_util::WriteString(path, bytes); }
inline std::string ReadAll(const std::wstring &path) { return testing_util::ReadString(path); }

// An empty UTF-16 INI file, so that the system's profile writes keep it UTF-16.
inline void WriteEmptyIni(const std::wstring &path) { WriteText(path, std::string("\xFF\xFE", 2)); }

inline std::vector<std::wstring> Sorted(std::vector<std::wstring> v)
{
    std::sort(v.begin(), v.end(), [](const std::wstring &a, const std::wstring &b) {
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    });
    return v;
}

// Names directly in `dir` (folders end in "\"), sorted ignoring case.
inline std::vector<std::wstring> Listing(const std::wstring &dir)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) n += L"\\";
        out.push_back(n);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return Sorted(out);
}

// Builds entries from names: a trailing "\" makes a folder, anything else an empty file.
inline void Populate(const std::wstring &dir, const std::vector<std::wstring> &names)
{
    for (const std::wstring &n : names) {
        if (!n.empty() && n.back() == L'\\')
            MakeDir(Join(dir, n.substr(0, n.size() - 1)));
        else
            WriteText(Join(dir, n), "x");
    }
}

using testing_util::RemoveTree;

} // namespace bkstest

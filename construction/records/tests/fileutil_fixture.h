// Small helpers of the records tests: the repository seen from Wine, and scratch folders.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include <cstdint>
#include "shared/testing/scratch.h"

inline std::wstring WinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

inline std::wstring SourcePath(const wchar_t *rel) { return WinPath(ORV_SOURCE_DIR) + L"\\" + rel; }

inline std::wstring TestExeFolder()
{
    wchar_t buf[MAX_PATH];
    GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring s = buf;
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

inline void WriteBytes(const std::wstring &path, const std::string &bytes) { testing_util::WriteString(path, bytes); }
inline std::string ReadBytes(const std::wstring &path) { return testing_util::ReadString(path); }
inline std::string Utf16Bytes(const std::wstring &text, bool bom = true) { return testing_util::Utf16String(text, bom); }
using testing_util::ScratchDir;
using testing_util::RemoveTree;

// Wine stores non-ASCII file names only when the host locale it runs under exists.
inline bool JapaneseFileNamesWork()
{
    ScratchDir dir(L"namecheck");
    WriteBytes(dir / L"工種.txt", "x");
    return ReadBytes(dir / L"工種.txt") == "x";
}

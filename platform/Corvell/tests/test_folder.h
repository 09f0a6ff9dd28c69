// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once
#include "platform/Corvell/corvell.h"
#include <string>

struct TestFolder {
    std::wstring path;
    TestFolder()
    {
        wchar_t tmp[MAX_PATH];
        MyGetTempPath(tmp);
        wchar_t name[64];
        static int n = 0;
        swprintf(name, 64, L"corvell_test_%lu_%d", GetCurrentProcessId(), ++n);
        path = std::wstring(tmp) + name;
        DeleteAllFilesUnderDir(path.c_str());
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~TestFolder() { DeleteAllFilesUnderDir(path.c_str()); }
    std::wstring operator/(const std::wstring &name) const { return path + L"\\" + name; }
};

inline bool WriteBytes(const std::wstring &path, const std::string &bytes)
{
    return SaveFile(path.c_str(), bytes.data(), DWORD(bytes.size()), nullptr, nullptr) != FALSE;
}

// A file's bytes ("" when it cannot be read).
inline std::string ReadBytes(const std::wstring &path)
{
    DWORD len = 0;
    void *p = LoadFile(path.c_str(), &len);
    std::string s(static_cast<const char *>(p), p ? len : 0);
    FreePtr(&p);
    return s;
}

// A picture of the fixtures the build makes beside the test program.
inline std::wstring PictureFixture(const wchar_t *name)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\" + name;
}

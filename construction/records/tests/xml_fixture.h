// Scratch folders and file bytes for the tests of the XML helpers and "VURUD.XML".
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

namespace xmltest {

inline void WriteBytes(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
}

inline std::string ReadBytes(const std::wstring &path)
{
    std::string out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) out.append(buf, n);
    CloseHandle(h);
    return out;
}

// UTF-16 LE bytes, with FF FE unless `bom` is false.
inline std::string Utf16Bytes(const std::wstring &text, bool bom = true)
{
    std::string s = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (wchar_t c : text) {
        s += char(c & 0xFF);
        s += char(c >> 8);
    }
    return s;
}

// A fresh folder under the temporary folder, removed with everything in it afterwards.
struct ScratchDir {
    std::wstring path;
    explicit ScratchDir(const wchar_t *name)
    {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        path = std::wstring(tmp) + L"orvxml_" + name;
        Remove(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~ScratchDir() { Remove(path); }
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
    static void Remove(const std::wstring &dir)
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::wstring n = fd.cFileName;
                if (n == L"." || n == L"..") continue;
                std::wstring p = dir + L"\\" + n;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(p);
                else {
                    SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(p.c_str());
                }
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryW(dir.c_str());
    }
};

} // namespace xmltest

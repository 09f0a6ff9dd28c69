// Small helpers of the records tests: the repository seen from Wine, and scratch folders.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include <cstdint>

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

inline std::string Utf16Bytes(const std::wstring &text, bool bom = true)
{
    std::string s = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (wchar_t c : text) { s += char(c & 0xFF); s += char(c >> 8); }
    return s;
}

// A fresh, empty scratch folder under the temporary folder; removed by the destructor.
struct ScratchDir {
    std::wstring path;
    explicit ScratchDir(const wchar_t *name)
    {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        path = std::wstring(tmp) + L"orvrec_" + name;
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
                else { SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL); DeleteFileW(p.c_str()); }
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryW(dir.c_str());
    }
};

// Wine stores non-ASCII file names only when the host locale it runs under exists.
inline bool JapaneseFileNamesWork()
{
    ScratchDir dir(L"namecheck");
    WriteBytes(dir / L"工種.txt", "x");
    return ReadBytes(dir / L"工種.txt") == "x";
}

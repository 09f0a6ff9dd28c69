// Test fixtures shared by every test executable: scratch folders and whole-file access.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_util {

// Removes a folder with everything in it, read-only files included.
inline void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring n = fd.cFileName;
            if (n == L"." || n == L"..") continue;
            std::wstring p = dir + L"\\" + n;
            SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
            else DeleteFileW(p.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

// A fresh, empty folder under the temporary folder, unique within the run; removed with
// everything in it by the destructor.
struct ScratchDir {
    std::wstring path;
    explicit ScratchDir(const wchar_t *name)
    {
        static int counter;
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        path = std::wstring(tmp) + L"orv_" + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter);
        RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~ScratchDir() { RemoveTree(path); }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
};

// A fresh, empty folder outside every temporary folder, unique within the run: pictures taken in
// from a temporary folder move into the album, those from here are copied and stay. Removed with
// everything in it by the destructor.
struct OutsideTempDir {
    std::wstring path;
    explicit OutsideTempDir(const wchar_t *name)
    {
        static int counter;
        path = std::wstring(L"C:\\orv_") + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter);
        RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~OutsideTempDir() { RemoveTree(path); }
    OutsideTempDir(const OutsideTempDir &) = delete;
    OutsideTempDir &operator=(const OutsideTempDir &) = delete;
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
};

inline std::vector<uint8_t> ReadBytes(const std::wstring &path)
{
    std::vector<uint8_t> out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    out.resize(size_t(size.QuadPart));
    DWORD got = 0;
    if (!out.empty()) ReadFile(h, out.data(), DWORD(out.size()), &got, nullptr);
    out.resize(got);
    CloseHandle(h);
    return out;
}

inline bool WriteBytes(const std::wstring &path, const void *data, size_t size)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    BOOL ok = size ? WriteFile(h, data, DWORD(size), &done, nullptr) : TRUE;
    CloseHandle(h);
    return ok && done == size;
}

inline bool WriteBytes(const std::wstring &path, const std::vector<uint8_t> &bytes)
{
    return WriteBytes(path, bytes.data(), bytes.size());
}

// UTF-16LE bytes of a text, with the byte-order mark first unless asked otherwise.
inline std::vector<uint8_t> Utf16Bytes(const std::wstring &text, bool bom = true)
{
    std::vector<uint8_t> out;
    if (bom) out = {0xFF, 0xFE};
    for (wchar_t c : text) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

// The same, for tests that keep file contents in a std::string.
inline std::string ReadString(const std::wstring &path)
{
    std::vector<uint8_t> b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

inline bool WriteString(const std::wstring &path, const std::string &bytes)
{
    return WriteBytes(path, bytes.data(), bytes.size());
}

inline std::string Utf16String(const std::wstring &text, bool bom = true)
{
    std::vector<uint8_t> b = Utf16Bytes(text, bom);
    return std::string(b.begin(), b.end());
}

} // namespace testing_util

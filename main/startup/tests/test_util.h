// Small fixtures for the start-up tests: fresh folders and whole-file reads and writes.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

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

// A new empty folder under the system temporary folder, unique per call within a run
// (left-overs of an earlier run with the same process id are removed).
inline std::wstring MakeTestDir(const wchar_t *name)
{
    static int counter;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"orvst_" + name + L"_" + std::to_wstring(GetCurrentProcessId()) +
                       L"_" + std::to_wstring(++counter);
    RemoveTree(dir);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

inline std::vector<unsigned char> ReadBytes(const std::wstring &path)
{
    std::vector<unsigned char> out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    out.resize(size);
    if (size) ReadFile(h, out.data(), size, &got, nullptr);
    out.resize(got);
    CloseHandle(h);
    return out;
}

inline bool WriteBytes(const std::wstring &path, const void *data, size_t size)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    BOOL ok = WriteFile(h, data, DWORD(size), &done, nullptr);
    CloseHandle(h);
    return ok && done == size;
}

inline bool FileExists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whole UTF-16 file without a byte-order mark.
inline std::wstring ReadUtf16(const std::wstring &path)
{
    std::vector<unsigned char> b = ReadBytes(path);
    std::wstring s(b.size() / 2, L'\0');
    memcpy(s.data(), b.data(), s.size() * 2);
    return s;
}

#include <functional>

// Answers the next message box of this thread with `answer` (IDOK, IDYES, ...) once it is up,
// first calling `whileShown` so a test can look at the program's state behind the box.
struct BoxAnswerer {
    static inline int s_answer;
    static inline int s_seen;
    static inline std::function<void(HWND)> s_whileShown;
    UINT_PTR timer;
    explicit BoxAnswerer(int answer, std::function<void(HWND)> whileShown = {})
    {
        s_answer = answer;
        s_seen = 0;
        s_whileShown = std::move(whileShown);
        timer = SetTimer(nullptr, 0, 100, Tick);
    }
    ~BoxAnswerer() { KillTimer(nullptr, timer); }
    static BOOL CALLBACK FindBox(HWND hwnd, LPARAM out)
    {
        wchar_t cls[16];
        if (GetClassNameW(hwnd, cls, 16) && !wcscmp(cls, L"#32770") && IsWindowVisible(hwnd)) {
            *reinterpret_cast<HWND *>(out) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindBox, LPARAM(&box));
        if (!box) return;
        ++s_seen;
        if (s_whileShown) s_whileShown(box);
        PostMessageW(box, WM_COMMAND, WPARAM(s_answer), 0);
    }
};

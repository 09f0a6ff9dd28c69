// Small fixtures for the start-up tests: fresh folders and whole-file reads and writes.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "shared/testing/scratch.h"

using testing_util::RemoveTree;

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


using testing_util::ReadBytes;
using testing_util::WriteBytes;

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
        // A command that gives up sends the user back to the project list; it ends there.
        const bool projectList = GetDlgItem(box, 14800) && GetDlgItem(box, 14806);
        PostMessageW(box, WM_COMMAND, WPARAM(projectList ? 14806 : s_answer), 0);
    }
};

// Text for the standard output or error stream of a program: a console gets it as text; a
// pipe, a file or a terminal that Wine hands through gets it as UTF-8, so that Japanese reads
// the same in a log as on the screen, whatever the system code page.
#pragma once
#include <windows.h>
#include <string>

inline std::string Utf8Of(const wchar_t *text, size_t n)
{
    std::string bytes;
    if (!n) return bytes;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(n), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return bytes;
    bytes.resize(size_t(size));
    WideCharToMultiByte(CP_UTF8, 0, text, int(n), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// `which` is STD_OUTPUT_HANDLE or STD_ERROR_HANDLE; false when there is no such stream or
// it takes nothing.
inline bool WriteStdText(DWORD which, const wchar_t *text, size_t n)
{
    HANDLE h = GetStdHandle(which);
    if (!h || h == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0, done = 0;
    if (GetConsoleMode(h, &mode)) return WriteConsoleW(h, text, DWORD(n), &done, nullptr) != 0;
    const std::string bytes = Utf8Of(text, n);
    return bytes.empty() || WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr) != 0;
}

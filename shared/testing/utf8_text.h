// UTF-8 forms of wide texts, for golden files and readable failure messages.
#pragma once
#include <windows.h>
#include <string>

namespace testing_util {

inline std::string Utf8Of(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

} // namespace testing_util

// Today's local date as the reports head their files with it.
#pragma once
#include <windows.h>
#include <cwchar>
#include <string>

namespace testing_util {

// "yyyy/mm/dd".
inline std::wstring TodayText()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t buf[16];
    swprintf(buf, 16, L"%04d/%02d/%02d", t.wYear, t.wMonth, t.wDay);
    return buf;
}

} // namespace testing_util

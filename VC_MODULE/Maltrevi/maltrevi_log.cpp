#include "maltrevi_log.h"
#include <windows.h>
#include <cstdio>

namespace maltrevi {

bool g_bLogOn = false;

std::wstring LogFilePath()
{
    // The user's temporary folder: the root of drive C: is not writable without rights.
    wchar_t dir[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, dir);
    std::wstring p = (n && n <= MAX_PATH) ? dir : L".\\";
    if (p.back() != L'\\') p += L'\\';
    return p + L"MALTREVI.log";
}

void WriteLog(int level, const wchar_t *function, const wchar_t *message)
{
    if (!g_bLogOn) return;
    std::wstring path = LogFilePath();
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa) && fa.nFileSizeLow > 10240)
        MoveFileExW(path.c_str(), (path + L".old").c_str(), MOVEFILE_REPLACE_EXISTING);
    FILE *f = _wfopen(path.c_str(), L"a, ccs=UTF-8");
    if (!f) return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t when[32];
    swprintf(when, 32, L"%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    fwprintf(f, L"%ls,%ls,%ls,% 4d,%ls\n", when, L"Maltrevi", function ? function : L"", level, message ? message : L"");
    fclose(f);
}

} // namespace maltrevi

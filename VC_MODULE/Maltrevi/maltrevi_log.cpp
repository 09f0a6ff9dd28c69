#include "maltrevi_log.h"
#include <windows.h>
#include <cstdio>
#include <cwchar>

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

void WriteLog(int level, const wchar_t *function, const wchar_t *message, int number)
{
    if (!g_bLogOn) return;
    std::wstring path = LogFilePath();
    SYSTEMTIME t;
    GetLocalTime(&t);
    // A full log is set aside under a name with the time, and a new one begun.
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa) && (fa.nFileSizeHigh || fa.nFileSizeLow > 10240)) {
        wchar_t stamp[32];
        swprintf(stamp, 32, L"%04d%02d%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
        MoveFileExW(path.c_str(), (path + L"_" + stamp).c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    wchar_t when[32];
    swprintf(when, 32, L"%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    const wchar_t *mark = level == 0 ? L"\u25B3" : level == 1 ? L"\u25CF" : level == 2 ? L"\u25CB" : L"\u2605";
    // The function text behind its last backslash, the message as far as a line holds it.
    std::wstring fn = function ? function : L"";
    if (size_t at = fn.find_last_of(L'\\'); at != std::wstring::npos) fn.erase(0, at + 1);
    if (fn.size() > 64) fn.resize(64);
    std::wstring text = message ? message : L"";
    if (text.size() > 448) text.resize(448);
    FILE *f = _wfopen(path.c_str(), L"a+, ccs=UTF-8");
    if (!f) return;
    fwprintf(f, L"%ls,%ls,%ls,% 4d,%ls\n", when, mark, fn.c_str(), number, text.c_str());
    fclose(f);
}

} // namespace maltrevi

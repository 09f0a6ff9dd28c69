/*
 * Reads and writes the hand-off settings through the Windows profile calls. Each access builds the
 * file's path anew and no value is kept in memory here.
 */
#include "construction/delivery_out/common/delivery_options.h"
#include <windows.h>

std::wstring TempFilePath(const wchar_t *name)
{
    wchar_t temp[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW returns 0 on failure and the needed size when the buffer is too small; both
    // fall back to the current folder.
    std::wstring path = (n && n <= MAX_PATH) ? temp : L".\\";
    if (path.back() != L'\\') path += L'\\';
    return path + name;
}

std::wstring OutputSettingsPath() { return TempFilePath(L"G_OUTPUTXML.dat"); }

int ReadOutputInt(const wchar_t *section, const wchar_t *key, int defaultValue)
{
    return int(GetPrivateProfileIntW(section, key, defaultValue, OutputSettingsPath().c_str()));
}

std::wstring ReadOutputText(const wchar_t *section, const wchar_t *key, const wchar_t *defaultValue)
{
    wchar_t buf[1024] = {};
    // A value longer than 1023 characters is cut.
    GetPrivateProfileStringW(section, key, defaultValue ? defaultValue : L"", buf, 1024, OutputSettingsPath().c_str());
    return buf;
}

bool WriteOutputText(const wchar_t *section, const wchar_t *key, const wchar_t *value)
{
    return WritePrivateProfileStringW(section, key, value, OutputSettingsPath().c_str()) != FALSE;
}

bool WriteOutputInt(const wchar_t *section, const wchar_t *key, long value)
{
    wchar_t text[24];
    swprintf(text, 24, L"%ld", value);
    return WriteOutputText(section, key, text);
}

/*
 * Hex-encodes the ANSI bytes of a computer name; ThisComputerId passes the system's name through
 * ComputerIdOf, and failure in either gives an empty id.
 */
#include "shared/computer_id/computer_id.h"
#include <windows.h>
#include <cwchar>

std::wstring ComputerIdOf(const std::wstring &computerName)
{
    char ansi[64] = "";
    // A name of more than 62 bytes fails here, giving an empty id instead of a cut one.
    if (!computerName.empty() &&
        !WideCharToMultiByte(CP_ACP, 0, computerName.c_str(), -1, ansi, int(sizeof ansi) - 1, nullptr, nullptr))
        return L"";
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring id;
    for (size_t i = 0; ansi[i] && i < 15; ++i) {
        // Unsigned, since a negative char such as 0x8d would index before kDigits.
        const unsigned char b = static_cast<unsigned char>(ansi[i]);
        id += kDigits[b >> 4];
        id += kDigits[b & 15];
    }
    return id;
}

std::wstring ThisComputerId()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &n)) return L"";
    return ComputerIdOf(name);
}

bool SameComputerId(const std::wstring &a, const std::wstring &b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

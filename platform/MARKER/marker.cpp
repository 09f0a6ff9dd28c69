// Product code and variant from the program folder's "MARKER.INI".
#include "platform/MARKER/marker.h"
#include <cwchar>
#include <cwctype>

namespace {

constexpr wchar_t kFile[] = L"MARKER.INI";
constexpr wchar_t kSection[] = L"Marker";

// `out` must hold MAX_PATH characters.
bool ProgramFolderFile(wchar_t *out)
{
    wchar_t exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // A path that was cut to fit returns the full buffer size, so n equal to MAX_PATH is a failure
    // too.
    if (n == 0 || n >= MAX_PATH) return false;
    wchar_t *slash = wcsrchr(exe, L'\\');
    if (!slash) return false;
    slash[1] = 0;
    // Using >= keeps one character for the terminator.
    if (wcslen(exe) + wcslen(kFile) >= MAX_PATH) return false;
    wcscpy(out, exe);
    wcscat(out, kFile);
    return true;
}

} // namespace

int ReadTolvarVar(const wchar_t *pszIniPath, wchar_t *pszPcode)
{
    if (!pszPcode) return MARKER_BAD_FILE;
    pszPcode[0] = 0;
    DWORD a = pszIniPath ? GetFileAttributesW(pszIniPath) : INVALID_FILE_ATTRIBUTES;
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return MARKER_NO_FILE;

    // One character more than fits, so that an over-long code is seen and refused, not cut.
    wchar_t code[MARKER_PCODE_CHARS + 1] = {};
    DWORD n = GetPrivateProfileStringW(kSection, L"ProductCode", L"", code, MARKER_PCODE_CHARS + 1, pszIniPath);
    wchar_t num[32] = {};
    GetPrivateProfileStringW(kSection, L"Variant", L"", num, 32, pszIniPath);
    // n leaves out the terminator: 63 characters pass, while 64 or more fill the longer buffer
    // with n = 64 and are refused.
    if (n == 0 || n >= MARKER_PCODE_CHARS) return MARKER_BAD_FILE;
    wchar_t *end = nullptr;
    long v = wcstol(num, &end, 10);
    while (end && iswspace(*end)) ++end;
    // The whole value must be a number: "3 " passes because trailing white space was skipped, "2x"
    // stops at the x and fails.
    if (!num[0] || !end || *end || v < 1 || v > 0x7FFFFFFF) return MARKER_BAD_FILE;
    // Copied only after both values pass, so a failure leaves pszPcode empty.
    wcscpy(pszPcode, code);
    return int(v);
}

int GetTolvarVar(wchar_t *pszPcode)
{
    if (pszPcode) pszPcode[0] = 0;
    wchar_t path[MAX_PATH];
    if (!ProgramFolderFile(path)) return MARKER_NO_FILE;
    return ReadTolvarVar(path, pszPcode);
}

// The spreadsheet program's version line, from its file's version resource.
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/cstring.h"
#include <vector>

using ClassLib::CString;

namespace {

struct EXCEL_VERSION_ROW {
    int major;
    const wchar_t *format;
};
constexpr EXCEL_VERSION_ROW kExcelVersions[] = {
    {8, L"Excel 97（%s）\r\n"},    {9, L"Excel 2000（%s）\r\n"},  {10, L"Excel 2002（%s）\r\n"},
    {11, L"Excel 2003（%s）\r\n"}, {12, L"Excel 2007（%s）\r\n"}, {14, L"Excel 2010（%s）\r\n"},
    {15, L"Excel 2013（%s）\r\n"}, {16, L"Excel 2016（%s）\r\n"},
};

bool ExcelProductVersion(std::wstring &out)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    wchar_t path[MAX_PATH + 1] = {};
    DWORD size = sizeof path - sizeof(wchar_t), type = 0;
    LONG rc = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(path), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || !path[0]) return false;
    DWORD dummy = 0;
    DWORD infoSize = GetFileVersionInfoSizeW(path, &dummy);
    if (!infoSize) return false;
    std::vector<BYTE> info(infoSize);
    if (!GetFileVersionInfoW(path, 0, infoSize, info.data())) return false;
    WORD *pairs = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&pairs), &len) || len < 4) return false;
    CString sub = CString::Formatted(L"\\StringFileInfo\\%04x%04x\\%s", pairs[0], pairs[1], L"ProductVersion");
    wchar_t *text = nullptr;
    if (!VerQueryValueW(info.data(), sub, reinterpret_cast<void **>(&text), &len) || !text) return false;
    out = text;
    return true;
}

} // namespace

std::wstring ExcelVersionLine(const std::wstring &productVersion)
{
    int major = _wtoi(productVersion.substr(0, 2).c_str());
    for (const EXCEL_VERSION_ROW &r : kExcelVersions)
        if (r.major == major) return CString::Formatted(r.format, productVersion.c_str()).str();
    return CString::Formatted(L"不明なバージョン（%s）\r\n", productVersion.c_str()).str();
}

std::wstring BuildExcelSection()
{
    std::wstring out = L"\r\nEXCELのバージョン ：　　";
    std::wstring version;
    if (!ExcelProductVersion(version)) return out + L"未インストール\r\n";
    return out + ExcelVersionLine(version);
}

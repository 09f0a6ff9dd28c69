// The OS section: system name, edition and bitness, version, default printer, host and user.
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/cstring.h"
#include <winsock2.h>
#include <vector>

using ClassLib::CString;

namespace {

struct NT_NAME_ROW {
    DWORD major, minorFrom, minorTo;
    const wchar_t *name;
};
constexpr NT_NAME_ROW kNtNames[] = {
    {5, 0, 0, L"Microsoft Windows 2000"},   {5, 1, 1, L"Microsoft Windows XP"},     {5, 2, 2, L"Microsoft Windows XP"},
    {5, 3, 0xFFFFFFFF, L"Microsoft Windows XP以降"}, {6, 0, 0, L"Microsoft Windows Vista"}, {6, 1, 1, L"Microsoft Windows 7"},
    {6, 2, 2, L"Microsoft Windows 8"},      {6, 3, 3, L"Microsoft Windows 8.1"},    {6, 4, 0xFFFFFFFF, L"Microsoft Windows 8.1以降"},
    {10, 0, 0, L"Microsoft Windows 10"},    {10, 1, 0xFFFFFFFF, L"Microsoft Windows 10以降"},
};

// Editions by product type; the minor-version bound tells " Professional" from " Pro" on major 6.
struct EDITION_ROW {
    DWORD major;
    DWORD productType;
    DWORD minorBelow; // the row applies when minor < minorBelow
    const wchar_t *edition;
};
constexpr DWORD kAnyMinor = 0xFFFFFFFF;
constexpr EDITION_ROW kEditions[] = {
    {6, 1, kAnyMinor, L" Ultimate"},  {6, 2, kAnyMinor, L" Home Basic"}, {6, 3, kAnyMinor, L" Home Premium"},
    {6, 4, kAnyMinor, L" Enterprise"}, {6, 6, kAnyMinor, L" Business"},  {6, 11, kAnyMinor, L" Starter"},
    {6, 48, 2, L" Professional"},      {6, 48, kAnyMinor, L" Pro"},      {6, 101, kAnyMinor, L""},
    {10, 4, kAnyMinor, L" Enterprise"}, {10, 48, kAnyMinor, L" Pro"},    {10, 101, kAnyMinor, L" Home"},
    {10, 121, kAnyMinor, L" Education"},
};

std::wstring VersionLine(const OSVERSIONINFOEXW &vi, DWORD build)
{
    return CString::Formatted(L"　バージョン　　　：　　%d.%d.%d %s ビルド%d\r\n", int(vi.dwMajorVersion), int(vi.dwMinorVersion), int(build),
                              vi.szCSDVersion, int(build))
        .str();
}

std::wstring UnsupportedLine(const OSVERSIONINFOEXW &vi, DWORD build)
{
    return CString::Formatted(L"非対応ＯＳ　（%d.%d.%d %s ビルド%d）\r\n", int(vi.dwMajorVersion), int(vi.dwMinorVersion), int(build),
                              vi.szCSDVersion, int(build))
        .str();
}

const wchar_t *NtEdition(const POMTREL_STATE &state, const OSVERSIONINFOEXW &vi)
{
    if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 0) {
        if (vi.wSuiteMask & VER_SUITE_DATACENTER) return L" Datacenter Server";
        if (vi.wSuiteMask & VER_SUITE_ENTERPRISE) return L" Advanced Server";
        return L" Workstation";
    }
    if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 1) {
        if (GetSystemMetrics(SM_MEDIACENTER)) return L" Media Center Edition";
        if (vi.wSuiteMask & VER_SUITE_PERSONAL) return L" Home Edition";
        return L" Professional";
    }
    if (vi.dwMajorVersion == 5) return L"";
    DWORD type = 0;
    if (state.pGetProductInfo)
        state.pGetProductInfo(vi.dwMajorVersion, vi.dwMinorVersion, vi.wServicePackMajor, vi.wServicePackMinor, &type);
    return EditionOfProductType(vi.dwMajorVersion, vi.dwMinorVersion, type);
}

// This build is a 64-bit program: it runs on a 64-bit system without the 32-bit emulation, so
// the emulation test alone would call every such system 32-bit.
const wchar_t *Bitness(const POMTREL_STATE &state)
{
#ifdef _WIN64
    (void)state;
    return L" 64bit\r\n";
#else
    BOOL wow = FALSE;
    if (state.pIsWow64Process && state.pIsWow64Process(GetCurrentProcess(), &wow) && wow) return L" 64bit\r\n";
    return L" 32bit\r\n";
#endif
}

} // namespace

const wchar_t *NtProductName(DWORD major, DWORD minor)
{
    for (const NT_NAME_ROW &r : kNtNames)
        if (r.major == major && minor >= r.minorFrom && minor <= r.minorTo) return r.name;
    return nullptr;
}

const wchar_t *EditionOfProductType(DWORD major, DWORD minor, DWORD productType)
{
    for (const EDITION_ROW &r : kEditions)
        if (r.major == major && r.productType == productType && (r.minorBelow == kAnyMinor || minor < r.minorBelow)) return r.edition;
    return L" Other Edition";
}

std::wstring BuildOsSection(const POMTREL_STATE &state)
{
    CString out(L"\r\nＯＳ情報\r\n　ＯＳ名　　　　　：　　");
    OSVERSIONINFOEXW vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW *>(&vi));
#pragma GCC diagnostic pop
    if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        DWORD build = LOWORD(vi.dwBuildNumber);
        if (vi.dwMinorVersion == 0) out += L"Microsoft Windows 95\r\n";
        else if (vi.dwMinorVersion == 10) out += L"Microsoft Windows 98\r\n";
        else if (vi.dwMinorVersion == 90) out += L"Microsoft Windows Me\r\n";
        out += VersionLine(vi, build).c_str();
    } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        const wchar_t *name = NtProductName(vi.dwMajorVersion, vi.dwMinorVersion);
        if (name) {
            out += name;
            out += NtEdition(state, vi);
            out += Bitness(state);
            out += VersionLine(vi, vi.dwBuildNumber).c_str();
        } else {
            out += UnsupportedLine(vi, vi.dwBuildNumber).c_str();
        }
    } else {
        out += UnsupportedLine(vi, vi.dwBuildNumber).c_str();
    }

    wchar_t device[512] = {};
    GetProfileStringW(L"windows", L"device", L",,,", device, 512);
    out += L"　標準プリンタ　　：　　";
    out += device;
    out += L"\r\n";

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) == 0) {
        char host[256] = {};
        if (gethostname(host, sizeof host) == 0) {
            wchar_t whost[256] = {};
            MultiByteToWideChar(CP_ACP, 0, host, -1, whost, 256);
            out += L"　ホスト名　　　　：　　";
            out += whost;
            out += L"\r\n";
        }
        WSACleanup();
    }

    wchar_t user[257] = {};
    DWORD n = 257;
    if (!GetUserNameW(user, &n)) user[0] = 0;
    out += L"　ユーザ名　　　　：　　";
    out += user;
    out += L"\r\n";
    return out.str();
}

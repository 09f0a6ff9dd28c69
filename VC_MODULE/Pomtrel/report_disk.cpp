// The disk section: every logical drive with its kind, and free and total space where it has them.
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/cstring.h"
#include <winnetwk.h>
#include <vector>

using ClassLib::CString;

namespace {

// Gigabytes as the report has always shown them: (bytes >> 20) / 1024.
double Gigabytes(ULONGLONG bytes)
{
    return double(bytes >> 20) / 1024.0;
}

std::wstring UniversalName(const std::wstring &root)
{
    std::vector<BYTE> buf(2048);
    DWORD size = DWORD(buf.size());
    if (WNetGetUniversalNameW(root.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buf.data(), &size) != NO_ERROR) return std::wstring();
    const UNIVERSAL_NAME_INFOW *info = reinterpret_cast<const UNIVERSAL_NAME_INFOW *>(buf.data());
    return info->lpUniversalName ? info->lpUniversalName : L"";
}

} // namespace

// The full-width forms of the ASCII characters, as the Japanese locale maps them ("C:\" is "Ｃ：＼").
std::wstring DriveLabel(const std::wstring &root)
{
    std::wstring wide;
    for (wchar_t c : root)
        if (c >= 0x21 && c <= 0x7E) wide += wchar_t(c - 0x21 + 0xFF01);
    if (wide.size() < 2) return CString::Formatted(L"　　　　　　　　 %s：　", root.substr(0, 1).c_str()).str();
    return CString::Formatted(L"　　　　　　　　%s　", wide.c_str()).str();
}

std::wstring BuildDiskSection()
{
    CString out(L"\r\nディスク情報　　　　　空き容量　　/　全容量\r\n");
    wchar_t roots[1024] = {};
    DWORD len = GetLogicalDriveStringsW(1023, roots);
    if (len == 0 || len > 1023) return out.str();
    for (const wchar_t *p = roots; *p; p += wcslen(p) + 1) {
        std::wstring root(p);
        CharUpperBuffW(root.data(), DWORD(root.size()));
        std::wstring label = DriveLabel(root);
        UINT type = GetDriveTypeW(root.c_str());
        wchar_t fs[64] = {};
        ULARGE_INTEGER avail{}, total{};
        switch (type) {
        case DRIVE_REMOVABLE:
            out += (label + L"リムーバブルディスク\r\n").c_str();
            break;
        case DRIVE_FIXED:
            GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fs, 64);
            GetDiskFreeSpaceExW(root.c_str(), &avail, &total, nullptr);
            out.AppendFormat(L"%s固定ディスク（%s）\r\n　　　　　　　　　　　%8.3f GB /%8.3f GB\r\n", label.c_str(), fs, Gigabytes(avail.QuadPart),
                             Gigabytes(total.QuadPart));
            break;
        case DRIVE_REMOTE:
            GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fs, 64);
            GetDiskFreeSpaceExW(root.c_str(), &avail, &total, nullptr);
            out.AppendFormat(L"%sネットワークディスク（%s：%s）\r\n　　　　　　　　　　　%8.3f GB /%8.3f GB\r\n", label.c_str(), fs,
                             UniversalName(root).c_str(), Gigabytes(avail.QuadPart), Gigabytes(total.QuadPart));
            break;
        case DRIVE_CDROM:
            out += (label + L"ＣＤ－ＲＯＭ\r\n").c_str();
            break;
        case DRIVE_RAMDISK:
            out += (label + L"ＲＡＭディスク\r\n").c_str();
            break;
        default:
            out += (label + L"不明\r\n").c_str();
            break;
        }
    }
    return out.str();
}

#include "VC_MODULE/Lintaro2/card_drives.h"
#include "platform/ClassLib/files.h"
#include <windows.h>
#include <cwchar>

namespace {

std::wstring Root(wchar_t letter) { return std::wstring(1, letter) + L":\\"; }

bool HoldsSortFile(wchar_t letter) { return ClassLib::GetPathKind(SortInfoFilePath(letter).c_str()) == 1; }

} // namespace

std::wstring SortInfoFilePath(wchar_t drive)
{
    wchar_t path[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%c:\\%ls", drive, SORTINFO_FILE_NAME);
    path[MAX_PATH - 1] = 0;
    return path;
}

std::wstring CardDriveEntry(wchar_t letter)
{
    wchar_t entry[64];
    _snwprintf(entry, 63, L"  [-%c-]リムーバブルディスク", letter);
    entry[63] = 0;
    return entry;
}

int ReadDriveSetting(const std::wstring &profileDir)
{
    return int(GetPrivateProfileIntW(L"PESK", L"DRIVE", 0, (profileDir + L"\\Profile.dat").c_str()));
}

bool FindCardDrive(bool mustHoldFile, wchar_t *letter)
{
    for (wchar_t c = L'C'; c <= L'Z'; ++c) {
        if (GetDriveTypeW(Root(c).c_str()) != DRIVE_REMOVABLE) continue;
        if (mustHoldFile && !HoldsSortFile(c)) continue;
        if (letter) *letter = c;
        return true;
    }
    return false;
}

std::vector<wchar_t> ListCardDrives(int driveSetting, bool mustHoldFile)
{
    std::vector<wchar_t> out;
    if (driveSetting != 0 && driveSetting != 1) return out;
    for (wchar_t c = L'C'; c <= L'Z'; ++c) {
        const UINT type = GetDriveTypeW(Root(c).c_str());
        const bool offered = type == DRIVE_REMOVABLE || (driveSetting == 1 && type == DRIVE_FIXED);
        if (offered && (!mustHoldFile || HoldsSortFile(c))) out.push_back(c);
    }
    return out;
}

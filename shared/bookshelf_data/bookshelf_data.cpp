/*
 * Works out where bookshelves and their albums lie and reads the album-print block. Folder names
 * convert to numbers and back; the folder that ChooseDataFolder returns is what
 * BookshelfRootSetting expects, and a bookshelf folder leads on to its own profile. No state is
 * kept: the profile files are read anew on each call.
 */
#include "shared/bookshelf_data/bookshelf_data.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <cwchar>
#include <windows.h>

namespace bksdata {

std::wstring BookshelfFolderName(int n) { return n == 0 ? std::wstring(L"data") : L"data" + std::to_wstring(n); }

int BookshelfNumberOfName(const std::wstring &name, int limit)
{
    if (name.size() < 4 || _wcsnicmp(name.c_str(), L"data", 4) != 0) return -1;
    if (name.size() == 4) return 0;
    // Refusing a leading zero gives each number one spelling. At most five digits pass, so n stays
    // within 99999 and cannot overflow.
    if (name[4] == L'0' || name.size() > 9) return -1;
    int n = 0;
    for (size_t i = 4; i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return -1;
        n = n * 10 + (name[i] - L'0');
    }
    return n < limit ? n : -1;
}

std::wstring ChooseDataFolder(const std::wstring &programFolder, bool *pbPerUser)
{
    std::wstring program = programFolder;
    while (program.size() > 3 && program.back() == L'\\') program.pop_back();
    const std::wstring profile = program + L"\\Profile.dat";
    // A missing file or key yields the default 0, which selects the per-user folder where the
    // system has them.
    bool perUser = IsWin2KorXP() && GetPrivateProfileIntW(L"common", L"Checked", 0, profile.c_str()) == 0;
    if (pbPerUser) *pbPerUser = perUser;
    if (!perUser) return program;
    wchar_t dir[MAX_PATH] = L"";
    // The length is checked first, so GetMyDataDir is not called with a path of MAX_PATH
    // characters or more.
    if (program.size() >= MAX_PATH || !GetMyDataDir(program.c_str(), dir)) return std::wstring();
    return dir;
}

std::wstring BookshelfRootSetting(const std::wstring &dataFolder)
{
    std::wstring profile = dataFolder;
    if (!profile.empty() && profile.back() != L'\\') profile += L'\\';
    profile += L"Profile.dat";
    wchar_t root[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"RootDir", L"", root, MAX_PATH, profile.c_str());
    return root;
}

std::wstring BookshelfAlbumFolderSetting(const std::wstring &bookshelfFolder)
{
    const std::wstring profile = bookshelfFolder + L"\\BKSPROF.DAT";
    wchar_t dir[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"DataDir", L"", dir, MAX_PATH, profile.c_str());
    return dir;
}

bool ReadPrntAbmOption(const wchar_t *bksProfile, uint8_t (&block)[kPrntAbmOptionSize])
{
    return GetPrivateProfileStructW(L"PrntAbm", L"Option", block, UINT(kPrntAbmOptionSize), bksProfile) != 0;
}

std::wstring PrntAbmPrinterName(const uint8_t (&block)[kPrntAbmOptionSize])
{
    // One unit more than the field's 466, leaving room for a terminator when the name fills it.
    wchar_t name[kPrntAbmPrinterChars + 1];
    le::GetWStr(block + kPrntAbmPrinterOffset, kPrntAbmPrinterChars, name, kPrntAbmPrinterChars + 1);
    return name;
}

} // namespace bksdata

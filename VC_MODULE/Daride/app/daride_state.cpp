/*
 * Turns the start arguments into the numbers and paths of DarideState, and reads which computers
 * are using a shared shelf. Any count other than eight is refused before the state is touched. The
 * list of computers is looked for in the data folder, unless the shelf's setting names another
 * folder, which then also becomes the album folder.
 */
#include "VC_MODULE/Daride/app/daride_state.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <windows.h>
#include <cwchar>

bool ParseDarideArgs(const std::vector<std::wstring> &a, DarideState &s)
{
    if (a.size() != 8) return false;
    s.shelfText = a[0];
    s.shelf = _wtoi(a[0].c_str());
    s.dataFolder = a[1];
    s.dataRoot = a[2];
    s.shelfRoot = a[2] + L"\\data";
    s.planFlag = _wtoi(a[3].c_str());
    s.editLock = _wtoi(a[4].c_str());
    s.slots = _wtoi(a[5].c_str());
    s.shared = _wtoi(a[6].c_str());
    s.masterFolder = a[7];
    s.classMaster = a[7] + L"\\分類.mdb";
    s.workMaster = a[7] + L"\\工種.mdb";
    s.buildingMaster = a[7] + L"\\建築.mdb";
    s.exchangeFile = a[7] + L"\\TempDir\\kaisou.dat";
    s.zedirXml = a[1] + L"\\VURUD.XML";
    s.sheetCopy = a[1] + L"\\template3.xls";
    s.netProf = a[1] + L"\\NetProf.dat";
    // Shelf 0 has no number in its folder name: "0" gives data, "3" gives data3.
    const std::wstring folder = a[0] == L"0" ? s.shelfRoot : s.shelfRoot + a[0];
    std::wstring dataDir = bksdata::BookshelfAlbumFolderSetting(folder);
    if (dataDir.size() > MAX_PATH - 1) dataDir.resize(MAX_PATH - 1);
    s.sharedDataDir = !dataDir.empty() && dataDir != folder;
    if (s.sharedDataDir) s.netProf = dataDir + L"\\NetProf.dat";
    s.albumFolder = dataDir.empty() ? folder : dataDir;
    return true;
}

std::wstring StripStandardBrackets(std::wstring name)
{
    while (!name.empty() && (name.back() == L'［' || name.back() == L'］')) name.pop_back();
    size_t b = 0;
    while (b < name.size() && (name[b] == L'［' || name[b] == L'］')) ++b;
    return name.substr(b);
}

std::vector<std::wstring> UsedComputers(const std::wstring &netProf, int slots)
{
    std::vector<std::wstring> used;
    // At least 256 entries are read: 10 slots give 256, 200 slots give 400. Gaps are skipped, so
    // the list need not be contiguous.
    for (int k = 0; k < 2 * slots || k < 256; ++k) {
        wchar_t buf[31] = L"";
        GetPrivateProfileStringW(L"USED", std::to_wstring(k).c_str(), L"", buf, 31, netProf.c_str());
        if (buf[0]) used.push_back(buf);
    }
    return used;
}

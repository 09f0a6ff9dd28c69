#include "main/startup/data_folder.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include "VC_MODULE/Nexilo/nexilo.h"
#include "shared/caldrix.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <initializer_list>
#include <string>

namespace {

bool SameFolder(const wchar_t *a, const wchar_t *b)
{
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Every "*.dat" file of the program folder that the data folder lacks.
void CopyShippedSettings(const std::wstring &from, const std::wstring &to)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*.dat").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        CopyFileW((from + L"\\" + fd.cFileName).c_str(), (to + L"\\" + fd.cFileName).c_str(), TRUE);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// A link database of the data folder whose tables point into the program folder's master.
bool LinkMaster(const std::wstring &dataDir, const wchar_t *linkName, const wchar_t *masterName, int mode)
{
    std::wstring link = dataDir + L"\\" + linkName;
    std::wstring master = std::wstring(g.szInstallDir) + L"\\" + masterName;
    return CreateNexilo(link.c_str(), master.c_str(), mode) == 1;
}

void ArchiveOnly(const std::wstring &path) { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE); }

} // namespace

int SetUpDataFolder()
{
    wcscpy(g.szAppDataDir, g.szInstallDir);
    if (g.bViewer) return 1;
    bool perUser = false;
    std::wstring dir = bksdata::ChooseDataFolder(g.szInstallDir, &perUser);
    if (!perUser) return 1;
    if (dir.empty() || dir.size() >= MAX_PATH || SameFolder(dir.c_str(), g.szInstallDir)) {
        ShowErrorMessage(GetFocus(), 1783);
        return 0;
    }
    wcscpy(g.szAppDataDir, dir.c_str());
    std::wstring from = g.szInstallDir, to = dir;
    CopyShippedSettings(from, to);
    const std::wstring shelf0 = L"\\" + bksdata::BookshelfFolderName(0);
    if (CheckFileExistence((from + shelf0).c_str()) == 2 && CheckFileExistence((to + shelf0).c_str()) != 2)
        RecursiveCopy((from + shelf0).c_str(), (to + shelf0).c_str(), FALSE);
    // Made anew at every start, so that they always point at the masters as they are now.
    for (const wchar_t *name : {L"分類.mdb", L"工種.mdb", L"建築.mdb"}) {
        if (!LinkMaster(to, name, name, 1)) return 0;
        ArchiveOnly(to + L"\\" + name);
    }
    return 1;
}

const wchar_t *MasterDataFolder() { return g.szSettingsDir[0] ? g.szSettingsDir : g.szAppDataDir; }

int LinkMasterDatabases(const wchar_t *dataDir, const wchar_t *programDir)
{
    (void)programDir; // the masters are the program folder's (g.szInstallDir)
    std::wstring dir = dataDir, code = dir + L"\\Code.mdb";
    const auto masters = {L"CORINS.mdb", L"TECRIS1.mdb", L"TECRIS2.mdb", L"JUSHO.mdb", L"MLIT1.mdb"};
    // A "Code.mdb" in use by another program stays as it is.
    if (!DeleteFileW(code.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return 1;
    // The first master makes the file anew, the others are added to it.
    int mode = 1;
    for (const wchar_t *name : masters) {
        if (!LinkMaster(dir, L"Code.mdb", name, mode)) return 0;
        mode = 0;
    }
    ArchiveOnly(code);
    return 1;
}

int CreateSampleBKS()
{
    const std::wstring shelf0 = bksdata::BookshelfFolderName(0);
    std::wstring sample = std::wstring(g.szInstallDir) + L"\\SMPL\\" + shelf0;
    std::wstring target = std::wstring(g.szAppDataDir) + L"\\" + shelf0;
    if (CheckFileExistence(sample.c_str()) != 2 || CheckFileExistence(target.c_str()) == 2) return 1;
    double needMB = double(GetFolderSize(sample.c_str())) / (1024.0 * 1024.0);
    if (needMB > GetFreeDiskSpace(g.szAppDataDir)) {
        ShowMessageBox(GetFocus(), LoadMyString(g.hInst, 1417), g.szTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    wchar_t trace[MAX_PATH + 32];
    swprintf(trace, std::size(trace), L"no exist:%ls ", (target + L"\\0\\MMAlbum").c_str());
    WriteDebugTrace(L"CreateSampleBKS", trace);
    RecursiveCopy(sample.c_str(), target.c_str(), FALSE);
    return 1;
}

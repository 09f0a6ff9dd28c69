// The conversions after a backup file was restored, over every bookshelf folder "data",
// "data1", ... that exists.
#include "main/storage/backup_conversions.h"

#include <string>

#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/backup_restore.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"

namespace {

bool IsDir(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 2; }
bool IsFile(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }

std::wstring MngDir(int n)
{
    wchar_t d[MAX_PATH];
    GetBksDataMngDir(n, d);
    return d;
}

// Calls `f` with each bookshelf folder that exists, from "data" upward.
template <class F> void ForEachBookshelf(F f)
{
    // The walk ends at the first number with no folder: with "data", "data1" and "data3" present,
    // "data3" is never visited. A `return` inside `f` ends the work on that bookshelf only, and
    // the walk goes on.
    for (int n = 0; n < BKS_MAX_FOLDERS; ++n) {
        const std::wstring d = MngDir(n);
        if (!IsDir(d)) break;
        f(n, d);
    }
}

void SetMark(const std::wstring &mng, const wchar_t *mark)
{
    SetProfileString(L"VURUD", L"VERUP", mark, (mng + L"\\BKSPROF.DAT").c_str());
}

void ConvertVersion6(const std::wstring &oldDb)
{
    ForEachBookshelf([&](int, const std::wstring &mng) {
        const std::wstring prof = mng + L"\\BKSPROF.DAT";
        // The record to take from the old database is named by the bookshelf's own profile;
        // without the entry the id is 0.
        const int id = int(GetPrivateProfileIntW(L"kouji", L"Zedir_ID", 0, prof.c_str()));
        KMZedirRecCpy(oldDb.c_str(), (mng + L"\\VURUD.XML").c_str(), id);
        // Albums are numbered from 0 without gaps, so the first missing number ends the loop,
        // while an album without "PHOT.MDB" is only passed over.
        for (int a = 0;; ++a) {
            const std::wstring album = mng + L"\\" + std::to_wstring(a);
            if (!IsDir(album)) break;
            const std::wstring phot = album + L"\\PHOT.MDB";
            if (!IsFile(phot)) continue;
            // The old database goes only once every photo of it has its information file.
            if (KMdbToXml2(phot.c_str(), album.c_str())) DeleteFileW(phot.c_str());
        }
        SetMark(mng, L"V6");
    });
}

void ConvertVersion1(const std::wstring &oldDb)
{
    // Files that stay in the bookshelf folder itself, compared without regard to case; every other
    // file there is moved into "PIC". Subfolders are left alone.
    static const wchar_t *const kStay[] = {L"BKSPROF.DAT", L"VURUD.XML", L"VURUD-MASTER.XML", L"NetProf.dat",
                                           L"PHOT.MDB",    L"ZEVEZEDARAZ.MDB", L"VURUD.MDB"};
    ForEachBookshelf([&](int n, const std::wstring &mng) {
        // Records are counted from 1 here and folders from 0: folder 0 takes record 1, folder 1
        // record 2. The profile's id is not consulted, unlike in ConvertVersion6.
        KMZedirRecCpy(oldDb.c_str(), (mng + L"\\VURUD.XML").c_str(), n + 1);
        KMKaisouRecCpy(oldDb.c_str(), (mng + L"\\VURUD-MASTER.XML").c_str(), n + 1);
        FillHierarchyDbFromExchange(mng.c_str(), g.szInstallDir, true);
        const std::wstring pic = mng + L"\\PIC";
        if (!IsDir(pic) && !CreateDirectoryW(pic.c_str(), nullptr)) return;
        // Names are collected first and moved after FindClose, so the folder does not change while
        // it is being listed.
        std::vector<std::wstring> loose;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((mng + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                bool stay = false;
                for (const wchar_t *s : kStay) stay = stay || !_wcsicmp(fd.cFileName, s);
                if (!stay) loose.push_back(fd.cFileName);
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        for (const std::wstring &f : loose) MoveFileW((mng + L"\\" + f).c_str(), (pic + L"\\" + f).c_str());
        SetMark(mng, L"G1");
    });
}

} // namespace

void ConvertRestoredBookshelves(int selected, int nType)
{
    ForEachBookshelf([](int, const std::wstring &mng) {
        const std::wstring prof = mng + L"\\BKSPROF.DAT";
        if (!IsFile(prof)) return;
        SetProfileString(L"common", L"DataDir", nullptr, prof.c_str());
        DeleteFileW((mng + L"\\NetProf.dat").c_str());
    });
    const std::wstring oldDb = std::wstring(g.szAppDataDir) + L"\\data\\VURUD.MDB";
    if (selected == BACKUP_CONVERT_OLD_DB) {
        // Any version but 960 and 101 leaves the old database in place and sets no mark. The
        // database is deleted last because each bookshelf in turn reads its records from it.
        const int v = KMVerCheck(oldDb.c_str());
        if (v == 960) ConvertVersion6(oldDb);
        if (v == 101) ConvertVersion1(oldDb);
        if (v == 960 || v == 101) DeleteFileW(oldDb.c_str());
        return;
    }
    // The content decides before the layout: BACKUP_CONVERT_XML gives "V8" whatever `nType` is,
    // GBK_TYPE9 otherwise gives "G2", and the rest need no mark and stop here.
    const wchar_t *mark = selected == BACKUP_CONVERT_XML ? L"V8" : nType == GBK_TYPE9 ? L"G2" : nullptr;
    if (!mark) return;
    ForEachBookshelf([&](int, const std::wstring &mng) {
        SetMark(mng, mark);
        FillHierarchyDbFromExchange(mng.c_str(), g.szInstallDir, true);
    });
}

// RestoreAllAlbumsCmdProc calls this after ConvertRestoredBookshelves, so the date goes into the
// "VURUD.XML" files as the conversions left them.
void StampRestoredBookshelves()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    wchar_t today[16];
    // Zero-padded to ten characters, such as 2024/03/07, which fits the 16 with its terminator.
    swprintf(today, 16, L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    ForEachBookshelf([&](int, const std::wstring &mng) {
        const std::wstring xml = mng + L"\\VURUD.XML";
        if (IsFile(xml)) KXZedirInfSetDate(xml.c_str(), today, L"工事日付");
    });
}

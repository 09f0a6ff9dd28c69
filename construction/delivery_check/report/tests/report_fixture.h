// Fixtures of the report tests: a bookshelf's "VURUD.XML", the photo database of the temporary
// folder with its findings, a support-tool database, and the report files read back.
#pragma once
#include "construction/delivery_check/listing/tests/listing_fixture.h"
#include "construction/delivery_check/report/report_files.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/today.h"
#include "shared/testing/utf16_files.h"
#include "shared/testing/wide_fields.h"
#include <cwchar>
#include <memory>

namespace report_fixture {

using namespace check_fixture;
using testing_util::PutField;

// The construction items every report test starts from.
inline std::unique_ptr<ZEDIR_INF_SET> SampleConstruction()
{
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof(ZEDIR_INF_SET));
    set->inf = SampleConstructionInf();
    return set;
}

inline bool WriteBookshelf(const std::wstring &folder, int planFlag, const ZEDIR_INF_SET &set)
{
    KMInitKojiInfo();
    return KXZedirInfSet(planFlag, folder.c_str(), set) == 1;
}

inline std::wstring TempPath(const wchar_t *name) { return ReportFilePath(name); }

inline bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A UTF-16 file read back; "<no mark>" when it does not start with FF FE, "<missing>" when absent.
inline std::wstring ReadReport(const std::wstring &path)
{
    if (!Exists(path)) return L"<missing>";
    return testing_util::ReadUtf16Text(path);
}

inline void Exec(JETDAO::CDaoDatabase &db, const std::wstring &sql, const JETDAO::CDaoParams &params = {})
{
    db.Execute(sql.c_str(), JETDAO::dbFailOnError, params);
}

// One finding of the photo checks as the photo-database build stores it; an empty file name
// gives the photo its delivery name "P" + serial number + ".JPG".
struct PhotoFinding {
    const wchar_t *albumPath, *albumName, *ownName, *detail, *shown, *shelfNo, *shelfName, *fileName;
};

// The program's empty photo database in the temporary folder, with findings and their photos.
inline void MakePhotoDb(const std::vector<PhotoFinding> &findings)
{
    std::wstring path = TempPath(L"G_PHOTO.mdb");
    ASSERT_TRUE(CopyFileW((ProgramDir() + L"\\G_PHOTO.mdb").c_str(), path.c_str(), FALSE));
    JETDAO::CDaoDatabase db;
    db.Open(path.c_str());
    int serial = 0;
    for (const PhotoFinding &f : findings) {
        Exec(db, L"insert into \"エラーリスト\" (\"写真ファイル日本語名\", \"詳細\", ALBUMNAME, ALBUMPATH, \"表示\", BKSNO, BKSNAME) "
                L"values (?, ?, ?, ?, ?, ?, ?)",
            {f.ownName, f.detail, f.albumName, f.albumPath, f.shown, f.shelfNo, f.shelfName});
        wchar_t no[16];
        swprintf(no, 16, L"%07d", ++serial);
        Exec(db, L"insert into \"写真ファイル情報\" (\"シリアル番号\", \"写真ファイル名\", \"写真ファイル日本語名\", FILEPATH, ALBUMNAME) "
                L"values (?, ?, ?, ?, ?)",
            {no, *f.fileName ? std::wstring(f.fileName) : L"P" + std::wstring(no) + L".JPG", f.ownName,
             std::wstring(f.albumPath) + L"\\" + f.ownName, f.albumName});
    }
    db.Close();
}

// The support tool's tables with the columns the checks read, empty.
inline void MakeCalsDb(const std::wstring &path)
{
    DeleteFileW(path.c_str());
    JETDAO::CDaoDatabase db;
    db.Create(path.c_str());
    const wchar_t *fileColumns = L"(InPutFile TEXT, InPutFileDate DATETIME, InPutFileSize INTEGER";
    Exec(db, L"create table \"Version履歴\" (\"バージョン\" TEXT, \"更新日付\" DATETIME)");
    Exec(db, L"create table XML (ResultType TEXT, OutPutFile TEXT, XML TEXT)");
    for (const wchar_t *t : {L"DRAWINGS20", L"DRAWINGF20"})
        Exec(db, std::wstring(L"create table ") + t + L" " + fileColumns +
                    L", \"SAFファイル名\" TEXT, InPutFile2 TEXT, InPutFile2Date DATETIME, InPutFile2Size INTEGER)");
    Exec(db, std::wstring(L"create table SPEC ") + fileColumns + L", \"オリジナルファイル名\" TEXT)");
    Exec(db, std::wstring(L"create table MEET3 ") + fileColumns + L", \"打合せ簿オリジナルファイル名\" TEXT)");
    Exec(db, std::wstring(L"create table PLAN2 ") + fileColumns + L", \"施工計画書オリジナルファイル名\" TEXT)");
    Exec(db, std::wstring(L"create table OTHRS3 ") + fileColumns + L", \"オリジナルファイル名\" TEXT)");
    Exec(db, L"create table MEET2 (Type TEXT, Content TEXT, AlbumTitle TEXT, FileDate DATETIME, FileSize INTEGER)");
    Exec(db, L"create table OTHRS5 (InPutFolder TEXT)");
    Exec(db, L"create table Errors (No INTEGER, Message TEXT)");
    db.Close();
}

// The local last-write time of a file as the database stores a date.
inline std::wstring FileDateText(const std::wstring &path, int secondsOffset = 0)
{
    WIN32_FILE_ATTRIBUTE_DATA fa{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa);
    FILETIME local;
    FileTimeToLocalFileTime(&fa.ftLastWriteTime, &local);
    ULARGE_INTEGER u{{local.dwLowDateTime, local.dwHighDateTime}};
    u.QuadPart += (long long)secondsOffset * 10000000LL;
    local = {u.LowPart, u.HighPart};
    SYSTEMTIME st;
    FileTimeToSystemTime(&local, &st);
    wchar_t buf[32];
    swprintf(buf, 32, L"%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return buf;
}

using testing_util::TodayText;

} // namespace report_fixture

// The album fill of the photo database: serials, delivery names, per-photo rows, drawing rows
// and error rows of a small bookshelf built in the test.
#include "construction/photodb/pdb_read_ahead.h"
#include "construction/photodb/tests/pdb_fixture.h"
#include "shared/caldrix/records_util.h"
#include <algorithm>
#include <commctrl.h>

namespace {

std::wstring Cls(const std::wstring &dai, const std::wstring &kubun, const std::wstring &title)
{
    std::wstring s;
    if (!dai.empty()) s += E(L"写真-大分類", dai);
    if (!kubun.empty()) s += E(L"写真区分", kubun);
    if (!title.empty()) s += E(L"写真タイトル", title);
    return s;
}

TEST_F(PhotoDbTest, ConstructionEditionGivesSerialsNamesRowsAndErrors)
{
    std::wstring dir = shelf / L"1";
    CreateDirectoryW(dir.c_str(), nullptr);
    CreateDirectoryW((dir + L"\\_DRA_").c_str(), nullptr);
    WriteBytes(dir + L"\\map.jpeg", FixturePicture());
    WriteInf(dir + L"\\map.xml", L"<?xml version=\"1.0\" encoding=\"unicode\"?><参考図情報><写真ファイル名>IMG_01.JPG"
                                 L"</写真ファイル名><参考図タイトル>位置図</参考図タイトル></参考図情報>");
    WriteBytes(dir + L"\\_DRA_\\cut.tif", FixturePicture(L"drawing_200.tif"));
    std::wstring first = Cls(L"工事", L"施工状況写真", L"床版") + E(L"撮影年月日", L"20150601") + E(L"代表写真", L"1") +
                         E(L"参考図", L"map.jpeg") + Block(L"_DRA_/cut.tif", L"断面", L"予備") +
                         Block(L"_DRA_/note.pdf", L"資料");
    MakeAlbum(1, L"第1工区", {{L"IMG_01.JPG", first, L"img_01.xml"}, {L"noinfo.jpg", L""}, {L"scan.tif", E(L"写真整理フラグ", L"1")}});

    std::wstring name;
    EXPECT_EQ(Fill(dir, 0, 2, 0, &name), 2);
    EXPECT_EQ(name, L"第1工区");

    auto files = Query(L"SELECT シリアル番号, 写真ファイル名, 写真ファイル日本語名, ALBUMNAME, ifnull(写真整理フラグ, '<null>'), FILESIZE, "
                       L"FILEPATH FROM 写真ファイル情報 ORDER BY rowid");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].at(L"0"), L"0000001");
    EXPECT_EQ(files[0].at(L"1"), L"P0000001.JPG");
    EXPECT_EQ(files[0].at(L"2"), L"IMG_01.JPG");
    EXPECT_EQ(files[0].at(L"3"), L"第1工区");
    EXPECT_EQ(files[0].at(L"4"), L"<null>");
    EXPECT_EQ(files[0].at(L"5"), std::to_wstring(FixturePicture().size()));
    EXPECT_EQ(_wcsicmp(files[0].at(L"6").c_str(), (dir + L"\\IMG_01.JPG").c_str()), 0);
    EXPECT_EQ(files[1].at(L"1"), L"P0000002.TIF");
    EXPECT_EQ(files[1].at(L"4"), L"1");

    // The link, then the JPEG/TIFF block; the PDF block is passed over in this edition.
    auto drawings = Query(L"SELECT id, 参考図ファイル名, 参考図ファイル日本語名, 参考図タイトル, 付加情報予備 FROM 付加情報 ORDER BY id");
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(drawings[0].at(L"1"), L"D0000001.JPG");
    EXPECT_EQ(drawings[0].at(L"2"), L"map.jpeg");
    EXPECT_EQ(drawings[0].at(L"3"), L"位置図");
    EXPECT_EQ(drawings[1].at(L"0"), L"2");
    EXPECT_EQ(drawings[1].at(L"1"), L"D0000002.TIF");
    EXPECT_EQ(drawings[1].at(L"2"), L"cut.tif");
    EXPECT_EQ(drawings[1].at(L"4"), L"予備");

    EXPECT_EQ(Column(L"SELECT 付加情報 FROM 撮影工種区分"), std::vector<std::wstring>{L"2"});
    EXPECT_EQ(Column(L"SELECT 代表写真 || '/' || IFNULL(提出頻度写真, '-') FROM 代表写真"),
              std::vector<std::wstring>{L"1/-"});
    EXPECT_EQ(Column(L"SELECT 撮影年月日 FROM 撮影情報"), std::vector<std::wstring>{L"20150601"});
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"2"});
    // The second photo has nothing but its file: its required items are missing.
    EXPECT_EQ(Column(L"SELECT 詳細 FROM エラーリスト ORDER BY rowid"),
              std::vector<std::wstring>{L"「写真-大分類」「写真タイトル」は必須入力項目です"});
    EXPECT_EQ(Column(L"SELECT BKSNO || '|' || BKSNAME || '|' || IFNULL(表示, '-') FROM エラーリスト"),
              std::vector<std::wstring>{L"[0003]|東橋工事|-"});
    // Every photo reaches the delivery list, with or without its per-photo rows.
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 || ':' || IFNULL(\"写真-大分類\", '-') FROM q_XmlCreate"),
              (std::vector<std::wstring>{L"P0000001.JPG:工事", L"P0000002.TIF:-"}));
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 || ':' || 参考図ファイル名 FROM q_FileCopy"),
              (std::vector<std::wstring>{L"P0000001.JPG:D0000001.JPG", L"P0000001.JPG:D0000002.TIF"}));
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 FROM q_error"), std::vector<std::wstring>{L"P0000002.TIF"});
    // The picture without an information file is not delivered, and the fill says which it is.
    EXPECT_EQ(Column(L"SELECT ALBUMNAME || '|' || コマ番号 || '|' || 写真ファイル名 || '|' || BKSNAME FROM 写真情報なし"),
              std::vector<std::wstring>{L"第1工区|2|noinfo.jpg|東橋工事"});
}

TEST_F(PhotoDbTest, SerialsRunOnAcrossAlbumsAndSharedDrawingsKeepOneName)
{
    std::wstring a = MakeAlbum(1, L"A", {{L"a1.jpg", Cls(L"工事", L"", L"t") + E(L"参考図", L"..\\2\\b.jpg")}});
    std::wstring b = MakeAlbum(2, L"B", {{L"b.jpg", L""}, {L"b1.jpg", Cls(L"測量", L"", L"t") + E(L"参考図", L"b.jpg")},
                                         {L"b2.jpg", Cls(L"測量", L"", L"t") + E(L"参考図", L"b.jpg")}});
    EXPECT_EQ(Fill(a, 0, 2), 1);
    EXPECT_EQ(Fill(b, 1, 2), 3);
    EXPECT_EQ(Column(L"SELECT シリアル番号 FROM 写真ファイル情報 ORDER BY rowid"),
              (std::vector<std::wstring>{L"0000001", L"0000002", L"0000003"}));
    // A name that leaves the album folder is not followed: no file information, an error row.
    EXPECT_EQ(Column(L"SELECT シリアル番号 || ':' || 参考図ファイル名 || ':' || IFNULL(FILEPATH, '-') FROM 付加情報 ORDER BY rowid"),
              (std::vector<std::wstring>{L"0000001:D0000001:-", L"0000002:D0000002.JPG:" + Column(L"SELECT FILEPATH FROM 付加情報 WHERE シリアル番号 = '0000002'")[0],
                                         L"0000003:D0000002.JPG:" + Column(L"SELECT FILEPATH FROM 付加情報 WHERE シリアル番号 = '0000003'")[0]}));
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM エラーリスト WHERE 詳細 = '参考図ファイル（..\\2\\b.jpg）が存在しません'"),
              std::vector<std::wstring>{L"1"});
}

TEST_F(PhotoDbTest, EmptyLockedAndMissingAlbumsWriteNothing)
{
    std::wstring none = MakeAlbum(1, L"空", {{L"x.jpg", L""}, {L"y.jpg", L""}});
    EXPECT_EQ(Fill(none, 5, 2), 5);
    std::wstring locked = MakeAlbum(2, L"鍵付き", {{L"x.jpg", Cls(L"工事", L"", L"t")}});
    std::wstring name;
    EXPECT_EQ(Fill(locked, 5, 2, 1, &name), 5);
    EXPECT_EQ(name, L"鍵付き");
    EXPECT_EQ(Fill(shelf / L"99", 7, 2), 7);
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真ファイル情報"), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"0"});
    // Pictures without information are named; a locked album is passed over whole, unnamed, and
    // in a building-repair bookshelf such a picture is a photo of the repair fill, not left out.
    EXPECT_EQ(Fill(none, 5, 31), 5);
    EXPECT_EQ(Column(L"SELECT ALBUMNAME || '|' || コマ番号 || '|' || 写真ファイル名 FROM 写真情報なし ORDER BY rowid"),
              (std::vector<std::wstring>{L"空|1|x.jpg", L"空|2|y.jpg"}));
}

// A picture without photo information is left out of the delivery and named, unless a photo
// takes it along as its reference drawing; the others' serials run on without it.
TEST_F(PhotoDbTest, PicturesWithoutInformationAreNamedUnlessTheyAreADrawing)
{
    std::wstring dir = MakeAlbum(1, L"施工", {{L"A.JPG", Cls(L"工事", L"施工状況写真", L"床版") + E(L"参考図", L"B.JPG")},
                                              {L"B.JPG", L""},
                                              {L"C.JPG", L""},
                                              {L"D.JPG", Cls(L"工事", L"施工状況写真", L"橋脚")}});
    EXPECT_EQ(Fill(dir, 0, 16), 2);
    EXPECT_EQ(Column(L"SELECT コマ番号 || '|' || 写真ファイル名 FROM 写真情報なし ORDER BY rowid"),
              (std::vector<std::wstring>{L"2|B.JPG", L"3|C.JPG"}));
    EXPECT_EQ(Column(L"SELECT ALBUMNAME || '|' || コマ番号 || '|' || 写真ファイル名 || '|' || BKSNAME FROM q_LeftOut"),
              std::vector<std::wstring>{L"施工|3|C.JPG|東橋工事"});
}

// The pictures' file facts come from one listing of the album folder: each file row must hold
// what asking the file itself gives, whatever the case of the name on disk.
TEST_F(PhotoDbTest, FileRowsHoldWhatTheFileItselfGives)
{
    std::wstring dir = MakeAlbum(1, L"A", {{L"Case.JPG", Cls(L"工事", L"", L"t")},
                                           {L"old.jpg", Cls(L"工事", L"", L"t")},
                                           {L"folder.jpg", Cls(L"工事", L"", L"t")}});
    // Stored as "Case.JPG", on disk in lower case.
    ASSERT_TRUE(MoveFileW((dir + L"\\Case.JPG").c_str(), (dir + L"\\tmp.bin").c_str()));
    ASSERT_TRUE(MoveFileW((dir + L"\\tmp.bin").c_str(), (dir + L"\\case.jpg").c_str()));
    // Another size and a time of its own.
    std::string bigger = FixturePicture() + std::string(1000, '\0');
    WriteBytes(dir + L"\\old.jpg", bigger);
    HANDLE h = CreateFileW((dir + L"\\old.jpg").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SYSTEMTIME st{2013, 4, 0, 9, 10, 20, 30, 0};
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
    // A folder in place of the picture: there, but no file to describe.
    ASSERT_TRUE(DeleteFileW((dir + L"\\folder.jpg").c_str()));
    ASSERT_TRUE(CreateDirectoryW((dir + L"\\folder.jpg").c_str(), nullptr));

    PdbMessageBoxes boxes;
    ASSERT_EQ(Fill(dir, 0, 2), 3);
    // The folder is there but has no facts of a file: the user hears of it once, at the end.
    const std::vector<std::wstring> told = boxes.Stop();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"読み込めなかった"), std::wstring::npos) << told[0];
    EXPECT_NE(told[0].find(L"folder.jpg"), std::wstring::npos) << told[0];
    EXPECT_EQ(told[0].find(L"old.jpg"), std::wstring::npos) << told[0];
    auto rows = Query(L"SELECT 写真ファイル日本語名, IFNULL(FILEPATH, '-'), IFNULL(FILEDATE, '-'), IFNULL(FILESIZE, '-') "
                      L"FROM 写真ファイル情報 ORDER BY rowid");
    ASSERT_EQ(rows.size(), 3u);
    for (const DbRow &r : rows) {
        wchar_t full[260] = {}, time[20] = {}, size[10] = {};
        std::wstring file = dir + L"\\" + r.at(L"0");
        if (ReadPhotoFileInfo(file.c_str(), full, time, size, 10)) {
            EXPECT_EQ(r.at(L"1"), full);
            EXPECT_EQ(r.at(L"2"), time);
            EXPECT_EQ(r.at(L"3"), size);
        } else {
            EXPECT_EQ(r.at(L"0"), L"folder.jpg");
            EXPECT_EQ(r.at(L"1") + r.at(L"2") + r.at(L"3"), L"---");
        }
    }
    EXPECT_EQ(rows[1].at(L"3"), std::to_wstring(bigger.size()));
    EXPECT_EQ(rows[1].at(L"2").substr(0, 10), L"2013/04/09");
    // Neither the renamed picture nor the folder is reported missing.
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM エラーリスト WHERE 詳細 LIKE '画像ファイルが%'"), std::vector<std::wstring>{L"0"});
}

// A picture that is there but cannot be opened (another program holds it alone) is stored
// without its file facts and named in the fill's one notice; a time the system cannot convert
// is told at once, with the file's path, and is not named again in the notice.
TEST_F(PhotoDbTest, UnopenablePictureAndUnconvertibleTime)
{
    std::wstring dir = MakeAlbum(1, L"A", {{L"open.jpg", Cls(L"工事", L"", L"t")},
                                           {L"held.jpg", Cls(L"工事", L"", L"t")}});
    HANDLE held = CreateFileW((dir + L"\\held.jpg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
    wchar_t full[260] = {}, time[20] = {}, size[10] = {};
    EXPECT_FALSE(ReadPhotoFileInfo((dir + L"\\held.jpg").c_str(), full, time, size, 10));
    PdbMessageBoxes boxes;
    ASSERT_EQ(Fill(dir, 0, 2), 2);
    std::vector<std::wstring> told = boxes.Stop();
    CloseHandle(held);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"held.jpg"), std::wstring::npos) << told[0];
    EXPECT_EQ(told[0].find(L"open.jpg"), std::wstring::npos) << told[0];
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 || '|' || IFNULL(FILEPATH, '-') || IFNULL(FILEDATE, '-') || "
                     L"IFNULL(FILESIZE, '-') FROM 写真ファイル情報 WHERE 写真ファイル日本語名 = 'held.jpg'"),
              std::vector<std::wstring>{L"held.jpg|---"});
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真ファイル情報 WHERE 写真ファイル日本語名 = 'open.jpg' AND FILESIZE <> ''"),
              std::vector<std::wstring>{L"1"});

    // The readers found a time that cannot be converted: the writer shows it on its own thread.
    PDB_FRAME_READ read;
    read.file = dir + L"\\open.jpg";
    read.exists = true;
    WIN32_FILE_ATTRIBUTE_DATA fi{};
    fi.ftLastWriteTime = {0xFFFFFFF0u, 0xFFFFFFFFu};
    read.infoRead = PhotoFileInfoFrom(read.file.c_str(), fi, read.full, read.time, read.size, 10, &read.timeFault);
    EXPECT_FALSE(read.infoRead);
    ASSERT_TRUE(read.timeFault);
    std::vector<wchar_t> reserve(PDB_FILE_SIZE_AT + PDB_FILE_SIZE_UNITS, L'x');
    PdbMessageBoxes boxes2;
    {
        PdbUnreadFileFacts unread;
        KeepFrameRead(read);
        SetFileInfoColumns(nullptr, read.file.c_str(), reserve.data());
        ForgetFrameRead();
        EXPECT_TRUE(unread.Files().empty());
    }
    told = boxes2.Stop();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], L"ファイル情報の読込みでOLE例外が発生しました。 " + read.file);
    EXPECT_EQ(reserve[PDB_FILE_PATH_AT] + reserve[PDB_FILE_TIME_AT] + reserve[PDB_FILE_SIZE_AT], 0);
}

TEST_F(PhotoDbTest, LinkedPhotoElsewhereTakesItsOwnFolder)
{
    testing_util::ScratchDir other(L"pdbother");
    std::wstring photo = other / L"far.JPG";
    MakeAlbum(1, L"A", {{photo, Cls(L"工事", L"", L"t")}});
    EXPECT_EQ(Fill(shelf / L"1", 0, 2), 1);
    EXPECT_EQ(Column(L"SELECT xmlPath FROM 写真情報Temp"), std::vector<std::wstring>{std::wstring(other.path + L"\\far.XML")});
    EXPECT_EQ(Column(L"SELECT albumpath FROM 写真情報Temp"), std::vector<std::wstring>{std::wstring(other.path + L"\\")});
}

// The expressway edition numbers every photo so far by shooting date after each album.
TEST_F(PhotoDbTest, DateOrderAcrossAlbumsWithTiesInFirstPassOrder)
{
    auto ph = [](const wchar_t *date, const wchar_t *title) {
        return E(L"写真-大分類", L"工事") + E(L"写真区分", L"着手前写真") + E(L"写真タイトル", title) + E(L"撮影年月日", date);
    };
    std::wstring a = MakeAlbum(1, L"A", {{L"a1.jpg", ph(L"20150602", L"a1")}, {L"a2.jpg", ph(L"20150601", L"a2")},
                                         {L"a3.jpg", ph(L"20150602", L"a3")}});
    std::wstring b = MakeAlbum(2, L"B", {{L"b1.jpg", ph(L"20150531", L"b1")}, {L"b2.jpg", ph(L"20150602", L"b2")}});
    EXPECT_EQ(Fill(a, 0, 8), 3);
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 || ':' || 写真ファイル日本語名 FROM 写真ファイル情報 ORDER BY シリアル番号"),
              (std::vector<std::wstring>{L"P0000001.JPG:a2.jpg", L"P0000002.JPG:a1.jpg", L"P0000003.JPG:a3.jpg"}));
    EXPECT_EQ(Fill(b, 3, 8), 5);
    EXPECT_EQ(Column(L"SELECT f.シリアル番号 || ':' || f.写真ファイル名 || ':' || k.写真タイトル || ':' || s.撮影年月日 FROM 写真ファイル情報 f "
                     L"JOIN 撮影工種区分 k ON k.シリアル番号 = f.シリアル番号 JOIN 撮影情報 s ON s.シリアル番号 = f.シリアル番号 "
                     L"ORDER BY f.シリアル番号"),
              (std::vector<std::wstring>{L"0000001:P0000001.JPG:b1:20150531", L"0000002:P0000002.JPG:a2:20150601",
                                         L"0000003:P0000003.JPG:a1:20150602", L"0000004:P0000004.JPG:a3:20150602",
                                         L"0000005:P0000005.JPG:b2:20150602"}));
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"5"});
}

TEST_F(PhotoDbTest, FailedRebuildKeepsTheOldRowsAndReportsFailure)
{
    auto ph = [](const wchar_t *date) { return E(L"写真-大分類", L"工事") + E(L"写真タイトル", L"t") + E(L"撮影年月日", date); };
    std::wstring a = MakeAlbum(1, L"A", {{L"a1.jpg", ph(L"20150602")}});
    std::wstring b = MakeAlbum(2, L"B", {{L"b1.jpg", ph(L"20150531")}});
    ASSERT_EQ(Fill(a, 0, 8), 1);
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"CREATE TRIGGER block_rebuild BEFORE DELETE ON \"撮影情報\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    PdbErrorBoxCloser closer;
    EXPECT_EQ(Fill(b, 1, 8), 0);
    EXPECT_EQ(Column(L"SELECT シリアル番号 || ':' || 写真ファイル日本語名 FROM 写真ファイル情報"),
              std::vector<std::wstring>{L"0000001:a1.jpg"});
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"1"});
}

// Without the allowed-character list no text is checked: no name goes in as if it were clean,
// and each unchecked text has its error row, in the general and in the 2016 writer.
TEST_F(PhotoDbTest, MissingCharacterListLeavesNamesUnsetAndSaysWhatWasNotChecked)
{
    std::wstring list = TestExeFolder() + L"unicode_list.dat", aside = list + L".aside";
    for (int plan : {2, 511}) {
        SCOPED_TRACE(plan);
        MakeDatabaseFromSql(TempDbPath(), {L"construction\\photodb\\template\\g_photo_schema.sql",
                                           L"construction\\photodb\\template\\g_photo_queries.sql"});
        std::wstring dir = shelf / std::to_wstring(plan);
        CreateDirectoryW(dir.c_str(), nullptr);
        WriteBytes(dir + L"\\map.jpg", "drawing");
        MakeAlbum(plan, L"A", {{L"a1.jpg", Cls(L"工事", L"施工状況写真", L"床版") + Block(L"map.jpg", L"位置図")}});
        ASSERT_TRUE(MoveFileExW(list.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
        int filled = Fill(dir, 0, plan);
        MoveFileExW(aside.c_str(), list.c_str(), MOVEFILE_REPLACE_EXISTING);
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(Column(L"SELECT IFNULL(写真ファイル日本語名, '-') FROM 写真ファイル情報"), std::vector<std::wstring>{L"-"});
        EXPECT_EQ(Column(L"SELECT IFNULL(参考図ファイル日本語名, '-') FROM 付加情報"), std::vector<std::wstring>{L"-"});
        std::vector<std::wstring> rows = Column(L"SELECT 写真ファイル日本語名 || '|' || 詳細 || '|' || IFNULL(表示, '-') FROM エラーリスト");
        auto has = [&rows](const std::wstring &row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
        const std::wstring unread = kCharListUnreadableText;
        EXPECT_TRUE(has(L"a1.jpg|日本語ファイル名：" + unread + L"|1"));
        EXPECT_TRUE(has(L"map.jpg|日本語ファイル名：" + unread + L"|1"));
        EXPECT_TRUE(has(L"a1.jpg|写真タイトル：" + unread + L"|-"));
        EXPECT_TRUE(has(L"a1.jpg|参考図タイトル：" + unread + L"|-"));
        for (const std::wstring &r : rows) EXPECT_EQ(r.find(L"禁則文字''"), std::wstring::npos) << r;
    }
}

// A drawing is measured by what its file holds: a JPEG under a bitmap or TIFF name is held to
// the JPEG limit and a TIFF under a JPEG name to the TIFF one, and each has the row of the
// format it really is.
TEST_F(PhotoDbTest, DrawingRowsNameTheFormatTheFileHolds)
{
    std::wstring dir = shelf / L"90";
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::string jpeg = FixturePicture() + std::string(600 * 1024, '\0');
    const std::string tiff = FixturePicture(L"drawing_200.tif") + std::string(1100 * 1024, '\0');
    const struct { const wchar_t *name; const std::string &bytes; } drawings[] = {
        {L"map.bmp", jpeg}, {L"cut.tif", jpeg}, {L"plan.jpg", tiff}};
    std::wstring links;
    for (const auto &d : drawings) {
        WriteBytes(dir + L"\\" + d.name, d.bytes);
        std::wstring stem = d.name;
        stem.resize(stem.find(L'.'));
        WriteInf(dir + L"\\" + stem + L".xml", L"<?xml version=\"1.0\" encoding=\"unicode\"?><参考図情報><写真ファイル名>A.JPG"
                                               L"</写真ファイル名><参考図タイトル>図</参考図タイトル></参考図情報>");
        links += E(L"参考図", d.name);
    }
    MakeAlbum(90, L"A", {{L"A.JPG", Cls(L"工事", L"施工状況写真", L"床版") + E(L"撮影年月日", L"20150601") + links}});
    ASSERT_EQ(Fill(dir, 0, 90), 1);
    const std::vector<std::wstring> rows = Column(L"SELECT 詳細 FROM エラーリスト ORDER BY rowid");
    auto count = [&rows](const std::wstring &detail) { return std::count(rows.begin(), rows.end(), detail); };
    EXPECT_EQ(count(L"参考図（JPEG形式）のファイルサイズが、５００KBを越えています。"), 2) << "map.bmp and cut.tif";
    EXPECT_EQ(count(L"参考図（TIFF(G4)形式）のファイルサイズが、１MBを越えています。"), 1) << "plan.jpg";
    for (const std::wstring &r : rows) EXPECT_EQ(r.find(L"画像形式がJPEGまたはTIFFではありません"), std::wstring::npos) << r;
}

TEST(PhotoDeliveryNames, ExtensionRules)
{
    struct Case {
        const wchar_t *file;
        const wchar_t *name;
    } cases[] = {
        {L"IMG.JPEG", L"P0000001.JPG"}, {L"DSC01.jpeg", L"P0000001.JPG"}, {L"a.Jpg", L"P0000001.JPG"},
        {L"pic.png", L"P0000001.PNG"},  {L"scan.tif", L"P0000001.TIF"},   {L"noext", L"P0000001"},
        {L"dir.x\\file", L"P0000001"},
    };
    for (const Case &c : cases) EXPECT_EQ(PhotoDeliveryName(L"0000001", c.file), c.name) << c.file;
    EXPECT_EQ(SerialText(10), L"0000010");
    EXPECT_LT(SerialText(9), SerialText(10));
}

} // namespace

namespace {

// The fill moves the caller's progress bar: range of the frame count, one step per frame.
TEST_F(PhotoDbTest, ProgressBarFollowsTheFrames)
{
    HMODULE cc = LoadLibraryW(L"comctl32.dll");
    ASSERT_TRUE(cc);
    auto init = reinterpret_cast<BOOL(WINAPI *)(const INITCOMMONCONTROLSEX *)>(GetProcAddress(cc, "InitCommonControlsEx"));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    ASSERT_TRUE(init && init(&icc));
    HWND bar = CreateWindowExW(0, L"msctls_progress32", L"", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(bar);
    std::wstring dir = MakeAlbum(1, L"A", {{L"a.jpg", L""}, {L"b.jpg", L""}, {L"c.jpg", L""}, {L"d.jpg", L""}});
    wchar_t item[260] = {};
    KMPhotomdb(dir.c_str(), 0, item, 0, 0, 2, L"[0001]x", bar);
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, FALSE, LPARAM(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 4);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 4);
    DestroyWindow(bar);
}

} // namespace

// The files whose facts a fill could not read are named in one message when it ends: the first
// ten, then how many more; a file is named once; a fill without such files says nothing.
TEST(PhotoDbNotice, UnreadFileFactsAreToldOnce)
{
    {
        PdbMessageBoxes boxes;
        PdbUnreadFileFacts unread;
        unread.Tell();
        EXPECT_TRUE(boxes.Stop().empty());
    }
    PdbMessageBoxes boxes;
    {
        PdbUnreadFileFacts unread;
        for (int i = 1; i <= 12; ++i) NoteUnreadFileFacts((L"C:\\a\\P" + std::to_wstring(i) + L".JPG").c_str());
        NoteUnreadFileFacts(L"C:\\a\\P1.JPG");
        {
            PdbUnreadFileFacts inner;  // a fill inside another collects for itself
            NoteUnreadFileFacts(L"C:\\b\\Q.JPG");
            EXPECT_EQ(inner.Files().size(), 1u);
        }
        EXPECT_EQ(unread.Files().size(), 12u);
        unread.Tell();
        unread.Tell();  // told already
    }
    NoteUnreadFileFacts(L"C:\\c\\R.JPG");  // outside any fill: noted nowhere
    const std::vector<std::wstring> told = boxes.Stop();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"C:\\a\\P10.JPG"), std::wstring::npos);
    EXPECT_EQ(told[0].find(L"C:\\a\\P11.JPG"), std::wstring::npos);
    EXPECT_NE(told[0].find(L"ほか 2 件"), std::wstring::npos) << told[0];
}

/*
 * Tests the step from an old album database to XML information files, and the renaming, deleting
 * and album defaults done on that database. SetUp gives each test freshly created tables, Photo
 * inserts rows, and the functions under test get the database by its path. Results are read back
 * from the files as text or bytes, or through Photos for changes in the tables. Expected
 * information files are built whole by Lines and DrawingInfo, so element order and line breaks
 * count as much as the values.
 */
#include "construction/photodb/albumdb_columns.h"
#include "construction/records/tests/legacy_fixture.h"
#include "photoinf_fixture.h"
#include <map>

namespace {

using Row = std::map<std::wstring, std::wstring>;

const wchar_t *kPhotoColumns[] = {
    L"写真ファイル名", L"写真整理フラグ", L"写真‐大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル",
    L"工種区分予備１", L"工種区分予備２", L"工種区分予備３", L"参考図１", L"参考図２", L"参考図３", L"撮影箇所",
    L"付加情報予備", L"撮影年月日", L"フィルム番号", L"コマ番号", L"撮影情報予備", L"施工管理値", L"施工管理値予備",
    L"状況説明予備", L"請負者説明文", L"発注者説明文", L"写真情報予備１", L"写真情報予備２", L"写真情報予備３",
};

// An old album database "PHOT.MDB" in the scratch folder; rows hold only the given columns.
struct AlbumDb : InfFolder {
    std::wstring mdb = dir / L"PHOT.MDB";
    void SetUp() override
    {
        JETDAO::CDaoDatabase d;
        d.Create(mdb.c_str());
        std::wstring sql = L"create table 写真情報 (";
        for (const wchar_t *c : kPhotoColumns) sql += std::wstring(c) + L" text, ";
        d.Execute((sql + L"アルバムID integer)").c_str());
        d.Execute(L"create table アルバム情報 (アルバムＩＤ integer, 写真‐大分類 text, 写真区分 text, 工種 text, 種別 text, 細別 text)");
    }
    void Photo(const Row &row, int album = 1)
    {
        // Columns, marks and parameters grow in step, with the album number first in all three. A
        // row with only 写真ファイル名 gives (アルバムID, 写真ファイル名) values (?, ?); columns not named stay
        // null.
        std::wstring cols = L"アルバムID", marks = L"?";
        JETDAO::CDaoParams params{album};
        for (auto &[k, v] : row) {
            cols += L", " + k;
            marks += L", ?";
            params.push_back(v);
        }
        JETDAO::CDaoDatabase d;
        d.Open(mdb.c_str(), FALSE, FALSE, L"");
        d.Execute((L"insert into 写真情報 (" + cols + L") values (" + marks + L")").c_str(), JETDAO::dbFailOnError, params);
    }
    std::vector<Row> Photos()
    {
        std::vector<Row> rows;
        JETDAO::CDaoDatabase d;
        d.Open(mdb.c_str(), FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&d);
        // The is-null columns let a test tell a stored null, shown as (null), from an empty text.
        // The query has no order, so tests that index the result count on the rows coming back as
        // inserted.
        rs.Open(JETDAO::dbOpenDynaset,
                L"select *, 写真ファイル名 is null as n写真ファイル名, 参考図１ is null as n参考図１, 参考図２ is null as n参考図２, "
                L"参考図３ is null as n参考図３ from 写真情報",
                JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Row r;
            for (const wchar_t *c : {L"写真ファイル名", L"参考図１", L"参考図２", L"参考図３"}) {
                JETDAO::CDaoVariant null = rs.GetFieldValue((L"n" + std::wstring(c)).c_str());
                r[c] = null.vt == VT_I4 && null.lVal ? L"(null)" : AlbumDbText(rs, c);
            }
            r[L"アルバムID"] = AlbumDbText(rs, L"アルバムID");
            rows.push_back(r);
        }
        return rows;
    }
};

std::wstring Lines(std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> items)
{
    std::wstring s = kDeclS + L"\r\n<写真情報>\r\n";
    for (auto &[t, v] : items) s += E(t, v) + L"\r\n";
    return s + L"</写真情報>\r\n";
}

std::wstring DrawingInfo(std::initializer_list<const wchar_t *> photos)
{
    std::wstring s = kDeclS + L"\r\n<参考図情報>\r\n";
    for (const wchar_t *p : photos) s += E(L"写真ファイル名", p) + L"\r\n";
    return s + L"</参考図情報>";
}

} // namespace

TEST_F(AlbumDb, OnePhotoWithEveryItem)
{
    Row row;
    // Each column gets a text of its own, so a value written under the wrong element shows. The
    // drawings are then set to cover a name with an extension, one without and an empty one.
    for (const wchar_t *c : kPhotoColumns) row[c] = std::wstring(L"v") + c;
    row[L"写真ファイル名"] = L"P0001.JPG";
    row[L"参考図１"] = L"D1.JPG";
    row[L"参考図２"] = L"D2";
    row[L"参考図３"] = L"";
    Photo(row);
    KMdbToXml1(mdb.c_str(), Path(), L"p0001.jpg");  // the database compares without case
    // 工種区分予備 and 写真情報予備 are taken from the first of their three columns, the empty 参考図３ leaves no
    // element, and the hyphen of 写真‐大分類 differs between column and element.
    EXPECT_EQ(ReadInf(inf),
              Lines({{L"写真整理フラグ", L"v写真整理フラグ"}, {L"写真-大分類", L"v写真‐大分類"}, {L"写真区分", L"v写真区分"},
                     {L"工種", L"v工種"}, {L"種別", L"v種別"}, {L"細別", L"v細別"}, {L"写真タイトル", L"v写真タイトル"},
                     {L"工種区分予備", L"v工種区分予備１"}, {L"参考図", L"D1.JPG"}, {L"参考図", L"D2"},
                     {L"撮影箇所", L"v撮影箇所"}, {L"付加情報予備", L"v付加情報予備"}, {L"撮影年月日", L"v撮影年月日"},
                     {L"フィルム番号", L"vフィルム番号"}, {L"コマ番号", L"vコマ番号"}, {L"撮影情報予備", L"v撮影情報予備"},
                     {L"施工管理値", L"v施工管理値"}, {L"施工管理値予備", L"v施工管理値予備"},
                     {L"状況説明予備", L"v状況説明予備"}, {L"請負者説明文", L"v請負者説明文"},
                     {L"発注者説明文", L"v発注者説明文"}, {L"写真情報予備", L"v写真情報予備１"}}));
    // The link carries the photo name as the caller wrote it, not P0001.JPG as stored.
    EXPECT_EQ(ReadInf(dir / L"D1.XML"), DrawingInfo({L"p0001.jpg"}));
    EXPECT_EQ(ReadInf(dir / L"D2.XML"), DrawingInfo({L"p0001.jpg"}));
    PHOTO_INF p{};
    ASSERT_EQ(KXPhotoInfGet(Path(), &p), 1);
    // Of the two 参考図 elements the reader hands out the last.
    EXPECT_STREQ(p.参考図, L"D2");

    std::wstring other = dir / L"P9.XML";
    KMdbToXml1(mdb.c_str(), other.c_str(), L"P9.JPG");
    EXPECT_FALSE(FileExists(other));
}

TEST_F(AlbumDb, EmptyRowAndWholeAlbum)
{
    Photo({{L"写真ファイル名", L"P1.JPG"}});
    Photo({{L"写真ファイル名", L"P2.JPG"}, {L"参考図１", L"D.JPG"}, {L"写真タイトル", L"二"}});
    Photo({{L"写真ファイル名", L"P3.JPG"}, {L"参考図３", L"D.JPG"}});
    EXPECT_TRUE(KMdbToXml2(mdb.c_str(), dir.path.c_str())) << "every photo got its file";
    // 写真整理フラグ is written even when null in the row; the other items without a value are left out.
    EXPECT_EQ(ReadInf(dir / L"P1.XML"), Lines({{L"写真整理フラグ", L""}}));
    EXPECT_EQ(ReadInf(dir / L"P2.XML"), Lines({{L"写真整理フラグ", L""}, {L"写真タイトル", L"二"}, {L"参考図", L"D.JPG"}}));
    // A drawing shared by two photos names both.
    EXPECT_EQ(ReadInf(dir / L"D.XML"), DrawingInfo({L"P2.JPG", L"P3.JPG"}));
    // A second run over existing files must not add the same links again.
    KMdbToXml2(mdb.c_str(), dir.path.c_str());
    EXPECT_EQ(ReadInf(dir / L"D.XML"), DrawingInfo({L"P2.JPG", L"P3.JPG"}));
}

// A photo 0001.JPG and another photo's drawing 0001.TIF share the information file name
// 0001.XML: the photo's information stays, in whichever order the rows come and whether one
// photo or the whole album is written.
TEST_F(AlbumDb, APhotoKeepsItsInformationWhereADrawingHasItsNameStem)
{
    const std::wstring one = dir / L"0001.XML", two = dir / L"0002.XML";
    for (const bool photoFirst : {true, false})
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::string(photoFirst ? "photo row first" : "drawing row first") + (whole ? ", album" : ", photos"));
            {
                JETDAO::CDaoDatabase d;
                d.Open(mdb.c_str(), FALSE, FALSE, L"");
                d.Execute(L"delete from 写真情報");
            }
            // Each of the four rounds starts without rows or files, or the output of an earlier
            // one could satisfy the checks.
            DeleteFileW(one.c_str());
            DeleteFileW(two.c_str());
            const Row photo{{L"写真ファイル名", L"0001.JPG"}, {L"写真タイトル", L"一"}};
            const Row linking{{L"写真ファイル名", L"0002.JPG"}, {L"参考図１", L"0001.TIF"}};
            Photo(photoFirst ? photo : linking);
            Photo(photoFirst ? linking : photo);
            if (whole) {
                KMdbToXml2(mdb.c_str(), dir.path.c_str());
            } else {
                // The calls follow the row order. With the photo first, the link from 0002.JPG
                // meets a finished 0001.XML; with the drawing first, the link comes before the
                // photo's own information is written.
                KMdbToXml1(mdb.c_str(), (photoFirst ? one : two).c_str(), photoFirst ? L"0001.JPG" : L"0002.JPG");
                KMdbToXml1(mdb.c_str(), (photoFirst ? two : one).c_str(), photoFirst ? L"0002.JPG" : L"0001.JPG");
            }
            EXPECT_EQ(ReadInf(one), Lines({{L"写真整理フラグ", L""}, {L"写真タイトル", L"一"}}));
            EXPECT_EQ(ReadInf(two), Lines({{L"写真整理フラグ", L""}, {L"参考図", L"0001.TIF"}}));
        }
    // A photo's file of the newer layout holds drawing blocks of its own: no link goes into it.
    WriteInf(one, Doc(E(L"写真タイトル", L"一") + Block(L"_DRA_/cut.tif", L"断面")));
    const std::string kept = ReadBytes(one);
    // The rows of the last round are still in the table, so 0002.JPG still links 0001.TIF, whose
    // information file name is the one just written.
    KMdbToXml1(mdb.c_str(), two.c_str(), L"0002.JPG");
    EXPECT_EQ(ReadBytes(one), kept);
}

// Names in an old database come from backups and transfer files: none may lead outside.
TEST_F(AlbumDb, NamesStayInsideTheAlbumFolder)
{
    ScratchDir outside(L"photoinf_outside");
    Photo({{L"写真ファイル名", L"..\\orvrec_photoinf_outside\\P1.JPG"}});
    Photo({{L"写真ファイル名", L"P2.JPG"}, {L"参考図１", L"..\\orvrec_photoinf_outside\\D.JPG"},
           {L"参考図２", (outside.path + L"\\E.JPG").c_str()}, {L"参考図３", L"ok.JPG"}});
    EXPECT_FALSE(KMdbToXml2(mdb.c_str(), dir.path.c_str())) << "a photo named outside the folder got no file";
    EXPECT_FALSE(FileExists(outside / L"P1.XML"));
    EXPECT_FALSE(FileExists(outside / L"D.XML"));
    EXPECT_FALSE(FileExists(outside / L"E.XML"));
    // A drawing name that leads outside costs only its own link: the photo and its third drawing
    // still get their files.
    EXPECT_TRUE(FileExists(dir / L"P2.XML"));
    EXPECT_TRUE(FileExists(dir / L"ok.XML"));
    KMdbToXml1(mdb.c_str(), Path(), L"P2.JPG");
    EXPECT_FALSE(FileExists(outside / L"D.XML"));
}

TEST_F(AlbumDb, DatabaseErrors)
{
    MessageBoxCloser closer;
    std::wstring missing = dir / L"none.MDB";
    KMdbToXml1(missing.c_str(), Path(), L"P.JPG");
    EXPECT_FALSE(KMdbToXml2(missing.c_str(), dir.path.c_str()));
    EXPECT_FALSE(FileExists(inf));
    EXPECT_FALSE(KMAlbumDefGet(missing.c_str(), 1, (dir / L"kphotoInf.ini").c_str()));
    EXPECT_FALSE(FileExists(dir / L"kphotoInf.ini"));
    EXPECT_GE(closer.Seen(), 3);
}

TEST_F(AlbumDb, AlbumDefaultsIntoTheSettingsFile)
{
    {
        JETDAO::CDaoDatabase d;
        d.Open(mdb.c_str(), FALSE, FALSE, L"");
        d.Execute(L"insert into アルバム情報 values (1, '工事', '施工', '土工', '掘削', null)");
        // Album 2 has a row but an empty 写真‐大分類, and album 3 has no row: both must fail and leave
        // no settings file.
        d.Execute(L"insert into アルバム情報 values (2, '', '施工', '土工', null, null)");
    }
    std::wstring ini = dir / L"kphotoInf.ini";
    EXPECT_FALSE(KMAlbumDefGet(mdb.c_str(), 2, ini.c_str()));
    EXPECT_FALSE(KMAlbumDefGet(mdb.c_str(), 3, ini.c_str()));
    EXPECT_FALSE(FileExists(ini));
    // With all names null this call flushes the system's cached copy of the file, so what follows
    // does not work on stale contents.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());
    ASSERT_TRUE(KMAlbumDefGet(mdb.c_str(), 1, ini.c_str()));
    // The byte order mark makes the profile functions treat the file as UTF-16; without it the
    // Japanese values would go through the ANSI code page.
    EXPECT_EQ(ReadBytes(ini).substr(0, 2), "\xFF\xFE");
    const wchar_t *want[] = {L"工事", L"施工", L"土工", L"掘削", L""};
    for (int i = 0; i < 5; ++i) {
        wchar_t v[64] = L"?";
        // The default differs from an empty text, so key 4, from the null 細別, must be present with
        // an empty value.
        GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(i).c_str(), L"absent", v, 64, ini.c_str());
        EXPECT_STREQ(v, want[i]) << i;
    }
}

TEST_F(AlbumDb, RenameOneRow)
{
    Photo({{L"写真ファイル名", L"P1.JPG"}, {L"参考図２", L"D.JPG"}});
    Photo({{L"写真ファイル名", L"P2.JPG"}, {L"参考図１", L"d.jpg"}});
    EXPECT_TRUE(KMPhotNameChange(mdb.c_str(), 0, L"p1.jpg", L"Q1.JPG"));
    // The drawing is found through 参考図１ before 参考図２: only that row changes.
    EXPECT_TRUE(KMPhotNameChange(mdb.c_str(), 0, L"D.JPG", L"E.JPG"));
    EXPECT_FALSE(KMPhotNameChange(mdb.c_str(), 0, L"ＰＸ.JPG", L"Z.JPG"));
    auto rows = Photos();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][L"写真ファイル名"], L"Q1.JPG");
    EXPECT_EQ(rows[0][L"参考図２"], L"D.JPG");
    EXPECT_EQ(rows[1][L"参考図１"], L"E.JPG");
}

TEST_F(AlbumDb, DeleteRows)
{
    Photo({{L"写真ファイル名", L"P1.JPG"}}, 2);
    Photo({{L"写真ファイル名", L"P1.JPG"}}, 3);
    Photo({{L"写真ファイル名", L"P2.JPG"}, {L"参考図２", L"D.JPG"}}, 2);
    // P1.JPG is in albums 2 and 3; one call removes one row, the first, and album 3 keeps its own.
    EXPECT_TRUE(KMPhotDel(mdb.c_str(), L"p1.JPG"));
    auto rows = Photos();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][L"アルバムID"], L"3");
    // Deleting a drawing name clears the link to null but keeps the photo's row.
    EXPECT_TRUE(KMPhotDel(mdb.c_str(), L"D.JPG"));
    EXPECT_EQ(Photos()[1][L"参考図２"], L"(null)");
    EXPECT_FALSE(KMPhotDel(mdb.c_str(), L"none.JPG"));
    EXPECT_FALSE(KMPhotDel(mdb.c_str(), nullptr));
    EXPECT_EQ(Photos().size(), 2u);
    // An empty name deletes all rows, and succeeds on an empty table too, whereas null is refused
    // above.
    EXPECT_TRUE(KMPhotDel(mdb.c_str(), L""));
    EXPECT_TRUE(Photos().empty());
    EXPECT_TRUE(KMPhotDel(mdb.c_str(), L""));
}

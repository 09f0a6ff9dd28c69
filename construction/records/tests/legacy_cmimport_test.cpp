// Import of a project from a construction-management application's database.
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "legacy_fixture.h"
#include "mastercheck_fixture.h"

namespace {

// The full-width digits belong to the table names. A project is spread over 物件管理１ and 物件管理３,
// joined by 物件ＮＯ, and its company is found through 会社ＮＯ.
constexpr char kProjectSchema[] =
    "CREATE TABLE 物件管理１ (物件ＮＯ INTEGER, 会社ＮＯ INTEGER, 工事年度 DATE, 工事名・正規 TEXT, 工事箇所１ TEXT, "
    "工事箇所２ TEXT, 工事箇所３ TEXT, 工期・着手日 DATE, 工期・完了日 DATE, 工事番号 TEXT);\n"
    "CREATE TABLE 物件管理３ (物件ＮＯ INTEGER, C_発注者_大分類名称 TEXT, C_発注者_中分類名称 TEXT, C_発注者_小分類名称 TEXT, "
    "C_発注者コード TEXT, 請負者コード TEXT, 予備 TEXT, C_路線水系名 TEXT);\n"
    "CREATE TABLE 会社マスタ (会社ＮＯ INTEGER, 商号名称 TEXT);\n";

// Project 7 is complete; 8 has no 物件管理３ row and names company 99, which does not exist; 9 appears
// in 物件管理３ alone.
class ProjectImport : public ::testing::Test {
protected:
    ScratchDir dir{L"cmimport"};
    std::wstring mdb = dir / L"project.mdb";
    ZEDIR_INF info = {};
    void SetUp() override
    {
        std::string longName(300, 'N');
        MakeDatabase(mdb, {kProjectSchema,
            "INSERT INTO 物件管理１ VALUES (7, 3, '2016/07/15 00:00:00', '国道改良工事', '千代田区', '', '1-1', "
            "'2016/08/01 00:00:00', NULL, 'K-7');\n"
            "INSERT INTO 物件管理１ VALUES (8, 99, '2017/01/01 00:00:00', '" + longName + "', NULL, NULL, NULL, NULL, NULL, NULL);\n"
            "INSERT INTO 物件管理３ VALUES (7, '国土交通省', '関東地方整備局', '東京国道事務所', '10101001', 'C-1', '備考', '一般国道1号');\n"
            "INSERT INTO 物件管理３ VALUES (9, 'x', 'x', 'x', 'x', 'x', 'x', 'x');\n"
            "INSERT INTO 会社マスタ VALUES (3, '株式会社テスト建設');\n"});
        // The record starts out filled so that a test can tell fields the import leaves alone
        // (施工金額, 発注者名称) from those it clears (発注者備考, 追加情報).
        wcscpy(info.施工金額, L"1000");
        wcscpy(info.発注者名称, L"kept");
        wcscpy(info.発注者備考, L"gone");
        info.追加情報 = L'1';
    }
};

TEST_F(ProjectImport, MapsTheProjectIntoTheRecord)
{
    ASSERT_TRUE(CMZedirInfGet(mdb.c_str(), L"7", &info));
    EXPECT_STREQ(info.発注年度, L"2016");
    EXPECT_STREQ(info.工事名称, L"国道改良工事");
    // The three place columns are joined without a separator: "千代田区", an empty text and "1-1" give
    // "千代田区1-1".
    EXPECT_STREQ(info.工事箇所, L"千代田区1-1");
    EXPECT_STREQ(info.工期開始日, L"20160801");
    // The completion date is NULL in the database and becomes an empty text, while a real date is
    // written as eight digits.
    EXPECT_STREQ(info.工期終了日, L"");
    EXPECT_STREQ(info.工事番号, L"K-7");
    EXPECT_STREQ(info.発注者_大分類, L"国土交通省");
    EXPECT_STREQ(info.発注者_中分類, L"関東地方整備局");
    EXPECT_STREQ(info.発注者_小分類, L"東京国道事務所");
    EXPECT_STREQ(info.発注者コード, L"10101001");
    EXPECT_STREQ(info.請負者コード, L"C-1");
    EXPECT_STREQ(info.請負者備考, L"備考");
    EXPECT_STREQ(info.河川_路線名等, L"一般国道1号");
    EXPECT_STREQ(info.請負者名, L"株式会社テスト建設");
    EXPECT_STREQ(info.発注者備考, L"");
    EXPECT_EQ(info.追加情報, 0);
    EXPECT_STREQ(info.施工金額, L"1000");   // not one of the imported fields
    EXPECT_STREQ(info.発注者名称, L"kept");
}

TEST_F(ProjectImport, MissingRowsAndLongTexts)
{
    ASSERT_TRUE(CMZedirInfGet(mdb.c_str(), L"8", &info));   // no 物件管理３ row, no company
    // The 300-character name is cut to 255.
    EXPECT_EQ(wcslen(info.工事名称), 255u);
    // The date is 1 January 2017, so the result is the calendar year; a fiscal year starting in
    // April would give 2016.
    EXPECT_STREQ(info.発注年度, L"2017");
    EXPECT_STREQ(info.請負者名, L"");
    EXPECT_STREQ(info.発注者コード, L"");
    EXPECT_FALSE(CMZedirInfGet(mdb.c_str(), L"9", &info));  // only in 物件管理３
    // The same record still held project 8's long name, so a failed import must clear it and not
    // leave the old project behind.
    EXPECT_STREQ(info.工事名称, L"");
    // The number must be taken as a whole; as raw SQL this text would match every project.
    EXPECT_FALSE(CMZedirInfGet(mdb.c_str(), L"7 OR 1=1", &info));
}

TEST_F(ProjectImport, DatabaseErrorIsShownOnce)
{
    MessageBoxCloser boxes;
    EXPECT_FALSE(CMZedirInfGet((dir / L"none.mdb").c_str(), L"7", &info));
    for (int i = 0; i < 40 && boxes.Seen() == 0; ++i) Sleep(50);
    // The loop ends at the first box, so this extra wait gives a second one time to appear before
    // the count is checked.
    Sleep(300);
    EXPECT_EQ(boxes.Seen(), 1);
}

// The reduced-copy record of the photo database in the temporary folder.
TEST(PhotoSize, RecordsTheReducedCopy)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    // KXPhotoSizeSet takes no database path, so the test has to put G_PHOTO.mdb in the temporary
    // folder, where the function finds it.
    std::wstring db = std::wstring(tmp) + L"G_PHOTO.mdb";
    const char *schema = "(FILEPATH TEXT, FILESIZE TEXT, TEMPPATH TEXT, 縮小フラグ TEXT);\n";
    MakeDatabase(db, {std::string("CREATE TABLE 写真ファイル情報 ") + schema, std::string("CREATE TABLE 付加情報 ") + schema,
                      "INSERT INTO 写真ファイル情報 VALUES ('C:\\P\\a.jpg', '900', '', '0');\n"
                      "INSERT INTO 写真ファイル情報 VALUES ('C:\\P\\b.jpg', '800', '', '0');\n"
                      "INSERT INTO 付加情報 VALUES ('C:\\P\\a.jpg', '900', '', '0');\n"});
    KXPhotoSizeSet(L"C:\\P\\a.jpg", L"C:\\T\\a.jpg", 120);
    KXPhotoSizeSet(L"c:\\p\\B.JPG", L"C:\\T\\b.jpg", 100);   // FILEPATH compares exactly
    KXPhotoSizeSet(L"C:\\P\\none.jpg", L"C:\\T\\none.jpg", 1);
    JETDAO::CDaoDatabase photos;
    photos.Open(db.c_str());
    // Joins three fields of the first matching row with bars. A value that is not text shows as
    // "?", so NULL cannot pass for an empty text.
    auto row = [&](const wchar_t *sql) {
        JETDAO::CDaoRecordset rs(&photos);
        rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly);
        std::wstring s;
        for (const wchar_t *c : {L"FILESIZE", L"TEMPPATH", L"縮小フラグ"}) {
            JETDAO::CDaoVariant v = rs.GetFieldValue(c);
            s += (v.vt == VT_BSTR ? std::wstring(v.bstrVal) : L"?") + L"|";
        }
        return s;
    };
    EXPECT_EQ(row(L"SELECT * FROM 写真ファイル情報 WHERE FILEPATH = 'C:\\P\\a.jpg'"), L"120|C:\\T\\a.jpg|1|");
    // The one call for a.jpg updates its row in both tables: size 120, the path of the copy and
    // flag 1.
    EXPECT_EQ(row(L"SELECT * FROM 付加情報"), L"120|C:\\T\\a.jpg|1|");
    EXPECT_EQ(row(L"SELECT * FROM 写真ファイル情報 WHERE FILEPATH = 'C:\\P\\b.jpg'"), L"800||0|");
    // The database is closed first, since an open file could not be deleted and the last step
    // needs it gone.
    photos.Close();
    DeleteFileW(db.c_str());
    MessageBoxCloser boxes;
    KXPhotoSizeSet(L"C:\\P\\a.jpg", L"C:\\T\\a.jpg", 120);   // no database: nothing shown
    Sleep(300);
    EXPECT_EQ(boxes.Seen(), 0);
}

} // namespace

/*
 * Runs the hierarchy, old-database and orderer-code functions on small databases and exchange
 * files built in scratch folders, and compares what comes back. KXZevezEdarazCopy loads an
 * exchange file into the hierarchy table, from which KMSeiriInfo returns the names of one level.
 * KMKaisouRecCpy goes the other way, writing such a file from an old database, and its output is
 * fed back into KXZevezEdarazCopy. The tests share schemas and helpers but no data, so they can
 * run in any order.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "shared/testing/program_folder.h"
#include "legacy_fixture.h"
#include "mastercheck_fixture.h"

namespace {

// Each item links to its first child (子), next sibling (弟) and parent (親), with 0 for none. The
// tests lean on the constraints: the CHECK makes a copy fail halfway, and the default fills in a
// link that the file leaves out.
constexpr char kHierarchySchema[] =
    "CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER NOT NULL UNIQUE CHECK (項目ＩＤ > 0), 子ＩＤ INTEGER DEFAULT 0, "
    "弟ＩＤ INTEGER DEFAULT 0, 親ＩＤ INTEGER DEFAULT 0, 名称 TEXT);\n";

// Reads the file as UTF-16 with the low byte first, dropping an odd last byte. The byte order mark
// is kept: bytes FF FE become 0xFEFF, which is why the expected texts start with it.
std::wstring FileText(const std::wstring &path)
{
    std::string b = ReadBytes(path);
    std::wstring s;
    for (size_t i = 0; i + 1 < b.size(); i += 2) s += wchar_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
    return s;
}

std::vector<std::wstring> Names(const wchar_t *mdb, int level, int *count)
{
    // The pointer starts as a non-null dummy, so the null check below proves that KMSeiriInfo
    // itself cleared it.
    wchar_t *block = reinterpret_cast<wchar_t *>(1);
    *count = KMSeiriInfo(mdb, &block, level);
    std::vector<std::wstring> out;
    if (*count > 0 && block) {
        // The names lie in fixed slots of 255 characters, so the third one starts at character
        // 510. The block belongs to the caller, who frees it with GlobalFree.
        EXPECT_EQ(GlobalSize(block), size_t(*count) * 255 * sizeof(wchar_t));
        for (int i = 0; i < *count; ++i) out.push_back(block + i * 255);
        GlobalFree(block);
    } else {
        EXPECT_EQ(block, nullptr);
    }
    return out;
}

using Strings = std::vector<std::wstring>;

TEST(Hierarchy, ExchangeFileIntoTheTableAndLevelsOut)
{
    ScratchDir dir(L"kaisou");
    std::wstring mdb = dir / L"ZEVEZEDARAZ.MDB", xml = dir / L"VURUD-MASTER.XML";
    MakeDatabase(mdb, {kHierarchySchema});
    // Root 1; level 1: 2 → 3; level 2 under 2: 4 → 5; under 3: 6; level 3 under 4: 7.
    WriteBytes(xml, Utf16Bytes(L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<kouji-master>\r\n"
        L"<項目><名称>工事</名称><項目id>1</項目id><子id>2</子id><弟id>0</弟id><親id>0</親id></項目>\r\n"
        L"<項目><名称>道路土工</名称><項目id>2</項目id><子id>4</子id><弟id>3</弟id><親id>1</親id></項目>\r\n"
        L"<項目><名称>舗装工</名称><項目id>3</項目id><子id>6</子id><弟id>0</弟id><親id>1</親id></項目>\r\n"
        L"<項目><名称>掘削工</名称><項目id>4</項目id><子id>7</子id><弟id>5</弟id><親id>2</親id></項目>\r\n"
        L"<項目><名称>盛土工</名称><項目id>5</項目id><子id>0</子id><弟id>0</弟id><親id>2</親id></項目>\r\n"
        L"<項目><名称>表層工</名称><項目id>6</項目id><弟id>0</弟id><親id>3</親id></項目>\r\n"
        L"<項目><名称>土砂掘削</名称><項目id>7</項目id><子id>0</子id><弟id>0</弟id><親id>4</親id></項目>\r\n"
        L"</kouji-master>\r\n"));
    ASSERT_TRUE(KXZevezEdarazCopy(xml.c_str(), mdb.c_str()));
    int n = 0;
    // Level 1 gives items 4, 5 and 6, which lie two steps below the root, and level 2 gives item 7
    // below them. The children of item 2 come before those of item 3, following the sibling links.
    EXPECT_EQ(Names(mdb.c_str(), 1, &n), (Strings{L"掘削工", L"盛土工", L"表層工"}));
    EXPECT_EQ(Names(mdb.c_str(), 2, &n), (Strings{L"土砂掘削"}));
    // The item without 子id got the table's default.
    JETDAO::CDaoDatabase db;
    db.Open(mdb.c_str());
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, L"SELECT 子ＩＤ FROM ZEVEZEDARAZ WHERE 項目ＩＤ = 6", JETDAO::dbReadOnly);
    // The column is created with full-width letters (子ＩＤ) and read here with half-width ones
    // (子ID), so the field lookup must treat both as the same name.
    EXPECT_EQ(rs.GetFieldValue(L"子ID").lVal, 0);
}

TEST(Hierarchy, EmptyAndLoopingTrees)
{
    ScratchDir dir(L"kaisou2");
    std::wstring mdb = dir / L"ZEVEZEDARAZ.MDB";
    int n = -1;
    MakeDatabase(mdb, {kHierarchySchema});
    wchar_t *block = reinterpret_cast<wchar_t *>(1);
    EXPECT_EQ(KMSeiriInfo(mdb.c_str(), &block, 1), 0);
    EXPECT_EQ(block, reinterpret_cast<wchar_t *>(1));   // no rows: the pointer is untouched
    // MakeDatabase has to start afresh on a path already used: item 1 is inserted again further
    // down, and 項目ＩＤ is UNIQUE.
    MakeDatabase(mdb, {kHierarchySchema, "INSERT INTO ZEVEZEDARAZ VALUES (1, 0, 0, 0, '工事');\n"});
    // A lone root has nothing below it. The count is 0 as for an empty table, but here the pointer
    // is set to null, which Names checks.
    EXPECT_TRUE(Names(mdb.c_str(), 1, &n).empty());
    EXPECT_EQ(n, 0);
    MakeDatabase(mdb, {kHierarchySchema,
                       "INSERT INTO ZEVEZEDARAZ VALUES (1, 2, 0, 0, '工事');\n"
                       "INSERT INTO ZEVEZEDARAZ VALUES (2, 4, 3, 1, 'a');\n"
                       "INSERT INTO ZEVEZEDARAZ VALUES (3, 0, 2, 1, 'b');\n"      // loops back to 2
                       "INSERT INTO ZEVEZEDARAZ VALUES (4, 0, 4, 2, 'c');\n"});   // its own sibling
    // The walk has to stop at items it has already met: 2 and 3 point at each other and 4 points
    // at itself, yet "c" is listed once.
    EXPECT_EQ(Names(mdb.c_str(), 1, &n), (Strings{L"c"}));
}

TEST(Hierarchy, FailedCopyIsAFailureAndLeavesTheTableAsItWas)
{
    ScratchDir dir(L"kaisou3");
    std::wstring mdb = dir / L"ZEVEZEDARAZ.MDB", xml = dir / L"VURUD-MASTER.XML";
    MakeDatabase(mdb, {kHierarchySchema});
    // The second item breaks the table's rule (項目ＩＤ above 0).
    WriteBytes(xml, Utf16Bytes(L"<項目><名称>a</名称><項目id>1</項目id></項目><項目><名称>b</名称><項目id>-5</項目id></項目>"));
    // The closer must exist before the call, or nobody would answer the error box and the test
    // would hang.
    MessageBoxCloser boxes;
    EXPECT_FALSE(KXZevezEdarazCopy(xml.c_str(), mdb.c_str()));
    // The box count may lag behind the call's return, so the test polls for up to two seconds (40
    // times 50 ms).
    for (int i = 0; i < 40 && boxes.Seen() == 0; ++i) Sleep(50);
    EXPECT_EQ(boxes.Seen(), 1);
    JETDAO::CDaoDatabase db;
    db.Open(mdb.c_str());
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM ZEVEZEDARAZ", JETDAO::dbReadOnly);
    // Item 1 was valid by itself, so an empty table shows that the copy is all or nothing.
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_FALSE(KXZevezEdarazCopy((dir / L"none.xml").c_str(), mdb.c_str()));
    // A single byte cannot hold even one UTF-16 character, so the file has to be refused.
    WriteBytes(xml, "\xFF");
    EXPECT_FALSE(KXZevezEdarazCopy(xml.c_str(), mdb.c_str()));
}

// The column names with a hyphen need quotes in SQL. 階層情報 holds the items of several
// constructions, told apart by 工事ＩＤ.
constexpr char kOldSchema[] =
    "CREATE TABLE 基礎情報 (バージョン情報 TEXT);\n"
    "CREATE TABLE 工事情報 (工事ID INTEGER, 発注年度 TEXT, 工事番号 TEXT, 河川路線名等 TEXT, 工事名称 TEXT, 工事箇所 TEXT, "
    "工期開始日 TEXT, 工期終了日 TEXT, \"発注者-大分類\" TEXT, \"発注者-中分類\" TEXT, \"発注者-小分類\" TEXT, 発注者コード TEXT, "
    "請負者名 TEXT, 請負者コード TEXT, 発注者備考 TEXT, 請負者備考 TEXT);\n"
    "CREATE TABLE 階層情報 (工事ＩＤ INTEGER, 項目ＩＤ INTEGER, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 名称 TEXT);\n";

TEST(OldDatabase, VersionConstructionAndHierarchy)
{
    ScratchDir dir(L"olddb");
    std::wstring mdb = dir / L"VURUD.MDB";
    // The version text must match exactly: a trailing blank or a small "v" gives 0, as does a
    // table without rows. Ver.1.0 and Ver.1.1 share the result 101.
    struct { const char *version; int result; } versions[] = {
        {"Ver.1.0", 101}, {"Ver.1.1", 101}, {"Ver.6.0", 960}, {"Ver.6.0 ", 0}, {"ver.6.0", 0}, {nullptr, 0},
    };
    for (auto &v : versions) {
        std::string rows = v.version ? std::string("INSERT INTO 基礎情報 VALUES ('") + v.version + "');\n" : "";
        MakeDatabase(mdb, {kOldSchema, rows});
        EXPECT_EQ(KMVerCheck(mdb.c_str()), v.result) << (v.version ? v.version : "none");
    }
    MakeDatabase(mdb, {kOldSchema,
                       "INSERT INTO 工事情報 (工事ID, 発注年度, 工事名称, 工事箇所, 請負者名) VALUES "
                       "(0, '2010', '国道\t改良\n工事', '千代田区\t一丁目', '\"テスト\"建設');\n"
                       "INSERT INTO 階層情報 VALUES (0, 1, 2, 0, 0, '工事');\n"
                       "INSERT INTO 階層情報 VALUES (0, 2, 0, 0, 1, '道路土工');\n"
                       "INSERT INTO 階層情報 VALUES (1, 9, 0, 0, 0, 'other');\n"});
    std::wstring out = dir / L"VURUD.XML";
    ASSERT_TRUE(KMZedirRecCpy(mdb.c_str(), out.c_str(), 0));
    // Columns that are NULL get no element. The tab and line break in 工事名称 and the quotes in 請負者名
    // each turn into a space, so that name starts with a blank, while the tab in 工事箇所 is kept.
    EXPECT_EQ(FileText(out), L"\xFEFF<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<工事情報>\r\n"
                             L"<発注年度>2010</発注年度>\r\n<工事名称>国道 改良 工事</工事名称>\r\n"
                             L"<工事箇所>千代田区\t一丁目</工事箇所>\r\n<請負者名> テスト 建設</請負者名>\r\n</工事情報>\r\n");
    EXPECT_FALSE(KMZedirRecCpy(mdb.c_str(), out.c_str(), 5));
    std::wstring master = dir / L"VURUD-MASTER.XML";
    ASSERT_TRUE(KMKaisouRecCpy(mdb.c_str(), master.c_str(), 0));
    // Item 9 belongs to construction 1 and must not show up in the file for construction 0.
    EXPECT_EQ(FileText(master), L"\xFEFF<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<kouji-master>\r\n"
        L"<項目><名称>工事</名称><項目id>1</項目id><子id>2</子id><弟id>0</弟id><親id>0</親id></項目>\r\n"
        L"<項目><名称>道路土工</名称><項目id>2</項目id><子id>0</子id><弟id>0</弟id><親id>1</親id></項目>\r\n"
        L"</kouji-master>\r\n");
    EXPECT_FALSE(KMKaisouRecCpy(mdb.c_str(), master.c_str(), 7));
    // The written exchange file goes back into a hierarchy table.
    std::wstring shelf = dir / L"ZEVEZEDARAZ.MDB";
    MakeDatabase(shelf, {kHierarchySchema});
    EXPECT_TRUE(KXZevezEdarazCopy(master.c_str(), shelf.c_str()));
}

TEST(OldDatabase, MissingDatabaseIsReported)
{
    ScratchDir dir(L"olddb2");
    MessageBoxCloser boxes;
    // A missing database returns 0, the same as an unknown version; the message box is what tells
    // them apart.
    EXPECT_EQ(KMVerCheck((dir / L"none.mdb").c_str()), 0);
    for (int i = 0; i < 40 && boxes.Seen() == 0; ++i) Sleep(50);
    EXPECT_EQ(boxes.Seen(), 1);
}

TEST(OrdererClasses, CorinsCodeListAndDefaultPath)
{
    ScratchDir dir(L"corinsdb");
    MakeDatabase(dir / L"CORINS.mdb",
                 {"CREATE TABLE CorinsCodeList (KikanCode TEXT, ChuBunruiName TEXT, SyoBunruiName TEXT, SaiBunruiName TEXT);\n"
                  "INSERT INTO CorinsCodeList VALUES ('10101001', '国土交通省', '関東地方整備局', '東京国道事務所');\n"
                  "INSERT INTO CorinsCodeList VALUES ('19999999', '国国国国国国国国国国国国国国国国国国国国', 'b', 'c');\n"});
    // The buffers take 16, 32 and 30 characters plus the terminator. KMGetszHashu gets no sizes,
    // so callers must pass arrays at least this long.
    wchar_t chu[17] = L"x", syo[33] = L"x", sai[31] = L"x";
    EXPECT_TRUE(KMGetszHashu(dir.path.c_str(), L"10101001", chu, syo, sai));
    EXPECT_STREQ(chu, L"国土交通省");
    EXPECT_STREQ(syo, L"関東地方整備局");
    EXPECT_STREQ(sai, L"東京国道事務所");
    EXPECT_TRUE(KMGetszHashu(dir.path.c_str(), L"19999999", chu, syo, sai));
    // The stored name is longer than 16 characters and is cut to fit chu, and the call still
    // succeeds.
    EXPECT_EQ(wcslen(chu), 16u);
    // The code has to be compared as a plain value; pasted into the SQL text, its OR would match
    // every row.
    EXPECT_FALSE(KMGetszHashu(dir.path.c_str(), L"1' OR '1'='1", chu, syo, sai));
    EXPECT_FALSE(KMGetszHashu(dir.path.c_str(), nullptr, chu, syo, sai));
    // The program folder's orderer list (which start-up also links into the data folder's
    // "Code.mdb" for the orderer picker).
    const std::wstring program = testing_util::WinPath(ORV_PROGRAM_DIR);
    EXPECT_TRUE(KMGetszHashu(program.c_str(), L"31301001", chu, syo, sai));
    EXPECT_STREQ(sai, L"第一建設事務所");
    EXPECT_TRUE(KMGetszHashu(program.c_str(), L"41402001", chu, syo, sai));
    EXPECT_STREQ(syo, L"川崎市");
    // The default path is kept in a database with a Japanese file name, so this part is skipped
    // where such names do not work.
    if (JapaneseFileNamesWork()) {
        MakeDatabase(dir / L"基本情報.MDB", {"CREATE TABLE DefaultPath (Path TEXT);\n"
                                             "INSERT INTO DefaultPath VALUES ('D:\\写真');\n"});
        wchar_t path[MAX_PATH] = {};
        EXPECT_TRUE(CXGetDefaultPath(dir.path.c_str(), path));
        EXPECT_STREQ(path, L"D:\\写真");
    }
}

} // namespace

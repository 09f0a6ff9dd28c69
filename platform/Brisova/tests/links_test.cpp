// Link databases (tables of other files reached by name) and compaction.
#include "platform/Brisova/tests/brisova_test_util.h"

using namespace JETDAO;
using namespace brisova_test;

namespace {

// Tests databases that reach tables of other files by name, and compaction into a new file.
// LinkTest builds two source files and a link file whose __orv_links table has four entries, two
// of them unusable; its tests open the link file and then look into the source directly to see
// what arrived there. Links are also made through CDaoTableDef, in the order Create, Append,
// RefreshLink. The compaction test and the last one use files of their own.
struct LinkTest : testing::Test {
    TempDb codes, places, links, missing;
    void SetUp() override
    {
        {
            CDaoDatabase db;
            db.Create(codes.path.c_str());
            db.Execute(L"CREATE TABLE 工種 (コード INTEGER, 名称 TEXT)");
            db.Execute(L"INSERT INTO 工種 VALUES (1, '土工'), (2, '舗装')");
        }
        {
            CDaoDatabase db;
            db.Create(places.path.c_str());
            db.Execute(L"CREATE TABLE JUSHO (コード INTEGER, 都道府県 TEXT)");
            db.Execute(L"INSERT INTO JUSHO VALUES (13, '東京都')");
        }
        CDaoDatabase db;
        // This object is closed when SetUp ends, so each test opens the finished link file afresh
        // and picks up the entries from it.
        db.Create(links.path.c_str());
        // The entries are written with plain SQL here, so these tests of reading links do not
        // depend on CDaoTableDef. NOCASE makes names that differ only in ASCII letter case collide
        // on the key.
        db.Execute(L"CREATE TABLE \"__orv_links\" (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
                   L"source_path TEXT NOT NULL, source_table TEXT NOT NULL)");
        const CDaoParams rows[] = {
            {L"工種", codes.path, L"工種"},
            {L"住所", places.path, L"JUSHO"},            // under another name
            {L"壊れ", missing.path, L"X"},               // a source that is not there
            {L"相対", L"..\\x.mdb", L"X"},               // not a full path
        };
        for (const CDaoParams &r : rows) db.Execute(L"INSERT INTO \"__orv_links\" VALUES (?, ?, ?)", dbFailOnError, r);
    }
};

} // namespace

TEST_F(LinkTest, LinkedTablesReadAndWriteLikeTheFilesOwn)
{
    CDaoDatabase db;
    db.Open(links.path.c_str(), FALSE, FALSE, L"");
    EXPECT_EQ(Count(db, L"工種"), 2);
    EXPECT_EQ(Scalar(db, L"select 都道府県 from 住所 where コード = ?", {13}), L"東京都");
    // Opening succeeded although two entries are unusable; a broken link fails only when its name
    // is used.
    EXPECT_EQ(ErrorCodeOf([&] { Count(db, L"壊れ"); }), errEngine);
    EXPECT_EQ(GetFileAttributesW(missing.path.c_str()), INVALID_FILE_ATTRIBUTES); // never created
    // The unusable entries stay in the table, so all four rows are counted.
    EXPECT_EQ(Count(db, L"\"__orv_links\""), 4);

    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from 工種 order by コード", dbConsistent);
    // The order by puts コード 1 first, so this edit turns 土工 into 掘削.
    rs.Edit();
    rs.SetFieldValue(L"名称", L"掘削");
    rs.Update();
    rs.AddNew();
    rs.SetFieldValue(L"コード", L"3");
    rs.SetFieldValue(L"名称", L"橋梁");
    rs.Update();
    rs.Close();

    CDaoTableDef td(&db);
    td.Open(L"工種");
    EXPECT_EQ(td.GetFieldCount(), 2);
    // The fields of a linked table can be counted, but its structure belongs to the source file
    // and cannot be changed from here.
    EXPECT_EQ(ErrorCodeOf([&] { td.CreateField(L"追加", dbLong, 4); }), errReadOnly);
    td.Close();
    // DeleteTableDef does not take a link for a table of this file, so the source's table cannot
    // be dropped through it.
    EXPECT_EQ(ErrorCodeOf([&] { db.DeleteTableDef(L"工種"); }), errItemNotFound);
    db.Close();

    CDaoDatabase source;
    source.Open(codes.path.c_str(), FALSE, TRUE, L"");
    // Row 1 was edited, row 2 left alone and row 3 added. The inner select fixes the order in
    // which the names are joined.
    EXPECT_EQ(Scalar(source, L"select group_concat(名称, ',') from (select 名称 from 工種 order by コード)"), L"掘削,舗装,橋梁");
    EXPECT_EQ(Scalar(source, L"select count(*) from pragma_table_info('工種')"), L"2");
}

TEST_F(LinkTest, ReadOnlyLinkDatabaseLeavesTheSourcesAlone)
{
    CDaoDatabase db;
    // Just the link file is named here, yet the read-only flag has to hold for the linked sources
    // too.
    db.Open(links.path.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Count(db, L"工種"), 2);
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"DELETE FROM 工種"); }), errEngine);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from 工種", dbConsistent);
    EXPECT_EQ(ErrorCodeOf([&] { rs.Delete(); }), errReadOnly);
    db.Close();
    CDaoDatabase source;
    source.Open(codes.path.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Count(source, L"工種"), 2);
}

namespace {

// Lists the table definitions by position, as names with a prefix for their kind, so a test can
// compare names, kinds and order in one step.
std::vector<std::wstring> TableDefs(CDaoDatabase &db)
{
    std::vector<std::wstring> out;
    for (short i = 0, n = db.GetTableDefCount(); i < n; ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        // The system flag is compared as a whole mask, so an entry that has just some of its bits
        // does not count. It is tested before the link flag and wins if both are set.
        const wchar_t *kind = (info.m_lAttributes & dbSystemObject) == dbSystemObject ? L"sys:"
                              : info.m_lAttributes & dbAttachedTable                 ? L"link:"
                                                                                     : L"";
        out.push_back(kind + info.m_strName);
    }
    return out;
}

} // namespace

// Links made through table definitions, as callers make them, and the list of definitions.
TEST_F(LinkTest, TableDefinitionsMakeAndListLinks)
{
    CDaoDatabase db;
    db.Open(links.path.c_str(), FALSE, FALSE, L"");
    // AUTOINCREMENT makes the engine add its own table sqlite_sequence, which is why that name
    // appears in the expected list.
    db.Execute(L"CREATE TABLE 自前 (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    db.Execute(L"CREATE VIEW 一覧 AS SELECT * FROM 自前");
    // The key is in capitals here and in small letters in the cases below; both forms must be
    // understood.
    const std::wstring connect = L";DATABASE=" + places.path;
    {
        CDaoTableDef td(&db);
        td.Create(L"県", 0, L"JUSHO", connect.c_str());
        // The fields of a link come from its source table, so none can be added even before
        // Append.
        EXPECT_EQ(ErrorCodeOf([&] { td.CreateField(L"x", dbLong, 4); }), errReadOnly);
        td.Append();
        td.RefreshLink();
    }
    EXPECT_EQ(Scalar(db, L"select 都道府県 from 県"), L"東京都");
    // Taken names, a missing source and a missing source table are refused; nothing is kept of them.
    struct Bad { const wchar_t *name, *table; std::wstring connect; int code; } bad[] = {
        {L"工種", L"工種", L";database=" + codes.path, errAlreadyExists},
        {L"自前", L"JUSHO", connect, errAlreadyExists},
        {L"新", L"X", L";database=" + missing.path, errFileNotFound},
        {L"新", L"無い表", connect, errEngine},
        {L"新", L"JUSHO", L"ODBC;x", errBadArgument},
    };
    for (const Bad &b : bad) {
        CDaoTableDef td(&db);
        // Create and Append run in one call because the test does not fix which of the two
        // refuses.
        EXPECT_EQ(ErrorCodeOf([&] {
                      td.Create(b.name, 0, b.table, b.connect.c_str());
                      td.Append();
                  }),
                  b.code)
            << b.name << " " << b.table;
    }
    // The file's own tables come first, then the links in the order they were made. The view 一覧
    // and the refused name 新 must not appear.
    const std::vector<std::wstring> expected = {L"sys:__orv_links", L"自前", L"sys:sqlite_sequence", L"link:工種",
                                                L"link:住所", L"link:壊れ", L"link:相対", L"link:県"};
    EXPECT_EQ(TableDefs(db), expected);
    CDaoTableDefInfo info;
    // The list has 8 entries at positions 0 to 7, so position 8 is the first one outside it.
    EXPECT_EQ(ErrorCodeOf([&] { db.GetTableDefInfo(short(expected.size()), info); }), errItemNotFound);
    db.Close();

    // The new link is there for whoever opens the file next.
    db.Open(links.path.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Scalar(db, L"select コード from 県"), L"13");
    CDaoTableDef td(&db);
    td.Open(L"県");
    // Refreshing a link must also work while the database is open read-only.
    td.RefreshLink();
}

TEST(BrisovaCompact, CompactsIntoANewFileOnly)
{
    TempDb src, dst, nowhere;
    {
        CDaoDatabase db;
        db.Create(src.path.c_str());
        db.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 TEXT)");
        for (int i = 0; i < 200; ++i) db.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?)", dbFailOnError, {i, std::wstring(500, L'あ')});
        // IDs 0 to 9 stay. The 190 deleted rows leave unused space inside the file, which gives
        // the compaction something to remove.
        db.Execute(L"DELETE FROM ZEVEZEDARAZ WHERE 項目ＩＤ >= 10");
    }
    CDaoWorkspace::CompactDatabase(src.path.c_str(), dst.path.c_str());
    {
        CDaoDatabase db;
        db.Open(dst.path.c_str(), FALSE, TRUE, L"");
        EXPECT_EQ(Count(db, L"ZEVEZEDARAZ"), 10);
    }
    WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
    GetFileAttributesExW(src.path.c_str(), GetFileExInfoStandard, &a);
    GetFileAttributesExW(dst.path.c_str(), GetFileExInfoStandard, &b);
    // The low halves are enough to compare, as files this small have a high half of zero.
    EXPECT_LT(b.nFileSizeLow, a.nFileSizeLow);

    EXPECT_EQ(ErrorCodeOf([&] { CDaoWorkspace::CompactDatabase(src.path.c_str(), dst.path.c_str()); }), errAlreadyExists);
    EXPECT_EQ(ErrorCodeOf([&] { CDaoWorkspace::CompactDatabase(nowhere.path.c_str(), (nowhere.path + L".new").c_str()); }), errFileNotFound);
    // The target lies below a folder that does not exist, so it cannot be created, and the failed
    // attempt must leave nothing behind.
    std::wstring badTarget = nowhere.path + L"\\no\\such\\folder.mdb";
    EXPECT_EQ(ErrorCodeOf([&] { CDaoWorkspace::CompactDatabase(src.path.c_str(), badTarget.c_str()); }), errEngine);
    EXPECT_EQ(GetFileAttributesW(badTarget.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Linking every table of one source in turn: once the source is attached for the first link,
// its other tables are not names the link database holds, until they are linked themselves.
TEST(LinkTables, EveryTableOfOneSourceCanBeLinkedInTurnButNoneTwice)
{
    TempDb source, target;
    {
        CDaoDatabase db;
        db.Create(source.path.c_str());
        db.Execute(L"CREATE TABLE 大分類 (名称 TEXT)");
        db.Execute(L"INSERT INTO 大分類 VALUES ('工事')");
        db.Execute(L"CREATE TABLE 工種 (名称 TEXT)");
        db.Execute(L"INSERT INTO 工種 VALUES ('河川土工')");
    }
    CDaoDatabase db;
    db.Create(target.path.c_str());
    const std::wstring connect = L";database=" + source.path;
    // Makes one link under the source table's own name and returns 0 when all three steps pass.
    // Each call uses a new definition object, so a refused one cannot affect the next.
    auto link = [&](const wchar_t *name) {
        return ErrorCodeOf([&] {
            CDaoTableDef td(&db);
            td.Create(name, 0, name, connect.c_str());
            td.Append();
            td.RefreshLink();
        });
    };
    EXPECT_EQ(link(L"大分類"), 0);
    EXPECT_EQ(link(L"工種"), 0);
    // The refusals must not harm the links already there: the recordset below still reads through
    // 工種.
    EXPECT_EQ(link(L"工種"), errAlreadyExists);
    EXPECT_EQ(link(L"大分類"), errAlreadyExists);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, L"SELECT 名称 FROM 工種", dbReadOnly);
    EXPECT_EQ(Text(rs.GetFieldValue(0)), L"河川土工");
}

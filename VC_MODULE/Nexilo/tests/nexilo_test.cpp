#include <gtest/gtest.h>
#include "VC_MODULE/Nexilo/nexilo.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"

using namespace JETDAO;
using testing_util::ScratchDir;

namespace {

// A master database made from SQL statements.
void MakeDatabase(const std::wstring &path, std::initializer_list<const wchar_t *> statements)
{
    CDaoDatabase db;
    db.Create(path.c_str());
    for (const wchar_t *sql : statements) db.Execute(sql);
}

std::vector<std::wstring> Strings(CDaoDatabase &db, const wchar_t *sql)
{
    std::vector<std::wstring> out;
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, sql, dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDaoVariant v = rs.GetFieldValue(0);
        out.push_back(v.vt == VT_BSTR ? v.bstrVal : L"?");
    }
    return out;
}

// The link database's links, as the bridge lists its table definitions.
std::vector<std::wstring> Links(const std::wstring &linkDb)
{
    CDaoDatabase db;
    db.Open(linkDb.c_str(), FALSE, TRUE, L"");
    std::vector<std::wstring> out;
    for (int i = 0, n = db.GetTableDefCount(); i < n; ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        if (info.m_lAttributes & dbAttachedTable) out.push_back(info.m_strName);
    }
    return out;
}

class NexiloTest : public ::testing::Test {
protected:
    ScratchDir dir{L"nexilo"};
    std::wstring bunrui = dir / L"master_分類.mdb";
    std::wstring target = dir / L"分類.mdb";

    void SetUp() override
    {
        MakeDatabase(bunrui, {
            L"CREATE TABLE 大分類 (項目ID INTEGER PRIMARY KEY AUTOINCREMENT, 名称 VARCHAR(40))",
            L"INSERT INTO 大分類 (名称) VALUES ('工事'), ('測量')",
            L"CREATE TABLE 工種 (コード INTEGER, 名称 VARCHAR(40))",
            L"INSERT INTO 工種 VALUES (10, '河川土工')",
            L"CREATE VIEW 工種一覧 AS SELECT 名称 FROM 工種",
        });
    }
};

} // namespace

TEST_F(NexiloTest, LinkedMasterTablesReadAndWriteThroughTheBridge)
{
    ASSERT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 1), 1);
    // The engine's own table (made by AUTOINCREMENT) and views are not linked.
    EXPECT_EQ(Links(target), (std::vector<std::wstring>{L"大分類", L"工種"}));

    {
        CDaoDatabase db;
        db.Open(target.c_str(), FALSE, FALSE, L"");
        EXPECT_EQ(Strings(db, L"SELECT 名称 FROM 大分類 ORDER BY 項目ID"), (std::vector<std::wstring>{L"工事", L"測量"}));
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, L"SELECT * FROM 工種 WHERE コード = ?", 0, {10});
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.SetFieldValue(L"名称", L"河川土工（改）");
        rs.Update();
    }
    // The change went into the master itself.
    CDaoDatabase master;
    master.Open(bunrui.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Strings(master, L"SELECT 名称 FROM 工種"), std::vector<std::wstring>{L"河川土工（改）"});
}

TEST_F(NexiloTest, RenewingTwiceGivesTheSameLinks)
{
    ASSERT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 1), 1);
    ASSERT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 1), 1);
    EXPECT_EQ(Links(target).size(), 2u);
    EXPECT_EQ(GetFileAttributesW((target + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(NexiloTest, RenewingFromAMissingSourceKeepsTheOldDatabase)
{
    ASSERT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 1), 1);
    EXPECT_EQ(CreateNexilo(target.c_str(), (dir / L"missing.mdb").c_str(), 1), 0);
    EXPECT_EQ(Links(target).size(), 2u);
    EXPECT_EQ(GetFileAttributesW((target + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
    // Adding from a missing source fails too, after the target was opened.
    EXPECT_EQ(CreateNexilo(target.c_str(), (dir / L"missing.mdb").c_str(), 0), 0);
}

// A table the target holds already cannot be linked again: the call fails there, and the
// links made before it and the table that had the name stay as they were.
TEST_F(NexiloTest, GatheringSeveralMastersStopsAtATableThatIsThereAlready)
{
    const std::wstring corins = dir / L"CORINS.mdb", tecris = dir / L"TECRIS1.mdb", code = dir / L"Code.mdb";
    MakeDatabase(corins, {L"CREATE TABLE 発注機関 (コード TEXT, 名称 TEXT)", L"INSERT INTO 発注機関 VALUES ('01', '国')",
                          L"CREATE TABLE 共通 (x INTEGER)"});
    MakeDatabase(tecris, {L"CREATE TABLE 業務分野 (コード TEXT)", L"INSERT INTO 業務分野 VALUES ('A')",
                          L"CREATE TABLE 共通 (x INTEGER)", L"INSERT INTO 共通 VALUES (7)",
                          L"CREATE TABLE 後続 (y INTEGER)"});
    ASSERT_EQ(CreateNexilo(code.c_str(), corins.c_str(), 1), 1);
    EXPECT_EQ(CreateNexilo(code.c_str(), tecris.c_str(), 0), 0);
    EXPECT_EQ(Links(code), (std::vector<std::wstring>{L"発注機関", L"共通", L"業務分野"}));

    CDaoDatabase db;
    db.Open(code.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Strings(db, L"SELECT コード FROM 業務分野"), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(Strings(db, L"SELECT 名称 FROM 発注機関"), std::vector<std::wstring>{L"国"});
    // The first master's table keeps the name.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, L"SELECT count(*) FROM 共通", dbReadOnly);
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 0);
}

TEST_F(NexiloTest, ModesRefuseWhatTheyMustNot)
{
    EXPECT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 0), 0); // mode 0 needs the target
    EXPECT_EQ(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 2), 1); // mode 2 makes a new one
    EXPECT_EQ(Links(target).size(), 2u);
    EXPECT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 2), 0); // ... but never over an existing one
    EXPECT_EQ(CreateNexilo(target.c_str(), bunrui.c_str(), 3), 0);
    EXPECT_EQ(CreateNexilo(nullptr, bunrui.c_str(), 1), 0);

    // A source that is no database: nothing is replaced.
    const std::wstring junk = dir / L"junk.mdb";
    testing_util::WriteBytes(junk, "not a database at all, just text.", 33);
    EXPECT_EQ(CreateNexilo(target.c_str(), junk.c_str(), 1), 0);
    EXPECT_EQ(Links(target).size(), 2u);
}

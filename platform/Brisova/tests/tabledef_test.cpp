// Table definitions: new tables, fields added to old ones, dropping tables.
#include "platform/Brisova/tests/brisova_test_util.h"

using namespace JETDAO;
using namespace brisova_test;

// Tests CDaoTableDef in its two uses. For a new table, Create and CreateField collect the
// definition and Append makes the table; for an existing one, Open followed by CreateField adds a
// column to the table itself. The results are checked with plain statements and recordsets, and
// the last test goes through the refusals.
TEST(BrisovaTableDef, CreateAppendAndUpgradeAnOldTable)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    {
        CDaoTableDef td(&db);
        td.Create(L"ZEVEZEDARAZ");
        td.CreateField(L"項目ＩＤ", dbLong, 4, dbFixedField);
        td.CreateField(L"名称", dbText, 127, dbVariableField);
        for (const wchar_t *name : {L"子ＩＤ", L"弟ＩＤ", L"親ＩＤ"}) td.CreateField(name, dbLong, 4, dbFixedField);
        EXPECT_EQ(td.GetFieldCount(), 5);
        td.Append();
        td.Close();
    }
    db.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (1, 'ROOT', 0, 0, 0)");

    CDaoTableDef td(&db);
    td.Open(L"ZEVEZEDARAZ");
    ASSERT_EQ(td.GetFieldCount(), 5);
    CDaoFieldInfo plan;
    plan.m_strName = L"予定";
    plan.m_nType = dbLong;
    plan.m_lSize = 4;
    plan.m_lAttributes = dbFixedField | dbUpdatableField;
    plan.m_nOrdinalPosition = 6;
    plan.m_strDefaultValue = L"0";
    // The table is open and not newly created, so the column is added without an Append.
    td.CreateField(plan);
    EXPECT_EQ(td.GetFieldCount(), 6);
    td.Close();
    EXPECT_EQ(Scalar(db, L"select 予定 from ZEVEZEDARAZ"), L"0"); // the old row takes the default

    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbConsistent);
    rs.Edit();
    rs.SetFieldValue(L"名称", L"ルート");
    rs.SetFieldValue(L"予定", L"12345");
    rs.Update();
    EXPECT_EQ(rs.GetFieldValue(L"予定").lVal, 12345);
}

TEST(BrisovaTableDef, DefaultTextCannotChangeTheStatement)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    CDaoTableDef td(&db);
    td.Create(L"表");
    CDaoFieldInfo f;
    f.m_strName = L"メモ";
    f.m_nType = dbText;
    f.m_lSize = 50;
    // The default goes into the table's definition as text, so its quote must be escaped for the
    // statement to stay whole. It has to come back unchanged.
    f.m_strDefaultValue = L"x'); DROP TABLE 表; --";
    td.CreateField(f);
    f.m_strName = L"番号";
    f.m_nType = dbLong;
    // A default that carries its own double quotes loses them for a number column and is read as
    // 7.
    f.m_strDefaultValue = L"\"7\"";
    td.CreateField(f);
    td.Append();
    // This row consists of the defaults alone, which makes them readable below.
    db.Execute(L"INSERT INTO 表 DEFAULT VALUES");
    EXPECT_EQ(Scalar(db, L"select メモ from 表"), L"x'); DROP TABLE 表; --");
    EXPECT_EQ(Scalar(db, L"select 番号 from 表"), L"7");
}

TEST(BrisovaTableDef, MissingTablesAndBadDefinitionsThrow)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    db.Execute(L"CREATE TABLE ZEVEZEDARAZ1 (a INTEGER)");
    db.Execute(L"CREATE VIEW 一覧 AS SELECT * FROM ZEVEZEDARAZ1");
    // The table can be dropped although the view still names it. The view stays behind for the
    // check on views below.
    db.DeleteTableDef(L"ZEVEZEDARAZ1");
    EXPECT_EQ(ErrorCodeOf([&] { db.DeleteTableDef(L"ZEVEZEDARAZ1"); }), errItemNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { db.DeleteTableDef(L"一覧"); }), errItemNotFound); // a view is no table
    CDaoTableDef td(&db);
    EXPECT_EQ(ErrorCodeOf([&] { td.Open(L"ZEVEZEDARAZ1"); }), errItemNotFound);
    td.Create(L"新表");
    // The refused Append leaves the definition open, so a field can be added to the same object
    // and Append tried again.
    EXPECT_EQ(ErrorCodeOf([&] { td.Append(); }), errBadArgument); // no fields
    EXPECT_EQ(ErrorCodeOf([&] { td.CreateField(L"x", 99, 0); }), errBadArgument);
    td.CreateField(L"x", dbMemo, 0);
    td.Append();
    CDaoTableDef again(&db);
    again.Create(L"新表");
    again.CreateField(L"y", dbLong, 4);
    // Create takes a name already in use; the clash is reported only when Append tries to make the
    // table.
    EXPECT_EQ(ErrorCodeOf([&] { again.Append(); }), errAlreadyExists);
}

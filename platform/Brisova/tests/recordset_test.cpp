// Recordsets: reading, name lookup, counts, writing rows of tables and views, conversions.
#include "platform/Brisova/tests/brisova_test_util.h"
#include <iterator>

using namespace JETDAO;
using namespace brisova_test;

namespace {

// Tests recordsets over one table of five rows that SetUp builds anew for each test: moving,
// finding columns by name, converting text on writing, and deciding which queries can be written.
// A write goes through AddNew or Edit, then SetFieldValue, then Update, or CancelUpdate to drop
// it; Delete acts on the current row by itself. Most checks look twice, once in the recordset and
// once with a separate query, so that a value that only changed in memory would be noticed.
struct RecordsetTest : testing::Test {
    TempDb t;
    CDaoDatabase db;
    void SetUp() override
    {
        db.Create(t.path.c_str());
        db.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER PRIMARY KEY, 名称 VARCHAR(127), 子ＩＤ INTEGER, 予定 INTEGER, 撮影日 DATETIME, 率 DOUBLE)");
        // Row 3, for example, is 3, 項目3, 30. The columns 予定, 撮影日 and 率 are left out and stay null,
        // which later tests rely on.
        for (int id = 1; id <= 5; ++id)
            db.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 名称, 子ＩＤ) VALUES (?, ?, ?)", dbFailOnError,
                       {id, L"項目" + std::to_wstring(id), id * 10});
    }
};

} // namespace

TEST_F(RecordsetTest, ReadsRowsWithExactCountAndWidthInsensitiveNames)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ", dbReadOnly);
    // The count is complete right after Open, without a MoveLast first.
    EXPECT_EQ(rs.GetRecordCount(), 5);
    EXPECT_FALSE(rs.IsEOF());
    int seen = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ++seen;
        // Full-width and half-width letters, capital or small, must all find the one column 項目ＩＤ.
        for (const wchar_t *name : {L"項目ID", L"項目ＩＤ", L"項目id", L"項目ｉｄ"}) {
            CDaoVariant v = rs.GetFieldValue(name);
            ASSERT_EQ(v.vt, VT_I4) << seen;
            EXPECT_EQ(v.lVal, seen);
        }
        CDaoVariant name = rs.GetFieldValue(L"名称");
        ASSERT_EQ(name.vt, VT_BSTR);
        EXPECT_EQ(Text(name), L"項目" + std::to_wstring(seen));
        CDaoVariant plan = rs.GetFieldValue(L"予定");
        ASSERT_EQ(plan.vt, VT_BSTR); // a null value reads as empty text
        EXPECT_EQ(SysStringLen(plan.bstrVal), 0u);
        EXPECT_EQ(rs.GetFieldValue(0).lVal, seen); // by position
    }
    EXPECT_EQ(seen, 5);
    // The loop left the recordset at the end, where another step forward is an error. MoveFirst
    // below still brings it back to a row.
    EXPECT_EQ(ErrorCodeOf([&] { rs.MoveNext(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorCodeOf([&] { rs.GetFieldValue(0); }), errNoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue(L"項目ID").lVal, 1);
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(L"項目ID").lVal, 5);
    EXPECT_EQ(ErrorCodeOf([&] { rs.GetFieldValue(L"無い列"); }), errItemNotFound);
    // The table has six columns at positions 0 to 5, so 6 is the first position outside.
    EXPECT_EQ(ErrorCodeOf([&] { rs.GetFieldValue(6); }), errItemNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { rs.GetFieldValue(-1); }), errItemNotFound);
}

TEST_F(RecordsetTest, EmptyResultIsAtTheEndAtOnce)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 名称 = ?", dbReadOnly, {L"無い"});
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    // On an empty result these moves do nothing and do not throw.
    rs.MoveFirst();
    rs.MoveLast();
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(RecordsetTest, ThreeNestedRecordsetsOnOneDatabase)
{
    CDaoRecordset a(&db), b(&db), c(&db);
    int combos = 0;
    for (a.Open(dbOpenDynaset, L"select 項目ＩＤ from ZEVEZEDARAZ", dbReadOnly); !a.IsEOF(); a.MoveNext()) {
        // The inner recordsets are opened again on each pass without a Close, so Open must replace
        // the former result. The outer one has to keep its place meanwhile.
        b.Open(dbOpenDynaset, L"select 項目ＩＤ from ZEVEZEDARAZ where 項目ＩＤ <= ?", dbReadOnly, {a.GetFieldValue(0).lVal});
        for (; !b.IsEOF(); b.MoveNext()) {
            c.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 項目ＩＤ = ?", dbConsistent, {b.GetFieldValue(0).lVal});
            c.Edit();
            // The first visit to a row finds null, read as empty text, and writes 1; later visits
            // write 2. Row 5 is visited only once, so the sum is 4 * 2 + 1 = 9.
            c.SetFieldValue(L"予定", Text(c.GetFieldValue(L"予定")).empty() ? L"1" : L"2");
            c.Update();
            ++combos;
        }
    }
    EXPECT_EQ(combos, 15); // 1 + 2 + 3 + 4 + 5
    EXPECT_EQ(Scalar(db, L"select sum(予定) from ZEVEZEDARAZ"), L"9"); // rows 1..4 twice or more, 5 once
}

TEST_F(RecordsetTest, AddedRowIsSeenByTheNextQueryAndCancelledRowIsNot)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbConsistent);
    rs.AddNew();
    rs.SetFieldValue(L"項目ID", L"6");          // written through the other width
    rs.SetFieldValue(L"名称", L"新しい項目");
    rs.SetFieldValue(L"予定", L"１２");          // full-width digits
    rs.Update();
    rs.AddNew();
    rs.SetFieldValue(L"項目ID", L"7");
    rs.CancelUpdate();
    // Cancelling ends the edit, so both Update and SetFieldValue need a new AddNew or Edit before
    // them.
    EXPECT_EQ(ErrorCodeOf([&] { rs.Update(); }), errNotInEditMode);
    EXPECT_EQ(ErrorCodeOf([&] { rs.SetFieldValue(L"名称", L"x"); }), errNotInEditMode);

    CDaoRecordset check(&db);
    check.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 項目ＩＤ >= 6", dbReadOnly);
    ASSERT_EQ(check.GetRecordCount(), 1);
    EXPECT_EQ(Text(check.GetFieldValue(L"名称")), L"新しい項目");
    CDaoVariant plan = check.GetFieldValue(L"予定");
    // The full-width digits come back as an integer, since the column's type decides what is
    // stored.
    ASSERT_EQ(plan.vt, VT_I4);
    EXPECT_EQ(plan.lVal, 12);
}

TEST_F(RecordsetTest, TextIsConvertedToTheColumnType)
{
    struct Case {
        const wchar_t *column, *text, *stored; // stored: what the column then reads as; null for refused
    };
    // For 率 the expected text is the form Text gives a double, whose variant type is 5. That case
    // therefore checks the type read back and not the number.
    const Case cases[] = {
        {L"予定", L" 42 ", L"42"},
        {L"予定", L"-7", L"-7"},
        {L"予定", L"", L""}, // stored as null
        {L"予定", L"12abc", nullptr},
        {L"予定", L"abc", nullptr},
        {L"率", L"2.5", L"<vt 5>"},
        {L"撮影日", L"2024/03/05 10:20:30", L"2024/03/05 10:20:30"},
        {L"撮影日", L"2024/3/5", L"2024/03/05 00:00:00"},
        {L"撮影日", L"いつか", nullptr},
        {L"名称", L"123", L"123"},
    };
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 項目ＩＤ = 1", dbConsistent);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        rs.Edit();
        int code = ErrorCodeOf([&] { rs.SetFieldValue(c.column, c.text); });
        // A text that does not fit is refused by SetFieldValue itself, before Update. The edit is
        // still open then and must be cancelled before the next case.
        if (!c.stored) {
            EXPECT_EQ(code, errTypeConversion);
            rs.CancelUpdate();
            continue;
        }
        ASSERT_EQ(code, 0);
        rs.Update();
        EXPECT_EQ(Text(rs.GetFieldValue(c.column)), c.stored); // the recordset shows what was stored
        // A separate query reads the table itself, while the line above reads the recordset's own
        // row. Column names cannot be bound as values, so they are joined into the statement.
        EXPECT_EQ(Scalar(db, (std::wstring(L"select ") + c.column + L" from ZEVEZEDARAZ where 項目ＩＤ = 1").c_str()), c.stored);
        EXPECT_EQ(Scalar(db, (std::wstring(L"select ") + c.column + L" is null from ZEVEZEDARAZ where 項目ＩＤ = 1").c_str()),
                  *c.text ? L"0" : L"1");
    }
    // Variants: a date and an integer.
    rs.Edit();
    VARIANT d;
    VariantInit(&d);
    d.vt = VT_DATE;
    // The third member of SYSTEMTIME is the day of the week, so the 0 stands there and 31 is the
    // day of the month.
    SYSTEMTIME st{2023, 12, 0, 31, 23, 59, 58, 0};
    SystemTimeToVariantTime(&st, &d.date);
    rs.SetFieldValue(L"撮影日", d);
    VARIANT n;
    VariantInit(&n);
    n.vt = VT_I4;
    n.lVal = 99;
    // An integer variant given to a text column is stored as its digits.
    rs.SetFieldValue(L"名称", n);
    rs.SetFieldValueNull(L"子ＩＤ");
    rs.Update();
    EXPECT_EQ(Text(rs.GetFieldValue(L"撮影日")), L"2023/12/31 23:59:58");
    EXPECT_EQ(Text(rs.GetFieldValue(L"名称")), L"99");
    EXPECT_EQ(Text(rs.GetFieldValue(L"子ID")), L"");
    EXPECT_EQ(Scalar(db, L"select count(*) from ZEVEZEDARAZ where 項目ＩＤ = 1 and 子ＩＤ is null"), L"1");
}

TEST_F(RecordsetTest, NullValuesOfEveryColumnTypeReadAsEmptyText)
{
    db.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ) VALUES (9)");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select 項目ＩＤ, 名称, 子ＩＤ, 予定, 撮影日, 率, null as 無 from ZEVEZEDARAZ where 項目ＩＤ = 9",
            dbReadOnly);
    ASSERT_FALSE(rs.IsEOF());
    const wchar_t *names[] = {L"名称", L"子ＩＤ", L"予定", L"撮影日", L"率", L"無"};
    for (int i = 0; i < int(std::size(names)); ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i + 1);
        // Position 0 is 項目ＩＤ, so names[i] stands at position i + 1. Reading by name and by
        // position must agree.
        for (const CDaoVariant &v : {rs.GetFieldValue(names[i]), rs.GetFieldValue(i + 1)}) {
            ASSERT_EQ(v.vt, VT_BSTR);
            // SysStringLen also gives 0 for a null pointer, so the length check alone would not
            // show that there is a real string to read.
            ASSERT_NE(v.bstrVal, nullptr);
            EXPECT_EQ(SysStringLen(v.bstrVal), 0u);
            EXPECT_TRUE(IsEmptyText(v));
        }
    }
    EXPECT_EQ(rs.GetFieldValue(0).vt, VT_I4); // a stored integer stays a number
    // An aggregate over no rows is null as well.
    CDaoRecordset sum(&db);
    // An aggregate without group by gives one row even when nothing matches, so there is a current
    // row to read from.
    sum.Open(dbOpenSnapshot, L"select sum(予定) from ZEVEZEDARAZ where 項目ＩＤ > 100", dbReadOnly);
    EXPECT_EQ(Text(sum.GetFieldValue(0)), L"");

    VARIANT none, null, number;
    VariantInit(&none);
    VariantInit(&null);
    null.vt = VT_NULL;
    VariantInit(&number);
    number.vt = VT_I4; // zero is a value
    EXPECT_TRUE(IsEmptyText(none));
    EXPECT_TRUE(IsEmptyText(null));
    EXPECT_FALSE(IsEmptyText(number));
    EXPECT_FALSE(IsEmptyText(rs.GetFieldValue(0)));
}

TEST_F(RecordsetTest, DeleteThenMoveNextReachesTheFollowingRow)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ", dbConsistent);
    rs.MoveNext(); // row 2
    rs.Delete();
    EXPECT_EQ(rs.GetRecordCount(), 4);
    // After Delete the recordset still stands on the deleted row, which can no longer be read; a
    // move is needed to reach a live one. The count has dropped at once.
    EXPECT_EQ(ErrorCodeOf([&] { rs.GetFieldValue(0); }), errRecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(L"項目ID").lVal, 3);
    rs.MoveLast();
    rs.Delete(); // the last row: MoveNext then ends the set
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    rs.MoveFirst();
    rs.Delete();
    rs.MoveFirst(); // skips the deleted first row
    // Rows 1 and 2 are both gone by now, so the first live row is 3. With row 5 deleted as well,
    // rows 3 and 4 remain.
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 3);
    EXPECT_EQ(Count(db, L"ZEVEZEDARAZ"), 2);
}

TEST_F(RecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseWrites)
{
    db.Execute(L"CREATE TABLE 子 (項目ＩＤ INTEGER, メモ TEXT)");
    // In none of these does a result row stand for one row of one table, so a write would have no
    // clear target.
    const wchar_t *readOnly[] = {
        L"select a.名称, b.メモ from ZEVEZEDARAZ a inner join 子 b on a.項目ＩＤ = b.項目ＩＤ",
        L"select a.名称 from ZEVEZEDARAZ a, 子 b",
        L"select 子ＩＤ, count(*) from ZEVEZEDARAZ group by 子ＩＤ",
        L"select distinct 子ＩＤ from ZEVEZEDARAZ",
        L"select 名称 from ZEVEZEDARAZ union select メモ from 子",
    };
    for (const wchar_t *sql : readOnly) {
        SCOPED_TRACE(testing::Message() << (&sql - readOnly));
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, sql, dbConsistent);
        // Open accepts the query even with dbConsistent, and the refusal comes with the first
        // write. 子 has no rows, so the joins are empty; AddNew suits the check because it needs no
        // current row.
        EXPECT_EQ(ErrorCodeOf([&] { rs.AddNew(); }), errReadOnly);
    }
    CDaoRecordset rs(&db);
    // This query could be written, so here the refusal comes from dbReadOnly alone.
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbReadOnly);
    EXPECT_EQ(ErrorCodeOf([&] { rs.Edit(); }), errReadOnly);
    EXPECT_EQ(ErrorCodeOf([&] { rs.Delete(); }), errReadOnly);
}

TEST_F(RecordsetTest, AliasedAndBracketedSourcesStayWritable)
{
    // The second and third statements do not select the key column 項目ＩＤ, yet Update must still
    // find row 3. The third also has a select inside its where, which must not make it count as a
    // join.
    const wchar_t *writable[] = {
        L"select * from [ZEVEZEDARAZ] where 項目ＩＤ = 3",
        L"select z.名称, z.予定 from ZEVEZEDARAZ z where z.項目ＩＤ = 3",
        L"select 名称 as 見出し, 予定 from \"ZEVEZEDARAZ\" as x where 項目ＩＤ in (select 3) order by 1",
    };
    int plan = 0;
    for (const wchar_t *sql : writable) {
        SCOPED_TRACE(testing::Message() << (&sql - writable));
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, sql, dbConsistent);
        ASSERT_EQ(rs.GetRecordCount(), 1);
        rs.Edit();
        // Each pass writes another number, 1 to 3, so a value left by the pass before cannot
        // satisfy the checks.
        rs.SetFieldValue(L"予定", std::to_wstring(++plan).c_str());
        rs.Update();
        EXPECT_EQ(rs.GetFieldValue(L"予定").lVal, plan);
        EXPECT_EQ(Scalar(db, L"select 予定 from ZEVEZEDARAZ where 項目ＩＤ = 3"), std::to_wstring(plan));
    }
}

TEST_F(RecordsetTest, WritesThroughAViewGoToItsTriggers)
{
    db.Execute(L"CREATE TABLE 参考図 (図ID INTEGER PRIMARY KEY, 分類ID INTEGER, 図名 TEXT)");
    db.Execute(L"CREATE TABLE 分類 (分類ID INTEGER PRIMARY KEY, 分類名 TEXT)");
    db.Execute(L"INSERT INTO 分類 VALUES (1, '平面図'), (2, '断面図')");
    db.Execute(L"INSERT INTO 参考図 VALUES (10, 1, 'A'), (11, 2, 'B'), (12, 1, 'C')");
    // The view joins two tables, a shape that is refused when it stands in the query itself. As a
    // view with INSTEAD OF triggers it can be written, and the triggers decide what happens to the
    // tables.
    db.Execute(L"CREATE VIEW 参考図マスタ AS SELECT z.図ID, z.図名, b.分類名 FROM 参考図 z JOIN 分類 b ON z.分類ID = b.分類ID");
    // The view shows only the name of the 分類, so the trigger looks up its ID: 断面図 becomes 2.
    db.Execute(L"CREATE TRIGGER 参考図マスタ_ins INSTEAD OF INSERT ON 参考図マスタ BEGIN "
               L"INSERT INTO 参考図 (図ID, 分類ID, 図名) VALUES (NEW.図ID, (SELECT 分類ID FROM 分類 WHERE 分類名 = NEW.分類名), NEW.図名); END");
    db.Execute(L"CREATE TRIGGER 参考図マスタ_upd INSTEAD OF UPDATE ON 参考図マスタ BEGIN "
               L"UPDATE 参考図 SET 図名 = NEW.図名 WHERE 図ID = OLD.図ID; END");
    db.Execute(L"CREATE TRIGGER 参考図マスタ_del INSTEAD OF DELETE ON 参考図マスタ BEGIN "
               L"DELETE FROM 参考図 WHERE 図ID = OLD.図ID; END");

    CDaoRecordset rs(&db);
    // The bound value picks rows 10 and 12. Row 10 is then edited and row 12 deleted.
    rs.Open(dbOpenDynaset, L"select * from 参考図マスタ where 分類名 = ? order by 図ID", dbConsistent, {L"平面図"});
    ASSERT_EQ(rs.GetRecordCount(), 2);
    rs.Edit();
    rs.SetFieldValue(L"図名", L"A改");
    rs.Update();
    EXPECT_EQ(Text(rs.GetFieldValue(L"図名")), L"A改");
    rs.MoveNext();
    rs.Delete();
    // AddNew is called while the recordset stands on the deleted row. The new row, with 断面図, does
    // not match the recordset's own condition and is stored all the same.
    rs.AddNew();
    rs.SetFieldValue(L"図ID", L"13");
    rs.SetFieldValue(L"図名", L"D");
    rs.SetFieldValue(L"分類名", L"断面図");
    rs.Update();

    EXPECT_EQ(Scalar(db, L"select 図名 from 参考図 where 図ID = 10"), L"A改");
    EXPECT_EQ(Scalar(db, L"select count(*) from 参考図 where 図ID = 12"), L"0");
    EXPECT_EQ(Scalar(db, L"select 分類ID from 参考図 where 図ID = 13"), L"2");
    // Three rows, less row 12, plus row 13.
    EXPECT_EQ(Count(db, L"参考図"), 3);
    EXPECT_EQ(Count(db, L"分類"), 2); // the joined master table is untouched
}

TEST_F(RecordsetTest, MovesBackAndByACountSkippingDeletedRows)
{
    CDaoRecordset rs(&db);
    // The options are left to their default here, which has to allow the Delete below.
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ");
    auto id = [&] { return rs.GetFieldValue(L"項目ＩＤ").lVal; };
    // Counted from row 1, where Open leaves the recordset.
    rs.Move(2);
    EXPECT_EQ(id(), 3);
    rs.Delete();          // row 3 gone; moving back from it reaches 2
    rs.MovePrev();
    EXPECT_EQ(id(), 2);
    rs.Move(1);           // over the deleted row
    EXPECT_EQ(id(), 4);
    rs.Move(-3);          // 2, 1, then before the first row
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_THROW(rs.GetFieldValue(L"項目ＩＤ"), CDaoException *);
    // From before the first row, one step forward lands on row 1.
    rs.MoveNext();
    EXPECT_EQ(id(), 1);
    // A count larger than the rows left stops at the end without an error, unlike a MoveNext made
    // when already there.
    rs.Move(10);
    EXPECT_TRUE(rs.IsEOF());
    rs.MovePrev();        // from the end back to the last row
    EXPECT_EQ(id(), 5);
}

// Nested transactions of a database's workspace.
#include "platform/Brisova/tests/brisova_test_util.h"

using namespace JETDAO;
using namespace brisova_test;

namespace {

// Checks how nested transaction levels act on rows in a real database file. Each test gets a fresh
// fixture with an empty two-column table, adds rows through a recordset, and reads the numbers
// back as one comma-separated text in ascending order. Rows go in through db while levels begin
// and end on db.m_pWorkspace, so the tests depend on the two sharing one transaction state.
struct TransactionTest : testing::Test {
    TempDb t;
    CDaoDatabase db;
    void SetUp() override
    {
        db.Create(t.path.c_str());
        db.Execute(L"CREATE TABLE 写真 (番号 INTEGER, 名前 TEXT)");
    }
    void Add(int n)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, L"select * from 写真", dbConsistent);
        rs.AddNew();
        rs.SetFieldValue(L"番号", std::to_wstring(n).c_str());
        rs.SetFieldValue(L"名前", L"写真");
        rs.Update();
    }
    std::wstring Numbers() { return Scalar(db, L"select group_concat(番号, ',') from (select 番号 from 写真 order by 番号)"); }
};

} // namespace

TEST_F(TransactionTest, RowsAddedInsideAreSeenBeforeTheCommit)
{
    CDaoWorkspace &ws = *db.m_pWorkspace;
    ws.BeginTrans();
    Add(1);
    EXPECT_EQ(Count(db, L"写真"), 1);
    ws.BeginTrans();
    Add(2);
    EXPECT_EQ(Numbers(), L"1,2");
    ws.CommitTrans();
    ws.CommitTrans();
    EXPECT_EQ(ErrorCodeOf([&] { ws.CommitTrans(); }), errNoTransaction); // both levels are done
    // Reopening the file shows that the outer commit reached the database and not just the view of
    // the open connection.
    db.Close();
    db.Open(t.path.c_str(), FALSE, FALSE, L"");
    EXPECT_EQ(Numbers(), L"1,2");
}

TEST_F(TransactionTest, OuterRollbackRemovesRowsOfACommittedInnerLevel)
{
    Add(1);
    CDaoWorkspace &ws = *db.m_pWorkspace;
    ws.BeginTrans();
    Add(2);
    // Rows 2 to 4 still depend on the outer level after this loop: an inner commit only hands its
    // rows to the level around it.
    for (int n = 3; n <= 4; ++n) { // one inner transaction per row, as a per-photo writer does
        ws.BeginTrans();
        Add(n);
        ws.CommitTrans();
    }
    ws.BeginTrans();
    Add(5);
    ws.Rollback(); // only the innermost level
    EXPECT_EQ(Numbers(), L"1,2,3,4");
    ws.Rollback();
    EXPECT_EQ(Numbers(), L"1");
    EXPECT_EQ(ErrorCodeOf([&] { ws.Rollback(); }), errNoTransaction);
}

TEST_F(TransactionTest, CommitOrRollbackWithoutBeginThrows)
{
    CDaoWorkspace &ws = *db.m_pWorkspace;
    EXPECT_EQ(ErrorCodeOf([&] { ws.CommitTrans(); }), errNoTransaction);
    EXPECT_EQ(ErrorCodeOf([&] { ws.Rollback(); }), errNoTransaction);
    // A workspace not taken from an open database fails already at BeginTrans, and with a
    // different code than a missing transaction.
    CDaoWorkspace loose;
    EXPECT_EQ(ErrorCodeOf([&] { loose.BeginTrans(); }), errNotOpen);
}

TEST_F(TransactionTest, ErrorInsideATransactionLeavesItToTheCaller)
{
    CDaoWorkspace &ws = *db.m_pWorkspace;
    ws.BeginTrans();
    Add(1);
    // The failed statement must not end the transaction: row 2 still joins it, and the rollback
    // below removes rows 1 and 2 together.
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"INSERT INTO 無い表 VALUES (1)"); }), errEngine);
    Add(2);
    ws.Rollback();
    EXPECT_EQ(Count(db, L"写真"), 0);
}

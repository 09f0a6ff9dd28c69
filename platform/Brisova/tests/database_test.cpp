// Opening and creating database files, statements with bound values, sharing one file.
#include "platform/Brisova/tests/brisova_test_util.h"
#include <thread>

using namespace JETDAO;
using namespace brisova_test;

// Exercises opening, creating, writing to and sharing database files through CDaoDatabase, with
// each test on a TempDb path of its own. Expected failures go through ErrorCodeOf, which turns a
// thrown CDaoException into a number, so one test can check several refusals in a row. Results are
// read back with Scalar or Count, in some tests through a second database object. Transactions are
// begun and committed on the m_pWorkspace of the database, and the last test needs two open
// databases and a thread.
TEST(BrisovaDatabase, OpenRefusesMissingFileAndCreatesNothing)
{
    TempDb t;
    CDaoDatabase db;
    EXPECT_EQ(ErrorCodeOf([&] { db.Open(t.path.c_str(), FALSE, FALSE, L""); }), errFileNotFound);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(GetFileAttributesW(t.path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(BrisovaDatabase, CreateMakesAFileThatOpensAgainAndRefusesAnExistingOne)
{
    TempDb t;
    {
        // The inner scope destroys this object, and so lets go of the file, before the second one
        // tries it.
        CDaoDatabase db;
        db.Create(t.path.c_str());
        EXPECT_TRUE(db.IsOpen());
        db.Execute(L"CREATE TABLE 品目 (名称 TEXT)");
        db.Execute(L"INSERT INTO 品目 VALUES (?)", dbFailOnError, {L"ねじ"});
    }
    CDaoDatabase again;
    // The refused Create leaves the object closed and usable, so the same object can open the file
    // next. The row read back shows that the refusal did not touch the content.
    EXPECT_EQ(ErrorCodeOf([&] { again.Create(t.path.c_str()); }), errAlreadyExists);
    again.Open(t.path.c_str(), FALSE, TRUE, L"");
    EXPECT_EQ(Scalar(again, L"select 名称 from 品目"), L"ねじ");
}

TEST(BrisovaDatabase, OpenRefusesAFileThatIsNoDatabase)
{
    TempDb t;
    // CREATE_NEW fails on an existing file, so this also relies on TempDb handing out a path
    // without making the file.
    HANDLE h = CreateFileW(t.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    const char text[] = "this is a text file, long enough to have a header of its own, not a database at all....";
    DWORD written = 0;
    WriteFile(h, text, sizeof text, &written, nullptr);
    // The handle shares nothing (share mode 0). Left open, it would make Open fail on the lock and
    // not on the content.
    CloseHandle(h);
    CDaoDatabase db;
    EXPECT_EQ(ErrorCodeOf([&] { db.Open(t.path.c_str(), FALSE, FALSE, L""); }), errEngine);
    EXPECT_FALSE(db.IsOpen());
}

TEST(BrisovaDatabase, BoundValuesAreStoredVerbatim)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    db.Execute(L"CREATE TABLE [写真情報] ([写真タイトル] TEXT, [番号] INTEGER)");
    const wchar_t *hostile[] = {
        L"O'Brien", L"x'); DROP TABLE 写真情報; --", L"\"quoted\" [br] ;", L"100%_like", L"",
    };
    for (const wchar_t *h : hostile) db.Execute(L"INSERT INTO [写真情報] VALUES (?, ?)", dbFailOnError, {h, 7});
    // Had the second text ended the statement, the table would be gone and this count would throw.
    EXPECT_EQ(Count(db, L"写真情報"), long(std::size(hostile)));
    for (const wchar_t *h : hostile) {
        EXPECT_EQ(Scalar(db, L"select count(*) from 写真情報 where 写真タイトル = ?", {h}), L"1");
        EXPECT_EQ(Scalar(db, L"select 写真タイトル from 写真情報 where 写真タイトル = ?", {h}), h);
    }
    // The same text through a recordset write.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from 写真情報", dbConsistent);
    rs.AddNew();
    rs.SetFieldValue(L"写真タイトル", hostile[1]);
    rs.Update();
    // One row comes from the loop and one from the recordset, so the count is 2.
    EXPECT_EQ(Scalar(db, L"select count(*) from 写真情報 where 写真タイトル = ?", {hostile[1]}), L"2");
}

TEST(BrisovaDatabase, ExecuteRunsOneStatementWithExactlyItsParameters)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    db.Execute(L"CREATE TABLE t (a INTEGER)");
    db.Execute(L"INSERT INTO t VALUES (1);  -- trailing comment\n");
    // The whole text is refused before its first statement runs: the count further down is still
    // 1, so the value 2 was not stored.
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"INSERT INTO t VALUES (2); DROP TABLE t"); }), errBadArgument);
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"INSERT INTO t VALUES (?)"); }), errParameterCount);
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"INSERT INTO t VALUES (?)", dbFailOnError, {1, 2}); }), errParameterCount);
    EXPECT_EQ(Count(db, L"t"), 1);
    db.Execute(L"DELETE FROM t", dbFailOnError);
    EXPECT_EQ(Count(db, L"t"), 0);
}

TEST(BrisovaDatabase, ReadOnlyDatabaseRefusesWrites)
{
    TempDb t;
    {
        CDaoDatabase db;
        db.Create(t.path.c_str());
        db.Execute(L"CREATE TABLE t (a INTEGER)");
        db.Execute(L"INSERT INTO t VALUES (1)");
    }
    CDaoDatabase db;
    db.Open(t.path.c_str(), FALSE, TRUE, L"");
    // A statement is refused by the engine itself, while the recordset refuses already at AddNew
    // with a code of its own.
    EXPECT_EQ(ErrorCodeOf([&] { db.Execute(L"INSERT INTO t VALUES (2)"); }), errEngine);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from t", dbConsistent);
    EXPECT_EQ(ErrorCodeOf([&] { rs.AddNew(); }), errReadOnly);
    EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST(BrisovaDatabase, DestroyingOpenObjectsReleasesTheFile)
{
    TempDb t;
    {
        CDaoDatabase db;
        db.Create(t.path.c_str());
        db.Execute(L"CREATE TABLE t (a INTEGER)");
    }
    {
        CDaoDatabase db;
        db.Open(t.path.c_str(), FALSE, FALSE, L"");
        // Declared after the database, the recordset is destroyed first.
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, L"select * from t", dbConsistent);
        db.m_pWorkspace->BeginTrans();
        rs.AddNew();
        rs.SetFieldValue(L"a", L"5");
        rs.Update();
        EXPECT_FALSE(DeleteFileW(t.path.c_str())); // held while open
        // Both go without Close; the uncommitted row goes with them.
    }
    {
        CDaoDatabase db;
        db.Open(t.path.c_str(), FALSE, FALSE, L"");
        EXPECT_EQ(Count(db, L"t"), 0);
    }
    // Deleting succeeds only when no handle is left on the file, which makes it the proof of
    // release.
    EXPECT_TRUE(DeleteFileW(t.path.c_str()));
}

TEST(BrisovaDatabase, ClosingTheDatabaseClosesItsRecordsets)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    db.Execute(L"CREATE TABLE t (a INTEGER)");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, L"select * from t", dbReadOnly);
    db.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(ErrorCodeOf([&] { rs.IsEOF(); }), errNotOpen);
}

TEST(BrisovaDatabase, SecondWriterOnOneFileWaitsForTheFirst)
{
    TempDb t;
    CDaoDatabase first;
    first.Create(t.path.c_str());
    first.Execute(L"CREATE TABLE t (a INTEGER)");
    CDaoDatabase second;
    second.Open(t.path.c_str(), FALSE, FALSE, L"");

    first.m_pWorkspace->BeginTrans();
    first.Execute(L"INSERT INTO t VALUES (1)");
    // The thread uses only the first database while the main thread uses only the second, so
    // neither object is shared between running threads.
    std::thread committer([&] {
        Sleep(400);
        first.m_pWorkspace->CommitTrans();
    });
    // A reader is not held up by the open write transaction.
    EXPECT_EQ(Count(second, L"t"), 0);
    // The clock starts after the read above, so part of the 400 ms may be over already. The limit
    // of 200 leaves room for that.
    DWORD start = GetTickCount();
    int code = ErrorCodeOf([&] { second.Execute(L"INSERT INTO t VALUES (2)"); });
    DWORD waited = GetTickCount() - start;
    // After the join the commit is complete, and the last count sees both rows.
    committer.join();
    EXPECT_EQ(code, 0);
    EXPECT_GE(waited, 200u);
    EXPECT_EQ(Count(second, L"t"), 2);
}

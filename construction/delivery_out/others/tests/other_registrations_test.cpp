// The registration test of the bookshelf tree and the stored documents of the support tool.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/others/tests/others_fixture.h"

using namespace others_test;

namespace {

// The documents are written to the temporary folder, not to the scratch folder. Left behind, they
// would let a later check for a file succeed or fail for the wrong reason.
struct OtherRegistrations : OthersFixture {
    void TearDown() override
    {
        for (const wchar_t *n : {L"DRAWINGS.XML", L"MEET.XML", L"PLAN.XML", L"DRAWINGF.XML", L"OTHRS.XML"})
            DeleteFileW(TempFilePath(n).c_str());
        OthersFixture::TearDown();
    }
};

TEST_F(OtherRegistrations, ABookshelfHasRegistrationsWhenTableXmlHasARow)
{
    cals.Close();
    // An empty table, a missing database and a null path give the same answer, 0.
    EXPECT_EQ(CheckOthersData(calsPath.c_str()), 0);
    EXPECT_EQ(CheckOthersData((work / L"none.mdb").c_str()), 0);
    EXPECT_EQ(CheckOthersData(nullptr), 0);
    cals.Register(L"50", L"0");  // any row counts
    cals.Close();
    EXPECT_EQ(CheckOthersData(calsPath.c_str()), 1);
}

TEST_F(OtherRegistrations, StoredDocumentsAreWrittenOnePerKind)
{
    cals.Register(L"20", L"0", L"<meetdata>first</meetdata>");
    cals.Register(L"10", L"1", L"<drawingdata>一</drawingdata>");
    cals.Register(L"20", L"1", L"<meetdata>second</meetdata>");  // the later row of a kind wins
    // A number that belongs to none of the kinds is passed over, and the call still succeeds.
    cals.Register(L"50", L"1", L"<unknown/>");
    // An empty stored text still produces its file, with no bytes at all, whereas the kind without
    // a row gets no file.
    cals.Register(L"90", L"1", L"");
    cals.Close();
    EXPECT_EQ(KXOtherXmlCreate(calsPath.c_str()), 1);
    EXPECT_EQ(testing_util::ReadString(TempFilePath(L"DRAWINGS.XML")), testing_util::Utf16String(L"<drawingdata>一</drawingdata>", false));
    EXPECT_EQ(testing_util::ReadString(TempFilePath(L"MEET.XML")), testing_util::Utf16String(L"<meetdata>second</meetdata>", false));
    EXPECT_TRUE(Exists(TempFilePath(L"OTHRS.XML")));
    EXPECT_EQ(testing_util::ReadBytes(TempFilePath(L"OTHRS.XML")).size(), 0u);
    EXPECT_FALSE(Exists(TempFilePath(L"PLAN.XML")));
    EXPECT_EQ(KXOtherXmlCreate((work / L"none.mdb").c_str()), 0);
}

TEST_F(OtherRegistrations, ADamagedDatabaseIsAFailure)
{
    cals.db.Execute(L"DROP TABLE XML");
    cals.Close();
    // This must exist before the calls, or their message boxes would wait for an answer. Both
    // calls show one, though only the first reports the failure in its result.
    OthersBoxCloser boxes;
    EXPECT_EQ(KXOtherXmlCreate(calsPath.c_str()), -1);
    EXPECT_EQ(CheckOthersData(calsPath.c_str()), 0);
    EXPECT_EQ(boxes.Seen(), 2);
}

} // namespace

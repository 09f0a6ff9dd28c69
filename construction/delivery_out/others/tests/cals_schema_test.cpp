// The schema of "CALS.mdb" serves the delivery check as well as the writers: the registration
// checks read the tool's version, its own errors and the related photos of the meeting records.
#include "construction/delivery_check/report/support_tool_checks.h"
#include "construction/delivery_out/others/tests/others_fixture.h"

using namespace others_test;

namespace {

// Adds a copy of the photo database template to the base fixture and deletes it before the base is
// torn down.
struct CalsSchema : OthersFixture {
    std::wstring photoDb = TempFilePath(L"G_PHOTO.mdb");
    void SetUp() override
    {
        OthersFixture::SetUp();
        ASSERT_TRUE(CopyFileW((cals_fixture::CalsWinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), photoDb.c_str(),
                              FALSE))
            << "the photo database template is missing";
    }
    void TearDown() override
    {
        DeleteFileW(photoDb.c_str());
        OthersFixture::TearDown();
    }
    std::wstring Check(wchar_t *flags)
    {
        // The test's own connection is closed before the checks are given the same file; a later
        // Add would open it again.
        cals.Close();
        return CheckSupportToolRegistrations(25, calsPath.c_str(), flags, photoDb.c_str());
    }
};

TEST_F(CalsSchema, TheRegistrationChecksReadEveryTableTheyNeed)
{
    cals.Add(L"Version履歴", {{L"バージョン", L"6.0.0.0"}, {L"更新日付", L"2019/01/01 00:00:00"}});
    cals.Add(L"Version履歴", {{L"バージョン", L"7.1.0.0"}, {L"更新日付", L"2021/01/01 00:00:00"}});
    cals.Register(L"20");
    cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
    // The meeting record names 現場9.JPG in album 打合せ, which this test never adds to the copied
    // photo database, so the report must list it as not found.
    cals.Add(L"MEET2", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"関連資料種類", L"02"}, {L"関連資料", L"現場9.JPG"},
                        {L"AlbumTitle", L"打合せ"}, {L"Type", L"02"}, {L"Content", L"現場9.JPG"},
                        {L"FileDate", L"2020/05/06 10:00:00"}, {L"FileSize", 500}});
    // Stored as 2 then 1 while the expected report lists 1 then 2, so the order must come from No
    // and not from insertion.
    cals.Add(L"Errors", {{L"No", 2}, {L"Message", L"図面が未登録です"}});
    cals.Add(L"Errors", {{L"No", 1}, {L"Message", L"打合せ簿の日付がありません"}});

    // No expected flag is x, so a position the checks leave unwritten fails the comparison at the
    // end.
    wchar_t flags[6] = L"xxxxx";
    std::wstring out;
    try {
        out = Check(flags);
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        // FAIL leaves the test, so an empty report is not compared after an exception.
        FAIL() << "a table or column the checks read is missing from the schema";
    }
    EXPECT_EQ(out, L"  打合せ簿\r\n"
                   L"    現場9.JPG    アルバム「打合せ」が選択されていない。または、写真が見つかりません。\r\n"
                   L"  納品支援ツール登録情報\r\n    1    打合せ簿の日付がありません\r\n    2    図面が未登録です\r\n");
    EXPECT_STREQ(flags, L"10111");
}

} // namespace

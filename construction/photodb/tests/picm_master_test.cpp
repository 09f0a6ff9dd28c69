// The reference-drawing master: counts, lists, registration and removal through the updatable
// join, on a database made from the template's SQL text.
#include "construction/photodb/tests/pdb_fixture.h"

namespace {

struct PicmTest : ::testing::Test {
    testing_util::ScratchDir dir{L"picm"};
    std::wstring db = dir / L"PICM.mdb";
    wchar_t list[256][PICM_ENTRY_UNITS] = {};
    void SetUp() override { MakeDatabaseFromSql(db, {L"construction\\photodb\\template\\picm_schema.sql"}); }
    const wchar_t *P() const { return db.c_str(); }
};

TEST_F(PicmTest, EmptyMasterHasNothingToList)
{
    wcscpy(list[0], L"untouched");
    EXPECT_EQ(KMDBunruiCount(P()), 0);
    EXPECT_FALSE(KMDBunruiListGet(P(), list));
    EXPECT_STREQ(list[0], L"untouched");
    EXPECT_EQ(KMDKousyuCount(P(), L"道路"), 0);
    EXPECT_FALSE(KMDKousyuListGet(P(), L"道路", list));
}

TEST_F(PicmTest, RegisterListAndRemove)
{
    ASSERT_TRUE(KMDraSet(P(), L"道路", L"舗装", L"b.bmp"));
    ASSERT_TRUE(KMDraSet(P(), L"道路", L"舗装", L"a.bmp"));
    ASSERT_TRUE(KMDraSet(P(), L"道路", L"排水", L"a.bmp"));
    ASSERT_TRUE(KMDraSet(P(), L"河川", L"護岸", L"a.bmp"));
    EXPECT_EQ(KMDBunruiCount(P()), 2);
    ASSERT_TRUE(KMDBunruiListGet(P(), list));
    EXPECT_STREQ(list[0], L"河川");
    EXPECT_STREQ(list[1], L"道路");
    EXPECT_EQ(KMDKousyuCount(P(), L"道路"), 2);
    wchar_t first[260] = {};
    EXPECT_EQ(KMDraCount(P(), L"道路", L"舗装", first, 260), 2);
    EXPECT_STREQ(first, L"b.bmp");
    ASSERT_TRUE(KMDraListGet(P(), L"道路", L"舗装", list));
    EXPECT_STREQ(list[0], L"a.bmp");
    EXPECT_STREQ(list[1], L"b.bmp");

    // One of two drawings of a classification keeps it; the last one takes it along.
    EXPECT_TRUE(KMDraDel(P(), L"道路", L"舗装", L"a.bmp"));
    EXPECT_EQ(KMDraCount(P(), L"道路", L"舗装", first, 260), 1);
    EXPECT_EQ(KMDBunruiCount(P()), 2);
    EXPECT_TRUE(KMDraDel(P(), L"河川", L"護岸", L"a.bmp"));
    EXPECT_EQ(KMDBunruiCount(P()), 1);
    ASSERT_TRUE(KMDBunruiListGet(P(), list));
    EXPECT_STREQ(list[0], L"道路");
    EXPECT_EQ(KMDraCount(P(), L"道路", L"排水", first, 260), 1);
}

TEST_F(PicmTest, DuplicatesAndUnknownEntriesAreRefusedWithTheirMessages)
{
    ASSERT_TRUE(KMDraSet(P(), L"道路", L"舗装", L"a.bmp"));
    PdbMessageBoxes boxes;
    EXPECT_FALSE(KMDraSet(P(), L"道路", L"舗装", L"a.bmp"));
    EXPECT_FALSE(KMDraDel(P(), L"道路", L"舗装", L"none.bmp"));
    EXPECT_EQ(boxes.Stop(), (std::vector<std::wstring>{L"指定された大分類、工種、ファイル名は既に登録されているため登録できません。",
                                                       L"指定された大分類、工種、ファイル名は登録されていません。"}));
    wchar_t first[260] = {};
    EXPECT_EQ(KMDraCount(P(), L"道路", L"舗装", first, 260), 1);
}

TEST_F(PicmTest, MissingDatabaseReportsAndFails)
{
    PdbMessageBoxes boxes;
    std::wstring none = dir / L"none.mdb";
    EXPECT_EQ(KMDBunruiCount(none.c_str()), 0);
    EXPECT_FALSE(KMDraSet(none.c_str(), L"a", L"b", L"c"));
    EXPECT_EQ(boxes.Stop().size(), 2u);
}

} // namespace

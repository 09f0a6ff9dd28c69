// The reference-drawing master: counts, lists, registration and removal through the updatable
// join, on a database made from the template's SQL text.
#include "construction/photodb/tests/pdb_fixture.h"
#include <functional>
#include <memory>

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

// A master that holds more than a list's callers have room for: the counters count every
// row, the lists fill only the entries the callers' arrays hold and write nothing past them.
TEST_F(PicmTest, ListsFillNoMoreEntriesThanTheirCallersHold)
{
    {
        JETDAO::CDaoDatabase d;
        d.Open(P(), FALSE, FALSE, L"");
        d.m_pWorkspace->BeginTrans();
        for (int i = 0; i < 300; ++i) {
            wchar_t b[16];
            swprintf(b, 16, L"分類%03d", i);
            d.Execute(L"INSERT INTO \"参考図マスタ\" (\"大分類\", \"工種\", \"ファイル名\") VALUES (?, ?, ?)",
                      JETDAO::dbFailOnError, {b, L"舗装", L"a.bmp"});
        }
        for (int i = 0; i < 40; ++i)
            d.Execute(L"INSERT INTO \"参考図マスタ\" (\"大分類\", \"工種\", \"ファイル名\") VALUES (?, ?, ?)",
                      JETDAO::dbFailOnError, {L"道路", (L"工種" + std::to_wstring(100 + i)).c_str(), L"a.bmp"});
        for (int i = 0; i < 20; ++i)
            d.Execute(L"INSERT INTO \"参考図マスタ\" (\"大分類\", \"工種\", \"ファイル名\") VALUES (?, ?, ?)",
                      JETDAO::dbFailOnError, {L"道路", L"舗装", (std::to_wstring(100 + i) + L".bmp").c_str()});
        d.m_pWorkspace->CommitTrans();
        d.Close();
    }
    // Each array is followed by an entry that must stay as it was.
    struct LIST {
        wchar_t entries[PICM_BUNRUI_ENTRIES + 1][PICM_ENTRY_UNITS];
    };
    auto big = std::make_unique<LIST>();
    auto guarded = [&](int capacity) {
        for (auto &e : big->entries) wcscpy(e, L"guard");
        return capacity;
    };
    struct {
        const char *what;
        int count, capacity;
        std::function<bool(wchar_t (*)[PICM_ENTRY_UNITS])> list;
        const wchar_t *first, *last;
    } cases[] = {
        {"classifications", KMDBunruiCount(P()), PICM_BUNRUI_ENTRIES,
         [&](auto *l) { return KMDBunruiListGet(P(), l); }, L"分類000", L"分類255"},
        {"work types", KMDKousyuCount(P(), L"道路"), PICM_KOUSYU_ENTRIES,
         [&](auto *l) { return KMDKousyuListGet(P(), L"道路", l); }, nullptr, nullptr},
        {"drawings", KMDraCount(P(), L"道路", L"舗装", nullptr, 0), PICM_DRAWING_ENTRIES,
         [&](auto *l) { return KMDraListGet(P(), L"道路", L"舗装", l); }, L"100.bmp", L"115.bmp"},
    };
    EXPECT_EQ(cases[0].count, 301);
    EXPECT_EQ(cases[1].count, 41);
    EXPECT_EQ(cases[2].count, 20);
    for (auto &c : cases) {
        int capacity = guarded(c.capacity);
        ASSERT_TRUE(c.list(big->entries)) << c.what;
        for (int i = 0; i < capacity; ++i) EXPECT_STRNE(big->entries[i], L"guard") << c.what << " " << i;
        EXPECT_STREQ(big->entries[capacity], L"guard") << c.what;
        if (c.first) EXPECT_STREQ(big->entries[0], c.first) << c.what;
        if (c.last) EXPECT_STREQ(big->entries[capacity - 1], c.last) << c.what;
    }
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

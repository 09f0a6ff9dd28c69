/*
 * Checks the walk down a tree of items, where each level's name is looked up among the children of
 * the item found before it. The fixture fills a small table, and Find puts the level names into a
 * PHOTO_INF and returns the id and name that FindZevezEdarazItem gives back.
 */
#include "construction/photodb/zedirphoto_hierarchy.h"
#include "photoinf_fixture.h"
#include "construction/records/tests/legacy_fixture.h"

namespace {

struct Hierarchy : InfFolder {
    std::wstring path = dir / L"ZEVEZEDARAZ.MDB";
    JETDAO::CDaoDatabase db;
    void SetUp() override
    {
        {
            JETDAO::CDaoDatabase d;
            d.Create(path.c_str());
            d.Execute(L"create table ZEVEZEDARAZ (項目ＩＤ integer, 親ＩＤ integer, 名称 text)");
            // The rows include two children of 10 with one name, a 土工 under parent 0 beside the
            // real one, and an item whose parent 99 does not exist.
            const struct { int id, parent; const wchar_t *name; } rows[] = {
                {1, 0, L"ルート"},  {10, 1, L"工事"},    {20, 10, L"施工状況"}, {21, 10, L"施工状況"},
                {30, 20, L"土工"},  {40, 30, L"掘削"},   {50, 40, L"土砂"},     {60, 1, L"O'Brien"},
                {70, 0, L"孤立"},   {71, 0, L"土工"},    {80, 99, L"他所"},
            };
            for (const auto &r : rows)
                d.Execute(L"insert into ZEVEZEDARAZ values (?, ?, ?)", JETDAO::dbFailOnError, {r.id, r.parent, r.name});
        }
        db.Open(path.c_str(), FALSE, FALSE, L"");
    }
    std::pair<int, std::wstring> Find(std::initializer_list<const wchar_t *> levels)
    {
        PHOTO_INF inf{};
        wchar_t *fields[] = {inf.写真_大分類, inf.写真区分, inf.工種, inf.種別, inf.細別};
        int i = 0;
        for (const wchar_t *l : levels) wcscpy(fields[i++], l);
        JETDAO::CDaoRecordset rs(&db);
        // Start values no lookup gives, so a result left unwritten shows up in the comparison.
        int id = -1;
        wchar_t name[255];
        wcscpy(name, L"garbage");
        FindZevezEdarazItem(inf, &rs, &id, name);
        return {id, name};
    }
};

} // namespace

TEST_F(Hierarchy, WalksTheLevels)
{
    using R = std::pair<int, std::wstring>;
    EXPECT_EQ(Find({}), R(0, std::wstring()));
    // The first level is looked up under item 1, so the names below parent 0 or 99 are not found.
    EXPECT_EQ(Find({L"工事"}), R(10, L"工事"));
    EXPECT_EQ(Find({L"工事", L"施工状況"}), R(20, L"施工状況"));  // the smaller of two ids
    EXPECT_EQ(Find({L"工事", L"施工状況", L"土工", L"掘削", L"土砂"}), R(50, L"土砂"));
    EXPECT_EQ(Find({L"O'Brien"}), R(60, L"O'Brien"));
    // The name returned is the last level asked for, even when its id is 0.
    EXPECT_EQ(Find({L"他所"}), R(0, L"他所"));
    // Levels below one not found stay unfound, also where an item of parent 0 has the name.
    EXPECT_EQ(Find({L"無い", L"土工"}), R(0, L"土工"));
    EXPECT_EQ(Find({L"孤立"}), R(0, L"孤立"));
    // An empty level ends the walk.
    EXPECT_EQ(Find({L"工事", L"", L"土工"}), R(10, L"工事"));
}

TEST_F(Hierarchy, DatabaseErrorIsReportedAndGivesZero)
{
    // The failing query opens a message box, which would hold up the test until someone answered
    // it.
    MessageBoxCloser closer;
    JETDAO::CDaoRecordset rs(&db);
    EXPECT_EQ(GetZevezEdarazItemId({L"select 項目ＩＤ from 無いテーブル", {}}, &rs), 0);
    // The failed recordset is left closed, so the next call can open it again; of ids 20 and 21
    // that call returns the first.
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(GetZevezEdarazItemId({L"select 項目ＩＤ from ZEVEZEDARAZ where 親ＩＤ = ? order by 項目ＩＤ", {10}}, &rs), 20);
    EXPECT_GE(closer.Seen(), 1);
}

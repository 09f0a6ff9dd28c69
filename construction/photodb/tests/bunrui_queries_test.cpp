/*
 * Tests the grouping of photos by classification level, once as a plain list of groups and once
 * with each group's photos and their drawings. The fixture builds a new database from the schema
 * scripts for each test; Class, Photo and Drawing fill it, with photos and drawings tied together
 * by the serial text. The results come back as global memory blocks owned by the caller, so a test
 * frees them itself, with FreeInfo where groups hold photos. Levels turns a record into one string
 * for comparing.
 */
#include "photoinf_fixture.h"
#include "construction/photodb/tests/pdb_fixture.h"
#include "construction/records/tests/legacy_fixture.h"
#include "platform/Brisova/brisova.h"
#include <vector>

namespace {

struct Level {
    const wchar_t *a, *b, *c, *d, *e;  // null stores NULL
};

// The photo database in the temporary folder, made from the template's own schema: 写真情報 is
// its view over the photo files and their classification, and every シリアル番号 is the
// seven-character text the fill and the delivery import store.
struct BunruiDb : ::testing::Test {
    std::wstring path = TempDbPath();
    JETDAO::CDaoDatabase db;
    void SetUp() override
    {
        MakeDatabaseFromSql(path, {L"construction\\photodb\\template\\g_photo_schema.sql",
                                   L"construction\\photodb\\template\\g_photo_queries.sql"});
        db.Open(path.c_str());
    }
    void TearDown() override
    {
        // The file cannot be deleted while this connection holds it. DatabaseErrorHandsOutNothing
        // has already done both steps, so repeating them must do no harm.
        db.Close();
        DeleteFileW(path.c_str());
    }
    static std::wstring Serial(int n)
    {
        wchar_t s[16];
        // Padding makes text order agree with number order: 3 becomes 0000003.
        swprintf(s, 16, L"%07d", n);
        return s;
    }
    // A classification row of no photo (the source of the level lists).
    void Class(Level l)
    {
        db.Execute(L"insert into 撮影工種区分 ([写真-大分類], 写真区分, 工種, 種別, 細別) values (?, ?, ?, ?, ?)",
                   JETDAO::dbFailOnError, {l.a, l.b, l.c, l.d, l.e});
    }
    // A photo with its classification, under the serial as stored.
    void Photo(int medium, const std::wstring &serial, const wchar_t *name, Level l)
    {
        db.Execute(L"insert into 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号) "
                   L"values (?, ?, ?, ?)",
                   JETDAO::dbFailOnError, {serial.c_str(), name, (std::wstring(L"日本語") + name).c_str(), medium});
        db.Execute(L"insert into 撮影工種区分 (シリアル番号, [写真-大分類], 写真区分, 工種, 種別, 細別) "
                   L"values (?, ?, ?, ?, ?, ?)",
                   JETDAO::dbFailOnError, {serial.c_str(), l.a, l.b, l.c, l.d, l.e});
    }
    void Photo(int medium, int serial, const wchar_t *name, Level l) { Photo(medium, Serial(serial), name, l); }
    void Drawing(const std::wstring &serial, const wchar_t *name)
    {
        db.Execute(L"insert into 付加情報 (シリアル番号, 参考図ファイル名, 参考図ファイル日本語名) values (?, ?, ?)",
                   JETDAO::dbFailOnError, {serial.c_str(), name, name});
    }
    void Drawing(int serial, const wchar_t *name) { Drawing(Serial(serial), name); }
};

std::wstring Levels(const BUNRUI_INF &r)
{
    // Null and empty levels look the same here, so a test that must tell them apart looks at the
    // photos of the group.
    return std::wstring(r.写真_大分類) + L"|" + r.写真区分 + L"|" + r.工種 + L"|" + r.種別 + L"|" + r.細別;
}

void FreeInfo(BUNRUI_INF *list, int n)
{
    // Inner lists go first, since their pointers live in the blocks freed after them.
    for (int g = 0; g < n; ++g) {
        for (int p = 0; p < list[g].nCount; ++p)
            if (list[g].pPhotoList[p].pSankouzuList) GlobalFree(list[g].pPhotoList[p].pSankouzuList);
        if (list[g].pPhotoList) GlobalFree(list[g].pPhotoList);
    }
    GlobalFree(list);
}

} // namespace

TEST_F(BunruiDb, ListOfAnEmptyTableIsOneEmptyRecord)
{
    BUNRUI_INF *list = nullptr;
    // Even with no rows the list has its leading empty record, which is why the count is 1 and not
    // 0.
    ASSERT_EQ(KXGetBunruiList(1, &list), 1);
    ASSERT_NE(list, nullptr);
    BUNRUI_INF zero{};
    EXPECT_EQ(memcmp(list, &zero, sizeof zero), 0);
    EXPECT_EQ(GlobalSize(list), sizeof(BUNRUI_INF));
    GlobalFree(list);
}

TEST_F(BunruiDb, ListGroupsAtEveryLevel)
{
    Class({L"工事", L"施工", L"土工", L"掘削", L"土砂"});
    Class({L"工事", L"施工", L"土工", L"掘削", L"岩"});
    Class({L"工事", L"施工", L"舗装", nullptr, nullptr});
    Class({L"工事", L"品質", L"土工", L"盛土", nullptr});
    Class({L"工事", nullptr, nullptr, nullptr, nullptr});
    // Longer than the record keeps: the 300 characters come back as 254 in the cases below.
    Class({L"着手前", L"全景", std::wstring(300, L'長').c_str(), nullptr, nullptr});
    struct Case {
        // Level 1 groups by 写真-大分類 and 写真区分, 2 adds 工種, 4 goes down to 細別 and 5 takes 工種 alone. So
        // the three rows of 工事 and 施工 are one group at level 1, two at level 2 and three at level
        // 4.
        int level;
        std::vector<std::wstring> groups;
    } cases[] = {
        {1, {L"工事||||", L"工事|品質|||", L"工事|施工|||", L"着手前|全景|||"}},
        {2, {L"工事||||", L"工事|品質|土工||", L"工事|施工|土工||", L"工事|施工|舗装||",
             L"着手前|全景|" + std::wstring(254, L'長') + L"||"}},
        {4, {L"工事||||", L"工事|品質|土工|盛土|", L"工事|施工|土工|掘削|土砂", L"工事|施工|土工|掘削|岩",
             L"工事|施工|舗装||", L"着手前|全景|" + std::wstring(254, L'長') + L"||"}},
        {5, {L"||||", L"||土工||", L"||舗装||", L"||" + std::wstring(254, L'長') + L"||"}},
    };
    for (const Case &c : cases) {
        BUNRUI_INF *list = nullptr;
        int n = KXGetBunruiList(c.level, &list);
        // One more than the groups, for the empty record at index 0; the loop below starts at 1.
        ASSERT_EQ(n, int(c.groups.size()) + 1) << c.level;
        std::vector<std::wstring> got;
        for (int i = 1; i < n; ++i) {
            got.push_back(Levels(list[i]));
            // In this list nCount holds the record's own index, not a number of photos.
            EXPECT_EQ(list[i].nCount, i);
            EXPECT_EQ(list[i].pPhotoList, nullptr);
        }
        std::vector<std::wstring> want = c.groups;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.level;
        GlobalFree(list);
    }
}

TEST_F(BunruiDb, MediumGroupsWithPhotosAndDrawings)
{
    // Serials go in out of order to show the sorting, and P5 on medium 2 must stay out of the
    // groups of medium 1.
    Photo(1, 3, L"P3.JPG", {L"工事", L"施工", L"土工", nullptr, nullptr});
    Photo(1, 1, L"P1.JPG", {L"工事", L"施工", L"舗装", nullptr, nullptr});
    Photo(1, 2, L"P2.JPG", {L"工事", nullptr, L"土工", nullptr, nullptr});
    Photo(1, 4, L"P4.JPG", {L"工事", L"", L"土工", nullptr, nullptr});
    Photo(2, 5, L"P5.JPG", {L"工事", L"施工", L"土工", nullptr, nullptr});
    Drawing(3, L"D1.JPG");
    Drawing(3, L"D2.TIF");
    Drawing(5, L"D5.JPG");

    BUNRUI_INF *list = nullptr;
    int n = KXGetBunruiInfo(1, 1, &list);
    ASSERT_EQ(n, 3);
    // Null sorts first; a null 写真区分 does not take the photo whose 写真区分 is empty.
    EXPECT_EQ(Levels(list[0]), L"工事||||");
    ASSERT_EQ(list[0].nCount, 1);
    EXPECT_STREQ(list[0].pPhotoList[0].写真ファイル名, L"P2.JPG");
    EXPECT_EQ(Levels(list[1]), L"工事||||");
    ASSERT_EQ(list[1].nCount, 1);
    EXPECT_STREQ(list[1].pPhotoList[0].写真ファイル名, L"P4.JPG");
    EXPECT_EQ(Levels(list[2]), L"工事|施工|||");
    ASSERT_EQ(list[2].nCount, 2);
    const BUNRUI_PHOTO &p1 = list[2].pPhotoList[0], &p3 = list[2].pPhotoList[1];
    EXPECT_STREQ(p1.写真ファイル名, L"P1.JPG");  // serial-number order
    EXPECT_STREQ(p1.写真ファイル日本語名, L"日本語P1.JPG");
    EXPECT_EQ(p1.nSankouzuCount, 0);
    EXPECT_EQ(p1.pSankouzuList, nullptr);
    EXPECT_STREQ(p3.写真ファイル名, L"P3.JPG");
    ASSERT_EQ(p3.nSankouzuCount, 2);
    EXPECT_STREQ(p3.pSankouzuList[0].参考図ファイル名, L"D1.JPG");
    EXPECT_STREQ(p3.pSankouzuList[1].参考図ファイル日本語名, L"D2.TIF");
    EXPECT_EQ(GlobalSize(p3.pSankouzuList), 2 * sizeof(BUNRUI_SANKOUZU));
    FreeInfo(list, n);

    // Level 5 compares the medium and 工種 only.
    list = nullptr;
    n = KXGetBunruiInfo(5, 1, &list);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(Levels(list[0]), L"||土工||");
    // These are P2, P3 and P4: their different 写真区分 no longer separates them.
    EXPECT_EQ(list[0].nCount, 3);
    EXPECT_EQ(Levels(list[1]), L"||舗装||");
    FreeInfo(list, n);

    // A pointer that is neither null nor a real list shows whether the call wrote to it: finding
    // no photo sets null, while the errors in the next test leave it as it was.
    BUNRUI_INF *untouched = reinterpret_cast<BUNRUI_INF *>(this);
    list = untouched;
    EXPECT_EQ(KXGetBunruiInfo(1, 9, &list), 0);
    EXPECT_EQ(list, nullptr);
}

TEST_F(BunruiDb, DatabaseErrorHandsOutNothing)
{
    MessageBoxCloser closer;
    // The photo is there to be found, so the failure comes from the missing drawing table, and no
    // half-built list may get out.
    db.Execute(L"drop table 付加情報");
    Photo(1, 1, L"P1.JPG", {L"工事", L"施工", nullptr, nullptr, nullptr});
    BUNRUI_INF *untouched = reinterpret_cast<BUNRUI_INF *>(this), *list = untouched;
    EXPECT_EQ(KXGetBunruiInfo(1, 1, &list), 0);
    EXPECT_EQ(list, untouched);
    EXPECT_EQ(KXGetBunruiInfo(6, 1, &list), 0);
    db.Close();
    DeleteFileW(path.c_str());
    EXPECT_EQ(KXGetBunruiList(1, &list), 0);
    EXPECT_EQ(list, untouched);
    EXPECT_GE(closer.Seen(), 2);
}

// The delivered photo database keeps its serials as text; a group of twelve photos still comes
// in the delivery's order, not "1, 10, 11, 12, 2, ...", also where a delivery wrote them without
// their leading zeros.
TEST_F(BunruiDb, AGroupKeepsTheDeliverysOrderPastNinePhotos)
{
    std::vector<std::wstring> expected;
    // Inserted from 12 down to 1 with unpadded serials, so neither the insertion order nor a text
    // sort gives the expected result.
    for (int i = 12; i >= 1; --i) {
        wchar_t name[32];
        swprintf(name, 32, L"P%07d.JPG", i);
        Photo(1, std::to_wstring(i), name, {L"工事", L"施工", L"土工", nullptr, nullptr});
    }
    for (int i = 1; i <= 12; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"P%07d.JPG", i);
        expected.push_back(name);
    }
    Drawing(L"10", L"D10.JPG");
    BUNRUI_INF *list = nullptr;
    int n = KXGetBunruiInfo(1, 1, &list);
    ASSERT_EQ(n, 1);
    ASSERT_EQ(list[0].nCount, 12);
    std::vector<std::wstring> got;
    for (int p = 0; p < 12; ++p) got.push_back(list[0].pPhotoList[p].写真ファイル名);
    EXPECT_EQ(got, expected);
    // Index 9 is photo 10 in number order; sorted as text it would be photo 7.
    EXPECT_EQ(list[0].pPhotoList[9].nSankouzuCount, 1);
    FreeInfo(list, n);
}

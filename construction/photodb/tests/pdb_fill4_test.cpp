// The building-repair fill: unclassified frames become photos under the hierarchy item that
// the album's classification or the last classified frame chooses.
#include "construction/photodb/tests/pdb_fixture.h"

namespace {

// Adds the hierarchy database to the photo fixture, so each test can trace a classification path
// to an item number.
struct RepairFillTest : PhotoDbTest {
    void SetUp() override
    {
        PhotoDbTest::SetUp();
        std::wstring mdb = shelf / L"ZEVEZEDARAZ.MDB";
        JETDAO::CDaoDatabase db;
        db.Create(mdb.c_str());
        db.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 名称 VARCHAR(255))");
        // Each item names its parent, so a path is matched level by level: 工事 is 2 under the root,
        // 建築 is 3 under 2, and 外壁 is 4 under 3. 設備/空調 ends at 6 on a separate branch.
        const struct { int id, parent; const wchar_t *name; } items[] = {
            {1, 0, L"(root)"}, {2, 1, L"工事"}, {3, 2, L"建築"}, {4, 3, L"外壁"}, {5, 1, L"設備"}, {6, 5, L"空調"},
        };
        for (const auto &it : items)
            db.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 親ＩＤ, 名称) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                       {it.id, it.parent, it.name});
        db.Close();
    }
    // The serial passed in is the last one already used, and the result is the last one used
    // afterwards. With no new photos the same number comes back.
    int Fill4(const std::wstring &dir, int serial, int plan = 4, int locked = 0, std::wstring *name = nullptr)
    {
        wchar_t item[260] = L"";
        int r = KMPhotomdb4(dir.c_str(), serial, item, locked, 0, plan, L"[0002]庁舎改修", nullptr);
        if (name) *name = item;
        return r;
    }
};

std::wstring Levels(const wchar_t *a, const wchar_t *b)
{
    return E(L"写真-大分類", a) + E(L"写真区分", b);
}

TEST_F(RepairFillTest, DividersChooseTheItemOfTheFramesAfterThem)
{
    // The album starts in 工事/建築 (3), the divider 設備/空調 (6) takes the frames after it, an
    // unreadable divider changes nothing, and a deepest level without a match gives 0.
    std::wstring dir = MakeAlbum(1, L"改修", {{L"a.JPG", L""},
                                               {L"div1.jpg", Levels(L"設備", L"空調")},
                                               {L"b.TIF", L""},
                                               {L"bad.jpg", L"", L"BAD.xml"},
                                               {L"c.jpg", L""},
                                               {L"div2.jpg", Levels(L"工事", L"無い")},
                                               {L"d.jpg", L""}});
    // These narrow bytes replace readable UTF-16 information, so bad.jpg counts as a divider that
    // cannot be read.
    WriteBytes(shelf / L"1\\BAD.xml", "not utf-16");
    WriteInf(dir + L"\\kphotoInf.ini", L"[ALBUMXML]\r\n0=工事\r\n1=建築\r\n");
    std::wstring name;
    // Of the seven frames, only a, b, c and d become photos, so the serial runs from 10 to 14.
    EXPECT_EQ(Fill4(dir, 10, 4, 0, &name), 14);
    EXPECT_EQ(name, L"改修");
    // c.jpg keeps item 6 from div1 because bad.jpg changed nothing. For d.jpg, 工事 matches but 無い
    // does not, and the result is 0 rather than the parent's 2. b.TIF is also delivered under a
    // .JPG name.
    EXPECT_EQ(Column(L"SELECT シリアル番号 || '|' || 写真ファイル名 || '|' || メディア番号 || '|' || 写真ファイル日本語名 "
                     L"FROM 写真ファイル情報 ORDER BY シリアル番号"),
              (std::vector<std::wstring>{L"0000011|P0000011.JPG|3|" + dir + L"\\a.JPG",
                                         L"0000012|P0000012.JPG|6|" + dir + L"\\b.TIF",
                                         L"0000013|P0000013.JPG|6|" + dir + L"\\c.jpg",
                                         L"0000014|P0000014.JPG|0|" + dir + L"\\d.jpg"}));
}

TEST_F(RepairFillTest, AlbumClassificationChoosesTheFirstFolder)
{
    std::wstring dir = MakeAlbum(1, L"改修", {{L"a.jpg", L""}});
    // Three levels lead down to 外壁, so the photo gets item 4 without any divider before it.
    WriteInf(dir + L"\\kphotoInf.ini", L"[ALBUMXML]\r\n0=工事\r\n1=建築\r\n2=外壁\r\n");
    EXPECT_EQ(Fill4(dir, 0), 1);
    EXPECT_EQ(Column(L"SELECT メディア番号 FROM 写真ファイル情報"), std::vector<std::wstring>{L"4"});
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM エラーリスト"), std::vector<std::wstring>{L"0"});
}

TEST_F(RepairFillTest, ClassifiedOnlyLockedAndCopyFailure)
{
    std::wstring all = MakeAlbum(1, L"全分類", {{L"a.jpg", Levels(L"工事", L"建築")}});
    EXPECT_EQ(Fill4(all, 3), 3);
    std::wstring locked = MakeAlbum(2, L"鍵", {{L"a.jpg", L""}});
    std::wstring name;
    // A locked album leaves the serial at 3, yet its name is still handed back.
    EXPECT_EQ(Fill4(locked, 3, 4, 1, &name), 3);
    EXPECT_EQ(name, L"鍵");
    // Both albums went into the same database, so one zero covers the fully classified and the
    // locked case.
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真ファイル情報"), std::vector<std::wstring>{L"0"});
    // The plan-31 fill continues the serials of the general fill of the same album.
    std::wstring mixed = MakeAlbum(3, L"営繕", {{L"x.jpg", Levels(L"工事", L"建築") + E(L"写真タイトル", L"t")}, {L"y.jpg", L""}});
    int n = Fill(mixed, 0, 31);
    EXPECT_EQ(n, 1);
    // The general fill took only x.jpg and returned 1. Passing that on gives y.jpg serial 2
    // instead of a second P0000001.
    EXPECT_EQ(Fill4(mixed, n, 31), 2);
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 FROM 写真ファイル情報 ORDER BY シリアル番号"),
              (std::vector<std::wstring>{L"P0000001.JPG", L"P0000002.JPG"}));
}

// Uses a plain test rather than the fixture, whose SetUp would create the hierarchy database.
TEST(RepairFillCopy, MissingHierarchyDatabaseIsReported)
{
    testing_util::ScratchDir shelf(L"pdbnozevez");
    CreateDirectoryW((shelf / L"1").c_str(), nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int> boxes{0};
    // The message box blocks the thread that runs the fill, so a second thread has to find it by
    // its text and press OK.
    std::thread closer([&] {
        while (!stop) {
            HWND h = FindWindowW(L"#32770", nullptr);
            if (h && FindWindowExW(h, nullptr, L"Static", L"写真情報の読み込みに失敗しました")) {
                ++boxes;
                PostMessageW(h, WM_COMMAND, IDOK, 0);
            }
            Sleep(20);
        }
    });
    wchar_t item[260] = L"";
    // Failure gives 0, not the serial 4 that was passed in.
    EXPECT_EQ(KMPhotomdb4((shelf / L"1").c_str(), 4, item, 0, 0, 4, L"[0002]x", nullptr), 0);
    // The closer loops until this is set, so joining first would hang.
    stop = true;
    closer.join();
    // The posted OK is handled later, so one box may be counted twice; hence at least one.
    EXPECT_GE(boxes.load(), 1);
}

} // namespace

// The expressway edition's date order across albums: after each album every photo so far is
// written again by shooting date, so drawing names and error rows follow that order too.
#include "construction/photodb/tests/pdb_fixture.h"

namespace {

std::wstring Dated(const wchar_t *date, const wchar_t *title, const wchar_t *drawing)
{
    std::wstring s = E(L"写真-大分類", L"工事") + E(L"写真区分", L"着手前写真") + E(L"撮影年月日", date);
    if (*title) s += E(L"写真タイトル", title);
    if (*drawing) s += E(L"参考図", drawing);
    return s;
}

int FillAs(const std::wstring &dir, int serial, const wchar_t *label)
{
    wchar_t item[260] = {};
    return KMPhotomdb(dir.c_str(), serial, item, 0, 0, 8, label, nullptr);
}

std::vector<std::wstring> DrawingNames()
{
    return Column(L"SELECT f.写真ファイル日本語名 || ':' || d.参考図ファイル名 FROM 付加情報 d JOIN 写真ファイル情報 f "
                  L"ON f.シリアル番号 = d.シリアル番号 ORDER BY d.シリアル番号, d.id");
}

} // namespace

TEST_F(PhotoDbTest, DateOrderNamesDrawingsAndListsErrorsInDateOrderAcrossAlbums)
{
    // a1 and a3 share one drawing; b1 and a3 lack their title (an error row each).
    std::wstring a = MakeAlbum(1, L"A", {{L"a1.jpg", Dated(L"20150603", L"a1", L"s.jpg")},
                                         {L"a2.jpg", Dated(L"20150601", L"a2", L"ax.jpg")},
                                         {L"a3.jpg", Dated(L"20150605", L"", L"s.jpg")}});
    std::wstring b = MakeAlbum(2, L"B", {{L"b1.jpg", Dated(L"20150602", L"", L"bx.jpg")},
                                         {L"b2.jpg", Dated(L"20150604", L"b2", L"")}});
    std::wstring c = MakeAlbum(3, L"C", {{L"c1.jpg", Dated(L"20150606", L"c1", L"cx.jpg")}});
    for (auto [dir, name] : {std::pair{a, L"s.jpg"}, {a, L"ax.jpg"}, {b, L"bx.jpg"}, {c, L"cx.jpg"}})
        WriteBytes(dir + L"\\" + name, FixturePicture());

    ASSERT_EQ(FillAs(a, 0, L"[0001]甲"), 3);
    EXPECT_EQ(DrawingNames(), (std::vector<std::wstring>{L"a2.jpg:D0000001.JPG", L"a1.jpg:D0000002.JPG",
                                                         L"a3.jpg:D0000002.JPG"}));
    // An album of another bookshelf, partly dated before the first one's photos.
    ASSERT_EQ(FillAs(b, 3, L"[0002]乙"), 5);
    EXPECT_EQ(Column(L"SELECT シリアル番号 || ':' || 写真ファイル名 || ':' || 写真ファイル日本語名 FROM 写真ファイル情報 ORDER BY rowid"),
              (std::vector<std::wstring>{L"0000001:P0000001.JPG:a2.jpg", L"0000002:P0000002.JPG:b1.jpg",
                                         L"0000003:P0000003.JPG:a1.jpg", L"0000004:P0000004.JPG:b2.jpg",
                                         L"0000005:P0000005.JPG:a3.jpg"}));
    EXPECT_EQ(DrawingNames(), (std::vector<std::wstring>{L"a2.jpg:D0000001.JPG", L"b1.jpg:D0000002.JPG",
                                                         L"a1.jpg:D0000003.JPG", L"a3.jpg:D0000003.JPG"}));
    // Error rows in date order, each keeping the bookshelf of its own album.
    auto errors = Column(L"SELECT 写真ファイル日本語名 || ':' || BKSNO || BKSNAME FROM エラーリスト WHERE 詳細 LIKE '%写真タイトル%' ORDER BY rowid");
    EXPECT_EQ(errors, (std::vector<std::wstring>{L"b1.jpg:[0002]乙", L"a3.jpg:[0001]甲"}));
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 FROM q_error WHERE 詳細 LIKE '%写真タイトル%'"),
              (std::vector<std::wstring>{L"P0000002.JPG", L"P0000005.JPG"}));
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"5"});

    // An album dated after everything so far: the photos before it stand as they are.
    ASSERT_EQ(FillAs(c, 5, L"[0002]乙"), 6);
    EXPECT_EQ(DrawingNames().back(), L"c1.jpg:D0000004.JPG");
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 || ':' || シリアル番号 FROM 写真ファイル情報 ORDER BY rowid").back(),
              L"c1.jpg:0000006");
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 || ':' || BKSNO FROM エラーリスト WHERE 詳細 LIKE '%写真タイトル%' ORDER BY rowid"),
              (std::vector<std::wstring>{L"b1.jpg:[0002]", L"a3.jpg:[0001]"}));
}

TEST_F(PhotoDbTest, PhotoTheRebuildCannotWriteLeavesTheAlbumOut)
{
    std::wstring a = MakeAlbum(1, L"A", {{L"a1.jpg", Dated(L"20150602", L"a1", L"")}});
    std::wstring b = MakeAlbum(2, L"B", {{L"b1.jpg", Dated(L"20150531", L"b1", L"")}});
    ASSERT_EQ(Fill(a, 0, 8), 1);
    {
        // b1's first pass is serial 2; written again before a1, it is refused.
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"CREATE TRIGGER refuse BEFORE INSERT ON \"撮影情報\" WHEN NEW.シリアル番号 = '0000001' "
                   L"BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    {
        PdbErrorBoxCloser boxes;
        EXPECT_EQ(Fill(b, 1, 8), 1);
        EXPECT_GE(boxes.closed, 1);
    }
    EXPECT_EQ(Column(L"SELECT シリアル番号 || ':' || 写真ファイル日本語名 FROM 写真ファイル情報"),
              std::vector<std::wstring>{L"0000001:a1.jpg"});
    for (const wchar_t *t : {L"撮影工種区分", L"撮影情報", L"写真情報Temp"})
        EXPECT_EQ(Column(std::wstring(L"SELECT COUNT(*) FROM \"") + t + L"\""), std::vector<std::wstring>{L"1"}) << t;
}

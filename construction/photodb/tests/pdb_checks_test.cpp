// The checks of a photo's own information by edition, and the 2016 writer's own checks: one
// photo written through the writer per case, its error rows read back.
#include "construction/photodb/tests/pdb_fixture.h"
#include "platform/Corvell/image_checks.h"
#include <functional>

namespace {

// Drives the writer for one photo at a time, without an album around it. A call clears only the
// error list, so rows in the other tables pile up over a test, and a case that reads them back
// needs a serial of its own.
struct WriterTest : PhotoDbTest {
    // Writes one photo and returns the messages of its error rows, in order.
    std::vector<std::wstring> Write(int plan, const std::function<void(PHOTO_INF &)> &fill, uint32_t serial = 1,
                                    const std::wstring &photo = L"p.jpg", bool *ok = nullptr,
                                    const wchar_t *picture = L"standard.jpg")
    {
        // The picture's bytes and the photo's name are chosen separately, so a case can put PNG
        // data under a .jpg name. A later call with the same name overwrites the picture.
        WriteBytes(shelf / photo, FixturePicture(picture));
        // Zeroed first: a field the case does not fill reaches the writer as an empty string or a
        // mark of 0.
        PHOTO_INF inf{};
        fill(inf);
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"DELETE FROM エラーリスト");
        bool r = WritePhotoRecords(shelf.path.c_str(), photo.c_str(), (shelf / L"none.xml").c_str(), &db, &inf, serial,
                                   plan, L"アルバム", false, L"[0001]工事");
        if (ok) *ok = r;
        db.Close();
        // Rowid order is insertion order, so the expected lists pin the sequence of the checks as
        // well as their wording.
        return Column(L"SELECT 詳細 FROM エラーリスト ORDER BY rowid");
    }
};

// The text and its terminator must fit the field, as wcscpy takes no size.
void Set(wchar_t *field, const wchar_t *text) { wcscpy(field, text); }

// One photo and its complete list of error rows; an empty list means the photo must pass without
// any row.
struct CheckCase {
    const char *what;
    int plan;
    std::function<void(PHOTO_INF &)> fill;
    std::vector<std::wstring> messages;
};

TEST_F(WriterTest, ChecksByEdition)
{
    // The returned lambda copies the two pointers, which point at string literals and so outlive
    // the call. An empty kubun leaves the photo class blank.
    auto base = [](const wchar_t *dai, const wchar_t *kubun) {
        return [=](PHOTO_INF &i) {
            Set(i.写真_大分類, dai);
            Set(i.写真区分, kubun);
            Set(i.写真タイトル, L"題");
            Set(i.撮影年月日, L"20150601");
        };
    };
    // Several cases work in pairs that differ in one input. For plan 16, mark 0 gives no row and
    // mark 1 demands the work type; plans 17 and 2 word the same contractor field differently. A
    // repeated character is listed once: aéüé reports 'éü'. In the last case 道路é is not 工事 either,
    // yet only the character row is expected.
    const CheckCase cases[] = {
        {"plan 31 skips the class checks and R6", 31,
         [](PHOTO_INF &i) { Set(i.写真_大分類, L"工事é"); Set(i.種別, L"aé"); },
         {L"種別に禁則文字'é'が使用されています。"}},
        {"plan 8 outside 工事", 8, base(L"測量", L""), {L"写真-大分類に「工事」以外の用語が記入されています。"}},
        {"plan 2 class required for 工事", 2, base(L"工事", L""),
         {L"「写真-大分類」が『工事』の場合は、写真区分の入力は必須です。"}},
        {"plan 16 not a frequency photo", 16, base(L"工事", L"出来形管理写真"), {}},
        {"plan 16 frequency photo", 16,
         [&](PHOTO_INF &i) { base(L"工事", L"出来形管理写真")(i); i.提出頻度写真 = 1; },
         {L"「写真区分」に『出来形管理写真』を選択した時は、工種／種別／細別の入力は必須です。"}},
        {"plan 90 細別 alone", 90, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); Set(i.細別, L"細"); },
         {L"「写真区分」に『施工状況写真』を選択し細別を入力した時は、工種／種別の入力が必要です。"}},
        {"plan 302 both empty", 302, [](PHOTO_INF &) {}, {L"「写真-大分類」は必須入力項目です"}},
        {"plan 3 date not required", 3, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); i.撮影年月日[0] = 0; }, {}},
        {"plan 62 date required", 62, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); i.撮影年月日[0] = 0; },
         {L"「撮影年月日」は必須入力項目です"}},
        {"two characters in one row", 3, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); Set(i.写真タイトル, L"aéüé"); },
         {L"写真タイトルに禁則文字'éü'が使用されています。"}},
        {"contractor wording of plan 17", 17, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); Set(i.請負者説明文, L"é"); },
         {L"受注者説明文に禁則文字'é'が使用されています。"}},
        {"contractor wording of plan 2", 2, [&](PHOTO_INF &i) { base(L"工事", L"施工状況写真")(i); Set(i.請負者説明文, L"é"); },
         {L"請負者説明文に禁則文字'é'が使用されています。"}},
        {"plan 8 before-work photo with a work type", 8, [&](PHOTO_INF &i) { base(L"工事", L"着手前写真")(i); Set(i.工種, L"x"); },
         {L"「写真区分」に『着手前写真』を選択した時は、工種／種別／細別の入力は不要です。"}},
        {"plan 90 completion without work type", 90, base(L"工事", L"完成写真"),
         {L"「写真区分」に『完成写真』を選択した時は、工種の入力は必要です。"}},
        {"plan 801 class required whatever the class", 801, base(L"測量", L""),
         {L"写真-大分類に「工事」以外の用語が記入されています。", L"写真区分の入力は必須です。"}},
        {"2016: quality photo without work type", 511,
         [&](PHOTO_INF &i) { base(L"工事", L"品質管理写真")(i); i.提出頻度写真 = 1; },
         {L"「写真区分」に『品質管理写真』を選択した時は、工種の入力は必須です。"}},
        {"2016: not a frequency photo", 511, base(L"工事", L"品質管理写真"), {}},
        {"2016: frequency mark 48 counts as none", 511,
         [&](PHOTO_INF &i) { base(L"工事", L"品質管理写真")(i); i.提出頻度写真 = 48; }, {}},
        {"2016: only a title", 521, [](PHOTO_INF &i) { Set(i.写真タイトル, L"題"); Set(i.撮影年月日, L"20160101"); },
         {L"「写真-大分類」は必須入力項目です"}},
        {"2016: nothing at all", 531, [](PHOTO_INF &) {},
         {L"「写真-大分類」「写真タイトル」は必須入力項目です", L"「撮影年月日」は必須入力項目です"}},
        {"2016: character before the vocabulary", 561, base(L"道路é", L""), {L"写真-大分類に禁則文字'é'が使用されています。"}},
    };
    for (const CheckCase &c : cases) EXPECT_EQ(Write(c.plan, c.fill), c.messages) << c.what;
}

// Here 大分類 and 写真区分 are both filled with accepted terms, so the class rules stay silent and the
// unknown work type names are left to be reported.
TEST_F(WriterTest, WorkTypeChainRunsWhenNoClassRuleApplies)
{
    auto msgs = Write(801, [](PHOTO_INF &i) {
        Set(i.写真_大分類, L"工事");
        Set(i.写真区分, L"施工状況写真");
        Set(i.写真タイトル, L"題");
        Set(i.撮影年月日, L"20150601");
        Set(i.工種, L"存在しない工種");
        Set(i.種別, L"存在しない種別");
    });
    // Two unknown names, 工種 and 種別, still give one row. The assertion stops the test on any other
    // count, because msgs[0] is read next.
    ASSERT_EQ(msgs.size(), 1u);
    // The class rules quote the class in 『』, so its absence shows that the row came from another
    // check.
    EXPECT_EQ(msgs[0].find(L"『施工状況写真』"), std::wstring::npos);
}

// The serials 1, 2, 3, 42 and 50 are all different, which is what makes the work-table count at
// the end 5.
TEST_F(WriterTest, PhotoNamesWithProhibitedCharactersAndRowsOfAPhoto)
{
    // Gives no row of its own under plan 2, as serial 2 below shows, so a row seen here comes from
    // the file name.
    auto full = [](PHOTO_INF &i) {
        Set(i.写真_大分類, L"工事");
        Set(i.写真区分, L"施工状況写真");
        Set(i.写真タイトル, L"題");
        Set(i.撮影年月日, L"20150601");
    };
    EXPECT_EQ(Write(2, full, 1, L"aé.jpg"),
              std::vector<std::wstring>{L"使用禁止文字が含まれているため、日本語ファイル名を出力できません。"});
    // Has to be read before the next Write, which empties the error list.
    EXPECT_EQ(Column(L"SELECT 表示 FROM エラーリスト"), std::vector<std::wstring>{L"1"});
    // The photo is still recorded; only its Japanese name is left empty.
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 FROM 写真ファイル情報 WHERE シリアル番号 = '0000001'"),
              std::vector<std::wstring>{L""});
    // The strict list of plan flag 8 refuses full-width symbols the others allow.
    EXPECT_EQ(Write(2, full, 2, L"a＃.jpg"), std::vector<std::wstring>{});
    EXPECT_EQ(Write(8, full, 3, L"b＃.jpg"),
              std::vector<std::wstring>{L"使用禁止文字が含まれているため、日本語ファイル名を出力できません。"});
    // A 2016 edition names a TIFF photo by its own extension.
    Write(511, full, 42, L"scan.tif");
    // The serial is padded to seven digits. The bytes are those of standard.jpg, so the extension
    // follows the photo's name and not its content.
    EXPECT_EQ(Column(L"SELECT 写真ファイル名 FROM 写真ファイル情報 WHERE シリアル番号 = '0000042'"),
              std::vector<std::wstring>{L"P0000042.TIF"});
    // Marks: 代表写真 alone.
    Write(2, [&](PHOTO_INF &i) { full(i); i.代表写真 = 1; }, 50);
    // The unset mark is stored as NULL, not 0. Without IFNULL the whole concatenation would be
    // NULL.
    EXPECT_EQ(Column(L"SELECT 代表写真 || '/' || IFNULL(提出頻度写真, 'null') FROM 代表写真 WHERE シリアル番号 = '0000050'"),
              std::vector<std::wstring>{L"1/null"});
    // Every photo of a first pass has its work-table row.
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真情報Temp"), std::vector<std::wstring>{L"5"});
}

// The common library's picture tests as the writer reports them: a reserved frame's
// placeholder, pictures that miss an edition's standard, and the GPS data of the editions
// that want it.
TEST_F(WriterTest, PictureChecksOfTheCommonLibrary)
{
    auto full = [](PHOTO_INF &i) {
        Set(i.写真_大分類, L"工事");
        Set(i.写真区分, L"施工状況写真");
        Set(i.写真タイトル, L"題");
        Set(i.撮影年月日, L"20150601");
    };
    // The text fields are valid in each case, so the rows come from the picture alone. small.jpg
    // fails plan 8 on its dimensions but plan 4 on its pixel total.
    const struct { const char *what; int plan; const wchar_t *picture; std::vector<std::wstring> messages; } cases[] = {
        {"standard photo", 2, L"standard.jpg", {}},
        {"standard photo with GPS, plan 90", 90, L"standard.jpg", {}},
        {"PNG under a JPEG name", 2, L"alpha.png", {L"画像形式がJPEGではありません。"}},
        {"JPEG without Exif", 2, L"no_exif.jpg", {L"JPEGファイルのExif情報が存在しません。"}},
        {"small photo, plan 8", 8, L"small.jpg", {L"写真画素数が、1024-1280×768-1024pixelではありません。"}},
        {"small photo, plan 4", 4, L"small.jpg", {L"有効画素数が80万画素以上ありません。"}},
        {"standard photo, plan 4", 4, L"standard.jpg", {}},
        {"old Exif, saved again, no GPS, plan 90", 90, L"old_exif_edited.jpg",
         {L"Exif情報がバージョン２．１未満です。", L"編集・加工されている可能性があります。", L"GPS情報がありません。"}},
    };
    // Incremented before use, so the eight cases take 101 to 108, clear of the 200 used below.
    uint32_t serial = 100;
    for (const auto &c : cases)
        EXPECT_EQ(Write(c.plan, full, ++serial, L"p.jpg", nullptr, c.picture), c.messages) << c.what;

    // The placeholder of a reserved frame is reported as such and tested no further.
    std::wstring tpi = shelf / L"frame.jpg";
    // Write would replace the placeholder with a fixture picture, so its steps are spelled out
    // here.
    ASSERT_TRUE(CreateReserveImageFile(tpi.c_str()));
    PHOTO_INF inf{};
    full(inf);
    JETDAO::CDaoDatabase db;
    db.Open(TempDbPath().c_str());
    db.Execute(L"DELETE FROM エラーリスト");
    // Plan 90 also tests Exif and GPS, as the last case above shows; a single row therefore proves
    // that testing stopped at the placeholder.
    WritePhotoRecords(shelf.path.c_str(), L"frame.jpg", (shelf / L"none.xml").c_str(), &db, &inf, 200, 90, L"アルバム",
                      false, L"[0001]工事");
    db.Close();
    EXPECT_EQ(Column(L"SELECT 詳細 FROM エラーリスト ORDER BY rowid"),
              std::vector<std::wstring>{L"予約フレームのままでは出力できません。画像を取り込んでください。"});
}

TEST_F(WriterTest, DatabaseErrorLeavesNothingOfThePhoto)
{
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        // The trigger is stored in the database, not tied to this connection, so it also acts on
        // the one Write opens. It makes the writer fail partway through a photo.
        db.Execute(L"CREATE TRIGGER refuse BEFORE INSERT ON \"撮影情報\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    PdbErrorBoxCloser closer;
    // Starts as true, so the false expected below can only come from the writer.
    bool ok = true;
    // The é in the title is there to earn an error row, so the empty error list below shows that
    // such rows are withdrawn with the photo.
    Write(2, [](PHOTO_INF &i) { Set(i.撮影箇所, L"橋"); Set(i.写真タイトル, L"é"); }, 1, L"p.jpg", &ok);
    EXPECT_FALSE(ok);
    for (const wchar_t *t : {L"写真ファイル情報", L"撮影工種区分", L"撮影情報", L"エラーリスト", L"写真情報Temp"})
        EXPECT_EQ(Column(std::wstring(L"SELECT COUNT(*) FROM \"") + t + L"\""), std::vector<std::wstring>{L"0"}) << t;
}

} // namespace

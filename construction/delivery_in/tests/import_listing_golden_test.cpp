// The preview listing of one edition of every layout against golden files (UTF-8 copies of
// the UTF-16 listing). ORV_UPDATE_GOLDEN=1 rewrites them from the output.
#include "import_fixture.h"
#include "shared/testing/history_entries.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/utf8_text.h"
#include <cstdlib>

namespace {

// The fields fill the entry from its first field on, so an empty string holds a place where only a
// later field is wanted.
void Add(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    testing_util::AppendHistoryEntry(section, fields);
}

// A record with a distinct value in every field the listings print, and every section filled.
void FillRecord(DELIVERY_BASIC_INF &b, ZEDIR_INF &i, ZEDIR_INF_EX &x, wchar_t locationKind)
{
    // The caller passes uninitialised blocks; without this, a field not set below would print
    // stack contents.
    b = {};
    i = {};
    x = {};
    wcscpy_s(b.写真フォルダ名, L"PHOTO");
    wcscpy_s(b.参考図フォルダ名, L"DRA");
    wcscpy_s(b.適用要領基準, L"基準");
    wcscpy_s(b.ソフトウェア名, L"ソフト");
    wcscpy_s(b.バージョン情報, L"1.0");
    wcscpy_s(b.メーカ名, L"メーカ");
    wcscpy_s(b.メーカ連絡先, L"03-0000");
    wcscpy_s(b.ソフトメーカ用TAG, L"TAG");
    wcscpy_s(i.発注年度, L"2016");
    wcscpy_s(i.工事番号, L"No-1");
    wcscpy_s(i.河川_路線名等, L"荒川");
    wcscpy_s(i.工事名称, L"堤防工事");
    wcscpy_s(i.工事箇所, L"東京都");
    wcscpy_s(i.工期開始日, L"2016-04-01");
    wcscpy_s(i.工期終了日, L"2017-03-31");
    wcscpy_s(i.発注者_大分類, L"大");
    wcscpy_s(i.発注者_中分類, L"中");
    wcscpy_s(i.発注者_小分類, L"小");
    wcscpy_s(i.発注者コード, L"12345678");
    wcscpy_s(i.請負者名, L"甲建設");
    wcscpy_s(i.請負者コード, L"C-9");
    wcscpy_s(i.請負者備考, L"備考");
    wcscpy_s(i.工事実績システムバージョン番号, L"4.0");
    wcscpy_s(i.施工金額, L"1000");
    // Together with PHOTO above, three different folder names, so a golden file shows which of the
    // fields a layout prints.
    wcscpy_s(x.打合せ簿オリジナルファイルフォルダ名, L"PHOTO4");
    wcscpy_s(x.写真フォルダ名, L"PHOTO8");
    wcscpy_s(x.施設名称, L"施設");
    wcscpy_s(x.工事実績システム登録番号, L"R-1");
    wcscpy_s(x.AGRIS登録番号, L"A-1");
    wcscpy_s(x.工事分野, L"河川");
    wcscpy_s(x.工事業種, L"土木");
    x.主な業務の内容 = L'2';
    wcscpy_s(x.工事内容, L"築堤");
    // A character, not a number: L'1' and L'2' choose the kind of location points, 0 means none is
    // recorded.
    x.場所情報 = locationKind;
    wcscpy_s(x.起点側測点_n, L"1");
    wcscpy_s(x.起点側測点_m, L"2");
    wcscpy_s(x.終点側測点_n, L"3");
    wcscpy_s(x.終点側測点_m, L"4");
    wcscpy_s(x.起点側距離標_n, L"5");
    wcscpy_s(x.起点側距離標_m, L"6");
    wcscpy_s(x.終点側距離標_n, L"7");
    wcscpy_s(x.終点側距離標_m, L"8");
    wcscpy_s(x.西側境界座標経度, L"1394500");
    wcscpy_s(x.東側境界座標経度, L"1394600");
    wcscpy_s(x.北側境界座標緯度, L"0354100");
    wcscpy_s(x.南側境界座標緯度, L"0354000");
    wcscpy_s(x.測地系, L"01");

    // Empties the history first; otherwise each later case would list the entries of the earlier
    // ones again.
    KMInitKojiInfo();
    Add(L"JYUSHO_SEC", {L"13101", L"千代田区"});
    Add(L"JYUSHO_SEC", {L"13102", L""});
    Add(L"KOUSHU_SEC", {L"河川土工", L"掘削工"});
    Add(L"WATERINFOS_SEC", {L"8303", L"荒川水系"});
    Add(L"WATERINFOM_SEC", {L"8303", L"荒川", L"0"});
    // Entries count from 1. The entry is read back because its fields 3 to 5 hold the names of its
    // own sub-sections, which the following lines fill.
    ZEDIR_HISTORY_ENTRY w = HistoryEntry(L"WATERINFOM_SEC", 1);
    Add(w.szField[3], {L"8303010001"});
    Add(w.szField[4], {L"01"});
    Add(w.szField[5], {L"測点", L"10", L"0", L"20", L"5"});
    Add(w.szField[5], {L"距離標", L"1.0", L"0", L"2.0", L"0"});
    Add(L"SHOUKTEN_SEC", {L"測点", L"11", L"1", L"21", L"1"});
    Add(L"SISETU_SEC", {L"F1", L"第1堤防"});
    Add(L"GYOMUBUN_SEC", {L"0101"});
    Add(L"GYOMUKEY_SEC", {L"", L"河川"});
    Add(L"GYOMUKEY_SEC", {L"", L"堤防"});
    // Two entries, because some layouts print the first one as the contract number and only the
    // later ones as spare items.
    Add(L"YOBI", {L"契約K"});
    Add(L"YOBI", {L"予備S"});
}

using testing_util::Utf8Of;

// Points into the source tree, so an update run rewrites the files there.
std::wstring GoldenPath(const wchar_t *name)
{
    return testing_util::WinPath(ORV_SOURCE_DIR) + L"\\construction\\delivery_in\\tests\\golden\\" + name + L".txt";
}

TEST(ImportListingGolden, EveryLayoutAsItsGoldenFile)
{
    struct Case {
        const wchar_t *name;
        int planFlag, edition, opened;
        wchar_t locationKind;
    };
    // The number in a name is the plan flag. Only design_tecris_13 runs with opened 0, which
    // leaves out the photo part. A new row needs its golden file, made by an update run.
    const Case cases[] = {
        {L"design_old_1", 1, 1, 1, L'1'},       {L"construction_old_2", 2, 2, 1, 0},
        {L"expressway_90", 90, 11, 1, 0},       {L"photo_only_3", 3, 1, 1, 0},
        {L"design_new_16", 16, 8, 1, 0},        {L"design_mex_301", 301, 12, 1, 0},
        {L"design_tecris_13", 13, 3, 0, L'2'},  {L"construction_23", 23, 3, 1, 0},
        {L"construction_mex_304", 304, 12, 1, 0}, {L"design_2016_511", 511, 20, 1, 0},
        {L"construction_2016_561", 561, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.planFlag);
        DELIVERY_BASIC_INF b;
        ZEDIR_INF i;
        ZEDIR_INF_EX x;
        FillRecord(b, i, x, c.locationKind);
        ASSERT_TRUE(WriteImportListing(c.planFlag, c.edition, &b, &i, &x, c.opened));
        std::vector<uint8_t> bytes = ReadBytes(TempFolder() + L"GXTemp");
        // Guards the two index accesses that follow.
        ASSERT_GE(bytes.size(), 2u);
        // The UTF-16 little-endian mark is checked on the raw bytes, since ListingText returns the
        // text without it.
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        std::string actual = Utf8Of(ListingText());
        // The variable only has to exist, so a value of 0 updates too. The comparison is skipped
        // then, and an update run says nothing about whether the new text is right.
        if (getenv("ORV_UPDATE_GOLDEN")) {
            testing_util::WriteString(GoldenPath(c.name), actual);
            continue;
        }
        std::string golden = testing_util::ReadString(GoldenPath(c.name));
        // Gives a missing file its own message instead of a long text difference. ASSERT leaves
        // the test, so the rows after it are not compared.
        ASSERT_FALSE(golden.empty()) << "no golden file";
        EXPECT_EQ(actual, golden);
    }
}

} // namespace

// The preview listing "GXTemp": whole files for one edition of each layout, and the rules of
// the repeated sections.
#include "import_fixture.h"
#include "shared/testing/history_entries.h"

namespace {

// ASSERT_TRUE needs a void function and leaves only this helper; the calling test carries on after
// a failed append.
void AddEntry(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    ASSERT_TRUE(testing_util::AppendHistoryEntry(section, fields));
}

// The blocks start at zero and keep their values between Write calls, so a test can change one
// field and write again.
struct Record {
    DELIVERY_BASIC_INF basic = {};
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    bool Write(int planFlag, int edition, int opened)
    {
        // Removes the listing of the call before, so that text or a file found afterwards can only
        // come from this call. It may fail when there is no file yet, which does no harm.
        DeleteFileW((TempFolder() + L"GXTemp").c_str());
        return WriteImportListing(planFlag, edition, &basic, &inf, &ex, opened);
    }
};

TEST(ImportListing, ConstructionFrom2004WholeFile)
{
    KMInitKojiInfo();
    Record r;
    // This name is expected under 基礎情報. The 写真フォルダ名 line of the photo part comes from the basic
    // block, which stays empty here.
    wcscpy_s(r.ex.写真フォルダ名, L"PHOTO");
    wcscpy_s(r.inf.工事名称, L"橋梁工事");
    wcscpy_s(r.basic.適用要領基準, L"土木200406-01");
    wcscpy_s(r.basic.ソフトメーカ用TAG, L"TAG");
    // An entry with an empty address prints its code line only: 01, then 02, then B, with no 住所
    // line between the two codes.
    AddEntry(L"JYUSHO_SEC", {L"01", L""});
    AddEntry(L"JYUSHO_SEC", {L"02", L"B"});
    AddEntry(L"WATERINFOM_SEC", {L"", L"川", L"1"});
    ZEDIR_HISTORY_ENTRY w = HistoryEntry(L"WATERINFOM_SEC", 1);
    // Field 0 becomes the heading and the other four fill the n and m lines in order. The entry 他
    // has no values and prints its heading alone.
    AddEntry(w.szField[5], {L"測点", L"a", L"b", L"c", L"d"});
    AddEntry(w.szField[5], {L"他"});
    ASSERT_TRUE(r.Write(21, 1, 1));
    // Single fields keep their line when empty, and so do 工種 and 工法型式 without any history entry.
    const std::wstring expected =
        L"準拠する要領    国土交通省　工事完成図書の電子納品形式(平成１６年６月版)　（平成１４年７月デジタル写真管理情報基準(案)準拠）\n"
        L"  工事管理項目\n  基礎情報\n    写真フォルダ名      PHOTO\n\n  工事件名等\n    発注年度      \n    工事番号      \n"
        L"    工事名称      橋梁工事\n    工事実績システムバージョン番号      \n    工事分野      \n    工事業種      \n"
        L"    工種      \n    工法型式      \n    住所コード      01\n    住所コード      02\n    住所      B\n"
        L"    工期開始日      \n    工期終了日      \n    工事内容      \n  場所情報\n    測地系      \n"
        L"  水系-路線情報 \n    対象水系路線名      川\n    現道-旧道区分      1\n"
        L"  測点\n    起点側測点-n      a\n    起点側測点-m      b\n    終点側測点-n      c\n    終点側測点-m      d\n  他\n"
        L"  境界座標\n    西側境界座標経度      \n    東側境界座標経度      \n    北側境界座標緯度      \n    南側境界座標緯度      \n"
        L"  施設情報\n    施設名称      \n  発注者情報\n    発注者-大分類      \n    発注者-中分類      \n"
        L"    発注者-小分類      \n    発注者コード      \n  請負者情報\n    請負者名      \n    請負者コード      \n"
        L"  予備      \n  ソフトメーカ用TAG      TAG\n"
        L"\n  写真管理項目\n    写真フォルダ名      \n    参考図フォルダ名      \n    適用基準      土木200406-01\n";
    EXPECT_EQ(ListingText(), expected);
}

TEST(ImportListing, Construction2016WholeFile)
{
    KMInitKojiInfo();
    Record r;
    // The 2016 layout takes the folder name of 基礎情報 from this field, where plan 21 takes
    // ex.写真フォルダ名.
    wcscpy_s(r.ex.打合せ簿オリジナルファイルフォルダ名, L"PHOTO");
    wcscpy_s(r.inf.施工金額, L"100");
    AddEntry(L"YOBI", {L"Y1"});
    ASSERT_TRUE(r.Write(581, 20, 1));
    // The contractor fields of the record are the same as before but are labelled 受注者 here. With
    // no river or facility entries, those headings are missing altogether.
    const std::wstring expected =
        L"準拠する要領    国土交通省　工事完成図書の電子納品形式　機械設備工事編(平成２８年３月)　（平成２８年３月デジタル写真管理情報基準準拠）\n"
        L"  工事管理項目\n  基礎情報\n    写真フォルダ名      PHOTO\n\n  工事件名等\n    発注年度      \n    工事番号      \n"
        L"    工事名称      \n    施工金額      100\n    工事実績システム登録番号      \n    工事分野      \n    工事業種      \n"
        L"    工種      \n    工法型式      \n    住所コード      \n    住所      \n    工期開始日      \n    工期終了日      \n"
        L"    工事内容      \n  場所情報\n    測地系      \n  境界座標\n    西側境界座標経度      \n    東側境界座標経度      \n"
        L"    北側境界座標緯度      \n    南側境界座標緯度      \n  発注者情報\n    発注者-大分類      \n    発注者-中分類      \n"
        L"    発注者-小分類      \n    発注者コード      \n  受注者情報\n    受注者名      \n    受注者コード      \n"
        L"  予備      Y1\n  ソフトメーカ用TAG      \n"
        L"\n  写真管理項目\n    写真フォルダ名      \n    参考図フォルダ名      \n    適用基準      \n";
    EXPECT_EQ(ListingText(), expected);
}

TEST(ImportListing, PhotoOnlyEditionHasNoPhotoText)
{
    KMInitKojiInfo();
    Record r;
    wcscpy_s(r.inf.請負者備考, L"備考");
    wcscpy_s(r.inf.河川_路線名等, L"川");
    ASSERT_TRUE(r.Write(3, 1, 1));
    std::wstring text = ListingText();
    EXPECT_EQ(text.substr(0, text.find(L'\n') + 1), L"準拠する要領    国土交通省　デジタル写真のみ形式（平成１４年７月デジタル写真管理情報基準(案)準拠）\n");
    EXPECT_NE(text.find(L"\n  工事情報\n    工事件名等\n      発注年度      \n"), std::wstring::npos);
    EXPECT_NE(text.find(L"      河川-路線名等      川\n"), std::wstring::npos);
    // 6 spaces, 5 characters of name, 6 spaces, 2 of value and the line feed make 20. As this is
    // the very end of the text, no photo part follows.
    EXPECT_EQ(text.substr(text.size() - 20), L"      請負者備考      備考\n");
}

TEST(ImportListing, ComplianceLineAndLocation)
{
    KMInitKojiInfo();
    Record r;
    // Edition 7 has no compliance text for plan 21, so the listing opens with a bare line feed.
    // The 9 characters are that line feed, 2 spaces and the 6 of the heading.
    ASSERT_TRUE(r.Write(21, 7, 1));
    EXPECT_EQ(ListingText().substr(0, 9), L"\n  工事管理項目");
    // With opened 0 the compliance line ends before the photo standard but keeps its wide space,
    // 基礎情報 has no folder line, and the photo part is gone.
    ASSERT_TRUE(r.Write(11, 3, 0));
    std::wstring text = ListingText();
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"準拠する要領    国土交通省　土木設計業務等の電子納品形式(平成１６年６月版)　");
    EXPECT_NE(text.find(L"  基礎情報\n\n  業務件名等"), std::wstring::npos);
    EXPECT_EQ(text.find(L"写真管理項目"), std::wstring::npos);
    ASSERT_TRUE(r.Write(90, 3, 1));
    text = ListingText();
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"準拠する要領    NEXCO 工事記録写真等撮影要領（平成２４年７月版準拠）");
    EXPECT_NE(text.find(L"  場所情報\n  施設情報\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"    適用要領基準      "), std::wstring::npos);
    // The location kind is still 0, which gives this notice. It ends in a carriage return and line
    // feed, unlike the lines around it, and the match includes both.
    ASSERT_TRUE(r.Write(2, 1, 1));
    EXPECT_NE(ListingText().find(L"  場所情報\n    場所情報   登録されていません\r\n  施設情報\n"), std::wstring::npos);
    r.ex.場所情報 = L'2';
    wcscpy_s(r.ex.起点側距離標_n, L"9");
    ASSERT_TRUE(r.Write(2, 1, 1));
    EXPECT_NE(ListingText().find(L"  場所情報\n    起点側距離標-n      9\n"), std::wstring::npos);
}

TEST(ImportListing, RepeatedSectionsAndContractNumber)
{
    KMInitKojiInfo();
    // Seven entries against a limit of five. All the K values are printed before the first M
    // value, so K5 is followed directly by M1, and K6 never appears.
    for (int i = 1; i <= 7; ++i) {
        std::wstring k = L"K" + std::to_wstring(i), m = L"M" + std::to_wstring(i);
        AddEntry(L"KOUSHU_SEC", {k.c_str(), m.c_str()});
    }
    // For plan 304 the first entry is the contract number. The empty second one prints nothing,
    // and the third becomes the *予備 line.
    AddEntry(L"YOBI", {L"C"});
    AddEntry(L"YOBI", {L""});
    AddEntry(L"YOBI", {L"S"});
    Record r;
    ASSERT_TRUE(r.Write(304, 0, 0));
    std::wstring text = ListingText();
    EXPECT_NE(text.find(L"    工種      K5\n    工法型式      M1\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"K6"), std::wstring::npos);
    EXPECT_NE(text.find(L"  予備      \n    *契約番号      C\n    *予備      S\n  ソフトメーカ用TAG"), std::wstring::npos);
}

TEST(ImportListing, UnknownEditionsWriteNothing)
{
    Record r;
    // These plan flags have no layout. The refusal has to come before the file is created, or an
    // empty listing would be left behind.
    for (int planFlag : {4, 9, 31, 0}) {
        EXPECT_FALSE(r.Write(planFlag, 1, 1)) << planFlag;
        EXPECT_FALSE(FileExists(TempFolder() + L"GXTemp")) << planFlag;
    }
}

} // namespace

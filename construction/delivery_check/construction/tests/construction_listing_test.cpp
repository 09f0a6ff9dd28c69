#include "construction/delivery_check/construction/construction_listing.h"
#include "construction/delivery_check/design/tests/listing_check_fixture.h"

using namespace listing_check;

namespace {

constexpr wchar_t kGeodetic16[] = L"[測地系]は[00]か[01]の数字でなければいけません。";
constexpr wchar_t kGeodetic26[] = L"[測地系]は「00」「01」または「02」の数字でなければいけません。";
constexpr wchar_t kBunya10[] = L"記入されている内容はCORINSの[工事分野]にありません。";
constexpr wchar_t kCorins18[] = L"記入されている内容はCORINSの[発注者コード]にありません。";
constexpr wchar_t kRoadKind17[] = L"[現道-旧道区分]は「0」から「3」の数字でなければいけません。";

// The items every edition lists in 工事件名等, valid against the master codes.
Records ValidConstruction()
{
    Records r;
    r.Set(ZI(発注年度), L"2016")
        .Set(ZI(工事番号), L"C-001")
        .Set(ZI(工事名称), L"河川改修工事")
        .Set(ZX(工事分野), L"河川")
        .Set(ZX(工事業種), L"土木一式工事")
        .Set(ZI(工期開始日), L"2016/04/01")
        .Set(ZI(工期終了日), L"2016/12/31")
        .Set(ZX(工事内容), L"護岸工事")
        .Set(ZI(発注者_大分類), L"国土交通省")
        .Set(ZI(発注者_中分類), L"関東地方整備局")
        .Set(ZI(発注者_小分類), L"東京国道事務所")
        .Set(ZI(発注者コード), L"10101001")
        .Set(ZI(請負者名), L"施工株式会社");
    return r;
}

constexpr wchar_t kValidRepeated[] =
    L"<工種・工法型式情報><工種>河川土工</工種><工法型式>掘削工</工法型式></工種・工法型式情報>"
    L"<住所情報タグ><住所コード>13101</住所コード><住所>千代田区</住所></住所情報タグ>";

using ConstructionListing = ListingTest;

// Form A of the location (rivers from the text), the 受注者 wording, the software block at
// the end, a one-digit month and day, a pair of repeated items with gaps.
TEST_F(ConstructionListing, CivilEditionOfFormA)
{
    Records r = ValidConstruction();
    r.Set(ZI(工事番号), L"C-26")
        .Set(ZI(工期開始日), L"2016/1/5")
        .Set(ZI(工期終了日), L"20161231")
        .Set(ZX(測地系), L"03")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZI(発注者_小分類), L"")
        .Set(ZI(発注者コード), L"99999999");
    SetXml(L"<工種・工法型式情報><工法型式>掘削工</工法型式></工種・工法型式情報>"
           L"<工種・工法型式情報><工種>河川土工</工種></工種・工法型式情報>"
           L"<工種・工法型式情報><工法型式>①工</工法型式></工種・工法型式情報>"
           L"<水系‐路線情報><対象水系路線名>荒川</対象水系路線名><現道-旧道区分>2</現道-旧道区分>"
           L"<対象河川コード>A1</対象河川コード><対象河川コード>A2</対象河川コード><左右岸上下線コード>99</左右岸上下線コード>"
           L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-n>1</p起点側測点-n></測点距離標情報>"
           L"</水系‐路線情報><予備>備考\r\n二行</予備>");

    std::wstring text = WriteConstructionCheckListing(26, r.inf, r.infEx, codeFolder.c_str());

    std::wstring expected =
        L"準拠する要領          国土交通省　工事完成図書の電子納品要領　H22.9版(平成２２年９月デジタル写真管理情報基準準拠)\r\n"
        L"<basic>\r\n"
        L"    工事件名等\r\n" +
        Line(Lt(6, L"発注年度", 12), L"2016") + Line(Lt(6, L"工事番号", 12), L"C-26") +
        Line(Lt(6, L"工事名称", 12), L"河川改修工事") + Missing(Lt(6, L"工事実績システム登録番号", 12)) +
        Line(Lt(6, L"工事分野", 12), L"河川") + Line(Lt(6, L"工事業種", 12), L"土木一式工事") +
        Line(Lt(6, L"工種", 16), L"河川土工") + Line(Lt(6, L"工法型式", 12), L"掘削工") +
        Prohibited(Lt(6, L"工法型式", 12), L"①") + Missing(Lt(6, L"住所コード", 18)) + Missing(Lt(6, L"住所", 24)) +
        Line(Lt(6, L"工期開始日", 10), L"2016-01-05") + Line(Lt(6, L"工期終了日", 10), L"2016-12-31") +
        Line(Lt(6, L"工事内容", 12), L"護岸工事") + L"    場所情報\r\n" +
        MasterFinding(Lt(6, L"測地系", 14), kGeodetic16) + Line(Lt(6, L"対象水系路線名", 6), L"荒川") +
        Line(Lt(6, L"現道-旧道区分", 7), L"2") + Line(Lt(6, L"対象河川コード", 6), L"A1") +
        Line(Lt(6, L"対象河川コード", 6), L"A2") + Line(Lt(6, L"左右岸上下線コード", 2), L"99") + L"      測点\r\n" +
        Line(Lt(8, L"起点側測点-n", 8), L"1") + L"      境界座標\r\n" + Line(Lt(8, L"西側境界座標経度", 4), L"1394500") +
        Line(Lt(8, L"東側境界座標経度", 4), L"1394600") + Line(Lt(8, L"北側境界座標緯度", 4), L"354000") +
        Missing(Lt(8, L"南側境界座標緯度", 4)) + L"    施設情報\r\n" + Line(Lt(6, L"施設名称", 12), L"") +
        L"  発注者情報\r\n" + Line(Lt(4, L"発注者-大分類", 7), L"国土交通省") +
        Line(Lt(4, L"発注者-中分類", 7), L"関東地方整備局") + Line(Lt(4, L"発注者-小分類", 7), L"") +
        Line(Lt(4, L"発注者コード", 8), L"99999999") + L"  受注者情報\r\n" +
        Line(Lt(6, L"受注者名", 12), L"施工株式会社") + Line(Lt(6, L"受注者コード", 8), L"") +
        Line(Lt(4, L"予備", 24), L"備考\r二行") + L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);

    std::wstring errors = MissingError(Lt(4, L"工事実績システム登録番号", 12)) +
                          ProhibitedError(Lt(4, L"工法型式", 12), L"①") + MissingError(Lt(4, L"住所コード", 10)) +
                          MissingError(Lt(4, L"住所", 16)) + MasterError(Lt(4, L"測地系", 14), kGeodetic16) +
                          MissingError(Lt(4, L"南側境界座標緯度", 4));
    EXPECT_TEXT(Errors(), errors);
    EXPECT_TRUE(ErrorFound());
    EXPECT_NE(text.find(L"      発注年度            2016\r\n"), std::wstring::npos);
}

// Form C (the record's location kind), software at the top, the 請負者 wording.
TEST_F(ConstructionListing, CivilEditionOfFormC)
{
    Records r = ValidConstruction();
    r.Set(ZI(河川_路線名等), L"一級河川荒川")
        .Set(ZX(場所情報), L"3")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZX(南側境界座標緯度), L"353900")
        .Set(ZX(施設名称), L"排水機場")
        .Set(ZI(請負者コード), L"K-2");
    SetXml(kValidRepeated);

    std::wstring text = WriteConstructionCheckListing(2, r.inf, r.infEx, codeFolder.c_str());

    std::wstring expected =
        L"準拠する要領          国土交通省　工事完成図書の電子納品形式　H13.8版(平成１４年７月デジタル写真管理情報基準(案)準拠)\r\n"
        L"<basic>\r\n<software>\r\n"
        L"    工事件名等\r\n" +
        Line(Lt(6, L"発注年度", 12), L"2016") + Line(Lt(6, L"工事番号", 12), L"C-001") +
        Line(Lt(6, L"路線水系名等", 8), L"一級河川荒川") + Line(Lt(6, L"工事名称", 12), L"河川改修工事") +
        Line(Lt(6, L"工事分野", 12), L"河川") + Line(Lt(6, L"工事業種", 12), L"土木一式工事") +
        Line(Lt(6, L"工種", 16), L"河川土工") + Line(Lt(6, L"工法型式", 12), L"掘削工") +
        Line(Lt(6, L"住所コード", 18), L"13101") + Line(Lt(6, L"住所", 24), L"千代田区") +
        Line(Lt(6, L"工期開始日", 10), L"2016-04-01") + Line(Lt(6, L"工期終了日", 10), L"2016-12-31") +
        Line(Lt(6, L"工事内容", 12), L"護岸工事") + L"    場所情報\r\n" + L"      境界座標\r\n" +
        Line(Lt(8, L"西側境界座標経度", 4), L"") + Line(Lt(8, L"東側境界座標経度", 4), L"1394600") +
        Line(Lt(8, L"北側境界座標緯度", 4), L"354000") + Line(Lt(8, L"南側境界座標緯度", 4), L"353900") +
        L"    施設情報\r\n" + Line(Lt(6, L"施設名称", 12), L"排水機場") + L"  発注者情報\r\n" +
        Line(Lt(4, L"発注者-大分類", 7), L"国土交通省") + Line(Lt(4, L"発注者-中分類", 7), L"関東地方整備局") +
        Line(Lt(4, L"発注者-小分類", 7), L"東京国道事務所") + Line(Lt(4, L"発注者コード", 8), L"10101001") +
        L"  請負者情報\r\n" + Line(Lt(6, L"請負者名", 12), L"施工株式会社") + Line(Lt(6, L"請負者コード", 8), L"K-2") +
        L"\r\n";
    EXPECT_TEXT(text, expected);
    EXPECT_TEXT(Errors(), L"");
    EXPECT_FALSE(ErrorFound());
    // The example of the item tables: eight blanks, the name and four blanks, then CR LF.
    EXPECT_NE(text.find(L"        西側境界座標経度    \r\n"), std::wstring::npos);
}

// The record's location block of form C, by location kind; 801 and 802 require its values.
TEST_F(ConstructionListing, FormCLocationKinds)
{
    struct Case {
        int planFlag;
        const wchar_t *kind;
        std::wstring expected;
        std::wstring errors;
    } cases[] = {
        {2, L"1", L"      測点\r\n" + Line(Lt(8, L"起点側測点-n", 8), L"1") + Line(Lt(8, L"起点側測点-m", 8), L"") +
                      Line(Lt(8, L"終点側測点-n", 8), L"") + Line(Lt(8, L"終点側測点-m", 8), L""),
         L""},
        {801, L"2", L"      距離標\r\n" + Line(Lt(8, L"起点側距離標-n", 6), L"1") + Missing(Lt(8, L"起点側距離標-m", 6)) +
                        Missing(Lt(8, L"終点側距離標-n", 6)) + Missing(Lt(8, L"終点側距離標-m", 6)),
         MissingError(Lt(4, L"起点側距離標-m", 12)) + MissingError(Lt(4, L"終点側距離標-n", 12)) +
             MissingError(Lt(4, L"終点側距離標-m", 13))},
        {802, L"3", L"      境界座標\r\n" + Missing(Lt(8, L"西側境界座標経度", 4)) + Missing(Lt(8, L"東側境界座標経度", 4)) +
                        Missing(Lt(8, L"北側境界座標緯度", 4)) + Missing(Lt(8, L"南側境界座標緯度", 4)),
         MissingError(Lt(4, L"西側境界座標経度", 13)) + MissingError(Lt(4, L"東側境界座標経度", 13)) +
             MissingError(Lt(4, L"北側境界座標緯度", 13)) + MissingError(Lt(4, L"南側境界座標緯度", 13))},
        {90, L"", L"      場所情報   登録されていません\r\n", L""},
        {111, L"4", L"      場所情報   登録されていません\r\n", L""},
    };
    for (const Case &c : cases) {
        NewReport(kValidRepeated);
        Records r = ValidConstruction();
        r.Set(ZI(請負者コード), L"K-2").Set(ZX(場所情報), c.kind).Set(ZX(起点側測点_n), L"1").Set(ZX(起点側距離標_n), L"1");
        std::wstring text = WriteConstructionCheckListing(c.planFlag, r.inf, r.infEx, codeFolder.c_str());
        EXPECT_NE(text.find(L"    場所情報\r\n" + c.expected + L"    施設情報\r\n"), std::wstring::npos) << c.planFlag;
        EXPECT_TEXT(Errors(), c.errors);
    }
}

// Form B: the facility entries of the text as a pair, stations of the whole text, boundary
// values only when filled, the amount and CORINS version items.
TEST_F(ConstructionListing, MachineryEditionOfFormB)
{
    Records r = ValidConstruction();
    r.Set(ZI(施工金額), L"12000000").Set(ZX(測地系), L"01").Set(ZX(北側境界座標緯度), L"354000");
    SetXml((std::wstring(kValidRepeated) +
            L"<施設情報><施設名称>ポンプ場</施設名称></施設情報><施設情報><施設コード>F-1</施設コード></施設情報>"
            L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-n>3</p起点側距離標-n></測点距離標情報>")
               .c_str());

    std::wstring text = WriteConstructionCheckListing(23, r.inf, r.infEx, codeFolder.c_str());

    EXPECT_NE(text.find(Line(Lt(6, L"工事名称", 12), L"河川改修工事") + Line(Lt(6, L"施工金額", 12), L"12000000") +
                        Line(Lt(6, L"CORINSバージョン番号", 12), L"") + Line(Lt(6, L"工事分野", 12), L"河川")),
              std::wstring::npos);
    EXPECT_NE(text.find(L"    場所情報\r\n" + Line(Lt(6, L"測地系", 14), L"01") + L"      距離標\r\n" +
                        Line(Lt(8, L"起点側距離標-n", 8), L"3") + L"      境界座標\r\n" +
                        Line(Lt(8, L"北側境界座標緯度", 4), L"354000") + L"    施設情報\r\n" +
                        Line(Lt(6, L"施設名称", 4), L"ポンプ場") + Line(Lt(6, L"施設コード", 4), L"F-1") +
                        L"  発注者情報\r\n"),
              std::wstring::npos);
    // 23 names the contractor 請負者 and ends with the software block.
    EXPECT_NE(text.find(L"  請負者情報\r\n"), std::wstring::npos);
    EXPECT_EQ(text.size() - text.rfind(L"<software>\r\n\r\n"), 14u);
    EXPECT_TEXT(Errors(), L"");
}

// The expressway editions: the completion-document number and the contract number on two
// lines, spares marked with "*" and tested strictly.
TEST_F(ConstructionListing, ExpresswayEditionNumbersOnTwoLines)
{
    Records r = ValidConstruction();
    r.Set(ZI(工事番号), L"S①-304").Set(ZI(契約番号), L"K契約＠1").Set(ZI(工事実績システムバージョン番号), L"4.0");
    r.Set(ZX(工事実績システム登録番号), L"R-9").Set(ZX(測地系), L"01");
    for (FieldRef f : {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)}) r.Set(f, L"1");
    SetXml((std::wstring(kValidRepeated) + L"<予備>単価＠100</予備>").c_str());

    std::wstring text = WriteConstructionCheckListing(304, r.inf, r.infEx, codeFolder.c_str());

    EXPECT_NE(text.find(L"    工事件名等\r\n" + Line(Lt(6, L"発注年度", 12), L"2016") + Lt(6, L"工事番号", 12) + L"\r\n" +
                        Line(Lt(6, L"*しゅん功図書整理番号", 11), L"S①-304") + Line(Lt(6, L"工事名称", 12), L"河川改修工事") +
                        Line(Lt(6, L"工事実績システムバージョン番号", 12), L"4.0") +
                        Line(Lt(6, L"工事実績システム登録番号", 12), L"R-9")),
              std::wstring::npos);
    // The contract number is tested in mode 0, where ＠ is allowed; the spare in mode 1.
    EXPECT_NE(text.find(Lt(4, L"予備", 24) + L"\r\n" + Line(Lt(4, L"*契約番号", 17), L"K契約＠1") +
                        Prohibited(Lt(4, L"*予備", 23), L"＠") + L"<software>\r\n\r\n"),
              std::wstring::npos);
    EXPECT_TEXT(Errors(), ProhibitedError(Lt(4, L"*予備", 16), L"＠"));

    NewReport(kValidRepeated);
    r.Set(ZI(工事番号), L"").Set(ZI(契約番号), L"");
    text = WriteConstructionCheckListing(305, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Lt(6, L"工事番号", 12) + L"\r\n" + Missing(Lt(6, L"*しゅん功図書整理番号", 12))), std::wstring::npos);
    EXPECT_NE(text.find(Lt(4, L"予備", 26) + L"\r\n" + Missing(Lt(4, L"*契約番号", 20))), std::wstring::npos);
    EXPECT_TEXT(Errors(), Lt(6, L"工事番号", 12) + L"\r\n" + MissingError(Lt(4, L"*しゅん功図書整理番号", 12)) +
                              Lt(4, L"予備", 18) + L"\r\n" + MissingError(Lt(4, L"*契約番号", 11)));
}

// Plan flag 8 tests strictly and looks nothing up in the construction codes.
TEST_F(ConstructionListing, ExpresswayPhotoEditionIsStrictWithoutMasterCodes)
{
    Records r = ValidConstruction();
    r.Set(ZI(工事名称), L"工事＠1").Set(ZX(工事分野), L"未登録").Set(ZI(発注者コード), L"00000000");
    SetXml(L"<工種・工法型式情報><工種>未登録工種</工種><工法型式>未登録工法</工法型式></工種・工法型式情報>"
           L"<住所情報タグ><住所コード>00000</住所コード><住所>どこか</住所></住所情報タグ>");

    std::wstring text = WriteConstructionCheckListing(8, r.inf, r.infEx, codeFolder.c_str());

    EXPECT_EQ(text.rfind(L"準拠する要領          NEXCO 工事記録写真等撮影要領（平成１８年７月版準拠)\r\n<basic>\r\n<software>\r\n"
                         L"    工事件名等\r\n",
                         0),
              0u);
    EXPECT_NE(text.find(Prohibited(Lt(6, L"工事名称", 12), L"＠")), std::wstring::npos);
    for (const std::wstring &line :
         {Line(Lt(6, L"工事分野", 12), L"未登録"), Line(Lt(6, L"工種", 16), L"未登録工種"),
          Line(Lt(6, L"工法型式", 12), L"未登録工法"), Line(Lt(6, L"住所コード", 18), L"00000"),
          Line(Lt(4, L"発注者コード", 8), L"00000000"), Missing(Lt(6, L"請負者コード", 8))})
        EXPECT_NE(text.find(line), std::wstring::npos);
    EXPECT_TEXT(Errors(), ProhibitedError(Lt(4, L"工事名称", 12), L"＠") + MissingError(Lt(4, L"請負者コード", 8)));
}

TEST_F(ConstructionListing, MasterCodesOfTheOtherEditions)
{
    Records r = ValidConstruction();
    r.Set(ZX(工事分野), L"未登録").Set(ZI(発注者コード), L"00000000").Set(ZX(測地系), L"01");
    const wchar_t *xml = L"<住所情報タグ><住所コード>00000</住所コード><住所>どこか</住所></住所情報タグ>"
                         L"<水系‐路線情報><現道-旧道区分>7</現道-旧道区分><左右岸上下線コード>77</左右岸上下線コード></水系‐路線情報>";
    SetXml(xml);
    std::wstring text = WriteConstructionCheckListing(21, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(MasterFinding(Lt(6, L"工事分野", 12), kBunya10)), std::wstring::npos);
    EXPECT_NE(text.find(MasterFinding(Lt(6, L"住所コード", 18), L"記入されている内容は市区町村コード表にありません。")),
              std::wstring::npos);
    EXPECT_NE(text.find(MasterFinding(Lt(4, L"発注者コード", 8), kCorins18)), std::wstring::npos);
    EXPECT_NE(text.find(MasterFinding(Lt(6, L"現道-旧道区分", 7), kRoadKind17)), std::wstring::npos);
    EXPECT_NE(text.find(L"[左右岸上下線コード]は"), std::wstring::npos);
    // 81 leaves the geodetic system and the bank code unchecked.
    NewReport(xml);
    r.Set(ZX(測地系), L"05");
    text = WriteConstructionCheckListing(81, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Line(Lt(6, L"測地系", 14), L"05")), std::wstring::npos);
    EXPECT_NE(text.find(Line(Lt(6, L"左右岸上下線コード", 2), L"77")), std::wstring::npos);
    EXPECT_NE(text.find(Line(Lt(4, L"発注者コード", 8), L"00000000")), std::wstring::npos);
    // 30 uses the three-value geodetic set.
    r.Set(ZX(測地系), L"02");
    text = WriteConstructionCheckListing(30, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Line(Lt(6, L"測地系", 14), L"02")), std::wstring::npos);
    r.Set(ZX(測地系), L"03");
    text = WriteConstructionCheckListing(30, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(MasterFinding(Lt(6, L"測地系", 14), kGeodetic26)), std::wstring::npos);
}

TEST_F(ConstructionListing, PhotoStandardAndMechanicalEditionsWithoutFacilities)
{
    Records r = ValidConstruction();
    SetXml(kValidRepeated);
    ASSERT_TRUE(WriteOutputInt(L"OPTION", L"photoType", 4));
    std::wstring text = WriteConstructionCheckListing(22, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_EQ(text.rfind(L"準拠する要領          国土交通省　工事完成図書の電子納品形式　電気通信設備編　H16.6版"
                         L"(平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n",
                         0),
              0u);
    // 29: no facility section, location values only when filled, 受注者 wording.
    text = WriteConstructionCheckListing(29, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_EQ(text.find(L"施設情報"), std::wstring::npos);
    EXPECT_NE(text.find(L"    場所情報\r\n      境界座標\r\n  発注者情報\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"  受注者情報\r\n" + Line(Lt(6, L"受注者名", 12), L"施工株式会社")), std::wstring::npos);
}

TEST_F(ConstructionListing, SpareFromTheRecordWhenTheTextHasNone)
{
    Records r = ValidConstruction();
    r.Set(ZX(予備), L"a\r\nb");
    SetXml(L"<予備></予備>");
    std::wstring text = WriteConstructionCheckListing(26, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Line(Lt(4, L"予備", 24), L"a\rb") + L"<software>"), std::wstring::npos);
}

TEST_F(ConstructionListing, MissingCharacterListIsAFindingNotACleanValue)
{
    Records r = ValidConstruction();
    SetXml(kValidRepeated);
    CharacterListAside aside;
    ASSERT_TRUE(aside.moved);
    std::wstring text = WriteConstructionCheckListing(26, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Lt(6, L"発注年度", 12) + L"--**B002**--" + kCharsUncheckedText + L"\r\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"河川改修工事"), std::wstring::npos);
    EXPECT_TRUE(CurrentListingState().bCharListUnreadable);
    EXPECT_TRUE(ErrorFound());
}

using ConstructionListing2016 = ListingTest;

TEST_F(ConstructionListing2016, CivilEditionListsEveryItemWithItsFindings)
{
    Records r = ValidConstruction();
    r.Set(ZX(工事実績システム登録番号), L"R-561")
        .Set(ZX(工事業種), L"未登録業種")
        .Set(ZI(工期開始日), L"2016/1/5")
        .Set(ZX(測地系), L"02")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZX(南側境界座標緯度), L"353900")
        .Set(ZI(発注者コード), L"00000000")
        .Set(ZX(予備), L"record");
    SetXml(L"<工種・工法型式情報><工法型式>掘削工</工法型式></工種・工法型式情報>"
           L"<工種・工法型式情報><工法型式>盛土工</工法型式></工種・工法型式情報>"
           L"<住所情報タグ><住所コード>00000</住所コード><住所>千代田区</住所></住所情報タグ>"
           L"<水系‐路線情報><対象水系路線名>荒川</対象水系路線名><左右岸上下線コード>77</左右岸上下線コード>"
           L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p終点側距離標-n>9</p終点側距離標-n></測点距離標情報>"
           L"</水系‐路線情報>"
           L"<水系‐路線情報><対象水系路線名>多摩川</対象水系路線名></水系‐路線情報>");

    std::wstring text = WriteConstructionCheckListing2016(561, r.inf, r.infEx, codeFolder.c_str());

    const wchar_t kGyousyu11[] = L"記入されている内容はCORINSの[工事業種]にありません。";
    const wchar_t kBank12[] = L"[左右岸上下線コード]は、「00」、「01」、「02」、「03」、「10」、「20」、「30」、「90」、「99」の数字のいずれかでなければいけません。";
    std::wstring expected =
        L"準拠する要領          国土交通省  工事完成図書の電子納品等要領 H28.3版\r\n<basic>\r\n"
        L"    工事件名等\r\n" +
        Line(Lt(6, L"発注年度", 12), L"2016") + Line(Lt(6, L"工事番号", 12), L"C-001") +
        Line(Lt(6, L"工事名称", 12), L"河川改修工事") + Line(Lt(6, L"工事実績システム登録番号", 12), L"R-561") +
        Line(Lt(6, L"工事分野", 12), L"河川") + MasterFinding(Lt(6, L"工事業種", 12), kGyousyu11) +
        Missing(Lt(6, L"工種", 16)) + Line(Lt(6, L"工法型式", 12), L"掘削工") + Line(Lt(6, L"工法型式", 12), L"盛土工") +
        Line(Lt(6, L"住所コード", 18), L"00000") + Line(Lt(6, L"住所", 24), L"千代田区") +
        Line(Lt(6, L"工期開始日", 10), L"2016-01-05") + Line(Lt(6, L"工期終了日", 10), L"2016-12-31") +
        Line(Lt(6, L"工事内容", 12), L"護岸工事") + L"    場所情報\r\n" + Line(Lt(6, L"測地系", 14), L"02") +
        Line(Lt(6, L"対象水系路線名", 6), L"荒川") + MasterFinding(Lt(6, L"左右岸上下線コード", 2), kBank12) +
        L"      距離標\r\n" + Line(Lt(8, L"終点側距離標-n", 8), L"9") + Line(Lt(6, L"対象水系路線名", 6), L"多摩川") +
        L"      境界座標\r\n" + Line(Lt(8, L"西側境界座標経度", 4), L"1394500") +
        Line(Lt(8, L"東側境界座標経度", 4), L"1394600") + Line(Lt(8, L"北側境界座標緯度", 4), L"354000") +
        Line(Lt(8, L"南側境界座標緯度", 4), L"353900") + L"    施設情報\r\n" + Line(Lt(6, L"施設名称", 12), L"") +
        L"  発注者情報\r\n" + Line(Lt(4, L"発注者-大分類", 7), L"国土交通省") +
        Line(Lt(4, L"発注者-中分類", 7), L"関東地方整備局") + Line(Lt(4, L"発注者-小分類", 7), L"東京国道事務所") +
        Line(Lt(4, L"発注者コード", 8), L"00000000") + L"  受注者情報\r\n" +
        Line(Lt(6, L"受注者名", 12), L"施工株式会社") + Line(Lt(6, L"受注者コード", 8), L"") +
        Line(Lt(4, L"予備", 24), L"record") + L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);
    std::wstring errors = MasterError(Lt(4, L"工事業種", 12), kGyousyu11) + MissingError(Lt(4, L"工種", 16)) +
                          MasterError(Lt(4, L"左右岸上下線コード", 2), kBank12);
    EXPECT_TEXT(Errors(), errors);
}

TEST_F(ConstructionListing2016, MachineryEditionDifferences)
{
    Records r = ValidConstruction();
    r.Set(ZX(工事実績システム登録番号), L"R-581").Set(ZI(施工金額), L"5000000");
    SetXml(kValidRepeated);
    std::wstring text = WriteConstructionCheckListing2016(581, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Line(Lt(6, L"工事名称", 12), L"河川改修工事") + Line(Lt(6, L"施工金額", 12), L"5000000") +
                        Line(Lt(6, L"工事実績システム登録番号", 12), L"R-581")),
              std::wstring::npos);
    EXPECT_NE(text.find(L"    場所情報\r\n      境界座標\r\n  発注者情報\r\n"), std::wstring::npos);
    EXPECT_TEXT(Errors(), L"");

    // The geodetic system of 581 goes to the value set without the character test.
    NewReport(kValidRepeated);
    r.Set(ZX(測地系), L"0＠");
    text = WriteConstructionCheckListing2016(581, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(MasterFinding(Lt(6, L"測地系", 14), kGeodetic26)), std::wstring::npos);
    EXPECT_TEXT(Errors(), MasterError(Lt(4, L"測地系", 14), kGeodetic26));

    // 571 requires them and has no amount.
    NewReport(kValidRepeated);
    text = WriteConstructionCheckListing2016(571, ValidConstruction().inf, ValidConstruction().infEx, codeFolder.c_str());
    EXPECT_EQ(text.find(L"施工金額"), std::wstring::npos);
    EXPECT_NE(text.find(L"    場所情報\r\n" + Missing(Lt(6, L"測地系", 14)) + L"      境界座標\r\n" +
                        Missing(Lt(8, L"西側境界座標経度", 4))),
              std::wstring::npos);
}

TEST_F(ConstructionListing2016, WithoutConstructionText)
{
    Records r = ValidConstruction();
    r.Set(ZX(予備), L"only the record");
    SetXml(nullptr);
    std::wstring text = WriteConstructionCheckListing2016(561, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(Missing(Lt(6, L"工種", 16)) + Missing(Lt(6, L"工法型式", 12)) + Missing(Lt(6, L"住所コード", 18)) +
                        Missing(Lt(6, L"住所", 24))),
              std::wstring::npos);
    EXPECT_NE(text.find(Line(Lt(4, L"予備", 24), L"only the record")), std::wstring::npos);
    EXPECT_EQ(text.find(L"対象水系路線名"), std::wstring::npos);
}

}  // namespace

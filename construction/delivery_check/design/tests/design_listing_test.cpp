/*
 * Runs the design work listings over small hand-filled records and compares the text they return,
 * and in many cases the error list, with strings built line by line. The flow is the same
 * throughout: fill a Records object, put the construction text in place with SetXml or NewReport,
 * call MakeDesignWorkListing or MakeDesignWorkListing2016 with a plan flag, then read the text and
 * the shared listing state. The plan flag selects the edition, and so the wording, order, widths
 * and checks expected. The construction text, the photo option and the character list are not
 * arguments of the call, so they have to be in place before it.
 */
#include "construction/delivery_check/design/design_listing.h"
#include "listing_check_fixture.h"

using namespace listing_check;

namespace {

// These finding texts are compared word for word, punctuation included, in the listing and in the
// error list. A change of wording in the checks has to be repeated here.
constexpr wchar_t kRoadKind17[] = L"[現道-旧道区分]は「0」から「3」の数字でなければいけません。";
constexpr wchar_t kRiverCode2[] = L"記入されている内容は水系路線等コードの中にありません。";
// Expected for address code 00000 under plan flags 1, 70 and 11. Flags 83, 301 and 511 print the
// same code as a plain value.
constexpr wchar_t kAddress1[] = L"記入されている内容は市区町村コード表にありません。";
// Shared by plan flag 1 and by 511 of the 2016 listing, which both refuse 5. Flag 83 has a text of
// its own because its range runs to 8.
constexpr wchar_t kWorkContent9[] = L"[主な業務の内容]は、「1」から「4」の数字でなければいけません。";
// The 2016 wording, which admits 02. The edition of plan flag 13 refuses 02 and has a shorter
// text, declared in its own test.
constexpr wchar_t kGeodetic25[] = L"[測地系]は「00」「01」または「02」の数字でなければいけません。";

using DesignListing = ListingTest;

// A group N edition with every kind of line: required items missing, a prohibited character,
// a master finding, repeated river, station and field-of-work entries, a multi-line spare.
TEST_F(DesignListing, FieldWorkEditionListsEveryItemWithItsFindings)
{
    // The two dates are stored in different forms on purpose: 2016/4/1 must come out as 2016-04-01
    // and 20170331 as 2017-03-31. The southern boundary and the contractor code are not set, so
    // that required items are missing among filled ones.
    Records r;
    r.Set(ZI(工事実績システムバージョン番号), L"1.0")
        .Set(ZX(工事実績システム登録番号), L"123456")
        .Set(ZI(工事番号), L"D-2016-001")
        .Set(ZI(工事名称), L"河川①改修設計業務①")
        .Set(ZI(工期開始日), L"2016/4/1")
        .Set(ZI(工期終了日), L"20170331")
        .Set(ZX(測地系), L"01")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZI(発注者コード), L"10101001")
        .Set(ZI(発注者_小分類), L"東京国道事務所")
        .Set(ZI(請負者名), L"株式会社テスト設計")
        .Set(ZX(主な業務の内容), L"2")
        .Set(ZX(工事内容), L"護岸の詳細設計");
    // The distance mark entry stands before the station entry, yet the listing prints stations
    // first. The third entry has no 測点距離標区分 and its value 99 must not appear. The empty p終点側測点-n
    // gives no line, whereas the empty 業務分野コード gives a missing finding. The second 予備 is empty and
    // adds no line either.
    SetXml(L"<業務情報>"
           L"<水系‐路線情報><対象水系路線コード>11001</対象水系路線コード><対象水系路線名>石狩川</対象水系路線名>"
           L"<現道-旧道区分>5</現道-旧道区分><対象河川コード>0101</対象河川コード><対象河川コード>0102</対象河川コード>"
           L"<左右岸上下線コード>01</左右岸上下線コード>"
           L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-n>10</p起点側距離標-n>"
           L"<p終点側距離標-m>5</p終点側距離標-m></測点距離標情報>"
           L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-n>No.1</p起点側測点-n>"
           L"<p起点側測点-m>20</p起点側測点-m><p終点側測点-n></p終点側測点-n></測点距離標情報>"
           L"<測点距離標情報><p起点側測点-n>99</p起点側測点-n></測点距離標情報>"
           L"</水系‐路線情報>"
           L"<業務分野CODE><業務分野コード>0101010</業務分野コード></業務分野CODE>"
           L"<業務分野CODE><業務分野コード></業務分野コード></業務分野CODE>"
           L"<業務分野KEYWORD><業務分野キーワード名>堤防</業務分野キーワード名></業務分野KEYWORD>"
           L"<予備>一行目\r\n二行目</予備><予備></予備></業務情報>");

    std::wstring text = MakeDesignWorkListing(11, r.inf, r.infEx, codeFolder.c_str());

    // Without an address entry 住所コード is padded to 35 characters; with one, the other tests expect
    // 29. The name holding ① twice is reported with ① once, and the finding takes the place of the
    // value. Both 対象河川コード of the one river section are listed, in text order.
    std::wstring expected =
        L"準拠する要領          国土交通省　土木設計業務等の電子納品形式　H16.6版"
        L"(平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n"
        L"<basic>\r\n"
        L"    業務件名等\r\n" +
        Line(Lb(6, L"業務実績システムバージョン番号", 35), L"1.0") + Line(Lb(6, L"業務実績システム登録番号", 32), L"123456") +
        Line(Lb(6, L"設計書コード", 28), L"D-2016-001") + Prohibited(Lb(6, L"業務名称", 26), L"①") +
        Missing(Lb(6, L"住所コード", 35)) + Missing(Lb(6, L"住所", 32)) +
        Line(Lb(6, L"履行期間-着手", 29), L"2016-04-01") + Line(Lb(6, L"履行期間-完了", 29), L"2017-03-31") +
        L"    場所情報\r\n" + Line(Lb(6, L"測地系", 23), L"01") + Line(Lb(6, L"対象水系路線コード", 23), L"11001") +
        Line(Lb(6, L"対象水系路線名", 19), L"石狩川") + MasterFinding(Lb(6, L"現道-旧道区分", 20), kRoadKind17) +
        Line(Lb(6, L"対象河川コード", 19), L"0101") + Line(Lb(6, L"対象河川コード", 19), L"0102") +
        Line(Lb(6, L"左右岸上下線コード", 17), L"01") + L"      測点\r\n" + Line(Lb(8, L"起点側測点-n", 23), L"No.1") +
        Line(Lb(8, L"起点側測点-m", 23), L"20") + L"      距離標\r\n" + Line(Lb(8, L"起点側距離標-n", 24), L"10") +
        Line(Lb(8, L"終点側距離標-m", 24), L"5") + L"      境界座標\r\n" +
        Line(Lb(8, L"西側境界座標経度", 20), L"1394500") + Line(Lb(8, L"東側境界座標経度", 20), L"1394600") +
        Line(Lb(8, L"北側境界座標緯度", 20), L"354000") + Missing(Lb(8, L"南側境界座標緯度", 20)) +
        L"    施設情報\r\n" + Line(Lb(6, L"施設名称", 30), L"") + L"    発注者情報\r\n" +
        Line(Lb(6, L"発注者機関コード", 26), L"10101001") + Line(Lb(6, L"発注者機関事務所名", 25), L"東京国道事務所") +
        L"    受注者情報\r\n" + Line(Lb(6, L"受注者名", 30), L"株式会社テスト設計") + Missing(Lb(6, L"受注者コード", 28)) +
        L"    業務情報\r\n" + Line(Lb(6, L"主な業務の内容", 27), L"2") + Line(Lb(6, L"業務分野コード", 27), L"0101010") +
        Missing(Lb(6, L"業務分野コード", 27)) + Line(Lb(6, L"業務キーワード", 27), L"堤防") +
        Line(Lb(6, L"業務概要", 30), L"護岸の詳細設計") + Line(Lb(4, L"予備", 30), L"一行目\r二行目") +
        L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);

    // The findings stand in the order of the listing but under labels of their own: four blanks
    // and other widths, such as 24 instead of 26 for 業務名称. Items that passed leave nothing here,
    // so an additional finding fails the comparison as surely as a lost one.
    std::wstring errors = ProhibitedError(Lb(4, L"業務名称", 24), L"①") + MissingError(Lb(4, L"住所コード", 19)) +
                          MissingError(Lb(4, L"住所", 22)) + MasterError(Lb(4, L"現道-旧道区分", 18), kRoadKind17) +
                          MissingError(Lb(4, L"南側境界座標緯度", 16)) + MissingError(Lb(4, L"受注者コード", 18)) +
                          MissingError(Lb(4, L"業務分野コード", 17));
    EXPECT_TEXT(Errors(), errors);
    EXPECT_TRUE(ErrorFound());
    // The labels are literal widths: six blanks, the name, blanks up to 35 characters.
    EXPECT_NE(text.find(L"      業務実績システムバージョン番号              1.0\r\n"), std::wstring::npos);
}

// Group A: software block at the top, addresses listed from any entry with the element, the
// record's location kind, no master check of the orderer code, the spare from the record.
TEST_F(DesignListing, AgricultureEditionOfGroupA)
{
    // Location kind 2 calls for the distance mark block. Both -m values are left unset to show
    // that this block prints empty items as blank lines without a finding.
    Records r;
    r.Set(ZX(AGRIS登録番号), L"AG0001")
        .Set(ZI(工事番号), L"K-001")
        .Set(ZI(工事名称), L"農地設計業務")
        .Set(ZI(工期開始日), L"2016-04-01")
        .Set(ZI(工期終了日), L"2016/12/20")
        .Set(ZX(場所情報), L"2")
        .Set(ZX(起点側距離標_n), L"12")
        .Set(ZX(終点側距離標_n), L"15")
        .Set(ZX(施設名称), L"用水路")
        .Set(ZI(発注者コード), L"99999999")
        .Set(ZI(発注者_小分類), L"農政局")
        .Set(ZI(請負者名), L"測量設計株式会社")
        .Set(ZI(請負者コード), L"C-01")
        .Set(ZX(主な業務の内容), L"5")
        .Set(ZX(工事内容), L"用水路設計")
        .Set(ZX(予備), L"記録\r\nメモ");
    // This edition reads the river from other element names, 業務対象水系路線等コード and 業務対象水系路線名. They are
    // listed under 業務件名等, between the address and the dates, and not under 場所情報.
    SetXml(L"<住所情報タグ><住所コード></住所コード><住所>東京都千代田区</住所></住所情報タグ>"
           L"<水系‐路線情報><業務対象水系路線等コード>11001</業務対象水系路線等コード>"
           L"<業務対象水系路線名>石狩川</業務対象水系路線名></水系‐路線情報>");

    std::wstring text = MakeDesignWorkListing(5, r.inf, r.infEx, codeFolder.c_str());

    // The software block has already been written after <basic>, so the text closes with a bare CR
    // LF after the spare. Orderer code 99999999 and work content 5 appear as plain values. The
    // line break of the spare is reduced to its carriage return, which keeps the value on one
    // line.
    std::wstring expected =
        L"準拠する要領          農林水産省　設計業務等の電子納品形式　H15.4版"
        L"(平成１５年４月電子化写真データの作成要領(案)準拠)\r\n<basic>\r\n<software>\r\n"
        L"    業務件名等\r\n" +
        Line(Lb(6, L"AGRIS登録番号", 29), L"AG0001") + Line(Lb(6, L"案件番号", 26), L"K-001") +
        Line(Lb(6, L"業務名称", 26), L"農地設計業務") + Line(Lb(6, L"住所コード", 29), L"") +
        Line(Lb(6, L"住所", 32), L"東京都千代田区") + Line(Lb(6, L"業務対象水系路線等コード", 22), L"11001") +
        Line(Lb(6, L"業務対象水系路線名", 25), L"石狩川") + Line(Lb(6, L"履行期間-着手", 29), L"2016-04-01") +
        Line(Lb(6, L"履行期間-完了", 29), L"2016-12-20") + L"    場所情報\r\n" + L"      距離標\r\n" +
        Line(Lb(8, L"起点側距離標-n", 22), L"12") + Line(Lb(8, L"起点側距離標-m", 22), L"") +
        Line(Lb(8, L"終点側距離標-n", 22), L"15") + Line(Lb(8, L"終点側距離標-m", 22), L"") + L"    施設情報\r\n" +
        Line(Lb(6, L"施設名称", 30), L"用水路") + L"    発注者情報\r\n" + Line(Lb(6, L"発注者機関コード", 26), L"99999999") +
        Line(Lb(6, L"発注者機関事務所名", 25), L"農政局") + L"    受注者情報\r\n" +
        Line(Lb(6, L"受注者名", 30), L"測量設計株式会社") + Line(Lb(6, L"受注者コード", 28), L"C-01") +
        L"    業務情報\r\n" + Line(Lb(6, L"主な業務の内容", 27), L"5") + Missing(Lb(6, L"業務分野コード", 27)) +
        Missing(Lb(6, L"業務キーワード", 27)) + Line(Lb(6, L"業務概要", 30), L"用水路設計") +
        Line(Lb(4, L"予備", 30), L"記録\rメモ") + L"\r\n";
    EXPECT_TEXT(text, expected);
    // Two findings in total: the empty 住所コード and the two empty distance marks must not reach the
    // error list.
    EXPECT_TEXT(Errors(), MissingError(Lb(4, L"業務分野コード", 17)) + MissingError(Lb(4, L"業務キーワード", 17)));
    EXPECT_NE(text.find(L"      AGRIS登録番号              AG0001\r\n"), std::wstring::npos);
}

// Group T: TECRIS items, rivers under 場所情報 with the two error labels, the boundary block of
// location kind 3, facilities from the text.
TEST_F(DesignListing, MachineryEditionOfGroupT)
{
    // The version number is set to an empty text and is listed blank without a finding, while plan
    // flag 511 reports the same gap as missing. Location kind 3 with one boundary value set shows
    // that the other three are printed blank.
    Records r;
    r.Set(ZI(工事実績システムバージョン番号), L"")
        .Set(ZX(工事実績システム登録番号), L"T-77")
        .Set(ZI(工事番号), L"M-13")
        .Set(ZI(工事名称), L"ポンプ設備設計")
        .Set(ZI(工期開始日), L"2015/10/01")
        .Set(ZI(工期終了日), L"2016/03/25")
        .Set(ZX(測地系), L"02")
        .Set(ZX(場所情報), L"3")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZI(発注者コード), L"12345678")
        .Set(ZI(発注者_小分類), L"機械課")
        .Set(ZI(請負者名), L"機械設計株式会社")
        .Set(ZI(請負者コード), L"K-9")
        .Set(ZX(主な業務の内容), L"1")
        .Set(ZX(工事内容), L"ポンプ更新");
    // The two rivers fail in different ways: 99999 is not in the code table, and ①1 holds a
    // prohibited character. The first river has no name and gets no name line. The address entry
    // has no 住所, which is a missing finding here. The second facility name is empty and is passed
    // over.
    SetXml(L"<住所情報タグ><住所コード>13101</住所コード></住所情報タグ>"
           L"<水系‐路線情報><対象水系路線コード>99999</対象水系路線コード></水系‐路線情報>"
           L"<水系‐路線情報><対象水系路線コード>①1</対象水系路線コード><対象水系路線名>多摩川</対象水系路線名></水系‐路線情報>"
           L"<施設情報><施設名称>第一排水機場</施設名称></施設情報><施設情報><施設名称></施設名称></施設情報>"
           L"<業務分野CODE><業務分野コード>0101010</業務分野コード></業務分野CODE>"
           L"<業務分野KEYWORD><業務分野キーワード名>未登録語</業務分野キーワード名></業務分野KEYWORD>");

    std::wstring text = MakeDesignWorkListing(13, r.inf, r.infEx, codeFolder.c_str());

    // This edition knows 00 and 01 only, so the stored 02 becomes a master finding.
    const wchar_t kGeodetic4[] = L"[測地系]は「00」または「01」の数字でなければいけません。";
    const wchar_t kOrderer7[] = L"記入されている内容は発注者機関コードの中にありません。";
    const wchar_t kKeyword6[] = L"キーワードの中に無い用語が記入されています。";
    std::wstring expected =
        L"準拠する要領          国土交通省　土木設計業務等の電子納品形式　機械設備工事編　H16.3版"
        L"(平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n<basic>\r\n"
        L"    業務件名等\r\n" +
        Line(Lb(6, L"TECRISバージョン番号", 33), L"") + Line(Lb(6, L"TECRIS登録番号", 30), L"T-77") +
        Line(Lb(6, L"設計書コード", 28), L"M-13") + Line(Lb(6, L"業務名称", 26), L"ポンプ設備設計") +
        Line(Lb(6, L"住所コード", 29), L"13101") + Missing(Lb(6, L"住所", 32)) +
        Line(Lb(6, L"履行期間-着手", 29), L"2015-10-01") + Line(Lb(6, L"履行期間-完了", 29), L"2016-03-25") +
        L"    場所情報\r\n" + MasterFinding(Lb(6, L"測地系", 23), kGeodetic4) +
        MasterFinding(Lb(6, L"対象水系路線コード", 23), kRiverCode2) + Prohibited(Lb(6, L"対象水系路線コード", 23), L"①") +
        Line(Lb(6, L"対象水系路線名", 19), L"多摩川") + L"      境界座標\r\n" +
        Line(Lb(8, L"西側境界座標経度", 20), L"1394500") + Line(Lb(8, L"東側境界座標経度", 20), L"") +
        Line(Lb(8, L"北側境界座標緯度", 20), L"") + Line(Lb(8, L"南側境界座標緯度", 20), L"") + L"    施設情報\r\n" +
        Line(Lb(6, L"施設名称", 30), L"第一排水機場") + L"    発注者情報\r\n" +
        MasterFinding(Lb(6, L"発注者機関コード", 26), kOrderer7) + Line(Lb(6, L"発注者機関事務所名", 25), L"機械課") +
        L"    受注者情報\r\n" + Line(Lb(6, L"受注者名", 30), L"機械設計株式会社") + Line(Lb(6, L"受注者コード", 28), L"K-9") +
        L"    業務情報\r\n" + Line(Lb(6, L"主な業務の内容", 27), L"1") + Line(Lb(6, L"業務分野コード", 27), L"0101010") +
        MasterFinding(Lb(6, L"業務キーワード", 27), kKeyword6) + Line(Lb(6, L"業務概要", 30), L"ポンプ更新") +
        L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);
    // The two river code findings differ in their labels: the master finding uses four blanks and
    // width 15, the prohibited character six blanks and width 23, the same label as in the
    // listing. Swapping the two labels would leave the listing right and fail here.
    std::wstring errors = MissingError(Lb(4, L"住所", 22)) + MasterError(Lb(4, L"測地系", 21), kGeodetic4) +
                          MasterError(Lb(4, L"対象水系路線コード", 15), kRiverCode2) +
                          ProhibitedError(Lb(6, L"対象水系路線コード", 23), L"①") +
                          MasterError(Lb(4, L"発注者機関コード", 24), kOrderer7) +
                          MasterError(Lb(4, L"業務キーワード", 17), kKeyword6);
    EXPECT_TEXT(Errors(), errors);
}

// Group M: the items printed under a second name, the bare 主な業務の内容, the contract number
// under 予備 and the spares tested in mode 1.
TEST_F(DesignListing, ExpresswayEditionOfGroupM)
{
    // Several values are chosen to fail checks that this edition does not make. The work number
    // holds ①, orderer code 00000000 and work content 9 are out of the ordinary, and none of them
    // may bring a finding. The contract number is left unset to get the missing case under 予備.
    Records r;
    r.Set(ZI(工事実績システムバージョン番号), L"2.0")
        .Set(ZX(工事実績システム登録番号), L"R-1")
        .Set(ZI(工事番号), L"S①-1")
        .Set(ZI(工事名称), L"高架橋設計")
        .Set(ZI(工期開始日), L"2016/04/01")
        .Set(ZI(工期終了日), L"2016/09/30")
        .Set(ZI(発注者コード), L"00000000")
        .Set(ZI(発注者_小分類), L"東京西局")
        .Set(ZI(請負者名), L"首都設計")
        .Set(ZI(請負者コード), L"X-1")
        .Set(ZX(主な業務の内容), L"9")
        .Set(ZX(工事内容), L"橋梁設計");
    // Address 00000, route code R01, kind 7 and bank code 77 must all be listed as they stand. The
    // full-width ＠ in the spare is the one character here that has to be reported.
    SetXml(L"<住所情報タグ><住所コード>00000</住所コード><住所>東京都</住所></住所情報タグ>"
           L"<水系‐路線情報><対象水系路線コード>R01</対象水系路線コード><対象水系路線名>湾岸線</対象水系路線名>"
           L"<現道-旧道区分>7</現道-旧道区分><左右岸上下線コード>77</左右岸上下線コード></水系‐路線情報>"
           L"<予備>単価＠100</予備>");

    std::wstring text = MakeDesignWorkListing(301, r.inf, r.infEx, codeFolder.c_str());

    // An item with a second name takes two lines: the first label alone, padded and closed by CR
    // LF, then the starred label with the value. 主な業務の内容 is printed as a label with nothing after
    // it although the record holds 9. The geodetic system and the four boundary values are
    // required under plan flag 301.
    std::wstring expected =
        L"準拠する要領          首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木調査設計業務\r\n<basic>\r\n"
        L"    業務件名等\r\n" +
        Line(Lb(6, L"業務実績システムバージョン番号", 35), L"2.0") + Line(Lb(6, L"業務実績システム登録番号", 32), L"R-1") +
        Lb(6, L"設計書コード", 36) + L"\r\n" + Line(Lb(6, L"*しゅん功図書整理番号", 32), L"S①-1") +
        Line(Lb(6, L"業務名称", 26), L"高架橋設計") + Line(Lb(6, L"住所コード", 29), L"00000") +
        Line(Lb(6, L"住所", 32), L"東京都") + Line(Lb(6, L"履行期間-着手", 29), L"2016-04-01") +
        Line(Lb(6, L"履行期間-完了", 29), L"2016-09-30") + L"    場所情報\r\n" + Missing(Lb(6, L"測地系", 23)) +
        Lb(6, L"対象水系路線コード", 23) + L"\r\n" + Line(Lb(6, L"*路線分類コード", 25), L"R01") +
        Lb(6, L"対象水系路線名", 19) + L"\r\n" + Line(Lb(6, L"*路線名", 23), L"湾岸線") +
        Line(Lb(6, L"現道-旧道区分", 20), L"7") + Line(Lb(6, L"左右岸上下線コード", 17), L"77") + L"      境界座標\r\n" +
        Missing(Lb(8, L"西側境界座標経度", 20)) + Missing(Lb(8, L"東側境界座標経度", 20)) +
        Missing(Lb(8, L"北側境界座標緯度", 20)) + Missing(Lb(8, L"南側境界座標緯度", 20)) + L"    施設情報\r\n" +
        Line(Lb(6, L"施設名称", 30), L"") + L"    発注者情報\r\n" + Line(Lb(6, L"発注者機関コード", 26), L"00000000") +
        Line(Lb(6, L"発注者機関事務所名", 25), L"東京西局") + L"    受注者情報\r\n" +
        Line(Lb(6, L"受注者名", 30), L"首都設計") + Line(Lb(6, L"受注者コード", 28), L"X-1") + L"    業務情報\r\n" +
        Lb(6, L"主な業務の内容", 27) + L"\r\n" + Missing(Lb(6, L"業務分野コード", 27)) +
        Missing(Lb(6, L"業務キーワード", 27)) + Line(Lb(6, L"業務概要", 30), L"橋梁設計") + Lb(4, L"予備", 32) + L"\r\n" +
        Missing(Lb(4, L"*契約番号", 29)) + Prohibited(Lb(4, L"*予備", 30), L"＠") + L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);
    // The first label 予備 goes into the error list too, on a line before the missing contract
    // number. The ＠ finding of the spare follows under *予備 without repeating that line.
    std::wstring errors = MissingError(Lb(4, L"測地系", 21)) + MissingError(Lb(4, L"西側境界座標経度", 16)) +
                          MissingError(Lb(4, L"東側境界座標経度", 16)) + MissingError(Lb(4, L"北側境界座標緯度", 16)) +
                          MissingError(Lb(4, L"南側境界座標緯度", 16)) + MissingError(Lb(4, L"業務分野コード", 17)) +
                          MissingError(Lb(4, L"業務キーワード", 17)) + Lb(4, L"予備", 24) + L"\r\n" +
                          MissingError(Lb(4, L"*契約番号", 20)) + ProhibitedError(Lb(4, L"*予備", 23), L"＠");
    EXPECT_TEXT(Errors(), errors);
}

// The reverse of the case above: the work number is empty and the contract number filled, so the
// two-line items are seen in their other state.
TEST_F(DesignListing, GroupMWorkNumberMissingAndContractNumberFilled)
{
    // Everything but the contract number stays empty, which makes the work number missing and
    // leaves nothing to print under 場所情報.
    Records r;
    r.Set(ZI(契約番号), L"契約-5");
    SetXml(L"");
    std::wstring text = MakeDesignWorkListing(303, r.inf, r.infEx, codeFolder.c_str());
    // Searching for both lines as one string proves that the finding follows the first label
    // directly, with no other line between.
    EXPECT_NE(text.find(Lb(6, L"設計書コード", 36) + L"\r\n" + Missing(Lb(6, L"*しゅん功図書整理番号", 32))),
              std::wstring::npos);
    // The widths depend on the outcome: with a contract number the labels are padded to 30 and 26,
    // without one to 32 and 29. One width for both cases would break one of the two tests.
    EXPECT_NE(text.find(Lb(4, L"予備", 30) + L"\r\n" + Line(Lb(4, L"*契約番号", 26), L"契約-5")), std::wstring::npos);
    EXPECT_NE(Errors().find(Lb(6, L"設計書コード", 27) + L"\r\n" + MissingError(Lb(4, L"*しゅん功図書整理番号", 23))),
              std::wstring::npos);
    // 303 may leave the geodetic system and the boundary out.
    EXPECT_EQ(text.find(L"測地系"), std::wstring::npos);
    EXPECT_NE(text.find(L"    場所情報\r\n      境界座標\r\n    施設情報\r\n"), std::wstring::npos);
}

// Covers how the photo standard at the end of the first line depends on the photo type option and
// the edition.
TEST_F(DesignListing, PhotoStandardLineFollowsPhotoTypeForEleventoFourteenOnly)
{
    Records r;
    // Under plan flag 11, type 3 names both photo standards and type 4 the later one alone. Flag
    // 16 with type 4 has a different standard, which is why the type alone cannot decide the text.
    struct Case { int planFlag; int photoType; const wchar_t *photoLine; } cases[] = {
        {11, 3, L"(平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n"},
        {11, 4, L"(平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n"},
        {14, 4, L"(平成１８年１月デジタル写真管理情報基準(案)準拠)\r\n"},
        {16, 4, L"(平成２２年９月デジタル写真管理情報基準準拠)\r\n"},
        {19, 4, L"\r\n"},
        {302, 3, L"\r\n"},
    };
    for (const Case &c : cases) {
        // The option is stored outside the records, so it is written before the listing is made; a
        // failed write ends the test, since the listing would then be judged against the wrong
        // type.
        ASSERT_TRUE(WriteOutputInt(L"OPTION", L"photoType", c.photoType));
        NewReport(L"");
        std::wstring text = MakeDesignWorkListing(c.planFlag, r.inf, r.infEx, codeFolder.c_str());
        // The end includes the CR LF, because the expected endings include it as well.
        size_t end = text.find(L"\r\n") + 2;
        std::wstring first = text.substr(0, end);
        // The length is tested first: with a line shorter than the expected ending, the unsigned
        // subtraction would wrap round and compare would throw for a position outside the text.
        EXPECT_TRUE(first.size() >= wcslen(c.photoLine) && first.compare(first.size() - wcslen(c.photoLine), std::wstring::npos, c.photoLine) == 0)
            << c.planFlag << " " << c.photoType;
    }
}

TEST_F(DesignListing, SoftwareBlockAtTopAtEndOrNowhere)
{
    // Empty records are enough, as the place of the block follows from the plan flag alone. The
    // report is not renewed between the cases because just the returned text is looked at.
    Records r;
    SetXml(L"");
    struct Case { int planFlag; int where; } cases[] = {  // 1 top, 2 end, 0 none
        {1, 1}, {5, 1}, {51, 1}, {11, 2}, {72, 2}, {303, 2}, {16, 0}, {18, 0}, {19, 0}, {82, 0},
    };
    for (const Case &c : cases) {
        std::wstring text = MakeDesignWorkListing(c.planFlag, r.inf, r.infEx, codeFolder.c_str());
        size_t at = text.find(L"<software>\r\n");
        if (c.where == 0) {
            EXPECT_EQ(at, std::wstring::npos) << c.planFlag;
            continue;
        }
        // Has to end the test when the block is absent: npos + 1 is 0, so the next search would
        // begin at the start of the text and mean nothing.
        ASSERT_NE(at, std::wstring::npos) << c.planFlag;
        // A second block would show that an edition writes it both at the top and at the end.
        EXPECT_EQ(text.find(L"<software>", at + 1), std::wstring::npos) << c.planFlag;
        // At the top means before the first heading. At the end means that <software> and two CR
        // LF, 10 + 2 + 2 = 14 characters, are the last of the text.
        if (c.where == 1) EXPECT_LT(at, text.find(L"    業務件名等")) << c.planFlag;
        else EXPECT_EQ(at + 14, text.size()) << c.planFlag;
    }
}

// Master checks that depend on the edition.
TEST_F(DesignListing, MasterChecksByEdition)
{
    // Each row pairs a work content and an address code with the lines they must give. Content 5
    // is refused by flag 1 but accepted by 70, and 9 is refused by 83 with the range 1 to 8. An
    // empty content under 12 is a missing item and not a master finding.
    struct Case {
        int planFlag;
        const wchar_t *workContent;
        const wchar_t *addressCode;
        std::wstring expectedContent;
        std::wstring expectedAddress;
    } cases[] = {
        {1, L"5", L"00000", MasterFinding(Lb(6, L"主な業務の内容", 27), kWorkContent9),
         MasterFinding(Lb(6, L"住所コード", 29), kAddress1)},
        {70, L"5", L"00000", Line(Lb(6, L"主な業務の内容", 27), L"5"), MasterFinding(Lb(6, L"住所コード", 29), kAddress1)},
        {11, L"4", L"00000", Line(Lb(6, L"主な業務の内容", 27), L"4"), MasterFinding(Lb(6, L"住所コード", 29), kAddress1)},
        {83, L"9", L"00000", MasterFinding(Lb(6, L"主な業務の内容", 27),
                                           L"[主な業務の内容]は、「1」から「8」の数字でなければいけません。"),
         Line(Lb(6, L"住所コード", 29), L"00000")},
        {12, L"", L"99999", Missing(Lb(6, L"主な業務の内容", 27)), Line(Lb(6, L"住所コード", 29), L"99999")},
    };
    for (const Case &c : cases) {
        Records r;
        r.Set(ZX(主な業務の内容), c.workContent);
        std::wstring xml = std::wstring(L"<住所情報タグ><住所コード>") + c.addressCode + L"</住所コード></住所情報タグ>";
        // Every case starts a new report with its own address text, so the address code listed is
        // the one of the row.
        NewReport(xml.c_str());
        std::wstring text = MakeDesignWorkListing(c.planFlag, r.inf, r.infEx, codeFolder.c_str());
        EXPECT_NE(text.find(c.expectedContent), std::wstring::npos) << c.planFlag;
        EXPECT_NE(text.find(c.expectedAddress), std::wstring::npos) << c.planFlag;
    }
}

// An address entry with an empty 住所コード counts as listed for group A only.
TEST_F(DesignListing, EmptyAddressCodeOfAnEntry)
{
    // The same entry goes through two editions: 住所 is filled and the code is empty, so only the
    // treatment of the code can differ.
    Records r;
    const wchar_t *xml = L"<住所情報タグ><住所コード></住所コード><住所>千代田区</住所></住所情報タグ>";
    SetXml(xml);
    std::wstring five = MakeDesignWorkListing(5, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(five.find(Line(Lb(6, L"住所コード", 29), L"") + Line(Lb(6, L"住所", 32), L"千代田区")), std::wstring::npos);
    // 住所 is also the beginning of 住所コード, so this one search rules out a finding for either item.
    EXPECT_EQ(Errors().find(L"住所"), std::wstring::npos);
    // The error list is read again below, so plan flag 11 is given a report of its own.
    NewReport(xml);
    std::wstring eleven = MakeDesignWorkListing(11, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(eleven.find(Missing(Lb(6, L"住所コード", 29)) + Line(Lb(6, L"住所", 32), L"千代田区")), std::wstring::npos);
    EXPECT_NE(Errors().find(MissingError(Lb(4, L"住所コード", 19))), std::wstring::npos);
}

// A null construction text is a different input from an empty one, and the listing has to get
// through it without any repeated section.
TEST_F(DesignListing, WithoutConstructionTextRepeatedItemsAreEmpty)
{
    Records r;
    SetXml(nullptr);
    std::wstring eleven = MakeDesignWorkListing(11, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(eleven.find(Missing(Lb(6, L"住所コード", 35)) + Missing(Lb(6, L"住所", 32))), std::wstring::npos);
    EXPECT_NE(eleven.find(Missing(Lb(6, L"業務分野コード", 27)) + Missing(Lb(6, L"業務キーワード", 27))), std::wstring::npos);
    // Plan flag 1 leaves the address lines out when there is no entry, where flag 11 reports both
    // as missing. The search for 住所 covers 住所コード as well.
    std::wstring one = MakeDesignWorkListing(1, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_EQ(one.find(L"住所"), std::wstring::npos);
    // An empty location kind is written as not registered.
    EXPECT_NE(one.find(L"    場所情報\r\n      場所情報   登録されていません\r\n"), std::wstring::npos);
}

// Without the allowed-character list nothing passes unchecked: each tested item carries a
// finding and the state says the list was unreadable.
TEST_F(DesignListing, MissingCharacterListIsAFindingNotACleanValue)
{
    Records r;
    r.Set(ZI(工事名称), L"河川改修").Set(ZX(主な業務の内容), L"2");
    SetXml(L"");
    // Must stand before the call, so that the list is out of its place while the items are tested.
    // If it could not be moved, the test ends, because the ordinary checks would run instead.
    CharacterListAside aside;
    ASSERT_TRUE(aside.moved);
    std::wstring text = MakeDesignWorkListing(11, r.inf, r.infEx, codeFolder.c_str());
    // The name has no prohibited character, yet its line carries the finding in place of the
    // value; the next check makes sure that the untested name is not printed anywhere.
    EXPECT_NE(text.find(Lb(6, L"業務名称", 26) + L"--**B002**--" + kCharsUncheckedText + L"\r\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"河川改修"), std::wstring::npos);
    // The value-set check of 主な業務の内容 needs no list.
    EXPECT_NE(text.find(Line(Lb(6, L"主な業務の内容", 27), L"2")), std::wstring::npos);
    EXPECT_TRUE(CurrentListingState().bCharListUnreadable);
    EXPECT_TRUE(ErrorFound());
}

TEST_F(DesignListing, TheRecordsAreOnlyRead)
{
    // Both values are changed for printing: 2016/4/1 becomes 2016-04-01 and the spare loses its
    // line feed. Doing either in the record itself would alter its bytes.
    Records r;
    r.Set(ZI(工期開始日), L"2016/4/1").Set(ZX(予備), L"a\r\nb");
    Records copy = r;
    SetXml(L"");
    MakeDesignWorkListing(11, r.inf, r.infEx, codeFolder.c_str());
    MakeDesignWorkListing2016(511, r.inf, r.infEx, codeFolder.c_str());
    // Compares the whole record structures, so a write to a field that this test never set is
    // noticed too.
    EXPECT_EQ(memcmp(&r.inf, &copy.inf, sizeof r.inf), 0);
    EXPECT_EQ(memcmp(&r.infEx, &copy.infEx, sizeof r.infEx), 0);
}

using DesignListing2016 = ListingTest;

TEST_F(DesignListing2016, CivilEditionListsEveryItemWithItsFindings)
{
    // Geodetic system 03 and work content 5 lie just outside their ranges. The version number and
    // the orderer code are empty, and both are required in this edition.
    Records r;
    r.Set(ZI(工事実績システムバージョン番号), L"")
        .Set(ZX(工事実績システム登録番号), L"20160001")
        .Set(ZI(工事番号), L"DC-511")
        .Set(ZI(工事名称), L"道路設計業務")
        .Set(ZI(工期開始日), L"2016/04/01")
        .Set(ZI(工期終了日), L"20170131")
        .Set(ZX(測地系), L"03")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZX(南側境界座標緯度), L"353900")
        .Set(ZI(発注者コード), L"")
        .Set(ZI(発注者_小分類), L"道路事務所")
        .Set(ZI(請負者名), L"道路設計株式会社")
        .Set(ZI(請負者コード), L"D-1")
        .Set(ZX(主な業務の内容), L"5")
        .Set(ZX(工事内容), L"道路詳細設計")
        .Set(ZX(予備), L"記録の予備");
    // The first address entry has no 住所 and simply gets no such line, unlike under plan flag 13.
    // Codes 00000, 99999 and XYZ must pass as plain values, while bank code 05 is refused. There
    // is no 予備 element, so the spare has to come from the record.
    SetXml(L"<住所情報タグ><住所コード>00000</住所コード></住所情報タグ>"
           L"<住所情報タグ><住所コード>13101</住所コード><住所>千代田区</住所></住所情報タグ>"
           L"<水系‐路線情報><対象水系路線コード>99999</対象水系路線コード><現道-旧道区分>1</現道-旧道区分>"
           L"<左右岸上下線コード>05</左右岸上下線コード>"
           L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p終点側測点-m>40</p終点側測点-m></測点距離標情報>"
           L"</水系‐路線情報>"
           L"<業務分野CODE><業務分野コード>XYZ</業務分野コード></業務分野CODE>");

    std::wstring text = MakeDesignWorkListing2016(511, r.inf, r.infEx, codeFolder.c_str());

    const wchar_t kBank12[] = L"[左右岸上下線コード]は、「00」、「01」、「02」、「03」、「10」、「20」、「30」、「90」、「99」の数字のいずれかでなければいけません。";
    // The first line ends right after the edition name, without a photo standard. With one station
    // entry and no distance marks, the 測点 heading is printed and the 距離標 heading is not.
    std::wstring expected =
        L"準拠する要領          国土交通省  土木設計業務等の電子納品要領 H28.3版\r\n<basic>\r\n"
        L"    業務件名等\r\n" +
        Missing(Lb(6, L"業務実績システムバージョン番号", 35)) + Line(Lb(6, L"業務実績システム登録番号", 32), L"20160001") +
        Line(Lb(6, L"設計書コード", 28), L"DC-511") + Line(Lb(6, L"業務名称", 26), L"道路設計業務") +
        Line(Lb(6, L"住所コード", 29), L"00000") + Line(Lb(6, L"住所コード", 29), L"13101") +
        Line(Lb(6, L"住所", 32), L"千代田区") + Line(Lb(6, L"履行期間-着手", 29), L"2016-04-01") +
        Line(Lb(6, L"履行期間-完了", 29), L"2017-01-31") + L"    場所情報\r\n" +
        MasterFinding(Lb(6, L"測地系", 23), kGeodetic25) + Line(Lb(6, L"対象水系路線コード", 23), L"99999") +
        Line(Lb(6, L"現道-旧道区分", 20), L"1") + MasterFinding(Lb(6, L"左右岸上下線コード", 17), kBank12) +
        L"      測点\r\n" + Line(Lb(8, L"終点側測点-m", 23), L"40") + L"      境界座標\r\n" +
        Line(Lb(8, L"西側境界座標経度", 20), L"1394500") + Line(Lb(8, L"東側境界座標経度", 20), L"1394600") +
        Line(Lb(8, L"北側境界座標緯度", 20), L"354000") + Line(Lb(8, L"南側境界座標緯度", 20), L"353900") +
        L"    施設情報\r\n" + Line(Lb(6, L"施設名称", 30), L"") + L"    発注者情報\r\n" +
        Missing(Lb(6, L"発注者機関コード", 26)) + Line(Lb(6, L"発注者機関事務所名", 25), L"道路事務所") +
        L"    受注者情報\r\n" + Line(Lb(6, L"受注者名", 30), L"道路設計株式会社") + Line(Lb(6, L"受注者コード", 28), L"D-1") +
        L"    業務情報\r\n" + MasterFinding(Lb(6, L"主な業務の内容", 27), kWorkContent9) +
        Line(Lb(6, L"業務分野コード", 27), L"XYZ") + Missing(Lb(6, L"業務キーワード", 27)) +
        Line(Lb(6, L"業務概要", 30), L"道路詳細設計") + Line(Lb(4, L"予備", 30), L"記録の予備") + L"<software>\r\n\r\n";
    EXPECT_TEXT(text, expected);
    std::wstring errors = MissingError(Lb(4, L"業務実績システムバージョン番号", 33)) +
                          MasterError(Lb(4, L"測地系", 21), kGeodetic25) +
                          MasterError(Lb(4, L"左右岸上下線コード", 15), kBank12) +
                          MissingError(Lb(4, L"発注者機関コード", 16)) +
                          MasterError(Lb(4, L"主な業務の内容", 18), kWorkContent9) +
                          MissingError(Lb(4, L"業務キーワード", 17));
    EXPECT_TEXT(Errors(), errors);
}

// Plan flag 531 accepts an empty location, and 511 requires it; both run on the same empty
// records.
TEST_F(DesignListing2016, MachineryEditionMayLeaveLocationOut)
{
    Records r;
    SetXml(L"");
    std::wstring machinery = MakeDesignWorkListing2016(531, r.inf, r.infEx, codeFolder.c_str());
    // The headings follow one another directly, so the boundary heading is printed even when there
    // is nothing to list under it.
    EXPECT_NE(machinery.find(L"    場所情報\r\n      境界座標\r\n    施設情報\r\n"), std::wstring::npos);
    EXPECT_EQ(Errors().find(L"測地系"), std::wstring::npos);
    EXPECT_EQ(Errors().find(L"境界座標"), std::wstring::npos);
    // Searching backwards from position 0 can match at the start alone, which makes this a test of
    // how the text begins.
    EXPECT_EQ(machinery.rfind(L"準拠する要領          国土交通省  土木設計業務等の電子納品要領 機械設備工事編 H28.3版\r\n", 0), 0u);

    NewReport(L"");
    std::wstring civil = MakeDesignWorkListing2016(511, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(civil.find(L"    場所情報\r\n" + Missing(Lb(6, L"測地系", 23)) + L"      境界座標\r\n" +
                         Missing(Lb(8, L"西側境界座標経度", 20)) + Missing(Lb(8, L"東側境界座標経度", 20)) +
                         Missing(Lb(8, L"北側境界座標緯度", 20)) + Missing(Lb(8, L"南側境界座標緯度", 20))),
              std::wstring::npos);
}

// Checks two orders of precedence: stations over distance marks whatever their order in the text,
// and spares of the text over the spare of the record.
TEST_F(DesignListing2016, StationsBeforeDistanceMarksAndSparesFromTheText)
{
    Records r;
    r.Set(ZX(予備), L"field spare");
    // The filled 予備 lies inside the river section and is still found. The one after it is empty
    // and must leave no line.
    SetXml(L"<水系‐路線情報>"
           L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-m>1</p起点側距離標-m></測点距離標情報>"
           L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-m>2</p起点側測点-m></測点距離標情報>"
           L"<予備>x\r\ny</予備></水系‐路線情報><予備></予備>");
    std::wstring text = MakeDesignWorkListing2016(521, r.inf, r.infEx, codeFolder.c_str());
    EXPECT_NE(text.find(L"      測点\r\n" + Line(Lb(8, L"起点側測点-m", 23), L"2") + L"      距離標\r\n" +
                        Line(Lb(8, L"起点側距離標-m", 24), L"1") + L"      境界座標\r\n"),
              std::wstring::npos);
    // With <software> directly after the spare, the string also shows that the empty 予備 printed
    // nothing between them.
    EXPECT_NE(text.find(Line(Lb(4, L"予備", 30), L"x\ry") + L"<software>"), std::wstring::npos);
    // The record's spare is a substitute for a text without the element, as under plan flag 511,
    // and is not added to the spares found in the text.
    EXPECT_EQ(text.find(L"field spare"), std::wstring::npos);
}

}  // namespace

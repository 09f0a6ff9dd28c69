// The content blocks after the basic block, per edition group, as golden text.
#include "construction/delivery_out/indexfile/tests/index_fixture.h"
#include <gtest/gtest.h>

using namespace index_test;

namespace {

// One filled source is rendered for several editions, so every difference between the expected
// texts comes from the edition number passed to Source. Whole blocks are compared where the full
// order matters, and runs of lines where only one stretch is of interest.
TEST(IndexProjectBlock, ConstructionEditions)
{
    Zedir z;
    FillEverything(z);
    // A current edition with the wrappers and the work-record system items.
    EXPECT_EQ(BuildIndexProjectBlock(z.Source(25)),
              Lines({L"<工事件名等>", L"<発注年度>2024</発注年度>", L"<工事番号>K-001</工事番号>",
                     L"<工事名称>護岸工事 &amp; 付帯工</工事名称>",
                     L"<工事実績システムバージョン番号>4.0</工事実績システムバージョン番号>",
                     L"<工事実績システム登録番号>R0001</工事実績システム登録番号>", L"<工事分野>河川</工事分野>",
                     L"<工事業種>土木一式</工事業種>", L"<工種-工法型式>", L"<工種>護岸工</工種>",
                     L"<工法型式>ブロック積</工法型式>", L"</工種-工法型式>", L"<住所情報>",
                     L"<住所コード>13101</住所コード>", L"<住所>千代田区&amp;丸の内</住所>", L"</住所情報>",
                     L"<工期開始日>2024-04-01</工期開始日>", L"<工期終了日>2025-03-31</工期終了日>",
                     L"<工事内容>護岸 延長 100m 付帯工</工事内容>", L"</工事件名等>"}));
    // Machinery with the amount and the CORINS version; no wrapper-less items in between.
    std::wstring b29 = BuildIndexProjectBlock(z.Source(29));
    // The joined lines are searched as one string, so the match also proves that the four elements
    // are neighbours in this order. A version element of the other name between them would break
    // it.
    EXPECT_NE(b29.find(Lines({L"<工事名称>護岸工事 &amp; 付帯工</工事名称>", L"<施工金額>1000000</施工金額>",
                              L"<CORINSバージョン番号>4.0</CORINSバージョン番号>",
                              L"<工事実績システム登録番号>R0001</工事実績システム登録番号>"})),
              std::wstring::npos);
    // The older editions: 案件番号, the route name, no wrappers.
    EXPECT_EQ(BuildIndexProjectBlock(z.Source(6)),
              Lines({L"<工事件名等>", L"<発注年度>2024</発注年度>", L"<案件番号>K-001</案件番号>",
                     L"<路線水系名等>一級河川&lt;本川&gt;</路線水系名等>", L"<工事名称>護岸工事 &amp; 付帯工</工事名称>",
                     L"<工事分野>河川</工事分野>", L"<工事業種>土木一式</工事業種>", L"<工種>護岸工</工種>",
                     L"<工法型式>ブロック積</工法型式>", L"<住所コード>13101</住所コード>",
                     L"<住所>千代田区&amp;丸の内</住所>", L"<工期開始日>2024-04-01</工期開始日>",
                     L"<工期終了日>2025-03-31</工期終了日>", L"<工事内容>護岸 延長 100m 付帯工</工事内容>",
                     L"</工事件名等>"}));
    // 2016: the registration number, the amount for machinery, no version numbers.
    std::wstring b581 = BuildIndexProjectBlock(z.Source(581));
    // The registration number must be followed directly by 工事分野, and the amount must come directly
    // before it.
    EXPECT_NE(b581.find(Lines({L"<施工金額>1000000</施工金額>",
                               L"<工事実績システム登録番号>R0001</工事実績システム登録番号>", L"<工事分野>河川</工事分野>"})),
              std::wstring::npos);
    // Searching for the shared ending of the element names covers both the CORINS and the
    // work-record version number.
    EXPECT_EQ(b581.find(L"バージョン番号"), std::wstring::npos);
}

// Covers how sections found in the text are merged, what replaces them when they are missing, and
// when the whole block disappears.
TEST(IndexProjectBlock, RepeatedSectionsAndFallbacks)
{
    Zedir z;
    // A reference into the object that Source reads, so values put here reach the builder.
    ZEDIR_INF &i = *z.inf;
    // One filled item is enough to make edition 21 write the block. With nothing filled it would
    // return an empty text and the searches below would fail.
    Put(i.工事名称, L"工事");
    // Two work-type sections, the second without 工種: one 工種 element, both 工法型式.
    z.text = L"<工種・工法型式情報><工種>W1</工種><工法型式>M1</工法型式></工種・工法型式情報>"
             L"<工種・工法型式情報><工種></工種><工法型式>M2</工法型式></工種・工法型式情報>";
    // The text holds no address section either, so the same search also shows the empty address
    // wrapper following the work types.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(21))
                  .find(Lines({L"<工種-工法型式>", L"<工種>W1</工種>", L"<工法型式>M1</工法型式>",
                               L"<工法型式>M2</工法型式>", L"</工種-工法型式>", L"<住所情報>",
                               L"<住所コード></住所コード>", L"<住所></住所>", L"</住所情報>"})),
              std::wstring::npos);
    // No section at all: the wrapper editions write the wrapper with two empty elements, the
    // others the two empty elements alone.
    z.text.clear();
    // The name set above still keeps the block alive after the sections are gone.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(21))
                  .find(Lines({L"<工種-工法型式>", L"<工種></工種>", L"<工法型式></工法型式>", L"</工種-工法型式>"})),
              std::wstring::npos);
    // 工事業種 directly before 工種, and 工法型式 directly before 住所コード, leaves no room for either wrapper.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(23))
                  .find(Lines({L"<工事業種></工事業種>", L"<工種></工種>", L"<工法型式></工法型式>", L"<住所コード></住所コード>"})),
              std::wstring::npos);
    // A project whose listed items are all empty has no block; 工事分野 alone does not count.
    Zedir empty;
    // 工事分野 is written by these construction editions when the block exists, but it does not bring
    // the block into being.
    Put(empty.ex->工事分野, L"河川");
    EXPECT_EQ(BuildIndexProjectBlock(empty.Source(21)), L"");
    EXPECT_EQ(BuildIndexProjectBlock(empty.Source(16)), L"");
}

// The values that the construction editions write reappear here under design-work names: K-001
// becomes 設計書コード for 16 and 案件番号 for 5, and the construction period becomes 履行期間.
TEST(IndexProjectBlock, DesignEditions)
{
    Zedir z;
    FillEverything(z);
    EXPECT_EQ(BuildIndexProjectBlock(z.Source(16)),
              Lines({L"<業務件名等>", L"<業務実績システムバージョン番号>4.0</業務実績システムバージョン番号>",
                     L"<業務実績システム登録番号>R0001</業務実績システム登録番号>", L"<設計書コード>K-001</設計書コード>",
                     L"<業務名称>護岸工事 &amp; 付帯工</業務名称>", L"<住所情報>", L"<住所コード>13101</住所コード>",
                     L"<住所>千代田区&amp;丸の内</住所>", L"</住所情報>", L"<履行期間-着手>2024-04-01</履行期間-着手>",
                     L"<履行期間-完了>2025-03-31</履行期間-完了>", L"</業務件名等>"}));
    // Edition 5 takes the registration number A0001, where 16 and 13 take R0001. Its address and
    // route items stand without wrappers.
    EXPECT_EQ(BuildIndexProjectBlock(z.Source(5)),
              Lines({L"<業務件名等>", L"<AGRIS登録番号>A0001</AGRIS登録番号>", L"<案件番号>K-001</案件番号>",
                     L"<業務名称>護岸工事 &amp; 付帯工</業務名称>", L"<住所コード>13101</住所コード>",
                     L"<住所>千代田区&amp;丸の内</住所>", L"<業務対象水系路線等コード>86010</業務対象水系路線等コード>",
                     L"<業務対象水系路線名>荒川</業務対象水系路線名>", L"<履行期間-着手>2024-04-01</履行期間-着手>",
                     L"<履行期間-完了>2025-03-31</履行期間-完了>", L"</業務件名等>"}));
    // Edition 13 shares its values with 16 but names the version and the number after TECRIS.
    std::wstring b13 = BuildIndexProjectBlock(z.Source(13));
    EXPECT_NE(b13.find(Lines({L"<業務件名等>", L"<TECRISバージョン番号>4.0</TECRISバージョン番号>",
                              L"<TECRIS登録番号>R0001</TECRIS登録番号>", L"<設計書コード>K-001</設計書コード>"})),
              std::wstring::npos);
    // Edition 1 writes A0001 like edition 5, under the TECRIS name, and directly after the opening
    // element, so with no version number before it.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(1)).find(Lines({L"<業務件名等>", L"<TECRIS登録番号>A0001</TECRIS登録番号>"})),
              std::wstring::npos);
    // Without the address section: the wrapper with empties for current editions, nothing
    // for the older ones.
    z.text.clear();
    // Clearing the text removes only the repeated sections; the single items stay filled and keep
    // the block in place.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(16))
                  .find(Lines({L"<住所情報>", L"<住所コード></住所コード>", L"<住所></住所>", L"</住所情報>"})),
              std::wstring::npos);
    // The work name directly before the start date shows that both the address and the route
    // items, which stood between them above, are gone.
    EXPECT_NE(BuildIndexProjectBlock(z.Source(5))
                  .find(Lines({L"<業務名称>護岸工事 &amp; 付帯工</業務名称>", L"<履行期間-着手>2024-04-01</履行期間-着手>"})),
              std::wstring::npos);
}

// Follows the location block from a full source down to an empty one, to fix which items are
// written empty, which are dropped and which decide whether the block exists.
TEST(IndexLocationBlock, CurrentEditions)
{
    Zedir z;
    FillEverything(z);
    // Stations and distance marks of one route section go into separate wrappers, stations first,
    // and both stay inside the route element.
    const std::wstring route = Lines(
        {L"<水系-路線情報>", L"<対象水系路線名>荒川</対象水系路線名>", L"<現道-旧道区分>1</現道-旧道区分>",
         L"<対象河川コード>8601000001</対象河川コード>", L"<左右岸上下線コード>01</左右岸上下線コード>", L"<測点情報>",
         L"<起点側測点-n>10</起点側測点-n>", L"<起点側測点-m>5</起点側測点-m>", L"<終点側測点-n>20</終点側測点-n>",
         L"<終点側測点-m>0</終点側測点-m>", L"</測点情報>", L"<距離標情報>", L"<起点側距離標-n>1</起点側距離標-n>",
         L"<起点側距離標-m>200</起点側距離標-m>", L"<終点側距離標-n>2</終点側距離標-n>",
         L"<終点側距離標-m>0</終点側距離標-m>", L"</距離標情報>", L"</水系-路線情報>"});
    // The order is west, east, north, south; the empty elements below keep it too.
    const std::wstring boundary = Lines({L"<境界座標情報>", L"<西側境界座標経度>1394500</西側境界座標経度>",
                                         L"<東側境界座標経度>1394600</東側境界座標経度>",
                                         L"<北側境界座標緯度>0354100</北側境界座標緯度>",
                                         L"<南側境界座標緯度>0354000</南側境界座標緯度>", L"</境界座標情報>"});
    // The geodetic system comes first, then the routes, then the boundary.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(26)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>"}) + route + boundary + Lines({L"</場所情報>"}));
    // Design editions also name the route code of each section.
    EXPECT_NE(BuildIndexLocationBlock(z.Source(16))
                  .find(Lines({L"<水系-路線情報>", L"<対象水系路線コード>86010</対象水系路線コード>",
                               L"<対象水系路線名>荒川</対象水系路線名>"})),
              std::wstring::npos);

    // Boundary coordinates: all empty gives four empty elements for 304; only the west one
    // set gives it with three empty ones.
    Zedir b;
    // A single filled item makes the block appear, so the fallbacks can be seen on their own.
    Put(b.ex->測地系, L"01");
    // The strings live to the end of the test, so the pointers taken from them below stay valid.
    const std::wstring empties[4] = {L"<西側境界座標経度></西側境界座標経度>", L"<東側境界座標経度></東側境界座標経度>",
                                     L"<北側境界座標緯度></北側境界座標緯度>", L"<南側境界座標緯度></南側境界座標緯度>"};
    EXPECT_EQ(BuildIndexLocationBlock(b.Source(304)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>", L"<境界座標情報>", empties[0].c_str(), empties[1].c_str(),
                     empties[2].c_str(), empties[3].c_str(), L"</境界座標情報>", L"</場所情報>"}));
    // The same source goes on with one more value, so only the west element may change in the next
    // result.
    Put(b.ex->西側境界座標経度, L"1394500");
    EXPECT_EQ(BuildIndexLocationBlock(b.Source(304)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>", L"<境界座標情報>", L"<西側境界座標経度>1394500</西側境界座標経度>",
                     empties[1].c_str(), empties[2].c_str(), empties[3].c_str(), L"</境界座標情報>", L"</場所情報>"}));
    // Machinery writes neither an empty 測地系 nor empty coordinates.
    EXPECT_EQ(BuildIndexLocationBlock(b.Source(24)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>", L"<境界座標情報>", L"<西側境界座標経度>1394500</西側境界座標経度>",
                     L"</境界座標情報>", L"</場所情報>"}));
    Zedir m;
    // The river or route name is an entry of its own but is not among the items written below. It
    // separates "something is filled" from "something can be written".
    Put(m.inf->河川_路線名等, L"荒川");
    // An empty text is expected here, not a 場所情報 element without content.
    EXPECT_EQ(BuildIndexLocationBlock(m.Source(24)), L"");  // nothing to write inside
    // The same input gives a full block of empty elements for edition 531.
    EXPECT_EQ(BuildIndexLocationBlock(m.Source(531)),
              Lines({L"<場所情報>", L"<測地系></測地系>", L"<境界座標情報>", empties[0].c_str(), empties[1].c_str(),
                     empties[2].c_str(), empties[3].c_str(), L"</境界座標情報>", L"</場所情報>"}));
    // Every single item empty: no block at all, whatever the sections hold.
    Zedir e;
    // Only the text with its sections is copied; the single items of this source remain empty.
    e.text = z.text;
    // Edition 26 decides by the single items alone. Edition 25 differs: the next test shows it
    // writing a block for a route section by itself.
    EXPECT_EQ(BuildIndexLocationBlock(e.Source(26)), L"");
}

// A bookshelf without any construction or location entry: the construction editions whose
// index DTD requires the project and location blocks (25, 81, 304) still write both, every
// item empty; the other editions leave them out.
TEST(IndexRequiredBlocks, WrittenEmptyWhereTheDtdRequiresThem)
{
    // Nothing is filled in this source, so every element written below comes from the edition's
    // own rules.
    Zedir e;
    // The wrappers are expected as well, each with its empty elements inside.
    const std::wstring project =
        Lines({L"<工事件名等>", L"<発注年度></発注年度>", L"<工事番号></工事番号>", L"<工事名称></工事名称>",
               L"<工事実績システムバージョン番号></工事実績システムバージョン番号>",
               L"<工事実績システム登録番号></工事実績システム登録番号>", L"<工事分野></工事分野>",
               L"<工事業種></工事業種>", L"<工種-工法型式>", L"<工種></工種>", L"<工法型式></工法型式>",
               L"</工種-工法型式>", L"<住所情報>", L"<住所コード></住所コード>", L"<住所></住所>", L"</住所情報>",
               L"<工期開始日></工期開始日>", L"<工期終了日></工期終了日>", L"<工事内容></工事内容>", L"</工事件名等>"});
    // Kept as one string because its last part, from 境界座標情報 on, is reused at the end of the test.
    const std::wstring location =
        Lines({L"<場所情報>", L"<測地系></測地系>", L"<境界座標情報>", L"<西側境界座標経度></西側境界座標経度>",
               L"<東側境界座標経度></東側境界座標経度>", L"<北側境界座標緯度></北側境界座標緯度>",
               L"<南側境界座標緯度></南側境界座標緯度>", L"</境界座標情報>", L"</場所情報>"});
    // The edition number is added to each message, since the three editions share one expected
    // text.
    for (int flag : {25, 81, 304}) {
        EXPECT_EQ(BuildIndexProjectBlock(e.Source(flag)), project) << flag;
        EXPECT_EQ(BuildIndexLocationBlock(e.Source(flag)), location) << flag;
    }
    // The standard element stays, also when the user emptied its text.
    e.options.nKoujiChange = 1;
    // Only the change flag is set and the replacement text is left empty, so the standard's own
    // value is gone while its element remains.
    EXPECT_NE(BuildIndexBasicBlock(e.Source(304)).find(L"<適用要領基準></適用要領基準>"), std::wstring::npos);
    // The same empty source gives no block here, so nothing in the input causes the blocks above.
    for (int flag : {21, 26, 73}) {
        EXPECT_EQ(BuildIndexProjectBlock(e.Source(flag)), L"") << flag;
        EXPECT_EQ(BuildIndexLocationBlock(e.Source(flag)), L"") << flag;
    }
    // A route section alone is written inside the block with the required items around it.
    e.text = L"<水系‐路線情報><対象水系路線名>荒川</対象水系路線名></水系‐路線情報>";
    // The section names only the river, so no empty route code and no empty station or distance
    // wrapper may appear. The reused tail supplies the boundary elements and the closing element.
    EXPECT_EQ(BuildIndexLocationBlock(e.Source(25)),
              Lines({L"<場所情報>", L"<測地系></測地系>", L"<水系-路線情報>", L"<対象水系路線名>荒川</対象水系路線名>",
                     L"</水系-路線情報>"}) +
                  location.substr(location.find(L"<境界座標情報>")));
}

// The steps share one source and build on each other: the kind in 場所情報 is switched and sections
// are appended to the text, so moving a step changes the results after it.
TEST(IndexLocationBlock, OlderAndSpecialEditions)
{
    Zedir z;
    FillEverything(z);
    // The older editions write the kind that 測点距離標区分 names.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(2)),
              Lines({L"<場所情報>", L"<起点側測点-n>10</起点側測点-n>", L"<起点側測点-m>5</起点側測点-m>",
                     L"<終点側測点-n>20</終点側測点-n>", L"<終点側測点-m>0</終点側測点-m>", L"</場所情報>"}));
    // The kind is a single character. With 3 the boundary coordinates are written.
    z.ex->場所情報 = L'3';
    EXPECT_NE(BuildIndexLocationBlock(z.Source(8)).find(L"<西側境界座標経度>1394500</西側境界座標経度>"), std::wstring::npos);
    z.ex->場所情報 = L'2';  // no distance mark set
    // The whole block is left out when the chosen kind has no value for this edition, though
    // edition 23 below writes distance values from this same source.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(2)), L"");
    z.ex->場所情報 = L'9';
    // A character that names no kind also gives no block; there is no fallback to another kind.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(2)), L"");

    // 13 and 72: route codes and names of every section, then the chosen kind unwrapped.
    z.ex->場所情報 = L'1';
    // The new section has a name but no code, so it adds one element, after the name of the first
    // section.
    z.text += L"<水系‐路線情報><対象水系路線名>隅田川</対象水系路線名></水系‐路線情報>";
    // Codes and names follow the order of the sections: 86010, 荒川, then 隅田川. Kind 1 then adds the
    // four station values, and the distance marks stay out.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(13)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>", L"<対象水系路線コード>86010</対象水系路線コード>",
                     L"<対象水系路線名>荒川</対象水系路線名>", L"<対象水系路線名>隅田川</対象水系路線名>",
                     L"<起点側測点-n>10</起点側測点-n>", L"<起点側測点-m>5</起点側測点-m>", L"<終点側測点-n>20</終点側測点-n>",
                     L"<終点側測点-m>0</終点側測点-m>", L"</場所情報>"}));
    // 23 and 75: every station and distance value anywhere in the file, then the boundary.
    z.text += L"<p起点側測点-n>11</p起点側測点-n>";
    // Values are grouped by element, not by their place in the text: 11 was appended last and
    // outside any section, yet it follows 10 directly. The kind is still 1, but distances and
    // boundary are written all the same.
    EXPECT_EQ(BuildIndexLocationBlock(z.Source(23)),
              Lines({L"<場所情報>", L"<測地系>01</測地系>", L"<起点側測点-n>10</起点側測点-n>", L"<起点側測点-n>11</起点側測点-n>",
                     L"<起点側測点-m>5</起点側測点-m>", L"<終点側測点-n>20</終点側測点-n>", L"<終点側測点-m>0</終点側測点-m>",
                     L"<起点側距離標-n>1</起点側距離標-n>", L"<起点側距離標-m>200</起点側距離標-m>",
                     L"<終点側距離標-n>2</終点側距離標-n>", L"<終点側距離標-m>0</終点側距離標-m>",
                     L"<西側境界座標経度>1394500</西側境界座標経度>", L"<東側境界座標経度>1394600</東側境界座標経度>",
                     L"<北側境界座標緯度>0354100</北側境界座標緯度>", L"<南側境界座標緯度>0354000</南側境界座標緯度>",
                     L"</場所情報>"}));
}

// Checks how facility sections are flattened: editions differ in whether they keep several names,
// whether they write codes, and what remains when there is no facility.
TEST(IndexFacilityBlocks, NamesCodesAndLedger)
{
    Zedir z;
    FillEverything(z);
    // The second facility has no code, and its name holds an ampersand to be escaped.
    z.text += L"<施設情報><施設名称>第2水門&ポンプ</施設名称></施設情報>";
    // All names come first and the codes after them, so F01 stands behind the second name although
    // it belongs to the first.
    EXPECT_EQ(BuildIndexFacilityBlocks(z.Source(26)),
              Lines({L"<施設情報>", L"<施設名称>荒川水門</施設名称>", L"<施設名称>第2水門&amp;ポンプ</施設名称>",
                     L"<施設コード>F01</施設コード>", L"</施設情報>"}));
    // Edition 571 keeps both names but leaves out the code.
    EXPECT_EQ(BuildIndexFacilityBlocks(z.Source(571)),
              Lines({L"<施設情報>", L"<施設名称>荒川水門</施設名称>", L"<施設名称>第2水門&amp;ポンプ</施設名称>",
                     L"</施設情報>"}));
    // INDE_C04 holds one facility name and no code: the names go into one, comma-separated.
    for (int flag : {25, 81, 304})
        EXPECT_EQ(BuildIndexFacilityBlocks(z.Source(flag)),
                  Lines({L"<施設情報>", L"<施設名称>荒川水門,第2水門&amp;ポンプ</施設名称>", L"</施設情報>"}))
            << flag;
    Zedir one;
    one.text = L"<施設情報><施設名称>荒川水門</施設名称><施設コード>F01</施設コード></施設情報>";
    // With one name there is nothing to join, so no comma appears; the code in the section is
    // still dropped.
    EXPECT_EQ(BuildIndexFacilityBlocks(one.Source(25)), Lines({L"<施設情報>", L"<施設名称>荒川水門</施設名称>", L"</施設情報>"}));
    Zedir e;
    EXPECT_EQ(BuildIndexFacilityBlocks(e.Source(26)), L"");
    EXPECT_EQ(BuildIndexFacilityBlocks(e.Source(25)), L"");
    // Edition 75 writes both elements empty where 26 and 25 write no block.
    EXPECT_EQ(BuildIndexFacilityBlocks(e.Source(75)),
              Lines({L"<施設情報>", L"<施設名称></施設名称>", L"<施設コード></施設コード>", L"</施設情報>"}));
    // For editions 24 and 306 the folder option appears in this block as 台帳フォルダ, even without any
    // facility.
    e.options.nFolder = 1;
    EXPECT_EQ(BuildIndexFacilityBlocks(e.Source(24)), Lines({L"<施設情報>", L"<台帳フォルダ>1</台帳フォルダ>", L"</施設情報>"}));
    e.options.nFolder = 0;
    // Zero is written as a value and does not make the block disappear.
    EXPECT_EQ(BuildIndexFacilityBlocks(e.Source(306)), Lines({L"<施設情報>", L"<台帳フォルダ>0</台帳フォルダ>", L"</施設情報>"}));
}

// The filled source fixes the element names of each edition; the empty one fixes which elements
// must remain without a value.
TEST(IndexPartyBlocks, OrdererAndContractor)
{
    Zedir z;
    FillEverything(z);
    // Design edition 16 names the orderer by code and office, while 26 splits the name into three
    // levels and puts the code last.
    EXPECT_EQ(BuildIndexOrdererBlock(z.Source(16)),
              Lines({L"<発注者情報>", L"<発注者機関コード>12345678</発注者機関コード>",
                     L"<発注者機関事務所名>荒川下流河川事務所</発注者機関事務所名>", L"</発注者情報>"}));
    EXPECT_EQ(BuildIndexOrdererBlock(z.Source(26)),
              Lines({L"<発注者情報>", L"<発注者-大分類>国土交通省</発注者-大分類>", L"<発注者-中分類>関東地方整備局</発注者-中分類>",
                     L"<発注者-小分類>荒川下流河川事務所</発注者-小分類>", L"<発注者コード>12345678</発注者コード>",
                     L"</発注者情報>"}));
    // The quotation marks in the contractor's name must come out as entities. The design edition
    // says 受注者 where edition 21 says 請負者.
    EXPECT_EQ(BuildIndexContractorBlock(z.Source(16)),
              Lines({L"<受注者情報>", L"<受注者名>&quot;山田&quot;建設</受注者名>", L"<受注者コード>C0001</受注者コード>",
                     L"</受注者情報>"}));
    EXPECT_EQ(BuildIndexContractorBlock(z.Source(21)),
              Lines({L"<請負者情報>", L"<請負者名>&quot;山田&quot;建設</請負者名>", L"<請負者コード>C0001</請負者コード>",
                     L"</請負者情報>"}));

    Zedir e;
    // Both elements stay, although neither has a value.
    EXPECT_EQ(BuildIndexOrdererBlock(e.Source(12)),
              Lines({L"<発注者情報>", L"<発注者機関コード></発注者機関コード>", L"<発注者機関事務所名></発注者機関事務所名>",
                     L"</発注者情報>"}));
    // Only 発注者-小分類 is dropped when empty; the two upper levels and the code remain.
    EXPECT_EQ(BuildIndexOrdererBlock(e.Source(81)),
              Lines({L"<発注者情報>", L"<発注者-大分類></発注者-大分類>", L"<発注者-中分類></発注者-中分類>",
                     L"<発注者コード></発注者コード>", L"</発注者情報>"}));
    // Edition 21 keeps the empty name and drops the empty code, whereas 8 keeps both.
    EXPECT_EQ(BuildIndexContractorBlock(e.Source(21)), Lines({L"<請負者情報>", L"<請負者名></請負者名>", L"</請負者情報>"}));
    EXPECT_EQ(BuildIndexContractorBlock(e.Source(8)),
              Lines({L"<請負者情報>", L"<請負者名></請負者名>", L"<請負者コード></請負者コード>", L"</請負者情報>"}));
    // These editions use the 受注者 names and keep both elements when empty.
    for (int plan : {26, 27, 29, 30, 90, 801, 802, 561})
        EXPECT_EQ(BuildIndexContractorBlock(e.Source(plan)),
                  Lines({L"<受注者情報>", L"<受注者名></受注者名>", L"<受注者コード></受注者コード>", L"</受注者情報>"}))
            << plan;
}

// Repeated sections, missing sections and a wholly empty source are checked in turn for the
// design-work block.
TEST(IndexDesignWorkBlock, ItemsAndFallbacks)
{
    Zedir z;
    FillEverything(z);
    // A second code section, so that more than one code has to be collected.
    z.text += L"<業務分野CODE><業務分野コード>B2</業務分野コード></業務分野CODE>";
    // Both codes stand together, before the keyword.
    EXPECT_EQ(BuildIndexDesignWorkBlock(z.Source(16)),
              Lines({L"<業務情報>", L"<主な業務の内容>2</主な業務の内容>", L"<業務分野コード>B1</業務分野コード>",
                     L"<業務分野コード>B2</業務分野コード>", L"<業務キーワード>護岸</業務キーワード>",
                     L"<業務概要>護岸 延長 100m 付帯工</業務概要>", L"</業務情報>"}));
    EXPECT_EQ(BuildIndexDesignWorkBlock(z.Source(26)), L"");  // design editions only
    Zedir e;
    const std::wstring empty = Lines({L"<業務情報>", L"<主な業務の内容></主な業務の内容>", L"<業務分野コード></業務分野コード>",
                                      L"<業務キーワード></業務キーワード>", L"<業務概要></業務概要>", L"</業務情報>"});
    // Unlike the project block, this one is written in full even when nothing is filled.
    EXPECT_EQ(BuildIndexDesignWorkBlock(e.Source(11)), empty);
    // One item set, the sections missing: the value and the empty fall-backs.
    e.ex->主な業務の内容 = L'1';
    EXPECT_EQ(BuildIndexDesignWorkBlock(e.Source(11)),
              Lines({L"<業務情報>", L"<主な業務の内容>1</主な業務の内容>", L"<業務分野コード></業務分野コード>",
                     L"<業務キーワード></業務キーワード>", L"<業務概要></業務概要>", L"</業務情報>"}));
}

TEST(IndexReserveBlock, ValuesEscapedAndTheMetropolitanFirstOnce)
{
    // An empty first value ends the list: for edition 16 the second row gives nothing although c
    // follows, and for 306 the last row gives only the one empty element.
    struct Case {
        int plan;
        const wchar_t *text;
        std::wstring expected;
    } cases[] = {
        {16, L"<予備>a&b</予備><予備>c</予備>", Lines({L"<予備>a&amp;b</予備>", L"<予備>c</予備>"})},
        {16, L"<予備></予備><予備>c</予備>", L""},
        {16, L"", L""},
        // The metropolitan editions always write a first 予備; it is that first value, once,
        // and escaped like every other.
        {303, L"<予備>a<b</予備>", Lines({L"<予備>a&lt;b</予備>"})},
        {303, L"<予備>x</予備><予備>y&z</予備>", Lines({L"<予備>x</予備>", L"<予備>y&amp;z</予備>"})},
        {303, L"", Lines({L"<予備></予備>"})},
        {306, L"<予備></予備><予備>c</予備>", Lines({L"<予備></予備>"})},
    };
    for (const Case &c : cases) {
        // Each row gets a fresh source, so no text is left over from the row before.
        Zedir z;
        z.text = c.text;
        EXPECT_EQ(BuildIndexReserveBlock(z.Source(c.plan)), c.expected) << c.plan << L" " << c.text;
    }
}

// The body joins the blocks tested above. The second argument carries ready-made software lines,
// the third the maker's text, and the edition decides which of the two is used.
TEST(IndexBody, OrderOfTheBlocksAndTheMakerTag)
{
    Zedir z;
    FillEverything(z);
    std::wstring body = BuildIndexBody(z.Source(26), L"", L"TAG");
    const wchar_t *order[] = {L"<基礎情報>", L"<工事件名等>", L"<場所情報>", L"<施設情報>", L"<発注者情報>",
                              L"<受注者情報>", L"<予備>", L"<ソフトメーカ用TAG>TAG</ソフトメーカ用TAG>"};
    // Each search starts where the previous element was found, so an element standing too early is
    // not found and the test fails.
    size_t at = 0;
    for (const wchar_t *tag : order) {
        size_t next = body.find(tag, at);
        // Stops at the first missing element, because a search position taken from a failed find
        // would make the later checks meaningless.
        ASSERT_NE(next, std::wstring::npos) << tag;
        at = next;
    }
    EXPECT_EQ(body.find(L"ソフトウェア情報"), std::wstring::npos);
    // The maker tag closes the body, line end included.
    EXPECT_TRUE(body.ends_with(L"<ソフトメーカ用TAG>TAG</ソフトメーカ用TAG>\r\n"));

    // The older editions carry the software block after the basic block and no maker tag.
    std::wstring older = BuildIndexBody(z.Source(8), Lines({L"<ソフトウェア名>S</ソフトウェア名>"}), L"TAG");
    // The given software lines are wrapped in their own element and stand between the basic and
    // the project block with nothing around them.
    EXPECT_NE(older.find(Lines({L"</基礎情報>", L"<ソフトウェア情報>", L"<ソフトウェア名>S</ソフトウェア名>",
                                L"</ソフトウェア情報>", L"<工事件名等>"})),
              std::wstring::npos);
    // The maker text was passed in and must still be left out for this edition.
    EXPECT_EQ(older.find(L"ソフトメーカ用TAG"), std::wstring::npos);
    EXPECT_EQ(BuildIndexMakerTag(90, L"TAG"), L"");
    EXPECT_EQ(BuildIndexMakerTag(511, L"TAG"), L"<ソフトメーカ用TAG>TAG</ソフトメーカ用TAG>\r\n");
    // Edition 31 gives an empty body even from a fully filled source, so no stray block may be
    // written.
    EXPECT_EQ(BuildIndexBody(z.Source(31), L"", L"TAG"), L"");
}

// Fixes which date forms are accepted and how user text is made fit for the index.
TEST(IndexText, DatesAndEscaping)
{
    // Accepted dates have four, two and two digits, with slashes, hyphens or no separators;
    // anything else gives an empty text. 2004/6/1 fails for its missing zeros. The last row has
    // ten characters and hyphens in the right places, but its parts read as -001, -1 and -1, so a
    // check by length and separators or a plain number conversion would let it pass.
    struct Case {
        const wchar_t *in, *out;
    } cases[] = {
        {L"2004/06/01", L"2004-06-01"}, {L"2004-06-01", L"2004-06-01"}, {L"20040601", L"2004-06-01"},
        {L"", L""}, {L"2004/6/1", L""}, {L"abcd/ef/gh", L""}, {L"-001--1--1", L""},
    };
    for (const Case &c : cases) EXPECT_EQ(FormatIndexDate(c.in), c.out) << c.in;
    // A null pointer is treated like an empty date.
    EXPECT_EQ(FormatIndexDate(nullptr), L"");
    // Ampersands of the entities themselves are not escaped again. A carriage return with line
    // feed becomes one space, and so does a line feed alone.
    EXPECT_EQ(EscapeIndexText(L"<a href=\"x\">'&'</a>\r\nB\nC"), L"&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt; B C");
}

}  // namespace

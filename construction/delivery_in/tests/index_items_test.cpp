// The construction and design-work index mappers: fields, kept lengths and history entries.
#include "import_fixture.h"
#include "shared/editions/editions.h"

namespace {

// Zeroed at the start, so whatever is not zero after a mapper call was written by the mapper.
struct Blocks {
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
};

// Picks the mapper by the kind of edition. The history is emptied on every call, so the sections a
// test looks at belong to its latest call only.
Blocks MapConstruction(int planFlag, const std::wstring &text)
{
    KMInitKojiInfo();
    Blocks b;
    if (EditionIsKind(planFlag, EditionKind::Edition2016)) MapConstructionIndexItems2016(planFlag, text, &b.inf, &b.ex);
    else MapConstructionIndexItems(planFlag, text, &b.inf, &b.ex);
    return b;
}

// Same choice and same reset for the design-work mappers.
Blocks MapDesign(int planFlag, const std::wstring &text)
{
    KMInitKojiInfo();
    Blocks b;
    if (EditionIsKind(planFlag, EditionKind::Edition2016)) MapDesignIndexItems2016(planFlag, text, &b.inf, &b.ex);
    else MapDesignIndexItems(planFlag, text, &b.inf, &b.ex);
    return b;
}

// Looks at bytes, not strings, so it also catches characters left behind a terminator and fields
// the test does not name.
bool AllZero(const void *p, size_t n)
{
    auto *b = static_cast<const uint8_t *>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

TEST(ConstructionIndexItems, NothingFoundLeavesEverythingEmpty)
{
    for (int planFlag : {2, 21, 23, 90, 304, 561}) {
        // The element is unknown to every edition. Neither a default value nor an empty history
        // entry may result from it.
        Blocks b = MapConstruction(planFlag, L"<index><other>x</other></index>");
        EXPECT_TRUE(AllZero(&b.inf, sizeof b.inf)) << planFlag;
        EXPECT_TRUE(AllZero(&b.ex, sizeof b.ex)) << planFlag;
        for (const wchar_t *s : {L"KOUSHU_SEC", L"JYUSHO_SEC", L"SISETU_SEC", L"YOBI", L"WATERINFOM_SEC"})
            EXPECT_EQ(HistoryCount(s), 0) << planFlag;
    }
}

TEST(ConstructionIndexItems, RepeatedItemsPairByNonEmptyPosition)
{
    // The empty 工種 is dropped before pairing, so A meets X and B stands alone. Likewise 01 meets
    // P, and Q has no code.
    Blocks b = MapConstruction(21, Tag(L"工種", L"A") + Tag(L"工種", L"") + Tag(L"工種", L"B") + Tag(L"工法型式", L"X") +
                                       Tag(L"住所コード", L"01") + Tag(L"住所", L"P") + Tag(L"住所", L"Q"));
    EXPECT_EQ(HistoryPairs(L"KOUSHU_SEC"), (std::vector<std::wstring>{L"A|X", L"B|"}));
    EXPECT_EQ(HistoryPairs(L"JYUSHO_SEC"), (std::vector<std::wstring>{L"01|P", L"|Q"}));
    // The single fields have room for one value and end up with the last one, while the history
    // has them all.
    EXPECT_STREQ(b.ex.工種, L"B");
    EXPECT_STREQ(b.ex.住所, L"Q");
}

TEST(ConstructionIndexItems, SpareItemsAndContractNumber)
{
    // An empty spare item is kept only when a filled one follows it: "" then X gives two entries,
    // X then "" gives one, and "" alone gives none.
    MapConstruction(21, Tag(L"予備", L"") + Tag(L"予備", L"X"));
    EXPECT_EQ(HistoryPairs(L"YOBI"), (std::vector<std::wstring>{L"|", L"X|"}));
    MapConstruction(21, Tag(L"予備", L"X") + Tag(L"予備", L""));
    EXPECT_EQ(HistoryPairs(L"YOBI"), (std::vector<std::wstring>{L"X|"}));
    MapConstruction(21, Tag(L"予備", L""));
    EXPECT_EQ(HistoryCount(L"YOBI"), 0);
    // Plan 304 reads the first spare item as the contract number and the next as the spare text.
    // The history still gets both in order, which the listing depends on to tell them apart.
    Blocks b = MapConstruction(304, Tag(L"予備", L"K") + Tag(L"予備", L"S"));
    EXPECT_STREQ(b.inf.契約番号, L"K");
    EXPECT_STREQ(b.ex.予備, L"S");
    EXPECT_EQ(HistoryPairs(L"YOBI"), (std::vector<std::wstring>{L"K|", L"S|"}));
}

TEST(ConstructionIndexItems, EntitiesDecodeInOnePass)
{
    // What an entity gives is not decoded again: "&amp;lt;" is the text "&lt;".
    Blocks b = MapConstruction(2, Tag(L"工事名称", L"A&amp;B&amp;lt;C&lt;D"));
    EXPECT_STREQ(b.inf.工事名称, L"A&B&lt;C<D");
}

TEST(ConstructionIndexItems, LocationKindByEdition)
{
    const std::wstring points = Tag(L"起点側測点-n", L"1234567890") + Tag(L"起点側測点-m", L"5");
    const std::wstring boundary = Tag(L"西側境界座標経度", L"123456789012") + Tag(L"南側境界座標緯度", L"35");
    // With both present the boundary decides the kind. The values are cut to their fields: 7 of
    // the 10 point characters and 8 of the 12 coordinate characters remain.
    Blocks b = MapConstruction(2, points + boundary);
    EXPECT_EQ(b.ex.場所情報, L'3');
    EXPECT_STREQ(b.ex.起点側測点_n, L"1234567");
    EXPECT_STREQ(b.ex.西側境界座標経度, L"12345678");
    b = MapConstruction(2, Tag(L"起点側距離標-n", L"9"));
    EXPECT_EQ(b.ex.場所情報, L'2');
    // Plan 21 stores the coordinates but sets no kind from them; plan 25 does, and the 2016
    // edition 561 again does not.
    b = MapConstruction(21, boundary);
    EXPECT_EQ(b.ex.場所情報, 0);
    EXPECT_STREQ(b.ex.南側境界座標緯度, L"35");
    EXPECT_EQ(MapConstruction(25, boundary).ex.場所情報, L'3');
    EXPECT_EQ(MapConstruction(561, boundary).ex.場所情報, 0);
}

TEST(ConstructionIndexItems, KeptLengthsAndEditionFields)
{
    // Both contractor tags are given, so the result shows which one the edition reads: 受注者名 for
    // plan 30, 請負者名 for plan 21. The 13-digit orderer code keeps 12 digits in the one and 8 in the
    // other.
    Blocks b = MapConstruction(30, Tag(L"発注者コード", L"1234567890123") + Tag(L"写真フォルダ名", L"PHOTO") +
                                       Tag(L"受注者名", L"R") + Tag(L"請負者名", L"C"));
    EXPECT_STREQ(b.inf.発注者コード, L"123456789012");
    EXPECT_STREQ(b.ex.打合せ簿オリジナルファイルフォルダ名, L"PHOTO");
    EXPECT_STREQ(b.ex.写真フォルダ名, L"");
    EXPECT_STREQ(b.inf.請負者名, L"R");
    b = MapConstruction(21, Tag(L"発注者コード", L"1234567890123") + Tag(L"写真フォルダ名", L"PHOTO") +
                                Tag(L"受注者名", L"R") + Tag(L"請負者名", L"C"));
    EXPECT_STREQ(b.inf.発注者コード, L"12345678");
    EXPECT_STREQ(b.ex.写真フォルダ名, L"PHOTO");
    EXPECT_STREQ(b.inf.請負者名, L"C");
    // Plan 6 takes the work number from 案件番号, cut from 26 digits to 20, and W from 工事番号 does not
    // replace it.
    b = MapConstruction(6, Tag(L"案件番号", std::wstring(26, L'9')) + Tag(L"工事番号", L"W"));
    EXPECT_EQ(std::wstring(b.inf.工事番号), std::wstring(20, L'9'));
    // Here 台帳フォルダ supplies the facility name, in the field and in the history, although 施設名称 is
    // delivered too.
    b = MapConstruction(24, Tag(L"台帳フォルダ", L"LEDGER") + Tag(L"施設名称", L"NAME"));
    EXPECT_STREQ(b.ex.施設名称, L"LEDGER");
    EXPECT_EQ(HistoryPairs(L"SISETU_SEC"), (std::vector<std::wstring>{L"|LEDGER"}));
}

TEST(ConstructionIndexItems, RiverAndRouteBlocksGetTheirOwnSubSections)
{
    // Two 測点情報 and one 距離標情報 in one block check that repeats inside a block are all collected.
    const std::wstring block1 = Tag(L"水系-路線情報", Tag(L"対象水系路線名", L"R1") + Tag(L"現道-旧道区分", L"1") +
                                                          Tag(L"対象河川コード", L"T1") + Tag(L"左右岸上下線コード", L"01") +
                                                          Tag(L"測点情報", Tag(L"起点側測点-n", L"a")) +
                                                          Tag(L"測点情報", Tag(L"起点側測点-n", L"b")) +
                                                          Tag(L"距離標情報", Tag(L"起点側距離標-n", L"c")));
    const std::wstring block2 = Tag(L"水系-路線情報", Tag(L"対象水系路線名", L"R2"));
    // The tag name in the last element has another dash character. Names must match exactly, so
    // only two entries are expected.
    Blocks b = MapConstruction(25, block1 + block2 + Tag(L"水系‐路線情報", L"wrong dash"));
    ASSERT_EQ(HistoryCount(L"WATERINFOM_SEC"), 2);
    ZEDIR_HISTORY_ENTRY e1 = HistoryEntry(L"WATERINFOM_SEC", 1), e2 = HistoryEntry(L"WATERINFOM_SEC", 2);
    EXPECT_STREQ(e1.szField[0], L"");
    EXPECT_STREQ(e1.szField[1], L"R1");
    EXPECT_STREQ(e1.szField[2], L"1");
    // Each entry has its own sub-section names; with shared names the points of R1 would also show
    // up under R2.
    EXPECT_NE(std::wstring(e1.szField[3]), std::wstring(e2.szField[3]));
    EXPECT_EQ(HistoryPairs(e1.szField[3]), (std::vector<std::wstring>{L"T1|"}));
    EXPECT_EQ(HistoryPairs(e1.szField[4]), (std::vector<std::wstring>{L"01|"}));
    // Field 0 tells the two kinds apart within the one list, survey points before distance marks.
    EXPECT_EQ(HistoryPairs(e1.szField[5]), (std::vector<std::wstring>{L"測点|a", L"測点|b", L"距離標|c"}));
    EXPECT_EQ(HistoryCount(e2.szField[5]), 0);
    EXPECT_STREQ(b.ex.起点側測点_n, L"");  // block values stay out of the single fields
}

TEST(ConstructionIndexItems, NumberedSurveyPointsKeepTheirNumbers)
{
    // Here the n and m values pair by their position in the file: m1 goes to n1, and the second
    // point has no m value. Its entity is expected in the history just as delivered.
    MapConstruction(23, Tag(L"起点側測点-n", L"n1") + Tag(L"起点側測点-n", L"n&amp;2") + Tag(L"起点側測点-m", L"m1") +
                            Tag(L"起点側距離標-n", L"d1"));
    ASSERT_EQ(HistoryCount(L"SHOUKTEN_SEC"), 3);
    EXPECT_EQ(HistoryPairs(L"SHOUKTEN_SEC"), (std::vector<std::wstring>{L"測点|n1", L"測点|n&amp;2", L"距離標|d1"}));
    EXPECT_STREQ(HistoryEntry(L"SHOUKTEN_SEC", 1).szField[2], L"m1");
    // An empty first occurrence no longer loses the second one.
    MapConstruction(75, Tag(L"起点側測点-n", L"") + Tag(L"起点側測点-n", L"n2"));
    EXPECT_EQ(HistoryPairs(L"SHOUKTEN_SEC"), (std::vector<std::wstring>{L"測点|", L"測点|n2"}));
}

TEST(DesignIndexItems, FieldsAndSectionsByEdition)
{
    // One TECRIS number fills two fields. Of the two route codes plan 1 keeps the last in the
    // single field, whereas plan 13 below keeps the first; the history pairs codes with names by
    // position in both.
    Blocks b = MapDesign(1, Tag(L"TECRIS登録番号", L"T") + Tag(L"業務対象水系路線等コード", L"C1") +
                                Tag(L"業務対象水系路線等コード", L"C2") + Tag(L"業務対象水系路線名", L"N1"));
    EXPECT_STREQ(b.ex.工事実績システム登録番号, L"T");
    EXPECT_STREQ(b.ex.AGRIS登録番号, L"T");
    EXPECT_STREQ(b.ex.対象水系路線コード, L"C2");
    EXPECT_EQ(HistoryPairs(L"WATERINFOS_SEC"), (std::vector<std::wstring>{L"C1|N1", L"C2|"}));

    b = MapDesign(13, Tag(L"対象水系路線コード", L"C1") + Tag(L"対象水系路線コード", L"C2") +
                          Tag(L"対象水系路線名", L"N1") + Tag(L"対象水系路線名", L"N2"));
    EXPECT_EQ(HistoryPairs(L"WATERINFOS_SEC"), (std::vector<std::wstring>{L"C1|N1", L"C2|N2"}));
    EXPECT_STREQ(b.ex.対象水系路線コード, L"C1");
    EXPECT_STREQ(b.inf.河川_路線名等, L"N1");

    // Both number tags are delivered, so the value A or B tells which one the edition reads.
    const std::wstring numbers = Tag(L"業務実績システム登録番号", L"A") + Tag(L"業務システム登録番号", L"B");
    EXPECT_STREQ(MapDesign(16, numbers).ex.工事実績システム登録番号, L"B");
    EXPECT_STREQ(MapDesign(301, numbers).ex.工事実績システム登録番号, L"A");
    EXPECT_EQ(std::wstring(MapDesign(5, Tag(L"案件番号", std::wstring(25, L'7'))).inf.工事番号), std::wstring(20, L'7'));
}

TEST(DesignIndexItems, KeptLengthsOfCodesAndKeywords)
{
    const std::wstring text = Tag(L"業務キーワード", std::wstring(70, L'k')) + Tag(L"業務キーワード", L"K2") +
                              Tag(L"業務分野コード", L"123456789012") + Tag(L"発注者機関コード", L"123456789012345");
    struct Case {
        int planFlag;
        size_t keyword, orderer;
    };
    // Keyword and orderer code are kept at different lengths per edition, for example 29 and 12
    // characters for plan 19. The field code is cut to 7 in all three.
    for (Case c : {Case{16, 60, 8}, Case{19, 29, 12}, Case{511, 40, 8}}) {
        KMInitKojiInfo();
        Blocks b;
        // Starting the rest of the text at the field code leaves K2 out, so the keyword field can
        // only hold the long value whose kept length is measured.
        if (c.planFlag == 511) MapDesignIndexItems2016(c.planFlag, Tag(L"業務キーワード", std::wstring(70, L'k')) + text.substr(text.find(L"<業務分野")), &b.inf, &b.ex);
        else MapDesignIndexItems(c.planFlag, Tag(L"業務キーワード", std::wstring(70, L'k')) + text.substr(text.find(L"<業務分野")), &b.inf, &b.ex);
        EXPECT_EQ(wcslen(b.ex.業務キーワード), c.keyword) << c.planFlag;
        EXPECT_EQ(wcslen(b.inf.発注者コード), c.orderer) << c.planFlag;
        EXPECT_STREQ(b.ex.業務分野コード, L"1234567") << c.planFlag;
    }
    // The cut applies to the single field only: the history entry still has all 70 characters.
    MapDesign(16, text);
    EXPECT_EQ(HistoryPairs(L"GYOMUKEY_SEC"), (std::vector<std::wstring>{L"|" + std::wstring(70, L'k'), L"|K2"}));
}

TEST(DesignIndexItems, MainWorkContentAndSpareContract)
{
    EXPECT_EQ(MapDesign(16, Tag(L"主な業務の内容", L"1")).ex.主な業務の内容, L'1');
    // The field is one character, taken after decoding: "&amp;x" becomes "&x" and gives the
    // ampersand.
    EXPECT_EQ(MapDesign(16, Tag(L"主な業務の内容", L"&amp;x")).ex.主な業務の内容, L'&');
    // The empty first item still counts as the contract number. Its empty history entry keeps S in
    // second place, where it is read as a spare item.
    Blocks b = MapDesign(301, Tag(L"予備", L"") + Tag(L"予備", L"S"));
    EXPECT_STREQ(b.inf.契約番号, L"");
    EXPECT_STREQ(b.ex.予備, L"S");
    EXPECT_EQ(HistoryPairs(L"YOBI"), (std::vector<std::wstring>{L"|", L"S|"}));
    const std::wstring boundary = Tag(L"西側境界座標経度", L"1");
    EXPECT_EQ(MapDesign(16, boundary).ex.場所情報, 0);
    EXPECT_EQ(MapDesign(18, boundary).ex.場所情報, L'3');
    EXPECT_EQ(MapDesign(511, boundary).ex.場所情報, 0);
    EXPECT_EQ(MapDesign(16, Tag(L"起点側測点-n", L"1")).ex.場所情報, 0);  // points only from the blocks
}

} // namespace

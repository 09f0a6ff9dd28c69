// The photo database of the import preview filled from a delivered PHOTO.XML.
#include "import_fixture.h"
#include "shared/testing/utf8_text.h"

namespace {

// With media false the block lacks its media number, which makes the fill fail at this photo.
// Serial and items go in unescaped, so callers write entities themselves.
std::wstring Block(const std::wstring &serial, const std::wstring &items, bool media = true)
{
    return L"<写真情報>" + (media ? Tag(L"メディア番号", L"1") : L"") + Tag(L"シリアル番号", serial) + items + L"</写真情報>";
}

// Every Run prepares the database and writes the list anew, so one Fill can serve several runs
// within a test.
struct Fill {
    ScratchDir delivery{L"fill"};
    std::wstring list = delivery / L"PHOTO.XML";
    bool Run(const std::wstring &blocks, int edition = 3, int planFlag = 21, Enc enc = Enc::Sjis)
    {
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(PrepareTempPhotoDb()) << "no G_PHOTO.mdb template in the program folder";
        WriteText(list, L"<photodata>" + blocks + L"</photodata>", enc);
        return FillPhotoDbFromDelivery(list.c_str(), edition, planFlag);
    }
};

TEST(PhotoDbFill, RowsOfOnePhoto)
{
    Fill f;
    MessageRecorder messages;
    const std::wstring items =
        Tag(L"写真ファイル名", L"P1.JPG") + Tag(L"写真ファイル日本語名", L"橋.JPG") + Tag(L"工種", L"K") +
        Tag(L"撮影年月日", L"2016/1/5") + Tag(L"代表写真", L"10") + Tag(L"提出頻度写真", L"0") +
        Tag(L"付加情報", Tag(L"参考図ファイル名", L"D1.JPG") + Tag(L"付加情報予備", L"")) +
        Tag(L"付加情報", Tag(L"参考図ファイル名", L"D2.JPG") + Tag(L"参考図タイトル", L"T&amp;U"));
    ASSERT_TRUE(f.Run(Block(L"0000001", items)));
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル日本語名"), (std::vector<std::wstring>{L"橋.JPG"}));
    EXPECT_EQ(Column(L"写真ファイル情報", L"メディア番号"), (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(Column(L"付加情報", L"id"), (std::vector<std::wstring>{L"1", L"2"}));
    // An empty 付加情報予備 and one that was not delivered both end up as null.
    EXPECT_EQ(Column(L"付加情報", L"付加情報予備"), (std::vector<std::wstring>{L"<null>", L"<null>"}));
    EXPECT_EQ(Column(L"付加情報", L"参考図タイトル"), (std::vector<std::wstring>{L"<null>", L"T&U"}));
    // This column holds the number of drawings of the photo, here 2.
    EXPECT_EQ(Column(L"撮影工種区分", L"付加情報"), (std::vector<std::wstring>{L"2"}));
    // Month and day are padded to two digits and the slashes dropped: 2016/1/5 becomes 20160105.
    EXPECT_EQ(Column(L"撮影情報", L"撮影年月日"), (std::vector<std::wstring>{L"20160105"}));
    // Only the first character of the delivered "10" is stored.
    EXPECT_EQ(Column(L"代表写真", L"代表写真"), (std::vector<std::wstring>{L"1"}));
    // A photo without any item for one of these tables gets no row there at all, rather than a row
    // of nulls.
    EXPECT_EQ(Column(L"施工管理値", L"シリアル番号").size(), 0u);
    EXPECT_EQ(Column(L"その他", L"シリアル番号").size(), 0u);
    EXPECT_EQ(messages.Count(), 0u);
}

// The output side fills the database from the albums' plain text and escapes on writing, so
// the preview holds plain text as well.
TEST(PhotoDbFill, ValuesAreStoredAsPlainText)
{
    struct Cell {
        const wchar_t *table, *column;
    };
    // At least one text column from each table that takes free text, so a table whose values
    // skipped the decoding would show up.
    const Cell cells[] = {{L"撮影工種区分", L"写真タイトル"}, {L"撮影工種区分", L"工種"}, {L"撮影情報", L"撮影箇所"},
                          {L"施工管理値", L"施工管理値"},     {L"その他", L"請負者説明文"}, {L"その他", L"写真情報予備"},
                          {L"写真ファイル情報", L"写真ファイル情報予備"}, {L"付加情報", L"参考図タイトル"},
                          {L"付加情報", L"付加情報予備"}};
    for (const PlainValueCase &c : kPlainValues) {
        if (!*c.delivered) continue;  // an empty value leaves rows and columns out
        SCOPED_TRACE(testing::Message() << "delivered: " << testing_util::Utf8Of(c.delivered));
        for (Enc enc : {Enc::Sjis, Enc::Utf8}) {
            Fill f;
            MessageRecorder messages;
            const std::wstring items =
                Tag(L"写真タイトル", c.delivered) + Tag(L"工種", c.delivered) + Tag(L"撮影箇所", c.delivered) +
                Tag(L"施工管理値", c.delivered) + Tag(L"請負者説明文", c.delivered) + Tag(L"写真情報予備", c.delivered) +
                Tag(L"写真ファイル情報予備", c.delivered) +
                Tag(L"付加情報", Tag(L"参考図ファイル名", L"D1.JPG") + Tag(L"参考図タイトル", c.delivered) +
                                      Tag(L"付加情報予備", c.delivered));
            // Edition and plan flag go with the encoding: plan 90 reads its files as UTF-8, plan
            // 26 gets Shift_JIS.
            ASSERT_TRUE(f.Run(Block(L"1", items), enc == Enc::Utf8 ? 11 : 8, enc == Enc::Utf8 ? 90 : 26, enc));
            for (const Cell &cell : cells)
                EXPECT_EQ(Column(cell.table, cell.column), (std::vector<std::wstring>{c.stored}))
                    << testing_util::Utf8Of(cell.column);
            EXPECT_EQ(messages.Count(), 0u);
        }
    }
}

TEST(PhotoDbFill, NamesAreDecodedBeforeTheClashRule)
{
    Fill f;
    const std::wstring drawing =
        Tag(L"付加情報", Tag(L"参考図ファイル名", L"D&amp;1.TIF") + Tag(L"参考図ファイル日本語名", L"図&lt;1&gt;.TIF"));
    // Photo 1 and photo 2 have the same Japanese name only once the entity is decoded, so the
    // second is renamed. Photo 3 clashes with the drawing of photo 1 although the extensions
    // differ. The renaming number runs on over the whole fill: 1, then 2.
    ASSERT_TRUE(f.Run(Block(L"1", Tag(L"写真ファイル名", L"A&amp;B.JPG") + Tag(L"写真ファイル日本語名", L"甲&amp;乙.JPG") + drawing) +
                      Block(L"2", Tag(L"写真ファイル名", L"C.JPG") + Tag(L"写真ファイル日本語名", L"甲&乙.JPG")) +
                      Block(L"3", Tag(L"写真ファイル日本語名", L"図<1>.JPG"))));
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル名"), (std::vector<std::wstring>{L"A&B.JPG", L"C.JPG", L"<null>"}));
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル日本語名"),
              (std::vector<std::wstring>{L"甲&乙.JPG", L"甲&乙_変更名1.JPG", L"図<1>_変更名2.JPG"}));
    EXPECT_EQ(Column(L"付加情報", L"参考図ファイル名"), (std::vector<std::wstring>{L"D&1.TIF"}));
    EXPECT_EQ(Column(L"付加情報", L"参考図ファイル日本語名"), (std::vector<std::wstring>{L"図<1>.TIF"}));
}

TEST(PhotoDbFill, SerialNumbersAreDecimalAndOnlyNeighboursClash)
{
    Fill f;
    MessageRecorder messages;
    // Read as octal, 010 would be 8 and clash with its neighbour. The second 5 directly after the
    // first is left out, but the 5 after 6 stays, since only the preceding photo is compared.
    ASSERT_TRUE(f.Run(Block(L"010", L"") + Block(L"8", L"") + Block(L"5", L"") + Block(L"5", Tag(L"写真ファイル名", L"X.JPG")) +
                      Block(L"6", L"") + Block(L"5", L"")));
    EXPECT_EQ(Column(L"写真ファイル情報", L"シリアル番号"), (std::vector<std::wstring>{L"010", L"8", L"5", L"6", L"5"}));
    ASSERT_EQ(messages.Count(), 1u);
    // The message counts photos from 1 in file order, so the repeated 5 is number 4.
    EXPECT_NE(messages.Last().find(L"重複した「4」番目の写真情報"), std::wstring::npos) << messages.Last();
    EXPECT_NE(messages.Last().find(L"写真ファイル名: X.JPG"), std::wstring::npos);
}

TEST(PhotoDbFill, ClashingJapaneseNamesKeepTheirExtension)
{
    Fill f;
    const std::wstring drawing = Tag(L"付加情報", Tag(L"参考図ファイル名", L"D.TIF") + Tag(L"参考図ファイル日本語名", L"図面.TIF"));
    // Names are compared without their extension, so A.jpeg clashes with A.JPG but keeps its own
    // ending. Photos and drawings share one set of names and one counter: the photo 図面 takes
    // number 2, and then its drawing takes number 3.
    ASSERT_TRUE(f.Run(Block(L"1", Tag(L"写真ファイル日本語名", L"A.JPG") + drawing) +
                      Block(L"2", Tag(L"写真ファイル日本語名", L"A.jpeg")) +
                      Block(L"3", Tag(L"写真ファイル日本語名", L"図面.JPG") + drawing)));
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル日本語名"),
              (std::vector<std::wstring>{L"A.JPG", L"A_変更名1.jpeg", L"図面_変更名2.JPG"}));
    EXPECT_EQ(Column(L"付加情報", L"参考図ファイル日本語名"), (std::vector<std::wstring>{L"図面.TIF", L"図面_変更名3.TIF"}));
    // Editions that keep drawing names leave a shared drawing as it is.
    ASSERT_TRUE(f.Run(Block(L"1", drawing) + Block(L"2", drawing), 8, 26));
    EXPECT_EQ(Column(L"付加情報", L"参考図ファイル日本語名"), (std::vector<std::wstring>{L"図面.TIF", L"図面.TIF"}));
}

TEST(PhotoDbFill, FirstGenerationLayout)
{
    Fill f;
    // The id comes from the digit in the tag 参考図2, so the only drawing has id 2 while the count of
    // drawings is 1.
    ASSERT_TRUE(f.Run(Block(L"1", Tag(L"参考図2", L"D2.JPG") + Tag(L"写真-大分類", L"工事") + Tag(L"写真整理フラグ", L"12") +
                                      Tag(L"工種区分予備1", L"R")),
                      2));
    EXPECT_EQ(Column(L"付加情報", L"id"), (std::vector<std::wstring>{L"2"}));
    EXPECT_EQ(Column(L"撮影工種区分", L"付加情報"), (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(Column(L"撮影工種区分", L"工種区分予備"), (std::vector<std::wstring>{L"R"}));
    EXPECT_EQ(Column(L"写真ファイル情報", L"写真整理フラグ"), (std::vector<std::wstring>{L"1"}));
}

TEST(PhotoDbFill, FailuresEndTheFillAndAreReported)
{
    Fill f;
    MessageRecorder messages;
    // The photo before the faulty one stays stored, and the one after it is never reached.
    EXPECT_FALSE(f.Run(Block(L"1", L"") + Block(L"2", L"", false) + Block(L"3", L"")));
    EXPECT_EQ(Column(L"写真ファイル情報", L"シリアル番号"), (std::vector<std::wstring>{L"1"}));
    EXPECT_NE(messages.Last().find(L"[メディア番号]は存在しません"), std::wstring::npos);
    EXPECT_FALSE(f.Run(L""));                                        // no photo at all
    EXPECT_FALSE(f.Run(Block(L"1", L"") + L"<写真情報>" + Tag(L"メディア番号", L"1")));  // cut short
    // Called without Run, so the database is not prepared again. The empty table shows that no row
    // remains after the cut-short list and the missing file.
    EXPECT_FALSE(FillPhotoDbFromDelivery((f.delivery / L"missing.XML").c_str(), 3, 21));
    EXPECT_EQ(Column(L"写真ファイル情報", L"シリアル番号").size(), 0u);
    // A media number the database cannot store: the failing photo leaves no row behind.
    EXPECT_FALSE(f.Run(Block(L"1", L"") + L"<写真情報>" + Tag(L"メディア番号", L"abc") + Tag(L"シリアル番号", L"9") +
                       Tag(L"写真ファイル名", L"Z.JPG") + L"</写真情報>"));
    EXPECT_EQ(Column(L"写真ファイル情報", L"シリアル番号"), (std::vector<std::wstring>{L"1"}));
    bool reported = false;
    // All recorded messages are searched, as the report need not be the last. It gives the
    // position of the photo, 2, and not its delivered serial number 9.
    for (const std::wstring &m : MessageRecorder::Texts())
        reported = reported || m.find(L"シリアル番号=2  \n写真ファイル名=Z.JPG") != std::wstring::npos;
    EXPECT_TRUE(reported);
}

} // namespace

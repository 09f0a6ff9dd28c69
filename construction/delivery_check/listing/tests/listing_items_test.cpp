/*
 * Pins down how one item of a construction listing is written, both as a line of the listing and
 * as a line of the error list. Cases with empty, acceptable, prohibited and unknown values go
 * through AppendCheckedItem and AppendCheckedDate and are compared as whole strings, so label
 * padding and CRLF endings count. The listing text belongs to the caller, while the error text and
 * the flags gather in the state behind CurrentListingState, so that state is reset before each
 * test and each table case. The text helpers at the end are tested as plain functions of their
 * arguments.
 */
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/tests/listing_fixture.h"

namespace {

using namespace check_fixture;

// The character list is put in place once for the suite, while the shared listing state is cleared
// before each test because it outlives a test object.
class ListingItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PlaceCharacterList(); }
    void SetUp() override { ResetListingState(); }
    // Folder handed over for the code lookup. The tests after the table pass nullptr instead, as
    // they ask for no master check.
    std::wstring codeFolder = ProgramDir();
};

// The two labels differ only in their trailing padding, so a case fails if the listing line and
// the error line take each other's label.
constexpr wchar_t kLabel[] = L"    発注者コード        ";
constexpr wchar_t kErrLabel[] = L"    発注者コード    ";

TEST_F(ListingItems, OneLinePerItemWithItsFinding)
{
    // An empty errors text also means that the found flag must stay 0; any other text means it
    // must be 1.
    struct Case {
        const wchar_t *what;
        ItemKind kind;
        const wchar_t *value;
        // Mode 1 prohibits more than mode 0: L"単価＠100" passes under 0 and is a finding for '＠'
        // under 1.
        int mode;
        // With 18 the value is looked up among the orderer codes, but only once it is filled and
        // free of prohibited characters. L"1010100①" therefore gives B002 and no B003, and an
        // empty optional value gives no finding.
        int master;
        std::wstring listing;
        std::wstring errors;
    } cases[] = {
        {L"required empty", ItemKind::Required, L"", 0, kNoMasterCheck,
         std::wstring(kLabel) + L"--**B001**--＊＊＊必須入力項目です＊＊＊\r\n",
         std::wstring(kErrLabel) + L"＊＊＊必須入力項目です＊＊＊\r\n"},
        {L"optional empty", ItemKind::Optional, L"", 0, 18, std::wstring(kLabel) + L"\r\n", L""},
        {L"shown when filled, empty", ItemKind::ShownWhenFilled, L"", 0, kNoMasterCheck, L"", L""},
        {L"clean value", ItemKind::Required, L"東京国道事務所", 0, kNoMasterCheck,
         std::wstring(kLabel) + L"東京国道事務所\r\n", L""},
        {L"only prohibited characters, one named once", ItemKind::Required, L"①①", 0, kNoMasterCheck,
         std::wstring(kLabel) + L"--**B002**--禁則文字'①'が使用されています。\r\n",
         std::wstring(kErrLabel) + L"禁則文字'①'が使用されています。\r\n"},
        {L"distinct characters in order", ItemKind::Optional, L"a㈱b①c㈱", 0, kNoMasterCheck,
         std::wstring(kLabel) + L"--**B002**--禁則文字'㈱①'が使用されています。\r\n",
         std::wstring(kErrLabel) + L"禁則文字'㈱①'が使用されています。\r\n"},
        {L"full-width symbol, mode 0", ItemKind::Required, L"単価＠100", 0, kNoMasterCheck,
         std::wstring(kLabel) + L"単価＠100\r\n", L""},
        {L"full-width symbol, mode 1", ItemKind::Required, L"単価＠100", 1, kNoMasterCheck,
         std::wstring(kLabel) + L"--**B002**--禁則文字'＠'が使用されています。\r\n",
         std::wstring(kErrLabel) + L"禁則文字'＠'が使用されています。\r\n"},
        {L"known orderer code", ItemKind::Required, L"10101001", 0, 18, std::wstring(kLabel) + L"10101001\r\n", L""},
        {L"unknown orderer code", ItemKind::Required, L"99999998", 0, 18,
         std::wstring(kLabel) + L"--**B003**--記入されている内容はCORINSの[発注者コード]にありません。\r\n",
         std::wstring(kErrLabel) + L"記入されている内容はCORINSの[発注者コード]にありません。\r\n"},
        {L"prohibited code is not looked up", ItemKind::Required, L"1010100①", 0, 18,
         std::wstring(kLabel) + L"--**B002**--禁則文字'①'が使用されています。\r\n",
         std::wstring(kErrLabel) + L"禁則文字'①'が使用されています。\r\n"},
    };
    for (const Case &c : cases) {
        // Error text and flag add up from call to call, so without this reset a case would see the
        // findings of the cases before it.
        ResetListingState();
        // The text already present proves that the item is appended and does not replace the
        // listing.
        std::wstring listing = L"head\r\n";
        AppendCheckedItem(listing, kLabel, kErrLabel, c.value, c.kind, c.mode, c.master, codeFolder.c_str());
        EXPECT_EQ(listing, L"head\r\n" + c.listing) << c.what;
        EXPECT_EQ(CurrentListingState().strErrors, c.errors) << c.what;
        EXPECT_EQ(CurrentListingState().bErrorFound, c.errors.empty() ? 0 : 1) << c.what;
    }
}

TEST_F(ListingItems, FindingsAccumulateAndTheFlagStaysSet)
{
    std::wstring listing;
    // With a null error label, the missing-case label is what names the item in the error list.
    AppendCheckedItem(listing, L"  A  ", nullptr, L"", ItemKind::Required, 0, kNoMasterCheck, nullptr,
                      L"  A (missing)  ");
    AppendCheckedItem(listing, L"  B  ", L"  b  ", L"ok", ItemKind::Required, 0, kNoMasterCheck, nullptr);
    // This value is present but prohibited, so the error list keeps the ordinary label L"  c  "
    // although a missing-case label is given.
    AppendCheckedItem(listing, L"  C  ", L"  c  ", L"①", ItemKind::Optional, 0, kNoMasterCheck, nullptr,
                      L"  C (missing)  ");
    EXPECT_EQ(listing, L"  A  --**B001**--＊＊＊必須入力項目です＊＊＊\r\n"
                       L"  B  ok\r\n"
                       L"  C  --**B002**--禁則文字'①'が使用されています。\r\n");
    // The missing-case label only replaces the error-list label of a missing value.
    EXPECT_EQ(CurrentListingState().strErrors, L"  A (missing)  ＊＊＊必須入力項目です＊＊＊\r\n"
                                               L"  c  禁則文字'①'が使用されています。\r\n");
    EXPECT_EQ(CurrentListingState().bErrorFound, 1);
    // An acceptable item in a fresh listing does not clear the flag, since the flag belongs to the
    // shared state and not to the listing text.
    std::wstring more;
    AppendCheckedItem(more, L"  D  ", nullptr, L"fine", ItemKind::Required, 0, kNoMasterCheck, nullptr);
    EXPECT_EQ(CurrentListingState().bErrorFound, 1);
    ResetListingState();
    EXPECT_EQ(CurrentListingState().bErrorFound, 0);
    EXPECT_TRUE(CurrentListingState().strErrors.empty());
}

TEST_F(ListingItems, MissingCharacterListIsAFindingNotACleanValue)
{
    // Takes the character list away for this test. Without the assertion below, a failed move
    // would let the value be checked normally and the test would fail for a misleading reason.
    CharacterListAside aside;
    ASSERT_TRUE(aside.moved);
    std::wstring listing;
    AppendCheckedItem(listing, L"    工事名称            ", L"    工事名称        ", L"橋梁補修工事", ItemKind::Required,
                      0, kNoMasterCheck, nullptr);
    // The report's head names the list once; the finding says what was not checked.
    EXPECT_EQ(listing, L"    工事名称            --**B002**--禁則文字を確認できません。\r\n");
    EXPECT_EQ(CurrentListingState().strErrors, L"    工事名称        禁則文字を確認できません。\r\n");
    EXPECT_EQ(CurrentListingState().bErrorFound, 1);
    EXPECT_TRUE(CurrentListingState().bCharListUnreadable);
    // An empty value needs no list.
    std::wstring empty;
    // The label line is still written while the list is away, and no finding is added to it.
    AppendCheckedItem(empty, L"  X  ", nullptr, L"", ItemKind::Optional, 0, kNoMasterCheck, nullptr);
    EXPECT_EQ(empty, L"  X  \r\n");
}

TEST_F(ListingItems, DatesAreShownAsYearMonthDay)
{
    // Separators are dropped and the digits regrouped as four, two and the rest, with one-digit
    // months and days padded: L"2016/1/5" becomes 2016-01-05. Short input keeps its hyphens, so
    // L"201801" becomes L"2018-01-", and letters pass through unchecked.
    struct Case { const wchar_t *stored; const wchar_t *shown; } cases[] = {
        {L"2018/01/24", L"2018-01-24"}, {L"2018-01-24", L"2018-01-24"}, {L"20180124", L"2018-01-24"},
        {L"2016/1/5", L"2016-01-05"},   {L"2016-12-5", L"2016-12-05"},  {L"201801", L"2018-01-"},
        {L"2018", L"2018--"},           {L"ab/cd", L"abcd--"},
    };
    for (const Case &c : cases) EXPECT_EQ(NormalizeListingDate(c.stored), c.shown) << c.stored;

    std::wstring listing;
    AppendCheckedDate(listing, L"    工期開始日            ", nullptr, L"2018/01/24", ItemKind::Required, 0, nullptr);
    // An empty required date gives the same B001 finding as any other item, not a bare pair of
    // hyphens.
    AppendCheckedDate(listing, L"    工期終了日            ", nullptr, L"", ItemKind::Required, 0, nullptr);
    EXPECT_EQ(listing, L"    工期開始日            2018-01-24\r\n"
                       L"    工期終了日            --**B001**--＊＊＊必須入力項目です＊＊＊\r\n");
}

TEST(ListingText, RemoveAllOccurrencesAndFormat)
{
    // Removal does not look again at text it has joined: taking L"ab" out of L"aabb" leaves L"ab".
    // An empty piece leaves the text unchanged.
    struct Case { const wchar_t *text; const wchar_t *piece; const wchar_t *out; } cases[] = {
        {L"x\n\ny", L"\n", L"xy"},
        {L"a\r\nb", L"\n", L"a\rb"},
        {L"abc", L"", L"abc"},
        {L"aabb", L"ab", L"ab"},
        {L"", L"\n", L""},
    };
    for (const Case &c : cases) {
        std::wstring t = c.text;
        RemoveAllOccurrences(t, c.piece);
        EXPECT_EQ(t, c.out) << c.text;
    }
    EXPECT_EQ(FormatListingMessage(kProhibitedFormat, L"①"), L"禁則文字'①'が使用されています。");
    // Long messages are cut, not rejected: the argument alone has 600 characters and the result
    // stops at 511.
    EXPECT_EQ(FormatListingMessage(kProhibitedFormat, std::wstring(600, L'x')).size(), 511u);
}

TEST(ListingText, ExtensionLength)
{
    // The length counts what follows the last dot, so L"A.B.CD" gives 2 and a closing dot gives 0.
    // A leading dot counts like any other, which makes L".htaccess" 8.
    struct Case { const wchar_t *name; int length; } cases[] = {
        {L"ABC.DEFG", 4}, {L"A.B.CD", 2}, {L"ABC", 0}, {L"ABC.", 0}, {L"", 0}, {L".htaccess", 8},
    };
    for (const Case &c : cases) EXPECT_EQ(GetExtensionLength(c.name), c.length) << c.name;
    EXPECT_EQ(GetExtensionLength(nullptr), 0);
}

} // namespace

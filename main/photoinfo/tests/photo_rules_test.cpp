// The rule tables of the photo information: prohibited-character rules, folder-name rules,
// page sets by plan flag, and the per-photo file the sheet writes.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "main/photoinfo/kinsoku_rules.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/photoinfo/photo_info_edition.h"

using namespace photoinfotest;

namespace {

// Calls the rule and sheet functions directly, without opening a dialog. The prohibited-character
// tests write a small UTF-16 rule file, load it into a fixed array, and then check the count, the
// saved text or the converted text. Two table tests pin down the text checks and what each plan
// flag selects. The last test fills the shared sheet state by hand, in the order path, load, edit,
// build and save, and compares the resulting file.
void WriteRules(const std::wstring &path, const std::wstring &lines)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(lines.data()), lines.size() * 2);
    testing_util::WriteString(path, bytes);
}

// Without validation four of the eight lines are kept: ①, ③, the second ① and A. Validation also
// drops the last two, leaving 2. Six lines are then refused but the count is 5, so the error count
// is not simply lines minus rules.
TEST(KinsokuRules, ReadingRefusesLongFieldsAndCountsOnlyWhenValidating)
{
    PlaceCharacterData();
    testing_util::ScratchDir dir(L"kinsoku");
    std::wstring f = dir.path + L"\\kinsoku.dat";
    // ① is prohibited by the character list; "abc" is three units; "x" alone has no comma.
    // "④,a,b" holds a comma in its replacement, which the format cannot carry: refused whole.
    WriteRules(f, L"①,(1)\r\nabc,a\r\n②,123456\r\nx\r\n,,③,,(3)\r\n①,again\r\nA,b\r\n④,a,b\r\n");
    KINSOKU_RULE r[KINSOKU_RULE_MAX];
    int errors = 0;
    int n = LoadKinsokuRules(f.c_str(), r, &errors, 0);
    ASSERT_EQ(n, 4);
    EXPECT_STREQ(r[0].szSource, L"①");
    EXPECT_STREQ(r[0].szReplacement, L"(1)");
    EXPECT_STREQ(r[1].szSource, L"③") << "leading and repeated separators count as one";
    EXPECT_EQ(errors, 0) << "without validation nothing is counted";
    n = LoadKinsokuRules(f.c_str(), r, &errors, 1);
    EXPECT_EQ(n, 2) << "the repeated source and the allowed source 'A' are refused";
    EXPECT_EQ(errors, 5);
    // Leaves a file holding nothing but its byte-order mark, which reads as zero rules.
    WriteRules(f, L"");
    EXPECT_EQ(LoadKinsokuRules(f.c_str(), r, &errors, 0), 0);
    testing_util::WriteString(f, "\x91\x40,a\r\n");
    EXPECT_EQ(LoadKinsokuRules(f.c_str(), r, &errors, 0), 0) << "no byte-order mark, no rules";
}

TEST(KinsokuRules, AtMostAHundredAreReadAndSavedRulesReadBack)
{
    testing_util::ScratchDir dir(L"kinsoku");
    std::wstring f = dir.path + L"\\kinsoku.dat", lines;
    // Consecutive characters from U+4E00 give 150 different sources, so only the limit can shorten
    // the result.
    for (int i = 0; i < 150; ++i) lines += std::wstring(1, wchar_t(0x4E00 + i)) + L",x\r\n";
    WriteRules(f, lines);
    KINSOKU_RULE r[KINSOKU_RULE_MAX];
    // A null error counter is accepted when validation is off.
    ASSERT_EQ(LoadKinsokuRules(f.c_str(), r, nullptr, 0), 100);
    // The count passed decides what is written: the first three rules replace the 150 lines.
    SaveKinsokuRules(f.c_str(), r, 3);
    EXPECT_EQ(testing_util::ReadUtf16Text(f), L"一,x\r\n丁,x\r\n丂,x\r\n");
}

TEST(KinsokuRules, ConversionReplacesSourcesAndSurrogatePairsWhole)
{
    // Listed out of order, so that the check on r[0] proves the sort. Both surrogate sources begin
    // with D842, as does the pair in the cases that has no rule; matching on the first unit alone
    // would mix them up.
    KINSOKU_RULE r[] = {{L"②", L"(2)"}, {L"①", L"(1)"}, {L"\xD842\xDFB7", L"吉"}, {L"\xD842\xDF9F", L"叱"}};
    SortKinsokuRules(r, 4);
    EXPECT_STREQ(r[0].szSource, L"①");
    wchar_t out[256];
    struct Case { const wchar_t *in, *out; } cases[] = {
        {L"工事①と②", L"工事(1)と(2)"},
        {L"\xD842\xDFB7野家", L"吉野家"},
        {L"\xD842\xDF9F", L"叱"},
        {L"\xD842\xDC0B", L"\xD842\xDC0B"},  // a pair no rule has stays as it is
        {L"変換なし", L"変換なし"},
    };
    for (const Case &c : cases) {
        ConvertWithKinsokuRules(c.in, out, r, 4);
        EXPECT_STREQ(out, c.out);
    }
    EXPECT_EQ(ConvertProhibitionChars(nullptr, out), 0);
    EXPECT_EQ(ConvertProhibitionChars(L"", out), 0);
    // The loop left 変換なし in the buffer, so an empty result shows that these calls clear it.
    EXPECT_STREQ(out, L"");
}

TEST(PhotoInfoRules, FolderNamesBlankTextsAndDividerNames)
{
    EXPECT_TRUE(HasNoFolderNameChars(L"基礎工"));
    // A comma is fine in a folder name, though the divider check below refuses it.
    EXPECT_TRUE(HasNoFolderNameChars(L"a,b"));
    EXPECT_TRUE(HasNoFolderNameChars(L"\xD83D\xDE00"));
    for (const wchar_t *bad : {L"a/b", L"a\\b", L"?", L"*", L"|", L":", L"\"", L"<", L">"})
        EXPECT_FALSE(HasNoFolderNameChars(bad)) << bad;
    // The check edits its argument in place, so it needs a writable array and not a literal.
    wchar_t t1[] = L"\x3000\x3000基礎";
    EXPECT_TRUE(IsNotBlankText(t1));
    EXPECT_STREQ(t1, L"  基礎") << "leading full-width spaces become half-width";
    wchar_t t2[] = L" \x3000 ";
    EXPECT_FALSE(IsNotBlankText(t2));
    // Empty text passes as not blank; only text made up of spaces fails. Callers that need a value
    // must test for empty themselves.
    wchar_t t3[] = L"";
    EXPECT_TRUE(IsNotBlankText(t3));
    // False means a forbidden character was found, and the buffer is then overwritten with it:
    // 一階,二階 becomes a lone comma. The caller loses the original text.
    wchar_t d1[] = L"一階,二階";
    EXPECT_FALSE(FindDividerNameChar(d1));
    EXPECT_STREQ(d1, L",");
    wchar_t d2[] = L"一階\xD842\xDFB7";
    EXPECT_TRUE(FindDividerNameChar(d2));
}

TEST(PhotoInfoRules, PageSetsAndEditionGroupsByPlanFlag)
{
    // Group 0 does not identify a page set: plan 1 has six pages, plan 9 has three and plan 77 has
    // none, yet all three are in group 0.
    struct Case { int plan; SHEET_PAGE_SET set; int group; } cases[] = {
        {4, SHEET_DIVIDER, 0},  {1, SHEET_SIX, 0},         {8, SHEET_SIX, 6},        {111, SHEET_SIX, 0},
        {9, SHEET_THREE, 0},    {11, SHEET_THREE, 3},      {25, SHEET_THREE, 7},     {16, SHEET_THREE, 8},
        {15, SHEET_THREE, 9},   {90, SHEET_THREE, 11},     {301, SHEET_THREE, 12},   {302, SHEET_THREE, 13},
        {511, SHEET_THREE, 20}, {801, SHEET_THREE, 40},    {802, SHEET_THREE, 41},   {28, SHEET_TAG_KGCHK, 0},
        {31, SHEET_TAG_KGCHK, 0}, {76, SHEET_TAG_PEB, 0}, {0, SHEET_NONE, 0},       {77, SHEET_NONE, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetSheetPageSet(c.plan), c.set) << c.plan;
        EXPECT_EQ(GetSheetEditionGroup(c.plan), c.group) << c.plan;
    }
    // With 1, half-width characters count as half and the sum is rounded up: abc is 1.5, so 2, and
    // aあ is also 1.5, so 2. With 8, abc counts as 3.
    EXPECT_EQ(CountFullWidthCharsFor(L"abc", 1), 2);
    EXPECT_EQ(CountFullWidthCharsFor(L"abc", 8), 3);
    EXPECT_EQ(CountFullWidthCharsFor(L"aあ", 1), 2);
    EXPECT_EQ(CountFullWidthCharsFor(L"ｱ", 1), 1);
}

TEST(PhotoInfoFile, TheSheetWritesItsLinesInOrderAsTypedAndKeepsWhatItDoesNotShow)
{
    PhotoShelf shelf(11);
    // This is a reference to shared state, so the test resets it here and again at the end to keep
    // its values from reaching other tests.
    PHOTO_SHEET_STATE &s = PhotoSheet();
    s = PHOTO_SHEET_STATE{};
    wcscpy(s.szInfoPath, shelf.Info().c_str());
    wcscpy(s.szPhotoPath, (shelf.Folder(shelf.album) + L"\\P0.JPG").c_str());
    // A delivered photo's file with items no page shows.
    testing_util::WriteString(s.szInfoPath, "");
    {
        std::wstring t = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル日本語名>基礎.JPG"
                         L"</写真ファイル日本語名>\n<メディア番号>2</メディア番号>\n<写真タイトル>旧</写真タイトル>\n"
                         L"<フィルム番号>12</フィルム番号>\n<発注者説明文>確認済</発注者説明文>\n</写真情報>";
        std::string b(reinterpret_cast<const char *>(t.data()), t.size() * 2);
        testing_util::WriteString(s.szInfoPath, b);
    }
    // Reads the file named by szInfoPath, so the path must be set and the file written before this
    // call.
    LoadSheetPhotoInfo();
    // No sheet window is opened here, so the test sets the edition group and the page layout
    // itself.
    s.edition = GetSheetEditionGroup(11);
    s.bThreePage = true;
    EXPECT_STREQ(s.loaded.写真タイトル, L"旧");
    wcscpy(s.working.写真タイトル, L"床掘り & <完了>");
    wcscpy(s.working.撮影年月日, L"20240105");
    s.bDateSet = true;
    s.working.代表写真 = 1;
    std::wstring text;
    BuildSheetPhotoInfoXml(&text);
    // The output follows a fixed item order, not that of the loaded file: the film number now
    // comes after the shooting date. The missing file name is taken from szPhotoPath, 旧 gives way
    // to the new title, and the media number, film number and orderer's text survive although the
    // test never sets them. Markup characters are written unescaped.
    EXPECT_EQ(text, L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                    L"<写真ファイル日本語名>基礎.JPG</写真ファイル日本語名>\n<メディア番号>2</メディア番号>\n"
                    L"<写真タイトル>床掘り & <完了></写真タイトル>\n<撮影年月日>20240105</撮影年月日>\n"
                    L"<フィルム番号>12</フィルム番号>\n<発注者説明文>確認済</発注者説明文>\n<代表写真>1</代表写真>\n"
                    L"</写真情報>");
    // A user's file named like a work file beside the information stays as it is.
    const std::wstring usersFile = std::wstring(s.szInfoPath) + L".tmp";
    testing_util::WriteString(usersFile, "the user's own file");
    EXPECT_TRUE(SaveSheetPhotoInfoXml());
    EXPECT_EQ(testing_util::ReadString(usersFile), "the user's own file");
    PHOTO_INF back{};
    // Reading back through KXPhotoInfGet shows that the reader copes with the unescaped & and < in
    // the title.
    ASSERT_TRUE(KXPhotoInfGet(s.szInfoPath, &back));
    EXPECT_STREQ(back.写真タイトル, L"床掘り & <完了>") << "read back unchanged";
    EXPECT_STREQ(back.フィルム番号, L"12");
    // Everything emptied, marks 0, no date: the file goes.
    s.working = PHOTO_INF{};
    s.bDateSet = false;
    SaveSheetPhotoInfoXml();
    EXPECT_FALSE(Exists(s.szInfoPath));
    // Edition group 9 always writes a submission mark of 0.
    g.bks.nPlanFlag = 15;
    s.edition = GetSheetEditionGroup(15);
    wcscpy(s.working.写真タイトル, L"t");
    // Set to 1 so that the 0 expected in the text can only come from the group's own rule.
    s.working.提出頻度写真 = 1;
    BuildSheetPhotoInfoXml(&text);
    EXPECT_NE(text.find(L"<提出頻度写真>0</提出頻度写真>\n"), std::wstring::npos);
    s = PHOTO_SHEET_STATE{};
}

} // namespace

#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "fileutil_fixture.h"

namespace {

// The shipped data files, placed beside the test program as they lie beside the program.
class ProhibChars : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
            CopyFileW(SourcePath((std::wstring(L"construction\\records\\data\\") + name).c_str()).c_str(),
                      (TestExeFolder() + name).c_str(), FALSE);
    }
};

std::wstring Prohibited(const std::wstring &text, int flag = 0, int *result = nullptr)
{
    wchar_t out[64] = L"untouched";
    int r = GetProhibitionCharacter(text.c_str(), out, 64, flag);
    if (result) *result = r;
    return out;
}

TEST_F(ProhibChars, ListsProhibitedCharactersOnceInOrderOfAppearance)
{
    struct Case { const wchar_t *text; int flag; const wchar_t *expected; } cases[] = {
        {L"工事写真ABC123", 0, L""},
        {L"工事\r\n写真\nABC", 0, L""},
        {L"①工事①写真①", 0, L"①"},
        {L"a①b㈱c①", 0, L"①㈱"},
        {L"単価＠100", 0, L""},
        {L"単価＠100", 1, L"＠"},
        {L"\t", 0, L"\t"},
        {L"𠮷", 0, L"\xD842\xDFB7"},   // each surrogate unit is tested by itself
    };
    for (const Case &c : cases) {
        int r = 0;
        EXPECT_EQ(Prohibited(c.text, c.flag, &r), c.expected) << c.text;
        EXPECT_EQ(r, 1) << c.text;
    }
}

TEST_F(ProhibChars, ProhibitedListArguments)
{
    wchar_t out[4] = L"xyz";
    EXPECT_EQ(GetProhibitionCharacter(nullptr, out, 4, 0), 0);
    EXPECT_EQ(GetProhibitionCharacter(L"①", out, 1, 0), 0);
    EXPECT_STREQ(out, L"xyz");
    EXPECT_EQ(GetProhibitionCharacter(L"", out, 4, 0), 0);
    EXPECT_STREQ(out, L"");
    // The list is cut at the capacity.
    EXPECT_EQ(GetProhibitionCharacter(L"①②③④", out, 4, 0), 1);
    EXPECT_STREQ(out, L"①②③");
}

TEST_F(ProhibChars, MissingListIsAnErrorNotACleanText)
{
    std::wstring list = TestExeFolder() + L"unicode_list.dat";
    std::wstring aside = list + L".aside";
    ASSERT_TRUE(MoveFileExW(list.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
    int r = -5;
    std::wstring out = Prohibited(L"①", 0, &r);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(out, L"untouched");
    // A cut-off list is as unusable as a missing one.
    std::string bytes = ReadBytes(aside);
    WriteBytes(list, bytes.substr(0, 14084));
    EXPECT_EQ(GetProhibitionCharacter(L"①", nullptr, 0, 0), 0);
    wchar_t buf[8] = L"x";
    EXPECT_EQ(GetProhibitionCharacter(L"①", buf, 8, 0), -1);
    MoveFileExW(aside.c_str(), list.c_str(), MOVEFILE_REPLACE_EXISTING);
}

struct Conversion { const wchar_t *in; int flag; int capacity; int result; const wchar_t *out; };

TEST_F(ProhibChars, ConvertsHalfWidthFormsAndSymbols)
{
    const Conversion cases[] = {
        {L"ｺｳｼﾞ", 0, 64, 0, L"コウジ"},
        {L"ﾊﾞﾊﾟﾊ", 0, 64, 0, L"バパハ"},
        {L"ｳﾞｪ", 0, 64, 0, L"ヴェ"},
        {L"ｶﾟ", 0, 64, 0, L"カ゜"},           // no semi-voiced form: the mark stands alone
        {L"ﾅﾞ", 0, 64, 0, L"ナ゛"},           // no voiced form either
        {L"A＃1", 0, 64, 0, L"A＃1"},
        {L"A＃1", 1, 64, 0, L"A#1"},
        {L"", 0, 64, 0, L""},
        {L"工事", 0, 4, 0, L"工事"},
        {L"ｶﾞｷﾞｸﾞ", 0, 4, 0, L"ガギグ"},       // three units fit a capacity of four
        {L"ｶﾞｷﾞｸﾞｹﾞ", 0, 4, -1, nullptr},
        {L"あ<工種>い", 0, 64, 1, L"<工種>"},
        {L"あ</細別>い", 0, 64, 1, L"</細別>"},
        {L"<メディア総枚数>", 0, 64, 0, L"<メディア総枚数>"},
        {L"<メディア総枚数 >", 0, 64, 1, L"<メディア総枚数 >"},
        {L"</種別><写真情報>", 0, 64, 1, L"<写真情報>"},  // list order decides, not position
        {L"＜工種＞", 1, 64, 1, L"<工種>"},               // tags are sought after conversion
    };
    for (const Conversion &c : cases) {
        wchar_t out[64] = {};
        EXPECT_EQ(strcnv(c.in, out, c.capacity, c.flag), c.result) << c.in;
        if (c.out) { EXPECT_STREQ(out, c.out) << c.in; }
    }
}

TEST_F(ProhibChars, ConversionWithoutTableFails)
{
    std::wstring table = TestExeFolder() + L"NeedTransformation.dat";
    std::wstring aside = table + L".aside";
    ASSERT_TRUE(MoveFileExW(table.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
    wchar_t out[16] = {};
    int r = strcnv(L"ｱ", out, 16, 0);
    MoveFileExW(aside.c_str(), table.c_str(), MOVEFILE_REPLACE_EXISTING);
    EXPECT_EQ(r, -1);
}

TEST(FullWidthCount, CountsInFullWidthUnits)
{
    struct { const wchar_t *text; int count; } cases[] = {
        {L"", 0}, {L"ab", 1}, {L"abc", 2}, {L"工", 1}, {L"工a", 2}, {L"𠮷", 1}, {L"ｱｲ", 2},
    };
    for (auto &c : cases) EXPECT_EQ(strcnt(c.text), c.count) << c.text;
}

} // namespace

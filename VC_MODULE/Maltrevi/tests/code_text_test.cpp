/*
 * Covers the character checks, the loading of replacement rules from a file and the conversion
 * that applies them. The rule files are written into a scratch folder, while the conversion tests
 * mostly build their rules in memory and sort them first where there are several. The limits
 * matter as much as the results: which lines are skipped, how many rules are kept and where the
 * output is cut.
 */
#include <gtest/gtest.h>
#include "code_text.h"
#include "shared/testing/scratch.h"
#include <string>

namespace {

using testing_util::ScratchDir;

// Both checks accept an empty text and refuse full-width digits. A hyphen counts as a code
// character, an underscore or a blank does not.
TEST(CodeText, DigitAndCodeCharacterChecks)
{
    struct Case {
        const wchar_t *text;
        bool digits, code;
    } cases[] = {
        {L"", true, true},           {L"0123456789", true, true}, {L"12a", false, true}, {L"A-", false, true},
        {L"a_b", false, false},      {L"１２", false, false},       {L"1 2", false, false}, {L"Z9-z", false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsAllDigits(c.text), c.digits) << c.text;
        EXPECT_EQ(IsAllCodeChars(c.text), c.code) << c.text;
    }
}

TEST(CodeText, RuleFileLinesAndLimits)
{
    ScratchDir dir(L"kinsoku");
    std::wstring text = L"①,(1)\r\n"
                        L"ab,X\r\n"
                        L"abc,too long source\r\n"
                        L"②,123456\r\n"  // replacement of six: skipped
                        L"\r\n"
                        L"only\r\n"
                        L",,Ⅰ,I\r\n";    // empty pieces are skipped: source Ⅰ
    ASSERT_TRUE(testing_util::WriteBytes(dir / L"kinsoku.dat", testing_util::Utf16Bytes(text)));
    KINSOKU_RULE rules[kMaxKinsokuRules];
    // Four of the seven lines give no rule: the abc line, the replacement of six characters, the
    // blank line and the line with a single piece.
    ASSERT_EQ(LoadKinsokuRules((dir / L"kinsoku.dat").c_str(), rules), 3);
    EXPECT_STREQ(rules[0].szSource, L"①");
    EXPECT_STREQ(rules[0].szReplacement, L"(1)");
    EXPECT_STREQ(rules[1].szSource, L"ab");
    EXPECT_STREQ(rules[2].szSource, L"Ⅰ");
    EXPECT_STREQ(rules[2].szReplacement, L"I");

    // Without the byte-order mark nothing is read; at most 100 rules are.
    ASSERT_TRUE(testing_util::WriteBytes(dir / L"nobom.dat", testing_util::Utf16Bytes(L"①,1\r\n", false)));
    EXPECT_EQ(LoadKinsokuRules((dir / L"nobom.dat").c_str(), rules), 0);
    std::wstring many;
    // 150 different sources from U+4E00 upwards, so only the limit can bring the count down to
    // 100.
    for (int i = 0; i < 150; ++i) many += std::wstring(1, wchar_t(0x4E00 + i)) + L",x\r\n";
    ASSERT_TRUE(testing_util::WriteBytes(dir / L"many.dat", testing_util::Utf16Bytes(many)));
    EXPECT_EQ(LoadKinsokuRules((dir / L"many.dat").c_str(), rules), 100);
    EXPECT_EQ(LoadKinsokuRules((dir / L"missing.dat").c_str(), rules), 0);
}

TEST(CodeText, ConversionBySortedRules)
{
    KINSOKU_RULE rules[] = {{L"①", L"(1)"}, {L"ab", L"X"}, {L"a", L"A"}, {L"㈱", L"(株)"}};
    // Sorting puts "a" ahead of "ab", yet "abc" must become "Xc" and not "Abc": the longer source
    // has to win.
    SortKinsokuRules(rules, 4);
    EXPECT_STREQ(rules[0].szSource, L"a");
    EXPECT_STREQ(rules[1].szSource, L"ab");
    wchar_t out[64];
    struct Case {
        const wchar_t *in, *out;
    } cases[] = {
        {L"①号", L"(1)号"}, {L"abc", L"Xc"}, {L"ac", L"Ac"}, {L"㈱川", L"(株)川"}, {L"そのまま", L"そのまま"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ConvertWithRules(c.in, out, 64, rules, 4), 1);
        EXPECT_STREQ(out, c.out) << c.in;
    }
    // Empty input returns 0 but still leaves a terminated empty output.
    EXPECT_EQ(ConvertWithRules(L"", out, 64, rules, 4), 0);
    EXPECT_STREQ(out, L"");
}

TEST(CodeText, ConversionNeverRunsPastTheBuffer)
{
    // Five-character replacements of a long text: the output is cut and terminated.
    KINSOKU_RULE rules[] = {{L"①", L"(１)です"}};
    // 512 sources of five characters each would need 2560; a size of 1280 leaves room for 1279 and
    // the terminator.
    std::wstring in(512, L'①');
    // One character longer than the size passed on, so the last # reveals a write past the end.
    std::wstring buf(1281, L'#');
    ASSERT_EQ(ConvertWithRules(in.c_str(), buf.data(), 1280, rules, 1), 1);
    EXPECT_EQ(wcslen(buf.c_str()), 1279u);
    EXPECT_EQ(buf[1280], L'#');
    // With no kinsoku.dat beside the program the text is copied unchanged.
    wchar_t out[16];
    EXPECT_EQ(ConvertProhibitionChars(L"①abc", out, 16), 1);
    EXPECT_STREQ(out, L"①abc");
}

} // namespace

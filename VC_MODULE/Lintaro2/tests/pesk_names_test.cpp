// The camera's name rules: width normalisation, forbidden characters and the acceptance test.
#include <gtest/gtest.h>
#include "VC_MODULE/Lintaro2/pesk_names.h"

namespace {

TEST(PeskNames, NormalizeWidthConvertsAndJoinsMarks)
{
    struct Case {
        const wchar_t *in, *out;
    } cases[] = {
        {L"ＡＢ１ｚ", L"AB1z"},
        {L"ﾊﾟﾊﾞﾊ", L"パバハ"},
        {L"ﾃﾞｼﾞﾀﾙ", L"デジタル"},
        {L"ｳﾞｧｲｵﾘﾝ", L"ヴァイオリン"},
        {L"ｶﾞｷﾞｸﾞｹﾞｺﾞﾄﾞ", L"ガギグゲゴド"},
        {L"ﾋﾟﾌﾟﾍﾟﾎﾟ", L"ピプペポ"},
        {L"ﾞ", L"゛"},
        {L"ﾟ", L"゜"},
        {L"ｰ", L"ー"},
        {L"ｱﾞ", L"ア゛"},         // no voiced ア
        {L"ﾜﾞ", L"ワ゛"},         // ワ takes no mark here
        {L"ｶﾟ", L"カ゜"},         // カ takes no semi-voiced mark
        {L"ｦｧｨｩｪｫｬｭｮｯﾝ", L"ヲァィゥェォャュョッン"},
        {L"｡｢｣､･　漢字かな!", L"｡｢｣､･　漢字かな!"},  // half-width punctuation and the rest stay
        {L"", L""},
    };
    for (const Case &c : cases) EXPECT_EQ(NormalizeWidth(std::wstring(c.in)), c.out) << c.in;
}

TEST(PeskNames, ForbiddenCharactersAnywhereInTheName)
{
    for (const wchar_t *bad : {L"a:b", L"x|y", L"\\", L"a/b", L"*x", L"x?", L"\"q\"", L"<a", L"a>"})
        EXPECT_FALSE(CheckNameChars(bad)) << bad;
    for (const wchar_t *good : {L"工事", L"a.b", L"A_B-C", L"（括弧）", L"＼／：＊"})
        EXPECT_TRUE(CheckNameChars(good)) << good;
}

TEST(PeskNames, AcceptanceTestNormalisesInPlaceOrLeavesTheName)
{
    struct Case {
        std::wstring in;
        bool ok;
        std::wstring after;
    } cases[] = {
        {L"ﾃﾞｼﾞﾀﾙ", true, L"デジタル"},
        {L" a ", true, L" a "},                          // untrimmed, normalised
        {std::wstring(63, L'x'), true, std::wstring(63, L'x')},
        {std::wstring(64, L'x'), false, std::wstring(64, L'x')},
        // 64 units that would normalise to fewer still count as 64
        {std::wstring(32, L'ﾊ') + std::wstring(32, L'ﾟ'), false, std::wstring(32, L'ﾊ') + std::wstring(32, L'ﾟ')},
        {std::wstring(70, L'名'), false, std::wstring(70, L'名')},
        {L"　　", false, L"　　"},                        // blank with ideographic spaces
        {L"", false, L""},
        {L"ｱ:ｲ", false, L"ｱ:ｲ"},
    };
    for (const Case &c : cases) {
        wchar_t buf[PESK_NAME_BUFFER] = {};
        wcsncpy(buf, c.in.c_str(), PESK_NAME_BUFFER - 1);
        EXPECT_EQ(IsAcceptableName(buf), c.ok) << c.in;
        EXPECT_EQ(std::wstring(buf), c.after) << c.in;
    }
}

TEST(PeskNames, TrimTakesIdeographicSpaces)
{
    EXPECT_EQ(TrimName(L"　 AB1ガ\t　"), L"AB1ガ");
    EXPECT_EQ(TrimName(L"   "), L"");
}

} // namespace

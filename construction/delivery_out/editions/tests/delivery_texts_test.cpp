/*
 * Checks how stored dates and typed text become delivery XML text, and how the plan flag picks the
 * software block and the XML declaration. The helpers are called directly and share no state here,
 * so the tests may run in any order.
 */
#include "construction/delivery_out/editions/delivery_texts.h"
#include <gtest/gtest.h>

namespace {

TEST(DeliveryTexts, DatesOfEveryStoredFormBecomeYearMonthDayAndNothingElseIsGuessed)
{
    // 2000 is a leap year because 400 divides it and 1900 is not, so a plain every-fourth-year
    // rule would fail here.
    struct { const wchar_t *stored, *written; } cases[] = {
        {L"2004/06/01", L"2004-06-01"}, {L"2004-06-01", L"2004-06-01"}, {L"20040601", L"2004-06-01"},
        {L"2000/02/29", L"2000-02-29"},
        // Empty or not a date: written empty instead of a mangled text.
        {L"", L""}, {L"2004/6/1", L""}, {L"2004/13/01", L""}, {L"2003/02/29", L""}, {L"1900/02/29", L""},
        {L"abcd/ef/gh", L""}, {L"2004/06/01 12:00:00", L""}, {L"-1", L""}, {L"200406011", L""},
    };
    for (auto &c : cases) EXPECT_EQ(DeliveryDateText(c.stored), c.written) << c.stored;
}

TEST(DeliveryTexts, TypedTextIsEscapedAndFlattened)
{
    EXPECT_EQ(EscapeDeliveryText(L"A&B\r\n<C>\"'"), L"A&amp;B &lt;C&gt;&quot;&apos;");
    // 300 ampersands grow to 1500 characters, which a fixed 260-character buffer would cut.
    EXPECT_EQ(EscapeDeliveryText(std::wstring(300, L'&')), [] {
        std::wstring s;
        for (int i = 0; i < 300; ++i) s += L"&amp;";
        return s;
    }());
}

TEST(DeliveryTexts, SoftwareBlockCarriesTheContactLineOnlyForTheModernExpresswayRules)
{
    std::wstring a, b;
    AddSoftwareBlock(a, 8);
    AddSoftwareBlock(b, 801);
    EXPECT_EQ(a, L"<ソフトウェア名>Tavrelon\u3000Seldarin</ソフトウェア名>\r\n<バージョン情報>Ver18.0.0</バージョン情報>\r\n"
                 L"<メーカ名>Istrelco株式会社</メーカ名>\r\n");
    // Flag 801 must begin with the whole block of flag 8; the contact line may only follow it.
    EXPECT_EQ(b.substr(0, a.size()), a);
    EXPECT_NE(b.find(L"<メーカ連絡先>"), std::wstring::npos);
    EXPECT_EQ(DeliveryXmlDeclaration(90), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(DeliveryXmlDeclaration(26), L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>");
}

}  // namespace

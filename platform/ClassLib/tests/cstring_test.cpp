#include <gtest/gtest.h>
#include "platform/ClassLib/cstring.h"

using ClassLib::CString;

TEST(CString, FormatUsesTheWideRuntimeConventions)
{
    struct Case { CString got; const wchar_t *want; };
    const Case cases[] = {
        {CString::Formatted(L"工事名（%s）", L"河川"), L"工事名（河川）"},
        {CString::Formatted(L"本棚番号%-4d：", 3), L"本棚番号3   ："},
        {CString::Formatted(L"%I64d MHz", 3000000000LL), L"3000000000 MHz"},
        {CString::Formatted(L"%7.2f MB", 1.5), L"   1.50 MB"},
        {CString::Formatted(L"%8.3f GB /%8.3f GB", 12.25, 100.0), L"  12.250 GB / 100.000 GB"},
        {CString::Formatted(L"%2.2d|%.4d|%04x%04x", 1, 7, 0x411, 0x4b0), L"01|0007|041104b0"},
        {CString::Formatted(L"%d %%", 5), L"5 %"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.got.str(), c.want);
}

TEST(CString, FormatGrowsBeyondItsFirstBuffer)
{
    std::wstring big(5000, L'あ');
    CString s;
    s.Format(L"[%s]", big.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat(L"%d", 42);
    EXPECT_EQ(s.Right(3).str(), L"]42");
}

TEST(CString, CutsClampAtTheEnds)
{
    CString s(L"abcdef");
    EXPECT_EQ(s.Left(3).str(), L"abc");
    EXPECT_EQ(s.Left(99).str(), L"abcdef");
    EXPECT_EQ(s.Left(-1).str(), L"");
    EXPECT_EQ(s.Right(2).str(), L"ef");
    EXPECT_EQ(s.Right(99).str(), L"abcdef");
    EXPECT_EQ(s.Mid(2).str(), L"cdef");
    EXPECT_EQ(s.Mid(2, 2).str(), L"cd");
    EXPECT_EQ(s.Mid(5, 10).str(), L"f");
    EXPECT_EQ(s.Mid(10).str(), L"");
    EXPECT_EQ(s.Mid(-3, 2).str(), L"ab");
}

TEST(CString, FindReplaceRemove)
{
    CString s(L"data1\\data2\\data");
    EXPECT_EQ(s.Find(L"data"), 0);
    EXPECT_EQ(s.Find(L"data", 1), 6);
    EXPECT_EQ(s.Find(L'\\'), 5);
    EXPECT_EQ(s.ReverseFind(L'\\'), 11);
    EXPECT_EQ(s.Find(L"zzz"), -1);
    EXPECT_EQ(s.Find(L'a', 99), -1);
    // A replacement that contains what it replaces must not loop.
    EXPECT_EQ(s.Replace(L"data", L"data_x"), 3);
    EXPECT_EQ(s.str(), L"data_x1\\data_x2\\data_x");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L'\\', L'/'), 2);
    EXPECT_EQ(s.Remove(L'_'), 3);
    EXPECT_EQ(s.str(), L"datax1/datax2/datax");
}

TEST(CString, TrimTakesAsciiAndIdeographicBlanks)
{
    CString s(L" \t　工事　名 \r\n");
    EXPECT_EQ(CString(s).TrimLeft().str(), L"工事　名 \r\n");
    EXPECT_EQ(CString(s).TrimRight().str(), L" \t　工事　名");
    EXPECT_EQ(s.Trim().str(), L"工事　名");
    EXPECT_EQ(CString(L"   ").Trim().str(), L"");
}

TEST(CString, CaseHelpers)
{
    CString s(L"Pomtrel.exe");
    EXPECT_EQ(CString(s).MakeUpper().str(), L"POMTREL.EXE");
    EXPECT_EQ(s.CompareNoCase(L"POMTREL.EXE"), 0);
    EXPECT_NE(s.Compare(L"POMTREL.EXE"), 0);
    EXPECT_TRUE(s + L"!" == L"Pomtrel.exe!");
}

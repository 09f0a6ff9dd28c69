// The companion text of a ledger cell broken into its lines: a station number or a word is not
// cut in two ("測点 No.10" printed as "No.1" over "0" reads as another station), and a text
// longer than the cell shows that it is cut.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "main/albumprint/ledger_text.h"

TEST(LedgerText, MemoLinesKeepNumbersWholeAndACutTextEndsInAnEllipsis)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ 明朝");
    HGDIOBJ old = SelectObject(dc, font);
    auto width = [&](const wchar_t *s) {
        SIZE sz{};
        GetTextExtentPoint32W(dc, s, int(wcslen(s)), &sz);
        return int(sz.cx);
    };
    using Lines = std::vector<std::wstring>;
    EXPECT_EQ(BreakLedgerText(dc, width(L"測点 No.1"), L"工事写真\r\n測点 No.10", 14),
              (Lines{L"工事写真", L"測点", L"No.10"}));
    EXPECT_EQ(BreakLedgerText(dc, width(L"工事写真"), L"工事写真\r\n1\r\n測点\r\nNo.20", 3),
              (Lines{L"工事写真", L"1", L"測点…"}));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

// The companion text of a ledger cell broken into its lines as the album window's line table
// takes them: at line ends and where a line would grow too wide, each line as it stands.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "main/albumprint/ledger_text.h"

TEST(LedgerText, MemoLinesBreakAtTheWidthAndACutTextKeepsItsLinesAsTheyStand)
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
    // The line runs to the width, where the next character would pass it.
    EXPECT_EQ(BreakLedgerText(dc, width(L"測点 No.1"), L"工事写真\r\n測点 No.10", 14),
              (Lines{L"工事写真", L"測点 No.1", L"0"}));
    // A text of one line more than asked for gives the lines asked for, the last unmarked.
    EXPECT_EQ(BreakLedgerText(dc, width(L"工事写真"), L"工事写真\r\n1\r\n測点\r\nNo.20", 3),
              (Lines{L"工事写真", L"1", L"測点"}));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

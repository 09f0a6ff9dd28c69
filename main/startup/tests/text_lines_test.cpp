// Breaking texts into the lines of a box: Japanese between any two characters, Latin words and
// numbers kept whole unless wider than a line, spaces at a break dropped, and a box too small
// for its text ending in an ellipsis.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "main/startup/text_lines.h"

namespace {

struct FontDC {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc, font);
    ~FontDC()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    int Width(const std::wstring &s) const
    {
        SIZE sz{};
        GetTextExtentPoint32W(dc, s.c_str(), int(s.size()), &sz);
        return sz.cx;
    }
};

using Lines = std::vector<std::wstring>;

} // namespace

TEST(TextLines, WordsAndNumbersStayWholeAndJapaneseBreaksAnywhere)
{
    FontDC f;
    // Each case: the text, the width as the width of a sample text, the lines it gives.
    const struct {
        const wchar_t *text;
        const wchar_t *widthOf;
        Lines want;
    } cases[] = {
        // "測点 No.1" fits, "測点 No.10" does not: the station number goes down whole.
        {L"測点 No.10", L"測点 No.1", {L"測点", L"No.10"}},
        {L"測点No.20", L"測点No.2", {L"測点", L"No.20"}},
        {L"延長 1,250.5m", L"延長 1,250.", {L"延長", L"1,250.5m"}},
        {L"K-12工区の基礎", L"K-12工区", {L"K-12工区", L"の基礎"}},
        // A run wider than a whole line is broken where the line ends.
        {L"ABCDEFGHIJKLMNOP", L"ABCDEFGH", {L"ABCDEFGH", L"IJKLMNOP"}},
        // Japanese text breaks between any two characters.
        {L"基礎コンクリート打設状況", L"基礎コンク", {L"基礎コンク", L"リート打設", L"状況"}},
        // Line ends of the text, blank lines inside kept, at the end dropped.
        {L"工事写真\r\n\r\n測点\r\n\r\n", L"工事写真台帳", {L"工事写真", L"", L"測点"}},
        {L"a\nb\rc", L"工事写真台帳", {L"a", L"b", L"c"}},
    };
    for (const auto &c : cases) {
        const TextLines got = BreakTextLines(f.dc, f.Width(c.widthOf), c.text, 10);
        EXPECT_EQ(got.lines, c.want) << "text " << testing::PrintToString(std::wstring(c.text));
        EXPECT_FALSE(got.cut);
        for (const std::wstring &line : got.lines) EXPECT_LE(f.Width(line), f.Width(c.widthOf));
    }
    // A surrogate pair is never split between two lines.
    for (const TextLines &got : {BreakTextLines(f.dc, f.Width(L"𠮷𠮷"), L"𠮷𠮷𠮷𠮷𠮷", 10),
                                 BreakTextLines(f.dc, f.Width(L"𠮷") + 1, L"𠮷𠮷𠮷", 10)})
        for (const std::wstring &line : got.lines) {
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(IS_HIGH_SURROGATE(line.back()));
            EXPECT_FALSE(IS_LOW_SURROGATE(line.front()));
        }
}

TEST(TextLines, ABoxTooSmallEndsInAnEllipsisWithinItsWidth)
{
    FontDC f;
    const int width = f.Width(L"工事写真台帳");
    TextLines got = BreakTextLines(f.dc, width, L"写真タイトル\r\n工種\r\n種別\r\n細別", 3);
    ASSERT_EQ(got.lines.size(), 3u);
    EXPECT_TRUE(got.cut);
    EXPECT_EQ(got.lines[0], L"写真タイトル");
    EXPECT_EQ(got.lines[2], L"種別…");
    // A last line that fills the width gives up characters for the ellipsis.
    got = BreakTextLines(f.dc, width, L"工事写真台帳の印刷", 1);
    ASSERT_EQ(got.lines.size(), 1u);
    EXPECT_TRUE(got.cut);
    EXPECT_EQ(got.lines[0], L"工事写真台…");
    EXPECT_LE(f.Width(got.lines[0]), width);
    // Exactly as many lines as the box holds is no cut.
    got = BreakTextLines(f.dc, width, L"写真\r\n工種\r\n", 2);
    EXPECT_FALSE(got.cut);
    EXPECT_EQ(got.lines, (Lines{L"写真", L"工種"}));
    EXPECT_TRUE(BreakTextLines(f.dc, width, L"", 3).lines.empty());
    EXPECT_TRUE(BreakTextLines(f.dc, width, L"写真", 0).lines.empty());
}

// The title on the closed front cover: its line breaks by width, the split that keeps surrogate
// pairs whole, its automatic colour over light and dark covers, the stacking of its lines, and
// on a real window the fixed colour drawn without a shadow.
#include <gtest/gtest.h>
#include <set>
#include "album_fixture.h"
#include "main/albumwindow/album_cover_title.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"

using namespace abmwtest;

namespace {

// Every UTF-16 unit measures 10 pixels.
int TenEach(void *, const wchar_t *, int n) { return 10 * n; }

} // namespace

TEST(AlbumCoverTitle, LineBreaksFollowTheTitlesWidth)
{
    struct Case {
        int w16, k;
    } cases[] = {{0, 0}, {230, 0}, {231, 1}, {460, 1}, {461, 2}, {690, 2}, {691, 3}, {920, 3},
                 {921, 4}, {1150, 4}, {1151, 5}, {5000, 5}};
    for (const Case &c : cases) EXPECT_EQ(GetCoverTitleBreaks(c.w16), c.k) << c.w16;
}

TEST(AlbumCoverTitle, SplitGivesLinesOfAboutEqualWidthAndKeepsSurrogatePairs)
{
    wchar_t lines[6][128];
    // 24 units of 10 pixels: 240 pixels, one break, lines of at most 120 pixels.
    const wchar_t *title = L"ABCDEFGHIJKLMNOPQRSTUVWX";
    ASSERT_EQ(SplitCoverTitleLines(title, GetCoverTitleBreaks(240), 120, TenEach, nullptr, lines), 2);
    EXPECT_STREQ(lines[0], L"ABCDEFGHIJKL");
    EXPECT_STREQ(lines[1], L"MNOPQRSTUVWX");
    // A pair that would be cut at the line's end goes whole onto the next line.
    const wchar_t pair[] = L"ABCDEFGHIJK\xD842\xDFB7MNOPQRSTUVW";
    ASSERT_EQ(SplitCoverTitleLines(pair, 1, 120, TenEach, nullptr, lines), 2);
    EXPECT_STREQ(lines[0], L"ABCDEFGHIJK");
    EXPECT_STREQ(lines[1], L"\xD842\xDFB7MNOPQRSTUVW");
    // A one-line title is the whole title.
    ASSERT_EQ(SplitCoverTitleLines(L"短い題", 0, 0, TenEach, nullptr, lines), 1);
    EXPECT_STREQ(lines[0], L"短い題");
    // Six lines at most, the last holding the rest.
    std::wstring longTitle(200, L'あ');
    ASSERT_EQ(SplitCoverTitleLines(longTitle.c_str(), 9, 200, TenEach, nullptr, lines), 6);
    EXPECT_EQ(wcslen(lines[0]), 20u);
    EXPECT_EQ(wcslen(lines[5]), 100u);
}

TEST(AlbumCoverTitle, LinesEndAtBlanksAndKeepNumbersWhole)
{
    wchar_t lines[6][128];
    // The width would cut "施工状況写真" after its first character: the lines end at the
    // blanks instead, which they leave out.
    const wchar_t *title = L"令和六年度 国道１２号線 橋梁補修工事 第二工区 施工状況写真 （上部工・下部工）";
    ASSERT_EQ(SplitCoverTitleLines(title, 2, 136, TenEach, nullptr, lines), 3);
    EXPECT_STREQ(lines[0], L"令和六年度 国道１２号線");
    EXPECT_STREQ(lines[1], L"橋梁補修工事 第二工区");
    EXPECT_STREQ(lines[2], L"施工状況写真 （上部工・下部工）");
    // Without a blank, a number is not cut: the line ends before it.
    ASSERT_EQ(SplitCoverTitleLines(L"基礎工事No.1234完了", 1, 80, TenEach, nullptr, lines), 2);
    EXPECT_STREQ(lines[0], L"基礎工事");
    EXPECT_STREQ(lines[1], L"No.1234完了");
}

TEST(AlbumCoverTitle, AutomaticColourStandsOutFromTheCover)
{
    EXPECT_EQ(GetCoverTitleAutoColor(RGB(0, 0, 0)), RGB(255, 255, 255));
    EXPECT_EQ(GetCoverTitleAutoColor(RGB(128, 128, 128)), RGB(255, 255, 255));
    EXPECT_EQ(GetCoverTitleAutoColor(RGB(255, 255, 255)), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetCoverTitleAutoColor(RGB(200, 10, 129)), RGB(183, 255, 254));
}

TEST(AlbumCoverTitle, LinesStackAroundTheMiddle)
{
    struct Case {
        int c;
        int tops[6];
    } cases[] = {
        {1, {100}},
        {2, {95, 105}},
        {3, {90, 100, 110}},
        {4, {85, 95, 105, 115}},
        {5, {80, 90, 100, 110, 120}},
        {6, {80, 90, 100, 110, 120, 130}},
    };
    for (const Case &c : cases) {
        int tops[6];
        GetCoverTitleLineTops(c.c, 100, 10, tops);
        for (int i = 0; i < c.c; ++i) EXPECT_EQ(tops[i], c.tops[i]) << c.c << " line " << i;
    }
}

// The colours found in the title area of the drawn front cover.
static std::set<COLORREF> TitleColours(ABM_WND &a)
{
    RedrawAlbumWindow(&a, nullptr);
    const int l = GetBackCoverEdgeX(&a), r = GetCoverEdgeX(&a), t = GetCoverTop(&a), b = GetCoverBottom(&a);
    const int cw = r - l, side = cw * 8 / 10, m = (cw - side) / 2;
    const RECT title = {l + m, t + m / 2, l + m + side, b - m / 2 - side - m / 2};
    std::set<COLORREF> seen;
    HDC dc = GetDC(a.hWnd);
    for (int y = title.top; y < title.bottom; y += 1)
        for (int x = title.left; x < title.right; x += 1) seen.insert(GetPixel(dc, x, y));
    ReleaseDC(a.hWnd, dc);
    return seen;
}

TEST(AlbumCoverTitle, FixedColourIsDrawnWithoutAShadow)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    a.AbmBkTtlF.lfQuality = NONANTIALIASED_QUALITY;
    const COLORREF fixed = RGB(0, 200, 0), shadow = RGB(0x20, 0x20, 0x20);
    a.ftc = 1;
    a.tc = fixed;
    std::set<COLORREF> seen = TitleColours(a);
    EXPECT_TRUE(seen.count(fixed));
    EXPECT_FALSE(seen.count(shadow));
    a.ftc = 0;
    seen = TitleColours(a);
    EXPECT_FALSE(seen.count(fixed));
    EXPECT_TRUE(seen.count(shadow));
    // A digital book's cover carries no title.
    a.nAbmKind = 1;
    seen = TitleColours(a);
    EXPECT_FALSE(seen.count(shadow));
    a.nAbmKind = 0;
    // Neither does a cover whose title is switched off.
    a.ndtai = 1;
    seen = TitleColours(a);
    EXPECT_FALSE(seen.count(shadow));
    DestroyWindow(a.hWnd);
    Pump(20);
}

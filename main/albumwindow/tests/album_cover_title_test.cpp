// The title on the closed front cover: its line breaks by width, the split that keeps surrogate
// pairs whole, its automatic colour over light and dark covers, the stacking of its lines, and
// on a real window the fixed colour drawn without a shadow.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include "album_fixture.h"
#include "main/albumwindow/album_cover_title.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "platform/Corvell/corvell.h"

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

TEST(AlbumCoverTitle, LinesEndWhereTheWidthEndsThemBlanksAndAll)
{
    wchar_t lines[6][128];
    // Each line ends at the last character that fits its width, inside a word or a number as
    // much as at a blank, and keeps its blanks.
    const wchar_t *title = L"令和六年度 国道１２号線 橋梁補修工事 第二工区 施工状況写真 （上部工・下部工）";
    ASSERT_EQ(SplitCoverTitleLines(title, 2, 136, TenEach, nullptr, lines), 3);
    EXPECT_STREQ(lines[0], L"令和六年度 国道１２号線 ");
    EXPECT_STREQ(lines[1], L"橋梁補修工事 第二工区 施");
    EXPECT_STREQ(lines[2], L"工状況写真 （上部工・下部工）");
    ASSERT_EQ(SplitCoverTitleLines(L"基礎工事No.1234完了", 1, 80, TenEach, nullptr, lines), 2);
    EXPECT_STREQ(lines[0], L"基礎工事No.1");
    EXPECT_STREQ(lines[1], L"234完了");
    // A line whose width ends at a blank keeps it, and the next starts with the next blank.
    ASSERT_EQ(SplitCoverTitleLines(L"ABCD  EFGH", 1, 50, TenEach, nullptr, lines), 2);
    EXPECT_STREQ(lines[0], L"ABCD ");
    EXPECT_STREQ(lines[1], L" EFGH");
    // The line's share of the title bounds it too: twice ceil(n / (k + 1)) characters a line.
    ASSERT_EQ(SplitCoverTitleLines(L"ABCDEFGH", 3, 1000, TenEach, nullptr, lines), 4);
    EXPECT_STREQ(lines[0], L"ABCD");
    EXPECT_STREQ(lines[1], L"EFGH");
    EXPECT_STREQ(lines[2], L"");
    EXPECT_STREQ(lines[3], L"");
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

// The plain size search, kept as the reference of the cover title's: from the zoom's size up,
// a font made and measured at each size, the last size before the first that no longer fits
// (one less when that one does not). The extent of the widest line at the chosen size comes
// back in *extent.
static int PlainTitleHeight(HDC dc, const LOGFONTW &base, const COVER_TITLE_FIT &fit, int nZoom, int tw, int th,
                            SIZE *extent)
{
    auto widest = [&](int h) {
        LOGFONTW lf = base;
        lf.lfHeight = -h;
        lf.lfWidth = 0;
        HFONT f = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE w{0, 0};
        for (int i = 0; i < fit.count; ++i) {
            SIZE e{};
            GetTextExtentPoint32W(dc, fit.lines[i], int(wcslen(fit.lines[i])), &e);
            w.cx = std::max(w.cx, e.cx);
            w.cy = std::max(w.cy, e.cy);
        }
        SelectObject(dc, old);
        DeleteObject(f);
        return w;
    };
    int height = nZoom * 8 / 100 - 1;
    for (int h = std::max(1, height + 1); h < 2000; ++h) {
        const SIZE w = widest(h);
        if (w.cx >= tw || w.cy >= th) break;
        height = h;
    }
    *extent = height > 0 ? widest(height) : SIZE{0, 0};
    return height;
}

TEST(AlbumCoverTitle, SizeSearchChoosesThePlainSearchsSizeWithFewFonts)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    LOGFONTW byDefault{}, plain{}, mincho{}, gothic{};
    ASSERT_TRUE(GetDefAbmBkTitleFont(&plain));
    plain.lfWeight = FW_NORMAL;
    mincho = plain;
    wcscpy(mincho.lfFaceName, L"IPAPMincho");
    gothic = plain;
    wcscpy(gothic.lfFaceName, L"IPAGothic");
    gothic.lfItalic = TRUE;
    const LOGFONTW *faces[] = {&byDefault, &plain, &mincho, &gothic};
    const wchar_t *titles[] = {
        L"工事写真 300枚",
        L"令和六年度 国道１２号線 橋梁補修工事 第二工区 施工状況写真 （上部工・下部工）",
        L"基礎工事No.1234完了",
        L"A",
        L"iiiiiiiiiiiiiiiiiiii",
        L"WWWWWWWWWWWWWWWWWWWW",
        L"\xD842\xDFB7野家 工事記録 \xD842\xDFB7\xD842\xDFB7",
        L"第１回 出来形管理写真 ｱｲｳｴｵ 半角ｶﾅ混じり 12345678901234567890 終わり",
    };
    struct Box {
        int zoom, tw, th;
    } boxes[] = {{100, 200, 60}, {100, 200, 300}, {100, 37, 9}, {100, 9, 40}, {50, 120, 40},
                 {200, 400, 160}, {400, 800, 400}, {12, 60, 20}, {100, 640, 44}, {300, 30, 30}};
    int most = 0, all = 0, cases = 0;
    for (size_t fi = 0; fi < std::size(faces); ++fi) {
        const LOGFONTW *face = faces[fi];
        LOGFONTW resolved = *face;
        if (!resolved.lfFaceName[0]) {
            ASSERT_TRUE(GetDefAbmBkTitleFont(&resolved));
        }
        for (size_t ti = 0; ti < std::size(titles); ++ti)
            for (const Box &b : boxes) {
                const wchar_t *title = titles[ti];
                COVER_TITLE_FIT fit{};
                const int drawn = FitCoverTitle(dc, *face, title, b.zoom, b.tw, b.th, &fit);
                SIZE want{};
                const int ref = PlainTitleHeight(dc, resolved, fit, b.zoom, b.tw, b.th, &want);
                const std::string what = "face " + std::to_string(fi) + " title " + std::to_string(ti) + " at " +
                                         std::to_string(b.zoom) + "% in " + std::to_string(b.tw) + "x" +
                                         std::to_string(b.th);
                EXPECT_EQ(drawn, ref > 0 ? 1 : 0) << what;
                EXPECT_EQ(fit.height, ref > 0 ? ref : 0) << what;
                EXPECT_EQ(fit.extent.cx, want.cx) << what;
                EXPECT_EQ(fit.extent.cy, want.cy) << what;
                most = std::max(most, fit.tried);
                all += fit.tried;
                ++cases;
                if (fit.font) DeleteObject(fit.font);
            }
    }
    DeleteDC(dc);
    // The plain search makes a font for each size from the zoom's up (up to some hundred here);
    // this one a few, besides the split's (here 2 on average, 5 at most).
    EXPECT_LE(most, 6) << "fonts made by the search for one title, over " << cases << " titles and boxes";
    EXPECT_LE(all, 5 * cases / 2) << "fonts made by the search for " << cases << " titles and boxes";
}

// The search alone, on extents that do not grow in step with the size: the plain search's size.
TEST(AlbumCoverTitle, SizeSearchFindsTheEndOfSizesThatGrowUnevenly)
{
    struct Growth {
        const char *name;
        SIZE (*at)(int h);
    } growths[] = {
        {"square", [](int h) { return SIZE{h * h / 10, h}; }},
        {"steps", [](int h) { return SIZE{(h / 7) * 30 + 5, h + (h / 5) * 4}; }},
        {"root", [](int h) { return SIZE{LONG(100 * std::sqrt(double(h))), 2 * h}; }},
        {"nothing wide", [](int h) { return SIZE{0, h}; }},
        {"nothing at all", [](int) { return SIZE{0, 0}; }},
    };
    struct Ctx {
        SIZE (*at)(int);
        int tried;
    };
    auto tryAt = [](void *c, int h, SIZE *e) {
        auto *ctx = static_cast<Ctx *>(c);
        ++ctx->tried;
        *e = ctx->at(h);
        return 1;
    };
    const int starts[] = {1, 8, 16, 40, 1999};
    const int sides[] = {1, 10, 57, 300, 4000, 100000};
    for (const Growth &g : growths)
        for (int start : starts)
            for (int tw : sides)
                for (int th : sides) {
                    int plain = 0;
                    for (int h = start; h < 2000; ++h) {
                        const SIZE e = g.at(h);
                        if (e.cx >= tw || e.cy >= th) break;
                        plain = h;
                    }
                    Ctx ctx{g.at, 0};
                    const int known = 16;
                    EXPECT_EQ(FindCoverTitleHeight(start, tw, th, known, g.at(known), tryAt, &ctx), plain)
                        << g.name << " from " << start << " in " << tw << "x" << th;
                    ctx.tried = 0;
                    EXPECT_EQ(FindCoverTitleHeight(start, tw, th, 0, SIZE{}, tryAt, &ctx), plain)
                        << g.name << " from " << start << " in " << tw << "x" << th << " without a known size";
                }
    // A font that cannot be made ends the search.
    auto fails = [](void *, int, SIZE *) { return 0; };
    EXPECT_EQ(FindCoverTitleHeight(8, 100, 100, 0, SIZE{}, fails, nullptr), -1);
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

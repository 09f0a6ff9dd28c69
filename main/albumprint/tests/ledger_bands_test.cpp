// The header and footer field codes, the band heights, the fitting and ruling helpers, the
// line breaking of companion texts and the thumbnail sharpening, as tables.
#include <gtest/gtest.h>
#include <cstring>
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_text.h"
#include "main/albumprint/page_layout.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"

namespace {

struct BandState {
    ABM_WND album{};
    BandState()
    {
        LEDGER_STATE &L = Ledger();
        L.pc = PRINT_CONTEXT{};
        L.szPhotoInfIni[0] = 0;
        wcscpy(album.szName, L"舗装工アルバム");
        wcscpy(g.bks.szName, L"県道改良工事");
        L.abm_w = &album;
        L.pc.nFieldPageNo = 7;
        L.pc.nPageCount = 12;
        L.pc.nStartPageNo = 3;
    }
    ~BandState() { Ledger().abm_w = nullptr; }
};

TEST(LedgerBands, FieldCodesAreReplacedOnce)
{
    BandState s;
    struct Case {
        const wchar_t *text;
        int mode;
        const wchar_t *want;
    } cases[] = {
        {L"&[ページ番号]", 0, L"7"},
        {L"&[ページ番号]", 1, L"7-8"},
        {L"&[ページ番号]", 2, L"8"},
        {L"&[総ページ数]", 0, L"14"},
        {L"P.&[ページ番号]/&[総ページ数]", 0, L"P.7/14"},
        {L"&[アルバム名] - &[工事名]", 0, L"舗装工アルバム - 県道改良工事"},
        {L"&[ページ番号] &[ページ番号]", 0, L"7 &[ページ番号]"},  // each code once
        {L"&[写真区分]|&[工種]", 0, L"|"},                        // no album information
        {L"&[不明]", 0, L"&[不明]"},
        {L"", 0, L""},
    };
    for (const Case &c : cases) EXPECT_STREQ(ExpandHeaderFooterFields(c.text, c.mode), c.want) << c.text;
    EXPECT_STREQ(ReplaceFirstText(L"a-b-c", L"-", L"+"), L"a+b-c");
    EXPECT_STREQ(ReplaceFirstText(L"abc", L"x", L"+"), L"abc");
}

TEST(LedgerBands, BandsFollowTheSettingsAndTheTexts)
{
    BandState s;
    LEDGER_STATE &L = Ledger();
    L.ps.nAreaW = 2000;
    L.ps.nAreaH = 3000;
    SetPrntAbmDefaults(L.pao);
    struct Case {
        int bHeader, bPageNo, bFooter, pos;
        const wchar_t *header, *footer;
        int headerBand, pageNoBand, footerBand, cellH;
    } cases[] = {
        // 3000 / 30 * (50 * 50 / 7500 + 2 / 3) = 100 for a size of 50.
        {0, 0, 0, 1, L"x", L"x", 0, 0, 0, 3000},
        {1, 0, 0, 1, L"", L"", 0, 0, 0, 3000},      // a header without text takes no room
        {1, 0, 1, 1, L"x", L"y", 100, 0, 100, 2800},
        {0, 1, 0, 1, L"", L"", 0, 100, 0, 2900},    // page number at the top
        {1, 1, 0, 5, L"x", L"", 100, 100, 0, 2800}, // at the bottom
        {1, 1, 0, 0, L"x", L"", 100, 100, 0, 2900}, // top, beside the header
    };
    for (const Case &c : cases) {
        L.pao.bHeader = c.bHeader;
        L.pao.bPageNo = c.bPageNo;
        L.pao.bFooter = c.bFooter;
        L.pao.nPageNoPos = c.pos;
        wcscpy(L.pc.szHeaderC, c.header);
        wcscpy(L.pc.szFooterR, c.footer);
        UpdatePrintBands();
        EXPECT_EQ(L.pc.nHeaderBand, c.headerBand);
        EXPECT_EQ(L.pc.nPageNoBand, c.pageNoBand);
        EXPECT_EQ(L.pc.nFooterBand, c.footerBand);
        EXPECT_EQ(L.pc.nCellAreaH, c.cellH);
        EXPECT_EQ(L.pc.nCellAreaW, 2000);
    }
}

TEST(LedgerDraw, FitSizeToBox)
{
    struct Case {
        int w, h, maxW, maxH, enlarge, wantW, wantH;
    } cases[] = {
        {400, 300, 200, 200, 0, 200, 150}, {300, 400, 200, 200, 0, 150, 200}, {100, 50, 200, 200, 0, 100, 50},
        {100, 50, 200, 200, 1, 200, 100},  {400, 100, 200, 20, 0, 80, 20},    {1, 1000, 10, 10, 0, 1, 10},
        {0, 10, 5, 5, 0, 0, 10},
    };
    for (const Case &c : cases) {
        RECT rc{5, 7, 5 + c.w, 7 + c.h};
        FitSizeToBox(&rc, c.maxW, c.maxH, c.enlarge);
        EXPECT_EQ(rc.right - rc.left, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(rc.bottom - rc.top, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(rc.left, 5);
    }
}

TEST(LedgerDraw, RuledLinesSitAtEachSpacingBelowTheTop)
{
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -100, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    struct Case {
        int thick;
        std::vector<int> rows;
    } cases[] = {{0, {35, 60, 85}}, {1, {34, 35, 36, 59, 60, 61, 84, 85, 86}}};  // none on the top edge
    for (const Case &c : cases) {
        RECT all{0, 0, 40, 100};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawRuledLines(dc, 0, 10, 40, 90, 25.0, c.thick);
        GdiFlush();
        const auto *px = static_cast<const DWORD *>(bits);
        std::vector<int> rows;
        for (int y = 0; y < 100; ++y)
            if ((px[y * 40 + 20] & 0xFFFFFF) != 0xFFFFFF) rows.push_back(y);
        EXPECT_EQ(rows, c.rows) << c.thick;
    }
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(LedgerText, LinesBreakAtLineEndsAndAtTheWidth)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE one{};
    GetTextExtentPoint32W(dc, L"工", 1, &one);
    const int width = one.cx * 5 + one.cx / 2;  // five characters fit
    struct Case {
        const wchar_t *text;
        int maxLines;
        std::vector<std::wstring> want;
    } cases[] = {
        {L"工事写真", 5, {L"工事写真"}},
        {L"一行目\r\n二行目", 5, {L"一行目", L"二行目"}},
        {L"工事写真台帳印刷", 5, {L"工事写真台", L"帳印刷"}},
        // A text longer than its lines keeps the lines that fit, as they stand.
        {L"工事写真台帳印刷工事写真台帳印刷", 2, {L"工事写真台", L"帳印刷工事"}},
        {L"", 5, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(BreakLedgerText(dc, width, c.text, c.maxLines), c.want) << c.text;
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(LayoutThumbnails, SharpeningNeverWrapsAtDarkOrBrightEdges)
{
    // A 6 x 3 picture: black and white halves, a mid grey row.
    const int w = 6, h = 3, stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> px(size_t(stride * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) px[size_t(y * stride + x * 3 + c)] = y == 1 ? 128 : x < 3 ? 0 : 255;
    std::vector<uint8_t> before = px;
    SharpenDib24(px.data(), w, h, 1, 1.6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = px[size_t(y * stride + x * 3)], b = before[size_t(y * stride + x * 3)];
            // A value that would fall below 0 or pass 255 is kept.
            if (b == 0 || b == 255) {
                EXPECT_EQ(v, b) << x << "," << y;
            }
        }
    // The grey row next to the edge is pushed apart from its blurred surroundings.
    EXPECT_NE(px[size_t(1 * stride + 2 * 3)], 128);
    // The padding stays untouched.
    for (int y = 0; y < h; ++y)
        for (int x = w * 3; x < stride; ++x) EXPECT_EQ(px[size_t(y * stride + x)], 0);
}

// The sharpened value is cut to a whole number before it is held against the range: a result
// just below 0 is 0 and one just past 255 is 255, not the old value.
TEST(LayoutThumbnails, SharpeningCutsBeforeItTestsTheRange)
{
    const struct {
        uint8_t in[2], want[2];
    } cases[] = {
        {{1, 3}, {0, 4}},          // 1 + (1 - 2) x 1.6 = -0.6; 3 + (3 - 2) x 1.6 = 4.6
        {{254, 252}, {255, 250}},  // 254 + 1.6 = 255.6; 252 - 1.6 = 250.4
    };
    for (const auto &c : cases) {
        uint8_t px[8] = {};  // one row of two pixels, padded to 8 bytes
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 3; ++k) px[x * 3 + k] = c.in[x];
        SharpenDib24(px, 2, 1, 1, 1.6);
        for (int x = 0; x < 2; ++x) EXPECT_EQ(int(px[x * 3]), int(c.want[x])) << int(c.in[0]) << " pixel " << x;
    }
}

} // namespace

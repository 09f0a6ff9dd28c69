// Text drawing checked by where the ink lands on a memory context.
#include "platform/Corvell/text_drawing.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A white 32-bit memory context with a 16-pixel default font and black text.
struct Page {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ oldBmp = nullptr, oldFont = nullptr;
    HFONT font = nullptr;
    uint32_t *px = nullptr;
    int w, h;
    Page(int w_, int h_) : w(w_), h(h_)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void *bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        px = static_cast<uint32_t *>(bits);
        oldBmp = SelectObject(dc, bmp);
        RECT rc = {0, 0, w, h};
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        LOGFONTW lf = {};
        GetDefFont(&lf, -16);
        lf.lfQuality = NONANTIALIASED_QUALITY;
        font = CreateFontIndirectW(&lf);
        oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    ~Page()
    {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBmp);
        DeleteObject(font);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    // The box around every inked pixel; empty when nothing was drawn.
    RECT ink()
    {
        GdiFlush();
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[y * w + x] & 0xFFFFFF) != 0xFFFFFF) {
                    if (x < r.left) r.left = x;
                    if (y < r.top) r.top = y;
                    if (x + 1 > r.right) r.right = x + 1;
                    if (y + 1 > r.bottom) r.bottom = y + 1;
                }
        return r;
    }
};

} // namespace

TEST(TextDrawing, ALineStaysInsideItsWidth)
{
    Page p(400, 40);
    ASSERT_TRUE(TextOutWithWidth(p.dc, 10, 5, L"道路土工 掘削工 施工状況写真 No.12", 120));
    RECT r = p.ink();
    EXPECT_GE(r.left, 10);
    EXPECT_LE(r.right, 130);
    EXPECT_GT(r.right, 100) << "the width is used";
    EXPECT_GE(r.top, 5);
    Page q(400, 40);
    ASSERT_TRUE(TextOutWithWidth(q.dc, 10, 5, L"短い", 300));
    EXPECT_LT(q.ink().right, 60);
    EXPECT_FALSE(TextOutWithWidth(nullptr, 0, 0, L"x", 10));
}

TEST(TextDrawing, VerticalColumnsRunFromTheRight)
{
    TEXTMETRICW tm = {};
    {
        Page p(200, 200);
        GetTextMetricsW(p.dc, &tm);
    }
    const int line = tm.tmHeight + tm.tmExternalLeading;
    const RECT box = {20, 10, 180, 10 + 3 * tm.tmHeight};
    const struct { const wchar_t *text; UINT flags; int columns; } cases[] = {
        {L"工事写真", 0, 2},                 // four characters, three to a column
        {L"工事\r\n写真帳", 0, 2},           // a line break starts a column
        {L"工事\n\n写真", 0, 3},             // an empty line is an empty column
        {L"ア", CORVELL_VT_CENTER, 1},
        {L"Album 2026", CORVELL_VT_SIDEWAYS, 2},
    };
    for (const auto &c : cases) {
        Page p(200, 200);
        EXPECT_EQ(DrawMultiLineTextVertical(p.dc, &box, c.text, c.flags), c.columns) << c.flags;
        RECT r = p.ink();
        EXPECT_LE(r.right, box.right + 1) << c.flags;
        EXPECT_GE(r.left, box.right - c.columns * line - 1) << c.flags;
        EXPECT_GE(r.top, box.top - ((c.flags & CORVELL_VT_SIDEWAYS) ? 1 : 0)) << c.flags;  // a turned glyph may reach a pixel above
        EXPECT_LE(r.bottom, box.bottom + 2) << c.flags;
        if (c.flags & CORVELL_VT_CENTER) { EXPECT_GT(r.top, box.top + tm.tmHeight / 2) << "centred"; }
        if (c.flags & CORVELL_VT_SIDEWAYS) { EXPECT_GT(r.bottom - r.top, r.right - r.left) << "turned lines run down"; }
    }
    // Columns that no longer fit are left out.
    Page p(200, 200);
    const RECT narrow = {100, 10, 100 + line + line / 2, 10 + tm.tmHeight};
    EXPECT_EQ(DrawMultiLineTextVertical(p.dc, &narrow, L"一二三四", 0), 1);
    EXPECT_GE(p.ink().left, narrow.left);
    EXPECT_EQ(DrawMultiLineTextVertical(p.dc, &narrow, nullptr, 0), 0);
}

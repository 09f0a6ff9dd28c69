// The decorations of a spread: the stacked page edges, the page numbers, the page slider's knob
// and when the title band has a second line.
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include "album_fixture.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/design/album_skin.h"
#include "main/storage/abm_paths.h"
#include "shared/testing/program_folder.h"

using namespace abmwtest;

namespace {

// The pixels right of the focus mark where the band drawn on `dc` differs from the band's
// background alone (the desk picture's top rows): the title's text.
int BandTextPixels(HDC dc, const ABM_WND &a, int w, int h)
{
    HDC ref = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBm = SelectObject(ref, bm);
    RECT all = {0, 0, w, h};
    FillRect(ref, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    BITMAP hl{};
    const HBITMAP desk = GetAlbumSkin().hbmDeskHL;
    if (desk && GetObjectW(desk, sizeof hl, &hl)) {
        HDC from = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(from, desk);
        SetStretchBltMode(ref, COLORONCOLOR);
        StretchBlt(ref, 0, 0, GetDeskWidth(&a), GetPageAreaTop(&a) - GetTitleBandGap(&a), from, 0, 0, hl.bmWidth,
                   std::min<int>(25, hl.bmHeight), SRCCOPY);
        SelectObject(from, old);
        DeleteDC(from);
    }
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = GetFocusMarkRight(&a) + 1; x < w; ++x) n += GetPixel(dc, x, y) != GetPixel(ref, x, y);
    SelectObject(ref, oldBm);
    DeleteObject(bm);
    DeleteDC(ref);
    return n;
}

} // namespace

TEST(AlbumDecor, PageEdgeLayersCountTheSpreadsBeforeAndAfter)
{
    struct Case {
        int spread, order, left, right;
    } cases[] = {
        {0, 0, 0, 3}, {5, 0, 3, 3}, {1, 0, 1, 3}, {18, 0, 3, 1}, {19, 0, 3, 0},
        {0, 1, 3, 0}, {19, 1, 0, 3}, {2, 1, 3, 2},  // paging right to left the sides change places
    };
    MemAlbum m(120);  // 20 spreads of 6 frames
    for (const Case &c : cases) {
        m.a.PgngOrdr = c.order;
        m.a.nPageAtom = c.spread * 6;
        int l = -1, r = -1;
        GetPageEdgeLayers(&m.a, &l, &r);
        EXPECT_EQ(l, c.left) << c.spread << " " << c.order;
        EXPECT_EQ(r, c.right) << c.spread << " " << c.order;
    }
    MemAlbum one(6);
    int l = -1, r = -1;
    GetPageEdgeLayers(&one.a, &l, &r);
    EXPECT_EQ(l + r, 0);
}

TEST(AlbumDecor, PageNumbersFollowThePagingOrderAndAreOffForDigitalBooks)
{
    MemAlbum m(12);
    wchar_t l[16], r[16];
    ASSERT_TRUE(GetPageNumberTexts(&m.a, 1, l, r));
    EXPECT_STREQ(l, L"1");
    EXPECT_STREQ(r, L"2");
    m.a.PgngOrdr = 1;
    ASSERT_TRUE(GetPageNumberTexts(&m.a, 1, l, r));
    EXPECT_STREQ(l, L"2");
    EXPECT_STREQ(r, L"1");
    m.a.PgngOrdr = 0;
    m.a.nAbmKind = 1;
    EXPECT_FALSE(GetPageNumberTexts(&m.a, 1, l, r));
    m.a.nAbmKind = 0;
    m.a.HidePgNum = 1;
    EXPECT_FALSE(GetPageNumberTexts(&m.a, 1, l, r));
    m.a.HidePgNum = 0;
    m.view.nLayoutCapture = 1;
    EXPECT_FALSE(GetPageNumberTexts(&m.a, 1, l, r));
}

// The knob stands at the shown page's share of the track; its place is kept unmirrored and the
// hit test finds it where it was drawn, in either paging order.
TEST(AlbumDecor, PageSliderKnobStandsAtTheShownPage)
{
    MemAlbum m(60);  // 10 spreads: the last spread's page is 18
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(GetDC(nullptr), GetDeskWidth(&m.a), GetDeskHeight(&m.a));
    HGDIOBJ old = SelectObject(dc, bmp);
    const int T = GetSliderTrackWidth(&m.a), kw = GetSliderKnobWidth(&m.a), kh = GetSliderKnobHeight(&m.a);
    const int x0 = (GetDeskWidth(&m.a) - T - kw) / 2;
    struct Case {
        int spread, order;
    } cases[] = {{0, 0}, {3, 0}, {9, 0}, {3, 1}, {9, 1}};
    for (const Case &c : cases) {
        m.a.PgngOrdr = c.order;
        m.a.nPageAtom = c.spread * 6;
        ASSERT_TRUE(IsPageSliderShown(&m.a));
        DrawPageSlider(dc, &m.a);
        const int p = c.spread * 2 * T / 18;
        EXPECT_EQ(m.view.ptKnob.x, x0 + p) << c.spread << " " << c.order;
        EXPECT_EQ(m.view.ptKnob.y, GetSliderTop(&m.a));
        const int drawn = x0 + (c.order ? T - p : p);
        EXPECT_EQ(GetSliderKnobLeft(&m.a), drawn) << c.spread << " " << c.order;
        EXPECT_EQ(HitTestPageSlider(&m.a, POINT{drawn + kw / 2, GetSliderTop(&m.a) + kh / 2}), 1);
        // Drawn from the program's slider picture: the knob's ridge in its middle row, the
        // groove's upper edge along the track.
        const int y0 = GetSliderTop(&m.a);
        EXPECT_EQ(GetPixel(dc, drawn + 3 * kw / 8 + kw / 16, y0 + 7 * kh / 14 + kh / 28), RGB(150, 136, 110));
        const RECT tr = GetPageSliderTrackRect(&m.a);
        const int across = drawn < (tr.left + tr.right) / 2 ? tr.right - 3 : tr.left + 2;  // away from the knob
        EXPECT_EQ(GetPixel(dc, across, tr.top + (tr.bottom - tr.top) / 8), RGB(96, 80, 64));
    }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    // A single spread, a cover or a hidden slider show none.
    MemAlbum one(6);
    EXPECT_FALSE(IsPageSliderShown(&one.a));
    m.view.bFrontCover = 1;
    EXPECT_FALSE(IsPageSliderShown(&m.a));
    m.view.bFrontCover = 0;
    m.a.HideSldr = 1;
    EXPECT_FALSE(IsPageSliderShown(&m.a));
}

TEST(AlbumDecor, TitleBandHasTheFrameLineFromZoom80OnASpread)
{
    MemAlbum m(12);
    m.a.nFocus = 1;
    struct Case {
        int zoom, kind, cover;
        bool two;
    } cases[] = {{100, 0, 0, true}, {80, 0, 0, true}, {75, 0, 0, false}, {100, 1, 0, false}, {100, 0, 1, false}};
    for (const Case &c : cases) {
        m.a.nZoom = c.zoom;
        m.a.nAbmKind = c.kind;
        m.view.bFrontCover = c.cover;
        EXPECT_EQ(IsTitleBandTwoLines(&m.a) != 0, c.two) << c.zoom << " " << c.kind << " " << c.cover;
    }
    m.a.nZoom = 100;
    m.a.nAbmKind = 0;
    m.view.bFrontCover = 0;
    m.a.lpFrame[1].szFile[0] = 0;  // the focused frame holds no picture
    EXPECT_FALSE(IsTitleBandTwoLines(&m.a));
}

// The band's title is left out while the spread is captured for a layout.
TEST(AlbumDecor, TitleBandHasNoTextDuringALayoutCapture)
{
    MemAlbum m(12);
    m.a.nZoom = 75;
    wcscpy(m.a.szName, L"現場写真アルバム");
    const int w = GetDeskWidth(&m.a), h = GetPageAreaTop(&m.a);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto textPixels = [&] {
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        DrawTitleBand(dc, &m.a);
        return BandTextPixels(dc, m.a, w, h);
    };
    EXPECT_GT(textPixels(), 50);
    m.view.nLayoutCapture = 1;
    EXPECT_EQ(textPixels(), 0);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// The band's fonts are kept from paint to paint: each zoom draws its title in a font of its
// own size, and drawing the zooms again in the other order (more sizes than are kept, so kept
// fonts are let go and made again) gives each zoom the same pixels as its first drawing.
TEST(AlbumDecor, TheBandsKeptFontsDrawEachZoomAsItsFirstDrawing)
{
    MemAlbum m(12);
    wcscpy(m.a.szName, L"現場写真アルバム");
    m.view.bFrontCover = 1;  // one line at every zoom
    const int zooms[] = {50, 75, 100, 125, 150, 200};
    auto draw = [&](int zoom, int *rows) {
        m.a.nZoom = zoom;
        const int w = GetDeskWidth(&m.a), h = GetPageAreaTop(&m.a);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        DrawTitleBand(dc, &m.a);
        GdiFlush();
        const auto *px = static_cast<const uint32_t *>(bits);
        std::vector<uint32_t> out(px, px + size_t(w) * size_t(h));
        *rows = 0;
        for (int y = 0; y < h; ++y) {
            bool text = false;
            for (int x = GetFocusMarkRight(&m.a) + 1; x < w && !text; ++x) text = (px[size_t(y) * w + x] & 0xFFFFFF) != 0;
            *rows += text;
        }
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        return out;
    };
    std::vector<std::vector<uint32_t>> first;
    int lastRows = 0;
    for (int z : zooms) {
        int rows = 0;
        first.push_back(draw(z, &rows));
        EXPECT_GT(rows, lastRows) << "the text grows with the zoom: " << z;
        lastRows = rows;
    }
    for (int i = int(std::size(zooms)) - 1; i >= 0; --i) {
        int rows = 0;
        EXPECT_TRUE(draw(zooms[i], &rows) == first[size_t(i)]) << zooms[i];
    }
}

// A long title in the band ends before the leftmost caption button (it ran under the list-view
// and settings buttons, which stand left of the print button).
TEST(AlbumDecor, TheBandsTitleEndsBeforeTheCaptionButtons)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    wcscpy(a.szName, L"令和六年度 国道１２号線 橋梁補修工事 第二工区 施工状況写真 （上部工・下部工） 長い題名");
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const int rowLeft = GetAbmButtonRowLeft(&a);
    int buttons = 0;
    for (HWND c = GetWindow(a.hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = L"";
        GetClassNameW(c, cls, 16);
        if (_wcsicmp(cls, L"Button") || !IsWindowVisible(c)) continue;
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, a.hWnd, reinterpret_cast<POINT *>(&r), 2);
        if (r.bottom > GetPageAreaTop(&a)) continue;
        ++buttons;
        EXPECT_GE(r.left, rowLeft) << GetDlgCtrlID(c);
    }
    EXPECT_GE(buttons, 5);
    RECT client;
    GetClientRect(a.hWnd, &client);
    const int w = client.right, h = GetPageAreaTop(&a);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    DrawTitleBand(dc, &a);
    const int before = BandTextPixels(dc, a, rowLeft, h), whole = BandTextPixels(dc, a, w, h);
    EXPECT_GT(before, 50);
    EXPECT_EQ(whole - before, 0) << "text under the caption buttons";
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The page curls are the design's corners at their own size at every zoom, and they answer a
// press where they are drawn: the triangle at the corner, not a square grown with the zoom.
TEST(AlbumDecor, PageCurlsKeepTheDesignsSizeAtEveryZoom)
{
    MemAlbum m(60);
    for (int zoom : {100, 200, 50}) {
        m.a.nZoom = zoom;
        const RECT next = GetPageCurlRect(&m.a, 1), prev = GetPageCurlRect(&m.a, 0);
        EXPECT_EQ(next.right - next.left, 28) << zoom;
        EXPECT_EQ(next.bottom - next.top, 28) << zoom;
        EXPECT_EQ(next.right, GetPageAreaRight(&m.a)) << zoom;
        EXPECT_EQ(next.bottom, GetPageAreaBottom(&m.a)) << zoom;
        EXPECT_EQ(prev.left, GetPageAreaLeft(&m.a)) << zoom;
        const int Rt = GetPageAreaRight(&m.a), Bt = GetPageAreaBottom(&m.a);
        EXPECT_TRUE(IsPointOnNextCurl(&m.a, POINT{Rt - 10, Bt - 10})) << zoom;
        EXPECT_FALSE(IsPointOnNextCurl(&m.a, POINT{Rt - 20, Bt - 20})) << zoom;
    }
    m.a.nZoom = 100;
}

// The design's page-curl picture holds the left-hand corner in its left half and the right-hand
// corner in its right half, whichever way the album pages.
TEST(AlbumDecor, EachCurlIsItsOwnHalfOfTheDesignsPicture)
{
    MemAlbum m(60);
    m.a.nPageAtom = 6;  // a spread with spreads before and after it
    ABM_SKIN &skin = const_cast<ABM_SKIN &>(GetAlbumSkin());
    const SIZE c = skin.szPageCurl;
    ASSERT_GT(c.cx, 4);
    const int design = m.a.AbmSfc >= 0 && m.a.AbmSfc < ABM_MOUNT_DESIGNS ? m.a.AbmSfc : 0;
    HDC screen = GetDC(nullptr);
    HBITMAP halves = CreateCompatibleBitmap(screen, 2 * c.cx, c.cy);
    {
        HDC hd = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(hd, halves);
        RECT l = {0, 0, c.cx, c.cy}, r = {c.cx, 0, 2 * c.cx, c.cy};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200)), yellow = CreateSolidBrush(RGB(200, 200, 0));
        FillRect(hd, &l, blue);
        FillRect(hd, &r, yellow);
        DeleteObject(blue);
        DeleteObject(yellow);
        SelectObject(hd, old);
        DeleteDC(hd);
    }
    const HBITMAP kept = skin.hbmPageCurl[design];
    skin.hbmPageCurl[design] = halves;
    const int w = GetPageAreaRight(&m.a) + 10, h = GetPageAreaBottom(&m.a) + 10;
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    for (int order : {0, 1}) {
        m.a.PgngOrdr = order;
        for (int next : {0, 1}) {
            DrawPageCurl(dc, &m.a, next);
            const RECT r = GetPageCurlRect(&m.a, next);
            const bool leftHand = r.left == GetPageAreaLeft(&m.a);
            EXPECT_EQ(GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2), leftHand ? RGB(0, 0, 200) : RGB(200, 200, 0))
                << "order " << order << " next " << next;
        }
    }
    skin.hbmPageCurl[design] = kept;
    m.a.PgngOrdr = 0;
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
    DeleteObject(halves);
    ReleaseDC(nullptr, screen);
}

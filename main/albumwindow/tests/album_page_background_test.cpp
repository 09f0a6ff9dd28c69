// The open book's page background and page edges: the layers beside a spread, the key the
// background is built for, and what a real window draws.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_geometry.h"
#include "main/startup/globals.h"
#include "main/design/album_skin.h"
#include "main/albumprint/page_config_file.h"
#include "shared/album_profile/album_records.h"
#include "shared/testing/picture_bytes.h"
#include <vector>

using namespace abmwtest;

namespace {

// The window as the painter composes it, pixel by pixel.
struct Painted {
    HDC dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    explicit Painted(ABM_WND &a)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, GetDeskWidth(&a), GetDeskHeight(&a));
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bm);
        DrawAlbumWindow(dc, &a, nullptr);
    }
    ~Painted()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
};

bool Black(COLORREF c) { return c == RGB(0, 0, 0); }
bool Paper(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; }
bool Desk(COLORREF c) { return GetRValue(c) < 140 && GetGValue(c) < 120 && !Black(c); }

} // namespace

TEST(PageEdges, BackgroundKeyTakesThePageConfigurationSurfaceCaptureAndZoom)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ABM_VIEW view{};
    a.lpView = &view;
    a.nZoom = 125;
    a.AbmSfc = 3;
    DeleteFileW((shelf.Folder(0) + L"\\PageCfg").c_str());
    EXPECT_EQ(GetAbmBackgroundKey(&a), (3u << 16) | 125u);  // no page configuration: sum 0
    view.nLayoutCapture = 1;
    EXPECT_EQ(GetAbmBackgroundKey(&a), ((3u + 16u) << 16) | 125u);
    view.nLayoutCapture = 0;
    // The header sum weighs each byte, read signed, by its offset, in 16 bits.
    std::string header(8224, '\0');
    header[1] = char(0xFF);  // -1 x 1
    header[100] = 3;         // 3 x 100
    header[8000] = 10;       // 80000, beyond 16 bits
    const uint32_t sum = uint32_t(-1 + 300 + 80000) & 0xFFFF;
    const std::wstring cfg = shelf.Folder(0) + L"\\PageCfg";
    auto write = [&](size_t n) {
        HANDLE f = CreateFileW(cfg.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(f, header.data(), DWORD(n), &put, nullptr);
        CloseHandle(f);
    };
    write(header.size());
    EXPECT_EQ(GetAbmBackgroundKey(&a), ((sum + 3u) << 16) | 125u);
    write(100);  // a short header gives no sum
    EXPECT_EQ(GetAbmBackgroundKey(&a), (3u << 16) | 125u);
    a.lpView = nullptr;
}

// A page configuration's background picture lies on the page background the window builds
// (the key's look at the file tells the builder it is there); without the file the page
// shows its paper.
TEST(PageEdges, APageConfigurationsPictureLiesOnThePageBackground)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.nZoom = a.nPrevZoom = 100;
    const std::wstring cfg = shelf.Folder(0) + L"\\PageCfg";
    PAGE_CONFIG_FILE pc;
    ABM_FRAME whole{};
    SetSrect(&whole.rcFrame, 0, 0, 1000, 1000);
    std::vector<uint8_t> rec(kPageCfgRecordSize);
    FrameToFileRecord(rec.data(), &whole);
    pc.records.push_back(rec);
    pc.hdr.entry[0].crTransparent = -1;
    SetSrect(&pc.hdr.entry[0].rc, 0, 0, 1000, 1000);
    pc.images.push_back(testing_util::JpegBytes(40, 40, RGB(255, 0, 0)));
    ASSERT_EQ(WritePageConfigFile(cfg.c_str(), pc), 1);
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with the page configuration" : "without it");
        if (!withFile) {
            ASSERT_TRUE(DeleteFileW(cfg.c_str()));
        }
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        Pump(50);
        ABM_VIEW *v = GetAbmView(&a);
        ASSERT_FALSE(v->bFrontCover);
        ASSERT_TRUE(v->hPageBack);
        // The square picture fitted into the whole area lies around its middle.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, v->hPageBack);
        const COLORREF c = GetPixel(dc, GetPageAreaUnitWidth(&a) / 2, GetPageAreaUnitHeight(&a) / 2);
        SelectObject(dc, old);
        DeleteDC(dc);
        const bool red = GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        EXPECT_EQ(red, withFile) << std::hex << c;
        DestroyWindow(a.hWnd);
        Pump(20);
    }
}

// Spread 0 of four has three page edges on the right and none on the left, the second spread
// one on the left; a paint with nothing changed builds neither bitmap again, a new zoom or page
// surface builds both.
TEST(PageEdges, AWindowDrawsTheLayersAndRebuildsItsBackgroundOnlyForANewKey)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    a.nZoom = a.nPrevZoom = 100;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(50);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_FALSE(v->bFrontCover);
    ASSERT_EQ(a.nZoom, 100);
    const int L = GetPageAreaLeft(&a), R = GetPageAreaRight(&a), y = (GetPageAreaTop(&a) + GetPageAreaBottom(&a)) / 2;
    {
        Painted p(a);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Paper(p.at(R + 2 * i, y))) << i;
            EXPECT_TRUE(Black(p.at(R + 2 * i + 1, y))) << i;
        }
        EXPECT_TRUE(Desk(p.at(R + 6, y)));
        EXPECT_TRUE(Desk(p.at(L - 1, y)));
        EXPECT_TRUE(Desk(p.at(L - 2, y)));
    }
    const int builds = v->nBackBuilds;
    EXPECT_GE(builds, 1);
    { Painted again(a); }
    EXPECT_EQ(v->nBackBuilds, builds);

    SendMessageW(a.hWnd, WM_KEYDOWN, VK_NEXT, 0);  // the second spread
    Pump(50);
    ASSERT_EQ(GetCurPage(&a), 2);
    {
        Painted p(a);
        EXPECT_TRUE(Paper(p.at(L - 1, y)));
        EXPECT_TRUE(Black(p.at(L - 2, y)));
        EXPECT_TRUE(Desk(p.at(L - 3, y)));
        EXPECT_TRUE(Black(p.at(R + 3, y)));  // two spreads follow: two layers
        EXPECT_TRUE(Desk(p.at(R + 4, y)));
    }
    EXPECT_EQ(v->nBackBuilds, builds);  // turning the page keeps the background

    SetAbmZoom(&a, 80);
    Pump(50);
    { Painted p(a); }
    EXPECT_EQ(v->nBackBuilds, builds + 1);
    a.AbmSfc = 2;
    { Painted p(a); }
    EXPECT_EQ(v->nBackBuilds, builds + 2);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A frame drag keeps the spread without the dragged frame as a layer: the paint that makes it
// leaves the screen as it was, later paints draw the moved frame over the unchanged layer, and
// the layer goes with the paint after the drag.
TEST(PageEdges, AFrameDragPaintsOverAKeptLayer)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.nZoom = a.nPrevZoom = 100;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(50);
    ABM_VIEW *v = GetAbmView(&a);
    a.nFocus = 0;
    RedrawAlbumWindow(&a, nullptr);
    RECT r0 = GetFrameImageRect(&a, 0);
    const POINT mid = {(r0.left + r0.right) / 2, (r0.top + r0.bottom) / 2};
    HDC win = GetDC(a.hWnd);
    const COLORREF shown = GetPixel(win, mid.x, mid.y);
    ASSERT_FALSE(Paper(shown));  // the picture

    v->nDragState = 0x10001;
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_EQ(v->nDragState, 1);
    ASSERT_NE(v->hLayerDC, nullptr);
    EXPECT_EQ(GetPixel(win, mid.x, mid.y), shown);              // the screen is as it was
    EXPECT_TRUE(Paper(GetPixel(v->hLayerDC, mid.x, mid.y)));     // the layer lacks the frame
    RECT r1 = GetFrameImageRect(&a, 1);
    EXPECT_FALSE(Paper(GetPixel(v->hLayerDC, (r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2)));

    // The frame moves 60 per mille to the right: drawn there, the layer unchanged.
    a.lpFrame[0].rcFrame.left += 60;
    a.lpFrame[0].rcFrame.right += 60;
    SetFramePositions(&a);
    RedrawAlbumWindow(&a, nullptr);
    RECT moved = GetFrameImageRect(&a, 0);
    EXPECT_GT(moved.left, r0.left);
    EXPECT_TRUE(Paper(GetPixel(v->hLayerDC, r0.left + 2, mid.y)));
    const int dx = moved.left - r0.left;
    EXPECT_EQ(GetPixel(win, mid.x + dx, mid.y), shown);           // the picture has moved along
    EXPECT_TRUE(Paper(GetPixel(win, r0.left + 2, mid.y)));       // where it was, the page again

    v->nDragState = 0;
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_EQ(v->hLayerDC, nullptr);
    EXPECT_EQ(GetPixel(win, mid.x + dx, mid.y), shown);
    ReleaseDC(a.hWnd, win);
    DestroyWindow(a.hWnd);
    Pump(20);
}

namespace {

// A bitmap's pixels as 32-bit values, row 0 at the top.
std::vector<DWORD> Pixels(HBITMAP bm, SIZE *size)
{
    BITMAP b{};
    GetObjectW(bm, sizeof b, &b);
    *size = SIZE{b.bmWidth, b.bmHeight};
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), b.bmWidth, -b.bmHeight, 1, 32, BI_RGB};
    std::vector<DWORD> px(size_t(b.bmWidth) * size_t(b.bmHeight));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bm, 0, UINT(b.bmHeight), px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return px;
}

} // namespace

// The page background repeats the skin's surface tile over the pages with the gutter strip down
// their middle, and the edge strip repeats the gutter's first column: every pixel as the tile
// at that place gives it, up to the last row and column.
TEST(PageEdges, TheBackgroundIsTheSurfaceTiledWithTheGutter)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.nZoom = a.nPrevZoom = 125;  // a page size no whole number of tiles
    a.AbmSfc = 2;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(50);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v->hPageBack, nullptr);
    const ABM_SKIN &skin = GetAlbumSkin();
    ASSERT_NE(skin.hbmSurface[2], nullptr) << "the album skin is loaded";
    SIZE ps{}, ts{}, gs{}, es{};
    const std::vector<DWORD> page = Pixels(v->hPageBack, &ps), tile = Pixels(skin.hbmSurface[2], &ts),
                             gutter = Pixels(skin.hbmMountColumn[2], &gs), edge = Pixels(v->hEdgeStrip, &es);
    ASSERT_EQ(ps.cx, GetPageAreaWidth(&a));
    ASSERT_GT(ps.cx % ts.cx, 0);
    const int gx = (ps.cx - gs.cx) / 2;
    int wrong = 0;
    for (int y = 0; y < ps.cy; ++y)
        for (int x = 0; x < ps.cx; ++x) {
            const bool inGutter = x >= gx && x < gx + gs.cx;
            const DWORD want = inGutter ? gutter[size_t(y % gs.cy) * gs.cx + (x - gx)] : tile[size_t(y % ts.cy) * ts.cx + x % ts.cx];
            wrong += page[size_t(y) * ps.cx + x] != want;
        }
    EXPECT_EQ(wrong, 0);
    wrong = 0;
    for (int y = 0; y < es.cy; ++y) wrong += edge[size_t(y)] != gutter[size_t(y % gs.cy) * gs.cx];
    EXPECT_EQ(wrong, 0);
    DestroyWindow(a.hWnd);
    Pump(20);
}

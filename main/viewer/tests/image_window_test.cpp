// The image window for real: its zoom arithmetic, the opening zoom and fitting, one window per
// file, the painted pixels and margins, the caption, zoom steps and closing by album.
#include <gtest/gtest.h>
#include "viewer_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_paint.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include <cmath>

using namespace viewertest;

namespace {

// A record standing alone (no window) at a zoom, over a picture of w x h.
struct LoneRecord {
    IMG_WND rec{};
    LoneRecord(int zoom, int w, int h)
    {
        rec.nZoom = zoom;
        rec.pDib = CreateDib(w, h, 24, RGB(1, 2, 3));
    }
    ~LoneRecord() { FreePtr(&rec.pDib); }
};

TEST(ImgZoomArithmetic, ValuesRoundUpFromNineTenths)
{
    struct Case {
        int zoom, value, zoomed, unzoomed;
    } cases[] = {
        {33, 10, 4, 31},      // 3.3 + 0.9; 30.3 + 0.9
        {300, 10, 30, 4},     // 3.33 + 0.9
        {100, 7, 7, 7},
        {5, 1, 0, 20},        // 0.05 + 0.9; 20 + 0.9
        {250, 3, 8, 2},       // 7.5 + 0.9; 1.2 + 0.9
    };
    for (const Case &c : cases) {
        LoneRecord r(c.zoom, 1, 1);
        EXPECT_EQ(ZoomImageValue(&r.rec, c.value), c.zoomed) << c.zoom << " " << c.value;
        EXPECT_EQ(UnzoomImageValue(&r.rec, c.value), c.unzoomed) << c.zoom << " " << c.value;
    }
    LoneRecord one(5, 1, 1);
    const SIZE z = GetZoomedImageSize(&one.rec);
    EXPECT_EQ(z.cx, 1) << "never 0";
    EXPECT_EQ(z.cy, 1);
}

TEST(ImgZoomArithmetic, ZoomTextSwitchesToTimesFrom200)
{
    g.hInst = GetModuleHandleW(nullptr);
    struct Case {
        int zoom;
        const wchar_t *text;
    } cases[] = {
        {100, L"拡大率：100 ％"}, {199, L"拡大率：199 ％"}, {200, L"拡大率：2.0 倍"},
        {255, L"拡大率：2.6 倍"},  {1000, L"拡大率：10.1 倍"},
    };
    for (const Case &c : cases) {
        LoneRecord r(c.zoom, 1, 1);
        wchar_t text[64];
        GetZoomText(&r.rec, text, 64);
        EXPECT_STREQ(text, c.text) << c.zoom;
    }
}

class ImageWindow : public ::testing::Test, public ViewerFixture {};

// The largest multiple of 5 from 100 down at which the window for the zoomed picture fits.
int ExpectedOpeningZoom(int w, int h, bool imageOnly)
{
    const RECT wa = g.rcWork;
    const int fw = imageOnly ? 0 : 2 * GetSystemMetrics(SM_CXFRAME);
    const int fh = imageOnly ? 0 : 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    for (int z = 100; z >= 5; z -= 5) {
        const int zw = int(w * z / 100.0 + 0.9), zh = int(h * z / 100.0 + 0.9);
        if (zw + fw <= wa.right - wa.left && zh + fh <= wa.bottom - wa.top) return z;
        if (z < 6) return z;
    }
    return 5;
}

TEST_F(ImageWindow, OpensALargePictureAtTheLargestFittingStepAndCentred)
{
    const std::wstring big = Loose(L"big.jpg");
    const int w = (g.rcWork.right - g.rcWork.left) * 3, h = (g.rcWork.bottom - g.rcWork.top) * 2;
    ASSERT_TRUE(WritePicture(big, w, h, CORVELL_IMG_JPEG, Plain));
    IMG_WND *rec = Open(big);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->nZoom, ExpectedOpeningZoom(w, h, false));
    EXPECT_EQ(rec->nZoom % 5, 0);
    EXPECT_LT(rec->nZoom, 100);
    // The whole zoomed picture is in the window, which lies centred in the work area.
    const SIZE z = GetZoomedImageSize(rec);
    RECT wr, cr;
    GetWindowRect(rec->hWnd, &wr);
    GetClientRect(rec->hWnd, &cr);
    EXPECT_EQ(rec->nHScrollMax, 0);
    EXPECT_EQ(rec->nVScrollMax, 0);
    // No scroll bar is left over the picture's right and bottom edges.
    EXPECT_EQ(GetWindowLongW(rec->hWnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    EXPECT_GE(cr.right, z.cx);
    EXPECT_GE(cr.bottom, z.cy);
    const int centreX = (g.rcWork.left + g.rcWork.right) / 2, centreY = (g.rcWork.top + g.rcWork.bottom) / 2;
    EXPECT_LE(std::abs((wr.left + wr.right) / 2 - centreX), 1);
    EXPECT_LE(std::abs((wr.top + wr.bottom) / 2 - centreY), 1);
    EXPECT_GE(z.cx, 1);
    EXPECT_EQ(rec->nFileType, 10u) << "a plain JPEG";
}

TEST_F(ImageWindow, ThePictureOfTheSamePathOpensOnceAndSwitchesItsMode)
{
    const std::wstring file = Loose(L"one.bmp");
    ASSERT_TRUE(WritePicture(file, 100, 60, CORVELL_IMG_BMP, Halves));
    g.set.ImgWndType = 1;
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND first = rec->hWnd;
    EXPECT_TRUE(rec->bImageOnly);
    EXPECT_TRUE(GetWindowLongPtrW(first, GWL_STYLE) & WS_POPUP);
    g.set.ImgWndType = 0;
    ASSERT_TRUE(OpenImageWindow(nullptr, file.c_str(), -1, 0, 0, 0));
    EXPECT_EQ(GetImgWndCount(), 1) << "no second window";
    rec = Rec(first);
    ASSERT_TRUE(rec);
    EXPECT_FALSE(rec->bImageOnly) << "switched to the ordinary window";
    EXPECT_FALSE(GetWindowLongPtrW(first, GWL_STYLE) & WS_POPUP);
}

TEST_F(ImageWindow, ASmallPictureIsDrawnTopLeftWithWhiteMargins)
{
    const std::wstring file = Loose(L"small.bmp");
    ASSERT_TRUE(WritePicture(file, 100, 60, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->nZoom, 100);
    // A client larger than the picture (the window keeps its least size of 128).
    SetWindowPos(rec->hWnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    rec = Rec(rec->hWnd);
    rec->nZoom = 100;
    SIZE c{};
    const std::vector<COLORREF> px = Paint(rec, &c);
    ASSERT_GT(c.cx, 100);
    ASSERT_GT(c.cy, 60);
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(c.cx) + size_t(x)]; };
    EXPECT_EQ(at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(at(90, 50), RGB(0, 0, 255));
    EXPECT_EQ(at(100, 10), RGB(255, 255, 255)) << "right of the picture";
    EXPECT_EQ(at(10, 60), RGB(255, 255, 255)) << "below the picture";
    EXPECT_EQ(at(c.cx - 1, c.cy - 1), RGB(255, 255, 255));
}

TEST_F(ImageWindow, TheCaptionNamesTheFileOrSaysTheChangedPictureIsInMemory)
{
    const std::wstring file = Loose(L"caption.bmp");
    ASSERT_TRUE(WritePicture(file, 100, 60, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    RedrawImageWindow(rec, 1);
    wchar_t longPath[MAX_PATH];
    ASSERT_TRUE(GetLongPath(file.c_str(), longPath));
    const std::wstring title = Title(rec->hWnd);
    EXPECT_EQ(title.rfind(longPath, 0), 0u) << "a file outside the bookshelf by its full path: " << title.size();
    EXPECT_NE(title.find(L"100×60 pixels, 16777216 色"), std::wstring::npos);
    wchar_t zoom[64];
    GetZoomText(rec, zoom, 64);
    EXPECT_NE(title.find(zoom), std::wstring::npos);

    // After an edit the caption names no file and says the picture is in memory.
    rec->pUndoDib = GetPtrCopy(rec->pDib);
    RedrawImageWindow(rec, 1);
    const std::wstring changed = Title(rec->hWnd);
    EXPECT_EQ(changed.rfind(L"【", 0), 0u) << testing::PrintToString(changed);
    EXPECT_NE(changed.find(L"on Memory】"), std::wstring::npos);
    // A picture whose file is gone has no name to show.
    const std::wstring kept = file + L".kept";
    ASSERT_TRUE(MoveFileW(file.c_str(), kept.c_str()));
    RedrawImageWindow(rec, 1);
    EXPECT_EQ(Title(rec->hWnd).rfind(L"【", 0), 0u) << "no name";
    MoveFileW(kept.c_str(), file.c_str());
    FreePtr(&rec->pUndoDib);
}

TEST_F(ImageWindow, ZoomStepsRoundAndStopAtTheEnds)
{
    const std::wstring file = Loose(L"zoom.bmp");
    ASSERT_TRUE(WritePicture(file, 200, 120, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    RECT cr;
    GetClientRect(hwnd, &cr);
    const POINT centre{cr.right / 2, cr.bottom / 2};
    ZoomImageWindow(rec, centre, IMG_ZOOM_IN, 20, 0);
    EXPECT_EQ(Rec(hwnd)->nZoom, 120);
    ZoomImageWindow(Rec(hwnd), centre, IMG_ZOOM_OUT, 20, 0);
    EXPECT_EQ(Rec(hwnd)->nZoom, 96);
    for (int i = 0; i < 40; ++i) ZoomImageWindow(Rec(hwnd), centre, IMG_ZOOM_OUT, 20, 0);
    EXPECT_EQ(Rec(hwnd)->nZoom, 5);
    ZoomImageWindow(Rec(hwnd), centre, IMG_ZOOM_SET, 200000, 0);
    EXPECT_EQ(Rec(hwnd)->nZoom, 100000);
}

TEST_F(ImageWindow, ZoomingAtTheCentreKeepsThePicturePointThere)
{
    const std::wstring file = Loose(L"anchor.bmp");
    ASSERT_TRUE(WritePicture(file, 400, 300, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    SetWindowPos(hwnd, nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER);
    rec = Rec(hwnd);
    RECT cr;
    GetClientRect(hwnd, &cr);
    const POINT centre{cr.right / 2, cr.bottom / 2};
    ZoomImageWindow(rec, centre, IMG_ZOOM_SET, 100, 0);
    {
        // The bars that came with the zoom narrow the client; the ranges reach the picture's edges.
        RECT now;
        GetClientRect(hwnd, &now);
        EXPECT_EQ(rec->nHScrollMax, 400 - now.right);
        EXPECT_EQ(rec->nVScrollMax, 300 - now.bottom);
    }
    rec->nHScrollPos = rec->nHScrollMax / 2;
    rec->nVScrollPos = rec->nVScrollMax / 2;
    const double before = double(centre.x + rec->nHScrollPos) / 400;
    ZoomImageWindow(rec, centre, IMG_ZOOM_IN, 50, 0);
    rec = Rec(hwnd);
    ASSERT_EQ(rec->nZoom, 150);
    const SIZE z = GetZoomedImageSize(rec);
    EXPECT_NEAR(double(centre.x + rec->nHScrollPos) / z.cx, before, 1.0 / z.cx);
    GetClientRect(hwnd, &cr);  // narrower now by the bars
    EXPECT_EQ(rec->nHScrollMax, z.cx - cr.right);
    EXPECT_EQ(rec->nVScrollMax, z.cy - cr.bottom);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    // Zooming near the left end stops at position 0.
    rec->nHScrollPos = 0;
    ZoomImageWindow(rec, POINT{0, 0}, IMG_ZOOM_OUT, 10, 0);
    EXPECT_EQ(Rec(hwnd)->nHScrollPos, 0);
}

TEST_F(ImageWindow, AHugePictureFitsAtFivePercentNeverLess)
{
    const std::wstring file = Loose(L"huge.bmp");
    ASSERT_TRUE(WritePicture(file, 200, 120, CORVELL_IMG_BMP, Plain));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    // A picture much larger than the screen: a header is all the fitting reads.
    void *huge = AllocPtr(sizeof(BITMAPINFOHEADER));
    ASSERT_TRUE(huge);
    *static_cast<BITMAPINFOHEADER *>(huge) = {sizeof(BITMAPINFOHEADER), 200000, 120000, 1, 24, BI_RGB};
    std::swap(rec->pDib, huge);
    EXPECT_EQ(GetFitZoom(rec), IMG_ZOOM_MIN);
    std::swap(rec->pDib, huge);
    FreePtr(&huge);
}

TEST_F(ImageWindow, ClosingTheWindowsOfAnAlbumRangeTakesEitherOrderAndClamps)
{
    MakeAlbums(4, {L"a.bmp"});
    for (int i = 0; i < 4; ++i) {
        const std::wstring f = AlbumFolder(i) + L"\\p.bmp";
        ASSERT_TRUE(WritePicture(f, 40, 30, CORVELL_IMG_BMP, Plain));
        if (i > 0) lstrcpynW(Album(i).lpFrame[0].szFile, L"p.bmp", MAX_PATH);
        ASSERT_TRUE(Open(f, i, 0)) << i;
    }
    ASSERT_EQ(GetImgWndCount(), 4);
    CloseImageWindowsOfAlbums(5, 2);
    ASSERT_EQ(GetImgWndCount(), 2);
    EXPECT_EQ(GetImgWnd(0)->nAbm, 0);
    EXPECT_EQ(GetImgWnd(1)->nAbm, 1);
    EXPECT_EQ(FindImageWindowHandle(nullptr), nullptr);
    DestroyAllImageWindows();
    EXPECT_EQ(GetImgWndCount(), 0);
    EXPECT_EQ(FindImageWindowHandle(GetDesktopWindow()), nullptr) << "no image windows";
}

} // namespace

// An animated picture whose file is deleted while its window shows it: the window closes. The
// window of another animation, whose file stays, stays open.
TEST_F(ImageWindow, AnAnimationWhoseFileIsGoneClosesItsWindow)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    const std::wstring fixture = std::wstring(dir) + L"\\corvell_pictures\\anim.gif";
    const std::wstring gone = Loose(L"gone.gif"), stays = Loose(L"stays.gif");
    ASSERT_TRUE(CopyFileW(fixture.c_str(), gone.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(fixture.c_str(), stays.c_str(), FALSE));
    IMG_WND *a = Open(gone);
    ASSERT_TRUE(a);
    const HWND goneWnd = a->hWnd;
    ASSERT_TRUE(a->bAnimation);
    IMG_WND *b = Open(stays);
    ASSERT_TRUE(b);
    const HWND staysWnd = b->hWnd;
    ASSERT_TRUE(DeleteFileW(gone.c_str())) << GetLastError();
    for (DWORD end = GetTickCount() + 3000; IsWindow(goneWnd) && GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    }
    EXPECT_FALSE(IsWindow(goneWnd));
    EXPECT_TRUE(IsWindow(staysWnd));
}

// An album frame's animation drawn for the animation thread carries the shooting-date stamp
// as a still frame does.
TEST_F(ImageWindow, AnAnimatedFrameDrawnForTheThreadCarriesTheDateStamp)
{
    // The fixtures lie beside the test program (a file dialog of an earlier test may have
    // moved the current folder).
    wchar_t dir[MAX_PATH];
    GetModuleFileNameW(nullptr, dir, MAX_PATH);
    *wcsrchr(dir, L'\\') = 0;
    MakeAlbums(1, {L"anim.gif"});
    const std::wstring picture = AlbumFolder(0) + L"\\anim.gif", xml = AlbumFolder(0) + L"\\anim.XML";
    ASSERT_TRUE(CopyFileW((std::wstring(dir) + L"\\corvell_pictures\\anim.gif").c_str(), picture.c_str(), FALSE));
    ASSERT_TRUE(KXPhotoInfSetJacic(xml.c_str(), L"工事", L"施工状況写真", L"", L"", L"", L"題", L"", L"", L"20200714",
                                   L"", L"", 32, 32));
    const int keptDsp = g.set.DspDate, keptFormat = g.set.DateFormat;
    g.set.DateFormat = 3;
    IMG_WND *rec = Open(picture, 0, 0);
    ASSERT_TRUE(rec);
    ASSERT_TRUE(rec->bAnimation);
    const HWND hwnd = rec->hWnd;
    rec->nZoom = 5000;  // 400 x 300: room for the stamp
    FitImageWindowSize(rec, GetZoomedImageSize(rec), 0);
    RECT rc;
    GetClientRect(hwnd, &rc);
    ASSERT_GE(rc.right, 200);
    auto draw = [&](int dsp) {
        g.set.DspDate = dsp;
        ImgWndPause pause;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        ResetJpegAnimationCount(Rec(hwnd)->pDib, 1);
        IMG_ANIM_FRAME strip{};
        PaintImageWindow(mem, Rec(hwnd), 0, 0, &strip);
        FreePtr(&strip.pDib);
        std::vector<COLORREF> px;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) px.push_back(GetPixel(mem, x, y));
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        return px;
    };
    const auto plain = draw(0), stamped = draw(1);
    g.set.DspDate = keptDsp;
    g.set.DateFormat = keptFormat;
    int orange = 0;
    for (size_t i = 0; i < stamped.size(); ++i)
        if (stamped[i] != plain[i] && GetRValue(stamped[i]) > 200 && GetBValue(stamped[i]) < 90) ++orange;
    EXPECT_GT(orange, 20) << "the date is written in orange";
    DestroyWindow(hwnd);
}

// An animation frame drawn for the animation thread is left out while the smooth redraw after
// a scroll is pending, and drawn again once that redraw has run.
TEST_F(ImageWindow, AnAnimationFrameWaitsForTheSmoothRedrawAfterAScroll)
{
    wchar_t dir[MAX_PATH];
    GetModuleFileNameW(nullptr, dir, MAX_PATH);
    *wcsrchr(dir, L'\\') = 0;
    const std::wstring picture = Loose(L"scrolled.gif");
    ASSERT_TRUE(CopyFileW((std::wstring(dir) + L"\\corvell_pictures\\anim.gif").c_str(), picture.c_str(), FALSE));
    IMG_WND *rec = Open(picture);
    ASSERT_TRUE(rec);
    ASSERT_TRUE(rec->bAnimation);
    const HWND hwnd = rec->hWnd;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const SIZE z = GetZoomedImageSize(rec);
    const int w = std::min<int>(rc.right, z.cx), h = std::min<int>(rc.bottom, z.cy);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The share of the picture's visible part left in the marker colour.
    auto untouched = [&]() {
        ImgWndPause pause;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        RECT all{0, 0, w, h};
        FillRect(mem, &all, magenta);
        DeleteObject(magenta);
        ResetJpegAnimationCount(Rec(hwnd)->pDib, 1);
        IMG_ANIM_FRAME strip{};
        PaintImageWindow(mem, Rec(hwnd), 0, 0, &strip);
        FreePtr(&strip.pDib);
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += GetPixel(mem, x, y) == RGB(255, 0, 255);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        return double(n) / (w * h);
    };
    SendMessageW(hwnd, WM_HSCROLL, SB_LINEDOWN, 0);
    ASSERT_NE(Rec(hwnd)->nRedrawTimer, 0);
    EXPECT_EQ(untouched(), 1.0) << "no frame while the smooth redraw is pending";
    for (DWORD end = GetTickCount() + 3000; Rec(hwnd)->nRedrawTimer && GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    }
    ASSERT_EQ(Rec(hwnd)->nRedrawTimer, 0);
    EXPECT_LT(untouched(), 0.5) << "the frame is drawn once the redraw has run";
    DestroyWindow(hwnd);
}

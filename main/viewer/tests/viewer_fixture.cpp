/*
 * Sets up the globals that image windows read, fills an album array with test frames and turns
 * painted windows into plain pixel values. The fixture comes first, then MakeAlbums, which points
 * g.lpAbm at the fixture's own vector; Open gives the record of the new window and Paint draws
 * that record off screen. Because the globals refer to the fixture's albums, its destructor closes
 * the windows first, then frees the frames and clears the globals.
 */
#include "viewer_fixture.h"
#include "main/startup/globals.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/screens.h"

namespace viewertest {

void *MakeDib(int w, int h, COLORREF (*pixel)(int, int))
{
    void *dib = CreateDib(w, h, 24, RGB(0, 0, 0));
    if (!dib) return nullptr;
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    auto *bits = reinterpret_cast<uint8_t *>(bih + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pixel(x, y);
            // Rows are stored bottom up, so y = 0 lands in the last row, and each pixel is blue,
            // green, red.
            uint8_t *p = bits + size_t(h - 1 - y) * stride + size_t(x) * 3;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return dib;
}

COLORREF DibPixel(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    const int rows = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // A negative biHeight marks a top-down picture, whose row 0 is the top one; otherwise, with
    // 100 rows, y = 0 is row 99.
    const int row = h->biHeight < 0 ? y : rows - 1 - y;
    const size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    // Whole bytes per pixel and no colour table are assumed, which suits 24-bit and 32-bit
    // pictures; x and y must lie inside.
    const uint8_t *p = reinterpret_cast<const uint8_t *>(h) + h->biSize + size_t(row) * stride + size_t(x) * (h->biBitCount / 8);
    return RGB(p[2], p[1], p[0]);
}

bool WritePicture(const std::wstring &path, int w, int h, int kind, COLORREF (*pixel)(int, int))
{
    void *dib = MakeDib(w, h, pixel);
    const BOOL ok = dib && SaveImage(path.c_str(), dib, kind, 90, -1, 1);
    FreePtr(&dib);
    return ok != 0;
}

// The edge is fixed at x = 50, so the halves are equal only in a picture 100 pixels wide.
COLORREF Halves(int x, int) { return x < 50 ? RGB(255, 0, 0) : RGB(0, 0, 255); }
COLORREF Plain(int, int) { return RGB(0, 160, 0); }

ViewerFixture::ViewerFixture()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy(g.szClsGazo, L"C00VIEWER_gazo");
    g.nDpi = 96;
    g.bViewer = 0;
    g.bDataWritable = 1;
    g.hwndMain = nullptr;
    g.set.MoveToCenter = 1;
    g.set.CntrScrn = 1;
    g.set.AdjustImg = 1;
    g.set.ImageSnd = 0;
    g.set.ImgWndType = 0;
    g.set.kptool = 0;
    g.set.JpegQuality = 0;
    for (auto &k : g.set.Kanren) k[0] = 0;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    wcscpy(g.bks.szDataDir, data.path.c_str());
    wcscpy(g.szTempDir, temp.path.c_str());
}

ViewerFixture::~ViewerFixture()
{
    DestroyAllImageWindows();
    for (auto &a : abm_) {
        // ABM_THUMB_IN_FILE is a marker, not memory, so it must not reach FreePtr.
        for (int k = 0; a.lpFrame && k < a.nNum; ++k)
            if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
        FreePtr(&a.lpFrame);
        FreePtr(&a.lpUnclaimed);
    }
    g.lpAbm = nullptr;
    g.nAbm = 0;
    g.bks.szDataDir[0] = 0;
}

std::wstring ViewerFixture::AlbumFolder(int i) const { return data.path + L"\\" + std::to_wstring(i); }

void ViewerFixture::MakeAlbums(int nAlbums, const std::vector<std::wstring> &pictures)
{
    abm_.assign(size_t(nAlbums), ABM_WND{});
    // The pointer is into the vector's storage, so it is taken after assign, and abm_ must not
    // grow while it is in use.
    g.lpAbm = abm_.data();
    g.nAbm = nAlbums;
    for (int i = 0; i < nAlbums; ++i) {
        CreateDirectoryW(AlbumFolder(i).c_str(), nullptr);
        ABM_WND &a = abm_[size_t(i)];
        wsprintfW(a.szName, L"アルバム %d", i + 1);
        a.nZoom = a.nPrevZoom = 100;
        a.nSelect = -1;
        a.nThumbCx = 160;
        a.nThumbCy = 120;
        const int n = i == 0 ? int(pictures.size()) : 1;
        a.nNum = n;
        a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * size_t(n)));
        for (int k = 0; k < n; ++k) {
            ABM_FRAME &f = a.lpFrame[k];
            // Two frames share a page number: frames 0 and 1 get 0, frames 2 and 3 get 2. Odd
            // frames lie 500 further right.
            f.nPage = uint16_t(k / 2 * 2);
            SetSrect(&f.rcFrame, 100 + (k % 2) * 500, 100, 400 + (k % 2) * 500, 400);
            if (i == 0 && !pictures[size_t(k)].empty()) {
                lstrcpynW(f.szFile, pictures[size_t(k)].c_str(), MAX_PATH);
                f.nKind = 1;
            }
        }
    }
}

IMG_WND *ViewerFixture::Open(const std::wstring &path, int nAbm, int nFrame)
{
    HWND before = GetForegroundWindow();
    (void)before;
    if (!OpenImageWindow(nullptr, path.c_str(), nAbm, nFrame, 0, 0)) return nullptr;
    IMG_WND *rec = FindImgWndByFile(path.c_str(), false);
    return rec;
}

IMG_WND *ViewerFixture::Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

std::vector<COLORREF> ViewerFixture::Paint(IMG_WND *rec, SIZE *client)
{
    RECT rc;
    GetClientRect(rec->hWnd, &rc);
    if (client) *client = {rc.right, rc.bottom};
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // The negative height makes the rows run top down, so pixel (x, y) ends up at y * width + x in
    // the result.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), rc.right, -rc.bottom, 1, 32, BI_RGB};
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    PatBlt(mem, 0, 0, rc.right, rc.bottom, BLACKNESS);
    PaintImageWindow(mem, rec, 0, 0, nullptr);
    // GDI may batch its drawing; it must be finished before the bits are read directly.
    GdiFlush();
    std::vector<COLORREF> out(size_t(rc.right) * size_t(rc.bottom));
    const auto *p = static_cast<const uint32_t *>(bits);
    // The bitmap keeps red in bits 16 to 23, COLORREF in the lowest byte: 0x00FF0000 becomes
    // 0x000000FF.
    for (size_t i = 0; i < out.size(); ++i) out[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

std::wstring ViewerFixture::Title(HWND hwnd)
{
    wchar_t t[1024] = L"";
    GetWindowTextW(hwnd, t, 1024);
    return t;
}

void Pump(int ms) { orvtest::PumpFor(ms); }

} // namespace viewertest

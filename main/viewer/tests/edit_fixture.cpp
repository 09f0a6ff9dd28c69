#include "edit_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_effects.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

namespace viewertest {

EditFixture::EditFixture()
{
    profile = data.path + L"\\BKSPROF.DAT";
    lstrcpynW(g.szBksProf, profile.c_str(), MAX_PATH);
    // The windows keep the zoom they are given when they are sized, so that the tests' client
    // points are picture pixels.
    g.set.AdjustImg = 0;
    // Previews a few milliseconds after the last change keep the tests quick.
    g_nEffectPreviewMs = 30;
    g_nItemPreviewMs = 30;
}

EditFixture::~EditFixture()
{
    // The windows close without asking about the edits a test left in them.
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (IMG_WND *rec = GetImgWnd(i)) {
            FreePtr(&rec->pUndoDib);
            ClearComposedItems(rec, 1);
        }
    g.szBksProf[0] = 0;
    g_nEffectPreviewMs = 1000;
    g_nItemPreviewMs = 500;
}

IMG_WND *EditFixture::OpenPicture(const wchar_t *name, int w, int h, COLORREF (*pixel)(int, int), int kind)
{
    const std::wstring path = Loose(name);
    if (!WritePicture(path, w, h, kind, pixel)) return nullptr;
    IMG_WND *rec = Open(path);
    hwnd = rec ? rec->hWnd : nullptr;
    if (!rec) return nullptr;
    if (rec->nZoom != 100) ZoomImageWindow(rec, POINT{0, 0}, IMG_ZOOM_SET, 100, 0);
    PumpUntil([] { return false; }, 50);
    return Again();
}

bool PumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    const DWORD end = GetTickCount() + DWORD(timeoutMs);
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (done()) return true;
        if (LONG(end - GetTickCount()) <= 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PostMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys)
{
    PostMessageW(hwnd, msg, keys, MAKELPARAM(x, y));
}

void Scroll(HWND dlg, int bar, int code, int pos, UINT msg)
{
    SendMessageW(dlg, msg, MAKEWPARAM(code, pos), LPARAM(GetDlgItem(dlg, bar)));
}

void Click(HWND dlg, int id) { SendMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

COLORREF PixelOf(const void *dib, int x, int y)
{
    void *full = dib ? ChangeDibFormat(dib, 24) : nullptr;
    if (!full) return 0;
    const COLORREF c = DibPixel(full, x, y);
    FreePtr(&full);
    return c;
}

SIZE SizeOf(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    return {w, h};
}

Shot ClientShot(HWND hwnd)
{
    UpdateWindow(hwnd);
    Shot s;
    RECT rc;
    GetClientRect(hwnd, &rc);
    s.w = rc.right;
    s.h = rc.bottom;
    HDC dc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), s.w, -s.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, s.w, s.h, dc, 0, 0, SRCCOPY);
    GdiFlush();
    s.px.resize(size_t(s.w) * s.h);
    const auto *p = static_cast<const uint32_t *>(bits);
    for (size_t i = 0; i < s.px.size(); ++i) s.px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(hwnd, dc);
    return s;
}

COLORREF Grey100(int, int) { return RGB(100, 100, 100); }
COLORREF LeftRedRightBlue(int x, int) { return x < 20 ? RGB(255, 0, 0) : RGB(0, 0, 255); }
COLORREF Quadrants(int x, int y)
{
    if (y < 50) return x < 50 ? RGB(255, 0, 0) : RGB(0, 255, 0);
    return x < 50 ? RGB(0, 0, 255) : RGB(255, 255, 255);
}

} // namespace viewertest

// Divider pictures: the title centred on a plain page-coloured card.
#include "main/photoinfo/divider_image.h"
#include "main/albumcommands/insert_file.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240;

bool DrawDivider(const wchar_t *text, const wchar_t *path)
{
    BITMAPINFOHEADER bih = {sizeof bih, kWidth, kHeight, 1, 24, BI_RGB};
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO *>(&bih), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bmp) {
        if (bmp) DeleteObject(bmp);
        if (dc) DeleteDC(dc);
        return false;
    }
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    RECT rc = {0, 0, kWidth, kHeight};
    HBRUSH card = CreateSolidBrush(RGB(250, 246, 232));
    FillRect(dc, &rc, card);
    DeleteObject(card);
    RECT edge = {8, 8, kWidth - 8, kHeight - 8};
    FrameRect(dc, &edge, HBRUSH(GetStockObject(GRAY_BRUSH)));
    LOGFONTW lf = {};
    GetDefFont(&lf, -28);
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(40, 40, 40));
    RECT inner = {20, 20, kWidth - 20, kHeight - 20};
    RECT measure = inner;
    DrawTextW(dc, text, -1, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    int h = measure.bottom - measure.top;
    if (h < inner.bottom - inner.top) inner.top += (inner.bottom - inner.top - h) / 2;
    DrawTextW(dc, text, -1, &inner, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    GdiFlush();
    size_t stride = (size_t(kWidth) * 3 + 3) / 4 * 4;
    // SaveDib takes the block's length from the allocator: the DIB must be one of its blocks.
    void *dib = AllocPtr(sizeof bih + stride * kHeight);
    bih.biSizeImage = DWORD(stride * kHeight);
    if (dib) {
        memcpy(dib, &bih, sizeof bih);
        memcpy(static_cast<uint8_t *>(dib) + sizeof bih, bits, stride * kHeight);
    }
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
    const bool ok = dib && SaveDib(path, dib) != 0;
    if (dib) FreePtr(&dib);
    return ok;
}

} // namespace

int InsertDividerImage(HWND hwndAbm, ABM_WND *abm_w, int nFrame, const wchar_t *text)
{
    if (!abm_w || !text) return 0;
    wchar_t path[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, path)) return 0;
    ChangeFileExtension(path, L"bmp");
    int ok = DrawDivider(text, path) ? InsertFileToFrame(hwndAbm, path, abm_w, nFrame, 0, 0, 0) : 0;
    DeleteFileW(path);
    return ok;
}

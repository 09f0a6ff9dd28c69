// Temporary bodies until subsystem 22 lands (PENDING.md): the album keeps its built-in cover
// number, there is no catalogue, and the catalogue windows only draw their previews and record
// the clicked cell.
#include "main/design/cover_catalog.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

int ResetAlbumCover(ABM_WND *abm_w, int nCover)
{
    if (!abm_w || nCover < 0 || nCover >= BUILTIN_COVER_COUNT) return 0;
    abm_w->nCover = nCover;
    return 1;
}

int SetAlbumCoverFromCatalog(ABM_WND *, const wchar_t *) { return 0; }

int ListCatalogCovers(wchar_t (**ppNames)[MAX_PATH], int *pnCount)
{
    if (ppNames) *ppNames = nullptr;
    if (pnCount) *pnCount = 0;
    return 0;
}

void *ComposeCatalogCover(const wchar_t *, int) { return nullptr; }

void *ComposeBuiltinCoverImage(int nCover)
{
    static const COLORREF kColours[BUILTIN_COVER_COUNT] = {RGB(120, 40, 40), RGB(40, 80, 140), RGB(40, 110, 60),
                                                           RGB(120, 90, 30), RGB(80, 50, 110), RGB(70, 70, 70)};
    if (nCover < 0 || nCover >= BUILTIN_COVER_COUNT) return nullptr;
    return CreateDib(64, 48, 24, kColours[nCover]);
}

int BookCoverListDialog(HWND) { return 0; }

LRESULT CALLBACK CoverCatalogWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK CoverCatalogCellWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    COVER_CATALOG *cat = reinterpret_cast<COVER_CATALOG *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const int cell = GetDlgCtrlID(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(lp)->lpCreateParams));
        break;
    case WM_LBUTTONDOWN:
        if (cat) {
            cat->nSelected = cell;
            InvalidateRect(GetParent(hwnd), nullptr, TRUE);
            for (int i = 0; i < cat->nCell; ++i)
                if (cat->lpCell[i].hWnd) InvalidateRect(cat->lpCell[i].hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        if (cat && cell >= 0 && cell < cat->nCell && cat->lpCell[cell].lpPreview) {
            const BITMAPINFOHEADER *bi = static_cast<const BITMAPINFOHEADER *>(cat->lpCell[cell].lpPreview);
            int w = bi->biWidth, h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
            const BYTE *bits = reinterpret_cast<const BYTE *>(bi) + bi->biSize + bi->biClrUsed * sizeof(RGBQUAD);
            StretchDIBits(dc, (rc.right - w) / 2, (rc.bottom - h) / 2, w, h, 0, 0, w, h, bits,
                          reinterpret_cast<const BITMAPINFO *>(bi), DIB_RGB_COLORS, SRCCOPY);
        }
        if (cat && cat->nSelected == cell) {
            HBRUSH b = CreateSolidBrush(RGB(0, 90, 220));
            FrameRect(dc, &rc, b);
            InflateRect(&rc, -1, -1);
            FrameRect(dc, &rc, b);
            DeleteObject(b);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RefreshBookmarks(ABM_WND *) {}

void *ComposeMountDesignImage(int nDesign)
{
    static const COLORREF kSurfaces[8] = {RGB(250, 248, 240), RGB(236, 228, 210), RGB(222, 232, 242), RGB(40, 40, 40),
                                          RGB(232, 242, 226), RGB(246, 230, 232), RGB(200, 200, 200), RGB(60, 70, 90)};
    if (nDesign < 0 || nDesign >= 8) return nullptr;
    return CreateDib(160, 120, 24, kSurfaces[nDesign]);
}

// Finding and loading the wizard's design pack, and drawing the frame from its pictures.
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/design/design_packs.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// Loads the wizard's pictures from the design pack and paints the frame with them. The pictures
// are packed DIBs held in lpKjWiz, and they load only once its hResModule is set. Drawing goes
// through Blit, which takes top-left coordinates whichever way the rows are stored and skips a
// missing picture. The cork and the note box are cut into nine parts: corners drawn once, edges
// and middle repeated to fill the rectangle.
const BITMAPINFOHEADER *Header(const void *dib) { return (const BITMAPINFOHEADER *)dib; }

const void *Bits(const void *dib)
{
    const BITMAPINFOHEADER *h = Header(dib);
    // With biClrUsed 0, a picture of up to 8 bits has a full colour table. For 8 bits that is 256
    // entries of 4 bytes, so after a 40-byte header the pixels start at byte 1064.
    DWORD colours = h->biClrUsed ? h->biClrUsed : h->biBitCount <= 8 ? 1u << h->biBitCount : 0;
    // The three masks follow only the plain 40-byte header; longer headers hold them inside
    // biSize. They are 4 bytes each, like RGBQUAD, so both counts share one factor.
    DWORD masks = h->biCompression == BI_BITFIELDS && h->biSize == sizeof(BITMAPINFOHEADER) ? 3 : 0;
    return (const BYTE *)dib + h->biSize + (colours + masks) * sizeof(RGBQUAD);
}

// Part of a picture (source rectangle from its top-left) stretched into a destination.
void Blit(HDC dc, const void *dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    if (!dib || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const BITMAPINFOHEADER *h = Header(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // In a bottom-up picture 100 rows high, a part 20 high at sy 10 starts at row 100 - 10 - 20 =
    // 70.
    int ySrc = h->biHeight < 0 ? sy : height - sy - sh;  // bottom-up pictures count rows from below
    // This mode drops or repeats pixels and does not blend them, which keeps the key colour exact
    // for DrawWizIcon.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, dx, dy, dw, dh, sx, ySrc, sw, sh, Bits(dib), (const BITMAPINFO *)dib, DIB_RGB_COLORS, SRCCOPY);
}

// Gives 0 for a missing picture, which the size checks of the drawing functions rely on.
int Width(const void *dib)
{
    int w = 0, h = 0;
    return dib && GetDibSize(dib, &w, &h) ? w : 0;
}

int Height(const void *dib)
{
    int w = 0, h = 0;
    return dib && GetDibSize(dib, &w, &h) ? h : 0;
}

}  // namespace

int GetKjWizResourceFile(wchar_t *path) { return ResolveDesignFile(DESIGN_KJWIZARD, path) ? 1 : 0; }

HMODULE LoadKjWizResource() { return LoadDesignPack(DESIGN_KJWIZARD); }

void *LoadKjWizPicture(const wchar_t *name)
{
    return lpKjWiz && lpKjWiz->hResModule ? GetDibFromRawDataRes(lpKjWiz->hResModule, name) : nullptr;
}

void LoadKjWizFramePictures()
{
    KJWIZ_STATE *s = lpKjWiz;
    // Lets the function run again without losing the old pictures' memory. It also drops the page
    // picture, which is not loaded again here, so SetWizPagePicture has to follow where a page
    // needs one.
    FreeKjWizFramePictures();
    s->pCorkDib = LoadKjWizPicture(L"WIZCORK");
    GetDibSize(s->pCorkDib, &s->nCorkWidth, &s->nCorkHeight);
    s->pAreaDib = LoadKjWizPicture(L"WIZAREABMP");
    GetDibSize(s->pAreaDib, &s->nAreaWidth, &s->nAreaHeight);
    s->pCloseDib = LoadKjWizPicture(L"WIZBTNS");
    s->pBackDib = LoadKjWizPicture(L"WIZPRVBTN");
    s->pNextDib = LoadKjWizPicture(L"WIZNXTBTN");
    s->pCorinsDib = LoadKjWizPicture(L"KJCORINS");
    s->pTecrisDib = LoadKjWizPicture(L"KJTECRIS");
}

void FreeKjWizFramePictures()
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s) return;
    for (void **p : {&s->pCorkDib, &s->pAreaDib, &s->pCloseDib, &s->pBackDib, &s->pNextDib, &s->pCorinsDib,
                     &s->pTecrisDib, &s->pPageDib})
        if (*p) FreePtr(p);
    // Points to the same memory as pPageDib, so it is cleared and not freed.
    s->pShownDib = nullptr;
}

void SetWizPagePicture(const wchar_t *name)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (s->pPageDib) FreePtr(&s->pPageDib);
    s->pPageDib = name ? LoadKjWizPicture(name) : nullptr;
    s->pShownDib = s->pPageDib;
}

void DrawWizCell(HDC dc, const void *dib, int cell, int cells, const RECT &rc, bool rightHalf)
{
    // Cells lie one below the other: in a strip 120 high with 4 cells, cell 2 covers rows 60 to
    // 89. A count of 0 or less is taken as 1.
    int w = Width(dib), h = Height(dib) / (cells > 0 ? cells : 1);
    int x = rightHalf ? w / 2 : 0;
    Blit(dc, dib, x, h * cell, w - x, h, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void DrawWizCork(HDC dc, const RECT &rc)
{
    const void *dib = lpKjWiz ? lpKjWiz->pCorkDib : nullptr;
    int W = Width(dib), H = Height(dib);
    // Without more than 10 pixels each way, the steps below would be 0 or negative and the loops
    // would not end.
    if (W <= 10 || H <= 10) return;
    int iw = W - 10, ih = H - 10;
    for (int y = rc.top; y < rc.bottom; y += ih)
        for (int x = rc.left; x < rc.right; x += iw) {
            // The last tile is cut at the edge. With a step of 100 and a width of 250, the third
            // tile is 50 wide.
            int w = x + iw > rc.right ? rc.right - x : iw, h = y + ih > rc.bottom ? rc.bottom - y : ih;
            Blit(dc, dib, 5, 5, w, h, x, y, w, h);
        }
    // The 5-pixel edges, and then the corners, are painted over the middle, which has already
    // filled the whole rectangle, so this order must stay.
    for (int x = rc.left; x < rc.right; x += iw) {
        int w = x + iw > rc.right ? rc.right - x : iw;
        Blit(dc, dib, 5, 0, w, 5, x, rc.top, w, 5);
        Blit(dc, dib, 5, H - 5, w, 5, x, rc.bottom - 5, w, 5);
    }
    for (int y = rc.top; y < rc.bottom; y += ih) {
        int h = y + ih > rc.bottom ? rc.bottom - y : ih;
        Blit(dc, dib, 0, 5, 5, h, rc.left, y, 5, h);
        Blit(dc, dib, W - 5, 5, 5, h, rc.right - 5, y, 5, h);
    }
    Blit(dc, dib, 0, 0, 5, 5, rc.left, rc.top, 5, 5);
    Blit(dc, dib, W - 5, 0, 5, 5, rc.right - 5, rc.top, 5, 5);
    Blit(dc, dib, 0, H - 5, 5, 5, rc.left, rc.bottom - 5, 5, 5);
    Blit(dc, dib, W - 5, H - 5, 5, 5, rc.right - 5, rc.bottom - 5, 5, 5);
}

void FillWizNote(HDC dc, const RECT &rc)
{
    const void *dib = lpKjWiz ? lpKjWiz->pAreaDib : nullptr;
    int cw = Width(dib) / 3, ch = Height(dib) / 3;
    // Also ends the function for a missing picture. A cell size of 0 would keep the loops from
    // moving on.
    if (cw <= 0 || ch <= 0) return;
    for (int y = rc.top; y < rc.bottom; y += ch)
        for (int x = rc.left; x < rc.right; x += cw) {
            int w = x + cw > rc.right ? rc.right - x : cw, h = y + ch > rc.bottom ? rc.bottom - y : ch;
            Blit(dc, dib, cw, ch, w, h, x, y, w, h);
        }
}

void DrawWizNoteBox(HDC dc, const RECT &rc)
{
    const void *dib = lpKjWiz ? lpKjWiz->pAreaDib : nullptr;
    int cw = Width(dib) / 3, ch = Height(dib) / 3;
    if (cw <= 0 || ch <= 0) return;
    FillWizNote(dc, rc);
    // The border lies outside rc, unlike that of the cork: with rc.left 30 and cells 16 wide, the
    // left edge starts at 14. The caller must leave one cell of room on each side.
    for (int x = rc.left; x < rc.right; x += cw) {
        int w = x + cw > rc.right ? rc.right - x : cw;
        Blit(dc, dib, cw, 0, w, ch, x, rc.top - ch, w, ch);
        Blit(dc, dib, cw, 2 * ch, w, ch, x, rc.bottom, w, ch);
    }
    for (int y = rc.top; y < rc.bottom; y += ch) {
        int h = y + ch > rc.bottom ? rc.bottom - y : ch;
        Blit(dc, dib, 0, ch, cw, h, rc.left - cw, y, cw, h);
        Blit(dc, dib, 2 * cw, ch, cw, h, rc.right, y, cw, h);
    }
    Blit(dc, dib, 0, 0, cw, ch, rc.left - cw, rc.top - ch, cw, ch);
    Blit(dc, dib, 2 * cw, 0, cw, ch, rc.right, rc.top - ch, cw, ch);
    Blit(dc, dib, 0, 2 * ch, cw, ch, rc.left - cw, rc.bottom, cw, ch);
    Blit(dc, dib, 2 * cw, 2 * ch, cw, ch, rc.right, rc.bottom, cw, ch);
}

void DrawWizIcon(HDC dc, const void *strip, int index, int x, int y)
{
    if (!strip) return;
    int size = KjWizScale(64);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, size, size);
    HGDIOBJ old = SelectObject(mem, bmp);
    // Icons are 64 pixels wide and lie side by side, so index 3 starts at x 192. The icon is
    // scaled here first, then copied without the pixels of the key colour, so the background shows
    // through them.
    Blit(mem, strip, 64 * index, 0, 64, 64, 0, 0, size, size);
    TransparentBlt(dc, x, y, size, size, mem, 0, 0, size, size, RGB(247, 231, 214));
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

// The caller owns the returned bitmap and must delete it. Null comes back for a missing picture or
// an empty size.
HBITMAP MakeWizScaledBitmap(const void *dib, int w, int h)
{
    if (!dib || w <= 0 || h <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made to match the screen and not mem, because a new memory context holds a monochrome bitmap
    // and would give a monochrome result.
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    Blit(mem, dib, 0, 0, Width(dib), Height(dib), 0, 0, w, h);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return bmp;
}

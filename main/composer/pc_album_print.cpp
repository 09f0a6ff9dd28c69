// The album prints: the simple album print takes pictures of the album window as it shows the
// album (front cover, each spread, back cover), the album print draws each spread anew at the
// target's resolution from the frames' pictures and memos.
#include "main/composer/pc_composer.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_view.h"
#include "main/entry/window_image.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_memos.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/text_drawing.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaxMemoLines = 48;
constexpr int kFlagMemoNoWhite = 4, kFlagVerticalMemo = 13;

PC_STATE &Pc() { return *GetPcState(); }

int Round(double v) { return int(std::floor(v + 0.5)); }

// One frame of the spread: its picture fitted into its rectangle, or white where it has none,
// and its memo on white (unless the frame says otherwise).
void DrawFrame(HDC hdc, ABM_WND *a, int k, const RECT &page, bool rtl, int areaHeight, LONG transparent)
{
    const int W = page.right - page.left, H = page.bottom - page.top;
    ABM_FRAME &f = a->lpFrame[k];
    const int fx = Round(double(W) * f.rcFrame.left / 1000), fy = Round(double(H) * f.rcFrame.top / 1000);
    const int fw = Round(double(W) * (f.rcFrame.right - f.rcFrame.left) / 1000);
    const int fh = Round(double(H) * (f.rcFrame.bottom - f.rcFrame.top) / 1000);
    if (HasFrameImage(a, k)) {
        const SIZE want = {fw, fh};
        int tc = -1;
        MemBlock pic(GetFrameFullDib(Pc().hwndFrame, a, k, nullptr, &want, &tc, 0));
        if (!pic) return;
        int sw = 0, sh = 0;
        GetDibSize(pic.get(), &sw, &sh);
        RECT fit = {0, 0, sw, sh};
        GetJustifyedRect(&fit, std::max(fw, 1), std::max(fh, 1), 1);
        const int ox = (fw - fit.right) / 2, oy = (fh - fit.bottom) / 2;
        const int x = rtl ? W - fx - fit.right - ox : fx + ox;
        // The first pass draws the opaque frames stretched, the second the frames with a
        // transparent colour without reading the page back (a printer cannot give it).
        if (transparent == -1) StretchDibBlt(hdc, page.left + x, page.top + fy + oy, fit.right, fit.bottom, pic.get(), 0, 0, sw, sh);
        else MyDibBlt2(hdc, page.left + x, page.top + fy + oy, fit.right, fit.bottom, pic.get(), 0, 0, sw, sh, transparent);
    } else {
        DrawRect(hdc, page.left + (rtl ? W - fx - fw : fx), page.top + fy, fw, fh, RGB(255, 255, 255));
    }
    const SRECT &m = f.rcMemo;
    const RECT memo = {Round(double(W) * m.left / 1000), Round(double(H) * m.top / 1000), Round(double(W) * m.right / 1000),
                       Round(double(H) * m.bottom / 1000)};
    const int mw = memo.right - memo.left, mh = memo.bottom - memo.top;
    if (mw <= 0 || mh <= 0) return;
    const int mx = rtl ? W - memo.left - mw : memo.left;
    if (!GetFrameFlag(&f, kFlagMemoNoWhite)) DrawRect(hdc, page.left + mx, page.top + memo.top, mw, mh, RGB(255, 255, 255));
    LOGFONTW lf = f.lfMemo;
    if (!lf.lfFaceName[0]) GetDefAbmTxtFont(&lf);  // as the album window draws such a memo
    if (!lf.lfHeight) lf.lfHeight = -12;
    lf.lfHeight = areaHeight ? MulDiv(lf.lfHeight, H, areaHeight) : lf.lfHeight;
    ScopedFont font(CreateFontIndirectW(&lf));
    if (!font.get() || !HasFrameMemo(a, k)) return;
    wchar_t path[MAX_PATH];
    if (!GetFrameTxtPath(a, k, path)) return;
    MemBlock text(LoadFrameText(path));
    if (!text) return;
    wchar_t *t = text.as<wchar_t>();
    if (size_t n = wcslen(t); n && t[n - 1] == 26) t[n - 1] = 0;
    ScopedSelect sel(hdc, font.get());
    SIZE eight = {};
    GetTextExtentPoint32W(hdc, L"8", 1, &eight);
    const int lineH = std::max<int>(eight.cy, 1);
    const bool vertical = GetFrameFlag(&f, kFlagVerticalMemo) != 0;
    std::vector<wchar_t *> lines(kMaxMemoLines, nullptr);
    std::vector<wchar_t> buffer(2 * wcslen(t) + 2);
    int n = 0;
    GetTextArray(hdc, vertical ? mh : mw, t, lines.data(), &n, kMaxMemoLines, buffer.data());
    const int fits = std::min(kMaxMemoLines, Round(double(vertical ? mw : mh) / lineH));
    SetTextColor(hdc, f.crMemo);
    SetBkMode(hdc, TRANSPARENT);
    for (int i = 0; i < n && i < fits; ++i) {
        if (!lines[size_t(i)]) continue;
        if (vertical) {
            const int right = page.left + mx + mw - i * lineH;
            RECT col = {right - lineH, page.top + memo.top, right, page.top + memo.bottom};
            DrawMultiLineTextVertical(hdc, &col, lines[size_t(i)], 0);
        } else {
            TextOutW(hdc, page.left + mx, page.top + memo.top + i * lineH, lines[size_t(i)], int(wcslen(lines[size_t(i)])));
        }
    }
}

} // namespace

int GetAlbumPrintPageCount()
{
    const PC_STATE &pc = Pc();
    if (!pc.lpAbm) return 0;
    const int spreads = GetFramePage(pc.lpAbm, pc.lpAbm->nNum) / 2;
    return pc.nKind == PCK_SIMPLE_ALBUM ? spreads + 2 : spreads;
}

void CreateAlbumPrintControls()
{
    PC_STATE &pc = Pc();
    CreatePcPageControls();
    pc.nPages = GetAlbumPrintPageCount();
    PostMessageW(pc.hwndFrame, WM_COMMAND, PCB_LANDSCAPE, 0);
}

void SetAlbumPrintPage(int page)
{
    PC_STATE &pc = Pc();
    pc.nPages = GetAlbumPrintPageCount();
    page = std::clamp(page, 0, std::max(pc.nPages - 1, 0));
    if (page != pc.nPage) {
        pc.nPage = page;
        if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
    }
    SetPcFieldValue(PCF_PAGE, pc.nPage + 1);
}

int RenderAlbumWindowPage()
{
    PC_STATE &pc = Pc();
    ABM_WND *a = pc.lpAbm;
    FreePtr(&pc.lpAlbumImage);
    if (!a || !a->hWnd) return 0;
    const int count = GetAlbumPrintPageCount();
    int first = 0, front = 0, back = 0;
    if (pc.nPage == 0) {
        front = 1;
    } else if (pc.nPage == count - 1) {
        first = GetPageTopFrame(a, std::max(a->nNum - 1, 0));
        back = 1;
    } else {
        first = GetSpreadTopFrame(a, (pc.nPage - 1) * 2);
    }
    a->nPageAtom = a->nFocus = first;
    if (ABM_VIEW *v = GetAbmView(a)) {
        v->bFrontCover = front;
        v->bBackCover = back;
    }
    pc.lpAlbumImage = CreateWindowImage(a->hWnd, nullptr, 0);
    pc.nAlbumImagePage = pc.nPage;
    return pc.lpAlbumImage != nullptr;
}

void FreeAlbumWindowImage() { FreePtr(&Pc().lpAlbumImage); }

int RenderPcPage(HDC hdc, const RECT *rc, int albumPage, int bRules, int mode)
{
    (void)bRules;
    (void)mode;
    PC_STATE &pc = Pc();
    ABM_WND *a = pc.lpAbm;
    if (pc.nKind != PCK_ALBUM || !a || !a->lpFrame) return 0;
    const int uw = GetPageAreaUnitWidth(a), uh = GetPageAreaUnitHeight(a);
    if (uw <= 0 || uh <= 0) return 0;
    // The page keeps the album's proportions on the device's own pixel shape.
    const double mmx = GetDeviceCaps(hdc, LOGPIXELSX), mmy = GetDeviceCaps(hdc, LOGPIXELSY);
    const double aspect = mmx > 0 && mmy > 0 ? mmx / mmy : 1;
    const int rw = rc->right - rc->left, rh = rc->bottom - rc->top;
    double W = rw, H = rw / aspect * uh / uw;
    if (H > rh) {
        H = rh;
        W = rh * aspect * uw / uh;
    }
    const RECT page = {rc->left + Round((rw - W) / 2), rc->top + Round((rh - H) / 2), rc->left + Round((rw + W) / 2),
                       rc->top + Round((rh + H) / 2)};
    SetStretchBltMode(hdc, COLORONCOLOR);
    SetBkMode(hdc, TRANSPARENT);
    const int f0 = GetSpreadTopFrame(a, albumPage), n = GetPageFrameCount(a, f0);
    if (n <= 0 || f0 < 0 || f0 >= a->nNum) return 0;
    const bool rtl = a->PgngOrdr == 1;
    ABM_VIEW *v = GetAbmView(a);
    if (v && !v->hPageBack) {
        ScopedGetDC screen(nullptr);
        CreateAbmDeskBitmap(screen, a);
    }
    if (v && v->hPageBack) {
        BITMAP bm = {};
        GetObjectW(v->hPageBack, sizeof bm, &bm);
        BitmapDC src(hdc, v->hPageBack);
        const int pw = page.right - page.left, ph = page.bottom - page.top;
        if (rtl) StretchBlt(hdc, page.right - 1, page.top, -pw, ph, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        else StretchBlt(hdc, page.left, page.top, pw, ph, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    const int areaHeight = GetPageAreaHeight(a);
    std::vector<LONG> transparent(size_t(n), -1);
    for (int i = 0; i < n && f0 + i < a->nNum; ++i)
        if (HasFrameImage(a, f0 + i)) transparent[size_t(i)] = GetFrameTransparentColor(a, f0 + i);
    // Frames with a transparent colour are laid over the others.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = n - 1; i >= 0; --i) {
            if (f0 + i >= a->nNum || (transparent[size_t(i)] != -1) != (pass == 1)) continue;
            DrawFrame(hdc, a, f0 + i, page, rtl, areaHeight, transparent[size_t(i)]);
        }
    return 1;
}

void DrawAlbumArea(HDC hdc, const RECT *target, int mode)
{
    PC_STATE &pc = Pc();
    const RECT area = PerMilleRectToPixels(pc.rcAlbum, *target);
    if (pc.nKind == PCK_SIMPLE_ALBUM) {
        if (!pc.lpAlbumImage || pc.nAlbumImagePage != pc.nPage) RenderAlbumWindowPage();
        if (pc.lpAlbumImage) {
            int w = 0, h = 0;
            GetDibSize(pc.lpAlbumImage, &w, &h);
            StretchDibBlt(hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, pc.lpAlbumImage, 0, 0, w, h);
        }
    } else {
        RenderPcPage(hdc, &area, pc.nPage * 2, 0, mode);
    }
    if (mode == PCR_SCREEN) DrawPcAreaMarks(hdc, area);
}

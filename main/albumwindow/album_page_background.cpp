// The open book's page background, the desk around it and the page edges stacked beside the
// spread, from the pictures of the album skin (plain colours while no skin is loaded).
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_geometry.h"
#include "main/design/album_skin.h"
#include "main/albumprint/page_config_file.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/picture_ops.h"
#include <algorithm>

namespace {

constexpr int kSurfaces = 8;
constexpr COLORREF kCaptureGrey = 0xE0E0E0;

int Design(const ABM_WND *a) { return a->AbmSfc >= 0 && a->AbmSfc < kSurfaces ? a->AbmSfc : 0; }

SkinPicture Picture(HBITMAP hbm, SIZE size) { return SkinPicture{hbm, int(size.cx), int(size.cy)}; }
SkinPicture Picture(HBITMAP hbm)
{
    BITMAP bm{};
    if (!hbm || !GetObjectW(hbm, sizeof bm, &bm)) return SkinPicture{};
    return SkinPicture{hbm, bm.bmWidth, bm.bmHeight};
}

// The album skin's pictures of the album's page surface (the skin owns them).
SkinPicture Surface(const ABM_WND *a) { return Picture(GetAlbumSkin().hbmSurface[Design(a)], GetAlbumSkin().szSurface); }
SkinPicture Gutter(const ABM_WND *a) { return Picture(GetAlbumSkin().hbmMountColumn[Design(a)], GetAlbumSkin().szMountColumn); }
SkinPicture DeskAcross() { return Picture(GetAlbumSkin().hbmDeskHL); }
SkinPicture DeskBeside() { return Picture(GetAlbumSkin().hbmDeskVL); }


void Fill(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    RECT rc = {l, t, r, b};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

// The first `filled` rows of the w-wide band at x repeated down to row h, by copying what is
// drawn already (each copy doubles it): a handful of copies instead of one per tile, the rows
// the same as tiling gives when `filled` is a whole number of tiles.
void RepeatDown(HDC dc, int x, int w, int filled, int h)
{
    for (; filled > 0 && filled < h; filled *= 2)
        BitBlt(dc, x, filled, w, std::min(filled, h - filled), dc, x, 0, SRCCOPY);
}

// The same across: the first `filled` columns of the band from row 0 to row h, out to column w.
void RepeatAcross(HDC dc, int h, int filled, int w)
{
    for (; filled > 0 && filled < w; filled *= 2)
        BitBlt(dc, filled, 0, std::min(filled, w - filled), h, dc, 0, 0, SRCCOPY);
}

bool HasPageConfig(const ABM_WND *a)
{
    wchar_t path[MAX_PATH];
    return GetAbmPageCfgPath(a, path) && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

namespace {

// The background key; *pbConfig gets whether the album has a page configuration, from the
// same look at its file.
DWORD BackgroundKey(const ABM_WND *a, BOOL *pbConfig)
{
    const ABM_VIEW *v = GetAbmView(a);
    const DWORD s = GetPageConfigSumAndPresence(a, pbConfig);
    const DWORD capture = v ? DWORD(v->nLayoutCapture) : 0, front = v ? DWORD(v->bFrontCover) : 0,
                back = v ? DWORD(v->bBackCover) : 0;
    return ((s + DWORD(a->AbmSfc) + capture * 16 + front * 64 + back * 128) << 16) | DWORD(a->nZoom);
}

} // namespace

DWORD GetAbmBackgroundKey(const ABM_WND *a)
{
    BOOL config = FALSE;
    return BackgroundKey(a, &config);
}

int CreateAbmEdgeStrip(HDC target, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return 0;
    if (v->hEdgeStrip) DeleteObject(v->hEdgeStrip);
    v->hEdgeStrip = nullptr;
    // Tall enough for the page area at the largest zoom.
    const int dpi = g.nDpi > 0 ? g.nDpi : 96, h = std::max(480 * 5 * dpi / 96, GetPageAreaHeight(a));
    HBITMAP bm = CreateComposeBitmap(target, 1, h);
    if (!bm) return 0;
    const SkinPicture gut = Gutter(a);
    {
        BitmapDC to(target, bm), from(target, gut.hbm);
        if (!to.get()) return DeleteObject(bm), 0;
        if (from.get() && gut.h > 0) {
            BitBlt(to.get(), 0, 0, 1, gut.h, from.get(), 0, 0, SRCCOPY);
            RepeatDown(to.get(), 0, 1, gut.h, h);
        } else
            Fill(to.get(), 0, 0, 1, h, RGB(248, 246, 238));
    }
    v->hEdgeStrip = bm;
    return 1;
}

namespace {

int BuildPageBackground(HDC target, ABM_WND *a, bool hasConfig)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return 0;
    if (v->hPageBack) DeleteObject(v->hPageBack);
    v->hPageBack = nullptr;
    const int w = GetPageAreaWidth(a), h = GetPageAreaHeight(a);
    HBITMAP bm = w > 0 && h > 0 ? CreateComposeBitmap(target, w, h) : nullptr;
    if (!bm) return 0;
    {
        BitmapDC to(target, bm);
        if (!to.get()) return DeleteObject(bm), 0;
        const SkinPicture sfc = Surface(a), gut = Gutter(a);
        const int pw = sfc.w, ph = sfc.h, gw = gut.w, gh = gut.h;
        BitmapDC tile(target, sfc.hbm), fold(target, gut.hbm);
        if (v->nLayoutCapture) {
            DrawRect(to.get(), 0, 0, w, h, kCaptureGrey);
        } else if (tile.get() && pw > 0 && ph > 0) {
            // One tile, repeated across its rows, then those rows down the page.
            BitBlt(to.get(), 0, 0, pw, ph, tile.get(), 0, 0, SRCCOPY);
            RepeatAcross(to.get(), std::min(ph, h), pw, w);
            RepeatDown(to.get(), 0, w, ph, h);
            // The gutter down the middle, where it lies on the page.
            const int gx = (w - gw) / 2, left = std::max(0, gx), right = std::min(w, gx + gw);
            if (fold.get() && gw > 0 && gh > 0 && left < right) {
                BitBlt(to.get(), gx, 0, gw, gh, fold.get(), 0, 0, SRCCOPY);
                RepeatDown(to.get(), left, right - left, gh, h);
            }
        } else {
            Fill(to.get(), 0, 0, w, h, RGB(252, 250, 244));
        }
        // The page configuration's own background pictures lie over the page surfaces.
        wchar_t cfg[MAX_PATH];
        if (!v->nLayoutCapture && hasConfig && GetAbmPageCfgPath(a, cfg)) DrawLayoutImages(to.get(), a, cfg);
    }
    v->hPageBack = bm;
    return 1;
}

} // namespace

int CreateAbmDeskBitmap(HDC target, ABM_WND *a) { return BuildPageBackground(target, a, HasPageConfig(a)); }

int PrepareAbmBackground(HDC target, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return 0;
    BOOL config = FALSE;
    const DWORD key = BackgroundKey(a, &config);
    if (v->bBackKeyValid && v->dwBackKey == key && v->hEdgeStrip && v->hPageBack) return 1;
    v->bBackKeyValid = 0;
    // The page configuration's file was looked at for the key: not again for its pictures.
    if (!CreateAbmEdgeStrip(target, a) || !BuildPageBackground(target, a, config != FALSE)) return 0;
    v->dwBackKey = key;
    v->bBackKeyValid = 1;
    ++v->nBackBuilds;
    return 1;
}

void FreeAbmBackground(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    if (v->hPageBack) DeleteObject(v->hPageBack);
    if (v->hEdgeStrip) DeleteObject(v->hEdgeStrip);
    v->hPageBack = v->hEdgeStrip = nullptr;
    v->bBackKeyValid = 0;
    v->dwBackKey = 0;
}

void DrawPageBackground(HDC dc, ABM_WND *a, const RECT *clip)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || !v->hPageBack) return;
    BitmapDC from(dc, v->hPageBack);
    if (!from.get()) return;
    const int l = GetPageAreaLeft(a), t = GetPageAreaTop(a), w = GetPageAreaWidth(a), h = GetPageAreaHeight(a);
    if (a->PgngOrdr == 1 && HasPageConfig(a)) {
        // The layout's pictures face the other way when the album pages right to left.
        StretchBlt(dc, GetPageAreaRight(a) - 1, t, -w, h, from.get(), 0, 0, w, h, SRCCOPY);
        return;
    }
    RECT area = {l, t, l + w, t + h}, part = area;
    if (clip && !IntersectRect(&part, &area, clip)) return;
    BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, from.get(), part.left - l, part.top - t,
           SRCCOPY);
}

void DrawPageEdges(HDC dc, ABM_WND *a, const RECT *clip)
{
    const ABM_VIEW *v = GetAbmView(a);
    const int L = GetPageAreaLeft(a), T = GetPageAreaTop(a), R = GetPageAreaRight(a), B = GetPageAreaBottom(a);
    const int W = R - L, H = B - T, gap = GetTitleBandGap(a), DW = GetDeskWidth(a), DH = GetDeskHeight(a);
    // A clip strictly inside the pages leaves the margins as they are.
    const bool inside = clip && clip->left > L && clip->top > T && clip->right <= R && clip->bottom <= B;
    if (v && !inside) {
        const SkinPicture across = DeskAcross(), beside = DeskBeside();
        BitmapDC hl(dc, across.hbm), vl(dc, beside.hbm);
        const int sx = 15 * across.w / 640, sw = 610 * across.w / 640;
        SetStretchBltMode(dc, COLORONCOLOR);
        // Above the pages (unit rows 25 to 31) and below them (from unit row 31 down).
        if (hl.get()) {
            StretchBlt(dc, L, T - gap, W, gap, hl.get(), sx, 25, sw, 6, SRCCOPY);
            StretchBlt(dc, L, B, W, DH - B, hl.get(), sx, 31, sw, std::max(1, across.h - 31), SRCCOPY);
        } else {
            Fill(dc, L, T - gap, R, T, RGB(92, 74, 58));
            Fill(dc, L, B, R, DH, RGB(92, 74, 58));
        }
        // Beside them: the desk's halves with the page edges, from the band's top down to the
        // desk's bottom, each side within its own columns.
        int left = 0, right = 0;
        GetPageEdgeLayers(a, &left, &right);
        const int top = T - gap, sideH = DH + gap - T, layerBottom = std::min(T + H, DH);
        struct Side {
            int x, w, layers;
            bool isLeft;
        } sides[] = {{0, L, left, true}, {R, DW - R, right, false}};
        BitmapDC strip(dc, v->hEdgeStrip);
        for (const Side &s : sides) {
            if (s.w <= 0 || sideH <= 0) continue;
            if (vl.get()) {
                const int half = beside.w / 2;
                StretchBlt(dc, s.x, top, s.w, sideH, vl.get(), s.isLeft ? 0 : half, 0, half, beside.h, SRCCOPY);
            } else {
                Fill(dc, s.x, top, s.x + s.w, top + sideH, RGB(92, 74, 58));
            }
            // Each layer: a line of paper and a black line, outwards from the page.
            for (int i = 0; i < s.layers && layerBottom > T; ++i) {
                const int paper = s.isLeft ? L - 2 * i - 1 : 2 * i, ink = s.isLeft ? L - 2 * i - 2 : 2 * i + 1;
                if (paper >= 0 && paper < s.w) {
                    if (strip.get()) BitBlt(dc, s.x + paper, T, 1, layerBottom - T, strip.get(), 0, 0, SRCCOPY);
                    else Fill(dc, s.x + paper, T, s.x + paper + 1, layerBottom, RGB(248, 246, 238));
                }
                if (ink >= 0 && ink < s.w) Fill(dc, s.x + ink, T, s.x + ink + 1, layerBottom, RGB(0, 0, 0));
            }
        }
    }
    DrawTitleBand(dc, a);
}

SkinPicture LoadSkinPicture(const wchar_t *name)
{
    SkinPicture p;
    p.hbm = GetBitmapFromRawDataRes(g.hInst, name);
    BITMAP bm{};
    if (p.hbm && GetObjectW(p.hbm, sizeof bm, &bm)) {
        p.w = bm.bmWidth;
        p.h = bm.bmHeight;
    }
    return p;
}

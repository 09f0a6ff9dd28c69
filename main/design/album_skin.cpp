// Building and freeing the album skin.
#include "main/design/album_skin.h"
#include "main/albumwindow/album_geometry.h"
#include "main/storage/album_animation_thread.h"
#include "main/design/bookmark_tabs.h"
#include "main/design/design_packs.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <cstdio>

namespace {

ABM_SKIN s_skin;

constexpr COLORREF kSheetTransparent = RGB(0, 255, 0);
constexpr COLORREF kCurlTemplateTransparent = RGB(255, 255, 255);

SIZE BitmapSize(HBITMAP hbm)
{
    BITMAP bm{};
    if (!hbm || !GetObjectW(hbm, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

SIZE DibSize(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    return SIZE{w, h};
}

// The user's override picture of the part in the program folder's "RES" folder, as a DIB.
void *OverrideDib(const wchar_t *pattern)
{
    if (!pattern) return nullptr;
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    _snwprintf(folder, MAX_PATH - 1, L"%ls\\RES", g.szInstallDir);
    folder[MAX_PATH - 1] = 0;
    if (!FindFirstFileIn(folder, pattern, file)) return nullptr;
    return LoadDibFromFile(file, nullptr, nullptr);
}

HBITMAP NewBitmap(int w, int h)
{
    ScopedGetDC screen(nullptr);
    return w > 0 && h > 0 ? CreateComposeBitmap(screen, w, h) : nullptr;
}

// The bitmap's pixels in a bitmap made by NewBitmap, which the painter selects into its DCs at
// every paint far more cheaply (the original goes); the bitmap as it is when it is no 32-bit
// device bitmap or the copy cannot be made.
HBITMAP ForComposing(HBITMAP hbm)
{
    BITMAP b{};
    if (!hbm || !GetObjectW(hbm, sizeof b, &b) || b.bmBits || b.bmBitsPixel != 32) return hbm;
    HBITMAP out = NewBitmap(b.bmWidth, b.bmHeight);
    BITMAP made{};
    if (!out || !GetObjectW(out, sizeof made, &made) || !made.bmBits) {
        if (out) DeleteObject(out);
        return hbm;
    }
    bool copied;
    {
        ScopedGetDC screen(nullptr);
        BitmapDC from(screen, hbm), to(screen, out);
        copied = from.ok() && to.ok() && BitBlt(to, 0, 0, b.bmWidth, b.bmHeight, from, 0, 0, SRCCOPY);
    }
    DeleteObject(copied ? hbm : out);
    return copied ? out : hbm;
}

// A part as a bitmap: the override, else the pack's resource, else the program's.
HBITMAP LoadPartBitmap(HMODULE pack, const wchar_t *pattern, const wchar_t *name, bool programOnly = false)
{
    if (void *dib = OverrideDib(pattern)) {
        HBITMAP hbm = BitmapFromDib(dib, nullptr);
        FreePtr(&dib);
        if (hbm) return ForComposing(hbm);
    }
    return ForComposing(GetBitmapFromRawDataRes(programOnly ? g.hInst : reinterpret_cast<HINSTANCE>(pack), name));
}

void *LoadPartDib(HMODULE pack, const wchar_t *pattern, const wchar_t *name)
{
    if (void *dib = OverrideDib(pattern)) return dib;
    return GetDibFromRawDataRes(pack ? reinterpret_cast<HINSTANCE>(pack) : g.hInst, name);
}


// The part of a bitmap at (x, y), w x h, as a bitmap of its own.
HBITMAP CutBitmap(HBITMAP src, int x, int y, int w, int h)
{
    HBITMAP out = NewBitmap(w, h);
    if (!out) return nullptr;
    ScopedGetDC screen(nullptr);
    BitmapDC from(screen, src), to(screen, out);
    if (!from.ok() || !to.ok() || !BitBlt(to, 0, 0, w, h, from, x, y, SRCCOPY)) {
        DeleteObject(out);
        return nullptr;
    }
    return out;
}

// The attachment sheet on page surface `tile`: the tile repeated from the top-left corner in
// whole repetitions, the sheet over it with its green left out.
HBITMAP ComposeButtonFace(HBITMAP sheet, SIZE sheetSize, HBITMAP tile, SIZE tileSize)
{
    HBITMAP out = NewBitmap(sheetSize.cx, sheetSize.cy);
    if (!out || tileSize.cx <= 0 || tileSize.cy <= 0) return out;
    ScopedGetDC screen(nullptr);
    BitmapDC to(screen, out), from(screen, tile);
    if (!to.ok() || !from.ok()) return DeleteObject(out), nullptr;
    for (int y = 0; y < sheetSize.cy; y += tileSize.cy)
        for (int x = 0; x < sheetSize.cx; x += tileSize.cx) BitBlt(to, x, y, tileSize.cx, tileSize.cy, from, 0, 0, SRCCOPY);
    MyBitBlt(to, 0, 0, sheetSize.cx, sheetSize.cy, sheet, 0, 0, 100, kSheetTransparent);
    return out;
}

void DeleteBitmap(HBITMAP &h)
{
    if (h) DeleteObject(h);
    h = nullptr;
}

void ReleaseSkin(ABM_SKIN &s)
{
    for (int i = 0; i < ABM_MOUNT_DESIGNS; ++i) {
        DeleteBitmap(s.hbmSurface[i]);
        DeleteBitmap(s.hbmMountColumn[i]);
        DeleteBitmap(s.hbmButtonFace[i]);
        DeleteBitmap(s.hbmPageCurl[i]);
    }
    for (HBITMAP &h : s.hbmIcon) DeleteBitmap(h);
    for (HBITMAP *h : {&s.hbmDeskHL, &s.hbmDeskVL, &s.hbmDesk, &s.hbmFocus, &s.hbmLink, &s.hbmLoss, &s.hbmClose})
        DeleteBitmap(*h);
    for (void **p : {&s.lpDbMark, &s.lpProtectMark, &s.lpWndButtons, &s.lpAltButtons}) FreePtr(p);
    for (HFONT *f : {&s.hPageNumberFont, &s.hBookmarkFont}) {
        if (*f) DeleteObject(*f);
        *f = nullptr;
    }
    s = ABM_SKIN{};
}

// Every part into `s`; false at the first part that cannot be had.
bool BuildSkin(HMODULE pack, ABM_SKIN &s)
{
    if (!(s.lpDbMark = GetDibFromRawDataRes(g.hInst, L"DBMARK"))) return false;
    s.szDbMark = DibSize(s.lpDbMark);
    if (!(s.lpProtectMark = GetDibFromRawDataRes(g.hInst, L"PROTECTMARK"))) return false;
    s.szProtectMark = DibSize(s.lpProtectMark);
    if (!(s.lpWndButtons = LoadPartDib(pack, L"abmwbtn.*", L"ABMWBTN"))) return false;
    if (!(s.hbmDeskHL = LoadPartBitmap(pack, L"deskHL.*", L"DESKHL"))) return false;
    if (!(s.hbmDeskVL = LoadPartBitmap(pack, L"deskVL.*", L"DESKVL"))) return false;
    if (!(s.hbmDesk = LoadPartBitmap(pack, L"desk.*", L"DESK"))) return false;
    if (!(s.hbmFocus = LoadPartBitmap(pack, L"abmfocus.*", L"ABMFOCUS"))) return false;
    if (!(s.hbmLink = LoadPartBitmap(pack, L"link.*", L"LINKIMG"))) return false;
    if (!(s.hbmLoss = LoadPartBitmap(pack, L"loss.*", L"LOSSIMG"))) return false;
    if (!(s.hbmClose = LoadPartBitmap(pack, L"close.*", L"CLOSEIMG", true))) return false;
    ScopedBitmap surfaces(LoadPartBitmap(pack, L"abmsfc.*", L"ABMSFC"));
    ScopedBitmap columns(surfaces.get() ? LoadPartBitmap(pack, L"abmsfcm.*", L"ABMSFCM") : nullptr);
    ScopedBitmap sheet(columns.get() ? GetBitmapFromRawDataRes(g.hInst, L"ABMBTN") : nullptr);
    if (!sheet.get()) return false;
    if (!(s.lpAltButtons = GetDibFromRawDataRes(g.hInst, L"ALTBTN"))) return false;
    ScopedBitmap curls(LoadPartBitmap(pack, L"abmpcurl.*", L"ABMPCURL"));
    ScopedBitmap curlTemplate(curls.get() ? LoadPartBitmap(pack, L"abmpcurltmp.*", L"ABMPCURLTMP") : nullptr);
    if (!curlTemplate.get()) return false;

    const SIZE sfc = BitmapSize(surfaces.get()), col = BitmapSize(columns.get()), sh = BitmapSize(sheet.get()),
               crl = BitmapSize(curls.get());
    s.szButtonCell = SIZE{sh.cx / 4, sh.cy / 6};
    const SIZE alt = DibSize(s.lpAltButtons);
    s.szAltButtonCell = SIZE{alt.cy / 2, alt.cy / 2};
    const int sfcH = sfc.cy / ABM_MOUNT_DESIGNS, colW = col.cx / ABM_MOUNT_DESIGNS, crlH = crl.cy / ABM_MOUNT_DESIGNS;
    if (sfcH <= 0 || colW <= 0 || crlH <= 0) return false;
    for (int i = 0; i < ABM_MOUNT_DESIGNS; ++i) {
        s.hbmSurface[i] = CutBitmap(surfaces.get(), 0, sfcH * i, sfc.cx, sfcH);
        s.hbmMountColumn[i] = CutBitmap(columns.get(), colW * i, 0, colW, col.cy);
        if (!s.hbmSurface[i] || !s.hbmMountColumn[i]) return false;
        s.hbmButtonFace[i] = ComposeButtonFace(sheet.get(), sh, s.hbmSurface[i], SIZE{sfc.cx, sfcH});
        s.hbmPageCurl[i] = CutBitmap(curls.get(), 0, crlH * i, crl.cx, crlH);
        if (!s.hbmButtonFace[i] || !s.hbmPageCurl[i]) return false;
        ScopedGetDC screen(nullptr);
        BitmapDC curl(screen, s.hbmPageCurl[i]);
        if (!curl.ok()) return false;
        MyBitBlt(curl, 0, 0, crl.cx, crlH, curlTemplate.get(), 0, 0, 100, kCurlTemplateTransparent);
    }
    // The single icons of the sheet's first column; h / 7 is taken once and multiplied.
    const int w4 = sh.cx / 4, h7 = sh.cy / 7;
    const RECT kIcons[ABM_SKIN_ICONS] = {
        {1, 1, w4 - 1, h7 - 1},
        {1, 2 * h7 + 1, w4 - 1, 3 * h7 - 1},
        {1, 3 * h7 + 1, w4 - 1, 4 * h7 - 1},
        {1, 4 * h7 + 1, w4 - 1, 5 * h7 - 1},
        {1, 5 * h7 + 1, w4 - 1, 6 * h7 - 1},
        {1, 6 * h7 + 2, w4 - 1, sh.cy},
    };
    for (int i = 0; i < ABM_SKIN_ICONS; ++i) {
        const RECT &r = kIcons[i];
        if (!(s.hbmIcon[i] = CutBitmap(sheet.get(), r.left, r.top, r.right - r.left, r.bottom - r.top))) return false;
    }
    s.szSurface = SIZE{sfc.cx, sfcH};
    s.szMountColumn = SIZE{colW, col.cy};
    s.szPageCurl = SIZE{crl.cx / 2, crlH};
    s.szDesk = BitmapSize(s.hbmDesk);
    const SIZE focus = BitmapSize(s.hbmFocus);
    s.rcFocus = RECT{4, 4, focus.cx / 2 + 4, focus.cy + 4};
    const SIZE wb = DibSize(s.lpWndButtons);
    s.szWndButtonCell = SIZE{wb.cy, wb.cy};
    s.szLink = BitmapSize(s.hbmLink);
    s.szClose = BitmapSize(s.hbmClose);
    s.lpBookmarkColors = GetBookmarkPalette();
    LOGFONTW lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"Century");
    s.hPageNumberFont = CreateFontIndirectW(&lf);
    GetDefFont(&lf, 14 * (g.nDpi > 0 ? g.nDpi : 96) / 96);
    s.hBookmarkFont = CreateFontIndirectW(&lf);
    return s.hPageNumberFont && s.hBookmarkFont;
}

// The layout values of the skin, in page units of the 640 x 480 spread.
void SetSkinMetrics(const ABM_SKIN &s)
{
    ABM_SKIN_METRICS *m = AbmSkinMetrics();
    m->rcPageArea = RECT{15, 31, 625, 465};
    m->rcCoverPic = RECT{304, 25, 634, 470};
    m->nTitleBandGap = 6;
    m->nSliderTop = 35;
    m->nTitleSecondLineTop = 1;
    m->rcFocusMark = RECT{s.rcFocus.left, s.rcFocus.top, s.rcFocus.right - s.rcFocus.left, s.rcFocus.bottom - s.rcFocus.top};
    m->szDesk = s.szDesk;
    m->szCoverMark = s.szDbMark;
}

} // namespace

const ABM_SKIN &GetAlbumSkin() { return s_skin; }

int LoadAlbumDesign()
{
    if (IsTreeViewMode() || s_skin.bLoaded) return 1;
    wchar_t path[MAX_PATH];
    HMODULE pack = LoadAbmDesignModule();
    if (!pack || !GetAlbumDesignFileName(path)) return 0;
    ThreadPause pause(GetAlbumAnimationThread());
    ABM_SKIN built{};
    if (!BuildSkin(pack, built)) {
        ReleaseSkin(built);
        return 0;
    }
    built.bLoaded = 1;
    s_skin = built;
    SetSkinMetrics(s_skin);
    return 1;
}

void FreeAlbumDesign()
{
    if (IsTreeViewMode() || !s_skin.bLoaded) return;
    ThreadPause pause(GetAlbumAnimationThread());
    ReleaseSkin(s_skin);
}

void *ComposeMountDesignImage(int n)
{
    if (n < 0 || n >= ABM_MOUNT_DESIGNS || !s_skin.hbmSurface[n]) return nullptr;
    // A piece of paper large enough to show the surface's pattern.
    constexpr int kW = 160, kH = 120;
    ScopedBitmap out(NewBitmap(kW, kH));
    if (!out.get()) return nullptr;
    {
        ScopedGetDC screen(nullptr);
        BitmapDC to(screen, out.get()), from(screen, s_skin.hbmSurface[n]);
        if (!to.ok() || !from.ok()) return nullptr;
        const SIZE t = s_skin.szSurface;
        for (int y = 0; t.cy > 0 && y < kH; y += t.cy)
            for (int x = 0; t.cx > 0 && x < kW; x += t.cx) BitBlt(to, x, y, t.cx, t.cy, from, 0, 0, SRCCOPY);
    }
    return DibFromBitmap(out.get(), nullptr, 24);
}

HBITMAP GetAlbumDeskBitmap(SIZE *pSize)
{
    if (pSize) *pSize = s_skin.hbmDesk ? s_skin.szDesk : SIZE{0, 0};
    return s_skin.hbmDesk;
}

HBITMAP GetCloseImgBitmap(SIZE *pSize)
{
    if (pSize) *pSize = s_skin.hbmClose ? s_skin.szClose : SIZE{0, 0};
    return s_skin.hbmClose;
}

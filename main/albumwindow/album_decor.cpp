// Desk, pages, page numbers, slider, curls, title band and the closed-book covers, from the
// album skin's pictures and the album's cover files (plain shapes where there are none).
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_buttons.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/url_links.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/text_drawing.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_cover_title.h"
#include "main/design/album_covers.h"
#include "main/design/album_skin.h"
#include "main/viewer/viewer_commands.h"
#include "main/composer/pc_state.h"
#include "main/startup/media_types.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF kDesk = RGB(92, 74, 58);
constexpr COLORREF kCurlBack = RGB(222, 214, 196);

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    RECT rc = {l, t, r, b};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

HFONT MakeFont(int height, int weight, const wchar_t *face)
{
    LOGFONTW lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcscpy(lf.lfFaceName, face);
    return CreateFontIndirectW(&lf);
}

// The title band's font of a LOGFONT height and face. The band is drawn at every paint of every
// album window in one or two sizes, and the system lets go of a font's rendered glyphs once no
// DC has it selected and enough other fonts were used since (an open uses several): the last
// few band fonts are kept, each selected into a memory DC of its own, so that the glyphs stay
// rendered from one paint and one window to the next. Painting is on the window thread.
HFONT BandFont(int height, const wchar_t *face)
{
    struct Kept {
        int height;
        wchar_t face[LF_FACESIZE];
        HFONT font;
        HDC holder;
        HGDIOBJ old, oldBitmap;
        HBITMAP bitmap;
    };
    static Kept kept[4];
    static int next;
    for (const Kept &k : kept)
        if (k.font && k.height == height && !wcscmp(k.face, face)) return k.font;
    Kept &k = kept[next];
    next = (next + 1) % 4;
    if (k.holder) {
        SelectObject(k.holder, k.old);
        if (k.oldBitmap) SelectObject(k.holder, k.oldBitmap);
        DeleteDC(k.holder);
    }
    if (k.bitmap) DeleteObject(k.bitmap);
    if (k.font) DeleteObject(k.font);
    k = Kept{};
    k.height = height;
    lstrcpynW(k.face, face, LF_FACESIZE);
    k.font = MakeFont(-height, FW_NORMAL, k.face);  // the height as a LOGFONT height
    k.holder = k.font ? CreateCompatibleDC(nullptr) : nullptr;
    if (k.holder) {
        // A 32-bit picture, as the album's buffers have: the glyphs kept are the smoothed ones.
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        k.bitmap = CreateDIBSection(k.holder, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (k.bitmap) k.oldBitmap = SelectObject(k.holder, k.bitmap);
        k.old = SelectObject(k.holder, k.font);
    }
    return k.font;
}

// Where a cover picture of dw x dh lies on the closed book: as wide as it is when fitted into a
// square of the cover picture's height, as high as the cover picture's place; the front cover
// against the spine side of that place (its right edge paging left to right, its left edge
// paging right to left), the back cover mirrored.
RECT CoverPlace(const ABM_WND *a, const void *dib, bool front)
{
    int dw = 0, dh = 0;
    if (!dib || !GetDibSize(dib, &dw, &dh) || dw <= 0 || dh <= 0) return RECT{};
    RECT fit = {0, 0, dw, dh};
    const int side = GetCoverPicHeight(a);
    GetJustifyedRect(&fit, side, side, 1);
    const int fw = fit.right - fit.left, top = GetCoverPicTop(a), bottom = GetCoverPicBottom(a);
    const bool rtl = a->PgngOrdr == 1;
    const int pw = GetPageWidth(a);
    int left;
    if (front) left = rtl ? GetCoverPicLeft(a) : GetCoverPicRight(a) - fw;
    else left = rtl ? pw - GetCoverPicLeft(a) - fw : pw - GetCoverPicRight(a);
    return RECT{left, top, left + fw, bottom};
}

// The cover picture placed on the desk; its rectangle there.
RECT PlaceCover(HDC dc, const ABM_WND *a, const void *dib, bool front)
{
    const RECT c = CoverPlace(a, dib, front);
    int dw = 0, dh = 0;
    if (IsRectEmpty(&c) || !GetDibSize(dib, &dw, &dh)) return RECT{};
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDibBlt(dc, c.left, c.top, c.right - c.left, c.bottom - c.top, dib, 0, 0, dw, dh);
    return c;
}

// The cover frame's picture for the front cover: its full picture read at s x s, turned as
// the frame shows it (the turn's corners in the file's transparent colour, else button face,
// which then counts as its transparent colour), fitted into s x s. *pt gets its transparent
// colour (-1 none).
void *CoverFramePicture(ABM_WND *a, int k, int s, LONG *pt)
{
    const SIZE want = {s, s};
    int t = int(*pt);
    void *full = GetFrameFullDib(a->hWnd, a, k, nullptr, &want, &t, 1);
    if (!full) return nullptr;
    *pt = t;
    void *fitted = GetJustifyedDib(full, s, s, 1, !g.set.FastThumb, 0);
    FreePtr(&full);
    return fitted;
}

// The album's front cover fitted into the cover picture's place, with the cover frame's
// picture laid into its box when the cover carries title and picture; none without
// "@FrCvr@". *prcPhoto gets where the picture lies on it (empty when none was laid), *pt the
// picture's transparent colour.
void *ComposeFrontCover(ABM_WND *a, RECT *prcPhoto, LONG *pt)
{
    SetRectEmpty(prcPhoto);
    *pt = -1;
    void *file = LoadAlbumFrontCover(a);
    if (!file) return nullptr;
    void *cover = GetJustifyedDib(file, GetCoverPicWidth(a), GetCoverPicHeight(a), 1, 1, 0);
    FreePtr(&file);
    if (!cover || a->nAbmKind != 0 || a->ndtai) return cover;
    int dw = 0, dh = 0;
    GetDibSize(cover, &dw, &dh);
    const int s = dw * 8 / 10, boxL = (dw - s) / 2, boxT = dh - (dw - s) / 4 - s;
    const int k = a->nCoverFrame;
    wchar_t path[MAX_PATH];
    if (a->lpFrame && k < a->nNum && GetFrameFilePath(a, k, path)) *pt = GetTransparentColor(path);
    if (s <= 0 || !a->lpFrame || k >= a->nNum || !HasFrameImage(a, k)) return cover;
    PhaseClock frame("album paint: cover frame's picture (read and laid)");
    void *picture = CoverFramePicture(a, k, s, pt);
    int pw = 0, ph = 0;
    if (picture && GetDibSize(picture, &pw, &ph) && pw > 0 && ph > 0) {
        const RECT at = {boxL + (s - pw) / 2, boxT + (s - ph) / 2, boxL + (s - pw) / 2 + pw, boxT + (s - ph) / 2 + ph};
        if (DibSyn(&cover, &at, picture, 100, *pt)) *prcPhoto = at;
    }
    FreePtr(&picture);
    return cover;
}

// The front cover as composed at its first paint, kept in the view until the view lets it go;
// where the cover frame's picture lies on it and that picture's transparent colour come with it.
const void *GetFrontCoverPicture(ABM_WND *a, ABM_VIEW *v, RECT *prcPhoto, LONG *pt)
{
    if (!v->pFrontCoverDib) {
        LONG t = -1;
        v->pFrontCoverDib = ComposeFrontCover(a, &v->rcCoverComposed, &t);
        v->crCoverComposed = t;
    }
    *prcPhoto = v->rcCoverComposed;
    *pt = v->crCoverComposed;
    return v->pFrontCoverDib;
}

// The title and the cover frame's picture's place on the front cover lying at c.
void FrontCoverTitleAndPhoto(HDC dc, ABM_WND *a, const RECT &c, const RECT &composed, LONG t)
{
    ABM_VIEW *v = GetAbmView(a);
    int dw = 0, dh = 0;
    GetDibSize(v->pFrontCoverDib, &dw, &dh);
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    if (!IsRectEmpty(&composed) && dw > 0 && dh > 0) {
        v->rcCoverPhoto = RECT{c.left + composed.left * cw / dw, c.top + composed.top * ch / dh,
                               c.left + composed.right * cw / dw, c.top + composed.bottom * ch / dh};
        const int k = a->nCoverFrame;
        // An opaque, unturned picture casts its shadow on the cover.
        if (t == -1 && a->lpFrame && k < a->nNum && !a->lpFrame[k].nRotation && !IsRectEmpty(&v->rcCoverPhoto) &&
            HasFrameImage(a, k)) {
            const RECT &p = v->rcCoverPhoto;
            DrawRectShadow(dc, p.left, p.top, p.right, p.bottom, 8, 8);
        }
    }
    PhaseClock title("album paint: cover title (all)");
    DrawCoverTitle(dc, a, c);
}

} // namespace

void DrawDesk(HDC dc, ABM_WND *a)
{
    const ABM_SKIN &skin = GetAlbumSkin();
    if (skin.hbmDesk && skin.szDesk.cx > 0 && skin.szDesk.cy > 0) {
        SetStretchBltMode(dc, COLORONCOLOR);
        MyBitBlt2(dc, 0, 0, GetDeskWidth(a), GetDeskHeight(a), skin.hbmDesk, 0, 0, skin.szDesk.cx, skin.szDesk.cy, 100, -1);
        return;
    }
    Fill(dc, 0, 0, GetDeskWidth(a), GetDeskHeight(a), kDesk);
}

void GetPageEdgeLayers(const ABM_WND *a, int *pnLeft, int *pnRight)
{
    const int cur = GetCurPage(a), pages = GetFramePage(a, a->nNum);
    const int before = std::max(0, std::min(3, cur / 2)), after = std::max(0, std::min(3, (pages - cur - 2) / 2));
    *pnLeft = a->PgngOrdr == 1 ? after : before;
    *pnRight = a->PgngOrdr == 1 ? before : after;
}

int GetPageNumberTexts(const ABM_WND *a, int nPage, wchar_t *left, wchar_t *right)
{
    const ABM_VIEW *v = GetAbmView(a);
    left[0] = right[0] = 0;
    if (a->nAbmKind != 0 || a->HidePgNum || (v && v->nLayoutCapture) || IsPlayAlbumActive()) return 0;
    const int first = a->PgngOrdr == 1 ? nPage + 1 : nPage, second = a->PgngOrdr == 1 ? nPage : nPage + 1;
    swprintf(left, 16, L"%d", first);
    swprintf(right, 16, L"%d", second);
    return 1;
}

static int CALLBACK NoteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// Whether the page numbers' face is installed.
static bool PageNumberFontInstalled(HDC dc)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"Century");
    bool found = false;
    EnumFontFamiliesExW(dc, &lf, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

void DrawPageNumbers(HDC dc, ABM_WND *a, int nPage)
{
    wchar_t left[16], right[16];
    if (!GetPageNumberTexts(a, nPage, left, right)) return;
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, L"Century");
    // Without the face itself the numbers are in the system font, not in whatever face the
    // font mapper would put in its place.
    HFONT font = PageNumberFontInstalled(dc) ? CreateFontIndirectW(&lf) : nullptr;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SIZE sl{}, sr{};
    GetTextExtentPoint32W(dc, left, int(wcslen(left)), &sl);
    GetTextExtentPoint32W(dc, right, int(wcslen(right)), &sr);
    // In the paper's top corners, each drawn with a light edge one pixel up and left.
    const int y = GetPageAreaTop(a) + (ScaleAbmValue(a, 18) - sl.cy) / 2;
    const int xl = GetPageAreaLeft(a) + ScaleAbmValue(a, 4);
    const int xr = GetDeskWidth(a) - GetPageAreaLeft(a) - ScaleAbmValue(a, 4) - sr.cx;
    for (int pass = 0; pass < 2; ++pass) {
        SetTextColor(dc, pass ? RGB(0x40, 0x40, 0x40) : RGB(255, 255, 255));
        TextOutW(dc, xl - 1 + pass, y - 1 + pass, left, int(wcslen(left)));
        TextOutW(dc, xr - 1 + pass, y - 1 + pass, right, int(wcslen(right)));
    }
    SelectObject(dc, old);
    if (font) DeleteObject(font);
}

RECT GetPageSliderTrackRect(const ABM_WND *a)
{
    const int T = GetSliderTrackWidth(a), th = GetSliderTrackHeight(a), kw = GetSliderKnobWidth(a),
              kh = GetSliderKnobHeight(a);
    const int x0 = (GetDeskWidth(a) - T - kw) / 2, y0 = GetSliderTop(a);
    const int l = x0 + kw / 2, t = y0 + (kh - th) / 2;
    return RECT{l, t, l + T, t + th};
}

int IsPageSliderShown(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && !a->HideSldr && a->lpFrame && a->nNum > 0 && !v->nLayoutCapture && !v->bFrontCover &&
           !v->bBackCover && !IsPlayAlbumActive() && !GetPcState() && GetFramePage(a, a->nNum) > 2;
}

void DrawPageSlider(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!IsPageSliderShown(a)) return;
    const int T = GetSliderTrackWidth(a), kw = GetSliderKnobWidth(a), kh = GetSliderKnobHeight(a);
    const int x0 = (GetDeskWidth(a) - T - kw) / 2, y0 = GetSliderTop(a);
    // The knob stands at the shown page's share of the track.
    const int p = GetCurPage(a) * T / (GetFramePage(a, a->nNum) - 2);
    const int shown = a->PgngOrdr == 1 ? T - p : p;
    RECT tr = GetPageSliderTrackRect(a);
    const int x = x0 + shown;
    // The program's slider picture: the track at (0, 0), 100 x 4, the knob at (0, 4), 8 x 14.
    static const SkinPicture s_own = LoadSkinPicture(L"SLIDER");
    const HBITMAP pic = g.slider.hbm ? g.slider.hbm : s_own.hbm;
    if (pic) {
        SetStretchBltMode(dc, COLORONCOLOR);
        MyBitBlt2(dc, tr.left, tr.top, tr.right - tr.left, tr.bottom - tr.top, pic, 0, 0, 100, 4, 100, -1);
        MyBitBlt2(dc, x, y0, kw, kh, pic, 0, 4, 8, 14, 100, -1);
    } else {
        Fill(dc, tr.left, tr.top, tr.right, tr.bottom, RGB(60, 48, 36));
        Fill(dc, x, y0, x + kw, y0 + kh, RGB(230, 220, 190));
        RECT knob = {x, y0, x + kw, y0 + kh};
        FrameRect(dc, &knob, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    // Stored unmirrored: GetSliderKnobLeft mirrors it back.
    v->ptKnob = POINT{x0 + p, y0};
}

RECT GetPageCurlRect(const ABM_WND *a, int bNext)
{
    // The design's corner at its own size, whatever the zoom (28 x 28 without a design).
    const SIZE c = GetAlbumSkin().szPageCurl;
    const int cw = c.cx > 0 ? int(c.cx) : 28, ch = c.cy > 0 ? int(c.cy) : 28;
    int b = GetPageAreaBottom(a);
    bool right = (bNext != 0) != (a->PgngOrdr == 1);
    int x = right ? GetPageAreaRight(a) - cw : GetPageAreaLeft(a);
    return RECT{x, b - ch, x + cw, b};
}

int IsPageCurlShown(const ABM_WND *a, int bNext)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (a->HideCurl || !a->lpFrame || (v && v->nLayoutCapture) || GetPcState() || IsPlayAlbumActive()) return 0;
    // Pages lie behind the previous curl after the first spread, behind the next one before the last.
    return bNext ? GetNextPageTopFrame(a) < a->nNum : a->nPageAtom != 0;
}

void DrawPageCurl(HDC dc, const ABM_WND *a, int bNext)
{
    RECT r = GetPageCurlRect(a, bNext);
    bool right = (bNext != 0) != (a->PgngOrdr == 1);
    // The skin's corners of the page surface side by side: its left half is the left-hand
    // corner, its right half the right-hand one; pure red lets the desk show through.
    const ABM_SKIN &skin = GetAlbumSkin();
    const int design = a->AbmSfc >= 0 && a->AbmSfc < ABM_MOUNT_DESIGNS ? a->AbmSfc : 0;
    if (HBITMAP curl = skin.hbmPageCurl[design]) {
        const SIZE c = skin.szPageCurl;
        MyBitBlt2(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, curl, right ? c.cx : 0, 0, c.cx, c.cy, 100, 0x0000FF);
        return;
    }
    POINT fold[3] = {{right ? r.right : r.left, r.top}, {right ? r.left : r.right, r.bottom},
                     {right ? r.left : r.right, r.top}};
    POINT under[3] = {{right ? r.right : r.left, r.top}, {right ? r.left : r.right, r.bottom},
                      {right ? r.right : r.left, r.bottom}};
    HBRUSH desk = CreateSolidBrush(kDesk), back = CreateSolidBrush(kCurlBack);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, desk);
    Polygon(dc, under, 3);
    SelectObject(dc, back);
    Polygon(dc, fold, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(desk);
    DeleteObject(back);
}

void DrawPageCurls(HDC dc, ABM_WND *a)
{
    for (int next = 0; next < 2; ++next)
        if (IsPageCurlShown(a, next)) DrawPageCurl(dc, a, next);
}

void GetFrameDescription(const ABM_WND *a, int k, wchar_t *out)
{
    out[0] = 0;
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !HasFrameImage(a, k)) return;
    const ABM_FRAME &f = a->lpFrame[k];
    wchar_t path[MAX_PATH], name[MAX_PATH], size[64] = L"";
    if (!GetFrameFilePath(a, k, path)) return;
    if (IsInBksDataDir(path)) lstrcpynW(name, f.szFile, MAX_PATH);
    else if (!GetLongPath(path, name)) lstrcpynW(name, path, MAX_PATH);
    GetByteSizeString(double(GetFileLen(path)) / (1024.0 * 1024.0), size);
    switch (f.nKind) {
    case ABM_KIND_LINK:
        if (IsMovFile(path)) return (void)_snwprintf(out, 512, L"%ls (%ls)", name, size);
        lstrcpynW(name, path, MAX_PATH);
        break;
    case ABM_KIND_URL: {
        wchar_t url[2048] = L"";
        GetUrlFromUrlLinkFile(path, url);
        const wchar_t *shown = _wcsnicmp(url, L"file:", 5) ? url : GetFileName(url);
        return (void)_snwprintf(out, 512, L"%ls (%ls)", GetFileName(path), shown);
    }
    case MEDIA_KIND_CONTROL: lstrcpynW(out, GetFileName(path), 512); return;
    case ABM_KIND_RESERVED: lstrcpynW(out, L"予約フレーム", 512); return;
    }
    // The key-file part: what kind of file, or the picture's size (both from one read).
    int key = 0, w = 0, h = 0;
    const BOOL sized = GetImageSizeUnlessKeyFile(path, &key, &w, &h);
    if (key < 0) return;
    if (key >= 1) {
        _snwprintf(out, 512, L"%ls (%ls: %ls)", name, size, key >= 1000 ? L"マスクファイル" : L"暗号化ファイル");
        return;
    }
    if (sized) _snwprintf(out, 512, L"%ls (%dx%d, %ls)", name, w, h, size);
    else _snwprintf(out, 512, L"%ls (情報の取得に失敗しました)", name);
    out[511] = 0;
}

void GetAbmTitleLine(const ABM_WND *a, wchar_t *out, int bCaption)
{
    const ABM_VIEW *v = GetAbmView(a);
    // The band names the kind of a digital book; the caption always says what the memo areas show.
    const int kind = bCaption ? 0 : a->nAbmKind;
    const wchar_t *label = kind == 1   ? LoadMyString(g.hInst, 2482)
                           : kind == 2 ? LoadMyString(g.hInst, 2483)
                           : kind == 3 ? LoadMyString(g.hInst, 2484)
                           : kind      ? L""
                           : LoadMyString(g.hInst, a->XmlView ? 32731 : 32730);
    const int pages = GetFramePage(a, a->nNum);
    const bool cover = !v || v->bFrontCover || v->bBackCover;
    if (!bCaption && IsPlayAlbumActive()) {
        // The album play shows only where it stands.
        out[0] = 0;
        if (!cover) _snwprintf(out, 512, LoadMyString(g.hInst, 2539), GetCurPage(a) + 1, GetCurPage(a) + 2, pages);
    } else if (cover)
        _snwprintf(out, 512, LoadMyString(g.hInst, 2535), a->szName, pages, a->nZoom, label);
    else
        _snwprintf(out, 512, LoadMyString(g.hInst, 2537), a->szName, GetCurPage(a) + 1, GetCurPage(a) + 2, pages, a->nZoom,
                   label);
    out[511] = 0;
}

void SetAbmWindowCaption(ABM_WND *a)
{
    if (!a || !a->hWnd) return;
    PhaseClock caption("album paint: window caption");
    wchar_t line[512], own[512] = L"";
    GetAbmTitleLine(a, line, 1);
    // The window's text is asked once; after that the view remembers what it set last.
    ABM_VIEW *v = GetAbmView(a);
    wchar_t *now = v ? v->szCaption : own;
    if (!v || v->hCaptionWnd != a->hWnd) {
        now[0] = 0;
        GetWindowTextW(a->hWnd, now, 512);
        if (v) v->hCaptionWnd = a->hWnd;
    }
    if (wcscmp(line, now)) {
        SetWindowTextW(a->hWnd, line);
        lstrcpynW(now, line, 512);
    }
}

int IsTitleBandTwoLines(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && !v->bFrontCover && !v->bBackCover && a->nAbmKind == 0 && a->nZoom >= 80 && !IsPlayAlbumActive() &&
           a->lpFrame && a->nFocus >= 0 && a->nFocus < a->nNum && HasFrameImage(a, a->nFocus);
}

namespace {

// One line of the band: white one pixel right and down, then black over it.
void BandText(HDC dc, int x, int y, const wchar_t *text, int width)
{
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutWithWidth(dc, x + 1, y + 1, text, width);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutWithWidth(dc, x, y, text, width);
}

} // namespace

void DrawTitleBand(HDC dc, ABM_WND *a)
{
    PhaseClock whole("album paint: title band (focus mark, caption, texts)");
    ABM_VIEW *v = GetAbmView(a);
    const int bandH = GetPageAreaTop(a) - GetTitleBandGap(a);
    // The band: the desk picture's top rows over the desk's width.
    const ABM_SKIN &skin = GetAlbumSkin();
    BITMAP hl{};
    if (skin.hbmDeskHL && GetObjectW(skin.hbmDeskHL, sizeof hl, &hl) && hl.bmWidth > 0 && bandH > 0) {
        HDC from = CreateCompatibleDC(dc);
        HGDIOBJ oldBm = SelectObject(from, skin.hbmDeskHL);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, GetDeskWidth(a), bandH, from, 0, 0, hl.bmWidth, std::min<int>(25, hl.bmHeight), SRCCOPY);
        SelectObject(from, oldBm);
        DeleteDC(from);
    }
    SetAbmWindowCaption(a);
    // No title while the print composer is open or the spread is captured for a layout.
    if (!GetPcState() && !(v && v->nLayoutCapture)) {
        LOGFONTW def{};
        GetDefFont(&def, 12);
        HFONT font = BandFont(ScaleAbmValue(a, def.lfHeight), def.lfFaceName);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        wchar_t line[512];
        GetAbmTitleLine(a, line, 0);
        const int width = GetTitleWidth(a);
        if (IsTitleBandTwoLines(a)) {
            // The focused frame's file goes on a second line; it is asked once per focused
            // picture, not at every paint.
            const ABM_FRAME &f = a->lpFrame[a->nFocus];
            if (!v->bDescKnown || v->nDescFrame != a->nFocus || v->pDescSource != f.hImage) {
                GetFrameDescription(a, a->nFocus, v->szDesc);
                v->nDescFrame = a->nFocus;
                v->pDescSource = f.hImage;
                v->bDescKnown = 1;
            }
            const int x = GetTitleLeft(a), y = GetTitleSecondLineTop(a);
            BandText(dc, x, y, line, width);
            BandText(dc, x, y + tm.tmHeight, v->szDesc, width);
        } else {
            const int x = IsPlayAlbumActive() ? 8 : GetTitleLeft(a);
            BandText(dc, x, (bandH - tm.tmHeight) / 2, line, width);
        }
        SelectObject(dc, old);
    }
    // The focus mark: the active or inactive state; none during the album play.
    if (!IsPlayAlbumActive()) {
        const bool active = v && GetForegroundWindow() == a->hWnd && a->hWnd;
        RECT fm = {GetFocusMarkLeft(a), GetFocusMarkTop(a), GetFocusMarkRight(a), GetFocusMarkBottom(a)};
        const int mw = skin.rcFocus.right - skin.rcFocus.left, mh = skin.rcFocus.bottom - skin.rcFocus.top;
        if (skin.hbmFocus && mw > 0 && mh > 0)
            MyBitBlt2(dc, fm.left, fm.top, fm.right - fm.left, fm.bottom - fm.top, skin.hbmFocus, active ? 0 : mw, 0, mw, mh, 100, -1);
        else
            Fill(dc, fm.left, fm.top, fm.right, fm.bottom, active ? RGB(236, 196, 80) : RGB(150, 140, 128));
    }
}

void DrawCoverMark(HDC dc, ABM_WND *a)
{
    const int l = GetCoverMarkLeft(a), t = GetCoverMarkTop(a), r = GetCoverMarkRight(a), b = GetCoverMarkBottom(a);
    const void *mark = GetAlbumSkin().lpDbMark;
    if (r <= l || b <= t || !mark) return;
    // The skin's mark picture made at the mark's size.
    void *sized = GetModifyedDib(mark, r - l, b - t, 1, 1);
    if (sized) DibBlt(dc, l, t, r - l, b - t, sized, 0, 0);
    FreePtr(&sized);
}

void DrawFrontCover(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    if (a->nCoverFrame < 0 || a->nCoverFrame >= a->nNum) a->nCoverFrame = 0;
    PhaseClock desk("album paint: cover desk");
    DrawDesk(dc, a);
    desk.Stop();
    RECT composed;
    LONG t = -1;  // the cover frame's transparent colour, read as the cover is composed
    const void *cover = GetFrontCoverPicture(a, v, &composed, &t);
    // Without its cover file the closed book is not drawn: the bare desk, nothing on it.
    if (!cover) {
        SetRectEmpty(&v->rcCoverPhoto);
        return;
    }
    PhaseClock body("album paint: cover body");
    const RECT c = PlaceCover(dc, a, cover, true);
    body.Stop();
    SetRectEmpty(&v->rcCoverPhoto);
    if (a->nAbmKind == 0 && !a->ndtai && !IsRectEmpty(&c)) FrontCoverTitleAndPhoto(dc, a, c, composed, t);
    if (a->nAbmKind != 0) DrawCoverMark(dc, a);
    PhaseClock band("album paint: cover title band");
    DrawTitleBand(dc, a);
}

void DrawBackCover(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    CreateDefaultAlbumCovers(a);  // the cover files the album lacks
    DrawDesk(dc, a);
    if (!v->pBackCoverDib && a->lpFrame) {
        if (void *file = LoadAlbumBackCover(a)) {
            int dw = 0, dh = 0;
            GetDibSize(file, &dw, &dh);
            RECT fit = {0, 0, dw, dh};
            const int side = GetCoverPicHeight(a);
            if (dw > 0 && dh > 0 && GetJustifyedRect(&fit, side, side, 1))
                v->pBackCoverDib = GetJustifyedDib(file, fit.right - fit.left, fit.bottom - fit.top, 1, 1, 0);
            FreePtr(&file);
        }
    }
    // Without its cover file the desk shows no book.
    if (v->pBackCoverDib) PlaceCover(dc, a, v->pBackCoverDib, false);
    DrawTitleBand(dc, a);
}

// Desk, pages, page numbers, slider, curls, title band and the closed-book covers. The album
// skin's pictures are not part of this build, so everything is drawn from plain shapes.
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_buttons.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/url_links.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "main/albumwindow/album_pictures.h"
#include <cstdio>

namespace {

constexpr COLORREF kDesk = RGB(92, 74, 58);
constexpr COLORREF kCurlBack = RGB(222, 214, 196);
constexpr COLORREF kPage = RGB(252, 250, 244);
constexpr COLORREF kPageEdge = RGB(200, 192, 176);
constexpr COLORREF kCover = RGB(38, 70, 120);
constexpr COLORREF kCoverText = RGB(245, 235, 200);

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

void CoverBody(HDC dc, ABM_WND *a, int l, int r, bool front)
{
    int t = GetCoverTop(a), b = GetCoverBottom(a);
    Fill(dc, l + 4, t + 4, r + 4, b + 4, RGB(50, 40, 30));  // shadow on the desk
    Fill(dc, l, t, r, b, kCover);
    Fill(dc, front ? l : r - 6, t, front ? l + 6 : r, b, RGB(28, 52, 92));  // spine edge
    if (!front) return;
    int w = r - l;
    // The cover frame's picture in a square box low on the cover, its shadow under an opaque one.
    const int k = a->nCoverFrame >= 0 && a->nCoverFrame < a->nNum ? a->nCoverFrame : 0;
    if (a->nAbmKind == 0 && a->lpFrame && k < a->nNum && HasFrameImage(a, k)) {
        const ABM_FRAME &cf = a->lpFrame[k];
        if (!cf.hImage || cf.hImage == ABM_THUMB_IN_FILE) MakeFrameThumbFromFile(a, k);
        if (void *dib = GetFrameDib(a, k, nullptr)) {
            const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
            const int dw = h->biWidth, dh = h->biHeight < 0 ? -h->biHeight : h->biHeight;
            const int side = w * 8 / 10, boxL = l + (w - side) / 2, boxT = b - (w - side) / 4 - side;
            if (dw > 0 && dh > 0 && side > 0) {
                int pw = side, ph = side;
                if (dw > dh) ph = dh * side / dw;
                else pw = dw * side / dh;
                const int x = boxL + (side - pw) / 2, y = boxT + (side - ph) / 2;
                const LONG see = GetFrameTransparentColor(a, k);
                if (see == -1) {
                    DrawRectShadow(dc, x, y, x + pw, y + ph, 8, 8);
                    DrawDib(dc, dib, x, y, pw, ph);
                } else {
                    MyDibBlt(dc, x, y, pw, ph, dib, 0, 0, dw, dh, 100, see, 0);
                }
            }
            FreePtr(&dib);
        }
    }
    HFONT font = MakeFont(ScaleAbmValue(a, 20), FW_BOLD, L"MS Gothic");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCoverText);
    wchar_t lines[6][64];
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    int perLine = tm.tmAveCharWidth > 0 ? (w - 24) / (tm.tmAveCharWidth * 2) : 10;
    int n = SplitCoverTitle(a->szName, perLine < 1 ? 1 : perLine, lines);
    int y = t + (b - t) / 4;
    for (int i = 0; i < n; ++i) {
        RECT rc = {l + 8, y, r - 8, y + tm.tmHeight};
        DrawTextW(dc, lines[i], -1, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        y += tm.tmHeight + 4;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    HPEN pen = CreatePen(PS_SOLID, 2, kCoverText);
    old = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, l + 14, t + 14, r - 14, b - 14);
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

int SplitCoverTitle(const wchar_t *title, int nPerLine, wchar_t lines[6][64])
{
    int n = 0;
    size_t len = wcslen(title);
    if (nPerLine > 63) nPerLine = 63;
    for (size_t at = 0; at < len && n < 6; ++n) {
        size_t take = len - at < size_t(nPerLine) ? len - at : size_t(nPerLine);
        if (n == 5) take = len - at < 63 ? len - at : 63;  // the last line keeps the rest
        wcsncpy(lines[n], title + at, take);
        lines[n][take] = 0;
        at += take;
    }
    return n;
}

void DrawDesk(HDC dc, ABM_WND *a) { Fill(dc, 0, 0, GetDeskWidth(a), GetDeskHeight(a), kDesk); }

void DrawPageBackground(HDC dc, ABM_WND *a)
{
    int l = GetPageAreaLeft(a), t = GetPageAreaTop(a), r = GetPageAreaRight(a), b = GetPageAreaBottom(a);
    // Stacked page edges below and beside the pages.
    for (int k = 3; k >= 1; --k) Fill(dc, l - k, t + k, r + k, b + k, k == 1 ? kPageEdge : RGB(170, 160, 140));
    Fill(dc, l, t, r, b, kPage);
    int mid = l + (r - l) / 2;
    for (int k = 0; k < 6; ++k) {
        int c = 230 - k * 8;
        Fill(dc, mid - 6 + k, t, mid - 5 + k, b, RGB(c + 20, c + 16, c + 6));
        Fill(dc, mid + 5 - k, t, mid + 6 - k, b, RGB(c + 20, c + 16, c + 6));
    }
}

void DrawPageNumbers(HDC dc, ABM_WND *a, int nPage)
{
    if (a->HidePgNum) return;
    HFONT font = MakeFont(ScaleAbmValue(a, 10), FW_NORMAL, L"MS Gothic");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(120, 110, 100));
    int l = GetPageAreaLeft(a), r = GetPageAreaRight(a), b = GetPageAreaBottom(a);
    int mid = l + (r - l) / 2, h = ScaleAbmValue(a, 14);
    wchar_t left[16], right[16];
    int first = a->PgngOrdr == 1 ? nPage + 1 : nPage, second = a->PgngOrdr == 1 ? nPage : nPage + 1;
    swprintf(left, 16, L"- %d -", first);
    swprintf(right, 16, L"- %d -", second);
    RECT rl = {l, b - h, mid, b}, rr = {mid, b - h, r, b};
    DrawTextW(dc, left, -1, &rl, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    DrawTextW(dc, right, -1, &rr, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    DeleteObject(font);
}

RECT GetPageSliderTrackRect(const ABM_WND *a)
{
    int w = GetSliderTrackWidth(a), h = GetSliderTrackHeight(a);
    int l = (GetPageWidth(a) - w) / 2, t = GetSliderTop(a) - h - ScaleAbmValue(a, 6);
    return RECT{l, t, l + w, t + h};
}

void DrawPageSlider(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || a->HideSldr || !a->lpFrame || a->nNum <= 0) return;
    RECT tr = GetPageSliderTrackRect(a);
    Fill(dc, tr.left, tr.top, tr.right, tr.bottom, RGB(60, 48, 36));
    int kw = GetSliderKnobWidth(a), kh = GetSliderKnobHeight(a);
    int last = a->lpFrame[a->nNum - 1].nPage;
    int page = GetCurPage(a);
    int span = (tr.right - tr.left) - kw;
    int x = tr.left + (last > 0 ? span * page / last : 0);
    if (a->PgngOrdr == 1) x = tr.right - kw - (x - tr.left);
    int y = tr.top + (tr.bottom - tr.top) / 2 - kh / 2;
    // Stored unmirrored: GetSliderKnobLeft mirrors it back.
    v->ptKnob.x = a->PgngOrdr == 1 ? GetDeskWidth(a) - x - kw : x;
    v->ptKnob.y = y;
    Fill(dc, x, y, x + kw, y + kh, RGB(230, 220, 190));
    RECT knob = {x, y, x + kw, y + kh};
    FrameRect(dc, &knob, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

RECT GetPageCurlRect(const ABM_WND *a, int bNext)
{
    int s = ScaleAbmValue(a, 28);
    int b = GetPageAreaBottom(a);
    bool right = (bNext != 0) != (a->PgngOrdr == 1);
    int x = right ? GetPageAreaRight(a) - s : GetPageAreaLeft(a);
    return RECT{x, b - s, x + s, b};
}

RECT GetPageCornerRect(const ABM_WND *a, int bNext)
{
    int s = ScaleAbmValue(a, 20);
    int t = GetPageAreaTop(a);
    bool right = (bNext != 0) != (a->PgngOrdr == 1);
    int x = right ? GetPageAreaRight(a) - s : GetPageAreaLeft(a);
    return RECT{x, t, x + s, t + s};
}

int IsPageCurlShown(const ABM_WND *a, int bNext)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (a->HideCurl || !a->lpFrame || (v && v->nLayoutCapture)) return 0;
    // Pages lie behind the previous curl after the first spread, behind the next one before the last.
    return bNext ? GetNextPageTopFrame(a) < a->nNum : a->nPageAtom != 0;
}

void DrawPageCurl(HDC dc, const ABM_WND *a, int bNext)
{
    RECT r = GetPageCurlRect(a, bNext);
    bool right = (bNext != 0) != (a->PgngOrdr == 1);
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
    case 4106: lstrcpynW(out, GetFileName(path), 512); return;
    case ABM_KIND_RESERVED: lstrcpynW(out, L"予約フレーム", 512); return;
    }
    // The key-file part: what kind of file, or the picture's size.
    const int key = IsKeyFile(path);
    if (key < 0) return;
    if (key >= 1) {
        _snwprintf(out, 512, L"%ls (%ls: %ls)", name, size, key >= 1000 ? L"マスクファイル" : L"暗号化ファイル");
        return;
    }
    int w = 0, h = 0;
    if (GetImageSize(path, &w, &h)) _snwprintf(out, 512, L"%ls (%dx%d, %ls)", name, w, h, size);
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
    if (!v || v->bFrontCover || v->bBackCover)
        _snwprintf(out, 512, LoadMyString(g.hInst, 2535), a->szName, pages, a->nZoom, label);
    else
        _snwprintf(out, 512, LoadMyString(g.hInst, 2537), a->szName, GetCurPage(a) + 1, GetCurPage(a) + 2, pages, a->nZoom,
                   label);
    out[511] = 0;
}

void SetAbmWindowCaption(ABM_WND *a)
{
    if (!a || !a->hWnd) return;
    wchar_t line[512], now[512] = L"";
    GetAbmTitleLine(a, line, 1);
    GetWindowTextW(a->hWnd, now, 512);
    if (wcscmp(line, now)) SetWindowTextW(a->hWnd, line);
}

void DrawTitleBand(HDC dc, ABM_WND *a)
{
    int top = GetPageAreaTop(a);
    ABM_VIEW *v = GetAbmView(a);
    bool active = v && v->dwActivationTick;
    // Focus mark: the active or inactive state.
    RECT fm = {GetFocusMarkLeft(a), GetFocusMarkTop(a), GetFocusMarkRight(a), GetFocusMarkBottom(a)};
    Fill(dc, fm.left, fm.top, fm.right, fm.bottom, active ? RGB(236, 196, 80) : RGB(150, 140, 128));
    HFONT font = MakeFont(ScaleAbmValue(a, 13), FW_BOLD, L"MS Gothic");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(250, 244, 230));
    int left = fm.right + GetTitleBandGap(a);
    if (left < GetTitleLeft(a)) left = GetTitleLeft(a);
    wchar_t line[512], second[512] = L"";
    GetAbmTitleLine(a, line, 0);
    // The focused frame's file goes on a second line on an open spread at a readable zoom.
    const bool cover = !v || v->bFrontCover || v->bBackCover;
    if (a->nAbmKind == 0 && a->nZoom >= 80 && !cover && a->lpFrame && a->nFocus >= 0 && a->nFocus < a->nNum) {
        // The file is asked once per focused picture, not at every paint.
        const ABM_FRAME &f = a->lpFrame[a->nFocus];
        if (!v->bDescKnown || v->nDescFrame != a->nFocus || v->pDescSource != f.hImage) {
            GetFrameDescription(a, a->nFocus, v->szDesc);
            v->nDescFrame = a->nFocus;
            v->pDescSource = f.hImage;
            v->bDescKnown = 1;
        }
        lstrcpynW(second, v->szDesc, 512);
    }
    const int right = GetAbmButtonRowLeft(a) - GetTitleBandGap(a);
    if (!second[0]) {
        RECT rc = {left, 0, right, top - GetTitleBandGap(a) / 2};
        DrawTextW(dc, line, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    } else {
        SelectObject(dc, old);
        DeleteObject(font);
        font = MakeFont(ScaleAbmValue(a, 12), FW_BOLD, L"MS Gothic");
        old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int band = top - GetTitleBandGap(a) / 2, y = (band - 2 * tm.tmHeight) / 2;
        RECT r1 = {left, y, right, y + tm.tmHeight}, r2 = {left, y + tm.tmHeight, right, y + 2 * tm.tmHeight};
        DrawTextW(dc, line, -1, &r1, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        DrawTextW(dc, second, -1, &r2, DT_LEFT | DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    SetAbmWindowCaption(a);
}

void DrawFrontCover(HDC dc, ABM_WND *a)
{
    DrawDesk(dc, a);
    CoverBody(dc, a, GetBackCoverEdgeX(a), GetCoverEdgeX(a), true);
    if (a->nAbmKind != 0) Fill(dc, GetCoverMarkLeft(a), GetCoverMarkTop(a), GetCoverMarkRight(a), GetCoverMarkBottom(a), RGB(200, 40, 40));
    DrawTitleBand(dc, a);
}

void DrawBackCover(HDC dc, ABM_WND *a)
{
    DrawDesk(dc, a);
    int w = GetPageWidth(a);
    CoverBody(dc, a, w - GetCoverEdgeX(a), w - GetBackCoverEdgeX(a), false);
    DrawTitleBand(dc, a);
}

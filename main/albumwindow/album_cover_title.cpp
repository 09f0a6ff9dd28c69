#include "main/albumwindow/album_cover_title.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cwchar>

int GetCoverTitleBreaks(int w16)
{
    if (w16 <= 230) return 0;
    return std::min(5, (w16 - 1) / 230);
}

int SplitCoverTitleLines(const wchar_t *title, int k, int nMaxWidth, COVER_TITLE_MEASURE measure, void *ctx,
                         wchar_t lines[6][128])
{
    const int n = int(wcslen(title));
    k = std::max(0, std::min(5, k));
    const int share = (n + k) / (k + 1);  // ceil(n / (k + 1))
    int at = 0;
    for (int j = 0; j < k; ++j) {
        const int limit = std::min(n, 2 * share * (j + 1));
        int end = at;
        for (int e = at + 1; e <= limit && e - at <= 127; ++e) {
            if (measure(ctx, title + at, e - at) > nMaxWidth) break;
            // A piece never ends on the first half of a surrogate pair.
            if (title[e - 1] >= 0xD800 && title[e - 1] <= 0xDBFF) continue;
            end = e;
        }
        wcsncpy(lines[j], title + at, size_t(end - at));
        lines[j][end - at] = 0;
        at = end;
    }
    int rest = std::min(127, n - at);
    // Cut at 127 characters, the last line keeps no half of a surrogate pair.
    if (rest < n - at && rest > 0 && title[at + rest - 1] >= 0xD800 && title[at + rest - 1] <= 0xDBFF) --rest;
    wcsncpy(lines[k], title + at, size_t(rest));
    lines[k][rest] = 0;
    return k + 1;
}

COLORREF GetCoverTitleAutoColor(COLORREF average)
{
    auto part = [](int v) { return v <= 128 ? 255 : 383 - v; };
    return RGB(part(GetRValue(average)), part(GetGValue(average)), part(GetBValue(average)));
}

void GetCoverTitleLineTops(int c, int y0, int L, int tops[6])
{
    static const int kHalves[7][6] = {
        {0}, {0}, {-1, 1}, {-2, 0, 2}, {-3, -1, 1, 3}, {-4, -2, 0, 2, 4}, {-4, -2, 0, 2, 4, 6},
    };
    c = std::max(0, std::min(6, c));
    for (int i = 0; i < 6; ++i) tops[i] = i < c ? y0 + kHalves[c][i] * L / 2 : y0;
}

namespace {

int MeasureDc(void *ctx, const wchar_t *s, int n)
{
    SIZE sz{};
    GetTextExtentPoint32W(static_cast<HDC>(ctx), s, n, &sz);
    return sz.cx;
}

HFONT TitleFont(const LOGFONTW &base, int height)
{
    LOGFONTW lf = base;
    lf.lfHeight = -height;
    lf.lfWidth = 0;
    return CreateFontIndirectW(&lf);
}

} // namespace

COLORREF GetCoverTitleAverage(HDC dc, const RECT &r)
{
    const int y = (r.top + r.bottom) / 2, cx = (r.left + r.right) / 2;
    int sum[3] = {0, 0, 0}, n = 0;
    for (int x = cx - 16; x <= cx + 15; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (c == CLR_INVALID) continue;
        sum[0] += GetRValue(c), sum[1] += GetGValue(c), sum[2] += GetBValue(c);
        ++n;
    }
    return n ? RGB(sum[0] / n, sum[1] / n, sum[2] / n) : RGB(0, 0, 0);
}

int FindCoverTitleHeight(int start, int tw, int th, int knownHeight, SIZE known, COVER_TITLE_TRY tryHeight, void *ctx)
{
    constexpr int kLargest = 1999;
    start = std::max(1, start);
    if (start > kLargest) return 0;
    // The sizes known: from lo down to start they fit, from hi up they do not (the plain search
    // never goes past kLargest, so kLargest + 1 counts as too large).
    int lo = start - 1, hi = kLargest + 1;
    auto fits = [&](const SIZE &e) { return e.cx < tw && e.cy < th; };
    // Where the end lies if the extent grows in step with the size: the largest height whose
    // extent, scaled from this one, still fits both ways.
    auto predict = [&](int h, const SIZE &e) {
        const LONGLONG px = e.cx > 0 ? (LONGLONG(tw) * h + e.cx - 1) / e.cx - 1 : kLargest;
        const LONGLONG py = e.cy > 0 ? (LONGLONG(th) * h + e.cy - 1) / e.cy - 1 : kLargest;
        return int(std::max<LONGLONG>(0, std::min<LONGLONG>(kLargest, std::min(px, py))));
    };
    int h = 0, next = start;
    bool lastFits = false;
    if (knownHeight > 0) {
        h = knownHeight;
        lastFits = fits(known);
        if (h >= start && h <= kLargest) (lastFits ? lo : hi) = h;
        next = predict(h, known);
    }
    while (hi - lo > 1) {
        // A size measured is never tried again: past it, on the side its extent puts the end.
        if (h > 0 && lastFits && next <= h) next = h + 1;
        if (h > 0 && !lastFits && next >= h) next = h - 1;
        next = std::max(lo + 1, std::min(hi - 1, next));
        SIZE e{};
        if (!tryHeight(ctx, next, &e)) return -1;
        h = next;
        lastFits = fits(e);
        (lastFits ? lo : hi) = h;
        next = predict(h, e);
    }
    return lo >= start ? lo : 0;
}

namespace {

// The fonts the size search makes, each measured on the title's lines; the one of the largest
// size that fits so far is kept for the drawing, the others are let go at once.
struct TitleTries {
    HDC dc;
    const LOGFONTW *base;
    const wchar_t (*lines)[128];
    int count;
    int tw, th;
    HFONT kept = nullptr;
    int keptHeight = 0;
    SIZE keptExtent{};
    int tried = 0;
};

// The widest of the lines decides the size: the rest of a title that goes onto its last line
// may be wider than the first, and sized on the first alone it would run off the cover.
void WidestLine(HDC dc, const wchar_t (*lines)[128], int count, SIZE *out)
{
    *out = SIZE{0, 0};
    for (int i = 0; i < count; ++i) {
        SIZE e{};
        GetTextExtentPoint32W(dc, lines[i], int(wcslen(lines[i])), &e);
        out->cx = std::max(out->cx, e.cx);
        out->cy = std::max(out->cy, e.cy);
    }
}

void Keep(TitleTries *t, HFONT f, int height, const SIZE &e)
{
    if (t->kept) DeleteObject(t->kept);
    t->kept = f;
    t->keptHeight = height;
    t->keptExtent = e;
}

int TryTitleHeight(void *ctx, int height, SIZE *extent)
{
    auto *t = static_cast<TitleTries *>(ctx);
    HFONT f = TitleFont(*t->base, height);
    if (!f) return 0;
    ++t->tried;
    HGDIOBJ old = SelectObject(t->dc, f);
    WidestLine(t->dc, t->lines, t->count, extent);
    SelectObject(t->dc, old);
    if (extent->cx < t->tw && extent->cy < t->th && height > t->keptHeight) Keep(t, f, height, *extent);
    else DeleteObject(f);
    return 1;
}

} // namespace

int FitCoverTitle(HDC mem, const LOGFONTW &titleFont, const wchar_t *title, int nZoom, int tw, int th, COVER_TITLE_FIT *fit)
{
    fit->font = nullptr;
    fit->height = 0;
    fit->extent = SIZE{0, 0};
    fit->first = SIZE{0, 0};
    fit->count = 0;
    fit->tried = 0;
    LOGFONTW base = titleFont;
    HFONT probe = base.lfFaceName[0] ? TitleFont(base, 16) : nullptr;
    if (!probe && GetDefAbmBkTitleFont(&base)) probe = TitleFont(base, 16);
    if (!probe) return 0;
    HGDIOBJ old = SelectObject(mem, probe);
    const int n = int(wcslen(title));
    const int w16 = MeasureDc(mem, title, n);
    const int k = GetCoverTitleBreaks(w16);
    fit->count = SplitCoverTitleLines(title, k, w16 / (k + 1), MeasureDc, mem, fit->lines);
    // The lines at the split's 16 pixels are the search's first measured size.
    TitleTries tries{mem, &base, fit->lines, fit->count, tw, th};
    SIZE at16{};
    WidestLine(mem, fit->lines, fit->count, &at16);
    SelectObject(mem, old);
    // The largest size, from the zoom's up, at which the lines still fit the title area. Text
    // grows with its size: each size measured says where the end lies, and the search closes
    // in on it from both sides (a few fonts made instead of one per size).
    const int start = std::max(1, nZoom * 8 / 100);
    if (at16.cx < tw && at16.cy < th && 16 >= start) Keep(&tries, probe, 16, at16);
    else DeleteObject(probe);
    int height = FindCoverTitleHeight(start, tw, th, 16, at16, TryTitleHeight, &tries);
    fit->tried = tries.tried;
    if (height < 0) {
        if (tries.kept) DeleteObject(tries.kept);
        return 0;
    }
    // Nothing from the zoom's size up fits: one size below it.
    if (height == 0) height = nZoom * 8 / 100 - 1;
    if (height < 1) {
        if (tries.kept) DeleteObject(tries.kept);
        return 0;
    }
    if (tries.kept && tries.keptHeight == height) {
        fit->font = tries.kept;
        fit->extent = tries.keptExtent;
    } else {
        if (tries.kept) DeleteObject(tries.kept);
        fit->font = TitleFont(base, height);
        if (!fit->font) return 0;
        old = SelectObject(mem, fit->font);
        WidestLine(mem, fit->lines, fit->count, &fit->extent);
        SelectObject(mem, old);
    }
    // The first line places them all.
    old = SelectObject(mem, fit->font);
    if (fit->count > 0) GetTextExtentPoint32W(mem, fit->lines[0], int(wcslen(fit->lines[0])), &fit->first);
    SelectObject(mem, old);
    fit->height = height;
    return 1;
}

void DrawCoverTitle(HDC mem, const ABM_WND *a, RECT c)
{
    if (!a->szName[0]) return;
    PhaseClock titling("album paint: cover title");
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    const int side = cw * 8 / 10, m = (cw - side) / 2;
    const RECT title = {c.left + m, c.top + m / 2, c.left + m + side, c.top + ch - m / 2 - side - m / 2};
    const int tw = title.right - title.left, th = title.bottom - title.top;
    if (tw <= 0 || th <= 0) return;
    COVER_TITLE_FIT fit;
    if (!FitCoverTitle(mem, a->AbmBkTtlF, a->szName, a->nZoom, tw, th, &fit)) return;
    HGDIOBJ old = SelectObject(mem, fit.font);
    const int L = fit.first.cy, W0 = fit.first.cx;
    int shown = 0;
    while (shown < fit.count && fit.lines[shown][0]) ++shown;
    int tops[6];
    GetCoverTitleLineTops(shown, title.top + (th - L) / 2, L, tops);
    const bool fixed = a->ftc != 0;
    const COLORREF colour = fixed ? a->tc : GetCoverTitleAutoColor(GetCoverTitleAverage(mem, title));
    SetBkMode(mem, TRANSPARENT);
    // Every line starts where the first line stands centred, moved left as far as the widest
    // line needs to end inside the title area.
    const int x = std::max<int>(title.left, std::min<int>(title.left + (tw - W0) / 2, title.right - fit.extent.cx));
    for (int i = 0; i < shown; ++i) {
        const int len = int(wcslen(fit.lines[i]));
        if (!fixed) {
            SetTextColor(mem, RGB(0x20, 0x20, 0x20));
            TextOutW(mem, x + 1, tops[i] + 1, fit.lines[i], len);
        }
        SetTextColor(mem, colour);
        TextOutW(mem, x, tops[i], fit.lines[i], len);
    }
    SelectObject(mem, old);
    DeleteObject(fit.font);
}

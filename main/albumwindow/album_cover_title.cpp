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

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == 0x3000; }

// Latin letters and digits, half- and full-width: a run of them is one word ("No.10").
bool IsWordUnit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
           (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) || c == L'.';
}

// Where a line that could run to `end` had better end: after the last blank in it, else
// before a run of Latin letters and digits that the width would cut, else at `end`.
int BreakBefore(const wchar_t *title, int at, int end, int n)
{
    if (end >= n || end <= at) return end;
    for (int p = end; p > at; --p)
        if (IsBlank(title[p - 1]) && p - 1 > at) return p;
    if (IsWordUnit(title[end - 1]) && IsWordUnit(title[end])) {
        int start = end - 1;
        while (start > at && IsWordUnit(title[start - 1])) --start;
        if (start > at) return start;
    }
    return end;
}

void CopyLine(wchar_t *line, const wchar_t *from, int count)
{
    while (count > 0 && IsBlank(from[count - 1])) --count;
    wcsncpy(line, from, size_t(count));
    line[count] = 0;
}

} // namespace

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
        end = BreakBefore(title, at, end, n);
        CopyLine(lines[j], title + at, end - at);
        at = end;
        while (at < n && IsBlank(title[at])) ++at;  // the next line starts with its word
    }
    const int rest = std::min(127, n - at);
    CopyLine(lines[k], title + at, rest);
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

void DrawCoverTitle(HDC mem, const ABM_WND *a, RECT c)
{
    if (!a->szName[0]) return;
    PhaseClock titling("album paint: cover title");
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    const int side = cw * 8 / 10, m = (cw - side) / 2;
    const RECT title = {c.left + m, c.top + m / 2, c.left + m + side, c.top + ch - m / 2 - side - m / 2};
    const int tw = title.right - title.left, th = title.bottom - title.top;
    if (tw <= 0 || th <= 0) return;
    LOGFONTW base = a->AbmBkTtlF;
    HFONT probe = base.lfFaceName[0] ? TitleFont(base, 16) : nullptr;
    if (!probe && GetDefAbmBkTitleFont(&base)) probe = TitleFont(base, 16);
    if (!probe) return;
    HGDIOBJ old = SelectObject(mem, probe);
    const int n = int(wcslen(a->szName));
    const int w16 = MeasureDc(mem, a->szName, n);
    const int k = GetCoverTitleBreaks(w16);
    wchar_t lines[6][128];
    const int count = SplitCoverTitleLines(a->szName, k, w16 / (k + 1), MeasureDc, mem, lines);
    SelectObject(mem, old);
    DeleteObject(probe);
    // The largest size at which the lines still fit the title area. The widest line decides,
    // so that the rest of a title put on its last line stays on the cover too.
    auto widest = [&](SIZE *out) {
        *out = SIZE{0, 0};
        for (int i = 0; i < count; ++i) {
            SIZE e{};
            GetTextExtentPoint32W(mem, lines[i], int(wcslen(lines[i])), &e);
            out->cx = std::max(out->cx, e.cx);
            out->cy = std::max(out->cy, e.cy);
        }
    };
    // From the zoom's size upwards, the last size before the first that no longer fits. Text
    // grows with its size, so the search starts where the first size's extent says the end is
    // and walks from there: a few fonts made instead of one per size.
    int height = a->nZoom * 8 / 100;
    SIZE first{};
    enum { kFontFailed = -1, kTooLarge = 0, kFits = 1 };
    auto tryHeight = [&](int h) {
        HFONT f = TitleFont(base, h);
        if (!f) return int(kFontFailed);
        old = SelectObject(mem, f);
        widest(&first);
        SelectObject(mem, old);
        DeleteObject(f);
        return first.cx >= tw || first.cy >= th ? int(kTooLarge) : int(kFits);
    };
    constexpr int kLargest = 1999;
    const int start = std::max(1, height);
    int r = tryHeight(start);
    if (r == kFontFailed) return;
    if (r == kFits) {
        height = start;
        int guess = start;
        if (first.cx > 0 && first.cy > 0)
            guess = int(std::min<LONGLONG>(kLargest, std::min(LONGLONG(start) * tw / first.cx, LONGLONG(start) * th / first.cy)));
        guess = std::max(guess, start);
        int h = guess;
        if (h > start) {
            r = tryHeight(h);
            if (r == kFontFailed) return;
            // Too large: down to the largest size that fits (the start does).
            while (r == kTooLarge && --h > start) {
                r = tryHeight(h);
                if (r == kFontFailed) return;
            }
        }
        height = h;
        // Fits: up to the first size that does not.
        while (r == kFits && h < kLargest) {
            r = tryHeight(++h);
            if (r == kFontFailed) return;
            if (r == kFits) height = h;
        }
    }
    if (height < 1) return;
    HFONT font = TitleFont(base, height);
    if (!font) return;
    old = SelectObject(mem, font);
    widest(&first);
    const int L = first.cy, W0 = first.cx;
    int shown = 0;
    while (shown < count && lines[shown][0]) ++shown;
    int tops[6];
    GetCoverTitleLineTops(shown, title.top + (th - L) / 2, L, tops);
    const bool fixed = a->ftc != 0;
    const COLORREF colour = fixed ? a->tc : GetCoverTitleAutoColor(GetCoverTitleAverage(mem, title));
    SetBkMode(mem, TRANSPARENT);
    const int x = title.left + (tw - W0) / 2;
    for (int i = 0; i < shown; ++i) {
        const int len = int(wcslen(lines[i]));
        if (!fixed) {
            SetTextColor(mem, RGB(0x20, 0x20, 0x20));
            TextOutW(mem, x + 1, tops[i] + 1, lines[i], len);
        }
        SetTextColor(mem, colour);
        TextOutW(mem, x, tops[i], lines[i], len);
    }
    SelectObject(mem, old);
    DeleteObject(font);
}

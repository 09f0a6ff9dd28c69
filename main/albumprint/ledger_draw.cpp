// Drawing helpers of the ledger pages: fitting a picture, ruling a text box, the cover page
// and the shooting-date stamp.
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/design/album_covers.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <string>

void FitSizeToBox(RECT *rc, int maxW, int maxH, int enlarge)
{
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;
    if (w == 0 || h == 0) return;
    if (!enlarge && w <= maxW && h <= maxH) return;
    int nw, nh;
    if (w > h) {
        nh = int(std::lround(double(maxW) * h / w));
        if (nh > maxH) {
            nh = maxH;
            nw = int(std::lround(double(w) * maxH / h));
        } else {
            nw = maxW;
        }
    } else {
        nw = int(std::lround(double(maxH) * w / h));
        if (nw > maxW) {
            nw = maxW;
            nh = int(std::lround(double(h) * maxW / w));
        } else {
            nh = maxH;
        }
    }
    rc->right = rc->left + (nw < 1 ? 1 : nw);
    rc->bottom = rc->top + (nh < 1 ? 1 : nh);
}

void DrawRuledLines(HDC dc, int l, int t, int r, int b, double spacing, int thick)
{
    if (spacing <= 0) return;
    HPEN pen = CreatePen(PS_SOLID, thick ? 3 : 1, RGB(63, 63, 63));
    HGDIOBJ old = SelectObject(dc, pen);
    const int n = int((b - t) / spacing);
    for (int i = 1; i <= n; ++i) {
        const int y = int(t + spacing * i);
        MoveToEx(dc, l, y, nullptr);
        LineTo(dc, r, y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

namespace {

// The title split into lines by its width at height 16, never inside a surrogate pair.
// The album's cover-title font, or the default one for covers when it cannot be made.
HFONT MakeCoverTitleFont(LOGFONTW &lf)
{
    if (HFONT f = CreateFontIndirectW(&lf)) return f;
    const LONG height = lf.lfHeight;
    if (!GetDefAbmBkTitleFont(&lf)) return nullptr;
    lf.lfHeight = height;
    return CreateFontIndirectW(&lf);
}

std::vector<std::wstring> SplitCoverTitle(HDC dc, const LOGFONTW &base, const wchar_t *title)
{
    LOGFONTW lf = base;
    lf.lfHeight = 16;
    HFONT f = MakeCoverTitleFont(lf);
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz{};
    const int len = lstrlenW(title);
    GetTextExtentPoint32W(dc, title, len, &sz);
    const int W = sz.cx;
    const int lines = W <= 230 ? 1 : W <= 460 ? 2 : W <= 690 ? 3 : W <= 920 ? 4 : W <= 1150 ? 5 : 6;
    std::vector<std::wstring> out;
    int at = 0;
    for (int i = 0; i < lines - 1 && at < len; ++i) {
        const int want = (len + lines - 1) / lines;
        int n = 0;
        while (n < want && at + n < len) {
            int step = IS_HIGH_SURROGATE(title[at + n]) && at + n + 1 < len ? 2 : 1;
            GetTextExtentPoint32W(dc, title + at, n + step, &sz);
            if (n > 0 && sz.cx > W / lines) break;
            n += step;
        }
        out.emplace_back(title + at, size_t(n));
        at += n;
    }
    if (at < len) out.emplace_back(title + at);
    SelectObject(dc, old);
    DeleteObject(f);
    return out;
}

// The title's colour against the cover behind it: the average of 32 pixels of the picture's
// row y from column x on gives, per channel, 255 on a dark cover and 383 - average on a light
// one. White when the row lies outside the picture or its pixels cannot be read.
COLORREF CoverTitleColour(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    if (!h || h->biCompression != BI_RGB || (h->biBitCount != 24 && h->biBitCount != 32)) return RGB(255, 255, 255);
    const int w = h->biWidth, rows = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    if (w <= 0 || y < 0 || y >= rows) return RGB(255, 255, 255);
    const size_t stride = (size_t(w) * h->biBitCount + 31) / 32 * 4;
    const int row = h->biHeight < 0 ? y : rows - 1 - y;
    const uint8_t *line = reinterpret_cast<const uint8_t *>(h) + h->biSize + size_t(h->biClrUsed) * 4 + size_t(row) * stride;
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int i = 0; i < 32; ++i) {
        const int c = x + i;
        if (c < 0 || c >= w) continue;
        const uint8_t *p = line + size_t(c) * (h->biBitCount / 8);
        sum[0] += p[2];
        sum[1] += p[1];
        sum[2] += p[0];
        ++n;
    }
    if (!n) return RGB(255, 255, 255);
    int v[3];
    for (int k = 0; k < 3; ++k) {
        const int a = int(sum[k] / n);
        v[k] = a <= 128 ? 255 : 383 - a;
    }
    return RGB(v[0], v[1], v[2]);
}

} // namespace

void DrawAlbumCoverPage(HDC dc, ABM_WND *abm_w, int w, int h, int x, int y)
{
    LEDGER_STATE &L = Ledger();
    if (!dc || !abm_w || w <= 0 || h <= 0) return;
    const PRINTER_STATE &ps = L.ps;
    const double sx = ps.nPrintableW ? double(w) / ps.nPrintableW : 1, sy = ps.nPrintableH ? double(h) / ps.nPrintableH : 1;
    const int aw = Round09(ps.nAreaW * sx), ah = Round09(ps.nAreaH * sy);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
    if (!mem || !bm) {
        if (mem) DeleteDC(mem);
        if (bm) DeleteObject(bm);
        return;
    }
    HGDIOBJ oldBm = SelectObject(mem, bm);
    const bool printer = dc == ps.hPrinterDC;
    if (printer) PatBlt(mem, 0, 0, w, h, WHITENESS);
    else BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    void *cover = abm_w->lpFrame ? LoadAlbumFrontCover(abm_w) : nullptr;
    if (cover) {
        int cw = 0, ch = 0;
        // The picture square on a cover that shows its name and image, before placement.
        int coverFrame = abm_w->nCoverFrame >= 0 && abm_w->nCoverFrame < abm_w->nNum ? abm_w->nCoverFrame : 0;
        // The album's setting "表紙にアルバム名と画像を表示" (ndtai 0) gives a kind-0 cover its
        // picture square and its title.
        const bool named = abm_w->nAbmKind == 0 && abm_w->ndtai == 0;
        // Such a cover is first fitted to the print area, so that its picture is composed at
        // the size it prints.
        if (named && aw > 0 && ah > 0) {
            if (void *fitted = GetJustifyedDib(cover, aw, ah, 1, 1, 0)) {
                FreePtr(&cover);
                cover = fitted;
            }
        }
        GetDibSize(cover, &cw, &ch);
        const double r = cw ? double(ch) / cw : 1;
        if (named && L.pc.bCoverImage && abm_w->nNum > 0) {
            const int side = cw * 8 / 10, left = (cw - side) / 2, top = ch - (cw - side) / 4 - side;
            int transparent = -1;
            SIZE want{side, side};
            if (void *pic = GetFrameFullDib(nullptr, abm_w, coverFrame, nullptr, &want, &transparent, 1)) {
                int pw = 0, ph = 0;
                GetDibSize(pic, &pw, &ph);
                RECT fit{0, 0, pw, ph};
                FitSizeToBox(&fit, side, side, 1);
                RECT place{left + (side - fit.right) / 2, top + (side - fit.bottom) / 2, 0, 0};
                place.right = place.left + fit.right;
                place.bottom = place.top + fit.bottom;
                DibSyn(&cover, &place, pic, 100, transparent);
                FreePtr(&pic);
            }
        }
        int dw, dh, dx, dy;
        if (double(ah) / aw > r) {
            dw = aw;
            dh = int(aw * r);
            dx = x;
            dy = y + (ah - dh) / 2;
        } else {
            dw = int(ah / r);
            if (abm_w->PgngOrdr == 1 && L.pc.nRendererKind == 3) {
                dx = x;
            } else {
                dx = x + aw / 2;
                if (dw > aw / 2) dw = aw / 2;
            }
            dh = int(dw * r);
            dy = y + (ah - dh) / 2;
        }
        SetStretchBltMode(mem, COLORONCOLOR);
        StretchDibBlt(mem, dx, dy, dw, dh, cover, 0, 0, cw, ch);
        // The title above the picture square.
        if (named && abm_w->szName[0]) {
            const int side = dw * 8 / 10, m = (dw - side) / 2;
            const int squareTop = dy + dh - (dw - side) / 4 - side;
            RECT tr{dx + m, dy + m / 2, dx + m + side, squareTop - m / 2};
            auto lines = SplitCoverTitle(mem, abm_w->AbmBkTtlF, abm_w->szName);
            LOGFONTW lf = abm_w->AbmBkTtlF;
            // The height starts from the drawn width against the print area's (600 units an
            // inch), turned for a landscape target, and grows while the first line fits.
            const double areaMm = ps.dDotsPerMmX > 0 ? ps.nAreaW / ps.dDotsPerMmX : 0;
            double start = areaMm > 0 ? dw / (areaMm * 600 / 25.4) * 650 * 16 / 100 : 8;
            if (w > h) start = start * w / h;
            lf.lfHeight = std::max(1, int(start));
            HFONT font = nullptr;
            for (int guard = 0; guard < 4000; ++guard) {
                HFONT f = MakeCoverTitleFont(lf);
                if (!f) break;
                HGDIOBJ o = SelectObject(mem, f);
                SIZE sz{};
                GetTextExtentPoint32W(mem, lines[0].c_str(), int(lines[0].size()), &sz);
                SelectObject(mem, o);
                DeleteObject(f);
                if (sz.cx >= tr.right - tr.left || sz.cy >= tr.bottom - tr.top) break;
                lf.lfHeight += 1;
            }
            lf.lfHeight = std::max<LONG>(1, lf.lfHeight - 1);
            font = MakeCoverTitleFont(lf);
            HGDIOBJ oldFont = SelectObject(mem, font);
            SIZE sz{};
            GetTextExtentPoint32W(mem, lines[0].c_str(), int(lines[0].size()), &sz);
            const int lh = sz.cy, n = int(lines.size());
            // The lines stand around the middle; six start two lines above it.
            const int base = tr.top + (tr.bottom - tr.top - lh) / 2 - (n == 6 ? 2 * lh : (n - 1) * lh / 2);
            const int tx = tr.left + (tr.right - tr.left - sz.cx) / 2;
            SetBkMode(mem, TRANSPARENT);
            const bool own = abm_w->ftc != 0;
            // Sampled across the title's middle, 16 picture pixels left of its centre.
            const int sampleX = dw > 0 ? int(double((tr.left + tr.right) / 2 - dx) * cw / dw) - 16 : 0;
            const int sampleY = dh > 0 ? int(double((tr.top + tr.bottom) / 2 - dy) * ch / dh) : 0;
            const COLORREF fore = own ? abm_w->tc : CoverTitleColour(cover, sampleX, sampleY);
            for (int pass = own ? 1 : 0; pass < 2; ++pass) {
                SetTextColor(mem, pass == 0 ? RGB(32, 32, 32) : fore);
                for (int i = 0; i < n; ++i)
                    TextOutW(mem, tx + (pass == 0), base + i * lh + (pass == 0), lines[size_t(i)].c_str(), int(lines[size_t(i)].size()));
            }
            SelectObject(mem, oldFont);
            DeleteObject(font);
        }
        FreePtr(&cover);
    }
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBm);
    DeleteObject(bm);
    DeleteDC(mem);
}

void DrawPrintDateStamp(HDC dc, int il, int it, int ir, int ib, int, int ft, int, int fb, int frame, int outline)
{
    LEDGER_STATE &L = Ledger();
    ABM_WND *a = L.abm_w;
    if (!a || !a->lpFrame || frame < 0 || frame >= a->nNum) return;
    if (g.bks.nPlanFlag == 4 && IsFrameXmlPhoto(a, frame)) return;
    if (a->lpFrame[frame].nKind == MEDIA_KIND_RESERVED) return;
    wchar_t path[MAX_PATH] = L"", date[64] = L"";
    GetFrameFilePath(a, frame, path);
    if (!GetFrameShotDate(a, frame, date, path) || !date[0]) return;
    LOGFONTW lf = a->lpFrame[frame].lfMemo;
    lf.lfHeight = (fb - ft) / 16;
    lf.lfWeight = 700;
    lf.lfOutPrecision = OUT_OUTLINE_PRECIS;
    auto eightWidth = [&](const LOGFONTW &f) {
        HFONT h = CreateFontIndirectW(&f);
        HGDIOBJ o = SelectObject(dc, h);
        SIZE sz{};
        GetTextExtentPoint32W(dc, L"8", 1, &sz);
        SelectObject(dc, o);
        DeleteObject(h);
        return sz.cx;
    };
    const int ew = eightWidth(lf);
    if (ew > 0 && ir - il < 16 * ew) lf.lfHeight = int(lf.lfHeight * ((ir - il) / 16.0) / ew);
    if (lf.lfHeight <= 0) return;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sz{};
    const int len = lstrlenW(date);
    GetTextExtentPoint32W(dc, date, len, &sz);
    const int x = int(ir - 1.2 * sz.cx), y = int(ib - 1.5 * sz.cy);
    SetBkMode(dc, TRANSPARENT);
    if (outline) {
        SetTextColor(dc, RGB(159, 159, 159));
        const int d[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (auto &o : d) TextOutW(dc, x + o[0], y + o[1], date, len);
    }
    SetTextColor(dc, RGB(255, 128, 0));
    TextOutW(dc, x, y, date, len);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The photo ledger as the album lays it out: one album page per sheet (PrintAlbum2, portrait
// paper) or one spread per sheet (PrintAlbum3, landscape paper). Frames keep their places and
// memo rectangles, given in per mille of the spread.
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_run.h"
#include "main/albumprint/ledger_text.h"
#include "main/albumprint/print_option.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/startup/globals.h"
#include "main/startup/memo_files.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <algorithm>
#include <cwchar>

namespace {

struct Sheet {
    bool spread;         // PrintAlbum3
    int areaW, areaH;    // drawing area
    int ax, ay;          // its origin
    int printW, printH;
    int topBand, bottomBand;
    int penW, halfPen;
};

Sheet MakeSheet(const LedgerTarget &t, bool spread, bool mirrored)
{
    const LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    Sheet s{};
    s.spread = spread;
    const double aspect = L.ps.nPrintableH > 0 ? double(L.ps.nPrintableW) / L.ps.nPrintableH : 1;
    s.printW = t.R(L.ps.nAreaW * t.sx);
    s.printH = t.R(L.ps.nAreaH * t.sy);
    const int hb = int(1.1 * pc.nHeaderBand * t.sy), pb = int(1.1 * pc.nPageNoBand * t.sy), fb = int(1.1 * pc.nFooterBand * t.sy);
    s.topBand = o.bPageNo && o.nPageNoPos < 3 ? pb : 0;
    if (o.bHeader && (pc.szHeaderL[0] || pc.szHeaderC[0] || pc.szHeaderR[0])) s.topBand = std::max(s.topBand, hb);
    s.bottomBand = o.bPageNo && o.nPageNoPos >= 3 ? pb : 0;
    if (o.bFooter && (pc.szFooterL[0] || pc.szFooterC[0] || pc.szFooterR[0])) s.bottomBand = std::max(s.bottomBand, fb);
    int inset = 0;
    const double usable = L.ps.nAreaH - (s.topBand + s.bottomBand) / (t.sy > 0 ? t.sy : 1);
    if (usable > 0 && L.ps.nAreaW / usable > aspect) {
        s.areaH = s.printH - s.topBand - s.bottomBand;
        s.areaW = int(s.areaH * aspect);
        inset = (s.printW - s.areaW) / 2;
    } else {
        s.areaW = s.printW;
        s.areaH = int(s.areaW / aspect);
        const int spare = s.printH - s.areaH - s.topBand - s.bottomBand;
        s.topBand += spare / 2;
        s.bottomBand += (s.printH - s.areaH - s.topBand - s.bottomBand) / 2;
    }
    const POINT off = t.Off(mirrored);
    s.ax = off.x + inset;
    s.ay = off.y + s.topBand;
    s.penW = t.printer ? 3 : 1;
    s.halfPen = int(s.penW / 2.0 + 0.5);
    return s;
}

// A per-mille rectangle on the sheet; false when it does not lie on this page (offset 0 the
// left page, 500 the right page; -1 the whole spread).
bool MapRect(const Sheet &s, const ABM_WND *a, const SRECT &r, int offset, RECT *out)
{
    if (offset == 0 && r.left >= 500) return false;
    if (offset == 500 && r.right < 500) return false;
    const bool rtl = a->PgngOrdr == 1;
    if (offset < 0) {
        const int l = rtl ? 1000 - r.right : r.left, rr = rtl ? 1000 - r.left : r.right;
        out->left = int(double(s.areaW) * l / 1000) + s.ax;
        out->right = int(double(s.areaW) * rr / 1000) + s.ax;
    } else {
        const int l = rtl ? 500 - r.right + offset : r.left - offset, rr = rtl ? 500 - r.left + offset : r.right - offset;
        out->left = int(double(s.areaW) * l / 500) + s.ax;
        out->right = int(double(s.areaW) * rr / 500) + s.ax;
    }
    out->top = int(double(r.top) * s.areaH / 1000) + s.ay;
    out->bottom = int(double(r.bottom) * s.areaH / 1000) + s.ay;
    return true;
}

bool ValidMemo(const SRECT &r) { return r.right > r.left && r.bottom > r.top; }

void DrawMemo(const Sheet &s, HDC dc, ABM_WND *a, int k, const RECT &m, bool printer)
{
    const PRNTABM_OPTION &o = Ledger().pao;
    if (o.nTextType < 1 || o.nTextType > 3) return;
    const ABM_FRAME &f = a->lpFrame[k];
    // A memo whose font cannot be made prints no text (rather than the text in another font).
    if (HFONT probe = CreateFontIndirectW(&f.lfMemo)) DeleteObject(probe);
    else return;
    LedgerText text = GetLedgerText(a, k, o.nTextType);
    const int dpi = Ledger().nScreenDpi > 0 ? Ledger().nScreenDpi : 96;
    // A memo whose font follows the album's zoom is laid out at zoom 100, so that it prints the
    // same whatever zoom the album shows; its zoom factor is then 1.
    const bool followsZoom = GetFrameFlag(&f, 5) != 0;
    const auto shownZoom = a->nZoom;
    if (followsZoom) a->nZoom = 100;
    const int memoWpx = std::max(1, GetFrameSubRectWidth(a, k)), memoHpx = std::max(1, GetFrameSubRectHeight(a, k));
    a->nZoom = shownZoom;
    const double zoom = 1.0;
    const double hs = double(m.right - m.left) / memoWpx, vs = double(m.bottom - m.top) / memoHpx;
    // The memo's width on paper, from its per-mille width.
    const int paperW = int(double(f.rcMemo.right - f.rcMemo.left) * s.areaW / (s.spread ? 1000 : 500) + 0.9);
    const int indent = int(paperW * 0.05);
    HDC screen = GetDC(nullptr);
    LOGFONTW albumFont = f.lfMemo;
    albumFont.lfHeight = f.lfMemo.lfHeight * dpi / 96;
    if (text.rich) {
        HFONT af = CreateFontIndirectW(&albumFont);
        HGDIOBJ old = SelectObject(screen, af);
        int count = 0;
        GetRTFArray(screen, memoWpx, memoHpx, text.rtf.c_str(), nullptr, &count, 1, 100, dpi, 0);
        SelectObject(screen, old);
        DeleteObject(af);
        RTF_RUN *runs = GetRTFRuns();
        const int memoH = m.bottom - m.top;
        const bool ruled = !GetFrameFlag(&f, 4) && o.bRuledLines;
        HPEN rulePen = CreatePen(PS_SOLID, printer ? 3 : 1, RGB(63, 63, 63));
        auto rule = [&](int y) {
            HGDIOBJ oldPen = SelectObject(dc, rulePen);
            MoveToEx(dc, m.left, y, nullptr);
            LineTo(dc, m.left + paperW, y);
            SelectObject(dc, oldPen);
        };
        int height = 0, prev = -1, rules = 0, lastBottom = 0;
        bool full = false;
        for (int i = 0; i < count && i < RTF_RUN_MAX; ++i) {
            RTF_RUN &r = runs[i];
            if (!full && r.lpszText) {
                if (r.nLine != prev) {
                    height += int(r.nHeight * vs * zoom);
                    if (height > memoH) full = true;
                    prev = r.nLine;
                    if (!full) {
                        lastBottom = int((r.nTop + r.nHeight) * vs * zoom);
                        if (ruled) rule(m.top + lastBottom);
                        ++rules;
                    }
                }
                if (!full) {
                    LOGFONTW lf = r.lf, whole = r.lf;
                    lf.lfHeight = int(r.lf.lfHeight * hs * zoom * 0.9);
                    whole.lfHeight = int(r.lf.lfHeight * hs * zoom);
                    if (lf.lfHeight == 0) lf.lfHeight = 1;
                    if (whole.lfHeight == 0) whole.lfHeight = 1;
                    const int lift = (MeasureLedgerText(dc, whole, L"8").cy - MeasureLedgerText(dc, lf, L"8").cy) / 2;
                    const int x = int(m.left + indent + r.nLeft * hs * zoom * 0.9);
                    const int y = int(m.top + r.nTop * vs * zoom + lift);
                    DrawLedgerText(dc, lf, r.crText, x, y, r.lpszText);
                }
            }
            FreePtr(&r.lpszText);
        }
        if (ruled) {
            // Past the text, rules one line of the memo font apart down to the memo's end.
            HGDIOBJ old = SelectObject(screen, CreateFontIndirectW(&albumFont));
            SIZE eight{};
            GetTextExtentPoint32W(screen, L"8", 1, &eight);
            DeleteObject(SelectObject(screen, old));
            const double step = eight.cy * vs * zoom;
            const int limit = count >= 50 ? count + 49 : 98;
            for (int i = 1; step > 0 && rules < limit; ++i, ++rules) {
                const int y = lastBottom + int(i * step);
                if (y > memoH) break;
                rule(m.top + y);
            }
        }
        DeleteObject(rulePen);
    } else {
        HFONT af = CreateFontIndirectW(&albumFont);
        HGDIOBJ old = SelectObject(screen, af);
        SIZE eight{};
        GetTextExtentPoint32W(screen, L"8", 1, &eight);
        const double lineStep = eight.cy > 0 ? eight.cy * vs * zoom : (m.bottom - m.top) / 10.0;
        // The lines that fit the memo on paper, at most 49; the album window's line table holds
        // 50 lines, which is what the memo is broken into.
        const int maxLines = std::min(49, int((m.bottom - m.top) / std::max(1.0, lineStep)));
        const auto lines = text.plain.empty() ? std::vector<std::wstring>{}
                                              : BreakLedgerText(screen, int(memoWpx / zoom), text.plain, 50);
        SelectObject(screen, old);
        DeleteObject(af);
        LOGFONTW lf = f.lfMemo;
        lf.lfHeight = int(int(f.lfMemo.lfHeight * hs * zoom) * 0.9 * dpi / 96);
        if (lf.lfHeight == 0) lf.lfHeight = 1;
        const int lift = int(abs(lf.lfHeight) * 0.05);
        auto lineY = [&](int i) { return m.top + int(i * lineStep) + lift; };
        for (int i = 0; i < int(lines.size()) && i < maxLines; ++i)
            DrawLedgerText(dc, lf, f.crMemo, m.left + indent, lineY(i), lines[size_t(i)].c_str());
        if (!GetFrameFlag(&f, 4) && o.bRuledLines) {
            // A rule under each line, where the next line would stand.
            HPEN rulePen = CreatePen(PS_SOLID, printer ? 3 : 1, RGB(63, 63, 63));
            HGDIOBJ oldPen = SelectObject(dc, rulePen);
            for (int i = 0; i < maxLines; ++i) {
                MoveToEx(dc, m.left, lineY(i + 1), nullptr);
                LineTo(dc, m.left + paperW, lineY(i + 1));
            }
            SelectObject(dc, oldPen);
            DeleteObject(rulePen);
        }
    }
    ReleaseDC(nullptr, screen);
}

// One page (offset 0 or 500) or the whole spread (offset -1) of frames [first, first + n).
void DrawSheetFrames(const Sheet &s, HDC dc, ABM_WND *a, int first, int n, int offset, bool printer, HWND dlg)
{
    const PRNTABM_OPTION &o = Ledger().pao;
    HPEN pen = CreatePen(PS_SOLID, s.penW, RGB(63, 63, 63));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int extra = s.spread ? 1 : 0;
    const int dpi = Ledger().nScreenDpi > 0 ? Ledger().nScreenDpi : 96;
    // The rules of an empty frame's memo, one line of its memo font apart.
    auto ruleEmptyMemo = [&](int k, const RECT &mr) {
        const ABM_FRAME &f = a->lpFrame[k];
        LOGFONTW lf = f.lfMemo;
        if (o.bFrameLines) lf.lfHeight = f.lfMemo.lfHeight * dpi / 96;
        HDC screen = GetDC(nullptr);
        const SIZE e = MeasureLedgerText(screen, lf, L"8");
        ReleaseDC(nullptr, screen);
        const int memoHpx = std::max(1, GetFrameSubRectHeight(a, k));
        const double zoom = GetFrameFlag(&f, 5) ? a->nZoom / 100.0 : 1.0;
        double step = double(mr.bottom - mr.top) / memoHpx * e.cy * zoom;
        if (!o.bFrameLines) step = step * dpi / 96.0;
        DrawRuledLines(dc, mr.left, mr.top, mr.right, mr.bottom, step, printer);
    };
    auto rulesEmpty = [&](int k) {
        return !HasFrameImage(a, k) && o.bRuledLines && o.bLinesOnEmpty && !GetFrameFlag(&a->lpFrame[k], 4);
    };
    if (o.bFrameLines) {
        for (int k = first + n - 1; k >= first; --k) {
            const ABM_FRAME &f = a->lpFrame[k];
            if (!HasFrameImage(a, k) && !o.bLinesOnEmpty) continue;
            RECT fr, mr;
            if (ValidMemo(f.rcMemo) && MapRect(s, a, f.rcMemo, offset, &mr))
                Rectangle(dc, mr.left - s.halfPen, mr.top - s.halfPen, mr.right + s.halfPen + extra, mr.bottom + s.halfPen + extra);
            if (MapRect(s, a, f.rcFrame, offset, &fr))
                Rectangle(dc, fr.left - s.halfPen, fr.top - s.halfPen, fr.right + s.halfPen + extra, fr.bottom + s.halfPen + extra);
        }
        // Inside every outline white, so that an overlapping frame's lines do not show through.
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        for (int k = first + n - 1; k >= first; --k) {
            const ABM_FRAME &f = a->lpFrame[k];
            RECT fr, mr;
            if (ValidMemo(f.rcMemo) && MapRect(s, a, f.rcMemo, offset, &mr)) {
                const RECT in{mr.left + s.halfPen, mr.top + s.halfPen, mr.right - s.penW, mr.bottom - s.penW};
                if (in.right > in.left && in.bottom > in.top) FillRect(dc, &in, white);
                if (rulesEmpty(k)) ruleEmptyMemo(k, mr);
            }
            if (MapRect(s, a, f.rcFrame, offset, &fr)) {
                const RECT in{fr.left + 1, fr.top + 1, fr.right - 1, fr.bottom - 1};
                if (in.right > in.left && in.bottom > in.top) FillRect(dc, &in, white);
            }
        }
    } else {
        for (int k = first + n - 1; k >= first; --k) {
            RECT mr;
            if (rulesEmpty(k) && ValidMemo(a->lpFrame[k].rcMemo) && MapRect(s, a, a->lpFrame[k].rcMemo, offset, &mr))
                ruleEmptyMemo(k, mr);
        }
    }
    for (int k = first + n - 1; k >= first; --k) {
        const ABM_FRAME &f = a->lpFrame[k];
        if (!HasFrameImage(a, k)) continue;
        wchar_t path[MAX_PATH];
        if (!GetFrameFilePath(a, k, path) || CheckFileExistence(path) != 1) continue;
        RECT fr;
        bool drawn = false;
        if (MapRect(s, a, f.rcFrame, offset, &fr)) {
            const int bw = fr.right - fr.left, bh = fr.bottom - fr.top;
            SIZE want{bw, bh};
            // Turned as the album shows it, a transparent colour and the turn's corners laid
            // over white.
            void *dib = GetFrameFullDib(dlg, a, k, nullptr, &want, nullptr, 1);
            if (dib) {
                int dw = 0, dh = 0;
                GetDibSize(dib, &dw, &dh);
                RECT fit{0, 0, dw, dh};
                FitSizeToBox(&fit, bw, bh, 1);
                int x, y;
                if (s.spread) {
                    // Centred on the frame's middle across the spread, rounded.
                    const bool rtl = a->PgngOrdr == 1;
                    const int l = rtl ? 1000 - f.rcFrame.right : f.rcFrame.left, r = rtl ? 1000 - f.rcFrame.left : f.rcFrame.right;
                    const int cx = s.ax + int((double(l + r) * s.areaW / 1000 - fit.right) / 2 + 0.5);
                    const int cy = s.ay + int((double(f.rcFrame.top + f.rcFrame.bottom) * s.areaH / 1000 - fit.bottom) / 2 + 0.5);
                    if (bw - fit.right < bh - fit.bottom) {
                        x = fr.left;
                        y = cy;
                    } else {
                        x = cx;
                        y = fr.top;
                    }
                } else if (bw - fit.right < bh - fit.bottom) {
                    x = fr.left;
                    y = fr.top + (bh - fit.bottom) / 2;
                } else {
                    x = fr.left + (bw - fit.right) / 2;
                    y = fr.top;
                }
                // A picture turned by no quarter turn leaves its white corners out: drawn without
                // reading the page back, which a printer cannot give.
                if (f.nRotation % 90) MyDibBlt2(dc, x, y, fit.right, fit.bottom, dib, 0, 0, dw, dh, RGB(255, 255, 255));
                else StretchDibBlt(dc, x, y, fit.right, fit.bottom, dib, 0, 0, dw, dh);
                if (o.bExifDate) DrawPrintDateStamp(dc, x, y, x + fit.right, y + fit.bottom, 0, 0, fit.right, fit.bottom, k, printer);
                FreePtr(&dib);
                drawn = true;
            }
        } else {
            drawn = true;  // only its memo lies on this page
        }
        RECT mr;
        if (drawn && ValidMemo(f.rcMemo) && HasFrameMemoRect(a, k) && MapRect(s, a, f.rcMemo, offset, &mr))
            DrawMemo(s, dc, a, k, mr, printer);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The header and footer of one spread. The header stands above the area by 1.1 of the taller
// of its own text and the page number last measured, the page numbers by 1.1 of the taller of
// themselves and the centre header last measured; both heights carry over from sheet to sheet
// of a run (0 before the first).
void DrawSpreadBands(HDC dc, const LedgerBandFonts &fonts, const Sheet &s, int firstPage, int &pageNoH, int &centreH)
{
    LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    const int pos = o.bPageNo ? o.nPageNoPos : -1;
    L.pc.nFieldPageNo = firstPage + pc.nStartPageNo - 1;
    // The spread's header and footer: the left texts at the left end with the spread's first
    // page number and again at the right end with its second, the centre texts with both.
    struct Item {
        const wchar_t *text;
        bool header;
        int mode, where;
    };
    // The right end repeats the left text (with the second page number): the setup dialogs offer
    // no right texts for a spread, so whatever a right text holds is not printed here.
    const Item items[] = {{pc.szHeaderL, true, 0, 0}, {pc.szHeaderC, true, 1, 1}, {pc.szHeaderL, true, 2, 2},
                          {pc.szFooterL, false, 0, 0}, {pc.szFooterC, false, 1, 1}, {pc.szFooterL, false, 2, 2}};
    for (const Item &it : items) {
        if (it.header ? !o.bHeader : !o.bFooter) continue;
        if (!it.text[0]) continue;
        if (it.where != 1 && (it.header ? pos == 0 || pos == 1 : pos >= 4 && pos <= 6)) continue;
        HFONT font = it.header ? fonts.header : fonts.footer;
        if (!font) continue;
        const wchar_t *t = ExpandHeaderFooterFields(it.text, it.mode);
        const SIZE sz = MeasureLedgerText(dc, font, t);
        if (it.header && it.where == 1) centreH = sz.cy;
        const int x = it.where == 0 ? s.ax : it.where == 1 ? s.ax + (s.areaW - sz.cx) / 2 : s.ax + s.areaW - sz.cx;
        const int y = it.header ? s.ay - int(1.1 * std::max<int>(sz.cy, pageNoH)) : s.ay + s.areaH;
        DrawLedgerText(dc, font, it.header ? o.crHeader : o.crFooter, x, y, t);
    }
    if (o.bPageNo && fonts.pageNo) {
        const bool rtl = L.abm_w->PgngOrdr == 1;
        for (int side = 0; side < 2; ++side) {
            wchar_t no[64];
            swprintf(no, 64, L"%ls%d", pc.szPageNoPrefix, pc.nFieldPageNo + side);
            const SIZE sz = MeasureLedgerText(dc, fonts.pageNo, no);
            pageNoH = sz.cy;
            const bool left = (side == 0) != rtl;
            const int x = left ? s.ax : s.ax + s.areaW - sz.cx;
            const int y = o.nPageNoPos < 3 ? s.ay - int(1.1 * std::max<int>(sz.cy, centreH))
                                           : s.ay + s.areaH + int(0.1 * s.bottomBand);
            DrawLedgerText(dc, fonts.pageNo, o.crPageNo, x, y, no);
        }
    }
}

// The header, footer and page number of one album page. A header stands above the area by 1.1
// of the taller of its own text and the page number last measured; a footer starts a tenth of
// the bottom band below the area; the page number stands above the area by the taller of
// itself and the centre header last measured, or on the footer's line. Both heights carry
// over from page to page of a run (0 before the first).
void DrawPageBands(HDC dc, const LedgerBandFonts &fonts, const Sheet &s, bool mirrored, int pageNo, int &pageNoH, int &centreH)
{
    const int footerY = s.ay + s.areaH + int(0.1 * s.bottomBand);
    DrawLedgerBandItems(dc, fonts, s.ax, s.areaW, mirrored, pageNo, [&](const LedgerBandItem &b) {
        if (b.pageNo) {
            pageNoH = b.sz.cy;
            return b.header ? s.ay - std::max<int>(centreH, b.sz.cy) : footerY;
        }
        if (b.centre) centreH = b.sz.cy;
        return b.header ? s.ay - int(1.1 * std::max<int>(b.sz.cy, pageNoH)) : footerY;
    });
}

int PrintAlbumLayout(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di, bool spread)
{
    LEDGER_STATE &L = Ledger();
    ABM_WND *a = L.abm_w;
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    if (!a || !a->lpFrame || !dc) return 0;
    if (!L.nScreenDpi) {
        HDC screen = GetDC(nullptr);
        L.nScreenDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    const bool printing = di != nullptr;
    pc.nRendererKind = spread ? 3 : 2;
    const LedgerTarget t = MakeLedgerTarget(dc, w, h, spread);
    const Sheet normal = MakeSheet(t, spread, false);
    pc.nAreaWTarget = normal.areaW;
    pc.nAreaHTarget = normal.areaH;
    SetStretchBltMode(dc, COLORONCOLOR);
    FitPrintFonts(dc, 0, int(1.1 * pc.nPageNoBand * t.sy), int(1.1 * pc.nHeaderBand * t.sy), int(1.1 * pc.nFooterBand * t.sy));
    // The band fonts are made before anything is drawn: one that cannot be made ends the run
    // with nothing drawn and nothing sent to the printer.
    LedgerBandFonts bandFonts;
    if (!bandFonts.Make()) return 0;
    SetBkMode(dc, TRANSPARENT);

    int pages = pc.nPageCount;
    for (int k = a->nNum - 1; k >= 0; --k)
        if (HasFrameImage(a, k) || IsFrameSankouzu(a, k)) {
            pages = a->lpFrame[k].nPage + 2;
            break;
        }
    pc.nPageCount = pc.nPagesToPrint = pages;
    int cur = pc.nCurPage;
    if (spread && cur > 0 && cur % 2 == 0) cur -= 1;
    if (pages > 0 && (cur < 1 || cur > pages)) {
        if (pc.nCurPage > pages) pc.nCurPage = 1;
        cur = pc.nCurPage == 0 ? 0 : 1;
    }
    if (!printing) {
        wchar_t p[64];
        if (pc.nCurPage != 0 && pc.bCoverTarget) {
            if (spread) swprintf(p, 64, L"%d-%d / %d ページ", cur, cur + 1, pages);
            else swprintf(p, 64, L"%d / %d ページ", cur, pages);
            SetPreviewCaption(dlg, p);
        }
        EnableNextPage(dlg, spread ? pages != 1 && cur < pages - 1 : pages > 1 && cur < pages);
        // The range counted without reference drawings runs from the cover or the first page to
        // the album's last page.
        if (pc.nRangeFromNoRef < 0) pc.nRangeFromNoRef = pc.bCoverTarget ? 0 : 1;
        pc.nRangeToNoRef = pages;
        if (dlg) SetDlgItemInt(dlg, 13068, UINT(pages), FALSE);
    }
    const int shown = cur < 1 ? 1 : cur;
    auto isOutput = [&](int page) {
        if (!printing) return page == shown;
        // The page shown, the first page when the cover is shown and the cover is not printed.
        if (o.nPrintRange == 1) return page == shown;
        if (o.nPrintRange == 2) {
            int from = pc.nRangeFrom;
            if (spread && from % 2 == 0) from -= 1;
            return page >= from && page <= pc.nRangeTo;
        }
        return true;
    };

    const int copies = printing ? std::max<int>(1, L.ps.nCopies) : 1;
    // The progress counts the pages of the range counted without reference drawings (the cover
    // and the album's pages until one is set) in every copy.
    const int rangeFrom = pc.nRangeFromNoRef >= 0 ? pc.nRangeFromNoRef : (pc.bCoverTarget ? 0 : 1);
    const int rangeTo = pc.nRangeToNoRef >= 0 ? pc.nRangeToNoRef : pages;
    const int span = std::max(1, rangeTo - rangeFrom + 1);
    if (printing) StartProgress(L"工事写真台帳印刷", span * copies, 1);
    else PatBlt(dc, 0, 0, w, h, WHITENESS);
    LedgerDoc doc(dc, di);
    bool aborted = false;
    int stepped = 0;
    // A page the printer refuses gives up the rest of its copy only (the document is ended, the
    // next copy opens a new one); a refused document or page end stops the run.
    for (int copy = 0; copy < copies && !aborted && !doc.Stopped(); ++copy) {
        // The odd sides of a double-sided run never take the cover; the preview's page 0 is the
        // cover.
        bool cover = printing ? pc.nDuplexTarget != 1 && (o.nPrintRange == 1 ? pc.nCurPage == 0 : pc.bCoverTarget != 0)
                              : pc.nCurPage == 0;
        // Printed, the pending cover takes the run's first output sheet (below); the preview's
        // page 0 shows it alone.
        if (cover && !printing) {
            const POINT off = t.Off(false);
            PaintPreviewPaper(dc, w, h, off.x, off.y, normal.printW, normal.printH);
            DrawAlbumCoverPage(dc, a, w, h, off.x, off.y);
            SetPreviewCaption(dlg, L"表紙");
            break;
        }
        int sheetNo = 0, printedInDoc = 0, pageNoH = 0, centreH = 0;
        bool copyOver = false;
        bool coverSheet = cover && printing;
        bool leadSheet = printing && !spread && !cover && pc.nDuplexTarget != 1 && o.bDuplexMargin && pc.nRangeFrom % 2 != 0;
        for (int p = 0; p + 2 <= pages && !aborted && !copyOver; p += 2) {
            // A spread without frames gives no sheet (its top frame is then the end of the array).
            const int first = GetSpreadTopFrame(a, p);
            const int n = first >= 0 && first < a->nNum ? GetPageFrameCount(a, first) : 0;
            if (n <= 0) continue;
            for (int side = 0; side < (spread ? 1 : 2) && !aborted && !copyOver; ++side) {
                const int page = p + 1 + side;
                // A double-sided target prints one side of the run; a page asked for on its own
                // prints whatever side it falls on.
                const bool oneSide = printing && o.nPrintRange != 1;
                if (!spread && oneSide && pc.nDuplexTarget == 1 && side == 1) continue;
                if (!spread && oneSide && pc.nDuplexTarget == 2 && side == 0) continue;
                const bool mirrored = o.bDuplexMargin && (spread ? sheetNo % 2 == 1 : side == 1);
                const int thisSheet = sheetNo++;
                if (spread && oneSide && o.bDuplexMargin && pc.nDuplexTarget == 1 && thisSheet % 2 == 1) continue;
                if (spread && oneSide && o.bDuplexMargin && pc.nDuplexTarget == 2 && thisSheet % 2 == 0) continue;
                if (!isOutput(page)) continue;
                const Sheet s = MakeSheet(t, spread, mirrored);
                if (printing) {
                    // The cover takes the first sheet, on album pages in the first document
                    // with the page printed on its back, on spreads spooled as a document of
                    // its own; printing only the cover ends the copy there.
                    if (coverSheet) {
                        coverSheet = false;
                        const POINT off = t.Off(o.bDuplexMargin != 0);
                        if (!doc.BeginPage()) {
                            copyOver = true;
                            break;
                        }
                        DrawAlbumCoverPage(dc, a, w, h, off.x, off.y);
                        if (!doc.EndPage()) {
                            copyOver = true;
                            break;
                        }
                        ++printedInDoc;
                        if (o.nPrintRange == 1) {
                            doc.End();
                            copyOver = true;
                            break;
                        }
                        if (spread && g.set.bSpool) {
                            doc.End();
                            printedInDoc = 0;
                        }
                    }
                    // Double-sided margins from an odd first page: a blank sheet leads, unless
                    // the cover did.
                    if (leadSheet) {
                        leadSheet = false;
                        if (!doc.BeginPage() || !doc.EndPage()) {
                            copyOver = true;
                            break;
                        }
                        ++printedInDoc;
                    }
                    if (!doc.BeginPage()) {
                        copyOver = true;
                        break;
                    }
                } else {
                    PatBlt(dc, 0, 0, w, h, WHITENESS);
                }
                DrawSheetFrames(s, dc, a, first, n, spread ? -1 : side * 500, t.printer, dlg);
                if (spread) {
                    DrawSpreadBands(dc, bandFonts, s, page, pageNoH, centreH);
                } else {
                    pc.nFieldPageNo = page + pc.nStartPageNo - 1;
                    DrawPageBands(dc, bandFonts, s, mirrored, pc.nFieldPageNo, pageNoH, centreH);
                }
                if (!printing) {
                    // The strips outside the print area are painted white, so that nothing drawn
                    // past the area shows, and hatched.
                    const POINT off = t.Off(mirrored);
                    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(192, 192, 128));
                    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
                    const RECT strips[4] = {{0, 0, w, off.y - 1}, {0, off.y + s.printH + 1, w, h},
                                            {0, 0, off.x - 1, h}, {off.x + s.printW + 1, 0, w, h}};
                    for (const RECT &r : strips)
                        if (r.right > r.left && r.bottom > r.top) {
                            FillRect(dc, &r, white);
                            FillRect(dc, &r, hatch);
                        }
                    DeleteObject(hatch);
                } else {
                    if (!doc.EndPage()) {
                        copyOver = true;
                        break;
                    }
                    ++printedInDoc;
                    // A spread stands at its second page number.
                    StepProgress(spread ? copy * span + page + 1 : ++stepped);
                    if (g.set.bSpool && (spread ? (!o.bDuplexMargin || pc.nDuplexTarget || mirrored) : printedInDoc % 2 == 0)) {
                        doc.End();
                        printedInDoc = 0;
                    }
                    if (IsProgressAborted()) aborted = true;
                }
            }
        }
        if (!printing) break;
    }
    doc.End();
    if (printing) EndProgress();
    return printing ? ReportLedgerRun(dlg, doc, 1) : 1;
}

} // namespace

int PrintAlbum2(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di) { return PrintAlbumLayout(dlg, dc, w, h, di, false); }
int PrintAlbum3(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di) { return PrintAlbumLayout(dlg, dc, w, h, di, true); }

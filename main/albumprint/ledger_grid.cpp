// The photo ledger in a specified layout: a grid of nCols x nRows cells per sheet, each cell
// one frame's picture with its companion text beside it.
#include "main/albumprint/ledger_pictures.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_run.h"
#include "main/albumprint/ledger_text.h"
#include "main/albumprint/print_option.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/memo_files.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cwchar>
#include <optional>
#include <vector>

namespace {

struct Grid {
    double ratio = 1;
    int areaW = 0, areaH = 0, printW = 0, printH = 0;
    int topBand = 0, bottomBand = 0, headerBand = 0, pageNoBand = 0, footerBand = 0;
    int cellW = 0, cellH = 0, leftGap = 0, rowGap = 0, mgnX = 0;
    double photoW = 0;
    int penW = 1, halfPen = 1;
    int printerCellW = 0, printerCellH = 0;
};

Grid MakeGrid(const LedgerTarget &t)
{
    const LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    Grid g;
    const int pct = o.nHiritu == 2 ? 60 : o.nHiritu == 3 ? 70 : o.nHiritu == 4 ? 80 : 50;
    g.ratio = pct / 50.0;
    g.areaW = t.R(pc.nCellAreaW * t.sx);
    g.areaH = t.R(pc.nCellAreaH * t.sy);
    g.printW = t.R(L.ps.nAreaW * t.sx);
    g.printH = t.R(L.ps.nAreaH * t.sy);
    g.headerBand = t.R(pc.nHeaderBand * t.sy);
    g.pageNoBand = t.R(pc.nPageNoBand * t.sy);
    g.footerBand = t.R(pc.nFooterBand * t.sy);
    g.topBand = g.headerBand;
    g.bottomBand = g.footerBand;
    if (o.nPageNoPos == 0 || o.nPageNoPos == 1) g.topBand = std::max(g.topBand, g.pageNoBand);
    if (o.nPageNoPos >= 3) g.bottomBand = std::max(g.bottomBand, g.pageNoBand);
    const int raw = Round09(g.areaW * 40.0 / (41 * o.nCols + 1));
    g.leftGap = raw / 20;
    g.cellW = raw - g.leftGap;
    g.mgnX = Round09(g.cellW / 40.0);
    g.cellH = Round09(g.areaH * 16.0 / (17 * o.nRows + 1));
    g.rowGap = Round09(g.cellH * 0.0625);
    if (g.cellW < g.cellH) {
        g.cellH = g.cellW;
        g.rowGap = Round09(double(g.areaH - g.cellW * o.nRows) / (o.nRows + 1));
    }
    g.photoW = o.bPrintText ? g.cellW * 0.5 * g.ratio : g.cellW;
    g.penW = t.printer ? 3 : 1;
    g.halfPen = int(g.penW * 0.5 + 0.5);
    const int praw = Round09(pc.nCellAreaW * 40.0 / (41 * o.nCols + 1));
    g.printerCellW = praw - praw / 20;
    g.printerCellH = std::min(Round09(pc.nCellAreaH * 16.0 / (17 * o.nRows + 1)), g.printerCellW);
    return g;
}

// The size each picture is decoded for and printed at, the same for every cell.
SIZE PictureSize(const Grid &g)
{
    return Ledger().pao.bPrintText ? SIZE{int(g.photoW), int(g.ratio * g.cellH * 0.5)} : SIZE{g.cellW, g.cellH};
}

int EightHeight(HDC dc, const LOGFONTW &lf)
{
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) return 0;
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz{};
    GetTextExtentPoint32W(dc, L"8", 1, &sz);
    SelectObject(dc, old);
    DeleteObject(f);
    return sz.cy;
}

int ScaledHeight(LONG h, double k)
{
    int v = int(h * k);
    if (v == 0) v = h < 0 ? -1 : 1;
    return v;
}

// The small text font: the text font 0.9 as high, less one, at least one.
LOGFONTW SmallTextFont(const LOGFONTW &text)
{
    LOGFONTW small = text;
    small.lfHeight = ScaledHeight(text.lfHeight, 0.9) - (text.lfHeight < 0 ? -1 : 1);
    if (small.lfHeight == 0) small.lfHeight = 1;
    return small;
}

// The measuring font: fitted at printer scale so that nTextLines lines fill a printer cell,
// then 0.9 of it. The preview breaks its lines exactly where the printer does.
LOGFONTW MakeMeasuringFont(HDC measureDC, const Grid &g, int *pLineUnit)
{
    const PRNTABM_OPTION &o = Ledger().pao;
    LOGFONTW lf = o.lfText;
    lf.lfHeight = lf.lfHeight / 2;
    if (lf.lfHeight == 0) lf.lfHeight = 1;
    for (int guard = 0; guard < 4000; ++guard) {
        LOGFONTW next = lf;
        next.lfHeight += lf.lfHeight < 0 ? -1 : 1;
        const int h = EightHeight(measureDC, next);
        if (h <= 0 || h * o.nTextLines >= g.printerCellH) break;
        lf = next;
    }
    *pLineUnit = EightHeight(measureDC, lf);
    LOGFONTW m = lf;
    m.lfHeight = ScaledHeight(lf.lfHeight, 0.9);
    return m;
}

void Outline(HDC dc, HPEN pen, int l, int t, int r, int b, int half)
{
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, l - half, t - half, r + half, b + half);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void Rules(HDC dc, HPEN pen, int l, int r, int top, double lineH, int lines)
{
    HGDIOBJ old = SelectObject(dc, pen);
    for (int i = 1; i <= lines; ++i) {
        const int y = top + int(i * lineH);
        MoveToEx(dc, l, y, nullptr);
        LineTo(dc, r, y);
    }
    SelectObject(dc, old);
}

struct CellText {
    HDC measureDC;
    LOGFONTW measureFont;
    int lineUnit;
};

// Draws the companion text of one cell into its text box; false when the small drawing font
// cannot be made (the run then stops).
bool DrawCellText(const LedgerTarget &t, const Grid &g, const CellText &ct, int frame, int boxL, int boxR, int top)
{
    LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    LedgerText text = GetLedgerText(L.abm_w, frame, o.nTextType);
    const int printerTextW = int(g.printerCellW - g.printerCellW * 0.5 * g.ratio);
    int wrap = o.nTextType == 1 ? printerTextW - int(printerTextW * 0.1)
                                : [&] {
                                      int w = printerTextW + g.leftGap / 2;
                                      w -= int(w * 0.1);
                                      return w - int(w * 0.05);
                                  }();
    LOGFONTW small = SmallTextFont(o.lfText);
    const int textW = int(g.cellW - g.photoW);
    small.lfWidth = (abs(small.lfHeight) > textW / 5 && small.lfPitchAndFamily == 0x31) ? textW / 10 : 0;
    HFONT smallFont = CreateFontIndirectW(&small);
    if (!smallFont) return false;
    DeleteObject(smallFont);
    SetTextColor(t.dc, o.crText);
    const double lineH = double(g.cellH) / o.nTextLines;
    const double topPad = std::max(abs(o.lfText.lfHeight) * 0.05, 1.0);
    const int indent = int((boxR - boxL - g.leftGap / 2) * 0.05);
    if (text.rich) {
        HFONT mf = CreateFontIndirectW(&ct.measureFont);
        HGDIOBJ old = SelectObject(ct.measureDC, mf);
        int count = 0;
        GetRTFArray(ct.measureDC, printerTextW, ct.lineUnit * o.nTextLines, text.rtf.c_str(), nullptr, &count, 0, 0,
                    GetDeviceCaps(t.dc, LOGPIXELSY), 1);
        SelectObject(ct.measureDC, old);
        DeleteObject(mf);
        RTF_RUN *runs = GetRTFRuns();
        int x = boxL, prevLine = -1;
        for (int i = 0; i < count && i < RTF_RUN_MAX; ++i) {
            RTF_RUN &r = runs[i];
            if (r.nLine < o.nTextLines && r.lpszText) {
                LOGFONTW lf = r.lf;
                lstrcpynW(lf.lfFaceName, ct.measureFont.lfFaceName, LF_FACESIZE);
                lf.lfHeight = ScaledHeight(o.lfText.lfHeight, 0.9);
                lf.lfWidth = small.lfWidth;
                if (r.nLine != prevLine) x = boxL;
                const int y = top + int(r.nLine * lineH + topPad);
                DrawLedgerText(t.dc, lf, r.crText, x + indent, y, r.lpszText);
                x += MeasureLedgerText(t.dc, lf, r.lpszText).cx;
                prevLine = r.nLine;
            }
            if (r.lpszText) FreePtr(&r.lpszText);
        }
    } else if (!text.plain.empty()) {
        HFONT mf = CreateFontIndirectW(&ct.measureFont);
        HGDIOBJ old = SelectObject(ct.measureDC, mf);
        // One line more than the cell holds is broken, and the cell keeps its own lines.
        auto lines = BreakLedgerText(ct.measureDC, wrap, text.plain, o.nTextLines + 1);
        if (lines.size() > size_t(o.nTextLines)) lines.resize(size_t(std::max(0, o.nTextLines)));
        SelectObject(ct.measureDC, old);
        DeleteObject(mf);
        const LOGFONTW &drawFont = t.printer ? ct.measureFont : small;
        for (size_t i = 0; i < lines.size(); ++i)
            DrawLedgerText(t.dc, drawFont, o.crText, boxL + indent, top + int(double(i) * lineH + topPad), lines[i].c_str());
    }
    return true;
}

} // namespace

SIZE GridLedgerPictureSize(HDC dc, int w, int h) { return PictureSize(MakeGrid(MakeLedgerTarget(dc, w, h))); }

int PrintAlbum1(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di)
{
    LEDGER_STATE &L = Ledger();
    ABM_WND *a = L.abm_w;
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    if (!a || !a->lpFrame || !dc) return 0;
    const bool printing = di != nullptr;
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    pc.nRendererKind = 1;
    wchar_t trace[160];
    swprintf(trace, 160, L"g.set.bSpool:%ls bPrintText:%ls nTextType:%d pao.nHiritu:%d", g.set.bSpool ? L"TRUE" : L"FALSE",
             o.bPrintText ? L"TRUE" : L"FALSE", o.nTextType, o.nHiritu);
    WriteDebugTrace(L"PrintAlbum1", trace);
    const LedgerTarget t = MakeLedgerTarget(dc, w, h);
    const Grid gr = MakeGrid(t);
    pc.nAreaWTarget = gr.areaW;
    pc.nAreaHTarget = gr.areaH;
    SetStretchBltMode(dc, COLORONCOLOR);
    FitPrintFonts(dc, gr.cellH, gr.pageNoBand, gr.headerBand, gr.footerBand);
    // Every font of the run is made before anything is drawn: one that cannot be made ends the
    // run with nothing drawn and nothing sent to the printer.
    LedgerBandFonts bandFonts;
    const LOGFONTW smallLf = SmallTextFont(o.lfText);
    HFONT textFont = CreateFontIndirectW(&o.lfText);
    HFONT smallFont = textFont ? CreateFontIndirectW(&smallLf) : nullptr;
    auto deleteFonts = [&] {
        if (textFont) DeleteObject(textFont);
        if (smallFont) DeleteObject(smallFont);
    };
    if (!smallFont || !bandFonts.Make()) {
        deleteFonts();
        SelectObject(dc, oldBrush);
        return 0;
    }
    HPEN pen = (o.bFrameLines || (o.bPrintText && o.bRuledLines)) ? CreatePen(PS_SOLID, gr.penW, RGB(63, 63, 63)) : nullptr;
    HDC measureDC = L.ps.hPrinterDC ? L.ps.hPrinterDC : dc;
    CellText ct{measureDC, {}, 0};
    if (o.bPrintText) ct.measureFont = MakeMeasuringFont(measureDC, gr, &ct.lineUnit);
    SetBkMode(dc, TRANSPARENT);

    // The frames that take cells, in album order.
    const bool sel = HasAbmMultiSelection(a) != 0;
    std::vector<int> walk;
    if (sel) {
        for (int n = 0; n < a->nSelFrame + 1; ++n) walk.push_back(GetAbmSelectedFrame(a, n));
    } else {
        int last = -1;
        for (int k = 0; k < a->nNum; ++k)
            if (HasFrameImage(a, k)) last = k;
        for (int k = 0; k <= last; ++k) walk.push_back(k);
    }
    std::vector<int> cells;
    for (int k : walk) {
        const bool pic = HasFrameImage(a, k) != 0;
        if (!o.bPrintRefDrawing && IsFrameSankouzu(a, k)) continue;
        if (!pic && !o.bPrintEmpty && !sel) continue;
        cells.push_back(k);
    }
    const int perPage = o.nCols * o.nRows;
    const int pages = perPage > 0 ? (int(cells.size()) + perPage - 1) / perPage : 0;

    if (!printing) {
        pc.nPageCount = pages;
        if (pc.nCurPage > pages) pc.nCurPage = pages;
        // The count without reference drawings has its own range (below); the pages to print
        // are this count only with them.
        if (o.bPrintRefDrawing) pc.nPagesToPrint = pages;
        if (pc.nCurPage != 0 && (o.bPrintRefDrawing || pc.bCoverTarget)) {
            wchar_t p[64];
            swprintf(p, 64, L"%d / %d ページ", pc.nCurPage, pages);
            SetPreviewCaption(dlg, p);
        }
        // One page: the button leads from the cover to it, and only when the cover is printed.
        if (pages != 1) EnableNextPage(dlg, pc.nCurPage < pages);
        else if (pc.bCoverTarget) EnableNextPage(dlg, pc.nCurPage == 0);
        if (pc.nRangeFromNoRef < 0) {
            pc.nRangeFromNoRef = pc.bCoverTarget ? 0 : 1;
            pc.nRangeToNoRef = pages;
            if (dlg) SetDlgItemInt(dlg, 13068, UINT(pages), FALSE);
        }
    }

    const SIZE want = PictureSize(gr);
    // Printing decodes the pictures to come while a page is drawn; the preview draws one page.
    std::optional<LedgerPicturesAhead> ahead;
    if (printing) {
        std::vector<int> pictured;
        for (int k : cells) pictured.push_back(HasFrameImage(a, k) ? k : -1);
        ahead.emplace(a, pictured, want);
    }

    // Cell `pos` of the run (frame k) at place cellIndex of its page.
    auto drawCell = [&](int k, size_t pos, int cellIndex, POINT off) -> bool {
        const int col = cellIndex / o.nRows, row = cellIndex % o.nRows;
        const int left = off.x + gr.mgnX + col * (gr.cellW + gr.mgnX + gr.leftGap) + gr.leftGap / 2;
        const int top = off.y + gr.topBand + gr.rowGap + row * (gr.cellH + gr.rowGap);
        wchar_t path[MAX_PATH] = L"";
        const bool hasFile = HasFrameImage(a, k) && GetFrameFilePath(a, k, path) && CheckFileExistence(path) == 1;
        // A picture whose file is gone leaves its cell blank; one that does not decode is
        // drawn as an empty frame.
        if (HasFrameImage(a, k) && !hasFile) return true;
        void *dib = nullptr;
        if (hasFile) {
            PhaseClock decode(ahead ? "ledger: waiting for decoded pictures" : "ledger: pictures read and decoded");
            dib = ahead ? ahead->Take(pos) : GetFrameFullDib(dlg, a, k, nullptr, &want, nullptr, 1);
        }
        const int photoBoxR = o.bPrintText ? left + int(gr.photoW) : left + gr.cellW;
        const int boxL = left + int(gr.photoW) + gr.mgnX, boxR = left + gr.cellW + gr.mgnX / 2;
        if (dib) {
            int dw = 0, dh = 0;
            GetDibSize(dib, &dw, &dh);
            RECT fit{0, 0, dw, dh};
            const int wantW = o.bPrintText ? int(gr.photoW) : gr.cellW;
            const int wantH = o.bPrintText ? int(gr.ratio * gr.cellH * 0.5) : gr.cellH;
            FitSizeToBox(&fit, wantW, wantH, 1);
            int pw = fit.right, ph = fit.bottom;
            if (o.bPrintText) {
                ph = int(double(ph) * gr.photoW / pw);
                pw = int(gr.photoW);
                if (ph > gr.cellH) {
                    pw = int(double(pw) * gr.cellH / ph);
                    ph = gr.cellH;
                }
            }
            const int x = o.bPrintText ? int(left + gr.photoW / 2 - pw / 2.0) : left + (gr.cellW - pw) / 2;
            const int y = top + (gr.cellH - ph) / 2;
            PhaseClock stretch("ledger: pictures drawn");
            StretchDibBlt(dc, x, y, pw, ph, dib, 0, 0, dw, dh);
            stretch.Stop();
            if (o.bFrameLines && pen) Outline(dc, pen, left, top, photoBoxR, top + gr.cellH, gr.halfPen);
            if (o.bExifDate) DrawPrintDateStamp(dc, x, y, x + pw, y + ph, 0, 0, pw, ph, k, t.printer);
            FreePtr(&dib);
            if (o.bPrintText) {
                PhaseClock text("ledger: cell texts");
                if (!DrawCellText(t, gr, ct, k, boxL, boxR, top)) return false;
                if (o.bFrameLines && pen) Outline(dc, pen, boxL, top, boxR, top + gr.cellH, gr.halfPen);
                if (o.bRuledLines && pen) Rules(dc, pen, boxL, boxR, top, double(gr.cellH) / o.nTextLines, o.nTextLines);
            }
        } else if (o.bLinesOnEmpty && pen && (o.bFrameLines || (o.bRuledLines && o.bPrintText))) {
            // An empty cell (or a picture that cannot be read) gets its lines only.
            if (o.bFrameLines) {
                Outline(dc, pen, left, top, photoBoxR, top + gr.cellH, gr.halfPen);
                if (o.bPrintText) Outline(dc, pen, boxL, top, boxR, top + gr.cellH, gr.halfPen);
            }
            if (o.bRuledLines && o.bPrintText) Rules(dc, pen, boxL, boxR, top, double(gr.cellH) / o.nTextLines, o.nTextLines);
        }
        return true;
    };

    auto isOutput = [&](int page) {
        if (!printing) return page == std::max(pc.nCurPage, 1);
        if (o.nPrintRange == 1) return page == pc.nCurPage;
        if (o.nPrintRange == 2) {
            const int from = o.bPrintRefDrawing ? pc.nRangeFrom : pc.nRangeFromNoRef;
            const int to = o.bPrintRefDrawing ? pc.nRangeTo : pc.nRangeToNoRef;
            return page >= from && page <= to;
        }
        return true;
    };

    // The side of the sheet a page falls on. Pages pair up into sheets from the first page
    // printed (the range's first page, else page 1), and page 1 falls behind a printed cover; a
    // page printed on its own is a front. The backs take the mirrored margins, and a
    // double-sided target prints one side of the run: fronts or backs.
    const int sidesFrom = std::max(1, o.nPrintRange == 2 ? (o.bPrintRefDrawing ? pc.nRangeFrom : pc.nRangeFromNoRef) : 1);
    auto isFront = [&](int page) { return o.nPrintRange == 1 || (page + sidesFrom + (pc.bCoverTarget ? 1 : 0)) % 2 == 0; };
    const bool targetFronts = (pc.nDuplexTarget == 1) != (pc.bCoverTarget != 0);
    // A page asked for on its own prints whatever side the target names.
    auto otherSide = [&](int page) {
        return printing && pc.nDuplexTarget != 0 && o.nPrintRange != 1 && isFront(page) != targetFronts;
    };

    int result = 1;
    const int copies = printing ? std::max<int>(1, L.ps.nCopies) : 1;
    if (printing) StartProgress(L"工事写真台帳印刷", std::max(1, copies * int(cells.size())), 1);
    LedgerDoc doc(dc, di);
    int stepped = 0;
    bool aborted = false;
    // A page the printer refuses gives up the rest of its copy only (the document is ended, the
    // next copy opens a new one); a refused document or page end stops the run.
    for (int copy = 0; copy < copies && !aborted && result && !doc.Stopped(); ++copy) {
        bool cover = printing ? (o.nPrintRange == 1 ? pc.nCurPage == 0 : pc.nDuplexTarget != 1 && pc.bCoverTarget)
                              : pc.nCurPage == 0;  // the preview's page 0 is the cover
        if (cover) {
            if (printing) {
                if (!doc.BeginPage()) continue;
                DrawAlbumCoverPage(dc, a, w, h, t.Off(false).x, t.Off(false).y);
                if (!doc.EndPage()) break;
                if (g.set.bSpool) doc.End();
                if (o.nPrintRange == 1) continue;
            } else {
                const POINT off = t.Off(false);
                PaintPreviewPaper(dc, w, h, off.x, off.y, gr.printW, gr.printH);
                DrawAlbumCoverPage(dc, a, w, h, off.x, off.y);
                SetPreviewCaption(dlg, L"表紙");
                break;
            }
        }
        for (int page = 1; page <= pages && !aborted; ++page) {
            // A page left out still counts its cells in the progress: the run ends full.
            const bool skipped = !isOutput(page) || otherSide(page);
            if (skipped) {
                if (printing) {
                    stepped += std::min(perPage, int(cells.size()) - (page - 1) * perPage);
                    StepProgress(stepped);
                    if (IsProgressAborted()) aborted = true;
                }
                continue;
            }
            const bool mirrored = o.bDuplexMargin && !isFront(page);
            const POINT off = t.Off(mirrored);
            if (printing) {
                PhaseClock starting("ledger: pages started (StartDoc, StartPage)");
                if (!doc.BeginPage()) break;
            } else {
                PaintPreviewPaper(dc, w, h, off.x, off.y, gr.printW, gr.printH);
            }
            const int first = (page - 1) * perPage;
            for (int c = 0; c < perPage && first + c < int(cells.size()); ++c) {
                if (!drawCell(cells[size_t(first + c)], size_t(first + c), c, off)) {
                    result = 0;
                    break;
                }
                if (printing) {
                    StepProgress(++stepped);
                    if (IsProgressAborted()) {
                        aborted = true;
                        break;
                    }
                }
            }
            if (!result || aborted) break;
            pc.nFieldPageNo = page + pc.nStartPageNo - 1;
            const int footerY = off.y + gr.topBand + gr.areaH + gr.bottomBand;
            PhaseClock bands("ledger: header, footer and page number");
            DrawLedgerBands(dc, bandFonts, off.x, gr.printW, off.y, footerY, mirrored, pc.nFieldPageNo);
            bands.Stop();
            if (printing) {
                PhaseClock ending("ledger: pages ended (EndPage)");
                const bool ended = doc.EndPage();
                ending.Stop();
                if (!ended) break;
                if (g.set.bSpool) doc.End();
            }
        }
        if (!printing) break;
    }
    PhaseClock closing("ledger: document ended (EndDoc)");
    doc.End();
    closing.Stop();
    if (printing) EndProgress();
    if (pen) DeleteObject(pen);
    deleteFonts();
    SelectObject(dc, oldBrush);
    return printing ? ReportLedgerRun(dlg, doc, result) : result;
}

// The page run of the ledger renderers and the bands they print.
#include "main/albumprint/ledger_run.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "shared/phase_clock.h"
#include <cwchar>

namespace {
constexpr UINT kMsgPrintFailed = 2101;  // the print composer's text
}

LedgerTarget MakeLedgerTarget(HDC dc, int w, int h, bool truncate)
{
    const LEDGER_STATE &L = Ledger();
    LedgerTarget t{dc, w, h, dc == L.ps.hPrinterDC, 1.0, 1.0, truncate};
    if (!t.printer && L.ps.nPrintableW > 0 && L.ps.nPrintableH > 0) {
        t.sx = double(w) / L.ps.nPrintableW;
        t.sy = double(h) / L.ps.nPrintableH;
    }
    return t;
}

POINT LedgerTarget::Off(bool mirrored) const
{
    const PRINTER_STATE &ps = Ledger().ps;
    const int x = mirrored ? R((ps.nPrintableW - ps.nAreaLeft - ps.nAreaW) * sx) : R(ps.nAreaLeft * sx);
    return POINT{x, R(ps.nAreaTop * sy)};
}

bool LedgerDoc::Open()
{
    if (m_open) return true;
    if (!m_di || StartDocW(m_dc, m_di) <= 0) {
        m_failed = m_stopped = true;
        return false;
    }
    m_open = true;
    return true;
}

bool LedgerDoc::BeginPage()
{
    if (!Open()) return false;
    if (StartPage(m_dc) <= 0) {
        // The pages already sent still go to the printer; the next copy starts a new document.
        m_failed = true;
        ::EndDoc(m_dc);
        m_open = false;
        return false;
    }
    return true;
}

bool LedgerDoc::EndPage()
{
    if (!m_open) return false;
    if (::EndPage(m_dc) > 0) return true;
    m_failed = m_stopped = true;
    return false;
}

bool LedgerDoc::End()
{
    if (!m_open) return !m_failed;
    m_open = false;
    if (::EndDoc(m_dc) <= 0) m_failed = true;
    return !m_failed;
}

int ReportLedgerRun(HWND owner, const LedgerDoc &doc, int result)
{
    if (!doc.Failed()) return result;
    ShowErrorMessage(owner, kMsgPrintFailed);
    return 0;
}

SIZE MeasureLedgerText(HDC dc, const LOGFONTW &lf, const wchar_t *text)
{
    SIZE sz{};
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) return sz;
    HGDIOBJ old = SelectObject(dc, f);
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &sz);
    SelectObject(dc, old);
    DeleteObject(f);
    return sz;
}

void DrawLedgerText(HDC dc, const LOGFONTW &lf, COLORREF cr, int x, int y, const wchar_t *text)
{
    if (!text || !text[0]) return;
    // A font that cannot be made draws nothing, rather than the text in the DC's own font.
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) return;
    HGDIOBJ old = SelectObject(dc, f);
    SetTextColor(dc, cr);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, x, y, text, lstrlenW(text));
    SelectObject(dc, old);
    DeleteObject(f);
}

SIZE MeasureLedgerText(HDC dc, HFONT font, const wchar_t *text)
{
    SIZE sz{};
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &sz);
    SelectObject(dc, old);
    return sz;
}

void DrawLedgerText(HDC dc, HFONT font, COLORREF cr, int x, int y, const wchar_t *text)
{
    if (!text || !text[0]) return;
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, cr);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, x, y, text, lstrlenW(text));
    SelectObject(dc, old);
}

LedgerBandFonts::~LedgerBandFonts()
{
    for (HFONT f : {header, pageNo, footer})
        if (f) DeleteObject(f);
}

bool LedgerBandFonts::Make()
{
    const LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    if (o.bHeader && (pc.szHeaderL[0] || pc.szHeaderC[0] || pc.szHeaderR[0]) && !(header = CreateFontIndirectW(&o.lfHeader)))
        return false;
    if (o.bPageNo && !(pageNo = CreateFontIndirectW(&o.lfPageNo))) return false;
    if (o.bFooter && (pc.szFooterL[0] || pc.szFooterC[0] || pc.szFooterR[0]) && !(footer = CreateFontIndirectW(&o.lfFooter)))
        return false;
    return true;
}

void DrawLedgerBandItems(HDC dc, const LedgerBandFonts &fonts, int ax, int aw, bool mirrored, int pageNo,
                         const std::function<int(const LedgerBandItem &)> &y)
{
    LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    const int pos = o.bPageNo ? o.nPageNoPos : -1;
    // Which corner a left or right item takes on this side of the sheet.
    const int leftSlotTop = mirrored ? 1 : 0, rightSlotTop = mirrored ? 0 : 1;
    const int leftSlotBottom = mirrored ? 5 : 4, rightSlotBottom = mirrored ? 4 : 5;
    struct Item {
        const wchar_t *text;
        bool header;
        int where;  // 0 left, 1 centre, 2 right (as printed on a normal page)
        int skipPos;
    };
    const Item items[] = {
        {pc.szHeaderL, true, 0, leftSlotTop},     {pc.szHeaderC, true, 1, -2}, {pc.szHeaderR, true, 2, rightSlotTop},
        {pc.szFooterL, false, 0, leftSlotBottom}, {pc.szFooterC, false, 1, 6}, {pc.szFooterR, false, 2, rightSlotBottom},
    };
    for (const Item &it : items) {
        if (it.header ? !o.bHeader : !o.bFooter) continue;
        if (!it.text[0] || (pos >= 0 && pos == it.skipPos)) continue;
        PhaseClock ex("ledger bands: fields expanded");
        const wchar_t *t = ExpandHeaderFooterFields(it.text, 0);
        ex.Stop();
        LedgerBandItem b{t, it.header ? fonts.header : fonts.footer, it.header ? o.crHeader : o.crFooter, it.header, false,
                         it.header && it.where == 1, 0, {}};
        if (!b.font) continue;
        PhaseClock me("ledger bands: measured");
        b.sz = MeasureLedgerText(dc, b.font, t);
        me.Stop();
        PhaseClock dr("ledger bands: drawn");
        int where = it.where;
        if (mirrored && where != 1) where = 2 - where;
        b.x = where == 0 ? ax : where == 1 ? ax + (aw - b.sz.cx) / 2 : ax + aw - b.sz.cx;
        DrawLedgerText(dc, b.font, b.cr, b.x, y(b), t);
    }
    if (o.bPageNo && fonts.pageNo) {
        wchar_t no[64];
        swprintf(no, 64, L"%ls%d", pc.szPageNoPrefix, pageNo);
        PhaseClock me("ledger bands: page number measured");
        LedgerBandItem b{no, fonts.pageNo, o.crPageNo, false, true, false, 0, MeasureLedgerText(dc, fonts.pageNo, no)};
        me.Stop();
        PhaseClock dr("ledger bands: page number drawn");
        int p = o.nPageNoPos;
        if (mirrored) p = p == 0 ? 1 : p == 1 ? 0 : p == 4 ? 5 : p == 5 ? 4 : p;
        b.header = p < 3;
        b.x = (p == 0 || p == 4) ? ax : p == 6 ? ax + (aw - b.sz.cx) / 2 : ax + aw - b.sz.cx;
        DrawLedgerText(dc, fonts.pageNo, o.crPageNo, b.x, y(b), no);
    }
}

void DrawLedgerBands(HDC dc, const LedgerBandFonts &fonts, int ax, int aw, int headerY, int footerY, bool mirrored, int pageNo)
{
    DrawLedgerBandItems(dc, fonts, ax, aw, mirrored, pageNo,
                        [&](const LedgerBandItem &b) { return b.header ? headerY : footerY - b.sz.cy; });
}

void PaintPreviewPaper(HDC dc, int w, int h, int al, int at, int aw, int ah)
{
    PatBlt(dc, 0, 0, w, h, WHITENESS);
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(192, 192, 128));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, hatch);
    DeleteObject(hatch);
    PatBlt(dc, al, at, aw, ah, WHITENESS);
}

void SetPreviewCaption(HWND dlg, const wchar_t *pages)
{
    if (!dlg) return;
    wchar_t cap[600];
    swprintf(cap, 600, L"%ls ( %ls )", Ledger().szLabelBase, pages);
    SetWindowTextW(dlg, cap);
}

void EnableNextPage(HWND dlg, bool on)
{
    if (!dlg) return;
    if (HWND tb = GetDlgItem(dlg, 31393)) SendMessageW(tb, WM_USER + 1, WPARAM(Ledger().nNextPageCmd), on ? 1 : 0);
}

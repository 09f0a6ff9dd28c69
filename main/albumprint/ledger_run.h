// What the three renderers share: the target's scale, the page run over the print document
// (copies, spooling per page, the progress display and its abort) and the header, footer and
// page-number texts of a page.
#pragma once
#include <windows.h>
#include <functional>
#include <string>

struct ABM_WND;

struct LedgerTarget {
    HDC dc;
    int w, h;
    bool printer;  // drawing to the print dialog's printer DC
    double sx, sy;
    bool truncate; // the spread renderer truncates its scaled set-up values
    int R(double v) const { return truncate ? int(v) : int(v + 0.9); }
    POINT Off(bool mirrored) const;
};
LedgerTarget MakeLedgerTarget(HDC dc, int w, int h, bool truncate = false);

// The print document of one run: opened at the first page, ended after every page (or
// every few pages) with the spool option, and at the end. A document, page or end the
// printer refuses marks the run failed. A refused page ends the document (the pages already
// sent still print) and only the copy in progress is given up: the next copy opens a new
// document. A refused document or page end stops the run.
class LedgerDoc {
public:
    LedgerDoc(HDC dc, const DOCINFOW *di) : m_dc(dc), m_di(di) {}
    ~LedgerDoc() { End(); }
    bool Open();
    // StartPage, opening the document first when needed; false when the printer refused.
    bool BeginPage();
    bool EndPage();
    bool End();
    bool IsOpen() const { return m_open; }
    bool Failed() const { return m_failed; }
    // The printer refused the document itself or the end of a page: no later page is tried.
    bool Stopped() const { return m_stopped; }

private:
    HDC m_dc;
    const DOCINFOW *m_di;
    bool m_open = false;
    bool m_failed = false;
    bool m_stopped = false;
};

// The result of a print run: `result`, unless the printer refused the document or a page,
// which is reported to the user ("印刷を開始できませんでした。...") and fails the run.
int ReportLedgerRun(HWND owner, const LedgerDoc &doc, int result);

// One text item at a point in a font and colour (the font created from lf).
void DrawLedgerText(HDC dc, const LOGFONTW &lf, COLORREF cr, int x, int y, const wchar_t *text);
SIZE MeasureLedgerText(HDC dc, const LOGFONTW &lf, const wchar_t *text);
// The same in a font already made.
void DrawLedgerText(HDC dc, HFONT font, COLORREF cr, int x, int y, const wchar_t *text);
SIZE MeasureLedgerText(HDC dc, HFONT font, const wchar_t *text);

// The header, page-number and footer fonts of a run, made once before anything is drawn: the
// header font when headers are printed and a header text is set, the page-number font when
// page numbers are printed, the footer font likewise. Make() is false when one of them cannot
// be made (the run then draws nothing and gives 0); the fonts are deleted with the object.
struct LedgerBandFonts {
    HFONT header = nullptr, pageNo = nullptr, footer = nullptr;
    LedgerBandFonts() = default;
    LedgerBandFonts(const LedgerBandFonts &) = delete;
    LedgerBandFonts &operator=(const LedgerBandFonts &) = delete;
    ~LedgerBandFonts();
    bool Make();
};

// The header, footer and page number of a page of the grid or page-layout ledger: area
// origin (ax, ay), area width aw, header y, footer y, mirrored for a back side.
void DrawLedgerBands(HDC dc, const LedgerBandFonts &fonts, int ax, int aw, int headerY, int footerY, bool mirrored, int pageNo);
// One item of a sheet's bands: a header or footer text, or the page number, measured and placed
// across the area (left, centre or right, mirrored on the back of a sheet).
struct LedgerBandItem {
    const wchar_t *text;
    HFONT font;
    COLORREF cr;
    bool header;  // in the top band (a header, or the page number at a top position)
    bool pageNo;
    bool centre;  // the centre header
    int x;
    SIZE sz;
};
// Walks the items of a sheet's bands in drawing order (headers and footers, then the page
// number): `y` gives each its line from what it is and its measured height.
void DrawLedgerBandItems(HDC dc, const LedgerBandFonts &fonts, int ax, int aw, bool mirrored, int pageNo,
                         const std::function<int(const LedgerBandItem &)> &y);

// The hatched background of a preview page and the white print area on it.
void PaintPreviewPaper(HDC dc, int w, int h, int al, int at, int aw, int ah);

// Caption "%s ( %s ページ )" of the preview dialog and its next-page button.
void SetPreviewCaption(HWND dlg, const wchar_t *pages);
void EnableNextPage(HWND dlg, bool on);

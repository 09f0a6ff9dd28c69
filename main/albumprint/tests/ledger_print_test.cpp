// The photo ledger through the real printing path: each form printed to the PDF printer and
// its pages looked at, the preview against the printed page, the command with its dialogs,
// and the refusals.
#include <gtest/gtest.h>
#include <algorithm>
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>
#include <functional>
#include "ledger_fixture.h"
#include "ledger_print_calls.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"

using namespace ledgertest;

namespace {

constexpr int kDpi = 40;  // the pictures of printed pages

#define NEED_PRINTER()                                                                        \
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no PDF printer runs (tools/printer.sh)"

// A printed run as pictures; empty when no PDF came out.
std::vector<orvtest::PdfPage> PrintedPages(orvtest::PdfOutput &out, int *pageCount = nullptr)
{
    std::wstring pdf = out.WaitForNew();
    if (pdf.empty()) {
        ADD_FAILURE() << "no PDF came out\n" << orvtest::PrinterReport();
        return {};
    }
    if (pageCount) *pageCount = orvtest::PdfPageCount(pdf);
    return orvtest::RenderPdf(pdf, kDpi);
}

// Printer pixels to picture pixels.
int Px(int v) { return int(int64_t(v) * kDpi / Ledger().ps.dDotsPerMmX / 25.4 + 0.5); }
int Py(int v) { return int(int64_t(v) * kDpi / Ledger().ps.dDotsPerMmY / 25.4 + 0.5); }

// No ink outside the print area (a picture pixel of slack for the edges).
void ExpectNothingOutsideTheArea(const orvtest::PdfPage &p, int page)
{
    const PRINTER_STATE &ps = Ledger().ps;
    const int l = Px(ps.nAreaLeft) - 1, t = Py(ps.nAreaTop) - 1;
    const int r = Px(ps.nAreaLeft + ps.nAreaW) + 1, b = Py(ps.nAreaTop + ps.nAreaH) + 1;
    EXPECT_EQ(p.InkIn(0, 0, p.w, t), 0) << "above the area, page " << page;
    EXPECT_EQ(p.InkIn(0, b, p.w, p.h), 0) << "below the area, page " << page;
    EXPECT_EQ(p.InkIn(0, 0, l, p.h), 0) << "left of the area, page " << page;
    EXPECT_EQ(p.InkIn(r, 0, p.w, p.h), 0) << "right of the area, page " << page;
}

TEST(LedgerPrint, GridLedgerPutsEachPictureInItsCell)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 1;  // the grid
    L.pao.nCols = 1;
    L.pao.nRows = 3;
    L.pao.bPrintText = 1;
    L.pao.bPageNo = 0;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    int count = 0;
    auto pages = PrintedPages(out, &count);
    ASSERT_EQ(count, 3) << orvtest::PrinterReport();  // 8 pictures, 3 a sheet
    ASSERT_EQ(pages.size(), 3u) << orvtest::PrinterReport();
    const PRINTER_STATE &ps = L.ps;
    const int top = Py(ps.nAreaTop + L.pc.nHeaderBand), bottom = Py(ps.nAreaTop + ps.nAreaH - L.pc.nFooterBand);
    const int left = Px(ps.nAreaLeft), mid = Px(ps.nAreaLeft + ps.nAreaW / 2), right = Px(ps.nAreaLeft + ps.nAreaW);
    for (int p = 0; p < 3; ++p) {
        for (int row = 0; row < 3; ++row) {
            const int cellT = top + (bottom - top) * row / 3, cellB = top + (bottom - top) * (row + 1) / 3;
            const int t = cellT + (cellB - cellT) / 5, b = cellB - (cellB - cellT) / 5;
            const bool filled = p * 3 + row < 8;
            // The picture on the left half of its cell, its memo text on the right half.
            EXPECT_EQ(ColouredIn(pages[size_t(p)], left, t, mid, b) > 20, filled) << "page " << p << " row " << row;
            // (A picture pixel of slack at the middle, where the picture's last column may fall.)
            EXPECT_EQ(ColouredIn(pages[size_t(p)], mid + 1, cellT, right, cellB), 0) << "page " << p << " row " << row;
            if (filled) {
                EXPECT_GT(pages[size_t(p)].InkIn(mid, cellT, right, cellB), 0) << "page " << p << " row " << row;
            }
        }
        ExpectNothingOutsideTheArea(pages[size_t(p)], p);
    }
}

// A print the printer refuses (here its document cannot be opened: the output file's folder
// does not exist) is reported to the user and counts as failed, in each of the three forms.
TEST(LedgerPrint, ARefusedPrintIsReportedAndFails)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const struct {
        const char *form;
        int layout, page;
    } forms[] = {{"grid", 1, 0}, {"pages", 0, 1}, {"spreads", 0, 0}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.form);
        L.pc.bLayoutPrint = f.layout;
        L.pc.bPagePrint = f.page;
        L.pao.nCols = 1;
        L.pao.nRows = 2;
        UpdatePrintBands();
        UpdatePrintPageCount(nullptr);
        DOCINFOW di{};
        di.cbSize = sizeof di;
        di.lpszDocName = L.ps.szDocName;
        di.lpszOutput = L"C:\\no such folder\\ledger.prn";
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(RunLedgerRenderer(nullptr, L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH, &di), 0);
        const auto said = boxes.Finish();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], L"印刷を開始できませんでした。\r\nプリンタの状態を確認してから、もう一度印刷してください。");
    }
}

TEST(LedgerPrint, ThePreviewDrawsWhatThePrinterPrints)
{
    NEED_PRINTER();
    LedgerShelf shelf(5);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 1;
    L.pao.nCols = 2;
    L.pao.nRows = 2;
    L.pao.bHeader = 1;
    wcscpy(L.pc.szHeaderC, L"工事写真台帳");
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    auto pages = PrintedPages(out);
    ASSERT_EQ(pages.size(), 2u) << orvtest::PrinterReport();
    for (int p = 0; p < 2; ++p) {
        const orvtest::PdfPage &printed = pages[size_t(p)];
        // The printable area is the whole sheet of this printer: the preview at the picture's
        // size lies over it, the margins around the print area hatched.
        orvtest::PdfPage preview = ledger.Preview(p, printed.w, printed.h);
        const PRINTER_STATE &ps = L.ps;
        const RECT area{Px(ps.nAreaLeft) + 1, Py(ps.nAreaTop) + 1, Px(ps.nAreaLeft + ps.nAreaW) - 1, Py(ps.nAreaTop + ps.nAreaH) - 1};
        const auto a = InkMap(printed, area, 16, 22), b = InkMap(preview, area, 16, 22);
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += (a[i] > 0.01) != (b[i] > 0.01) ? 1 : 0;
        EXPECT_LE(differ, int(a.size()) / 20) << "page " << p;
        EXPECT_GT(std::count_if(b.begin(), b.end(), [](double v) { return v > 0.01; }), 20) << "page " << p;
    }
}

// The preview's page 0 is the cover in every form, whether or not the cover is printed.
TEST(LedgerPrint, ThePreviewShowsTheCoverAtPageZeroInEveryForm)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    wcscpy(shelf.abm[0].szName, L"表紙の見える台帳");
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const struct {
        const char *form;
        int layout, pagePrint;
    } forms[] = {{"cells", 1, 1}, {"album pages", 0, 1}, {"spreads", 0, 0}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.form);
        L.pc.bLayoutPrint = f.layout;
        L.pc.bPagePrint = f.pagePrint;
        L.pc.bCoverTarget = 0;
        const orvtest::PdfPage first = ledger.Preview(0, 300, 420);
        const orvtest::PdfPage cover = ledger.Preview(-1, 300, 420);
        EXPECT_EQ(L.pc.nCurPage, 0);
        EXPECT_NE(cover.px, first.px) << "page 0 shows the first page, not the cover";
    }
    // A cover set not to show the album's name and image shows neither.
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    shelf.abm[0].ndtai = 0;
    const orvtest::PdfPage named = ledger.Preview(-1, 300, 420);
    shelf.abm[0].ndtai = 1;
    const orvtest::PdfPage plain = ledger.Preview(-1, 300, 420);
    shelf.abm[0].ndtai = 0;
    EXPECT_NE(named.px, plain.px) << "the album's setting for its cover makes no difference";
}

// The cover's title is drawn in a colour taken from the cover behind it: each channel 255 over a
// dark cover, 383 - the average over a light one.
TEST(LedgerPrint, TheCoverTitleTakesItsColourFromTheCoverBehindIt)
{
    NEED_PRINTER();
    LedgerShelf shelf(2);
    ABM_WND *a = &shelf.abm[0];
    wcscpy(a->szName, L"色の見える表紙");
    a->ndtai = 0;
    a->ftc = 0;
    wchar_t path[MAX_PATH] = ABM_FRONT_COVER;
    ASSERT_TRUE(GetAbmFilePath(a, path));
    void *dib = CreateDib(240, 340, 24, RGB(200, 60, 200));
    ASSERT_TRUE(dib);
    ASSERT_TRUE(SaveDib(path, dib));
    FreePtr(&dib);
    OpenLedger ledger(a);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverImage = 0;
    const orvtest::PdfPage cover = ledger.Preview(-1, 600, 840);
    // Red and blue 383 - 200 = 183, green 255 over 60.
    int sampled = 0;
    for (DWORD c : cover.px) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (g >= 240 && r >= 176 && r <= 190 && b >= 176 && b <= 190) ++sampled;
    }
    EXPECT_GT(sampled, 20) << "the title is not in the colour sampled from the cover";
}

// The cover's picture square is composed at the size the cover prints, not at the size of the
// cover file: a small cover file still shows the picture in full detail.
TEST(LedgerPrint, TheCoverPictureIsComposedAtThePrintedSize)
{
    NEED_PRINTER();
    LedgerShelf shelf(2);
    ABM_WND *a = &shelf.abm[0];
    a->szName[0] = 0;
    a->ndtai = 0;
    a->nCoverFrame = 0;
    wchar_t path[MAX_PATH] = ABM_FRONT_COVER;
    ASSERT_TRUE(GetAbmFilePath(a, path));
    void *dib = CreateDib(30, 42, 24, RGB(180, 180, 180));
    ASSERT_TRUE(dib);
    ASSERT_TRUE(SaveDib(path, dib));
    FreePtr(&dib);
    OpenLedger ledger(a);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverImage = 1;
    const orvtest::PdfPage cover = ledger.Preview(-1, 600, 840);
    std::vector<DWORD> colours;
    for (DWORD c : cover.px)
        if (IsColoured(c)) colours.push_back(c & 0xFFFFFF);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // A picture squeezed into the 24-pixel square of the file would give a few hundred.
    EXPECT_GT(colours.size(), 2000u) << "the cover's picture is composed at the cover file's size";
}

// A picture whose file is gone leaves its cell blank: no outline, even with the lines on empty
// frames.
TEST(LedgerPrint, ACellWhosePictureFileIsGoneStaysBlank)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&shelf.abm[0], 0, path));
    ASSERT_TRUE(DeleteFileW(path));
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 1;
    L.pao.nCols = 2;
    L.pao.nRows = 2;
    L.pao.bPrintText = 0;
    L.pao.bFrameLines = 1;
    L.pao.bLinesOnEmpty = 0;
    const orvtest::PdfPage plain = ledger.Preview(0, 300, 420);
    L.pao.bLinesOnEmpty = 1;
    const orvtest::PdfPage lined = ledger.Preview(0, 300, 420);
    EXPECT_EQ(lined.px, plain.px) << "the cell of the missing picture got lines";
}

TEST(LedgerPrint, PageLayoutLedgerPrintsEachPageOfTheAlbum)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    int count = 0;
    auto pages = PrintedPages(out, &count);
    ASSERT_EQ(count, 4) << orvtest::PrinterReport();  // two spreads, two pages each
    for (size_t p = 0; p < pages.size(); ++p) {
        const orvtest::PdfPage &pg = pages[p];
        // Each album page holds two frames, one above the other.
        EXPECT_GT(ColouredIn(pg, 0, 0, pg.w, pg.h / 2), 20) << p;
        EXPECT_GT(ColouredIn(pg, 0, pg.h / 2, pg.w, pg.h), 20) << p;
        ExpectNothingOutsideTheArea(pg, int(p));
    }
}

// What `draw` draws into a recording, as a printer takes it (nothing can be read back from
// it), played over white into w x h pixels.
orvtest::PdfPage PlayedRecording(int w, int h, const std::function<void(HDC)> &draw)
{
    orvtest::PdfPage out;
    out.w = w;
    out.h = h;
    HDC screen = GetDC(nullptr);
    HDC rec = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    if (!rec) {
        ReleaseDC(nullptr, screen);
        return out;
    }
    draw(rec);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT rc{0, 0, w, h};
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (emf) PlayEnhMetaFile(mem, emf, &rc);
    GdiFlush();
    const auto *px = static_cast<const DWORD *>(bits);
    out.px.assign(px, px + size_t(w) * size_t(h));
    for (DWORD &p : out.px) p |= 0xFF000000u;
    if (emf) DeleteEnhMetaFile(emf);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// Page `page` (from 0) of the run drawn as a printer takes it, into w x h pixels.
orvtest::PdfPage RecordedPage(int page, int w, int h)
{
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
    Ledger().pc.nCurPage = page + 1;  // 0 is the cover
    return PlayedRecording(w, h, [&](HDC rec) { RunLedgerRenderer(nullptr, rec, w, h, nullptr); });
}

// Black pixels of an area of a page.
int BlackIn(const orvtest::PdfPage &p, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = std::max(t, 0); y < std::min(b, p.h); ++y)
        for (int x = std::max(l, 0); x < std::min(r, p.w); ++x) {
            const DWORD c = p.px[size_t(y) * size_t(p.w) + size_t(x)];
            if ((c & 0xFF) < 48 && ((c >> 8) & 0xFF) < 48 && ((c >> 16) & 0xFF) < 48) ++n;
        }
    return n;
}

// A picture turned by an angle that is no quarter turn is printed with its white left out, and
// where it is left out the page shows: the picture is drawn without reading back the page,
// which a printer (here a recording of the page) cannot give.
TEST(LedgerPrint, PageLayoutLedgerLeavesATurnedPicturesWhiteToThePage)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    // A white picture with a coloured band across its middle.
    const int w = 120, h = 90;
    void *dib = AllocPtr(sizeof(BITMAPINFOHEADER) + size_t(w * 3) * h);
    ASSERT_TRUE(dib);
    auto *bh = static_cast<BITMAPINFOHEADER *>(dib);
    *bh = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB};
    auto *px = reinterpret_cast<uint8_t *>(bh + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = px + size_t(y) * w * 3 + size_t(x) * 3;
            const bool band = y >= h / 3 && y < 2 * h / 3;
            p[0] = band ? 200 : 255;
            p[1] = band ? 40 : 255;
            p[2] = band ? 30 : 255;
        }
    ASSERT_TRUE(SaveDib((shelf.Folder(0) + L"\\W.bmp").c_str(), dib));
    FreePtr(&dib);
    wcscpy(a.lpFrame[0].szFile, L"W.bmp");
    a.lpFrame[0].nRotation = 45;
    ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
    OpenLedger ledger(&a);
    if (!ledger.ok) GTEST_SKIP() << "no printer";
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    const orvtest::PdfPage pg = RecordedPage(0, 420, 594);
    ASSERT_EQ(pg.px.size(), size_t(420 * 594));
    EXPECT_GT(ColouredIn(pg, 0, 0, pg.w, pg.h / 2), 100) << "the picture's band";
    // Both halves hold a memo's text; only a picture drawn over what it read back adds black.
    const int top = BlackIn(pg, 0, 0, pg.w, pg.h / 2), bottom = BlackIn(pg, 0, pg.h / 2, pg.w, pg.h);
    EXPECT_LT(top, bottom + 200) << "black where the picture is white: " << top << " against " << bottom;
}

// Where the red and the blue of a picture lie on a page: their centres, and how many of each.
struct RedAndBlue {
    double redX = 0, redY = 0, blueX = 0, blueY = 0;
    int reds = 0, blues = 0;
};
RedAndBlue FindRedAndBlue(const orvtest::PdfPage &p, int l, int t, int r, int b)
{
    RedAndBlue f;
    for (int y = std::max(t, 0); y < std::min(b, p.h); ++y)
        for (int x = std::max(l, 0); x < std::min(r, p.w); ++x) {
            const DWORD c = p.px[size_t(y) * size_t(p.w) + size_t(x)];
            const int cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
            if (cr > 190 && cg < 70 && cb < 70) {
                f.redX += x, f.redY += y, ++f.reds;
            } else if (cb > 190 && cr < 70 && cg < 70) {
                f.blueX += x, f.blueY += y, ++f.blues;
            }
        }
    if (f.reds) f.redX /= f.reds, f.redY /= f.reds;
    if (f.blues) f.blueX /= f.blues, f.blueY /= f.blues;
    return f;
}

// A frame turned a quarter turn clockwise in the album prints turned in every form and on the
// cover, also when its picture is read from its file at the printed size: its red left half
// comes out on top, its blue right half below.
TEST(LedgerPrint, ATurnedFramePrintsTurnedOnEveryRoad)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    const int w = 120, h = 90;
    void *dib = AllocPtr(sizeof(BITMAPINFOHEADER) + size_t(w * 3) * h);
    ASSERT_TRUE(dib);
    auto *bh = static_cast<BITMAPINFOHEADER *>(dib);
    *bh = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB};
    auto *px = reinterpret_cast<uint8_t *>(bh + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = px + size_t(y) * w * 3 + size_t(x) * 3;
            const bool left = x < w / 2;
            p[0] = left ? 20 : 230;  // blue
            p[1] = 20;
            p[2] = left ? 230 : 20;  // red
        }
    ASSERT_TRUE(SaveDib((shelf.Folder(0) + L"\\T.bmp").c_str(), dib));
    FreePtr(&dib);
    wcscpy(a.lpFrame[0].szFile, L"T.bmp");
    a.lpFrame[0].nRotation = 90;
    a.szName[0] = 0;
    a.ndtai = 0;
    a.nCoverFrame = 0;
    wchar_t cover[MAX_PATH] = ABM_FRONT_COVER;
    ASSERT_TRUE(GetAbmFilePath(&a, cover));
    void *grey = CreateDib(240, 340, 24, RGB(180, 180, 180));
    ASSERT_TRUE(grey);
    ASSERT_TRUE(SaveDib(cover, grey));
    FreePtr(&grey);
    ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
    OpenLedger ledger(&a);
    if (!ledger.ok) GTEST_SKIP() << "no printer";
    LEDGER_STATE &L = Ledger();
    L.pc.bCoverImage = 1;
    L.pao.nCols = 1;
    L.pao.nRows = 2;
    const struct {
        const char *road;
        int layout, pagePrint, page;
        bool recorded;
    } roads[] = {{"album page", 0, 1, 0, true}, {"spread", 0, 0, 0, true}, {"cell", 1, 1, 0, false}, {"cover", 0, 1, -1, false}};
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        L.pc.bLayoutPrint = r.layout;
        L.pc.bPagePrint = r.pagePrint;
        const int pw = r.pagePrint ? 420 : 594, ph = r.pagePrint ? 594 : 420;
        const orvtest::PdfPage pg = r.recorded ? RecordedPage(r.page, pw, ph) : ledger.Preview(r.page, pw, ph);
        ASSERT_EQ(pg.px.size(), size_t(pw) * size_t(ph));
        // The frame lies in the page's top half (the cover: anywhere), the spread's left quarter.
        const RedAndBlue f = FindRedAndBlue(pg, 0, 0, r.pagePrint ? pw : pw / 2, r.page < 0 ? ph : ph / 2);
        ASSERT_GT(f.reds, 20);
        ASSERT_GT(f.blues, 20);
        EXPECT_LT(f.redY + 3, f.blueY) << "red not above blue";
        EXPECT_LT(std::abs(f.redX - f.blueX), std::abs(f.redY - f.blueY)) << "the picture lies as in its file";
    }
    // Printed, the cells' pictures are decoded ahead of the page being drawn.
    if (!orvtest::HasPdfPrinter()) return;
    L.pc.bLayoutPrint = 1;
    L.pc.bPagePrint = 1;
    L.pc.bCoverTarget = 0;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    const auto pages = PrintedPages(out);
    ASSERT_FALSE(pages.empty()) << orvtest::PrinterReport();
    const RedAndBlue f = FindRedAndBlue(pages[0], 0, 0, pages[0].w, pages[0].h / 2);
    ASSERT_GT(f.reds, 5);
    ASSERT_GT(f.blues, 5);
    EXPECT_LT(f.redY + 1, f.blueY) << "printed: red not above blue";
    EXPECT_LT(std::abs(f.redX - f.blueX), std::abs(f.redY - f.blueY)) << "printed: the picture lies as in its file";
}

// A frame that holds no still picture (a movie, an internet shortcut) has only its shown
// picture to give: the printed grid ledger, whose other cells are decoded ahead, prints that
// picture in its cell as the preview shows it, and the next cell keeps its own picture.
TEST(LedgerPrint, GridLedgerPrintsTheShownPictureOfAFrameWithoutAStillPicture)
{
    const COLORREF shownColour = RGB(20, 230, 20);
    auto shownIn = [&](const orvtest::PdfPage &p, int t, int b) {
        int n = 0;
        for (int y = std::max(t, 0); y < std::min(b, p.h); ++y)
            for (int x = 0; x < p.w; ++x) {
                const DWORD c = p.px[size_t(y) * size_t(p.w) + size_t(x)];
                if (((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) > 190 && (c & 0xFF) < 60) ++n;
            }
        return n;
    };
    const struct {
        const char *what;
        const wchar_t *file;
        const char *bytes;
        unsigned kind;
    } frames[] = {
        {"movie", L"M.MP4", "not a picture", MEDIA_KIND_MOVIE_QT},
        {"internet shortcut", L"L.URL", "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n", MEDIA_KIND_URL},
    };
    for (const auto &f : frames) {
        SCOPED_TRACE(f.what);
        LedgerShelf shelf(2);
        ABM_WND &a = shelf.abm[0];
        testing_util::WriteString(shelf.Folder(0) + L"\\" + f.file, f.bytes);
        wcscpy(a.lpFrame[0].szFile, f.file);
        a.lpFrame[0].nKind = f.kind;
        ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
        if (a.lpFrame[0].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[0].hImage);
        a.lpFrame[0].hImage = CreateDib(64, 48, 24, shownColour);
        ASSERT_TRUE(a.lpFrame[0].hImage);
        OpenLedger ledger(&a);
        if (!ledger.ok) GTEST_SKIP() << "no printer";
        LEDGER_STATE &L = Ledger();
        L.pc.bLayoutPrint = 1;
        L.pc.bPagePrint = 1;
        L.pc.bCoverTarget = 0;
        L.pc.nDuplexTarget = 0;
        L.pao.nCols = 1;
        L.pao.nRows = 2;
        L.pao.bPrintText = 1;
        L.pao.nPrintRange = 0;
        L.ps.nCopies = 1;
        UpdatePrintBands();
        UpdatePrintPageCount(nullptr);
        const int pw = 420, ph = 594;
        const orvtest::PdfPage preview = ledger.Preview(0, pw, ph);
        EXPECT_GT(shownIn(preview, 0, ph / 2), 100) << "the preview's first cell";
        // Printed: the printer calls taken over, the one sheet recorded.
        PrintCalls calls;
        int printed = 0;
        DOCINFOW di{};
        di.cbSize = sizeof di;
        di.lpszDocName = L.ps.szDocName;
        const orvtest::PdfPage pg = PlayedRecording(pw, ph, [&](HDC rec) {
            printed = RunLedgerRenderer(nullptr, rec, L.ps.nPrintableW, L.ps.nPrintableH, &di);
        });
        ASSERT_EQ(printed, 1);
        EXPECT_EQ(calls.Log(), "doc 1 end");
        ASSERT_EQ(pg.px.size(), size_t(pw) * size_t(ph));
        EXPECT_GT(shownIn(pg, 0, ph), 100) << "the shown picture on paper";
        EXPECT_GT(ColouredIn(pg, 0, 0, pg.w, pg.h) - shownIn(pg, 0, ph), 100) << "the second cell's own picture";
    }
}

// A memo ruled on an album page gets a rule under each of its lines that fit, at most 49, even
// when more lines of its font would fit the memo.
TEST(LedgerPrint, AlbumPageMemoRulesStopAtFortyNine)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    a.lpFrame[0].lfMemo.lfHeight = -2;
    ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
    OpenLedger ledger(&a);
    if (!ledger.ok) GTEST_SKIP() << "no printer";
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pao.bFrameLines = 0;
    L.pao.bRuledLines = 1;
    const int w = 1700, h = 2400;
    const orvtest::PdfPage pg = ledger.Preview(0, w, h);
    ASSERT_EQ(pg.px.size(), size_t(w) * size_t(h));
    // Frame 0's memo lies in the page's top half, right of its picture (per mille 340 to 460 of
    // the page's 500, within the margins): rows ruled across most of that width.
    const int l = w * 72 / 100, r = w * 83 / 100;
    int rules = 0;
    bool inRule = false;
    for (int y = 0; y < h / 2; ++y) {
        int grey = 0;
        for (int x = l; x < r; ++x) {
            const DWORD c = pg.px[size_t(y) * size_t(w) + size_t(x)];
            const int cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
            if (cr < 100 && cg < 100 && cb < 100 && std::abs(cr - cb) < 12) ++grey;
        }
        const bool ruled = grey > (r - l) * 9 / 10;
        if (ruled && !inRule) ++rules;
        inRule = ruled;
    }
    EXPECT_EQ(rules, 49);
}

// In the preview, what a frame draws past the print area (a frame running over the gutter)
// does not show: the strips around the area are painted white before they are hatched.
TEST(LedgerPrint, ThePreviewStripsHideWhatRunsPastThePrintArea)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    a.lpFrame[0].rcFrame.right = 760;
    ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
    OpenLedger ledger(&a);
    if (!ledger.ok) GTEST_SKIP() << "no printer";
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    const int w = 420, h = 594;
    const orvtest::PdfPage pg = ledger.Preview(0, w, h);
    ASSERT_EQ(pg.px.size(), size_t(w) * size_t(h));
    const PRINTER_STATE &ps = L.ps;
    if (ps.nAreaLeft + ps.nAreaW >= ps.nPrintableW) GTEST_SKIP() << "no margin right of the print area";
    const double sx = double(w) / ps.nPrintableW;
    const int areaRight = int(ps.nAreaLeft * sx + 0.9) + int(ps.nAreaW * sx + 0.9);
    EXPECT_GT(ColouredIn(pg, 0, 0, areaRight, h / 2), 100) << "the frame's picture";
    // The hatch is a pale olive; the picture's colours are not.
    int picture = 0;
    for (int y = 0; y < h; ++y)
        for (int x = areaRight + 2; x < w; ++x) {
            const DWORD c = pg.px[size_t(y) * size_t(w) + size_t(x)];
            const int cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
            const bool hatch = std::abs(cr - 192) < 24 && std::abs(cg - 192) < 24 && std::abs(cb - 128) < 24;
            if (IsColoured(c) && !hatch) ++picture;
        }
    EXPECT_EQ(picture, 0) << "the picture shows right of the print area";
}

// With the spool split, the cover takes the first sheet of the first document and the first
// page falls on its back: every two printed sheets make one document.
TEST(LedgerPrint, AlbumPagesSpooledShareTheFirstDocumentWithTheCover)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverTarget = 1;
    L.pc.nDuplexTarget = 0;
    L.pao.bDuplexMargin = 0;
    const int spool = g.set.bSpool;
    g.set.bSpool = 1;
    orvtest::PdfOutput out;
    const int printed = ledger.Print();
    g.set.bSpool = spool;
    L.pc.bCoverTarget = 0;
    ASSERT_EQ(printed, 1);
    const auto pdfs = out.WaitForNewFiles(3);
    ASSERT_EQ(pdfs.size(), 3u) << orvtest::PrinterReport();
    std::vector<int> counts;
    for (const auto &f : pdfs) counts.push_back(orvtest::PdfPageCount(f));
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 1})) << "the cover and four pages";
}

// A rich-text memo whose font follows the album's zoom prints the same whatever zoom the album
// window shows: it is laid out as at zoom 100.
TEST(LedgerPrint, AZoomFollowingRichMemoPrintsTheSameAtEveryZoom)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    wchar_t txt[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, 0, txt));
    std::wstring rtf(txt);
    rtf.replace(rtf.size() - 3, 3, L"rtf");
    const std::string body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green160\\blue0;}"
                             "\\pard\\f0\\fs20\\cf1 WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM WWWW\\par}";
    ASSERT_TRUE(SaveFile(rtf.c_str(), body.data(), DWORD(body.size()), nullptr, nullptr));
    SetFrameFlag(&a.lpFrame[0], 5, TRUE);
    ASSERT_EQ(SaveAlbumProfile(&a, 0, 0, 1), 1);
    OpenLedger ledger(&a);
    if (!ledger.ok) GTEST_SKIP() << "no printer";
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pao.nTextType = 1;
    const int w = 840, h = 1188;
    const int zoom = a.nZoom;
    a.nZoom = 100;
    const orvtest::PdfPage at100 = ledger.Preview(0, w, h);
    a.nZoom = 150;
    const orvtest::PdfPage at150 = ledger.Preview(0, w, h);
    a.nZoom = zoom;
    ASSERT_EQ(at100.px.size(), at150.px.size());
    // Frame 0 and its memo fill the page's top half (the memo of frame 1 below keeps its font
    // in window pixels, and so prints smaller in a larger memo).
    int greens = 0, differ = 0;
    for (size_t i = 0; i < at100.px.size() / 2; ++i) {
        const DWORD c = at100.px[i];
        greens += ((c >> 8) & 0xFF) > 100 && ((c >> 16) & 0xFF) < 80 && (c & 0xFF) < 80;
        differ += c != at150.px[i];
    }
    EXPECT_GT(greens, 20) << "the rich memo is not drawn";
    EXPECT_EQ(differ, 0) << "the memo prints otherwise at zoom 150";
}

// The cover is printed on the first sheet a run puts out: a range holding no album page prints
// no cover either, and a range that does starts with the cover.
TEST(LedgerPrint, AlbumPagesPrintTheCoverOnlyBeforeAPrintedPage)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverTarget = 1;
    L.pc.nDuplexTarget = 0;
    L.pao.bDuplexMargin = 0;
    L.pao.nPrintRange = 2;
    // The even sides of page 1 alone hold no album page.
    const struct {
        int duplex, from, to;
        int sheets;  // 0: nothing printed
    } cases[] = {{2, 1, 1, 0}, {0, 3, 4, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        L.pc.nDuplexTarget = c.duplex;
        L.pc.nRangeFrom = c.from;
        L.pc.nRangeTo = c.to;
        orvtest::PdfOutput out;
        ASSERT_EQ(ledger.Print(), 1);
        const auto pdfs = out.WaitForNewFiles(1, c.sheets ? 60000 : 8000);
        if (!c.sheets) {
            EXPECT_TRUE(pdfs.empty()) << "a cover printed without any page";
            continue;
        }
        ASSERT_EQ(pdfs.size(), 1u) << orvtest::PrinterReport();
        EXPECT_EQ(orvtest::PdfPageCount(pdfs[0]), c.sheets);
    }
    L.pao.nPrintRange = 0;
    L.pc.bCoverTarget = 0;
    L.pc.nDuplexTarget = 0;
}

TEST(LedgerPrint, SpreadLedgerPrintsEachSpreadOnOneSheet)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    int count = 0;
    auto pages = PrintedPages(out, &count);
    ASSERT_EQ(count, 2) << orvtest::PrinterReport();
    for (size_t p = 0; p < pages.size(); ++p) {
        const orvtest::PdfPage &pg = pages[p];
        for (int q = 0; q < 4; ++q) {
            const int l = q % 2 ? pg.w / 2 : 0, t = q / 2 ? pg.h / 2 : 0;
            EXPECT_GT(ColouredIn(pg, l, t, l + pg.w / 2, t + pg.h / 2), 0) << "sheet " << p << " quarter " << q;
        }
        ExpectNothingOutsideTheArea(pg, int(p));
    }
}

// A spread repeats its left header and footer texts at the right end (the right texts, which
// the setup dialogs do not offer for a spread, never print), and without page numbers the
// header keeps to its own band however large the page-number font is.
TEST(LedgerPrint, SpreadLedgerRepeatsTheLeftHeaderAndFooterAtTheRightEnd)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    L.pao.bPageNo = 0;
    L.pao.lfPageNo.lfHeight = -(L.ps.nAreaH / 6);  // far taller than the header band
    L.pao.bHeader = L.pao.bFooter = 1;
    struct Case {
        const wchar_t *headerL, *headerR, *footerL, *footerR;
        bool header, footer;  // ink expected at both ends
    } cases[] = {{L"見出し", L"", L"", L"", true, false},
                 {L"", L"", L"脚注", L"", false, true},
                 {L"", L"古い右の見出し", L"", L"古い右の脚注", false, false}};
    for (const Case &c : cases) {
        wcscpy(L.pc.szHeaderL, c.headerL);
        wcscpy(L.pc.szHeaderR, c.headerR);
        wcscpy(L.pc.szFooterL, c.footerL);
        wcscpy(L.pc.szFooterR, c.footerR);
        L.pc.szHeaderC[0] = L.pc.szFooterC[0] = 0;
        orvtest::PdfOutput out;
        ASSERT_EQ(ledger.Print(), 1);
        auto pages = PrintedPages(out);
        ASSERT_EQ(pages.size(), 1u) << orvtest::PrinterReport();
        const orvtest::PdfPage &pg = pages[0];
        const PRINTER_STATE &ps = L.ps;
        const int l = Px(ps.nAreaLeft), r = Px(ps.nAreaLeft + ps.nAreaW), third = (r - l) / 3;
        const int ht = Py(ps.nAreaTop), hb = Py(ps.nAreaTop + L.pc.nHeaderBand);
        const int fb = Py(ps.nAreaTop + ps.nAreaH), ft = Py(ps.nAreaTop + ps.nAreaH - L.pc.nFooterBand);
        const std::wstring what = std::wstring(c.headerL) + c.headerR + c.footerL + c.footerR;
        EXPECT_EQ(pg.InkIn(l, ht, l + third, hb) > 0, c.header) << what;
        EXPECT_EQ(pg.InkIn(r - third, ht, r, hb) > 0, c.header) << what;
        EXPECT_EQ(pg.InkIn(l, ft, l + third, fb) > 0, c.footer) << what;
        EXPECT_EQ(pg.InkIn(r - third, ft, r, fb) > 0, c.footer) << what;
        ExpectNothingOutsideTheArea(pg, 0);
    }
}

// A spread run prints the pending cover on the first sheet it puts out: a run that puts out no
// spread (the even sheets of a range holding only the first spread) prints no cover either.
// Spooled, the cover is a document of its own.
TEST(LedgerPrint, SpreadsPrintTheCoverOnlyBeforeAPrintedSpread)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    L.pc.bCoverTarget = 1;
    const int spool = g.set.bSpool;
    const struct {
        const char *what;
        int range, from, to, duplex, margin, spool;
        std::vector<int> docs;  // pages of each document printed; none: nothing printed
    } cases[] = {
        {"even sheets of the first spread only", 2, 1, 2, 2, 1, 0, {}},
        {"the second spread", 2, 3, 4, 0, 0, 0, {2}},
        {"every spread, spooled", 0, 1, 4, 0, 0, 1, {1, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        L.pao.nPrintRange = c.range;
        L.pc.nRangeFrom = c.from;
        L.pc.nRangeTo = c.to;
        L.pc.nDuplexTarget = c.duplex;
        L.pao.bDuplexMargin = c.margin;
        g.set.bSpool = c.spool;
        orvtest::PdfOutput out;
        const int printed = ledger.Print();
        g.set.bSpool = spool;
        ASSERT_EQ(printed, 1);
        const auto pdfs = out.WaitForNewFiles(std::max<size_t>(1, c.docs.size()), c.docs.empty() ? 8000 : 60000);
        std::vector<int> counts;
        for (const auto &f : pdfs) counts.push_back(orvtest::PdfPageCount(f));
        EXPECT_EQ(counts, c.docs) << orvtest::PrinterReport();
    }
    L.pao.nPrintRange = 0;
    L.pao.bDuplexMargin = 0;
    L.pc.bCoverTarget = 0;
    L.pc.nDuplexTarget = 0;
}

// A spread's header stands above the area by the page number last measured: on the run's
// first sheet nothing is measured yet and the header keeps to its own band; on the next it
// makes way for the first sheet's page numbers, which are far taller.
TEST(LedgerPrint, SpreadHeaderMakesWayForThePageNumberLastMeasured)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    L.pc.bCoverTarget = 0;
    L.pao.bPageNo = 1;
    L.pao.nPageNoPos = 4;  // page numbers below the area, the header's ends kept
    L.pao.lfPageNo.lfHeight = L.pao.lfHeader.lfHeight = -(L.ps.nAreaH / 6);  // each fitted to its band
    const int headerSize = L.pao.nHeaderSize, pageNoSize = L.pao.nPageNoSize;
    L.pao.nHeaderSize = 0;
    L.pao.nPageNoSize = 100;  // a band three times the header's
    L.pao.bHeader = 1;
    L.pao.bFooter = 0;
    wcscpy(L.pc.szHeaderL, L"見出し");
    L.pc.szHeaderC[0] = L.pc.szHeaderR[0] = 0;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    auto pages = PrintedPages(out);
    ASSERT_EQ(pages.size(), 2u) << orvtest::PrinterReport();
    const PRINTER_STATE &ps = L.ps;
    const int l = Px(ps.nAreaLeft), r = Px(ps.nAreaLeft + ps.nAreaW), third = (r - l) / 3;
    const int ht = Py(ps.nAreaTop), hb = Py(ps.nAreaTop + L.pc.nHeaderBand) - 2;
    L.pao.nHeaderSize = headerSize;
    L.pao.nPageNoSize = pageNoSize;
    EXPECT_GT(pages[0].InkIn(l, ht, l + third, hb), 0) << "the first sheet's header left its band";
    EXPECT_EQ(pages[1].InkIn(l, ht, l + third, hb), 0) << "the second sheet's header ignores the page number";
    L.pao.bPageNo = 0;
    L.pao.bHeader = 0;
    L.pc.szHeaderL[0] = 0;
}

// On album pages the header stands just above the drawing area and the footer just below it,
// by their own heights: a page-number font that is not printed moves neither.
TEST(LedgerPrint, AlbumPageHeaderAndFooterStandByTheirOwnHeights)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverTarget = 0;
    L.pao.bPageNo = 0;
    L.pao.lfPageNo.lfHeight = -(L.ps.nAreaH / 6);  // far taller than the bands
    L.pao.bHeader = L.pao.bFooter = 1;
    wcscpy(L.pc.szHeaderL, L"見出し");
    wcscpy(L.pc.szFooterL, L"脚注");
    L.pc.szHeaderC[0] = L.pc.szHeaderR[0] = L.pc.szFooterC[0] = L.pc.szFooterR[0] = 0;
    orvtest::PdfOutput out;
    ASSERT_EQ(ledger.Print(), 1);
    auto pages = PrintedPages(out);
    ASSERT_FALSE(pages.empty()) << orvtest::PrinterReport();
    const PRINTER_STATE &ps = L.ps;
    const int l = Px(ps.nAreaLeft), r = Px(ps.nAreaLeft + ps.nAreaW), third = (r - l) / 3;
    const int ht = Py(ps.nAreaTop), hb = Py(ps.nAreaTop + L.pc.nHeaderBand);
    const int fb = Py(ps.nAreaTop + ps.nAreaH), ft = Py(ps.nAreaTop + ps.nAreaH - L.pc.nFooterBand);
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_GT(pages[p].InkIn(l, ht, l + third, hb), 0) << "no header in its band, page " << p;
        EXPECT_GT(pages[p].InkIn(l, ft, l + third, fb), 0) << "no footer in its band, page " << p;
        ExpectNothingOutsideTheArea(pages[p], int(p));
    }
}

// Album pages with double-sided margins from an odd first page start on a blank sheet, so that
// the first page falls where its mirrored margins expect it; a cover takes the blank's place.
TEST(LedgerPrint, AlbumPagesWithDoubleSidedMarginsLeadWithABlankSheet)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pc.bCoverTarget = 0;
    L.pc.nDuplexTarget = 0;
    L.pc.nRangeFrom = 1;
    auto print = [&](int margins, int cover) {
        L.pao.bDuplexMargin = margins;
        L.pc.bCoverTarget = cover;
        orvtest::PdfOutput out;
        EXPECT_EQ(ledger.Print(), 1);
        return PrintedPages(out);
    };
    const auto plain = print(0, 0);
    ASSERT_FALSE(plain.empty()) << orvtest::PrinterReport();
    const auto led = print(1, 0);
    ASSERT_EQ(led.size(), plain.size() + 1) << "no blank lead sheet";
    EXPECT_EQ(led[0].InkIn(0, 0, led[0].w, led[0].h), 0) << "the lead sheet is not blank";
    EXPECT_GT(ColouredIn(led[1], 0, 0, led[1].w, led[1].h), 20) << "the first page follows the blank";
    const auto covered = print(1, 1);
    EXPECT_EQ(covered.size(), plain.size() + 1) << "a cover and a blank sheet both lead";
    L.pao.bDuplexMargin = 0;
    L.pc.bCoverTarget = 0;
}

// The progress display of a spread run ends full: it counts the album's pages, and each
// printed spread moves it to that spread's second page.
TEST(LedgerPrint, SpreadLedgerProgressEndsFull)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    L.pc.bCoverTarget = 0;
    static int s_most;
    s_most = 0;
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(status);
    SetProgressStatusBar(status, [](int pct, bool) { s_most = std::max(s_most, pct); });
    orvtest::PdfOutput out;
    const int result = ledger.Print();
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
    ASSERT_EQ(result, 1);
    int count = 0;
    PrintedPages(out, &count);
    ASSERT_EQ(count, 2) << orvtest::PrinterReport();
    EXPECT_GE(s_most, 100);
}

// A cell ledger printed for a range of its pages still ends its progress full: the pages left
// out count their cells too.
TEST(LedgerPrint, ACellLedgerOfAPageRangeEndsItsProgressFull)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 1;
    L.pao.nCols = 1;
    L.pao.nRows = 2;
    L.pao.bPrintRefDrawing = 1;
    L.pao.nPrintRange = 2;
    L.pc.nRangeFrom = 2;
    L.pc.nRangeTo = 3;
    static int s_most;
    s_most = 0;
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(status);
    SetProgressStatusBar(status, [](int pct, bool) { s_most = std::max(s_most, pct); });
    orvtest::PdfOutput out;
    const int result = ledger.Print();
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
    L.pao.nPrintRange = 0;
    ASSERT_EQ(result, 1);
    int count = 0;
    PrintedPages(out, &count);
    ASSERT_EQ(count, 2) << orvtest::PrinterReport();
    EXPECT_GE(s_most, 100);
}

// An album-page ledger printed for a range ends its progress full: the display counts the
// pages of the range the print dialog set.
TEST(LedgerPrint, APageLedgerOfAPageRangeEndsItsProgressFull)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 1;
    L.pao.nPrintRange = 2;
    L.pc.nRangeFrom = L.pc.nRangeFromNoRef = 2;
    L.pc.nRangeTo = L.pc.nRangeToNoRef = 3;
    static int s_most;
    s_most = 0;
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(status);
    SetProgressStatusBar(status, [](int pct, bool) { s_most = std::max(s_most, pct); });
    orvtest::PdfOutput out;
    const int result = ledger.Print();
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
    L.pao.nPrintRange = 0;
    ASSERT_EQ(result, 1);
    int count = 0;
    PrintedPages(out, &count);
    ASSERT_EQ(count, 2) << orvtest::PrinterReport();
    EXPECT_GE(s_most, 100);
}

// The command itself: the preview opens, its print button opens the print dialog, printing
// there sends the ledger to the printer, the preview closes.
TEST(LedgerPrint, TheCommandPrintsThroughItsDialogs)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    orvtest::PdfOutput out;
    std::wstring pdf;
    DialogScript script({
        {12234, 13076, nullptr},  // the preview: print
        {13064, IDOK, nullptr},   // the print dialog: print
        {12234, IDCANCEL, [&] { return !(pdf = out.WaitForNew(200)).empty(); }},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 3);
    ASSERT_FALSE(pdf.empty()) << orvtest::PrinterReport();
    EXPECT_GE(orvtest::PdfPageCount(pdf), 2) << orvtest::PrinterReport();
    EXPECT_EQ(GetLedgerPrintingAlbum(), nullptr);
    HWND dlg = nullptr;
    EXPECT_EQ(PhotoLedgerDialogState(&dlg), 0);
}

// The preview names the printer, the paper and the album in full (they were cut to their first
// character when a wide text went to a narrow conversion).
TEST(LedgerPrint, ThePreviewNamesPrinterPaperAndAlbumInFull)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    wchar_t printer[256] = L"";
    DWORD n = 256;
    ASSERT_TRUE(GetDefaultPrinterW(printer, &n));
    HANDLE hp = nullptr;
    ASSERT_TRUE(OpenPrinterW(printer, &hp, nullptr));
    const LONG size = DocumentPropertiesW(nullptr, hp, printer, nullptr, nullptr, 0);
    std::vector<BYTE> block(size_t(size > 0 ? size : sizeof(DEVMODEW)));
    auto *dm = reinterpret_cast<DEVMODEW *>(block.data());
    ASSERT_EQ(DocumentPropertiesW(nullptr, hp, printer, dm, nullptr, DM_OUT_BUFFER), IDOK);
    ClosePrinter(hp);
    ASSERT_GT(wcslen(dm->dmFormName), 1u);
    const std::wstring paper = std::wstring(dm->dmFormName) + (dm->dmOrientation == DMORIENT_LANDSCAPE ? L"横" : L"縦");
    std::wstring label, caption;
    DialogScript script({{12234, 0, nullptr,
                          [&](HWND dlg) {
                              wchar_t t[600] = L"";
                              GetDlgItemTextW(dlg, 10113, t, 600);
                              label = t;
                              GetWindowTextW(dlg, t, 600);
                              caption = t;
                          }},
                         {12234, IDCANCEL, nullptr}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 2);
    EXPECT_EQ(label, L"プリンタ 【 " + std::wstring(printer) + L" 】　用紙 【 " + paper + L" 】");
    EXPECT_EQ(caption.rfind(L"工事写真台帳印刷:" + std::wstring(shelf.abm[0].szName) + L" ( ", 0), 0u) << caption;
    EXPECT_NE(caption.find(L"ページ )"), std::wstring::npos) << caption;
}

TEST(LedgerPrint, ASecondLedgerWhileOneIsOpenIsRefused)
{
    LedgerShelf shelf(2);
    Ledger().bDialogOpen = 1;
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 0);
    Ledger().bDialogOpen = 0;
    auto texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
}

// Without any printer the command says so and opens nothing.
TEST(LedgerPrint, NoPrinterSaysSoAndOpensNoDialog)
{
    LedgerShelf shelf(2);
    HKEY key = nullptr;
    const wchar_t *path = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    wchar_t device[512] = L"";
    DWORD size = sizeof device, type = 0;
    const bool had = RegQueryValueExW(key, L"Device", nullptr, &type, reinterpret_cast<BYTE *>(device), &size) == ERROR_SUCCESS;
    const wchar_t *none = L"NoSuchPrinter,winspool,NoSuchPort:";
    RegSetValueExW(key, L"Device", 0, REG_SZ, reinterpret_cast<const BYTE *>(none), DWORD((wcslen(none) + 1) * 2));
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    const bool stillDefault = PrintDlgW(&pd) && pd.hDevNames;
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    int result = -1;
    std::vector<std::wstring> texts;
    if (!stillDefault) {
        testing_util::BoxAnswerer boxes(IDOK);
        result = PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]);
        texts = boxes.Finish();
    }
    if (had) RegSetValueExW(key, L"Device", 0, type, reinterpret_cast<const BYTE *>(device), size);
    else RegDeleteValueW(key, L"Device");
    RegCloseKey(key);
    if (stillDefault) GTEST_SKIP() << "this system finds a default printer anyway";
    EXPECT_EQ(result, 0);
    ASSERT_EQ(texts.size(), 1u);
    wchar_t want[256] = L"";
    LoadStringW(GetModuleHandleW(nullptr), 1650, want, 256);
    EXPECT_EQ(texts[0], want);
    HWND dlg = nullptr;
    EXPECT_EQ(PhotoLedgerDialogState(&dlg), 0);
}

namespace {

HKEY s_deviceKey;
HHOOK s_cbt;
bool s_printerTaken;

// The default printer goes as the ledger dialog is made (after the command found one).
LRESULT CALLBACK TakePrinterAtTheDialog(int code, WPARAM wp, LPARAM lp)
{
    wchar_t cls[16] = L"";
    if (code == HCBT_CREATEWND && !s_printerTaken && GetClassNameW(HWND(wp), cls, 16) && !wcscmp(cls, L"#32770")) {
        const wchar_t *none = L"NoSuchPrinter,winspool,NoSuchPort:";
        RegSetValueExW(s_deviceKey, L"Device", 0, REG_SZ, reinterpret_cast<const BYTE *>(none), DWORD((wcslen(none) + 1) * 2));
        s_printerTaken = true;
    }
    return CallNextHookEx(s_cbt, code, wp, lp);
}

} // namespace

// A printer that cannot be opened when the dialog opens: the command says so and fails, and the
// settings and margins stored before stay as they were (the dialog never read the margins).
TEST(LedgerPrint, APrinterGoneWhenTheDialogOpensLeavesTheStoredSettings)
{
    LedgerShelf shelf(2);
    {
        PRINTDLGW pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDEFAULT;
        const bool printer = PrintDlgW(&pd) && pd.hDevNames;
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
        if (!printer) GTEST_SKIP() << "no printer";
    }
    PRNTABM_OPTION o{};
    SetPrntAbmDefaults(o);
    o.nCols = 2;
    o.nRows = 4;
    wcscpy(o.szPrinter, L"PDF");
    uint8_t block[kPrntAbmOptionBytes];
    PrntAbmOptionToBytes(block, o);
    ASSERT_TRUE(WritePrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf));
    const double margins[4] = {12.5, 20, 197.5, 277};
    ASSERT_TRUE(WritePrivateProfileStructW(L"print", L"valid", const_cast<double *>(margins), sizeof margins, g.szBksProf));
    memset(Ledger().ps.rcMarginMm, 0, sizeof Ledger().ps.rcMarginMm);

    const wchar_t *path = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &s_deviceKey), ERROR_SUCCESS);
    wchar_t device[512] = L"";
    DWORD size = sizeof device, type = 0;
    const bool had = RegQueryValueExW(s_deviceKey, L"Device", nullptr, &type, reinterpret_cast<BYTE *>(device), &size) == ERROR_SUCCESS;
    s_printerTaken = false;
    s_cbt = SetWindowsHookExW(WH_CBT, TakePrinterAtTheDialog, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(s_cbt);
    int result = -1;
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        result = PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]);
        texts = boxes.Finish();
    }
    UnhookWindowsHookEx(s_cbt);
    if (had) RegSetValueExW(s_deviceKey, L"Device", 0, type, reinterpret_cast<const BYTE *>(device), size);
    else RegDeleteValueW(s_deviceKey, L"Device");
    RegCloseKey(s_deviceKey);
    ASSERT_TRUE(s_printerTaken);
    EXPECT_EQ(result, 0) << "a failure";
    ASSERT_EQ(texts.size(), 1u);
    wchar_t want[256] = L"";
    LoadStringW(GetModuleHandleW(nullptr), 1650, want, 256);
    EXPECT_EQ(texts[0], want);
    uint8_t stored[kPrntAbmOptionBytes];
    ASSERT_TRUE(GetPrivateProfileStructW(L"PrntAbm", L"Option", stored, kPrntAbmOptionBytes, g.szBksProf));
    EXPECT_EQ(memcmp(stored, block, sizeof block), 0) << "the settings as they were";
    double kept[4] = {};
    ASSERT_TRUE(GetPrivateProfileStructW(L"print", L"valid", kept, sizeof kept, g.szBksProf));
    EXPECT_EQ(memcmp(kept, margins, sizeof kept), 0) << "the margins as they were";
    wchar_t guard[32] = L"x";
    GetPrivateProfileStringW(L"PrntAbm", L"TheLedger", L"", guard, 32, g.szBksProf);
    EXPECT_STREQ(guard, L"") << "no open-dialog mark is left";
}

TEST(LedgerSettings, ALeftoverCrashGuardKeepsTheStoredSettingsUnlessTheUserAsks)
{
    LedgerShelf shelf(2);
    PRNTABM_OPTION o{};
    SetPrntAbmDefaults(o);
    o.nCols = 2;
    o.nRows = 4;
    wcscpy(o.szPrinter, L"PDF");
    uint8_t block[kPrntAbmOptionBytes];
    PrntAbmOptionToBytes(block, o);
    struct Case {
        int answer;
        int wantCols, wantRows;
    } cases[] = {{IDNO, 2, 4}, {IDYES, 1, 3}};
    for (const Case &c : cases) {
        ASSERT_TRUE(WritePrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf));
        WritePrivateProfileStringW(L"PrntAbm", L"TheLedger", kTheLedgerPrint, g.szBksProf);
        Ledger().abm_w = &shelf.abm[0];
        testing_util::BoxAnswerer boxes(c.answer);
        LoadLedgerSettings(nullptr);
        EXPECT_EQ(boxes.Finish().size(), 1u);
        EXPECT_EQ(Ledger().pao.nCols, c.wantCols);
        EXPECT_EQ(Ledger().pao.nRows, c.wantRows);
        uint8_t stored[kPrntAbmOptionBytes];
        EXPECT_EQ(GetPrivateProfileStructW(L"PrntAbm", L"Option", stored, kPrntAbmOptionBytes, g.szBksProf) != 0,
                  c.answer == IDNO);
        Ledger().abm_w = nullptr;
    }
    // No guard left: no question.
    SetTheLedger(nullptr);
    testing_util::BoxAnswerer boxes(IDYES);
    LoadLedgerSettings(nullptr);
    EXPECT_EQ(boxes.Finish().size(), 0u);
}

// Opening the ledger reads the bookshelf's photo-information mask again: the text the ledger
// prints goes by the mask as the profile has it now, and so does the option flag.
TEST(LedgerSettings, OpeningTakesThePhotoInformationMaskAsTheProfileHasItNow)
{
    LedgerShelf shelf(2);
    wchar_t saved[24];
    wcscpy(saved, g.bks.szPhotoXmlInfo);
    const wchar_t *masks[] = {L"1000000000000000000000", L"0110000000000000000001"};
    for (const wchar_t *mask : masks) {
        wcscpy(g.bks.szPhotoXmlInfo, L"0111111111111111111111");
        WritePrivateProfileStringW(L"common", L"PhotoXmlInfo", mask, g.szBksProf);
        SetTheLedger(nullptr);
        Ledger().abm_w = &shelf.abm[0];
        LoadLedgerSettings(nullptr);
        EXPECT_STREQ(g.bks.szPhotoXmlInfo, mask);
        EXPECT_EQ(Ledger().pao.bPhotoInfoOption, mask[0] == L'1' ? 1 : 0) << mask;
        Ledger().abm_w = nullptr;
    }
    WritePrivateProfileStringW(L"common", L"PhotoXmlInfo", nullptr, g.szBksProf);
    wcscpy(g.bks.szPhotoXmlInfo, saved);
}

} // namespace

namespace {

// A spread whose page numbers the album skips prints as an empty sheet: nothing is read past
// the album's frames (here stale frames left in the array's spare room, outlined if drawn).
TEST(LedgerPrint, ASpreadWithoutFramesGivesNoSheet)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    for (int k = 4; k < 8; ++k) a.lpFrame[k].nPage = 4;  // spread 1 (pages 3 and 4) has no frame
    void *grown = ReAllocPtr2(a.lpFrame, sizeof(ABM_FRAME) * 12, 0x40000);
    ASSERT_NE(grown, nullptr);
    a.lpFrame = static_cast<ABM_FRAME *>(grown);
    for (int k = 8; k < 12; ++k) {
        a.lpFrame[k] = ABM_FRAME{};
        a.lpFrame[k].nPage = 4;
        SetSrect(&a.lpFrame[k].rcFrame, 420, 300, 580, 700);
    }
    OpenLedger ledger(&a);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = 0;
    L.pc.bPagePrint = 0;
    L.pao.bFrameLines = 1;
    L.pao.bLinesOnEmpty = 1;
    // The preview's page is the spread's first album page less one: 2 for pages 3-4.
    const orvtest::PdfPage empty = ledger.Preview(2, 600, 424);
    const orvtest::PdfPage full = ledger.Preview(4, 600, 424);
    const RECT middle{600 * 30 / 100, 424 * 25 / 100, 600 * 70 / 100, 424 * 75 / 100};
    const auto ink = InkMap(empty, middle, 4, 4);
    EXPECT_EQ(std::count_if(ink.begin(), ink.end(), [](double v) { return v > 0.01; }), 0)
        << "frames past the album's own drawn on the empty spread";
    EXPECT_GT(ColouredIn(full, 0, 0, full.w, full.h), 20) << "the next spread prints its pictures";
    // Printed, the empty spread gives no sheet, in either layout.
    L.pc.bCoverTarget = 0;
    for (int pagePrint = 0; pagePrint < 2; ++pagePrint) {
        L.pc.bPagePrint = pagePrint;
        orvtest::PdfOutput out;
        ASSERT_EQ(ledger.Print(), 1);
        int count = 0;
        PrintedPages(out, &count);
        EXPECT_EQ(count, pagePrint ? 4 : 2) << orvtest::PrinterReport();
    }
}

} // namespace

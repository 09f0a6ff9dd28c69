// The page run of the three ledger forms as the printer sees it: which pages go out, in which
// order and in which documents (the printer calls taken over, nothing printed), what a refused
// page gives up, and the fonts a run needs before it draws anything.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include "ledger_fixture.h"
#include "ledger_print_calls.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"

using namespace ledgertest;

namespace {

#define NEED_PRINTER()                                                                        \
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no PDF printer runs (tools/printer.sh)"

enum Form { kGrid, kPages, kSpreads };
const char *FormName(Form f) { return f == kGrid ? "grid" : f == kPages ? "pages" : "spreads"; }

// The settings a run starts from: one picture a cell sheet, every page, no cover, one copy.
void Reset(Form form)
{
    LEDGER_STATE &L = Ledger();
    L.pc.bLayoutPrint = form == kGrid;
    L.pc.bPagePrint = form == kPages;
    L.pao.nCols = 1;
    L.pao.nRows = 1;
    L.pao.bPrintRefDrawing = 1;
    L.pao.bPageNo = 0;
    L.pao.bHeader = 0;
    L.pao.bFooter = 0;
    L.pao.bDuplexMargin = 0;
    L.pao.nPrintRange = 0;
    L.pc.bCoverTarget = 0;
    L.pc.nDuplexTarget = 0;
    L.pc.nStartPageNo = 1;
    L.ps.nCopies = 1;
    g.set.bSpool = 0;
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
}

// Prints the run the settings choose into a recording in place of the printer; its result.
int PrintRun()
{
    LEDGER_STATE &L = Ledger();
    HDC screen = GetDC(nullptr);
    HDC rec = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, screen);
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L.ps.szDocName;
    const int r = RunLedgerRenderer(nullptr, rec, L.ps.nPrintableW, L.ps.nPrintableH, &di);
    DeleteEnhMetaFile(CloseEnhMetaFile(rec));
    return r;
}

} // namespace

// Double-sided printing by hand: one run prints the fronts, the next the backs. The sheets pair
// up from the first page printed, and a printed cover takes the front of the first sheet. A
// page printed on its own goes out whatever side is asked for.
TEST(LedgerRun, GridLedgerPrintsTheSidesOfTheSheetsFromTheFirstPagePrinted)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const struct {
        int range, from, to, cover, target, cur;
        const char *printed;
    } cases[] = {
        {0, 1, 8, 0, 1, 1, "doc 1 3 5 7 end"},
        {0, 1, 8, 1, 1, 1, "doc 1 3 5 7 end"},
        {0, 1, 8, 0, 2, 1, "doc 2 4 6 8 end"},
        {0, 1, 8, 1, 2, 1, "doc 0 2 4 6 8 end"},
        // All pages after the range was cleared in the dialog.
        {0, 0, 8, 0, 1, 1, "doc 1 3 5 7 end"},
        {2, 2, 5, 0, 1, 2, "doc 2 4 end"},
        {2, 2, 5, 0, 2, 2, "doc 3 5 end"},
        {2, 2, 5, 1, 2, 2, "doc 0 3 5 end"},
        {2, 3, 6, 0, 1, 3, "doc 3 5 end"},
        {1, 0, 0, 0, 1, 4, "doc 4 end"},
        {1, 0, 0, 1, 1, 3, "doc 3 end"},
        {1, 0, 0, 0, 2, 3, "doc 3 end"},
    };
    for (const auto &c : cases) {
        Reset(kGrid);
        L.pao.nPrintRange = c.range;
        L.pc.nRangeFrom = c.from;
        L.pc.nRangeTo = c.to;
        L.pc.bCoverTarget = c.cover;
        L.pc.nDuplexTarget = c.target;
        L.pc.nCurPage = c.cur;
        PrintCalls calls;
        EXPECT_EQ(PrintRun(), 1);
        EXPECT_EQ(calls.Log(), c.printed) << "range " << c.range << " " << c.from << "-" << c.to << " cover " << c.cover
                                          << " target " << c.target << " page " << c.cur;
    }
}

// The page shown is printed on its own when asked for, in the album's layouts too: at the cover
// with a target that leaves the cover out it is the first page, and a page the target's side
// would leave out still goes out.
TEST(LedgerRun, ThePageShownIsPrintedWhateverSideTheTargetPrints)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const struct {
        Form form;
        int cover, target, margins, cur;
        const char *printed;
    } cases[] = {
        {kPages, 1, 1, 0, 0, "doc 1 end"},
        {kPages, 0, 1, 0, 0, "doc 1 end"},
        {kPages, 0, 1, 0, 2, "doc 2 end"},
        {kPages, 0, 2, 0, 3, "doc 3 end"},
        {kPages, 1, 0, 0, 0, "doc 0 end"},
        {kSpreads, 1, 1, 1, 0, "doc 1 end"},
        {kSpreads, 0, 2, 1, 2, "doc 1 end"},
        {kSpreads, 0, 1, 1, 3, "doc 3 end"},
        {kGrid, 1, 1, 0, 0, "doc 0 end"},
    };
    for (const auto &c : cases) {
        Reset(c.form);
        L.pao.nPrintRange = 1;
        L.pc.bCoverTarget = c.cover;
        L.pc.nDuplexTarget = c.target;
        L.pao.bDuplexMargin = c.margins;
        L.pc.nCurPage = c.cur;
        PrintCalls calls;
        EXPECT_EQ(PrintRun(), 1);
        EXPECT_EQ(calls.Log(), c.printed) << FormName(c.form) << " cover " << c.cover << " target " << c.target
                                          << " page " << c.cur;
    }
}

// A page the printer refuses ends its document and gives up that copy; the next copy starts a
// new document and prints whole. The refusal is reported and the run counts as failed.
TEST(LedgerRun, ARefusedPageGivesUpOnlyItsCopy)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    const struct {
        Form form;
        const char *printed;
    } cases[] = {
        {kGrid, "doc 1 refused end doc 1 2 3 4 5 6 7 8 end"},
        {kPages, "doc 1 refused end doc 1 2 3 4 end"},
        {kSpreads, "doc 1 refused end doc 1 3 end"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(FormName(c.form));
        Reset(c.form);
        Ledger().ps.nCopies = 2;
        PrintCalls calls;
        calls.refuseStartPage = 2;
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(PrintRun(), 0);
        EXPECT_EQ(calls.Log(), c.printed);
        const auto said = boxes.Finish();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], L"印刷を開始できませんでした。\r\nプリンタの状態を確認してから、もう一度印刷してください。");
        Ledger().ps.nCopies = 1;
    }
}

// A header, page-number or footer font that cannot be made ends the run before it draws: the
// preview stays as it was, nothing goes to the printer, and the run gives 0.
TEST(LedgerRun, ABandFontThatCannotBeMadeDrawsNothing)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const wchar_t *kFace = L"作れない書体";
    for (Form form : {kGrid, kPages, kSpreads})
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(std::string(FormName(form)) + (band == 0 ? " header" : band == 1 ? " page number" : " footer"));
            Reset(form);
            L.pao.bHeader = L.pao.bFooter = L.pao.bPageNo = 1;
            wcscpy(L.pc.szHeaderL, L"工事写真台帳");
            wcscpy(L.pc.szFooterL, L"&[アルバム名]");
            LOGFONTW &lf = band == 0 ? L.pao.lfHeader : band == 1 ? L.pao.lfPageNo : L.pao.lfFooter;
            const LOGFONTW kept = lf;
            lstrcpynW(lf.lfFaceName, kFace, LF_FACESIZE);
            UpdatePrintBands();
            {
                PrintCalls calls;
                calls.refusedFace = kFace;
                EXPECT_EQ(PrintRun(), 0);
                EXPECT_EQ(calls.Log(), "");
                EXPECT_GT(calls.fontsRefused, 0);
            }
            // The preview of page 1: the grey it was painted with stays.
            const int w = 200, h = 280;
            BITMAPINFO bi{};
            bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
            void *bits = nullptr;
            HDC screen = GetDC(nullptr);
            HDC mem = CreateCompatibleDC(screen);
            HBITMAP bm = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(mem, bm);
            auto *px = static_cast<DWORD *>(bits);
            std::fill(px, px + w * h, 0x00808080u);
            L.pc.nCurPage = 1;
            int r = -1;
            {
                PrintCalls calls;
                calls.refusedFace = kFace;
                r = RunLedgerRenderer(nullptr, mem, w, h, nullptr);
            }
            GdiFlush();
            EXPECT_EQ(r, 0);
            EXPECT_EQ(std::count(px, px + w * h, 0x00808080u), w * h) << "the preview was drawn on";
            SelectObject(mem, old);
            DeleteObject(bm);
            DeleteDC(mem);
            lf = kept;
            L.pc.szHeaderL[0] = L.pc.szFooterL[0] = 0;
        }
}

// A memo whose font cannot be made prints no text (not the text in some other font); the
// pictures around it still print.
TEST(LedgerRun, AMemoWhoseFontCannotBeMadePrintsNoText)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    const wchar_t *kFace = L"作れない書体";
    for (Form form : {kPages, kSpreads}) {
        SCOPED_TRACE(FormName(form));
        Reset(form);
        L.pao.bFrameLines = 0;
        L.pao.bRuledLines = 0;
        L.pao.nTextType = 1;
        // Dark pixels in the columns beside the pictures (no picture colour in them; the hatch
        // around the paper is no picture).
        auto text = [](const orvtest::PdfPage &p) {
            int n = 0;
            for (int x = 0; x < p.w; ++x) {
                bool picture = false;
                for (int y = 0; y < p.h && !picture; ++y)
                    picture = IsColoured(p.At(x, y)) && (p.At(x, y) & 0xFFFFFFu) != 0xC0C080u;
                if (picture) continue;
                for (int y = 0; y < p.h; ++y) {
                    const DWORD c = p.At(x, y);
                    n += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 3 * 160 ? 1 : 0;
                }
            }
            return n;
        };
        const orvtest::PdfPage shown = ledger.Preview(0, 400, 566);
        ASSERT_GT(text(shown), 50) << "no memo text to leave out";
        ABM_WND &a = shelf.abm[0];
        for (int k = 0; k < a.nNum; ++k) lstrcpynW(a.lpFrame[k].lfMemo.lfFaceName, kFace, LF_FACESIZE);
        PrintCalls calls;
        calls.refusedFace = kFace;
        const orvtest::PdfPage left = ledger.Preview(0, 400, 566);
        EXPECT_GT(calls.fontsRefused, 0);
        EXPECT_LT(text(left) * 5, text(shown)) << "memo text drawn";
        for (int k = 0; k < a.nNum; ++k) a.lpFrame[k].lfMemo = a.AbmTxtF;
    }
}

// The tests' PDF printer: a document printed through the Windows printing calls comes out as
// a PDF file whose pages show what was drawn where it was drawn.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include "shared/testing/pdf_printer.h"

namespace {

struct DefaultPrinterDc {
    PRINTDLGW pd{};
    DefaultPrinterDc()
    {
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        if (!PrintDlgW(&pd)) pd.hDC = nullptr;
    }
    ~DefaultPrinterDc()
    {
        if (pd.hDC) DeleteDC(pd.hDC);
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
    }
};

TEST(PdfPrinter, PagesComeOutWithWhatWasDrawnWhereItWasDrawn)
{
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no PDF printer runs (tools/printer.sh)";
    DefaultPrinterDc printer;
    ASSERT_NE(printer.pd.hDC, nullptr) << "the PDF queue is not Windows' default printer";
    HDC dc = printer.pd.hDC;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    const int w = GetDeviceCaps(dc, PHYSICALWIDTH), h = GetDeviceCaps(dc, PHYSICALHEIGHT);
    ASSERT_GT(dpi, 0);

    orvtest::PdfOutput out;
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L"印刷の確認";
    ASSERT_GT(StartDocW(dc, &di), 0);
    // Page 1: a black block in the top left quarter; page 2: one in the bottom right quarter.
    const RECT blocks[2] = {{w / 8, h / 8, w / 4, h / 4}, {w * 5 / 8, h * 5 / 8, w * 3 / 4, h * 3 / 4}};
    for (const RECT &r : blocks) {
        ASSERT_GT(StartPage(dc), 0);
        FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
        TextOutW(dc, w / 2, h / 2, L"工事写真台帳", 6);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);

    std::wstring pdf = out.WaitForNew();
    ASSERT_FALSE(pdf.empty()) << "no PDF came out\n" << orvtest::PrinterReport();
    EXPECT_EQ(orvtest::PdfPageCount(pdf), 2) << orvtest::PrinterReport();
    auto pages = orvtest::RenderPdf(pdf, 40);
    ASSERT_EQ(pages.size(), 2u) << orvtest::PrinterReport();
    for (int p = 0; p < 2; ++p) {
        const auto &page = pages[size_t(p)];
        ASSERT_GT(page.w, 0);
        auto at = [&](int v) { return v * 40 / dpi; };
        const RECT &r = blocks[p];
        // The middle of the block is black, the middle of the other block white.
        EXPECT_TRUE(orvtest::PdfPage::IsDark(page.At(at((r.left + r.right) / 2), at((r.top + r.bottom) / 2)))) << p << "\n" << orvtest::PrinterReport();
        const RECT &o = blocks[1 - p];
        EXPECT_TRUE(orvtest::PdfPage::IsWhite(page.At(at((o.left + o.right) / 2), at((o.top + o.bottom) / 2)))) << p;
        // The text stands right of and below the middle.
        EXPECT_GT(page.InkIn(page.w / 2, page.h / 2, page.w, page.h / 2 + page.h / 20), 0) << p;
    }
}

} // namespace

// The composer through the real printing path: page setup, the print dialog, the page range
// and the PDF printer's pages; the page saved as a picture.
#include <gtest/gtest.h>
#include "composer_fixture.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/startup/tests/dialog_steps.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/pdf_printer.h"
#include <commdlg.h>
#include <dlgs.h>

using namespace pctest;

namespace {

// GTEST_SKIP returns from the function it stands in, so this has to be a macro expanded in the
// test body itself; from a helper function only the helper would return and the test would go on
// to print.
#define NEED_PRINTER()                                                                        \
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no PDF printer runs (tools/printer.sh)"

// Answers the dialogs of this thread as they come: the page-range dialog with `range` (its
// choice button), message boxes with `boxAnswer`, every other dialog with OK.
struct Answers {
    // A thread timer's callback and EnumThreadWindows take plain functions, so the answers and the
    // record of what was seen are static. Only one Answers may live at a time; the constructor
    // starts the record afresh.
    static inline int s_range, s_box, s_seen;
    static inline std::vector<std::wstring> s_boxes;
    UINT_PTR timer;
    Answers(int range, int boxAnswer)
    {
        s_range = range;
        s_box = boxAnswer;
        s_seen = 0;
        s_boxes.clear();
        // A timer without a window is served by whichever message loop of this thread is running,
        // including the modal loop of a dialog. That is how Tick gets its turn while the print
        // call under test has not yet returned.
        timer = SetTimer(nullptr, 0, 150, Tick);
    }
    // Ends the answering with the scope, so that a dialog opened later in the test is not closed
    // by leftover ticks.
    ~Answers() { KillTimer(nullptr, timer); }
    static BOOL CALLBACK Each(HWND hwnd, LPARAM)
    {
        wchar_t cls[16] = L"";
        // #32770 is the window class of dialogs and message boxes. A dialog with a modal child
        // open is disabled, so this check leaves the owner alone until its child is answered.
        if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) || !GetClassNameW(hwnd, cls, 16) || wcscmp(cls, L"#32770"))
            return TRUE;
        // Control 0xFFFF is the text of a message box. The page-range dialog is known by its
        // control 13064 and is kept out of this branch, so that it gets its choice below.
        if (GetDlgItem(hwnd, 0xFFFF) && (GetDlgItem(hwnd, IDYES) || GetDlgItem(hwnd, IDOK)) && !GetDlgItem(hwnd, 13064)) {
            wchar_t t[512] = L"";
            GetDlgItemTextW(hwnd, 0xFFFF, t, 512);
            s_boxes.push_back(t);
            // A box without a Yes button offers no choice and gets OK whatever boxAnswer is. The
            // answer is posted, not sent, so the enumeration is over before the box closes.
            PostMessageW(hwnd, WM_COMMAND, GetDlgItem(hwnd, IDYES) ? s_box : IDOK, 0);
        } else if (!GetDlgItem(hwnd, IDOK)) {
            return TRUE;  // the cancel window while printing
        } else {
            // The choice is sent and therefore handled at once, before the OK posted after it. A
            // range of 0 leaves the choice the dialog opened with.
            if (GetDlgItem(hwnd, 13064) && s_range) SendMessageW(hwnd, WM_COMMAND, s_range, 0);
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(hwnd, IDOK)));
        }
        ++s_seen;
        // Stopping here answers at most one dialog per tick; the next one waits for a later tick.
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Each, 0); }
};

// Page setup with the left and right margins (millimetres) typed in when given, then OK; the
// print dialog OK; message boxes No.
struct MarginAnswers {
    // A null margin means that nothing is typed and the field keeps what the dialog opened with.
    // The pointers are kept as given, so the strings must outlive the object; the tests pass
    // literals.
    static inline const wchar_t *s_left, *s_right;
    static inline int s_setups;
    UINT_PTR timer;
    MarginAnswers(const wchar_t *left, const wchar_t *right)
    {
        s_left = left;
        s_right = right;
        s_setups = 0;
        timer = SetTimer(nullptr, 0, 150, Tick);
    }
    ~MarginAnswers() { KillTimer(nullptr, timer); }
    static BOOL CALLBACK Each(HWND hwnd, LPARAM)
    {
        wchar_t cls[16] = L"";
        if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) || !GetClassNameW(hwnd, cls, 16) || wcscmp(cls, L"#32770"))
            return TRUE;
        // Only boxes with a No button end here. A box with OK alone falls through and is closed by
        // the OK at the end.
        if (GetDlgItem(hwnd, 0xFFFF) && GetDlgItem(hwnd, IDNO)) {
            PostMessageW(hwnd, WM_COMMAND, IDNO, 0);
            return FALSE;
        }
        if (!GetDlgItem(hwnd, IDOK)) return TRUE;  // the cancel window while printing
        // In the common page setup dialog edt4 is the left margin and edt6 the right one. Having
        // both tells it from the print dialog, so s_setups counts page setups only.
        if (GetDlgItem(hwnd, edt4) && GetDlgItem(hwnd, edt6)) {
            ++s_setups;
            if (s_left) SetDlgItemTextW(hwnd, edt4, s_left);
            if (s_right) SetDlgItemTextW(hwnd, edt6, s_right);
        }
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(hwnd, IDOK)));
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Each, 0); }
};

// The rendered pixels hold red in bits 16 to 23, the reverse of a COLORREF. The test picture's
// 220, 20, 20 passes; white fails, because its green and blue are 255, and so does black, whose
// red is 0.
bool IsRed(DWORD c) { return ((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90; }

TEST(ComposerPrint, APicturePagePrintsOnTheDefaultPrinterWithTheRememberedPaper)
{
    NEED_PRINTER();
    ComposerEnv env;
    const std::wstring pic = env.dir / L"red.bmp";
    ASSERT_TRUE(WritePicture(pic, 200, 300, RGB(220, 20, 20)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    orvtest::PdfOutput out;
    {
        // The inner scope ends the timer as soon as printing returns, before the wait for the PDF.
        Answers answers(0, IDNO);
        EXPECT_EQ(PrintPcPages(Pc().hwndFrame), 1);
        EXPECT_GE(Answers::s_seen, 2) << "page setup and the print dialog";
    }
    const std::wstring pdf = out.WaitForNew();
    ASSERT_FALSE(pdf.empty()) << orvtest::PrinterReport();
    EXPECT_EQ(orvtest::PdfPageCount(pdf), 1) << orvtest::PrinterReport();
    const auto pages = orvtest::RenderPdf(pdf, 40);
    // An assertion and not an expectation, since pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u) << orvtest::PrinterReport();
    const orvtest::PdfPage &p = pages[0];
    EXPECT_GT(p.h, p.w) << "portrait paper for a portrait page";
    int red = 0;
    for (DWORD c : p.px) red += IsRed(c);
    EXPECT_GT(red, p.w * p.h / 10) << "the picture fills much of the page";
    // The paper of the print is remembered.
    EXPECT_NE(GetPrivateProfileIntW(L"pcprnt", L"paper", 0, g.szProfile), 0);
    // The page as a picture, saved as a bitmap.
    MemBlock page(RenderPcPageImage(0));
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(page.get(), &w, &h));
    EXPECT_EQ(w, PC_PAGE_CX);
    EXPECT_EQ(h, PC_PAGE_CY);
}

// The margins the user set in page setup hold for the next print of the composer: they are not
// taken from the printer's borders again.
TEST(ComposerPrint, TheMarginsSetInPageSetupHoldForTheNextPrint)
{
    NEED_PRINTER();
    ComposerEnv env;
    const std::wstring pic = env.dir / L"red.bmp";
    ASSERT_TRUE(WritePicture(pic, 200, 300, RGB(220, 20, 20)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    // Both rounds print from the same open composer. The second types no margins, so its page
    // shows what page setup offered by itself.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "margins set" : "the next print");
        orvtest::PdfOutput out;
        {
            MarginAnswers answers(round == 0 ? L"80" : nullptr, round == 0 ? L"5" : nullptr);
            EXPECT_EQ(PrintPcPages(Pc().hwndFrame), 1);
            // Without this a round that never showed page setup could pass for one that kept the
            // margins.
            EXPECT_EQ(MarginAnswers::s_setups, 1);
        }
        const std::wstring pdf = out.WaitForNew();
        ASSERT_FALSE(pdf.empty()) << orvtest::PrinterReport();
        const auto pages = orvtest::RenderPdf(pdf, 40);
        ASSERT_EQ(pages.size(), 1u) << orvtest::PrinterReport();
        const orvtest::PdfPage &p = pages[0];
        // Finds the leftmost red column of the page. The width stands for "none found"; each hit
        // shrinks the range the later rows are searched in, so after a hit in column 130 only
        // columns 0 to 129 can still change the result.
        int left = p.w;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < left; ++x)
                if (IsRed(p.px[size_t(y) * size_t(p.w) + size_t(x)])) left = x;
        ASSERT_LT(left, p.w) << "nothing printed";
        // 80 mm of a 210 mm sheet: the picture starts right of it.
        EXPECT_GT(left, p.w * 75 / 210) << "the left margin is not the one set";
    }
}

// A composer opened anew prints on the default printer and its page setup starts at that
// printer's borders again, not at the margins another composer's user set.
TEST(ComposerPrint, ANewComposerStartsFromThePrintersBorders)
{
    NEED_PRINTER();
    ComposerEnv env;
    const std::wstring pic = env.dir / L"red.bmp";
    ASSERT_TRUE(WritePicture(pic, 200, 300, RGB(220, 20, 20)));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "margins set" : "a new composer");
        // Opened within the loop and closed at its end, unlike in the test before: the second
        // round must get a new composer, while the process and its globals stay the same.
        ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
        orvtest::PdfOutput out;
        {
            MarginAnswers answers(round == 0 ? L"80" : nullptr, round == 0 ? L"5" : nullptr);
            EXPECT_EQ(PrintPcPages(Pc().hwndFrame), 1);
        }
        const std::wstring pdf = out.WaitForNew();
        ASSERT_FALSE(pdf.empty()) << orvtest::PrinterReport();
        const auto pages = orvtest::RenderPdf(pdf, 40);
        ASSERT_EQ(pages.size(), 1u) << orvtest::PrinterReport();
        const orvtest::PdfPage &p = pages[0];
        int left = p.w;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < left; ++x)
                if (IsRed(p.px[size_t(y) * size_t(p.w) + size_t(x)])) left = x;
        ASSERT_LT(left, p.w) << "nothing printed";
        // The two limits lie on either side of a gap, so no page can satisfy both. At a width of
        // 330 pixels the first round must start right of column 117 and the second left of column
        // 94; a kept margin of 80 mm would give about 125.
        if (round == 0) EXPECT_GT(left, p.w * 75 / 210) << "the left margin is not the one set";
        else EXPECT_LT(left, p.w * 60 / 210) << "the last composer's margins were kept";
        ComposerEnv::Close();
    }
}

TEST(ComposerPrint, TheRangeOfACatalogueAndASpoolFilePerPage)
{
    NEED_PRINTER();
    ComposerEnv env;
    abmwtest::ScratchShelf shelf(20);
    ABM_WND &a = shelf[0];
    // The images go before the array, because their pointers are stored in it. ABM_THUMB_IN_FILE
    // stands in the pointer's place without being a block to free, so it is skipped.
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);
    ASSERT_TRUE(Open(nullptr, &a, PCK_CATALOG));
    // The cases below need exactly two pages to tell one page from all, and one file from a file
    // per page.
    ASSERT_EQ(Pc().nPages, 2);
    // The field pages counts the pages in each file, not in the whole print. Choice 13065 prints
    // one page of the two; 13064 prints both, as one file of two pages with spool 0 and as two
    // files of one page with spool 1.
    struct Case {
        int range;
        int spool;
        size_t files;
        int pages;
    } cases[] = {{13065, 0, 1, 1}, {13064, 0, 1, 2}, {13064, 1, 2, 1}};
    for (const Case &c : cases) {
        g.set.bSpool = c.spool;
        orvtest::PdfOutput out;
        {
            Answers answers(c.range, IDNO);
            // A message sent to a window of the same thread returns only when it is handled, so
            // the timer lives through the whole print.
            SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_PRINT, 0);
        }
        const auto pdfs = out.WaitForNewFiles(c.files);
        ASSERT_EQ(pdfs.size(), c.files) << c.range << " " << c.spool << "\n" << orvtest::PrinterReport();
        for (const auto &pdf : pdfs) EXPECT_EQ(orvtest::PdfPageCount(pdf), c.pages) << orvtest::PrinterReport();
    }
    // The setting is global and would otherwise stay on for the tests that follow.
    g.set.bSpool = 0;
}

} // namespace

// The page saved as JPEG: the quality dialog previews the page itself, from a bitmap of the page
// in the temporary folder, and starts at the program's JPEG quality; OK saves the JPEG, Cancel
// saves nothing; the bitmap is gone either way.
TEST(ComposerPrint, ThePageSavedAsJpegIsPreviewedInTheQualityDialogAndLeavesNoBitmap)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"red.bmp";
    ASSERT_TRUE(WritePicture(pic, 200, 300, RGB(220, 20, 20)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    auto bitmapsInTemp = [&] {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW fd;
        HANDLE f = FindFirstFileW((env.temp + L"\\*.bmp").c_str(), &fd);
        // No match is reported as an invalid handle, which must not be closed; the empty list is
        // then the answer.
        if (f == INVALID_HANDLE_VALUE) return found;
        do found.push_back(env.temp + L"\\" + fd.cFileName);
        while (FindNextFileW(f, &fd));
        FindClose(f);
        return found;
    };
    const int saved = g.set.JpegQuality;
    // A value set for the test, so that finding it in the dialog shows that the setting was read.
    g.set.JpegQuality = 77;
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const std::wstring out = env.dir / (ok ? L"page.jpg" : L"cancelled.jpg");
        std::vector<std::wstring> previews;
        // These values cannot come from a dialog step that worked, so a step that never ran fails
        // the checks below.
        int pw = 0, ph = 0, start = -1;
        DialogSteps steps({{L"画像ファイルを保存", [&](HWND d) {
                                HWND list = GetDlgItem(d, cmb1);
                                // CB_SETCURSEL does not notify the dialog, so the two
                                // notifications are sent by hand. The type is chosen before the
                                // name is typed, because changing it may rewrite the name.
                                SendMessageW(list, CB_SETCURSEL, 1, 0);
                                SendMessageW(d, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(list));
                                SendMessageW(d, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), LPARAM(list));
                                // Depending on its style the file dialog keeps the name in edt1 or
                                // in the combo box cmb13, so both are filled.
                                SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(out.c_str()));
                                SetDlgItemTextW(d, edt1, out.c_str());
                                SetDlgItemTextW(d, cmb13, out.c_str());
                                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(d, IDOK)));
                            }},
                           {L"JPEGの品質の設定", [&](HWND d) {
                                // The bitmap has to be looked at while the quality dialog is open;
                                // it is expected to be gone once the command returns.
                                previews = bitmapsInTemp();
                                if (previews.size() == 1) {
                                    void *dib = DibFromFile(previews[0].c_str(), nullptr, nullptr);
                                    GetDibSize(dib, &pw, &ph);
                                    FreePtr(&dib);
                                }
                                // Read before the 30 is typed over it.
                                start = int(GetDlgItemInt(d, 13682, nullptr, FALSE));
                                if (ok) SetDlgItemTextW(d, 13682, L"30");
                                PostMessageW(d, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
                            }}});
        SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_SAVE_IMAGE, 0);
        EXPECT_EQ(DialogSteps::Done(), 2);
        ASSERT_EQ(previews.size(), 1u) << "the dialog was given no bitmap of the page";
        EXPECT_EQ(pw, PC_PAGE_CX);
        EXPECT_EQ(ph, PC_PAGE_CY);
        // This holds in the Cancel round too, which comes after 30 was confirmed: the quality
        // typed for one picture must not become the program's setting.
        EXPECT_EQ(start, 77);
        EXPECT_TRUE(bitmapsInTemp().empty()) << "the page's bitmap was left behind";
        if (ok) {
            EXPECT_EQ(IsImage(out.c_str()), CORVELL_KIND_JPEG);
            void *back = DibFromFile(out.c_str(), nullptr, nullptr);
            int w = 0, h = 0;
            EXPECT_TRUE(GetDibSize(back, &w, &h));
            EXPECT_EQ(w, PC_PAGE_CX);
            EXPECT_EQ(h, PC_PAGE_CY);
            FreePtr(&back);
        } else {
            EXPECT_EQ(CheckFileExistence(out.c_str()), 0);
        }
    }
    g.set.JpegQuality = saved;
}

// The print dialog and its settings dialogs as a user sees them: every text shown whole and no
// control over another, a tooltip on each toolbar button, and the margins a changed printer
// starts with.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include "ledger_fixture.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/entry/init_app.h"
#include "main/startup/globals.h"
#include "shared/testing/control_fit.h"
#include "platform/Corvell/corvell.h"

using namespace ledgertest;

namespace {

#define NEED_PRINTER()                                                                        \
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no PDF printer runs (tools/printer.sh)"

std::wstring Joined(const std::vector<std::wstring> &faults)
{
    std::wstring all;
    for (const std::wstring &f : faults) all += f + L"\n";
    return all;
}

// The tooltip text of a toolbar button, as the tooltip asks its owner for it.
std::wstring TipOf(HWND toolbar, int command)
{
    HWND tips = HWND(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (!tips) return L"(no tooltips)";
    wchar_t text[256] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = toolbar;
    ti.uId = UINT_PTR(command);
    ti.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, WPARAM(std::size(text)), LPARAM(&ti));
    return text;
}

} // namespace

TEST(LedgerDialogs, SettingsDialogsShowEveryTextWholeAndNothingOverlaps)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    struct Seen {
        const char *dialog;
        std::vector<std::wstring> faults;
        bool looked = false;
    } seen[] = {{"印刷設定"}, {"レイアウト設定"}, {"印刷"}};
    auto look = [&](Seen &s) { return [&s](HWND dlg) {
        s.faults = testing_util::LayoutFaults(dlg);
        s.looked = true;
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }; };
    DialogScript script({
        {12234, 31543, nullptr},
        {13760, 0, nullptr, look(seen[0])},
        {12234, 31540, nullptr},
        {10351, 0, nullptr, look(seen[1])},
        {12234, 13076, nullptr},
        {13064, 0, nullptr, look(seen[2])},
        {12234, IDCANCEL, nullptr},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 7);
    for (const Seen &s : seen) {
        EXPECT_TRUE(s.looked) << s.dialog;
        EXPECT_TRUE(s.faults.empty()) << s.dialog << ":\n" << testing::PrintToString(Joined(s.faults));
    }
}

// A program that ends while the print dialog is open stores the settings the dialog has (the
// dialog saves them itself only when it closes); once it has closed, the exit writes nothing
// over what it stored.
TEST(LedgerDialogs, TheExitStoresTheSettingsOfAnOpenDialogOnly)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    WritePrivateProfileStructW(L"PrntAbm", L"Option", nullptr, 0, g.szBksProf);
    bool storedAtExit = false;
    PRNTABM_OPTION stored{}, shown{};
    DialogScript script({
        {12234, 0, nullptr, [&](HWND) {
             SavePrintSettingsAtExit();
             uint8_t block[kPrntAbmOptionBytes];
             storedAtExit = GetPrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf);
             if (storedAtExit) PrntAbmOptionFromBytes(stored, block);
             shown = Ledger().pao;
         }},
        {12234, IDCANCEL, nullptr},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 2);
    ASSERT_TRUE(storedAtExit) << "the open dialog's settings were lost";
    EXPECT_EQ(stored.nCols, shown.nCols);
    EXPECT_EQ(stored.nRows, shown.nRows);
    EXPECT_EQ(stored.nTextLines, shown.nTextLines);
    EXPECT_STREQ(stored.szPrinter, shown.szPrinter);
    // Closed: the dialog stored its settings; an exit now leaves the store as it finds it.
    uint8_t block[kPrntAbmOptionBytes];
    EXPECT_TRUE(GetPrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf));
    WritePrivateProfileStructW(L"PrntAbm", L"Option", nullptr, 0, g.szBksProf);
    SavePrintSettingsAtExit();
    EXPECT_FALSE(GetPrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf));
}

// Each toolbar button names its command; the page buttons name what they do: in an album that
// pages from right to left the left arrow turns forward and says so.
TEST(LedgerDialogs, EveryToolbarButtonHasItsTooltip)
{
    NEED_PRINTER();
    const struct {
        int command;
        const wchar_t *tip;
    } buttons[] = {{13076, L"印刷実行"},
                   {31541, L"アルバムレイアウトでページ印刷"},
                   {31542, L"アルバムレイアウトで見開き印刷"},
                   {31540, L"レイアウトを指定して印刷"},
                   {31543, L"印刷設定を変更"},
                   {31544, L"レイアウト設定を変更"},
                   {10100, L"プリンタの設定を変更"},
                   {31545, L"プレビューを拡大"},
                   {31546, L"プレビューを縮小"},
                   {IDCANCEL, L"台帳印刷画面を閉じる"}};
    for (int rtl : {0, 1}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        LedgerShelf shelf(6);
        shelf.abm[0].PgngOrdr = rtl;
        std::vector<std::wstring> tips;
        std::wstring back, forward;
        int leftCommand = 0, pageBefore = -1, pageAfter = -1;
        DialogScript script({{12234, 0, nullptr,
                              [&](HWND dlg) {
                                  HWND tb = GetDlgItem(dlg, 31393);
                                  for (const auto &b : buttons) tips.push_back(TipOf(tb, b.command));
                                  // The previous-page button is the eighth (with the separators
                                  // before it, the twelfth).
                                  TBBUTTON prev{}, next{};
                                  SendMessageW(tb, TB_GETBUTTON, 11, LPARAM(&prev));
                                  SendMessageW(tb, TB_GETBUTTON, 12, LPARAM(&next));
                                  back = TipOf(tb, prev.idCommand);
                                  forward = TipOf(tb, next.idCommand);
                                  leftCommand = prev.idCommand;
                                  pageBefore = Ledger().pc.nCurPage;
                                  SendMessageW(dlg, WM_COMMAND, WPARAM(prev.idCommand), 0);
                                  pageAfter = Ledger().pc.nCurPage;
                                  PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                              }}});
        EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
        EXPECT_EQ(script.Done(), 1);
        ASSERT_EQ(tips.size(), std::size(buttons));
        for (size_t i = 0; i < tips.size(); ++i) EXPECT_EQ(tips[i], buttons[i].tip) << buttons[i].command;
        EXPECT_EQ(leftCommand, 11886);
        EXPECT_EQ(back, rtl ? L"次ページ" : L"前ページ");
        EXPECT_EQ(forward, rtl ? L"前ページ" : L"次ページ");
        ASSERT_EQ(pageBefore, 1);
        if (rtl) EXPECT_GT(pageAfter, 1) << "the left arrow turns forward";
        else EXPECT_EQ(pageAfter, 0) << "the left arrow turns back to the cover";
    }
}

// After the printer is changed in the printer setup, each margin is half the one-tenth
// default, in whole millimetres, as on the first opening.
TEST(LedgerDialogs, AChangedPrinterStartsWithHalfTheTenthMargins)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    PRINTER_STATE after{};
    DialogScript script({
        {12234, 10100, nullptr},
        {rad2, IDOK, nullptr},  // the printer setup (its orientation buttons): the printer confirmed
        {12234, 0, nullptr,
         [&](HWND dlg) {
             after = Ledger().ps;
             PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
         }},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 3);
    ASSERT_GT(after.nPrintableW, 0);
    const double left = int(Round09(after.nPrintableW / 10.0) / after.dDotsPerMmX / 2);
    const double top = int(Round09(after.nPrintableH / 10.0) / after.dDotsPerMmY / 2);
    EXPECT_EQ(after.rcMarginMm[0], left);
    EXPECT_EQ(after.rcMarginMm[1], top);
    EXPECT_DOUBLE_EQ(after.rcMarginMm[2], after.rcPaperMm[2] - left);
    EXPECT_DOUBLE_EQ(after.rcMarginMm[3], after.rcPaperMm[3] - top);
    // Millimetres to printer dots by the 0.9 rule.
    EXPECT_EQ(after.nAreaLeft, Round09(left * after.dDotsPerMmX));
    EXPECT_EQ(after.nAreaW, Round09((after.rcMarginMm[2] - left) * after.dDotsPerMmX));
}

// The stored printer settings go back into the printer's DEVMODE whole: every setting, zero
// values too; the block's own shape stays the printer's.
TEST(LedgerPrinter, TheSnapshotRestoresEveryPrinterSettingZeroValuesToo)
{
    NEED_PRINTER();
    LedgerShelf shelf(2);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    auto *dm = static_cast<DEVMODEW *>(GlobalLock(L.ps.hDevMode));
    ASSERT_NE(dm, nullptr);
    const WORD size = dm->dmSize, extra = dm->dmDriverExtra;
    dm->dmCollate = DMCOLLATE_TRUE;
    dm->dmTTOption = DMTT_DOWNLOAD;
    dm->dmDefaultSource = DMBIN_UPPER;
    dm->dmYResolution = 600;
    dm->dmLogPixels = 96;
    GlobalUnlock(L.ps.hDevMode);
    PRNTABM_OPTION &o = L.pao;
    // The record as it was goes back before the ledger closes (and stores it).
    struct Keep {
        PRNTABM_OPTION &o;
        PRNTABM_OPTION kept = o;
        ~Keep() { o = kept; }
    } keep{o};
    o.dmOrientation = DMORIENT_LANDSCAPE;
    o.dmPaperSize = DMPAPER_B5;
    o.dmPaperLength = 2570;
    o.dmPaperWidth = 1820;
    o.dmScale = 90;
    o.dmCopies = 2;
    o.dmDefaultSource = DMBIN_MANUAL;
    o.dmPrintQuality = 300;
    o.dmColor = DMCOLOR_MONOCHROME;
    o.dmDuplex = DMDUP_VERTICAL;
    o.dmYResolution = 150;
    o.dmTTOption = 0;
    o.dmCollate = DMCOLLATE_FALSE;
    wcscpy(o.dmFormName, L"B5 (JIS)");
    o.dmLogPixels = 0;
    o.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COLLATE | DM_DEFAULTSOURCE;
    o.dmSize = 1;  // the record's shape fields are not the printer's
    o.dmDriverExtra = 7;
    ApplyPrinterSnapshot();
    dm = static_cast<DEVMODEW *>(GlobalLock(L.ps.hDevMode));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_B5);
    EXPECT_EQ(dm->dmPaperLength, 2570);
    EXPECT_EQ(dm->dmPaperWidth, 1820);
    EXPECT_EQ(dm->dmScale, 90);
    EXPECT_EQ(dm->dmCopies, 2);
    EXPECT_EQ(dm->dmDefaultSource, DMBIN_MANUAL);
    EXPECT_EQ(dm->dmPrintQuality, 300);
    EXPECT_EQ(dm->dmColor, DMCOLOR_MONOCHROME);
    EXPECT_EQ(dm->dmDuplex, DMDUP_VERTICAL);
    EXPECT_EQ(dm->dmYResolution, 150);
    EXPECT_EQ(dm->dmTTOption, 0);
    EXPECT_EQ(dm->dmCollate, DMCOLLATE_FALSE);
    EXPECT_STREQ(dm->dmFormName, L"B5 (JIS)");
    EXPECT_EQ(dm->dmLogPixels, 0);
    EXPECT_EQ(dm->dmFields & (DM_COLLATE | DM_DEFAULTSOURCE), DWORD(DM_COLLATE | DM_DEFAULTSOURCE));
    EXPECT_EQ(dm->dmSize, size);
    EXPECT_EQ(dm->dmDriverExtra, extra);
    GlobalUnlock(L.ps.hDevMode);
}

// Turning the paper turns its sides too: the length is the longer side in portrait, the
// shorter in landscape.
TEST(LedgerPrinter, TurningThePaperTurnsItsSides)
{
    NEED_PRINTER();
    LedgerShelf shelf(2);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    auto sides = [&] {
        auto *dm = static_cast<DEVMODEW *>(GlobalLock(L.ps.hDevMode));
        const std::pair<int, int> lw{dm->dmPaperLength, dm->dmPaperWidth};
        const int orientation = dm->dmOrientation;
        GlobalUnlock(L.ps.hDevMode);
        return std::make_pair(orientation, lw);
    };
    {
        auto *dm = static_cast<DEVMODEW *>(GlobalLock(L.ps.hDevMode));
        dm->dmOrientation = DMORIENT_PORTRAIT;
        dm->dmPaperLength = 2970;
        dm->dmPaperWidth = 2100;
        GlobalUnlock(L.ps.hDevMode);
    }
    L.pc.bPagePrint = 1;
    SetPrintOrientation(nullptr, &LedgerPrintDlg(), 2);
    EXPECT_EQ(sides(), std::make_pair(2, std::make_pair(2100, 2970)));
    EXPECT_EQ(L.pc.bPagePrint, 0);
    SetPrintOrientation(nullptr, &LedgerPrintDlg(), 1);
    EXPECT_EQ(sides(), std::make_pair(1, std::make_pair(2970, 2100)));
    EXPECT_EQ(L.pc.bPagePrint, 1);
}

// The zoomed preview: the page shown as far as the window allows, the scroll bars under and
// right of it, set to the page, and nothing of the page below them.
TEST(LedgerDialogs, TheZoomedPreviewFillsTheWindowWithItsScrollBarsAtItsEdges)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    RECT at100{}, at200{}, client{}, hbar{}, vbar{};
    bool shown = false, hidden = false;
    int vmax = 0, vpos = 0, vpage = 0;
    COLORREF below = 0;
    DialogScript script({{12234, 0, nullptr,
                          [&](HWND dlg) {
                              ASSERT_TRUE(GetLedgerPreviewView(&at100));
                              const POINT c{(at100.left + at100.right) / 2, (at100.top + at100.bottom) / 2};
                              SendMessageW(dlg, WM_RBUTTONDOWN, 0, MAKELPARAM(c.x, c.y));
                              UpdateWindow(dlg);
                              GetLedgerPreviewView(&at200);
                              GetClientRect(dlg, &client);
                              HWND h = GetDlgItem(dlg, 12234), v = GetDlgItem(dlg, 12235);
                              shown = IsWindowVisible(h) && IsWindowVisible(v);
                              GetWindowRect(h, &hbar);
                              GetWindowRect(v, &vbar);
                              MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&hbar), 2);
                              MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&vbar), 2);
                              // Under the horizontal bar the window's ground, not the page.
                              HDC wdc = GetDC(dlg);
                              below = GetPixel(wdc, (at200.left + at200.right) / 2, hbar.bottom + 4);
                              ReleaseDC(dlg, wdc);
                              // A page down moves the view by its height.
                              SendMessageW(dlg, WM_VSCROLL, SB_PAGEDOWN, LPARAM(v));
                              SCROLLINFO si{sizeof si, SIF_ALL};
                              GetScrollInfo(v, SB_CTL, &si);
                              vmax = si.nMax, vpos = si.nPos, vpage = int(si.nPage);
                              // Two more right clicks: 400 %, then 100 % again.
                              for (int i = 0; i < 2; ++i) {
                                  RECT now{};
                                  GetLedgerPreviewView(&now);
                                  SendMessageW(dlg, WM_RBUTTONDOWN, 0, MAKELPARAM(now.left + 5, now.top + 5));
                              }
                              hidden = !IsWindowVisible(h) && !IsWindowVisible(v);
                              PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                          }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    ASSERT_EQ(script.Done(), 1);
    EXPECT_TRUE(shown);
    const int ph = (at100.bottom - at100.top) * 2;
    EXPECT_EQ(at200.bottom, std::min(int(client.bottom - 60), int(at200.top + ph))) << "down to 60 above the bottom";
    EXPECT_GE(at200.right - at200.left, at100.right - at100.left);
    EXPECT_EQ(hbar.top, at200.bottom);
    EXPECT_EQ(hbar.left, at200.left);
    EXPECT_EQ(hbar.right, at200.right);
    EXPECT_EQ(hbar.bottom - hbar.top, 15);
    EXPECT_EQ(vbar.left, at200.right);
    EXPECT_EQ(vbar.top, at200.top);
    EXPECT_EQ(vbar.bottom, at200.bottom);
    EXPECT_LE(vbar.right, client.right);
    EXPECT_EQ(below, GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(vmax, ph - 1);
    EXPECT_EQ(vpage, at200.bottom - at200.top);
    EXPECT_GT(vpos, 0);
    EXPECT_EQ(vpos, std::min(ph - vpage, vpos));
    EXPECT_TRUE(hidden) << "back at 100 % the scroll bars go";
}

// The preview's title while the pages are counted: the total is "計算中" until a renderer has
// counted the album's pages, a spread shows its pair, and a new page range takes the preview
// to its first page.
TEST(LedgerDialogs, ThePageCountTitleAndTheRangeStart)
{
    NEED_PRINTER();
    LedgerShelf shelf(8);
    OpenLedger ledger(&shelf.abm[0]);
    ASSERT_TRUE(ledger.ok);
    LEDGER_STATE &L = Ledger();
    HWND dlg = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dlg);
    wcscpy(L.szLabelBase, L"台帳");
    auto title = [&] {
        wchar_t t[256] = L"";
        GetWindowTextW(dlg, t, 256);
        return std::wstring(t);
    };
    L.pc.bLayoutPrint = 0;
    L.pao.bPrintRefDrawing = 1;
    L.pao.nPrintRange = 0;
    L.pc.nRangeFrom = L.pc.nRangeTo = 0;
    ResetPrintPageCountRange();
    struct Case {
        int pagePrint, pageCount, curPage;
        const wchar_t *title;
    } cases[] = {{1, 0, 1, L"台帳 ( 1 / 計算中 ページ )"},
                 {1, 4, 3, L"台帳 ( 3 / 4 ページ )"},
                 {0, 4, 4, L"台帳 ( 3-4 / 4 ページ )"},
                 {0, 4, 0, L"台帳 ( 表紙 )"}};
    for (const Case &c : cases) {
        L.pc.bPagePrint = c.pagePrint;
        L.pc.nPageCount = c.pageCount;
        L.pc.nCurPage = c.curPage;
        UpdatePrintPageCount(dlg);
        EXPECT_EQ(title(), c.title);
    }
    // A page range: the preview goes to its start when the start changes, and only then.
    L.pc.bPagePrint = 1;
    L.pao.nPrintRange = 2;
    L.pc.nRangeFrom = 3;
    L.pc.nRangeTo = 9;
    L.pc.nCurPage = 1;
    UpdatePrintPageCount(dlg);
    EXPECT_EQ(L.pc.nCurPage, 3);
    EXPECT_EQ(L.pc.nRangeTo, 4) << "the range ends at the last page";
    L.pc.nCurPage = 4;
    UpdatePrintPageCount(dlg);
    EXPECT_EQ(L.pc.nCurPage, 4);
    L.pc.nRangeFrom = 2;
    UpdatePrintPageCount(dlg);
    EXPECT_EQ(L.pc.nCurPage, 2);
    L.pao.nPrintRange = 0;
    DestroyWindow(dlg);
}

// Opening brings a pointer far to the right back within 350 pixels of the window's right edge;
// a window maximised when the program lost activation comes back maximised from the task bar.
TEST(LedgerDialogs, OpeningBringsThePointerNearAndARestoreMaximisesAgain)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, 300);
    POINT pointer{};
    RECT window{};
    bool zoomedAgain = false, zoomedBefore = false;
    DialogScript script({{12234, 0, nullptr, [&](HWND dlg) {
                              GetCursorPos(&pointer);
                              GetWindowRect(dlg, &window);
                              SendMessageW(dlg, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
                              zoomedBefore = IsZoomed(dlg) != 0;
                              SendMessageW(dlg, WM_ACTIVATEAPP, FALSE, 0);
                              SendMessageW(dlg, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                              SendMessageW(dlg, WM_SYSCOMMAND, SC_RESTORE, 0);
                              for (int i = 0; i < 50 && !IsZoomed(dlg); ++i) Sleep(20);
                              zoomedAgain = IsZoomed(dlg) != 0;
                              PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                          }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_LE(pointer.x, window.right - 350);
    EXPECT_GE(window.top, 0);
    ASSERT_TRUE(zoomedBefore);
    EXPECT_TRUE(zoomedAgain);
}

// The settings dialogs as the user types: a numeric edit taking the focus offers its whole
// text; the margins dialog takes the margins as its whole-millimetre edits show them; the
// layout dialog's OK makes the preview's text list show what it prints; the print dialog sets
// the range start to 0 for the whole album or this page and keeps a range typed within the
// opening start and the last page while it is typed.
TEST(LedgerDialogs, TheSettingsDialogsAsTheUserTypes)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    double marginBefore = 0, marginOpen = 0;
    int marginsSelEnd = -1, rowsSelEnd = -1, listSel = -2, listLast = -3, pages = -1;
    int fromTyped = -1, toTyped = -1, fromAll = -1, fromThis = -1;
    std::wstring rowsText;
    auto selEnd = [](HWND dlg, int id) {
        HWND edit = GetDlgItem(dlg, id);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, EN_SETFOCUS), LPARAM(edit));
        DWORD from = 0, to = 0;
        SendMessageW(edit, EM_GETSEL, WPARAM(&from), LPARAM(&to));
        return from == 0 ? int(to) : -1;
    };
    auto click = [](HWND dlg, int id) {
        CheckRadioButton(dlg, 13064, 13066, id);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id)));
    };
    DialogScript script({
        {12234, 0, nullptr,
         [&](HWND dlg) {
             Ledger().ps.rcMarginMm[0] += 0.4;  // a margin stored with a fraction
             marginBefore = Ledger().ps.rcMarginMm[0];
             PostMessageW(dlg, WM_COMMAND, 31543, 0);
         }},
        {13760, 0, nullptr,
         [&](HWND dlg) {
             marginOpen = Ledger().ps.rcMarginMm[0];
             marginsSelEnd = selEnd(dlg, 12230);
             PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
         }},
        {12234, 31540, nullptr},
        {10351, 0, nullptr,
         [&](HWND dlg) {
             wchar_t t[16] = L"";
             GetDlgItemTextW(dlg, 10350, t, 16);
             rowsText = t;
             rowsSelEnd = selEnd(dlg, 10350);
             CheckDlgButton(dlg, 11871, BST_UNCHECKED);
             SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(11871, BN_CLICKED), LPARAM(GetDlgItem(dlg, 11871)));
             PostMessageW(dlg, WM_COMMAND, IDOK, 0);
         }},
        {12234, 0, nullptr,
         [&](HWND dlg) {
             HWND list = GetDlgItem(GetDlgItem(dlg, 31393), 1);
             listSel = int(SendMessageW(list, CB_GETCURSEL, 0, 0));
             listLast = int(SendMessageW(list, CB_GETCOUNT, 0, 0)) - 1;
             PostMessageW(dlg, WM_COMMAND, 13076, 0);
         }},
        {13064, 0, nullptr,
         [&](HWND dlg) {
             pages = Ledger().pc.nPagesToPrint;
             click(dlg, 13066);
             SetDlgItemTextW(dlg, 13067, L"0");
             fromTyped = int(GetDlgItemInt(dlg, 13067, nullptr, TRUE));
             SetDlgItemTextW(dlg, 13068, L"999");
             toTyped = int(GetDlgItemInt(dlg, 13068, nullptr, TRUE));
             click(dlg, 13064);
             fromAll = Ledger().pc.nRangeFrom;
             click(dlg, 13066);
             Ledger().pc.nRangeFrom = 5;
             click(dlg, 13065);
             fromThis = Ledger().pc.nRangeFrom;
             PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
         }},
        {12234, IDCANCEL, nullptr},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 7);
    EXPECT_EQ(marginOpen, double(int(marginBefore))) << "the margins as the edits show them";
    EXPECT_GT(marginsSelEnd, 0) << "the margin edit's text is not selected";
    EXPECT_EQ(rowsSelEnd, int(rowsText.size())) << "the row edit's text is not selected whole";
    EXPECT_EQ(listSel, listLast) << "the text list does not show テキスト印刷無し";
    ASSERT_GT(pages, 0);
    EXPECT_EQ(fromTyped, 1);
    EXPECT_EQ(toTyped, pages);
    EXPECT_EQ(fromAll, 0);
    EXPECT_EQ(fromThis, 0);
}

// The zoom-in button acts as a right click a quarter into the view as it is shown: pressed a
// second time it zooms about that point of the zoomed view.
TEST(LedgerDialogs, ZoomingInTwiceZoomsAboutAQuarterOfTheShownView)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    int zoom2 = 0, zoom4 = 0, want = -1, got = -2, wantY = -1, gotY = -2;
    DialogScript script({{12234, 0, nullptr, [&](HWND dlg) {
        SendMessageW(dlg, WM_COMMAND, 31545, 0);
        zoom2 = Ledger().pc.nPreviewZoom;
        HWND hs = GetDlgItem(dlg, 12234), vs = GetDlgItem(dlg, 12235);
        SCROLLINFO h1{sizeof h1, SIF_ALL}, v1{sizeof v1, SIF_ALL};
        GetScrollInfo(hs, SB_CTL, &h1);
        GetScrollInfo(vs, SB_CTL, &v1);
        SendMessageW(dlg, WM_COMMAND, 31545, 0);
        zoom4 = Ledger().pc.nPreviewZoom;
        SCROLLINFO h2{sizeof h2, SIF_ALL}, v2{sizeof v2, SIF_ALL};
        GetScrollInfo(hs, SB_CTL, &h2);
        GetScrollInfo(vs, SB_CTL, &v2);
        // The view at 200 % is as wide and high as the scroll bars' pages.
        auto limit = [](int v, const SCROLLINFO &si) { return std::max(0, std::min(v, si.nMax + 1 - int(si.nPage))); };
        want = limit((int(h1.nPage) / 4 + h1.nPos) * 2, h2);
        wantY = limit((int(v1.nPage) / 4 + v1.nPos) * 2, v2);
        got = h2.nPos;
        gotY = v2.nPos;
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(zoom2, 200);
    EXPECT_EQ(zoom4, 400);
    EXPECT_EQ(got, want);
    EXPECT_EQ(gotY, wantY);
}

// Stored margins with fractions of a millimetre open as the whole-millimetre margin edits show
// them: the print area the preview lays out is the one the settings dialog offers.
TEST(LedgerDialogs, StoredMarginsOpenInWholeMillimetres)
{
    NEED_PRINTER();
    LedgerShelf shelf(4);
    PRNTABM_OPTION o{};
    SetPrntAbmDefaults(o);
    wcscpy(o.szPrinter, L"PDF");
    uint8_t block[kPrntAbmOptionBytes];
    PrntAbmOptionToBytes(block, o);
    ASSERT_TRUE(WritePrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf));
    double stored[4] = {10.6, 12.3, 199.2, 285.5};
    ASSERT_TRUE(WritePrivateProfileStructW(L"print", L"valid", stored, sizeof stored, g.szBksProf));
    PRINTER_STATE seen{};
    DialogScript script({{12234, 0, nullptr, [&](HWND dlg) {
        seen = Ledger().ps;
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(seen.rcMarginMm[0], 10.0);
    EXPECT_EQ(seen.rcMarginMm[1], 12.0);
    const double right = seen.rcPaperMm[2] - seen.rcMarginMm[2], bottom = seen.rcPaperMm[3] - seen.rcMarginMm[3];
    EXPECT_NEAR(right, double(int(right + 1e-9)), 1e-9);
    EXPECT_NEAR(bottom, double(int(bottom + 1e-9)), 1e-9);
    EXPECT_EQ(seen.nAreaLeft, Round09(10.0 * seen.dDotsPerMmX)) << "the print area follows the margins";
}

// The page is painted where the template places its preview static, which is moved out of sight;
// a resized window keeps the page's top there and never puts the page left of it.
TEST(LedgerDialogs, ThePreviewPageLiesWhereTheTemplatePlacesItsArea)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    RECT area{6, 36, 6 + 408, 36 + 286}, page{}, resized{}, staticAt{}, client{};
    bool staticShown = true;
    DialogScript script({{12234, 0, nullptr, [&](HWND dlg) {
        MapDialogRect(dlg, &area);
        ASSERT_TRUE(GetLedgerPreviewView(&page));
        HWND st = GetDlgItem(dlg, 10890);
        staticShown = IsWindowVisible(st) != 0;
        GetWindowRect(st, &staticAt);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&staticAt), 2);
        RECT wr;
        GetWindowRect(dlg, &wr);
        SetWindowPos(dlg, nullptr, 0, 0, 640, 560, SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(dlg, &client);
        GetLedgerPreviewView(&resized);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    ASSERT_EQ(script.Done(), 1);
    EXPECT_FALSE(staticShown);
    EXPECT_TRUE(staticAt.right <= 0 || staticAt.bottom <= 0) << "the static is out of sight";
    EXPECT_EQ(page.top, area.top);
    EXPECT_GE(page.left, area.left);
    EXPECT_GT(page.bottom - page.top, 0);
    EXPECT_EQ(resized.top, area.top);
    EXPECT_GE(resized.left, area.left);
    EXPECT_EQ(resized.bottom - resized.top, std::min(int(client.bottom) - 96, int(resized.bottom - resized.top)));
    EXPECT_LE(resized.right, client.right);
}

// The toolbar's pictures come from the two raw-data strips, the hot ones in a list of their own.
TEST(LedgerDialogs, TheToolbarHasItsOwnHotPictures)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    for (const wchar_t *name : {L"TBBTNBMP24", L"TBBTNCMP24"}) {
        HBITMAP strip = GetBitmapFromRawDataRes(g.hInst, name);
        ASSERT_NE(strip, nullptr) << name;
        BITMAP bm{};
        GetObjectW(strip, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 12 * 24) << name;
        EXPECT_EQ(bm.bmHeight, 24) << name;
        DeleteObject(strip);
    }
    HIMAGELIST normal = nullptr, hot = nullptr;
    int normalCount = 0, hotCount = 0, hotBits = 0, cx = 0, cy = 0;
    COLORREF normalInk = 0, hotInk = 0;
    DialogScript script({{12234, 0, nullptr, [&](HWND dlg) {
        HWND tb = GetDlgItem(dlg, 31393);
        normal = HIMAGELIST(SendMessageW(tb, TB_GETIMAGELIST, 0, 0));
        hot = HIMAGELIST(SendMessageW(tb, TB_GETHOTIMAGELIST, 0, 0));
        normalCount = ImageList_GetImageCount(normal);
        hotCount = ImageList_GetImageCount(hot);
        ImageList_GetIconSize(hot, &cx, &cy);
        IMAGEINFO ii{};
        if (ImageList_GetImageInfo(hot, 0, &ii)) {
            BITMAP bm{};
            GetObjectW(ii.hbmImage, sizeof bm, &bm);
            hotBits = bm.bmBitsPixel;
        }
        // The print picture's colours, drawn from each list onto white: the darkest pixel.
        auto ink = [&](HIMAGELIST list) {
            HDC screen = GetDC(nullptr), mem = CreateCompatibleDC(screen);
            HBITMAP b = CreateCompatibleBitmap(screen, cx, cy);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(mem, b);
            PatBlt(mem, 0, 0, cx, cy, WHITENESS);
            ImageList_Draw(list, 0, mem, 0, 0, ILD_TRANSPARENT);
            COLORREF darkest = RGB(255, 255, 255);
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x) {
                    const COLORREF c = GetPixel(mem, x, y);
                    if (GetRValue(c) + GetGValue(c) + GetBValue(c) < GetRValue(darkest) + GetGValue(darkest) + GetBValue(darkest))
                        darkest = c;
                }
            SelectObject(mem, old);
            DeleteObject(b);
            DeleteDC(mem);
            return darkest;
        };
        normalInk = ink(normal);
        hotInk = ink(hot);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }}});
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    ASSERT_EQ(script.Done(), 1);
    EXPECT_NE(hot, nullptr);
    EXPECT_NE(hot, normal);
    EXPECT_EQ(normalCount, 12);
    EXPECT_EQ(hotCount, 12);
    EXPECT_EQ(cx, 24 * (g.nDpi > 0 ? g.nDpi : 96) / 96);
    EXPECT_EQ(hotBits, 8);
    EXPECT_NE(normalInk, RGB(255, 255, 255)) << "the normal picture is drawn";
    EXPECT_NE(hotInk, RGB(255, 255, 255)) << "the hot picture is drawn";
    EXPECT_NE(normalInk, hotInk) << "hot pictures of their own";
}

// The preview's hidden settings controls follow the settings: opened, after layout printing is
// turned on and off again, and the margin edits in whole millimetres.
TEST(LedgerDialogs, TheHiddenSettingsControlsFollowTheSettings)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    struct Seen {
        std::map<int, int> checks;
        std::map<int, int> numbers;
        std::map<int, int> heights;
        bool layout = false;
        std::wstring header;
    } open, layoutOn, layoutOff;
    const int ids[] = {31515, 31380, 32901, 11871, 13069, 13070, 13753, 13751, 13077, 31395, 13579, 31386, 31387,
                       31388, 31389, 13060, 13062, 13061, 13073, 13063, 13064, 13065, 13066};
    const int edits[] = {10350, 10340, 11872, 12230, 12231, 12232, 12233, 13074, 13761, 11880};
    auto look = [&](Seen &s) {
        return [&s, &ids, &edits](HWND dlg) {
            for (int id : ids) {
                s.checks[id] = IsDlgButtonChecked(dlg, id);
                RECT r{};
                HWND c = GetDlgItem(dlg, id);
                if (c) GetWindowRect(c, &r);
                s.heights[id] = c && !IsWindowVisible(c) ? r.bottom - r.top : -1;
            }
            for (int id : edits) {
                HWND c = GetDlgItem(dlg, id);
                s.numbers[id] = int(GetDlgItemInt(dlg, id, nullptr, TRUE));
                RECT r{};
                if (c) GetWindowRect(c, &r);
                s.heights[id] = c && !IsWindowVisible(c) ? r.bottom - r.top : -1;
            }
            wchar_t t[128] = L"";
            GetDlgItemTextW(dlg, 11880, t, 128);
            s.header = t;
            s.layout = Ledger().pc.bLayoutPrint != 0;
        };
    };
    PRINTER_STATE ps{};
    PRNTABM_OPTION o{};
    PRINT_CONTEXT pc{};
    DialogScript script({
        {12234, 0, nullptr, [&](HWND dlg) {
            look(open)(dlg);
            ps = Ledger().ps;
            o = Ledger().pao;
            pc = Ledger().pc;
            PostMessageW(dlg, WM_COMMAND, 31540, 0);
        }},
        {10351, 0, nullptr, [&](HWND dlg) {
            SetDlgItemInt(dlg, 10350, 3, FALSE);
            SetDlgItemInt(dlg, 10340, 2, FALSE);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        }},
        {12234, 0, nullptr, [&](HWND dlg) {
            look(layoutOn)(dlg);
            SendMessageW(dlg, WM_COMMAND, 31541, 0);
            look(layoutOff)(dlg);
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    ASSERT_EQ(script.Done(), 3);
    for (const auto &h : open.heights) EXPECT_EQ(h.second, 0) << "control " << h.first << " is a hidden holder";
    const struct { int id, on; } expected[] = {
        {31515, pc.bLayoutPrint}, {31380, o.bPrintEmpty}, {32901, o.bPrintRefDrawing}, {11871, o.bPrintText},
        {13069, o.bRuledLines},   {13070, o.bPageNo},     {13753, o.bHeader},          {13751, o.bFooter},
        {13077, o.bExifDate},     {31395, o.bDuplexMargin}, {13579, pc.bCoverTarget},
        {13064, o.nPrintRange == 0}, {13065, o.nPrintRange == 1}, {13066, o.nPrintRange == 2},
    };
    for (const auto &e : expected) EXPECT_EQ(open.checks[e.id] == BST_CHECKED, e.on != 0) << "control " << e.id;
    int positions = 0, ratios = 0;
    for (int id : {13060, 13062, 13061, 13073, 13063}) positions += open.checks[id] == BST_CHECKED;
    for (int id : {31386, 31387, 31388, 31389}) ratios += open.checks[id] == BST_CHECKED;
    EXPECT_EQ(ratios, 1);
    EXPECT_LE(positions, 1);
    EXPECT_EQ(open.numbers[10350], o.nRows);
    EXPECT_EQ(open.numbers[10340], o.nCols);
    EXPECT_EQ(open.numbers[11872], o.nTextLines);
    EXPECT_EQ(open.numbers[13074], pc.nStartPageNo);
    EXPECT_EQ(open.header, std::wstring(pc.szHeaderC));
    // The margins the printer works with are the margin edits' whole millimetres.
    EXPECT_EQ(double(open.numbers[12230]), ps.rcMarginMm[0]);
    EXPECT_EQ(double(open.numbers[12232]), ps.rcMarginMm[1]);
    EXPECT_NEAR(ps.rcPaperMm[2] - open.numbers[12231], ps.rcMarginMm[2], 1e-9);
    EXPECT_NEAR(ps.rcPaperMm[3] - open.numbers[12233], ps.rcMarginMm[3], 1e-9);
    // Layout printing on and off again: the layout check box and the rows and columns follow.
    EXPECT_TRUE(layoutOn.layout);
    EXPECT_EQ(layoutOn.checks[31515], BST_CHECKED);
    EXPECT_EQ(layoutOn.numbers[10350], 3);
    EXPECT_EQ(layoutOn.numbers[10340], 2);
    EXPECT_FALSE(layoutOff.layout);
    EXPECT_EQ(layoutOff.checks[31515], BST_UNCHECKED);
}

// The hidden settings controls are taken as the settings dialogs take them: a setting follows its
// control, a layout edit is kept within its range, and the text list's choice shows in the text
// check box.
TEST(LedgerDialogs, TheHiddenSettingsControlsTakeTheirCommands)
{
    NEED_PRINTER();
    LedgerShelf shelf(6);
    PRNTABM_OPTION before{}, after{};
    PRINT_CONTEXT pcAfter{};
    int colsShown = -1, textBox = -1, textBoxBefore = -1, posted = -1, rangeFrom = -1;
    std::wstring header;
    DialogScript script({
        {12234, 0, nullptr, [&](HWND dlg) {
            before = Ledger().pao;
            auto click = [dlg](int id, bool on) {
                CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED);
                SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id)));
            };
            click(13070, !before.bPageNo);
            click(13077, !before.bExifDate);
            click(31395, !before.bDuplexMargin);
            CheckRadioButton(dlg, 31386, 31389, 31389);
            click(31389, true);
            CheckRadioButton(dlg, 13064, 13066, 13065);
            click(13065, true);
            rangeFrom = Ledger().pc.nRangeFrom;
            SetDlgItemTextW(dlg, 10340, L"20");
            colsShown = int(GetDlgItemInt(dlg, 10340, nullptr, FALSE));
            SetDlgItemTextW(dlg, 10350, L"0");
            SetDlgItemTextW(dlg, 13074, L"-3");
            SetDlgItemTextW(dlg, 13761, L"左の見出し");
            // A command that does not come from the control changes nothing.
            const int pageNo = Ledger().pao.bPageNo;
            CheckDlgButton(dlg, 13070, pageNo ? BST_UNCHECKED : BST_CHECKED);
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(13070, BN_CLICKED), 0);
            posted = Ledger().pao.bPageNo == pageNo;
            after = Ledger().pao;
            pcAfter = Ledger().pc;
            wchar_t t[128] = L"";
            GetDlgItemTextW(dlg, 13761, t, 128);
            header = t;
            PostMessageW(dlg, WM_COMMAND, 31540, 0);
        }},
        {10351, IDOK, nullptr},
        {12234, 0, nullptr, [&](HWND dlg) {
            // The text list in layout printing: "テキスト印刷無し" is its last item.
            textBoxBefore = IsDlgButtonChecked(dlg, 11871);
            HWND list = GetDlgItem(GetDlgItem(dlg, 31393), 1);
            const int last = int(SendMessageW(list, CB_GETCOUNT, 0, 0)) - 1;
            SendMessageW(list, CB_SETCURSEL, WPARAM(last), 0);
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE), LPARAM(list));
            textBox = IsDlgButtonChecked(dlg, 11871);
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }},
    });
    EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
    ASSERT_EQ(script.Done(), 3);
    EXPECT_NE(after.bPageNo, before.bPageNo);
    EXPECT_NE(after.bExifDate, before.bExifDate);
    EXPECT_NE(after.bDuplexMargin, before.bDuplexMargin);
    EXPECT_EQ(after.nHiritu, 4);
    EXPECT_EQ(after.nPrintRange, 1);
    EXPECT_EQ(rangeFrom, 0) << "another choice than a range starts at 0";
    EXPECT_EQ(after.nCols, 16);
    EXPECT_EQ(colsShown, 16) << "the column edit is put within 1..16";
    EXPECT_EQ(after.nRows, 1);
    EXPECT_EQ(pcAfter.nStartPageNo, -3);
    EXPECT_STREQ(pcAfter.szHeaderL, L"左の見出し");
    EXPECT_EQ(header, L"左の見出し");
    EXPECT_EQ(posted, 1) << "a command without its control was taken";
    EXPECT_EQ(textBoxBefore, BST_CHECKED);
    EXPECT_EQ(textBox, BST_UNCHECKED) << "the text check box does not follow the text list";
}

// A start number re-counted for a printed range lasts one run: after the run and after the
// double-sided question is declined the preview goes back to the start number it had.
TEST(LedgerDialogs, TheRangeStartNumberLastsOneRun)
{
    NEED_PRINTER();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "declined" : "printed");
        LedgerShelf shelf(6);
        int pages = -1, startAfter = -99, startShown = -99;
        std::atomic<DialogScript *> self{nullptr};
        orvtest::PdfOutput out;
        bool printed = false;
        DialogScript script(
            {
                {12234, 0, nullptr, [&](HWND dlg) {
                    Ledger().pao.bDuplexMargin = 1;
                    Ledger().pao.bPageNo = 1;
                    Ledger().pc.nStartPageNo = 1;
                    PostMessageW(dlg, WM_COMMAND, 13076, 0);
                }},
                {13064, 0, nullptr, [&](HWND dlg) {
                    pages = Ledger().pc.nPagesToPrint;
                    CheckRadioButton(dlg, 13064, 13066, 13066);
                    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(13066, BN_CLICKED), LPARAM(GetDlgItem(dlg, 13066)));
                    SetDlgItemInt(dlg, 13068, UINT(pages), FALSE);
                    SetDlgItemInt(dlg, 13067, 2, FALSE);
                    CheckDlgButton(dlg, 31547, BST_CHECKED);
                    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                }},
                {12234, 0, [&] { DialogScript *s = self; return s && !s->boxes.empty(); }, [&](HWND dlg) {
                    // The run's document complete, and the dialog back in its message loop.
                    if (answer == IDYES) printed = !out.WaitForNew().empty();
                    SendMessageW(dlg, WM_NULL, 0, 0);
                    startShown = int(GetDlgItemInt(dlg, 13074, nullptr, TRUE));
                    startAfter = Ledger().pc.nStartPageNo;
                    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                }},
            },
            answer);
        self = &script;
        EXPECT_EQ(PrintPhotoLedgerCmdProc(nullptr, &shelf.abm[0]), 1);
        ASSERT_EQ(script.Done(), 3);
        ASSERT_GE(pages, 2);
        EXPECT_EQ(printed, answer == IDYES);
        EXPECT_EQ(startAfter, 1);
        EXPECT_EQ(startShown, 1) << "the hidden start-number edit";
    }
}

// Printing the composer's pages (page setup with a preview of the page, the print dialog, the
// page range, the cancel window, borderless printing) and saving the page as a picture.
#include "main/composer/pc_composer.h"
#include "main/albumprint/ledger_run.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/quality_dialog.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <commdlg.h>
#include <winspool.h>
#include <cmath>
#include <vector>

namespace {

constexpr UINT kDocName = 2100, kAskBorderless = 2061, kMsgPrintFailed = 2101;
constexpr UINT kFilterPicture = 2504, kTitleSavePicture = 1129;
constexpr int kRangeAll = 13064, kRangeThis = 13065, kRangeSome = 13066, kRangeFirst = 13067, kRangeLast = 13068;
constexpr int kPaperA4 = 9;

// The program's one print record and page-setup record: the printer and its settings stay
// from one print to the next while the program runs.
PRINTDLGW s_pd = {sizeof(PRINTDLGW)};
// Shares its device mode and device names with s_pd: there is one pair of memory blocks and two
// records pointing at it. Whenever a dialog may have replaced them, the handles must be copied to
// the other record, and they may be freed only once.
PAGESETUPDLGW s_psd = {sizeof(PAGESETUPDLGW)};
// Set to 1 by the cancel window and read by PcAbortProc and the page loop. PrintPcPages clears it
// before each run.
volatile LONG s_abort;
// The cancel window, null while nothing is printing. PcAbortProc handles messages only as long as
// it exists.
HWND s_abortDlg;

PC_STATE &Pc() { return *GetPcState(); }

// Gives the printer's name, or an empty string when there is no block or it cannot be locked.
std::wstring DevNamesDevice(HGLOBAL h)
{
    std::wstring out;
    if (auto *dn = h ? static_cast<DEVNAMES *>(GlobalLock(h)) : nullptr) {
        // The offset counts characters, not bytes, so the pointer has to become a wchar_t pointer
        // before it is added.
        out = reinterpret_cast<const wchar_t *>(dn) + dn->wDeviceOffset;
        GlobalUnlock(h);
    }
    return out;
}

// Looks up the port that DeviceCapabilitiesW wants beside the printer's name. An empty string
// means the printer could not be opened or asked.
std::wstring PrinterPort(const std::wstring &device)
{
    HANDLE hp = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t *>(device.c_str()), &hp, nullptr)) return std::wstring();
    DWORD need = 0;
    // This first call is meant to fail: it only reports the bytes needed, which include the texts
    // the record points to. Those lie inside buf, so the port is copied out before buf goes.
    GetPrinterW(hp, 2, nullptr, 0, &need);
    std::vector<uint8_t> buf(need ? need : 1);
    std::wstring port;
    if (need && GetPrinterW(hp, 2, buf.data(), need, &need)) {
        const auto *pi = reinterpret_cast<const PRINTER_INFO_2W *>(buf.data());
        if (pi->pPortName) port = pi->pPortName;
    }
    ClosePrinter(hp);
    return port;
}

// The paper to print on: the remembered one when the printer offers it, else A4, else a
// postcard (100 x 148 mm), else none (0).
int ChoosePaper(const std::wstring &device, const std::wstring &port, int wanted)
{
    // Without an output buffer the call returns the number of papers, or -1 when it fails.
    const int n = DeviceCapabilitiesW(device.c_str(), port.c_str(), DC_PAPERS, nullptr, nullptr);
    if (n <= 0) return 0;
    std::vector<WORD> papers(static_cast<size_t>(n));
    std::vector<POINT> sizes(static_cast<size_t>(n));
    DeviceCapabilitiesW(device.c_str(), port.c_str(), DC_PAPERS, reinterpret_cast<wchar_t *>(papers.data()), nullptr);
    const int m = DeviceCapabilitiesW(device.c_str(), port.c_str(), DC_PAPERSIZE, reinterpret_cast<wchar_t *>(sizes.data()), nullptr);
    for (WORD p : papers)
        if (p == wanted) return wanted;
    for (WORD p : papers)
        if (p == kPaperA4) return kPaperA4;
    // Sizes come in tenths of a millimetre and in the order of the paper numbers. A postcard is
    // 1000 by 1480, and up to 10, one millimetre, is allowed either way. Testing against m as well
    // keeps to the sizes really delivered.
    for (int i = 0; i < n && i < m; ++i)
        if (std::abs(sizes[size_t(i)].x - 1000) <= 10 && std::abs(sizes[size_t(i)].y - 1480) <= 10) return papers[size_t(i)];
    return 0;
}

// The device mode stays locked while CreateDCW reads it. With none the printer's defaults apply.
// The caller deletes the context.
HDC DcFromDevMode(const std::wstring &device)
{
    auto *dm = s_pd.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(s_pd.hDevMode)) : nullptr;
    HDC dc = CreateDCW(nullptr, device.c_str(), nullptr, dm);
    if (dm) GlobalUnlock(s_pd.hDevMode);
    return dc;
}

// Orientation (1 portrait, 2 landscape) and paper (0: as it is) into the device mode; true
// when something changed.
bool SetDevMode(short orientation, int paper)
{
    auto *dm = s_pd.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(s_pd.hDevMode)) : nullptr;
    if (!dm) return false;
    bool changed = false;
    if (dm->dmOrientation != orientation) {
        dm->dmOrientation = orientation;
        // A driver heeds only the members whose bit is set in dmFields, so value and bit have to
        // be set together.
        dm->dmFields |= DM_ORIENTATION;
        changed = true;
    }
    if (paper && dm->dmPaperSize != paper) {
        dm->dmPaperSize = short(paper);
        dm->dmFields |= DM_PAPERSIZE;
        changed = true;
    }
    GlobalUnlock(s_pd.hDevMode);
    return changed;
}

// The paper number in the present device mode, or 0 without one. PrintPcPages stores it in the
// profile for the next print.
int DevModePaper()
{
    int paper = 0;
    if (auto *dm = s_pd.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(s_pd.hDevMode)) : nullptr) {
        paper = dm->dmPaperSize;
        GlobalUnlock(s_pd.hDevMode);
    }
    return paper;
}

// mmx and mmy are pixels per millimetre; the rest is in device pixels. The offsets are the
// unprintable strips left and above, phys is the whole sheet and print the part the printer can
// reach.
struct Metrics {
    double mmx = 1, mmy = 1;
    int offX = 0, offY = 0, physW = 0, physH = 0, printW = 0, printH = 0;
};

Metrics MetricsOf(HDC dc)
{
    Metrics m;
    // A printer of 600 dpi gives about 23.6 pixels per millimetre.
    m.mmx = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
    m.mmy = GetDeviceCaps(dc, LOGPIXELSY) / 25.4;
    // The scales are divided by later, so a device that reports nothing usable gets 1.
    if (m.mmx <= 0) m.mmx = 1;
    if (m.mmy <= 0) m.mmy = 1;
    m.offX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    m.offY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    m.physW = GetDeviceCaps(dc, PHYSICALWIDTH);
    m.physH = GetDeviceCaps(dc, PHYSICALHEIGHT);
    m.printW = GetDeviceCaps(dc, HORZRES);
    m.printH = GetDeviceCaps(dc, VERTRES);
    return m;
}

// The page-setup margins start at the printer's unprintable borders.
void TakeMargins(HDC dc)
{
    const Metrics m = MetricsOf(dc);
    // Pixels become hundredths of a millimetre, the unit PrintPcPages asks the page-setup dialog
    // to use. An offset of 100 pixels at 600 dpi gives 423, or 4.23 mm.
    s_psd.rtMargin.left = LONG(m.offX / m.mmx * 100);
    s_psd.rtMargin.top = LONG(m.offY / m.mmy * 100);
    // The strip on the right is not reported directly; it is what the sheet has left after the
    // left strip and the printable width.
    s_psd.rtMargin.right = LONG((m.physW - m.offX - m.printW) / m.mmx * 100);
    s_psd.rtMargin.bottom = LONG((m.physH - m.offY - m.printH) / m.mmy * 100);
}

// Replaces the sample text in the page-setup dialog by a small picture of the page. wp is the
// device context to draw on and lp the rectangle inside the margins; the picture is fitted into a
// copy of it with its proportions kept.
UINT_PTR CALLBACK PcPagePaintHook(HWND, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PSD_GREEKTEXTRECT || !GetPcState()) return 0;
    RECT rc = *reinterpret_cast<const RECT *>(lp);
    FitPcRect(SIZE{Pc().nPageCx, Pc().nPageCy}, &rc, 1);
    MemBlock preview(RenderPcPreview());
    if (preview) {
        int w = 0, h = 0;
        GetDibSize(preview.get(), &w, &h);
        HDC dc = reinterpret_cast<HDC>(wp);
        SetStretchBltMode(dc, HALFTONE);
        StretchDibBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, preview.get(), 0, 0, w, h);
    }
    // A nonzero answer tells the dialog not to draw its own sample text, even when no preview
    // could be made.
    return 1;
}

INT_PTR CALLBACK PcAbortDlgProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterWindow(dlg);
        SetFocus(GetDlgItem(dlg, IDCANCEL));
        // The focus was set by hand; TRUE would let the dialog manager move it again.
        return FALSE;
    // Any command counts as a cancel, and it only raises the flag. The window stays until
    // PrintPcPages destroys it.
    case WM_COMMAND: InterlockedExchange(&s_abort, 1); return TRUE;
    }
    return FALSE;
}

// Called by GDI during the print. It handles waiting messages so that a click on the cancel window
// gets through, and returning FALSE stops the job. The loop also ends as soon as such a click has
// raised the flag.
BOOL CALLBACK PcAbortProc(HDC, int)
{
    MSG m;
    while (!s_abort && s_abortDlg && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(s_abortDlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return !s_abort;
}

// The device context the print runs on: the one of an earlier print of this composer in its
// orientation, or the default printer with the remembered paper.
HDC PreparePrinter(HWND frame, int wantedPaper)
{
    PC_STATE &pc = Pc();
    const short orientation = pc.nOrientation ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    HDC dc = nullptr;
    // The handles alone are not enough, as they stay in s_pd after a composer is closed. Only a
    // name in szPrinter shows that the present composer chose this printer.
    if (s_pd.hDevMode && s_pd.hDevNames && pc.szPrinter[0]) {
        // A print of this composer before: its device mode and margins, only the orientation
        // brought into line with the page (and then the margins of the turned paper).
        const bool turned = SetDevMode(orientation, 0);
        dc = DcFromDevMode(pc.szPrinter);
        if (!dc) return nullptr;
        s_psd.hDevMode = s_pd.hDevMode;
        s_psd.hDevNames = s_pd.hDevNames;
        if (turned) TakeMargins(dc);
        return dc;
    } else {
        // PD_RETURNDEFAULT shows no dialog and requires both handles to be null on entry, so the
        // old blocks are freed and the record starts afresh.
        if (s_pd.hDevMode) GlobalFree(s_pd.hDevMode);
        if (s_pd.hDevNames) GlobalFree(s_pd.hDevNames);
        s_pd = PRINTDLGW{sizeof(PRINTDLGW)};
        s_pd.hwndOwner = frame;
        s_pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        if (!PrintDlgW(&s_pd) || !s_pd.hDevMode || !s_pd.hDevNames || !s_pd.hDC) {
            if (s_pd.hDC) DeleteDC(s_pd.hDC);
            s_pd.hDC = nullptr;
            return nullptr;
        }
        dc = s_pd.hDC;
        // The context passes to the local variable, and the record lets go of it so that it is not
        // deleted twice.
        s_pd.hDC = nullptr;
        const std::wstring device = DevNamesDevice(s_pd.hDevNames);
        wcscpy_s(pc.szPrinter, device.c_str());
        const std::wstring port = PrinterPort(device);
        const int paper = port.empty() ? 0 : ChoosePaper(device, port, wantedPaper);
        // The context was made from the old device mode and would still report the old sheet. A
        // new one is needed before TakeMargins measures it.
        if (SetDevMode(orientation, paper)) {
            DeleteDC(dc);
            dc = DcFromDevMode(device);
            if (!dc) return nullptr;
        }
    }
    s_psd.hDevMode = s_pd.hDevMode;
    s_psd.hDevNames = s_pd.hDevNames;
    TakeMargins(dc);
    return dc;
}

} // namespace

// Scales size into *rc with its proportions kept and centres it. Inside takes the smaller scale,
// otherwise the larger one covers the rectangle and sticks out. A size of 100 by 100 in a
// rectangle 200 wide and 300 high from 0, 0 becomes 0, 50, 200, 250 inside and -50, 0, 250, 300
// covering. Empty sizes leave *rc unchanged.
void FitPcRect(SIZE size, RECT *rc, int bInside)
{
    const double w = rc->right - rc->left, h = rc->bottom - rc->top;
    if (size.cx <= 0 || size.cy <= 0 || w <= 0 || h <= 0) return;
    const double sx = w / size.cx, sy = h / size.cy;
    const double s = bInside ? std::min(sx, sy) : std::max(sx, sy);
    const double fw = size.cx * s, fh = size.cy * s;
    const double left = rc->left + (w - fw) / 2, top = rc->top + (h - fh) / 2;
    *rc = RECT{LONG(std::lround(left)), LONG(std::lround(top)), LONG(std::lround(left + fw)), LONG(std::lround(top + fh))};
}

void *RenderPcPreview()
{
    const PC_STATE &pc = Pc();
    WaitCursor wait;
    const int w = pc.nPageCx, h = pc.nPageCy;
    if (w <= 0 || h <= 0) return nullptr;
    // The longer side becomes 200 pixels: a page of 2100 by 2970 gives 141 by 200.
    const SIZE size = h < w ? SIZE{200, h * 200 / w} : SIZE{w * 200 / h, 200};
    ScopedGetDC screen(nullptr);
    OffScreenDC off(screen, size.cx, size.cy);
    if (!off.ok()) return nullptr;
    const RECT all = {0, 0, size.cx, size.cy};
    RenderPcObjects(off, &all, PCR_PICTURE);
    // GDI may hold drawing calls back in a batch; they have to reach the bitmap before its pixels
    // are read.
    GdiFlush();
    return DibFromBitmap(off.bitmap(), nullptr, 24);
}

// Draws the page at its own size, or at four times that when bHigh is set, and returns a picture
// the caller has to free. When a bitmap that large cannot be made, the factor drops by 0.1 and the
// next size is tried, so memory limits cost sharpness before they cost the picture.
void *RenderPcPageImage(int bHigh)
{
    const PC_STATE &pc = Pc();
    ScopedGetDC screen(nullptr);
    for (double factor = bHigh ? 4 : 1; factor > 0.05; factor -= 0.1) {
        const int w = int(pc.nPageCx * factor), h = int(pc.nPageCy * factor);
        if (w <= 0 || h <= 0) break;
        OffScreenDC off(screen, w, h);
        if (!off.ok()) continue;
        const RECT all = {0, 0, w, h};
        RenderPcObjects(off, &all, PCR_PICTURE);
        GdiFlush();
        return DibFromBitmap(off.bitmap(), nullptr, 24);
    }
    return nullptr;
}

// The caller sets nPrintFirst and nPrintLast beforehand. Returns 0 when a dialog was cancelled or
// something failed, and 1 after a print, including one the user stopped from the cancel window.
int PrintPcPages(HWND frame)
{
    PC_STATE &pc = Pc();
    const int wanted = GetPrivateProfileIntW(L"pcprnt", L"paper", kPaperA4, g.szProfile);
    HDC dc = PreparePrinter(frame, wanted);
    if (!dc) return 0;
    // This context served only to measure the margins. The one printed on comes from the print
    // dialog, after the user has chosen printer and paper.
    DeleteDC(dc);
    s_psd.hwndOwner = frame;
    s_psd.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS | PSD_ENABLEPAGEPAINTHOOK;
    s_psd.lpfnPagePaintHook = PcPagePaintHook;
    if (!PageSetupDlgW(&s_psd)) return 0;
    // The dialog may have put new blocks in place of the old ones, so the other record must take
    // them over before it is used; the same happens in the other direction after the print dialog.
    s_pd.hDevMode = s_psd.hDevMode;
    s_pd.hDevNames = s_psd.hDevNames;
    s_pd.hwndOwner = frame;
    s_pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
    s_pd.nCopies = 1;
    if (!PrintDlgW(&s_pd) || !s_pd.hDC) return 0;
    s_psd.hDevMode = s_pd.hDevMode;
    s_psd.hDevNames = s_pd.hDevNames;
    dc = s_pd.hDC;
    s_pd.hDC = nullptr;
    wcscpy_s(pc.szPrinter, DevNamesDevice(s_pd.hDevNames).c_str());

    // The flag is cleared before the abort procedure is set, or a cancel from the last run would
    // stop this one at once.
    InterlockedExchange(&s_abort, 0);
    SetAbortProc(dc, PcAbortProc);
    s_abortDlg = CreateDialogParamW(g.hInst, L"ABORTPRINTDLG", frame, PcAbortDlgProc, 0);
    if (!s_abortDlg) {
        DeleteDC(dc);
        return 0;
    }
    ShowWindow(s_abortDlg, SW_SHOW);
    // The abort procedure keeps handling messages during the print, so the frame is locked by hand
    // against clicks that would change the pages being printed.
    EnableWindow(frame, FALSE);
    const std::wstring docName = LoadMyString(g.hInst, kDocName);
    DOCINFOW di = {sizeof di};
    di.lpszDocName = docName.c_str();

    const Metrics m = MetricsOf(dc);
    const RECT &mg = s_psd.rtMargin;
    // Margins count from the edge of the sheet, but drawing starts at the first printable pixel,
    // so the offset is taken off. A margin of 10 mm at 600 dpi with an offset of 100 gives 236 -
    // 100 = 136.
    RECT rc = {LONG(std::floor(mg.left * m.mmx / 100 - m.offX)), LONG(std::floor(mg.top * m.mmy / 100 - m.offY)),
               LONG(m.physW - std::floor(mg.right * m.mmx / 100) - m.offX),
               LONG(m.physH - std::floor(mg.bottom * m.mmy / 100) - m.offY)};
    const SIZE page = {pc.nPageCx, pc.nPageCy};
    // With more than 9 pixels unprintable the page is fitted inside the margins without asking.
    // Otherwise the user may choose to have it cover the whole rectangle, where whatever sticks
    // out is lost at the sheet's edge.
    if (m.offX > 9 || m.offY > 9) FitPcRect(page, &rc, 1);
    else FitPcRect(page, &rc, ShowQuestion(frame, kAskBorderless) ? 0 : 1);

    SetStretchBltMode(dc, COLORONCOLOR);
    const int savedPage = pc.nPage;
    const int copies = s_pd.nCopies > 0 ? s_pd.nCopies : 1;
    bool failed = false;
    {
        // The inner block makes doc go away before DeleteDC takes its device context.
        LedgerDoc doc(dc, &di);
        for (int p = pc.nPrintFirst; p <= pc.nPrintLast && !s_abort; ++p) {
            pc.nPage = p;
            for (int c = 0; c < copies && !s_abort; ++c) {
                // A document or page the printer refuses is skipped; the others are still tried.
                if (!doc.BeginPage()) continue;
                RenderPcObjects(dc, &rc, PCR_PRINTER);
                doc.EndPage();
                // With this setting each printed page ends its document, so a run of several pages
                // reaches the printer as separate jobs.
                if (g.set.bSpool) doc.End();
            }
        }
        if (s_abort && doc.IsOpen()) AbortDoc(dc);
        else doc.End();
        // A run the user cancelled does not count as refused by the printer and brings no error
        // message.
        failed = doc.Failed() && !s_abort;
    }
    pc.nPage = savedPage;
    // The frame is enabled before the cancel window goes. In the other order Windows would find
    // the owner disabled and activate a window of another program.
    EnableWindow(frame, TRUE);
    DestroyWindow(s_abortDlg);
    s_abortDlg = nullptr;
    SetProfileInt(L"pcprnt", L"paper", DevModePaper(), g.szProfile);
    DeleteDC(dc);
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
    if (failed) {
        // The printer refused a document or a page: the run is not reported as printed.
        ShowErrorMessage(frame, kMsgPrintFailed);
        return 0;
    }
    return 1;
}

// Writes the range straight into the state as the user chooses, so OK has nothing left to copy.
// The fields show pages from 1, the state counts from 0. After Cancel the changed range stays
// there, but Print does not use it.
INT_PTR CALLBACK PcPrintRangeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    // True while the program fills the fields. SetDlgItemInt sends EN_CHANGE back into this
    // procedure before it returns, and that nested call has to see the flag, hence static.
    static bool setting;
    PC_STATE &pc = Pc();
    auto show = [&] {
        setting = true;
        SetDlgItemInt(dlg, kRangeFirst, UINT(pc.nPrintFirst + 1), FALSE);
        SetDlgItemInt(dlg, kRangeLast, UINT(pc.nPrintLast + 1), FALSE);
        setting = false;
    };
    auto enable = [&](bool on) {
        EnableWindow(GetDlgItem(dlg, kRangeFirst), on);
        EnableWindow(GetDlgItem(dlg, kRangeLast), on);
    };
    switch (msg) {
    case WM_INITDIALOG:
        CenterWindow(dlg);
        CheckRadioButton(dlg, kRangeAll, kRangeSome, kRangeThis);
        pc.nPrintFirst = pc.nPrintLast = pc.nPage;
        enable(false);
        show();
        return TRUE;
    case WM_TIMER:
        // The corrected numbers are written a second after the last change, so they do not
        // overwrite a number still being typed.
        KillTimer(dlg, PC_RANGE_TIMER);
        show();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kRangeAll:
            pc.nPrintFirst = 0;
            // With no page counted the range still names page 0 instead of ending at -1.
            pc.nPrintLast = std::max(pc.nPages - 1, 0);
            enable(false);
            show();
            return TRUE;
        case kRangeThis:
            pc.nPrintFirst = pc.nPrintLast = pc.nPage;
            enable(false);
            show();
            return TRUE;
        case kRangeSome: enable(true); return TRUE;
        case kRangeFirst:
        case kRangeLast: {
            if (HIWORD(wp) != EN_CHANGE || setting) return TRUE;
            BOOL ok = FALSE;
            const int v = int(GetDlgItemInt(dlg, LOWORD(wp), &ok, FALSE)) - 1;
            // An empty field is not a number; the range keeps its last value while the user goes
            // on typing.
            if (!ok) return TRUE;
            const int last = std::max(pc.nPages - 1, 0);
            int first = pc.nPrintFirst, end = pc.nPrintLast;
            // The first page is held within the document and the last one not before the first.
            // With 10 pages and page 5 as the first, typing 3 as the last gives index 4, which is
            // page 5 again.
            if (LOWORD(wp) == kRangeFirst) first = std::clamp(v, 0, last);
            else end = std::clamp(v, first, last);
            if (first != pc.nPrintFirst || end != pc.nPrintLast) {
                pc.nPrintFirst = first;
                pc.nPrintLast = end;
                SetTimer(dlg, PC_RANGE_TIMER, 1000, nullptr);
            }
            return TRUE;
        }
        case IDOK:
            KillTimer(dlg, PC_RANGE_TIMER);
            EndDialog(dlg, 1);
            return TRUE;
        case IDCANCEL:
            KillTimer(dlg, PC_RANGE_TIMER);
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Draws the page before asking for a name, so a page that cannot be drawn opens no dialog. The
// first filter entry or a JPEG extension leads to the quality dialog; anything else is written by
// SaveDib.
void SavePcPageImage(HWND frame)
{
    MemBlock picture(RenderPcPageImage(0));
    if (!picture) return;
    wchar_t path[MAX_PATH] = L"";
    int filter = 0;
    if (!SelectSaveFile(frame, path, nullptr, kFilterPicture, &filter, kTitleSavePicture)) return;
    const wchar_t *ext = GetFileExtension(path);
    const bool jpeg = filter == 1 || (ext && (!_wcsicmp(ext, L"jpg") || !_wcsicmp(ext, L"jpeg")));
    if (jpeg) {
        // The quality dialog previews the page itself, from a bitmap of it in the temporary
        // folder that goes again whatever the answer. Without that bitmap it previews its own
        // picture, and the page is still saved.
        wchar_t temp[MAX_PATH] = L"";
        if (!MakeTempBitmapName(g.szTempDir, temp) || !SaveDib(temp, picture.get())) {
            // A name may have been made even though writing failed, so what is left of the file is
            // removed. The emptied name then tells the lines below that there is no preview file.
            if (temp[0]) DeleteFileW(temp);
            temp[0] = 0;
        }
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        p.pszFile = temp[0] ? temp : nullptr;
        // The dialog starts from the program's setting. The value it leaves in p serves this file
        // only and is not stored back here.
        p.nQuality = g.set.JpegQuality;
        const bool ok = RunQualityDialog(frame, &p) != 0;
        if (temp[0]) DeleteFileW(temp);
        if (!ok) return;
        if (!SaveDibWithJFIF(path, picture.get(), p.nQuality)) ShowFileCreateError(frame, path);
    } else if (!SaveDib(path, picture.get())) {
        ShowFileCreateError(frame, path);
    }
}

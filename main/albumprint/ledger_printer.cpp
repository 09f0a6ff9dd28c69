// The ledger's printer: the Windows print dialogs, printer DCs and DEVMODE/DEVNAMES blocks.
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include <winspool.h>
#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

PRINTDLGW s_pd;

const wchar_t *DevNamesString(HGLOBAL h, int which)
{
    static wchar_t buf[3][256];
    buf[which][0] = 0;
    if (!h) return buf[which];
    auto *dn = static_cast<DEVNAMES *>(GlobalLock(h));
    if (!dn) return buf[which];
    const WORD off = which == 0 ? dn->wDriverOffset : which == 1 ? dn->wDeviceOffset : dn->wOutputOffset;
    lstrcpynW(buf[which], reinterpret_cast<const wchar_t *>(dn) + off, 256);
    GlobalUnlock(h);
    return buf[which];
}

HGLOBAL MakeDevNames(const wchar_t *driver, const wchar_t *device, const wchar_t *port)
{
    const size_t a = wcslen(driver) + 1, b = wcslen(device) + 1, c = wcslen(port) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 2 * (a + b + c));
    if (!h) return nullptr;
    auto *dn = static_cast<DEVNAMES *>(GlobalLock(h));
    auto *s = reinterpret_cast<wchar_t *>(dn);
    dn->wDriverOffset = 4;
    dn->wDeviceOffset = WORD(4 + a);
    dn->wOutputOffset = WORD(4 + a + b);
    dn->wDefault = 0;
    wcscpy(s + dn->wDriverOffset, driver);
    wcscpy(s + dn->wDeviceOffset, device);
    wcscpy(s + dn->wOutputOffset, port);
    GlobalUnlock(h);
    return h;
}

void FreeHandles()
{
    PRINTER_STATE &ps = Ledger().ps;
    if (ps.hDevMode) GlobalFree(ps.hDevMode);
    if (ps.hDevNames) GlobalFree(ps.hDevNames);
    ps.hDevMode = ps.hDevNames = nullptr;
    s_pd.hDevMode = s_pd.hDevNames = nullptr;
}

bool MarginsValid(const double *m, const double *paper)
{
    return m[0] >= 0 && m[1] >= 0 && m[2] <= paper[2] && m[3] <= paper[3] && m[0] < m[2] && m[1] < m[3];
}

void ReadStoredMargins()
{
    double m[4] = {};
    if (GetPrivateProfileStructW(L"print", L"valid", m, sizeof m, g.szBksProf)) memcpy(Ledger().ps.rcMarginMm, m, sizeof m);
    else memset(Ledger().ps.rcMarginMm, 0, sizeof Ledger().ps.rcMarginMm);
}

// The stored DEVMODE block replaces the printer's when it is exactly as long.
void ApplyStoredDevMode()
{
    PRINTER_STATE &ps = Ledger().ps;
    if (!ps.hDevMode) return;
    const UINT size = UINT(GlobalSize(ps.hDevMode));
    auto *dm = static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode));
    if (!dm) return;
    const UINT want = dm->dmSize + dm->dmDriverExtra;
    if (want <= size && IsStoredBlockSize(L"PrntAbm", L"DevMode", want, g.szBksProf)) {
        std::vector<uint8_t> block(want);
        if (GetPrivateProfileStructW(L"PrntAbm", L"DevMode", block.data(), want, g.szBksProf)) memcpy(dm, block.data(), want);
    }
    GlobalUnlock(ps.hDevMode);
}

HDC CreateDcForState()
{
    PRINTER_STATE &ps = Ledger().ps;
    auto *dm = ps.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode)) : nullptr;
    HDC dc = CreateDCW(nullptr, ps.szPrinterName, nullptr, dm);
    if (dc && dm) ResetDCW(dc, dm);
    if (dm) GlobalUnlock(ps.hDevMode);
    return dc;
}

} // namespace

PRINTDLGW &LedgerPrintDlg() { return s_pd; }

void ApplyPrinterMetrics(PRINTDLGW *pd)
{
    LEDGER_STATE &L = Ledger();
    PRINTER_STATE &ps = L.ps;
    if (pd) {
        if (pd->hDC && pd->hDC != ps.hPrinterDC) {
            if (ps.hPrinterDC) DeleteDC(ps.hPrinterDC);
            ps.hPrinterDC = pd->hDC;
        }
        if (pd->hDevMode != ps.hDevMode && ps.hDevMode) GlobalFree(ps.hDevMode);
        if (pd->hDevNames != ps.hDevNames && ps.hDevNames) GlobalFree(ps.hDevNames);
        ps.hDevMode = pd->hDevMode;
        ps.hDevNames = pd->hDevNames;
        ps.nCopies = pd->nCopies ? pd->nCopies : 1;
        lstrcpynW(ps.szPrinterName, DevNamesString(ps.hDevNames, 1), 256);
        if (auto *dm = ps.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode)) : nullptr) {
            swprintf(ps.szPaperLabel, 64, L"%.31ls%ls", dm->dmFormName, dm->dmOrientation == 1 ? L"縦" : L"横");
            L.pc.bPagePrint = dm->dmOrientation == 1;
            if (L.pao.dmOrientation == 0) L.pao.dmOrientation = dm->dmOrientation;
            GlobalUnlock(ps.hDevMode);
        }
        if (L.pc.nRendererKind == 1 && L.pc.bLayoutPrint) L.pc.bLayoutPagePrint = L.pc.bPagePrint;
    }
    HDC dc = ps.hPrinterDC;
    ps.nPrintableW = dc ? GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * GetDeviceCaps(dc, PHYSICALOFFSETX) : 0;
    ps.nPrintableH = dc ? GetDeviceCaps(dc, PHYSICALHEIGHT) - 2 * GetDeviceCaps(dc, PHYSICALOFFSETY) : 0;
    // The paper's shape decides between page and spread printing.
    if (ps.nPrintableW > ps.nPrintableH && L.pc.bPagePrint) L.pc.bPagePrint = 0;
    if (ps.nPrintableH > ps.nPrintableW && !L.pc.bPagePrint) L.pc.bPagePrint = 1;
    int dx = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0, dy = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dx <= 0) dx = 72;
    if (dy <= 0) dy = 72;
    ps.dDotsPerMmX = dx / 25.4;
    ps.dDotsPerMmY = dy / 25.4;
    ps.rcPaperMm[0] = ps.rcPaperMm[1] = 0;
    ps.rcPaperMm[2] = ps.nPrintableW / ps.dDotsPerMmX;
    ps.rcPaperMm[3] = ps.nPrintableH / ps.dDotsPerMmY;
    ps.dPixelAspect = double(dx) / dy;
    const double *m = ps.rcMarginMm;
    if (MarginsValid(m, ps.rcPaperMm)) {
        ps.nAreaLeft = Round09(m[0] * ps.dDotsPerMmX);
        ps.nAreaTop = Round09(m[1] * ps.dDotsPerMmY);
        ps.nAreaW = Round09((m[2] - m[0]) * ps.dDotsPerMmX);
        ps.nAreaH = Round09((m[3] - m[1]) * ps.dDotsPerMmY);
    } else {
        ps.nAreaLeft = Round09(ps.nPrintableW / 10.0);
        ps.nAreaTop = Round09(ps.nPrintableH / 10.0);
        ps.nAreaW = ps.nPrintableW - 2 * ps.nAreaLeft;
        ps.nAreaH = ps.nPrintableH - 2 * ps.nAreaTop;
        ps.rcMarginMm[0] = ps.nAreaLeft / ps.dDotsPerMmX;
        ps.rcMarginMm[1] = ps.nAreaTop / ps.dDotsPerMmY;
        ps.rcMarginMm[2] = ps.rcPaperMm[2] - ps.rcMarginMm[0];
        ps.rcMarginMm[3] = ps.rcPaperMm[3] - ps.rcMarginMm[1];
    }
}

void RecreatePrinterDC(HWND, PRINTDLGW *pd)
{
    PRINTER_STATE &ps = Ledger().ps;
    if (ps.hPrinterDC) DeleteDC(ps.hPrinterDC);
    ps.hPrinterDC = CreateDcForState();
    if (pd) pd->hDC = ps.hPrinterDC;
    ApplyPrinterMetrics(nullptr);
    Ledger().pc.nPreviewZoom = 100;
    UpdatePrintBands();
}

BOOL BuildPrinterHandles(const wchar_t *printer, HGLOBAL *phDevNames, HGLOBAL *phDevMode)
{
    *phDevNames = *phDevMode = nullptr;
    HANDLE hp = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t *>(printer), &hp, nullptr)) return FALSE;
    DWORD need = 0;
    GetPrinterW(hp, 2, nullptr, 0, &need);
    std::vector<uint8_t> buf(need ? need : 1);
    BOOL ok = need && GetPrinterW(hp, 2, buf.data(), need, &need);
    ClosePrinter(hp);
    if (!ok) return FALSE;
    auto *pi = reinterpret_cast<PRINTER_INFO_2W *>(buf.data());
    if (pi->pDevMode) {
        const size_t size = 220 + pi->pDevMode->dmDriverExtra;
        *phDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        if (*phDevMode) {
            memcpy(GlobalLock(*phDevMode), pi->pDevMode, std::min<size_t>(size, pi->pDevMode->dmSize + pi->pDevMode->dmDriverExtra));
            GlobalUnlock(*phDevMode);
        }
    }
    *phDevNames = MakeDevNames(pi->pDriverName ? pi->pDriverName : L"", pi->pPrinterName ? pi->pPrinterName : printer,
                               pi->pPortName ? pi->pPortName : L"");
    return *phDevNames && *phDevMode;
}

void TakePrinterSnapshot()
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    PRINTER_STATE &ps = L.ps;
    auto *dm = ps.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode)) : nullptr;
    if (!dm) return;
    o.dmOrientation = dm->dmOrientation;
    o.dmPaperSize = dm->dmPaperSize;
    o.dmPaperLength = dm->dmPaperLength;
    o.dmPaperWidth = dm->dmPaperWidth;
    lstrcpynW(o.dmDeviceName, dm->dmDeviceName, 32);
    o.dmSpecVersion = dm->dmSpecVersion;
    o.dmDriverVersion = dm->dmDriverVersion;
    o.dmSize = dm->dmSize;
    o.dmDriverExtra = dm->dmDriverExtra;
    o.dmFields = dm->dmFields;
    o.dmScale = dm->dmScale;
    o.dmCopies = dm->dmCopies;
    o.dmDefaultSource = dm->dmDefaultSource;
    o.dmPrintQuality = dm->dmPrintQuality;
    o.dmColor = dm->dmColor;
    o.dmDuplex = dm->dmDuplex;
    o.dmYResolution = dm->dmYResolution;
    o.dmTTOption = dm->dmTTOption;
    o.dmCollate = dm->dmCollate;
    lstrcpynW(o.dmFormName, dm->dmFormName, 32);
    o.dmLogPixels = dm->dmLogPixels;
    o.dmBitsPerPel = dm->dmBitsPerPel;
    o.dmPelsWidth = dm->dmPelsWidth;
    o.dmPelsHeight = dm->dmPelsHeight;
    o.dmDisplayFlags = dm->dmDisplayFlags;
    o.dmDisplayFrequency = dm->dmDisplayFrequency;
    if (!g.bViewer) SetProfileStruct(L"PrntAbm", L"DevMode", dm, UINT(dm->dmSize + dm->dmDriverExtra), g.szBksProf);
    GlobalUnlock(ps.hDevMode);
    lstrcpynW(o.szPrinter, ps.szPrinterName, 256);
    lstrcpynW(o.szDriver, DevNamesString(ps.hDevNames, 0), 96);
}

void ApplyPrinterSnapshot()
{
    LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    auto *dm = L.ps.hDevMode ? static_cast<DEVMODEW *>(GlobalLock(L.ps.hDevMode)) : nullptr;
    if (!dm) return;
    // Every printer setting of the snapshot, zero values too (a zero collation or TrueType
    // option is a choice); the block's own shape (size, driver part, versions) and the device
    // name stay the printer's. An orientation of 0 was never taken from a printer.
    if (o.dmOrientation) dm->dmOrientation = o.dmOrientation;
    dm->dmPaperSize = o.dmPaperSize;
    dm->dmPaperLength = o.dmPaperLength;
    dm->dmPaperWidth = o.dmPaperWidth;
    dm->dmScale = o.dmScale;
    dm->dmCopies = o.dmCopies;
    dm->dmDefaultSource = o.dmDefaultSource;
    dm->dmPrintQuality = o.dmPrintQuality;
    dm->dmColor = o.dmColor;
    dm->dmDuplex = o.dmDuplex;
    dm->dmYResolution = o.dmYResolution;
    dm->dmTTOption = o.dmTTOption;
    dm->dmCollate = o.dmCollate;
    lstrcpynW(dm->dmFormName, o.dmFormName, 32);
    dm->dmLogPixels = o.dmLogPixels;
    constexpr DWORD kPrinterFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                                     DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION |
                                     DM_TTOPTION | DM_COLLATE | DM_FORMNAME | DM_LOGPIXELS;
    dm->dmFields |= o.dmFields & kPrinterFields;
    GlobalUnlock(L.ps.hDevMode);
}

BOOL OpenLedgerPrinter(HWND owner)
{
    LEDGER_STATE &L = Ledger();
    PRINTER_STATE &ps = L.ps;
    s_pd = PRINTDLGW{};
    s_pd.lStructSize = sizeof s_pd;
    s_pd.hwndOwner = owner;
    s_pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    s_pd.nCopies = 1;
    if (!PrintDlgW(&s_pd) || !s_pd.hDevMode || !s_pd.hDevNames) {
        ShowErrorMessage(owner, 1650);
        return FALSE;
    }
    const std::wstring defaultName = DevNamesString(s_pd.hDevNames, 1);
    ApplyPrinterMetrics(&s_pd);
    const bool stored = L.bOptionLoaded && L.pao.szPrinter[0];
    if (stored && defaultName != L.pao.szPrinter) {
        HGLOBAL names = nullptr, mode = nullptr;
        if (BuildPrinterHandles(L.pao.szPrinter, &names, &mode)) {
            FreeHandles();
            ps.hDevNames = s_pd.hDevNames = names;
            ps.hDevMode = s_pd.hDevMode = mode;
            lstrcpynW(ps.szPrinterName, L.pao.szPrinter, 256);
            ApplyPrinterSnapshot();
            if (ps.hPrinterDC) DeleteDC(ps.hPrinterDC);
            ps.hPrinterDC = s_pd.hDC = CreateDcForState();
            ApplyStoredDevMode();
            ReadStoredMargins();
            ApplyPrinterMetrics(&s_pd);
            L.bPrinterReady = 1;
            return TRUE;
        }
        // A stored printer that is gone: the default printer with the stored settings.
    }
    if (stored && defaultName == L.pao.szPrinter) {
        ApplyPrinterSnapshot();
        ApplyStoredDevMode();
        ReadStoredMargins();
        RecreatePrinterDC(owner, &s_pd);
        ApplyPrinterMetrics(&s_pd);
    } else {
        memset(ps.rcMarginMm, 0, sizeof ps.rcMarginMm);
        RecreatePrinterDC(owner, &s_pd);
        UseDefaultMargins();  // first use
    }
    L.bPrinterReady = 1;
    return TRUE;
}

void UseDefaultMargins()
{
    PRINTER_STATE &ps = Ledger().ps;
    memset(ps.rcMarginMm, 0, sizeof ps.rcMarginMm);
    ApplyPrinterMetrics(nullptr);  // the one-tenth defaults
    const double l = int(ps.rcMarginMm[0] / 2), t = int(ps.rcMarginMm[1] / 2);
    ps.rcMarginMm[0] = l;
    ps.rcMarginMm[1] = t;
    ps.rcMarginMm[2] = ps.rcPaperMm[2] - l;
    ps.rcMarginMm[3] = ps.rcPaperMm[3] - t;
    ApplyPrinterMetrics(nullptr);
}

void CloseLedgerPrinter()
{
    PRINTER_STATE &ps = Ledger().ps;
    if (ps.hPrinterDC) DeleteDC(ps.hPrinterDC);
    ps.hPrinterDC = nullptr;
    s_pd.hDC = nullptr;
    FreeHandles();
    Ledger().bPrinterReady = 0;
}

void SetPrintOrientation(HWND owner, PRINTDLGW *pd, int orientation)
{
    LEDGER_STATE &L = Ledger();
    PRINTER_STATE &ps = L.ps;
    const int current = L.pc.bPagePrint ? 1 : 2;
    if (orientation != current && ps.hDevMode) {
        if (auto *dm = static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode))) {
            dm->dmOrientation = short(orientation);
            dm->dmFields |= DM_ORIENTATION;
            // The paper's sides follow: portrait has the length as the longer one, landscape
            // as the shorter.
            const short longer = std::max(dm->dmPaperLength, dm->dmPaperWidth);
            const short shorter = std::min(dm->dmPaperLength, dm->dmPaperWidth);
            dm->dmPaperLength = orientation == 1 ? longer : shorter;
            dm->dmPaperWidth = orientation == 1 ? shorter : longer;
            GlobalUnlock(ps.hDevMode);
        }
        double *m = ps.rcMarginMm;
        const double W = ps.rcPaperMm[2], H = ps.rcPaperMm[3];
        // As widths from each edge: left, top, right, bottom.
        const double l = m[0], t = m[1], r = W - m[2], b = H - m[3];
        double nl, nt, nr, nb;
        if (orientation == 2) {
            nl = t, nt = r, nr = b, nb = l;
        } else {
            nl = b, nt = l, nr = t, nb = r;
        }
        L.pc.bPagePrint = orientation == 1;
        RecreatePrinterDC(owner, pd);
        m[0] = nl;
        m[1] = nt;
        m[2] = ps.rcPaperMm[2] - nr;
        m[3] = ps.rcPaperMm[3] - nb;
        ApplyPrinterMetrics(nullptr);
        if (auto *dm = static_cast<DEVMODEW *>(GlobalLock(ps.hDevMode))) {
            swprintf(ps.szPaperLabel, 64, L"%.31ls%ls", dm->dmFormName, orientation == 1 ? L"縦" : L"横");
            GlobalUnlock(ps.hDevMode);
        }
    }
    RecreatePrinterDC(owner, pd);
}

void GetPrinterLabel(wchar_t *out, size_t chars)
{
    swprintf(out, chars, L"プリンタ 【 %ls 】　用紙 【 %ls 】", Ledger().ps.szPrinterName, Ledger().ps.szPaperLabel);
}

void GetPreviewPageRect(RECT *out, const RECT &area)
{
    const PRINTER_STATE &ps = Ledger().ps;
    out->left = area.left;
    out->top = area.top;
    out->bottom = area.bottom;
    const double aspect = ps.dPixelAspect > 0 ? ps.dPixelAspect : 1;
    const double ratio = ps.nPrintableH > 0 ? double(ps.nPrintableW) / ps.nPrintableH : 0.7;
    out->right = area.left + Round09(ratio * (area.bottom - area.top) / aspect);
}

// The album-print settings record PRNTABM_OPTION (stored whole as [PrntAbm] Option of the
// bookshelf profile), the print module's other state PRINT_CONTEXT and the printer state.
// The stored block is 1,376 bytes in the original layout, written and read field by field.
#pragma once
#include <windows.h>
#include <cstdint>

constexpr uint32_t kPrntAbmOptionBytes = 1376;

struct PRNTABM_OPTION {
    int32_t nCols, nRows, nTextLines;
    int32_t nHeaderSize, nPageNoSize, nFooterSize;
    int32_t nPageNoPos;     // 0 top left, 1 top right, 4 bottom left, 5 bottom right, 6 bottom centre
    int32_t nPrintRange;    // 0 all, 1 the page shown, 2 a range
    LOGFONTW lfText, lfHeader, lfFooter, lfPageNo;
    COLORREF crText, crHeader, crFooter, crPageNo;
    int32_t bPrintText, bHeader, bFooter, bPageNo, bRuledLines, nReserved1, bPrintEmpty;
    wchar_t szPrinter[256];
    int16_t dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth;
    int32_t nTextType;      // 1 memo, 2 photo information, 3 file name
    int32_t nHiritu;        // 1 5:5, 2 6:4, 3 7:3, 4 8:2 (0: not set)
    int32_t bPrintRefDrawing, bServiceCut, bLayoutMode;
    wchar_t dmDeviceName[32];
    uint16_t dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra;
    uint32_t dmFields;
    int16_t dmScale, dmCopies, dmDefaultSource, dmPrintQuality, dmColor, dmDuplex, dmYResolution, dmTTOption,
        dmCollate;
    wchar_t dmFormName[32];
    uint16_t dmLogPixels;
    uint32_t dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmDisplayFlags, dmDisplayFrequency;
    wchar_t szDriver[96];
    int32_t bPhotoInfoOption, bExifDate, bDuplexMargin, bFrameLines, bLinesOnEmpty;
};

void PrntAbmOptionToBytes(uint8_t (&out)[kPrntAbmOptionBytes], const PRNTABM_OPTION &o);
void PrntAbmOptionFromBytes(PRNTABM_OPTION &o, const uint8_t (&in)[kPrntAbmOptionBytes]);

// The fresh defaults of a bookshelf without stored settings (fonts from the default face).
// With bKeepPrinterBits the stored bDuplexMargin and dmOrientation stay.
void SetPrntAbmDefaults(PRNTABM_OPTION &o, bool bKeepPrinterBits = false);
// Values out of their ranges as an opening corrects them.
void ClampPrntAbmOption(PRNTABM_OPTION &o);

// The rest of the print module's state (not stored as a block).
struct PRINT_CONTEXT {
    int bPagePrint, bLayoutPrint, bLayoutPrintSaved, bLayoutPagePrint;
    int bCoverTarget, bCoverImage;
    int nStartPageNo, nCurPage, nRangeFrom, nRangeTo;
    int nRangeFromNoRef, nRangeToNoRef;  // the range counted without reference drawings (-1 unset)
    int nPagesToPrint, nPageCount, nFieldPageNo, nRendererKind, nDuplexTarget, nPreviewZoom;
    wchar_t szHeaderL[128], szHeaderC[128], szHeaderR[128];
    wchar_t szFooterL[256], szFooterC[256], szFooterR[256];
    wchar_t szPageNoPrefix[16];
    int nHeaderBand, nPageNoBand, nFooterBand, nCellAreaW, nCellAreaH;
    int nAreaWTarget, nAreaHTarget;  // the last renderer's area in target units
    SYSTEMTIME tmPrint;
    int bPrintRefDrawingSaved;       // put aside while layout mode is off
};

// The printer the ledger prints to, and its page in device pixels.
struct PRINTER_STATE {
    HDC hPrinterDC;
    HGLOBAL hDevMode, hDevNames;
    uint16_t nCopies;
    wchar_t szPrinterName[256];
    wchar_t szPaperLabel[64];
    wchar_t szDocName[260];
    double rcPaperMm[4];
    double rcMarginMm[4];  // left, top, right edge, bottom edge
    int nPrintableW, nPrintableH;
    int nAreaLeft, nAreaTop, nAreaW, nAreaH;
    double dDotsPerMmX, dDotsPerMmY, dPixelAspect;
};

// The module's one state: the settings in force, the context and the printer.
struct LEDGER_STATE {
    PRNTABM_OPTION pao;
    PRINT_CONTEXT pc;
    PRINTER_STATE ps;
    int bOptionLoaded;
    int bDialogOpen;        // the print dialog is open
    int bPrinterReady;      // the dialog has established its printer state
    HWND hwndDialog;
    struct ABM_WND *abm_w;  // the album being printed
    int nNextPageCmd, nPrevPageCmd;
    int nScreenDpi;
    wchar_t szPhotoInfIni[MAX_PATH];  // the album's kphotoInf.ini
    wchar_t szLabelBase[400];
};
LEDGER_STATE &Ledger();

// x + 0.9 truncated: the rounding of every length scaled from millimetres or per mille.
inline int Round09(double x) { return int(x + 0.9); }

// The text of [PrntAbm] TheLedger while the dialog starts and while it is open.
constexpr const wchar_t *kTheLedgerInit = L"Init";
constexpr const wchar_t *kTheLedgerPrint = L"Print";

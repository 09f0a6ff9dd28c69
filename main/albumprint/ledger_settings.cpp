// The album-print settings as stored, and their opening and closing steps.
#include "main/albumprint/ledger_settings.h"
#include "main/storage/bookshelf_profile.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_run.h"
#include "main/albumprint/print_option.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_selection.h"
#include <algorithm>
#include <commctrl.h>
#include <cwchar>

LEDGER_STATE &Ledger()
{
    static LEDGER_STATE s;
    return s;
}

void SetTheLedger(const wchar_t *value)
{
    if (!g.bViewer) SetProfileString(L"PrntAbm", L"TheLedger", value, g.szBksProf);
}

void LoadLedgerSettings(HWND owner)
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    ABM_WND *a = L.abm_w;
    // The crash guard: a value left from a run that ended with the dialog open. The stored
    // settings are the user's: they are reset only when the user asks for it.
    bool reset = false;
    if (!g.bViewer) {
        wchar_t guard[32] = L"";
        GetPrivateProfileStringW(L"PrntAbm", L"TheLedger", L"", guard, 32, g.szBksProf);
        if (guard[0])
            reset = ShowQuestion3(owner, L"前回、工事写真台帳印刷の画面が正しく終了しませんでした。",
                                  L"保存されている印刷設定を初期値に戻しますか?", 0) != 0;
        SetTheLedger(kTheLedgerInit);
    }
    uint8_t block[kPrntAbmOptionBytes];
    L.bOptionLoaded = !reset && GetPrivateProfileStructW(L"PrntAbm", L"Option", block, kPrntAbmOptionBytes, g.szBksProf);
    if (L.bOptionLoaded) PrntAbmOptionFromBytes(o, block);
    if (reset && !g.bViewer) {
        SetProfileString(L"PrntAbm", L"Option", nullptr, g.szBksProf);
        SetProfileString(L"PrntAbm", L"DevMode", nullptr, g.szBksProf);
    }
    if (L.ps.nCopies == 0) L.ps.nCopies = 1;
    // The bookshelf's mask itself is read again: the photo information the ledger prints goes
    // by it, and the profile may have changed since the bookshelf was opened.
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_PHOTOXMLINFO, DefaultPhotoXmlInfo(g.bks.nPlanFlag),
                             g.bks.szPhotoXmlInfo, 24, g.szBksProf);
    o.bPhotoInfoOption = g.bks.szPhotoXmlInfo[0] == L'1';
    o.nTextType = a && a->XmlView ? 2 : 1;
    if (!L.bOptionLoaded) SetPrntAbmDefaults(o);
    else if (!o.szPrinter[0]) SetPrntAbmDefaults(o, true);
    ClampPrntAbmOption(o);
    const bool sel = a && HasAbmMultiSelection(a);
    if (sel) {
        pc.bLayoutPrintSaved = o.bLayoutMode;
        o.bLayoutMode = 1;
        o.nCols = 1;
        o.nRows = 3;
        pc.bLayoutPrint = 1;
    } else {
        pc.bLayoutPrint = o.bLayoutMode;
    }
    pc.bPrintRefDrawingSaved = o.bPrintRefDrawing;
    if (!pc.bLayoutPrint) o.bPrintRefDrawing = 1;
    o.bServiceCut = 0;
    if (a) o.lfText = a->AbmTxtF;
    pc.nStartPageNo = 1;
    L.szPhotoInfIni[0] = 0;
    if (a && GetAbmDir(a, L.szPhotoInfIni)) wcscat(L.szPhotoInfIni, L"\\kphotoInf.ini");
    auto read = [&](const wchar_t *key, const wchar_t *dflt, wchar_t *out, int n) {
        GetPrivateProfileStringW(L"台帳印刷", key, dflt, out, DWORD(n), L.szPhotoInfIni);
    };
    read(L"HEADERL", L"", pc.szHeaderL, 128);
    read(L"HEADER", a ? a->szName : L"", pc.szHeaderC, 128);
    read(L"HEADERR", L"", pc.szHeaderR, 128);
    read(L"FOOTERL", L"", pc.szFooterL, 256);
    read(L"FOOTERR", L"", pc.szFooterR, 256);
    read(L"PAGENOPREFIX", L"", pc.szPageNoPrefix, 16);
    if (!pc.szHeaderC[0] && a) lstrcpynW(pc.szHeaderC, a->szName, 128);
    if (sel) o.bPrintEmpty = 0;
    else if (!pc.bLayoutPrint) o.bPrintEmpty = 1;
    o.bFooter = 1;
    lstrcpynW(pc.szFooterC, g.szTitle, 256);
    o.nFooterSize = 50;
    if (o.nPageNoPos == 6) o.nPageNoPos = 5;
    o.bExifDate = g.set.DspDate;
    pc.nDuplexTarget = 0;
    pc.bCoverTarget = 0;
    pc.bCoverImage = 1;
    pc.nCurPage = 1;
    pc.nRangeFrom = pc.nRangeTo = 0;
    pc.nRangeFromNoRef = pc.nRangeToNoRef = -1;
    pc.nPreviewZoom = 100;
    GetLocalTime(&pc.tmPrint);
}

void KeepLedgerSettingsForExit()
{
    if (g.bViewer) return;
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION stored = L.pao;
    // The reference-drawing switch put aside outside layout mode is the one stored.
    if (!L.pc.bLayoutPrint) stored.bPrintRefDrawing = L.pc.bPrintRefDrawingSaved;
    PrntAbmOptionToBytes(g.abPrntAbmOption, stored);
    memcpy(g.abPrintValid, L.ps.rcMarginMm, sizeof L.ps.rcMarginMm);
    g.bPrntAbmChanged = 1;
}

void SaveLedgerSettings()
{
    LEDGER_STATE &L = Ledger();
    SetTheLedger(nullptr);
    if (g.bViewer) return;
    KeepLedgerSettingsForExit();
    SetProfileStruct(L"PrntAbm", L"Option", g.abPrntAbmOption, kPrntAbmOptionBytes, g.szBksProf);
    SetProfileStruct(L"print", L"valid", L.ps.rcMarginMm, sizeof L.ps.rcMarginMm, g.szBksProf);
    // Stored: the program's exit has nothing more to write (nor, after a change of bookshelf,
    // this bookshelf's settings to put into another's profile).
    g.bPrntAbmChanged = 0;
    if (L.szPhotoInfIni[0]) {
        SetProfileString(L"台帳印刷", L"HEADERL", L.pc.szHeaderL, L.szPhotoInfIni);
        SetProfileString(L"台帳印刷", L"HEADER", L.pc.szHeaderC, L.szPhotoInfIni);
        SetProfileString(L"台帳印刷", L"HEADERR", L.pc.szHeaderR, L.szPhotoInfIni);
        SetProfileString(L"台帳印刷", L"PAGENOPREFIX", L.pc.szPageNoPrefix, L.szPhotoInfIni);
    }
    g.bPrntAbmLoaded = 1;
}

namespace {
int s_lastRangeFrom = -1;  // the range start at the last count (-1: no page range)
}

void UpdatePrintPageCount(HWND dlg)
{
    // Each change of the settings while the dialog is open is what the exit would store.
    if (g.bPrntAbmChanged == 1) KeepLedgerSettingsForExit();
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    ABM_WND *a = L.abm_w;
    if (!a || !a->lpFrame) return;
    int frames = 0;
    const bool sel = HasAbmMultiSelection(a) != 0;
    if (sel) {
        for (int n = 0; n < a->nSelFrame + 1; ++n)
            if (o.bPrintRefDrawing || !IsFrameSankouzu(a, GetAbmSelectedFrame(a, n))) ++frames;
    } else if (o.bPrintEmpty) {
        int last = -1;
        for (int k = 0; k < a->nNum; ++k)
            if (HasFrameImage(a, k)) last = k;
        for (int k = 0; k <= last; ++k)
            if (o.bPrintRefDrawing || !IsFrameSankouzu(a, k)) ++frames;
    } else {
        for (int k = 0; k < a->nNum; ++k)
            if (HasFrameImage(a, k) && (o.bPrintRefDrawing || !IsFrameSankouzu(a, k))) ++frames;
    }
    const bool layout = pc.bLayoutPrint || sel;
    if (layout) {
        const int per = o.nCols * o.nRows;
        pc.nPagesToPrint = per > 0 ? (frames + per - 1) / per : 0;
    } else if (o.bPrintRefDrawing || pc.nPageCount == 0) {
        pc.nPagesToPrint = a->nNum > 0 ? a->lpFrame[a->nNum - 1].nPage + 2 : 0;
    } else {
        pc.nPagesToPrint = pc.nPageCount;
    }
    const bool spread = !layout && !pc.bPagePrint;
    int total = pc.nPagesToPrint;
    if (o.bPrintRefDrawing) {
        // Until a renderer has counted the album's pages the total is not known yet.
        if (!layout && pc.nPagesToPrint > pc.nPageCount) pc.nPagesToPrint = pc.nPageCount;
        total = pc.nPagesToPrint;
        if (pc.nRangeFrom == 0 && pc.nRangeTo == 0) {
            pc.nRangeFrom = 1;
            pc.nRangeTo = pc.nPagesToPrint;
        }
        if (o.nPrintRange == 2) {
            const int last = std::max(1, pc.nPagesToPrint);
            pc.nRangeTo = std::clamp(pc.nRangeTo, 1, last);
            pc.nRangeFrom = std::clamp(pc.nRangeFrom, 1, pc.nRangeTo);
            if (dlg && GetDlgItem(dlg, 13067) && GetDlgItem(dlg, 13068)) {
                SetDlgItemInt(dlg, 13067, UINT(pc.nRangeFrom), FALSE);
                SetDlgItemInt(dlg, 13068, UINT(pc.nRangeTo), FALSE);
            }
        }
        if (o.nPrintRange == 2 && pc.nRangeFrom != s_lastRangeFrom && pc.nRangeFrom > 0) pc.nCurPage = pc.nRangeFrom;
        s_lastRangeFrom = o.nPrintRange == 2 ? pc.nRangeFrom : -1;
        if (pc.nPagesToPrint > 0 && pc.nCurPage > pc.nPagesToPrint) pc.nCurPage = 1;
        if (pc.nRangeTo > pc.nPagesToPrint) pc.nRangeTo = pc.nPagesToPrint;
        if (pc.nRangeFrom > pc.nRangeTo) pc.nRangeFrom = pc.nRangeTo;
    } else {
        // The range counted without reference drawings lives apart, within the page total.
        if (pc.nRangeFrom == 0 && pc.nRangeTo == 0) {
            pc.nRangeFrom = 1;
            pc.nRangeTo = pc.nPagesToPrint;
        }
        if (pc.nRangeTo > pc.nPagesToPrint) pc.nRangeTo = pc.nPagesToPrint;
        if (pc.nRangeFrom > pc.nRangeTo) pc.nRangeFrom = pc.nRangeTo;
        if (pc.nRangeFromNoRef > 0 || pc.nRangeToNoRef > 0) {
            const int last = std::max(1, total);
            pc.nRangeFromNoRef = std::clamp(pc.nRangeFromNoRef, 1, last);
            pc.nRangeToNoRef = std::clamp(pc.nRangeToNoRef, pc.nRangeFromNoRef, last);
        }
        if (pc.nPagesToPrint > 0 && pc.nCurPage > pc.nPagesToPrint) pc.nCurPage = 1;
    }
    if (!dlg) return;
    wchar_t pages[64];
    if (pc.nCurPage == 0) {
        SetPreviewCaption(dlg, L"表紙");
    } else {
        const int shown = spread ? (pc.nCurPage % 2 ? pc.nCurPage : pc.nCurPage - 1) : pc.nCurPage;
        if (o.bPrintRefDrawing && total == 0) swprintf(pages, 64, L"%d / 計算中 ページ", shown);
        else if (spread && o.bPrintRefDrawing) swprintf(pages, 64, L"%d-%d / %d ページ", shown, shown + 1, total);
        else swprintf(pages, 64, L"%d / %d ページ", shown, total);
        SetPreviewCaption(dlg, pages);
    }
    if (HWND tb = GetDlgItem(dlg, 31393)) {
        SendMessageW(tb, TB_ENABLEBUTTON, WPARAM(L.nPrevPageCmd), pc.nCurPage > 0);
        const int at = pc.nCurPage + (pc.nRendererKind == 3 ? 1 : 0);
        SendMessageW(tb, TB_ENABLEBUTTON, WPARAM(L.nNextPageCmd), at < pc.nPagesToPrint);
    }
}

void ResetPrintPageCountRange() { s_lastRangeFrom = -1; }

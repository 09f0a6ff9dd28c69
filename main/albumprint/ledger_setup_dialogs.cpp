// The three print settings dialogs of the photo ledger. Each writes into the settings as the
// user works and puts everything back on cancel.
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include <algorithm>
#include <commctrl.h>
#include <cwchar>
#include <initializer_list>

namespace {

// What a dialog puts back on cancel.
struct Saved {
    PRNTABM_OPTION pao;
    int bCoverTarget, bCoverImage, nDuplexTarget;
    double margins[4];
    bool confirmed;
    bool filling;
    int openFrom;
    int ruledShown;
};
Saved s_saved;

bool LayoutOn()
{
    const LEDGER_STATE &L = Ledger();
    return L.pc.bLayoutPrint || (L.abm_w && HasAbmMultiSelection(L.abm_w));
}

void Check(HWND dlg, int id, int on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
int Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Enable(HWND dlg, int id, bool on) { EnableWindow(GetDlgItem(dlg, id), on); }
int Int(HWND dlg, int id) { return int(GetDlgItemInt(dlg, id, nullptr, TRUE)); }
void SetRange(HWND dlg, int updown, int lo, int hi) { SendDlgItemMessageW(dlg, updown, UDM_SETRANGE32, WPARAM(lo), LPARAM(hi)); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A numeric edit that takes the focus offers its whole text for typing over, with the input
// method off.
bool NumberFocus(HWND dlg, int id, int code, std::initializer_list<int> numeric)
{
    if (code != EN_SETFOCUS) return false;
    for (int n : numeric)
        if (n == id) {
            HWND edit = GetDlgItem(dlg, id);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SetImeOpenStatus(edit, 0);
            return true;
        }
    return false;
}

// --- PRNTABMSETUPDIALOG1 "印刷設定" ---

constexpr int kPosButtons[5][2] = {{13060, 0}, {13062, 1}, {13061, 4}, {13073, 6}, {13063, 5}};

int EditAtPageNo(int pos)
{
    switch (pos) {
    case 0: return 13761;
    case 1: return 13762;
    case 4: return 13763;
    case 5: return 13764;
    case 6: return 13754;
    }
    return 0;
}

void UpdateTextEdits(HWND dlg)
{
    const PRNTABM_OPTION &o = Ledger().pao;
    for (int id : {13761, 11880, 13762, 13763, 13764}) Enable(dlg, id, true);
    Enable(dlg, 13754, false);
    if (o.bPageNo) Enable(dlg, EditAtPageNo(o.nPageNoPos), false);
    Enable(dlg, 13080, Checked(dlg, 13069) || Checked(dlg, 13760));
    if (!Checked(dlg, 13069) && !Checked(dlg, 13760)) Check(dlg, 13080, 0);
}

void ReadTexts1(HWND dlg)
{
    PRINT_CONTEXT &pc = Ledger().pc;
    GetDlgItemTextW(dlg, 13761, pc.szHeaderL, 128);
    GetDlgItemTextW(dlg, 11880, pc.szHeaderC, 128);
    GetDlgItemTextW(dlg, 13762, pc.szHeaderR, 128);
    GetDlgItemTextW(dlg, 13763, pc.szFooterL, 256);
    GetDlgItemTextW(dlg, 13764, pc.szFooterR, 256);
    GetDlgItemTextW(dlg, 13767, pc.szPageNoPrefix, 16);
}

// The margins as the edits show them, in whole millimetres: left, top, and the right and
// bottom edges from the paper's.
void ReadMargins1(HWND dlg)
{
    LEDGER_STATE &L = Ledger();
    const int l = Int(dlg, 12230), t = Int(dlg, 12232), r = Int(dlg, 12231), b = Int(dlg, 12233);
    double *m = L.ps.rcMarginMm;
    m[0] = l;
    m[1] = t;
    m[2] = L.ps.rcPaperMm[2] - r;
    m[3] = L.ps.rcPaperMm[3] - b;
}

LRESULT Dlg1Init(HWND dlg, UINT, WPARAM, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    s_saved.filling = true;
    GetLocalTime(&pc.tmPrint);
    s_saved.pao = o;
    s_saved.bCoverTarget = pc.bCoverTarget;
    memcpy(s_saved.margins, L.ps.rcMarginMm, sizeof s_saved.margins);
    wchar_t t[600];
    GetPrinterLabel(t, 600);
    SetDlgItemTextW(dlg, 10113, t);
    HDC pdc = L.ps.hPrinterDC;
    const double dx = L.ps.dDotsPerMmX > 0 ? L.ps.dDotsPerMmX : 1, dy = L.ps.dDotsPerMmY > 0 ? L.ps.dDotsPerMmY : 1;
    SetDlgItemInt(dlg, 10101, UINT(pdc ? Round09(GetDeviceCaps(pdc, PHYSICALWIDTH) / dx) : 0), FALSE);
    SetDlgItemInt(dlg, 10102, UINT(pdc ? Round09(GetDeviceCaps(pdc, PHYSICALHEIGHT) / dy) : 0), FALSE);
    Check(dlg, 13760, o.bFrameLines);
    s_saved.ruledShown = o.bRuledLines && (o.bPrintText || !pc.bLayoutPrint);
    Check(dlg, 13069, s_saved.ruledShown);
    Enable(dlg, 13069, !(pc.bLayoutPrint && !o.bPrintText));
    Check(dlg, 13080, o.bLinesOnEmpty);
    Check(dlg, 13077, o.bExifDate);
    const double *m = L.ps.rcMarginMm;
    SetDlgItemInt(dlg, 12230, UINT(int(m[0])), FALSE);
    SetDlgItemInt(dlg, 12232, UINT(int(m[1])), FALSE);
    SetDlgItemInt(dlg, 12231, UINT(int(L.ps.rcPaperMm[2] - m[2])), FALSE);
    SetDlgItemInt(dlg, 12233, UINT(int(L.ps.rcPaperMm[3] - m[3])), FALSE);
    ReadMargins1(dlg);
    Check(dlg, 31395, o.bDuplexMargin);
    Check(dlg, 13070, o.bPageNo);
    SetDlgItemInt(dlg, 13074, UINT(pc.nStartPageNo), TRUE);
    SetRange(dlg, 13072, 1, 100);
    SetRange(dlg, 13756, 1, 100);
    SetRange(dlg, 13755, 1, 100);
    SetDlgItemInt(dlg, 13078, UINT(o.nPageNoSize), FALSE);
    SendDlgItemMessageW(dlg, 13767, EM_LIMITTEXT, 15, 0);
    SetDlgItemTextW(dlg, 13767, pc.szPageNoPrefix);
    o.bFooter = 1;
    lstrcpynW(pc.szFooterC, g.szTitle, 256);
    o.nFooterSize = 50;
    if (o.nPageNoPos == 6) o.nPageNoPos = 5;
    pc.nDuplexTarget = 0;
    for (auto &b : kPosButtons) Check(dlg, b[0], o.nPageNoPos == b[1]);
    Enable(dlg, 13073, false);
    if (pc.nRendererKind == 3) {
        // After a spread print only top and bottom are offered.
        SetDlgItemTextW(dlg, 13060, L"上");
        SetDlgItemTextW(dlg, 13061, L"下");
        ShowWindow(GetDlgItem(dlg, 13765), SW_SHOW);
        for (int id : {13762, 13764, 13073, 13063, 13062}) ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
        Check(dlg, 13060, o.nPageNoPos < 3);
        Check(dlg, 13061, o.nPageNoPos >= 3);
    }
    Check(dlg, 13753, o.bHeader);
    SendDlgItemMessageW(dlg, 11880, EM_LIMITTEXT, 127, 0);
    SetDlgItemTextW(dlg, 13761, pc.szHeaderL);
    SetDlgItemTextW(dlg, 11880, pc.szHeaderC);
    SetDlgItemTextW(dlg, 13762, pc.szHeaderR);
    SetDlgItemInt(dlg, 13757, UINT(o.nHeaderSize), FALSE);
    Check(dlg, 13751, 1);
    Enable(dlg, 13751, false);
    for (int id : {13763, 13754, 13764}) SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, 255, 0);
    SetDlgItemTextW(dlg, 13763, pc.szFooterL);
    SetDlgItemTextW(dlg, 13754, pc.szFooterC);
    SetDlgItemTextW(dlg, 13764, pc.szFooterR);
    SetDlgItemInt(dlg, 13758, 50, FALSE);
    Enable(dlg, 13758, false);
    Enable(dlg, 13755, false);
    UpdateTextEdits(dlg);
    CenterWindow(dlg);
    s_saved.filling = false;
    return TRUE;
}

LRESULT Dlg1Command(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    const int id = LOWORD(wp), code = HIWORD(wp);
    if (s_saved.filling) return FALSE;
    if (NumberFocus(dlg, id, code, {12230, 12231, 12232, 12233, 13074, 13078, 13757})) return TRUE;
    switch (id) {
    case 13760: o.bFrameLines = Checked(dlg, id); UpdateTextEdits(dlg); break;
    case 13069: UpdateTextEdits(dlg); break;
    case 13080: o.bLinesOnEmpty = Checked(dlg, id); break;
    case 13077: o.bExifDate = Checked(dlg, id); break;
    case 31395: o.bDuplexMargin = Checked(dlg, id); break;
    case 13070: o.bPageNo = Checked(dlg, id); UpdateTextEdits(dlg); UpdatePrintBands(); break;
    case 13753: o.bHeader = Checked(dlg, id); UpdatePrintBands(); break;
    case 13074: if (code == EN_CHANGE) L.pc.nStartPageNo = Int(dlg, id); break;
    case 13078:
    case 13757:
        if (code == EN_KILLFOCUS || code == EN_CHANGE) {
            const int v = Int(dlg, id), c = v > 100 ? 100 : v < 1 ? 1 : v;
            if (code == EN_KILLFOCUS && c != v) SetDlgItemInt(dlg, id, UINT(c), FALSE);
            (id == 13078 ? o.nPageNoSize : o.nHeaderSize) = c;
            UpdatePrintBands();
        }
        break;
    case 13761: case 11880: case 13762: case 13763: case 13764: case 13767:
        if (code == EN_CHANGE) {
            ReadTexts1(dlg);
            UpdatePrintBands();
        }
        break;
    case IDOK: {
        L.pc.nPreviewZoom = 100;
        ReadTexts1(dlg);
        UpdatePrintBands();
        for (auto &b : kPosButtons)
            if (Checked(dlg, b[0])) o.nPageNoPos = b[1];
        if (L.pc.nRendererKind == 3) o.nPageNoPos = Checked(dlg, 13060) ? 0 : 4;
        ReadMargins1(dlg);
        if (Checked(dlg, 13069) != s_saved.ruledShown) o.bRuledLines = Checked(dlg, 13069);
        if (L.hwndDialog) RecreatePrinterDC(L.hwndDialog, &LedgerPrintDlg());
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        L.pao = s_saved.pao;
        L.pc.bCoverTarget = s_saved.bCoverTarget;
        memcpy(L.ps.rcMarginMm, s_saved.margins, sizeof s_saved.margins);
        UpdatePrintBands();
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    default:
        for (auto &b : kPosButtons)
            if (id == b[0] && Checked(dlg, id)) {
                o.nPageNoPos = L.pc.nRendererKind == 3 ? (id == 13060 ? 0 : 4) : b[1];
                UpdateTextEdits(dlg);
                UpdatePrintBands();
            }
        return FALSE;
    }
    return TRUE;
}

LRESULT DlgMove(HWND dlg, UINT, WPARAM, LPARAM)
{
    if (HWND owner = GetWindow(dlg, GW_OWNER)) InvalidateRect(owner, nullptr, FALSE);
    return FALSE;
}

LRESULT DlgClose(HWND dlg, UINT, WPARAM, LPARAM)
{
    SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

constexpr MSG_HANDLER kDlg1Table[] = {
    {WM_INITDIALOG, Dlg1Init}, {WM_COMMAND, Dlg1Command}, {WM_MOVE, DlgMove}, {WM_CLOSE, DlgClose}, {0, nullptr},
};

INT_PTR CALLBACK PrntAbmSetupDialog1Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    return WalkMsgTable(kDlg1Table, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

// --- PRNTABMSETUPDIALOG2 "レイアウト設定" ---

constexpr int kRatioButtons[4] = {31386, 31387, 31388, 31389};

void EnableLayout2(HWND dlg)
{
    const bool layout = LayoutOn(), text = Checked(dlg, 11871) != 0;
    for (int id : {10350, 10351, 10340, 10341}) Enable(dlg, id, layout);
    Enable(dlg, 11872, layout && text);
    Enable(dlg, 11873, layout && text);
    Enable(dlg, 32901, layout);
    for (int id : kRatioButtons) Enable(dlg, id, layout && text);
}

LRESULT Dlg2Init(HWND dlg, UINT, WPARAM, LPARAM)
{
    PRNTABM_OPTION &o = Ledger().pao;
    s_saved.filling = true;
    s_saved.pao = o;
    SetRange(dlg, 10351, 1, 16);
    SetRange(dlg, 10341, 1, 16);
    SetRange(dlg, 11873, 1, 49);
    SetDlgItemInt(dlg, 10350, UINT(o.nRows), FALSE);
    SetDlgItemInt(dlg, 10340, UINT(o.nCols), FALSE);
    SetDlgItemInt(dlg, 11872, UINT(o.nTextLines), FALSE);
    if (Ledger().abm_w && HasAbmMultiSelection(Ledger().abm_w)) o.bPrintEmpty = 0;
    if (!LayoutOn()) o.bPrintEmpty = 1;
    Check(dlg, 31380, o.bPrintEmpty);
    Check(dlg, 32901, o.bPrintRefDrawing);
    Check(dlg, 11871, o.bPrintText);
    const int ratio = o.nHiritu == 1 ? 0 : o.nHiritu == 3 ? 2 : o.nHiritu == 4 ? 3 : 1;
    for (int i = 0; i < 4; ++i) Check(dlg, kRatioButtons[i], i == ratio);
    EnableLayout2(dlg);
    CenterWindow(dlg);
    s_saved.filling = false;
    return TRUE;
}

LRESULT Dlg2Command(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    const int id = LOWORD(wp), code = HIWORD(wp);
    if (s_saved.filling) return FALSE;
    if (NumberFocus(dlg, id, code, {10350, 10340, 11872})) return TRUE;
    auto clampEdit = [&](int edit, int hi, int32_t &field) {
        const int v = Int(dlg, edit), c = Clamp(v, 1, hi);
        if (c != v) SetDlgItemInt(dlg, edit, UINT(c), FALSE);
        field = c;
    };
    switch (id) {
    case 10350: if (code == EN_CHANGE) clampEdit(10350, 16, o.nRows); break;
    case 10340: if (code == EN_CHANGE) clampEdit(10340, 16, o.nCols); break;
    case 11872: if (code == EN_CHANGE) clampEdit(11872, 49, o.nTextLines); break;
    case 31380: o.bPrintEmpty = Checked(dlg, id); break;
    case 32901: o.bPrintRefDrawing = Checked(dlg, id); break;
    case 11871: o.bPrintText = Checked(dlg, id); EnableLayout2(dlg); break;
    case 31386: case 31387: case 31388: case 31389:
        if (Checked(dlg, id)) o.nHiritu = id - 31386 + 1;
        break;
    case IDOK:
        L.pc.nPreviewZoom = 100;
        if (L.hwndDialog) {
            SetDlgItemInt(L.hwndDialog, 10340, UINT(o.nCols), FALSE);
            SetDlgItemInt(L.hwndDialog, 10350, UINT(o.nRows), FALSE);
            SetDlgItemInt(L.hwndDialog, 11872, UINT(o.nTextLines), FALSE);
        }
        UpdatePrintPageCount(L.hwndDialog);
        if (L.hwndDialog) RecreatePrinterDC(L.hwndDialog, &LedgerPrintDlg());
        EndDialog(dlg, IDOK);
        return TRUE;
    case IDCANCEL:
        L.pao = s_saved.pao;
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
    return TRUE;
}

constexpr MSG_HANDLER kDlg2Table[] = {
    {WM_INITDIALOG, Dlg2Init}, {WM_COMMAND, Dlg2Command}, {WM_MOVE, DlgMove}, {WM_CLOSE, DlgClose}, {0, nullptr},
};

INT_PTR CALLBACK PrntAbmSetupDialog2Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    return WalkMsgTable(kDlg2Table, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

// --- PRNTABMSETUPDIALOG3 "印刷" ---

void EnableRange3(HWND dlg)
{
    const PRNTABM_OPTION &o = Ledger().pao;
    const bool range = Checked(dlg, 13066) != 0, thisPage = Checked(dlg, 13065) != 0;
    Enable(dlg, 13067, range);
    Enable(dlg, 13068, range);
    Enable(dlg, 31547, range && o.bPageNo);
    for (int id : {31397, 31398, 31399}) Enable(dlg, id, !thisPage && o.bDuplexMargin);
    const bool cover = !thisPage && !Checked(dlg, 31398);
    Enable(dlg, 13579, cover);
    Enable(dlg, 13768, cover && Checked(dlg, 13579));
}

LRESULT Dlg3Init(HWND dlg, UINT, WPARAM, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    PRINT_CONTEXT &pc = L.pc;
    s_saved.filling = true;
    s_saved.confirmed = false;
    ResetPrintPageCountRange();
    s_saved.pao = L.pao;
    s_saved.bCoverTarget = pc.bCoverTarget;
    s_saved.bCoverImage = pc.bCoverImage;
    s_saved.nDuplexTarget = pc.nDuplexTarget;
    pc.nRangeFrom = 1;
    pc.nDuplexTarget = 0;
    wchar_t t[600];
    GetPrinterLabel(t, 600);
    SetDlgItemTextW(dlg, 10113, t);
    SetDlgItemTextW(dlg, 12240, L.ps.szPaperLabel);
    for (int i = 0; i < 3; ++i) Check(dlg, 13064 + i, L.pao.nPrintRange == i);
    UpdatePrintPageCount(nullptr);
    SetDlgItemInt(dlg, 13067, 1, FALSE);
    SetDlgItemInt(dlg, 13068, UINT(pc.nPagesToPrint), FALSE);
    s_saved.openFrom = 1;
    pc.nRangeFrom = 1;
    pc.nRangeTo = pc.nPagesToPrint;
    Check(dlg, 13579, pc.bCoverTarget);
    Check(dlg, 13768, pc.bCoverImage);
    Check(dlg, 31514, g.set.bSpool);
    Check(dlg, 31397, 1);
    EnableRange3(dlg);
    CenterWindow(dlg);
    s_saved.filling = false;
    return TRUE;
}

LRESULT Dlg3Command(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    PRINT_CONTEXT &pc = L.pc;
    const int id = LOWORD(wp), code = HIWORD(wp);
    if (s_saved.filling) return FALSE;
    if (NumberFocus(dlg, id, code, {13067, 13068})) return TRUE;
    switch (id) {
    case 13064: case 13065: case 13066:
        if (Checked(dlg, id)) {
            L.pao.nPrintRange = id - 13064;
            if (id != 13066) pc.nRangeFrom = 0;
            if (id == 13065) {
                Check(dlg, 31397, 1);
                Check(dlg, 31398, 0);
                Check(dlg, 31399, 0);
                pc.nDuplexTarget = 0;
            }
        }
        EnableRange3(dlg);
        break;
    case 13579: pc.bCoverTarget = Checked(dlg, id); EnableRange3(dlg); break;
    case 31397: case 31398: case 31399:
        if (Checked(dlg, id)) pc.nDuplexTarget = id - 31397;
        EnableRange3(dlg);
        break;
    case 13067: case 13068:
        if (code == EN_CHANGE) {
            // While typing: a start before the opening start, or an end past the last page,
            // is put back within them.
            const int v = Int(dlg, id);
            const int c = id == 13067 ? std::max(v, s_saved.openFrom) : std::min(v, pc.nPagesToPrint);
            if (c != v && GetWindowTextLengthW(GetDlgItem(dlg, id)) > 0) {
                s_saved.filling = true;
                SetDlgItemInt(dlg, id, UINT(c), FALSE);
                SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, -1);
                s_saved.filling = false;
            }
        } else if (code == EN_KILLFOCUS) {
            int from = Int(dlg, 13067), to = Int(dlg, 13068);
            if (to > pc.nPagesToPrint) to = pc.nPagesToPrint;
            if (to < from) to = from;
            if (from < s_saved.openFrom) from = s_saved.openFrom;
            if (from > to) from = to;
            SetDlgItemInt(dlg, 13067, UINT(from), FALSE);
            SetDlgItemInt(dlg, 13068, UINT(to), FALSE);
        }
        break;
    case IDOK:
        s_saved.confirmed = true;
        GetLocalTime(&pc.tmPrint);
        g.set.bSpool = Checked(dlg, 31514);
        pc.bCoverImage = Checked(dlg, 13768);
        if (L.pao.nPrintRange == 2) {
            pc.nRangeFrom = Int(dlg, 13067);
            pc.nRangeTo = Int(dlg, 13068);
            pc.nRangeFromNoRef = pc.nRangeFrom;
            pc.nRangeToNoRef = pc.nRangeTo;
            if (L.hwndDialog) {
                SetDlgItemInt(L.hwndDialog, 13067, UINT(pc.nRangeFrom), FALSE);
                SetDlgItemInt(L.hwndDialog, 13068, UINT(pc.nRangeTo), FALSE);
            }
            if (Checked(dlg, 31547)) pc.nStartPageNo = pc.nStartPageNo - pc.nRangeFrom + 1;
        }
        UpdatePrintPageCount(L.hwndDialog);
        EndDialog(dlg, IDOK);
        return TRUE;
    case IDCANCEL:
        L.pao = s_saved.pao;
        pc.bCoverTarget = s_saved.bCoverTarget;
        pc.bCoverImage = s_saved.bCoverImage;
        pc.nDuplexTarget = s_saved.nDuplexTarget;
        s_saved.confirmed = false;
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
    return TRUE;
}

constexpr MSG_HANDLER kDlg3Table[] = {
    {WM_INITDIALOG, Dlg3Init}, {WM_COMMAND, Dlg3Command}, {WM_MOVE, DlgMove}, {WM_CLOSE, DlgClose}, {0, nullptr},
};

INT_PTR CALLBACK PrntAbmSetupDialog3Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    return WalkMsgTable(kDlg3Table, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

} // namespace

INT_PTR RunPrntAbmSetupDialog1(HWND owner)
{
    return DialogBoxParamW(g.hInst, L"PRNTABMSETUPDIALOG1", owner, PrntAbmSetupDialog1Proc, 0);
}

INT_PTR RunPrntAbmSetupDialog2(HWND owner)
{
    return DialogBoxParamW(g.hInst, L"PRNTABMSETUPDIALOG2", owner, PrntAbmSetupDialog2Proc, 0);
}

int RunPrntAbmSetupDialog3(HWND owner)
{
    DialogBoxParamW(g.hInst, L"PRNTABMSETUPDIALOG3", owner, PrntAbmSetupDialog3Proc, 0);
    return s_saved.confirmed ? 1 : 0;
}

// The photo-ledger command and its print preview dialog PRNTABMSETUPDIALOG0.
#include "main/albumprint/ledger_print.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/storage/album_empty.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_selection.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <commctrl.h>
#include <commdlg.h>
#include <climits>
#include <cwchar>

namespace {

constexpr int kToolbarId = 31393;
constexpr int kCmdPrint = 13076, kCmdPagePrint = 31541, kCmdSpreadPrint = 31542, kCmdLayoutPrint = 31540;
constexpr int kCmdSettings = 31543, kCmdLayoutSettings = 31544, kCmdPrinter = 10100;
constexpr int kCmdZoomIn = 31545, kCmdZoomOut = 31546, kCmdPrintAfterClose = 13079;
constexpr int kCtlLabel = 10113, kCtlPreview = 10890;
// The texts of the previous-page and next-page buttons ("前ページ", "次ページ").
constexpr UINT kCmdPrevPageText = 11886, kCmdNextPageText = 11887;

// When set, these two take precedence over the ledger state in GetLedgerPrintingAlbum and
// PhotoLedgerDialogState; null restores the normal answer.
ABM_WND *s_testAlbum;
HWND s_testDialog;

int IsLedgerDialogShown() { return PhotoLedgerDialogState(nullptr); }

// Everything that belongs to one opening of the dialog. Dlg0InitDialog starts it afresh, and
// Dlg0Destroy frees the image lists, font, tip and cached bitmap before clearing it.
struct PreviewState {
    HWND toolbar = nullptr, list = nullptr, listTip = nullptr;
    HIMAGELIST images = nullptr, hotImages = nullptr;
    HFONT listFont = nullptr;
    RECT area{};      // the preview area (client coordinates)
    RECT page{};      // the preview page at 100 %
    // The whole page drawn at the current zoom. Null means that the next paint has to run the
    // renderer again.
    HBITMAP cached = nullptr;
    int cachedW = 0, cachedH = 0;
    int scrollX = 0, scrollY = 0;
    // While printing is set, Dlg0Paint draws no new preview; while filling is set,
    // HiddenSettingsCommand ignores the notifications that the program's own writes to the
    // controls cause.
    bool printing = false, filling = false;
    bool closeAfterPrint = false;
    bool zoomedWhenLeft = false;  // maximised when the program lost activation
    bool noPrinter = false;       // the printer could not be opened: nothing is stored at the end
    // Dragging the zoomed view: where the press was and the scroll position then.
    bool dragging = false;
    POINT dragFrom{};
    int dragScrollX = 0, dragScrollY = 0;
};
PreviewState s_pv;

constexpr int kHScroll = 12234, kVScroll = 12235, kScrollThick = 15;

// Where the page is shown: at 100 % the page rectangle; zoomed, the zoomed page's width
// centred in the client area when it fits with 100 pixels to spare, else from the preview
// area's left edge to 30 pixels short of the client's right edge, and down to 60 pixels above
// the client's bottom or to the page's end, whichever comes first.
RECT PreviewView(HWND dlg)
{
    const int zoom = Ledger().pc.nPreviewZoom;
    if (zoom <= 100) return s_pv.page;
    RECT client;
    GetClientRect(dlg, &client);
    // A page 600 wide at 200 % becomes 1200. In a client 1000 wide it does not fit with the 100
    // spare pixels, so the view runs from the preview area's left edge to 970.
    const int pw = (s_pv.page.right - s_pv.page.left) * zoom / 100, ph = (s_pv.page.bottom - s_pv.page.top) * zoom / 100;
    RECT v;
    if (pw + 100 <= client.right) {
        v.left = (client.right - pw) / 2;
        v.right = v.left + pw;
    } else {
        v.left = s_pv.area.left;
        // The view stays at least one pixel wide, and below one pixel high, even in a very small
        // window.
        v.right = std::max(int(v.left) + 1, int(client.right - 30));
    }
    v.top = s_pv.page.top;
    v.bottom = std::max(int(v.top) + 1, std::min(int(client.bottom - 60), int(v.top + ph)));
    return v;
}

// Keeps the scroll position on the zoomed page and puts the scroll bars under and right of the
// view, set to the page and the view.
void PlaceScrollBars(HWND dlg)
{
    const int zoom = Ledger().pc.nPreviewZoom;
    HWND hs = GetDlgItem(dlg, kHScroll), vs = GetDlgItem(dlg, kVScroll);
    if (zoom <= 100) {
        // At 100 % the whole page is visible, so an old scroll position must not survive into the
        // next paint.
        s_pv.scrollX = s_pv.scrollY = 0;
        ShowWindow(hs, SW_HIDE);
        ShowWindow(vs, SW_HIDE);
        return;
    }
    const RECT v = PreviewView(dlg);
    const int vw = v.right - v.left, vh = v.bottom - v.top;
    const int pw = (s_pv.page.right - s_pv.page.left) * zoom / 100, ph = (s_pv.page.bottom - s_pv.page.top) * zoom / 100;
    // The view may not pass the page's end: a page of 1200 in a view of 960 scrolls to 240 at
    // most. Where the page is no larger than the view, the position is 0. Callers rely on this and
    // may set values out of range.
    s_pv.scrollX = std::max(0, std::min(s_pv.scrollX, pw - vw));
    s_pv.scrollY = std::max(0, std::min(s_pv.scrollY, ph - vh));
    MoveWindow(hs, v.left, v.bottom, vw, kScrollThick, TRUE);
    MoveWindow(vs, v.right, v.top, kScrollThick, vh, TRUE);
    // A range ending at pw - 1 with a page size of vw lets the thumb reach pw - vw, the same limit
    // as above: 1199 - 960 + 1 = 240.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, pw - 1, UINT(vw), s_pv.scrollX, 0};
    SetScrollInfo(hs, SB_CTL, &si, TRUE);
    si = SCROLLINFO{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, ph - 1, UINT(vh), s_pv.scrollY, 0};
    SetScrollInfo(vs, SB_CTL, &si, TRUE);
    ShowWindow(hs, SW_SHOW);
    ShowWindow(vs, SW_SHOW);
}

void DropCache()
{
    if (s_pv.cached) DeleteObject(s_pv.cached);
    s_pv.cached = nullptr;
}

// For changes that alter the page's contents or size. Scrolling goes through ScrollTo instead,
// which keeps the drawn page.
void Repaint(HWND dlg)
{
    DropCache();
    InvalidateRect(dlg, nullptr, TRUE);
}

// A toolbar picture strip of the raw-data resources, scaled to twelve s-pixel squares.
HBITMAP LoadToolbarStrip(const wchar_t *name, int s)
{
    // The unscaled bitmap is deleted here; the caller owns and deletes the returned one. A missing
    // picture gives null, and the toolbar is then built without it.
    HBITMAP raw = GetBitmapFromRawDataRes(g.hInst, name);
    if (!raw) return nullptr;
    HBITMAP scaled = CropBitmap2(raw, SIZE{12 * s, s}, POINT{0, 0});
    DeleteObject(raw);
    return scaled;
}

// The order of the entries is a contract with TextListIndexOf and with the list's branch in
// Dlg0Command, which turn index into text type and back. With plan flag 4 the second entry is left
// out; in layout printing a "no text" entry comes last.
void FillTextList()
{
    SendMessageW(s_pv.list, CB_RESETCONTENT, 0, 0);
    const wchar_t *items[] = {L"文章(T)", L"工事写真情報(X)", L"ファイル名"};
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && g.bks.nPlanFlag == 4) continue;
        SendMessageW(s_pv.list, CB_ADDSTRING, 0, LPARAM(items[i]));
    }
    if (Ledger().pc.bLayoutPrint) SendMessageW(s_pv.list, CB_ADDSTRING, 0, LPARAM(L"テキスト印刷無し"));
}

// Normally types 1, 2, 3 are entries 0, 1, 2. With plan flag 4, where the second entry is missing,
// type 1 is entry 0 and type 3 is entry 1. Layout printing without text selects the last entry,
// wherever that falls.
int TextListIndexOf()
{
    const PRNTABM_OPTION &o = Ledger().pao;
    const int count = int(SendMessageW(s_pv.list, CB_GETCOUNT, 0, 0));
    if (Ledger().pc.bLayoutPrint && !o.bPrintText) return count - 1;
    if (g.bks.nPlanFlag == 4) return o.nTextType == 1 ? 0 : o.nTextType - 2;
    return o.nTextType - 1;
}

// Must follow each FillTextList, since resetting the list also loses its selection.
void SelectTextListItem() { SendMessageW(s_pv.list, CB_SETCURSEL, WPARAM(TextListIndexOf()), 0); }

HWND CreatePreviewToolbar(HWND dlg)
{
    const int dpi = g.nDpi > 0 ? g.nDpi : 96, s = 24 * dpi / 96;
    // The normal pictures and the hot ones (an 8-bit list); white is their transparent colour.
    s_pv.images = ImageList_Create(s, s, ILC_COLOR24 | ILC_MASK, 12, 0);
    s_pv.hotImages = ImageList_Create(s, s, ILC_COLOR8 | ILC_MASK, 12, 0);
    // ImageList_AddMasked copies the pixels, so the strip can be deleted straight away.
    if (HBITMAP strip = LoadToolbarStrip(L"TBBTNBMP24", s)) {
        ImageList_AddMasked(s_pv.images, strip, RGB(255, 255, 255));
        DeleteObject(strip);
    }
    if (HBITMAP hot = LoadToolbarStrip(L"TBBTNCMP24", s)) {
        ImageList_AddMasked(s_pv.hotImages, hot, RGB(255, 255, 255));
        DeleteObject(hot);
    }
    // The left arrow is always 11886 and the right one 11887; in an album that pages from right
    // to left their commands are exchanged (nPrevPageCmd, nNextPageCmd), and so are their tips.
    const int prev = kCmdPrevPageText, next = kCmdNextPageText;
    // The first value of each entry is the picture's index in the strip, so the order here and in
    // the strip must agree. The three print modes form a check group: pressing one releases the
    // others.
    TBBUTTON b[] = {
        {0, kCmdPrint, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {1, kCmdPagePrint, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
        {2, kCmdSpreadPrint, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
        {3, kCmdLayoutPrint, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
        {4, kCmdSettings, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {5, kCmdLayoutSettings, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {6, kCmdPrinter, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {7, prev, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {8, next, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {9, kCmdZoomIn, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {10, kCmdZoomOut, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {11, IDCANCEL, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    };
    HWND tb = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                              WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0, 0, dlg,
                              HMENU(INT_PTR(kToolbarId)), g.hInst, nullptr);
    // The structure size has to be told before buttons are added, because the control uses it to
    // know which layout of TBBUTTON it is given.
    SendMessageW(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(tb, TB_SETBITMAPSIZE, 0, MAKELPARAM(s, s));
    SendMessageW(tb, TB_SETIMAGELIST, 0, LPARAM(s_pv.images));
    SendMessageW(tb, TB_SETHOTIMAGELIST, 0, LPARAM(s_pv.hotImages));
    SendMessageW(tb, TB_ADDBUTTONSW, std::size(b), LPARAM(b));
    TBBUTTON sep{0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
    // Each position counts the separators already inserted, so the order of this list matters. The
    // result is print, then the three modes, then the three settings buttons, then the page
    // buttons, then zoom, then close, with a separator between groups and one in front.
    for (int at : {1, 5, 9, 12, 15, 0}) SendMessageW(tb, TB_INSERTBUTTONW, WPARAM(at), LPARAM(&sep));
    SendMessageW(tb, TB_AUTOSIZE, 0, 0);
    // The toolbar is drawn in the classic style where the system offers visual styles.
    if (HMODULE ux = LoadLibraryW(L"uxtheme.dll")) {
        using SetThemeFn = HRESULT(WINAPI *)(HWND, LPCWSTR, LPCWSTR);
        // The function is looked up at run time, so the program also starts where the library
        // lacks it. The blank names match no theme class, which leaves the toolbar unthemed.
        if (auto set = reinterpret_cast<SetThemeFn>(reinterpret_cast<void *>(GetProcAddress(ux, "SetWindowTheme"))))
            set(tb, L" ", L" ");
    }
    // The text kind list on the toolbar.
    s_pv.list = CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                12 * s + 137, 2 * dpi / 96, int(6.5 * s), 200, tb, HMENU(INT_PTR(1)), g.hInst, nullptr);
    // The list uses this font without taking it over, so the handle is kept in s_pv and deleted
    // when the dialog goes.
    s_pv.listFont = CreateFontW((24 - 8) * dpi / 96, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                                L"ＭＳ Ｐゴシック");
    SendMessageW(s_pv.list, WM_SETFONT, WPARAM(s_pv.listFont), TRUE);
    FillTextList();
    s_pv.listTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0, dlg, nullptr, g.hInst, nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // The tool is named by its window handle, and the tip subclasses the list to see the mouse
    // messages itself, so no relaying is needed.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = dlg;
    ti.uId = UINT_PTR(s_pv.list);
    ti.lpszText = const_cast<wchar_t *>(L"テキスト表示の内容");
    SendMessageW(s_pv.listTip, TTM_ADDTOOLW, 0, LPARAM(&ti));
    return tb;
}

// The settings held in the dialog's own hidden controls (of zero height, never seen), kept equal
// to the settings: the layout check box says whether layout printing is on, the margin edits
// hold the margins in whole millimetres and the range edits the range.
constexpr int kCtlLayoutOn = 31515;
constexpr int kMarginEdits[4] = {12230, 12232, 12231, 12233};  // left, top, right, bottom

void CheckHidden(HWND dlg, int id, int on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

// This asks the control, not pc.bLayoutPrint. The two agree after ShowHiddenSettings, so the mode
// commands can test the old mode here until they call it.
bool LayoutPrintingOn(HWND dlg) { return IsDlgButtonChecked(dlg, kCtlLayoutOn) == BST_CHECKED; }

// The margin edits: left and top, and the right and bottom edges from the paper's, in whole mm.
void ShowMarginEdits(HWND dlg)
{
    const PRINTER_STATE &ps = Ledger().ps;
    const double *m = ps.rcMarginMm;
    // Margins are distances from their own edge, while the edits hold positions from the left and
    // top. On paper 210 wide, left and right margins of 12.5 show as 12 and 197.
    const int v[4] = {int(m[0]), int(m[1]), int(ps.rcPaperMm[2] - m[2]), int(ps.rcPaperMm[3] - m[3])};
    for (int i = 0; i < 4; ++i) SetDlgItemInt(dlg, kMarginEdits[i], UINT(std::max(0, v[i])), FALSE);
}

// The margins taken back from the margin edits.
void ReadMarginEdits(HWND dlg)
{
    PRINTER_STATE &ps = Ledger().ps;
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = int(GetDlgItemInt(dlg, kMarginEdits[i], nullptr, FALSE));
    // Going through the edits brings the margins to whole-millimetre positions: the 12 and 197 of
    // a paper 210 wide come back as margins of 12 and 13, so a fraction on the right is rounded
    // up.
    ps.rcMarginMm[0] = v[0];
    ps.rcMarginMm[1] = v[1];
    ps.rcMarginMm[2] = ps.rcPaperMm[2] - v[2];
    ps.rcMarginMm[3] = ps.rcPaperMm[3] - v[3];
}

// Called after nearly every change made elsewhere, such as in the settings dialogs, so that later
// reads of the controls match the settings.
void ShowHiddenSettings(HWND dlg)
{
    // The old value is put back at the end instead of false, because Dlg0InitDialog calls this
    // with the flag already set and needs it to stay set.
    const bool was = s_pv.filling;
    s_pv.filling = true;
    const LEDGER_STATE &L = Ledger();
    const PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    CheckHidden(dlg, kCtlLayoutOn, pc.bLayoutPrint);
    SetDlgItemInt(dlg, 10350, UINT(o.nRows), FALSE);
    SetDlgItemInt(dlg, 10340, UINT(o.nCols), FALSE);
    SetDlgItemInt(dlg, 11872, UINT(o.nTextLines), FALSE);
    const struct { int id, on; } checks[] = {
        {31380, o.bPrintEmpty}, {32901, o.bPrintRefDrawing}, {11871, o.bPrintText}, {13069, o.bRuledLines},
        {13070, o.bPageNo},     {13753, o.bHeader},          {13751, o.bFooter},    {13077, o.bExifDate},
        {31395, o.bDuplexMargin}, {13579, pc.bCoverTarget},
    };
    for (const auto &c : checks) CheckHidden(dlg, c.id, c.on);
    // The stored ratio is 1 to 4 and the buttons are numbered from 0; a value outside that range
    // shows as the second button. HiddenSettingsCommand does the reverse with id - 31386 + 1.
    const int ratio = o.nHiritu == 1 ? 0 : o.nHiritu == 3 ? 2 : o.nHiritu == 4 ? 3 : 1;
    for (int i = 0; i < 4; ++i) CheckHidden(dlg, 31386 + i, i == ratio);
    // Pairs of control and stored position. The control ids do not follow the positions' order,
    // and a position without a pair here, such as 2, leaves all five unchecked.
    const int positions[5][2] = {{13060, 0}, {13062, 1}, {13061, 4}, {13073, 6}, {13063, 5}};
    for (const auto &p : positions) CheckHidden(dlg, p[0], o.nPageNoPos == p[1]);
    SetDlgItemTextW(dlg, 13761, pc.szHeaderL);
    SetDlgItemTextW(dlg, 11880, pc.szHeaderC);
    SetDlgItemTextW(dlg, 13762, pc.szHeaderR);
    SetDlgItemTextW(dlg, 13763, pc.szFooterL);
    SetDlgItemTextW(dlg, 13754, pc.szFooterC);
    SetDlgItemTextW(dlg, 13764, pc.szFooterR);
    for (int i = 0; i < 3; ++i) CheckHidden(dlg, 13064 + i, o.nPrintRange == i);
    // Written and read as signed, so a start number below zero survives the way through the edit.
    SetDlgItemInt(dlg, 13074, UINT(pc.nStartPageNo), TRUE);
    ShowMarginEdits(dlg);
    s_pv.filling = was;
}

// A command from one of the hidden settings controls, taken as the settings dialogs take the
// same command: the setting follows the control. Nothing is taken while the controls are being
// filled from the settings. The margin edits are read back where the margins are re-made, and
// the range edits hold what the page count wrote into them.
bool HiddenSettingsCommand(HWND dlg, int id, int code, HWND from)
{
    // The sender must be the control itself. A toolbar command carries another window in its
    // lParam, so one with an equal id would not be taken for a settings change.
    if (s_pv.filling || !from || from != GetDlgItem(dlg, id)) return false;
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    PRINT_CONTEXT &pc = L.pc;
    const int on = IsDlgButtonChecked(dlg, id) == BST_CHECKED;
    bool bands = false, count = false;
    // A layout edit holds 1 up to its maximum; a value outside is put right in the edit.
    auto clampEdit = [&](int hi, int32_t &field) {
        // An empty or unreadable edit reads as 0 and so becomes 1; with a maximum of 16, a typed
        // 20 becomes 16 in both the edit and the setting.
        const int v = int(GetDlgItemInt(dlg, id, nullptr, TRUE));
        const int c = v < 1 ? 1 : v > hi ? hi : v;
        if (c != v) {
            // Writing the edit sends EN_CHANGE at once, back into this function; the flag stops
            // that second pass.
            s_pv.filling = true;
            SetDlgItemInt(dlg, id, UINT(c), FALSE);
            s_pv.filling = false;
        }
        field = c;
        count = true;
    };
    auto text = [&](wchar_t *buf, int size) {
        GetDlgItemTextW(dlg, id, buf, size);
        bands = true;
    };
    switch (id) {
    // An edit also reports focus changes and the like, and those must not trigger a recount or a
    // repaint.
    case 10350: if (code != EN_CHANGE) return false; clampEdit(16, o.nRows); break;
    case 10340: if (code != EN_CHANGE) return false; clampEdit(16, o.nCols); break;
    case 11872: if (code != EN_CHANGE) return false; clampEdit(49, o.nTextLines); break;
    case 13074:
        if (code != EN_CHANGE) return false;
        pc.nStartPageNo = int(GetDlgItemInt(dlg, id, nullptr, TRUE));
        bands = true;
        break;
    case 13761: if (code != EN_CHANGE) return false; text(pc.szHeaderL, int(std::size(pc.szHeaderL))); break;
    case 11880: if (code != EN_CHANGE) return false; text(pc.szHeaderC, int(std::size(pc.szHeaderC))); break;
    case 13762: if (code != EN_CHANGE) return false; text(pc.szHeaderR, int(std::size(pc.szHeaderR))); break;
    case 13763: if (code != EN_CHANGE) return false; text(pc.szFooterL, int(std::size(pc.szFooterL))); break;
    case 13764: if (code != EN_CHANGE) return false; text(pc.szFooterR, int(std::size(pc.szFooterR))); break;
    case 31380: o.bPrintEmpty = on; count = true; break;
    case 32901: o.bPrintRefDrawing = on; count = true; break;
    // The list has a "no text" entry in layout printing, so its selection depends on this setting.
    case 11871: o.bPrintText = on; SelectTextListItem(); break;
    case 13069: o.bRuledLines = on; break;
    case 13070: o.bPageNo = on; bands = true; break;
    case 13753: o.bHeader = on; bands = true; break;
    case 13077: o.bExifDate = on; break;
    case 31395: o.bDuplexMargin = on; break;
    case 13579: pc.bCoverTarget = on; break;
    // Radio buttons report both the one released and the one chosen; the value is taken from the
    // button that is on.
    case 31386: case 31387: case 31388: case 31389:
        if (on) o.nHiritu = id - 31386 + 1;
        break;
    case 13060: case 13062: case 13061: case 13073: case 13063:
        if (on) {
            const int pos = id == 13060 ? 0 : id == 13062 ? 1 : id == 13061 ? 4 : id == 13073 ? 6 : 5;
            // Renderer kind 3 knows two places: 13060 gives 0 and each of the other four buttons
            // gives 4. The other kinds take the full set.
            o.nPageNoPos = pc.nRendererKind == 3 ? (id == 13060 ? 0 : 4) : pos;
            bands = true;
        }
        break;
    case 13064: case 13065: case 13066:
        if (on) {
            o.nPrintRange = id - 13064;
            // Choosing either of the first two ranges drops the earlier first page; the third
            // keeps it.
            if (id != 13066) pc.nRangeFrom = 0;
            if (id == 13065) pc.nDuplexTarget = 0;
        }
        break;
    default:
        return false;
    }
    // The bands decide how much height is left for the cells, so they are worked out again when a
    // text, switch or position of theirs changes. The page count follows the layout edits and the
    // two switches that set count.
    if (bands) UpdatePrintBands();
    if (count) UpdatePrintPageCount(dlg);
    Repaint(dlg);
    return true;
}

void ShowPrinterLabel(HWND dlg)
{
    wchar_t label[600];
    GetPrinterLabel(label, 600);
    SetDlgItemTextW(dlg, kCtlLabel, label);
}

// The preview area is where the template's static 10890 lies; the static itself is moved out of
// sight, so that the page is painted on the dialog.
void TakePreviewArea(HWND dlg)
{
    HWND st = GetDlgItem(dlg, kCtlPreview);
    RECT r{};
    if (st) {
        // The place must be read before the static is moved away. A second call would find it at
        // -30000, which is why this runs once, while the dialog is being set up.
        GetWindowRect(st, &r);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
        ShowWindow(st, SW_HIDE);
        SetWindowPos(st, nullptr, -30000, -30000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    s_pv.area = r;
}

// The preview page fills the client area less 75 pixels (the dpi value above 96 dpi) in width
// and less the dpi value in height, in the paper's proportions, from the preview area's top,
// centred across the client area but not left of the preview area.
void LayOutPreview(HWND dlg)
{
    RECT rc;
    GetClientRect(dlg, &rc);
    const int dpi = g.nDpi > 96 ? g.nDpi : 96;
    // The printer label spans the window above the page.
    if (HWND label = GetDlgItem(dlg, kCtlLabel)) {
        RECT lr;
        GetWindowRect(label, &lr);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&lr), 2);
        // The label keeps its left offset as the right margin too, so with an offset of 10 in a
        // client of 900 it is 880 wide.
        MoveWindow(label, lr.left, lr.top, std::max(1, int(rc.right - 2 * lr.left)), lr.bottom - lr.top, TRUE);
    }
    const RECT &area = s_pv.area;
    const int availW = std::max(1, int(rc.right) - (g.nDpi > 96 ? g.nDpi : 75));
    const int availH = std::max(1, int(rc.bottom) - dpi);
    const RECT fill{area.left, area.top, area.left + availW, area.top + availH};
    RECT page;
    GetPreviewPageRect(&page, fill);
    const int w = page.right - page.left;
    if (w > availW) {
        // Too wide: the height follows the width.
        const int h = int(double(page.bottom - page.top) * availW / w);
        // With 600 available, a page of 1000 by 800 becomes 600 by 480, so the proportions hold.
        page = RECT{fill.left, fill.top, fill.left + availW, fill.top + h};
    }
    const int x = std::max(int(area.left), int((rc.right - (page.right - page.left)) / 2));
    OffsetRect(&page, x - page.left, 0);
    s_pv.page = page;
    // The page rectangle may have changed size, so the drawn page no longer fits it and has to go.
    Repaint(dlg);
}

// Brings the buttons in line with the settings. Layout printing wins over the page and spread
// modes, so exactly one of the three is checked.
void SetToolbarChecks(HWND dlg)
{
    const LEDGER_STATE &L = Ledger();
    HWND tb = s_pv.toolbar;
    const bool sel = L.abm_w && HasAbmMultiSelection(L.abm_w);
    SendMessageW(tb, TB_CHECKBUTTON, kCmdLayoutPrint, L.pc.bLayoutPrint);
    SendMessageW(tb, TB_CHECKBUTTON, kCmdPagePrint, !L.pc.bLayoutPrint && L.pc.bPagePrint);
    SendMessageW(tb, TB_CHECKBUTTON, kCmdSpreadPrint, !L.pc.bLayoutPrint && !L.pc.bPagePrint);
    SendMessageW(tb, TB_ENABLEBUTTON, kCmdLayoutSettings, L.pc.bLayoutPrint);
    SendMessageW(tb, TB_ENABLEBUTTON, kCmdZoomOut, L.pc.nPreviewZoom > 100);
    // With several frames selected RunLedgerRenderer takes PrintAlbum1 whatever the mode, so the
    // other two modes cannot be chosen.
    SendMessageW(tb, TB_ENABLEBUTTON, kCmdPagePrint, !sel);
    SendMessageW(tb, TB_ENABLEBUTTON, kCmdSpreadPrint, !sel);
    // The command id is used, not the arrow, so in an album paged from right to left the right
    // arrow is the one greyed on page 0. The next-page button stays enabled, as TurnPage stops at
    // the end by itself.
    SendMessageW(tb, TB_ENABLEBUTTON, L.nPrevPageCmd, L.pc.nCurPage > 0);
    (void)dlg;
}

// Asks for the range in the third settings dialog, prints while the preview dialog stays open,
// then puts the preview's zoom and start number back. When that dialog returns 0, nothing is
// printed.
void PrintNow(HWND dlg)
{
    LEDGER_STATE &L = Ledger();
    // Both are remembered before the dialog runs, because it and the print run may change them.
    const int zoom = L.pc.nPreviewZoom, start = L.pc.nStartPageNo;
    if (!RunPrntAbmSetupDialog3(dlg)) return;
    ShowHiddenSettings(dlg);
    if (L.pao.bDuplexMargin) {
        // The question's text depends on the duplex target: 1 asks 2065, 2 asks 2066 and other
        // values 2064.
        const UINT q = L.pc.nDuplexTarget == 1 ? 2065 : L.pc.nDuplexTarget == 2 ? 2066 : 2064;
        if (!ShowQuestion(dlg, q)) {
            // Declined: no run, and a start number re-counted for the range goes back.
            L.pc.nStartPageNo = start;
            ShowHiddenSettings(dlg);
            Repaint(dlg);
            return;
        }
    }
    // The DC is made anew from the settings as they stand after the dialog, since the print run
    // below draws on it.
    RecreatePrinterDC(dlg, &LedgerPrintDlg());
    TakePrinterSnapshot();
    UpdatePrintPageCount(dlg);
    // With a multiple selection the layout mode is forced by that selection, so the saved choice
    // is stored in place of the current one. CloseDialog does the same.
    L.pao.bLayoutMode = L.abm_w && HasAbmMultiSelection(L.abm_w) ? L.pc.bLayoutPrintSaved : L.pc.bLayoutPrint;
    if (IsAlbumMultiSelected()) s_pv.closeAfterPrint = true;
    // A disabled window takes no mouse or keyboard input, so no second print or change of settings
    // can start from it while the renderer runs.
    EnableWindow(dlg, FALSE);
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // A paint during the run may show the page already drawn but must not start the renderer a
    // second time inside the first.
    s_pv.printing = true;
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L.ps.szDocName;
    RunLedgerRenderer(dlg, L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH, &di);
    s_pv.printing = false;
    L.pc.nPreviewZoom = zoom;
    L.pc.nStartPageNo = start;
    ShowHiddenSettings(dlg);
    SetCursor(old);
    EnableWindow(dlg, TRUE);
    Repaint(dlg);
    // Posted, not called, so that this function has returned before the dialog begins to close.
    if (s_pv.closeAfterPrint) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
}

void CloseDialog(HWND dlg)
{
    LEDGER_STATE &L = Ledger();
    // In viewer mode the printer's state is not recorded on closing.
    if (!g.bViewer) TakePrinterSnapshot();
    L.pao.bLayoutMode = L.abm_w && HasAbmMultiSelection(L.abm_w) ? L.pc.bLayoutPrintSaved : L.pc.bLayoutPrint;
    L.pc.nRangeFrom = L.pc.nRangeTo = 0;
    // Ending the dialog leads to Dlg0Destroy, which saves the settings, so the values above have
    // to be in place first.
    EndDialog(dlg, 0);
}

// Page 0 stands alone in a spread view, and the pairs after it begin at odd pages. Forward goes 0,
// 1, 3, 5 and back goes 5, 3, 1, 0, where the step from 1 gives -1 and is raised to 0.
void TurnPage(HWND dlg, int delta)
{
    LEDGER_STATE &L = Ledger();
    PRINT_CONTEXT &pc = L.pc;
    const bool spread = !pc.bLayoutPrint && !pc.bPagePrint && !(L.abm_w && HasAbmMultiSelection(L.abm_w));
    const int step = spread ? 2 : 1;
    int page = pc.nCurPage + delta * step;
    if (spread && delta > 0 && pc.nCurPage == 0) page = 1;
    if (page < 0) page = 0;
    // Past the end the page stays where it was instead of moving to the last one. A count of 0
    // sets no limit.
    if (pc.nPageCount > 0 && page > pc.nPageCount) page = pc.nCurPage;
    pc.nCurPage = page;
    Repaint(dlg);
}

// Zooming in goes 100, 200, 400 and then back to 100; zooming out halves down to 100. The scroll
// position is converted to the new scale so that the view stays near the same part of the page.
void Zoom(HWND dlg, int x, int y, bool out)
{
    PRINT_CONTEXT &pc = Ledger().pc;
    const RECT corner = PreviewView(dlg);  // where the page is shown before the change
    if (out) pc.nPreviewZoom = std::max(100, pc.nPreviewZoom / 2);
    else pc.nPreviewZoom = pc.nPreviewZoom >= 400 ? 100 : pc.nPreviewZoom * 2;
    if (pc.nPreviewZoom == 200 && !out) {
        // The clicked point becomes the view's top left corner: 50 pixels into the page at 100 %
        // is a scroll position of 100 at 200 %.
        s_pv.scrollX = (x - corner.left) * 2;
        s_pv.scrollY = (y - corner.top) * 2;
    } else if (pc.nPreviewZoom == 400) {
        // Here the click is relative to a view that is already scrolled, so the old position is
        // added before doubling: 50 into a view scrolled by 100 gives 300.
        s_pv.scrollX = (x + s_pv.scrollX - corner.left) * 2;
        s_pv.scrollY = (y + s_pv.scrollY - corner.top) * 2;
    } else if (pc.nPreviewZoom == 200) {
        // Reached when zooming out from 400; the view's top left corner keeps its place on the
        // page.
        s_pv.scrollX /= 2;
        s_pv.scrollY /= 2;
    } else {
        s_pv.scrollX = s_pv.scrollY = 0;
    }
    // The positions worked out above can lie past the page's end, and this call brings them back
    // before the repaint.
    PlaceScrollBars(dlg);
    SetToolbarChecks(dlg);
    Repaint(dlg);
}

// Takes any position, since PlaceScrollBars limits it. The drawn page is kept and the background
// is not erased, so scrolling costs one copy and does not flicker.
void ScrollTo(HWND dlg, int x, int y)
{
    s_pv.scrollX = x;
    s_pv.scrollY = y;
    PlaceScrollBars(dlg);
    InvalidateRect(dlg, nullptr, FALSE);
}

// The scroll bars: a tenth of the view for a line, the view for a page, the thumb followed.
LRESULT Dlg0Scroll(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (Ledger().pc.nPreviewZoom <= 100) return FALSE;
    const bool horizontal = msg == WM_HSCROLL;
    const RECT v = PreviewView(dlg);
    const int view = horizontal ? v.right - v.left : v.bottom - v.top;
    int pos = horizontal ? s_pv.scrollX : s_pv.scrollY;
    switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= std::max(1, view / 10); break;
    case SB_LINEDOWN: pos += std::max(1, view / 10); break;
    case SB_PAGEUP: pos -= view; break;
    case SB_PAGEDOWN: pos += view; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The thumb's position is asked from the control because the message itself carries just
        // 16 bits of it.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS};
        GetScrollInfo(GetDlgItem(dlg, horizontal ? kHScroll : kVScroll), SB_CTL, &si);
        pos = si.nTrackPos;
        break;
    }
    case SB_TOP: pos = 0; break;
    // A value far beyond any page, cut to the page's end by PlaceScrollBars; halving leaves room
    // against overflow.
    case SB_BOTTOM: pos = INT_MAX / 2; break;
    default: return TRUE;
    }
    if (horizontal) ScrollTo(dlg, pos, s_pv.scrollY);
    else ScrollTo(dlg, s_pv.scrollX, pos);
    return TRUE;
}

// Dragging with the left button moves the zoomed view.
LRESULT Dlg0LButtonDown(HWND dlg, UINT, WPARAM, LPARAM lp)
{
    // The halves are read as signed, because with the mouse captured the pointer can be left of or
    // above the client area.
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    const RECT v = PreviewView(dlg);
    if (Ledger().pc.nPreviewZoom <= 100 || !PtInRect(&v, pt)) return FALSE;
    s_pv.dragging = true;
    s_pv.dragFrom = pt;
    s_pv.dragScrollX = s_pv.scrollX;
    s_pv.dragScrollY = s_pv.scrollY;
    // With the capture the drag goes on when the pointer leaves the window, and the button's
    // release is still seen.
    SetCapture(dlg);
    if (HCURSOR c = ProgramCursor(CUR_HAND2, IDC_SIZEALL)) SetCursor(c);
    return TRUE;
}

LRESULT Dlg0MouseMove(HWND dlg, UINT, WPARAM, LPARAM lp)
{
    if (!s_pv.dragging) return FALSE;
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    // Counted from the press, not from the last move, so positions cut off at the page's edge do
    // not add up. Pressed at 300 with scroll 100, a pointer at 260 gives 140.
    ScrollTo(dlg, s_pv.dragScrollX - (pt.x - s_pv.dragFrom.x), s_pv.dragScrollY - (pt.y - s_pv.dragFrom.y));
    return TRUE;
}

LRESULT Dlg0LButtonUp(HWND, UINT, WPARAM, LPARAM)
{
    if (!s_pv.dragging) return FALSE;
    // Cleared before the release, which itself sends WM_CAPTURECHANGED to this dialog.
    s_pv.dragging = false;
    ReleaseCapture();
    return TRUE;
}

// Ends the drag when the capture is lost in another way, such as to another window; without this
// the page would follow the pointer with no button held.
LRESULT Dlg0CaptureChanged(HWND, UINT, WPARAM, LPARAM)
{
    s_pv.dragging = false;
    return FALSE;
}

// Builds the dialog in a fixed order: settings, printer, toolbar, preview area, margins, then the
// layout. Each step uses what the earlier ones left, and L.abm_w must have been set by the caller.
LRESULT Dlg0InitDialog(HWND dlg, UINT, WPARAM, LPARAM)
{
    LEDGER_STATE &L = Ledger();
    L.hwndDialog = dlg;
    s_pv = PreviewState{};
    // Set until the end of this function, so that filling the edits is not taken for input by the
    // user.
    s_pv.filling = true;
    ResetPrintPageCountRange();
    LoadLedgerSettings(dlg);
    wchar_t caption[256] = L"", base[256] = L"";
    LoadStringW(g.hInst, 20304, caption, 256);
    SetWindowTextW(dlg, caption);
    LoadStringW(g.hInst, 9039, base, 256);
    swprintf(L.szLabelBase, 400, L"%ls:%ls", base, L.abm_w->szName);
    if (!OpenLedgerPrinter(dlg)) {
        // Tells Dlg0Destroy not to save. The result -1 makes PrintPhotoLedgerCmdProc return 0.
        s_pv.noPrinter = true;
        EndDialog(dlg, -1);
        return TRUE;
    }
    // The text list is filled here from the plan flag and the layout mode, so the settings must
    // already be loaded.
    s_pv.toolbar = CreatePreviewToolbar(dlg);
    UpdatePrintBands();
    TakePreviewArea(dlg);
    // The margins as the margin edits show them, in whole millimetres; the printer's context
    // follows them.
    ShowHiddenSettings(dlg);
    ReadMarginEdits(dlg);
    RecreatePrinterDC(dlg, &LedgerPrintDlg());
    ShowPrinterLabel(dlg);
    // A change of size sends WM_SIZE at once, and Dlg0Size lays out the preview, so the preview
    // area must have been taken before this.
    SetWindowPos(dlg, nullptr, 0, 0, 900 * (g.nDpi > 0 ? g.nDpi : 96) / 96, 760 * (g.nDpi > 0 ? g.nDpi : 96) / 96,
                 SWP_NOMOVE | SWP_NOZORDER);
    LayOutPreview(dlg);
    CenterWindow(dlg);
    {
        // The window's top on the screen, and the pointer no further right than the window's
        // right edge less 350 pixels (400 above 96 dpi), so that the page buttons are near.
        RECT wr;
        GetWindowRect(dlg, &wr);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        if (wr.top < work.top) {
            SetWindowPos(dlg, nullptr, wr.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            GetWindowRect(dlg, &wr);
        }
        POINT at;
        const int limit = wr.right - (g.nDpi > 96 ? 400 : 350);
        if (GetCursorPos(&at) && at.x > limit) SetCursorPos(limit, at.y);
    }
    SelectTextListItem();
    // Remembers the orientation at opening for layout printing; kCmdLayoutPrint goes back to it if
    // page or spread printing has changed bPagePrint meanwhile.
    L.pc.bLayoutPagePrint = L.pc.bPagePrint;
    SetToolbarChecks(dlg);
    // The printer state is established: from now until the dialog closes, the program's
    // exit stores the settings as they stand.
    KeepLedgerSettingsForExit();
    UpdatePrintPageCount(dlg);
    SetTheLedger(kTheLedgerPrint);
    s_pv.filling = false;
    return TRUE;
}

// The list is tested first, then the hidden controls, then the page buttons and last the fixed
// commands; a command that nobody takes returns FALSE.
LRESULT Dlg0Command(HWND dlg, UINT, WPARAM wp, LPARAM lp)
{
    LEDGER_STATE &L = Ledger();
    const int id = LOWORD(wp);
    // The list is known by its window handle and its notification, not by its id.
    if (HWND(lp) == s_pv.list && HIWORD(wp) == CBN_SELCHANGE) {
        int i = int(SendMessageW(s_pv.list, CB_GETCURSEL, 0, 0));
        int type = i + 1;
        // Undoes the missing second entry: with plan flag 4, entry 1 is type 3 and entry 2 is type
        // 4. Type 4 stands for "no text" and leaves the stored text type alone, so it returns when
        // text is switched on again.
        if (g.bks.nPlanFlag == 4 && i > 0) ++type;
        if (type == 4) L.pao.bPrintText = 0;
        else {
            L.pao.bPrintText = 1;
            L.pao.nTextType = type;
        }
        ShowHiddenSettings(dlg);
        Repaint(dlg);
        return TRUE;
    }
    if (HiddenSettingsCommand(dlg, id, HIWORD(wp), HWND(lp))) return TRUE;
    // The two ids depend on the album's paging direction and are known at run time, so they cannot
    // be case labels below.
    if (id == L.nNextPageCmd) return TurnPage(dlg, 1), TRUE;
    if (id == L.nPrevPageCmd) return TurnPage(dlg, -1), TRUE;
    switch (id) {
    case kCmdPagePrint:
    case kCmdSpreadPrint:
        // Leaving layout printing puts its reference-drawing choice aside and switches the drawing
        // on; kCmdLayoutPrint brings the choice back. The check keeps a switch between page and
        // spread from overwriting the saved value with the forced 1.
        if (LayoutPrintingOn(dlg)) {
            L.pc.bLayoutPrint = 0;
            L.pc.bPrintRefDrawingSaved = L.pao.bPrintRefDrawing;
            L.pao.bPrintRefDrawing = 1;
            FillTextList();
            SelectTextListItem();
        }
        // Page printing asks for orientation 1 and spread printing for 2. When the mode is already
        // the wanted one, the printer is left alone.
        if ((id == kCmdPagePrint) != (L.pc.bPagePrint != 0)) SetPrintOrientation(dlg, &LedgerPrintDlg(), id == kCmdPagePrint ? 1 : 2);
        ShowPrinterLabel(dlg);
        LayOutPreview(dlg);
        SetToolbarChecks(dlg);
        UpdatePrintPageCount(dlg);
        ShowHiddenSettings(dlg);
        Repaint(dlg);
        return TRUE;
    case kCmdLayoutPrint:
        // The switch is made once, but the layout dialog further down opens at each press, even
        // when layout printing is already on.
        if (!LayoutPrintingOn(dlg)) {
            L.pc.bLayoutPrint = 1;
            L.pao.bPrintRefDrawing = L.pc.bPrintRefDrawingSaved;
            FillTextList();
            SelectTextListItem();
            if (L.pc.bPagePrint != L.pc.bLayoutPagePrint)
                SetPrintOrientation(dlg, &LedgerPrintDlg(), L.pc.bLayoutPagePrint ? 1 : 2);
            ShowPrinterLabel(dlg);
            LayOutPreview(dlg);
        }
        SetToolbarChecks(dlg);
        ShowHiddenSettings(dlg);
        if (RunPrntAbmSetupDialog2(dlg) == IDOK) SelectTextListItem();
        L.pc.nRendererKind = 1;
        ShowHiddenSettings(dlg);
        Repaint(dlg);
        return TRUE;
    case kCmdSettings:
        RunPrntAbmSetupDialog1(dlg);
        ShowHiddenSettings(dlg);
        Repaint(dlg);
        return TRUE;
    case kCmdLayoutSettings:
        if (LayoutPrintingOn(dlg) && RunPrntAbmSetupDialog2(dlg) == IDOK) SelectTextListItem();
        ShowHiddenSettings(dlg);
        Repaint(dlg);
        return TRUE;
    case kCmdPrinter: {
        PRINTDLGW &pd = LedgerPrintDlg();
        pd.Flags = PD_PRINTSETUP | PD_RETURNDC | PD_NONETWORKBUTTON;
        pd.hwndOwner = dlg;
        // The present printer's handles are passed in, so the system dialog opens with that
        // printer selected.
        pd.hDevMode = L.ps.hDevMode;
        pd.hDevNames = L.ps.hDevNames;
        if (PrintDlgW(&pd)) {
            // The old margins belong to the previous printer. They are cleared, the new metrics
            // and DC are taken, and then the default margins are set. When the dialog is
            // cancelled, nothing is touched.
            memset(L.ps.rcMarginMm, 0, sizeof L.ps.rcMarginMm);
            ApplyPrinterMetrics(&pd);
            RecreatePrinterDC(dlg, &pd);
            UseDefaultMargins();  // halved, as on the first opening
            // Writing the edits and reading them back rounds the new margins as at the dialog's
            // opening. Bands and preview come after, because they depend on the printable area.
            ShowMarginEdits(dlg);
            ReadMarginEdits(dlg);
            UpdatePrintBands();
            ShowPrinterLabel(dlg);
            LayOutPreview(dlg);
            SetToolbarChecks(dlg);
            ShowHiddenSettings(dlg);
        }
        return TRUE;
    }
    case kCmdZoomIn: {
        // As a right click a quarter into the view as it is now shown.
        const RECT v = PreviewView(dlg);
        Zoom(dlg, v.left + (v.right - v.left) / 4, v.top + (v.bottom - v.top) / 4, false);
        return TRUE;
    }
    case kCmdZoomOut:
        // The point is not used when zooming out; Zoom works from the current scroll position
        // there.
        Zoom(dlg, s_pv.scrollX, s_pv.scrollY, true);
        return TRUE;
    case kCmdPrint:
        PrintNow(dlg);
        return TRUE;
    case kCmdPrintAfterClose:
        // IDOK tells PrintPhotoLedgerCmdProc to print after the dialog has gone, in contrast to
        // kCmdPrint, which prints with it open.
        EndDialog(dlg, IDOK);
        return TRUE;
    case IDCANCEL:
        CloseDialog(dlg);
        return TRUE;
    }
    return FALSE;
}

LRESULT Dlg0Close(HWND dlg, UINT, WPARAM, LPARAM)
{
    CloseDialog(dlg);
    return TRUE;
}

// Works in two stages: if no drawn page is held, the renderer draws the whole page at the zoomed
// size into a bitmap, and then the visible part is copied to the screen. Scrolling and uncovering
// the window need the second stage alone.
LRESULT Dlg0Paint(HWND dlg, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    LEDGER_STATE &L = Ledger();
    const int zoom = L.pc.nPreviewZoom > 0 ? L.pc.nPreviewZoom : 100;
    const int vw = s_pv.page.right - s_pv.page.left, vh = s_pv.page.bottom - s_pv.page.top;
    const int pw = vw * zoom / 100, ph = vh * zoom / 100;
    if (!s_pv.cached && !s_pv.printing && pw > 0 && ph > 0) {
        HDC mem = CreateCompatibleDC(dc);
        // The bitmap holds the full zoomed page, not just the view: a page of 600 by 800 at 400 %
        // needs 2400 by 3200 pixels.
        s_pv.cached = CreateCompatibleBitmap(dc, pw, ph);
        if (mem && s_pv.cached) {
            HGDIOBJ old = SelectObject(mem, s_pv.cached);
            // A new bitmap's contents are undefined, so the paper is painted white before the
            // renderer draws on it.
            PatBlt(mem, 0, 0, pw, ph, WHITENESS);
            // The preview uses the same renderer as printing; the null document description marks
            // that there is no print job.
            RunLedgerRenderer(dlg, mem, pw, ph, nullptr);
            // A bitmap can be selected into one DC at a time, so it is released here before the
            // copy below selects it again.
            SelectObject(mem, old);
        }
        if (mem) DeleteDC(mem);
        SetToolbarChecks(dlg);
    }
    if (s_pv.cached) {
        const RECT v = PreviewView(dlg);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s_pv.cached);
        // The copy is limited to the page's size, so nothing is read from beyond the bitmap.
        BitBlt(dc, v.left, v.top, std::min(int(v.right - v.left), pw), std::min(int(v.bottom - v.top), ph), mem, s_pv.scrollX,
               s_pv.scrollY, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    EndPaint(dlg, &ps);
    return TRUE;
}

LRESULT Dlg0RButtonDown(HWND dlg, UINT, WPARAM wp, LPARAM lp)
{
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    POINT pt{x, y};
    const RECT v = PreviewView(dlg);
    // A right click zooms in at the pointer, and with Shift it zooms out; clicks beside the page
    // do nothing.
    if (PtInRect(&v, pt)) Zoom(dlg, x, y, (wp & MK_SHIFT) != 0);
    return TRUE;
}

LRESULT Dlg0MouseWheel(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    // Turning the wheel towards the user goes forward. One message turns one step, whatever its
    // delta.
    TurnPage(dlg, GET_WHEEL_DELTA_WPARAM(wp) < 0 ? 1 : -1);
    return TRUE;
}

// A window maximised when the program lost activation is maximised again when restored.
LRESULT Dlg0ActivateApp(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    // Noted on leaving and dropped on return, except while the window is minimised: then the
    // restoring WM_SIZE is still to come, and Dlg0Size needs the mark.
    if (!wp) s_pv.zoomedWhenLeft = IsZoomed(dlg) != 0;
    else if (!IsIconic(dlg)) s_pv.zoomedWhenLeft = false;
    return FALSE;
}

LRESULT Dlg0Size(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    if (wp == SIZE_RESTORED && s_pv.zoomedWhenLeft) {
        s_pv.zoomedWhenLeft = false;
        // Posted so that the maximising starts after the present size change has been dealt with.
        PostMessageW(dlg, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    // The page rectangle follows the window, so the zoom and scroll position made for the old size
    // are given up.
    Ledger().pc.nPreviewZoom = 100;
    s_pv.scrollX = s_pv.scrollY = 0;
    // A size message can arrive before the toolbar exists.
    if (s_pv.toolbar) SendMessageW(s_pv.toolbar, TB_AUTOSIZE, 0, 0);
    LayOutPreview(dlg);
    // At 100 % this hides the scroll bars that a zoomed view may have left.
    PlaceScrollBars(dlg);
    return TRUE;
}

LRESULT Dlg0GetMinMaxInfo(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *mm = reinterpret_cast<MINMAXINFO *>(lp);
    const bool hi = g.nDpi > 96;
    mm->ptMinTrackSize = POINT{hi ? 645 : 600, hi ? 555 : 500};
    return TRUE;
}

// Saving comes first, while the state and the dialog's handle are still there; clearing s_pv is
// last, as it forgets the handles that are freed above.
LRESULT Dlg0Destroy(HWND, UINT, WPARAM, LPARAM)
{
    // Without a printer neither the margins (never read from the store) nor the rest were
    // shown: the stored settings stay as they were, and only the open-dialog mark goes.
    if (s_pv.noPrinter) SetTheLedger(nullptr);
    else SaveLedgerSettings();
    DropCache();
    if (s_pv.images) ImageList_Destroy(s_pv.images);
    if (s_pv.hotImages) ImageList_Destroy(s_pv.hotImages);
    if (s_pv.listTip) DestroyWindow(s_pv.listTip);
    if (s_pv.listFont) DeleteObject(s_pv.listFont);
    s_pv = PreviewState{};
    Ledger().hwndDialog = nullptr;
    return FALSE;
}

// The toolbar's tooltips: the string-table text of each button's command. The page buttons name
// what they do: in an album that pages from right to left their commands are exchanged.
LRESULT Dlg0Notify(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *hdr = reinterpret_cast<NMHDR *>(lp);
    if (!hdr || hdr->code != TTN_GETDISPINFOW) return FALSE;
    auto *di = reinterpret_cast<NMTTDISPINFOW *>(lp);
    if (di->uFlags & TTF_IDISHWND) return FALSE;  // the text list's own tip holds its text
    const LEDGER_STATE &L = Ledger();
    UINT id = UINT(hdr->idFrom);
    // In an album paged from right to left the previous-page command is 11887, yet its tip must be
    // text 11886; other commands use their own id as the text's id.
    if (int(id) == L.nPrevPageCmd) id = kCmdPrevPageText;
    else if (int(id) == L.nNextPageCmd) id = kCmdNextPageText;
    di->hinst = nullptr;
    // The text is loaded into the structure's own buffer, so it stays valid after this returns.
    // hinst is null because lpszText is a string and not a resource id.
    LoadStringW(g.hInst, id, di->szText, int(std::size(di->szText)));
    di->lpszText = di->szText;
    return TRUE;
}

LRESULT Dlg0EraseBkgnd(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    RECT rc;
    GetClientRect(dlg, &rc);
    FillRect(HDC(wp), &rc, GetSysColorBrush(COLOR_APPWORKSPACE));
    // TRUE says that the background is done; otherwise the dialog would be erased again in its own
    // colour.
    return TRUE;
}

constexpr MSG_HANDLER kDlg0Table[] = {
    {WM_INITDIALOG, Dlg0InitDialog}, {WM_COMMAND, Dlg0Command},       {WM_CLOSE, Dlg0Close},
    {WM_PAINT, Dlg0Paint},           {WM_ERASEBKGND, Dlg0EraseBkgnd}, {WM_RBUTTONDOWN, Dlg0RButtonDown},
    {WM_MOUSEWHEEL, Dlg0MouseWheel}, {WM_SIZE, Dlg0Size},             {WM_GETMINMAXINFO, Dlg0GetMinMaxInfo},
    {WM_DESTROY, Dlg0Destroy},       {WM_NOTIFY, Dlg0Notify},         {WM_HSCROLL, Dlg0Scroll},
    {WM_VSCROLL, Dlg0Scroll},        {WM_LBUTTONDOWN, Dlg0LButtonDown}, {WM_MOUSEMOVE, Dlg0MouseMove},
    {WM_LBUTTONUP, Dlg0LButtonUp},   {WM_CAPTURECHANGED, Dlg0CaptureChanged}, {WM_ACTIVATEAPP, Dlg0ActivateApp},
    {0, nullptr},
};

INT_PTR CALLBACK PrntAbmSetupDialog0Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    // A message without an entry gives FALSE, which leaves it to the dialog manager's default
    // handling.
    return WalkMsgTable(kDlg0Table, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

} // namespace

// The rectangle is in the dialog's client coordinates. With no dialog open the result is FALSE and
// the caller's rectangle is untouched.
BOOL GetLedgerPreviewView(RECT *view)
{
    HWND dlg = Ledger().hwndDialog;
    if (!dlg || !IsWindow(dlg) || !view) return FALSE;
    *view = PreviewView(dlg);
    return TRUE;
}

// Shared by preview and printing, so both choose alike: a multiple selection or layout printing
// takes PrintAlbum1, otherwise the page mode decides. di is null for the preview and describes the
// document for a print run.
int RunLedgerRenderer(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di)
{
    const LEDGER_STATE &L = Ledger();
    if ((L.abm_w && HasAbmMultiSelection(L.abm_w)) || L.pc.bLayoutPrint) return PrintAlbum1(dlg, dc, w, h, di);
    if (L.pc.bPagePrint) return PrintAlbum2(dlg, dc, w, h, di);
    return PrintAlbum3(dlg, dc, w, h, di);
}

// Checks printer and album, loads the album's frames if need be, runs the dialog modally and, when
// it ends with IDOK, prints afterwards. A dialog closed in the ordinary way gives 1; one that is
// already open, a missing default printer or a failed load gives 0.
int PrintPhotoLedgerCmdProc(HWND owner, ABM_WND *abm_w)
{
    LEDGER_STATE &L = Ledger();
    if (L.bDialogOpen) {
        ShowMessageBoxId(owner, 33060, L"工事写真台帳印刷", MB_OK | MB_ICONWARNING);
        return 0;
    }
    {
        PRINTDLGW pd{};
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = owner;
        // With this flag no dialog appears; the call just reports whether there is a default
        // printer.
        pd.Flags = PD_RETURNDEFAULT;
        const BOOL ok = PrintDlgW(&pd);
        // The handles are freed at once. Below they are merely compared with null and not used.
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
        if (!ok || !pd.hDevMode || !pd.hDevNames) {
            ShowErrorMessage(owner, 1650);
            return 0;
        }
    }
    if (!abm_w || IsDeletedImageAlbum(abm_w)) {
        ShowErrorMessage3(owner, L"印刷対象のアルバムが存在しません。",
                          L"アルバムが存在しないか、『削除した画像』アルバムが選択されています。", 0);
        return 1;
    }
    if (IsAlbumEmpty(abm_w)) {
        ShowErrorMessage(owner, 1623);
        return 1;
    }
    if (L.ps.nCopies == 0) L.ps.nCopies = 1;
    lstrcpynW(L.ps.szDocName, abm_w->szName, 260);
    L.ps.hDevMode = L.ps.hDevNames = nullptr;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Remembers whether the frames were loaded for this command, since the save at the end is done
    // just in that case.
    const bool loadedHere = abm_w->lpFrame == nullptr;
    if (loadedHere && !LoadAlbumProfile(abm_w, 1, 1, 0)) {
        SetCursor(old);
        return 0;
    }
    SetCursor(old);
    // Holds for the rest of the function, including a print run after the dialog has closed.
    AbmAnimationPause pause;
    BeginModal();
    // The active shelf is noted so that the album is not saved at the end if another shelf has
    // become active.
    const int bks = g.bks.nActive;
    SetLedgerDialogTest(IsLedgerDialogShown);  // no bookshelf is chosen while it is open
    L.bDialogOpen = 1;
    // Set before the dialog is made, because Dlg0InitDialog reads the album's name for its label.
    L.abm_w = abm_w;
    const bool rtl = abm_w->PgngOrdr == 1;
    // The arrows keep their ids, and just the meaning changes: from right to left, the left arrow
    // 11886 goes forward.
    L.nNextPageCmd = rtl ? 11886 : 11887;
    L.nPrevPageCmd = rtl ? 11887 : 11886;
    const INT_PTR r = DialogBoxParamW(g.hInst, L"PRNTABMSETUPDIALOG0", owner, PrntAbmSetupDialog0Proc, 0);
    EndModal(owner);
    // -1: the printer could not be opened (told already), or the dialog could not be made.
    int result = r == -1 ? 0 : 1;
    if (r == IDOK) {
        // A layout without rows or columns has no cells to print, so the run is skipped and 0
        // returned.
        if (L.pao.nCols == 0 || L.pao.nRows == 0) {
            result = 0;
        } else {
            DOCINFOW di{};
            di.cbSize = sizeof di;
            di.lpszDocName = L.ps.szDocName;
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            result = RunLedgerRenderer(owner, L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH, &di);
            SetCursor(old);
        }
        // This way out does not pass CloseDialog, so the range is reset here too and does not
        // carry over to the next opening.
        L.pc.nRangeFrom = L.pc.nRangeTo = 0;
    }
    if (loadedHere && bks == g.bks.nActive) SaveAlbumProfile(abm_w, 1, 1, 1);
    // Must come after the print run above, which still draws on the printer's DC.
    CloseLedgerPrinter();
    L.bDialogOpen = 0;
    L.abm_w = nullptr;
    return result;
}

ABM_WND *GetLedgerPrintingAlbum() { return s_testAlbum ? s_testAlbum : Ledger().bDialogOpen ? Ledger().abm_w : nullptr; }

// phwnd may be null when just the yes or no is wanted. While the command runs but the dialog has
// not yet been set up, the handle is null and the answer 0.
int PhotoLedgerDialogState(HWND *phwnd)
{
    HWND h = s_testDialog ? s_testDialog : Ledger().bDialogOpen ? Ledger().hwndDialog : nullptr;
    if (phwnd) *phwnd = h;
    return h != nullptr;
}

void SetLedgerPrintingAlbumForTests(ABM_WND *abm_w) { s_testAlbum = abm_w; }
void SetPhotoLedgerDialogForTests(HWND hwnd)
{
    // Registered here as well, because a test does not go through PrintPhotoLedgerCmdProc, where
    // this is otherwise done.
    SetLedgerDialogTest(IsLedgerDialogShown);
    s_testDialog = hwnd;
}

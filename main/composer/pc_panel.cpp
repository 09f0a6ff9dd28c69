// The panel of picture buttons left of the page view, the typed-value fields with their spin
// bars, the frame's painting and the frame commands.
#include "main/composer/pc_composer.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <commdlg.h>
#include <algorithm>
#include <cwchar>

namespace {

// RegisterButtonClass builds this class from a copy of the system BUTTON class, so these windows
// behave as ordinary push buttons towards the frame, their parent.
constexpr wchar_t kButtonClass[] = L"TAVR_PC_BUTTON";
constexpr int kKindsAll = -1;

// The id of a row serves three ways: as the child window's control id, as the command the frame
// receives and, less PC_BUTTON_FIRST_ID, as the index into the state's button array. A new id
// therefore has to lie inside that array.
struct ButtonSlot {
    int id;
    const wchar_t *picture;
    bool catalogOnly;  // the picture is loaded for the catalogue only
};
// The table decides only which buttons exist. Where a button sits, and whether it gets any size
// for the present kind of page, is decided by LayoutPcControls.
constexpr ButtonSlot kSlots[] = {
    {PCB_TEXT, L"PCTEXTBTN", false},          {PCB_SAVE, L"PCSAVEBTN", false},
    {PCB_LOAD, L"PCLOADBTN", false},          {PCB_SAVE_IMAGE, L"PCSAVEIMGBTN", false},
    {PCB_GRID, L"PCLATTICEBTN", false},       {PCB_PAPER_COLOR, L"PCBKCLRBTN", false},
    {PCB_PRINT, L"PCORDERBTN", false},        {PCB_CANCEL, L"PCCANCELBTN", false},
    {PCB_PORTRAIT, L"PCPORTRAITBTN", false},  {PCB_LANDSCAPE, L"PCLANDSCAPEBTN", false},
    {PCB_CLOSE, L"PCBTNS", false},            {124, L"PCCLGTYPE0BTN", true},
    {125, L"PCCLGTYPE1BTN", true},            {126, L"PCCLGTYPE2BTN", true},
    {127, L"PCCLGTYPE3BTN", true},            {128, L"PCCLGTYPE4BTN", true},
    {PCB_CLG_STIFF, L"PCCLGSTIFFBTN", true},  {PCB_CLG_LOOSE, L"PCCLGLOOSEBTN", true},
    {PCB_CLG_ORDER0, L"PCCLGORDER0BTN", true}, {PCB_CLG_ORDER1, L"PCCLGORDER1BTN", true},
};

// The typed-value fields and the spin bar beside each.
struct FieldSpin {
    int field, spin;
};
// IsField and FieldOfSpin search this table, so a field without a row here has its typing and its
// spin clicks ignored.
constexpr FieldSpin kFields[] = {{PCF_PAGE, PCF_PAGE_SPIN},   {PCF_ROWS, PCF_ROWS_SPIN},     {PCF_COLUMNS, PCF_COLUMNS_SPIN},
                                 {PCF_GAP, PCF_GAP_SPIN},     {PCF_LINES, PCF_LINES_SPIN},   {PCF_WIDTH, PCF_WIDTH_SPIN},
                                 {PCF_HEIGHT, PCF_HEIGHT_SPIN}};

// Id of the field typed into last whose value has not been taken yet; 0 means none.
// PcFrameMsgCommand sets it and ApplyPcPendingField clears it.
int s_pendingField;
// The window procedure of the system BUTTON class. RegisterButtonClass fills it before the first
// button is created, because PcButtonProc hands each message on to it.
WNDPROC s_buttonProc;

// Dereferences the state without a test, so it may be used only while the composer's state exists.
// Code that can run without one, such as StopPcApplyTimer, asks GetPcState first.
PC_STATE &Pc() { return *GetPcState(); }
// There is no range check: id must lie from PC_BUTTON_FIRST_ID to PC_BUTTON_FIRST_ID +
// PC_BUTTON_COUNT - 1. Callers with an id from outside, such as the draw handler, test it before
// they come here.
PC_BUTTON &Button(int id) { return Pc().button[id - PC_BUTTON_FIRST_ID]; }
bool IsAlbumPrint(int kind) { return kind == PCK_SIMPLE_ALBUM || kind == PCK_ALBUM; }
bool HasPages(int kind) { return kind == PCK_CATALOG || IsAlbumPrint(kind); }

// The composer's buttons are push buttons with the hand cursor.
LRESULT CALLBACK PcButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return CallWindowProcW(s_buttonProc, hwnd, msg, wp, lp);
}

bool RegisterButtonClass()
{
    WNDCLASSEXW wc = {sizeof wc};
    // A window class outlives the windows made from it. A later composer finds it here, and
    // s_buttonProc still holds the value from the first registration.
    if (GetClassInfoExW(g.hInst, kButtonClass, &wc)) return true;
    // A null instance asks for the system's own class. Its style and its extra window bytes come
    // along in wc and are kept, since the BUTTON procedure counts on them; only the members set
    // below differ.
    if (!GetClassInfoExW(nullptr, L"BUTTON", &wc)) return false;
    s_buttonProc = wc.lpfnWndProc;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PcButtonProc;
    wc.hInstance = g.hInst;
    wc.lpszClassName = kButtonClass;
    wc.hCursor = ProgramCursor(CUR_HAND, IDC_HAND);
    return RegisterClassExW(&wc) != 0;
}

// Tells which buttons stay pressed because they show a current setting rather than a held mouse
// button. The answer is worked out from the state at each paint, so a changed setting needs a
// repaint of its button and nothing else.
bool PressedLook(int id)
{
    const PC_STATE &pc = Pc();
    switch (id) {
    case PCB_GRID: return pc.nGrid != 0;
    case PCB_PORTRAIT: return pc.nOrientation == 0;
    case PCB_LANDSCAPE: return pc.nOrientation == 1;
    case PCB_CLG_STIFF: return !pc.clg.bBlank;
    case PCB_CLG_LOOSE: return pc.clg.bBlank != 0;
    case PCB_CLG_ORDER0: return !pc.clg.bRepeat;
    case PCB_CLG_ORDER1: return pc.clg.bRepeat != 0;
    // The type buttons have consecutive ids, so the distance from the first one is the type:
    // PCB_CLG_TYPE0 + 2 looks pressed while nType is 2. Buttons that show no setting end up here
    // too and give false.
    default: return id >= PCB_CLG_TYPE0 && id <= PCB_CLG_TYPE4 && pc.clg.nType == id - PCB_CLG_TYPE0;
    }
}

// One half of a button's picture: the normal look above, the pressed look below.
void *PictureHalf(const void *dib, bool pressed)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    // Right and bottom are exclusive. A picture 60 rows high gives rows 0 to 29 for the normal
    // look and 30 to 59 for the pressed one.
    const RECT half = {0, pressed ? h / 2 : 0, w, pressed ? h : h / 2};
    void *out = nullptr;
    CropDib(dib, &half, &out);
    // The block belongs to the caller, which has to free it; PcFrameMsgDrawitem puts it into a
    // MemBlock.
    return out;
}

// Only notes the rectangle. The window itself moves in the last loop of LayoutPcControls, so a
// button may be placed here even when it has no window.
void Place(int id, int x, int y, int w, int h)
{
    PC_BUTTON &b = Button(id);
    b.rc = RECT{x, y, x + w, y + h};
}

// The number fields and spin bars are created without WS_VISIBLE, so this call is what first
// brings them to the screen. A null window, for a control that was not created, is passed over.
void MoveControl(HWND hwnd, const RECT &r, bool show = true)
{
    if (!hwnd) return;
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
}

// Turns a control id into its window. The catalogue's fields and spin bars share one array indexed
// by the distance from PCF_ROWS; an id that is neither there nor one of the page controls gives
// null.
HWND Field(int id)
{
    const PC_STATE &pc = Pc();
    if (id == PCF_PAGE) return pc.hwndPageField;
    if (id == PCF_PAGE_SPIN) return pc.hwndPageSpin;
    return id >= PCF_ROWS && id <= PCF_HEIGHT ? pc.hwndClgField[id - PCF_ROWS] : nullptr;
}

// Returns 0 for an id that is no spin bar in the table, which PcFrameMsgVscroll takes as a sign to
// ignore the message.
int FieldOfSpin(int spin)
{
    for (const FieldSpin &f : kFields)
        if (f.spin == spin) return f.field;
    return 0;
}

bool IsField(int id)
{
    for (const FieldSpin &f : kFields)
        if (f.field == id) return true;
    return false;
}

// The white copy, one pixel right and down, has to come before the black one, or it would cover
// it. The device context must be in TRANSPARENT mode, as PaintPcFrame sets it; otherwise the
// background box of the second text would wipe out the first.
void DrawLabel(HDC dc, const RECT &r, const wchar_t *text)
{
    RECT shadow = r;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, text, -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT ink = r;
    DrawTextW(dc, text, -1, &ink, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Fills the frame from one picture cut into nine parts: the middle is tiled, the 5-pixel borders
// are tiled along the edges and the corners are drawn once. The edge therefore looks the same at
// any window size.
void TileCork(HDC dc, int W, int H)
{
    const PC_STATE &pc = Pc();
    const int w = pc.nCorkCx, h = pc.nCorkCy;
    // A picture of 10 pixels or less either way has no middle left once both borders are taken
    // off. The loops below would then step by zero and not end, so a flat colour is painted
    // instead.
    if (!pc.lpCork || w <= 10 || h <= 10) {
        DrawRect(dc, 0, 0, W, H, RGB(196, 160, 112));
        return;
    }
    // Size of the middle part. A picture 110 wide gives tiles of 100, and a window 250 wide gets
    // them at 0, 100 and 200, the last cut to 50.
    const int tw = w - 10, th = h - 10;
    for (int y = 0; y < H; y += th)
        for (int x = 0; x < W; x += tw) DibBlt(dc, x, y, std::min(tw, W - x), std::min(th, H - y), pc.lpCork, 5, 5);
    // The order counts from here: the edge strips go over the middle tiles, and the corners come
    // last because the strips run right through them.
    for (int x = 0; x < W; x += tw) {
        DibBlt(dc, x, 0, std::min(tw, W - x), 5, pc.lpCork, 5, 0);
        DibBlt(dc, x, H - 5, std::min(tw, W - x), 5, pc.lpCork, 5, h - 5);
    }
    for (int y = 0; y < H; y += th) {
        DibBlt(dc, 0, y, 5, std::min(th, H - y), pc.lpCork, 0, 5);
        DibBlt(dc, W - 5, y, 5, std::min(th, H - y), pc.lpCork, w - 5, 5);
    }
    DibBlt(dc, 0, 0, 5, 5, pc.lpCork, 0, 0);
    DibBlt(dc, W - 5, 0, 5, 5, pc.lpCork, w - 5, 0);
    DibBlt(dc, 0, H - 5, 5, 5, pc.lpCork, 0, h - 5);
    DibBlt(dc, W - 5, H - 5, 5, 5, pc.lpCork, w - 5, h - 5);
}

void ChoosePaperColor(HWND frame)
{
    PC_STATE &pc = Pc();
    CHOOSECOLORW cc = {sizeof cc};
    cc.hwndOwner = frame;
    cc.rgbResult = pc.crPaper;
    // The dialog writes the user's own colours back into this array, so they are offered again the
    // next time it opens.
    cc.lpCustColors = pc.crCustom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&cc)) return;
    pc.crPaper = cc.rgbResult;
    if (Button(PCB_PAPER_COLOR).hwnd) InvalidateRect(Button(PCB_PAPER_COLOR).hwnd, nullptr, FALSE);
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
}

// nPrintFirst and nPrintLast are page indices from 0, both included. With fewer than two pages the
// current one is printed without asking; otherwise the range dialog fills them itself and ends
// with 1 for OK.
void Print(HWND frame)
{
    PC_STATE &pc = Pc();
    if (pc.nPages < 2) {
        pc.nPrintFirst = pc.nPrintLast = pc.nPage;
        PrintPcPages(frame);
        return;
    }
    if (DialogBoxParamW(g.hInst, L"SELPRINTPAGES", frame, PcPrintRangeDlgProc, 0) == 1) PrintPcPages(frame);
}

// A value typed or spun into a field, through the rules of its kind of page.
void ApplyField(int id)
{
    PC_STATE &pc = Pc();
    if (pc.nKind == PCK_CATALOG) {
        ApplyClgField(id);
    } else if (IsAlbumPrint(pc.nKind) && id == PCF_PAGE) {
        int v;
        // The field counts pages from 1 and the state from 0, so a typed 3 is passed on as 2. An
        // empty or unreadable field leaves the page as it is.
        if (GetPcFieldValue(PCF_PAGE, &v)) SetAlbumPrintPage(v - 1);
    }
}

} // namespace

// Needs the frame window, the picture module and the kind of page in the state beforehand. A
// missing picture only leaves its button out, while a window that cannot be created ends the work
// with FALSE; the pictures loaded by then stay in their slots for FreePcButtons.
BOOL CreatePcButtons()
{
    PC_STATE &pc = Pc();
    if (!RegisterButtonClass()) return FALSE;
    for (const ButtonSlot &s : kSlots) {
        if (s.catalogOnly && pc.nKind != PCK_CATALOG) continue;
        PC_BUTTON &b = Button(s.id);
        b.lpDib = GetDibFromRawDataRes(reinterpret_cast<HINSTANCE>(pc.hPack), s.picture);
        if (!b.lpDib) continue;
        if (s.id == PCB_CLOSE) {
            // The close button is the right half of its picture.
            int w = 0, h = 0;
            GetDibSize(b.lpDib, &w, &h);
            // The cut is by columns, so the normal look above and the pressed look below both
            // survive. A picture 80 wide keeps columns 40 to 79.
            const RECT right = {w / 2, 0, w, h};
            void *half = nullptr;
            // The full picture is freed only once the half exists; if the crop fails, the button
            // keeps the whole picture.
            if (CropDib(b.lpDib, &right, &half)) {
                FreePtr(&b.lpDib);
                b.lpDib = half;
            }
        }
        // The button starts without size and appears when LayoutPcControls moves it. BS_OWNERDRAW
        // makes the frame receive WM_DRAWITEM, which PcFrameMsgDrawitem answers.
        b.hwnd = CreateWindowExW(0, kButtonClass, L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, pc.hwndFrame,
                                 reinterpret_cast<HMENU>(INT_PTR(s.id)), g.hInst, nullptr);
        if (!b.hwnd) return FALSE;
    }
    return TRUE;
}

// Frees the pictures but only forgets the windows: they are children of the frame and are
// destroyed together with it.
void FreePcButtons()
{
    for (PC_BUTTON &b : Pc().button) {
        FreePtr(&b.lpDib);
        b.hwnd = nullptr;
    }
}

// Makes an edit field and its spin bar, both hidden and without size until LayoutPcControls places
// them, and stores them in the state where Field looks them up. Only the field is returned.
HWND CreatePcNumberField(int id, int spinId)
{
    PC_STATE &pc = Pc();
    HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                 pc.hwndFrame, reinterpret_cast<HMENU>(INT_PTR(id)), g.hInst, nullptr);
    // A plain scroll bar control serves as the spin bar. Its arrows reach the frame as WM_VSCROLL
    // with the bar's handle in lParam, from which PcFrameMsgVscroll finds the field.
    HWND spin = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, pc.hwndFrame,
                                reinterpret_cast<HMENU>(INT_PTR(spinId)), g.hInst, nullptr);
    if (field) SendMessageW(field, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (id == PCF_PAGE) {
        pc.hwndPageField = field;
        pc.hwndPageSpin = spin;
    } else if (id >= PCF_ROWS && id <= PCF_HEIGHT) {
        pc.hwndClgField[id - PCF_ROWS] = field;
        pc.hwndClgField[spinId - PCF_ROWS] = spin;
    }
    return field;
}

BOOL CreatePcPageControls()
{
    PC_STATE &pc = Pc();
    CreatePcNumberField(PCF_PAGE, PCF_PAGE_SPIN);
    wcscpy_s(pc.szPageLabel1, LoadMyString(g.hInst, 2104));
    wcscpy_s(pc.szPageLabel2, LoadMyString(g.hInst, 2105));
    return pc.hwndPageField != nullptr;
}

// SetWindowTextW makes the edit control send EN_CHANGE before it returns. With bUpdating set,
// PcFrameMsgCommand drops that notice; without it a value written by the program would pass for
// typing and start the timer.
void SetPcFieldValue(int id, int value)
{
    HWND f = Field(id);
    if (!f) return;
    PC_STATE &pc = Pc();
    // The former value is put back instead of 0, since LayoutPcControls and PcFrameMsgVscroll call
    // this with the flag already set and still need it afterwards.
    const int saved = pc.bUpdating;
    pc.bUpdating = 1;
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    SetWindowTextW(f, text);
    pc.bUpdating = saved;
}

// Fails, leaving *value untouched, when the field does not exist, is empty or holds more than a
// number: "12" gives 12, "12a" gives FALSE.
BOOL GetPcFieldValue(int id, int *value)
{
    HWND f = Field(id);
    wchar_t text[16] = L"";
    if (!f || !GetWindowTextW(f, text, 16) || !text[0]) return FALSE;
    wchar_t *end = nullptr;
    const long v = wcstol(text, &end, 10);
    if (end == text || *end) return FALSE;
    *value = int(v);
    return TRUE;
}

// Writes only when the field does not already show the page. Setting the same text again would
// throw the caret back to the start while the user is typing. Page index 4 is shown as 5.
void UpdatePcPageField()
{
    int v = 0;
    if (!GetPcFieldValue(PCF_PAGE, &v) || v != Pc().nPage + 1) SetPcFieldValue(PCF_PAGE, Pc().nPage + 1);
}

// Works from the frame's client area and rcView, so rcView must be current before the call.
// Buttons are first given rectangles and moved together at the end; fields and spin bars move at
// once. bUpdating is held meanwhile so that the frame ignores the notices this causes.
void LayoutPcControls()
{
    PC_STATE *p = GetPcState();
    if (!p || !p->hwndFrame) return;
    PC_STATE &pc = *p;
    RECT client;
    GetClientRect(pc.hwndFrame, &client);
    const int W = client.right, H = client.bottom;
    // The panel takes the strip left of the view, less a sixteenth of its width on either side and
    // a twentieth of the height above and below. With the view starting at 320 in a frame 600 high
    // it runs from 20 to 300 across and from 30 to 570 down.
    const RECT panel = {pc.rcView.left / 16, H / 20, pc.rcView.left * 15 / 16, H * 19 / 20};
    // A minimized or very small frame leaves no usable panel. The buttons then shrink to nothing,
    // and the divisions into columns below are not attempted.
    if (panel.right <= panel.left || panel.bottom <= panel.top || panel.left < 0 || panel.top < 0 ||
        panel.right >= pc.rcView.left || panel.bottom >= H) {
        for (PC_BUTTON &b : pc.button) {
            b.rc = RECT{};
            if (b.hwnd) MoveWindow(b.hwnd, 0, 0, 0, 0, TRUE);
        }
        return;
    }
    pc.bUpdating = 1;
    // A button that is not placed for this kind of page keeps this empty rectangle and so ends
    // with no size, which hides it without a call to ShowWindow.
    for (PC_BUTTON &b : pc.button) b.rc = RECT{};
    const int pw = panel.right - panel.left, ph = panel.bottom - panel.top;
    // Five square buttons with four gaps must fit both ways. A panel of 280 by 540 gives a side of
    // 46 and a gap of 12, so a column starts every 58 pixels and the fifth ends at 278.
    const int f = std::min(pw / 6, ph / 6), gap = std::min((pw - 5 * f) / 4, (ph - 5 * f) / 4);
    auto col = [&](int c) { return panel.left + c * (f + gap); };
    const int top = panel.top, row2 = top + f + gap;
    Place(PCB_TEXT, col(0), top, f, f);
    Place(PCB_PAPER_COLOR, col(1), top, f, f);
    if (pc.nKind == PCK_PICTURES || pc.nKind == PCK_PHOTO_INFO) {
        Place(PCB_SAVE, col(2), top, f, f);
        Place(PCB_LOAD, col(3), top, f, f);
        Place(PCB_SAVE_IMAGE, col(4), top, f, f);
    } else if (HasPages(pc.nKind)) {
        Place(PCB_SAVE_IMAGE, col(2), top, f, f);
    }
    Place(PCB_PORTRAIT, col(0), row2, f, f);
    Place(PCB_LANDSCAPE, col(1), row2, f, f);
    Place(PCB_GRID, col(2), row2, f, f);
    // Print and cancel are twice as wide as high and stand in mirror image, each set in by half a
    // column step from the outer edge of the five columns.
    Place(PCB_PRINT, panel.left + (f + gap) / 2, panel.bottom - f, 2 * f, f);
    const int cancelRight = panel.left + 4 * gap + 5 * f - (f + gap) / 2;
    Place(PCB_CANCEL, cancelRight - 2 * f, panel.bottom - f, 2 * f, f);
    const int dpi = g.nDpi > 0 ? g.nDpi : 96;
    if (const PC_BUTTON &close = Button(PCB_CLOSE); close.lpDib) {
        int w = 0, h = 0;
        GetDibSize(close.lpDib, &w, &h);
        // The picture holds two looks one above the other, hence half its height. At 144 dpi a
        // picture of 40 by 60 makes a button of 60 by 45, placed 9 pixels from the frame's top and
        // right edges.
        const int bw = w * dpi / 96, bh = h / 2 * dpi / 96;
        Place(PCB_CLOSE, W - dpi * 6 / 96 - bw, dpi * 6 / 96, bw, bh);
    }
    if (HasPages(pc.nKind) && pc.hwndPageField) {
        SIZE eight = {8, 14};
        {
            // The font is the one the fields were given, so the digit measured is the digit shown.
            // The two objects are undone in reverse order: the old font goes back before the
            // device context is released.
            ScopedGetDC dc(pc.hwndPageField);
            ScopedSelect sel(dc, GetStockObject(DEFAULT_GUI_FONT));
            GetTextExtentPoint32W(dc, L"8", 1, &eight);
        }
        // The widths below count in digits of that font, so the rows grow with it. A digit 14 high
        // gives rows of 17 pixels.
        const int cw = eight.cx, ch = eight.cy, rowH = ch * 5 / 4, fieldH = rowH;
        // The horizontal values count from the panel's left edge, while y is a position in the
        // frame.
        auto at = [&](int x0, int x1, int y) { return RECT{panel.left + x0, y, panel.left + x1, y + fieldH}; };
        int y = top + 2 * (f + gap);
        pc.rcPageLabel1 = at(0, 12 * cw, y);
        MoveControl(pc.hwndPageField, at(12 * cw, 18 * cw, y));
        MoveControl(pc.hwndPageSpin, at(18 * cw, 20 * cw, y));
        pc.rcPageLabel2 = at(20 * cw, 36 * cw, y);
        UpdatePcPageField();
        if (pc.nKind == PCK_CATALOG) {
            y += rowH;
            MoveControl(Field(PCF_ROWS), at(0, 6 * cw, y));
            MoveControl(Field(PCF_ROWS_SPIN), at(6 * cw, 8 * cw, y));
            pc.rcClgLabel[0] = at(8 * cw, 12 * cw, y);
            MoveControl(Field(PCF_COLUMNS), at(12 * cw, 18 * cw, y));
            MoveControl(Field(PCF_COLUMNS_SPIN), at(18 * cw, 20 * cw, y));
            pc.rcClgLabel[1] = at(20 * cw, 30 * cw, y);
            y += rowH;
            pc.rcClgLabel[2] = at(0, 26 * cw, y);
            MoveControl(Field(PCF_GAP), at(26 * cw, 32 * cw, y));
            MoveControl(Field(PCF_GAP_SPIN), at(32 * cw, 34 * cw, y));
            y += rowH;
            for (int i = 0; i < 5; ++i) Place(PCB_CLG_TYPE0 + i, col(i), y, f, f);
            y += f + ch / 2;
            const int option[3][2] = {{PCF_LINES, PCF_LINES_SPIN}, {PCF_WIDTH, PCF_WIDTH_SPIN}, {PCF_HEIGHT, PCF_HEIGHT_SPIN}};
            // y advances together with i, so after the loop it already stands below the third row,
            // where the next buttons go.
            for (int i = 0; i < 3; ++i, y += rowH) {
                pc.rcClgLabel[3 + i] = at(0, 20 * cw, y);
                MoveControl(Field(option[i][0]), at(20 * cw + 20, 26 * cw + 20, y));
                MoveControl(Field(option[i][1]), at(26 * cw + 20, 28 * cw + 20, y));
            }
            Place(PCB_CLG_STIFF, col(0), y, f, f);
            Place(PCB_CLG_LOOSE, col(1), y, f, f);
            Place(PCB_CLG_ORDER0, col(3), y, f, f);
            Place(PCB_CLG_ORDER1, col(4), y, f, f);
            const CLG_OPTION &o = pc.clg;
            // The numbers shown come from pc.clg, so the catalogue's options have to be filled in
            // before the layout runs.
            const int values[][2] = {{PCF_ROWS, o.nRows},        {PCF_COLUMNS, o.nColumns}, {PCF_GAP, o.nGap},
                                     {PCF_LINES, o.nTextLines},  {PCF_WIDTH, o.nTextWidth}, {PCF_HEIGHT, o.nTextHeight}};
            for (const auto &v : values) SetPcFieldValue(v[0], v[1]);
        }
    }
    for (int s = 0; s < PC_BUTTON_COUNT; ++s) {
        PC_BUTTON &b = pc.button[s];
        if (b.hwnd) MoveWindow(b.hwnd, b.rc.left, b.rc.top, b.rc.right - b.rc.left, b.rc.bottom - b.rc.top, TRUE);
    }
    // Cleared outright, not restored: a caller that had the flag set finds it 0 afterwards.
    pc.bUpdating = 0;
}

// The picture is composed in memory and copied in one step, so the cork never shows through
// half-drawn labels. Buttons and fields are windows of their own and are not drawn here.
void PaintPcFrame(HDC hdc)
{
    PC_STATE &pc = Pc();
    RECT client;
    GetClientRect(pc.hwndFrame, &client);
    OffScreenDC off(hdc, client.right, client.bottom);
    if (!off.ok()) return;
    TileCork(off, client.right, client.bottom);
    if (pc.hwndView) DrawRectShadow(off, pc.rcView.left, pc.rcView.top, pc.rcView.right, pc.rcView.bottom, 8, 8);
    if (HasPages(pc.nKind)) {
        // A count of 0 is taken as not yet worked out and is asked for again at paint time. The
        // label still shows at least 1.
        if (IsAlbumPrint(pc.nKind) && pc.nPages == 0) pc.nPages = GetAlbumPrintPageCount();
        ScopedSelect sel(off, GetStockObject(DEFAULT_GUI_FONT));
        const int oldMode = SetBkMode(off, TRANSPARENT);
        wchar_t label[64];
        // The label is a text of the string table ("%d ページ中").
        if (pc.szPageLabel1[0]) _snwprintf(label, 63, pc.szPageLabel1, std::max(pc.nPages, 1));
        else swprintf(label, 64, L"%d ページ中", std::max(pc.nPages, 1));
        // _snwprintf writes no terminating zero when the text fills the 63 characters it was
        // allowed.
        label[63] = 0;
        DrawLabel(off, pc.rcPageLabel1, label);
        DrawLabel(off, pc.rcPageLabel2, pc.szPageLabel2[0] ? pc.szPageLabel2 : L"ページ目");
        if (pc.nKind == PCK_CATALOG)
            for (int i = 0; i < 6; ++i) DrawLabel(off, pc.rcClgLabel[i], LoadMyString(g.hInst, UINT(2106 + i)));
        SetBkMode(off, oldMode);
    }
    BitBlt(hdc, 0, 0, client.right, client.bottom, off, 0, 0, SRCCOPY);
}

// Answers WM_DRAWITEM for the panel's buttons. FALSE means the item is not one of them; TRUE is
// returned even where nothing could be drawn, as the message was still ours.
LRESULT PcFrameMsgDrawitem(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    auto *di = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    if (di->CtlType != ODT_BUTTON || !GetPcState()) return FALSE;
    const int id = int(wp);
    if (id < PC_BUTTON_FIRST_ID || id >= PC_BUTTON_FIRST_ID + PC_BUTTON_COUNT) return FALSE;
    const bool down = (di->itemState & ODS_SELECTED) != 0;
    // These buttons show a setting, so they act as soon as they are pressed, not on release.
    // Nothing is drawn in this pass; a later paint takes the look from PressedLook.
    if (down && (id == PCB_PORTRAIT || id == PCB_LANDSCAPE || (id >= PCB_CLG_TYPE0 && id <= PCB_CLG_ORDER1))) {
        SendMessageW(hwnd, WM_COMMAND, WPARAM(id), 0);
        return TRUE;
    }
    const PC_BUTTON &b = Button(id);
    if (!b.lpDib) return TRUE;
    const bool pressed = down || PressedLook(id);
    MemBlock half(PictureHalf(b.lpDib, pressed));
    if (!half) return TRUE;
    const int w = di->rcItem.right - di->rcItem.left, h = di->rcItem.bottom - di->rcItem.top;
    if (id == PCB_CLOSE) {
        int pw = 0, ph = 0;
        GetDibSize(half.get(), &pw, &ph);
        SetStretchBltMode(di->hDC, COLORONCOLOR);
        StretchDibBlt(di->hDC, 0, 0, w, h, half.get(), 0, 0, pw, ph);
        return TRUE;
    }
    // One pixel on each side is left for the border that DrawWaku draws. The lower limit of 1
    // keeps the requested size valid for a button that has none.
    MemBlock scaled(GetModifyedDib(half.get(), std::max(w - 2, 1), std::max(h - 2, 1), 1, 1));
    DrawWaku(di->hDC, 0, 0, w, h, 1, RGB(64, 48, 32));
    if (scaled) DibBlt(di->hDC, 1, 1, w - 2, h - 2, scaled.get(), 0, 0);
    return TRUE;
}

// SetTimer with an id already in use replaces the running timer, so a new start pushes the moment
// back by a full second. The timer repeats until StopPcApplyTimer kills it.
void StartPcApplyTimer()
{
    PC_STATE &pc = Pc();
    if (pc.hwndFrame) pc.nApplyTimer = SetTimer(pc.hwndFrame, PC_APPLY_TIMER, 1000, nullptr);
}

// May be called with no state or no timer running and then does nothing; nApplyTimer is nonzero
// only while a timer is set.
void StopPcApplyTimer()
{
    PC_STATE *pc = GetPcState();
    if (!pc || !pc->nApplyTimer) return;
    if (pc->hwndFrame) KillTimer(pc->hwndFrame, PC_APPLY_TIMER);
    pc->nApplyTimer = 0;
}

// Takes the waiting value over. The timer is stopped first so that it cannot fire again while the
// value is being applied. Afterwards the page field is brought back to the real page, so a field
// the user emptied gets its number again.
void ApplyPcPendingField()
{
    PC_STATE &pc = Pc();
    StopPcApplyTimer();
    if (s_pendingField) ApplyField(s_pendingField);
    s_pendingField = 0;
    if (pc.hwndPageField) UpdatePcPageField();
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
    InvalidateRect(pc.hwndFrame, nullptr, FALSE);
}

LRESULT PcFrameMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PC_STATE &pc = Pc();
    if (pc.bUpdating) return 0;
    const int id = LOWORD(wp), code = HIWORD(wp);
    // Ids from 200 up are treated as fields, so a button command has to stay below that number to
    // reach the switch.
    if (id >= 200) {
        // Typing restarts the second after which the value is taken; other notices of the
        // fields change nothing.
        if (!IsField(id) || code != EN_CHANGE) return 0;
        StopPcApplyTimer();
        s_pendingField = id;
        StartPcApplyTimer();
        return 0;
    }
    // Several commands open a dialog whose message loop would deliver the timer to the frame in
    // the middle of the work. A waiting value is kept and gets a fresh second at the end.
    StopPcApplyTimer();
    switch (id) {
    case PCB_TEXT:
        pc.ptClick = POINT{50, 50};
        // Posted instead of sent, so the button's click is finished before the view acts on the
        // command.
        PostMessageW(pc.hwndView, WM_COMMAND, PCV_ENTER_TEXT, 0);
        break;
    case PCB_SAVE: SavePcFile(hwnd); break;
    case PCB_LOAD: LoadPcFile(hwnd, nullptr); break;
    case PCB_SAVE_IMAGE: SavePcPageImage(hwnd); break;
    case PCB_GRID:
        pc.nGrid = pc.nGrid ? 0 : 4;
        if (Button(PCB_GRID).hwnd) InvalidateRect(Button(PCB_GRID).hwnd, nullptr, FALSE);
        if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
        break;
    case PCB_PAPER_COLOR: ChoosePaperColor(hwnd); break;  // chosen or not, a typed value still goes in
    case PCB_PRINT: Print(hwnd); break;
    case PCB_CANCEL:
    // Returns at once: the window is gone, and the code after the switch would start a timer on
    // it.
    case PCB_CLOSE: DestroyWindow(hwnd); return 0;
    case PCB_PORTRAIT:
    case PCB_LANDSCAPE:
        TurnPcPage(id == PCB_LANDSCAPE);
        // Turning the page releases one of the two buttons and presses the other, so both need a
        // repaint.
        for (int b : {PCB_PORTRAIT, PCB_LANDSCAPE})
            if (Button(b).hwnd) InvalidateRect(Button(b).hwnd, nullptr, FALSE);
        break;
    default:
        if (id >= PCB_CLG_TYPE0 && id <= PCB_CLG_ORDER1) PcCatalogCommand(id);
        break;
    }
    // The frame can be destroyed while a command's dialog runs its own message loop; then neither
    // the state nor the window may be touched any more.
    if (!IsWindow(hwnd)) return 0;
    StartPcApplyTimer();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Steps a field by one for each click on an arrow of its spin bar. The frame's command handler is
// kept quiet meanwhile, so the new number is not taken for typing.
LRESULT PcFrameMsgVscroll(HWND, UINT, WPARAM wp, LPARAM lp)
{
    PC_STATE &pc = Pc();
    const int field = FieldOfSpin(GetDlgCtrlID(reinterpret_cast<HWND>(lp)));
    const int code = LOWORD(wp);
    // Thumb moves and the closing SB_ENDSCROLL are dropped; counting the latter would add a second
    // step to each click.
    if (!field || (code != SB_LINEUP && code != SB_LINEDOWN)) return 0;
    pc.bUpdating = 1;
    StopPcApplyTimer();
    const int delta = code == SB_LINEUP ? 1 : -1;
    if (pc.nKind == PCK_CATALOG) {
        SpinClgField(field, delta);
    } else if (IsAlbumPrint(pc.nKind) && field == PCF_PAGE) {
        SetAlbumPrintPage(pc.nPage + delta);
        // Written from nPage and not from the sum above, so the field shows the page that
        // SetAlbumPrintPage settled on.
        SetPcFieldValue(PCF_PAGE, pc.nPage + 1);
    }
    pc.bUpdating = 0;
    StartPcApplyTimer();
    return 0;
}

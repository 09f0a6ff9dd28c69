// The stamp editors of the clip-art command: text written across or down, alone or over a
// picture ("CLIPARTEDITDLG"), and the date stamp ("DAYINFODLG"). Each makes its stamp a PNG with
// a transparent background in the temporary folder; their choices stay in [clipart].
#include "main/design/clip_art.h"
#include "main/design/design_ids.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/text_drawing.h"
#include "platform/scoped_handles.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the two stamp dialogs, which edit one CLIPART_STATE that the caller passes in as the dialog
// parameter, and turns the result into a PNG whose path ends up in szResult. In the text editor
// each control change updates the state and invalidates a child preview window, which draws
// through RenderClipArt and DrawStampText; OK runs the same drawing at four times the size. The
// date stamp builds its string from the state, draws it into a bitmap and shows that scaled inside
// the dialog itself. Both save through SaveStampPicture, with the ground colour as the transparent
// one. The state has to be attached to a window before its messages can be served, so handlers
// test the pointer first.
constexpr wchar_t kSection[] = L"clipart";
// Id of the first of four consecutive strings. nWeather (0 to 3) is added to it, both when the
// list is filled and when the stamp text is built, so the order of the strings is the order of the
// list.
constexpr int kWeatherFirst = 2495;  // "晴れ", "曇り", "雨", "雪"

// Null until WM_INITDIALOG has stored the pointer; messages that reach the dialog before that must
// cope with it.
CLIPART_STATE *DlgState(HWND dlg) { return reinterpret_cast<CLIPART_STATE *>(GetWindowLongPtrW(dlg, DWLP_USER)); }
CLIPART_STATE *WndState(HWND hwnd) { return reinterpret_cast<CLIPART_STATE *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

int ReadInt(const wchar_t *key, int def) { return int(GetPrivateProfileIntW(kSection, key, def, g.szProfile)); }
void WriteInt(const wchar_t *key, int v) { SetProfileInt(kSection, key, v, g.szProfile); }

// The font dialog of both editors: screen TrueType faces, no vertical ones, with effects.
bool ChooseStampFont(HWND owner, CLIPART_STATE *st)
{
    // The dialog works on a copy, so cancelling leaves the stamp's font and colour as they were.
    LOGFONTW lf = st->lfStamp;
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.rgbColors = st->crStamp;
    // CF_EFFECTS is what offers the colour, which comes back in rgbColors; CF_INITTOLOGFONTSTRUCT
    // opens the dialog on the present font.
    cf.Flags = CF_SCREENFONTS | CF_TTONLY | CF_NOVERTFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.nSizeMin = 6;  // passed without CF_LIMITSIZE: any size may be chosen
    cf.nSizeMax = 72;
    if (!ChooseFontW(&cf)) return false;
    st->lfStamp = lf;
    st->crStamp = cf.rgbColors;
    return true;
}

// Cuts at each CR LF and gives at least one line, even for an empty text. A break at the very end
// adds an empty last line: "a", CR LF, "b", CR LF gives "a", "b" and "", so the box is three lines
// high.
std::vector<std::wstring> SplitLines(const wchar_t *text)
{
    std::vector<std::wstring> lines;
    const wchar_t *p = text;
    for (;;) {
        const wchar_t *end = wcsstr(p, L"\r\n");
        if (!end) {
            lines.emplace_back(p);
            return lines;
        }
        lines.emplace_back(p, end);
        p = end + 2;
    }
}

// The box of the text at the zoom, measured in the font selected into dc.
SIZE StampBox(HDC dc, const CLIPART_STATE *st, const std::vector<std::wstring> &lines, SIZE *pUnit)
{
    // The digit sets the height of every line and the least width of the box, so a text of empty
    // lines still has a rectangle that can be seen and grabbed.
    SIZE unit{};
    GetTextExtentPoint32W(dc, L"8", 1, &unit);
    // Italic letters lean out past their measured extent, hence half a digit more. With a digit of
    // 20 by 40, a widest line of 100 and two lines, an italic box is 110 by 80.
    const int slant = st->lfStamp.lfItalic ? unit.cx / 2 : 0;
    int widest = 0;
    for (const std::wstring &l : lines) {
        SIZE sz{};
        GetTextExtentPoint32W(dc, l.c_str(), int(l.size()), &sz);
        if (sz.cx > widest) widest = sz.cx;
    }
    *pUnit = unit;
    return SIZE{widest + slant > unit.cx ? widest + slant : unit.cx, unit.cy * LONG(lines.size())};
}

// ---------------------------------------------------------------------------------------
// The text editor's preview: the stamp as it will be, the text moved with the mouse.

void PaintPreviewNow(HWND preview, CLIPART_STATE *st)
{
    // Draws at once instead of invalidating, so the text keeps up with the mouse during a drag.
    ScopedGetDC dc(preview);
    RenderClipArt(preview, dc, 100, 0, st);
}

// Moves the rectangle without resizing it: a text of 100 by 40 in a client area of 400 by 300 gets
// its top-left at 150, 130.
void CentreTextRect(HWND preview, CLIPART_STATE *st)
{
    RECT rc;
    GetClientRect(preview, &rc);
    const int w = st->rcText.right - st->rcText.left, h = st->rcText.bottom - st->rcText.top;
    st->rcText.left = (rc.right - w) / 2;
    st->rcText.top = (rc.bottom - h) / 2;
    st->rcText.right = st->rcText.left + w;
    st->rcText.bottom = st->rcText.top + h;
}

LRESULT ClipArtPreviewMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a state; otherwise the update region would stay and
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    if (CLIPART_STATE *st = WndState(hwnd)) RenderClipArt(hwnd, dc, 100, 0, st);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ClipArtPreviewMsgMousemove(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    CLIPART_STATE *st = WndState(hwnd);
    if (!st) return 0;
    // The coordinates are signed: with the mouse captured they can be negative, and without the
    // casts through short those would turn into large positive numbers.
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    HCURSOR hand = ProgramCursor(CUR_HAND2, IDC_HAND);
    if (!st->bDragging) {
        SetCursor(PtInRect(&st->rcText, pt) ? hand : LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    }
    int dx = pt.x - st->ptDrag.x, dy = pt.y - st->ptDrag.y;
    // A press that moves less than 4 pixels both ways counts as a click and leaves the text in
    // place. Once the threshold is passed bDragMoved stays set, so the text can also be brought
    // back close to its start.
    if (!st->bDragMoved && abs(dx) < 4 && abs(dy) < 4) return 0;
    st->bDragMoved = 1;
    SetCursor(hand);
    // Shift holds the move to one axis, chosen against the rectangle's diagonal and not at 45
    // degrees. For a text of 200 by 50 moved by 30, 10 the test is 30 * 50 = 1500 < 10 * 200 =
    // 2000, so the text moves down only.
    if (wp & MK_SHIFT) {
        const int w = st->rcDragStart.right - st->rcDragStart.left, h = st->rcDragStart.bottom - st->rcDragStart.top;
        if (abs(dx) * h < abs(dy) * w) dx = 0;
        else dy = 0;
    }
    // Each move is applied to the rectangle as it was at the button press, so nothing accumulates
    // and pressing or releasing Shift midway takes effect at once.
    st->rcText = st->rcDragStart;
    OffsetRect(&st->rcText, dx, dy);
    PaintPreviewNow(hwnd, st);
    return 0;
}

LRESULT ClipArtPreviewMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    CLIPART_STATE *st = WndState(hwnd);
    const POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    if (!st || !PtInRect(&st->rcText, pt)) return 0;
    st->bDragging = 1;
    st->bDragMoved = 0;
    st->ptDrag = pt;
    // The start point and start rectangle belong together: every later position is this rectangle
    // plus the mouse's distance from ptDrag.
    st->rcDragStart = st->rcText;
    SetCapture(hwnd);
    RECT clip;
    GetClientRect(hwnd, &clip);
    // ClipCursor wants screen coordinates. The cursor is kept inside the preview until EndTextDrag
    // lifts the limit, so every way a drag can end has to go through there.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&clip), 2);
    ClipCursor(&clip);
    return 0;
}

// Reached from the button release and from the loss of capture; does nothing when no drag is on.
void EndTextDrag(HWND hwnd, CLIPART_STATE *st)
{
    if (!st->bDragging) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back into this
    // function; the nested call then returns at the first test.
    st->bDragging = 0;
    ClipCursor(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!st->bDragMoved) return;
    // A text moved (nearly) out of sight comes back to the middle.
    RECT rc;
    GetClientRect(hwnd, &rc);
    const RECT &t = st->rcText;
    // Out of sight means within one percent of an edge. In a preview 400 wide, that is a left side
    // at 396 or beyond, or a right side at 4 or less.
    if (t.left >= rc.right * 99 / 100 || t.top >= rc.bottom * 99 / 100 || t.right <= rc.right / 100 ||
        t.bottom <= rc.bottom / 100)
        CentreTextRect(hwnd, st);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ClipArtPreviewMsgLbuttonup(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (CLIPART_STATE *st = WndState(hwnd)) EndTextDrag(hwnd, st);
    return 0;
}

LRESULT ClipArtPreviewMsgCaptureChanged(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    CLIPART_STATE *st = WndState(hwnd);
    // lp is the window that gains the capture. When another one takes it no button release will
    // arrive here, so the drag is ended now and the cursor set free.
    if (st && reinterpret_cast<HWND>(lp) != hwnd) EndTextDrag(hwnd, st);
    return 0;
}

const MSG_HANDLER kPreviewTable[] = {{WM_MOUSEMOVE, ClipArtPreviewMsgMousemove},
                                     {WM_LBUTTONDOWN, ClipArtPreviewMsgLbuttondown},
                                     {WM_LBUTTONUP, ClipArtPreviewMsgLbuttonup},
                                     {WM_CAPTURECHANGED, ClipArtPreviewMsgCaptureChanged},
                                     {WM_PAINT, ClipArtPreviewMsgPaint},
                                     {0, nullptr}};

void RegisterPreviewClass()
{
    WNDCLASSW wc{};
    wc.hInstance = g.hInst;
    wc.lpszClassName = CLIPART_PREVIEW_CLASS;
    // The class outlives the dialog, so a later opening of the editor finds it registered and
    // keeps it.
    if (GetClassInfoW(g.hInst, wc.lpszClassName, &wc)) return;
    wc.lpfnWndProc = ClipArtPreviewWndProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
}

// ---------------------------------------------------------------------------------------
// The text editor.

void LabelAlignment(HWND dlg, const CLIPART_STATE *st)
{
    // The first alignment choice means left for text written across and top for text written down,
    // so its label has to change with the direction.
    SetDlgItemTextW(dlg, IDC_CLIPART_ALIGN_START, LoadMyString(g.hInst, st->bVertical ? 1086 : 1085));
}

void RepaintPreview(const CLIPART_STATE *st)
{
    if (st->hPreview) InvalidateRect(st->hPreview, nullptr, FALSE);
}

BOOL EditDlgInit(HWND dlg, CLIPART_STATE *st)
{
    // Stored first, because filling the controls below can already send WM_COMMAND to the dialog.
    SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
    ReadStampFont(st);
    SetDlgItemTextW(dlg, IDC_CLIPART_FONT, st->lfStamp.lfFaceName);
    // The control in the template only marks the place and size of the preview; it is hidden and a
    // window of the preview class is created over the same spot.
    HWND place = GetDlgItem(dlg, IDC_CLIPART_PREVIEW);
    RECT rc;
    GetWindowRect(place, &rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rc), 2);
    ShowWindow(place, SW_HIDE);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Only a starting place: as soon as there is text, DrawStampText replaces right and bottom
    // with the text's own. Written across in a preview of 400 by 300, it begins as 32, 140, 368,
    // 160.
    st->rcText = st->bVertical ? RECT{(h - 20) / 2, 32, (h + 20) / 2, w - 32} : RECT{32, (h - 20) / 2, w - 32, (h + 20) / 2};
    RegisterPreviewClass();
    st->hPreview = CreateWindowExW(0, CLIPART_PREVIEW_CLASS, L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, w, h, dlg, nullptr,
                                   g.hInst, st);
    // Leaves before BeginModal. WM_DESTROY calls EndModal only when hPreview is set, so the two
    // calls stay paired on this path too.
    if (!st->hPreview) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    CheckRadioButton(dlg, IDC_CLIPART_VERT, IDC_CLIPART_HORZ, st->bVertical ? IDC_CLIPART_VERT : IDC_CLIPART_HORZ);
    LabelAlignment(dlg, st);
    st->nAlign = 0;
    CheckRadioButton(dlg, IDC_CLIPART_ALIGN_START, IDC_CLIPART_ALIGN_CENTER, IDC_CLIPART_ALIGN_START);
    // 255 characters and the terminating null fill szText exactly.
    SendDlgItemMessageW(dlg, IDC_CLIPART_TEXT, EM_LIMITTEXT, 255, 0);
    CenterWindow(dlg);
    BeginModal();
    return TRUE;
}

// The preview drawn four times as large, without its frame, cut to the text and picture.
void SaveTextStamp(CLIPART_STATE *st)
{
    RECT rc;
    GetClientRect(st->hPreview, &rc);
    ScopedGetDC screen(nullptr);
    // Must match the size RenderClipArt works out at 400 percent: a preview of 400 by 300 gives
    // 1600 by 1200 in both.
    ScopedBitmap bm(CreateCompatibleBitmap(screen, rc.right * 4, rc.bottom * 4));
    COLORREF key = GetSysColor(COLOR_BTNFACE);
    {
        // The inner block ends the memory DC before DibFromBitmap reads the bitmap, as a bitmap
        // should not be selected into a DC while its bits are fetched.
        BitmapDC mem(screen, bm.get());
        if (!mem.ok() || !RenderClipArt(st->hPreview, mem, 400, 1, st)) return;
        // The key is taken from the finished bitmap and not from the system colour asked for, so
        // it has the value the bitmap really stores.
        key = GetPixel(mem, 0, 0);
    }
    MemBlock dib(DibFromBitmap(bm.get(), nullptr, 24));
    // Only after the rendering, which still needs the picture's own transparent colour from this
    // field.
    st->crPicture = key;
    MemBlock cut(dib ? EraseTransparentMargin(dib.get(), key) : nullptr);
    if (cut) SaveStampPicture(st, cut.get(), key);
}

// ---------------------------------------------------------------------------------------
// The date stamp.

void TakeDate(CLIPART_STATE *st, const SYSTEMTIME &t)
{
    st->stDate = t;
    st->nYear = t.wYear;
    st->nMonth = t.wMonth;
    st->nDay = t.wDay;
    // 0 for Sunday to 6 for Saturday, the numbering by which BuildDayInfoText picks the day's
    // name.
    st->nWeek = t.wDayOfWeek;
}

// The stamp's picture: the text centred on a ground that sets it off (black under white text,
// white under anything else), a fifth of the text's size around it.
HBITMAP MakeDayStampBitmap(CLIPART_STATE *st, COLORREF *pBack)
{
    // The text is rebuilt on each call, so callers need not do it after a change. The ground
    // colour is set before anything can fail, and the bitmap returned belongs to the caller.
    BuildDayInfoText(st);
    *pBack = (st->crStamp & 0xFFFFFF) == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    ScopedGetDC screen(nullptr);
    ScopedFont font(CreateFontIndirectW(&st->lfStamp));
    SIZE t{};
    {
        ScopedMemDC measure(screen);
        ScopedSelect sel(measure, font.get());
        GetTextExtentPoint32W(measure, st->szDayText, int(wcslen(st->szDayText)), &t);
    }
    // A text of 200 by 40 gives a bitmap of 240 by 48 with the text at 20, 4. An empty extent, as
    // after a failed measurement, gives no bitmap.
    const int w = t.cx + t.cx / 5, h = t.cy + t.cy / 5;
    if (w <= 0 || h <= 0) return nullptr;
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    BitmapDC mem(screen, bm);
    if (!mem.ok()) {
        if (bm) DeleteObject(bm);
        return nullptr;
    }
    DrawRect(mem, 0, 0, w, h, *pBack);
    ScopedSelect sel(mem, font.get());
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, st->crStamp);
    TextOutW(mem, (w - t.cx) / 2, (h - t.cy) / 2, st->szDayText, int(wcslen(st->szDayText)));
    return bm;
}

// The hidden control still has its rectangle; the preview is painted there on the dialog's own
// surface, in dialog coordinates.
RECT DayPreviewRect(HWND dlg)
{
    RECT rc;
    GetWindowRect(GetDlgItem(dlg, IDC_DAYINFO_PREVIEW), &rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rc), 2);
    return rc;
}

void PaintDayPreview(HWND dlg, CLIPART_STATE *st)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    // The state owns the bitmap of the last paint. It is replaced here each time, and the last one
    // is freed in WM_DESTROY.
    if (st->hStamp) DeleteObject(st->hStamp);
    COLORREF back = RGB(255, 255, 255);
    st->hStamp = MakeDayStampBitmap(st, &back);
    const RECT area = DayPreviewRect(dlg);
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    // Filled with the stamp's own ground colour, so the strips beside the fitted stamp do not
    // stand out from it.
    DrawRect(dc, area.left, area.top, aw, ah, back);
    BITMAP info{};
    if (st->hStamp && GetObjectW(st->hStamp, sizeof info, &info)) {
        RECT fit{0, 0, info.bmWidth, info.bmHeight};
        GetJustifyedRect(&fit, aw, ah, 1);
        BitmapDC mem(dc, st->hStamp);
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, area.left + (aw - fit.right) / 2, area.top + (ah - fit.bottom) / 2, fit.right, fit.bottom, mem, 0, 0,
                   info.bmWidth, info.bmHeight, SRCCOPY);
    }
    EndPaint(dlg, &ps);
}

void RepaintDayPreview(HWND dlg)
{
    // No erasing is needed, since PaintDayPreview fills the whole area itself; erasing would only
    // flicker.
    const RECT rc = DayPreviewRect(dlg);
    InvalidateRect(dlg, &rc, FALSE);
}

BOOL DayDlgInit(HWND dlg, CLIPART_STATE *st)
{
    SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
    // While this is set the dialog ignores WM_COMMAND and WM_NOTIFY, so setting up the controls
    // does not write half-filled values back into the state.
    st->bOpening = 1;
    SYSTEMTIME today;
    GetLocalTime(&today);
    TakeDate(st, today);
    HWND cal = GetDlgItem(dlg, IDC_DAYINFO_CALENDAR);
    MonthCal_SetCurSel(cal, &today);
    ReadStampFont(st);
    SetDlgItemTextW(dlg, IDC_CLIPART_FONT, st->lfStamp.lfFaceName);
    HWND weather = GetDlgItem(dlg, IDC_DAYINFO_WEATHER_LIST);
    for (int i = 0; i < 4; ++i) SendMessageW(weather, CB_ADDSTRING, 0, LPARAM(LoadMyString(g.hInst, UINT(kWeatherFirst + i))));
    // Has to come before the controls are set from the state, and the weather list has to be
    // filled before its selection is made.
    ReadDayInfoSettings(st);
    CheckDlgButton(dlg, IDC_DAYINFO_YEAR, st->bShowYear ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_DAYINFO_MONTH, st->bShowMonth ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_DAYINFO_DAY, st->bShowDay ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_DAYINFO_WEEK, st->bShowWeek ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_DAYINFO_WEATHER, st->bShowWeather ? BST_CHECKED : BST_UNCHECKED);
    SendMessageW(weather, CB_SETCURSEL, st->nWeather, 0);
    CheckDlgButton(dlg, IDC_DAYINFO_SHOW_COMMENT, st->bShowComment ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextW(dlg, IDC_DAYINFO_COMMENT, st->szComment);
    // Relies on the four format buttons having consecutive ids, with nFormat as the offset from
    // the first.
    CheckRadioButton(dlg, IDC_DAYINFO_TYPE0, IDC_DAYINFO_TYPE0 + 3, IDC_DAYINFO_TYPE0 + st->nFormat);
    ShowWindow(GetDlgItem(dlg, IDC_DAYINFO_PREVIEW), SW_HIDE);
    SendDlgItemMessageW(dlg, IDC_DAYINFO_COMMENT, EM_LIMITTEXT, 127, 0);
    CenterWindow(dlg);
    BeginModal();
    st->bOpening = 0;
    return TRUE;
}

// The check boxes and format buttons as they stand; month and day are always on the stamp.
void ReadDayChoices(HWND dlg, CLIPART_STATE *st)
{
    st->bShowYear = IsDlgButtonChecked(dlg, IDC_DAYINFO_YEAR) == BST_CHECKED;
    st->bShowWeek = IsDlgButtonChecked(dlg, IDC_DAYINFO_WEEK) == BST_CHECKED;
    st->bShowWeather = IsDlgButtonChecked(dlg, IDC_DAYINFO_WEATHER) == BST_CHECKED;
    st->bShowComment = IsDlgButtonChecked(dlg, IDC_DAYINFO_SHOW_COMMENT) == BST_CHECKED;
    // If no button is checked, the format stays as it was.
    for (int t = 0; t < 4; ++t)
        if (IsDlgButtonChecked(dlg, IDC_DAYINFO_TYPE0 + t) == BST_CHECKED) st->nFormat = t;
    // A click that cleared either box is undone here. CheckDlgButton sends no BN_CLICKED, so this
    // does not come round again.
    CheckDlgButton(dlg, IDC_DAYINFO_MONTH, BST_CHECKED);
    CheckDlgButton(dlg, IDC_DAYINFO_DAY, BST_CHECKED);
    st->bShowMonth = st->bShowDay = 1;
}

void SaveDayStamp(CLIPART_STATE *st)
{
    // The settings are stored before the picture is made, so they are kept even when the stamp
    // cannot be saved.
    WriteStampFont(st);
    WriteDayInfoSettings(st);
    COLORREF back = RGB(255, 255, 255);
    // Drawn afresh at full size; the scaled preview plays no part. The ground colour reported by
    // this drawing is the one made transparent.
    ScopedBitmap bm(MakeDayStampBitmap(st, &back));
    MemBlock dib(bm ? DibFromBitmap(bm.get(), nullptr, 24) : nullptr);
    if (dib) SaveStampPicture(st, dib.get(), back);
}

} // namespace

void ReadStampFont(CLIPART_STATE *st)
{
    // Without a usable stored font the default one is taken, and without a stored colour the text
    // is black.
    if (!GetProfileStructExact(kSection, L"hdfont", &st->lfStamp, sizeof st->lfStamp, g.szProfile))
        GetDefFont(&st->lfStamp, 32);
    st->crStamp = COLORREF(ReadInt(L"hdfontcr", 0));
}

void WriteStampFont(const CLIPART_STATE *st)
{
    SetProfileStruct(kSection, L"hdfont", &st->lfStamp, sizeof st->lfStamp, g.szProfile);
    WriteInt(L"hdfontcr", int(st->crStamp));
}

// The date is not read here: DayDlgInit has already taken today's.
void ReadDayInfoSettings(CLIPART_STATE *st)
{
    st->bShowYear = ReadInt(L"BYEAR", 1);
    st->bShowMonth = ReadInt(L"BMONTH", 1);
    st->bShowDay = ReadInt(L"BDAY", 1);
    st->bShowWeek = ReadInt(L"BWEEK", 1);
    st->bShowWeather = ReadInt(L"BWEATHER", 1);
    st->nWeather = ReadInt(L"NWEATHER", 0);
    // The value becomes an offset to a string id and a list index, so anything outside 0 to 3
    // falls back to 0. The format below is treated alike because it selects a button id.
    if (st->nWeather < 0 || st->nWeather > 3) st->nWeather = 0;
    st->bShowComment = ReadInt(L"BCOMMENT", 1);
    GetPrivateProfileStringW(kSection, L"COMMENT", L"", st->szComment, 128, g.szProfile);
    st->nFormat = ReadInt(L"TYPE", 0);
    if (st->nFormat < 0 || st->nFormat > 3) st->nFormat = 0;
}

void WriteDayInfoSettings(const CLIPART_STATE *st)
{
    WriteInt(L"BYEAR", st->bShowYear);
    WriteInt(L"NYWAR", st->nYear);
    WriteInt(L"BMONTH", st->bShowMonth);
    WriteInt(L"NMONTH", st->nMonth);
    WriteInt(L"BDAY", st->bShowDay);
    WriteInt(L"NDAY", st->nDay);
    WriteInt(L"BWEEK", st->bShowWeek);
    WriteInt(L"NWEEK", st->nWeek);
    WriteInt(L"BWEATHER", st->bShowWeather);
    WriteInt(L"NWEATHER", st->nWeather);
    WriteInt(L"BCOMMENT", st->bShowComment);
    SetProfileString(kSection, L"COMMENT", st->szComment, g.szProfile);
    WriteInt(L"TYPE", st->nFormat);
}

void BuildDayInfoText(CLIPART_STATE *st)
{
    // Formats 0 and 1 put the marks from the string table after the numbers, 2 and 3 use slashes;
    // the odd ones take the first day name of each pair, the even ones the second.
    const bool slashes = st->nFormat >= 2, longWeek = st->nFormat == 1 || st->nFormat == 3;
    std::wstring out;
    wchar_t num[16];
    auto number = [&](int v, const wchar_t *mark) {
        swprintf(num, 16, L"%d", v);
        out += num;
        out += mark;
    };
    if (st->bShowYear) number(st->nYear, slashes ? L"/" : LoadMyString(g.hInst, 2400));
    // Month and day are written whatever bShowMonth and bShowDay hold. With slashes the day gets
    // no mark after it, so month 5 and day 9 without the year give "5/9".
    number(st->nMonth, slashes ? L"/" : LoadMyString(g.hInst, 2401));
    number(st->nDay, slashes ? L"" : LoadMyString(g.hInst, 2402));
    // The day names lie in pairs from 2403 on. For nWeek 4 the ids are 2411 in formats 1 and 3 and
    // 2412 in formats 0 and 2.
    if (st->bShowWeek && st->nWeek >= 0 && st->nWeek <= 6) out += LoadMyString(g.hInst, UINT(2403 + 2 * st->nWeek + (longWeek ? 0 : 1)));
    if (st->bShowWeather && st->nWeather >= 0 && st->nWeather <= 3) {
        out += L' ';
        out += LoadMyString(g.hInst, UINT(kWeatherFirst + st->nWeather));
    }
    if (st->bShowComment && st->szComment[0]) {
        out += L' ';
        out += st->szComment;
    }
    // Cuts the text to 255 characters and always ends it with a null.
    lstrcpynW(st->szDayText, out.c_str(), int(std::size(st->szDayText)));
}

BOOL SaveStampPicture(CLIPART_STATE *st, const void *dib, COLORREF crTransparent)
{
    // Emptied first and filled only at the very end, so any failure in here leaves an empty path.
    // The DIB stays the caller's to free.
    st->szResult[0] = 0;
    if (!dib) return FALSE;
    wchar_t path[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, path) || !ChangeFileExtension(path, L"png")) return FALSE;
    if (!SaveImage(path, dib, CORVELL_IMG_PNG, 75, LONG(crTransparent & 0xFFFFFF), 0)) {
        // Removes whatever a failed save may have left under that name.
        DeleteFileW(path);
        return FALSE;
    }
    if (CheckFileExistence(path) != 1) return FALSE;
    lstrcpynW(st->szResult, path, MAX_PATH);
    return TRUE;
}

BOOL RenderClipArt(HWND preview, HDC dc, int nZoom, int bNoFrame, CLIPART_STATE *st)
{
    RECT rc;
    GetClientRect(preview, &rc);
    // Everything is laid out in zoomed pixels; the preview window supplies only the base size,
    // even when dc belongs to a bitmap.
    const int w = rc.right * nZoom / 100, h = rc.bottom * nZoom / 100;
    if (w <= 0 || h <= 0) return FALSE;
    // Composed off screen and copied in one go, so the repeated painting during a drag does not
    // flicker.
    OffScreenDC mem(dc, w, h);
    if (!mem.ok()) return FALSE;
    DrawRect(mem, 0, 0, w, h, GetSysColor(COLOR_BTNFACE));
    int pw = 0, ph = 0;
    if (st->lpPicture && GetDibSize(st->lpPicture, &pw, &ph)) {
        RECT fit{0, 0, pw, ph};
        GetJustifyedRect(&fit, w, h, 1);
        MyDibBlt(mem, (w - fit.right) / 2, (h - fit.bottom) / 2, fit.right, fit.bottom, st->lpPicture, 0, 0, pw, ph, 100,
                 LONG(st->crPicture), 0);
    }
    // After the picture, so that the text lies over it. This call also updates the text rectangle
    // in the state, on screen and when saving alike.
    DrawStampText(mem, nZoom, !bNoFrame, st);
    return BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

void DrawStampText(HDC dc, int nZoom, int bFrame, CLIPART_STATE *st)
{
    // With no text the rectangle keeps its last value and no frame is drawn.
    if (!st->szText[0]) return;
    LOGFONTW lf = st->lfStamp;
    // A height of -32 becomes -128 at 400 percent; the sign, which tells character height from
    // cell height, is kept.
    lf.lfHeight = lf.lfHeight * nZoom / 100;
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect sel(dc, font.get());
    const std::vector<std::wstring> lines = SplitLines(st->szText);
    SIZE unit{};
    SIZE box = StampBox(dc, st, lines, &unit);
    const int left = st->rcText.left * nZoom / 100, top = st->rcText.top * nZoom / 100;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, st->crStamp);
    if (st->bVertical) {
        // As vertical writing draws it: each character in a cell one text height high, the
        // columns going on to the left where the text reaches the bottom of the preview.
        RECT preview{};
        if (st->hPreview) GetClientRect(st->hPreview, &preview);
        // The room left below the text's top, less a margin of 8 preview pixels. It scales with
        // the zoom so that columns break alike: in a preview 300 high with top at 32 it is 260 at
        // 100 percent and 1040 at 400. A text dragged too low still gets 1.
        const int room = preview.bottom > 0 ? preview.bottom * nZoom / 100 - top - 8 * nZoom / 100 : 0;
        // Replaces the box measured for lines written across, so the rectangle and the frame below
        // fit the columns.
        MeasureMultiLineTextVertical(dc, st->szText, st->nAlign == 1 ? CORVELL_VT_CENTER : 0, std::max(room, 1), &box);
        const RECT r{left, top, left + box.cx, top + box.cy};
        DrawMultiLineTextVertical(dc, &r, st->szText, st->nAlign == 1 ? CORVELL_VT_CENTER : 0);
    } else {
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = left;
            if (st->nAlign == 1) {
                SIZE sz{};
                GetTextExtentPoint32W(dc, lines[i].c_str(), int(lines[i].size()), &sz);
                // Each line is centred within the widest one, not within the preview.
                x += (box.cx - sz.cx) / 2;
            }
            TextOutW(dc, x, top + int(i) * unit.cy, lines[i].c_str(), int(lines[i].size()));
        }
    }
    // The rectangle stays in preview pixels whatever the zoom.
    st->rcText.right = st->rcText.left + box.cx * 100 / nZoom;
    // A box 480 high at 400 percent is stored as 120. Hit testing and dragging use these values
    // directly, so they must not carry the zoom.
    st->rcText.bottom = st->rcText.top + box.cy * 100 / nZoom;
    if (bFrame) {
        ScopedGdiObject<HPEN> pen(CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
        ScopedSelect p(dc, pen.get());
        // Rectangle also fills its inside with the current brush; the null brush keeps the text
        // visible.
        ScopedSelect b(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, left, top, left + box.cx, top + box.cy);
    }
}

LRESULT CALLBACK ClipArtPreviewWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // WM_NCCREATE carries the state given to CreateWindowExW and comes before any paint or mouse
    // message. It goes on to DefWindowProcW, whose result lets the creation continue.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW *>(lp)->lpCreateParams));
    LRESULT r = 0;
    if (WalkMsgTable(kPreviewTable, hwnd, msg, wp, lp, &r)) return r;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK ClipArtEditDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    CLIPART_STATE *st = DlgState(dlg);
    switch (msg) {
    case WM_INITDIALOG: return EditDlgInit(dlg, reinterpret_cast<CLIPART_STATE *>(lp));
    case WM_COMMAND:
        if (!st) return FALSE;
        switch (LOWORD(wp)) {
        case IDC_CLIPART_TEXT:
            // The edit control sends several notifications under the same id; only a change of the
            // text matters. Cases that break out of the switch share the repaint at its end.
            if (HIWORD(wp) != EN_UPDATE) return FALSE;
            GetDlgItemTextW(dlg, IDC_CLIPART_TEXT, st->szText, 256);
            break;
        case IDC_CLIPART_FONT:
            if (!ChooseStampFont(dlg, st)) return TRUE;
            SetDlgItemTextW(dlg, IDC_CLIPART_FONT, st->lfStamp.lfFaceName);
            break;
        case IDC_CLIPART_HORZ:
        case IDC_CLIPART_VERT:
            st->bVertical = LOWORD(wp) == IDC_CLIPART_VERT;
            LabelAlignment(dlg, st);
            break;
        case IDC_CLIPART_ALIGN_START:
        case IDC_CLIPART_ALIGN_CENTER: st->nAlign = LOWORD(wp) == IDC_CLIPART_ALIGN_CENTER; break;
        case IDOK:
            WriteStampFont(st);
            // Must run before EndDialog, as the stamp's size is taken from the living preview
            // window.
            SaveTextStamp(st);
            EndDialog(dlg, 1);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        default: return FALSE;
        }
        RepaintPreview(st);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        // A set hPreview shows that the opening got as far as BeginModal. Undoing it here covers
        // OK, Cancel and closing alike, and clearing the handle keeps it from happening twice.
        if (st && st->hPreview) {
            st->hPreview = nullptr;
            EndModal(GetWindow(dlg, GW_OWNER));
        }
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK DayInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    CLIPART_STATE *st = DlgState(dlg);
    switch (msg) {
    case WM_INITDIALOG: return DayDlgInit(dlg, reinterpret_cast<CLIPART_STATE *>(lp));
    case WM_PAINT:
        if (!st) return FALSE;
        PaintDayPreview(dlg, st);
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR *nm = reinterpret_cast<const NMHDR *>(lp);
        // Both ways the calendar reports a chosen date are taken, but not those caused by setting
        // today's date during the opening.
        if (!st || st->bOpening || nm->idFrom != IDC_DAYINFO_CALENDAR || (nm->code != MCN_SELCHANGE && nm->code != MCN_SELECT))
            return FALSE;
        TakeDate(st, reinterpret_cast<const NMSELCHANGE *>(lp)->stSelStart);
        RepaintDayPreview(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        if (!st || st->bOpening) return FALSE;
        switch (LOWORD(wp)) {
        case IDC_DAYINFO_YEAR:
        case IDC_DAYINFO_MONTH:
        case IDC_DAYINFO_DAY:
        case IDC_DAYINFO_WEEK:
        case IDC_DAYINFO_WEATHER:
        case IDC_DAYINFO_SHOW_COMMENT:
        case IDC_DAYINFO_TYPE0:
        case IDC_DAYINFO_TYPE0 + 1:
        case IDC_DAYINFO_TYPE0 + 2:
        case IDC_DAYINFO_TYPE0 + 3:
            if (HIWORD(wp) != BN_CLICKED) return FALSE;
            ReadDayChoices(dlg, st);
            break;
        case IDC_DAYINFO_WEATHER_LIST: {
            if (HIWORD(wp) != CBN_SELCHANGE) return FALSE;
            const LRESULT i = SendDlgItemMessageW(dlg, IDC_DAYINFO_WEATHER_LIST, CB_GETCURSEL, 0, 0);
            // With nothing selected the list answers -1, and the weather stays as it was.
            if (i >= 0 && i <= 3) st->nWeather = int(i);
            break;
        }
        case IDC_DAYINFO_COMMENT:
            if (HIWORD(wp) != EN_UPDATE) return FALSE;
            GetDlgItemTextW(dlg, IDC_DAYINFO_COMMENT, st->szComment, 128);
            st->szComment[127] = 0;
            break;
        case IDC_CLIPART_FONT:
            if (!ChooseStampFont(dlg, st)) return TRUE;
            SetDlgItemTextW(dlg, IDC_CLIPART_FONT, st->lfStamp.lfFaceName);
            break;
        case IDOK:
            SaveDayStamp(st);
            EndDialog(dlg, 1);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        default: return FALSE;
        }
        RepaintDayPreview(dlg);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        // DayDlgInit has no early way out after storing the state, so a state here means that
        // BeginModal was called.
        if (st) {
            if (st->hStamp) DeleteObject(st->hStamp);
            st->hStamp = nullptr;
            EndModal(GetWindow(dlg, GW_OWNER));
        }
        return FALSE;
    }
    return FALSE;
}

/*
 * Shows a help balloon, or a menu sheet, once the pointer has rested over a suitable window. A
 * hidden timer window ticks while no balloon is up; after the idle time ShowBalloonHelp has the
 * text built into a shared line store and creates the balloon, whose WM_CREATE handler measures
 * and places it. The balloon's own timer and TrackBalloonHelp, which is given the messages, then
 * decide when it closes, and its destruction starts the idle timer again. Both windows work on the
 * one state s, and CreateBalloonHelpTimerWindow has to come first because it allocates the store.
 */
#include "main/entry/balloon_help.h"
#include "main/viewer/viewer_commands.h"
#include "main/entry/balloon_texts.h"
#include "main/entry/balloon_editor_texts.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/ui_hooks.h"
#include "main/startup/window_kinds.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_menu_state.h"
#include "main/menus/menu_sheet.h"
#include "main/shelfwindow/shelf_menu.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "main/albumwindow/album_open.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <cmath>
#include <cwchar>

namespace {

constexpr wchar_t kTimerClass[] = L"TAVR_BHLPTIMER_WND";
constexpr wchar_t kBalloonClass[] = L"TAVR_BHLP_WND";
constexpr UINT_PTR kIdleTimerId = 10, kBalloonTimerId = 1;
constexpr UINT kIdlePeriodMs = 500, kBalloonPeriodMs = 250;
constexpr UINT kTimerFailed = 1610;
constexpr int kScrollBarId = 100;
constexpr int kSlotChars = BHLP_TEXT_LEN;
constexpr size_t kLineChars = 4 * size_t(kSlotChars);
constexpr POINT kNoAnchor = {-100, -100};
constexpr int kFarAway = 100000;
// The order is the position of a slot within its line, used by Slot as an offset. The two
// last-text slots hold what was shown before, for IsSameBalloonHelp.
enum SlotKind { SLOT_VALUE, SLOT_LABEL, SLOT_LAST_VALUE, SLOT_LAST_LABEL };

struct BHLP_STATE {
    HWND hwndTimer;
    // 0 while no idle timer runs; the timer handler and the balloon's destroy handler both test it
    // before starting one.
    UINT_PTR idleTimer;
    HWND hwndBalloon;
    UINT_PTR balloonTimer;
    wchar_t *store;  // 96 lines of four 512-unit slots
    POINT tip, lastTip;
    POINT centre;
    POINT anchor = kNoAnchor, lastMoved;
    int minDistance = kFarAway;
    // bDeferred holds a menu sheet back until the balloon's first timer tick; bInTimer and
    // bInWheel keep their handlers from running nested.
    int bMenuSheet, bDeferred, bScrollBar, bInTimer, bInWheel;
    HWND hwndScroll;
    int scrollPos, scrollMax;
    // Wheel movement not yet spent on a whole notch, kept between messages.
    int wheelSum;
    int valueX;
    LOGFONTW lf;
    HFONT font;
    int bFontMade;
    ABM_WND *album;
    int savedMenuType;
    DWORD idleTick;
} s;

// Slot(2, SLOT_LAST_VALUE) begins 2 * 4 + 2 = 10 slots into the store. Nothing is checked here:
// the store must exist and line must lie from 0 to below BHLP_MAX_LINES.
wchar_t *Slot(int line, SlotKind k) { return s.store + size_t(line) * kLineChars + size_t(k) * kSlotChars; }
bool Empty(const wchar_t *t) { return !t || !t[0]; }

bool StartBalloonHelpIdleTimer()
{
    s.idleTimer = SetTimer(s.hwndTimer, kIdleTimerId, kIdlePeriodMs, nullptr);
    if (!s.idleTimer) {
        ShowErrorMessage(s.hwndTimer, kTimerFailed);
        return false;
    }
    s.idleTick = GetTickCount();
    return true;
}

bool ModifierDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// The windows a balloon may be shown for and may stay over: the program's own, and those of
// the print composer, the cover editor and the registration wizard.
bool IsBalloonWindowKind(HWND hwnd)
{
    return hwnd && (IsProgramWindow(hwnd) || IsEditorWindow(hwnd));
}

bool ListViewAlbumShown()
{
    auto *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; albums && i < g.nAbm; ++i)
        if (IsAbmListViewSwitch(&albums[i])) return true;
    return false;
}

// The last two tests do not look at hwnd: in tree view mode, or while a list view album is shown,
// every window passes.
bool EligibleWindow(HWND hwnd) { return IsBalloonWindowKind(hwnd) || IsTreeViewMode() || ListViewAlbumShown(); }

void CreateBalloonHelpFont()
{
    if (s.bFontMade) return;
    GetDefFont(&s.lf, 14 * (g.nDpi ? g.nDpi : 96) / 96);
    s.font = CreateFontIndirectW(&s.lf);
    s.bFontMade = s.font != nullptr;
}

void DeleteBalloonHelpFont()
{
    if (s.font) DeleteObject(s.font);
    s.font = nullptr;
    s.bFontMade = 0;
}

int LineCountInUse()
{
    // Counting stops at the first empty value, so lines have to be filled from 0 without gaps; a
    // label whose value is empty ends the balloon's text.
    int n = 0;
    while (n < BHLP_MAX_LINES && !Empty(Slot(n, SLOT_VALUE))) ++n;
    return n;
}

// Compares and remembers in one step. The same text at the same pointer position gives true, which
// keeps a balloon that was just closed from coming back under a resting pointer. A pointer moved
// by one pixel is enough for false, and then text and position become the new reference.
bool IsSameBalloonHelp()
{
    bool differs = false;
    for (int i = 0; i < BHLP_MAX_LINES && !differs; ++i) {
        const wchar_t *v = Slot(i, SLOT_VALUE), *l = Slot(i, SLOT_LABEL);
        if ((!Empty(v) && wcscmp(v, Slot(i, SLOT_LAST_VALUE))) || (!Empty(l) && wcscmp(l, Slot(i, SLOT_LAST_LABEL))))
            differs = true;
    }
    if (!differs && s.tip.x == s.lastTip.x && s.tip.y == s.lastTip.y) return true;
    s.lastTip = s.tip;
    for (int i = 0; i < BHLP_MAX_LINES; ++i) {
        // At most kSlotChars - 1 units are copied; the slot's last unit is still 0 from the
        // clearing of the store, so the copy is always terminated.
        if (!Empty(Slot(i, SLOT_VALUE))) wcsncpy(Slot(i, SLOT_LAST_VALUE), Slot(i, SLOT_VALUE), kSlotChars - 1);
        if (!Empty(Slot(i, SLOT_LABEL))) wcsncpy(Slot(i, SLOT_LAST_LABEL), Slot(i, SLOT_LABEL), kSlotChars - 1);
    }
    return false;
}

// A height in pixels, not a count: three times the icon size, so 96 when siconw is not set.
int MenuSheetRows() { return 3 * (g.set.siconw > 0 ? g.set.siconw : 32); }

void PlaceScrollBar(HWND hwnd)
{
    if (!s.hwndScroll) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    int h = rc.bottom;
    if (s.bMenuSheet) h -= MenuSheetRows() * (g.nDpi ? g.nDpi : 96) / 96 + 1;
    MoveWindow(s.hwndScroll, rc.right - w, 0, w, h > 0 ? h : 0, TRUE);
    SetScrollRange(s.hwndScroll, SB_CTL, 0, s.scrollMax, FALSE);
    SetScrollPos(s.hwndScroll, SB_CTL, s.scrollPos, TRUE);
}

// Runs inside CreateWindowExW, when s.hwndBalloon is not yet set, so it uses hwnd throughout. It
// sizes the window from the finished lines and places it; -1 makes the creation fail, and
// ShowBalloonHelp then gets a null handle.
LRESULT BhlpMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (Empty(Slot(0, SLOT_VALUE)) && !s.bMenuSheet) return -1;
    HDC dc = GetDC(nullptr);
    if (!dc) return -1;
    // PaintBalloonHelp picks its font the same way; measured with another one, the text would not
    // match the width found here.
    HGDIOBJ old = SelectObject(dc, s.font ? s.font : GetStockObject(SYSTEM_FONT));
    SIZE eight = {};
    GetTextExtentPoint32W(dc, L"8", 1, &eight);
    int lines = LineCountInUse(), widestValue = 0, widestLabel = 0;
    for (int i = 0; i < lines; ++i) {
        SIZE sz = {};
        const wchar_t *v = Slot(i, SLOT_VALUE), *l = Slot(i, SLOT_LABEL);
        GetTextExtentPoint32W(dc, v, int(wcslen(v)), &sz);
        if (sz.cx > widestValue) widestValue = sz.cx;
        if (!Empty(l)) {
            GetTextExtentPoint32W(dc, l, int(wcslen(l)), &sz);
            if (sz.cx > widestLabel) widestLabel = sz.cx;
        }
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int gap = 2 * eight.cx;
    // For a widest value of 120, a widest label of 60 and an "8" that is 7 pixels wide, the gap is
    // 14, the width 120 + 74 + 2 + 16 = 212, and valueX becomes 74.
    int width = widestValue + (widestLabel > 0 ? widestLabel + gap : 0) + 2 + 16;
    s.valueX = widestLabel + gap;
    int height = lines * eight.cy + (Empty(Slot(0, SLOT_VALUE)) ? 0 : 8) + (s.bMenuSheet ? MenuSheetRows() + 2 : 0);
    if (height >= BHLP_MAX_HEIGHT) {
        width += GetSystemMetrics(SM_CXVSCROLL);
        s.bScrollBar = 1;
        s.scrollMax = height - BHLP_MAX_HEIGHT;
        s.scrollPos = 0;
        s.hwndScroll = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd,
                                       HMENU(INT_PTR(kScrollBarId)), g.hInst, nullptr);
        height = BHLP_MAX_HEIGHT;
    }
    int x = s.tip.x + 16;
    int y = s.tip.y - height - 16;
    if (s.tip.y - height < g.rcWork.top) y = s.tip.y - height;
    // The right edge is corrected before the left, so a balloon wider than the work area keeps its
    // left side at 0. With room on all sides, a pointer at (100, 300) and a height of 80 put the
    // balloon at (116, 204).
    if (x + width > g.rcWork.right) x = g.rcWork.right - width;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    MoveWindow(hwnd, x, y, width, height, FALSE);
    PlaceScrollBar(hwnd);
    return 0;
}

// Everything is drawn into a bitmap and copied in one go; drawn straight to the window, the
// background and text would flicker at each scroll step.
void PaintBalloonHelp(HWND hwnd, HDC target)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bmp = dc ? CreateCompatibleBitmap(target, rc.right, rc.bottom) : nullptr;
    if (!bmp) {
        if (dc) DeleteDC(dc);
        return;
    }
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HGDIOBJ oldFont = SelectObject(dc, s.font ? s.font : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawRect(dc, 0, 0, rc.right, rc.bottom, RGB(255, 255, 224));
    if (s.bScrollBar) PlaceScrollBar(hwnd);
    int offset = s.bScrollBar ? s.scrollPos : 0;
    int lines = LineCountInUse();
    // A label on the first line decides for the whole balloon: labels stand at the left and values
    // start from valueX. Otherwise each value is centred by its own width, or set at the left when
    // there is a menu sheet.
    if (!Empty(Slot(0, SLOT_LABEL))) {
        SIZE eight = {};
        GetTextExtentPoint32W(dc, L"8", 1, &eight);
        for (int i = 0; i < lines; ++i) {
            int y = eight.cy * i - offset + 4;
            const wchar_t *l = Slot(i, SLOT_LABEL), *v = Slot(i, SLOT_VALUE);
            TextOutW(dc, 3, y, l, int(wcslen(l)));
            TextOutW(dc, s.valueX + 3, y, v, int(wcslen(v)));
        }
    } else {
        for (int i = 0; i < lines; ++i) {
            const wchar_t *v = Slot(i, SLOT_VALUE);
            SIZE sz = {};
            GetTextExtentPoint32W(dc, v, int(wcslen(v)), &sz);
            int y = sz.cy * i - offset + 4;
            int x = s.bMenuSheet ? 3 : (rc.right - sz.cx) / 2;
            TextOutW(dc, x, y, v, int(wcslen(v)));
        }
    }
    BitBlt(target, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
}

LRESULT BhlpMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBalloonHelp(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT BhlpMsgMousemove(HWND, UINT, WPARAM, LPARAM)
{
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return 0;
}

LRESULT BhlpMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // One line of the font is the scroll step. lfHeight may be negative, which in a LOGFONT means
    // character height, so only its magnitude is taken.
    int step = s.lf.lfHeight < 0 ? -s.lf.lfHeight : s.lf.lfHeight;
    int pos = s.scrollPos;
    switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= step; break;
    case SB_LINEDOWN: pos += step; break;
    case SB_PAGEUP: pos -= 4 * step; break;
    case SB_PAGEDOWN: pos += 4 * step; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO si = {sizeof si, SIF_ALL};
        // The position in wp has only 16 bits; nTrackPos gives the full one while the thumb is
        // dragged.
        if (s.hwndScroll && GetScrollInfo(s.hwndScroll, SB_CTL, &si)) pos = si.nTrackPos;
        break;
    }
    default: return 0;
    }
    if (pos < 0) pos = 0;
    if (pos > s.scrollMax) pos = s.scrollMax;
    s.scrollPos = pos;
    if (s.hwndScroll) SetScrollPos(s.hwndScroll, SB_CTL, pos, TRUE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT BhlpMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (s.bInWheel) return 0;
    s.bInWheel = 1;
    // A wheel may send less than WHEEL_DELTA (120) at a time: three messages of 50 make 150, which
    // scrolls one line up and leaves 30. The cast to short keeps the sign of a backward turn.
    s.wheelSum += short(HIWORD(wp));
    while (s.wheelSum >= WHEEL_DELTA) {
        s.wheelSum -= WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_LINEUP, 0);
    }
    while (s.wheelSum <= -WHEEL_DELTA) {
        s.wheelSum += WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    s.bInWheel = 0;
    return 0;
}

LRESULT BhlpMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

// The menu sheet of the window under the tip: the window's own pop-up commands, shown in the
// balloon (menu type 3 for the time of the call).
void ShowDeferredMenuSheet(HWND balloon)
{
    // Cleared first: the strip runs a message loop, and the balloon's ticks arriving in it must
    // get past the deferred branch of BhlpMsgTimer to the pointer test.
    s.bDeferred = 0;
    HWND target = WindowFromPoint(s.tip);
    POINT pt = s.tip;
    if (target) ScreenToClient(target, &pt);
    g.set.menutype = 3;
    ABM_WND *abm = nullptr;
    IMG_WND *img = nullptr;
    if (target && IsBookshelfWindow(target)) ShowShelfMenuAt(target, pt);
    else if (target && IsAlbumWindow(target) && GetAbmWndFromHwnd(target, &abm) && abm) ShowAlbumMenuAt(abm, pt);
    else if (target && IsImageWindow(target) && FindImageWndRec(target, &img)) ShowImageMenuAt(target, pt);
    g.set.menutype = s.savedMenuType;
    PostMessageW(balloon, WM_CLOSE, 0, 0);
}

// The first tick shows a deferred menu sheet, whose strip runs its own loop inside this
// handler; every other tick, also while that loop runs, closes the balloon once the pointer is
// over no window of the program (nor over the balloon, its strip or the strip's tips). While
// a list of the strip is open the balloon stays.
LRESULT BhlpMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp != kBalloonTimerId) return 0;
    if (s.bDeferred) {
        if (s.bInTimer) return 0;
        s.bInTimer = 1;
        ShowDeferredMenuSheet(hwnd);
        s.bInTimer = 0;
        return 0;
    }
    GUITHREADINFO gui = {sizeof gui};
    if (GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE))) return 0;
    POINT pt;
    GetCursorPos(&pt);
    HWND under = WindowFromPoint(pt);
    bool keep = under && (under == hwnd || IsChild(hwnd, under) || GetAncestor(under, GA_ROOTOWNER) == hwnd ||
                          IsBalloonWindowKind(under));
    if (!keep) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT BhlpMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    DeleteBalloonHelpFont();
    // The idle timer was stopped for the time of the balloon; it starts again here, unless the
    // timer window is gone.
    if (s.hwndTimer && !s.idleTimer) StartBalloonHelpIdleTimer();
    if (s.balloonTimer) KillTimer(hwnd, kBalloonTimerId);
    s.balloonTimer = 0;
    s.bDeferred = 0;
    s.hwndBalloon = nullptr;
    s.bMenuSheet = 0;
    s.bScrollBar = 0;
    if (s.hwndScroll) DestroyWindow(s.hwndScroll);
    s.hwndScroll = nullptr;
    // Only the current slots are emptied; the last-text slots stay for IsSameBalloonHelp.
    ClearBalloonHelpLines();
    s.anchor = kNoAnchor;
    return 0;
}

constexpr MSG_HANDLER kBalloonTable[] = {
    {WM_CREATE, BhlpMsgCreate},       {WM_PAINT, BhlpMsgPaint},     {WM_MOUSEMOVE, BhlpMsgMousemove},
    {WM_MOUSEWHEEL, BhlpMsgMousewheel}, {WM_VSCROLL, BhlpMsgVscroll}, {WM_RBUTTONDOWN, BhlpMsgRbuttondown},
    {WM_TIMER, BhlpMsgTimer},         {WM_DESTROY, BhlpMsgDestroy}, {0, nullptr}};

LRESULT BhlpTimerMsgTimer(HWND, UINT, WPARAM wp, LPARAM)
{
    // A tick already queued when the timer was killed is dropped, because idleTimer is 0 by then.
    if (!g.set.BHelp || wp != s.idleTimer || !s.idleTimer) return 0;
    // Unsigned subtraction stays right when the tick count wraps. The wait is tested only every
    // 500 ms, so one of 600 ms ends at about 1000 ms.
    if (GetTickCount() - s.idleTick <= DWORD(g.set.bhlpwait)) return 0;
    // Stopped before the balloon is made, so that no tick can start a second one from within. If
    // none comes up, the timer is started again below; otherwise BhlpMsgDestroy does so.
    KillTimer(s.hwndTimer, s.idleTimer);
    s.idleTimer = 0;
    if (!ShowBalloonHelp() && !s.idleTimer) StartBalloonHelpIdleTimer();
    return 0;
}

LRESULT BhlpTimerMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s.idleTimer) KillTimer(hwnd, s.idleTimer);
    s.idleTimer = 0;
    s.hwndTimer = nullptr;
    return 0;
}

constexpr MSG_HANDLER kTimerTable[] = {{WM_TIMER, BhlpTimerMsgTimer}, {WM_DESTROY, BhlpTimerMsgDestroy}, {0, nullptr}};

bool IsPointInBalloonHelp(POINT pt)
{
    RECT rc;
    return s.hwndBalloon && GetWindowRect(s.hwndBalloon, &rc) && PtInRect(&rc, pt);
}

void CloseFromTrack(const MSG *msg)
{
    // The menu sheet gets the right click that closed it.
    if (s.bMenuSheet && msg->message == WM_RBUTTONDOWN) PostMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    CloseBalloonHelp();
}

} // namespace

void ClearBalloonHelpLines()
{
    if (!s.store) return;
    for (int i = 0; i < BHLP_MAX_LINES; ++i) Slot(i, SLOT_VALUE)[0] = Slot(i, SLOT_LABEL)[0] = 0;
}

void SetBalloonHelpValue(int line, const wchar_t *text)
{
    if (!s.store || line < 0 || line >= BHLP_MAX_LINES) return;
    // Null empties the slot, and a text that is too long is cut to kSlotChars - 1 units.
    wcsncpy(Slot(line, SLOT_VALUE), text ? text : L"", kSlotChars - 1);
    Slot(line, SLOT_VALUE)[kSlotChars - 1] = 0;
}

void SetBalloonHelpLabel(int line, const wchar_t *text)
{
    if (!s.store || line < 0 || line >= BHLP_MAX_LINES) return;
    wcsncpy(Slot(line, SLOT_LABEL), text ? text : L"", kSlotChars - 1);
    Slot(line, SLOT_LABEL)[kSlotChars - 1] = 0;
}

const wchar_t *GetBalloonHelpValue(int line)
{
    return s.store && line >= 0 && line < BHLP_MAX_LINES ? Slot(line, SLOT_VALUE) : L"";
}
const wchar_t *GetBalloonHelpLabel(int line)
{
    return s.store && line >= 0 && line < BHLP_MAX_LINES ? Slot(line, SLOT_LABEL) : L"";
}
void SetBalloonHelpMenuSheet(int on) { s.bMenuSheet = on; }
int GetBalloonHelpMenuSheet() { return s.bMenuSheet; }
void SetBalloonHelpAlbum(ABM_WND *abm_w) { s.album = abm_w; }
ABM_WND *GetBalloonHelpAlbum() { return s.album; }
HWND GetBalloonHelpWindow() { return s.hwndBalloon; }
BOOL HasBalloonHelp() { return s.hwndBalloon != nullptr; }
// True only for a balloon that has a scroll bar; HasBalloonHelp answers for one with or without.
BOOL IsBalloonHelpShown() { return s.hwndBalloon && s.bScrollBar; }
void RestartBalloonHelpIdle() { s.idleTick = GetTickCount(); }

int GetBalloonHelpLineCount(int *fontHeight)
{
    int labels = 0, values = 0;
    for (int i = 0; s.store && i < BHLP_MAX_LINES; ++i) {
        if (!Empty(Slot(i, SLOT_LABEL))) ++labels;
        if (!Empty(Slot(i, SLOT_VALUE))) ++values;
    }
    if (fontHeight) *fontHeight = s.lf.lfHeight;
    // Filled slots are counted over all lines, past any gaps, where LineCountInUse stops at the
    // first empty value. With 3 labels and 2 values the result is 3.
    return labels > values ? labels : values;
}

BOOL CreateBalloonHelpTimerWindow()
{
    // From now on the shared services close a shown balloon, and hold the next one back,
    // before their progress and modal steps.
    SetBalloonHelpCloser(CloseBalloonHelp);
    WNDCLASSEXW wc = {sizeof wc};
    wc.hInstance = g.hInst;
    wc.lpszClassName = kTimerClass;
    wc.hbrBackground = HBRUSH(GetStockObject(NULL_BRUSH));
    RegisterTableClass(wc, kTimerTable);
    // Hidden: a shown window, even of no size, would take the activation from the main window.
    s.hwndTimer = CreateWindowExW(WS_EX_TOOLWINDOW, kTimerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, g.hInst,
                                  nullptr);
    if (!s.hwndTimer) return FALSE;
    s.store = static_cast<wchar_t *>(AllocPtr(BHLP_MAX_LINES * kLineChars * sizeof(wchar_t)));
    if (!s.store) return FALSE;
    memset(s.store, 0, BHLP_MAX_LINES * kLineChars * sizeof(wchar_t));
    StartBalloonHelpIdleTimer();
    return TRUE;
}

void DestroyBalloonHelpTimerWindow()
{
    // The balloon goes first and the store last, as painting the balloon reads the store. The idle
    // timer that closing a balloon starts again is killed with the timer window.
    CloseBalloonHelp();
    if (s.hwndTimer && IsWindow(s.hwndTimer)) DestroyWindow(s.hwndTimer);
    s.hwndTimer = nullptr;
    FreePtr(&s.store);
}

BOOL ShowBalloonHelp()
{
    auto refuse = [] {
        s.idleTick = GetTickCount();
        return FALSE;
    };
    // No help over the card view's cards, during a drag, or while a spread's links are opened.
    if (!s.store || GetCapture() || ModifierDown() || g.bDragging || g.bFileDragging || IsItiranWndOpen() ||
        AbmOpenHtmlBusy())
        return refuse();
    // Taken before CloseBalloonHelp, which writes the saved value back if a balloon is up.
    s.savedMenuType = g.set.menutype;
    CloseBalloonHelp();
    if (!EligibleWindow(GetForegroundWindow())) return refuse();
    POINT pt;
    GetCursorPos(&pt);
    HWND under = WindowFromPoint(pt);
    if (!under || under == GetDesktopWindow() || !EligibleWindow(under)) return refuse();
    s.bMenuSheet = 0;
    BuildBalloonHelpText();
    if (s.album && (g.bViewer || s.album->nAbmKind != 0)) s.bMenuSheet = 0;
    if (Empty(Slot(0, SLOT_VALUE)) && !s.bMenuSheet) return FALSE;
    CreateBalloonHelpFont();
    // Read again after the text is built. WM_CREATE places the balloon by this point, so it must
    // be set before the window is made.
    GetCursorPos(&s.tip);
    if (IsSameBalloonHelp()) return FALSE;
    s.anchor = kNoAnchor;
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_SAVEBITS;
    wc.hInstance = g.hInst;
    wc.lpszClassName = kBalloonClass;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(NULL_BRUSH));
    RegisterTableClass(wc, kBalloonTable);
    s.hwndBalloon = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kBalloonClass, L"",
                                    WS_POPUP | WS_CLIPCHILDREN | WS_BORDER, s.tip.x, s.tip.y, 0, 0, nullptr, nullptr,
                                    g.hInst, nullptr);
    if (!s.hwndBalloon) {
        DeleteBalloonHelpFont();
        return FALSE;
    }
    RECT rc;
    GetWindowRect(s.hwndBalloon, &rc);
    s.centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (s.bMenuSheet) {
        // Left to the first tick of the timer set below, so that this function returns before the
        // sheet's own loop begins.
        s.bDeferred = 1;
    } else {
        // Shown without activation, so the window the user works in keeps the keyboard focus.
        ShowWindow(s.hwndBalloon, SW_SHOWNA);
        UpdateWindow(s.hwndBalloon);
    }
    s.balloonTimer = SetTimer(s.hwndBalloon, kBalloonTimerId, kBalloonPeriodMs, nullptr);
    return TRUE;
}

int CloseBalloonHelp()
{
    if (s.hwndBalloon) {
        // Kept apart, as BhlpMsgDestroy clears s.hwndBalloon during DestroyWindow. The loop below
        // then has nothing to wait for; while the handle is still set it dispatches messages until
        // the window is gone.
        HWND balloon = s.hwndBalloon;
        ShowWindow(balloon, SW_HIDE);
        DestroyWindow(balloon);
        s.anchor = kNoAnchor;
        while (s.hwndBalloon) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (!IsWindow(balloon)) s.hwndBalloon = nullptr;
            Sleep(10);
        }
        s.album = nullptr;
        g.set.menutype = s.savedMenuType;
    }
    s.idleTick = GetTickCount();
    return int(s.idleTick);
}

void TrackBalloonHelp(const MSG *msg)
{
    if (!msg) return;
    if (!s.hwndBalloon) {
        if (msg->message >= WM_MOUSEFIRST && msg->message <= 0x20D) s.idleTick = GetTickCount();
        return;
    }
    if (ModifierDown()) {
        CloseBalloonHelp();
        return;
    }
    switch (msg->message) {
    case WM_VSCROLL:
        if (s.bScrollBar && s.bMenuSheet) BhlpMsgVscroll(s.hwndBalloon, WM_VSCROLL, msg->wParam, msg->lParam);
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
        POINT pt;
        GetCursorPos(&pt);
        // The first mouse message after the balloon comes up only records the position, so one
        // sent without real movement does not close it. A left click outside the balloon closes it
        // all the same.
        if (s.anchor.x == kNoAnchor.x && s.anchor.y == kNoAnchor.y) {
            s.anchor = pt;
            s.lastMoved = pt;
            s.minDistance = kFarAway;
        } else {
            s.anchor = pt;
        }
        if (msg->message == WM_LBUTTONDOWN && !IsPointInBalloonHelp(pt)) {
            CloseBalloonHelp();
            return;
        }
        if (s.anchor.x == s.lastMoved.x && s.anchor.y == s.lastMoved.y) return;
        s.lastMoved = s.anchor;
        if ((g.set.DspMenuBtn && s.bMenuSheet) || s.bScrollBar) {
            // Over the balloon, its scroll bar or the menu sheet shown in it, the balloon stays.
            HWND under = WindowFromPoint(pt), sheet = GetMenuSheetWindow();
            if (under && (under == s.hwndBalloon || IsChild(s.hwndBalloon, under) || under == sheet ||
                          (sheet && IsChild(sheet, under))))
                return;
            // The pointer is given time to reach the balloon: outside it, at distances 60 and then
            // 40 from the centre, the balloon stays; going back to 50 closes it, being farther
            // than the least distance reached. kFarAway lets the first move pass.
            double dx = double(s.anchor.x - s.centre.x), dy = double(s.anchor.y - s.centre.y);
            int d = int(std::sqrt(dx * dx + dy * dy));
            if (s.minDistance >= d) {
                s.minDistance = d;  // moving towards the balloon
                return;
            }
        }
        CloseFromTrack(msg);
        return;
    }
    case WM_MOUSEWHEEL:
        // A balloon with a scroll bar stays open on every wheel turn; without one the wheel closes
        // it.
        if (s.bScrollBar) {
            if (s.bMenuSheet && msg->hwnd == s.hwndBalloon)
                BhlpMsgMousewheel(s.hwndBalloon, msg->message, msg->wParam, msg->lParam);
            return;
        }
        CloseFromTrack(msg);
        return;
    case WM_KEYDOWN:
    case WM_RBUTTONDOWN:
        CloseFromTrack(msg);
        return;
    }
}

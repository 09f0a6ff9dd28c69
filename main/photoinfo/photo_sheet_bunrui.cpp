// The classification pages of the photo information sheet: title and the five levels with
// their input histories in the album's "kphotoInf.ini", and the marks of the three-page set.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/menus/bks_settings.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <cwchar>
#include <iterator>
#include <algorithm>

namespace {

// The index ties the tables together: kCombos[i], kSections[i], LoadedText(p, i) and hComboEdit[i]
// all mean the same level, so a change of order must be made in all four.
constexpr int kCombos[6] = {32770, 32771, 32772, 32773, 32774, 32775};
// The history sections; the level's section has U+2010, unlike the element name.
constexpr const wchar_t *kSections[6] = {L"写真タイトル", L"写真‐大分類", L"写真区分", L"工種", L"種別", L"細別"};

// Indexes 0 to 5 follow kCombos and 6 is the edit field 32776. The pointer leads into the record
// itself, so TakeDisplay can fill the display record through it.
wchar_t *LoadedText(PHOTO_INF &p, int i)
{
    wchar_t *f[7] = {p.写真タイトル, p.写真_大分類, p.写真区分, p.工種, p.種別, p.細別, p.工種区分予備};
    return f[i];
}

void HistoryPath(wchar_t *out)
{
    swprintf(out, MAX_PATH, L"%ls\\kphotoInf.ini", PhotoSheet().szAbmDir);
}

void EnsureHistoryFile(const wchar_t *path)
{
    // An existing file is left alone, since it may hold the histories of earlier sheets.
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return;
    // The empty sections in their usual order; the INI writer makes the file UTF-16.
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    // U+FEFF goes out first as the byte order mark; the byte count below leaves out the
    // terminating zero.
    const wchar_t text[] = L"\xFEFF[工種]\r\n[細別]\r\n[写真タイトル]\r\n[写真‐大分類]\r\n[種別]\r\n[写真区分]\r\n";
    DWORD put = 0;
    if (g.bDataWritable) WriteFile(h, text, DWORD((std::size(text) - 1) * sizeof(wchar_t)), &put, nullptr);
    CloseHandle(h);
}

// Both classification pages share this code; the presence of control 31012 in the dialog tells the
// three-page set's page from the other one.
bool IsKoshu(HWND page) { return GetDlgItem(page, 31012) != nullptr; }
void FitDropWidth(HWND combo);

// Gives the string id of a control's help line, 0 for none. On the marks page the edition group
// picks the wording: in group 8, control 31015 gives 32038, in group 0 it gives 32035.
UINT HelpFor(HWND page, int id)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    const int e = s.edition;
    const bool g114 = e == 11 || e == 40 || e == 41, g1213 = e == 12 || e == 13;
    if (!IsKoshu(page)) {
        switch (id) {
        case 32770: return 32006;
        case 32771: return 32001;
        case 32772: return g.bks.nPlanFlag == 8 ? 32034 : 32002;
        case 32773: return 32003;
        case 32774: return 32004;
        case 32775: return 32005;
        case 32776: return s.bReadOnly ? 0 : 32007;
        }
        return 0;
    }
    switch (id) {
    case 32770: return 32023;
    case 32771: return g114 ? 32048 : 32018;
    case 32772: return g114 ? 32049 : (e == 8 || e == 20) ? 32040 : (e == 7 || g1213) ? 32037 : e == 9 ? 32043 : 32019;
    case 32773: return g114 ? 32050 : e == 9 ? 32044 : g1213 ? 32055 : 32020;
    case 32774: return g114 ? 32051 : e == 9 ? 32045 : g1213 ? 32055 : 32021;
    case 32775: return g114 ? 32052 : e == 9 ? 32046 : g1213 ? 32055 : 32022;
    case 32776: return 32024;
    case 31012: case 31013: return 32029;
    case 31014: case 31015: return (e == 8 || e == 20) ? 32038 : 32035;
    case 31016: case 31017: return (e == 8 || e == 20) ? 32039 : e == 9 ? 32042 : 32036;
    }
    return 0;
}

// Two sets of mark controls lie on the page and at most one is visible: groups 7, 8, 9, 12 and 20
// show 31014 to 31017, groups 11, 40 and 41 show none, the others show 31012 and 31013.
// CheckSatueiKoshuPage repeats these groups and must change with them.
void ShowMarks(HWND page)
{
    const int e = PhotoSheet().edition;
    bool second = e == 7 || e == 8 || e == 9 || e == 12 || e == 20, none = e == 11 || e == 40 || e == 41;
    for (int id : {31012, 31013}) ShowWindow(GetDlgItem(page, id), !second && !none ? SW_SHOW : SW_HIDE);
    for (int id : {31014, 31015, 31016, 31017}) ShowWindow(GetDlgItem(page, id), second ? SW_SHOW : SW_HIDE);
}

// A drop-down list as wide as its widest entry (never narrower than the box, never wider than
// the screen's work area), so that a long title or work type is read whole.
void FitDropWidth(HWND combo)
{
    HDC dc = GetDC(combo);
    // A fresh DC carries the system font, so the box's own font is selected for the measurement
    // and the old one put back before the release.
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int i = 0, n = int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        wchar_t text[256] = {};
        // The length is asked first because CB_GETLBTEXT takes no buffer size; an entry of 256 or
        // more units would overrun `text`.
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) >= 256) continue;
        SendMessageW(combo, CB_GETLBTEXT, i, LPARAM(text));
        SIZE sz{};
        GetTextExtentPoint32W(dc, text, int(wcslen(text)), &sz);
        widest = std::max<int>(widest, sz.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    RECT box, work;
    GetWindowRect(combo, &box);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Room for both borders, a scroll bar and 8 pixels. With a widest entry of 300, edges of 2 and
    // a scroll bar of 17 this is 329; a box 200 wide then drops a list 329 wide.
    const int want = widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 8;
    const int width = std::min<int>(std::max<int>(want, box.right - box.left), work.right - work.left);
    SendMessageW(combo, CB_SETDROPPEDWIDTH, width, 0);
}

void InitPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    const bool koshu = IsKoshu(page);
    // The recorded edit handles are reset to a non-window value; ColourControl enters the new ones
    // as the boxes ask for their colours.
    for (HWND &h : s.hComboEdit) h = HWND(-1);
    // At most 255 units and the terminator fit the 256-unit fields the checks store into.
    SendDlgItemMessageW(page, 32776, EM_LIMITTEXT, koshu ? 255 : 40, 0);
    if (koshu) ShowMarks(page);
    wchar_t ini[MAX_PATH];
    HistoryPath(ini);
    EnsureHistoryFile(ini);
    // The lists must be filled before FitDropWidth measures them, and the file must exist before
    // it is read.
    for (int i = 0; i < 6; ++i) LoadComboHistory(ini, kSections[i], GetDlgItem(page, kCombos[i]));
    for (int id : kCombos) FitDropWidth(GetDlgItem(page, id));
    // Relies on the ids 32770 to 32776 being consecutive and in the order of LoadedText.
    for (int i = 0; i < 7; ++i) SetDlgItemTextW(page, 32770 + i, LoadedText(s.loaded, i));
    if (koshu) {
        // 31012 and 31016 stand for the same flag in the two mark sets. Both get the loaded value,
        // the hidden one too, because CheckSatueiKoshuPage reads boxes that may be hidden and so
        // hands the loaded value on.
        CheckDlgButton(page, 31012, s.loaded.代表写真 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(page, 31016, s.loaded.代表写真 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(page, 31014, s.loaded.提出頻度写真 ? BST_CHECKED : BST_UNCHECKED);
        // Group 9 shows this mark but does not let it be changed; its loaded state is still read
        // back on apply.
        if (s.edition == 9) {
            EnableWindow(GetDlgItem(page, 31014), FALSE);
            EnableWindow(GetDlgItem(page, 31015), FALSE);
        }
    }
    if (s.bReadOnly) {
        for (int id = 32770; id <= 32776; ++id) EnableWindow(GetDlgItem(page, id), FALSE);
        if (koshu)
            for (int id = 31012; id <= 31017; ++id) EnableWindow(GetDlgItem(page, id), FALSE);
    }
}

// Runs when the page becomes active: the display record takes over what the controls show, and the
// repaint lets Colour choose its brushes from it.
void TakeDisplay(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    for (int i = 0; i < 6; ++i) GetDlgItemTextW(page, kCombos[i], LoadedText(s.display, i), 255);
    // 31012 is enough here, as this page uses the display flag just to colour its label 31013,
    // which is visible together with it.
    if (IsKoshu(page)) s.display.代表写真 = IsDlgButtonChecked(page, 31012) == BST_CHECKED;
    InvalidateRect(page, nullptr, TRUE);
}

// False keeps the sheet open on this page. The viewer neither checks nor records anything.
bool Apply(HWND page)
{
    if (g.bViewer) return true;
    if (!(IsKoshu(page) ? CheckSatueiKoshuPage(page) : CheckBunruiPage(page))) return false;
    wchar_t ini[MAX_PATH];
    HistoryPath(ini);
    for (int i = 0; i < 6; ++i) {
        wchar_t text[256] = {};
        // Read again after the check, which has put the converted text back into the box, so the
        // history gets the text as stored.
        GetDlgItemTextW(page, kCombos[i], text, 256);
        PushComboHistory(ini, kSections[i], text, GetDlgItem(page, kCombos[i]));
    }
    return true;
}

// The control a colour message is about: a combo box's inner edit counts as its combo box.
int ColourControl(HWND page, HWND ctl)
{
    HWND parent = GetParent(ctl);
    if (parent != page) {
        int id = GetDlgCtrlID(parent);
        // Besides finding the id, this records the inner window's handle in the sheet state under
        // the box's index.
        for (int i = 0; i < 6; ++i)
            if (id == kCombos[i]) PhotoSheet().hComboEdit[i] = ctl;
        return id;
    }
    return GetDlgCtrlID(ctl);
}

// Emptiness is judged by the display record, not by the control. Groups 12 and 13 on the marks
// page make the title and the three lower levels free, while 32771 stays required in every group.
HBRUSH Colour(HWND page, HDC dc, HWND ctl)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    const PHOTO_INF &d = s.display;
    const int e = s.edition;
    const bool koshu = IsKoshu(page), g1213 = koshu && (e == 12 || e == 13);
    switch (ColourControl(page, ctl)) {
    case 31011: return SheetHelpBrush(dc);
    case 32770: return SheetFieldBrush(dc, g1213 ? 0 : 2, !d.写真タイトル[0]);
    case 32771: return SheetFieldBrush(dc, 2, !d.写真_大分類[0]);
    case 32772: return SheetFieldBrush(dc, koshu && (e == 11 || e == 40 || e == 41) ? 2 : 1, !d.写真区分[0]);
    case 32773: return SheetFieldBrush(dc, g1213 ? 0 : 1, !d.工種[0]);
    case 32774: return SheetFieldBrush(dc, g1213 ? 0 : 1, !d.種別[0]);
    case 32775: return SheetFieldBrush(dc, g1213 ? 0 : 1, !d.細別[0]);
    case 32776: return SheetFieldBrush(dc, 0, false);
    case 31013:
        SetBkMode(dc, TRANSPARENT);
        // The label is white once the mark is set and has the conditional colour until then.
        return d.代表写真 ? s.hbrWhite : s.hbrConditional;
    }
    // A null brush makes the dialog fall back to the default colours.
    return nullptr;
}

void DrawMarkFocus(HWND page)
{
    HWND f = GetFocus();
    int id = f ? GetDlgCtrlID(f) : 0;
    // With no focus window, GetParent gives null, which differs from the page, so this returns as
    // well.
    if (GetParent(f) != page || (id != 31012 && id != 31014 && id != 31016)) return;
    RECT rc;
    GetWindowRect(f, &rc);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
    HDC dc = GetDC(page);
    DrawDottedRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    ReleaseDC(page, dc);
}

void Command(HWND page, int id, int code)
{
    const bool koshu = IsKoshu(page);
    SetHelpLine(page, 0);
    if (koshu && (id == 31013 || id == 31015 || id == 31017) && code == STN_CLICKED) {
        // A label's id is its box's id plus one: a click on 31015 toggles 31014.
        int box = id - 1;
        CheckDlgButton(page, box, IsDlgButtonChecked(page, box) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        SetFocus(GetDlgItem(page, box));
        SetHelpLine(page, HelpFor(page, id));
        // CheckDlgButton sends no BN_CLICKED, so the change has to be reported here.
        ReportSheetChange(page);
        return;
    }
    if (koshu && (id == 31012 || id == 31014 || id == 31016)) {
        RECT rc;
        GetWindowRect(GetDlgItem(page, id), &rc);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
        // The dotted focus frame is drawn by the page around the box, so an area 5 pixels larger
        // on each side is repainted to draw or erase it.
        InflateRect(&rc, 5, 5);
        InvalidateRect(page, &rc, TRUE);
        if (code == BN_CLICKED) ReportSheetChange(page);
    }
    if (id >= 32770 && id <= 32776) {
        // The edit control's codes (EN_CHANGE 0x300, EN_SETFOCUS 0x100) do not coincide with the
        // combo codes, so one handler can serve both kinds of control.
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || (id == 32776 && code == EN_CHANGE)) ReportSheetChange(page);
        if (code == CBN_SETFOCUS || (id == 32776 && code == EN_SETFOCUS)) SetImeOpenStatus(GetDlgItem(page, id), 1);
    }
    HWND f = GetFocus();
    // The focus of a combo box lies in its inner edit, a grandchild of the page; its parent's id
    // is then the one to look up.
    int focus = f && GetParent(f) == page ? GetDlgCtrlID(f) : f && GetParent(GetParent(f)) == page ? GetDlgCtrlID(GetParent(f)) : 0;
    if (koshu && focus == 31012) {
        SetHelpLine(page, 32029);
        return;
    }
    SetHelpLine(page, focus ? HelpFor(page, focus) : 0);
}

INT_PTR ClassificationPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: InitPage(page); return TRUE;
    case WM_COMMAND: Command(page, LOWORD(wp), HIWORD(wp)); return FALSE;
    case WM_PAINT:
        if (IsKoshu(page)) {
            // The default painting must come first, because it validates the window and would
            // otherwise cover the focus frame drawn after it.
            DefWindowProcW(page, msg, wp, lp);
            DrawMarkFocus(page);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    // Colour messages are an exception among dialog messages: the brush is the return value itself
    // and does not go through DWLP_MSGRESULT.
    case WM_CTLCOLORLISTBOX: return INT_PTR(Colour(page, HDC(wp), HWND(lp)));
    case WM_NOTIFY: {
        const NMHDR *n = reinterpret_cast<const NMHDR *>(lp);
        if (n->code == PSN_SETACTIVE) TakeDisplay(page);
        if (n->code == PSN_APPLY) {
            // The sheet reads the answer to PSN_APPLY from DWLP_MSGRESULT, and only when the
            // procedure returns TRUE.
            SetWindowLongPtrW(page, DWLP_MSGRESULT, Apply(page) ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

} // namespace

void LoadComboHistory(const wchar_t *file, const wchar_t *section, HWND combo)
{
    for (int k = 1; k <= 4; ++k) {
        wchar_t key[8], text[256] = {};
        swprintf(key, 8, L"%d", k);
        GetPrivateProfileStringW(section, key, L"", text, 256, file);
        // A missing or empty key adds no entry, so gaps in the numbering do not show in the list.
        if (text[0]) SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(text));
    }
}

// The entered text goes first in the box's list (once), and the list's first five entries are
// the section's history.
void PushComboHistory(const wchar_t *file, const wchar_t *section, const wchar_t *text, HWND combo)
{
    if (text[0]) {
        // The old entry is removed before the insertion. With A, B, C in the list and B entered,
        // the list becomes B, A, C and the keys 1 to 3 follow it. The search ignores case, so the
        // new spelling replaces the old one.
        LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text));
        if (at != CB_ERR) SendMessageW(combo, CB_DELETESTRING, at, 0);
        SendMessageW(combo, CB_INSERTSTRING, 0, LPARAM(text));
    }
    const int n = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    // Keys above the list's length are not touched, and empty text leaves the order as it is.
    for (int k = 0; k < n && k < 5; ++k) {
        wchar_t key[8], entry[256] = {};
        if (SendMessageW(combo, CB_GETLBTEXTLEN, k, 0) >= 256) continue;
        SendMessageW(combo, CB_GETLBTEXT, k, LPARAM(entry));
        swprintf(key, 8, L"%d", k + 1);
        SetProfileString(section, key, entry, file);
    }
    // Deleting the selected entry clears the box's edit part, so the text is set again at the end.
    SetWindowTextW(combo, text);
}

INT_PTR CALLBACK BunruiPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) { return ClassificationPageProc(page, msg, wp, lp); }
INT_PTR CALLBACK SatueiKoshuPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) { return ClassificationPageProc(page, msg, wp, lp); }

// The shooting and management pages of the photo information sheet: place and date with the
// proposed shooting date of a new photo, management values and explanations.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/startup/globals.h"
#include "main/menus/bks_settings.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include <commctrl.h>
#include <cwchar>

namespace {

// Runs five property pages with one dialog procedure, which tells them apart by a page kind kept
// in the window's user data. Initialisation fills the controls from the loaded record and proposes
// a date when that record has none. Whenever a page becomes active, TakeDisplay copies what it
// shows into the shared sheet state, and Colour chooses the label brushes from that copy. Edits
// are reported as changes, and OK hands the page to the check function of its kind, whose answer
// decides whether the sheet may close.
enum PAGE_KIND { SATUEIINFO, SEKOUKANRITI, JYOKYO, SONOTA, SATUEISEKOU };

// Ties an edit control to its member of the record through a function without captures, so one
// table serves any PHOTO_INF passed in. The returned pointer points into that record.
struct TEXT_FIELD {
    int id;
    int limit;  // characters the edit takes
    wchar_t *(*field)(PHOTO_INF &);
};
#define TF(id, limit, member) {id, limit, [](PHOTO_INF &p) -> wchar_t * { return p.member; }}
// Indexed by PAGE_KIND, so the rows must keep the order of the enum. Unused places are zero, and
// an id of 0 ends the row.
const TEXT_FIELD kFields[5][3] = {
    {TF(32783, 128, 撮影箇所), TF(32784, 255, 撮影情報予備)},
    {TF(32785, 255, 施工管理値), TF(32786, 255, 施工管理値予備)},
    {TF(32787, 255, 状況説明予備)},
    {TF(32788, 255, 請負者説明文), TF(32790, 255, 写真情報予備)},
    {TF(32783, 255, 撮影箇所), TF(32785, 255, 施工管理値), TF(32788, 255, 請負者説明文)},
};
#undef TF

PAGE_KIND KindOf(HWND page) { return PAGE_KIND(GetWindowLongPtrW(page, GWLP_USERDATA)); }
bool HasDate(PAGE_KIND k) { return k == SATUEIINFO || k == SATUEISEKOU; }

// Reads the first eight characters as year, month and day: 20240315 gives 2024, 3, 15. A character
// that is no digit counts as 0 and separators are not skipped, so 2024-03-15 gives month 0 and day
// 30. Only a text shorter than eight is refused here; ranges are left to SetPicker.
bool ShootingDateFromText(const wchar_t *text, SYSTEMTIME *st)
{
    if (wcslen(text) < 8) return false;
    auto num = [&](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v = v * 10 + (iswdigit(text[at + i]) ? text[at + i] - L'0' : 0);
        return v;
    };
    *st = SYSTEMTIME{};
    st->wYear = WORD(num(0, 4));
    st->wMonth = WORD(num(4, 2));
    st->wDay = WORD(num(6, 2));
    return true;
}

// A date out of range leaves the picker at what it shows. Windows system times start with the year
// 1601, hence the lower bound.
void SetPicker(HWND page, const SYSTEMTIME &st)
{
    if (st.wYear < 1601 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31) return;
    SendDlgItemMessageW(page, 32780, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
}

void FillDate(HWND page, PAGE_KIND kind)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    SYSTEMTIME st{};
    if (s.loaded.撮影年月日[0]) {
        ShootingDateFromText(s.loaded.撮影年月日, &st);
        CheckDlgButton(page, 32779, BST_CHECKED);
        EnableWindow(GetDlgItem(page, 32780), TRUE);
        SetPicker(page, st);
        s.bDateSet = true;
    } else {
        wchar_t text[64] = {};
        // The zeros keep the text eight characters long even when the picture yields fewer, so the
        // parser accepts it.
        wchar_t picture[32] = L"00000000";
        if (s.szPhotoPath[0] && ImageTimeStr(s.szPhotoPath, text) && text[0]) {
            for (int i = 0; i < 8 && text[i]; ++i) picture[i] = text[i];
        }
        if (ShootingDateFromText(picture, &st)) {
            // All three parts zero means the picture gave no date; the file's last write time,
            // turned into local time, is proposed instead.
            if (st.wYear + st.wMonth + st.wDay <= 0) {
                FILETIME ft{}, local{};
                if (GetFileLastWriteTime(s.szPhotoPath, &ft) && FileTimeToLocalFileTime(&ft, &local))
                    FileTimeToSystemTime(&local, &st);
            }
            SetPicker(page, st);
        }
        const int e = s.edition;
        bool groupTicks = kind == SATUEIINFO ? (e == 3 || e == 5 || e == 6 || e == 7 || e == 8 || e == 20)
                                             : (e != 0 && e != 13);
        // The date is ticked in advance only for a photo that has no information file yet. In
        // edition 7 such a photo starts ticked on the SATUEIINFO page; in edition 13 it starts
        // unticked on the SATUEISEKOU page.
        bool tick = groupTicks && CheckFileExistence(s.szInfoPath) != 1 && !s.bReserve;
        CheckDlgButton(page, 32779, tick ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(page, 32780), tick);
        // This flag, not the check box, decides whether the XML writer puts the date into the
        // file, and a set flag alone keeps the record from counting as empty.
        s.bDateSet = tick;
        // A read-only sheet shows the box unticked but keeps the proposal in the date flag.
        if (s.bReadOnly) CheckDlgButton(page, 32779, BST_UNCHECKED);
    }
}

void InitPage(HWND page, PAGE_KIND kind)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    // Stored before the controls are filled, because Command and Colour read it back. Until then
    // the slot is 0 and would pass for SATUEIINFO.
    SetWindowLongPtrW(page, GWLP_USERDATA, kind);
    if (HasDate(kind)) FillDate(page, kind);
    for (const TEXT_FIELD &f : kFields[kind]) {
        if (!f.id) break;
        // The limit binds typing, not text set by the program, so a longer loaded text is shown
        // whole.
        SendDlgItemMessageW(page, f.id, EM_LIMITTEXT, f.limit, 0);
        SetDlgItemTextW(page, f.id, f.field(s.loaded));
        if (s.bReadOnly) EnableWindow(GetDlgItem(page, f.id), FALSE);
    }
    if (kind == SATUEISEKOU) {
        int e = s.edition;
        bool juchu = e == 8 || e == 11 || e == 20 || e == 40 || e == 41;
        SetDlgItemTextW(page, 32798, juchu ? L"受注者説明文" : L"請負者説明文");
    }
    // Has to come after FillDate, which may have enabled the picker.
    if (s.bReadOnly && HasDate(kind))
        for (int id : {32779, 32792, 32780}) EnableWindow(GetDlgItem(page, id), FALSE);
}

// Runs when the page becomes active, so the label colours follow the contents at that moment and
// not each keystroke. The repaint makes the labels ask for their brushes again.
void TakeDisplay(HWND page, PAGE_KIND kind)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    if (HasDate(kind)) {
        GetDlgItemTextW(page, 32783, s.display.撮影箇所, 255);
        s.bDateTickShown = IsDlgButtonChecked(page, 32779) == BST_CHECKED;
        if (s.bDateTickShown)
            StoreSheetDate(page, s.display.撮影年月日);
        else
            s.display.撮影年月日[0] = 0;
    }
    if (kind == SATUEISEKOU || kind == SEKOUKANRITI) GetDlgItemTextW(page, 32785, s.display.施工管理値, 256);
    InvalidateRect(page, nullptr, TRUE);
}

// Returns the string id of the help line for a control. 0 means no help, the same value Command
// passes when an edit loses the focus.
UINT HelpFor(PAGE_KIND kind, int id)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    const int e = s.edition;
    switch (id) {
    case 32779: case 32792: case 32780:
        return (e == 0 || (kind == SATUEISEKOU && e == 13)) ? 32028 : 32032;
    case 32783: return s.bReadOnly ? 0 : kind == SATUEIINFO ? 32010 : 32027;
    case 32784: return g.bks.nPlanFlag == 8 ? 32033 : 32012;
    case 32785: return kind == SATUEISEKOU ? 32030 : 32013;
    case 32786: return 32014;
    case 32787: return 32015;
    case 32788:
        if (kind != SATUEISEKOU) return 32016;
        return (e == 8 || e == 20) ? 32041 : (e == 11 || e == 40 || e == 41) ? 32053 : 32031;
    case 32790: return 32017;
    }
    return 0;
}

// Brings the picker, the date flag, the help line and the label colour in step with the box. It
// must run after every change of the tick by the user.
void DateToggled(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    bool on = IsDlgButtonChecked(page, 32779) == BST_CHECKED;
    EnableWindow(GetDlgItem(page, 32780), on && !s.bReadOnly);
    s.bDateSet = on;
    ReportSheetChange(page);
    SetHelpLine(page, HelpFor(KindOf(page), 32779));
    InvalidateRect(page, nullptr, TRUE);
}

void Command(HWND page, int id, int code)
{
    PAGE_KIND kind = KindOf(page);
    if (id == 32779 && code == BN_CLICKED) {
        DateToggled(page);
    } else if (id == 32792 && code == STN_CLICKED) {
        // Setting the check from code sends no BN_CLICKED, so a click on the label flips the box
        // itself and then calls DateToggled.
        CheckDlgButton(page, 32779, IsDlgButtonChecked(page, 32779) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        SetFocus(GetDlgItem(page, 32779));
        DateToggled(page);
    } else if (code == EN_CHANGE) {
        ReportSheetChange(page);
    } else if (code == EN_SETFOCUS) {
        SetImeOpenStatus(GetDlgItem(page, id), 1);
        SetHelpLine(page, HelpFor(kind, id));
    } else if (code == EN_KILLFOCUS) {
        if (HasDate(kind)) SetImeOpenStatus(page, 0);
        SetHelpLine(page, 0);
    }
    // Repaints the box with a margin of 5 pixels, so that the dotted focus frame is drawn anew or
    // wiped.
    if (id == 32779) {
        RECT rc;
        GetWindowRect(GetDlgItem(page, id), &rc);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
        InflateRect(&rc, 5, 5);
        InvalidateRect(page, &rc, TRUE);
    }
}

// Gives the brush for a label or edit; null leaves the default colours.
HBRUSH Colour(HWND page, HDC dc, HWND ctl)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    const PAGE_KIND kind = KindOf(page);
    const int e = s.edition;
    switch (GetDlgCtrlID(ctl)) {
    case 31011: return SheetHelpBrush(dc);
    case 32783: return SheetFieldBrush(dc, 1, !s.display.撮影箇所[0]);
    case 32785: return SheetFieldBrush(dc, 1, !s.display.施工管理値[0]);
    case 32792: {
        // The live tick counts only where the date is required; elsewhere the label follows the
        // date the page took when it was last shown.
        bool ticked = IsDlgButtonChecked(page, 32779) == BST_CHECKED;
        // 2 stands for a required date, 1 for a conditional one. Edition 3 on SATUEIINFO with the
        // box unticked gives need 2 and empty true, hence the required brush; ticking it brings
        // the default back.
        int need;
        bool empty;
        if (kind == SATUEIINFO && (e == 3 || e == 5 || e == 6)) need = 2, empty = !ticked;
        else if (kind == SATUEIINFO) need = 1, empty = !s.display.撮影年月日[0];
        else if (e == 0 || e == 13) need = 1, empty = !s.display.撮影年月日[0] || !s.bDateTickShown;
        else need = 2, empty = !s.bDateSet && !ticked;
        if (!empty) return nullptr;
        // Lets the brush show through behind the label's text.
        SetBkMode(dc, TRANSPARENT);
        return need == 2 ? s.hbrRequired : s.hbrConditional;
    }
    }
    if (GetDlgCtrlID(ctl) >= 32784 && GetDlgCtrlID(ctl) <= 32790) return SheetFieldBrush(dc, 0, false);
    return nullptr;
}

// False keeps the sheet open on the current page. The viewer accepts at once, without any check.
bool Apply(HWND page)
{
    if (g.bViewer) return true;
    switch (KindOf(page)) {
    case SATUEIINFO: return CheckSatueiInfoPage(page);
    case SEKOUKANRITI: return CheckSekouKanritiPage(page);
    case JYOKYO: return CheckJyokyoPage(page);
    case SONOTA: return CheckSonotaPage(page);
    case SATUEISEKOU: SetHelpLine(page, 0); return CheckSatueiSekouPage(page);
    }
    return true;
}

INT_PTR ShootingPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp, PAGE_KIND kind)
{
    switch (msg) {
    case WM_INITDIALOG: InitPage(page, kind); return TRUE;
    case WM_COMMAND: Command(page, LOWORD(wp), HIWORD(wp)); return FALSE;
    case WM_PAINT:
        if (HasDate(kind) && GetFocus() == GetDlgItem(page, 32779)) {
            // The default painting goes first: it validates the window, without which WM_PAINT
            // would come again and again, and the dotted frame has to lie on top of it. TRUE stops
            // the dialog from painting a second time.
            DefWindowProcW(page, msg, wp, lp);
            RECT rc;
            GetWindowRect(GetFocus(), &rc);
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
            HDC dc = GetDC(page);
            DrawDottedRect(dc, rc.left, rc.top, rc.right, rc.bottom);
            ReleaseDC(page, dc);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLOREDIT:
    // Colour messages are an exception among dialog messages: the brush is the return value itself
    // and does not go through DWLP_MSGRESULT.
    case WM_CTLCOLORSTATIC: return INT_PTR(Colour(page, HDC(wp), HWND(lp)));
    case WM_NOTIFY: {
        const NMHDR *n = reinterpret_cast<const NMHDR *>(lp);
        if (n->idFrom == 32780 && n->code == DTN_DATETIMECHANGE) ReportSheetChange(page);
        if (n->code == PSN_SETACTIVE) TakeDisplay(page, kind);
        if (n->code == PSN_APPLY) {
            SetWindowLongPtrW(page, DWLP_MSGRESULT, Apply(page) ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

} // namespace

// A dialog procedure gets no page kind from Windows, so each page has its own entry point that
// adds it.
INT_PTR CALLBACK SatueiInfoPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return ShootingPageProc(p, m, w, l, SATUEIINFO); }
INT_PTR CALLBACK SekouKanritiPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return ShootingPageProc(p, m, w, l, SEKOUKANRITI); }
INT_PTR CALLBACK JyokyoPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return ShootingPageProc(p, m, w, l, JYOKYO); }
INT_PTR CALLBACK SonotaPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return ShootingPageProc(p, m, w, l, SONOTA); }
INT_PTR CALLBACK SatueiSekouPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return ShootingPageProc(p, m, w, l, SATUEISEKOU); }

// The condition dialogs of the image searches: scope, date range, file names and sizes, the
// search text and the photo-information conditions.
#include "main/photoinfo/image_search.h"

#include <string>

#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"

namespace {

// Lets the user set the conditions of each image search and hands them to the search that follows.
// A dialog works on a private copy of the stored settings, made when it opens and written back
// only when a search button is accepted, so cancelling changes nothing. Each procedure handles its
// own controls first and passes the rest to DateMessage(), where it has dates, and then to
// CommonMessage(). Search text takes another path: it is cut into lines held in SearchState(),
// where the worker finds them. The return value of the dialog is the button pressed, or 0 for
// cancel.
constexpr int IDC_SCOPE_THIS = 11550, IDC_SCOPE_ALL = 11560;
// The range holds six pairs: an edit at an even distance from 11851 and its spin button one above.
// So 11853 is the first month and 11854 its spin button.
constexpr int IDC_DATE_ON = 11850, IDC_DATE_FIRST = 11851, IDC_DATE_LAST = 11862;
constexpr int IDC_NAME_ON = 13564, IDC_NAME = 13565, IDC_EXT_ON = 13566, IDC_EXT = 13567, IDC_SIZE_ON = 13568,
              IDC_SIZE_FROM = 13569, IDC_SIZE_TO = 13570;
constexpr int IDC_TEXT = 11790, IDC_ANY = 11800, IDC_EVERY = 11801, IDC_EXTRACT_NOTE = 14638;
constexpr int IDC_AND = 31458, IDC_OR = 31459, IDC_REPRESENTATIVE = 31457, IDC_FREE_EDIT = 31494, IDC_TITLE = 31496,
              IDC_DATE_CAPTION = 31497;
constexpr UINT kNoMemory = IDS_NO_MEMORY;
constexpr wchar_t kNoCondition[] = L"検索条件を指定してください。";
constexpr wchar_t kBlankCondition[] = L"空白（半角/全角）を条件として検索することはできません。\r\n検索条件を指定し直してください。";

// The dialog's private copy of the settings, and whether it is writing its own edits.
struct ConditionDialog {
    // Filled from the stored settings in Open() and copied back in Finish(). EndDialog() without
    // Finish() loses the changes.
    SRCHSTRCT s;
    // Set by SearchXmlDlgProc alone, from the dialog parameter; the other dialogs leave it 0.
    int plan = 0;
    // Setting an edit's text raises EN_CHANGE at once. While this is true DateMessage() ignores
    // it; otherwise the first number written would start another round before the rest were in
    // place.
    bool writing = false;
};

// Null before WM_INITDIALOG and again after WM_DESTROY. Messages do arrive at those times, so
// callers test the pointer before using it.
ConditionDialog *Data(HWND dlg) { return reinterpret_cast<ConditionDialog *>(GetWindowLongPtrW(dlg, DWLP_USER)); }

// Must run first in WM_INITDIALOG, since everything else reaches the settings through the pointer
// stored here. The copy and BeginModal() are both undone in WM_DESTROY.
ConditionDialog *Open(HWND dlg)
{
    auto *d = new ConditionDialog;
    d->s = SearchSettings();
    SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
    CenterWindow(dlg);
    BeginModal();
    CheckRadioButton(dlg, IDC_SCOPE_THIS, IDC_SCOPE_ALL, d->s.bAllAbm ? IDC_SCOPE_ALL : IDC_SCOPE_THIS);
    // Not every template has these two controls, so each is looked up before it is hidden.
    if (g.bViewer)
        for (int id : {IDC_SRCH_EXTRACT, IDC_EXTRACT_NOTE})
            if (HWND h = GetDlgItem(dlg, id)) ShowWindow(h, SW_HIDE);
    return d;
}

// For the dialogs that offer neither text nor dates. A text or date range left from another kind
// of search would otherwise go along unseen. The album scope is kept.
void ClearTerms(SRCHSTRCT &s)
{
    s.bAll = 0;
    s.pszText = s.ppszTerm = 0;
    s.nTerm = 0;
    s.bDate = 0;
}

// Stores the copy before ending the dialog, because the caller starts the worker as soon as the
// dialog returns. The id becomes that return value and tells the caller which button it was.
void Finish(HWND dlg, int id)
{
    if (ConditionDialog *d = Data(dlg)) SearchSettings() = d->s;
    EndDialog(dlg, id);
}

// Messages every condition dialog handles alike; true when handled.
bool CommonMessage(HWND dlg, UINT msg, WPARAM wp)
{
    switch (msg) {
    // The close box takes the same way out as the cancel button.
    case WM_CLOSE: PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); return true;
    case WM_DESTROY:
        delete Data(dlg);
        // Cleared after the delete, so that a later message finds null and not a freed record.
        SetWindowLongPtrW(dlg, DWLP_USER, 0);
        EndModal(GetWindow(dlg, GW_OWNER));
        return true;
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) {
            // Ends with 0 and without Finish(), which the caller takes as cancelled.
            EndDialog(dlg, 0);
            return true;
        }
        if (LOWORD(wp) == IDC_SCOPE_THIS || LOWORD(wp) == IDC_SCOPE_ALL) {
            if (ConditionDialog *d = Data(dlg)) d->s.bAllAbm = LOWORD(wp) == IDC_SCOPE_ALL;
            return true;
        }
        return false;
    }
    return false;
}

// ---- The date range -------------------------------------------------------------------

bool FirstDateValid(const SRCHSTRCT &s)
{
    // A record that was never filled, with year 0, fails here, and InitDates() then starts from
    // today.
    return s.wYearFrom >= 1980 && s.wYearFrom <= 2030 && s.byMonthFrom >= 1 && s.byMonthFrom <= 12 && s.byDayFrom >= 1 &&
           s.byDayFrom <= 31;
}

void EnableDates(HWND dlg, bool on)
{
    for (int id = IDC_DATE_FIRST; id <= IDC_DATE_LAST; ++id)
        if (HWND h = GetDlgItem(dlg, id)) EnableWindow(h, on);
}

void InitDates(HWND dlg, ConditionDialog *d)
{
    if (!FirstDateValid(d->s)) {
        SYSTEMTIME t;
        GetLocalTime(&t);
        d->s.wYearFrom = t.wYear;
        d->s.byMonthFrom = uint8_t(t.wMonth);
        d->s.byDayFrom = uint8_t(t.wDay);
    }
    for (int id = IDC_DATE_FIRST; id <= IDC_DATE_LAST; id += 2) SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, 4, 0);
    d->writing = true;
    // Side 1 keeps the first date. With today 2025/6/10 and an empty last date, the last date is
    // raised to 1980/1/1, lies before the first and so becomes 2025/6/10 as well.
    ClampSearchDates(dlg, &d->s, 1);
    d->writing = false;
    // The tick and the enabled state follow the stored flag; the numbers are filled in even when
    // the range is off.
    CheckDlgButton(dlg, IDC_DATE_ON, d->s.bDate ? BST_CHECKED : BST_UNCHECKED);
    EnableDates(dlg, d->s.bDate != 0);
}

// The stored number of a date edit (11851, 11853, ... 11861).
int DateField(const SRCHSTRCT &s, int edit)
{
    switch (edit) {
    case 11851: return s.wYearFrom;
    case 11853: return s.byMonthFrom;
    case 11855: return s.byDayFrom;
    case 11857: return s.wYearTo;
    case 11859: return s.byMonthTo;
    default: return s.byDayTo;
    }
}

void SetDateField(SRCHSTRCT &s, int edit, int v)
{
    switch (edit) {
    case 11851: s.wYearFrom = uint16_t(v); break;
    case 11853: s.byMonthFrom = uint8_t(v); break;
    case 11855: s.byDayFrom = uint8_t(v); break;
    case 11857: s.wYearTo = uint16_t(v); break;
    case 11859: s.byMonthTo = uint8_t(v); break;
    default: s.byDayTo = uint8_t(v); break;
    }
}

// The side being edited is the one that gives way. With 2024/4/1 to 2025/3/31, raising the first
// year to 2026 puts the first date after the last, so it is set back to 2025/3/31. Lowering the
// last date below the first sets it to the first.
void ChangeDateField(HWND dlg, ConditionDialog *d, int edit, int v)
{
    SetDateField(d->s, edit, v);
    d->writing = true;
    ClampSearchDates(dlg, &d->s, edit < 11857 ? 2 : 1);
    d->writing = false;
}

// The date controls' messages; true when handled.
bool DateMessage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    ConditionDialog *d = Data(dlg);
    if (!d) return false;
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_DATE_ON) {
        d->s.bDate = IsDlgButtonChecked(dlg, IDC_DATE_ON) == BST_CHECKED;
        EnableDates(dlg, d->s.bDate != 0);
        return true;
    }
    // Accepts a change from an edit only; the spin buttons have the odd distances from 11851.
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && LOWORD(wp) >= IDC_DATE_FIRST && LOWORD(wp) <= IDC_DATE_LAST &&
        (LOWORD(wp) - IDC_DATE_FIRST) % 2 == 0) {
        if (d->writing) return true;
        BOOL ok = FALSE;
        const int v = int(GetDlgItemInt(dlg, LOWORD(wp), &ok, FALSE));
        // An emptied edit gives no number, so the stored value stays and the user can go on
        // typing. An unchanged number is not written back either.
        if (ok && v != DateField(d->s, LOWORD(wp))) ChangeDateField(dlg, d, LOWORD(wp), v);
        return true;
    }
    if (msg == WM_VSCROLL && lp) {
        const int spin = GetDlgCtrlID(HWND(lp));
        // Only spin buttons pass. For 11854 the distance is 3, which is odd, and the edit one
        // below, 11853, is the month.
        if (spin <= IDC_DATE_FIRST || spin > IDC_DATE_LAST || (spin - IDC_DATE_FIRST) % 2 != 1) return false;
        // Scroll codes other than a single step up or down give 0 and change nothing, yet still
        // count as handled.
        const int edit = spin - 1, step = LOWORD(wp) == SB_LINEUP ? 1 : LOWORD(wp) == SB_LINEDOWN ? -1 : 0;
        // The step may leave the range; ClampSearchDates() brings it back. Month 12 plus 1 stays
        // 12 and does not carry into the year.
        if (step) ChangeDateField(dlg, d, edit, DateField(d->s, edit) + step);
        return true;
    }
    return false;
}

// ---- Text helpers ---------------------------------------------------------------------

std::wstring ItemText(HWND dlg, int id, int maxChars)
{
    // One place more than the limit, for the terminating null.
    std::wstring t(size_t(maxChars) + 1, L'\0');
    GetDlgItemTextW(dlg, id, &t[0], maxChars + 1);
    // Cuts the string at the terminator; otherwise it would keep its full buffer length and never
    // count as empty.
    t.resize(wcslen(t.c_str()));
    return t;
}

// The text into the running search's terms; false (after the message) when memory ran out.
bool TakeTerms(HWND dlg, SRCHSTRCT &s, const std::wstring &text)
{
    SEARCH_STATE &st = SearchState();
    // The terms of an earlier attempt go first, since the new ones take over the same two
    // pointers.
    FreePtr(&st.pszText);
    FreePtr(&st.ppszTerm);
    // The text gets a block of its own because SplitSearchTerms() writes into it, and the terms
    // are pointers into that block.
    st.pszText = static_cast<wchar_t *>(AllocPtr((text.size() + 1) * sizeof(wchar_t)));
    const int n = CountSearchTerms(dlg, text.c_str());
    if (st.pszText && n) st.ppszTerm = static_cast<wchar_t **>(AllocPtr(sizeof(wchar_t *) * size_t(n)));
    // Without terms there is no array to allocate, so a null pointer is a failure only when n is
    // above 0. An empty text therefore succeeds with zero terms.
    if (!st.pszText || (n && !st.ppszTerm)) {
        FreePtr(&st.pszText);
        FreePtr(&st.ppszTerm);
        ShowErrorMessage(dlg, kNoMemory);
        return false;
    }
    wmemcpy(st.pszText, text.c_str(), text.size() + 1);
    if (n) SplitSearchTerms(st.pszText, st.ppszTerm);
    // The count goes into the dialog's copy and reaches the worker through Finish(), while the
    // text is already in SearchState().
    s.nTerm = n;
    return true;
}

} // namespace

// ---- Shared helpers -------------------------------------------------------------------

void ClampSearchDates(HWND dlg, SRCHSTRCT *s, int side)
{
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    // Each part is brought into its range first, because the comparison below relies on months up
    // to 12 and days up to 31.
    s->wYearFrom = uint16_t(clamp(s->wYearFrom, 1980, 2030));
    s->wYearTo = uint16_t(clamp(s->wYearTo, 1980, 2030));
    s->byMonthFrom = uint8_t(clamp(s->byMonthFrom, 1, 12));
    s->byMonthTo = uint8_t(clamp(s->byMonthTo, 1, 12));
    s->byDayFrom = uint8_t(clamp(s->byDayFrom, 1, 31));
    s->byDayTo = uint8_t(clamp(s->byDayTo, 1, 31));
    // Turns a date into one number that grows with it, counting 31 days to a month and 372 to a
    // year. 2024/4/1 gives 753053 and 2025/3/31 gives 753424. These numbers serve for comparing,
    // not for counting days.
    const int first = s->wYearFrom * 372 + s->byMonthFrom * 31 + s->byDayFrom;
    const int last = s->wYearTo * 372 + s->byMonthTo * 31 + s->byDayTo;
    if (last < first) {
        // Side 1 keeps the first date and moves the last; any other value does the reverse. Either
        // way the range shrinks to a single day.
        if (side == 1) {
            s->wYearTo = s->wYearFrom;
            s->byMonthTo = s->byMonthFrom;
            s->byDayTo = s->byDayFrom;
        } else {
            s->wYearFrom = s->wYearTo;
            s->byMonthFrom = s->byMonthTo;
            s->byDayFrom = s->byDayTo;
        }
    }
    // With no dialog only the record is corrected.
    if (!dlg) return;
    const int values[6] = {s->wYearFrom, s->byMonthFrom, s->byDayFrom, s->wYearTo, s->byMonthTo, s->byDayTo};
    // Writes all six edits, also those that did not change. Callers in this dialog code set the
    // writing flag around the call.
    for (int i = 0; i < 6; ++i) SetDlgItemInt(dlg, IDC_DATE_FIRST + 2 * i, UINT(values[i]), FALSE);
}

// Counts lines that hold at least one character, so blank lines and the two characters of a line
// break add nothing: "A\r\n\r\nB" gives 2. A line of spaces does count. Null gives 0.
int CountSearchTerms(HWND, const wchar_t *text)
{
    int n = 0;
    bool inLine = false;
    for (const wchar_t *p = text ? text : L""; *p; ++p) {
        if (*p == L'\r' || *p == L'\n') {
            inLine = false;
        } else if (!inLine) {
            inLine = true;
            ++n;
        }
    }
    return n;
}

// Must find the same lines as CountSearchTerms(), because the array has just that many places and
// is not checked here. Line breaks are overwritten with nulls, so "A\r\nB" becomes two strings in
// one block, with terms[0] at A and terms[1] at B. Returns false when there was no line.
BOOL SplitSearchTerms(wchar_t *text, wchar_t **terms)
{
    int n = 0;
    bool inLine = false;
    for (wchar_t *p = text; p && *p; ++p) {
        if (*p == L'\r' || *p == L'\n') {
            *p = 0;
            inLine = false;
        } else if (!inLine) {
            inLine = true;
            terms[n++] = p;
        }
    }
    return n > 0;
}

// Knows the ordinary space and the full-width one, 0x3000. Null and empty text count as blank, a
// tab does not.
BOOL IsBlankText(const wchar_t *text)
{
    for (const wchar_t *p = text ? text : L""; *p; ++p)
        if (*p != L' ' && *p != 0x3000) return FALSE;
    return TRUE;
}

void AlignCtrlToLabel(HWND dlg, int label, int edit, int offset)
{
    HWND l = GetDlgItem(dlg, label), e = GetDlgItem(dlg, edit);
    if (!l || !e) return;
    RECT rl, re;
    GetWindowRect(l, &rl);
    GetWindowRect(e, &re);
    // Both rectangles come in screen coordinates, but a child window is placed in those of its
    // parent, so they are converted first.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rl), 2);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&re), 2);
    // Only the height changes: a label at 50 with offset 3 puts the edit at 47, while its left
    // edge and size stay.
    SetWindowPos(e, nullptr, re.left, rl.top - offset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The dialogs ----------------------------------------------------------------------

INT_PTR CALLBACK SrchSameImgDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        // The album scope is the one condition this dialog offers; CommonMessage() records it.
        ClearTerms(Open(dlg)->s);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_SRCH_SEARCH) {
        Finish(dlg, IDC_SRCH_SEARCH);
        return TRUE;
    }
    return CommonMessage(dlg, msg, wp);
}

// Serves several templates. The plan picks the title: plans 9 and 76 look for edited pictures, the
// rest for pictures that do not meet the standard.
INT_PTR CALLBACK SrchImgCheckDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        ClearTerms(Open(dlg)->s);
        const int plan = g.bks.nPlanFlag;
        SetWindowTextW(dlg, plan == 9 || plan == 76 ? L"編集・加工された画像を検索" : L"要領・基準に準拠しない画像を検索");
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_SRCH_SEARCH) {
        Finish(dlg, IDC_SRCH_SEARCH);
        return TRUE;
    }
    return CommonMessage(dlg, msg, wp);
}

INT_PTR CALLBACK SrchFileDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Still null when WM_INITDIALOG arrives, so that case takes the pointer from Open().
    ConditionDialog *d = Data(dlg);
    switch (msg) {
    case WM_INITDIALOG: {
        d = Open(dlg);
        const SRCHSTRCT &s = d->s;
        SetDlgItemTextW(dlg, IDC_NAME, s.szName);
        SetDlgItemTextW(dlg, IDC_EXT, s.szExt);
        for (int id : {IDC_NAME, IDC_EXT}) SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, 255, 0);
        CheckDlgButton(dlg, IDC_NAME_ON, s.szName[0] ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, IDC_EXT_ON, s.szExt[0] ? BST_CHECKED : BST_UNCHECKED);
        // Off when the lower bound is -1 or both bounds are 0. A range from 0 to 500 counts as
        // set.
        const bool size = !(s.nSizeFrom == -1 || (s.nSizeFrom == 0 && s.nSizeTo == 0));
        CheckDlgButton(dlg, IDC_SIZE_ON, size ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(dlg, IDC_SIZE_FROM, UINT(s.nSizeFrom == -1 ? 0 : s.nSizeFrom), TRUE);
        SetDlgItemInt(dlg, IDC_SIZE_TO, UINT(s.nSizeTo == -1 ? 1024 : s.nSizeTo), TRUE);
        EnableWindow(GetDlgItem(dlg, IDC_NAME), s.szName[0] != 0);
        EnableWindow(GetDlgItem(dlg, IDC_EXT), s.szExt[0] != 0);
        EnableWindow(GetDlgItem(dlg, IDC_SIZE_FROM), size);
        EnableWindow(GetDlgItem(dlg, IDC_SIZE_TO), size);
        InitDates(dlg, d);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        // Ticking only enables the edit. Whether its text counts is read from the tick when the
        // search starts.
        case IDC_NAME_ON: EnableWindow(GetDlgItem(dlg, IDC_NAME), IsDlgButtonChecked(dlg, IDC_NAME_ON) == BST_CHECKED); return TRUE;
        case IDC_EXT_ON: EnableWindow(GetDlgItem(dlg, IDC_EXT), IsDlgButtonChecked(dlg, IDC_EXT_ON) == BST_CHECKED); return TRUE;
        case IDC_SIZE_ON: {
            const bool on = IsDlgButtonChecked(dlg, IDC_SIZE_ON) == BST_CHECKED;
            EnableWindow(GetDlgItem(dlg, IDC_SIZE_FROM), on);
            EnableWindow(GetDlgItem(dlg, IDC_SIZE_TO), on);
            return TRUE;
        }
        case IDC_SRCH_SEARCH:
        case IDC_SRCH_EXTRACT: {
            if (!d) return TRUE;
            if (IsDlgButtonChecked(dlg, IDC_SIZE_ON) == BST_CHECKED) {
                const int from = int(GetDlgItemInt(dlg, IDC_SIZE_FROM, nullptr, TRUE));
                const int to = int(GetDlgItemInt(dlg, IDC_SIZE_TO, nullptr, TRUE));
                // Bounds that cannot be are corrected in place; the dialog stays open.
                if (from < 0) {
                    SetDlgItemInt(dlg, IDC_SIZE_FROM, 0, TRUE);
                    return TRUE;
                }
                if (to < 0) {
                    SetDlgItemInt(dlg, IDC_SIZE_TO, 0, TRUE);
                    return TRUE;
                }
                // For 500 to 200 the upper field becomes 500 and nothing is stored, so the user
                // sees the new range and presses the button again.
                if (to < from) {
                    SetDlgItemInt(dlg, IDC_SIZE_TO, UINT(from), TRUE);
                    return TRUE;
                }
                d->s.nSizeFrom = from;
                d->s.nSizeTo = to;
            } else {
                // Stores the value that the next opening reads as no size condition.
                d->s.nSizeFrom = d->s.nSizeTo = -1;
            }
            // An unticked box gives empty text even if the edit still shows some, and an empty
            // name or extension is how the settings record that the condition is off.
            const std::wstring name = IsDlgButtonChecked(dlg, IDC_NAME_ON) == BST_CHECKED ? ItemText(dlg, IDC_NAME, 259) : L"";
            const std::wstring ext = IsDlgButtonChecked(dlg, IDC_EXT_ON) == BST_CHECKED ? ItemText(dlg, IDC_EXT, 259) : L"";
            lstrcpynW(d->s.szName, name.c_str(), 260);
            lstrcpynW(d->s.szExt, ext.c_str(), 260);
            Finish(dlg, LOWORD(wp));
            return TRUE;
        }
        }
        break;
    }
    if (DateMessage(dlg, msg, wp, lp)) return TRUE;
    return CommonMessage(dlg, msg, wp);
}

INT_PTR CALLBACK SearchTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    ConditionDialog *d = Data(dlg);
    switch (msg) {
    case WM_INITDIALOG: {
        d = Open(dlg);
        SendDlgItemMessageW(dlg, IDC_TEXT, EM_LIMITTEXT, 1023, 0);
        // Larger than the 1023 characters the edit takes from the user, so a longer stored text is
        // still read.
        std::wstring text(4096, L'\0');
        if (GetProfileText(L"search2", L"searchtxt", nullptr, &text[0], 4096, g.szProfile)) SetDlgItemTextW(dlg, IDC_TEXT, text.c_str());
        CheckRadioButton(dlg, IDC_ANY, IDC_EVERY, d->s.bAll ? IDC_EVERY : IDC_ANY);
        InitDates(dlg, d);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ANY:
        case IDC_EVERY:
            if (d) d->s.bAll = LOWORD(wp) == IDC_EVERY;
            return TRUE;
        case IDC_SRCH_SEARCH:
        case IDC_SRCH_EXTRACT: {
            if (!d) return TRUE;
            const std::wstring text = ItemText(dlg, IDC_TEXT, 1023);
            // Saved before the terms are taken, so the text is there next time even if memory runs
            // out below.
            SetProfileText(L"search2", L"searchtxt", text.c_str(), g.szProfile);
            if (!TakeTerms(dlg, d->s, text)) {
                // Ending with 0 makes the caller treat the memory failure as a cancel; the message
                // has already been shown.
                EndDialog(dlg, 0);
                return TRUE;
            }
            Finish(dlg, LOWORD(wp));
            return TRUE;
        }
        }
        break;
    }
    if (DateMessage(dlg, msg, wp, lp)) return TRUE;
    return CommonMessage(dlg, msg, wp);
}

namespace {

struct XmlCondition {
    int edit;
    const wchar_t *element;  // null: the element follows the plan flag (撮影箇所 or メモ１)
};
// The order here is the order of the condition lines in the search text. The field without a name
// of its own gets it from the plan in TakeXmlConditions().
constexpr XmlCondition kXmlConditions[] = {
    {31496, L"写真タイトル"}, {31451, L"写真-大分類"}, {31452, L"写真区分"}, {31453, L"工種"},
    {31454, L"種別"},         {31455, L"細別"},         {31456, nullptr},     {31494, L"メモ２"},
};

// The title field is hidden under plan 76, so the focus has to start one field further on; plan 31
// starts there as well.
int FirstConditionField(int plan) { return plan == 31 || plan == 76 ? 31451 : IDC_TITLE; }

// The editions for which the representative-picture box can be ticked; for others
// LayoutXmlDialog() disables it.
bool RepresentativeGroup(int edition)
{
    for (int e : {2, 3, 5, 7, 8, 9, 12, 13, 20})
        if (e == edition) return true;
    return false;
}

// The focus is set after the box has closed, so the user can type at once in the first field.
void Warn(HWND dlg, const wchar_t *text, int plan)
{
    MessageBoxW(dlg, text, L"警告", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, FirstConditionField(plan)));
}

// The conditions as lines "<element>text</element>"; false when the dialog stays open.
bool TakeXmlConditions(HWND dlg, ConditionDialog *d)
{
    const int plan = d->plan;
    // Kept apart from the text to tell two cases: nothing entered at all, and only blanks entered.
    // Each has its own warning.
    bool given = false;
    std::wstring text;
    // Each condition becomes one line, and TakeTerms() then makes one term of each. 擁壁工 entered
    // for 工種 gives <工種>擁壁工</工種>.
    auto add = [&](const wchar_t *element, const std::wstring &value) {
        if (!text.empty()) text += L"\r\n";
        text += std::wstring(L"<") + element + L">" + value + L"</" + element + L">";
    };
    for (const XmlCondition &c : kXmlConditions) {
        HWND edit = GetDlgItem(dlg, c.edit);
        // One template serves several plans, so fields hidden for this plan are passed over.
        if (!edit || !IsWindowVisible(edit)) continue;
        const std::wstring value = ItemText(dlg, c.edit, 259);
        if (value.empty()) continue;
        given = true;
        // A blank field counts as given but adds no line; it is ignored if another field holds
        // real text.
        if (IsBlankText(value.c_str())) continue;
        add(c.element ? c.element : plan == 31 || plan == 76 ? L"メモ１" : L"撮影箇所", value);
    }
    HWND rep = GetDlgItem(dlg, IDC_REPRESENTATIVE);
    if (rep && IsWindowVisible(rep) && IsDlgButtonChecked(dlg, IDC_REPRESENTATIVE) == BST_CHECKED) {
        given = true;
        add(L"代表写真", L"1");
    }
    if (!given) {
        Warn(dlg, kNoCondition, plan);
        return false;
    }
    if (text.empty()) {
        Warn(dlg, kBlankCondition, plan);
        return false;
    }
    if (text.size() > 1024) text.resize(1024);
    if (!TakeTerms(dlg, d->s, text)) {
        // Returns false although the dialog is ending, so that the caller does not go on to
        // Finish() and store the conditions.
        EndDialog(dlg, 0);
        return false;
    }
    return true;
}

// Fits the shared template to the plan. Plan 76 shows seven captions with the user's own names;
// other plans show the fixed captions, the title field and the representative-picture box.
void LayoutXmlDialog(HWND dlg, int plan)
{
    if (plan == 31) return;  // its own template
    auto show = [&](int id, bool on) {
        if (HWND h = GetDlgItem(dlg, id)) ShowWindow(h, on ? SW_SHOW : SW_HIDE);
    };
    const bool named = plan == 76;
    for (int id = 31487; id <= 31493; ++id) show(id, named);
    show(IDC_FREE_EDIT, named);
    for (int id = 31481; id <= 31486; ++id) show(id, !named);
    show(31495, !named);
    show(IDC_TITLE, !named);
    show(IDC_REPRESENTATIVE, !named);
    if (named) {
        // Starts out zeroed, so a name that is not filled in shows as an empty caption.
        PHOTO_TAG_INF names{};
        GetPhotoTagInf((std::wstring(g.bks.szDataDir) + L"\\VURUD.XML").c_str(), &names);
        for (int k = 0; k < 7; ++k) SetDlgItemTextW(dlg, 31487 + k, names.szTagName[k]);
        if (HWND cap = GetDlgItem(dlg, IDC_DATE_CAPTION)) SetWindowTextW(cap, L"ファイルの日付（更新日時）で絞込み");
        return;
    }
    // Pairs the captions 31481 to 31486 with the edits 31451 to 31456 and sets each edit three
    // pixels above the top of its caption.
    for (int k = 0; k < 6; ++k) AlignCtrlToLabel(dlg, 31481 + k, 31451 + k, 3);
    EnableWindow(GetDlgItem(dlg, IDC_REPRESENTATIVE), RepresentativeGroup(GetPhotoInfoEdition(plan)));
}

} // namespace

// Also serves the print search, whose templates have a print button. The dialog closes through
// Finish() only after the conditions have been taken; after a warning it stays open with its
// fields as they were.
INT_PTR CALLBACK SearchXmlDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    ConditionDialog *d = Data(dlg);
    switch (msg) {
    case WM_INITDIALOG:
        d = Open(dlg);
        d->plan = int(lp);
        for (const XmlCondition &c : kXmlConditions) SendDlgItemMessageW(dlg, c.edit, EM_LIMITTEXT, 260, 0);
        // Needs the plan stored just before, and must come ahead of the focus call, which picks a
        // field visible for that plan.
        LayoutXmlDialog(dlg, d->plan);
        CheckRadioButton(dlg, IDC_AND, IDC_OR, d->s.bAll ? IDC_AND : IDC_OR);
        InitDates(dlg, d);
        SetFocus(GetDlgItem(dlg, FirstConditionField(d->plan)));
        // The focus was set by hand; returning TRUE would let the system move it to the default
        // control.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_AND:
        case IDC_OR:
            if (d) d->s.bAll = LOWORD(wp) == IDC_AND;
            return TRUE;
        case IDC_SRCH_SEARCH:
        case IDC_SRCH_EXTRACT:
        case IDC_SRCH_PRINT:
            if (d && TakeXmlConditions(dlg, d)) Finish(dlg, LOWORD(wp));
            return TRUE;
        }
        break;
    }
    if (DateMessage(dlg, msg, wp, lp)) return TRUE;
    return CommonMessage(dlg, msg, wp);
}

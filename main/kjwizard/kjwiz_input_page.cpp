// Creating the rows of an input page, enabling and destroying its controls, and the helpers
// that load values into them.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "shared/caldrix/records_util.h"
#include <commctrl.h>
#include <cwchar>
#include <string>

namespace {

WNDPROC g_numericProc;

LRESULT CALLBACK NumericEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CHAR && !(GetKeyState(VK_CONTROL) & 0x8000)) {
        int id = GetDlgCtrlID(hwnd);
        if (HWND parent = GetParent(hwnd); parent && parent != lpKjWiz->hWnd) id = GetDlgCtrlID(parent);
        wchar_t c = (wchar_t)wp;
        bool ok = (c >= L'0' && c <= L'9') || c == VK_BACK || (c == L'-' && id >= 366 && id <= 369) ||
                  (c == L'.' && id == 360);
        if (!ok) wp = 0;
    }
    return CallWindowProcW(g_numericProc, hwnd, msg, wp, lp);
}

HWND Create(const wchar_t *cls, const wchar_t *text, DWORD style, DWORD ex, int id, int x, int y, int w, int h)
{
    const bool guide = id == 380;
    const bool tall = !guide && (!wcscmp(cls, L"COMBOBOX") || (style & ES_MULTILINE));
    HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, KjWizGridX(x), KjWizGridY(y, guide),
                             KjWizGridWidth(w), KjWizGridHeight(h, tall), lpKjWiz->hWnd, (HMENU)(INT_PTR)id,
                             GetModuleHandleW(nullptr), nullptr);
    if (c) {
        SendMessageW(c, WM_SETFONT, (WPARAM)KjWizCommonFont(), TRUE);
        SendMessageW(c, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    }
    return c;
}

void AddIniItemsToCombo(const wchar_t *ini, const wchar_t *section, HWND combo)
{
    for (int k = 1; k <= 10; k++) {
        wchar_t key[8], value[256] = L"";
        _snwprintf(key, 8, L"%d", k);
        GetPrivateProfileStringW(section, key, L"", value, 256, ini);
        if (value[0]) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)value);
    }
}

// A control showing something else than the stored value, because the value cannot be shown
// there, carries this mark until the user changes it: its value is then not read back into
// the record, so that showing the page changes nothing the user had.
const wchar_t kKeepStored[] = L"KjWizKeepsStoredValue";

void MarkKeepsStored(HWND c, INT_PTR shown) { SetPropW(c, kKeepStored, (HANDLE)(shown ? shown : -1)); }

INT_PTR PackedDate(const SYSTEMTIME &st) { return (INT_PTR)st.wYear * 10000 + st.wMonth * 100 + st.wDay; }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Eight digits (the separators "-" and "/" aside) naming a day of the calendar from 1601.
bool ParseStoredDate(const wchar_t *stored, SYSTEMTIME &st)
{
    std::wstring d;
    for (const wchar_t *p = stored; *p; p++) {
        if (*p == L'-' || *p == L'/') continue;
        if (*p < L'0' || *p > L'9') return false;
        d += *p;
    }
    if (d.size() != 8) return false;
    st = {};
    st.wYear = (WORD)_wtoi(d.substr(0, 4).c_str());
    st.wMonth = (WORD)_wtoi(d.substr(4, 2).c_str());
    st.wDay = (WORD)_wtoi(d.substr(6, 2).c_str());
    return st.wYear >= 1601 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth);
}

void SetDate(int id, const wchar_t *d)
{
    HWND c = GetDlgItem(lpKjWiz->hWnd, id);
    if (!c) return;
    RemovePropW(c, kKeepStored);
    if (!d[0]) return;
    SYSTEMTIME st;
    if (ParseStoredDate(d, st) && SendMessageW(c, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st)) return;
    // A stored date that is no day of the calendar: the picker shows its own date, and the
    // stored one stays until the user picks another.
    SYSTEMTIME shown = {};
    if (SendMessageW(c, DTM_GETSYSTEMTIME, 0, (LPARAM)&shown) != GDT_VALID) shown = {};
    MarkKeepsStored(c, PackedDate(shown));
}

}  // namespace

bool WizRowApplies(const KJWIZ_ROW &r, int pf)
{
    return r.plans.IsEmpty() || PfIn(pf, r.plans);
}

const wchar_t *KjWizProfilePath() { return g.szProfile; }

int BuildWizRows(const KJWIZ_ROW *rows, int n, int pf, const int *shifts)
{
    int label = 485;
    for (int i = 0; i < n; i++) {
        const KJWIZ_ROW &r = rows[i];
        if (!WizRowApplies(r, pf)) {
            if (r.nKind == ROW_LABEL && !r.nId) label++;
            continue;
        }
        int id = r.nId ? r.nId : r.nKind == ROW_LABEL ? label++ : 0;
        KJWIZ_ROW moved = r;
        if (shifts && r.nShift) moved.y += shifts[r.nShift];
        const int x = moved.x, y = moved.y, w = moved.w, h = moved.h;
        HWND c = nullptr;
        const wchar_t *value = r.pfnValue ? r.pfnValue() : L"";
        switch (r.nKind) {
        case ROW_LABEL: c = Create(L"STATIC", r.pszText, 0, 0, id, x, y, w, h); break;
        case ROW_EDIT:
        case ROW_GROUP:
        case ROW_NUMBER:
        case ROW_YEAR: {
            DWORD style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
            if (r.nKind == ROW_GROUP || (r.nFlags & ROWF_FIRST)) style |= WS_GROUP;
            if (r.nKind == ROW_NUMBER || r.nKind == ROW_YEAR) style |= ES_NUMBER;
            if (r.nKind == ROW_YEAR && !KjWizZedirInf.発注年度[0]) SetDefaultFiscalYear();
            c = Create(L"EDIT", value, style, 0, id, x, y, w, h);
            break;
        }
        case ROW_MULTI:
            c = Create(L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL, 0, id, x,
                       y, w, h);
            if (c && id == 342) SetWizYobiText(lpKjWiz->hWnd, 342, value);
            else if (c) SetWindowTextW(c, value);
            break;
        case ROW_HISTORY: {
            DWORD style = WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_DROPDOWN;
            if (r.nFlags & ROWF_UPPER) style |= CBS_UPPERCASE;
            c = Create(L"COMBOBOX", L"", style, 0, id, x, y, w, h);
            if (c) {
                AddIniItemsToCombo(KjWizProfilePath(), r.pszText, c);
                SetWindowTextW(c, value);
            }
            break;
        }
        case ROW_FIXED: {
            c = Create(L"COMBOBOX", L"", CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_BORDER | WS_TABSTOP | WS_VSCROLL,
                       0, id, x, y, w, h);
            if (c) {
                std::wstring items = r.pszText ? r.pszText : L"";
                size_t at = 0;
                while (at <= items.size() && !items.empty()) {
                    size_t bar = items.find(L'|', at);
                    std::wstring item = items.substr(at, bar == std::wstring::npos ? std::wstring::npos : bar - at);
                    SendMessageW(c, CB_ADDSTRING, 0, (LPARAM)item.c_str());
                    if (bar == std::wstring::npos) break;
                    at = bar + 1;
                }
            }
            break;
        }
        case ROW_DATE:
            c = Create(DATETIMEPICK_CLASSW, L"", WS_BORDER | WS_TABSTOP | DTS_LONGDATEFORMAT, 0, id, x, y, w,
                       h);
            if (c) {
                if (id == 314) SetWizStartDate();
                if (id == 315) SetWizEndDate();
                SendMessageW(c, DTM_SETFORMATW, 0, (LPARAM)L"yyyy'/'MM'/'dd");
            }
            break;
        case ROW_LIST:
            c = Create(WC_LISTVIEWW, L"", WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 0, id, x, y, w,
                       h);
            if (c) SendMessageW(c, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
            break;
        case ROW_BUTTON: c = Create(L"BUTTON", r.pszText, WS_GROUP | WS_TABSTOP | BS_NOTIFY, 0, id, x, y, w, h); break;
        case ROW_CHECK:
            c = Create(L"BUTTON", r.pszText, WS_TABSTOP | BS_NOTIFY | BS_AUTOCHECKBOX, 0, id, x, y, w, h);
            if (c && id == 465) CheckDlgButton(lpKjWiz->hWnd, 465, KjWizJapaneseInput() ? BST_CHECKED : BST_UNCHECKED);
            break;
        case ROW_RADIO:
            c = Create(L"BUTTON", r.pszText, BS_AUTORADIOBUTTON | ((r.nFlags & ROWF_FIRST) ? WS_GROUP | WS_TABSTOP : 0), 0,
                       id, x, y, w, h);
            break;
        case ROW_GUIDE:
        case ROW_GUIDE_ALWAYS:
            if (r.nKind == ROW_GUIDE && lpKjWiz->hGuideEdit) continue;
            c = Create(L"EDIT", L"", r.nKind == ROW_GUIDE ? KJWIZ_GUIDE_STYLE_WHEN_MISSING : KJWIZ_GUIDE_STYLE_ALWAYS, 0,
                       380, x, y, w, h);
            lpKjWiz->hGuideEdit = c;
            break;
        }
        if (!c) {
            // A row the page can do without does not stop the page.
            if (r.nFlags & ROWF_OPTIONAL) continue;
            return 0;
        }
        if (r.nLimit) SendMessageW(c, r.nKind == ROW_HISTORY ? CB_LIMITTEXT : EM_LIMITTEXT, r.nLimit, 0);
        if (r.nFlags & ROWF_NUMERIC) SubclassNumericEdit(id);
        if (r.nKind == ROW_LIST) FillWizInfoList(lpKjWiz->hWnd, id, pf);
        if (r.nFlags & ROWF_HIDE) ShowWindow(c, SW_HIDE);
    }
    return 1;
}

void FinishWizPage(int page, int focus)
{
    const KJWIZ_PAGE_CTRLS *p = GetWizPageCtrls(page);
    if (p) EnableWizPageCtrls(lpKjWiz->hWnd, p->pIds, p->nCount, page);
    if (!g.bks.bBrowsing)
        if (HWND c = GetDlgItem(lpKjWiz->hWnd, focus)) SetFocus(c);
}

int BuildWizPage(int page, const KJWIZ_ROW *rows, int n, int pf, int focus, void (*after)(int), const int *shifts)
{
    SetWizPageTitle(page, pf);
    if (!BuildWizRows(rows, n, pf, shifts)) return 0;
    if (after) after(pf);
    FinishWizPage(page, focus);
    return 1;
}

void EnableWizPageCtrls(HWND hwnd, const int *ids, int n, int page)
{
    static const struct {
        int nPage;
        int nIds[3];
    } kLists[] = {{112, {482}}, {117, {482}}, {113, {473}}, {116, {473}}, {124, {473}}, {128, {473}}, {133, {473}},
                  {161, {473}}, {181, {473}}, {390, {473}}, {114, {479, 476}}, {118, {479, 476}}, {391, {479, 476}},
                  {119, {474}}, {121, {472, 501}}, {123, {472, 501}}, {126, {472, 501}}, {132, {472, 501}},
                  {127, {483, 503}}, {134, {475, 484}}, {162, {475, 484}}, {151, {479, 476, 473}},
                  {152, {475, 484, 474}}, {392, {475, 484, 474}}};
    bool off = g.bViewer || g.bks.bBrowsing;
    for (int i = 0; i < n; i++)
        if (HWND c = GetDlgItem(hwnd, ids[i])) EnableWindow(c, !off);
    if (g.bViewer || !g.bks.bBrowsing) return;
    for (const auto &l : kLists)
        if (l.nPage == page)
            for (int id : l.nIds)
                if (HWND c = id ? GetDlgItem(hwnd, id) : nullptr) EnableWindow(c, TRUE);
}

void DestroyWizPageCtrls(HWND hwnd, const int *ids, int n)
{
    for (int i = 0; i < n; i++) {
        HWND c = GetDlgItem(hwnd, ids[i]);
        if (!c) continue;
        if (ids[i] == 380 && lpKjWiz) lpKjWiz->hGuideEdit = nullptr;
        RemovePropW(c, kKeepStored);
        DestroyWindow(c);
    }
}

void DestroyWizPageById(int page)
{
    const KJWIZ_PAGE_CTRLS *p = GetWizPageCtrls(page);
    if (p && lpKjWiz && lpKjWiz->hWnd) DestroyWizPageCtrls(lpKjWiz->hWnd, p->pIds, p->nCount);
}

int WizFiscalYearOf(const SYSTEMTIME &date) { return date.wMonth < 4 ? date.wYear - 1 : date.wYear; }

// The user's own date: in Japan the UTC date is still 31 March until 09:00 on 1 April.
void SetDefaultFiscalYear()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    _snwprintf(KjWizZedirInf.発注年度, 5, L"%d", WizFiscalYearOf(st));
}

void SetWizStartDate() { SetDate(314, KjWizZedirInf.工期開始日); }
void SetWizEndDate() { SetDate(315, KjWizZedirInf.工期終了日); }

void NoteWizUserChange(HWND c)
{
    if (c) RemovePropW(c, kKeepStored);
}

bool WizDateKeepsStored(HWND picker)
{
    const INT_PTR mark = picker ? (INT_PTR)GetPropW(picker, kKeepStored) : 0;
    if (!mark) return false;
    // A date set since the page was shown is the user's, whatever way it came.
    SYSTEMTIME now = {};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, (LPARAM)&now) != GDT_VALID) now = {};
    const INT_PTR shown = PackedDate(now) ? PackedDate(now) : -1;
    return shown == mark;
}

bool WizListKeepsStored(HWND combo) { return combo && GetPropW(combo, kKeepStored); }

void SubclassNumericEdit(int id)
{
    HWND c = GetDlgItem(lpKjWiz->hWnd, id);
    if (!c) return;
    if (id == 330 || id == 336) {
        COMBOBOXINFO ci = {sizeof ci};
        if (!GetComboBoxInfo(c, &ci) || !ci.hwndItem) return;
        c = ci.hwndItem;
    }
    WNDPROC old = (WNDPROC)SetWindowLongPtrW(c, GWLP_WNDPROC, (LONG_PTR)NumericEditProc);
    if (old != NumericEditProc) g_numericProc = old;
}

bool JoinWizYobiEntries(std::wstring &out)
{
    out.clear();
    int n = 0;
    KMGetKojiInfo(L"YOBI", 0, nullptr, &n);
    if (!n) return false;
    for (int k = 1; k <= n; k++) {
        ZEDIR_HISTORY_ENTRY e = {};
        int c = 0;
        KMGetKojiInfo(L"YOBI", k, &e, &c);
        out += e.szField[0];
    }
    return true;
}

// The whole spare text, however many entries it takes: the page saves what it shows.
void SetWizYobiText(HWND hwnd, int id, const wchar_t *fallback)
{
    std::wstring text;
    if (JoinWizYobiEntries(text)) SetDlgItemTextW(hwnd, id, text.c_str());
    else SetDlgItemTextW(hwnd, id, fallback ? fallback : L"");
}

void PushInputHistory(const wchar_t *ini, const wchar_t *section, const wchar_t *value)
{
    if (!value || !*value || !ini || !*ini) return;
    std::wstring kept[10];
    int n = 0;
    kept[n++] = value;
    for (int k = 1; k <= 10 && n < 10; k++) {
        wchar_t key[8], v[256] = L"";
        _snwprintf(key, 8, L"%d", k);
        GetPrivateProfileStringW(section, key, L"", v, 256, ini);
        if (v[0] && wcscmp(v, value) != 0) kept[n++] = v;
    }
    for (int k = 1; k <= 10; k++) {
        wchar_t key[8];
        _snwprintf(key, 8, L"%d", k);
        SetProfileString(section, key, k <= n ? kept[k - 1].c_str() : nullptr, ini);
    }
}

// A stored value the page's list does not offer is added to the list and shown, so that
// leaving the page stores it unchanged unless the user picks another.
static void SelectStoredItem(HWND c, const wchar_t *value)
{
    LRESULT i = SendMessageW(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value);
    if (i == CB_ERR) i = SendMessageW(c, CB_ADDSTRING, 0, (LPARAM)value);
    SendMessageW(c, CB_SETCURSEL, i, 0);
}

void SelectWizGeodetic(int pf, PlanSet jgd2011)
{
    const wchar_t *v = KjWizZedirInfEx.測地系;
    HWND c = GetDlgItem(lpKjWiz->hWnd, 362);
    if (!c) return;
    bool offers02 = !jgd2011.IsEmpty() && PfIn(pf, jgd2011);
    const wchar_t *item = _wcsicmp(v, L"00") == 0             ? L"00"
                          : offers02                           ? (_wcsicmp(v, L"01") == 0 ? L"01" : L"02")
                                                               : L"01";
    RemovePropW(c, kKeepStored);
    if (!v[0] || _wcsicmp(v, item) == 0) {
        SendMessageW(c, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)item);
        return;
    }
    // A code the edition does not offer is added to the list and shown, so the page shows what
    // stays stored; it stays as it is in the record until the user picks an item.
    SelectStoredItem(c, v);
    MarkKeepsStored(c, 1);
}

void ShowWizLocationFields(int page, int)
{
    HWND f = lpKjWiz->hWnd;
    CheckWizLocationRadio(f, page);
    ShowWizLocationValues(f);
    wchar_t kind = KjWizZedirInfEx.場所情報;
    // The expressway works page keeps the station limits for distance markers whatever its
    // edition; the older pages allow 3 characters for each distance-marker value.
    static const int kStations[4] = {4, 3, 4, 3};
    bool stationLimits = page == 181;
    for (int i = 0; i < 4; i++) {
        int limit = kind == L'3' ? 8 : kind == L'2' && !stationLimits ? 3 : kStations[i];
        SendDlgItemMessageW(f, 318 + i, EM_LIMITTEXT, limit, 0);
    }
}

void SelectWizMainKind(bool storeFirst)
{
    HWND c = GetDlgItem(lpKjWiz->hWnd, 338);
    if (!c) return;
    wchar_t v[2] = {KjWizZedirInfEx.主な業務の内容, 0};
    if (v[0] && SendMessageW(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)v) != CB_ERR) {
        SendMessageW(c, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)v);
    } else if (v[0] && SendMessageW(c, CB_GETCOUNT, 0, 0) > 0) {
        SelectStoredItem(c, v);
    } else {
        SendMessageW(c, CB_SETCURSEL, 0, 0);
        if (storeFirst) KjWizZedirInfEx.主な業務の内容 = L'1';
    }
}

// Filling the wizard's list views, their rows and cells.
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include "shared/caldrix/records_util.h"
#include <commctrl.h>
#include <algorithm>
#include <vector>

namespace {

struct LIST_COLUMN {
    const wchar_t *pszTitle;
    int nWidth;
};

struct LIST_LAYOUT {
    int nListId;
    const wchar_t *pszSection;
    PlanSet plans;  // empty: every plan flag
    int nFields[6];               // entry fields shown (1-based), 0 ends
    LIST_COLUMN cols[6];
    bool bRed;                    // empty colour light red, else light yellow
    int nRowCap;                  // blank row only below this count (0: always)
};

constexpr PlanSet kDesignWater = PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016);
constexpr const wchar_t *kWorksWater = L"21,22,24-27,29,30,62,73,74,81,561,571,581,304-306";

const LIST_LAYOUT kLayouts[] = {
    {472, L"KOUSHU_SEC", nullptr, {1}, {{L"        工種        ", 250}}, true, 5},
    {501, L"KOUSHU_SEC", nullptr, {2}, {{L"      工法型式      ", 250}}, true, 5},
    {473, L"JYUSHO_SEC", L"1,5,51", {1, 2}, {{L"    住所コード   ", 160}, {L"            住所(施工場所)     ", 430}}, false, 0},
    {473, L"JYUSHO_SEC", nullptr, {1, 2}, {{L"    住所コード   ", 160}, {L"            住所(施工場所)        ", 430}}, true, 0},
    {474, L"SISETU_SEC", nullptr, {2}, {{L"      施設名称      ", 565}}, false, 0},
    {483, L"SISETU_SEC", nullptr, {1, 2}, {{L"施設コード", 100}, {L"      施設名称      ", 440}}, true, 0},
    {482, L"WATERINFOS_SEC", L"1,5,51", {1, 2}, {{L"業務対象水系路線等コード", 210}, {L"   業務対象水系路線名   ", 330}}, false, 0},
    {482, L"WATERINFOS_SEC", L"13,72", {1, 2}, {{L" 対象水系路線コード ", 210}, {L"   対象水系路線名   ", 380}}, false, 0},
    {503, L"SHOUKTEN_SEC", L"23,75", {1, 2, 3, 4, 5},
     {{L"区分", 100}, {L"起点側-n", 100}, {L"起点側-m", 100}, {L"終点側-n", 100}, {L"終点側-m", 100}}, false, 0},
    {476, L"GYOMUKEY_SEC", L"15,70,71,80,82,83", {2}, {{L"   業務キーワード  ", 345}}, true, 5},
    {476, L"GYOMUKEY_SEC", nullptr, {2}, {{L"   業務キーワード  ", 240}}, true, 5},
    // Five business fields for the editions whose validator and add button take five.
    {479, L"GYOMUBUN_SEC", PlanSet(kGroupMetroDesign | kGroupDesign2016), {1}, {{L"   業務分野コード  ", 240}}, true, 5},
    {479, L"GYOMUBUN_SEC", nullptr, {1}, {{L"   業務分野コード  ", 240}}, true, 3},
    {475, L"WATERINFOM_SEC", PlanSet(kGroupMetroDesign), {1, 2, 3, 4, 5, 6},
     {{L"路線分類コード", 120}, {L"路線名", 140}, {L"現道-旧道区分", 120}, {L"対象河川コード", 120},
      {L"左右岸上下線コード", 120}, {L"測点・距離標情報", 120}},
     false, 0},
    {475, L"WATERINFOM_SEC", kDesignWater, {1, 2, 3, 4, 5, 6},
     {{L"対象水系路線コード", 120}, {L"対象水系路線名", 140}, {L"現道-旧道区分", 120}, {L"対象河川コード", 120},
      {L"左右岸上下線コード", 120}, {L"測点・距離標情報", 120}},
     false, 0},
    {475, L"WATERINFOM_SEC", kWorksWater, {2, 3, 4, 5, 6},
     {{L"対象水系路線名", 140}, {L"現道-旧道区分", 120}, {L"対象河川コード", 120}, {L"左右岸上下線コード", 120},
      {L"測点・距離標情報", 120}},
     false, 0},
};

const LIST_LAYOUT *FindLayout(int id, int pf)
{
    for (const LIST_LAYOUT &l : kLayouts)
        if (l.nListId == id && (l.plans.IsEmpty() || PfIn(pf, l.plans))) return &l;
    return nullptr;
}

// The columns fit the list without cutting a heading: each column at least as wide as its
// heading in the header's font; what the given widths exceed the list by is taken from the
// columns wider than their headings, the widest spare first. Only headings that cannot all fit
// leave a horizontal scroll bar.
void FitWizListColumns(HWND lv)
{
    HWND header = (HWND)SendMessageW(lv, LVM_GETHEADER, 0, 0);
    const int cols = header ? (int)SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) : 0;
    if (cols <= 0) return;
    HDC dc = GetDC(header);
    HFONT font = (HFONT)SendMessageW(header, WM_GETFONT, 0, 0);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    std::vector<int> width(cols), need(cols);
    int total = 0;
    for (int c = 0; c < cols; c++) {
        wchar_t text[128] = L"";
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(header, HDM_GETITEMW, c, (LPARAM)&item);
        // The headings are padded with blanks for the old fixed widths; the words count.
        std::wstring words = text;
        while (!words.empty() && words.back() == L' ') words.pop_back();
        words.erase(0, words.find_first_not_of(L' ') == std::wstring::npos ? words.size() : words.find_first_not_of(L' '));
        SIZE sz = {};
        GetTextExtentPoint32W(dc, words.c_str(), (int)words.size(), &sz);
        need[c] = sz.cx + KjWizScale(14);
        width[c] = std::max(need[c], (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, c, 0));
        total += width[c];
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(header, dc);
    RECT client;
    GetClientRect(lv, &client);
    int excess = total - client.right;
    while (excess > 0) {
        int widest = -1;
        for (int c = 0; c < cols; c++)
            if (width[c] > need[c] && (widest < 0 || width[c] - need[c] > width[widest] - need[widest])) widest = c;
        if (widest < 0) break;
        int take = std::min(excess, width[widest] - need[widest]);
        // Spread the cut: no more from one column than the next widest spare leaves.
        for (int c = 0; c < cols; c++)
            if (c != widest && width[c] > need[c]) take = std::min(take, std::max(1, (width[widest] - need[widest]) - (width[c] - need[c])));
        width[widest] -= take;
        excess -= take;
    }
    for (int c = 0; c < cols; c++) SendMessageW(lv, LVM_SETCOLUMNWIDTH, c, width[c]);
}

int SectionCount(const wchar_t *section)
{
    int n = 0;
    ZEDIR_HISTORY_ENTRY e;
    if (!KMGetKojiInfo(section, 0, &e, &n)) return 0;
    return n;
}

HWND List(HWND hwnd, int id) { return GetDlgItem(hwnd, id); }

// Whether a water-system column shows a mark ("あり"/"無し") of a linked section.
bool WaterMark(int field, int pf) { return field > 3 && !(field == 4 && PfIn(pf, L"22,24,29")); }

// What a water-system row shows in column c: a text field, or whether a linked section holds entries.
std::wstring WaterCell(const ZEDIR_HISTORY_ENTRY &e, int field, int pf)
{
    if (field <= 3) return e.szField[field - 1];
    const wchar_t *sub = e.szField[field - 1];
    int n = sub[0] ? SectionCount(sub) : 0;
    if (!WaterMark(field, pf)) {
        if (!n) return L"";
        ZEDIR_HISTORY_ENTRY r = {};
        int c = 0;
        KMGetKojiInfo(sub, 1, &r, &c);
        return r.szField[0];
    }
    return n ? L"あり" : L"無し";
}

}  // namespace

int GetWizListRowCount(HWND hwnd, int id)
{
    HWND lv = List(hwnd, id);
    return lv ? (int)SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0) : 0;
}

std::wstring GetWizListCell(HWND hwnd, int id, int row, int col, int nRead)
{
    HWND lv = List(hwnd, id);
    if (!lv) return L"";
    std::vector<wchar_t> buf(nRead + 1, 0);
    LVITEMW it = {};
    it.iSubItem = col;
    it.pszText = buf.data();
    it.cchTextMax = nRead;
    SendMessageW(lv, LVM_GETITEMTEXTW, row, (LPARAM)&it);
    return buf.data();
}

LRESULT SetWizListItemText(HWND hwnd, int id, const wchar_t *text, int row, int col)
{
    HWND lv = List(hwnd, id);
    if (!lv) return FALSE;
    LVITEMW it = {};
    it.mask = LVIF_TEXT;
    it.iItem = row;
    it.iSubItem = col;
    it.pszText = (wchar_t *)(text ? text : L"");
    LRESULT r = SendMessageW(lv, LVM_SETITEMW, 0, (LPARAM)&it);
    // The row written last is the selected one: the entry a dialog opened from the list starts on.
    LVITEMW st = {};
    st.stateMask = LVIS_SELECTED;
    st.state = LVIS_SELECTED;
    SendMessageW(lv, LVM_SETITEMSTATE, row, (LPARAM)&st);
    return r;
}

int InsertWizListItem(HWND hwnd, int id, const wchar_t *text, int row, int /*col*/)
{
    HWND lv = List(hwnd, id);
    if (!lv) return -1;
    LVITEMW it = {};
    it.mask = LVIF_TEXT;
    it.iItem = row;
    it.pszText = (wchar_t *)(text ? text : L"");
    if (text && *text) {
        it.mask |= LVIF_STATE;
        it.stateMask = LVIS_SELECTED;
        it.state = LVIS_SELECTED;
    }
    return (int)SendMessageW(lv, LVM_INSERTITEMW, 0, (LPARAM)&it);
}

int InsertWizListColumn(HWND hwnd, int id, const wchar_t *title, int col, int width, int fmt)
{
    HWND lv = List(hwnd, id);
    if (!lv) return -1;
    LVCOLUMNW c = {};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    c.fmt = fmt;
    c.cx = width;
    c.pszText = (wchar_t *)(title ? title : L"");
    c.iSubItem = col;
    return (int)SendMessageW(lv, LVM_INSERTCOLUMNW, col, (LPARAM)&c);
}

static bool RowEmpty(HWND hwnd, int id, int row)
{
    HWND lv = List(hwnd, id);
    HWND header = (HWND)SendMessageW(lv, LVM_GETHEADER, 0, 0);
    int cols = header ? (int)SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) : 1;
    for (int c = 0; c < (cols ? cols : 1); c++)
        if (!GetWizListCell(hwnd, id, row, c).empty()) return false;
    return true;
}

// The must-fill colour of a list follows its rows: white as soon as one row holds an entry,
// the colour of its layout again when the user emptied it.
static void MarkWizList(HWND hwnd, int id)
{
    HWND lv = List(hwnd, id);
    const LIST_LAYOUT *l = lpKjWiz ? FindLayout(id, lpKjWiz->nPlanFlag) : nullptr;
    if (!lv || !l) return;
    bool any = false;
    for (int r = 0, n = GetWizListRowCount(hwnd, id); r < n && !any; r++) any = !RowEmpty(hwnd, id, r);
    COLORREF c = any ? GetSysColor(COLOR_WINDOW) : l->bRed ? RGB(255, 208, 208) : RGB(255, 255, 192);
    if ((COLORREF)SendMessageW(lv, LVM_GETBKCOLOR, 0, 0) == c) return;
    SendMessageW(lv, LVM_SETBKCOLOR, 0, c);
    SendMessageW(lv, LVM_SETTEXTBKCOLOR, 0, c);
    InvalidateRect(lv, nullptr, TRUE);
}

int RemoveEmptyWizListRows(HWND hwnd, int id, BOOL bRemove)
{
    HWND lv = List(hwnd, id);
    if (!lv) return -1;
    int last = -1;
    for (int r = 0; r < GetWizListRowCount(hwnd, id);) {
        bool empty = true;
        for (int c = 0; c < 5 && empty; c++) empty = GetWizListCell(hwnd, id, r, c).empty();
        if (!empty) {
            r++;
            continue;
        }
        last = r;
        // A list of one row keeps it, so that a list is never left without a row to type in.
        if (!bRemove || GetWizListRowCount(hwnd, id) == 1) {
            r++;
            continue;
        }
        SendMessageW(lv, LVM_DELETEITEM, r, 0);
    }
    return last;
}

int DeleteEmptyListRows(HWND hwnd, int id, int cap)
{
    HWND lv = List(hwnd, id);
    if (!lv) return -1;
    const int last = RemoveEmptyWizListRows(hwnd, id, TRUE);
    int n = GetWizListRowCount(hwnd, id);
    // One empty row at the end for the next entry, while the list is below its cap.
    if (!g.bks.bBrowsing && (!cap || n < cap) && (n == 0 || !RowEmpty(hwnd, id, n - 1))) InsertWizListItem(hwnd, id, L"", n, 0);
    MarkWizList(hwnd, id);
    return last;
}

int GetWizListCtrlId(HWND hwnd)
{
    static const int kLists[] = {472, 473, 474, 475, 479, 476, 482, 483, 501, 503};
    HWND frame = lpKjWiz ? lpKjWiz->hWnd : nullptr;
    if (!hwnd || !frame) return 0;
    for (int id : kLists)
        if (GetDlgItem(frame, id) == hwnd) return id;
    return 0;
}

int CappedWizListHasRoom(HWND hwnd, int id, int cap)
{
    DeleteEmptyListRows(hwnd, id, cap);
    int n = GetWizListRowCount(hwnd, id);
    if (n > cap) return 0;
    return n < cap || GetWizListCell(hwnd, id, n - 1, 0).empty();
}

int AddToCappedWizList(HWND hwnd, int id, int cap, const wchar_t *text)
{
    if (!text || !*text) return 0;
    int n = GetWizListRowCount(hwnd, id);
    for (int r = 0; r < n; r++)
        if (GetWizListCell(hwnd, id, r, 0) == text) return 0;
    if (!n || !GetWizListCell(hwnd, id, n - 1, 0).empty()) {
        if (n >= cap) return 0;
        InsertWizListItem(hwnd, id, L"", n++, 0);
    }
    SetWizListItemText(hwnd, id, text, n - 1, 0);
    DeleteEmptyListRows(hwnd, id, cap);
    return 1;
}

void AddToWizList(HWND hwnd, int id, const wchar_t *code, const wchar_t *name)
{
    DeleteEmptyListRows(hwnd, id, 0);
    int last = GetWizListRowCount(hwnd, id) - 1;
    if (last < 0) last = InsertWizListItem(hwnd, id, L"", 0, 0);
    SetWizListItemText(hwnd, id, code, last, 0);
    SetWizListItemText(hwnd, id, name, last, 1);
    DeleteEmptyListRows(hwnd, id, 0);
}

namespace {

// The page whose rule says which water-system entries carry nothing.
int WaterPruneLayout(int pf)
{
    if (PfIn(pf, PlanSet(kGroupMetroDesign))) return 392;
    if (PfIn(pf, kDesignWater)) return 152;
    return PfIn(pf, L"304-306") ? 134 : 162;
}

void FillList(HWND hwnd, int id, int pf, bool prune)
{
    HWND lv = List(hwnd, id);
    if (!lv) return;
    const LIST_LAYOUT *l = FindLayout(id, pf);
    if (l) {
        // A page that is built shows no water-system entry that carries nothing.
        if (id == 475 && prune) RemoveEmptyWaterInfoEntries(WaterPruneLayout(pf));
        int n = SectionCount(l->pszSection);
        InstallWizListSubclass(lv);  // before the rows: the columns follow the row count
        for (int c = 0; c < 6 && l->cols[c].pszTitle; c++) {
            const wchar_t *title = l->cols[c].pszTitle;
            if (id == 473 && c == 0 && n && !PfIn(pf, L"1,5,51")) title = L"    住所コード  ";
            // The position doubles as the column's format.
            InsertWizListColumn(hwnd, id, title, c, KjWizScale(l->cols[c].nWidth), c);
        }
        FitWizListColumns(lv);
        bool anyText = false, lastFilled = false;
        // Filled again after the water-system dialog: the last entry's row shows its marks only
        // as far as something of the row is filled ("無し" only after a filled column), and the
        // empty row for a new entry follows a filled last row only.
        const bool afterDialog = id == 475 && !prune;
        for (int k = 1; k <= n; k++) {
            ZEDIR_HISTORY_ENTRY e = {};
            int count = 0;
            KMGetKojiInfo(l->pszSection, k, &e, &count);
            InsertWizListItem(hwnd, id, L"", k - 1, 0);
            bool filled = false;
            for (int c = 0; c < 6 && l->nFields[c]; c++) {
                std::wstring cell = id == 475 ? WaterCell(e, l->nFields[c], pf) : e.szField[l->nFields[c] - 1];
                if (afterDialog && k == n && WaterMark(l->nFields[c], pf) && cell != L"あり" && !filled) cell.clear();
                filled = filled || !cell.empty();
                SetWizListItemText(hwnd, id, cell.c_str(), k - 1, c);
            }
            if (k == n) lastFilled = filled;
            if (e.szField[l->nFields[0] - 1][0]) anyText = true;
        }
        if (!g.bks.bBrowsing && (!l->nRowCap || n < l->nRowCap) && (!afterDialog || n == 0 || lastFilled))
            InsertWizListItem(hwnd, id, L"", n, 0);
        bool capped = id == 472 || id == 501 || id == 476 || id == 479;
        if (n == 0 || (capped && !anyText)) {
            COLORREF c = l->bRed ? RGB(255, 208, 208) : RGB(255, 255, 192);
            SendMessageW(lv, LVM_SETBKCOLOR, 0, c);
            SendMessageW(lv, LVM_SETTEXTBKCOLOR, 0, c);
        }
    }
    InstallWizListSubclass(lv);
}

}  // namespace

void FillWizInfoList(HWND hwnd, int id, int pf) { FillList(hwnd, id, pf, true); }

void RefillWizInfoList(HWND hwnd, int id, int pf)
{
    HWND lv = List(hwnd, id);
    if (!lv) return;
    SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
    while (SendMessageW(lv, LVM_DELETECOLUMN, 0, 0)) {
    }
    SendMessageW(lv, LVM_SETBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
    SendMessageW(lv, LVM_SETTEXTBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
    // The water-system dialog's own rule has pruned the entries already (or keeps them).
    FillList(hwnd, id, pf, false);
}

// The river information of water-system entry `index`: the section its field 4 names.
static std::wstring RiverSection(int index)
{
    ZEDIR_HISTORY_ENTRY e = {};
    int count = 0;
    if (!KMGetKojiInfo(L"WATERINFOM_SEC", index, &e, &count)) return L"";
    return e.szField[3];
}

bool SetWizWaterRiverCode(int index, const std::wstring &code)
{
    const std::wstring section = RiverSection(index);
    if (section.empty()) return false;
    ZEDIR_HISTORY_ENTRY r = {};
    CopyWizField(r.szField[0], 256, code);
    int c = 0;
    KMGetKojiInfo(section.c_str(), 0, nullptr, &c);
    return KMSetKojiInfo(section.c_str(), 1, &r, &c);
}

bool ClearWizWaterRiverCode(int index)
{
    const std::wstring section = RiverSection(index);
    int c = 0;
    if (section.empty() || !KMGetKojiInfo(section.c_str(), 0, nullptr, &c) || c == 0) return true;
    return KMSetKojiInfo(section.c_str(), 1, nullptr, &c);
}

int StoreWaterRowsForDialog(HWND hwnd, int layout, int pf, bool *stored)
{
    bool ok = true;
    // Works pages show fields 2 and 3 from column 0; design pages fields 1 to 3. The works pages
    // of plan flag 22 show the first river code in column 2, which the dialog shows as well.
    bool design = layout != 162 && layout != 134;
    bool river = !design && pf == 22;
    int n = GetWizListRowCount(hwnd, 475);
    for (int r = 0; r < n; r++) {
        std::wstring cols[3];
        bool any = false;
        for (int c = 0; c < (design || river ? 3 : 2); c++) any = !(cols[c] = GetWizListCell(hwnd, 475, r, c)).empty() || any;
        int count = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
        // A row the user emptied clears its entry (its linked sections stay for the dialog);
        // an empty row past the entries adds nothing.
        if (!any && r + 1 > count) continue;
        ZEDIR_HISTORY_ENTRY e = {};
        for (int c = 0; c < (design ? 3 : 2); c++) CopyWizField(e.szField[design ? c : c + 1], 256, cols[c]);
        const int index = r + 1 <= count ? r + 1 : count + 1;
        ok = KMSetKojiInfo(L"WATERINFOM_SEC", index, &e, &count) && ok;
        if (river) ok = (cols[2].empty() ? ClearWizWaterRiverCode(index) : SetWizWaterRiverCode(index, cols[2])) && ok;
    }
    if (stored) *stored = ok;
    HWND lv = List(hwnd, 475);
    int sel = lv ? (int)SendMessageW(lv, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) : -1;
    int row = sel < 0 ? 0 : sel == n - 1 && !g.bks.bBrowsing ? 0 : sel + 1;
    const bool firstWhenNone = layout == 134 || (layout == 162 && PfIn(pf, L"21,24-27,29,30,62,73,74,81,561,571,581"));
    if (firstWhenNone) return sel < 0 ? 1 : row;
    return row == 0 ? n : row;
}

void RemoveEmptyWaterInfoEntries(int layout)
{
    const bool design = layout == 152 || layout == 392;
    int count = 0;
    if (!KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count)) return;
    for (int i = 1; i <= count;) {
        ZEDIR_HISTORY_ENTRY e = {};
        int n = count;
        if (!KMGetKojiInfo(L"WATERINFOM_SEC", i, &e, &n)) {
            ++i;
            continue;
        }
        bool empty = !e.szField[1][0] && !e.szField[2][0] && (!design || !e.szField[0][0]);
        for (int f = 3; f < 6 && empty; ++f) {
            int linked = 0;
            if (e.szField[f][0] && KMGetKojiInfo(e.szField[f], 0, nullptr, &linked) && linked > 0) empty = false;
        }
        // After a deletion the later entries have moved up into number i.
        if (empty && KMSetKojiInfo(L"WATERINFOM_SEC", i, nullptr, &count)) {
            count = n - 1;
            continue;
        }
        ++i;
    }
}

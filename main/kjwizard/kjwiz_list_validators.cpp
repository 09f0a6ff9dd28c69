// Validators of the list views: every cell tested, then the list's section rewritten.
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include "shared/caldrix/records_util.h"
#include <commctrl.h>
#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

struct CELL_ITEM {
    const wchar_t *pszName;
    int nMode;
    int nClass;        // tested on the substituted text
    int nLimit;
    bool bFullWidth;
    bool bClassFirst = false;  // the class is tested first, on the converted text
};

// One cell: conversion, substitution, allowed characters, class and limit.
int TestCell(HWND hwnd, const std::wstring &raw, const CELL_ITEM &c, int pf, std::wstring *out)
{
    std::wstring a = ConvertWizText(raw.c_str()), b;
    auto classFails = [&](const std::wstring &t) -> const wchar_t * {
        if (c.nClass == WIZCLS_DIGITS && !IsDigitsOnly(t.c_str())) return L"%lsは半角数字で入力してください。";
        if (c.nClass == WIZCLS_ALNUM && !IsAlnumHyphen(t.c_str())) return L"%lsは半角英数字で入力してください。";
        if (c.nClass == WIZCLS_UPPER && !IsUpperAlnumHyphen(t.c_str())) return L"%lsは半角英数大文字で入力してください。";
        return nullptr;
    };
    if (c.bClassFirst)
        if (const wchar_t *msg = classFails(a)) return WizReject(hwnd, msg, c.pszName);
    if (!CheckWizSubstituted(hwnd, a, c.pszName, 2560, c.nMode, WIZRES_TAG, true, b)) return 0;
    if (!c.bClassFirst)
        if (const wchar_t *msg = classFails(b)) return WizReject(hwnd, msg, c.pszName);
    int len = c.bFullWidth ? WizFullWidth(b.c_str(), pf) : (int)b.size();
    if (c.nLimit && len > c.nLimit) return WizReject(hwnd, L"%lsへの入力が %d文字多すぎます。", c.pszName, len - c.nLimit);
    if (out) *out = b;
    return 1;
}

// The normalised text of a cell, as compared; empty when the substitution fails.
std::wstring Normalised(const std::wstring &raw, int cap, int mode)
{
    std::wstring b;
    if (SubstituteWizText(ConvertWizText(raw.c_str()), cap, mode, b) != 0) return L"";
    return b;
}

// The normalised text to be stored for a cell. A substitution that fails rejects the list with
// the cell's message: an empty text stored in its place would drop the row without a word.
int StoredText(HWND hwnd, const std::wstring &raw, const wchar_t *name, int cap, int mode, std::wstring &out)
{
    std::wstring a = ConvertWizText(raw.c_str());
    if (SubstituteWizText(a, cap, mode, out) == 0) return 1;
    if (!CheckWizSubstituted(hwnd, a, name, cap, mode, WIZRES_TAG, false, out)) return 0;
    return WizReject(hwnd, L"%lsへの入力文字数が長すぎます。", name);
}

// Rows of a row-limited list: the last row counts only when it holds text.
int CountedRows(HWND hwnd, int id, int pf)
{
    int n = GetWizListRowCount(hwnd, id);
    if (n && WizFullWidth(GetWizListCell(hwnd, id, n - 1, 0).c_str(), pf) == 0) n--;
    return n;
}

// Work types (472) or methods (501): row limit 5, cells tested, no duplicates.
int TestCappedList(HWND hwnd, int id, const CELL_ITEM &c, const wchar_t *rowsMsg, const wchar_t *dupMsg, int pf,
                   int cap = 5, int dupMode = -1)
{
    int n = CountedRows(hwnd, id, pf);
    if (n > cap) return WizReject(hwnd, L"%ls", rowsMsg);
    std::vector<std::wstring> rows;
    for (int r = 0; r < n; r++) {
        std::wstring b;
        if (!TestCell(hwnd, GetWizListCell(hwnd, id, r, 0), c, pf, &b)) return 0;
        rows.push_back(b);
    }
    for (int r = 0; r < n; r++)
        for (int s = r + 1; s < n; s++)
            if (!rows[r].empty() &&
                Normalised(GetWizListCell(hwnd, id, s, 0), 2 * c.nLimit + 1, dupMode < 0 ? c.nMode : dupMode) == rows[r])
                return WizReject(hwnd, L"%ls", dupMsg);
    return 1;
}

constexpr const wchar_t *kLong472 = L"21,22,24-27,29,30,62,73,74,90,304-306,561,571,581,801,802";

CELL_ITEM WorkTypeItem(int pf) { return {L"工種", WizStrictMode(pf), WIZCLS_NONE, PfIn(pf, kLong472) ? 127 : 64, true}; }
CELL_ITEM MethodItem(int pf)
{
    return {L"工法型式", WizStrictMode(pf), WIZCLS_NONE, PfIn(pf, kLong472) || pf == 81 ? 127 : 64, true};
}

}  // namespace

int ValidateWorkTypes(HWND hwnd, int, int pf)
{
    return TestCappedList(hwnd, 472, WorkTypeItem(pf), L"工種への最大入力行数が 5行です。", L"工種に同じデータが入力されています。", pf);
}

int ValidateMethods(HWND hwnd, int, int pf)
{
    CELL_ITEM m = MethodItem(pf);
    if (!TestCappedList(hwnd, 501, m, L"工法型式への最大入力行数が 5行です。", L"工法型式に同じデータが入力されています。", pf))
        return 0;
    int rows = std::max(CountedRows(hwnd, 501, pf), CountedRows(hwnd, 472, pf));
    int cap = 2 * m.nLimit + 1;
    std::vector<std::wstring> methods(rows), types(rows);
    for (int j = 0; j < rows; j++)
        if (!StoredText(hwnd, GetWizListCell(hwnd, 501, j, 0), m.pszName, cap, m.nMode, methods[j]) ||
            !StoredText(hwnd, GetWizListCell(hwnd, 472, j, 0), WorkTypeItem(pf).pszName, cap, m.nMode, types[j]))
            return 0;
    return StoreWizHistory(hwnd, L"工種・工法型式", [&] {
        int count = 0;
        if (!KMSetKojiInfo(L"KOUSHU_SEC", 0, nullptr, &count)) return false;
        for (int j = 0; j < rows; j++) {
            const std::wstring &method = methods[j], &type = types[j];
            if (j < GetWizListRowCount(hwnd, 501)) SetWizListItemText(hwnd, 501, method.c_str(), j, 0);
            if (j < GetWizListRowCount(hwnd, 472)) SetWizListItemText(hwnd, 472, type.c_str(), j, 0);
            if (method.empty() && type.empty()) continue;
            ZEDIR_HISTORY_ENTRY e = {};
            CopyWizField(e.szField[0], 256, type);
            CopyWizField(e.szField[1], 256, method);
            if (!KMSetKojiInfo(L"KOUSHU_SEC", count + 1, &e, &count)) return false;
        }
        return true;
    });
}

namespace {

// A code and a name per row: rows before the blank one tested, cell by cell; then every row
// normalised (a cell that cannot be rejects the list and the section stays), the section
// cleared and every row with either text stored, the stored texts written back into the cells.
int TwoColumnList(HWND hwnd, int id, const wchar_t *section, const CELL_ITEM &code, const CELL_ITEM &name,
                  int codeCap, int nameCap, int pf)
{
    int n = GetWizListRowCount(hwnd, id);
    for (int r = 0; r + 1 < n; r++) {
        if (!TestCell(hwnd, GetWizListCell(hwnd, id, r, 0), code, pf, nullptr)) return 0;
        if (!TestCell(hwnd, GetWizListCell(hwnd, id, r, 1), name, pf, nullptr)) return 0;
    }
    std::vector<std::wstring> codes(n), names(n);
    for (int r = 0; r < n; r++)
        if (!StoredText(hwnd, GetWizListCell(hwnd, id, r, 0), code.pszName, codeCap, code.nMode, codes[r]) ||
            !StoredText(hwnd, GetWizListCell(hwnd, id, r, 1), name.pszName, nameCap, name.nMode, names[r]))
            return 0;
    return StoreWizHistory(hwnd, name.pszName, [&] {
        int count = 0;
        if (!KMSetKojiInfo(section, 0, nullptr, &count)) return false;
        for (int r = 0; r < n; r++) {
            const std::wstring &c = codes[r], &a = names[r];
            SetWizListItemText(hwnd, id, c.c_str(), r, 0);
            SetWizListItemText(hwnd, id, a.c_str(), r, 1);
            if (c.empty() && a.empty()) continue;
            ZEDIR_HISTORY_ENTRY e = {};
            CopyWizField(e.szField[0], 256, c);
            CopyWizField(e.szField[1], 256, a);
            if (!KMSetKojiInfo(section, count + 1, &e, &count)) return false;
        }
        return true;
    });
}

}  // namespace

int ValidateAddresses(HWND hwnd, int, int pf)
{
    int strict = WizStrictMode(pf);
    CELL_ITEM code = {L"住所コード", strict, WIZCLS_DIGITS, 5, false};
    int limit = PfIn(pf, PlanSet(L"11,12,14-19,21,22,24-27,29,30,62,70,71,73,74,80-83", kGroupNexcoModern | kGroupDesign2016 | kGroupConstruction2016 | kGroupMetroDesign | kGroupMetroConstruction))
                    ? 127
                    : 64;
    CELL_ITEM addr = {L"住所", strict, WIZCLS_NONE, limit, true};
    return TwoColumnList(hwnd, 473, L"JYUSHO_SEC", code, addr, 11, 2 * limit + 1, pf);
}

int ValidateFacilities(HWND hwnd, int, int pf)
{
    int strict = WizStrictMode(pf);
    CELL_ITEM code = {L"施設コード", strict, WIZCLS_ALNUM, 17, false, true};
    CELL_ITEM name = {L"施設名称", strict, WIZCLS_NONE, PfIn(pf, PlanSet(L"11,12,21,22,70,71,73,74,82", kGroupNexcoModern)) ? 127 : 64, true};
    return TwoColumnList(hwnd, 483, L"SISETU_SEC", code, name, 35, 512, pf);
}

int ValidateWorkWaterSystems(HWND hwnd, int, int pf)
{
    bool older = PfIn(pf, L"1,5,51");
    int strict = WizStrictMode(pf), limit = older ? 20 : 64;
    CELL_ITEM code = {older ? L"業務対象水系路線等コード" : L"対象水系路線コード", strict, WIZCLS_DIGITS, 5, false};
    CELL_ITEM name = {older ? L"業務対象水系路線名" : L"対象水系路線名", strict, WIZCLS_NONE, limit, true};
    return TwoColumnList(hwnd, 482, L"WATERINFOS_SEC", code, name, 11, 2 * limit + 1, pf);
}

// One column of a list into field `field` of a cleared section, one entry per filled row; the
// section stays as it was when a cell cannot be stored.
int StoreOneColumn(HWND hwnd, int id, const wchar_t *name, const wchar_t *section, int field, int rows, int cap,
                   int mode)
{
    std::vector<std::wstring> values(rows);
    for (int r = 0; r < rows; r++)
        if (!StoredText(hwnd, GetWizListCell(hwnd, id, r, 0), name, cap, mode, values[r])) return 0;
    return StoreWizHistory(hwnd, name, [&] {
        int count = 0;
        if (!KMSetKojiInfo(section, 0, nullptr, &count)) return false;
        for (int r = 0; r < rows; r++) {
            const std::wstring &v = values[r];
            SetWizListItemText(hwnd, id, v.c_str(), r, 0);
            if (v.empty()) continue;
            ZEDIR_HISTORY_ENTRY e = {};
            CopyWizField(e.szField[field - 1], 256, v);
            if (!KMSetKojiInfo(section, count + 1, &e, &count)) return false;
        }
        return true;
    });
}

int ValidateKeywords(HWND hwnd, int, int pf)
{
    int limit = PfIn(pf, PlanSet(L"1,11-14,16-18,72", kGroupMetroDesign)) ? 10 : PfIn(pf, L"5,15,51,70,71,80,82,83") ? 30 : 20;
    CELL_ITEM c = {L"業務キーワード", 0, WIZCLS_NONE, limit, true};
    if (!TestCappedList(hwnd, 476, c, L"業務キーワードへの最大入力行数が 5行です。", L"業務キーワードに同じデータが入力されています。",
                        pf))
        return 0;
    return StoreOneColumn(hwnd, 476, c.pszName, L"GYOMUKEY_SEC", 2, CountedRows(hwnd, 476, pf), 2 * limit + 1, 0);
}

int ValidateBusinessFields(HWND hwnd, int, int pf)
{
    bool five = PfIn(pf, PlanSet(kGroupDesign2016 | kGroupMetroDesign));
    int cls = PfIn(pf, L"5,51,70,80") ? WIZCLS_UPPER : pf == 19 ? WIZCLS_NONE : WIZCLS_ALNUM;
    int limit = pf == 19 ? 50 : 7;
    CELL_ITEM c = {L"業務分野コード", 0, cls, limit, false};
    if (!TestCappedList(hwnd, 479, c, five ? L"業務分野コードへの最大入力行数が5行です。" : L"業務分野コードへの最大入力行数が3行です。",
                        L"業務分野コードに同じデータが入力されています。", pf, five ? 5 : 3, 1))
        return 0;
    return StoreOneColumn(hwnd, 479, c.pszName, L"GYOMUBUN_SEC", 1, CountedRows(hwnd, 479, pf), 2 * limit + 1, 0);
}

int ValidateFacilityNames(HWND hwnd, int, int pf)
{
    int limit = PfIn(pf, L"11,12,14-16,18,21,22,25,70,71,73,74,82,83,301-306") ? 127 : 64;
    CELL_ITEM c = {L"施設名称", WizStrictMode(pf), WIZCLS_NONE, limit, true};
    int n = GetWizListRowCount(hwnd, 474);
    for (int r = 0; r + 1 < n; r++)
        if (!TestCell(hwnd, GetWizListCell(hwnd, 474, r, 0), c, pf, nullptr)) return 0;
    return StoreOneColumn(hwnd, 474, c.pszName, L"SISETU_SEC", 2, n, 2 * limit + 1, c.nMode);
}

namespace {

// One row of the water-system list, tested: fields 1 to 3 of its entry, the river code of the
// works pages of plan flag 22, and whether a mark of the row says its linked sections hold entries.
struct WATER_ROW {
    std::wstring field[3];
    std::wstring river;
    bool bMarks = false;
    bool Empty() const { return field[0].empty() && field[1].empty() && field[2].empty() && river.empty() && !bMarks; }
};

// Water systems and routes of the design pages (152, 392): code, name and kind, row by row.
int TestDesignWaterRows(HWND hwnd, int pf, std::vector<WATER_ROW> &rows)
{
    CELL_ITEM code = {L"水系路線コード", 0, PfIn(pf, PlanSet(kGroupMetroDesign)) ? WIZCLS_ALNUM : WIZCLS_DIGITS, 5, false};
    CELL_ITEM name = {L"水系路線名", 0, WIZCLS_NONE, 127, true};
    CELL_ITEM kind = {L"現道-旧道区分", 0, WIZCLS_DIGITS, 1, false};
    int n = GetWizListRowCount(hwnd, 475);
    for (int r = 0; r + 1 < n; r++) {
        WATER_ROW w;
        std::wstring &cd = w.field[0], &nm = w.field[1], &kd = w.field[2];
        std::wstring rawCode = GetWizListCell(hwnd, 475, r, 0);
        if (code.nClass == WIZCLS_ALNUM) {
            std::wstring b;
            if (!CheckWizSubstituted(hwnd, ConvertWizText(rawCode.c_str()), code.pszName, 2560, 0, WIZRES_TAG, true, b))
                return 0;
            if (!IsAlnumHyphen(b.c_str())) return WizReject(hwnd, L"路線分類コードは半角英数字で入力してください。");
            if (b.size() > 5) return WizReject(hwnd, L"水系路線コードへの入力が %d文字多すぎます。", (int)b.size() - 5);
            cd = b;
        } else if (!TestCell(hwnd, rawCode, code, pf, &cd)) {
            return 0;
        }
        SetWizListItemText(hwnd, 475, cd.c_str(), r, 0);
        if (!TestCell(hwnd, GetWizListCell(hwnd, 475, r, 1), name, pf, &nm)) return 0;
        SetWizListItemText(hwnd, 475, nm.c_str(), r, 1);
        if (!TestCell(hwnd, GetWizListCell(hwnd, 475, r, 2), kind, pf, &kd)) return 0;
        if (!kd.empty() && !wcschr(L"0123", kd[0]))
            return WizReject(hwnd, L"現道-旧道区分は「現道：1」、「旧道：2」、「新道：3」、「未調査：0」のいずれかを記入して下さい。");
        SetWizListItemText(hwnd, 475, kd.c_str(), r, 2);
        for (int c = 3; c <= 5; c++) w.bMarks = w.bMarks || GetWizListCell(hwnd, 475, r, c, 256) == L"あり";
        rows.push_back(w);
    }
    return 1;
}

// The works pages (162, 134): name, kind and, for plan flag 22, the first river code.
int TestWorksWaterRows(HWND hwnd, int pf, std::vector<WATER_ROW> &rows)
{
    CELL_ITEM name = {L"水系路線名", 0, WIZCLS_NONE, 127, true};
    CELL_ITEM kind = {L"現道-旧道区分", 0, WIZCLS_DIGITS, 1, false};
    CELL_ITEM river = {L"対象河川コード", 0, WIZCLS_DIGITS, 10, false};
    int n = GetWizListRowCount(hwnd, 475);
    for (int r = 0; r + 1 < n; r++) {
        WATER_ROW w;
        std::wstring &nm = w.field[1], &kd = w.field[2], &rv = w.river;
        if (!TestCell(hwnd, GetWizListCell(hwnd, 475, r, 0), name, pf, &nm)) return 0;
        SetWizListItemText(hwnd, 475, nm.c_str(), r, 0);
        if (!TestCell(hwnd, GetWizListCell(hwnd, 475, r, 1), kind, pf, &kd)) return 0;
        if (!kd.empty() && !wcschr(L"0123", kd[0]))
            return WizReject(hwnd, L"現道-旧道区分は「現道：1」、「旧道：2」、「新道：3」、「未調査：0」のいずれかを記入して下さい。");
        SetWizListItemText(hwnd, 475, kd.c_str(), r, 1);
        if (pf == 22) {
            if (!TestCell(hwnd, GetWizListCell(hwnd, 475, r, 2), river, pf, &rv)) return 0;
            SetWizListItemText(hwnd, 475, rv.c_str(), r, 2);
        }
        std::wstring m2 = GetWizListCell(hwnd, 475, r, 2, 256), m3 = GetWizListCell(hwnd, 475, r, 3, 256),
                     m4 = GetWizListCell(hwnd, 475, r, 4, 256);
        w.bMarks = (pf != 22 && m2 == L"あり") || m3 == L"あり" || m4 == L"あり";
        rows.push_back(w);
    }
    return 1;
}

// Whether one of the three linked sections of a water-system entry holds entries.
bool WaterLinksHold(const ZEDIR_HISTORY_ENTRY &e)
{
    for (int f = 3; f < 6; f++) {
        int linked = 0;
        if (e.szField[f][0] && KMGetKojiInfo(e.szField[f], 0, nullptr, &linked) && linked > 0) return true;
    }
    return false;
}

}  // namespace

// Water systems and routes (list 475): row r of the list is entry r + 1 of "WATERINFOM_SEC", whose
// fields 4 to 6 name the sections with its river, bank and station information. Every row is
// tested before anything is stored. A row the user emptied goes from the section and the list
// together, so that each row left keeps its own entry and with it its linked sections.
int ValidateWaterSystems(HWND hwnd, int page, int pf)
{
    const bool works = page == 162 || page == 134;
    std::vector<WATER_ROW> rows;
    if (!(works ? TestWorksWaterRows(hwnd, pf, rows) : TestDesignWaterRows(hwnd, pf, rows))) return 0;
    HWND lv = GetDlgItem(hwnd, 475);
    // The rows the list loses with their entries; taken from the list once every write went.
    std::vector<int> gone;
    const int stored = StoreWizHistory(hwnd, L"水系・路線情報", [&] {
        gone.clear();
        std::vector<WATER_ROW> kept = rows;
        // A river code the user cleared goes from its entry's river information first, so that
        // it neither keeps an emptied row nor comes back.
        if (works && pf == 22)
            for (int r = 0; r < (int)kept.size(); r++)
                if (kept[r].river.empty() && !ClearWizWaterRiverCode(r + 1)) return false;
        for (int r = (int)kept.size() - 1; r >= 0; r--) {
            if (!kept[r].Empty()) continue;
            int count = 0;
            KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
            ZEDIR_HISTORY_ENTRY e = {};
            bool own = r + 1 <= count && KMGetKojiInfo(L"WATERINFOM_SEC", r + 1, &e, &count);
            // An entry whose river or station information is still there stays, its texts emptied.
            if (own && WaterLinksHold(e)) continue;
            if (own && !KMSetKojiInfo(L"WATERINFOM_SEC", r + 1, nullptr, &count)) return false;
            gone.push_back(r);
            kept.erase(kept.begin() + r);
        }
        int k = 1;
        for (const WATER_ROW &w : kept) {
            ZEDIR_HISTORY_ENTRY e = {};
            int count = 0;
            KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
            if (k <= count) KMGetKojiInfo(L"WATERINFOM_SEC", k, &e, &count);
            for (int f = works ? 1 : 0; f < 3; f++) CopyWizField(e.szField[f], 256, w.field[f]);
            if (!KMSetKojiInfo(L"WATERINFOM_SEC", k <= count ? k : count + 1, &e, &count)) return false;
            if (works && pf == 22 && !w.river.empty() && !SetWizWaterRiverCode(k, w.river)) return false;
            k++;
        }
        // Entries behind the rows are rows no longer in the list: they go, or they would come back.
        int count = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
        for (int i = count; i >= k; i--)
            if (!KMSetKojiInfo(L"WATERINFOM_SEC", i, nullptr, &count)) return false;
        return true;
    });
    if (!stored) return 0;
    // In descending order: each row goes before the ones above it.
    for (int r : gone)
        if (lv) SendMessageW(lv, LVM_DELETEITEM, r, 0);
    return 1;
}

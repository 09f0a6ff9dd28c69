// The dialogs of the prohibited-character rules: the list of rules with import, export and
// the defaults, and the dialog that adds, changes or deletes one rule.
#include "main/photoinfo/kinsoku_rules.h"
#include "main/photoinfo/nonconforming_search.h"

#include <commctrl.h>
#include <string>

#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"

namespace {

// The add, change and delete button ids also serve as the modes of the rule dialog, so RunRuleEdit
// can take the command id as it arrives.
constexpr int IDC_LIST = 16009, IDC_ADD = 16004, IDC_CHANGE = 16005, IDC_DELETE = 16006, IDC_IMPORT = 16007,
              IDC_EXPORT = 16008, IDC_DEFAULTS = 16003, IDC_SOURCE = 16011, IDC_REPLACEMENT = 16012;
constexpr UINT kAllFiles = 2596;

// The same file name is used in two folders: the application data folder holds the working rules,
// the installation folder the defaults.
std::wstring RulePath(const wchar_t *folder) { return std::wstring(folder) + L"\\kinsoku.dat"; }

void Warn(HWND dlg, const wchar_t *text) { MessageBoxW(dlg, text, L"警告", MB_OK | MB_ICONWARNING); }

// Both a result of 1 and a character in the buffer are needed for a yes.
bool HasProhibited(const wchar_t *text)
{
    wchar_t bad[64] = {};
    return GetProhibitionCharacter(text, bad, 64, g.bks.nPlanFlag == 8) == 1 && bad[0];
}

// The buffer takes 15 units and the terminator, ample for a rule's 2-unit source and 5-unit
// replacement.
std::wstring Cell(HWND list, int row, int col)
{
    wchar_t t[16] = {};
    ListView_GetItemText(list, row, col, t, 16);
    return t;
}

// Appends at the end and shows the number padded to three digits, so 7 becomes "007". The later
// columns are set on the row the list reports back. The casts are needed because the list view
// structures take non-const pointers.
void AddRow(HWND list, int number, const wchar_t *source, const wchar_t *replacement)
{
    wchar_t no[8];
    swprintf(no, 8, L"%03d", number);
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    it.iItem = ListView_GetItemCount(list);
    it.pszText = no;
    const int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&it)));
    ListView_SetItemText(list, row, 1, const_cast<wchar_t *>(source));
    ListView_SetItemText(list, row, 2, const_cast<wchar_t *>(replacement));
}

// Replaces the whole list and numbers from 1; a count of 0 leaves it empty.
void FillRows(HWND list, const KINSOKU_RULE *rules, int n)
{
    ListView_DeleteAllItems(list);
    for (int i = 0; i < n; ++i) AddRow(list, i + 1, rules[i].szSource, rules[i].szReplacement);
}

// The array must have room for KINSOKU_RULE_MAX rules. The number column is ignored, so only the
// order of the rows carries over.
int CollectRows(HWND list, KINSOKU_RULE *rules)
{
    const int n = ListView_GetItemCount(list);
    int k = 0;
    for (int i = 0; i < n && k < KINSOKU_RULE_MAX; ++i, ++k) {
        // The limits 3 and 6 include the terminator, leaving 2 units for the source and 5 for the
        // replacement, the same lengths LoadKinsokuRules accepts.
        lstrcpynW(rules[k].szSource, Cell(list, i, 1).c_str(), 3);
        lstrcpynW(rules[k].szReplacement, Cell(list, i, 2).c_str(), 6);
    }
    return k;
}

// Must run after anything that alters the row count or the selection: change and delete need a
// selected row, add needs a free place, and export needs at least one rule.
void UpdateKinsokuRuleButtons(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_LIST);
    const int n = ListView_GetItemCount(list);
    const bool selected = ListView_GetNextItem(list, -1, LVNI_SELECTED) >= 0;
    EnableWindow(GetDlgItem(dlg, IDC_CHANGE), selected);
    EnableWindow(GetDlgItem(dlg, IDC_DELETE), selected);
    EnableWindow(GetDlgItem(dlg, IDC_ADD), n < KINSOKU_RULE_MAX);
    EnableWindow(GetDlgItem(dlg, IDC_EXPORT), n > 0);
}

// Inserts the columns as well as the rows, so it belongs in WM_INITDIALOG only; a second call
// would add the columns again. Later refills go through FillRows.
void FillKinsokuRuleList(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const struct {
        const wchar_t *title;
        int width;
    } cols[] = {{L"No.", 35}, {L"変換する禁則文字", 135}, {L"変換後の文字", 130}};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.fmt = LVCFMT_LEFT;
        col.cx = cols[c].width;
        col.pszText = const_cast<wchar_t *>(cols[c].title);
        SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(c), LPARAM(&col));
    }
    KINSOKU_RULE rules[KINSOKU_RULE_MAX];
    // The load is an argument of the call, so the array is filled before FillRows reads it. The
    // rules are taken without validation here; only an import checks them against the character
    // list.
    FillRows(list, rules, LoadKinsokuRules(RulePath(g.szAppDataDir).c_str(), rules, nullptr, 0));
}

// The rule dialog's mode and the list it works on.
struct RuleEdit {
    int mode;  // IDC_ADD, IDC_CHANGE or IDC_DELETE
    HWND list;
    // The selected row when the dialog opened, or -1 when adding with nothing selected.
    int row;
    // The last source text accepted while typing, put back when an edit would make it longer than
    // one character.
    wchar_t kept[16];
};

// Index -1 addresses all rows, so every old selection is cleared before the one row is selected
// and scrolled into view.
void SelectRow(HWND list, int row)
{
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

std::wstring FieldText(HWND dlg, int id)
{
    wchar_t t[16] = {};
    GetDlgItemTextW(dlg, id, t, 16);
    return t;
}

bool TakeRule(HWND dlg, RuleEdit *e)
{
    // True means the list has been updated and the dialog may close; false means a warning was
    // shown and the dialog stays open for correction.
    const std::wstring source = FieldText(dlg, IDC_SOURCE), replacement = FieldText(dlg, IDC_REPLACEMENT);
    if (e->mode == IDC_DELETE) {
        ListView_DeleteItem(e->list, e->row);
        // Selecting the first remaining row keeps change and delete usable after a deletion; an
        // emptied list has nothing to select.
        if (ListView_GetItemCount(e->list) > 0) {
            SetFocus(e->list);
            SelectRow(e->list, 0);
        }
        return true;
    }
    // The rule file separates its fields by commas and has no escape for them.
    const bool comma = replacement.find(L',') != std::wstring::npos ||
                       (e->mode != IDC_CHANGE && source.find(L',') != std::wstring::npos);
    // The source field is disabled in this mode, so only the replacement is checked and written
    // back.
    if (e->mode == IDC_CHANGE) {
        if (replacement.empty()) return Warn(dlg, L"未入力の項目があります。"), false;
        if (comma) return Warn(dlg, L"「,」は変換規則に使用できません。"), false;
        if (HasProhibited(replacement.c_str())) return Warn(dlg, L"変換後の文字に禁則文字が含まれています。"), false;
        ListView_SetItemText(e->list, e->row, 2, const_cast<wchar_t *>(replacement.c_str()));
        return true;
    }
    if (source.empty() || replacement.empty()) return Warn(dlg, L"未入力の項目があります。"), false;
    if (comma) return Warn(dlg, L"「,」は変換規則に使用できません。"), false;
    // The field admits two units so that a surrogate pair fits; this check refuses input that
    // counts as more than one full-width character.
    if (CountFullWidthChars(source.c_str()) > 1) return Warn(dlg, L"変換対象を１文字入力してください。"), false;
    if (!HasProhibited(source.c_str()))
        return Warn(dlg, L"禁則文字以外の文字を変換対象として指定することはできません。"), false;
    // The source must be unique in the list, since a conversion uses one rule per match.
    for (int i = 0; i < ListView_GetItemCount(e->list); ++i)
        if (Cell(e->list, i, 1) == source) return Warn(dlg, L"指定した禁則文字は、登録済みです。"), false;
    if (HasProhibited(replacement.c_str())) return Warn(dlg, L"変換後の文字に禁則文字が含まれています。"), false;
    // With 4 rows present the new one gets index 4 and shows "005".
    const int n = ListView_GetItemCount(e->list);
    AddRow(e->list, n + 1, source.c_str(), replacement.c_str());
    SelectRow(e->list, n);
    return true;
}

// One character in the source field: a unit, or a surrogate pair.
void KeepOneCharacter(HWND dlg, RuleEdit *e)
{
    const std::wstring t = FieldText(dlg, IDC_SOURCE);
    if (t.empty()) return;
    // "ab" has two units, but the first is not a high surrogate, so it is refused and the kept
    // text comes back.
    const bool one = t.size() == 1 || (t.size() == 2 && t[0] >= 0xD800 && t[0] <= 0xDBFF);
    if (one) {
        lstrcpynW(e->kept, t.c_str(), 16);
        return;
    }
    // Setting the text raises EN_CHANGE and enters this function again. That ends at once, because
    // the kept text is either empty or a single character. Position 16 lies past the end, which
    // puts the caret after the text.
    SetDlgItemTextW(dlg, IDC_SOURCE, e->kept);
    SendDlgItemMessageW(dlg, IDC_SOURCE, EM_SETSEL, 16, 16);
}

INT_PTR CALLBACK KinsokuRuleDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_INITDIALOG stores the pointer; messages can arrive before that, hence the
    // tests of e below.
    auto *e = reinterpret_cast<RuleEdit *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        e = reinterpret_cast<RuleEdit *>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(e));
        // The limits match what a rule can hold: 2 units for the source and 5 for the replacement.
        SendDlgItemMessageW(dlg, IDC_SOURCE, EM_LIMITTEXT, 2, 0);
        SendDlgItemMessageW(dlg, IDC_REPLACEMENT, EM_LIMITTEXT, 5, 0);
        const wchar_t *caption = e->mode == IDC_ADD ? L"禁則文字変換ルール登録"
                                 : e->mode == IDC_CHANGE ? L"禁則文字変換ルール変更"
                                                         : L"禁則文字変換ルール削除";
        SetWindowTextW(dlg, caption);
        if (e->mode != IDC_ADD) {
            SetDlgItemTextW(dlg, IDC_SOURCE, Cell(e->list, e->row, 1).c_str());
            SetDlgItemTextW(dlg, IDC_REPLACEMENT, Cell(e->list, e->row, 2).c_str());
            EnableWindow(GetDlgItem(dlg, IDC_SOURCE), FALSE);
        }
        if (e->mode == IDC_DELETE) {
            EnableWindow(GetDlgItem(dlg, IDC_REPLACEMENT), FALSE);
            SetDlgItemTextW(dlg, IDOK, L"削除");
        }
        CenterWindow(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_SOURCE && HIWORD(wp) == EN_CHANGE && e && e->mode == IDC_ADD) KeepOneCharacter(dlg, e);
        else if (LOWORD(wp) == IDOK && e && TakeRule(dlg, e)) EndDialog(dlg, IDOK);
        else if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    }
    return FALSE;
}

void RunRuleEdit(HWND dlg, int mode)
{
    HWND list = GetDlgItem(dlg, IDC_LIST);
    // The structure lives on this stack frame, which is sound because DialogBoxParamW returns only
    // after the dialog has closed.
    RuleEdit e{mode, list, ListView_GetNextItem(list, -1, LVNI_SELECTED), {}};
    if (mode != IDC_ADD && e.row < 0) return;
    DialogBoxParamW(g.hInst, MAKEINTRESOURCEW(16010), dlg, KinsokuRuleDlgProc, LPARAM(&e));
}

void ImportRules(HWND dlg)
{
    wchar_t path[MAX_PATH] = L"kinsoku";
    if (!SelectImportFileAnywhere(dlg, path, nullptr, kAllFiles, 0)) return;
    KINSOKU_RULE rules[KINSOKU_RULE_MAX];
    int errors = 0;
    // Validation is on, so refused lines are counted in errors, which must start at 0 because the
    // loader only adds to it.
    const int n = LoadKinsokuRules(path, rules, &errors, 1);
    // With no usable rule the current list stays. Otherwise the imported rules replace it, and
    // they reach the working file only when the list dialog is closed with OK.
    if (!n) return;
    FillRows(GetDlgItem(dlg, IDC_LIST), rules, n);
    if (errors) {
        wchar_t t[128];
        swprintf(t, 128, L"読み込んだマスタファイルに%d件誤りがありました。", errors);
        MessageBoxW(dlg, t, L"警告", MB_OK | MB_ICONINFORMATION);
    }
}

void ExportRules(HWND dlg)
{
    wchar_t path[MAX_PATH] = L"kinsoku";
    if (!SelectSaveFile(dlg, path, nullptr, kAllFiles, nullptr, 0)) return;
    KINSOKU_RULE rules[KINSOKU_RULE_MAX];
    // Takes the rows as shown, including changes not yet confirmed with OK, and does not sort
    // them.
    SaveKinsokuRules(path, rules, CollectRows(GetDlgItem(dlg, IDC_LIST), rules));
}

} // namespace

// The list view is the working copy: editing, import and defaults change only its rows. OK writes
// them to the application data folder, and Cancel or closing drops them.
INT_PTR CALLBACK KinsokuRuleListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        FillKinsokuRuleList(dlg);
        UpdateKinsokuRuleButtons(dlg);
        CenterWindow(dlg);
        return TRUE;
    case WM_NOTIFY: {
        const auto *n = reinterpret_cast<const NMHDR *>(lp);
        // A double click on empty space can arrive with no row selected, so the selection is
        // checked before the change dialog opens.
        if (n->idFrom == IDC_LIST && n->code == NM_DBLCLK && ListView_GetNextItem(n->hwndFrom, -1, LVNI_SELECTED) >= 0)
            RunRuleEdit(dlg, IDC_CHANGE);
        if (n->idFrom == IDC_LIST && (n->code == LVN_ITEMCHANGED || n->code == NM_DBLCLK)) UpdateKinsokuRuleButtons(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ADD:
        case IDC_CHANGE:
        case IDC_DELETE: RunRuleEdit(dlg, LOWORD(wp)); break;
        case IDC_IMPORT: ImportRules(dlg); break;
        case IDC_EXPORT: ExportRules(dlg); break;
        case IDC_DEFAULTS: {
            KINSOKU_RULE rules[KINSOKU_RULE_MAX];
            FillRows(GetDlgItem(dlg, IDC_LIST), rules, LoadKinsokuRules(RulePath(g.szInstallDir).c_str(), rules, nullptr, 0));
            break;
        }
        case IDOK: {
            KINSOKU_RULE rules[KINSOKU_RULE_MAX];
            const int n = CollectRows(GetDlgItem(dlg, IDC_LIST), rules);
            // Sorted before saving, so the rules appear ordered by source the next time the dialog
            // opens.
            SortKinsokuRules(rules, n);
            SaveKinsokuRules(RulePath(g.szAppDataDir).c_str(), rules, n);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        // Reached by every command that leaves the dialog open, since an import, a deletion or the
        // defaults may have changed the row count.
        UpdateKinsokuRuleButtons(dlg);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    }
    return FALSE;
}

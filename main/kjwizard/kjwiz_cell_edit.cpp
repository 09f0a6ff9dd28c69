// Editing a cell of the wizard's list views in place: an edit box (or, for the kind column of
// the station list, a drop-down) over the cell, with the input method, length limit and guidance
// of the list, column and plan flag; the text goes back into the cell on Enter, on leaving the
// box and on scrolling, and the list keeps one empty row at its end.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include <commctrl.h>
#include <cwchar>

namespace {

// What one cell asks of its edit box. FindCellSetting takes the first row that fits list, column
// and plan flag, so where plan sets overlap the order of the table decides.
struct CELL_SETTING {
    int nList, nColumn;
    PlanSet plans;  // empty: every plan flag
    int bIme, nLimit;
    UINT uGuide;
};

// For list 473, column 1 and plan flag 1 the search ends at the row with the input method on, 128
// characters and guidance 33239.
const CELL_SETTING kCellSettings[] = {
    {472, 0, L"21,22,24-27,29,62,73,74,81,304-306", 1, 254, 33229},
    {472, 0, PlanSet(L"1-9,11-19,23,28,31,51,61,70-72,75,76,80,82,83,111", kGroupDesign2016 | kGroupMetroDesign), 1, 128, 33230},
    {472, 0, L"90", 1, 254, 33364},
    {472, 0, L"30,561,571,581,801,802", 1, 254, 33422},
    {473, 0, L"70-72,82", 0, 5, 33064},
    {473, 0, L"5,51", 0, 5, 33234},
    {473, 0, L"2,21,22,24,25,27,29,62,73,74,81,304-306", 0, 5, 33235},
    {473, 0, L"13", 0, 5, 33236},
    {473, 0, PlanSet(L"11,12,14,16-18", kGroupMetroDesign), 0, 5, 33237},
    {473, 0, L"3,4,6-9,23,28,31,61,75,76,111", 0, 5, 33238},
    {473, 0, L"1", 0, 5, 33336},
    {473, 0, L"80", 0, 5, 33358},
    {473, 0, PlanSet(kGroupNexcoModern), 0, 5, 33366},
    {473, 0, L"19", 0, 5, 33391},
    {473, 0, L"30", 0, 5, 33415},
    {473, 0, PlanSet(kGroupDesign2016 | kGroupConstruction2016), 0, 5, 33442},
    {473, 0, L"26", 0, 5, 33450},
    {473, 0, L"15,83", 0, 5, 34356},
    {473, 1, L"1", 1, 128, 33239},
    {473, 1, PlanSet(L"11,12,14,16-19,70,71,82", kGroupDesign2016 | kGroupConstruction2016 | kGroupMetroDesign), 1, 254, 33240},
    {473, 1, L"2,6,13,61,72", 1, 128, 33241},
    {473, 1, L"5,51", 1, 128, 33242},
    {473, 1, L"3,4,7-9,23,28,31,75,76,111", 1, 128, 33243},
    {473, 1, L"21,22,24-27,29,62,73,74,81,304-306", 1, 254, 33244},
    {473, 1, L"80", 1, 254, 33356},
    {473, 1, PlanSet(kGroupNexcoModern), 1, 254, 33367},
    {473, 1, L"30", 1, 254, 33419},
    {473, 1, L"15,83", 1, 254, 34357},
    {474, 0, L"14,15,18,83,90,303", 1, 254, 33286},
    {474, 0, L"23,75", 0, 128, 33287},
    {475, 0, L"70,71,80,82", 0, 5, 33065},
    {475, 0, L"11,12,14,16-18", 0, 5, 33259},
    {475, 0, L"21,22,24-27,29,73,74,81,304-306", 1, 254, 33260},
    {475, 0, PlanSet(kGroupMetroDesign), 0, 2, 33385},
    {475, 0, L"19,511", 0, 5, 33395},
    {475, 0, L"30,561,571,581", 1, 254, 33417},
    {475, 0, L"521,531", 0, 5, 33439},
    {475, 0, L"15,83", 0, 5, 34358},
    {475, 0, L"62", 1, 254, 34363},
    {475, 1, PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016), 1, 254, 33261},
    {475, 1, L"21,22,24-27,29,30,62,73,74,81,304-306,561,571,581", 0, 1, 33263},
    {475, 1, PlanSet(kGroupMetroDesign), 0, 127, 33386},
    {475, 2, PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016 | kGroupMetroDesign), 0, 1, 33263},
    {476, 0, L"72", 1, 20, 33068},
    {476, 0, L"1,12", 1, 20, 33326},
    {476, 0, L"2-4,6-9,11,13,14,16-18,21-31,61,62,73-76,81,90,111,301-306,561,571,581,801,802", 1, 20, 33327},
    {476, 0, L"5,15,51,70,71,80,82,83", 1, 60, 33328},
    {476, 0, L"19", 1, 40, 33393},
    {476, 0, PlanSet(kGroupDesign2016), 1, 20, 33432},
    {479, 0, L"70-72,80,82", 0, 7, 33067},
    {479, 0, L"2-4,6-9,11-14,16-18,21-31,61,62,73-76,81,90,111,301-306,561,571,581,801,802", 0, 7, 33324},
    {479, 0, L"5,51", 0, 7, 33325},
    {479, 0, L"1", 0, 7, 33333},
    {479, 0, L"19", 0, 100, 33392},
    {479, 0, L"511", 0, 7, 33431},
    {479, 0, L"521,531", 0, 7, 33436},
    {479, 0, L"15,83", 0, 7, 34359},
    {482, 0, L"72", 0, 5, 33065},
    {482, 0, L"1", 0, 5, 33254},
    {482, 0, L"5,51", 0, 5, 33255},
    {482, 0, L"13", 0, 5, 33258},
    {482, 1, L"1", 1, 40, 33256},
    {482, 1, L"5,51", 1, 40, 33257},
    {482, 1, L"13,72", 1, 128, 33262},
    {483, 0, nullptr, 0, 17, 33289},
    {483, 1, nullptr, 1, 128, 33288},
    {501, 0, L"21,22,24-27,29,62,73,74,81,304-306", 1, 254, 33232},
    {501, 0, PlanSet(L"1-9,11-19,23,28,31,51,61,70-72,75,76,80,82,83,111", kGroupDesign2016 | kGroupMetroDesign), 1, 128, 33233},
    {501, 0, L"90", 1, 254, 33365},
    {501, 0, L"30,561,571,581,801,802", 1, 254, 33423},
};

// The station list's columns 1 to 4 by the kind in column 0 of the row: limit and guidance.
const struct {
    // A null kind fits every text and ends the search, so its row has to stay last.
    const wchar_t *pszKind;
    int nLimits[4];
    UINT uGuides[4];
} kStationCells[] = {
    {L"測点", {4, 3, 4, 3}, {33266, 33267, 33268, 33269}},
    {L"距離標", {3, 3, 3, 3}, {33270, 33271, 33272, 33273}},
    {nullptr, {4, 3, 4, 3}, {33079, 33079, 33079, 33079}},
};

// The blank entry lets a kind be taken back. The other texts must be spelled as in kStationCells,
// or their cells fall through to the catch-all row there.
const wchar_t *const kStationKinds[] = {L"", L"測点", L"距離標"};
// EditableColumns and DigitsOnly both decide list 475 by this set, so a change here alters which
// columns open and which take digits.
constexpr PlanSet kDesignWater = PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016 | kGroupMetroDesign);
const wchar_t kWorksWater[] = L"21,24-27,29,30,62,73,74,81,304-306,561,571,581";

// The one cell being edited.
HWND hwndCellEdit, hwndCellCombo;
// Shared by the edit box and the drop-down, and left standing after either closes: TidyStationList
// still reads the row after the commit. They must be set before an editor receives the focus.
int nEditRow, nEditColumn, nEditList;
WNDPROC pfnCellEditOrig;

// The lists' own procedures, kept when the wizard's is installed.
struct KEPT_PROC {
    HWND hList;
    WNDPROC pfn;
};
// A slot with a null hList is free. Slots are given back at WM_NCDESTROY; with all sixteen taken,
// InstallWizListSubclass leaves a further list with its own procedure.
KEPT_PROC kept[16];

int PlanFlag() { return lpKjWiz ? lpKjWiz->nPlanFlag : 0; }

// Falls back to DefWindowProcW, so callers can use the result without a test.
WNDPROC KeptProc(HWND lv)
{
    for (const KEPT_PROC &k : kept)
        if (k.hList == lv) return k.pfn;
    return DefWindowProcW;
}

// How many columns from the left can be edited.
int EditableColumns(int list, int pf)
{
    // HitCell refuses a column at or beyond this count: 2 opens columns 0 and 1, and 0 closes the
    // list to editing.
    switch (list) {
    case 503: return 5;
    case 475:
        return pf == 22 ? 3 : PfIn(pf, kDesignWater) ? 3 : PfIn(pf, kWorksWater) ? 2 : 0;
    default: return 2;
    }
}

// Decides on ES_NUMBER for the edit box. In list 503 that is each column but the kind; in list 475
// it depends on the plan flag, where the design set takes digits in column 2 and, outside the
// metro group, in column 0 as well.
bool DigitsOnly(int list, int column, int pf)
{
    switch (list) {
    case 473:
    case 482: return column == 0;
    case 503: return column >= 1;
    case 475:
        if (pf == 22) return column >= 1;
        if (PfIn(pf, kDesignWater)) return column == 2 || (column == 0 && !PfIn(pf, PlanSet(kGroupMetroDesign)));
        return column == 1;
    default: return false;
    }
}

// The number of rows at which CommitCellEdit stops adding an empty one; 0 stands for no cap.
int RowCap(int list, int pf)
{
    if (list == 472 || list == 476 || list == 501) return 5;
    if (list == 479) return PfIn(pf, PlanSet(kGroupDesign2016 | kGroupMetroDesign)) ? 5 : 3;
    return 0;
}

// Null means that the table has no row for the cell; ApplyCellSetting then leaves input method,
// limit and guidance untouched.
const CELL_SETTING *FindCellSetting(int list, int column, int pf)
{
    for (const CELL_SETTING &c : kCellSettings)
        if (c.nList == list && c.nColumn == column && (c.plans.IsEmpty() || PfIn(pf, c.plans))) return &c;
    return nullptr;
}

// The fonts are created once and shared by later editors, so a caller must not delete them. Height
// 14 has the first slot and any other height the second: a third height would get whichever font
// was made there first.
HFONT CellFont(int height)
{
    static HFONT fonts[2];
    HFONT &f = fonts[height == 14 ? 0 : 1];
    if (!f) {
        LOGFONTW lf = {};
        lf.lfHeight = -KjWizScale(height);
        lf.lfCharSet = SHIFTJIS_CHARSET;
        wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
        f = CreateFontIndirectW(&lf);
    }
    return f;
}

bool CellEmpty(HWND frame, int list, int row, int column) { return GetWizListCell(frame, list, row, column).empty(); }

// The station list keeps an empty row at its end once every row holds a kind and a value.
void TidyStationList(HWND frame)
{
    int n = GetWizListRowCount(frame, 503);
    // Empty rows are left alone while the last row is the one edited. The count is taken again
    // afterwards because the deletion may have shortened the list.
    if (nEditRow != n - 1 && n > 1) DeleteEmptyListRows(frame, 503, 0);
    n = GetWizListRowCount(frame, 503);
    if (n <= 0) return;
    bool complete = true, lastUsed = false;
    // A row is complete with a kind and at least one filled cell in columns 1 to 4. The loop ends
    // at the first incomplete row, so an empty last row prevents a second one from being added.
    for (int r = 0; r < n && complete; r++) {
        bool value = false;
        for (int c = 1; c <= 4; c++) value = value || !CellEmpty(frame, 503, r, c);
        complete = !CellEmpty(frame, 503, r, 0) && value;
    }
    for (int c = 0; c <= 4; c++) lastUsed = lastUsed || !CellEmpty(frame, 503, n - 1, c);
    if (complete && lastUsed) InsertWizListItem(frame, 503, L"", n, 0);
}

void CommitComboCellEdit(HWND frame)
{
    if (!hwndCellCombo) return;
    if (nEditRow == 0) {
        wchar_t text[64] = L"";
        GetWindowTextW(hwndCellCombo, text, 64);
        SetWizListItemText(frame, 503, text, nEditRow, 0);
    }
    TidyStationList(frame);
}

// The drop-down has lost the focus: its text into the cell, the drop-down hidden.
void LeaveStationCombo(HWND frame)
{
    // A hidden drop-down has already given its text back. This makes the call harmless when focus
    // loss, scrolling and the next double-click each ask for it.
    if (!hwndCellCombo || !IsWindowVisible(hwndCellCombo)) return;
    wchar_t text[64] = L"";
    GetWindowTextW(hwndCellCombo, text, 64);
    // The edit position may have moved on to a value cell since, so the column is checked before
    // the kind is written.
    if (nEditColumn == 0) SetWizListItemText(frame, 503, text, nEditRow, 0);
    ShowWindow(hwndCellCombo, SW_HIDE);
    CommitComboCellEdit(frame);
}

// The guidance and the limit of the cell being edited; false when there is no guide box.
bool ApplyCellSetting(HWND edit)
{
    int pf = PlanFlag();
    int limit = 0, ime = 0;
    UINT guide = 0;
    if (nEditList == 503 && nEditColumn >= 1 && nEditColumn <= 4) {
        // The edit box is a child of the list and the list a child of the frame, hence the two
        // steps up.
        std::wstring kind = GetWizListCell(GetParent(GetParent(edit)), 503, nEditRow, 0);
        for (const auto &k : kStationCells)
            if (!k.pszKind || kind == k.pszKind) {
                // The arrays begin with column 1: column 3 of a "距離標" row reads index 2, which is
                // limit 3 and guidance 33272.
                limit = k.nLimits[nEditColumn - 1], guide = k.uGuides[nEditColumn - 1];
                break;
            }
    } else if (const CELL_SETTING *c = FindCellSetting(nEditList, nEditColumn, pf)) {
        limit = c->nLimit, ime = c->bIme, guide = c->uGuide;
    } else {
        // A cell without a setting is no failure, so the focus message goes on as usual.
        return true;
    }
    SetImeOpen(edit, ime);
    if (!SetWizGuideText(KjWizGuideText(guide))) return false;
    SendMessageW(edit, EM_LIMITTEXT, limit, 0);
    return true;
}

LRESULT CALLBACK WizCellEditSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    WNDPROC orig = pfnCellEditOrig;
    switch (msg) {
    // Without this the dialog handling would take Enter for its default button and the box would
    // never see it.
    case WM_GETDLGCODE: return CallWindowProcW(orig, hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wp == VK_RETURN) {
            // The box is destroyed inside this call, so the key must not be passed on to its old
            // procedure.
            CommitCellEdit();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The box's own procedure runs first, because the commit destroys the window. During a
        // commit hwndCellEdit is already null, so the focus loss caused by the destruction does
        // not commit a second time.
        LRESULT r = CallWindowProcW(orig, hwnd, msg, wp, lp);
        if (hwndCellEdit == hwnd && !(nEditList == 503 && nEditColumn == 0)) CommitCellEdit();
        return r;
    }
    case WM_SETFOCUS:
        if (!ApplyCellSetting(hwnd)) return 0;
        break;
    }
    return CallWindowProcW(orig, hwnd, msg, wp, lp);
}

// The cell under a double-click, among the list's editable columns; false outside them.
bool HitCell(HWND lv, int list, LPARAM lp, int *row, int *column, RECT *rc)
{
    LVHITTESTINFO hit = {};
    // The casts to short keep the sign of the packed coordinates.
    hit.pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
    if (SendMessageW(lv, LVM_SUBITEMHITTEST, 0, (LPARAM)&hit) < 0 || hit.iItem < 0) return false;
    if (hit.iSubItem >= EditableColumns(list, PlanFlag())) return false;
    *rc = {};
    // LVM_GETSUBITEMRECT reads its input from the rectangle itself: the column from top and the
    // kind of rectangle from left.
    rc->top = hit.iSubItem;
    rc->left = LVIR_BOUNDS;
    SendMessageW(lv, LVM_GETSUBITEMRECT, hit.iItem, (LPARAM)rc);
    // For column 0 the bounds cover the entire row, so the right edge is worked out from the
    // column's own width.
    LVCOLUMNW c = {LVCF_WIDTH};
    SendMessageW(lv, LVM_GETCOLUMNW, hit.iSubItem, (LPARAM)&c);
    rc->right = rc->left + c.cx;
    *row = hit.iItem, *column = hit.iSubItem;
    return true;
}

void OpenCellEditor(HWND lv, int list, LPARAM lp)
{
    int row, column;
    RECT rc;
    HWND frame = GetParent(lv);
    // The previous edit has to end before the hit test: its commit can add or delete rows, and it
    // still needs the old edit position that is overwritten below.
    CommitCellEdit();
    if (list == 503) LeaveStationCombo(frame);  // a kind chosen just before stays chosen
    if (!HitCell(lv, list, lp, &row, &column, &rc)) return;
    nEditRow = row, nEditColumn = column, nEditList = list;
    std::wstring text = GetWizListCell(frame, list, row, column, 255);
    if (list == 503 && column == 0) {
        // Leaving the drop-down merely hides it, so the last one may still exist here.
        if (hwndCellCombo) DestroyWindow(hwndCellCombo);
        // As a child of the list it can be placed in the list's coordinates, and its notifications
        // reach WizListSubclassProc as WM_COMMAND. The height includes the dropped-down part.
        hwndCellCombo = CreateWindowExW(0, L"COMBOBOX", L"EditComboToSubclass",
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, rc.left,
                                        rc.top, rc.right - rc.left, KjWizScale(22) + 200, lv, (HMENU)504,
                                        GetModuleHandleW(nullptr), nullptr);
        if (!hwndCellCombo) return;
        SendMessageW(hwndCellCombo, WM_SETFONT, (WPARAM)CellFont(14), FALSE);
        for (const wchar_t *k : kStationKinds) SendMessageW(hwndCellCombo, CB_ADDSTRING, 0, (LPARAM)k);
        SendMessageW(hwndCellCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text.c_str());
        SetFocus(hwndCellCombo);
        return;
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    if (DigitsOnly(list, column, PlanFlag())) style |= ES_NUMBER;
    hwndCellEdit = CreateWindowExW(0, L"EDIT", L"EditControlToSubclass", style, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, lv, (HMENU)500, GetModuleHandleW(nullptr), nullptr);
    if (!hwndCellEdit) return;
    // This has to precede SetFocus, since the subclass applies limit, input method and guidance on
    // WM_SETFOCUS.
    pfnCellEditOrig = (WNDPROC)SetWindowLongPtrW(hwndCellEdit, GWLP_WNDPROC, (LONG_PTR)WizCellEditSubclassProc);
    SetWindowTextW(hwndCellEdit, text.c_str());
    SendMessageW(hwndCellEdit, WM_SETFONT, (WPARAM)CellFont(list == 503 ? 14 : 16), FALSE);
    SetFocus(hwndCellEdit);
    // With everything selected, the first key typed replaces the old text.
    SendMessageW(hwndCellEdit, EM_SETSEL, 0, -1);
}

// A sixth row takes room for the scroll bar from the lists' wide column; the station list's
// five columns each give a little at its fifth row.
void FitColumns(HWND lv, int list, int count, int sign)
{
    // The sign is 1 to take the room and -1 to give it back. Going from five to six rows narrows a
    // column of 200 to 180, and going back to five restores 200; other counts change nothing, so
    // the two stay balanced.
    if (list == 473 || list == 474 || list == 482 || list == 483) {
        if (count != 6) return;
        // Column 1 gives way in each of these lists, in list 474 column 0 too; -1 is a filler that
        // is skipped.
        for (int c : {1, list == 474 ? 0 : -1}) {
            if (c < 0) continue;
            int w = (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, c, 0);
            if (w > 0) SendMessageW(lv, LVM_SETCOLUMNWIDTH, c, w - sign * 20);
        }
    } else if (list == 503 && count == 5) {
        // Five columns giving 4 each make the same 20 in total.
        for (int c = 0; c < 5; c++) {
            int w = (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, c, 0);
            if (w > 0) SendMessageW(lv, LVM_SETCOLUMNWIDTH, c, w - sign * 4);
        }
    }
}

// Getting the focus shows the guidance of column 0 for the whole list. List 474 has a fixed text
// for plan flags outside the named ones, and a list without any setting leaves the guide as it is.
void ShowListGuide(int list)
{
    int pf = PlanFlag();
    UINT guide = 0;
    if (list == 503) guide = 33079;
    else if (list == 474 && !PfIn(pf, L"14,15,18,83,90,303")) guide = 33287;
    else if (const CELL_SETTING *c = FindCellSetting(list, 0, pf)) guide = c->uGuide;
    if (guide) SetWizGuideText(KjWizGuideText(guide));
}

LRESULT CALLBACK WizListSubclassProc(HWND lv, UINT msg, WPARAM wp, LPARAM lp)
{
    WNDPROC orig = KeptProc(lv);
    int list = GetWizListCtrlId(lv);
    HWND frame = GetParent(lv);
    switch (msg) {
    case WM_LBUTTONDBLCLK:
        // While browsing or in the viewer the double-click is swallowed, so no cell opens for
        // editing.
        if (g.bks.bBrowsing || g.bViewer) return 0;
        OpenCellEditor(lv, list, lp);
        return 0;
    case WM_SETFOCUS: ShowListGuide(list); break;
    case WM_COMMAND:
        if (LOWORD(wp) == 504 && (HWND)lp == hwndCellCombo) {
            if (HIWORD(wp) == CBN_SETFOCUS) {
                std::wstring text = GetWizListCell(frame, 503, nEditRow, 0);
                SendMessageW(hwndCellCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text.c_str());
                if (PfIn(PlanFlag(), L"23,75") && !ShowWizGuideString(33079)) return 0;
            } else if (HIWORD(wp) == CBN_KILLFOCUS) {
                LeaveStationCombo(frame);
            }
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The editor sits at fixed coordinates and would cover another cell once the rows move.
        CommitCellEdit();
        if (list == 503) LeaveStationCombo(frame);
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL: CommitCellEdit(); break;
    case LVM_INSERTITEMW: {
        // The row goes in first so that the count includes it; a failed insertion returns a
        // negative index and leaves the widths alone.
        LRESULT r = CallWindowProcW(orig, lv, msg, wp, lp);
        if (r >= 0) FitColumns(lv, list, (int)CallWindowProcW(orig, lv, LVM_GETITEMCOUNT, 0, 0), 1);
        return r;
    }
    case LVM_DELETEITEM: {
        // Counted before the deletion, so that removing the sixth row reports 6, the same count at
        // which its insertion took the room.
        int before = (int)CallWindowProcW(orig, lv, LVM_GETITEMCOUNT, 0, 0);
        LRESULT r = CallWindowProcW(orig, lv, msg, wp, lp);
        // The scroll bar's room goes with the row that made it (six rows, five for 503).
        if (r) FitColumns(lv, list, before, -1);
        return r;
    }
    case WM_NCDESTROY:
        if (hwndCellEdit && GetParent(hwndCellEdit) == lv) hwndCellEdit = nullptr;
        if (hwndCellCombo && GetParent(hwndCellCombo) == lv) hwndCellCombo = nullptr;
        // The old procedure was fetched at the top, so the slot can be freed here and this last
        // message still reaches it.
        for (KEPT_PROC &k : kept)
            if (k.hList == lv) k = {};
        SetWindowLongPtrW(lv, GWLP_WNDPROC, (LONG_PTR)orig);
        break;
    }
    return CallWindowProcW(orig, lv, msg, wp, lp);
}

}  // namespace

void CommitCellEdit()
{
    HWND e = hwndCellEdit;
    if (!e) return;
    // Cleared before anything else: destroying the box takes its focus away, and the subclass
    // would otherwise commit again from within.
    hwndCellEdit = nullptr;
    HWND lv = GetParent(e), frame = GetParent(lv);
    // Holds 255 characters and the terminator, enough for the largest limit of the tables, 254.
    wchar_t text[256] = L"";
    GetWindowTextW(e, text, 256);
    SetWizListItemText(frame, nEditList, text, nEditRow, nEditColumn);
    if (nEditList == 503) {
        TidyStationList(frame);
    } else {
        int n = GetWizListRowCount(frame, nEditList), cap = RowCap(nEditList, PlanFlag());
        bool used = false;
        for (int c = 0; c <= 2; c++) used = used || !CellEmpty(frame, nEditList, nEditRow, c);
        // A new empty row follows when the edited row is the last one, holds something and the cap
        // leaves room. With a cap of 3, filling the second of two rows adds a third; filling that
        // one adds nothing.
        if (nEditRow == n - 1 && used && (!cap || n < cap)) InsertWizListItem(frame, nEditList, L"", n, 0);
    }
    DestroyWindow(e);
}

void InstallWizListSubclass(HWND lv)
{
    // A second installation would keep the wizard's own procedure as the original, and each
    // message would then call itself without end.
    if (!lv || (WNDPROC)GetWindowLongPtrW(lv, GWLP_WNDPROC) == WizListSubclassProc) return;
    for (KEPT_PROC &k : kept)
        if (!k.hList) {
            k.hList = lv;
            k.pfn = (WNDPROC)SetWindowLongPtrW(lv, GWLP_WNDPROC, (LONG_PTR)WizListSubclassProc);
            return;
        }
}

// "WORKLISTDIALOG", the project list: the dialog procedure, its buttons, sorting and moving
// a bookshelf up or down.
#include <commctrl.h>
#include <cwchar>

#include "main/albumprint/ledger_print.h"
#include "main/storage/bookshelf_view.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_profile.h"
#include "main/shelfwindow/project_list.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr wchar_t kCaption[] = L"工事一覧";

// Sort directions survive the dialog: column 0 is ascending at every opening.
int s_sortDirection[WORKLIST_COLUMNS];

constexpr int kEditButtons[] = {IDC_WORKLIST_DELETE, IDC_WORKLIST_ADD, IDC_WORKLIST_EDIT, IDC_WORKLIST_UP,
                                IDC_WORKLIST_DOWN};

HWND List(HWND hdlg) { return GetDlgItem(hdlg, IDC_WORKLIST_LIST); }

int RowCount(HWND hdlg) { return int(SendMessageW(List(hdlg), LVM_GETITEMCOUNT, 0, 0)); }

void Enable(HWND hdlg, int id, bool on) { EnableWindow(GetDlgItem(hdlg, id), on); }

// Viewer mode, a browsing bookshelf and the tree view leave the set of bookshelves alone.
bool OnlyShowing() { return g.bks.bBrowsing || IsTreeViewMode(); }

void CommandAdd(HWND hdlg, WORKLIST_STATE *s)
{
    HWND list = List(hdlg);
    const int sel = GetSelectedWorkListRow(list);
    if (sel < 0) {
        AddNewBookshelfWithWizard(hdlg);
    } else {
        BeginModal();
        INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_ADD_WORKLIST", hdlg, AddWorkListDlgProc, 0);
        EndModal(hdlg);
        if (r == ADDWORK_RESULT_NEW)
            AddNewBookshelfWithWizard(hdlg);
        else if (r == ADDWORK_RESULT_COPY)
            CopyProjectAsNewBookshelf(hdlg);
        else
            SelectWorkListRow(list, sel);
    }
    if (!IsWindow(hdlg)) return;
    SetForegroundWindow(hdlg);
    if (s->nSortColumn == 0 && s_sortDirection[0] == 2) {
        s->nSortColumn = -1;
        Enable(hdlg, IDC_WORKLIST_UP, false);
        Enable(hdlg, IDC_WORKLIST_DOWN, false);
    }
}

void CommandShow(HWND hdlg, WORKLIST_STATE *s)
{
    const int n = CheckBookshelfToShow(hdlg);
    if (n < 0) return;
    *s->pResult = n;
    EndDialog(hdlg, IDOK);
}

void CommandEnd(HWND hdlg, WORKLIST_STATE *s)
{
    *s->pResult = -1;
    EndDialog(hdlg, IDOK);
}

INT_PTR OnNotify(HWND hdlg, WORKLIST_STATE *s, const NMHDR *nm)
{
    if (nm->idFrom != IDC_WORKLIST_LIST) return FALSE;
    switch (nm->code) {
    case LVN_COLUMNCLICK:
        SortWorkList(hdlg, reinterpret_cast<const NMLISTVIEW *>(nm)->iSubItem);
        return TRUE;
    case LVN_ITEMCHANGED: {
        auto *lv = reinterpret_cast<const NMLISTVIEW *>(nm);
        if ((lv->uChanged & LVIF_STATE) && ((lv->uNewState ^ lv->uOldState) & LVIS_SELECTED))
            UpdateWorkListMoveButtons(hdlg);
        return TRUE;
    }
    case NM_DBLCLK:
        if (GetSelectedWorkListRow(List(hdlg)) >= 0) CommandShow(hdlg, s);
        return TRUE;
    }
    return FALSE;
}

bool RenameFolder(const wchar_t *from, const wchar_t *to) { return MoveFileW(from, to) != 0; }

constexpr UINT_PTR TIMER_RESTORE_LIST = 0x5701;
constexpr UINT kRestoreDelayMs = 800;

constexpr wchar_t kRestoreRowProp[] = L"WorkListRestoreRow";

// The list comes back once the wizard it made room for has gone; a row handed over is then
// selected and focused in the list made usable again.
void CALLBACK RestoreAfterWizard(HWND hdlg, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hdlg, id);
    if (HANDLE row = RemovePropW(hdlg, kRestoreRowProp)) {
        EnableWindow(hdlg, TRUE);
        SelectWorkListRow(List(hdlg), int(reinterpret_cast<INT_PTR>(row)) - 1);
    }
    ShowWindow(hdlg, SW_RESTORE);
    UpdateWorkListButtons(hdlg);
    static constexpr int kColumns[] = {7, 8};
    SizeWorkListColumns(List(hdlg), kColumns, 2);
}

} // namespace

void RestoreWorkListLater(HWND hdlg, int row)
{
    if (row >= 0) SetPropW(hdlg, kRestoreRowProp, reinterpret_cast<HANDLE>(INT_PTR(row) + 1));
    SetTimer(hdlg, TIMER_RESTORE_LIST, kRestoreDelayMs, RestoreAfterWizard);
}

WORKLIST_STATE *GetWorkListState(HWND hdlg)
{
    return hdlg ? reinterpret_cast<WORKLIST_STATE *>(GetWindowLongPtrW(hdlg, DWLP_USER)) : nullptr;
}

int GetWorkListSortDirection(int column)
{
    return column >= 0 && column < WORKLIST_COLUMNS ? s_sortDirection[column] : 0;
}

int WorkListMessage(HWND owner, const wchar_t *text, UINT type) { return ShowMessageBox(owner, text, kCaption, type); }

void GetWorkListBksFolder(int n, const wchar_t *prefix, wchar_t *out)
{
    wchar_t first[MAX_PATH];
    GetBksDataMngDir(0, first);
    if (wchar_t *slash = wcsrchr(first, L'\\')) *slash = 0;
    if (n == 0)
        swprintf(out, MAX_PATH, L"%ls\\%ls", first, prefix);
    else
        swprintf(out, MAX_PATH, L"%ls\\%ls%d", first, prefix, n);
}

void ReadWorkListDataDir(int n, wchar_t *dataDir)
{
    wchar_t mng[MAX_PATH], prof[MAX_PATH];
    GetWorkListBksFolder(n, L"data", mng);
    GetBksProfPath(mng, prof);
    GetPrivateProfileStringW(L"COMMON", BKSPROF_DATADIR, L"", dataDir, MAX_PATH, prof);
}

void GetWorkListDataFolder(int n, wchar_t *out)
{
    ReadWorkListDataDir(n, out);
    if (!out[0]) GetWorkListBksFolder(n, L"data", out);
}

void InitWorkListDialog(HWND hdlg)
{
    SetupWorkListColumns(List(hdlg));
    FillWorkList(hdlg);
    if (OnlyShowing()) {
        for (int id : kEditButtons) Enable(hdlg, id, false);
        return;
    }
    UpdateWorkListButtons(hdlg);
}

void UpdateWorkListButtons(HWND hdlg)
{
    const bool any = RowCount(hdlg) > 0;
    for (int id : {IDC_WORKLIST_ADD, IDC_WORKLIST_END}) Enable(hdlg, id, true);
    for (int id : {IDC_WORKLIST_DELETE, IDC_WORKLIST_SHOW, IDC_WORKLIST_EDIT, IDC_WORKLIST_UP, IDC_WORKLIST_DOWN})
        Enable(hdlg, id, any);
    if (any) UpdateWorkListMoveButtons(hdlg);
}

void UpdateWorkListMoveButtons(HWND hdlg)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    if (!s || g.bViewer || OnlyShowing()) return;
    const int count = RowCount(hdlg), sel = GetSelectedWorkListRow(List(hdlg));
    const bool byNumber = s->nSortColumn == 0 && count > 1;
    Enable(hdlg, IDC_WORKLIST_UP, byNumber && sel > 0);
    Enable(hdlg, IDC_WORKLIST_DOWN, byNumber && sel >= 0 && sel < count - 1);
}

int CALLBACK CompareWorkListRows(LPARAM a, LPARAM b, LPARAM hdlgParam)
{
    HWND hdlg = reinterpret_cast<HWND>(hdlgParam);
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    HWND list = List(hdlg);
    const int column = s ? s->nSortColumn : 0;
    wchar_t ta[521] = {}, tb[521] = {};
    LVITEMW it = {};
    it.iSubItem = column;
    it.cchTextMax = 520;
    it.pszText = ta;
    SendMessageW(list, LVM_GETITEMTEXTW, FindWorkListRow(list, int(a)), LPARAM(&it));
    it.pszText = tb;
    SendMessageW(list, LVM_GETITEMTEXTW, FindWorkListRow(list, int(b)), LPARAM(&it));
    const int r = lstrcmpiW(ta, tb);
    return GetWorkListSortDirection(column) == 2 ? -r : r;
}

void SortWorkList(HWND hdlg, int column)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    if (!s || column < 0 || column >= WORKLIST_COLUMNS) return;
    s_sortDirection[column] = s_sortDirection[column] == 1 ? 2 : 1;
    s->nSortColumn = column;
    HWND list = List(hdlg);
    if (!SendMessageW(list, LVM_SORTITEMS, WPARAM(hdlg), LPARAM(CompareWorkListRows)))
        WorkListMessage(hdlg, L"ソートに失敗しました。", MB_OK | MB_ICONWARNING);
    EnsureSelectedVisible(list);
    UpdateWorkListMoveButtons(hdlg);
}

void SwapBookshelfWithNeighbour(HWND hdlg, int bTowardsNext, int bDownwards)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    HWND list = List(hdlg);
    const int sel = GetSelectedWorkListRow(list);
    if (!s || sel < 0) return;
    const int n = GetWorkListRowBks(list, sel), m = bTowardsNext ? n + 1 : n - 1;
    wchar_t dirN[MAX_PATH], dirM[MAX_PATH], dirTmp[MAX_PATH + 8];
    GetWorkListBksFolder(n, L"data", dirN);
    GetWorkListBksFolder(m, L"data", dirM);
    swprintf(dirTmp, std::size(dirTmp), L"%lsXXXX", dirN);
    if (m < 0 || FindPathType(dirN) != 1 || FindPathType(dirM) != 1) {
        WorkListMessage(hdlg, L"選択した本棚を移動できません。\n工事一覧を一旦終了し、再度、操作を行ってください。",
                        MB_OK | MB_ICONERROR);
        return;
    }
    bool ok = false;
    if (RenameFolder(dirN, dirTmp)) {
        if (RenameFolder(dirM, dirN)) {
            if (RenameFolder(dirTmp, dirM))
                ok = true;
            else
                RenameFolder(dirN, dirM);
        }
        if (!ok) RenameFolder(dirTmp, dirN);
    }
    if (!ok) {
        WorkListMessage(hdlg, L"本棚の移動に失敗しました。使用中のファイルが存在します。", MB_OK | MB_ICONERROR);
        return;
    }
    const int other = bDownwards ? sel + 1 : sel - 1;
    RefreshWorkListRow(list, sel, n);
    RefreshWorkListRow(list, other, m);
    SelectWorkListRow(list, other);
    if (s->nPreselect == n || s->nPreselect == m) {
        s->nPreselect = s->nPreselect == n ? m : n;
        g.bks.nActive = -1;
    }
}

INT_PTR CALLBACK WorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    switch (msg) {
    case WM_INITDIALOG: {
        s = new WORKLIST_STATE{reinterpret_cast<int *>(lp), 0, g.bks.nActive, g.bks.nPlanFlag};
        SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(s));
        // The photo-ledger print settings dialog gives way to the project list.
        if (HWND ledger; PhotoLedgerDialogState(&ledger) && ledger) PostMessageW(ledger, WM_COMMAND, IDCANCEL, 0);
        s_sortDirection[0] = 1;
        InitWorkListDialog(hdlg);
        CenterWindow(hdlg);
        BeginModal();
        SetForegroundWindow(hdlg);
        return TRUE;
    }
    case WM_NOTIFY:
        if (!s) return FALSE;
        SetWindowLongPtrW(hdlg, DWLP_MSGRESULT, 0);
        return OnNotify(hdlg, s, reinterpret_cast<const NMHDR *>(lp));
    case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wp)) {
        case IDC_WORKLIST_ADD: CommandAdd(hdlg, s); return TRUE;
        case IDC_WORKLIST_DELETE: DeleteBookshelfFromList(hdlg); return TRUE;
        case IDC_WORKLIST_EDIT:
            EditProjectInfo(hdlg);
            SetForegroundWindow(hdlg);
            return TRUE;
        case IDC_WORKLIST_UP:
            SwapBookshelfWithNeighbour(hdlg, s_sortDirection[0] == 2, 0);
            return TRUE;
        case IDC_WORKLIST_DOWN:
            SwapBookshelfWithNeighbour(hdlg, s_sortDirection[0] != 2, 1);
            return TRUE;
        case IDC_WORKLIST_SHOW: CommandShow(hdlg, s); return TRUE;
        case IDCANCEL:  // Escape closes the window
        case IDC_WORKLIST_END: CommandEnd(hdlg, s); return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        if (s) CommandEnd(hdlg, s);
        return TRUE;
    case WM_DESTROY:
        RemovePropW(hdlg, kRestoreRowProp);
        EndModal(GetWindow(hdlg, GW_OWNER));
        delete s;
        SetWindowLongPtrW(hdlg, DWLP_USER, 0);
        return FALSE;
    }
    return FALSE;
}

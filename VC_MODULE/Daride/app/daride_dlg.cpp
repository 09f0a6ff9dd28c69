/*
 * Runs the hierarchy tool's dialog: the main tree, five reference trees beside it, the status bar
 * and the progress spreadsheet. OnInitDialog attaches the trees to their controls, and a one-shot
 * timer then does the first load of the main tree. Buttons arrive through the command table, while
 * menu commands and tree notifications are first offered to the trees. Long work calls
 * BeginProgress, SetProgress and EndProgress; SetProgress dispatches waiting messages in the
 * middle of that work, so m_busy and m_notCopying decide what the handlers may do meanwhile.
 */
#include "VC_MODULE/Daride/app/daride_dlg.h"
#include "VC_MODULE/Daride/kaisou_captions.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "shared/computer_id/computer_id.h"
#include "shared/editions/editions.h"
#include "platform/ClassLib/cstring.h"
#include <algorithm>
#include <cwctype>

namespace {

// Timers of one window are told apart by this number alone, so another timer set on the dialog
// needs a different one.
constexpr UINT_PTR kLoadTimer = 12345;
// The position in this array is the reference kind, 0 to 4. The radio buttons, m_refs and the
// database list in OnInitDialog use the same order, so they can only be rearranged together.
constexpr int kTreeIds[5] = {IDC_OTHER_TREE, IDC_CLASS_TREE, IDC_WORK_TREE, IDC_BUILDING_TREE, IDC_GENERAL_TREE};
constexpr int kRadioIds[5] = {IDC_RADIO_OTHER, IDC_RADIO_CLASS, IDC_RADIO_WORK, IDC_RADIO_BUILDING, IDC_RADIO_GENERAL};
// Controls a running progress disables, with their state remembered.
constexpr int kBusyIds[] = {IDC_RADIO_WORK, IDC_RADIO_OTHER, IDC_RADIO_CLASS, IDC_COPY_REF, IDC_WIDEN, IDC_NARROW,
                            IDC_INFO, IDC_SELECT, IDC_REFRESH, IDC_PROGRESS};

// The reference kind of the master a standard's photos are sorted by: building (3), general
// building (4) or the classification and work-type masters (2).
int SortingMasterKind(int planFlag)
{
    // The default also takes every standard without a building master; Offered then opens kinds 1
    // and 2 for it.
    switch (HierarchyToolMaster(planFlag)) {
    case SortingMaster::Building: return 3;
    case SortingMaster::GeneralBuilding: return 4;
    default: return 2;
    }
}

// The reference kinds a standard offers besides the other constructions.
bool Offered(int planFlag, int kind)
{
    if (kind == 0) return true;
    const int master = SortingMasterKind(planFlag);
    // With master 2 the kinds 0, 1 and 2 are offered; with master 3 only 0 and 3, with master 4
    // only 0 and 4. Kinds 3 and 4 therefore never appear together.
    return master == 2 ? kind == 1 || kind == 2 : kind == master;
}

// Widths in pixels. LayoutStatusPanes turns the first two into right edges, and the caption pane
// runs on to the end of the bar.
struct StatusPaneWidths {
    int name, bar, caption;
};

// The panes' widths from their texts in the status bar's font: the percentage bar holds
// sixteen digits; the caption pane eighteen blanks, and never less than the widest level
// caption of any tree; the standard's name takes the rest. Where the window is too narrow for
// all three, the bar gives way first, so that the name is read whole: while no progress runs
// (the bar is empty) down to nothing, while one runs down to a short bar.
StatusPaneWidths MeasureStatusPanes(HWND bar, const std::wstring &standardName, int total, bool busy)
{
    HDC dc = GetDC(bar);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when the control uses the system font; the stock GUI font then
    // stands in for measuring.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    auto width = [&](const std::wstring &text) {
        SIZE sz{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &sz);
        return int(sz.cx);
    };
    // Borders and the gap between panes, as the control draws them.
    int borders[3] = {0, 2, 2};
    // The starting values stay in use if the control does not answer: the padding is then 2 * 2 +
    // 2 + 6 = 12 pixels.
    SendMessageW(bar, SB_GETBORDERS, 0, LPARAM(borders));
    const int pad = 2 * borders[1] + borders[2] + 6;
    StatusPaneWidths p{0, width(L"1234567890123456") + pad, width(std::wstring(18, L' '))};
    // Each table is read up to its first empty caption, so KaisouLevelCaption must answer empty
    // past a table's last level or this loop would not end.
    for (KaisouCaptions table : {KaisouCaptions::Hierarchy, KaisouCaptions::RepairHierarchy, KaisouCaptions::ClassMaster,
                                 KaisouCaptions::BuildingMaster, KaisouCaptions::RepairMaster, KaisouCaptions::WorkTypeMaster})
        for (int level = 0; !KaisouLevelCaption(table, level).empty(); ++level)
            p.caption = std::max(p.caption, width(KaisouLevelCaption(table, level)));
    p.caption += pad;
    const int name = width(standardName) + pad, shortBar = busy ? std::min(p.bar, width(L"12345678") + pad) : 0;
    p.name = std::max(total - p.bar - p.caption, 0);
    if (p.name < name) {
        // With a total of 600, a bar of 140, captions of 200 and a name needing 300, the name
        // first gets 260. Idle, the bar shrinks to 100 and the name gets its 300. While busy with
        // a short bar of 110, the bar stops at 110 and the name gets 290.
        p.bar = std::max(total - name - p.caption, shortBar);
        p.name = std::max(total - p.bar - p.caption, 0);
    }
    // The old font goes back before the release, because a font must not stay selected in a device
    // context that is given up.
    SelectObject(dc, old);
    ReleaseDC(bar, dc);
    return p;
}

} // namespace

// Only the reference to the state is kept, so the state must outlive the dialog. The dialog is
// made the progress target here, before its window exists.
CKaisouDlg::CKaisouDlg(const DarideState &state) : CDialogImpl(IDD_KAISOU), m_s(state)
{
    m_selector = MasterSelectorFor(state.planFlag);
    CKaisouProgress::SetTarget(this);
}

// Without a shared data folder, or with the shared flag at zero, the shelf counts as free and the
// list of computers is not read. Otherwise one entry in the list is still free and two are not.
// The message box appears only when `tell` is set.
bool CKaisouDlg::IsBookshelfFree(bool tell) const
{
    if (!m_s.sharedDataDir || !m_s.shared) return true;
    if (UsedComputers(m_s.netProf, m_s.slots).size() <= 1) return true;
    if (tell) MessageBoxW(m_hWnd, KAISOU_IN_USE_TEXT, L"写真整理ツール", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

BOOL CKaisouDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_icon = ClassLib::SetDialogIcons(m_hWnd, GetModuleHandleW(nullptr), IDI_KAISOU);
    // The status bar below everything: the window grows by its height.
    m_status.Create(m_hWnd, IDC_STATUS, WS_CHILD | WS_VISIBLE | CCS_BOTTOM);
    // Both rectangles are read after the bar was created, since its height depends on its font.
    RECT sb;
    GetWindowRect(m_status.m_hWnd, &sb);
    RECT wr;
    GetWindowRect(m_hWnd, &wr);
    // Sizes change without activating: the start shows the window once it is in place.
    SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top + (sb.bottom - sb.top),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_status.Reposition();
    UpdateCaptionPane();

    KaisouTreeSettings ts;
    ts.planFlag = m_s.planFlag;
    ts.editLock = m_s.editLock != 0;
    ts.zedirXml = m_s.zedirXml;
    ts.exchangeFile = m_s.exchangeFile;
    ts.albumFolder = m_s.albumFolder;
    // The tree asks back through this closure, so its own edits obey the same rule as the dialog's
    // commands. It holds `this`, which is sound because the tree is a member of the dialog.
    ts.isShelfFree = [this] { return IsBookshelfFree(); };
    m_tree.Attach(m_hWnd, IDC_KAISOU_TREE, ts);
    m_tree.Store().SetShelf(m_s.shelf);
    // Indexed by reference kind; kinds 3 and 4 read the same building database.
    const std::wstring dbs[5] = {m_s.dataRoot, m_s.classMaster, m_s.workMaster, m_s.buildingMaster, m_s.buildingMaster};
    for (int k = 0; k < 5; ++k) {
        RefTreeSettings rs;
        rs.kind = RefKind(k);
        rs.planFlag = m_s.planFlag;
        rs.database = dbs[k];
        rs.ownShelf = m_s.shelf;
        rs.selector = &m_selector;
        // Work types cannot be dragged: they reach the main tree through the copy button, which
        // also sends a different message for them.
        rs.allowDrag = k != 2;
        m_refs[k].Attach(m_hWnd, kTreeIds[k], rs);
    }
    SendItemMessage(IDC_SEARCH_TEXT, EM_LIMITTEXT, 20);

    using KExcelCheckFn = int (*)();
    HMODULE lib = LoadLibraryW(L"Caldrix.dll");
    auto excel = lib ? reinterpret_cast<KExcelCheckFn>(reinterpret_cast<void *>(GetProcAddress(lib, "KExcelCheck"))) : nullptr;
    // The progress report needs both a spreadsheet check that succeeds and plan flag 4. A missing
    // library or export counts as a failed check.
    if (!excel || !excel() || m_s.planFlag != 4) EnableItem(IDC_PROGRESS, false);
    if (m_s.editLock) EnableItem(IDC_WIDEN, false);
    EnableItem(IDC_MOVE_UP, false);
    EnableItem(IDC_MOVE_DOWN, false);
    // This first call measures the full window, so it has to come after the window has grown by
    // the status bar.
    ShowReferencePane(false);
    // The timer message is delivered only once the message loop runs, so a slow load does not hold
    // up the window's first appearance.
    SetTimer(m_hWnd, kLoadTimer, 100, nullptr);

    // A spreadsheet copy left by this computer alone goes.
    bool other = false;
    // On an unshared shelf `other` stays false and the copy is deleted. On a shared one a single
    // entry of another computer keeps it, as that computer may have it open.
    if (m_s.sharedDataDir && m_s.shared) {
        const std::wstring me = ThisComputerId();
        for (const std::wstring &id : UsedComputers(m_s.netProf, m_s.slots)) other |= !SameComputerId(id, me);
    }
    if (!other) {
        SetFileAttributesW(m_s.sheetCopy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_s.sheetCopy.c_str());
    }
    // FALSE keeps the dialog manager from setting the focus itself; the start does that after
    // showing the window.
    return FALSE;
}

// Narrowing only cuts the window off at the divider line. The reference controls still exist
// beyond the edge, so they are disabled to keep the Tab key from reaching them. Widening brings
// back the kind chosen last.
void CKaisouDlg::ShowReferencePane(bool wide)
{
    // Zero means not measured yet. Later calls must not measure again, since the window may be
    // narrow by then. With the window's left edge at 100 and the divider at 520, the narrow width
    // is 420.
    if (!m_narrowWidth) {
        GetWindowRect(m_hWnd, &m_full);
        RECT line;
        GetWindowRect(GetItem(IDC_DIVIDER), &line);
        m_narrowWidth = line.left - m_full.left;
    }
    const int height = m_full.bottom - m_full.top;
    if (!wide) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, m_narrowWidth, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_status.Reposition();
        for (int k = 0; k < 5; ++k) EnableItem(kTreeIds[k], false), EnableItem(kRadioIds[k], false);
        EnableItem(IDC_NARROW, false);
        EnableItem(IDC_COPY_REF, false);
        ShowItem(IDC_COPY_REF, false);
        EnableItem(IDC_WIDEN, !m_s.editLock);
        EnableItem(IDC_INFO, true);
        EnableItem(IDC_SELECT, true);
        // Not while the window is still hidden: the start gives the tree its focus once the
        // window is shown.
        if (IsWindowVisible(m_hWnd)) SetFocus(m_tree.m_hWnd);
        return;
    }
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_full.right - m_full.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_status.Reposition();
    EnableItem(IDC_NARROW, true);
    EnableItem(IDC_COPY_REF, m_notCopying);
    ShowItem(IDC_COPY_REF, true);
    for (int k = 0; k < 5; ++k) {
        ShowItem(kRadioIds[k], Offered(m_s.planFlag, k));
        EnableItem(kRadioIds[k], Offered(m_s.planFlag, k));
        if (!Offered(m_s.planFlag, k)) ShowItem(kTreeIds[k], false);
    }
    EnableItem(IDC_WIDEN, false);
    EnableItem(IDC_INFO, false);
    EnableItem(IDC_SELECT, false);
    // Sets the radio buttons, the visible tree and the final state of the copy button, and loads
    // the tree if it has not been loaded.
    ChooseReference(m_kind);
}

// A kind the standard does not offer falls back to 0, the other constructions. The copy button
// stays disabled until the tree is ready.
void CKaisouDlg::ChooseReference(int kind)
{
    if (!Offered(m_s.planFlag, kind)) kind = 0;
    SetItemText(IDC_SEARCH_TEXT, L"");
    m_kind = kind;
    for (int k = 0; k < 5; ++k) {
        SetCheck(kRadioIds[k], k == kind ? BST_CHECKED : BST_UNCHECKED);
        ShowItem(kTreeIds[k], k == kind);
        EnableItem(kTreeIds[k], k == kind);
    }
    EnableItem(IDC_COPY_REF, false);
    const bool search = kind >= 2;
    ShowItem(IDC_SEARCH_TEXT, search);
    ShowItem(IDC_SEARCH, search);
    CRefTree &tree = m_refs[kind];
    SetFocus(tree.m_hWnd);
    // The other constructions are loaded once, the masters when they show a search result or
    // (work types) another set: a reload at each choice would drop the ticks.
    if (kind == 0 ? !tree.Loaded() : tree.NeedsFullLoad()) {
        // While the work types load, this flag stops UpdateCaptionPane and the selection handler
        // from enabling the copy button, should either run before the load is over.
        if (kind == 2) m_notCopying = false;
        EnableItem(IDC_SEARCH, false);
        tree.LoadTree();
        m_notCopying = true;
        EnableItem(IDC_SEARCH, true);
    }
    // Only work types depend on the target: they can be copied only while the main tree's
    // selection is at the 写真区分 level. The two leading blanks belong to the caption and have to
    // match.
    if (m_notCopying) EnableItem(IDC_COPY_REF, kind != 2 || m_tree.GetLevelCaption() == L"  写真区分");
}

void CKaisouDlg::OnWiden()
{
    if (IsBookshelfFree()) ShowReferencePane(true);
}

void CKaisouDlg::OnNarrow() { ShowReferencePane(false); }

void CKaisouDlg::OnCopyReference()
{
    if (!IsBookshelfFree()) return;
    EnableItem(IDC_COPY_REF, false);
    // Cleared for the whole transfer so that a selection change or caption update does not enable
    // the button and let a second copy start inside the first.
    m_notCopying = false;
    const KaisouMessages &m = KaisouMsg();
    m_refs[m_kind].TransferChecked(m_tree.m_hWnd, m_kind == 2 ? m.doDropKaisou : m.doDropRefTree);
    EnableItem(IDC_COPY_REF, true);
    m_notCopying = true;
}

void CKaisouDlg::OnSearch()
{
    // The search box is shown only for kinds 2 and up, and a standard offers just one of those, so
    // this is the kind already on display.
    const int kind = SortingMasterKind(m_s.planFlag);
    m_kind = kind;
    for (int k = 0; k < 5; ++k) {
        SetCheck(kRadioIds[k], k == kind ? BST_CHECKED : BST_UNCHECKED);
        ShowItem(kTreeIds[k], k == kind);
        EnableItem(kTreeIds[k], k == kind);
    }
    EnableItem(IDC_COPY_REF, false);
    const std::wstring text = ClassLib::TrimWhite(std::wstring(GetItemText(IDC_SEARCH_TEXT).c_str()));
    EnableItem(IDC_SEARCH, false);
    // An empty text shows the whole master: the tree already showing it keeps its ticks.
    if (!text.empty() || m_refs[kind].NeedsFullLoad()) m_refs[kind].SearchTree(text);
    EnableItem(IDC_SEARCH, true);
    // Puts the trimmed text back, so the box shows what was really searched for.
    SetItemText(IDC_SEARCH_TEXT, text.c_str());
    if (m_notCopying) EnableItem(IDC_COPY_REF, kind != 2 || m_tree.GetLevelCaption() == L"  写真区分");
}

// Posted, not sent, to all top-level windows: the tool does not wait for an answer, and programs
// that do not know the registered message ignore it.
void CKaisouDlg::OnSelect() { PostMessageW(HWND_BROADCAST, KaisouMsg().select, 0, 0); }
void CKaisouDlg::OnInfo() { PostMessageW(HWND_BROADCAST, KaisouMsg().info, 0, 0); }
void CKaisouDlg::OnRefresh() { m_tree.Refresh(m_s.shelf); }

void CKaisouDlg::OnMoveUp()
{
    m_tree.MoveSelected(true);
    // A move can make the item the first or last of its group, so both buttons are worked out
    // anew.
    UpdateMoveButtons();
}

void CKaisouDlg::OnMoveDown()
{
    m_tree.MoveSelected(false);
    UpdateMoveButtons();
}

namespace {

// The titles of a window and its children, depth first, seen by the progress report's look
// for a spreadsheet program that shows the progress copy already.
struct SheetWindows {
    // The flags are only ever set, so one object can gather what many windows show. The two titles
    // may come from different windows.
    bool spreadsheet = false, sheet = false;
    void Look(HWND h)
    {
        wchar_t title[512] = L"";
        GetWindowTextW(h, title, 512);
        if (wcsstr(title, L"Microsoft Excel")) spreadsheet = true;
        if (wcsstr(title, L"template3.xls")) sheet = true;
    }
    static BOOL CALLBACK Child(HWND h, LPARAM self)
    {
        reinterpret_cast<SheetWindows *>(self)->Look(h);
        // TRUE keeps the enumeration going; EnumChildWindows visits the deeper descendants by
        // itself.
        return TRUE;
    }
};

} // namespace

// Replaces the spreadsheet copy with a fresh template, stops if it is already on show, rebuilds
// the progress table, saves the counts and opens the copy. m_copied is true only when this call
// made the copy, and tells End to delete it.
void CKaisouDlg::OnProgressReport()
{
    m_copied = false;
    if (!IsBookshelfFree()) return;
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder = folder.substr(0, folder.rfind(L'\\'));
    const std::wstring source = folder + L"\\EXTEMPLATE\\EXLTEMPLATE3";
    // A copy the spreadsheet program holds open cannot be deleted: it stays and is shown again.
    SetFileAttributesW(m_s.sheetCopy.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A missing file needs no deleting and goes straight to the copying. If the deletion fails,
    // the old file stays and m_copied remains false.
    if (GetFileAttributesW(m_s.sheetCopy.c_str()) == INVALID_FILE_ATTRIBUTES || DeleteFileW(m_s.sheetCopy.c_str()))
        m_copied = CopyFileW(source.c_str(), m_s.sheetCopy.c_str(), FALSE) != 0;
    // The dialog's own window and every top-level window after it, each with its children.
    SheetWindows seen;
    for (HWND h = m_hWnd; h; h = GetWindow(h, GW_HWNDNEXT)) {
        seen.Look(h);
        EnumChildWindows(h, &SheetWindows::Child, LPARAM(&seen));
    }
    if (seen.spreadsheet && seen.sheet) {
        MessageBoxW(m_hWnd, L"既に起動しています。", L"写真整理ツール", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_tree.Store().SetShelf(m_s.shelf);
    CKaisouMasterDB progressStore(m_s.shelf);
    // The table has to be rebuilt before the counts are saved; if that fails, the spreadsheet is
    // not opened.
    if (!progressStore.RebuildProgressTable()) return;
    m_tree.SaveActualCounts();
    using KExecExcelFn = int (*)(const wchar_t *);
    HMODULE lib = LoadLibraryW(L"Caldrix.dll");
    if (auto run = lib ? reinterpret_cast<KExecExcelFn>(reinterpret_cast<void *>(GetProcAddress(lib, "KExecExcel"))) : nullptr)
        run(m_s.sheetCopy.c_str());
}

bool CKaisouDlg::OnCommand(UINT id, UINT code, HWND control)
{
    // A null control means a menu or accelerator command; button clicks carry their window handle
    // and go on to the command table.
    if (!control && m_tree.m_hWnd) {
        const bool checked = id == KC_INSERT || id == KC_RENAME || id == KC_DELETE || id == KC_MOVE_UP || id == KC_MOVE_DOWN;
        // Returning true here swallows the edit command after the user has been told the shelf is
        // in use.
        if (checked && !IsBookshelfFree()) return true;
        if (m_tree.OnCommand(id)) {
            UpdateMoveButtons();
            return true;
        }
    }
    return CDialogImpl::OnCommand(id, code, control);
}

bool CKaisouDlg::OnNotify(NMHDR *hdr, LRESULT &result)
{
    for (int k = 0; k < 5; ++k)
        if (hdr->idFrom == UINT_PTR(kTreeIds[k]) && hdr->code == TVN_BEGINDRAGW) {
            m_refs[k].OnBeginDrag(reinterpret_cast<NMTREEVIEWW *>(hdr));
            result = 0;
            return true;
        }
    if (hdr->idFrom == IDC_KAISOU_TREE) {
        const bool handled = m_tree.OnNotify(hdr, result);
        if (hdr->code == TVN_SELCHANGEDW) {
            UpdateMoveButtons();
            // m_narrowWidth is still zero during the start, which keeps early selection notices
            // away from the copy button.
            if (m_kind == 2 && m_notCopying && m_narrowWidth) EnableItem(IDC_COPY_REF, m_tree.GetLevelCaption() == L"  写真区分");
        }
        if (handled) {
            // A dialog procedure's return value only says that the message was handled; the
            // control reads the actual result from DWLP_MSGRESULT.
            SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
            return true;
        }
    }
    return CDialogImpl::OnNotify(hdr, result);
}

void CKaisouDlg::UpdateMoveButtons()
{
    if (m_busy) {
        EnableItem(IDC_MOVE_UP, false);
        EnableItem(IDC_MOVE_DOWN, false);
        return;
    }
    // The flags belong to the selection for which they were last worked out, so this has to come
    // before CanMoveUp and CanMoveDown are read.
    m_tree.UpdateMoveFlags(m_tree.GetSelectedItem());
    const bool lock = m_s.editLock != 0;
    EnableItem(IDC_MOVE_UP, m_tree.CanMoveUp() && !lock);
    EnableItem(IDC_MOVE_DOWN, m_tree.CanMoveDown() && !lock);
}

bool CKaisouDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result)
{
    const KaisouMessages &m = KaisouMsg();
    // These message numbers are known only at run time, so they are compared here and cannot stand
    // in the constant message table.
    if (msg == m.zedirWnd) {
        result = KAISOU_ANSWER_TOOL_WINDOW;
        return true;
    }
    if (msg == m.endApp) {
        if (m_busy) {
            // Ending now would destroy the window under the running work, so the wish to quit is
            // only noted.
            CKaisouProgress::SetQuitPending(m_hWnd);
        } else {
            OnOK();
        }
        result = 0;
        return true;
    }
    return CDialogImpl::OnMessage(msg, wp, lp, result);
}

INT_PTR CKaisouDlg::OnTimer(WPARAM wp, LPARAM)
{
    if (wp != kLoadTimer) return FALSE;
    // Stopped before the load, so that a tick dispatched during a long load cannot start a second
    // one.
    KillTimer(m_hWnd, kLoadTimer);
    m_tree.FirstLoad(m_s.shelf);
    UpdateMoveButtons();
    return TRUE;
}

// Closing the window counts as a cancel, which leaves the spreadsheet copy in place. During a
// progress the request is dropped.
INT_PTR CKaisouDlg::OnClose(WPARAM, LPARAM)
{
    if (!m_busy) OnCancel();
    return TRUE;
}

INT_PTR CKaisouDlg::OnSetCursor(WPARAM, LPARAM)
{
    if (!m_busy) {
        SetMsgHandled(false);
        return FALSE;
    }
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    // TRUE as the result ends the cursor handling; otherwise the default would put the arrow back.
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

INT_PTR CKaisouDlg::OnSize(WPARAM, LPARAM)
{
    // Size messages also arrive before the status bar has been created.
    if (m_status.m_hWnd) {
        m_status.Reposition();
        LayoutStatusPanes();
    }
    SetMsgHandled(false);
    return FALSE;
}

void CKaisouDlg::LayoutStatusPanes()
{
    RECT c;
    GetClientRect(m_hWnd, &c);
    const StatusPaneWidths p = MeasureStatusPanes(m_status.m_hWnd, m_s.standardName, c.right, m_busy);
    // These are right edges, not widths: a name of 300 and a bar of 100 give 300 and 400, and -1
    // extends the last pane to the end.
    const int edges[3] = {p.name, p.name + p.bar, -1};
    m_status.SetParts(3, edges);
    // An owner-drawn pane makes the status bar send WM_DRAWITEM, where OnDrawItem paints the
    // percentage.
    m_status.SetText(1, L"", SBT_OWNERDRAW);
}

INT_PTR CKaisouDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_icon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CKaisouDlg::OnDrawItem(WPARAM, LPARAM lp)
{
    auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    if (d->hwndItem != m_status.m_hWnd) {
        SetMsgHandled(false);
        return FALSE;
    }
    DrawProgressPane(*d, m_percent, true);
    return TRUE;
}

HWND CKaisouDlg::FocusedTree() const
{
    HWND f = GetFocus();
    // While a label is being edited the focus lies in an edit box that is a child of the tree; it
    // still counts as the tree.
    if (f && GetParent(f) == m_tree.m_hWnd) return m_tree.m_hWnd;
    return f;
}

void CKaisouDlg::UpdateCaptionPane()
{
    if (!m_status.m_hWnd) return;
    HWND f = FocusedTree();
    std::wstring caption;
    if (f && f == m_tree.m_hWnd) caption = m_tree.GetLevelCaption();
    for (const CRefTree &t : m_refs)
        if (f && f == t.m_hWnd) caption = t.GetLevelCaption();
    m_status.SetText(2, caption.c_str());
    // During a progress the first pane holds the text given to BeginProgress and must not be
    // overwritten.
    if (!m_busy) m_status.SetText(0, m_s.standardName.c_str());
    // An enabled narrow button marks the wide state. BeginProgress disables that button, so the
    // copy button is left alone while work runs.
    if (m_kind == 2 && m_narrowWidth && IsWindowVisible(GetItem(IDC_NARROW)) && IsWindowEnabled(GetItem(IDC_NARROW))) {
        const bool photoClass = m_tree.GetLevelCaption() == L"  写真区分";
        if (!photoClass) EnableItem(IDC_COPY_REF, false);
        else if (m_notCopying) EnableItem(IDC_COPY_REF, true);
    }
}

std::wstring CKaisouDlg::PaneText(int pane) const
{
    return std::wstring(m_status.GetText(pane).c_str());
}

// Menus and modal boxes run their own message loops, which do not go through PreTranslate; this
// message keeps the caption current there.
INT_PTR CKaisouDlg::OnEnterIdle(WPARAM, LPARAM)
{
    UpdateCaptionPane();
    SetMsgHandled(false);
    return FALSE;
}

// Calls must not nest: a second one would remember the already disabled controls, and EndProgress
// would leave them disabled.
void CKaisouDlg::BeginProgress(const wchar_t *text)
{
    m_status.SetText(0, text);
    for (size_t i = 0; i < std::size(kBusyIds); ++i) {
        m_remembered[i] = IsWindowEnabled(GetItem(kBusyIds[i])) != 0;
        EnableItem(kBusyIds[i], false);
    }
    EnableItem(IDOK, false);
    EnableItem(IDC_MOVE_UP, false);
    EnableItem(IDC_MOVE_DOWN, false);
    m_busy = true;
    // Comes after m_busy is set, because the layout keeps a short bar only for a running progress.
    if (m_status.m_hWnd) LayoutStatusPanes();
    EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void CKaisouDlg::EndProgress()
{
    m_status.SetText(0, m_s.standardName.c_str());
    for (size_t i = 0; i < std::size(kBusyIds); ++i) EnableItem(kBusyIds[i], m_remembered[i]);
    // Cleared before the layout and UpdateMoveButtons, which both read it; the move buttons would
    // otherwise stay disabled.
    m_busy = false;
    if (m_status.m_hWnd) LayoutStatusPanes();
    UpdateMoveButtons();
    EnableItem(IDOK, true);
    EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}

void CKaisouDlg::SetProgress(int percent)
{
    if (percent != m_percent) {
        m_percent = percent;
        // Only marks the bar for repainting; the painting happens while the messages below are
        // dispatched.
        InvalidateRect(m_status.m_hWnd, nullptr, TRUE);
    }
    ClassLib::PumpWaitingMessages(m_hWnd, &CKaisouDlg::PreTranslate, this);
    UpdateCaptionPane();
}

bool CKaisouDlg::PreTranslate(MSG &msg, void *self)
{
    auto *dlg = static_cast<CKaisouDlg *>(self);
    if (ClassLib::RouteKeysToEditBox(msg)) return true;
    // Edit boxes have had their chance by now. Enter elsewhere in the dialog becomes a step to the
    // next control, so it does not press the default button.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && dlg->m_hWnd && IsChild(dlg->m_hWnd, msg.hwnd)) {
        PostMessageW(dlg->m_hWnd, WM_NEXTDLGCTL, 0, 0);
        return true;
    }
    if (msg.message == WM_TIMER || msg.message == WM_KEYUP || msg.message == WM_LBUTTONUP) dlg->UpdateCaptionPane();
    return false;
}

void CKaisouDlg::End(bool ok)
{
    // The notice goes out first, while the window handle is still valid.
    SendDownZOrder(m_hWnd, KaisouMsg().endTool, 0, 0, true);
    if (ok && m_copied) {
        SetFileAttributesW(m_s.sheetCopy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_s.sheetCopy.c_str());
        m_copied = false;
    }
    // Work in progress is still on the call stack and uses this window, so it is not destroyed
    // here.
    if (m_busy) return;
    // The dialog is modeless: it is destroyed, not ended with a result, and the quit message is
    // what lets the start's message loop return.
    DestroyWindow();
    PostQuitMessage(0);
}

void CKaisouDlg::OnOK() { End(true); }
void CKaisouDlg::OnCancel() { End(false); }

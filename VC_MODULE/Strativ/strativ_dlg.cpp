/*
 * Lets the user build a new bookshelf's hierarchy by ticking items in reference trees and copying
 * them into the hierarchy tree. A kind from 0 to 4 indexes the tree ids, the radio ids, a layout's
 * kinds and m_refs alike, so all of them must keep the same order. ChooseReference and OnSearch
 * switch the visible tree, OnCopy transfers its ticks, and the hierarchy tree works on the work
 * copy until OnOK commits it or OnCancel deletes it. Long operations report back through the
 * progress methods, which pump messages, so handlers can run in the middle of a load; m_busy and
 * m_copyReady guard against that.
 */
#include "VC_MODULE/Strativ/strativ_dlg.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "shared/editions/editions.h"
#include "platform/ClassLib/cstring.h"
#include <cwctype>

namespace {

constexpr UINT_PTR kLoadTimer = 23456;
constexpr wchar_t kNotSaved[] = L"写真整理情報を保存できませんでした。\nファイルが読み取り専用か、他のプログラムで使用されていないか確認してください。";
constexpr int kTreeIds[5] = {IDC_OTHER_TREE, IDC_CLASS_TREE, IDC_WORK_TREE, IDC_BUILDING_TREE, IDC_GENERAL_TREE};
constexpr int kRadioIds[5] = {IDC_RADIO_OTHER, IDC_RADIO_CLASS, IDC_RADIO_WORK, IDC_RADIO_BUILDING, IDC_RADIO_GENERAL};
// The controls BeginProgress disables and EndProgress restores; m_remembered and both loops rely
// on there being six.
constexpr int kBusyIds[6] = {IDC_RADIO_OTHER, IDC_RADIO_CLASS, IDC_RADIO_WORK, IDC_RADIO_BUILDING, IDC_RADIO_GENERAL, IDC_COPY};
// Must hold each line id used by a layout: OnInitDialog hides these before it shows the layout's
// own, so an id left out here would not be hidden in the other layouts.
constexpr int kAllLines[] = {1019, 1020, 1021, 1022, 1023, 1024, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045};

// The layouts by plan flag: caption, the reference kinds offered, editable floor counts and
// the instruction lines shown. Plan flag 4 counts floors; the other standards sorted by the
// building master share a layout, as do those that start from the general building master.
struct Layout {
    // Null in kDefaultLayout, which LayoutFor returns without testing it.
    bool (*applies)(int planFlag);
    const wchar_t *caption;
    bool kinds[5];
    bool floors;
    std::initializer_list<int> lines;
};
bool FloorCounting(int planFlag) { return planFlag == 4; }
bool BuildingMaster(int planFlag) { return HierarchyInfoMaster(planFlag) == SortingMaster::Building; }
bool GeneralBuildingMaster(int planFlag) { return HierarchyInfoMaster(planFlag) == SortingMaster::GeneralBuilding; }
// The first row that applies wins. Plan flag 4 stays ahead of the building master row, which could
// match it too and would leave the floor counts disabled.
const Layout kLayouts[] = {
    {FloorCounting, L"写真整理情報登録", {true, false, false, true, false}, true, {1019, 1037, 1039, 1040, 1041, 1042, 1022}},
    {BuildingMaster, L"写真整理情報登録", {true, false, false, true, false}, false, {1019, 1037, 1039, 1043, 1044}},
    {GeneralBuildingMaster, L"写真整理情報登録", {true, false, false, false, true}, false, {1038, 1037, 1039, 1045, 1044}},
};
const Layout kDefaultLayout = {nullptr, L"写真整理情報作成", {true, true, true, false, false}, false, {1023, 1024, 1020, 1035, 1036, 1021, 1022}};

const Layout &LayoutFor(int planFlag)
{
    for (const Layout &l : kLayouts)
        if (l.applies(planFlag)) return l;
    return kDefaultLayout;
}

// The master a search looks in: the building master (3), the general building master (4) or
// the work-type master (2), whichever the layout offers.
int SearchedMaster(int planFlag)
{
    const Layout &l = LayoutFor(planFlag);
    // Plan flag 31 gives 3, 28 gives 4, and 16, which falls to the default layout, gives 2.
    return l.kinds[3] ? 3 : l.kinds[4] ? 4 : 2;
}

} // namespace

CStrativDlg::CStrativDlg(StrativState &state) : CDialogImpl(IDD_STRATIV), m_s(state)
{
    // Registered before the window exists, because OnInitDialog already loads a tree that may
    // report progress.
    CKaisouProgress::SetTarget(this);
}

bool CStrativDlg::Offered(int kind) const { return LayoutFor(m_s.planFlag).kinds[kind]; }

void CStrativDlg::Tell(const std::wstring &text)
{
    MessageBoxW(m_hWnd, text.c_str(), L"写真整理情報", MB_OK | MB_ICONEXCLAMATION);
}

BOOL CStrativDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_icon = ClassLib::SetDialogIcons(m_hWnd, GetModuleHandleW(nullptr), IDI_STRATIV);
    m_status.Create(m_hWnd, IDC_STATUS, WS_CHILD | WS_VISIBLE | CCS_BOTTOM);
    RECT sb, wr, c;
    GetWindowRect(m_status.m_hWnd, &sb);
    GetWindowRect(m_hWnd, &wr);
    // The window grows by the height of the status bar, so that the bar does not cover the
    // controls at the bottom; the bar is then moved to the new lower edge.
    SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top + (sb.bottom - sb.top), SWP_NOMOVE | SWP_NOZORDER);
    m_status.Reposition();
    GetClientRect(m_hWnd, &c);
    // Right edges of the panes: operation text, progress, level caption. A client width of 800
    // gives 560 and 680, and -1 carries the last pane to the border.
    const int edges[3] = {c.right - 240, c.right - 120, -1};
    m_status.SetParts(3, edges);
    // Owner-drawn, so the bar asks for this pane by WM_DRAWITEM and OnDrawItem paints m_percent
    // into it.
    m_status.SetText(1, L"", SBT_OWNERDRAW);

    KaisouTreeSettings ts;
    ts.planFlag = m_s.planFlag;
    ts.checkBoxes = true;
    ts.rootName = m_s.kojiName;
    m_tree.Attach(m_hWnd, IDC_HIER_TREE, ts);
    // The tree works on the copy, never on the database itself, so cancelling has nothing to undo.
    m_tree.Store().SetDatabasePath(m_s.workCopy);
    // By kind. The first entry is a folder, the others are database files; the building and
    // general building trees share one file and differ by their kind.
    const std::wstring dbs[5] = {m_s.dataRoot, m_s.classMaster, m_s.workMaster, m_s.buildingMaster, m_s.buildingMaster};
    for (int k = 0; k < 5; ++k) {
        RefTreeSettings rs;
        rs.kind = RefKind(k);
        rs.planFlag = m_s.planFlag;
        rs.database = dbs[k];
        rs.selector = &m_s.selector;
        // The same two kinds for which OnCopy checks the range of the floor counts.
        rs.perFloor = k == 0 || k == 3;
        // The classification tree reads its master without a progress of its own.
        rs.showProgress = k != 1;
        // The bookshelf whose hierarchy this is being made is no other construction.
        if (k == 0) rs.ownDataFolder = m_s.workFolder, rs.repairBlank = true;
        m_refs[k].Attach(m_hWnd, kTreeIds[k], rs);
    }
    SendItemMessage(IDC_SEARCH_TEXT, EM_LIMITTEXT, 20);
    SetItemText(IDC_FLOORS_ABOVE, L"0");
    SetItemText(IDC_FLOORS_BELOW, L"0");

    const Layout &layout = LayoutFor(m_s.planFlag);
    SetWindowTextW(m_hWnd, layout.caption);
    for (int k = 0; k < 5; ++k) {
        ShowItem(kRadioIds[k], layout.kinds[k]);
        EnableItem(kRadioIds[k], layout.kinds[k]);
        ShowItem(kTreeIds[k], false);
        EnableItem(kTreeIds[k], false);
    }
    EnableItem(IDC_FLOORS_ABOVE, layout.floors);
    EnableItem(IDC_FLOORS_BELOW, layout.floors);
    // Hidden first and shown after, since layouts share lines: 1037, for one, stands in three of
    // them.
    for (int id : kAllLines) ShowItem(id, false);
    for (int id : layout.lines) ShowItem(id, true);
    SetCheck(IDC_RADIO_OTHER, BST_CHECKED);
    ChooseReference(0);
    // The hierarchy itself is loaded from OnTimer, once messages are being handled, and not while
    // the dialog is still being created.
    SetTimer(m_hWnd, kLoadTimer, 100, nullptr);
    return TRUE;
}

// A kind the layout does not offer falls back to 0. m_kind is set before any load, because
// UpdateIdle reads it when progress steps pump messages.
void CStrativDlg::ChooseReference(int kind)
{
    if (!Offered(kind)) kind = 0;
    m_kind = kind;
    const bool search = kind >= 2;
    if (search) SetItemText(IDC_SEARCH_TEXT, L"");
    ShowItem(IDC_SEARCH_TEXT, search);
    ShowItem(IDC_SEARCH, search);
    for (int k = 0; k < 5; ++k) {
        SetCheck(kRadioIds[k], k == kind ? BST_CHECKED : BST_UNCHECKED);
        ShowItem(kTreeIds[k], k == kind);
        EnableItem(kTreeIds[k], k == kind);
    }
    CRefTree &tree = m_refs[kind];
    SetFocus(tree.m_hWnd);
    switch (kind) {
    case 0:
        // Loaded once: a reload at each choice would drop the user's ticks.
        if (!tree.Loaded()) {
            EnableItem(IDC_COPY, false);
            m_copyReady = false;
            tree.LoadTree();
            m_copyReady = true;
        }
        // Without a root item there is no other construction to copy from.
        EnableItem(IDC_COPY, tree.GetRootItem() != nullptr);
        break;
    case 1:
        // Read once a run: a master that failed stays empty, its error shown once.
        if (!m_classLoaded) {
            // Set before the load, so that a failed read is not tried again either.
            m_classLoaded = true;
            tree.LoadTree();
        }
        EnableItem(IDC_COPY, m_copyReady);
        break;
    case 2:
        // Loaded again only for a search result or another set: the ticks stay otherwise.
        if (tree.NeedsFullLoad()) {
            // Disabled before LoadTree on purpose: BeginProgress remembers this state and
            // EndProgress brings it back, so the button stays off until the line after the load
            // decides.
            EnableItem(IDC_COPY, false);
            EnableItem(IDC_SEARCH, false);
            m_copyReady = false;
            tree.LoadTree();
            m_copyReady = true;
            EnableItem(IDC_SEARCH, true);
        }
        // Work types are taken only below a photo class, so the button follows the level selected
        // in the hierarchy. The two leading spaces belong to the caption and are needed for the
        // match.
        EnableItem(IDC_COPY, m_tree.GetLevelCaption() == L"  写真区分");
        break;
    default:
        if (m_s.planFlag == 4 && kind == 3) {
            EnableItem(IDC_FLOORS_ABOVE, true);
            EnableItem(IDC_FLOORS_BELOW, true);
        }
        if (tree.NeedsFullLoad()) {
            EnableItem(IDC_SEARCH, false);
            tree.LoadTree();
            EnableItem(IDC_SEARCH, true);
        }
        EnableItem(IDC_COPY, m_copyReady);
    }
}

// Each layout offers exactly one kind from 2 up, so the master searched is the one the search box
// belongs to. Unlike ChooseReference, this keeps the text and leaves the focus alone.
void CStrativDlg::OnSearch()
{
    // A text of blanks counts as empty; the trimmed text is written back to the box at the end.
    const std::wstring text = ClassLib::TrimWhite(std::wstring(GetItemText(IDC_SEARCH_TEXT).c_str()));
    const int kind = SearchedMaster(m_s.planFlag);
    EnableItem(IDC_SEARCH, false);
    if (kind == 2) {
        EnableItem(IDC_COPY, false);
        m_copyReady = false;
    }
    m_kind = kind;
    for (int k = 0; k < 5; ++k) {
        SetCheck(kRadioIds[k], k == kind ? BST_CHECKED : BST_UNCHECKED);
        ShowItem(kTreeIds[k], k == kind);
        EnableItem(kTreeIds[k], k == kind);
    }
    // The floor counts belong to the building master of plan flag 4 alone.
    if (kind == 3) {
        EnableItem(IDC_FLOORS_ABOVE, m_s.planFlag == 4);
        EnableItem(IDC_FLOORS_BELOW, m_s.planFlag == 4);
    }
    // An empty text shows the whole master: the tree already showing it keeps its ticks.
    if (!text.empty() || m_refs[kind].NeedsFullLoad()) m_refs[kind].SearchTree(text);
    EnableItem(IDC_SEARCH, true);
    SetItemText(IDC_SEARCH_TEXT, text.c_str());
    m_copyReady = true;
    EnableItem(IDC_COPY, kind != 2 || m_tree.GetLevelCaption() == L"  写真区分");
}

// Checks the floor counts before anything is disabled, so a refused input leaves the window as it
// was. Empty counts and letters are refused for every kind.
void CStrativDlg::OnCopy()
{
    FloorCounts floors;
    // Only trees that copy per floor need the limits: 200 floors above ground are refused with
    // kind 3 and ignored with kind 2.
    const bool range = m_kind == 0 || m_kind == 3;
    const std::vector<std::wstring> problems = CheckFloorCounts(std::wstring(GetItemText(IDC_FLOORS_ABOVE).c_str()),
                                                                std::wstring(GetItemText(IDC_FLOORS_BELOW).c_str()), range, floors);
    if (!problems.empty()) {
        for (const std::wstring &p : problems) Tell(p);
        return;
    }
    EnableItem(IDC_COPY, false);
    m_copyReady = false;
    CRefTree &tree = m_refs[m_kind];
    tree.SetFloors(floors.above, floors.below);
    const KaisouMessages &m = KaisouMsg();
    // The message decides how the hierarchy tree takes the items: work types have one of their
    // own, the other kinds share the second.
    tree.TransferChecked(m_tree.m_hWnd, m_kind == 2 ? m.doDropKaisou : m.doDropRefTree);
    EnableItem(IDC_COPY, true);
    m_copyReady = true;
}

bool CStrativDlg::OnCommand(UINT id, UINT code, HWND control)
{
    // Commands without a control come from menus or accelerators and go to the hierarchy tree
    // first. IDOK and IDCANCEL are kept back, as they must always reach the dialog.
    if (!control && m_tree.m_hWnd && id != IDOK && id != IDCANCEL && m_tree.OnCommand(id)) return true;
    return CDialogImpl::OnCommand(id, code, control);
}

bool CStrativDlg::OnNotify(NMHDR *hdr, LRESULT &result)
{
    if (hdr->idFrom == IDC_HIER_TREE && m_tree.OnNotify(hdr, result)) {
        // A dialog procedure hands a notification's result back through DWLP_MSGRESULT; the return
        // value only says that it was handled.
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return true;
    }
    if (hdr->idFrom == IDC_HIER_TREE && hdr->code == TVN_SELCHANGEDW) UpdateIdle();
    return CDialogImpl::OnNotify(hdr, result);
}

INT_PTR CStrativDlg::OnTimer(WPARAM wp, LPARAM)
{
    if (wp != kLoadTimer) return FALSE;
    // Stopped before the load, which can pump messages: another tick would start a second load
    // inside the first.
    KillTimer(m_hWnd, kLoadTimer);
    m_tree.FirstLoad(0);
    return TRUE;
}

INT_PTR CStrativDlg::OnClose(WPARAM, LPARAM)
{
    // The close box takes the same way as Cancel, so it is refused while busy and the work copy is
    // deleted.
    OnCancel();
    return TRUE;
}

INT_PTR CStrativDlg::OnSetCursor(WPARAM, LPARAM)
{
    if (!m_busy) {
        SetMsgHandled(false);
        return FALSE;
    }
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    // TRUE as the message result stops further processing, which could set another cursor again.
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

INT_PTR CStrativDlg::OnDrawItem(WPARAM, LPARAM lp)
{
    auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    if (d->hwndItem != m_status.m_hWnd) {
        SetMsgHandled(false);
        return FALSE;
    }
    DrawProgressPane(*d, m_percent, false);
    return TRUE;
}

void CStrativDlg::UpdateIdle()
{
    HWND f = GetFocus();
    std::wstring caption;
    // While a label is being edited the focus is in the edit box, a child of the tree, and the
    // caption should still show.
    if (f && (f == m_tree.m_hWnd || GetParent(f) == m_tree.m_hWnd)) caption = m_tree.GetLevelCaption();
    for (const CRefTree &t : m_refs)
        if (f && f == t.m_hWnd) caption = t.GetLevelCaption();
    m_status.SetText(2, caption.c_str());
    // Left alone while busy: BeginProgress has disabled the button and EndProgress will restore
    // it.
    if (m_kind == 2 && !m_busy) EnableItem(IDC_COPY, m_copyReady && m_tree.GetLevelCaption() == L"  写真区分");
}

// Minimised, the window shows its icon in the middle of its client area.
INT_PTR CStrativDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_icon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CStrativDlg::OnEnterIdle(WPARAM, LPARAM)
{
    UpdateIdle();
    SetMsgHandled(false);
    return FALSE;
}

// Begin and end come in pairs and must not nest: a second begin would remember the buttons as
// disabled, and they would stay so.
void CStrativDlg::BeginProgress(const wchar_t *text)
{
    m_status.SetText(0, text);
    for (int i = 0; i < 6; ++i) {
        m_remembered[i] = IsWindowEnabled(GetItem(kBusyIds[i])) != 0;
        EnableItem(kBusyIds[i], false);
    }
    // SetProgress dispatches the user's clicks, so every way of closing the window is blocked
    // until the operation ends.
    EnableItem(IDOK, false);
    EnableItem(IDCANCEL, false);
    EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    m_busy = true;
}

void CStrativDlg::EndProgress()
{
    m_status.SetText(0, L"");
    for (int i = 0; i < 6; ++i) EnableItem(kBusyIds[i], m_remembered[i]);
    EnableItem(IDOK, true);
    EnableItem(IDCANCEL, true);
    EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    m_busy = false;
}

// Called from inside a running operation. The pane is redrawn only when the number changes, but
// waiting messages are handled at each step, so the window stays alive.
void CStrativDlg::SetProgress(int percent)
{
    if (percent != m_percent) {
        m_percent = percent;
        InvalidateRect(m_status.m_hWnd, nullptr, TRUE);
    }
    ClassLib::PumpWaitingMessages(m_hWnd, &CStrativDlg::PreTranslate, this);
    // The idle pass the message loop would run: the level caption and the copy button follow
    // what the messages just dispatched changed.
    UpdateIdle();
}

// Sees each message before it is dispatched, from the main loop and from SetProgress; true means
// it is used up. It is static, with the dialog passed as self, to serve as a plain callback.
bool CStrativDlg::PreTranslate(MSG &msg, void *self)
{
    auto *dlg = static_cast<CStrativDlg *>(self);
    // Comes first, so that Enter in an edit box is not taken for the focus move below.
    if (ClassLib::RouteKeysToEditBox(msg)) return true;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && dlg->m_hWnd && IsChild(dlg->m_hWnd, msg.hwnd)) {
        // Enter moves the focus to the next control instead of pressing the default button, which
        // could end the dialog by accident.
        PostMessageW(dlg->m_hWnd, WM_NEXTDLGCTL, 0, 0);
        return true;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_LBUTTONUP) dlg->UpdateIdle();
    return false;
}

// The album list is written first and the database replaced last, so a list that fails leaves the
// hierarchy uncommitted and the dialog open.
void CStrativDlg::OnOK()
{
    if (m_busy) return;
    if (!m_tree.WriteAlbumList(m_s.albumList)) return;
    CKaisouMasterDB work;
    work.SetDatabasePath(m_s.workCopy);
    if (!CommitWorkCopy(m_s, work.CountItemsOrFail())) {
        // The album list stands for a hierarchy that was not saved: it goes, and the dialog
        // stays with the work copy, so the user can try again or cancel.
        DeleteFileW(m_s.albumList.c_str());
        MessageBoxW(m_hWnd, kNotSaved, L"写真整理情報", MB_OK | MB_ICONSTOP);
        return;
    }
    DestroyWindow();
    PostQuitMessage(STRATIV_EXIT_CODE);
}

void CStrativDlg::OnCancel()
{
    if (m_busy) return;
    // Only the work copy goes. A database that PrepareWorkCopy made from the template stays.
    DeleteFileW(m_s.workCopy.c_str());
    DestroyWindow();
    PostQuitMessage(STRATIV_EXIT_CODE);
}

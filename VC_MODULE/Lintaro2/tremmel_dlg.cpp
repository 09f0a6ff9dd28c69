/*
 * Shows a hierarchy of names as a check-box tree and turns the ticked rows into PESK_ITEM records.
 * The dialog attaches and loads the tree when it opens, and mouse presses then reach PressCheckBox
 * through the tree's message hook. Depending on the editor, a press changes either the spreading
 * state (nPickLevel, nPickCount, m_saved) or the flat list m_ticked. OnOK reads the ticks back
 * while the tree still exists and leaves the records in m_pPicks or m_picked, where the dialog
 * owns them until the caller takes them.
 */
#include "VC_MODULE/Lintaro2/tremmel_dlg.h"
#include "VC_MODULE/Lintaro2/pesk_table.h"
#include <windowsx.h>

namespace pesk {

namespace {

// Draws a strip of three 16-pixel cells whose positions match TickState: cell 0 stays blank
// because state image 0 means no image, cell 1 is the empty box and cell 2 the checked one.
HIMAGELIST MakeCheckImages()
{
    constexpr int kSize = 16;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, kSize * 3, kSize);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, kSize * 3, kSize};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    for (int i = 1; i <= 2; ++i) {
        RECT box = {i * kSize + 1, 1, (i + 1) * kSize - 1, kSize - 1};
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (i == 2 ? DFCS_CHECKED : 0));
    }
    // The bitmap has to leave the DC before ImageList_Add may use it. The list copies the pixels,
    // so the bitmap can be deleted afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(kSize, kSize, ILC_COLOR24, 3, 0);
    ImageList_Add(list, bmp, nullptr);
    DeleteObject(bmp);
    return list;
}

} // namespace

CKaisouTree::~CKaisouTree()
{
    // A tree control does not destroy its state image list, so this object has to.
    if (m_states) ImageList_Destroy(m_states);
}

// Clears the ticks' bookkeeping for a new control but leaves nLimit and the spread flags alone,
// since the caller sets those before the dialog opens. The image list is made once and used again
// on a later call.
bool CKaisouTree::Attach(HWND dialog, int id, PeskEditor editor)
{
    CTreeCtrl::Attach(dialog, id);
    m_editor = editor;
    nPickLevel = -1;
    nPickCount = 0;
    m_ticked.clear();
    if (!m_hWnd || !Subclass(m_hWnd)) return false;
    if (!m_states) m_states = MakeCheckImages();
    SetImageList(m_states, TVSIL_STATE);
    return true;
}

void CKaisouTree::LoadHierarchy(const std::wstring &dataDir)
{
    CKaisouItemTable table;
    CPeskTable().LoadAll(dataDir, table);
    PlaceKaisouItems(
        table, TVI_ROOT, 5,
        [this](const KAISOU_ITEM &e, void *parent, int) -> void * {
            TVINSERTSTRUCTW ins = {};
            ins.hParent = HTREEITEM(parent);
            ins.hInsertAfter = TVI_LAST;
            ins.item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
            ins.item.pszText = const_cast<wchar_t *>(e.strName.c_str());
            // Without a state image the row would show no box, and the hit test in OnWindowMessage
            // would have nothing to find.
            ins.item.state = INDEXTOSTATEIMAGEMASK(TICK_OFF);
            ins.item.stateMask = TVIS_STATEIMAGEMASK;
            ins.item.lParam = 0;
            return reinterpret_cast<void *>(Send(TVM_INSERTITEMW, 0, LPARAM(&ins)));
        },
        [this](void *item) { Expand(HTREEITEM(item)); });
    if (HTREEITEM first = GetRootItem()) SelectItem(first);
}

bool CKaisouTree::IsTicked(HTREEITEM item) const
{
    // The state image index sits in bits 12 to 15, so a ticked row gives 0x2000 >> 12 = 2, which
    // is TICK_ON.
    return item && ((GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12) == TICK_ON;
}

void CKaisouTree::SetTicked(HTREEITEM item, bool on)
{
    TVITEMW tv = {};
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    tv.state = INDEXTOSTATEIMAGEMASK(on ? TICK_ON : TICK_OFF);
    tv.stateMask = TVIS_STATEIMAGEMASK;
    Send(TVM_SETITEMW, 0, LPARAM(&tv));
}

int CKaisouTree::Depth(HTREEITEM item) const
{
    int depth = 0;
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) ++depth;
    return depth;
}

int CKaisouTree::TickedChildren(HTREEITEM item) const
{
    int n = 0;
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) n += IsTicked(c);
    return n;
}

int CKaisouTree::TickedSiblings(HTREEITEM item) const
{
    const HTREEITEM parent = GetParentItem(item);
    int n = 0;
    // Top-level rows have no parent to ask for children, so their siblings are walked from the
    // root item.
    for (HTREEITEM s = parent ? GetChildItem(parent) : GetRootItem(); s; s = GetNextSiblingItem(s))
        if (s != item) n += IsTicked(s);
    return n;
}

// Ticks the children of the item until it has nine ticked ones (when the spread of this level
// is on), and each child visited the same way one level further down.
void CKaisouTree::Spread(HTREEITEM item, const int (&spread)[3], int level)
{
    // A cleared flag ends the spread for deeper levels too, even if a later flag is set. The level
    // test also keeps the index within the three flags.
    if (level >= 3 || !spread[level]) return;
    // Ticks already present count towards the nine: with seven ticked, at most two more are added.
    int ticked = TickedChildren(item);
    for (HTREEITEM c = GetChildItem(item); c && ticked < kPickFanOut; c = GetNextSiblingItem(c)) {
        if (!IsTicked(c)) {
            SetTicked(c, true);
            ++ticked;
        }
        Spread(c, spread, level + 1);
    }
}

// Returns false, with nothing changed, when nine siblings are already ticked, so callers update
// their own counts only after true.
bool CKaisouTree::Tick(HTREEITEM item, const int (&spread)[3])
{
    if (TickedSiblings(item) >= kPickFanOut) return false;
    Spread(item, spread, 0);
    SetTicked(item, true);
    return true;
}

void CKaisouTree::Untick(HTREEITEM item, int levels)
{
    if (levels > 0)
        for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) Untick(c, levels - 1);
    if (IsTicked(item)) SetTicked(item, false);
}

void CKaisouTree::PressCheckBox(HTREEITEM item)
{
    if (!item) return;
    if (m_editor == PESK_LINTARO2) PressSpreading(item);
    else PressFlat(item);
}

// The first tick fixes the pick level and saves the spread flags. Later presses at that depth add
// picks up to nLimit, presses one to three levels below extend a ticked pick, and presses
// elsewhere do nothing.
void CKaisouTree::PressSpreading(HTREEITEM item)
{
    const int depth = Depth(item);
    if (IsTicked(item)) {
        Untick(item, 3);
        // Only ticks at the pick level are counted. When the last one goes, the level is free
        // again and the saved flags are put back.
        if (depth == nPickLevel && nPickCount > 0) --nPickCount;
        if (nPickCount == 0) {
            nPickLevel = -1;
            bSpread1 = m_saved[0];
            bSpread2 = m_saved[1];
            bSpread3 = m_saved[2];
        }
        return;
    }
    if (nPickLevel < 0) {
        m_saved[0] = bSpread1;
        m_saved[1] = bSpread2;
        m_saved[2] = bSpread3;
        if (Tick(item, m_saved)) {
            nPickLevel = depth;
            nPickCount = 1;
        }
        return;
    }
    if (depth == nPickLevel) {
        if (nPickCount < nLimit && Tick(item, m_saved)) ++nPickCount;
        return;
    }
    const int k = depth - nPickLevel;
    if (k < 1 || k > 3) return;
    // Every level from the pick down to the item must have its spread on; an item two levels down
    // needs both m_saved[0] and m_saved[1].
    for (int i = 0; i < k; ++i)
        if (!m_saved[i]) return;
    HTREEITEM pick = item;
    for (int i = 0; i < k; ++i) pick = GetParentItem(pick);
    if (!IsTicked(pick)) return;
    // The folders between the pick and the item are ticked with it; none of them may become
    // the tenth ticked folder of its parent.
    for (HTREEITEM p = GetParentItem(item); p != pick; p = GetParentItem(p))
        if (!IsTicked(p) && TickedSiblings(p) >= kPickFanOut) return;
    // Shifts the saved flags so that index 0 speaks of the item's own children: k = 1 gives
    // {m_saved[1], m_saved[2], 0}, k = 2 gives {m_saved[2], 0, 0}, and k = 3 gives zeros. A branch
    // thus ends three levels below its pick.
    const int below[3] = {k == 1 ? m_saved[1] : k == 2 ? m_saved[2] : 0, k == 1 ? m_saved[2] : 0, 0};
    // The item goes first because Tick may refuse it; the folders above it are then left as they
    // were.
    if (!Tick(item, below)) return;
    for (HTREEITEM p = GetParentItem(item); p != pick; p = GetParentItem(p)) SetTicked(p, true);
}

void CKaisouTree::PressFlat(HTREEITEM item)
{
    if (IsTicked(item)) {
        SetTicked(item, false);
        // The rest keep their order, and a name ticked again goes to the end: A, B, C with B
        // pressed twice becomes A, C, B.
        m_ticked.erase(std::remove(m_ticked.begin(), m_ticked.end(), item), m_ticked.end());
        return;
    }
    const int limit = nLimit < kPickMaxFlat ? nLimit : kPickMaxFlat;
    if (int(m_ticked.size()) >= limit) return;
    SetTicked(item, true);
    m_ticked.push_back(item);
}

bool CKaisouTree::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result)
{
    result = 0;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        TVHITTESTINFO hit = {};
        hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        const auto item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
        // A press on the label or elsewhere in the row is left to the control, which selects as
        // usual.
        if (!item || !(hit.flags & TVHT_ONITEMSTATEICON)) return false;
        PressCheckBox(item);
        return true;
    }
    // The second press of a double click arrives as this message, so swallowing it makes a quick
    // double click on a box toggle it once.
    case WM_LBUTTONDBLCLK: return true;
    // Ticks are set by the mouse only.
    case WM_KEYDOWN: return wp == VK_SPACE;
    case WM_CHAR: return wp == L' ';
    default: return false;
    }
}

} // namespace pesk

CTremmelDlg::CTremmelDlg(PeskEditor editor, std::wstring dataDir, HWND parent)
    : CDialogImpl(IDD_TREMMEL, parent), m_editor(editor), m_dataDir(std::move(dataDir))
{
}

CTremmelDlg::~CTremmelDlg()
{
    // Frees what the caller did not take; TakePicks and TakePicked leave null and an empty vector
    // behind, so nothing is freed twice.
    FreePeskItemList(m_pPicks);
    for (PESK_ITEM *r : m_picked) delete r;
}

BOOL CTremmelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Results of an earlier run are dropped so that a reopened dialog starts empty.
    bAllAcceptable = 1;
    FreePeskItemList(m_pPicks);
    m_pPicks = nullptr;
    for (PESK_ITEM *r : m_picked) delete r;
    m_picked.clear();
    SetWindowPos(m_hWnd, nullptr, m_rcMain.left + 400, m_rcMain.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tree.Attach(m_hWnd, IDC_TREMMEL_TREE, m_editor);
    m_tree.LoadHierarchy(m_dataDir);
    return TRUE;
}

void CTremmelDlg::OnDestroy()
{
    m_tree.Detach();
}

PESK_ITEM *CTremmelDlg::MakeRecord(HTREEITEM item)
{
    auto *record = new PESK_ITEM;
    const std::wstring text = m_tree.GetItemText(item).str();
    wcsncpy(record->szName, text.c_str(), PESK_NAME_BUFFER - 1);
    // One unacceptable name clears the flag for the whole pick, but its record is still made and
    // returned.
    if (!IsAcceptableName(record->szName)) bAllAcceptable = 0;
    return record;
}

// Builds the list of ticked children in tree order, or null if there are none. An unticked child
// is skipped with everything below it.
PESK_ITEM *CTremmelDlg::MakeSubList(HTREEITEM item, int levels)
{
    PESK_ITEM *first = nullptr, **tail = &first;
    int n = 0;
    for (HTREEITEM c = m_tree.GetChildItem(item); c && n < pesk::kPickFanOut; c = m_tree.GetNextSiblingItem(c)) {
        if (!m_tree.IsTicked(c)) continue;
        PESK_ITEM *record = MakeRecord(c);
        if (levels > 1) record->pChild = MakeSubList(c, levels - 1);
        *tail = record;
        tail = &record->pNext;
        ++n;
    }
    return first;
}

void CTremmelDlg::OnOK()
{
    if (m_editor == PESK_LINTARO3) {
        for (HTREEITEM item : m_tree.m_ticked) m_picked.push_back(MakeRecord(item));
        EndDialog(IDOK);
        return;
    }
    std::vector<HTREEITEM> picks;
    struct Walk {
        pesk::CKaisouTree &tree;
        std::vector<HTREEITEM> &out;
        size_t limit;
        void From(HTREEITEM first)
        {
            // A ticked row is taken as one pick and not searched further, since MakeSubList
            // collects what lies below it. Only unticked rows are entered, so picks come out in
            // tree order and none lies inside another.
            for (HTREEITEM i = first; i && out.size() < limit; i = tree.GetNextSiblingItem(i)) {
                if (tree.IsTicked(i)) out.push_back(i);
                else From(tree.GetChildItem(i));
            }
        }
    } walk{m_tree, picks, size_t(m_tree.nLimit > 0 ? m_tree.nLimit : 0)};
    walk.From(m_tree.GetRootItem());
    PESK_ITEM **tail = &m_pPicks;
    for (HTREEITEM item : picks) {
        PESK_ITEM *record = MakeRecord(item);
        record->pChild = MakeSubList(item, 3);
        *tail = record;
        tail = &record->pNext;
    }
    EndDialog(IDOK);
}

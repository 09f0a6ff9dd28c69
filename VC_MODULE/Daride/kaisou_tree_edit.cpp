// Editing the hierarchy tree: the context menu, label rules, delete, move, copy and paste,
// the merges that bring a table of items into the tree, and the check marks of the
// information program's variant.
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "platform/ClassLib/cstring.h"
#include <windowsx.h>
#include <cwctype>

namespace {

constexpr wchar_t kTitle[] = L"写真整理ツール";

void Message(HWND owner, const std::wstring &text)
{
    MessageBoxW(GetAncestor(owner, GA_ROOT), text.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
}

// The information program's menu numbers its first three commands differently.
struct VariantIds {
    UINT insert, rename, del;
};
constexpr VariantIds kToolIds = {KC_INSERT, KC_RENAME, KC_DELETE};
constexpr VariantIds kInfoIds = {32772, 32773, 32771};

} // namespace

void CKaisouTree::UpdateMoveFlags(HTREEITEM item)
{
    if (!item) return;
    m_bPrev = GetPrevSiblingItem(item) != nullptr;
    m_bNext = GetNextSiblingItem(item) != nullptr;
}

bool CKaisouTree::OnCommand(UINT id)
{
    const VariantIds &ids = m_set.checkBoxes ? kInfoIds : kToolIds;
    if (id == ids.insert) InsertNewItem();
    else if (id == ids.rename) BeginEdit();
    else if (id == ids.del) DeleteSelectedItem();
    else if (id == KC_COPY) CopyItems();
    else if (id == KC_PASTE) PasteItems();
    else if (!m_set.checkBoxes && id == KC_MOVE_UP) MoveSelected(true);
    else if (!m_set.checkBoxes && id == KC_MOVE_DOWN) MoveSelected(false);
    else if (!m_set.checkBoxes && id == KC_ALBUM_OPEN) RequestAlbumOpen();
    else if (!m_set.checkBoxes && id == KC_ALBUMS_BELOW) ShowAlbumsBelow();
    else if (!m_set.checkBoxes && id == KC_ALL_ALBUMS) ShowAllAlbums();
    else if (!m_set.checkBoxes && id == KC_REFRESH) Refresh(m_shelf);
    else return false;
    return true;
}

void CKaisouTree::OnContextMenu(LPARAM lp)
{
    if (m_dragging) return;
    SetFocus(m_hWnd);
    TVHITTESTINFO hit = {{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}};
    HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    if (!item) return;
    SelectItem(item);
    if (CKaisouProgress::Depth() > 0) return;
    UpdateMoveFlags(item);
    const int depth = Depth(item);
    const bool lock = m_set.editLock;
    HMENU menu = CreatePopupMenu();
    auto add = [&](UINT id, const wchar_t *text, bool grey) {
        AppendMenuW(menu, MF_STRING | (grey ? MF_GRAYED : 0), id, text);
    };
    if (m_set.checkBoxes) {
        add(kInfoIds.insert, L"挿入", depth == KAISOU_MAX_DEPTH || (m_set.planFlag == 31 && depth > 2));
        add(kInfoIds.rename, L"変更", depth == 0);
        add(kInfoIds.del, L"削除", depth == 0);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(KC_COPY, L"コピー", depth == 0);
        add(KC_PASTE, L"貼り付け", m_nCopiedLevel != depth + 1);
    } else {
        bool markedBelow = false;
        struct Scan {
            const CKaisouTree &t;
            bool Any(HTREEITEM first) const
            {
                for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c))
                    if (t.ItemImage(c) > 1 || Any(t.GetChildItem(c))) return true;
                return false;
            }
        } scan{*this};
        markedBelow = scan.Any(GetChildItem(item));
        add(KC_INSERT, L"挿入", depth == KAISOU_MAX_DEPTH || lock || (m_set.planFlag == 31 && depth >= 3));
        add(KC_RENAME, L"変更", depth == 0 || lock);
        add(KC_DELETE, L"削除", depth == 0 || markedBelow || lock || (m_set.planFlag == 4 && ItemImage(item) > 1));
        add(KC_MOVE_UP, L"上に移動", !m_bPrev);
        add(KC_MOVE_DOWN, L"下に移動", !m_bNext);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(KC_COPY, L"コピー", depth == 0 || lock);
        add(KC_PASTE, L"貼り付け", m_nCopiedLevel != depth + 1 || lock);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(KC_ALBUM_OPEN, L"アルバムを開く", false);
        add(KC_REFRESH, L"最新の状態に更新", false);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(KC_ALBUMS_BELOW, L"直下のアルバム表示", m_set.planFlag != 4);
        add(KC_ALL_ALBUMS, L"全てのアルバム表示", m_set.planFlag != 4 || !m_bAlbumsShown);
    }
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(m_hWnd, &pt);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, GetParent(m_hWnd), nullptr);
    DestroyMenu(menu);
}

void CKaisouTree::InsertNewItem()
{
    HTREEITEM sel = GetSelectedItem();
    if (!sel || Depth(sel) >= KAISOU_MAX_DEPTH) return;
    if (!m_set.checkBoxes && m_set.editLock) return;
    if (m_set.isShelfFree && !m_set.isShelfFree()) return;
    HTREEITEM item = AddChildItem(sel, KAISOU_NEW_ITEM);
    if (!item) return;
    Expand(sel);
    SelectItem(item);
    Send(TVM_EDITLABELW, 0, LPARAM(item));
}

void CKaisouTree::BeginEdit()
{
    if (HTREEITEM sel = GetSelectedItem()) Send(TVM_EDITLABELW, 0, LPARAM(sel));
}

void CKaisouTree::ReopenEdit(HTREEITEM item)
{
    PostMessageW(m_hWnd, TVM_EDITLABELW, 0, LPARAM(item));
}

bool CKaisouTree::OnNotify(NMHDR *hdr, LRESULT &result)
{
    if (hdr->hwndFrom != m_hWnd) return false;
    switch (hdr->code) {
    case TVN_BEGINLABELEDITW: {
        auto *info = reinterpret_cast<NMTVDISPINFOW *>(hdr);
        result = TRUE;
        if (CKaisouProgress::Depth() > 0) return true;
        if (!m_set.checkBoxes && m_set.isShelfFree && !m_set.isShelfFree()) return true;
        HTREEITEM item = info->item.hItem;
        if (HWND edit = HWND(Send(TVM_GETEDITCONTROL))) {
            ::SetWindowTextW(edit, ItemName(item).c_str());
            SendMessageW(edit, EM_LIMITTEXT, 0, 0);
        }
        result = (!GetParentItem(item) || (!m_set.checkBoxes && m_set.editLock)) ? TRUE : FALSE;
        return true;
    }
    case TVN_ENDLABELEDITW:
        OnEndLabelEdit(reinterpret_cast<NMTVDISPINFOW *>(hdr));
        result = 0;
        return true;
    case TVN_ITEMEXPANDEDW: {
        auto *nm = reinterpret_cast<NMTREEVIEWW *>(hdr);
        if (!m_set.checkBoxes) {
            const int image = ItemImage(nm->itemNew.hItem);
            const int next = KaisouFolderImageAfter(image, nm->action);
            if (next != image) SetImage(nm->itemNew.hItem, next);
        }
        result = 0;
        return true;
    }
    case TVN_BEGINDRAGW:
        result = 0;
        if (!m_set.checkBoxes) OnBeginDrag(reinterpret_cast<NMTREEVIEWW *>(hdr));
        return true;
    case TVN_SELCHANGEDW:
        UpdateMoveFlags(reinterpret_cast<NMTREEVIEWW *>(hdr)->itemNew.hItem);
        return false;   // the dialog follows the selection as well
    }
    return false;
}

void CKaisouTree::OnEndLabelEdit(NMTVDISPINFOW *info)
{
    if (!info->item.pszText) return;
    HTREEITEM item = info->item.hItem;
    const std::wstring name = ClassLib::TrimWhite(info->item.pszText);
    const wchar_t bad = FindForbiddenChar(name);
    if (name.empty() || bad) {
        wchar_t shown[2] = {bad, 0};
        Message(m_hWnd, std::wstring(shown) + L" は入力できません。");
        ReopenEdit(item);
        return;
    }
    if (name == ItemName(item)) return;
    if (name.size() > size_t(KAISOU_NAME_CHARS)) {
        Message(m_hWnd, L"設定できる文字列の長さは１２７文字までです");
        ReopenEdit(item);
        return;
    }
    for (HTREEITEM c = GetChildItem(GetParentItem(item)); c; c = GetNextSiblingItem(c))
        if (ItemName(c) == name) {
            Message(m_hWnd, L"名称が重複しています!!");
            ReopenEdit(item);
            return;
        }
    {
        CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
        const int id = int(GetItemData(item));
        if (m_store.RenameItem(id, name)) {
            const int planned = m_set.checkBoxes ? 0 : m_store.GetPlanCount(id);
            SetItemText(item, FormatKaisouItemText(name, 0, planned, Depth(item), CountsFlag()).c_str());
        }
    }
    UpdateAlbumMarks();
}

void CKaisouTree::DeleteSelectedItem()
{
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    HTREEITEM item = GetSelectedItem();
    if (!item || !GetParentItem(item)) return;
    if (!m_set.checkBoxes && m_set.isShelfFree && !m_set.isShelfFree()) return;
    HTREEITEM after = GetNextSiblingItem(item);
    if (!after) after = GetPrevSiblingItem(item);
    if (!after) after = GetNext(item, TVGN_PREVIOUSVISIBLE);
    struct Count {
        const CKaisouTree &t;
        int Of(HTREEITEM first) const
        {
            int n = 0;
            for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) n += 1 + Of(t.GetChildItem(c));
            return n;
        }
    } count{*this};
    {
        CKaisouProgress progress(count.Of(GetChildItem(item)) + 1, L"階層項目を削除中");
        if (!m_store.DeleteItem(int(GetItemData(item)))) return;
    }
    HTREEITEM parent = GetParentItem(item);
    if (!GetPrevSiblingItem(item) && !GetNextSiblingItem(item)) {
        Expand(parent, TVE_COLLAPSE);
        if (!m_set.checkBoxes && ItemImage(parent) == KI_OPEN) SetImage(parent, KI_PLAIN);
    }
    DeleteItem(item);
    if (after) SelectItem(after);
}

void CKaisouTree::CopySubtree(HTREEITEM from, HTREEITEM to)
{
    for (HTREEITEM c = GetChildItem(from); c; c = GetNextSiblingItem(c)) {
        int image = ItemImage(c);
        HTREEITEM copy = InsertItem(GetItemText(c).c_str(), to, TVI_LAST, image, image, GetItemData(c));
        CopySubtree(c, copy);
        if (GetItemState(c, TVIS_EXPANDED) & TVIS_EXPANDED) Expand(copy);
    }
}

void CKaisouTree::MoveSelected(bool up)
{
    HTREEITEM item = GetSelectedItem();
    if (!item) return;
    if (m_set.isShelfFree && !m_set.isShelfFree()) return;
    HTREEITEM target = up ? GetPrevSiblingItem(item) : GetNextSiblingItem(item);
    if (!target || target == item) return;
    HTREEITEM parent = GetParentItem(item);
    HTREEITEM after;
    bool first = false;
    int placeId;
    if (up) {
        after = GetPrevSiblingItem(target);
        first = after == nullptr;
        placeId = first ? int(GetItemData(parent)) : int(GetItemData(after));
    } else {
        after = target;
        placeId = int(GetItemData(target));
    }
    if (!m_store.MoveItem(placeId, int(GetItemData(item)), first)) return;
    const int image = ItemImage(item);
    const bool expanded = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    HTREEITEM copy = InsertItem(GetItemText(item).c_str(), parent, first ? TVI_FIRST : after, image, image, GetItemData(item));
    CopySubtree(item, copy);
    if (expanded) Expand(copy);
    DeleteItem(item);
    SelectItem(copy);
    UpdateMoveFlags(copy);
}

void CKaisouTree::CopyItems()
{
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    HTREEITEM item = GetSelectedItem();
    if (!item) return;
    m_nCopiedLevel = Depth(item);
    m_copy.RemoveAll();
    // Names are kept bare, so a count suffix never makes a copy look like a different item.
    std::vector<HTREEITEM> path;
    for (HTREEITEM p = item; p; p = GetParentItem(p)) path.insert(path.begin(), p);
    for (size_t i = 0; i < path.size(); ++i) {
        int idx = m_copy.Add(int(i), ItemName(path[i]), 0, 0, 0);
        if (i) m_copy[idx - 1].nChildID = idx;
    }
    struct Adder {
        CKaisouTree &t;
        CKaisouItemTable &tab;
        void Add(HTREEITEM first, int parentIdx)
        {
            int prev = -1;
            for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) {
                int idx = tab.Add(tab.GetCount(), t.ItemName(c), 0, 0, 0);
                if (prev < 0) tab[parentIdx].nChildID = idx;
                else tab[prev].nNextID = idx;
                prev = idx;
                Add(t.GetChildItem(c), idx);
            }
        }
    } adder{*this, m_copy};
    adder.Add(GetChildItem(item), m_copy.GetCount() - 1);
}

void CKaisouTree::PasteItems()
{
    HTREEITEM sel = GetSelectedItem();
    if (!sel || m_copy.GetCount() == 0 || Depth(sel) + 1 != m_nCopiedLevel) return;
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    std::vector<HTREEITEM> path;
    for (HTREEITEM p = sel; p; p = GetParentItem(p)) path.insert(path.begin(), p);
    KAISOU_ITEM *e = &m_copy[0];
    for (size_t i = 0; i < path.size() && e; ++i) {
        e->strName = ItemName(path[i]);
        e = m_copy.Find(e->nChildID);
    }
    CKaisouProgress progress(m_copy.GetCount(), L"写真整理情報を貼り付け中");
    MergeItemTable(m_copy);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Merges a chain of entries (and their children) below `under`, at `level`; false when the
// store refused an item, which ends the whole merge.
bool CKaisouTree::MergeChain(CKaisouItemTable &table, KAISOU_ITEM *first, HTREEITEM under, int level)
{
    int guard = 0;
    for (KAISOU_ITEM *e = first; e && guard++ < 100000; e = table.Find(e->nNextID)) {
        if (level > KAISOU_MAX_DEPTH) return true;
        CKaisouProgress::Step();
        // The information program's tree shows no counts: an entry's name is taken whole.
        const std::wstring name = m_set.checkBoxes ? e->strName : KaisouItemName(e->strName);
        HTREEITEM item = FindChildByName(GetChildItem(under), name);
        if (!item) {
            const int id = m_store.AddItem(int(GetItemData(under)), ClassLib::TrimWhite(name));
            if (!id) return false;
            KAISOU_ITEM shown = *e;
            shown.strName = ClassLib::TrimWhite(name);
            shown.nID = id;
            shown.nPlan = 0;
            item = InsertTableItem(shown, under, level);
            if (!item) return false;
            SetItemData(item, id);
        }
        if (e->nChildID) {
            if (!MergeChain(table, table.Find(e->nChildID), item, level + 1)) return false;
            Expand(item);
        }
    }
    return true;
}

bool CKaisouTree::MergeItemTable(CKaisouItemTable &table)
{
    HTREEITEM root = GetRootItem();
    if (!root || table.GetCount() == 0) return false;
    int guard = 0;
    for (KAISOU_ITEM *top = &table[0]; top && guard++ < 100000; top = table.Find(top->nNextID)) {
        CKaisouProgress::Step();
        if (top->nChildID && !MergeChain(table, table.Find(top->nChildID), root, 1)) return false;
    }
    Expand(root);
    return true;
}

bool CKaisouTree::MergeItemTableBelow(HTREEITEM item, CKaisouItemTable &table)
{
    if (!item || Depth(item) != 2 || table.GetCount() == 0) return false;
    const bool ok = MergeChain(table, &table[0], item, 3);
    Expand(item);
    return ok;
}

void CKaisouTree::SetChecked(HTREEITEM item, bool on)
{
    const int image = ItemImage(item);
    SetImage(item, on ? (image | 1) : (image & ~1));
}

bool CKaisouTree::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result)
{
    const KaisouMessages &m = KaisouMsg();
    if (msg == WM_RBUTTONDOWN) {
        OnContextMenu(lp);
        result = 0;
        return true;
    }
    if (msg == WM_MBUTTONDOWN && !m_set.checkBoxes) return result = 0, true;
    if (msg == WM_LBUTTONDOWN && m_set.checkBoxes) {
        TVHITTESTINFO hit = {{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}};
        HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
        if (item && (hit.flags & TVHT_ONITEMICON)) {
            if (GetParentItem(item)) SetChecked(item, !IsChecked(item));
            SelectItem(item);
            SetFocus(m_hWnd);
            return result = 0, true;
        }
        return false;
    }
    if (msg == WM_LBUTTONDBLCLK && m_set.checkBoxes) {
        TVHITTESTINFO hit = {{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}};
        Send(TVM_HITTEST, 0, LPARAM(&hit));
        if (hit.hItem && (hit.flags & TVHT_ONITEMICON)) return result = 0, true;
        return false;
    }
    if (msg == m.queryDropRef && !m_set.checkBoxes) return result = KAISOU_ANSWER_REF_ACCEPTED, true;
    if (msg == m.queryDropKaisou) return result = 0, true;
    if (msg == m.doDropRefTree) {
        SetFocus(m_hWnd);
        if (RefTransferList().GetCount() > 0) {
            MergeItemTable(RefTransferList());
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return result = KAISOU_ANSWER_REF_ACCEPTED, true;
    }
    if (msg == m.doDropKaisou) {
        CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
        Send(TVM_SELECTITEM, TVGN_DROPHILITE, 0);
        HTREEITEM sel = GetSelectedItem();
        SetFocus(m_hWnd);
        if (sel && Depth(sel) == 2 && RefTransferList().GetCount() > 0) {
            MergeItemTableBelow(sel, RefTransferList());
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return result = KAISOU_ANSWER_REF_ACCEPTED, true;
    }
    if (m_set.checkBoxes) return false;
    if (msg == WM_MOUSEMOVE && m_dragging) {
        OnDragMove();
        return false;
    }
    if (msg == WM_LBUTTONUP && m_dragging) {
        OnDragDrop();
        return false;
    }
    if (msg == WM_DROPFILES) {
        OnDropFiles(HDROP(wp));
        return result = 0, true;
    }
    return false;
}

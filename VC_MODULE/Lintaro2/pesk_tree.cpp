/*
 * Keeps a tree control and the heap records hung on its items in step. InitTree builds the fixed
 * items; later ones come through AppendItem, and Nodes turns the record names into the plain tree
 * for saving. The warning picture is the only mark of an unacceptable name, so the count relies on
 * it when records are freed. Deleting an item does not free its record here: FreeItemData has to
 * run first, except in a move, where a copy takes the records over.
 */
#include "VC_MODULE/Lintaro2/pesk_tree.h"
#include "VC_MODULE/Lintaro2/pesk_resource.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include <windowsx.h>

namespace {

// The order matters: index i becomes m_hGroups[i], and IsOtherNames tests the last one.
constexpr const wchar_t *kGroupNames[PESK_GROUP_ITEMS] = {
    L"写真振り分け情報1", L"写真振り分け情報2", L"写真振り分け情報3", L"写真振り分け情報4",
    L"写真振り分け情報5", L"写真振り分け情報6", L"その他の写真情報",
};

} // namespace

// Frees a list that no tree item owns. Siblings are walked in the loop and children by recursion;
// null does nothing.
void FreePeskItemList(PESK_ITEM *first)
{
    while (first) {
        PESK_ITEM *next = first->pNext;
        FreePeskItemList(first->pChild);
        delete first;
        first = next;
    }
}

CPeskTreeCtrl::~CPeskTreeCtrl()
{
    // A tree control does not destroy an image list set on it, so the list is freed here.
    if (m_images) ImageList_Destroy(m_images);
}

bool CPeskTreeCtrl::Attach(HWND dialog, int id, HINSTANCE resources)
{
    CTreeCtrl::Attach(dialog, id);
    m_hResources = resources;
    return m_hWnd && Subclass(m_hWnd);
}

void CPeskTreeCtrl::InitTree(PeskEditor editor)
{
    m_editor = editor;
    // Made once and kept by later calls. The bitmap's pictures have to stand in PeskImage order,
    // as the enum values are used as indices.
    if (!m_images) {
        m_images = ImageList_Create(16, 16, ILC_COLOR24, 3, 0);
        if (HBITMAP bmp = HBITMAP(LoadImageW(m_hResources, MAKEINTRESOURCEW(IDB_PESK_TREE), IMAGE_BITMAP, 0, 0, 0))) {
            ImageList_Add(m_images, bmp, nullptr);
            // ImageList_Add copies the picture, so the bitmap is no longer needed.
            DeleteObject(bmp);
        }
        SetImageList(m_images);
    }
    m_nUnacceptable = 0;
    m_hRoot = InsertItem(editor == PESK_LINTARO2 ? PESK_ROOT_LINTARO2 : PESK_ROOT_LINTARO3);
    PESK_ITEM *root = CreateItemData(m_hRoot);
    if (editor == PESK_LINTARO3) {
        wcscpy(root->szName, PESK_ROOT_LINTARO3);
        for (int i = 0; i < PESK_GROUP_ITEMS; ++i) {
            m_hGroups[i] = InsertItem(kGroupNames[i], m_hRoot);
            wcscpy(CreateItemData(m_hGroups[i])->szName, kGroupNames[i]);
        }
        root->nCount = PESK_GROUP_ITEMS;
    }
    Expand(m_hRoot);
    // Comes after the groups are inserted, since the picture depends on whether the root has
    // children.
    SetFolderImage(m_hRoot);
}

bool CPeskTreeCtrl::IsGroup(HTREEITEM item) const
{
    // In a Lintaro2 tree the group handles are all null, so a null item would otherwise match.
    if (!item) return false;
    for (HTREEITEM g : m_hGroups)
        if (g == item) return true;
    return false;
}

PESK_ITEM *CPeskTreeCtrl::CreateItemData(HTREEITEM item)
{
    auto *record = new PESK_ITEM;
    SetItemData(item, LPARAM(record));
    return record;
}

int CPeskTreeCtrl::ImageOf(HTREEITEM item) const
{
    int image = 0, selected = 0;
    GetItemImage(item, image, selected);
    return image;
}

void CPeskTreeCtrl::SetFolderImage(HTREEITEM item)
{
    // Overwriting the warning would lose the mark while the item is still counted, and FreeRecords
    // could then not lower the count.
    if (!item || ImageOf(item) == PI_WARNING) return;
    SetImage(item, GetChildItem(item) ? PI_OPEN : PI_STUB);
}

// Runs while the items still exist, as it needs their pictures and sibling links. Only the records
// go; deleting the items is left to the caller.
void CPeskTreeCtrl::FreeRecords(HTREEITEM item)
{
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) FreeRecords(c);
    // The count is of the marked items: a name read from a card is taken as it stands and
    // never marked, so it must not lower the count either.
    if (ImageOf(item) == PI_WARNING && m_nUnacceptable > 0) --m_nUnacceptable;
    if (PESK_ITEM *r = Record(item)) {
        delete r;
        // Record gives null from here on instead of a dangling pointer.
        SetItemData(item, 0);
    }
}

void CPeskTreeCtrl::FreeItemData(HTREEITEM item)
{
    if (item) FreeRecords(item);
}

int CPeskTreeCtrl::Depth(HTREEITEM item) const
{
    int depth = 0;
    // In Lintaro3 a group has depth 1 and a name below it 2; a null item gives 0 like the root.
    for (HTREEITEM p = item ? GetParentItem(item) : nullptr; p; p = GetParentItem(p)) ++depth;
    return depth;
}

// The item takes over the record. The control keeps its own copy of the text, so a later rename
// has to change both.
HTREEITEM CPeskTreeCtrl::AppendItem(HTREEITEM parent, PESK_ITEM *record, int image)
{
    return InsertItem(record->szName, parent, TVI_LAST, image, image, LPARAM(record));
}

// Copies the item and its subtree with the same record pointers, so both share the records until
// one of them is deleted.
HTREEITEM CPeskTreeCtrl::CopyItem(HTREEITEM from, HTREEITEM parent, HTREEITEM after)
{
    wchar_t text[512] = L"";
    TVINSERTSTRUCTW ins = {};
    ins.hParent = parent;
    ins.hInsertAfter = after;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    TVITEMW get = {};
    get.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    get.hItem = from;
    get.pszText = text;
    get.cchTextMax = 511;
    get.stateMask = TVIS_EXPANDED | TVIS_BOLD | TVIS_CUT | TVIS_EXPANDEDONCE;
    Send(TVM_GETITEMW, 0, LPARAM(&get));
    ins.item.pszText = text;
    ins.item.iImage = get.iImage;
    ins.item.iSelectedImage = get.iSelectedImage;
    ins.item.lParam = get.lParam;
    // The expanded state is left out because the new item has no children yet.
    ins.item.state = get.state & (TVIS_BOLD | TVIS_CUT | TVIS_EXPANDEDONCE);
    ins.item.stateMask = TVIS_BOLD | TVIS_CUT | TVIS_EXPANDEDONCE;
    auto copy = HTREEITEM(Send(TVM_INSERTITEMW, 0, LPARAM(&ins)));
    if (!copy) return nullptr;
    for (HTREEITEM c = GetChildItem(from); c; c = GetNextSiblingItem(c)) CopyItem(c, copy, TVI_LAST);
    // Expanded once its children are there; the expansion notification does not come for this.
    if (get.state & TVIS_EXPANDED) Send(TVM_EXPAND, TVE_EXPAND, LPARAM(copy));
    return copy;
}

// The item is inserted anew and the old one deleted, so handles held to it or its descendants
// become invalid.
void CPeskTreeCtrl::MoveItem(HTREEITEM item, HTREEITEM neighbour, bool up)
{
    if (!item || !neighbour) return;
    const HTREEITEM parent = GetParentItem(item);
    // With B, A, C, moving B down past A inserts after A and gives A, B, C. Moving A up past B
    // finds nothing before B, so it goes first.
    HTREEITEM after = up ? GetPrevSiblingItem(neighbour) : neighbour;
    if (!after) after = TVI_FIRST;
    const HTREEITEM copy = CopyItem(item, parent, after);
    if (!copy) return;
    // The records now belong to the copy.
    DeleteItem(item);
    SelectItem(copy);
}

void CPeskTreeCtrl::AddNodes(HTREEITEM item, PeskNode &node) const
{
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) {
        PeskNode child;
        // An item without a record still gives a node, with an empty name, so the positions of its
        // siblings hold.
        if (const PESK_ITEM *r = Record(c)) child.name = r->szName;
        AddNodes(c, child);
        node.children.push_back(std::move(child));
    }
}

PeskNode CPeskTreeCtrl::Nodes() const
{
    PeskNode root;
    if (m_hRoot) AddNodes(m_hRoot, root);
    return root;
}

bool CPeskTreeCtrl::OnNotify(NMHDR *hdr, LRESULT &result)
{
    if (hdr->hwndFrom != m_hWnd || hdr->code != TVN_ITEMEXPANDEDW) return false;
    auto *nm = reinterpret_cast<NMTREEVIEWW *>(hdr);
    const int image = ImageOf(nm->itemNew.hItem);
    const int next = KaisouFolderImageAfter(image, nm->action);
    if (next != image) SetImage(nm->itemNew.hItem, next);
    result = 0;
    return true;
}

bool CPeskTreeCtrl::OnWindowMessage(UINT msg, WPARAM, LPARAM lp, LRESULT &result)
{
    if (msg != WM_RBUTTONDOWN) return false;
    TVHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const auto item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    // The hit test also names an item when the press is in the indent or to the right of the
    // label; those presses select nothing.
    if (item && (hit.flags & TVHT_ONITEM)) {
        SelectItem(item);
        SetFocus(m_hWnd);
    }
    result = 0;
    return true;
}

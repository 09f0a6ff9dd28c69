// CPeskTreeCtrl: the sorting tree of both editors' main dialogs. Every item carries a PESK_ITEM
// (its item data) with its name and child count; names that are not acceptable for the camera
// carry the warning picture and are counted, since nothing can be saved while any remain.
// Lintaro2's tree is a root with folders four levels deep; Lintaro3's a root with six groups
// and the other-names item, with names one level below them.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_item.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/modeless.h"

enum PeskEditor { PESK_LINTARO2, PESK_LINTARO3 };
enum PeskImage { PI_STUB = 0, PI_OPEN = 1, PI_WARNING = 2 };

constexpr int PESK_GROUP_ITEMS = 7;   // Lintaro3: six groups, then the other-names item
constexpr wchar_t PESK_ROOT_LINTARO2[] = L"写真振り分け情報";
constexpr wchar_t PESK_ROOT_LINTARO3[] = L"RV-9 Draskel";

class CPeskTreeCtrl : public ClassLib::CTreeCtrl, public ClassLib::CSubclass {
public:
    CPeskTreeCtrl() = default;
    ~CPeskTreeCtrl() override;
    // Takes the dialog's tree control; `resources` holds bitmap 400.
    bool Attach(HWND dialog, int id, HINSTANCE resources);

    // The root (and for Lintaro3 the seven group items), each with a new record; the
    // unacceptable count 0; the image list loaded.
    void InitTree(PeskEditor editor);
    PeskEditor Editor() const { return m_editor; }
    HTREEITEM Root() const { return m_hRoot; }
    // Lintaro3: group item 0 to 5, 6 the other-names item.
    HTREEITEM Group(int index) const { return index >= 0 && index < PESK_GROUP_ITEMS ? m_hGroups[index] : nullptr; }
    bool IsGroup(HTREEITEM item) const;
    bool IsOtherNames(HTREEITEM item) const { return item && item == m_hGroups[PESK_GROUP_ITEMS - 1]; }

    PESK_ITEM *CreateItemData(HTREEITEM item);
    PESK_ITEM *Record(HTREEITEM item) const { return item ? reinterpret_cast<PESK_ITEM *>(GetItemData(item)) : nullptr; }
    // Unless the item shows the warning, image 1 when it has children, 0 otherwise.
    void SetFolderImage(HTREEITEM item);
    int ImageOf(HTREEITEM item) const;
    void SetImage(HTREEITEM item, int image) { SetItemImage(item, image, image); }
    // Frees the records of the item's subtree and its own, lowering the unacceptable count for
    // each item among them marked with the warning.
    void FreeItemData(HTREEITEM item);
    // Moves the item past its neighbouring sibling (its previous one when `up`), with its
    // record, text, images, state and subtree, and selects it there.
    void MoveItem(HTREEITEM item, HTREEITEM neighbour, bool up);
    // Ancestors of the item (the root has depth 0).
    int Depth(HTREEITEM item) const;
    // A new last child with the record as its data and the record's name as its text.
    HTREEITEM AppendItem(HTREEITEM parent, PESK_ITEM *record, int image = PI_STUB);
    bool IsExpanded(HTREEITEM item) const { return (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }

    // The names below the root as a plain tree (the record names, as the file writers take them).
    PeskNode Nodes() const;

    int m_nUnacceptable = 0;

    // Notifications the dialog hands on; true when the tree took it.
    bool OnNotify(NMHDR *hdr, LRESULT &result);

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;

private:
    void FreeRecords(HTREEITEM item);
    HTREEITEM CopyItem(HTREEITEM from, HTREEITEM parent, HTREEITEM after);
    void AddNodes(HTREEITEM item, PeskNode &node) const;

    PeskEditor m_editor = PESK_LINTARO2;
    HINSTANCE m_hResources = nullptr;
    HIMAGELIST m_images = nullptr;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hGroups[PESK_GROUP_ITEMS] = {};
};

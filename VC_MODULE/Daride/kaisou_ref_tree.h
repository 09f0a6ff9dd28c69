// The reference trees beside the hierarchy tree: the hierarchies of other constructions, the
// classification, work-type and building masters. The user ticks items (the image carries
// the tick: bit 0 ticked, bit 1 a group item whose tick follows its children) and hands the
// ticked ones, with their structure, to the hierarchy tree through RefTransferList.
#pragma once
#include "VC_MODULE/Daride/kaisou_captions.h"
#include "VC_MODULE/Daride/kaisou_items.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/modeless.h"
#include <map>
#include <string>

enum class RefKind { OtherConstructions, ClassMaster, WorkTypeMaster, BuildingMaster, GeneralBuildingMaster };

// code1, type1 and type2 of the classification and work-type masters for a plan flag.
struct MasterSelector {
    int code1, type1, type2;
};
MasterSelector MasterSelectorFor(int planFlag);

struct RefTreeSettings {
    RefKind kind = RefKind::ClassMaster;
    int planFlag = 0;
    std::wstring database;       // the master database, or the data root for other constructions
    int ownShelf = -1;           // other constructions: the bookshelf not to list
    std::wstring ownDataFolder;  // other constructions: the data folder of the bookshelf being made
    MasterSelector *selector = nullptr;   // shared by the classification and work-type trees
    bool allowDrag = false;      // the hierarchy tool drags single items onto its hierarchy tree
    bool perFloor = false;       // a ticked "（各階毎）" becomes one item per floor when transferred
    bool showProgress = true;    // a code master's load runs under a progress with its text and steps
    bool repairBlank = false;    // other constructions: plan flag 31's captions take a leading blank
};

class CRefTree : public ClassLib::CTreeCtrl, public ClassLib::CSubclass {
public:
    bool Attach(HWND dialog, int id, const RefTreeSettings &settings);
    const RefTreeSettings &Settings() const { return m_set; }

    // Fills the tree (all items); false with an empty tree on failure.
    bool LoadTree();
    // Only the entries whose names (or readings) contain the text, with their paths.
    bool SearchTree(const std::wstring &text);
    bool Loaded() const { return m_loaded; }
    // Choosing the tree loads it again only when it was never loaded, shows a search result,
    // or (work-type master) was loaded for another type2 of the selector: otherwise the user's
    // ticks stay. The classification master is read once a run: after a failed read it stays
    // empty rather than showing the same error at every choice.
    bool NeedsFullLoad() const;
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    bool IsTicked(HTREEITEM item) const { return (ImageOf(item) & 1) != 0; }
    void Toggle(HTREEITEM item);
    // Fills RefTransferList with the ticked items and sends `msg` to the hierarchy tree.
    void TransferChecked(HWND target, UINT msg);
    // The begin-drag notification of the tree (the dialog passes it on).
    void OnBeginDrag(NMTREEVIEWW *nm);
    // The dragged item, its path from the top and its whole subtree, ticks aside.
    void CollectDragged(HTREEITEM item, CKaisouItemTable &table) const;
    // The ticked items with their structure, as the transfer sends them.
    void CollectChecked(CKaisouItemTable &table) const;
    std::wstring GetLevelCaption() const;
    // The floors that a per-floor item stands for.
    void SetFloors(int above, int below) { m_floorsAbove = above, m_floorsBelow = below; }
    int ImageOf(HTREEITEM item) const;

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;

private:
    // The rows of a first-child / next-sibling table with the parent of each row.
    struct HierarchyRows {
        CKaisouItemTable items;
        std::map<int, int> parentOf;
    };
    bool LoadCodeLevels(const std::wstring &filter);
    static bool ReadHierarchyRows(const std::wstring &path, const wchar_t *table, HierarchyRows &rows, bool keepPartial);
    void PlaceHierarchyRows(HierarchyRows &rows, HTREEITEM under, const std::wstring &filter);
    bool LoadMasterTable(const wchar_t *table, const std::wstring &filter);
    bool LoadOtherConstructions();
    void SetCheckUpward(HTREEITEM item, bool tick);
    void SetCheckSubtree(HTREEITEM first, bool tick);
    void Prune(const std::wstring &filter);
    void DropWorkTypesWithoutDetails();
    void EndDrag(bool drop);

    RefTreeSettings m_set;
    bool m_searched = false;   // a search result, not the whole tree, is shown
    int m_loadedType2 = -1;    // the selector's type2 at the last load or search
    HIMAGELIST m_images = nullptr;
    bool m_loaded = false;
    bool m_tried = false;      // a load or search was run at least once
    bool m_dragging = false;
    HTREEITEM m_dragItem = nullptr;
    HIMAGELIST m_dragImages = nullptr;
    int m_floorsAbove = 0, m_floorsBelow = 0;
    HierarchyRows m_master;      // a building master's table, read once
    std::wstring m_masterTable;
};

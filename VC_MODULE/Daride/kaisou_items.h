// The in-memory item list of a hierarchy: rows of "ZEVEZEDARAZ" in ascending id order, found
// by id. A full load fills it, and the reference trees hand their items over in one.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct KAISOU_ITEM {
    int nID = 0;         // 項目ＩＤ
    int nChildID = 0;    // 子ＩＤ
    int nNextID = 0;     // 弟ＩＤ
    std::wstring strName;
    int nPlan = 0;       // 予定
    void *pData = nullptr; // the tree's item once placed; empty after loading
    int nParentID = 0;   // 親ＩＤ, where the reader takes it (the sorting editors' hierarchy reader)
};

class CKaisouItemTable {
public:
    // Appends an entry; its index.
    int Add(int id, const std::wstring &name, int childId, int nextId, int plan, void *data = nullptr);
    // The entry with that id, or none; entries must have been added in ascending id order.
    KAISOU_ITEM *Find(int id);
    // The first entry after `index` that the tree has not placed yet, or none.
    KAISOU_ITEM *FindNextFree(int index);
    void RemoveAll();
    int GetCount() const { return int(m_items.size()); }
    KAISOU_ITEM &operator[](int i) { return m_items[size_t(i)]; }
    const KAISOU_ITEM &operator[](int i) const { return m_items[size_t(i)]; }

private:
    std::vector<KAISOU_ITEM> m_items;
};

// Places the table's entries below `root` depth first along the first-child / next-sibling
// chains from the table's first entry, down to `maxDepth` levels: place(entry, parent, level)
// makes an entry's tree item and returns it (none stops that chain), expand(item) follows the
// placing of an item's children. An entry placed already ends a chain, so a damaged table that
// loops its chains cannot loop here.
template <class Place, class Expand>
void PlaceKaisouItems(CKaisouItemTable &table, void *root, int maxDepth, Place place, Expand expand)
{
    if (table.GetCount() == 0) return;
    table[0].pData = root;
    struct Walker {
        CKaisouItemTable &tab;
        int maxDepth;
        Place &place;
        Expand &expand;
        void Walk(int firstId, void *parent, int level)
        {
            if (level > maxDepth) return;
            for (KAISOU_ITEM *e = tab.Find(firstId); e && !e->pData; e = tab.Find(e->nNextID)) {
                void *item = place(*e, parent, level);
                e->pData = item;
                if (!item) return;
                if (e->nChildID && level < maxDepth) {
                    Walk(e->nChildID, item, level + 1);
                    expand(item);
                }
            }
        }
    } walker{table, maxDepth, place, expand};
    walker.Walk(table[0].nChildID, root, 1);
}

// Plans from 10000 up are shown and handed on as 9999.
inline int ClampPlan(int plan) { return plan >= 10000 ? 9999 : plan; }

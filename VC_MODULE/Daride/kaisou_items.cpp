#include "VC_MODULE/Daride/kaisou_items.h"
#include <algorithm>

int CKaisouItemTable::Add(int id, const std::wstring &name, int childId, int nextId, int plan, void *data)
{
    // Grows by 256 entries at a time, as the table always has.
    if (m_items.size() == m_items.capacity()) m_items.reserve(m_items.capacity() + 256);
    m_items.push_back({id, childId, nextId, name, plan, data});
    return int(m_items.size()) - 1;
}

KAISOU_ITEM *CKaisouItemTable::Find(int id)
{
    if (id == 0) return nullptr;
    auto it = std::lower_bound(m_items.begin(), m_items.end(), id,
                               [](const KAISOU_ITEM &a, int v) { return a.nID < v; });
    return it != m_items.end() && it->nID == id ? &*it : nullptr;
}

KAISOU_ITEM *CKaisouItemTable::FindNextFree(int index)
{
    for (size_t i = size_t(std::max(index + 1, 0)); i < m_items.size(); ++i)
        if (!m_items[i].pData) return &m_items[i];
    return nullptr;
}

void CKaisouItemTable::RemoveAll()
{
    m_items.clear();
}

/*
 * Keeps a fixed set of groups filled with names, by hand, from the pick dialog or from a card
 * file. The nCount of a group's record holds its number of names, and the buttons, the pick limit
 * and the insertion loop all depend on it.
 */
#include "VC_MODULE/Lintaro3/lintaro3_dlg.h"
#include "VC_MODULE/Lintaro3/sortinfo_group.h"

int CLintaro3Dlg::LimitOf(HTREEITEM group) const
{
    return m_tree.IsOtherNames(group) ? sortgroup::kOtherNames : sortgroup::kGroupNames;
}

void CLintaro3Dlg::UpdateButtons()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    bool anyName = false;
    for (int g = 0; g < PESK_GROUP_ITEMS; ++g) anyName = anyName || m_tree.GetChildItem(m_tree.Group(g));
    EnableItem(IDC_PESK_SAVE, anyName && m_tree.m_nUnacceptable == 0);
    // Relies on the button ids from IDC_PESK_ADD to IDC_PESK_DOWN being consecutive. All go off
    // first, and the kind of selected row then decides which come back.
    for (int id = IDC_PESK_ADD; id <= IDC_PESK_DOWN; ++id) EnableItem(id, false);
    if (!item || item == m_tree.Root()) return;
    const PESK_ITEM *record = m_tree.Record(item);
    if (m_tree.IsGroup(item)) {
        const bool room = record && record->nCount != LimitOf(item) && record->nCount != -1;
        EnableItem(IDC_PESK_ADD, room);
        EnableItem(IDC_PESK_PICK, room);
        return;
    }
    EnableItem(IDC_PESK_RENAME, true);
    EnableItem(IDC_PESK_DELETE, true);
    EnableItem(IDC_PESK_UP, m_tree.GetPrevSiblingItem(item) != nullptr);
    EnableItem(IDC_PESK_DOWN, m_tree.GetNextSiblingItem(item) != nullptr);
}

void CLintaro3Dlg::OnSelectionChanged(HTREEITEM item)
{
    if (!item || item == m_tree.Root() || m_tree.IsGroup(item)) return;
    // UpdateButtons reads -1 as no room; a name takes no names below it.
    if (PESK_ITEM *r = m_tree.Record(item)) r->nCount = -1;
}

void CLintaro3Dlg::PickInto(HTREEITEM target)
{
    PESK_ITEM *group = m_tree.Record(target);
    if (!group || !m_tree.IsGroup(target)) return;
    CTremmelDlg dlg(PESK_LINTARO3, m_folders.dataDir, m_hWnd);
    GetWindowRect(m_hWnd, &dlg.m_rcMain);
    // Only the free places are offered: with a limit of 30 and 28 names present, two can be
    // ticked.
    dlg.m_tree.nLimit = LimitOf(target) - group->nCount;
    if (dlg.DoModal() != IDOK) return;
    if (!dlg.bAllAcceptable) Message(IDS_PESK_UNACCEPTABLE_PICKS, IDS_PESK_NOTICE, MB_OK | MB_ICONWARNING);
    // The records now belong to this loop, so each is either inserted into the tree or deleted.
    // The count is read afresh each time, and empty names are dropped.
    for (PESK_ITEM *record : dlg.TakePicked()) {
        if (!record->szName[0] || group->nCount >= LimitOf(target)) {
            delete record;
            continue;
        }
        HTREEITEM item = InsertRecord(target, record);
        m_tree.SetFolderImage(item);
        m_tree.Expand(item);
    }
    m_tree.SetFolderImage(target);
    m_tree.Expand(target);
    UpdateButtons();
}

bool CLintaro3Dlg::HasNames() const
{
    for (int g = 0; g < PESK_GROUP_ITEMS; ++g)
        if (m_tree.GetChildItem(m_tree.Group(g))) return true;
    return false;
}

void CLintaro3Dlg::RemoveNames()
{
    for (int g = 0; g < PESK_GROUP_ITEMS; ++g) {
        RemoveChildren(m_tree.Group(g));
        m_tree.SetFolderImage(m_tree.Group(g));
    }
}

std::vector<uint8_t> CLintaro3Dlg::MakeCardFile() const { return WriteGroupSortFile(m_tree.Nodes()); }

// Parses into a local root first, so a refused file leaves the tree untouched. Names are appended
// after those already in a group; nothing is cleared here.
bool CLintaro3Dlg::TakeCardFile(const std::vector<uint8_t> &bytes)
{
    PeskNode root;
    if (ReadGroupSortFile(bytes.data(), bytes.size(), &root) != SORT_FILE_OK) return false;
    for (int g = 0; g < PESK_GROUP_ITEMS && size_t(g) < root.children.size(); ++g) {
        HTREEITEM group = m_tree.Group(g);
        PESK_ITEM *record = m_tree.Record(group);
        // No limit check is needed, because ReadGroupSortFile refuses a file with too many names
        // in a group.
        for (const PeskNode &name : root.children[size_t(g)].children) {
            auto *r = new PESK_ITEM;
            wcsncpy(r->szName, name.name.c_str(), PESK_NAME_BUFFER - 1);
            HTREEITEM item = m_tree.AppendItem(group, r);
            m_tree.SetFolderImage(item);
            if (record) ++record->nCount;
        }
        if (m_tree.GetChildItem(group)) m_tree.Expand(group);
        m_tree.SetFolderImage(group);
    }
    m_tree.Expand(m_tree.Root());
    // Comes last because it reads the counts raised above.
    UpdateButtons();
    return true;
}

#include "VC_MODULE/Lintaro2/lintaro2_dlg.h"
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"

namespace {
constexpr int kDeepest = sortfixed::kLevels;
constexpr int kFanOut = sortfixed::kFanOut;
} // namespace

void CLintaro2Dlg::UpdateButtons()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    HTREEITEM root = m_tree.Root();
    // Without a selection only the folder commands go off; the save keeps its state.
    if (!item) {
        for (int id = IDC_PESK_ADD; id <= IDC_PESK_DOWN; ++id) EnableItem(id, false);
        return;
    }
    const PESK_ITEM *rootRecord = m_tree.Record(root);
    EnableItem(IDC_PESK_SAVE, rootRecord && m_tree.GetChildItem(root) && m_tree.m_nUnacceptable == 0);
    const PESK_ITEM *record = m_tree.Record(item);
    const bool room = record && record->nCount != kFanOut && record->nCount != -1;
    EnableItem(IDC_PESK_ADD, room);
    EnableItem(IDC_PESK_PICK, room);
    const bool isRoot = item == root;
    EnableItem(IDC_PESK_RENAME, !isRoot);
    EnableItem(IDC_PESK_DELETE, !isRoot);
    EnableItem(IDC_PESK_UP, !isRoot && m_tree.GetPrevSiblingItem(item));
    EnableItem(IDC_PESK_DOWN, !isRoot && m_tree.GetNextSiblingItem(item));
}

void CLintaro2Dlg::OnSelectionChanged(HTREEITEM item)
{
    if (!item || item == m_tree.Root()) return;
    if (m_tree.Depth(item) == kDeepest)
        if (PESK_ITEM *r = m_tree.Record(item)) r->nCount = -1;
}

void CLintaro2Dlg::InsertPicks(HTREEITEM parent, PESK_ITEM *first, int levels)
{
    // A list ends at its first record without a name.
    PESK_ITEM *r = first;
    while (r && r->szName[0]) {
        PESK_ITEM *next = r->pNext;
        PESK_ITEM *children = r->pChild;
        r->pNext = r->pChild = nullptr;
        HTREEITEM item = InsertRecord(parent, r);
        if (levels > 1) InsertPicks(item, children, levels - 1);
        else FreePeskItemList(children);
        m_tree.SetFolderImage(item);
        m_tree.Expand(item);
        r = next;
    }
    FreePeskItemList(r);
}

void CLintaro2Dlg::PickInto(HTREEITEM target)
{
    PESK_ITEM *record = m_tree.Record(target);
    if (!record) return;
    const int depth = m_tree.Depth(target);
    CTremmelDlg dlg(PESK_LINTARO2, m_folders.dataDir, m_hWnd);
    GetWindowRect(m_hWnd, &dlg.m_rcMain);
    dlg.m_tree.nLimit = kFanOut - record->nCount;
    dlg.m_tree.bSpread1 = depth <= 2;
    dlg.m_tree.bSpread2 = depth <= 1;
    dlg.m_tree.bSpread3 = depth == 0;
    if (dlg.DoModal() != IDOK) return;
    if (!dlg.bAllAcceptable) Message(IDS_PESK_UNACCEPTABLE_PICKS, IDS_PESK_NOTICE, MB_OK | MB_ICONWARNING);
    // A pick goes no deeper than the deepest level, nor past nine folders under one.
    PESK_ITEM *picks = dlg.TakePicks();
    int room = kFanOut - record->nCount;
    PESK_ITEM **cut = &picks;
    while (*cut && room-- > 0) cut = &(*cut)->pNext;
    FreePeskItemList(*cut);
    *cut = nullptr;
    InsertPicks(target, picks, kDeepest - depth);
    m_tree.SetFolderImage(target);
    m_tree.Expand(target);
    UpdateButtons();
}

std::vector<uint8_t> CLintaro2Dlg::MakeCardFile() const { return WriteFixedSortFile(m_tree.Nodes()); }

void CLintaro2Dlg::InsertNodes(HTREEITEM parent, const PeskNode &node, int level)
{
    for (const PeskNode &child : node.children) {
        auto *record = new PESK_ITEM;
        wcsncpy(record->szName, child.name.c_str(), PESK_NAME_BUFFER - 1);
        record->nCount = level == kDeepest ? -1 : int(child.children.size());
        HTREEITEM item = m_tree.AppendItem(parent, record);
        InsertNodes(item, child, level + 1);
        if (child.children.size()) m_tree.Expand(item);
        m_tree.SetFolderImage(item);
    }
}

bool CLintaro2Dlg::TakeCardFile(const std::vector<uint8_t> &bytes)
{
    PeskNode root;
    if (ReadFixedSortFile(bytes.data(), bytes.size(), &root) != SORT_FILE_OK) return false;
    InsertNodes(m_tree.Root(), root, 1);
    if (PESK_ITEM *r = m_tree.Record(m_tree.Root())) r->nCount = int(root.children.size());
    m_tree.SetFolderImage(m_tree.Root());
    m_tree.Expand(m_tree.Root());
    UpdateButtons();
    return true;
}

// CLintaro2Dlg: the editor of the older camera generation: folders four levels deep below a
// fixed root, nine under each, read from and written to the card's fixed-size sorting file.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_main_dlg.h"

class CLintaro2Dlg : public CPeskMainDlg {
public:
    explicit CLintaro2Dlg(PeskFolders folders, HWND parent = nullptr)
        : CPeskMainDlg(PESK_LINTARO2, std::move(folders), parent) {}
    void UpdateButtons() override;

protected:
    void OnSelectionChanged(HTREEITEM item) override;
    void PickInto(HTREEITEM target) override;
    bool RefocusAddAfterDelete(HTREEITEM parent) const override { return parent == m_tree.Root(); }
    bool HasNames() const override { return m_tree.GetChildItem(m_tree.Root()) != nullptr; }
    void RemoveNames() override { RemoveChildren(m_tree.Root()); }
    std::vector<uint8_t> MakeCardFile() const override;
    bool TakeCardFile(const std::vector<uint8_t> &bytes) override;

private:
    void InsertPicks(HTREEITEM parent, PESK_ITEM *first, int levels);
    void InsertNodes(HTREEITEM parent, const PeskNode &node, int level);
};

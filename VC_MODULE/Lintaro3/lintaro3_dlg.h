// CLintaro3Dlg: the editor of the newer camera generation: a fixed root with six groups of at
// most 30 names and the other names (at most 24), read from and written to the card's grouped
// sorting file.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_main_dlg.h"

class CLintaro3Dlg : public CPeskMainDlg {
public:
    explicit CLintaro3Dlg(PeskFolders folders, HWND parent = nullptr)
        : CPeskMainDlg(PESK_LINTARO3, std::move(folders), parent) {}
    void UpdateButtons() override;

protected:
    void OnSelectionChanged(HTREEITEM item) override;
    void PickInto(HTREEITEM target) override;
    bool RefocusAddAfterDelete(HTREEITEM parent) const override { return m_tree.IsGroup(parent); }
    bool HasNames() const override;
    void RemoveNames() override;
    std::vector<uint8_t> MakeCardFile() const override;
    bool TakeCardFile(const std::vector<uint8_t> &bytes) override;

private:
    int LimitOf(HTREEITEM group) const;
};

// CCreateAbmDlg "アルバムの設定": the new album's name and its five photo-organising items,
// typed or taken from the bookshelf's hierarchy.
#pragma once
#include "abm_tree.h"
#include "platform/ClassLib/dialog.h"
#include <string>

class CCreateAbmDlg : public ClassLib::CDialog {
public:
    CCreateAbmDlg(HWND parent, HINSTANCE resources);

    int m_nShelf = 0;
    int m_nPlanFlag = 0;
    std::wstring m_strZedirXml;  // the construction file of the bookshelf
    std::wstring m_strDataRoot;  // holds the bookshelf folders
    std::wstring m_strAlbumName;
    std::wstring m_strItem[5];

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR *hdr, LRESULT &result) override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result) override;
    void OnOK() override;

private:
    void ApplyLabels();
    void ReadBoxes();
    void WriteBoxes();
    void OnSet();
    bool Warn(const wchar_t *text, int focusId);

    maltrevi::CKaisouTree m_tree;
    HICON m_hIcon = nullptr;
};

// The labels of items 1 to 5 for a plan flag; null where the template's label stays.
struct AbmItemLabels {
    int planFlag;
    const wchar_t *labels[5];
    bool threeItems; // items 4 and 5 hidden
};
const AbmItemLabels *FindAbmItemLabels(int planFlag);

// CPeskMainDlg: what the main dialogs of both editors share: the sorting tree with its add,
// pick, rename, delete and move commands, and the two card commands that read the camera's
// sorting file from a card and write it back. The editors differ in the tree's shape, the
// buttons' rules, the pick and the file format; CLintaro2Dlg and CLintaro3Dlg give those.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_dialogs.h"
#include "VC_MODULE/Lintaro2/pesk_tree.h"
#include "VC_MODULE/Lintaro2/tremmel_dlg.h"
#include <cstdint>
#include <string>
#include <vector>

// The two folders of the command line.
struct PeskFolders {
    std::wstring profileDir;  // holds "Profile.dat"
    std::wstring dataDir;     // the open bookshelf's data folder, with "ZEVEZEDARAZ.MDB"
};

class CPeskMainDlg : public ClassLib::CDialogImpl<CPeskMainDlg> {
public:
    CPeskMainDlg(PeskEditor editor, PeskFolders folders, HWND parent = nullptr);
    CPeskTreeCtrl m_tree;

    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM);
    void OnAdd();
    void OnPick();
    void OnRename();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnOpenCard();
    void OnSaveCard();
    LRESULT OnTreeSelChanged(NMHDR *);
    LRESULT OnTreeExpanded(NMHDR *);

    static constexpr ClassLib::MsgEntry<CPeskMainDlg> kMessages[] = {
        {WM_PAINT, &CPeskMainDlg::OnPaint},
        {WM_QUERYDRAGICON, &CPeskMainDlg::OnQueryDragIcon},
    };
    static constexpr ClassLib::CmdEntry<CPeskMainDlg> kCommands[] = {
        {IDC_PESK_ADD, BN_CLICKED, &CPeskMainDlg::OnAdd},
        {IDC_PESK_PICK, BN_CLICKED, &CPeskMainDlg::OnPick},
        {IDC_PESK_RENAME, BN_CLICKED, &CPeskMainDlg::OnRename},
        {IDC_PESK_DELETE, BN_CLICKED, &CPeskMainDlg::OnDelete},
        {IDC_PESK_UP, BN_CLICKED, &CPeskMainDlg::OnMoveUp},
        {IDC_PESK_DOWN, BN_CLICKED, &CPeskMainDlg::OnMoveDown},
        {IDC_PESK_OPEN, BN_CLICKED, &CPeskMainDlg::OnOpenCard},
        {IDC_PESK_SAVE, BN_CLICKED, &CPeskMainDlg::OnSaveCard},
    };
    static constexpr ClassLib::NotifyEntry<CPeskMainDlg> kNotifies[] = {
        {IDC_PESK_TREE, TVN_SELCHANGEDW, &CPeskMainDlg::OnTreeSelChanged},
        {IDC_PESK_TREE, TVN_ITEMEXPANDEDW, &CPeskMainDlg::OnTreeExpanded},
    };

    // Brings the buttons up to date with the selection and the tree.
    virtual void UpdateButtons() = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter never closes the editor
    void OnDestroy() override;

    // The editor's rules.
    virtual void OnSelectionChanged(HTREEITEM item) = 0;
    virtual void PickInto(HTREEITEM target) = 0;
    // True when the deleted item's parent is where the add button takes the focus back.
    virtual bool RefocusAddAfterDelete(HTREEITEM parent) const = 0;
    virtual bool HasNames() const = 0;
    virtual void RemoveNames() = 0;
    virtual std::vector<uint8_t> MakeCardFile() const = 0;
    // Fills the emptied tree from a card file; false for a file it does not take.
    virtual bool TakeCardFile(const std::vector<uint8_t> &bytes) = 0;

    int Message(UINT text, UINT caption, UINT flags);
    void SetButtonEnabled(int id, bool on) { EnableItem(id, on); }
    // A new last child of `parent` holding `record`, marked when its name is not acceptable;
    // the parent's count grows by one.
    HTREEITEM InsertRecord(HTREEITEM parent, PESK_ITEM *record);
    void RemoveChildren(HTREEITEM item);

    PeskEditor m_editor;
    PeskFolders m_folders;
    HICON m_hIcon = nullptr;

private:
    // The card drive for opening (the file must be on it) or saving; 0 when none was chosen.
    wchar_t ChooseCardDrive(bool opening);
    void MoveSelected(bool up);
};

// The frame of the code-selection dialogs: one to four lists side by side, a choice in one
// list fills the next, a choice in the last enables "選択（&S）", and confirming takes the
// chosen entries apart into the dialog's code and name texts.
#pragma once
#include "dj_listbox.h"
#include "mydao.h"
#include "platform/ClassLib/dialog.h"
#include <string>

class CSelectDlg : public ClassLib::CDialog {
public:
    static constexpr int kMaxLists = 4;

    CSelectDlg(UINT templateId, const wchar_t *caption, int lists, HWND parent, HINSTANCE resources);

    CMYDAO *m_pDao = nullptr;
    int m_nPlanFlag = 0;
    // Code and name of the entry last chosen in each list, from the left.
    std::wstring m_strCode[kMaxLists];
    std::wstring m_strName[kMaxLists];

    int ListCount() const { return m_nLists; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

    // The rows of the first list, and of list `level` (1..n-1) from the choices left of it.
    virtual void QueryFirst(CodeList &rows) = 0;
    virtual void QueryNext(int level, CodeList &rows) = 0;
    // The final lookup after the last list's entry was taken apart; false keeps the dialog open.
    virtual bool Lookup() { return true; }
    // A choice in a list left of the last one: the cascade to the lists right of it.
    virtual void OnNarrowingChoice(int k);
    // Confirmation with the last list's choice; the default splits it and runs Lookup.
    virtual void Confirm(int index);
    // Empties list k. The default switches redrawing off around ResetContent.
    virtual void EmptyList(int k);
    void AddRows(int k, const CodeList &rows);

    ClassLib::CCtrl m_btnOK;
    CDJListBox m_list[kMaxLists];
    int m_nIndex[kMaxLists];

private:
    const wchar_t *m_caption;
    int m_nLists;
    HWND m_hAnchor;  // the caller's focused control when the dialog was asked for
};

// Lists emptied one entry at a time with redrawing left on.
void EmptyByDeleting(CDJListBox &list);

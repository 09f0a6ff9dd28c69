// Property-sheet wizards: pages over dialog resources, Back/Next/Finish.
//
//   class CPage1 : public ClassLib::CDialogImpl<CPage1, ClassLib::CPropertyPage> {
//       LRESULT OnWizardNext() override { return ok ? 0 : -1; } // 0 next, -1 stay, or a page's template id
//   };
//   ClassLib::CPropertySheet sheet(L"caption"); sheet.AddPage(&p1); sheet.AddPage(&p2);
//   if (sheet.DoModal() == ClassLib::ID_WIZFINISH) ...
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <string>
#include <vector>
#include "platform/ClassLib/dialog.h"

namespace ClassLib {

constexpr INT_PTR ID_WIZFINISH = 0x3025; // DoModal of a wizard that ended with Finish

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, HINSTANCE resources = nullptr);

    CPropertySheet *GetSheet() const { return m_pSheet; }

protected:
    // Default: the sheet's buttons follow the page's place (no Back on the first, Finish on
    // the last) and members go to the controls. FALSE skips the page.
    virtual BOOL OnSetActive();
    // Default: controls to members; FALSE keeps the page (its prompt was shown).
    virtual BOOL OnKillActive();
    // 0: the next (previous) page; -1: stay; a page's template id: go there.
    virtual LRESULT OnWizardNext() { return 0; }
    virtual LRESULT OnWizardBack() { return 0; }
    // TRUE lets the wizard end with Finish.
    virtual BOOL OnWizardFinish() { return TRUE; }
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual void OnReset() {}

    bool OnNotify(NMHDR *hdr, LRESULT &result) override;
    // Pages end with the sheet, never with EndDialog.
    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    CPropertySheet *m_pSheet = nullptr;
};

class CPropertySheet {
public:
    explicit CPropertySheet(const wchar_t *caption, HWND parent = nullptr, bool wizard = true, HINSTANCE resources = nullptr);
    CPropertySheet(const CPropertySheet &) = delete;
    CPropertySheet &operator=(const CPropertySheet &) = delete;
    ~CPropertySheet();

    void AddPage(CPropertyPage *page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage *GetPage(int i) const { return (i >= 0 && i < GetPageCount()) ? m_pages[size_t(i)] : nullptr; }
    int GetPageIndex(const CPropertyPage *page) const; // -1 when it is not a page of this sheet

    // Modal: ID_WIZFINISH (wizard finished), IDOK (property sheet), IDCANCEL, -1 on failure.
    INT_PTR DoModal();
    // Modeless: the sheet window, shown; false on failure. IsDone tells when it has ended.
    bool Create();
    bool IsDone() const;

    int GetActiveIndex() const;
    CPropertyPage *GetActivePage() const { return GetPage(GetActiveIndex()); }
    bool SetActivePage(int index);
    void SetWizardButtons(DWORD flags); // PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH
    void PressButton(int button);       // PSBTN_NEXT, PSBTN_BACK, PSBTN_FINISH, PSBTN_CANCEL

    HWND m_hWnd = nullptr;
    bool m_bWizard;
    std::wstring m_caption;
    HWND m_hWndParent;
    HINSTANCE m_hResources;

private:
    bool Build(PROPSHEETHEADERW &h, std::vector<HPROPSHEETPAGE> &pages, bool modeless);
    static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lp);
    std::vector<CPropertyPage *> m_pages;
};

} // namespace ClassLib

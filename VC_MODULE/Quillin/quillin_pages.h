// The pages of the import wizard and the sheet that holds them.
#pragma once
#include <memory>
#include <vector>
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/wizard.h"
#include "VC_MODULE/Quillin/quillin_state.h"
#include "VC_MODULE/Quillin/resource.h"

// Base of the eight pages. Each keeps a reference to the same QuillinState, so what one page
// writes the next one reads. The state is not owned here and must outlive the pages.
class CQuillinPage : public ClassLib::CPropertyPage {
public:
    CQuillinPage(UINT id, QuillinState &s) : CPropertyPage(id), st(s) {}

protected:
    // Goes through the sheet, so it can be called only for a page that already belongs to one.
    void SetButtons(DWORD flags) { GetSheet()->SetWizardButtons(flags); }
    QuillinState &st;
};

// 137: the delivery root and its kind.
class CDialogA : public ClassLib::CDialogImpl<CDialogA, CQuillinPage> {
public:
    explicit CDialogA(QuillinState &s) : CDialogImpl(IDD_ROOT_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    // EN_CHANGE is sent for text set by code as well as for typing, so a SetDlgItemText on the
    // path box ends up here too.
    void OnChange();
    void OnKillFocus();
    void OnBrowse();
    // The path box has two entries, as a change of its text and the loss of focus are handled
    // apart.
    static constexpr ClassLib::CmdEntry<CDialogA> kCommands[] = {
        {IDC_PATH_EDIT, EN_CHANGE, &CDialogA::OnChange},
        {IDC_PATH_EDIT, EN_KILLFOCUS, &CDialogA::OnKillFocus},
        {IDC_BROWSE, BN_CLICKED, &CDialogA::OnBrowse},
    };
    std::wstring m_strFolder, m_strRoot;
};

// 142: the notice of building-repair data.
class CDialog7 : public ClassLib::CDialogImpl<CDialog7, CQuillinPage> {
public:
    explicit CDialog7(QuillinState &s) : CDialogImpl(IDD_REPAIR_NOTICE_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    // Answers with the resource id of the page to show, not with an index, so a route can pass
    // over the pages that lie between.
    LRESULT OnWizardBack() override { return IDD_ROOT_PAGE; }
};

// 138: the folder tree; Next makes the album records.
class CDialogB : public ClassLib::CDialogImpl<CDialogB, CQuillinPage> {
public:
    explicit CDialogB(QuillinState &s) : CDialogImpl(IDD_TARGET_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override { return IDD_REPAIR_NOTICE_PAGE; }
};

// 130: the listing of basic and construction information.
class CDialog2 : public ClassLib::CDialogImpl<CDialog2, CQuillinPage> {
public:
    explicit CDialog2(QuillinState &s) : CDialogImpl(IDD_CONSTRUCTION_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override { return IDD_PHOTOS_PAGE; }
    LRESULT OnWizardBack() override;
    void FillConstructionList();
    bool m_bColumns = false;
};

// 136: the photo information; Next builds the hierarchy from the classification.
class CDialog3 : public ClassLib::CDialogImpl<CDialog3, CQuillinPage> {
public:
    explicit CDialog3(QuillinState &s) : CDialogImpl(IDD_PHOTOS_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override { return IDD_CONSTRUCTION_PAGE; }
    void OnNameChoice();
    void FillPhotoList();
    static constexpr ClassLib::CmdEntry<CDialog3> kCommands[] = {
        {IDC_MODE_1, BN_CLICKED, &CDialog3::OnNameChoice},
        {IDC_MODE_2, BN_CLICKED, &CDialog3::OnNameChoice},
    };
    bool m_bColumns = false;
};

// 134: the album division.
class CDialog4 : public ClassLib::CDialogImpl<CDialog4, CQuillinPage> {
public:
    // Takes the photo count as it stands when the sheet is built (200 by default), not when the
    // page is shown. CollectAlbums may overwrite the state's m_nPhotoCount later; this copy stays
    // as it was.
    explicit CDialog4(QuillinState &s) : CDialogImpl(IDD_DIVISION_PAGE, s), m_nCount(s.m_nPhotoCount) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override { return IDD_PHOTOS_PAGE; }
    void OnCountKillFocus();
    void OnMode();
    void OnClass();
    bool ReadCount();
    // The five class buttons share OnClass and the two mode buttons share OnMode; the handlers get
    // no argument that tells which button was clicked.
    static constexpr ClassLib::CmdEntry<CDialog4> kCommands[] = {
        {IDC_COUNT_EDIT, EN_KILLFOCUS, &CDialog4::OnCountKillFocus},
        {IDC_MODE_1, BN_CLICKED, &CDialog4::OnMode},
        {IDC_MODE_2, BN_CLICKED, &CDialog4::OnMode},
        {IDC_CLASS_1, BN_CLICKED, &CDialog4::OnClass},
        {1021, BN_CLICKED, &CDialog4::OnClass},
        {1022, BN_CLICKED, &CDialog4::OnClass},
        {1023, BN_CLICKED, &CDialog4::OnClass},
        {IDC_CLASS_5, BN_CLICKED, &CDialog4::OnClass},
    };
    int m_nCount;
    bool m_bShown = false;
};

// 133: import mode and the bookshelf folder.
class CDialog9 : public ClassLib::CDialogImpl<CDialog9, CQuillinPage> {
public:
    explicit CDialog9(QuillinState &s) : CDialogImpl(IDD_FOLDER_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardNext() override;
    // Two routes meet on this page, so Back depends on the kind of root: kind 1 came through the
    // album division, any other through the folder tree. With m_nRootKind 2, building-repair
    // folders, the answer is IDD_TARGET_PAGE.
    LRESULT OnWizardBack() override { return st.m_nRootKind == 1 ? IDD_DIVISION_PAGE : IDD_TARGET_PAGE; }
    void OnMode();
    void OnChange();
    void OnBrowse();
    static constexpr ClassLib::CmdEntry<CDialog9> kCommands[] = {
        {IDC_MODE_1, BN_CLICKED, &CDialog9::OnMode},
        {IDC_MODE_2, BN_CLICKED, &CDialog9::OnMode},
        {IDC_PATH_EDIT, EN_CHANGE, &CDialog9::OnChange},
        {IDC_BROWSE, BN_CLICKED, &CDialog9::OnBrowse},
    };
    bool m_bSyncing = false;
};

// 141: the summary; Finish writes G_INPUTXML.dat.
class CDialog10 : public ClassLib::CDialogImpl<CDialog10, CQuillinPage> {
public:
    explicit CDialog10(QuillinState &s) : CDialogImpl(IDD_SUMMARY_PAGE, s) {}
    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }
    LRESULT OnWizardBack() override { return IDD_FOLDER_PAGE; }
    BOOL OnWizardFinish() override;
    bool m_bColumns = false;
};

// Holds the pages by value, so they are built and destroyed with the sheet, all on the one state
// passed in. The screens program drives the sheet by index and counts on the order of the members
// below: 3, 4 and 5 for the pages of a standard delivery, 6 for the bookshelf folder, 7 for the
// summary. A page put in between shifts these numbers.
class CWizSheet : public ClassLib::CPropertySheet {
public:
    explicit CWizSheet(QuillinState &s);
    CDialogA m_a;
    CDialog7 m_7;
    CDialogB m_b;
    CDialog2 m_2;
    CDialog3 m_3;
    CDialog4 m_4;
    CDialog9 m_9;
    CDialog10 m_10;
};

// The pages of the export wizard and the sheet that orders them by the standard code.
#pragma once
#include <memory>
#include <vector>
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/wizard.h"
#include "shared/tremmel.h"
#include "VC_MODULE/Quillout/quillout_state.h"
#include "VC_MODULE/Quillout/resource.h"

using ClassLib::CPropertyPage;

namespace JETDAO {
class CDaoRecordset;
}
// A column of the current row as text (numbers in decimal); a missing column throws.
std::wstring Field(const JETDAO::CDaoRecordset &rs, const wchar_t *name);

// Base of the pages: the shared state, and the wizard buttons by the page's place.
class CQuillPage : public CPropertyPage {
public:
    CQuillPage(UINT id, QuilloutState &s) : CPropertyPage(id), st(s) {}

protected:
    void SetButtons(DWORD flags) { GetSheet()->SetWizardButtons(flags); }
    QuilloutState &st;
};

// 108: the albums in the selection tree, and the photo-database fill before moving on.
class CDialog0A : public ClassLib::CDialogImpl<CDialog0A, CQuillPage> {
public:
    explicit CDialog0A(QuilloutState &s) : CDialogImpl(108, s) {}
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    INT_PTR OnPhotoMdbCreated(WPARAM, LPARAM);
    static constexpr ClassLib::MsgEntry<CDialog0A> kMessages[] = {{WM_PHOTOMDB_CREATED, &CDialog0A::OnPhotoMdbCreated}};
    bool m_bPhotoDbReady = false;
    bool m_bTreeOk = false;
};

// 129: image file names of the building-repair standards.
class CDialog1 : public ClassLib::CDialogImpl<CDialog1, CQuillPage> {
public:
    explicit CDialog1(QuilloutState &s) : CDialogImpl(129, s) {}
    BOOL OnSetActive() override;
    void OnRenameSerial() { OnChoice(IDC_RENAME_SERIAL); }
    void OnKeepNames() { OnChoice(IDC_KEEP_NAMES); }
    void OnChoice(int clicked);
    static constexpr ClassLib::CmdEntry<CDialog1> kCommands[] = {
    {IDC_RENAME_SERIAL, BN_CLICKED, &CDialog1::OnRenameSerial},
    {IDC_KEEP_NAMES, BN_CLICKED, &CDialog1::OnKeepNames},
};
};

// 130 and 131: the output options.
class CDialog1A : public ClassLib::CDialogImpl<CDialog1A, CQuillPage> {
public:
    explicit CDialog1A(QuilloutState &s) : CDialogImpl(130, s), m_nStartMedia(s.m_nStartMedia) {}
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnKillActive() override { return TRUE; }
    void OnMediaChange();
    void OnJapaneseNames();
    void OnXmlOnly();
    static constexpr ClassLib::CmdEntry<CDialog1A> kCommands[] = {
    {IDC_START_MEDIA_A, EN_CHANGE, &CDialog1A::OnMediaChange},
    {IDC_JNAMES_A, BN_CLICKED, &CDialog1A::OnJapaneseNames},
    {IDC_XML_ONLY_A, BN_CLICKED, &CDialog1A::OnXmlOnly},
};
    int m_nStartMedia;
};

class CDialog1B : public ClassLib::CDialogImpl<CDialog1B, CQuillPage> {
public:
    explicit CDialog1B(QuilloutState &s) : CDialogImpl(131, s), m_nStartMedia(s.m_nStartMedia)
    {
        s.m_bOtherDataAvailable = 0;
    }
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnKillActive() override { return TRUE; }
    void OnMediaChange();
    void OnJapaneseNames();
    void OnXmlOnly();
    void OnBrowser();
    void OnStyleSheet();
    void OnOtherData();
    void OnCooperate();
    void OnCooperatorSel();
    static constexpr ClassLib::CmdEntry<CDialog1B> kCommands[] = {
    {IDC_START_MEDIA_B, EN_CHANGE, &CDialog1B::OnMediaChange},
    {IDC_JNAMES_B, BN_CLICKED, &CDialog1B::OnJapaneseNames},
    {IDC_XML_ONLY_B, BN_CLICKED, &CDialog1B::OnXmlOnly},
    {IDC_BROWSER_B, BN_CLICKED, &CDialog1B::OnBrowser},
    {IDC_STYLESHEET_B, BN_CLICKED, &CDialog1B::OnStyleSheet},
    {IDC_OTHER_DATA_B, BN_CLICKED, &CDialog1B::OnOtherData},
    {IDC_COOPERATE_B, BN_CLICKED, &CDialog1B::OnCooperate},
    {IDC_COOPERATORS_B, CBN_SELCHANGE, &CDialog1B::OnCooperatorSel},
};
    int m_nStartMedia;

private:
    void TakeSheetFormat();
    void EnableSheetItems(bool on);
};

// 134: the delivery check's report.
class CDialog2 : public ClassLib::CDialogImpl<CDialog2, CQuillPage> {
public:
    explicit CDialog2(QuilloutState &s) : CDialogImpl(134, s) {}
    ~CDialog2() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    LRESULT OnCustomDraw(NMHDR *);
    INT_PTR OnSheetCommand(WPARAM, LPARAM);
    static constexpr ClassLib::NotifyEntry<CDialog2> kNotifies[] = {{IDC_REPORT_LIST, NM_CUSTOMDRAW, &CDialog2::OnCustomDraw}};
    // Saves the report without its markers (the save button's work, after the file dialog).
    bool SaveReport(const std::wstring &path) const;

private:
    void DestroySaveButton();
    bool m_bColumns = false;
    HWND m_hSave = nullptr;
};

// 135: the photo information to be written.
class CDialog3 : public ClassLib::CDialogImpl<CDialog3, CQuillPage> {
public:
    explicit CDialog3(QuilloutState &s) : CDialogImpl(135, s) {}
    BOOL OnSetActive() override;

private:
    bool m_bColumns = false, m_bJapanese = false, m_bTail = false;
};

// 136: the output folder and the split size.
class CDialog4 : public ClassLib::CDialogImpl<CDialog4, CQuillPage> {
public:
    explicit CDialog4(QuilloutState &s) : CDialogImpl(136, s), m_strFolder(s.m_strOutputDir), m_nSplit(s.m_nSplitMB) {}
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnKillActive() override;
    void OnFolderChange();
    void OnSplitChange();
    void OnBrowse();
    void OnFocusEdit();
    static constexpr ClassLib::CmdEntry<CDialog4> kCommands[] = {
    {IDC_FOLDER_EDIT, EN_CHANGE, &CDialog4::OnFolderChange}, {IDC_SPLIT_EDIT, EN_CHANGE, &CDialog4::OnSplitChange},
    {IDC_BROWSE, BN_CLICKED, &CDialog4::OnBrowse},           {IDC_FOLDER_EDIT, EN_SETFOCUS, &CDialog4::OnFocusEdit},
    {IDC_SPLIT_EDIT, EN_SETFOCUS, &CDialog4::OnFocusEdit},
};
    ClassLib::CString m_strFolder;
    int m_nSplit;

protected:
    void DoDataExchange(ClassLib::CDataExchange &dx) override;

private:
    bool m_bSyncing = false;
};

// 133: the summary; Finish writes the hand-off file.
class CDialog9 : public ClassLib::CDialogImpl<CDialog9, CQuillPage> {
public:
    explicit CDialog9(QuilloutState &s) : CDialogImpl(133, s) {}
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

private:
    bool m_bColumns = false;
    bool m_bLeftOutRead = true;
};

// The path form check of the output folder page; empty when the path is good, else the message.
std::wstring CheckOutputPathForm(const std::wstring &path);
// The longest photo path the delivery may give a photo of the database; 0 for no photo. The
// serial of the first photo over `limit` in *over (0 when none).
int CheckPhotoPathLengths(const QuilloutState &s, int limit, int *over);
// The lines of the check listing as the report page reads them: without their line ends, a line
// longer than 639 characters given as two or more lines.
std::vector<std::wstring> ReportLines(const std::wstring &text);
// The rows of the summary page, in order (column 0, column 1).
std::vector<std::pair<std::wstring, std::wstring>> SummaryRows(const QuilloutState &s);
// The pictures the filled photo database names as left out, in album and frame order; false
// when the database could not be read (the bridge has said why).
bool ReadLeftOutPhotos(const std::wstring &db, std::vector<LeftOutPhoto> &out);
// Appends [XMLOUT] and sets the [OPTION] keys; false when the file could not be opened.
bool WriteOutputHandOff(const QuilloutState &s);

class CWizSheet : public ClassLib::CPropertySheet {
public:
    explicit CWizSheet(QuilloutState &s);
    std::vector<std::unique_ptr<CQuillPage>> m_pages;
};

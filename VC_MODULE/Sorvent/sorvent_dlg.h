// CSorventDlg: the photo-sorting program's one window. The user picks the card or folder
// holding the camera's photos (read with their sorting information into the list), the folder
// to sort them into and what happens to unsorted photos and to name clashes; the run copies
// every photo into its folder.
#pragma once
#include "VC_MODULE/Sorvent/photo_list.h"
#include "VC_MODULE/Sorvent/resource.h"
#include "VC_MODULE/Sorvent/sort_run.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/dialog.h"
#include "platform/ClassLib/modeless.h"
#include <string>

// A path field that only shows its text: it takes no focus, no keys, no pasting and shows no
// context menu.
class CMyEdit : public ClassLib::CEdit, public ClassLib::CSubclass {
public:
    bool Attach(HWND dialog, int id);

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;
};

// The source: a drive entry (OK), the folder browser (1000) or nothing (2).
class SelectSDPathDialog : public ClassLib::CDialogImpl<SelectSDPathDialog> {
public:
    SelectSDPathDialog(std::wstring profileDir, HWND parent)
        : CDialogImpl(IDD_SELECT_SD_PATH, parent), m_profileDir(std::move(profileDir)) {}
    std::wstring m_strSelected;  // the text of the chosen entry

    void OnSelChange();
    void OnBrowse();
    static constexpr ClassLib::CmdEntry<SelectSDPathDialog> kCommands[] = {
        {IDC_SD_DRIVES, LBN_SELCHANGE, &SelectSDPathDialog::OnSelChange},
        {IDC_BROWSE, BN_CLICKED, &SelectSDPathDialog::OnBrowse},
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_profileDir;
};

// The free space of the destination's volume in megabytes, 0 when it cannot be queried.
double GetFreeSpaceMB(const std::wstring &destination);
// The root the free space is asked of: "\\srv\share\" for "\\srv\share\photos", "D:\" for "D:\...".
std::wstring FreeSpaceRoot(const std::wstring &destination);

class CSorventDlg : public ClassLib::CDialogImpl<CSorventDlg> {
public:
    explicit CSorventDlg(std::wstring profileDir, HWND parent = nullptr);

    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM);
    void OnChooseSource();
    void OnChooseDestination();
    void OnStart();
    static constexpr ClassLib::MsgEntry<CSorventDlg> kMessages[] = {
        {WM_PAINT, &CSorventDlg::OnPaint},
        {WM_QUERYDRAGICON, &CSorventDlg::OnQueryDragIcon},
    };
    static constexpr ClassLib::CmdEntry<CSorventDlg> kCommands[] = {
        {IDC_CHOOSE_SOURCE, BN_CLICKED, &CSorventDlg::OnChooseSource},
        {IDC_CHOOSE_DEST, BN_CLICKED, &CSorventDlg::OnChooseDestination},
        {IDC_START, BN_CLICKED, &CSorventDlg::OnStart},
    };

    // The state the commands leave, for the caller and the tests.
    const std::wstring &SourcePath() const { return m_strSource; }
    const std::wstring &DestinationPath() const { return m_strDestination; }
    const SORT_PHOTO_LIST &Photos() const { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter does not close the program

private:
    int Message(UINT text, UINT caption, UINT icon);
    // The shell's folder browser over the dialog; empty when cancelled. False when the shell's
    // allocator cannot be had (its message shown).
    bool BrowseFolder(const wchar_t *title, bool newFolderButton, const std::wstring &preselect, std::wstring &chosen);
    void ReadSource();
    void FillList();
    void ClearSource();
    void UpdateStart();

    std::wstring m_profileDir;
    std::wstring m_strSource;       // "E:" or a folder path
    std::wstring m_strDestination;
    std::wstring m_strSourceText;   // what the source field shows
    SORT_PHOTO_LIST m_list;
    uint64_t m_totalBytes = 0;
    HICON m_hIcon = nullptr;
    CMyEdit m_sourceField, m_destinationField;
    ClassLib::CListCtrl m_photos;
};

// What the two sorting-information editors share around their main dialogs: the messages of
// their string table, the card drives and the drive-selection dialog, and the folder-name
// dialog with its name rules.
#pragma once
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "VC_MODULE/Lintaro2/pesk_resource.h"
#include "platform/ClassLib/dialog.h"
#include <string>
#include <vector>

// Loads text and caption (string numbers) from the program's string table and shows them in a
// message box owned by `owner` (none: no owner); the button pressed.
int ShowMessageById(HWND owner, UINT text, UINT caption, UINT flags);
std::wstring LoadPeskString(UINT id);


// CSelDriverDlg: the drive that holds (opening) or is to hold (saving) the sorting file.
class CSelDriverDlg : public ClassLib::CDialogImpl<CSelDriverDlg> {
public:
    explicit CSelDriverDlg(HWND parent = nullptr) : CDialogImpl(IDD_SEL_DRIVE, parent) {}
    int bMustHoldFile = 0;
    int nDriveSetting = 0;
    // The letter of the chosen entry after OK.
    wchar_t SelectedDrive() const;

    void OnSelChange();
    static constexpr ClassLib::CmdEntry<CSelDriverDlg> kCommands[] = {
        {IDC_SEL_DRIVES, LBN_SELCHANGE, &CSelDriverDlg::OnSelChange},
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<wchar_t> m_letters;
    int m_nSelected = -1;
};

// CPeskAddDlg: the folder name to add or to rename to. On OK m_strName holds the name as
// typed, normalised, with any blanks at its ends.
class CPeskAddDlg : public ClassLib::CDialogImpl<CPeskAddDlg> {
public:
    CPeskAddDlg() : CDialogImpl(IDD_PESK_ADD) {}
    std::wstring m_strName;

    void OnNameChange();
    void OnNameFocus();
    static constexpr ClassLib::CmdEntry<CPeskAddDlg> kCommands[] = {
        {IDC_PESK_NAME, EN_CHANGE, &CPeskAddDlg::OnNameChange},
        {IDC_PESK_NAME, EN_SETFOCUS, &CPeskAddDlg::OnNameFocus},
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(UINT message);
};

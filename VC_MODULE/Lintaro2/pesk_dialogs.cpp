#include "VC_MODULE/Lintaro2/pesk_dialogs.h"
#include "VC_MODULE/Lintaro2/pesk_names.h"
#include <imm.h>

std::wstring LoadPeskString(UINT id)
{
    wchar_t buf[260] = L"";
    LoadStringW(GetModuleHandleW(nullptr), id, buf, 260);
    return buf;
}

int ShowMessageById(HWND owner, UINT text, UINT caption, UINT flags)
{
    return MessageBoxW(owner, LoadPeskString(text).c_str(), LoadPeskString(caption).c_str(), flags);
}

// The drive-selection dialog.

BOOL CSelDriverDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableItem(IDOK, false);
    m_letters = ListCardDrives(nDriveSetting, bMustHoldFile != 0);
    for (wchar_t c : m_letters) SendItemMessage(IDC_SEL_DRIVES, LB_ADDSTRING, 0, LPARAM(CardDriveEntry(c).c_str()));
    return TRUE;
}

void CSelDriverDlg::OnSelChange()
{
    m_nSelected = int(SendItemMessage(IDC_SEL_DRIVES, LB_GETCURSEL));
    if (m_nSelected >= 0) EnableItem(IDOK, true);
}

void CSelDriverDlg::OnOK()
{
    if (m_nSelected < 0 || size_t(m_nSelected) >= m_letters.size()) return;
    EndDialog(IDOK);
}

wchar_t CSelDriverDlg::SelectedDrive() const
{
    return m_nSelected >= 0 && size_t(m_nSelected) < m_letters.size() ? m_letters[size_t(m_nSelected)] : 0;
}

// The folder-name dialog.

BOOL CPeskAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendItemMessage(IDC_PESK_NAME, EM_LIMITTEXT, PESK_NAME_MAX);
    SetItemText(IDC_PESK_NAME, TrimName(m_strName).c_str());
    m_strName = GetItemText(IDC_PESK_NAME).str();
    EnableItem(IDOK, !m_strName.empty());
    return TRUE;
}

void CPeskAddDlg::OnNameChange()
{
    m_strName = GetItemText(IDC_PESK_NAME).str();
    EnableItem(IDOK, !m_strName.empty());
}

void CPeskAddDlg::OnNameFocus()
{
    // Names are mostly typed in Japanese: the input method comes up in hiragana.
    HWND edit = GetItem(IDC_PESK_NAME);
    if (HIMC imc = ImmGetContext(edit)) {
        ImmSetOpenStatus(imc, FALSE);
        ImmSetOpenStatus(imc, TRUE);
        ImmSetConversionStatus(imc, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, IME_SMODE_AUTOMATIC);
        ImmReleaseContext(edit, imc);
    }
}

void CPeskAddDlg::Refuse(UINT message)
{
    ShowMessageById(nullptr, message, IDS_PESK_ERROR, MB_OK | MB_ICONWARNING);
    SetFocusItem(IDC_PESK_NAME);
}

void CPeskAddDlg::OnOK()
{
    const std::wstring typed = GetItemText(IDC_PESK_NAME).str();
    const std::wstring trimmed = TrimName(typed);
    if (trimmed.empty()) return Refuse(IDS_PESK_BLANK_NAME);
    if (!CheckNameChars(trimmed.c_str())) return Refuse(IDS_PESK_BAD_CHARS);
    m_strName = NormalizeWidth(typed.substr(0, PESK_NAME_BUFFER - 1));
    if (m_strName.size() > size_t(PESK_NAME_MAX)) return Refuse(IDS_PESK_NAME_TOO_LONG);
    EndDialog(IDOK);
}

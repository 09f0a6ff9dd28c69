/*
 * Records which of ten radio buttons was clicked last and answers OK with a message only. Painting
 * falls through to the default handling unless the window is minimized, when the icon is drawn.
 */
#include "test_dlg.h"
#include "resource.h"

CMALTREVIDlg::CMALTREVIDlg(HWND parent, HINSTANCE resources) : CDialogImpl(IDD_MALTREVI_DIALOG, parent, resources) {}

BOOL CMALTREVIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, m_hResources, IDR_MAINFRAME);
    return TRUE;
}

INT_PTR CMALTREVIDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) SetMsgHandled(false);
    return 0;
}

bool CMALTREVIDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id >= IDC_TEST_RADIO0 && id < IDC_TEST_RADIO0 + 10 && code == BN_CLICKED) {
        // The ten identifiers are consecutive, so IDC_TEST_RADIO0 + 3 gives choice 3.
        m_nChoice = int(id - IDC_TEST_RADIO0);
        return true;
    }
    return CDialogImpl::OnCommand(id, code, control);
}

void CMALTREVIDlg::OnOK()
{
    // The choices lead nowhere: the dialog stays until it is cancelled.
    MessageBoxW(m_hWnd, L"this function has bean despend", L"MALTREVI", MB_OK);
}

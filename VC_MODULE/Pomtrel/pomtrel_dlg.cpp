// The window: report shown read-only in a fixed-pitch font, saved on request.
#include "VC_MODULE/Pomtrel/pomtrel_dlg.h"
#include "VC_MODULE/Pomtrel/folders.h"
#include "VC_MODULE/Pomtrel/report.h"
#include "VC_MODULE/Pomtrel/report_save.h"

CPOMTRELDlg::CPOMTRELDlg(const wchar_t *commandLine, HWND parent) : CDialogImpl(IDD_POMTREL_DIALOG, parent)
{
    CollectPomtrelState(m_state, commandLine ? commandLine : GetCommandLineW());
}

CPOMTRELDlg::CPOMTRELDlg(const POMTREL_STATE &state, HWND parent) : CDialogImpl(IDD_POMTREL_DIALOG, parent), m_state(state) {}

BOOL CPOMTRELDlg::OnInitDialog()
{
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, m_hResources, IDR_MAINFRAME);
    if (m_state.report.empty()) m_state.report = BuildEnvironmentReport(m_state);
    SetItemText(IDC_REPORT, m_state.report.c_str());
    // No text shown selected, and the focus away from the report.
    SendItemMessage(IDC_REPORT, EM_SETSEL, WPARAM(-1), 0);
    SetFocusItem(IDOK);
    return FALSE;
}

INT_PTR CPOMTRELDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CPOMTRELDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return INT_PTR(m_hIcon);
}

void CPOMTRELDlg::OnSaveReport()
{
    std::wstring path = AskReportFileName(m_hWnd, m_state.documentsFolder);
    if (!path.empty()) SaveReportWithMessages(m_hWnd, path, m_state.report);
}

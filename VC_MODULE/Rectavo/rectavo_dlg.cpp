// The repair dialog and its about box.
#include "VC_MODULE/Rectavo/rectavo_dlg.h"
#include <vector>

CRectavoDlg::CRectavoDlg(std::wstring dataFolder, HWND parent, RepairMessageSink sink)
    : CDialogImpl(IDD_RECTAVO_DIALOG, parent), m_dataFolder(std::move(dataFolder)), m_sink(std::move(sink))
{
}

BOOL CRectavoDlg::OnInitDialog()
{
    HMENU sys = GetSystemMenu(m_hWnd, FALSE);
    wchar_t about[128] = {};
    if (sys && LoadStringW(m_hResources, IDS_ABOUTBOX, about, 128)) {
        AppendMenuW(sys, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(sys, MF_STRING, IDM_ABOUTBOX, about);
    }
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, m_hResources, IDR_MAINFRAME);
    return TRUE;
}

void CRectavoDlg::OnOK()
{
    HWND owner = m_hWnd;
    RepairMessageSink show = m_sink ? m_sink : [owner](const std::wstring &text) { MessageBoxW(owner, text.c_str(), L"Rectavo", MB_OK); };
    RepairBookshelfDatabases(FindRectavoRoot(m_dataFolder), show);
    EndDialog(IDOK);
}

INT_PTR CRectavoDlg::OnSysCommand(WPARAM wp, LPARAM)
{
    if ((wp & 0xFFF0) != IDM_ABOUTBOX) {
        SetMsgHandled(false);
        return 0;
    }
    CRectavoAboutDlg(m_hWnd).DoModal();
    return 0;
}

INT_PTR CRectavoDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CRectavoDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return INT_PTR(m_hIcon);
}

BOOL CRectavoAboutDlg::OnInitDialog()
{
    // The version shown is the one of the program file itself.
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD dummy = 0, size = GetFileVersionInfoSizeW(self, &dummy);
    std::vector<BYTE> data(size ? size : 1);
    VS_FIXEDFILEINFO *ffi = nullptr;
    UINT len = 0;
    ClassLib::CString text(L"Rectavo Version");
    if (size && GetFileVersionInfoW(self, 0, size, data.data()) && VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&ffi), &len) &&
        len >= sizeof *ffi)
        text.AppendFormat(L" %d.%d.%d.%d", HIWORD(ffi->dwFileVersionMS), LOWORD(ffi->dwFileVersionMS), HIWORD(ffi->dwFileVersionLS),
                          LOWORD(ffi->dwFileVersionLS));
    SetItemText(IDC_ABOUT_VERSION, text);
    return TRUE;
}

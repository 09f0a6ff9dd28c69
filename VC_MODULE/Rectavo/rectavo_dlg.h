// CRectavoDlg: the repair dialog; OK repairs every bookshelf and closes, Cancel just closes.
#pragma once
#include "platform/ClassLib/dialog.h"
#include "VC_MODULE/Rectavo/repair.h"
#include "VC_MODULE/Rectavo/resource.h"

class CRectavoDlg : public ClassLib::CDialogImpl<CRectavoDlg> {
public:
    // dataFolder with a trailing backslash. Without a sink, messages go to message boxes.
    CRectavoDlg(std::wstring dataFolder, HWND parent = nullptr, RepairMessageSink sink = nullptr);

    INT_PTR OnSysCommand(WPARAM, LPARAM);
    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM);

    static constexpr ClassLib::MsgEntry<CRectavoDlg> kMessages[] = {
        {WM_SYSCOMMAND, &CRectavoDlg::OnSysCommand},
        {WM_PAINT, &CRectavoDlg::OnPaint},
        {WM_QUERYDRAGICON, &CRectavoDlg::OnQueryDragIcon},
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_dataFolder;
    RepairMessageSink m_sink;
    HICON m_hIcon = nullptr;
};

// The about box: the program's icon, name and version.
class CRectavoAboutDlg : public ClassLib::CDialogImpl<CRectavoAboutDlg> {
public:
    explicit CRectavoAboutDlg(HWND parent) : CDialogImpl(IDD_ABOUTBOX, parent) {}

protected:
    BOOL OnInitDialog() override;
};

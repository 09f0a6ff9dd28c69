// CPOMTRELDlg: the window of the environment check, with the report and the save button.
#pragma once
#include "platform/ClassLib/dialog.h"
#include "VC_MODULE/Pomtrel/pomtrel_state.h"
#include "VC_MODULE/Pomtrel/resource.h"

class CPOMTRELDlg : public ClassLib::CDialogImpl<CPOMTRELDlg> {
public:
    // Runs the start-up steps for the command line (null: the process's own).
    explicit CPOMTRELDlg(const wchar_t *commandLine = nullptr, HWND parent = nullptr);
    // A window over state collected elsewhere (the report is built at initialisation when empty).
    CPOMTRELDlg(const POMTREL_STATE &state, HWND parent);

    const POMTREL_STATE &State() const { return m_state; }

    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM);
    void OnSaveReport();

    static constexpr ClassLib::MsgEntry<CPOMTRELDlg> kMessages[] = {
        {WM_PAINT, &CPOMTRELDlg::OnPaint},
        {WM_QUERYDRAGICON, &CPOMTRELDlg::OnQueryDragIcon},
    };
    static constexpr ClassLib::CmdEntry<CPOMTRELDlg> kCommands[] = {
        {IDC_SAVE_REPORT, BN_CLICKED, &CPOMTRELDlg::OnSaveReport},
    };

protected:
    BOOL OnInitDialog() override;

private:
    POMTREL_STATE m_state;
    HICON m_hIcon = nullptr;
};

// CMALTREVIDlg: the library's own test dialog with its ten choices.
#pragma once
#include "mydao.h"
#include "platform/ClassLib/dialog.h"

// WM_PAINT and WM_QUERYDRAGICON arrive through the message table, commands and OK through the
// virtual overrides.
class CMALTREVIDlg : public ClassLib::CDialogImpl<CMALTREVIDlg> {
public:
    CMALTREVIDlg(HWND parent, HINSTANCE resources);
    CMYDAO *m_pDao = nullptr;
    // -1 until a radio button is clicked, then 0 to 9.
    int m_nChoice = -1;

    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM) { return INT_PTR(m_hIcon); }
    static constexpr ClassLib::MsgEntry<CMALTREVIDlg> kMessages[] = {{WM_PAINT, &CMALTREVIDlg::OnPaint},
                                                                     {WM_QUERYDRAGICON, &CMALTREVIDlg::OnQueryDragIcon}};

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

private:
    // Null until OnInitDialog sets it.
    HICON m_hIcon = nullptr;
};

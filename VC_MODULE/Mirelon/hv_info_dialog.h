// The notice window: one cached notice at a time as text, paging buttons and a counter, the
// detail-page button, an optional list of all notices' titles below, a settings button with the
// one switch (open by itself for new notices) and the button that shows or hides the list.
// Notices are shown as text only: nothing downloaded is played or scripted.
#pragma once
#include <windows.h>
#include "platform/ClassLib/dialog.h"
#include "VC_MODULE/Mirelon/hv_button.h"
#include "VC_MODULE/Mirelon/hv_info_request.h"

class CHvInfoDialog;

class CHvInfoViewPane : public ClassLib::CDialogImpl<CHvInfoViewPane> {
public:
    CHvInfoViewPane(CHvInfoDialog &owner, CHvInfoRequest &request);
    ~CHvInfoViewPane() override;
    void ShowNotice(int index);

    INT_PTR OnDrawItem(WPARAM, LPARAM);
    INT_PTR OnCtlColorDlg(WPARAM, LPARAM);
    INT_PTR OnCtlColorStatic(WPARAM, LPARAM);
    INT_PTR OnCtlColorEdit(WPARAM, LPARAM);
    void OnSettings();
    void OnAutoOpen();
    static constexpr ClassLib::MsgEntry<CHvInfoViewPane> kMessages[] = {
        {WM_DRAWITEM, &CHvInfoViewPane::OnDrawItem},
        {WM_CTLCOLORDLG, &CHvInfoViewPane::OnCtlColorDlg},
        {WM_CTLCOLORSTATIC, &CHvInfoViewPane::OnCtlColorStatic},
        {WM_CTLCOLORBTN, &CHvInfoViewPane::OnCtlColorStatic},
        {WM_CTLCOLOREDIT, &CHvInfoViewPane::OnCtlColorEdit},
    };
    static constexpr ClassLib::CmdEntry<CHvInfoViewPane> kCommands[] = {
        {1129, BN_CLICKED, &CHvInfoViewPane::OnSettings},
        {32772, ClassLib::kAnyCode, &CHvInfoViewPane::OnAutoOpen},
    };

    bool AutoOpen() const { return m_autoOpen; }
    CHvButton &ToggleButton() { return m_toggle; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override;

private:
    CHvInfoDialog &m_owner;
    CHvInfoRequest &m_request;
    CHvTextureButton m_prev, m_next, m_detail, m_settings;
    CHvButton m_toggle;
    bool m_autoOpen = false;
    HBITMAP m_background = nullptr;
    HBRUSH m_pattern = nullptr, m_white = nullptr;
};

class CHvInfoListPane : public ClassLib::CDialogImpl<CHvInfoListPane> {
public:
    CHvInfoListPane(CHvInfoDialog &owner, CHvInfoRequest &request);
    ~CHvInfoListPane() override;

    INT_PTR OnDrawItem(WPARAM, LPARAM);
    INT_PTR OnMeasureItem(WPARAM, LPARAM);
    INT_PTR OnCtlColorDlg(WPARAM, LPARAM);
    static constexpr ClassLib::MsgEntry<CHvInfoListPane> kMessages[] = {
        {WM_DRAWITEM, &CHvInfoListPane::OnDrawItem},
        {WM_MEASUREITEM, &CHvInfoListPane::OnMeasureItem},
        {WM_CTLCOLORDLG, &CHvInfoListPane::OnCtlColorDlg},
    };

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override;

private:
    CHvInfoDialog &m_owner;
    CHvInfoRequest &m_request;
    HBITMAP m_background = nullptr;
    HBRUSH m_pattern = nullptr;
};

class CHvInfoDialog : public ClassLib::CDialogImpl<CHvInfoDialog> {
public:
    CHvInfoDialog(CHvInfoRequest &request, bool flashUsable, HWND parent);
    ~CHvInfoDialog() override;

    void Select(int index);
    int Index() const { return m_index; }
    bool ListShown() const { return m_listShown; }
    HWND ViewPane() const { return m_view.m_hWnd; }
    HWND ListPane() const { return m_list.m_hWnd; }

    INT_PTR OnCtlColorDlg(WPARAM, LPARAM);
    void OnDetail();
    void OnPrev();
    void OnNext();
    void OnToggleList();
    void OnListSelection();
    static constexpr ClassLib::MsgEntry<CHvInfoDialog> kMessages[] = {
        {WM_CTLCOLORDLG, &CHvInfoDialog::OnCtlColorDlg},
    };
    static constexpr ClassLib::CmdEntry<CHvInfoDialog> kCommands[] = {
        {1061, BN_CLICKED, &CHvInfoDialog::OnDetail},
        {1086, BN_CLICKED, &CHvInfoDialog::OnPrev},
        {1085, BN_CLICKED, &CHvInfoDialog::OnNext},
        {1126, BN_CLICKED, &CHvInfoDialog::OnToggleList},
        {1114, LBN_SELCHANGE, &CHvInfoDialog::OnListSelection},
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

private:
    void Layout(bool first);

    CHvInfoRequest &m_request;
    CHvInfoViewPane m_view;
    CHvInfoListPane m_list;
    int m_index = 0;
    bool m_listShown = true;
    HBITMAP m_background = nullptr;
    HBRUSH m_pattern = nullptr;
};

// Whether notices could be played as movies; never here, so they show as text.
bool IsFlashUsable();

// Loads a string of the library as 8-bit text in the system code page.
std::string HvString(UINT id);
std::wstring HvWideString(UINT id);

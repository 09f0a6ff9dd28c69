// CStrativDlg: the hierarchy information program's window: the new bookshelf's hierarchy
// with check marks on the left, the reference trees on the right, the floor counts of the
// building masters, and OK, which writes the album list and the hierarchy back.
#pragma once
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "VC_MODULE/Strativ/resource.h"
#include "VC_MODULE/Strativ/strativ_state.h"
#include "platform/ClassLib/dialog.h"

// Messages and button clicks arrive through the two tables below, progress calls from the trees
// through IKaisouProgressTarget. The StrativState passed in must outlive the dialog, which keeps
// only a reference.
class CStrativDlg : public ClassLib::CDialogImpl<CStrativDlg>, public IKaisouProgressTarget {
public:
    explicit CStrativDlg(StrativState &state);

    // 0 other constructions, 1 classification, 2 work types, 3 building, 4 general building; a
    // kind the plan flag does not offer becomes 0.
    void ChooseReference(int kind);
    CKaisouTree &Tree() { return m_tree; }
    CRefTree &Reference(int kind) { return m_refs[kind]; }
    static bool PreTranslate(MSG &msg, void *self);
    bool Busy() const { return m_busy; }

    void BeginProgress(const wchar_t *text) override;
    void EndProgress() override;
    void SetProgress(int percent) override;

    INT_PTR OnTimer(WPARAM, LPARAM);
    INT_PTR OnClose(WPARAM, LPARAM);
    INT_PTR OnSetCursor(WPARAM, LPARAM);
    INT_PTR OnDrawItem(WPARAM, LPARAM);
    INT_PTR OnEnterIdle(WPARAM, LPARAM);
    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM) { return INT_PTR(m_icon); }
    void OnRadioOther() { ChooseReference(0); }
    void OnRadioClass() { ChooseReference(1); }
    void OnRadioWork() { ChooseReference(2); }
    void OnRadioBuilding() { ChooseReference(3); }
    void OnRadioGeneral() { ChooseReference(4); }
    void OnCopy();
    void OnSearch();

    // A handler that wants the default treatment as well calls SetMsgHandled(false) before it
    // returns.
    static constexpr ClassLib::MsgEntry<CStrativDlg> kMessages[] = {
        {WM_TIMER, &CStrativDlg::OnTimer},         {WM_CLOSE, &CStrativDlg::OnClose},
        {WM_SETCURSOR, &CStrativDlg::OnSetCursor}, {WM_DRAWITEM, &CStrativDlg::OnDrawItem},
        {WM_ENTERIDLE, &CStrativDlg::OnEnterIdle}, {WM_PAINT, &CStrativDlg::OnPaint},
        {WM_QUERYDRAGICON, &CStrativDlg::OnQueryDragIcon},
    };
    static constexpr ClassLib::CmdEntry<CStrativDlg> kCommands[] = {
        {IDC_RADIO_OTHER, BN_CLICKED, &CStrativDlg::OnRadioOther},
        {IDC_RADIO_CLASS, BN_CLICKED, &CStrativDlg::OnRadioClass},
        {IDC_RADIO_WORK, BN_CLICKED, &CStrativDlg::OnRadioWork},
        {IDC_RADIO_BUILDING, BN_CLICKED, &CStrativDlg::OnRadioBuilding},
        {IDC_RADIO_GENERAL, BN_CLICKED, &CStrativDlg::OnRadioGeneral},
        {IDC_COPY, BN_CLICKED, &CStrativDlg::OnCopy},
        {IDC_SEARCH, BN_CLICKED, &CStrativDlg::OnSearch},
    };

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR *hdr, LRESULT &result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateIdle();
    bool Offered(int kind) const;
    void Tell(const std::wstring &text);

    // Its selector is also handed to the reference trees by address.
    StrativState &m_s;
    CKaisouTree m_tree;
    CRefTree m_refs[5];
    ClassLib::CStatusBar m_status;
    HICON m_icon = nullptr;
    // Index into m_refs of the tree shown, which is the one OnCopy reads.
    int m_kind = 0;
    int m_percent = 0;
    // True between BeginProgress and EndProgress; OnOK and OnCancel do nothing meanwhile.
    bool m_busy = false;
    // False while a load, search or transfer that affects copying runs, so that UpdateIdle does
    // not enable the copy button halfway.
    bool m_copyReady = true;
    // Says that the read was tried, not that it succeeded.
    bool m_classLoaded = false;
    // Enabled states of the kBusyIds controls, in that order, valid only while busy.
    bool m_remembered[6] = {};
};

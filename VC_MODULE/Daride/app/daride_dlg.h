// CKaisouDlg: the hierarchy tool's main window, the hierarchy tree with the reference pane
// beside it, the status bar with its percentage and level caption, and the commands.
#pragma once
#include "VC_MODULE/Daride/app/daride_state.h"
#include "VC_MODULE/Daride/app/resource.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "platform/ClassLib/dialog.h"

// The trees and the status bar are members, so they live exactly as long as the dialog. As the
// progress target it is called back by long-running work on the same thread, and its handlers can
// therefore run in the middle of that work.
class CKaisouDlg : public ClassLib::CDialogImpl<CKaisouDlg>, public IKaisouProgressTarget {
public:
    explicit CKaisouDlg(const DarideState &state);

    // With `tell` false the question is answered silently, without the message box.
    bool IsBookshelfFree(bool tell = true) const;
    void ShowReferencePane(bool wide);
    void ChooseReference(int kind);
    bool Busy() const { return m_busy; }
    CKaisouTree &Tree() { return m_tree; }
    // The kind is used as an array index without a check, so it must be 0 to 4.
    CRefTree &Reference(int kind) { return m_refs[kind]; }
    int ReferenceKind() const { return m_kind; }
    std::wstring PaneText(int pane) const;
    // The message loop's first look at every message: Enter moves to the next control.
    static bool PreTranslate(MSG &msg, void *self);

    // Every call needs its EndProgress, which restores the controls disabled here.
    void BeginProgress(const wchar_t *text) override;
    void EndProgress() override;
    void SetProgress(int percent) override;

    INT_PTR OnTimer(WPARAM, LPARAM);
    INT_PTR OnClose(WPARAM, LPARAM);
    INT_PTR OnSetCursor(WPARAM, LPARAM);
    INT_PTR OnDrawItem(WPARAM, LPARAM);
    INT_PTR OnEnterIdle(WPARAM, LPARAM);
    INT_PTR OnSize(WPARAM, LPARAM);
    void LayoutStatusPanes();
    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM) { return INT_PTR(m_icon); }
    void OnSelect();
    void OnInfo();
    void OnProgressReport();
    void OnRefresh();
    void OnMoveUp();
    void OnMoveDown();
    void OnWiden();
    void OnNarrow();
    void OnRadioOther() { ChooseReference(0); }
    void OnRadioClass() { ChooseReference(1); }
    void OnRadioWork() { ChooseReference(2); }
    void OnRadioBuilding() { ChooseReference(3); }
    void OnRadioGeneral() { ChooseReference(4); }
    void OnCopyReference();
    void OnSearch();

    // A handler listed here can still pass its message on to the default handling by calling
    // SetMsgHandled(false).
    static constexpr ClassLib::MsgEntry<CKaisouDlg> kMessages[] = {
        {WM_TIMER, &CKaisouDlg::OnTimer},           {WM_CLOSE, &CKaisouDlg::OnClose},
        {WM_SETCURSOR, &CKaisouDlg::OnSetCursor},   {WM_DRAWITEM, &CKaisouDlg::OnDrawItem},
        {WM_ENTERIDLE, &CKaisouDlg::OnEnterIdle},   {WM_SIZE, &CKaisouDlg::OnSize},
        {WM_PAINT, &CKaisouDlg::OnPaint},           {WM_QUERYDRAGICON, &CKaisouDlg::OnQueryDragIcon},
    };
    // Serves the buttons only; the tree's menu commands are taken earlier, in OnCommand.
    static constexpr ClassLib::CmdEntry<CKaisouDlg> kCommands[] = {
        {IDC_SELECT, BN_CLICKED, &CKaisouDlg::OnSelect},
        {IDC_INFO, BN_CLICKED, &CKaisouDlg::OnInfo},
        {IDC_PROGRESS, BN_CLICKED, &CKaisouDlg::OnProgressReport},
        {IDC_REFRESH, BN_CLICKED, &CKaisouDlg::OnRefresh},
        {IDC_MOVE_UP, BN_CLICKED, &CKaisouDlg::OnMoveUp},
        {IDC_MOVE_DOWN, BN_CLICKED, &CKaisouDlg::OnMoveDown},
        {IDC_WIDEN, BN_CLICKED, &CKaisouDlg::OnWiden},
        {IDC_NARROW, BN_CLICKED, &CKaisouDlg::OnNarrow},
        {IDC_RADIO_OTHER, BN_CLICKED, &CKaisouDlg::OnRadioOther},
        {IDC_RADIO_CLASS, BN_CLICKED, &CKaisouDlg::OnRadioClass},
        {IDC_RADIO_WORK, BN_CLICKED, &CKaisouDlg::OnRadioWork},
        {IDC_RADIO_BUILDING, BN_CLICKED, &CKaisouDlg::OnRadioBuilding},
        {IDC_RADIO_GENERAL, BN_CLICKED, &CKaisouDlg::OnRadioGeneral},
        {IDC_COPY_REF, BN_CLICKED, &CKaisouDlg::OnCopyReference},
        {IDC_SEARCH, BN_CLICKED, &CKaisouDlg::OnSearch},
    };

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR *hdr, LRESULT &result) override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void End(bool ok);
    void UpdateCaptionPane();
    void UpdateMoveButtons();
    HWND FocusedTree() const;

    // A reference, not a copy: the caller's state has to stay alive until the dialog is gone.
    const DarideState &m_s;
    CKaisouTree m_tree;
    CRefTree m_refs[5];
    // All five reference trees get a pointer to this one object, so it must not be moved or
    // replaced while they are attached.
    MasterSelector m_selector;
    ClassLib::CStatusBar m_status;
    // Kept while the pane is narrow, so widening returns to the same tree.
    int m_kind = 0;
    int m_percent = 0;
    bool m_busy = false;
    // False during a transfer and while the work types load; the copy button must not be enabled
    // then.
    bool m_notCopying = true;
    bool m_copied = false;
    // Holds one entry for each control in kBusyIds, which has ten; more than sixteen would run
    // past the end.
    bool m_remembered[16] = {};
    RECT m_full = {};
    // Zero until ShowReferencePane has measured the window, and also used as the sign that this
    // has happened.
    int m_narrowWidth = 0;
    HICON m_icon = nullptr;
};

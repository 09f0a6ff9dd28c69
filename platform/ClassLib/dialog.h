// Dialogs over dialog resources. A CDialog holds its window handle and offers OnInitDialog,
// OnCommand, OnNotify and typed helpers for its controls; CDialogImpl<T> adds the handler
// tables of the derived class, walked by the one dialog procedure:
//
//   class CMyDlg : public ClassLib::CDialogImpl<CMyDlg> {
//   public:
//       CMyDlg() : CDialogImpl(IDD_MY) {}
//       INT_PTR OnPaint(WPARAM, LPARAM);
//       void OnSave();
//       static constexpr ClassLib::MsgEntry<CMyDlg> kMessages[] = {{WM_PAINT, &CMyDlg::OnPaint}};
//       static constexpr ClassLib::CmdEntry<CMyDlg> kCommands[] = {{1000, BN_CLICKED, &CMyDlg::OnSave}};
//   };
//
// Every table is optional. A message handler returns the message's result, or calls
// SetMsgHandled(false) to leave the message to the default processing (WM_SYSCOMMAND, a
// WM_PAINT it does not draw); a command handler handles the command completely; a notify
// handler returns the notification's result.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <climits>
#include <string>
#include "platform/ClassLib/cstring.h"

namespace ClassLib {

class CDialog;

// The state of one data exchange run (UpdateData).
struct CDataExchange {
    CDialog *dlg = nullptr;
    bool save = false;   // true: controls to members, with validation
    bool failed = false; // a validation failed; its prompt was shown and its control has the focus
};

// Text of a control. On save, a text longer than maxChars (0: no limit) fails with a prompt.
void DdxText(CDataExchange &dx, int id, CString &value, int maxChars = 0);
void DdxText(CDataExchange &dx, int id, std::wstring &value, int maxChars = 0);
// A whole number; on save, text that is no integer, or one outside [lo, hi], fails with the
// range prompt "<lo>から<hi>までの整数を入力してください。".
void DdxInt(CDataExchange &dx, int id, int &value, int lo = INT_MIN, int hi = INT_MAX);
// The check state of a check box or radio button: 0, 1 (checked) or 2 (indeterminate).
void DdxCheck(CDataExchange &dx, int id, int &value);

constexpr UINT kAnyCode = 0xFFFFFFFFu;

template <class T> struct MsgEntry {
    UINT message;
    INT_PTR (T::*handler)(WPARAM, LPARAM);
};
template <class T> struct CmdEntry {
    UINT id;
    UINT code; // notification code of WM_COMMAND (BN_CLICKED, EN_CHANGE, ...), or kAnyCode
    void (T::*handler)();
};
template <class T> struct NotifyEntry {
    UINT idFrom;
    UINT code; // NM_CLICK, TVN_SELCHANGEDW, ... or kAnyCode
    LRESULT (T::*handler)(NMHDR *);
};

class CDialog {
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr, HINSTANCE resources = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog &) = delete;
    CDialog &operator=(const CDialog &) = delete;

    // Runs the dialog modally; the value given to EndDialog, -1 when it cannot be made.
    INT_PTR DoModal();
    // Makes the dialog modeless (hidden until shown, unless its template is visible); false on failure.
    bool Create();
    void DestroyWindow();
    // Modal: ends DoModal with the result. Modeless: keeps the result and destroys the window.
    void EndDialog(INT_PTR result);
    INT_PTR GetResult() const { return m_result; }

    // Typed helpers for the controls.
    HWND GetItem(int id) const { return GetDlgItem(m_hWnd, id); }
    LRESULT SendItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    CString GetItemText(int id) const;
    void SetItemText(int id, const wchar_t *text);
    int GetItemInt(int id, bool *ok = nullptr) const;
    void SetItemInt(int id, int value);
    int GetCheck(int id) const;
    void SetCheck(int id, int state);
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    void SetFocusItem(int id);

    // Inside a table's message handler: false leaves the message to the default processing.
    void SetMsgHandled(bool handled) { m_msgHandled = handled; }

    // Runs DoDataExchange: true controls to members, false members to controls. False when a
    // validation failed.
    bool UpdateData(bool save = true);

    HWND m_hWnd = nullptr;
    UINT m_nIDTemplate;
    HWND m_hWndParent;
    HINSTANCE m_hResources; // the module holding the template

protected:
    virtual void DoDataExchange(CDataExchange &) {}
    // Default: members to controls; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    // Default: IDOK runs OnOK, IDCANCEL runs OnCancel. True when handled.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    virtual bool OnNotify(NMHDR *hdr, LRESULT &result);
    // Any other message, first; true when handled (result is the message's result).
    virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result);
    virtual void OnOK();     // data exchange, then EndDialog(IDOK) when it succeeded
    virtual void OnCancel(); // EndDialog(IDCANCEL)
    virtual void OnDestroy() {}

    // The one dialog procedure of every dialog of the class library.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // The same for a window whose object is known (a property page learns it from its page record).
    static INT_PTR Dispatch(CDialog *self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    bool m_msgHandled = true;

private:
    bool m_modal = false;
    INT_PTR m_result = 0;
};

// The dialog (or property page, with Base = CPropertyPage) with the tables of T: kMessages,
// kCommands, kNotifies, each optional. A table entry wins over the base's own handling.
template <class T, class Base = CDialog> class CDialogImpl : public Base {
public:
    using Base::Base;

protected:
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result) override
    {
        if constexpr (requires { T::kMessages; }) {
            for (const MsgEntry<T> &e : T::kMessages)
                if (e.message == msg) {
                    this->m_msgHandled = true;
                    result = (static_cast<T *>(this)->*e.handler)(wp, lp);
                    if (this->m_msgHandled) return true;
                    break;
                }
        }
        return Base::OnMessage(msg, wp, lp, result);
    }
    bool OnCommand(UINT id, UINT code, HWND control) override
    {
        if constexpr (requires { T::kCommands; }) {
            for (const CmdEntry<T> &e : T::kCommands)
                if (e.id == id && (e.code == kAnyCode || e.code == code)) {
                    (static_cast<T *>(this)->*e.handler)();
                    return true;
                }
        }
        return Base::OnCommand(id, code, control);
    }
    bool OnNotify(NMHDR *hdr, LRESULT &result) override
    {
        if constexpr (requires { T::kNotifies; }) {
            for (const NotifyEntry<T> &e : T::kNotifies)
                if (e.idFrom == hdr->idFrom && (e.code == kAnyCode || e.code == hdr->code)) {
                    result = (static_cast<T *>(this)->*e.handler)(hdr);
                    return true;
                }
        }
        return Base::OnNotify(hdr, result);
    }
};

// The program's icon on a dialog: large and small (resource id), for the title bar and taskbar.
HICON SetDialogIcons(HWND hwnd, HINSTANCE inst, UINT iconId);
// WM_PAINT of a minimised dialog: draws the icon centred. False (nothing done) when not minimised.
bool PaintIconWhenMinimized(HWND hwnd, HICON icon);

} // namespace ClassLib

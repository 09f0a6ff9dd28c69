// Thin wrappers of the common controls the dialog programs use. Each holds the control's
// window handle (Attach to a dialog's control, or Create a new one) and turns the control's
// messages into typed calls; nothing is kept besides the handle.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/ClassLib/cstring.h"

namespace ClassLib {

// Sends each call to m_hWnd through CCtrl::Send, which waits for the control's answer and passes
// it back for a cast. The derived structs add no data and no destructor, so a copy refers to the
// same control and the window outlives its wrapper. Attach, or Create for a status bar, has to
// come before the other calls. List boxes and combo boxes report errors as -1, while tree calls
// give null, zero or false. Calls that set or insert text send a null pointer as empty text.
struct CCtrl {
    HWND m_hWnd = nullptr;
    void Attach(HWND hwnd) { m_hWnd = hwnd; }
    void Attach(HWND dialog, int id) { m_hWnd = GetDlgItem(dialog, id); }
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return SendMessageW(m_hWnd, msg, wp, lp); }
    CString GetWindowText() const;
    void SetWindowText(const wchar_t *text) { ::SetWindowTextW(m_hWnd, text ? text : L""); }
};

struct CEdit : CCtrl {
    // Positions count characters from 0 and end is exclusive. SetSel(0, -1) selects the whole
    // text, and a start of -1 removes the selection.
    void SetSel(int start, int end) { Send(EM_SETSEL, WPARAM(start), LPARAM(end)); }
    // Limits what the user can type or paste; text set by SetWindowText may be longer.
    void LimitText(int chars) { Send(EM_LIMITTEXT, WPARAM(chars)); }
    // TRUE lets the user undo the change. With nothing selected, the text goes in at the caret.
    void ReplaceSel(const wchar_t *text) { Send(EM_REPLACESEL, TRUE, LPARAM(text ? text : L"")); }
};

struct CTreeCtrl : CCtrl {
    // A new item under parent (TVI_ROOT) after insertAfter (TVI_LAST); null on failure.
    HTREEITEM InsertItem(const wchar_t *text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST,
                         int image = 0, int selectedImage = 0, LPARAM data = 0);
    bool DeleteItem(HTREEITEM item) { return Send(TVM_DELETEITEM, 0, LPARAM(item)) != 0; }
    // TVI_ROOT in place of an item stands for the whole tree, so one message removes everything.
    bool DeleteAllItems() { return Send(TVM_DELETEITEM, 0, LPARAM(TVI_ROOT)) != 0; }
    HTREEITEM GetRootItem() const { return GetNext(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNext(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNext(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNext(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNext(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNext(nullptr, TVGN_CARET); }
    // The navigation calls above all come through here, with code naming the relation. Null ends a
    // walk: GetChildItem followed by GetNextSiblingItem until null visits the children of an item.
    // The root and caret codes need no starting item, hence their nullptr.
    HTREEITEM GetNext(HTREEITEM item, UINT code) const { return HTREEITEM(Send(TVM_GETNEXTITEM, code, LPARAM(item))); }
    // A null item clears the selection.
    bool SelectItem(HTREEITEM item) { return Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(item)) != 0; }
    bool Expand(HTREEITEM item, UINT code = TVE_EXPAND) { return Send(TVM_EXPAND, code, LPARAM(item)) != 0; }
    CString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const wchar_t *text);
    LPARAM GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data);
    bool GetItemImage(HTREEITEM item, int &image, int &selectedImage) const;
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    UINT GetItemState(HTREEITEM item, UINT mask) const { return UINT(Send(TVM_GETITEMSTATE, WPARAM(item), LPARAM(mask))); }
    int GetCount() const { return int(Send(TVM_GETCOUNT)); }
    // Returns the list used before. The tree does not destroy its image list, so the caller still
    // owns both.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind = TVSIL_NORMAL) { return HIMAGELIST(Send(TVM_SETIMAGELIST, WPARAM(kind), LPARAM(list))); }
};

struct CListCtrl : CCtrl {
    int InsertColumn(int col, const wchar_t *heading, int width, int format = LVCFMT_LEFT);
    // A new row at index (clamped to the end); its index, -1 on failure.
    int InsertItem(int index, const wchar_t *text, LPARAM data = 0);
    bool SetItemText(int index, int sub, const wchar_t *text);
    CString GetItemText(int index, int sub) const;
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    int GetItemCount() const { return int(Send(LVM_GETITEMCOUNT)); }
    bool DeleteItem(int index) { return Send(LVM_DELETEITEM, WPARAM(index)) != 0; }
    bool DeleteAllItems() { return Send(LVM_DELETEALLITEMS) != 0; }
    // The search starts after start, so -1 includes row 0. Passing each result back in visits all
    // matching rows until -1 is returned.
    int GetNextItem(int start, UINT flags) const { return int(Send(LVM_GETNEXTITEM, WPARAM(start), MAKELPARAM(flags, 0))); }
    int GetSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); } // the first selected row, -1 none
    bool SetItemState(int index, UINT state, UINT mask);
    // The zero mask makes style replace the whole extended style: flags not named in it are
    // switched off.
    DWORD SetExtendedStyle(DWORD style) { return DWORD(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(style))); }
};

struct CListBox : CCtrl {
    // Returns the new entry's index, which in a sorted list box need not be the last one.
    int AddString(const wchar_t *text) { return int(Send(LB_ADDSTRING, 0, LPARAM(text ? text : L""))); }
    // Unlike AddString this does not sort, and an index of -1 appends at the end.
    int InsertString(int index, const wchar_t *text) { return int(Send(LB_INSERTSTRING, WPARAM(index), LPARAM(text ? text : L""))); }
    int DeleteString(int index) { return int(Send(LB_DELETESTRING, WPARAM(index))); }
    void ResetContent() { Send(LB_RESETCONTENT); }
    int GetCount() const { return int(Send(LB_GETCOUNT)); }
    CString GetText(int index) const;
    int GetCurSel() const { return int(Send(LB_GETCURSEL)); }
    // An index of -1 clears the selection and then returns -1 as well, so that result is no error
    // there.
    int SetCurSel(int index) { return int(Send(LB_SETCURSEL, WPARAM(index))); }
    // A stored value of -1 cannot be told from the error result.
    LPARAM GetItemData(int index) const { return LPARAM(Send(LB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, LPARAM data) { return int(Send(LB_SETITEMDATA, WPARAM(index), data)); }
    // The search begins after start and wraps round to the top, so -1 covers the list from its
    // first entry. The whole text must match, but case is ignored.
    int FindStringExact(const wchar_t *text, int start = -1) const { return int(Send(LB_FINDSTRINGEXACT, WPARAM(start), LPARAM(text))); }
};

struct CComboBox : CCtrl {
    int AddString(const wchar_t *text) { return int(Send(CB_ADDSTRING, 0, LPARAM(text ? text : L""))); }
    int InsertString(int index, const wchar_t *text) { return int(Send(CB_INSERTSTRING, WPARAM(index), LPARAM(text ? text : L""))); }
    int DeleteString(int index) { return int(Send(CB_DELETESTRING, WPARAM(index))); }
    void ResetContent() { Send(CB_RESETCONTENT); }
    int GetCount() const { return int(Send(CB_GETCOUNT)); }
    CString GetLBText(int index) const;
    // Gives -1 when no entry is selected, as when the user has typed a text of their own.
    int GetCurSel() const { return int(Send(CB_GETCURSEL)); }
    // The parent gets no CBN_SELCHANGE for a selection made this way, so code that depends on the
    // choice must be run by the caller.
    int SetCurSel(int index) { return int(Send(CB_SETCURSEL, WPARAM(index))); }
    LPARAM GetItemData(int index) const { return LPARAM(Send(CB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, LPARAM data) { return int(Send(CB_SETITEMDATA, WPARAM(index), data)); }
    int FindStringExact(const wchar_t *text, int start = -1) const { return int(Send(CB_FINDSTRINGEXACT, WPARAM(start), LPARAM(text))); }
    void LimitText(int chars) { Send(CB_LIMITTEXT, WPARAM(chars)); }
};

struct CStatusBar : CCtrl {
    // A status bar along the bottom of parent; false on failure.
    bool Create(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP);
    // Right edges of the panes in client pixels, -1 for "to the end".
    bool SetParts(int count, const int *rightEdges) { return Send(SB_SETPARTS, WPARAM(count), LPARAM(rightEdges)) != 0; }
    // Pane and drawing type share one parameter, the pane in the low byte: pane 1 with
    // SBT_NOBORDERS (0x0100) sends 0x0101.
    bool SetText(int pane, const wchar_t *text, UINT type = 0) { return Send(SB_SETTEXTW, WPARAM(pane | type), LPARAM(text ? text : L"")) != 0; }
    CString GetText(int pane) const;
    // Follows the parent's new size (call from the parent's WM_SIZE).
    void Reposition() { Send(WM_SIZE); }
};

struct CProgressCtrl : CCtrl {
    // The 32-bit form of the message is used because the older PBM_SETRANGE packs both limits into
    // 16 bits each and could not hold a maximum of 100000.
    void SetRange(int lo, int hi) { Send(PBM_SETRANGE32, WPARAM(lo), LPARAM(hi)); }
    // Returns the previous position. A pos outside the range is moved to the nearest limit.
    int SetPos(int pos) { return int(Send(PBM_SETPOS, WPARAM(pos))); }
    int GetPos() const { return int(Send(PBM_GETPOS)); }
    void SetStep(int step) { Send(PBM_SETSTEP, WPARAM(step)); }
    // Moves by the step of SetStep, or by 10 if none was set, and returns the previous position.
    int StepIt() { return int(Send(PBM_STEPIT)); }
    // The first parameter picks the limit that is returned: TRUE the low one, FALSE the high one.
    int GetRangeLow() const { return int(Send(PBM_GETRANGE, TRUE, 0)); }
    int GetRangeHigh() const { return int(Send(PBM_GETRANGE, FALSE, 0)); }
};

} // namespace ClassLib

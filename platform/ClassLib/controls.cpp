// The control wrappers' calls that need a record or a buffer.
#include "platform/ClassLib/controls.h"
#include <vector>

namespace ClassLib {

// Packs calls into the records and buffers that the control messages expect. Setters fill a zeroed
// record, name the fields that count in its mask where the message uses one, and send a null text
// as an empty one. Text getters either ask for the length and allocate one character more for the
// terminator, or, for tree and list view items, retry with 260, 1040, 4160 and 16640 characters
// until the text fits. Records and buffers can be locals because the send returns only after the
// control has handled the message.
CString CCtrl::GetWindowText() const
{
    int n = GetWindowTextLengthW(m_hWnd);
    std::wstring s(size_t(n) + 1, L'\0');
    n = ::GetWindowTextW(m_hWnd, s.data(), n + 1);
    s.resize(size_t(n > 0 ? n : 0));
    return CString(std::move(s));
}

HTREEITEM CTreeCtrl::InsertItem(const wchar_t *text, HTREEITEM parent, HTREEITEM insertAfter, int image, int selectedImage, LPARAM data)
{
    TVINSERTSTRUCTW is{};
    is.hParent = parent;
    is.hInsertAfter = insertAfter;
    // Only fields named in the mask are read, so a field added to this record also needs its flag
    // here.
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    is.item.pszText = const_cast<wchar_t *>(text ? text : L"");
    is.item.iImage = image;
    is.item.iSelectedImage = selectedImage;
    is.item.lParam = data;
    return HTREEITEM(Send(TVM_INSERTITEMW, 0, LPARAM(&is)));
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Item texts of these trees are short; grow the buffer when one fills it.
    for (size_t size = 260; size <= 65536; size *= 4) {
        // Each try needs a fresh record, because the control may point pszText at its own text
        // instead of filling buf. The result is therefore read through tv.pszText.
        std::vector<wchar_t> buf(size, L'\0');
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buf.data();
        tv.cchTextMax = int(size);
        if (!Send(TVM_GETITEMW, 0, LPARAM(&tv))) return CString();
        size_t len = wcsnlen(tv.pszText, size);
        // A text that fills the buffer may have been cut: at size 260 a length of 258 is accepted,
        // and 259 leads to a retry with 1040.
        if (len + 1 < size) return CString(tv.pszText, len);
    }
    return CString();
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const wchar_t *text)
{
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = const_cast<wchar_t *>(text ? text : L"");
    return Send(TVM_SETITEMW, 0, LPARAM(&tv)) != 0;
}

// A result of 0 means either that the read failed or that the item's data is 0.
LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    return Send(TVM_GETITEMW, 0, LPARAM(&tv)) ? tv.lParam : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data)
{
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = data;
    return Send(TVM_SETITEMW, 0, LPARAM(&tv)) != 0;
}

// On failure both outputs keep the values the caller gave them.
bool CTreeCtrl::GetItemImage(HTREEITEM item, int &image, int &selectedImage) const
{
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    if (!Send(TVM_GETITEMW, 0, LPARAM(&tv))) return false;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return true;
}

bool CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    return Send(TVM_SETITEMW, 0, LPARAM(&tv)) != 0;
}

int CListCtrl::InsertColumn(int col, const wchar_t *heading, int width, int format)
{
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<wchar_t *>(heading ? heading : L"");
    // Ties the column to the sub-item of the same number, which is the sub that SetItemText and
    // GetItemText take.
    c.iSubItem = col;
    return int(Send(LVM_INSERTCOLUMNW, WPARAM(col), LPARAM(&c)));
}

// Sets the text of the first column only; the others follow through SetItemText. Use the returned
// index for that, since a sorting list may place the row elsewhere than asked.
int CListCtrl::InsertItem(int index, const wchar_t *text, LPARAM data)
{
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = index;
    it.pszText = const_cast<wchar_t *>(text ? text : L"");
    it.lParam = data;
    return int(Send(LVM_INSERTITEMW, 0, LPARAM(&it)));
}

// The row travels in the message's WPARAM and no mask is consulted, so iItem and mask stay zero.
bool CListCtrl::SetItemText(int index, int sub, const wchar_t *text)
{
    LVITEMW it{};
    it.iSubItem = sub;
    it.pszText = const_cast<wchar_t *>(text ? text : L"");
    return Send(LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&it)) != 0;
}

CString CListCtrl::GetItemText(int index, int sub) const
{
    for (size_t size = 260; size <= 65536; size *= 4) {
        std::vector<wchar_t> buf(size, L'\0');
        LVITEMW it{};
        it.iSubItem = sub;
        it.pszText = buf.data();
        it.cchTextMax = int(size);
        int n = int(Send(LVM_GETITEMTEXTW, WPARAM(index), LPARAM(&it)));
        // The message returns the number of characters copied, so a cut text shows as 259 at size
        // 260 and is read again.
        if (n + 1 < int(size)) return CString(it.pszText, size_t(n > 0 ? n : 0));
    }
    return CString();
}

LPARAM CListCtrl::GetItemData(int index) const
{
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = index;
    return Send(LVM_GETITEMW, 0, LPARAM(&it)) ? it.lParam : 0;
}

bool CListCtrl::SetItemData(int index, LPARAM data)
{
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = index;
    it.lParam = data;
    return Send(LVM_SETITEMW, 0, LPARAM(&it)) != 0;
}

// Bits outside mask keep their state. An index of -1 applies the change to all rows.
bool CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW it{};
    it.stateMask = mask;
    it.state = state;
    return Send(LVM_SETITEMSTATE, WPARAM(index), LPARAM(&it)) != 0;
}

CString CListBox::GetText(int index) const
{
    int n = int(Send(LB_GETTEXTLEN, WPARAM(index)));
    // A bad index gives LB_ERR, which is -1, and must be caught before n is turned into an
    // unsigned size.
    if (n < 0) return CString();
    std::wstring s(size_t(n) + 1, L'\0');
    n = int(Send(LB_GETTEXT, WPARAM(index), LPARAM(s.data())));
    s.resize(size_t(n > 0 ? n : 0));
    return CString(std::move(s));
}

// Reads an entry of the list; the text in the edit field comes from GetWindowText instead.
CString CComboBox::GetLBText(int index) const
{
    int n = int(Send(CB_GETLBTEXTLEN, WPARAM(index)));
    if (n < 0) return CString();
    std::wstring s(size_t(n) + 1, L'\0');
    n = int(Send(CB_GETLBTEXT, WPARAM(index), LPARAM(s.data())));
    s.resize(size_t(n > 0 ? n : 0));
    return CString(std::move(s));
}

bool CStatusBar::Create(HWND parent, int id, DWORD style)
{
    // The zero size is enough because a status bar fits itself to its parent. For a child window
    // the menu argument carries the control id.
    m_hWnd = CreateWindowExW(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, parent, HMENU(INT_PTR(id)),
                             HINSTANCE(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    return m_hWnd != nullptr;
}

CString CStatusBar::GetText(int pane) const
{
    // The high word of the answer holds the drawing type given to SetText, so only the low word is
    // the length.
    int n = LOWORD(Send(SB_GETTEXTLENGTHW, WPARAM(pane)));
    std::wstring s(size_t(n) + 1, L'\0');
    Send(SB_GETTEXTW, WPARAM(pane), LPARAM(s.data()));
    s.resize(size_t(n));
    return CString(std::move(s));
}

} // namespace ClassLib

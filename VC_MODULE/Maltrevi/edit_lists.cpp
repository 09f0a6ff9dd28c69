/*
 * Puts a temporary edit box or drop-down over a list-view cell and writes the result back into the
 * row. A click reaches OnCellClick through the list's subclass procedure, which opens a CEditItem
 * or CComboItem. When that editor loses the focus, it notifies the list's parent with
 * LVN_ENDLABELEDITW, and OnEndEdit takes that structure and calls StoreText. StoreText then calls
 * NormalizeRows, which tidies the rows and column widths. Editors delete themselves with their
 * windows; list objects do not, and must outlive theirs.
 */
#include "edit_lists.h"
#include "shared/editions/editions.h"
#include "platform/ClassLib/cstring.h"
#include <windowsx.h>

// The edit box now open, if any. Its own WM_NCDESTROY clears it; drop-downs are not recorded here.
CEditItem *g_pEditItem = nullptr;
// While true, a left click is dropped before it can select a row or open an editor.
bool g_bListReadOnly = false;
// Change marks, one for each kind of list: 1 after a cell got a new text, -1 after it was emptied.
// An edit that leaves the text as it was does not touch them.
int g_nRiverChange = 0;
int g_nSideChange = 0;
int g_nStationChange = 0;

namespace {

void Mark(int *change, const std::wstring &now, const std::wstring &before)
{
    if (change && now != before) *change = now.empty() ? -1 : 1;
}

std::wstring WindowText(HWND hwnd)
{
    // The length excludes the terminator, so one extra unit is reserved for the call and cut off
    // afterwards.
    int n = GetWindowTextLengthW(hwnd);
    std::wstring s(size_t(n) + 1, L'\0');
    GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(size_t(n));
    return s;
}

// Tells the list's parent, as the list itself, that the edit of a cell ended.
void NotifyEndEdit(HWND list, int ctrlId, int item, int subItem, const std::wstring *text, LPARAM data, bool withData)
{
    // The header's idFrom names the editor that ended, while the WM_NOTIFY parameter carries the
    // list's own identifier. A null text means the edit was cancelled.
    NMLVDISPINFOW info{};
    info.hdr.hwndFrom = list;
    info.hdr.idFrom = UINT_PTR(ctrlId);
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.mask = LVIF_TEXT | (withData ? LVIF_PARAM : 0);
    info.item.iItem = item;
    info.item.iSubItem = subItem;
    // The structure wants a writable pointer. The copy need only last through SendMessageW, so a
    // receiver must not keep the pointer.
    std::wstring copy = text ? *text : std::wstring();
    info.item.pszText = text ? copy.data() : nullptr;
    info.item.cchTextMax = int(copy.size());
    info.item.lParam = data;
    SendMessageW(GetParent(list), WM_NOTIFY, WPARAM(GetDlgCtrlID(list)), LPARAM(&info));
}

// Whether a key the dialog is about to handle goes to the cell editor instead: Enter and
// Escape always, Delete and any key with Control held down only for the edit box.
bool WantsKey(LPARAM lp, bool edit)
{
    // WM_GETDLGCODE passes the message in question, or null when the dialog asks in general.
    const MSG *m = reinterpret_cast<const MSG *>(lp);
    if (!m || m->message != WM_KEYDOWN) return false;
    if (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE) return true;
    return edit && (m->wParam == VK_DELETE || GetKeyState(VK_CONTROL) < 0);
}

} // namespace

// The edit box over a cell.

CEditItem::CEditItem(int item, int subItem, const std::wstring &text, int *change)
    : m_nItem(item), m_nSubItem(subItem), m_strInitText(text), m_pnChange(change) {}

// On false no subclass is installed and the caller still owns the object. After success the window
// owns it and WM_NCDESTROY deletes it.
bool CEditItem::Create(HWND list, const RECT &rc, DWORD align)
{
    m_hList = list;
    // ES_NUMBER refuses typed characters other than digits; it does not check pasted text.
    m_hWnd = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER | align,
                             rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, list, HMENU(INT_PTR(kEditItemId)),
                             nullptr, nullptr);
    if (!m_hWnd) return false;
    SetWindowSubclass(m_hWnd, Proc, 0, DWORD_PTR(this));
    Send(WM_SETFONT, WPARAM(SendMessageW(list, WM_GETFONT, 0, 0)), FALSE);
    SetWindowText(m_strInitText.c_str());
    SetFocus(m_hWnd);
    SetSel(0, 0);
    Send(EM_SCROLLCARET);
    return true;
}

// Runs while the window still exists, because the text is read from it.
void CEditItem::EndEdit()
{
    std::wstring text = WindowText(m_hWnd);
    Mark(m_pnChange, text, m_strInitText);
    NotifyEndEdit(m_hList, kEditItemId, m_nItem, m_nSubItem, m_bCancel ? nullptr : &text, 0, false);
}

// Grows the box to fit its text and never shrinks it. With the box at left 40 and 60 wide, a text
// of 80 wants 85 and moves the right edge to 125; a client width of 110 stops it there.
void CEditItem::Widen()
{
    std::wstring text = WindowText(m_hWnd);
    HDC dc = GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(m_hList, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    RECT rc, client;
    GetWindowRect(m_hWnd, &rc);
    // Treats the rectangle as two points, which turns the screen coordinates into the list's
    // client coordinates.
    MapWindowPoints(nullptr, m_hList, reinterpret_cast<POINT *>(&rc), 2);
    GetClientRect(m_hList, &client);
    int want = size.cx + 5;
    if (want <= rc.right - rc.left) return;
    int right = rc.left + want < client.right ? rc.left + want : client.right;
    SetWindowPos(m_hWnd, nullptr, 0, 0, right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CALLBACK CEditItem::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
{
    auto *self = reinterpret_cast<CEditItem *>(ref);
    switch (msg) {
    case WM_GETDLGCODE: // Enter, Escape, Delete and Control keys belong to the edit; Tab leaves it
        return (WantsKey(lp, true) ? DLGC_WANTALLKEYS : 0) | DefSubclassProc(hwnd, msg, wp, lp);
    case WM_CHAR:
        if (wp == VK_ESCAPE) {
            // Has to be set before the focus moves, because SetFocus runs WM_KILLFOCUS, and with
            // it EndEdit, before it returns.
            self->m_bCancel = 1;
            SetFocus(self->m_hList);
            return 0;
        }
        if (wp == VK_RETURN) {
            // The object is already deleted when SetFocus returns, so nothing may use self after
            // it.
            SetFocus(self->m_hList);
            return 0;
        }
        {
            // The edit box handles the character first, so that Widen measures the text with it
            // included.
            LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            self->Widen();
            return r;
        }
    case WM_KILLFOCUS: {
        LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        if (IsWindow(hwnd) && GetPropW(hwnd, L"MaltreviEnding") == nullptr) {
            // Marks the window as ending. The notification or DestroyWindow can bring a second
            // WM_KILLFOCUS, which would otherwise store the text twice. The mark is on the window
            // because the object is gone after DestroyWindow.
            SetPropW(hwnd, L"MaltreviEnding", HANDLE(1));
            self->EndEdit();
            DestroyWindow(hwnd);
        }
        return r;
    }
    case WM_NCDESTROY:
        RemovePropW(hwnd, L"MaltreviEnding");
        RemoveWindowSubclass(hwnd, Proc, 0);
        // Clears the global before the delete, so EndEdit of the list cannot reach a deleted
        // object.
        if (g_pEditItem == self) g_pEditItem = nullptr;
        delete self;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The drop-down over a cell.

CComboItem::CComboItem(int item, int subItem, int *change, const std::wstring &text,
                       const std::vector<std::wstring> &choices)
    : m_strInitText(text), m_pnChange(change), m_choices(choices), m_nSubItem(subItem), m_nItem(item) {}

// Follows the same ownership rule as CEditItem::Create: the caller deletes the object only when
// this returns false.
bool CComboItem::Create(HWND list, const RECT &rc, DWORD extraStyle)
{
    m_hList = list;
    m_hWnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | extraStyle,
                             rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, list,
                             HMENU(INT_PTR(kComboItemId)), nullptr, nullptr);
    if (!m_hWnd) return false;
    SetWindowSubclass(m_hWnd, Proc, 0, DWORD_PTR(this));
    Send(WM_SETFONT, WPARAM(SendMessageW(list, WM_GETFONT, 0, 0)), FALSE);
    // The box is created without sorting, so a position in the box equals the index in m_choices
    // used below.
    for (const std::wstring &c : m_choices) AddString(c.c_str());
    SetFocus(m_hWnd);
    Send(CB_SHOWDROPDOWN, TRUE);
    // The first choice that begins with the cell's text. A text no choice begins with (a code
    // outside the fixed table, as loaded) selects none, so that leaving the list without a
    // choice keeps the cell as it was.
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].compare(0, m_strInitText.size(), m_strInitText) == 0) {
            // An empty cell text is the start of any choice, so it selects the first one.
            SetCurSel(int(i));
            break;
        }
    return true;
}

void CComboItem::EndChoice()
{
    int sel = GetCurSel();
    // With nothing selected the parent is not notified and the cell keeps its text.
    if (sel < 0) return;
    std::wstring text = GetLBText(sel).c_str();
    size_t space = text.find(L' ');
    // The code is the part before the first space, and only it is compared with the old cell text:
    // choosing "10 abc" for a cell holding "10" is no change. The notification still carries the
    // whole choice.
    std::wstring code = (space != std::wstring::npos && space > 0) ? text.substr(0, space) : text;
    Mark(m_pnChange, code, m_strInitText);
    NotifyEndEdit(m_hList, kComboItemId, m_nItem, m_nSubItem, m_bCancel ? nullptr : &text, GetItemData(sel), true);
}

LRESULT CALLBACK CComboItem::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
{
    auto *self = reinterpret_cast<CComboItem *>(ref);
    switch (msg) {
    case WM_GETDLGCODE: // Enter and Escape belong to the drop-down
        return (WantsKey(lp, false) ? DLGC_WANTALLKEYS : 0) | DefSubclassProc(hwnd, msg, wp, lp);
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE || wp == VK_RETURN) {
            // As in the edit box, the flag must be set before the focus moves.
            if (wp == VK_ESCAPE) self->m_bCancel = 1;
            SetFocus(self->m_hList);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The drop-down part takes no focus; losing it ends the choice.
        if (GetPropW(hwnd, L"MaltreviEnding") == nullptr) {
            SetPropW(hwnd, L"MaltreviEnding", HANDLE(1));
            self->EndChoice();
            // The close is posted, not done at once, so the control can finish its own handling of
            // the lost focus and the object stays valid until then.
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
        }
        break;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        RemovePropW(hwnd, L"MaltreviEnding");
        RemoveWindowSubclass(hwnd, Proc, 0);
        delete self;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The lists.

void CEditListBase::Subclass(HWND list, int typeCode)
{
    m_hWnd = list;
    m_nTypeCode = typeCode;
    // The subclass keeps a plain pointer to this object until the list window is destroyed.
    SetWindowSubclass(list, Proc, 0, DWORD_PTR(this));
}

void CEditListBase::SetHint(const wchar_t *text) { SetDlgItemTextW(GetParent(m_hWnd), kHintBoxId, text); }

// Reads at most 16 characters; a longer cell text comes back cut.
std::wstring CEditListBase::Cell(int row, int column) const
{
    wchar_t buf[17] = L"";
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buf;
    it.cchTextMax = 17;
    Send(LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&it));
    return buf;
}

// The inner width: columns laid out to the outer width would always need a horizontal scroll
// bar under the list's border.
int CEditListBase::Width() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    return rc.right - rc.left;
}

void CEditListBase::EndEdit()
{
    if (m_nEditRow < 0) return;
    SetItemState(m_nEditRow, 0, LVIS_FOCUSED | LVIS_SELECTED);
    // Sends the edit box the message it would get on losing the focus, which stores the text and
    // destroys the window before this call returns.
    if (g_pEditItem) SendMessageW(g_pEditItem->m_hWnd, WM_KILLFOCUS, 0, 0);
}

// Gives the client rectangle of a cell, or of several neighbouring ones, after scrolling the row
// into view. False when the list refuses the row or cell.
bool CEditListBase::CellRect(int row, int column, int columns, RECT &rc)
{
    if (!Send(LVM_ENSUREVISIBLE, WPARAM(row), FALSE)) return false;
    rc = {};
    // LVM_GETSUBITEMRECT takes its input in the rectangle: the column in top and the wanted part
    // in left.
    rc.top = column;
    rc.left = LVIR_BOUNDS;
    if (!Send(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&rc))) return false;
    int left = 0;
    for (int c = 0; c < column; ++c) left += int(Send(LVM_GETCOLUMNWIDTH, WPARAM(c)));
    RECT whole{};
    whole.left = LVIR_BOUNDS;
    Send(LVM_GETITEMRECT, WPARAM(row), LPARAM(&whole));
    // For column 0 the list returns the bounds of the whole row, so left and right are worked out
    // from the column widths. With widths 50, 60 and 70, column 1 over two columns starts 50 from
    // the row's left and is 130 wide.
    rc.left = whole.left + left;
    RECT client;
    GetClientRect(m_hWnd, &client);
    if (rc.left < 0 || rc.left > client.right) {
        // Scrolls by the cell's own offset, after which its left edge is at 0.
        SIZE by{rc.left, 0};
        Send(LVM_SCROLL, WPARAM(by.cx), 0);
        rc.left -= by.cx;
    }
    int width = 0;
    for (int c = column; c < column + columns; ++c) width += int(Send(LVM_GETCOLUMNWIDTH, WPARAM(c)));
    rc.right = rc.left + width;
    if (rc.right > client.right) rc.right = client.right;
    return true;
}

CEditItem *CEditListBase::EditCell(int row, int column, int *change)
{
    RECT rc;
    if (row < 0 || !CellRect(row, column, 1, rc)) return nullptr;
    LVCOLUMNW col{};
    col.mask = LVCF_FMT;
    Send(LVM_GETCOLUMNW, WPARAM(column), LPARAM(&col));
    // The editor is aligned like its column, so the text does not jump when editing starts.
    DWORD align = (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? ES_RIGHT
                  : (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? ES_CENTER : ES_LEFT;
    auto *edit = new CEditItem(row, column, GetItemText(row, column).c_str(), change);
    if (!edit->Create(m_hWnd, rc, align)) {
        // Creation failed before the window took over the object, so it is released here.
        delete edit;
        return nullptr;
    }
    return edit;
}

CComboItem *CEditListBase::ShowChoiceList(int row, int column, int *change, bool bothColumns)
{
    if (row < 0) return nullptr;
    std::wstring text = GetItemText(row, column).c_str();
    RECT rc;
    if (!CellRect(row, column, bothColumns ? 2 : 1, rc)) return nullptr;
    // The height given to a drop-down box includes its opened list, so the cell's height is
    // multiplied: a row 18 high gives 558.
    rc.bottom = rc.top + (rc.bottom - rc.top) * 31;
    auto *combo = new CComboItem(row, column, change, text, m_choices);
    if (!combo->Create(m_hWnd, rc, bothColumns ? WS_VSCROLL | CBS_DISABLENOSCROLL : 0)) {
        delete combo;
        return nullptr;
    }
    return combo;
}

void CEditListBase::DeleteEmptyRows(int columns)
{
    // Goes from the last row up, so a deletion does not shift rows still to be checked.
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        bool empty = true;
        for (int c = 0; c < columns && empty; ++c) empty = Cell(row, c).empty();
        if (empty) DeleteItem(row);
    }
}

void CEditListBase::AppendEmptyRow()
{
    // Call after DeleteEmptyRows, or blank rows would pile up. The row above the new one is
    // selected and the new one gets the focus; in an empty list both are row 0.
    int count = GetItemCount();
    int row = InsertItem(count, L"");
    SetItemState(count > 0 ? count - 1 : 0, LVIS_SELECTED, LVIS_SELECTED);
    SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
}

void CEditListBase::OnEndEdit(const NMLVDISPINFOW &info)
{
    // A cancelled edit arrives with a null text and stores nothing.
    if (info.item.iItem != -1 && info.item.pszText)
        StoreText(info.item.iItem, info.item.iSubItem, info.item.pszText);
    else
        OnNothingStored();
}

LRESULT CALLBACK CEditListBase::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
{
    auto *self = reinterpret_cast<CEditListBase *>(ref);
    // An open editor stands at a fixed place, so it is closed before the list scrolls beneath it.
    if (self->EndsEdit(msg)) self->EndEdit();
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (g_bListReadOnly) return 0;
        // Taking the focus ends an open editor first. The hit test comes later, so it sees the
        // rows as they are after that edit.
        if (GetFocus() != hwnd) SetFocus(hwnd);
        LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        LVHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        self->Send(LVM_SUBITEMHITTEST, 0, LPARAM(&hit));
        // The row is -1 for a click beside the rows; EditCell and ShowChoiceList then open
        // nothing.
        self->OnCellClick(hit.iItem, hit.iSubItem);
        return r;
    }
    case WM_KEYDOWN: {
        if (wp == VK_DELETE) {
            int mark = int(self->Send(LVM_GETSELECTIONMARK));
            if (mark >= 0) self->DeleteItem(mark);
        }
        LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        // Deleting may have removed the blank entry row, so the rows are put in order again.
        self->NormalizeRows();
        return r;
    }
    case WM_COMMAND:
        // The drop-down is a child of the list, so its notifications arrive here. Taking the focus
        // back makes it lose the focus, which ends the choice however the list was closed.
        if (HIWORD(wp) == CBN_CLOSEUP) SetFocus(hwnd);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, Proc, 0);
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// River codes.

void CEditList1::OnCellClick(int row, int)
{
    if (m_nTypeCode == 30 || m_nTypeCode == 19)
        SetHint(L"半角数字　10文字以内　条件付き必須入力\r\n「河川コード仕様書」に準拠し発注者が指示する河川コードを記入して下さい。");
    else if (EditionIsKind(m_nTypeCode, EditionKind::Edition2016))
        SetHint(L"半角数字　10文字　条件付き必須入力\r\n「河川コード仕様書」に準拠し発注者が指示する河川コードを記入して下さい。");
    else
        SetHint(L"半角数字　10文字以内　条件付き必須入力\r\n発注者が示すコード表より記入して下さい。");
    // CEditListBase::EndEdit does nothing while this is negative, so it has to be set for
    // scrolling to close the edit box.
    m_nEditRow = row;
    g_pEditItem = EditCell(row, 0, &g_nRiverChange);
    if (g_pEditItem) g_pEditItem->LimitText(10);
}

void CEditList1::StoreText(int row, int column, const std::wstring &text)
{
    SetItemText(row, column, text.c_str());
    // Reads column 0 back through Cell, which cuts it to 16 characters.
    SetItemText(row, 0, Cell(row, 0).c_str());
    NormalizeRows();
}

bool CEditList1::EndsEdit(UINT msg) const
{
    return msg == WM_MOUSEWHEEL || msg == WM_VSCROLL || msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN;
}

void CEditList1::NormalizeRows()
{
    DeleteEmptyRows(1);
    AppendEmptyRow();
    int w = Width();
    // The blank row is counted, as it was appended above. At an inner width of 200 the column is
    // 196 wide with five rows and 180 with six.
    Send(LVM_SETCOLUMNWIDTH, 0, GetItemCount() < 6 ? w - 4 : w - 20);
}

// Bank and line codes.

void CEditList2::OnCellClick(int row, int)
{
    SetHint(L"「00」、「01」、「02」、「03」、「10」、「20」、「30」、「99」の数字のいずれかでなければいけません。");
    // Whichever column was clicked, the list opens over both and starts from the code in column 0.
    ShowChoiceList(row, 0, &g_nSideChange, true);
}

void CEditList2::StoreText(int row, int, const std::wstring &text)
{
    size_t space = text.find(L' ');
    std::wstring code, name;
    // "10 abc" is split into code "10" and name "abc". A text without a space goes wholly into the
    // name column and leaves the code empty.
    if (space == std::wstring::npos) {
        name = text;
    } else {
        code = text.substr(0, space);
        name = text.substr(space + 1);
    }
    SetItemText(row, 0, ClassLib::TrimChars(code, L" ").c_str());
    SetItemText(row, 1, ClassLib::TrimChars(name, L" ").c_str());
    SetItemText(row, 0, Cell(row, 0).c_str());
    NormalizeRows();
}

void CEditList2::NormalizeRows()
{
    DeleteEmptyRows(2);
    AppendEmptyRow();
    int w = Width();
    Send(LVM_SETCOLUMNWIDTH, 0, w / 2 - 3);
    // At an inner width of 200 the first column is 97 wide, and the second 100, or 83 from six
    // rows on.
    Send(LVM_SETCOLUMNWIDTH, 1, GetItemCount() >= 6 ? w / 2 - 17 : w / 2);
}

// Station and distance-marker rows.

void CEditList3::OnCellClick(int row, int column)
{
    // The owner's callback decides which columns offer choices; without one, each column gets an
    // edit box.
    if (m_pfnIsChoiceColumn && m_pfnIsChoiceColumn(column) == 1) {
        SetHint(L"「測点」「距離標」のいずれかを選択してください。");
        ShowChoiceList(row, column, &g_nStationChange, false);
        return;
    }
    std::wstring kind = row >= 0 ? Cell(row, 0) : std::wstring();
    int limit = 4;
    const wchar_t *hint = L"「測点」「距離標」のいずれかを選択し、起点と終点を記入してください。";
    // The kind in column 0 sets the length: 測点 takes four digits in columns 1 and 3 and three in
    // columns 2 and 4, 距離標 takes three throughout. With no kind chosen the limit stays 4 and the
    // hint asks for one.
    if (kind == L"測点" && (column == 1 || column == 3)) {
        hint = L"半角数字4桁を入力して下さい。";
    } else if (kind == L"測点" && (column == 2 || column == 4)) {
        limit = 3;
        hint = L"半角数字3桁を入力して下さい。";
    } else if (kind == L"距離標") {
        limit = 3;
        hint = L"半角数字3桁を入力して下さい。";
    }
    SetHint(hint);
    m_nEditRow = row;
    g_pEditItem = EditCell(row, column, &g_nStationChange);
    if (g_pEditItem) g_pEditItem->LimitText(limit);
}

void CEditList3::StoreText(int row, int column, const std::wstring &text)
{
    SetItemText(row, column, text.c_str());
    SetItemText(row, 0, Cell(row, 0).c_str());
    NormalizeRows();
}

bool CEditList3::EndsEdit(UINT msg) const
{
    return msg == WM_MOUSEWHEEL || msg == WM_HSCROLL || msg == WM_VSCROLL || msg == WM_NCLBUTTONDOWN ||
           msg == WM_NCMBUTTONDOWN;
}

// A row is incomplete without a kind, or with a kind but none of its four values; a single value
// is enough to complete it.
bool CEditList3::RowIncomplete(int row) const
{
    if (Cell(row, 0).empty()) return true;
    for (int c = 1; c <= 4; ++c)
        if (!Cell(row, c).empty()) return false;
    return true;
}

void CEditList3::NormalizeRows()
{
    DeleteEmptyRows(5);
    bool incomplete = false;
    // A new blank row is held back while a row is unfinished. Choosing just a kind therefore adds
    // none and selects the last row instead; an empty list has no unfinished row and gets its
    // first one.
    for (int row = 0; row < GetItemCount() && !incomplete; ++row) incomplete = RowIncomplete(row);
    if (!incomplete) {
        AppendEmptyRow();
    } else if (int n = GetItemCount(); n > 0) {
        SetItemState(n - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    int w = Width();
    // Five equal columns after setting 17 aside: an inner width of 217 gives 40 each, and the last
    // column takes the 17 back, making 57, while there are fewer than six rows.
    int each = (w - 17) / 5;
    for (int c = 0; c < 4; ++c) Send(LVM_SETCOLUMNWIDTH, WPARAM(c), each);
    Send(LVM_SETCOLUMNWIDTH, 4, GetItemCount() < 6 ? each + 17 : each);
}

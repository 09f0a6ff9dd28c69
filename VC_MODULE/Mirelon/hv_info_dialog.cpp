// The notice window and its two panes.
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/resource.h"
#include <cstdio>

namespace {

// Runs the notice window as three dialogs: an outer window creates a viewer pane and a list pane
// as its children, and all share one CHvInfoRequest that reads and writes the cache. Commands a
// pane does not deal with itself are sent up to the window, whose paging and list handlers end in
// Select, which moves the list's selection and has the viewer show the notice. Layout sizes the
// window from its panes, so both must exist before Layout or Select runs. The automatic opening
// switch is saved at once, the list's visibility on closing.
std::wstring Wide(const std::string &s)
{
    // The length is passed explicitly, so no terminating zero is counted and n is exactly the
    // number of wide characters. An empty text gives 0 and skips the second call.
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    if (n) MultiByteToWideChar(CP_ACP, 0, s.c_str(), int(s.size()), w.data(), n);
    return w;
}

// If the bitmap cannot be loaded, a plain white brush takes its place, so the colour handlers
// still have a brush to return. The caller owns both handles and gives them back through
// FreePattern.
void MakePattern(HBITMAP &bmp, HBRUSH &brush)
{
    bmp = HBITMAP(LoadImageW(HvModule(), MAKEINTRESOURCEW(IDB_HV_BACKGROUND), IMAGE_BITMAP, 0, 0, 0));
    brush = bmp ? CreatePatternBrush(bmp) : CreateSolidBrush(RGB(255, 255, 255));
}

// Either handle may be null, as when the dialog never opened or the white brush was used. Both are
// cleared, so a second call does nothing.
void FreePattern(HBITMAP &bmp, HBRUSH &brush)
{
    if (brush) DeleteObject(brush);
    if (bmp) DeleteObject(bmp);
    brush = nullptr;
    bmp = nullptr;
}

} // namespace

std::wstring HvWideString(UINT id)
{
    // With a buffer size of 0, LoadStringW puts a read-only pointer to the resource itself in p
    // and returns the length. That text need not end in a zero, so the copy goes by n.
    const wchar_t *p = nullptr;
    int n = LoadStringW(HvModule(), id, reinterpret_cast<wchar_t *>(&p), 0);
    return n > 0 && p ? std::wstring(p, size_t(n)) : std::wstring();
}

std::string HvString(UINT id)
{
    std::wstring w = HvWideString(id);
    int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    if (n) WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

bool IsFlashUsable() { return false; }

// ---- the viewer pane ----

CHvInfoViewPane::CHvInfoViewPane(CHvInfoDialog &owner, CHvInfoRequest &request)
    : CDialogImpl(IDD_HV_INFO_VIEW, nullptr, HvModule()), m_owner(owner), m_request(request)
{
}

CHvInfoViewPane::~CHvInfoViewPane()
{
    FreePattern(m_background, m_pattern);
    if (m_white) DeleteObject(m_white);
}

BOOL CHvInfoViewPane::OnInitDialog()
{
    MakePattern(m_background, m_pattern);
    m_white = CreateSolidBrush(RGB(255, 255, 255));
    struct Texture {
        CHvTextureButton *button;
        int id;
        UINT icon;
        const wchar_t *tip;
    };
    const Texture textures[] = {
        {&m_prev, IDC_HV_PREV, IDI_HV_PREV, L"前へ"},
        {&m_next, IDC_HV_NEXT, IDI_HV_NEXT, L"次へ"},
        {&m_detail, IDC_HV_DETAIL, IDI_HV_INFO, nullptr},
        {&m_settings, IDC_HV_SETTINGS, IDI_HV_SETTINGS, L"設定"},
    };
    for (const Texture &t : textures) {
        // Subclassing comes first because MakeTexture builds its pictures at the button's size.
        t.button->Subclass(GetItem(t.id));
        t.button->SetIcon(t.icon, 0);
        t.button->SetBtnCursor(IDC_HV_HAND);
        t.button->SetFlat(false);
        t.button->MakeTexture(4, 8, 20, 5, RGB(55, 55, 255));
        if (t.tip) t.button->SetTooltipText(t.tip);
    }
    // Index 2, the background while the mouse is elsewhere, is left as it was.
    m_detail.SetColor(0, GetSysColor(COLOR_BTNFACE), false);
    m_detail.SetColor(1, RGB(50, 50, 50), false);
    m_detail.SetColor(3, RGB(100, 100, 100), false);
    m_toggle.Subclass(GetItem(IDC_HV_TOGGLE));
    m_toggle.SetIcon(IDI_HV_UP, IDI_HV_DOWN);
    m_toggle.SetBtnCursor(IDC_HV_HAND);
    m_toggle.SetFlat(true);
    m_toggle.SetDrawBorder(false);
    m_toggle.DrawTransparent(false);
    m_toggle.SetTooltipText(L"リスト表示切り替え");
    SendItemMessage(IDC_HV_TEXT, EM_SETREADONLY, TRUE);
    SendItemMessage(IDC_HV_TEXT, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 5));
    // This copy decides the check mark in the settings menu; OnAutoOpen changes it together with
    // the cached value.
    m_autoOpen = m_request.IsAutoOpen();
    return FALSE;
}

// The pane's own command table goes first and takes the settings button and its menu item.
// Everything else except IDCANCEL is passed to the window with its id, code and control unchanged,
// so the window's table can match the paging, detail and toggle buttons as if they were its own.
bool CHvInfoViewPane::OnCommand(UINT id, UINT code, HWND control)
{
    if (CDialogImpl::OnCommand(id, code, control)) return true;
    if (id == IDCANCEL) return false;
    SendMessageW(m_owner.m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(control));
    return true;
}

void CHvInfoViewPane::OnCancel() { SendMessageW(m_owner.m_hWnd, WM_COMMAND, IDCANCEL, 0); }

// The system sends the draw request to the buttons' parent, which is this pane, so it looks up the
// button by window handle and lets it paint itself. A request from another control is reported as
// not handled.
INT_PTR CHvInfoViewPane::OnDrawItem(WPARAM, LPARAM lp)
{
    auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
    CHvButton *buttons[] = {&m_prev, &m_next, &m_detail, &m_settings, &m_toggle};
    for (CHvButton *b : buttons)
        if (b->Handle() == dis->hwndItem) {
            b->DrawItem(*dis);
            return TRUE;
        }
    SetMsgHandled(false);
    return 0;
}

// The system only paints with the returned brush and does not take it over, so the pane keeps it
// until its destructor.
INT_PTR CHvInfoViewPane::OnCtlColorDlg(WPARAM, LPARAM) { return INT_PTR(m_pattern); }

INT_PTR CHvInfoViewPane::OnCtlColorStatic(WPARAM wp, LPARAM lp)
{
    HDC dc = HDC(wp);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // The read-only text box asks as a static control does: black on white.
    if (GetDlgCtrlID(HWND(lp)) == IDC_HV_TEXT) {
        SetBkColor(dc, RGB(255, 255, 255));
        return INT_PTR(m_white);
    }
    SetBrushOrgEx(dc, 0, 0, nullptr);
    return INT_PTR(m_pattern);
}

INT_PTR CHvInfoViewPane::OnCtlColorEdit(WPARAM wp, LPARAM)
{
    HDC dc = HDC(wp);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    return INT_PTR(m_white);
}

void CHvInfoViewPane::OnSettings()
{
    HMENU bar = LoadMenuW(HvModule(), MAKEINTRESOURCEW(IDM_HV_INFO_SETTINGS));
    if (!bar) return;
    HMENU popup = GetSubMenu(bar, 0);
    CheckMenuItem(popup, IDM_HV_AUTO_OPEN, MF_BYCOMMAND | (m_autoOpen ? MF_CHECKED : MF_UNCHECKED));
    POINT pt;
    GetCursorPos(&pt);
    // The menu's owner is this pane, so a choice arrives here as a WM_COMMAND and reaches
    // OnAutoOpen through the command table.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    // Destroying the bar also destroys the popup, which is its submenu.
    DestroyMenu(bar);
}

void CHvInfoViewPane::OnAutoOpen()
{
    m_autoOpen = !m_autoOpen;
    m_request.SetAutoOpen(m_autoOpen);
}

// Fills the viewer from the cache entry at this position. When there is none, as with an empty
// cache, ReadNotice leaves n blank: the standard "no notice" text appears, the counter is emptied
// and the window's title stays as it was.
void CHvInfoViewPane::ShowNotice(int index)
{
    HV_NOTICE n;
    std::wstring text = HvWideString(IDS_HV_NO_NOTICE);
    bool exists = m_request.ReadNotice(index, n);
    if (exists) text = Wide(n.comment);
    // Notices always show as text; a contents file is kept only in the cache.
    ShowItem(IDC_HV_TEXT, true);
    std::wstring shown;
    for (wchar_t c : text) {
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    SetItemText(IDC_HV_TEXT, shown.c_str());
    if (!n.type.empty()) {
        std::wstring title = Wide(n.type) + HvWideString(IDS_HV_INFO) + L"( " + Wide(n.sdate) + L" )";
        SetWindowTextW(m_owner.m_hWnd, title.c_str());
    }
    int count = m_request.NoticeCount();
    // These states are what keep paging in range, since OnPrev and OnNext do not check the index.
    // With 3 notices, index 0 shows "1/3" with only Next enabled of the two, and index 2 shows
    // "3/3" with only Previous.
    EnableItem(IDC_HV_DETAIL, !n.url.empty());
    EnableItem(IDC_HV_PREV, index > 0);
    EnableItem(IDC_HV_NEXT, index + 1 < count);
    wchar_t counter[32] = L"";
    if (exists) swprintf(counter, 32, L"%d/%d", index + 1, count);
    SetItemText(IDC_HV_COUNTER, counter);
    // A notice without a detail page counts as read once it is shown; one with an address is
    // marked in OpenNotice instead. The mark does not remove the entry yet, so the positions of
    // the others hold while the user pages.
    if (exists && n.url.empty()) m_request.MarkNoticeRead(index);
}

// ---- the list pane ----

CHvInfoListPane::CHvInfoListPane(CHvInfoDialog &owner, CHvInfoRequest &request)
    : CDialogImpl(IDD_HV_INFO_LIST, nullptr, HvModule()), m_owner(owner), m_request(request)
{
}

CHvInfoListPane::~CHvInfoListPane() { FreePattern(m_background, m_pattern); }

BOOL CHvInfoListPane::OnInitDialog()
{
    MakePattern(m_background, m_pattern);
    // Each title goes in at row 0, so walking backwards leaves row i holding notice i: with 3
    // notices the inserts are 2, 1, 0 and the rows read 0, 1, 2. Select and OnListSelection depend
    // on the row and the index being the same number.
    for (int i = m_request.NoticeCount() - 1; i >= 0; --i) {
        std::string title;
        m_request.NoticeTitle(i, title);
        SendItemMessage(IDC_HV_LIST, LB_INSERTSTRING, 0, LPARAM(Wide(title).c_str()));
    }
    SendItemMessage(IDC_HV_LIST, LB_SETITEMHEIGHT, 0, 20);
    SendItemMessage(IDC_HV_LIST, LB_SETCURSEL, 0);
    return FALSE;
}

// The list box reports to this pane, its parent, so a changed selection has to be passed on for
// the window's OnListSelection to see it.
bool CHvInfoListPane::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    SendMessageW(m_owner.m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(control));
    return true;
}

void CHvInfoListPane::OnCancel() { SendMessageW(m_owner.m_hWnd, WM_COMMAND, IDCANCEL, 0); }

INT_PTR CHvInfoListPane::OnMeasureItem(WPARAM, LPARAM lp)
{
    // The same height as the LB_SETITEMHEIGHT in OnInitDialog; change both together.
    reinterpret_cast<MEASUREITEMSTRUCT *>(lp)->itemHeight = 20;
    return TRUE;
}

INT_PTR CHvInfoListPane::OnDrawItem(WPARAM, LPARAM lp)
{
    auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
    if (dis->itemID == UINT(-1)) return TRUE;  // an empty list draws nothing
    HDC dc = dis->hDC;
    // Turns 9 points into pixels: at 96 dpi 9 * 96 / 72 = 12, passed as -12. The minus sign asks
    // for a character height rather than a cell height.
    int height = -MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Pゴシック");
    HGDIOBJ old = SelectObject(dc, font);
    bool selected = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF back = selected ? COLORREF(GetSysColor(COLOR_HIGHLIGHT) + 0x303030)
                             : (dis->itemID & 1) ? RGB(0xF5, 0xF5, 0xF5) : GetSysColor(COLOR_WINDOW);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &dis->rcItem, brush);
    DeleteObject(brush);
    wchar_t text[1024] = L"";
    SendMessageW(dis->hwndItem, LB_GETTEXT, dis->itemID, LPARAM(text));
    RECT r = dis->rcItem;
    InflateRect(&r, -4, -4);
    RECT measured = r;
    // DT_CALCRECT draws nothing; it only fits the rectangle to the wrapped text. The second
    // DrawTextW then paints into that rectangle.
    DrawTextW(dc, text, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    DrawTextW(dc, text, -1, &measured, DT_WORDBREAK);
    // The font must be out of the DC before it is deleted, and the DC goes back to the list box
    // with the font it came with.
    SelectObject(dc, old);
    DeleteObject(font);
    return TRUE;
}

INT_PTR CHvInfoListPane::OnCtlColorDlg(WPARAM, LPARAM) { return INT_PTR(m_pattern); }

// ---- the window ----

CHvInfoDialog::CHvInfoDialog(CHvInfoRequest &request, bool, HWND parent)
    : CDialogImpl(IDD_HV_INFO, parent, HvModule()), m_request(request), m_view(*this, request), m_list(*this, request)
{
}

CHvInfoDialog::~CHvInfoDialog() { FreePattern(m_background, m_pattern); }

BOOL CHvInfoDialog::OnInitDialog()
{
    MakePattern(m_background, m_pattern);
    // The panes were constructed with no parent, because the window did not exist then. The handle
    // has to be filled in before Create for them to become its children.
    m_list.m_hWndParent = m_hWnd;
    m_view.m_hWndParent = m_hWnd;
    m_list.Create();
    m_view.Create();
    // The saved state is read before Layout, which uses it to place the list and choose the
    // window's height.
    m_listShown = m_request.IsListShown();
    m_view.ToggleButton().SetCheck(m_listShown);
    Layout(true);
    Select(0);
    return FALSE;
}

// Puts the viewer at the top left and the list directly below it, then fits the window around what
// is visible. The panes keep their own sizes. With a viewer 300 high and a list 150 high, the
// client area is 450 high with the list and 300 without.
void CHvInfoDialog::Layout(bool first)
{
    RECT v = {}, l = {};
    GetWindowRect(m_view.m_hWnd, &v);
    GetWindowRect(m_list.m_hWnd, &l);
    int vw = v.right - v.left, vh = v.bottom - v.top, lh = l.bottom - l.top;
    SetWindowPos(m_view.m_hWnd, nullptr, 0, 0, vw, vh, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_listShown) {
        SetWindowPos(m_list.m_hWnd, nullptr, 0, vh, l.right - l.left, lh, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(m_list.m_hWnd, SW_SHOWNA);
    } else {
        ShowWindow(m_list.m_hWnd, SW_HIDE);
    }
    ShowWindow(m_view.m_hWnd, SW_SHOWNA);
    RECT client = {0, 0, vw, vh + (m_listShown ? lh : 0)};
    DWORD style = DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE)), ex = DWORD(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    AdjustWindowRectEx(&client, style, FALSE, ex);
    int w = client.right - client.left, h = client.bottom - client.top;
    int x, y;
    if (first) {
        // Centred as if the list were shown, so that showing it later keeps the window on the screen.
        RECT full = {0, 0, vw, vh + lh};
        AdjustWindowRectEx(&full, style, FALSE, ex);
        x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - (full.bottom - full.top)) / 2;
    } else {
        // After the first time the top left corner stays where the user has it, and the window
        // grows or shrinks at its bottom edge.
        RECT now;
        GetWindowRect(m_hWnd, &now);
        x = now.left;
        y = now.top;
    }
    SetWindowPos(m_hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// The one place where the current notice changes. The index is not checked here, so callers must
// pass a valid one; 0 also works with an empty cache.
void CHvInfoDialog::Select(int index)
{
    m_index = index;
    // Setting the selection by message sends no LBN_SELCHANGE, so this does not come back through
    // OnListSelection.
    SendDlgItemMessageW(m_list.m_hWnd, IDC_HV_LIST, LB_SETCURSEL, WPARAM(index), 0);
    m_view.ShowNotice(index);
}

INT_PTR CHvInfoDialog::OnCtlColorDlg(WPARAM, LPARAM) { return INT_PTR(m_pattern); }

void CHvInfoDialog::OnDetail() { m_request.OpenNotice(m_index); }
void CHvInfoDialog::OnPrev() { Select(m_index - 1); }
void CHvInfoDialog::OnNext() { Select(m_index + 1); }

// Changes only the window; the new state reaches the cache in OnCancel.
void CHvInfoDialog::OnToggleList()
{
    m_listShown = !m_listShown;
    m_view.ToggleButton().SetCheck(m_listShown);
    Layout(false);
}

void CHvInfoDialog::OnListSelection()
{
    int sel = int(SendDlgItemMessageW(m_list.m_hWnd, IDC_HV_LIST, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when no row is selected, and the notice on show then stays.
    if (sel >= 0) Select(sel);
}

// Cancelling in either pane ends up here too, so the list's state is saved whichever part of the
// window had the focus.
void CHvInfoDialog::OnCancel()
{
    m_request.SetListShown(m_listShown);
    EndDialog(IDCANCEL);
}

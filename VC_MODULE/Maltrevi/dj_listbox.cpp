/*
 * Keeps a list box's horizontal scroll range in step with the texts added, and shows cut entries
 * in a tracking tooltip. AddString measures in the list's own font and raises m_nWidest.
 * ShowCutEntryTips creates the tooltip and subclasses the list; from then on TipProc passes mouse
 * positions to TrackTip, which decides whether a tip is shown. The subclass holds a plain pointer
 * to the object, so the object must live as long as the list window.
 */
#include "dj_listbox.h"
#include <commctrl.h>
#include <string>

int CDJListBox::AddString(const wchar_t *text)
{
    int r = ClassLib::CListBox::AddString(text);
    // Without a font set by WM_SETFONT, nothing is measured and the scroll range stays as it was.
    HFONT font = HFONT(Send(WM_GETFONT));
    if (!font) return r;
    HDC dc = GetDC(m_hWnd);
    if (!dc) return r;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    const wchar_t *t = text ? text : L"";
    GetTextExtentPoint32W(dc, t, int(wcslen(t)), &size);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    // The range only grows here: after a text 120 pixels wide it is 123, and a later one of 80
    // leaves it there.
    if (size.cx > m_nWidest) m_nWidest = size.cx;
    Send(LB_SETHORIZONTALEXTENT, WPARAM(m_nWidest + 3));
    return r;
}

int CDJListBox::DeleteString(int index)
{
    int r = ClassLib::CListBox::DeleteString(index);
    m_nWidest = 0;
    Send(LB_SETHORIZONTALEXTENT, 0);
    return r;
}

void CDJListBox::ResetContent()
{
    ClassLib::CListBox::ResetContent();
    m_nWidest = 0;
    Send(LB_SETHORIZONTALEXTENT, 0);
}

namespace {

int TextWidth(HWND list, const std::wstring &text)
{
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
}

} // namespace

void CDJListBox::ShowCutEntryTips()
{
    if (m_hTip || !m_hWnd) return;
    // The list owns the tip window, so Windows destroys the tip together with it. TTS_NOPREFIX
    // keeps "&" in an entry visible.
    m_hTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             m_hWnd, nullptr, nullptr, nullptr);
    if (!m_hTip) return;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // With TTF_TRACK the tip appears only by TTM_TRACKACTIVATE, and TTF_ABSOLUTE puts it exactly
    // at the given position.
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    ti.hwnd = m_hWnd;
    ti.uId = UINT_PTR(m_hWnd);
    ti.lpszText = const_cast<wchar_t *>(L"");
    SendMessageW(m_hTip, TTM_ADDTOOLW, 0, LPARAM(&ti));
    // The tip takes the font the list has at this moment, so that its text matches the entry below
    // it.
    SendMessageW(m_hTip, WM_SETFONT, WPARAM(Send(WM_GETFONT)), FALSE);
    SetWindowSubclass(m_hWnd, TipProc, 1, DWORD_PTR(this));
}

// The tip over an entry whose text reaches past the list's right edge (as the list is scrolled
// now), laid exactly over the entry; none elsewhere.
void CDJListBox::TrackTip(POINT pt)
{
    const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word is nonzero for a point outside the client area; the low word would then still
    // name the nearest entry.
    int item = HIWORD(hit) ? -1 : int(LOWORD(hit));
    std::wstring text;
    RECT rc{}, client;
    GetClientRect(m_hWnd, &client);
    if (item >= 0 && Send(LB_GETITEMRECT, WPARAM(item), LPARAM(&rc)) != LB_ERR) {
        LRESULT n = Send(LB_GETTEXTLEN, WPARAM(item));
        if (n > 0 && n != LB_ERR) {
            // LB_GETTEXT also writes a terminator, so one more unit is reserved and dropped
            // afterwards.
            text.resize(size_t(n) + 1);
            Send(LB_GETTEXT, WPARAM(item), LPARAM(text.data()));
            text.resize(size_t(n));
        }
        // An entry that fits gets no tip. With a client width of 200 and the entry at 0, a text of
        // 150 fits, while one of 199 gives 201 and is shown. An entry starting left of the client
        // area gets a tip in any case.
        if (rc.left + 2 + TextWidth(m_hWnd, text) <= client.right && rc.left >= 0) item = -1;
    }
    // Moving within the same entry changes nothing, which avoids hiding and showing the tip on
    // every mouse move.
    if (item == m_nTipItem) return;
    m_nTipItem = item;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    ti.uId = UINT_PTR(m_hWnd);
    // The old tip is hidden before its text and place change.
    SendMessageW(m_hTip, TTM_TRACKACTIVATE, FALSE, LPARAM(&ti));
    if (item < 0) return;
    ti.lpszText = text.data();
    SendMessageW(m_hTip, TTM_UPDATETIPTEXTW, 0, LPARAM(&ti));
    POINT at = {0, rc.top};
    ClientToScreen(m_hWnd, &at);
    SendMessageW(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(m_hTip, TTM_TRACKACTIVATE, TRUE, LPARAM(&ti));
    // A leave request works once, so it is renewed each time a tip is shown.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&tme);
}

LRESULT CALLBACK CDJListBox::TipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data)
{
    auto *self = reinterpret_cast<CDJListBox *>(data);
    switch (msg) {
    case WM_MOUSEMOVE: self->TrackTip(POINT{short(LOWORD(lp)), short(HIWORD(lp))}); break;
    // Leaving, scrolling or clicking hides the tip: the point (-1, -1) lies outside the client
    // area and so yields no entry. The message still goes on to the list.
    case WM_MOUSELEAVE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDOWN:
        self->TrackTip(POINT{-1, -1});
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, TipProc, 1);
        self->m_hTip = nullptr;  // destroyed with the list, its owner
        self->m_nTipItem = -1;
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

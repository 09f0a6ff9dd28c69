#include "dj_listbox.h"

int CDJListBox::AddString(const wchar_t *text)
{
    int r = ClassLib::CListBox::AddString(text);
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

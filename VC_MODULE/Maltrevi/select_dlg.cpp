/*
 * Runs the cascade between the lists: a new choice in one list empties the lists to its right and
 * refills the next through QueryNext, and a choice in the last one enables OK. A double-click
 * there and the OK button both go through OnOK to Confirm, which splits the entry and closes the
 * dialog if Lookup agrees. m_nIndex keeps the selection last acted on in each list.
 */
#include "select_dlg.h"
#include "maltrevi_module.h"
#include "resource.h"

// GetFocus is read at construction, so the object has to be built while the caller's control still
// has the focus.
CSelectDlg::CSelectDlg(UINT templateId, const wchar_t *caption, int lists, HWND parent, HINSTANCE resources)
    : CDialog(templateId, parent, resources), m_caption(caption), m_nLists(lists), m_hAnchor(GetFocus())
{
    // No choice acted on yet, so a first selection of entry 0 still counts as a change.
    for (int &i : m_nIndex) i = -1;
}

BOOL CSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowTextW(m_hWnd, m_caption);
    maltrevi::PlaceBesideCaller(m_hWnd, m_hAnchor);
    m_btnOK.Attach(m_hWnd, IDOK);
    for (int k = 0; k < m_nLists; ++k) {
        m_list[k].Attach(m_hWnd, IDC_LIST1 + k);
        m_list[k].ShowCutEntryTips();
    }
    EnableWindow(m_btnOK.m_hWnd, FALSE);
    CodeList rows;
    if (m_pDao) QueryFirst(rows);
    AddRows(0, rows);
    return TRUE;
}

void CSelectDlg::AddRows(int k, const CodeList &rows)
{
    for (const std::wstring &r : rows) m_list[k].AddString(r.c_str());
}

void CSelectDlg::EmptyList(int k)
{
    m_list[k].Send(WM_SETREDRAW, FALSE);
    m_list[k].ResetContent();
    m_list[k].Send(WM_SETREDRAW, TRUE);
    // Nothing was painted while redrawing was off, so the emptied list needs a repaint of its own.
    InvalidateRect(m_list[k].m_hWnd, nullptr, TRUE);
}

void EmptyByDeleting(CDJListBox &list)
{
    while (list.GetCount() > 0) list.DeleteString(0);
}

void CSelectDlg::OnNarrowingChoice(int k)
{
    int sel = m_list[k].GetCurSel();
    if (sel == m_nIndex[k]) return;
    m_nIndex[k] = sel;
    // With four lists, a new choice in list 1 clears lists 2 and 3 but refills only list 2.
    for (int j = k + 1; j < m_nLists; ++j) {
        m_nIndex[j] = -1;
        EmptyList(j);
    }
    EnableWindow(m_btnOK.m_hWnd, FALSE);
    if (sel < 0) return;
    // The split comes before QueryNext, which works from the choices made so far.
    splitCodeName(m_list[k].GetText(sel).c_str(), m_strCode[k], m_strName[k]);
    CodeList rows;
    if (m_pDao) QueryNext(k + 1, rows);
    AddRows(k + 1, rows);
}

bool CSelectDlg::OnCommand(UINT id, UINT code, HWND control)
{
    int k = int(id) - IDC_LIST1;
    if (k >= 0 && k < m_nLists) {
        bool last = k == m_nLists - 1;
        if (code == LBN_SELCHANGE) {
            if (!last) {
                OnNarrowingChoice(k);
            } else {
                int sel = m_list[k].GetCurSel();
                if (sel != m_nIndex[k]) m_nIndex[k] = sel;
                if (sel >= 0) EnableWindow(m_btnOK.m_hWnd, TRUE);
            }
            return true;
        }
        if (code == LBN_DBLCLK && last) {
            OnOK();
            return true;
        }
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CSelectDlg::Confirm(int index)
{
    int k = m_nLists - 1;
    splitCodeName(m_list[k].GetText(index).c_str(), m_strCode[k], m_strName[k]);
    if (Lookup()) EndDialog(IDOK);
}

void CSelectDlg::OnOK()
{
    int sel = m_list[m_nLists - 1].GetCurSel();
    if (sel < 0) return;
    Confirm(sel);
}

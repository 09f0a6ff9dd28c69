/*
 * Gives each code-selection dialog its template, caption, number of lists and database queries,
 * while the base classes run the lists. QueryFirst supplies the leftmost list, QueryNext the list
 * at the given level from the codes chosen to its left in m_strCode, and Lookup turns the complete
 * path into the result members. The two-list keyword dialog departs from this and handles its
 * choices and its result itself. The query overrides rely on m_pDao being set when they are
 * called.
 */
#include "select_dialogs.h"
#include "resource.h"

// With a single list there is nothing to narrow, so the query is handed over as a member pointer
// and no override is needed.
CKOUSYUDIALOG::CKOUSYUDIALOG(HWND parent, HINSTANCE res)
    : CSingleListDlg(IDD_KOUSYU, L"工種の選択", &CMYDAO::getKousyu, parent, res) {}
CKOUJIBUNYADIALOG::CKOUJIBUNYADIALOG(HWND parent, HINSTANCE res)
    : CSingleListDlg(IDD_KOUJIBUNYA, L"工事分野コードの選択", &CMYDAO::getKoujibunya, parent, res) {}
CKOUJIGYOUSYUDIALOG::CKOUJIGYOUSYUDIALOG(HWND parent, HINSTANCE res)
    : CSingleListDlg(IDD_KOUJIGYOUSYU, L"工事業種コードの選択", &CMYDAO::getKoujigyousyu, parent, res) {}

// Work type and method.
CKOUHOUDIALOG::CKOUHOUDIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_KOUHOU, L"工種、工法・型式の選択", 2, parent, res) {}
void CKOUHOUDIALOG::QueryFirst(CodeList &rows) { m_pDao->getKousyu(rows); }
// The level goes unused: with two lists, only the second can be asked for here.
void CKOUHOUDIALOG::QueryNext(int, CodeList &rows) { m_pDao->getKouhou(m_strCode[0], rows); }

// Address.
CJYUSYODIALOG::CJYUSYODIALOG(HWND parent, HINSTANCE res) : CSelectDlg(IDD_JYUSYO, L"住所選択", 2, parent, res) {}
void CJYUSYODIALOG::QueryFirst(CodeList &rows) { m_pDao->getJyusyo_Ken(rows); }
void CJYUSYODIALOG::QueryNext(int, CodeList &rows) { m_pDao->getJyusyo_Shi(m_strCode[0], rows); }
// Turns the two chosen codes into one address code and name; without a data object it reports
// false and leaves both as they were.
bool CJYUSYODIALOG::Lookup()
{
    return m_pDao && m_pDao->getJyusyo_CodeName(m_strCode[0], m_strCode[1], m_strAddressCode, m_strAddressName);
}

// Business field.
CGYOUMUBUNYADIALOG::CGYOUMUBUNYADIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_GYOUMUBUNYA, L"業務分野コードの選択", 4, parent, res) {}
void CGYOUMUBUNYADIALOG::QueryFirst(CodeList &rows) { m_pDao->getGyomuBunyaBumon(rows, m_nPlanFlag); }
// The level is the index of the list to fill, and it needs that many codes: level 2 reads
// m_strCode[0] and m_strCode[1]. Another level adds no rows.
void CGYOUMUBUNYADIALOG::QueryNext(int level, CodeList &rows)
{
    if (level == 1) m_pDao->getGyomuBunyaSyousai(m_strCode[0], rows, m_nPlanFlag);
    if (level == 2) m_pDao->getGyomuBunyaDankai(m_strCode[0], m_strCode[1], rows, m_nPlanFlag);
    if (level == 3) m_pDao->getGyomuBunyaNaiyou(m_strCode[0], m_strCode[1], m_strCode[2], rows, m_nPlanFlag);
}
// The overload with four codes yields one resulting code, unlike the one with three codes, which
// fills the last list.
bool CGYOUMUBUNYADIALOG::Lookup()
{
    return m_pDao && m_pDao->getGyomuBunyaNaiyou(m_strCode[0], m_strCode[1], m_strCode[2], m_strCode[3],
                                                 m_strBunyaCode, m_nPlanFlag);
}

// Business keyword.
CGYOUMUKEYDIALOG::CGYOUMUKEYDIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_GYOUMUKEY, L"業務分野コードの選択", 4, parent, res) {}
void CGYOUMUKEYDIALOG::QueryFirst(CodeList &rows) { m_pDao->getGyomuKeyBunya(rows, m_nPlanFlag); }
// The plan flag counts only in the first query; the lists below depend on the chosen codes alone.
void CGYOUMUKEYDIALOG::QueryNext(int level, CodeList &rows)
{
    if (level == 1) m_pDao->getGyomuKeyDaiBunrui(m_strCode[0], rows);
    if (level == 2) m_pDao->getGyomuKeyChuBunrui(m_strCode[0], m_strCode[1], rows);
    if (level == 3) m_pDao->getGyomuKeyword(m_strCode[0], m_strCode[1], m_strCode[2], rows);
}

// Business keyword of the 2016 editions.
CGYOUMUKEYWORDDIALOG::CGYOUMUKEYWORDDIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_GYOUMUKEYWORD, L"業務キーワードの選択", 2, parent, res) {}

BOOL CGYOUMUKEYWORDDIALOG::OnInitDialog()
{
    CSelectDlg::OnInitDialog(); // the first list stays empty: it shows the field names alone
    if (m_pDao) m_pDao->getGyomuKeyBunya(m_fields, m_nPlanFlag);
    // m_fields keeps code and name together because the list shows only names, and
    // OnNarrowingChoice needs the code again. After this loop m_strCode[0] holds the last field's
    // code, which is not yet a choice.
    for (const std::wstring &f : m_fields) {
        splitCodeName(f, m_strCode[0], m_strName[0]);
        m_list[0].AddString(m_strName[0].c_str());
    }
    return TRUE;
}

void CGYOUMUKEYWORDDIALOG::OnNarrowingChoice(int k)
{
    int sel = m_list[k].GetCurSel();
    // Choosing the same field again changes nothing, so the keywords and their selection stay.
    if (sel == m_nIndex[0]) return;
    m_nIndex[0] = sel;
    // The old keywords belong to the former field, so index, list and OK button are reset before
    // the test for a lost selection, which then leaves the second list empty.
    m_nIndex[1] = -1;
    EmptyList(1);
    EnableWindow(m_btnOK.m_hWnd, FALSE);
    if (sel < 0) return;
    std::wstring chosen = m_list[0].GetText(sel).c_str();
    // Two fields of one name: the first of them in the database's order is meant.
    for (const std::wstring &f : m_fields) {
        // Each pass overwrites the code and name, and the break keeps the match: with fields 01 A
        // and 02 B, choosing B passes over 01 and leaves 02 for the query.
        splitCodeName(f, m_strCode[0], m_strName[0]);
        if (m_strName[0] == chosen) break;
    }
    CodeList rows;
    if (m_pDao) m_pDao->getGyomuKeyword(m_strCode[0], rows);
    AddRows(1, rows);
}

// The result is the keyword's own text, taken from the second list, so no lookup by code takes
// place.
void CGYOUMUKEYWORDDIALOG::Confirm(int index)
{
    m_strKeyword = m_list[1].GetText(index).c_str();
    EndDialog(IDOK);
}

// Ordering organisation.
CHAXTUTYUUSYADIALOG::CHAXTUTYUUSYADIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_HAXTUTYUUSYA, L"発注者機関コードの選択", 4, parent, res) {}
void CHAXTUTYUUSYADIALOG::QueryFirst(CodeList &rows)
{
    // Cleared before the query, so that rows already in the list do not stay beside the new ones.
    EmptyByDeleting(m_list[0]);
    m_pDao->getDiaibunrui(rows);
}
void CHAXTUTYUUSYADIALOG::QueryNext(int level, CodeList &rows)
{
    if (level == 1) m_pDao->getTyuubunrui(m_strCode[0], rows);
    if (level == 2) m_pDao->getSyoubunrui(m_strCode[0], m_strCode[1], rows);
    if (level == 3) m_pDao->getKomabunrui(m_strCode[0], m_strCode[1], m_strCode[2], rows);
}
// All four levels together identify one organisation code, so each list must have a choice before
// this is called.
bool CHAXTUTYUUSYADIALOG::Lookup()
{
    return m_pDao && m_pDao->getCorins(m_strCode[0], m_strCode[1], m_strCode[2], m_strCode[3], m_strKikanCode);
}

// Target water system or route.
CTAISIXYOUSUIKEIDIALOG::CTAISIXYOUSUIKEIDIALOG(HWND parent, HINSTANCE res)
    : CSelectDlg(IDD_TAISIXYOUSUIKEI, L"対象水系路線の選択", 3, parent, res) {}
void CTAISIXYOUSUIKEIDIALOG::QueryFirst(CodeList &rows) { m_pDao->getTAISIXYOUSUIKEI_KUBUN(rows); }
void CTAISIXYOUSUIKEIDIALOG::QueryNext(int level, CodeList &rows)
{
    if (level == 1) m_pDao->getTAISIXYOUSUIKEI_SYUBETU(m_strCode[0], rows);
    if (level == 2) m_pDao->getTAISIXYOUSUIKEI_ROSEN(m_strCode[0], m_strCode[1], rows);
}
// Needs the codes of all three lists and fills both the code and the name of the result.
bool CTAISIXYOUSUIKEIDIALOG::Lookup()
{
    return m_pDao && m_pDao->getTAISIXYOUSUIKEI_Suikeirosen(m_strCode[0], m_strCode[1], m_strCode[2], m_strSuikeiCode,
                                                            m_strSuikeiName);
}

// 129, 130 and 131: the output options.
#include <iterator>
#include <cwchar>
#include "shared/caldrix.h"
#include "shared/tremmel.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"
#include "VC_MODULE/Quillout/resource.h"

namespace {

// The two standard names, as 工事情報 and 工事写真情報 take them; false keeps the page.
bool CheckStandardNames(HWND page, const QuilloutState &st)
{
    const struct {
        const std::wstring &name;
        const wchar_t *word;
    } names[] = {{st.m_strIndexStdName, L"工事情報"}, {st.m_strPhotoStdName, L"工事写真情報"}};
    const int flag = st.m_nStandard == 8 ? 1 : 0;
    for (const auto &n : names) {
        wchar_t msg[600];
        const int len = strcnt(n.name.c_str());
        if (len > 255) {
            swprintf(msg, 600, L"%lsへの入力が %d文字多すぎます。", n.word, len - 255);
            MessageBoxW(page, msg, L"エラー", MB_OK | MB_ICONWARNING);
            return false;
        }
        wchar_t converted[512] = L"", bad[512] = L"";
        if (strcnv(n.name.c_str(), converted, 512, flag) != 0) return false;
        const int r = GetProhibitionCharacter(converted, bad, 512, flag);
        if (r < 0) {
            // The list of allowed characters is missing: the name is not known to be clean.
            MessageBoxW(page, kCharListUnreadableText, L"エラー", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (r != 0 && bad[0]) {
            swprintf(msg, 600, L"%lsに禁則文字'%ls'が使用されています。", n.word, bad);
            MessageBoxW(page, msg, L"エラー", MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

// The start media number box: a whole number from 1 to 9, else the last good one comes back.
void TakeStartMedia(ClassLib::CDialog &page, int id, int &pageValue, QuilloutState &st)
{
    ClassLib::CDataExchange dx{&page, true};
    int v = pageValue;
    ClassLib::DdxInt(dx, id, v, 1, 9);
    if (!dx.failed) pageValue = v;
    else {
        page.SetItemInt(id, pageValue);
        page.SendItemMessage(id, EM_SETSEL, 0, -1);
    }
    st.m_nStartMedia = pageValue;
}

void ResetStartMedia(ClassLib::CDialog &page, int id, int &pageValue, QuilloutState &st)
{
    if (pageValue != 0 && pageValue <= 9) return;
    pageValue = 1;
    page.SetItemText(id, L"1");
    st.m_nStartMedia = 1;
    page.SendItemMessage(id, EM_SETSEL, 0, -1);
}

int ReadSigned(ClassLib::CDialog &page, int id)
{
    return int(wcstol(page.GetItemText(id).c_str(), nullptr, 10));
}

void Toggle(ClassLib::CDialog &page, int id, int &flag)
{
    flag = !flag;
    page.SetCheck(id, flag ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// ---- 129 -------------------------------------------------------------------------------

BOOL CDialog1::OnSetActive()
{
    if (st.m_bKeepNames) SetCheck(IDC_KEEP_NAMES, BST_CHECKED);
    SetButtons(st.m_bRenameSerial == 1 || st.m_bKeepNames == 1 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    return TRUE;
}

void CDialog1::OnChoice(int clicked)
{
    // The clicked choice excludes the other before both are read: the notification may come
    // before the button has cleared its neighbour, and both names would then be chosen.
    CheckRadioButton(m_hWnd, IDC_RENAME_SERIAL, IDC_KEEP_NAMES, clicked);
    st.m_bRenameSerial = GetCheck(IDC_RENAME_SERIAL) == BST_CHECKED;
    st.m_bKeepNames = GetCheck(IDC_KEEP_NAMES) == BST_CHECKED;
    OnSetActive();
}

// ---- 130 -------------------------------------------------------------------------------

BOOL CDialog1A::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const int c = st.m_nStandard;
    if (c == 8 || (c >= 70 && c <= 75)) ShowItem(IDC_XML_NOTE2_A, false);
    if (GetItemText(IDC_START_MEDIA_A).IsEmpty() && m_nStartMedia >= 1 && m_nStartMedia <= 9) SetItemInt(IDC_START_MEDIA_A, m_nStartMedia);
    SetCheck(IDC_JNAMES_A, st.m_bJapaneseNames ? BST_CHECKED : BST_UNCHECKED);
    SetCheck(IDC_XML_ONLY_A, st.m_bXmlOnly ? BST_CHECKED : BST_UNCHECKED);
    ResetStartMedia(*this, IDC_START_MEDIA_A, m_nStartMedia, st);
    return TRUE;
}

// Every change is exchanged, an emptied box too (the range message, the last good number
// back), so the page never holds a start medium outside 1 to 9.
void CDialog1A::OnMediaChange() { TakeStartMedia(*this, IDC_START_MEDIA_A, m_nStartMedia, st); }

void CDialog1A::OnJapaneseNames() { Toggle(*this, IDC_JNAMES_A, st.m_bJapaneseNames); }
void CDialog1A::OnXmlOnly() { Toggle(*this, IDC_XML_ONLY_A, st.m_bXmlOnly); }

LRESULT CDialog1A::OnWizardNext()
{
    st.m_nStartMedia = ReadSigned(*this, IDC_START_MEDIA_A);
    return CheckStandardNames(m_hWnd, st) ? 0 : -1;
}

// ---- 131 -------------------------------------------------------------------------------

BOOL CDialog1B::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (st.m_bStyleSheet == 1) SetCheck(IDC_STYLESHEET_B, BST_CHECKED);
    if (st.m_bBrowser == 1) SetCheck(IDC_BROWSER_B, BST_CHECKED);
    if (st.m_nSheetFormat == 1 && st.m_bCooperate == 0) CheckRadioButton(m_hWnd, IDC_SHEET_FORMAT1, IDC_SHEET_FORMAT3, IDC_SHEET_FORMAT1);
    SetCheck(IDC_JNAMES_B, st.m_bJapaneseNames ? BST_CHECKED : BST_UNCHECKED);
    SetCheck(IDC_XML_ONLY_B, st.m_bXmlOnly ? BST_CHECKED : BST_UNCHECKED);

    const std::wstring ini = st.m_strProgramDir + L"Cooperation.ini";
    ClassLib::CComboBox list;
    list.Attach(m_hWnd, IDC_COOPERATORS_B);
    list.ResetContent();
    for (int &id : st.m_cooperatorIds) id = 0;
    for (int i = 0, n = GetCooperatorCount(ini.c_str()); i < n && list.GetCount() < 10; ++i) {
        if (!IsCooperatorInstalled(ini.c_str(), i, st.m_nStandard)) continue;
        st.m_bCooperatorFound = 1;
        wchar_t name[260] = L"";
        GetCooperatorAppName(ini.c_str(), i, name, 260);
        // The list's index maps to the application; a failed add (a negative result) maps nothing.
        const int at = list.AddString(name);
        if (at < 0 || at >= int(std::size(st.m_cooperatorIds))) break;
        st.m_cooperatorIds[at] = i;
    }
    list.SetCurSel(st.m_nCooperatorSel);

    if (AsksSupportTool(st.m_nStandard, true)) {
        SetCheck(IDC_OTHER_DATA_B, BST_UNCHECKED);
        EnableItem(IDC_OTHER_DATA_B, false);
        if (SupportToolHasData(st)) {
            SetCheck(IDC_OTHER_DATA_B, st.m_bOtherData ? BST_CHECKED : BST_UNCHECKED);
            EnableItem(IDC_OTHER_DATA_B, true);
            st.m_bOtherDataAvailable = 1;
        }
    }
    if (GetItemText(IDC_START_MEDIA_B).IsEmpty() && m_nStartMedia >= 1 && m_nStartMedia <= 9) SetItemInt(IDC_START_MEDIA_B, m_nStartMedia);
    ResetStartMedia(*this, IDC_START_MEDIA_B, m_nStartMedia, st);
    if (st.m_nStandard == 90 || st.m_nStandard == 801 || st.m_nStandard == 802) {
        EnableItem(IDC_JNAMES_B, false);
        EnableItem(IDC_JNAMES_NOTE_B, false);
    }
    EnableItem(IDC_COOPERATE_B, st.m_bCooperatorFound != 0);
    EnableItem(IDC_COOPERATORS_B, st.m_bCooperatorFound && GetCheck(IDC_COOPERATE_B) == BST_CHECKED);
    return TRUE;
}

void CDialog1B::OnMediaChange() { TakeStartMedia(*this, IDC_START_MEDIA_B, m_nStartMedia, st); }

void CDialog1B::OnJapaneseNames() { Toggle(*this, IDC_JNAMES_B, st.m_bJapaneseNames); }
void CDialog1B::OnXmlOnly() { Toggle(*this, IDC_XML_ONLY_B, st.m_bXmlOnly); }
void CDialog1B::OnBrowser() { Toggle(*this, IDC_BROWSER_B, st.m_bBrowser); }

void CDialog1B::EnableSheetItems(bool on)
{
    for (int id : {IDC_SHEET_GROUP_B, IDC_SHEET_NOTE1, IDC_SHEET_NOTE2, IDC_SHEET_FORMAT1, IDC_SHEET_FORMAT2,
                   IDC_SHEET_FORMAT3, IDC_BROWSER_B})
        EnableItem(id, on);
}

void CDialog1B::OnStyleSheet()
{
    Toggle(*this, IDC_STYLESHEET_B, st.m_bStyleSheet);
    EnableSheetItems(st.m_bStyleSheet != 0);
}

void CDialog1B::OnOtherData()
{
    if (AsksSupportTool(st.m_nStandard, true) && SupportToolHasData(st)) {
        st.m_bOtherData = !st.m_bOtherData;
        st.m_bOtherDataAvailable = st.m_bOtherData;
        SetCheck(IDC_OTHER_DATA_B, st.m_bOtherData ? BST_CHECKED : BST_UNCHECKED);
    } else {
        SetCheck(IDC_OTHER_DATA_B, BST_UNCHECKED);
        st.m_bOtherData = 0;
    }
    SetOtherData(st.m_bOtherData);
}

void CDialog1B::OnCooperate()
{
    if (st.m_bCooperate == 0) {
        SetCheck(IDC_COOPERATE_B, BST_CHECKED);
        st.m_bCooperate = 1;
        EnableItem(IDC_COOPERATORS_B, true);
        SetItemText(IDC_START_MEDIA_B, L"1");
        EnableItem(IDC_START_MEDIA_B, false);
        SetCheck(IDC_STYLESHEET_B, BST_UNCHECKED);
        EnableItem(IDC_STYLESHEET_B, false);
        st.m_bStyleSheet = 0;
        SetCheck(IDC_XML_ONLY_B, BST_UNCHECKED);
        EnableItem(IDC_XML_ONLY_B, false);
        st.m_bXmlOnly = 0;
        EnableSheetItems(false);
    } else {
        SetCheck(IDC_COOPERATE_B, BST_UNCHECKED);
        st.m_bCooperate = 0;
        EnableItem(IDC_COOPERATORS_B, false);
        for (int id : {IDC_START_MEDIA_B, IDC_STYLESHEET_B, IDC_XML_ONLY_B}) EnableItem(id, true);
    }
}

void CDialog1B::OnCooperatorSel() { st.m_nCooperatorSel = int(SendItemMessage(IDC_COOPERATORS_B, CB_GETCURSEL)); }

void CDialog1B::TakeSheetFormat()
{
    for (int f = 1; f <= 3; ++f)
        if (GetCheck(IDC_SHEET_FORMAT1 + f - 1) == BST_CHECKED) {
            st.m_nSheetFormat = f;
            return;
        }
}

LRESULT CDialog1B::OnWizardBack()
{
    TakeSheetFormat();
    return 0;
}

LRESULT CDialog1B::OnWizardNext()
{
    st.m_nStartMedia = ReadSigned(*this, IDC_START_MEDIA_B);
    if (!CheckStandardNames(m_hWnd, st)) return -1;
    if (WritesOtherDataKeys(st.m_nStandard)) {
        WritePrivateProfileStringW(L"OPTION", L"folder", st.m_bOtherDataAvailable == 1 ? L"1" : L"0", st.m_strOutputXml.c_str());
        WritePrivateProfileStringW(L"OPTION", L"othrsData", st.m_bOtherData == 1 ? L"1" : L"0", st.m_strOutputXml.c_str());
    }
    TakeSheetFormat();
    return 0;
}

// 134: the delivery check's listing with its marked rows, and the save button on the frame.
#include <shlobj.h>
#include <commdlg.h>
#include <cwchar>
#include <vector>
#include "platform/ClassLib/files.h"
#include "shared/caldrix.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/resource.h"

namespace {

struct Marker {
    const wchar_t *text;
    wchar_t code;
    COLORREF colour;
    bool emptyValue;
};
constexpr Marker kMarkers[] = {
    {L"--**B001**--", L'1', RGB(0, 255, 64), false}, {L"--**B002**--", L'2', RGB(0, 235, 235), false},
    {L"--**B003**--", L'3', RGB(220, 220, 0), false}, {L"--**B004**--", L'4', RGB(255, 0, 0), true},
    {L"--**B005**--", L'4', RGB(255, 0, 0), true},
};
constexpr const wchar_t *kCuts[] = {L"--**KJJH**--", L"--**SSJH**--"};
constexpr size_t kWrap = 120;  // characters of a value cell before it goes on in the next row

void Cut(std::wstring &t)
{
    for (const wchar_t *c : kCuts)
        if (size_t p = t.find(c); p != std::wstring::npos) t.resize(p);
}

void Split(const std::wstring &line, std::wstring &label, std::wstring &value)
{
    size_t i = line.find_first_not_of(L' ');
    if (i == std::wstring::npos) i = line.size();
    size_t e = line.find(L' ', i);
    if (e == std::wstring::npos) e = line.size();
    label = line.substr(0, e);
    size_t v = line.find_first_not_of(L' ', e);
    value = v == std::wstring::npos ? std::wstring() : line.substr(v);
}

} // namespace

std::vector<std::wstring> ReportLines(const std::wstring &text)
{
    constexpr size_t kLine = 639;
    std::vector<std::wstring> out;
    size_t s = 0;
    while (s < text.size()) {
        size_t e = text.find(L'\n', s);
        std::wstring l = text.substr(s, e == std::wstring::npos ? std::wstring::npos : e - s);
        if (!l.empty() && l.back() == L'\r') l.pop_back();
        // A line longer than the reader's line goes on in the following rows, nothing of it lost.
        size_t p = 0;
        do {
            out.push_back(l.substr(p, kLine));
            p += kLine;
        } while (p < l.size());
        if (e == std::wstring::npos) break;
        s = e + 1;
    }
    return out;
}

CDialog2::~CDialog2() { DestroySaveButton(); }

BOOL CDialog2::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    wchar_t text1[260] = L"", text2[16] = L"";
    wcsncpy(text1, st.m_strCheckText1.c_str(), 259);
    wcsncpy(text2, st.m_strCheckText2.c_str(), 15);
    const std::wstring cals = st.m_bOtherData == 1 ? st.m_strSupportDir + L"\\CALS.mdb" : std::wstring();
    if (!KXInfMake(st.m_strShelfDir.c_str(), st.m_nStandard, 0, text1, text2, st.m_nCheckValue, st.m_szTekiyou,
                   cals.empty() ? nullptr : cals.c_str(), st.m_strUserDir.c_str(), st.m_bJapaneseNames == 1 ? 1 : 0,
                   st.m_szOtherFlags)) {
        SetButtons(PSWIZB_BACK);
        MessageBoxW(m_hWnd, L"基礎情報／工事情報の読み込みに失敗しました。", L"", MB_OK);
        return TRUE;
    }
    st.m_strRowColours.clear();
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_REPORT_LIST);
    list.DeleteAllItems();
    const std::wstring path = TempPath(L"GXTemp");
    // The listing is UTF-16 text with its byte-order mark: a file that cannot be opened says so;
    // one that cannot be read as such is a read error.
    const HANDLE probe = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        wchar_t msg[400];
        swprintf(msg, 400, L"ファイル(%ls)のオープンに失敗しました。", path.c_str());
        MessageBoxW(m_hWnd, msg, L"", MB_OK);
        return TRUE;
    }
    CloseHandle(probe);
    std::vector<uint8_t> bytes;
    if (!ClassLib::ReadWholeFile(path.c_str(), bytes) || bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE ||
        bytes.size() % 2) {
        MessageBoxW(m_hWnd, L"工事情報の読み込みエラーが発生しました。", L"", MB_OK);
        return TRUE;
    }
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = wchar_t(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    const std::vector<std::wstring> lines = ReportLines(text);
    if (!m_bColumns) {
        int wl = 0, wv = 0;
        bool measuring = true;
        for (const std::wstring &l : lines) {
            std::wstring label, value;
            Split(l, label, value);
            wl = std::max(wl, int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(label.c_str()))));
            if (measuring) wv = std::max(wv, int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(value.c_str()))));
            std::wstring trimmed = label;
            trimmed.erase(0, trimmed.find_first_not_of(L' '));
            if (trimmed == L"出力形式") measuring = false;
        }
        while (list.Send(LVM_DELETECOLUMN, 0)) {}
        list.InsertColumn(0, L"", wl + 30);
        list.InsertColumn(1, L"", wv + 45);
        m_bColumns = true;
    }
    for (const std::wstring &l : lines) {
        std::wstring label, value;
        Split(l, label, value);
        wchar_t code = L'0';
        for (const Marker &m : kMarkers)
            if (value.rfind(m.text, 0) == 0) {
                code = m.code;
                value = m.emptyValue ? std::wstring() : value.substr(wcslen(m.text));
                break;
            }
        Cut(label);
        Cut(value);
        bool first = true;
        do {
            const int row = list.InsertItem(list.GetItemCount(), first ? label.c_str() : L"");
            list.SetItemText(row, 1, value.substr(0, kWrap).c_str());
            st.m_strRowColours += code;
            st.m_strRowColours += L',';
            value = value.size() > kWrap ? value.substr(kWrap) : std::wstring();
            first = false;
        } while (!value.empty());
    }
    // The save button lies on the wizard's frame, left of its buttons, as tall as Cancel.
    HWND sheet = GetSheet()->m_hWnd, cancel = GetDlgItem(sheet, IDCANCEL);
    RECT rc;
    GetWindowRect(cancel, &rc);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT *>(&rc), 2);
    DestroySaveButton();
    m_hSave = CreateWindowExW(0, L"BUTTON", L"表示情報を保存する", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 30,
                              rc.top, rc.right - rc.left + 50, rc.bottom - rc.top, sheet, HMENU(INT_PTR(IDC_SAVE_REPORT)),
                              nullptr, nullptr);
    SendMessageW(m_hSave, WM_SETFONT, SendMessageW(cancel, WM_GETFONT, 0, 0), TRUE);
    SetWindowSubclass(sheet, [](HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) -> LRESULT {
        if (msg == WM_COMMAND && LOWORD(wp) == IDC_SAVE_REPORT)
            return reinterpret_cast<CDialog2 *>(self)->OnSheetCommand(wp, lp);
        return DefSubclassProc(h, msg, wp, lp);
    }, 1323, DWORD_PTR(this));
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

void CDialog2::DestroySaveButton()
{
    if (m_hSave) {
        if (GetSheet() && GetSheet()->m_hWnd) RemoveWindowSubclass(GetSheet()->m_hWnd, nullptr, 1323);
        ::DestroyWindow(m_hSave);
    }
    m_hSave = nullptr;
}

LRESULT CDialog2::OnWizardNext()
{
    DestroySaveButton();
    return 0;
}

LRESULT CDialog2::OnWizardBack()
{
    m_bColumns = false;
    DestroySaveButton();
    return 0;
}

LRESULT CDialog2::OnCustomDraw(NMHDR *hdr)
{
    auto *cd = reinterpret_cast<NMLVCUSTOMDRAW *>(hdr);
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const size_t at = size_t(cd->nmcd.dwItemSpec) * 2;
        const wchar_t code = at < st.m_strRowColours.size() ? st.m_strRowColours[at] : L'0';
        for (const Marker &m : kMarkers)
            if (m.code == code) {
                cd->clrTextBk = cd->iSubItem == 0 ? m.colour : RGB(255, 255, 255);
                return CDRF_NEWFONT;
            }
        return CDRF_DODEFAULT;
    }
    }
    return CDRF_DODEFAULT;
}

bool CDialog2::SaveReport(const std::wstring &path) const
{
    std::wstring text;
    if (!ClassLib::ReadTextFile(TempPath(L"GXTemp").c_str(), text)) return false;
    for (const Marker &m : kMarkers)
        for (size_t p; (p = text.find(m.text)) != std::wstring::npos;) text.erase(p, wcslen(m.text));
    for (const wchar_t *c : kCuts)
        for (size_t p; (p = text.find(c)) != std::wstring::npos;) text.erase(p, wcslen(c));
    return ClassLib::WriteUtf16TextFile(path.c_str(), text);
}

INT_PTR CDialog2::OnSheetCommand(WPARAM, LPARAM)
{
    wchar_t desktop[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop))) return 0;
    wchar_t file[MAX_PATH] = L"電子納品データ出力.txt";
    OPENFILENAMEW ofn{sizeof ofn};
    ofn.hwndOwner = GetSheet()->m_hWnd;
    ofn.lpstrFilter = L"テキスト文書(*.txt)\0*.txt\0すべてのファイル(*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = desktop;
    ofn.lpstrTitle = L"保存先ファイルを指定";
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT;
    if (GetSaveFileNameW(&ofn)) SaveReport(file);
    return 0;
}

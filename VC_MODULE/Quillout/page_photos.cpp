// 135: one row per photo of the filled photo database.
#include <cwchar>
#include "platform/Brisova/brisova.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/resource.h"

namespace {

bool EditionIn(int e, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == e) return true;
    return false;
}

std::wstring Text(const JETDAO::CDaoRecordset &rs, const wchar_t *field)
{
    try {
        JETDAO::CDaoVariant v = rs.GetFieldValue(field);
        if (v.vt == VT_BSTR) return v.bstrVal;
        if (v.vt == VT_I4) return std::to_wstring(v.lVal);
        if (v.vt == VT_R8) return std::to_wstring(long(v.dblVal));
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
    }
    return L"";
}

} // namespace

BOOL CDialog3::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_REPORT_LIST);
    list.DeleteAllItems();
    const int e = st.m_nPhotoEdition;
    auto header = [&](int at, const wchar_t *text, int fmt = LVCFMT_LEFT) {
        list.InsertColumn(at, text, int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(text))) + 15, fmt);
    };
    if (!m_bColumns) {
        const wchar_t *cols[] = {L"写真ﾌｧｲﾙ名", L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真ﾀｲﾄﾙ"};
        header(0, L"ｼﾘｱﾙ番号", LVCFMT_CENTER);
        int at = 1;
        for (const wchar_t *c : cols) header(at++, c);
        header(at++, L"参考図", LVCFMT_CENTER);
        header(at++, L"撮影箇所");
        header(at++, L"施工管理値");
        m_bColumns = true;
    }
    const bool wantJapanese = st.m_bJapaneseNames == 1 && EditionIn(e, {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 20});
    if (wantJapanese && !m_bJapanese) header(2, L"写真ﾌｧｲﾙ日本語名");
    if (!wantJapanese && m_bJapanese) list.Send(LVM_DELETECOLUMN, 2);
    m_bJapanese = wantJapanese;
    const bool rep = EditionIn(e, {3, 5, 7, 8, 9, 12, 13, 20}), freq = EditionIn(e, {7, 8, 9, 12, 20});
    const int base = 11 + (m_bJapanese ? 1 : 0);
    if (!m_bTail && (rep || freq)) {
        if (rep) header(base, L"代表写真");
        if (freq) header(base + (rep ? 1 : 0), L"提出頻度写真");
        m_bTail = true;
    }
    try {
        JETDAO::CDaoDatabase db;
        db.Open(TempPath(L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報", JETDAO::dbReadOnly);
        const bool fileName = EditionIn(e, {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 20});
        for (; !rs.IsEOF(); rs.MoveNext()) {
            wchar_t serial[16];
            swprintf(serial, 16, L"%07lu", wcstoul(Text(rs, L"シリアル番号").c_str(), nullptr, 10));
            const int row = list.InsertItem(list.GetItemCount(), serial);
            std::vector<std::wstring> cells = {Text(rs, fileName ? L"写真ファイル名" : L"写真ファイル日本語名")};
            if (m_bJapanese) cells.push_back(Text(rs, L"写真ファイル日本語名"));
            for (const wchar_t *f : {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル"}) cells.push_back(Text(rs, f));
            const std::wstring extra = Text(rs, L"付加情報");
            cells.push_back(!extra.empty() && extra != L"0" ? L"有" : L"無");
            cells.push_back(Text(rs, L"撮影箇所"));
            cells.push_back(Text(rs, L"施工管理値"));
            auto zero = [](std::wstring v) { return v.empty() ? std::wstring(L"0") : v; };
            if (m_bTail && rep) cells.push_back(zero(Text(rs, L"代表写真")));
            if (m_bTail && freq) cells.push_back(e == 9 ? std::wstring(L"0") : zero(Text(rs, L"提出頻度写真")));
            for (size_t i = 0; i < cells.size(); ++i) list.SetItemText(row, int(i) + 1, cells[i].c_str());
        }
    } catch (JETDAO::CDaoException *ex) {
        // The list stays as far as it was read; the bridge has told what failed.
        ex->ReportError(0, 0);
        ex->Delete();
    }
    InvalidateRect(list.m_hWnd, nullptr, TRUE);
    return TRUE;
}

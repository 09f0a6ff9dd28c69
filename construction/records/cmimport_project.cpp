// Main construction items of one project of a construction-management application's database.
#include "shared/caldrix/records_util.h"
#include "platform/Brisova/brisova.h"
#include <cwchar>

namespace {

std::wstring Text(const VARIANT &v)
{
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_I8) return std::to_wstring(v.llVal);
    return {};
}

// Year, month and day of a date column, which reads as "YYYY/MM/DD hh:mm:ss" (or as an OLE date).
bool DateParts(const VARIANT &v, int &y, int &m, int &d)
{
    if (v.vt == VT_DATE) {
        SYSTEMTIME st;
        if (!VariantTimeToSystemTime(v.date, &st)) return false;
        y = st.wYear; m = st.wMonth; d = st.wDay;
        return true;
    }
    std::wstring s = Text(v);
    return !s.empty() && swscanf(s.c_str(), L"%d/%d/%d", &y, &m, &d) == 3;
}

std::wstring Year(const VARIANT &v)
{
    int y, m, d;
    wchar_t buf[16];
    if (!DateParts(v, y, m, d)) return {};
    swprintf(buf, 16, L"%04d", y);
    return buf;
}

std::wstring Day(const VARIANT &v)
{
    int y, m, d;
    wchar_t buf[16];
    if (!DateParts(v, y, m, d)) return {};
    swprintf(buf, 16, L"%04d%02d%02d", y, m, d);
    return buf;
}

// A non-empty source text goes into its field, cut to the field's width minus one.
template <size_t N>
void Store(wchar_t (&field)[N], const std::wstring &text)
{
    if (text.empty()) return;
    size_t n = std::min(text.size(), N - 1);
    wmemcpy(field, text.data(), n);
    wmemset(field + n, 0, N - n);
}

template <size_t N>
void Empty(wchar_t (&field)[N]) { wmemset(field, 0, N); }

} // namespace

CALDRIX_API bool CMZedirInfGet(const wchar_t *databasePath, const wchar_t *projectNumber, ZEDIR_INF *info)
{
    if (!info) return false;
    wchar_t *end = nullptr;
    long long project = projectNumber ? wcstoll(projectNumber, &end, 10) : 0;
    bool numeric = projectNumber && *projectNumber && end && *end == 0;
    try {
        JETDAO::CDaoDatabase db;
        // The other application's database is only read.
        db.Open(databasePath, FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs1(&db);
        rs1.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 物件管理１ WHERE 物件ＮＯ = ?", JETDAO::dbReadOnly,
                 {numeric ? JETDAO::CDaoParam(project) : JETDAO::CDaoParam(nullptr)});
        Empty(info->発注年度); Empty(info->工事番号); Empty(info->河川_路線名等); Empty(info->工事名称);
        Empty(info->工事箇所); Empty(info->工期開始日); Empty(info->工期終了日); Empty(info->発注者_大分類);
        Empty(info->発注者_中分類); Empty(info->発注者_小分類); Empty(info->発注者コード); Empty(info->請負者名);
        Empty(info->請負者コード); Empty(info->発注者備考); Empty(info->請負者備考);
        info->追加情報 = 0;
        if (rs1.GetRecordCount() <= 0) return false;

        JETDAO::CDaoVariant company = rs1.GetFieldValue(L"会社ＮＯ");
        Store(info->発注年度, Year(rs1.GetFieldValue(L"工事年度")));
        Store(info->工事名称, Text(rs1.GetFieldValue(L"工事名・正規")));
        Store(info->工事箇所, Text(rs1.GetFieldValue(L"工事箇所１")) + Text(rs1.GetFieldValue(L"工事箇所２")) +
                                  Text(rs1.GetFieldValue(L"工事箇所３")));
        Store(info->工期開始日, Day(rs1.GetFieldValue(L"工期・着手日")));
        Store(info->工期終了日, Day(rs1.GetFieldValue(L"工期・完了日")));
        Store(info->工事番号, Text(rs1.GetFieldValue(L"工事番号")));
        rs1.Close();

        JETDAO::CDaoRecordset rs3(&db);
        rs3.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 物件管理３ WHERE 物件ＮＯ = ?", JETDAO::dbReadOnly, {project});
        if (rs3.GetRecordCount() > 0) {
            Store(info->発注者_大分類, Text(rs3.GetFieldValue(L"C_発注者_大分類名称")));
            Store(info->発注者_中分類, Text(rs3.GetFieldValue(L"C_発注者_中分類名称")));
            Store(info->発注者_小分類, Text(rs3.GetFieldValue(L"C_発注者_小分類名称")));
            Store(info->発注者コード, Text(rs3.GetFieldValue(L"C_発注者コード")));
            Store(info->請負者コード, Text(rs3.GetFieldValue(L"請負者コード")));
            Store(info->請負者備考, Text(rs3.GetFieldValue(L"予備")));
            Store(info->河川_路線名等, Text(rs3.GetFieldValue(L"C_路線水系名")));
        }
        rs3.Close();

        if (!JETDAO::IsEmptyText(company)) {
            JETDAO::CDaoRecordset rsc(&db);
            rsc.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 会社マスタ WHERE 会社ＮＯ = ?", JETDAO::dbReadOnly,
                     {JETDAO::CDaoParam(company)});
            if (rsc.GetRecordCount() > 0) Store(info->請負者名, Text(rsc.GetFieldValue(L"商号名称")));
            rsc.Close();
        }
        db.Close();
        return true;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}

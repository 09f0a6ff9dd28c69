// The photo-organising hierarchy of a bookshelf ("ZEVEZEDARAZ.MDB"), its exchange file
// "VURUD-MASTER.XML", and the conversion of the old construction database "VURUD.MDB".
#include "shared/caldrix/records_util.h"
#include "construction/records/xml_text.h"
#include "platform/Brisova/brisova.h"
#include <cstdio>
#include <set>

namespace {

constexpr int kNameChars = 255;

std::wstring Text(const VARIANT &v)
{
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_I8) return std::to_wstring(v.llVal);
    return {};
}

int32_t Int(const VARIANT &v)
{
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I8) return int32_t(v.llVal);
    if (v.vt == VT_BSTR && v.bstrVal) return int32_t(_wtoi(v.bstrVal));
    return 0;
}

bool WriteUtf16File(const wchar_t *path, const std::wstring &text)
{
    FILE *f = path ? _wfopen(path, L"wb") : nullptr;
    if (!f) return false;
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : text) { bytes += char(c & 0xFF); bytes += char(uint16_t(c) >> 8); }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return (fclose(f) == 0) && ok;
}

constexpr wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n";

std::wstring ItemLine(const ZEVEZEDARAZ_ITEM &it)
{
    return L"<項目><名称>" + std::wstring(it.名称) + L"</名称><項目id>" + std::to_wstring(it.項目ＩＤ) + L"</項目id><子id>" +
           std::to_wstring(it.子ＩＤ) + L"</子id><弟id>" + std::to_wstring(it.弟ＩＤ) + L"</弟id><親id>" +
           std::to_wstring(it.親ＩＤ) + L"</親id></項目>\r\n";
}

ZEVEZEDARAZ_ITEM ReadItem(const JETDAO::CDaoRecordset &rs)
{
    ZEVEZEDARAZ_ITEM it = {};
    it.項目ＩＤ = Int(rs.GetFieldValue(L"項目ＩＤ"));
    it.子ＩＤ = Int(rs.GetFieldValue(L"子ＩＤ"));
    it.弟ＩＤ = Int(rs.GetFieldValue(L"弟ＩＤ"));
    it.親ＩＤ = Int(rs.GetFieldValue(L"親ＩＤ"));
    std::wstring name = Text(rs.GetFieldValue(L"名称"));
    wcsncpy(it.名称, name.c_str(), 254);
    return it;
}

constexpr const wchar_t *OldKojiColumns[] = {L"発注年度", L"工事番号", L"河川路線名等", L"工事名称", L"工事箇所",
                                             L"工期開始日", L"工期終了日", L"発注者-大分類", L"発注者-中分類",
                                             L"発注者-小分類", L"発注者コード", L"請負者名", L"請負者コード",
                                             L"発注者備考", L"請負者備考"};

// Control characters, backslash and quotation marks would break the names in later files.
std::wstring BlankUnsafe(std::wstring s)
{
    for (wchar_t &c : s)
        if (wcschr(L"\a\b\f\n\r\t\v\\\"'", c) && c) c = L' ';
    return s;
}

} // namespace

CALDRIX_API bool KXZevezEdarazCopy(const wchar_t *exchangeFile, const wchar_t *mdbPath)
{
    std::wstring text;
    if (!exchangeFile || !LoadXmlFileText(exchangeFile, XmlTextMode::Utf16, FILE_SHARE_READ, text)) return false;
    bool added = false;
    JETDAO::CDaoDatabase db;
    try {
        db.Open(mdbPath, FALSE, FALSE, L"");
        // All items or none: a copy that fails part-way leaves the table as it was.
        db.m_pWorkspace->BeginTrans();
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM ZEVEZEDARAZ", JETDAO::dbConsistent);
        std::wstring_view rest = text;
        for (;;) {
            size_t open = rest.find(L"<項目>"), close = rest.find(L"</項目>");
            if (open == std::wstring_view::npos || close == std::wstring_view::npos) break;
            std::wstring item(open + 4 <= close ? rest.substr(open + 4, close - open - 4) : std::wstring_view());
            rest.remove_prefix(close + 5);
            rs.AddNew();
            static constexpr struct { const wchar_t *element, *column; } Columns[] = {
                {L"項目id", L"項目ID"}, {L"名称", L"名称"}, {L"子id", L"子ID"}, {L"弟id", L"弟ID"}, {L"親id", L"親ID"}};
            for (auto &c : Columns) {
                std::wstring value;
                if (GetXmlFirstValue(item.c_str(), c.element, value) && !value.empty())
                    rs.SetFieldValue(c.column, value.c_str());
            }
            rs.Update();
            added = true;
        }
        rs.Close();
        db.m_pWorkspace->CommitTrans();
        db.Close();
        return added;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;   // the database closes, rolling back what this call added
    }
}

CALDRIX_API int KMSeiriInfo(const wchar_t *mdbPath, wchar_t **names, int level)
{
    if (!names) return 0;
    std::vector<ZEVEZEDARAZ_ITEM> items;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdbPath, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT 項目ＩＤ, 子ＩＤ, 弟ＩＤ, 親ＩＤ, 名称 FROM ZEVEZEDARAZ ORDER BY 項目ＩＤ",
                JETDAO::dbReadOnly);
        long count = rs.GetRecordCount();
        if (count <= 0) return 0;
        for (; !rs.IsEOF() && long(items.size()) < count; rs.MoveNext()) items.push_back(ReadItem(rs));
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
    auto find = [&](int32_t id) -> const ZEVEZEDARAZ_ITEM * {
        if (id == 0) return nullptr;
        auto it = std::lower_bound(items.begin(), items.end(), id,
                                   [](const ZEVEZEDARAZ_ITEM &a, int32_t v) { return a.項目ＩＤ < v; });
        return it != items.end() && it->項目ＩＤ == id ? &*it : nullptr;
    };
    // A damaged table may loop its sibling chains; every item is visited once at most.
    std::set<int32_t> visited;
    auto chain = [&](int32_t first, auto &&visit) {
        for (const ZEVEZEDARAZ_ITEM *it = find(first); it && visited.insert(it->項目ＩＤ).second; it = find(it->弟ＩＤ))
            visit(*it);
    };
    std::vector<std::wstring> found;
    visited.insert(items.front().項目ＩＤ);
    chain(items.front().子ＩＤ, [&](const ZEVEZEDARAZ_ITEM &l1) {
        chain(l1.子ＩＤ, [&](const ZEVEZEDARAZ_ITEM &l2) {
            if (level == 2) chain(l2.子ＩＤ, [&](const ZEVEZEDARAZ_ITEM &l3) { found.push_back(l3.名称); });
            else found.push_back(l2.名称);
        });
    });
    *names = nullptr;
    if (found.empty()) return 0;
    auto *block = static_cast<wchar_t *>(GlobalAllocChecked(found.size() * kNameChars * sizeof(wchar_t)));
    if (!block) return 0;
    for (size_t i = 0; i < found.size(); ++i) wcsncpy(block + i * kNameChars, found[i].c_str(), kNameChars - 1);
    *names = block;
    return int(found.size());
}

CALDRIX_API int KMVerCheck(const wchar_t *mdbPath)
{
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdbPath, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 基礎情報", JETDAO::dbReadOnly);
        if (rs.IsEOF()) return 0;
        std::wstring v = Text(rs.GetFieldValue(L"バージョン情報"));
        if (v == L"Ver.1.0" || v == L"Ver.1.1") return 101;
        if (v == L"Ver.6.0") return 960;
        return 0;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
}

CALDRIX_API bool KMZedirRecCpy(const wchar_t *mdbPath, const wchar_t *outFile, int kojiId)
{
    std::vector<std::wstring> values;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdbPath, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 工事情報 WHERE 工事ID = ?", JETDAO::dbReadOnly, {kojiId});
        if (rs.IsEOF()) return false;
        for (const wchar_t *c : OldKojiColumns) values.push_back(Text(rs.GetFieldValue(c)));
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
    std::wstring text = std::wstring(kDeclaration) + L"<工事情報>\r\n";
    for (size_t i = 0; i < std::size(OldKojiColumns); ++i) {
        std::wstring v = values[i];
        if (!wcscmp(OldKojiColumns[i], L"工事名称") || !wcscmp(OldKojiColumns[i], L"請負者名")) v = BlankUnsafe(v);
        if (v.empty()) continue;
        text += std::wstring(L"<") + OldKojiColumns[i] + L">" + v + L"</" + OldKojiColumns[i] + L">\r\n";
    }
    text += L"</工事情報>\r\n";
    return WriteUtf16File(outFile, text);
}

CALDRIX_API bool KMKaisouRecCpy(const wchar_t *mdbPath, const wchar_t *outFile, int kojiId)
{
    std::wstring text = std::wstring(kDeclaration) + L"<kouji-master>\r\n";
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdbPath, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM 階層情報 WHERE 工事ＩＤ = ?", JETDAO::dbReadOnly, {kojiId});
        if (rs.IsEOF()) return false;
        for (; !rs.IsEOF(); rs.MoveNext()) text += ItemLine(ReadItem(rs));
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
    text += L"</kouji-master>\r\n";   // the same element that opened the document
    return WriteUtf16File(outFile, text);
}

static bool FirstRow(const std::wstring &path, const wchar_t *sql, const JETDAO::CDaoParams &params,
                     std::initializer_list<const wchar_t *> columns, std::vector<std::wstring> &row)
{
    try {
        JETDAO::CDaoDatabase db;
        db.Open(path.c_str(), FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
        if (rs.IsEOF()) return false;
        for (const wchar_t *c : columns) row.push_back(Text(rs.GetFieldValue(c)));
        return true;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}

static std::wstring MasterPath(const wchar_t *folder, const wchar_t *file)
{
    std::wstring p = std::wstring(folder ? folder : L"") + L"\\" + file;
    return p.size() <= MAX_PATH - 1 ? p : std::wstring();
}

static void CopyCut(wchar_t *out, const std::wstring &s, size_t chars)
{
    size_t n = std::min(s.size(), chars);
    wmemcpy(out, s.data(), n);
    out[n] = 0;
}

CALDRIX_API bool KMGetszHashu(const wchar_t *folder, const wchar_t *ordererCode, wchar_t *chuName, wchar_t *syoName,
                              wchar_t *saiName)
{
    if (!ordererCode || !chuName || !syoName || !saiName) return false;
    std::vector<std::wstring> row;
    if (!FirstRow(MasterPath(folder, L"CORINS.mdb"),
                  L"SELECT ChuBunruiName, SyoBunruiName, SaiBunruiName FROM CorinsCodeList WHERE KikanCode = ?",
                  {ordererCode}, {L"ChuBunruiName", L"SyoBunruiName", L"SaiBunruiName"}, row))
        return false;
    CopyCut(chuName, row[0], 16);
    CopyCut(syoName, row[1], 32);
    CopyCut(saiName, row[2], 30);
    return true;
}

CALDRIX_API bool CXGetDefaultPath(const wchar_t *folder, wchar_t *out)
{
    if (!out) return false;
    std::vector<std::wstring> row;
    if (!FirstRow(MasterPath(folder, L"基本情報.MDB"), L"SELECT Path FROM DefaultPath", {}, {L"Path"}, row)) return false;
    CopyCut(out, row[0], MAX_PATH - 1);
    return true;
}

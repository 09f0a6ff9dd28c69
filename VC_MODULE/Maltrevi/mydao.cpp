/*
 * Serves the master-code lists and lookups from a set of constant query descriptions instead of
 * SQL written out per method. A public getter hands one description and its filter codes to
 * RunList or RunLookup, which find the file through IsFileExist, build the text with Statement,
 * bind the codes in order and turn the fields into text. g_strDBFullPath is read again on each
 * call, so setting it redirects the next query, and strDBPath then keeps that path. strSQL holds
 * the latest statement on the object, so two calls running at once on one object would overwrite
 * each other's text.
 */
#include "mydao.h"
#include "shared/editions/editions.h"
#include "maltrevi_log.h"
#include "platform/Brisova/brisova.h"
#include <windows.h>

// IsFileExist appends "\Code.mdb" itself, so the folder needs no trailing backslash. While this is
// empty, the path built by the CMYDAO constructor stays in use.
std::wstring g_strDBFullPath;

namespace {

using maltrevi::WriteLog;

// makeCodeName and splitCodeName must agree on this one character. An ASCII ':' inside a code or a
// name is ordinary text to both.
constexpr wchar_t kColon = L'\uFF1A';

// Both tables are read with the same column names, so a table named in the second place must carry
// the same order, code and name columns. The empty filter list gives a statement without a where
// clause.
constexpr CodeQuery kGyomuKeyBunya{L"getGyomuKeyBunya", L"SQL:業務キーワード分野", L"GyomuKeyBunya", L"GyoumuKeyBmnH2803",
                                   {}, L"BunyaCode", L"BunyaCode", L"BunyaName", 255};
// Filter columns stand in the order in which the getter passes its codes. They are matched by
// position alone, so swapping two columns here would silently compare codes with the wrong level.
constexpr CodeQuery kGyomuKeyDaiBunrui{L"getGyomuKeyDaiBunrui", L"SQL:業務キーワード大分類", L"GyomuKeyDaiBunrui", nullptr,
                                       {L"BunyaCode"}, L"DaiBunruiCode", L"DaiBunruiCode", L"DaiBunruiName", 255};
constexpr CodeQuery kGyomuKeyChuBunrui{L"getGyomuKeyChuBunrui", L"SQL:業務キーワード中分類", L"GyomuKeyChuBunrui", nullptr,
                                       {L"BunyaCode", L"DaiBunruiCode"}, L"ChuBunruiCode", L"ChuBunruiCode",
                                       L"ChuBunruiName", 255};
// This query and the next one log under the same method name and label; the table name in the
// logged statement tells them apart.
constexpr CodeQuery kGyomuKeyword{L"getGyomuKeyword", L"SQL:業務キーワードのコード", L"GyomuKeyword", nullptr,
                                  {L"BunyaCode", L"DaiBunruiCode", L"ChuBunruiCode"}, L"Index", L"GyomuKeyCode",
                                  L"GyomuKeyword"};
// The rows are read without a code, so the items carry no colon of makeCodeName's. splitCodeName
// leaves its outputs as they were for an item without one.
constexpr CodeQuery kGyomuKeywordH2803{L"getGyomuKeyword", L"SQL:業務キーワードのコード", L"GyoumuKeyBnyH2803", nullptr,
                                       {L"BunyaCode"}, nullptr, nullptr, L"BunyaKeyword"};
constexpr CodeQuery kKousyu{L"getKousyu", L"SQL:工種複数入力項目", L"Kousyu", nullptr, {}, L"KousyuCode", L"KousyuCode",
                            L"KousyuName"};
constexpr CodeQuery kKouhou{L"getKouhou", L"SQL:工法型式複数入力項目", L"Kouhou", nullptr, {L"KousyuCode"}, L"KousyuCode",
                            L"KouhouCode", L"KouhouName"};
constexpr CodeQuery kKoujibunya{L"getKoujibunya", L"SQL:工事分野複数入力項目", L"Bunya", nullptr, {}, L"BunyaCode",
                                L"BunyaCode", L"Bunya"};
constexpr CodeQuery kKoujigyousyu{L"getKoujigyousyu", L"SQL:工事業種複数入力項目", L"Gyousyu", nullptr, {}, L"GyousyuCode",
                                  L"GyousyuCode", L"Gyousyu"};
constexpr CodeQuery kDiaibunrui{L"getDiaibunrui", L"SQL:発注者機関コード:大分類", L"CorinsDaiBunrui", nullptr, {},
                                L"DaiBunruiCode", L"DaiBunruiCode", L"DaiBunruiName"};
constexpr CodeQuery kTyuubunrui{L"getTyuubunrui", L"SQL:発注者機関コード:中分類", L"CorinsChuBunrui", nullptr,
                                {L"DaiBunruiCode"}, L"ChuBunruiCode", L"ChuBunruiCode", L"ChuBunruiName"};
constexpr CodeQuery kSyoubunrui{L"getSyoubunrui", L"SQL:発注者機関コード:小分類", L"CorinsSyoBunrui", nullptr,
                                {L"DaiBunruiCode", L"ChuBunruiCode"}, L"SyoBunruiCode", L"SyoBunruiCode",
                                L"SyoBunruiName"};
constexpr CodeQuery kKomabunrui{L"getKomabunrui", L"SQL:発注者機関コード:細分類", L"CorinsCodeList", nullptr,
                                {L"DaiBunruiCode", L"ChuBunruiCode", L"SyoBunruiCode"}, L"SaiBunruiCode",
                                L"SaiBunruiCode", L"SaiBunruiName"};
// For RunLookup, which gets its column names from the getter. RunList could not use this
// description, as it reads nameColumn for every row and that is null here.
constexpr CodeQuery kCorins{L"getCorins", L"SQL:CORINS発注者機関コードと発注者機関名", L"CorinsCodeList", nullptr,
                            {L"DaiBunruiCode", L"ChuBunruiCode", L"SyoBunruiCode", L"SaiBunruiCode"}, nullptr,
                            nullptr, nullptr};
constexpr CodeQuery kJyusyoKen{L"getJyusyo_Ken", L"SQL:府、道、県など", L"JyusyoKen", nullptr, {}, L"KenCode", L"KenCode",
                               L"KenName"};
constexpr CodeQuery kJyusyoShi{L"getJyusyo_Shi", L"SQL:市、町など", L"JyusyoShi", nullptr, {L"KenCode"}, L"ShiCode",
                               L"ShiCode", L"ShiName"};
constexpr CodeQuery kJyusyoCodeName{L"getJyusyo_CodeName", L"SQL:住所", L"JyusyoShi", nullptr, {L"KenCode", L"ShiCode"},
                                    L"ShiCode", nullptr, nullptr};
constexpr CodeQuery kSuikeiKubun{L"getTAISIXYOUSUIKEI_KUBUN", L"SQL:業務対象水系路線情報:区分", L"SuikeiRosenKubun", nullptr,
                                 {}, L"KubunCode", L"KubunCode", L"KubunName"};
constexpr CodeQuery kSuikeiSyubetu{L"getTAISIXYOUSUIKEI_SYUBETU", L"SQL:業務対象水系路線情報:種別", L"SuikeiRosenSyurui",
                                   nullptr, {L"KubunCode"}, L"SyuruiCode", L"SyuruiCode", L"SyuruiName"};
constexpr CodeQuery kSuikeiRosen{L"getTAISIXYOUSUIKEI_ROSEN", L"SQL:業務対象水系路線情報:路線", L"SuikeiRosenSyousai",
                                 nullptr, {L"KubunCode", L"SyuruiCode"}, L"SyousaiCode", L"SyousaiCode",
                                 L"SyousaiName"};
constexpr CodeQuery kSuikeirosen{L"getTAISIXYOUSUIKEI_Suikeirosen", L"SQL:Suikeirosen", L"SuikeiRosenSyousai", nullptr,
                                 {L"KubunCode", L"SyuruiCode", L"SyousaiCode"}, nullptr, nullptr, nullptr};
// The four GyomuBunya queries switch tables by plan flag, so one walk through the levels needs the
// same typeCode throughout. Otherwise a code picked from one edition's table would be looked up in
// the other's.
constexpr CodeQuery kBunyaBumon{L"getGyomuBunyaBumon", L"SQL:業務分野部門", L"GyomuBunyaBumon", L"GyomuBunyaLV1H2803", {},
                                L"BumonCode", L"BumonCode", L"BumonName"};
constexpr CodeQuery kBunyaSyousai{L"getGyomuBunyaSyousai", L"SQL:業務分野詳細部門", L"GyomuBunyaSyousai",
                                  L"GyomuBunyaLV2H2803", {L"BumonCode"}, L"SyousaiCode", L"SyousaiCode",
                                  L"SyousaiName"};
constexpr CodeQuery kBunyaDankai{L"getGyomuBunyaDankai", L"SQL:業務分野段階", L"GyomuBunyaDankai", L"GyomuBunyaLV3H2803",
                                 {L"BumonCode", L"SyousaiCode"}, L"DankaiCode", L"DankaiCode", L"DankaiName"};
// Shared by both getGyomuBunyaNaiyou overloads: the list passes three codes and stops before the
// NaiyouCode filter, the lookup passes four and uses it as well.
constexpr CodeQuery kBunyaNaiyou{L"getGyomuBunyaNaiyou", L"SQL:業務分野段階内容", L"GyomuBunyaNaiyou", L"GyomuBunyaLV4H2803",
                                 {L"BumonCode", L"SyousaiCode", L"DankaiCode", L"NaiyouCode"}, L"NaiyouCode",
                                 L"NaiyouCode", L"NaiyouName"};

// Encloses a table or column name in double quotes and doubles any quote inside it, so that a"b
// becomes "a""b". The pointer must not be null, because the loop reads it at once.
std::wstring Quoted(const wchar_t *identifier)
{
    std::wstring s = L"\"";
    for (const wchar_t *p = identifier; *p; ++p) {
        if (*p == L'"') s += L'"';
        s += *p;
    }
    return s + L"\"";
}

// A field as text: null is empty, numbers in their decimal form.
std::wstring FieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *column)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(column);
    // The length comes from the BSTR itself, not from a terminator, so characters behind an
    // embedded null are kept. A null BSTR stands for the empty string.
    if (v.vt == VT_BSTR) return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    if (v.vt == VT_NULL || v.vt == VT_EMPTY) return {};
    VARIANT t;
    VariantInit(&t);
    std::wstring s;
    // A value that cannot be converted ends up as empty text, which the caller cannot tell from a
    // null field.
    if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_BSTR)) && t.bstrVal) s = t.bstrVal;
    // The converted string belongs to t and is released here, after its text has been copied into
    // s.
    VariantClear(&t);
    return s;
}

// Takes over the exception: Delete ends its life, so a caller must not touch e afterwards. The
// label joins method and type, for example "getKousyu:CDaoException".
void LogException(const CodeQuery &q, JETDAO::CDaoException *e)
{
    std::wstring label = std::wstring(q.method) + L":CDaoException";
    std::wstring text = e->GetErrorText();
    if (text.size() > 1023) text.resize(1023);
    WriteLog(1, label.c_str(), text.c_str());
    e->Delete();
}

// Keeps the order of the codes, since the n-th parameter answers the n-th "?" that Statement
// writes.
JETDAO::CDaoParams Params(const std::vector<std::wstring> &codes)
{
    JETDAO::CDaoParams p;
    for (const std::wstring &c : codes) p.push_back(JETDAO::CDaoParam(c.c_str()));
    return p;
}

} // namespace

bool UsesH2803Tables(int planFlag) { return InEditionGroups(planFlag, kGroupDesign2016); }

std::wstring makeCodeName(const std::wstring &code, const std::wstring &name) { return code + kColon + name; }

// Only the first colon counts: "02：A：B" gives code "02" and name "A：B". The item must not be the
// same string as code, because code is assigned before the name is cut from the item.
void splitCodeName(const std::wstring &item, std::wstring &code, std::wstring &name)
{
    size_t at = item.find(kColon);
    if (at == std::wstring::npos) return;
    code = item.substr(0, at);
    name = item.substr(at + 1);
}

// Starts with the folder of the running executable, which need not be the folder of this library:
// "C:\App\x.exe" gives "C:\App\Code.mdb".
CMYDAO::CMYDAO()
{
    wchar_t buf[1024];
    DWORD n = GetModuleFileNameW(nullptr, buf, 1024);
    // A result of 1024 means that the path was cut, and 0 means failure. Both give an empty text;
    // find_last_of then returns npos, npos + 1 wraps to 0, and the path becomes plain "Code.mdb",
    // relative to the current directory.
    std::wstring exe(buf, n < 1024 ? n : 0);
    strDBPath = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"Code.mdb";
    WriteLog(1, L"CMYDAO:strDBPath", strDBPath.c_str());
}

// Changes its argument as well as testing it. The callers here pass strDBPath, so the member
// itself moves to the configured folder, and they must open the database after this call, not
// before.
bool CMYDAO::IsFileExist(std::wstring &path)
{
    if (!g_strDBFullPath.empty())
        path = g_strDBFullPath + L"\\Code.mdb";
    else
        WriteLog(1, L"IsFileExist", L"g_strDBFullPath IS Empty()");
    WriteLog(1, L"IsFileExist:DBFullPath", path.substr(0, 255).c_str());
    WIN32_FIND_DATAW fd;
    // Looks the name up without opening the file, so a damaged or locked database still passes
    // here and shows up as an exception from Open.
    HANDLE h = FindFirstFileW(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        WriteLog(1, L"IsFileExist", L"ERROR:INVALID_HANDLE_VALUE");
        return false;
    }
    FindClose(h);
    return true;
}

// Reports its outcome to the log alone. What stays behind is strDBPath, which IsFileExist may have
// redirected.
void CMYDAO::findDB()
{
    if (!IsFileExist(strDBPath)) return;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(strDBPath.c_str(), FALSE, TRUE, L"");
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        std::wstring text = e->GetErrorText();
        WriteLog(1, L"findDB:CDaoException", text.substr(0, 1023).c_str());
        e->Delete();
    }
}

// Writes one "?" for each code, never the code itself. For kGyomuKeyChuBunrui with two codes the
// result is: select * from "GyomuKeyChuBunrui" where "BunyaCode" = ? and "DaiBunruiCode" = ? order
// by "ChuBunruiCode". filterCount must not exceed the filters that the query fills in, four at
// most, since Quoted would read a null name.
std::wstring CMYDAO::Statement(const CodeQuery &q, size_t filterCount, int typeCode) const
{
    // A query without a second table never has its typeCode looked at, which is why getters of
    // such queries can pass 0.
    const wchar_t *table = (q.tableH2803 && UsesH2803Tables(typeCode)) ? q.tableH2803 : q.table;
    std::wstring sql = L"select * from " + Quoted(table);
    for (size_t i = 0; i < filterCount; ++i)
        sql += (i ? L" and " : L" where ") + Quoted(q.filters[i]) + L" = ?";
    if (q.order) sql += L" order by " + Quoted(q.order);
    return sql;
}

// Appends to out without clearing it, so a caller that reuses a list must empty it first. A
// statement with no rows is a success that adds nothing. When an exception comes midway, the
// result is false but the rows read up to then stay in out.
bool CMYDAO::RunList(const CodeQuery &q, const std::vector<std::wstring> &codes, int typeCode, CodeList &out)
{
    if (!IsFileExist(strDBPath)) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(strDBPath.c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        strSQL = Statement(q, codes.size(), typeCode);
        // Logged before the statement runs, so that a failing one can be seen in the log ahead of
        // its exception. substr accepts a limit longer than the text.
        WriteLog(2, q.label, strSQL.substr(0, q.logChars).c_str());
        rs.Open(JETDAO::dbOpenDynaset, strSQL.c_str(), JETDAO::dbReadOnly, Params(codes));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::wstring name = FieldText(rs, q.nameColumn);
            out.push_back(q.codeColumn ? makeCodeName(FieldText(rs, q.codeColumn), name) : name);
        }
        // The recordset was built on db, so it is closed first.
        rs.Close();
        db.Close();
        return true;
    } catch (JETDAO::CDaoException *e) {
        LogException(q, e);
        return false;
    }
}

// Reads the first row alone, in the query's order. False covers a missing file, a failed statement
// and no matching row alike; only the log tells them apart. out1 must point to a string, while
// col2 and out2 may be null.
bool CMYDAO::RunLookup(const CodeQuery &q, const std::vector<std::wstring> &codes, int typeCode, const wchar_t *col1,
                       std::wstring *out1, const wchar_t *col2, std::wstring *out2)
{
    if (!IsFileExist(strDBPath)) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(strDBPath.c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        strSQL = Statement(q, codes.size(), typeCode);
        WriteLog(2, q.label, strSQL.substr(0, q.logChars).c_str());
        rs.Open(JETDAO::dbOpenDynaset, strSQL.c_str(), JETDAO::dbReadOnly, Params(codes));
        bool found = !rs.IsEOF();
        if (found) {
            // Both fields are read before either output is written, so an exception on the second
            // column leaves the caller's texts as they were.
            std::wstring v1 = FieldText(rs, col1);
            std::wstring v2 = col2 ? FieldText(rs, col2) : std::wstring();
            *out1 = v1;
            if (out2) *out2 = v2;
        }
        rs.Close();
        db.Close();
        return found;
    } catch (JETDAO::CDaoException *e) {
        LogException(q, e);
        return false;
    }
}

// Here the typeCode matters: it chooses between the two tables of kGyomuKeyBunya.
bool CMYDAO::getGyomuKeyBunya(CodeList &out, int typeCode) { return RunList(kGyomuKeyBunya, {}, typeCode, out); }
bool CMYDAO::getGyomuKeyDaiBunrui(std::wstring bunya, CodeList &out) { return RunList(kGyomuKeyDaiBunrui, {bunya}, 0, out); }
bool CMYDAO::getGyomuKeyChuBunrui(std::wstring bunya, std::wstring dai, CodeList &out)
{
    return RunList(kGyomuKeyChuBunrui, {bunya, dai}, 0, out);
}
bool CMYDAO::getGyomuKeyword(std::wstring bunya, std::wstring dai, std::wstring chu, CodeList &out)
{
    return RunList(kGyomuKeyword, {bunya, dai, chu}, 0, out);
}
// Takes the keywords straight from the field code, without the two levels in between that the
// overload above asks for.
bool CMYDAO::getGyomuKeyword(std::wstring bunya, CodeList &out) { return RunList(kGyomuKeywordH2803, {bunya}, 0, out); }
bool CMYDAO::getKousyu(CodeList &out) { return RunList(kKousyu, {}, 0, out); }
bool CMYDAO::getKouhou(std::wstring kousyu, CodeList &out) { return RunList(kKouhou, {kousyu}, 0, out); }
bool CMYDAO::getKoujibunya(CodeList &out) { return RunList(kKoujibunya, {}, 0, out); }
bool CMYDAO::getKoujigyousyu(CodeList &out) { return RunList(kKoujigyousyu, {}, 0, out); }
bool CMYDAO::getDiaibunrui(CodeList &out) { return RunList(kDiaibunrui, {}, 0, out); }
bool CMYDAO::getTyuubunrui(std::wstring dai, CodeList &out) { return RunList(kTyuubunrui, {dai}, 0, out); }
bool CMYDAO::getSyoubunrui(std::wstring dai, std::wstring chu, CodeList &out)
{
    return RunList(kSyoubunrui, {dai, chu}, 0, out);
}
bool CMYDAO::getKomabunrui(std::wstring dai, std::wstring chu, std::wstring syo, CodeList &out)
{
    return RunList(kKomabunrui, {dai, chu, syo}, 0, out);
}
// All four codes are needed to reach a row; kikanCode is written only when one is found.
bool CMYDAO::getCorins(std::wstring dai, std::wstring chu, std::wstring syo, std::wstring sai, std::wstring &kikanCode)
{
    return RunLookup(kCorins, {dai, chu, syo, sai}, 0, L"KikanCode", &kikanCode, nullptr, nullptr);
}
bool CMYDAO::getJyusyo_Ken(CodeList &out) { return RunList(kJyusyoKen, {}, 0, out); }
bool CMYDAO::getJyusyo_Shi(std::wstring ken, CodeList &out) { return RunList(kJyusyoShi, {ken}, 0, out); }
bool CMYDAO::getJyusyo_CodeName(std::wstring ken, std::wstring shi, std::wstring &code, std::wstring &name)
{
    return RunLookup(kJyusyoCodeName, {ken, shi}, 0, L"JyusyoCode", &code, L"JyusyoName", &name);
}
bool CMYDAO::getTAISIXYOUSUIKEI_KUBUN(CodeList &out) { return RunList(kSuikeiKubun, {}, 0, out); }
bool CMYDAO::getTAISIXYOUSUIKEI_SYUBETU(std::wstring kubun, CodeList &out)
{
    return RunList(kSuikeiSyubetu, {kubun}, 0, out);
}
bool CMYDAO::getTAISIXYOUSUIKEI_ROSEN(std::wstring kubun, std::wstring syurui, CodeList &out)
{
    return RunList(kSuikeiRosen, {kubun, syurui}, 0, out);
}
bool CMYDAO::getTAISIXYOUSUIKEI_Suikeirosen(std::wstring kubun, std::wstring syurui, std::wstring syousai,
                                            std::wstring &code, std::wstring &name)
{
    return RunLookup(kSuikeirosen, {kubun, syurui, syousai}, 0, L"SuikeirosenCode", &code, L"SuikeirosenName", &name);
}
bool CMYDAO::getGyomuBunyaBumon(CodeList &out, int typeCode) { return RunList(kBunyaBumon, {}, typeCode, out); }
bool CMYDAO::getGyomuBunyaSyousai(std::wstring bumon, CodeList &out, int typeCode)
{
    return RunList(kBunyaSyousai, {bumon}, typeCode, out);
}
bool CMYDAO::getGyomuBunyaDankai(std::wstring bumon, std::wstring syousai, CodeList &out, int typeCode)
{
    return RunList(kBunyaDankai, {bumon, syousai}, typeCode, out);
}
bool CMYDAO::getGyomuBunyaNaiyou(std::wstring bumon, std::wstring syousai, std::wstring dankai, CodeList &out,
                                 int typeCode)
{
    return RunList(kBunyaNaiyou, {bumon, syousai, dankai}, typeCode, out);
}
// Turns a complete four-level choice into its BunyaCode. The typeCode must be the one with which
// the lists were read, as it picks the table here too.
bool CMYDAO::getGyomuBunyaNaiyou(std::wstring bumon, std::wstring syousai, std::wstring dankai, std::wstring naiyou,
                                 std::wstring &bunyaCode, int typeCode)
{
    return RunLookup(kBunyaNaiyou, {bumon, syousai, dankai, naiyou}, typeCode, L"BunyaCode", &bunyaCode, nullptr,
                     nullptr);
}

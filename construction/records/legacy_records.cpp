// Registrations of TECRIS and CORINS registration files: the list for the selection dialog,
// and one registration into the construction record and the entry history.
#include "shared/caldrix/records_util.h"
#include "construction/records/legacy_formats.h"
#include "construction/records/history_file.h"
#include "platform/Brisova/brisova.h"
#include <cstdio>

namespace {

constexpr wchar_t kListSection[] = L"[ReadFd]";

template <size_t N>
void Put(wchar_t (&field)[N], const std::wstring &text, size_t most = N - 1)
{
    size_t n = std::min({text.size(), most, N - 1});
    wmemcpy(field, text.data(), n);
    wmemset(field + n, 0, N - n);
}

std::wstring First(const std::wstring &s, size_t n) { return s.substr(0, std::min(n, s.size())); }

std::wstring DatePieces(const std::wstring &date, bool padded)
{
    auto piece = [&](size_t at, size_t len) { return at < date.size() ? date.substr(at, len) : std::wstring(); };
    std::wstring y = piece(0, 4), m = piece(4, 2), d = piece(6, 2);
    if (padded) {
        y.insert(0, 4 - y.size(), L' ');
        m.insert(0, 2 - m.size(), L' ');
        d.insert(0, 2 - d.size(), L' ');
    }
    return y + L"/" + m + L"/" + d;
}

bool WriteUtf16File(const wchar_t *path, const std::wstring &text)
{
    FILE *f = _wfopen(path, L"wb");
    if (!f) return false;
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : text) { bytes += char(c & 0xFF); bytes += char(uint16_t(c) >> 8); }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return (fclose(f) == 0) && ok;
}

// Registration states as the selection list shows them.
struct StateName { wchar_t code; const wchar_t *text; };
constexpr StateName TecrisStates[] = {{L'0', L"契約"}, {L'1', L"変更"}, {L'2', L"完了"}};
constexpr StateName CorinsStates[] = {{L'J', L"受注"}, {L'H', L"変更"}, {L'Z', L"竣工"}};

template <size_t N>
const wchar_t *StateText(const StateName (&states)[N], wchar_t code)
{
    for (const StateName &s : states)
        if (s.code == code) return s.text;
    return L"";
}

std::wstring TecrisListValue(std::string_view record)
{
    // The state byte reads as a decimal number: a non-digit counts as 0.
    std::wstring state = TecrisFieldText(record, tecris::State);
    wchar_t digit = (!state.empty() && state[0] >= L'0' && state[0] <= L'9') ? state[0] : L'0';
    std::wstring stateText = StateText(TecrisStates, digit);
    return stateText + L"," + TrimTrailingSpace(TecrisFieldText(record, tecris::ListNumber)) + L"," +
           TrimTrailingSpace(TecrisFieldText(record, tecris::Name)) + L"," +
           DatePieces(TecrisFieldText(record, tecris::FirstDay), true) + L"," +
           DatePieces(TecrisFieldText(record, tecris::LastDay), true);
}

std::wstring CorinsListValue(const std::wstring &line)
{
    std::wstring state = CorinsField(line, 64);
    std::wstring stateText = StateText(CorinsStates, state.empty() ? 0 : state[0]);
    return stateText + L"," + First(CorinsField(line, 60), 10) + L"," + First(CorinsField(line, 2), 90) + L"," +
           DatePieces(First(CorinsField(line, 57), 8), false) + L"," +
           DatePieces(First(CorinsField(line, 58), 8), false);
}

// Registration lines of a CORINS file, in file order, after its two header lines.
std::vector<std::wstring> CorinsRegistrations(const std::string &data)
{
    std::vector<std::wstring> out;
    std::vector<std::string> lines = CorinsLines(data);
    for (size_t i = 2; i < lines.size(); ++i) {
        std::wstring line = ConvertAnsiField(lines[i], lines[i].size() + 1);
        if (CorinsCommaCount(line) >= kCorinsRegistrationCommas) out.push_back(std::move(line));
    }
    return out;
}

// ---- history entries ----

void EmptySection(const wchar_t *section)
{
    int n = 0;
    KMSetKojiInfo(section, 0, nullptr, &n);
}

void AppendEntry(const wchar_t *section, const std::wstring &f1, const std::wstring &f2)
{
    ZEDIR_HISTORY_ENTRY e = {};
    Put(e.szField[0], f1);
    Put(e.szField[1], f2);
    int n = 0;
    KMGetKojiInfo(section, 0, nullptr, &n);
    KMSetKojiInfo(section, n + 1, &e, &n);
}

constexpr const wchar_t *TecrisSections[] = {L"GYOMUBUN_SEC", L"GYOMUKEY_SEC", L"WATERINFOS_SEC", L"WATERINFOM_SEC",
                                             L"JYUSHO_SEC"};
constexpr const wchar_t *CorinsSections[] = {L"KOUSHU_SEC", L"JYUSHO_SEC"};

// ---- Code.mdb ----

std::wstring Text(const VARIANT &v)
{
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    return {};
}

// One read-only query of "Code.mdb"; the first row's columns, or nothing. Errors throw.
bool QueryFirstRow(JETDAO::CDaoDatabase &db, const wchar_t *sql, const JETDAO::CDaoParams &params,
                   std::initializer_list<const wchar_t *> columns, std::vector<std::wstring> &row)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
    row.clear();
    bool found = !rs.IsEOF();
    if (found)
        for (const wchar_t *c : columns) row.push_back(Text(rs.GetFieldValue(c)));
    rs.Close();
    return found;
}

struct CodeDb {
    std::wstring path;
    // Opens, runs one query and closes again.
    bool Lookup(const wchar_t *sql, const JETDAO::CDaoParams &params, std::initializer_list<const wchar_t *> columns,
                std::vector<std::wstring> &row) const
    {
        JETDAO::CDaoDatabase db;
        db.Open(path.c_str(), FALSE, TRUE, L"");
        bool found = QueryFirstRow(db, sql, params, columns, row);
        db.Close();
        return found;
    }
};

// ---- TECRIS ----

int ReadTecrisRegistration(const std::string &data, int index, const CodeDb &code, ZEDIR_INF *info, ZEDIR_INF_EX *ex)
{
    if (index < 0 || size_t(index) * kTecrisRecordBytes >= data.size()) return 0;
    std::string_view record = TecrisRecord(data, size_t(index)).substr(0, kTecrisRecordBytes - 1);
    auto field = [&](TecrisField f) { return TrimTrailingSpace(TecrisFieldText(record, f)); };

    Put(info->工事名称, field(tecris::Name), 90);
    Put(info->工事番号, field(tecris::DesignCode), 60);
    std::wstring reg = field(tecris::RegistrationNumber);
    Put(ex->工事実績システム登録番号, reg, 10);
    Put(ex->AGRIS登録番号, reg, 10);
    Put(info->発注者コード, field(tecris::OrdererCode), 8);
    Put(info->発注者_小分類, field(tecris::OrdererName), 70);
    Put(info->工期開始日, field(tecris::FirstDay), 8);
    Put(info->工期終了日, field(tecris::LastDay), 8);
    std::wstring addrCode = field(tecris::AddressCode), addr = field(tecris::Address);
    Put(ex->住所コード, addrCode, 5);
    Put(ex->住所, addr, 40);
    if (!addrCode.empty() || !addr.empty()) AppendEntry(L"JYUSHO_SEC", First(addrCode, 5), First(addr, 40));

    for (auto [c, n] : {std::pair{tecris::Water1Code, tecris::Water1Name}, std::pair{tecris::Water2Code, tecris::Water2Name}}) {
        std::wstring wc = First(field(c), 5), wn = First(field(n), 40);
        if (wc.empty() && wn.empty()) continue;
        AppendEntry(L"WATERINFOS_SEC", wc, wn);
        AppendEntry(L"WATERINFOM_SEC", wc, wn);
    }

    std::vector<std::wstring> seen;
    for (TecrisField f : tecris::FieldsOfWork) {
        std::wstring c = field(f);
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        if (!c.empty()) AppendEntry(L"GYOMUBUN_SEC", First(c, 7), std::wstring());
    }

    std::vector<std::wstring> keys, all;
    for (TecrisField f : tecris::Keywords) {
        std::wstring c = field(f);
        if (std::find(all.begin(), all.end(), c) != all.end()) continue;
        all.push_back(c);
        if (!c.empty()) keys.push_back(c);
    }
    if (!keys.empty()) {
        JETDAO::CDaoDatabase db;
        db.Open(code.path.c_str(), FALSE, TRUE, L"");
        for (const std::wstring &k : keys) {
            std::vector<std::wstring> row;
            if (QueryFirstRow(db, L"SELECT GyomuKeyCode, GyomuKeyword FROM GyomuKeyword WHERE GyomuKeyCode = ?", {k},
                              {L"GyomuKeyword"}, row) &&
                !row[0].empty())
                AppendEntry(L"GYOMUKEY_SEC", std::wstring(), First(row[0], 60));
        }
        db.Close();
    }

    Put(ex->工事内容, field(tecris::Outline), 600);
    std::wstring main = field(tecris::MainContent);
    ex->主な業務の内容 = main.empty() ? 0 : main[0];
    return 1;
}

// ---- CORINS ----

void OrdererClasses(const CodeDb &code, const std::wstring &orderer, ZEDIR_INF *info)
{
    size_t len = orderer.size();
    int depth = len >= 8 ? 3 : len >= 5 ? 2 : len >= 3 ? 1 : 0;
    if (depth == 0) return;
    auto part = [&](size_t at, size_t n) { return at < len ? orderer.substr(at, n) : std::wstring(); };
    JETDAO::CDaoParams params = {part(0, 1), part(1, 2)};
    std::wstring sql = L"SELECT DISTINCT ChuBunruiName";
    if (depth >= 2) sql += L", SyoBunruiName";
    if (depth == 3) sql += L", SaiBunruiName";
    sql += L" FROM CorinsCodeList WHERE DaiBunruiCode = ? AND ChuBunruiCode = ?";
    if (depth >= 2) { sql += L" AND SyoBunruiCode = ?"; params.push_back(part(3, 2)); }
    if (depth == 3) { sql += L" AND SaiBunruiCode = ?"; params.push_back(part(5, 3)); }
    std::vector<std::wstring> row;
    bool found = depth == 3   ? code.Lookup(sql.c_str(), params, {L"ChuBunruiName", L"SyoBunruiName", L"SaiBunruiName"}, row)
                 : depth == 2 ? code.Lookup(sql.c_str(), params, {L"ChuBunruiName", L"SyoBunruiName"}, row)
                              : code.Lookup(sql.c_str(), params, {L"ChuBunruiName"}, row);
    // The registry's classes sit one level above the record's: its middle class is the major one.
    if (found) {
        if (depth == 3) Put(info->発注者_小分類, First(row[2], 70));
        if (depth >= 2) Put(info->発注者_中分類, First(row[1], 64));
        Put(info->発注者_大分類, First(row[0], 32));
    } else {
        if (depth == 3) Put(info->発注者_小分類, std::wstring());
        if (depth >= 2) Put(info->発注者_中分類, std::wstring());
    }
}

int ReadCorinsRegistration(const std::string &data, int index, const CodeDb &code, ZEDIR_INF *info, ZEDIR_INF_EX *ex)
{
    std::vector<std::wstring> regs = CorinsRegistrations(data);
    if (index < 0 || size_t(index) >= regs.size()) return 0;
    const std::wstring &line = regs[size_t(index)];
    std::vector<std::wstring> keptTypes, keptMethods;
    std::wstring addrCode;
    for (int k = 1; k <= 58; ++k) {
        std::wstring f = CorinsField(line, k);
        std::vector<std::wstring> row;
        switch (k) {
        case 2: Put(info->工事名称, First(f, 120)); break;
        case 3: Put(info->河川_路線名等, First(f, 60)); break;
        case 4: Put(info->発注者_大分類, First(f, 32)); break;
        case 5:
            Put(info->発注者コード, First(f, 8));
            if (!f.empty()) OrdererClasses(code, First(f, 8), info);
            break;
        case 8: if (!info->発注者_小分類[0]) Put(info->発注者_小分類, First(f, 60)); break;
        case 17: Put(info->請負者名, First(f, 80)); break;
        case 21:
            if (!f.empty() && code.Lookup(L"SELECT BunyaCode, Bunya FROM Bunya WHERE BunyaCode = ?", {f}, {L"Bunya"}, row))
                Put(ex->工事分野, First(row[0], 32));
            break;
        case 22: if (!ex->工事分野[0]) Put(ex->工事分野, First(f, 32)); break;
        case 23:
            if (!f.empty() &&
                code.Lookup(L"SELECT GyousyuCode, Gyousyu FROM Gyousyu WHERE GyousyuCode = ?", {f}, {L"Gyousyu"}, row))
                Put(ex->工事業種, First(row[0], 32));
            break;
        case 25: case 26: case 27: case 28: case 29: {
            if (f.empty()) break;
            if (!code.Lookup(L"SELECT DISTINCT Kousyu.KousyuName AS KousyuName, Kouhou.KouhouName AS KouhouName "
                             L"FROM Kousyu INNER JOIN Kouhou ON Kousyu.KousyuCode = Kouhou.KousyuCode "
                             L"WHERE Kouhou.KouhouCode = ?",
                             {f}, {L"KousyuName", L"KouhouName"}, row))
                break;
            std::wstring type = First(row[0], 40), method = First(row[1], 128);
            if (std::find(keptTypes.begin(), keptTypes.end(), type) != keptTypes.end()) type.clear();
            if (std::find(keptMethods.begin(), keptMethods.end(), method) != keptMethods.end()) method.clear();
            keptTypes.push_back(type);
            keptMethods.push_back(method);
            if (!type.empty()) Put(ex->工種, type);
            if (!method.empty()) Put(ex->工法型式, method);
            if (!type.empty() || !method.empty()) AppendEntry(L"KOUSHU_SEC", type, method);
            break;
        }
        case 30: case 32:
            addrCode = First(f, 5);
            if (!f.empty()) Put(ex->住所コード, addrCode);
            break;
        case 31: case 33: {
            std::wstring addr = First(f, 60);
            if (!f.empty()) Put(ex->住所, addr);
            if (!addrCode.empty() || !addr.empty()) AppendEntry(L"JYUSHO_SEC", addrCode, addr);
            break;
        }
        case 57: Put(info->工期開始日, First(f, 8)); break;
        case 58: Put(info->工期終了日, First(f, 8)); break;
        }
    }
    return 1;
}

} // namespace

CALDRIX_API int KReadFd1(const wchar_t *recordFile, int kind, const wchar_t *listFile)
{
    if (!listFile) return 0;
    std::wstring text = std::wstring(kListSection) + L"\r\n";
    if (!WriteUtf16File(listFile, text)) return 0;
    std::string data;
    if (!recordFile || !ReadTextModeFile(recordFile, data)) return 0;
    int written = 0;
    if (kind == 0) {
        for (size_t k = 0; k < TecrisRecordCount(data); ++k)
            text += std::to_wstring(written++) + L"=" + TecrisListValue(TecrisRecord(data, k)) + L"\r\n";
    } else if (kind == 1) {
        for (const std::wstring &line : CorinsRegistrations(data))
            text += std::to_wstring(written++) + L"=" + CorinsListValue(line) + L"\r\n";
    }
    if (!WriteUtf16File(listFile, text)) return 0;
    return written;
}

CALDRIX_API int KReadFd2(const wchar_t *recordFile, int kind, int index, const wchar_t *codeFolder, ZEDIR_INF *info,
                         ZEDIR_INF_EX *infoEx)
{
    if (!info || !infoEx) return 0;
    memset(info, 0, sizeof *info);
    memset(infoEx, 0, sizeof *infoEx);
    CodeDb code{std::wstring(codeFolder ? codeFolder : L"") + L"\\Code.mdb"};
    std::string data;
    if (!recordFile || !ReadTextModeFile(recordFile, data)) return 0;
    if (kind != 0 && kind != 1) return 1;
    const wchar_t *const *sections = kind == 0 ? TecrisSections : CorinsSections;
    size_t sectionCount = kind == 0 ? std::size(TecrisSections) : std::size(CorinsSections);
    HistorySnapshot before;
    if (!before.Held()) return 0;
    for (size_t i = 0; i < sectionCount; ++i) EmptySection(sections[i]);
    try {
        int read = kind == 0 ? ReadTecrisRegistration(data, index, code, info, infoEx)
                             : ReadCorinsRegistration(data, index, code, info, infoEx);
        if (read) return read;
    } catch (JETDAO::CDaoException *e) {
        if (kind == 1) e->ReportError(0, 0);
        e->Delete();
    }
    // A registration that could not be read whole leaves nothing half written behind, and the
    // entries the history held before are kept.
    memset(info, 0, sizeof *info);
    memset(infoEx, 0, sizeof *infoEx);
    if (!before.Restore())
        for (size_t i = 0; i < sectionCount; ++i) EmptySection(sections[i]);
    return 0;
}

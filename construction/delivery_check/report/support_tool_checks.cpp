// The registration checks of the non-photo deliverables and the naming rule of their source
// file names, over the support tool's database.
#include "construction/delivery_check/report/support_tool_checks.h"
#include "construction/delivery_check/report/report_tables.h"
#include "construction/delivery_check/report/report_values.h"
#include "platform/Brisova/brisova.h"
#include <oleauto.h>
#include <algorithm>
#include <cstdio>
#include <span>

namespace {

constexpr wchar_t kCrLf[] = L"\r\n";
constexpr double kHalfSecondInDays = 0.5 / 86400.0;

constexpr int kRegistrationFlags[] = {21, 25, 29, 73, 81};

bool Contains(std::span<const int> flags, int planFlag)
{
    return std::find(flags.begin(), flags.end(), planFlag) != flags.end();
}

bool IsExistingFile(const wchar_t *path)
{
    if (!path || !*path) return false;
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Text(const JETDAO::CDaoRecordset &rs, const wchar_t *column) { return ReportVariantText(rs.GetFieldValue(column)); }
long long Integer(const JETDAO::CDaoRecordset &rs, const wchar_t *column) { return ReportVariantInteger(rs.GetFieldValue(column)); }
RegisteredTime Time(const JETDAO::CDaoRecordset &rs, const wchar_t *column)
{
    return RegisteredTimeFromVariant(rs.GetFieldValue(column));
}

// The file checks of one table's rows; with `withSecondFile`, also the SAF file of each row.
void CheckRegisteredFiles(JETDAO::CDaoDatabase &db, const wchar_t *table, bool withSecondFile, std::wstring &out)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, (std::wstring(L"select * from \"") + table + L"\"").c_str(), JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        out += CheckRegisteredFile(Text(rs, L"InPutFile").c_str(), Time(rs, L"InPutFileDate"),
                                   uint32_t(Integer(rs, L"InPutFileSize")));
        if (withSecondFile && !Text(rs, L"SAFファイル名").empty())
            out += CheckRegisteredFile(Text(rs, L"InPutFile2").c_str(), Time(rs, L"InPutFile2Date"),
                                       uint32_t(Integer(rs, L"InPutFile2Size")));
    }
}

enum class AlbumPhotoResult { Same, SizeDiffers, DateDiffers, UpdatedAfter, DateUnreadable };

// One MEET2 row: the album photo it names against the photo database's copy of it.
std::wstring CheckAlbumPhoto(JETDAO::CDaoDatabase &photoDb, const std::wstring &content, const std::wstring &albumTitle,
                             RegisteredTime registered, long long registeredSize)
{
    JETDAO::CDaoRecordset rs(&photoDb);
    rs.Open(JETDAO::dbOpenSnapshot,
            L"select FILEDATE, FILESIZE from \"写真ファイル情報\" where \"写真ファイル日本語名\" = ? and ALBUMNAME = ?",
            JETDAO::dbReadOnly, {content, albumTitle});
    if (rs.IsEOF())
        return L"    " + content + L"    アルバム「" + albumTitle + L"」が選択されていない。または、写真が見つかりません。\r\n";
    AlbumPhotoResult result = AlbumPhotoResult::Same;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        RegisteredTime photo = Time(rs, L"FILEDATE");
        bool bothValid = photo.state == RegisteredTimeState::Valid && registered.state == RegisteredTimeState::Valid;
        if (!bothValid) {
            // Without both dates the copy cannot be shown to be the registered one: a size that
            // differs still says so, an equal one is reported as not verified, never as equal.
            result = Integer(rs, L"FILESIZE") == registeredSize ? AlbumPhotoResult::DateUnreadable
                                                                 : AlbumPhotoResult::SizeDiffers;
            continue;
        }
        bool sameDate = photo.date > registered.date - kHalfSecondInDays && photo.date < registered.date + kHalfSecondInDays;
        if (sameDate) {
            // A matching copy settles it, whatever the rows before it said.
            if (Integer(rs, L"FILESIZE") == registeredSize) {
                result = AlbumPhotoResult::Same;
                break;
            }
            result = AlbumPhotoResult::SizeDiffers;
        } else {
            result = photo.date < registered.date ? AlbumPhotoResult::DateDiffers : AlbumPhotoResult::UpdatedAfter;
        }
    }
    switch (result) {
    case AlbumPhotoResult::SizeDiffers: return L"    " + content + L"    支援ツールへの登録時とサイズが異なります。\r\n";
    case AlbumPhotoResult::DateDiffers:
        return L"    " + content + L"    支援ツールへの登録時のファイルと更新日付が異なります。\r\n";
    case AlbumPhotoResult::UpdatedAfter: return L"    " + content + L"    支援ツールに登録後に更新されています。\r\n";
    case AlbumPhotoResult::DateUnreadable:
        return L"    " + content + L"    更新日付を読み込めないため、支援ツールへの登録時のファイルか確認できません。\r\n";
    default: return std::wstring();
    }
}

void CheckMeetingAlbumPhotos(JETDAO::CDaoDatabase &cals, const wchar_t *photoDbPath, std::wstring &out)
{
    JETDAO::CDaoRecordset rs(&cals);
    rs.Open(JETDAO::dbOpenSnapshot, L"select * from MEET2", JETDAO::dbReadOnly);
    std::unique_ptr<JETDAO::CDaoDatabase> photoDb;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (Text(rs, L"Type") != L"02") continue;
        if (!photoDb) {
            photoDb = std::make_unique<JETDAO::CDaoDatabase>();
            photoDb->Open(photoDbPath, FALSE, TRUE, L"");
        }
        out += CheckAlbumPhoto(*photoDb, Text(rs, L"Content"), Text(rs, L"AlbumTitle"), Time(rs, L"FileDate"),
                               Integer(rs, L"FileSize"));
    }
}

void CheckRegisteredFolders(JETDAO::CDaoDatabase &db, std::wstring &out)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"select * from OTHRS5", JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring folder = Text(rs, L"InPutFolder");
        size_t slash = folder.rfind(L'\\');
        std::wstring name = slash == std::wstring::npos ? folder : folder.substr(slash + 1);
        DWORD a = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
        if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
            out += L"    " + name + L"    フォルダが存在しません。(" + folder + L")\r\n";
        if (CheckSubFolderDepth(folder.c_str(), 1) == 1)
            out += L"    " + name + L"    指定サブフォルダ階層が4階層を超えています。\r\n";
    }
}

// The deliverable kinds in the order of the create flags.
struct DeliverableKind {
    const wchar_t *outputCode;  // the kind's code in table XML
    const wchar_t *heading;
};
constexpr DeliverableKind kDeliverableKinds[] = {
    {L"10", L"  発注図\r\n"}, {L"20", L"  打合せ簿\r\n"}, {L"30", L"  施工計画書\r\n"},
    {L"40", L"  完成図\r\n"}, {L"90", L"  その他\r\n"},
};

void CheckKind(JETDAO::CDaoDatabase &db, size_t kind, const wchar_t *photoDbPath, std::wstring &out)
{
    switch (kind) {
    case 0:
        CheckRegisteredFiles(db, L"DRAWINGS20", true, out);
        CheckRegisteredFiles(db, L"SPEC", false, out);
        break;
    case 1:
        CheckRegisteredFiles(db, L"MEET3", false, out);
        CheckMeetingAlbumPhotos(db, photoDbPath, out);
        break;
    case 2: CheckRegisteredFiles(db, L"PLAN2", false, out); break;
    case 3: CheckRegisteredFiles(db, L"DRAWINGF20", true, out); break;
    case 4:
        CheckRegisteredFiles(db, L"OTHRS3", false, out);
        CheckRegisteredFolders(db, out);
        break;
    }
}

struct NamingRuleTable {
    const wchar_t *table;
    const wchar_t *column;
    const wchar_t *heading;
};
constexpr NamingRuleTable kNamingRuleTables[] = {
    {L"SPEC", L"オリジナルファイル名", L" 発注図面\r\n"},
    {L"MEET3", L"打合せ簿オリジナルファイル名", L" 打合せ簿\r\n"},
    {L"PLAN2", L"施工計画書オリジナルファイル名", L" 施工計画書\r\n"},
    {L"OTHRS3", L"オリジナルファイル名", L" その他\r\n"},
};

} // namespace

int CompareSupportToolVersions(const std::wstring &a, const std::wstring &b)
{
    auto parts = [](const std::wstring &v) {
        std::vector<unsigned long long> out;
        size_t start = 0;
        while (start <= v.size()) {
            size_t end = v.find(L'.', start);
            if (end == std::wstring::npos) end = v.size();
            unsigned long long n = 0;
            for (size_t i = start; i < end && v[i] >= L'0' && v[i] <= L'9'; ++i) n = n * 10 + unsigned(v[i] - L'0');
            out.push_back(n);
            start = end + 1;
        }
        return out;
    };
    if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
    std::vector<unsigned long long> pa = parts(a), pb = parts(b);
    size_t n = std::max(pa.size(), pb.size());
    pa.resize(n);
    pb.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

RegisteredTime RegisteredTimeFromVariant(const VARIANT &v)
{
    RegisteredTime t;
    switch (v.vt) {
    case VT_NULL:
    case VT_EMPTY: t.state = RegisteredTimeState::Null; break;
    case VT_DATE: t = {v.date, RegisteredTimeState::Valid}; break;
    case VT_R8: t = {v.dblVal, RegisteredTimeState::Valid}; break;
    case VT_BSTR: {
        if (!v.bstrVal || !*v.bstrVal) {
            t.state = RegisteredTimeState::Null;
            break;
        }
        SYSTEMTIME st{};
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        int n = swscanf(v.bstrVal, L"%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        st.wYear = WORD(y);
        st.wMonth = WORD(mo);
        st.wDay = WORD(d);
        st.wHour = WORD(h);
        st.wMinute = WORD(mi);
        st.wSecond = WORD(s);
        double date = 0;
        bool ok = (n == 3 || n == 6) && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && SystemTimeToVariantTime(&st, &date);
        t = {ok ? date : 0, ok ? RegisteredTimeState::Valid : RegisteredTimeState::Invalid};
        break;
    }
    default: t.state = RegisteredTimeState::Invalid; break;
    }
    return t;
}

std::wstring CheckSupportToolRegistrations(int nPlanFlag, const wchar_t *calsPath, wchar_t *createFlags,
                                           const wchar_t *photoDbPath)
{
    std::wstring findings;
    if (!Contains(kRegistrationFlags, nPlanFlag) || !IsExistingFile(calsPath)) return findings;
    JETDAO::CDaoDatabase db;
    db.Open(calsPath, FALSE, TRUE, L"");

    std::wstring version;
    {
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from \"Version履歴\" order by \"更新日付\" desc", JETDAO::dbReadOnly);
        if (!rs.IsEOF()) version = Text(rs, L"バージョン");
    }
    if (CompareSupportToolVersions(version, L"7.0.0.0") < 0) {
        findings = L"    バージョン（" + version + L"）    "
                   L"支援ツールのデータは旧バージョンのものです。支援ツールを起動し、データを更新してください。\r\n";
        if (createFlags) std::fill(createFlags, createFlags + 5, L'0');
        return findings;
    }

    std::wstring kindTexts[std::size(kDeliverableKinds)];
    {
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from XML", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A registered kind is its code with the flag "1"; the delivery writers read the
            // code from ResultType and the flag from OutPutFile, so either placement counts.
            std::wstring result = Text(rs, L"ResultType"), output = Text(rs, L"OutPutFile");
            for (size_t k = 0; k < std::size(kDeliverableKinds); ++k) {
                const wchar_t *code = kDeliverableKinds[k].outputCode;
                if ((result == L"1" && output == code) || (result == code && output == L"1"))
                    CheckKind(db, k, photoDbPath, kindTexts[k]);
            }
        }
    }
    for (size_t k = 0; k < std::size(kDeliverableKinds); ++k) {
        if (createFlags) createFlags[k] = kindTexts[k].empty() ? L'1' : L'0';
        if (!kindTexts[k].empty()) findings += kDeliverableKinds[k].heading + kindTexts[k];
    }

    JETDAO::CDaoRecordset errors(&db);
    errors.Open(JETDAO::dbOpenSnapshot, L"select * from Errors order by No", JETDAO::dbReadOnly);
    if (!errors.IsEOF()) findings += L"  納品支援ツール登録情報\r\n";
    for (; !errors.IsEOF(); errors.MoveNext())
        findings += L"    " + std::to_wstring(Integer(errors, L"No")) + L"    " + Text(errors, L"Message") + kCrLf;
    return findings;
}

std::wstring CheckSupportToolNamingRule(int nPlanFlag, const wchar_t *calsPath)
{
    std::wstring text;
    if (!HasNamingRuleCheck(nPlanFlag) || !IsExistingFile(calsPath)) return text;
    JETDAO::CDaoDatabase db;
    db.Open(calsPath, FALSE, TRUE, L"");
    for (const NamingRuleTable &t : kNamingRuleTables) {
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, (std::wstring(L"select * from \"") + t.table + L"\"").c_str(), JETDAO::dbReadOnly);
        std::wstring lines;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::wstring name = Text(rs, t.column);
            if (GetExtensionLength(name.c_str()) > 3) lines += L"  " + name + L"  拡張子サイズが、要領案の命名規則と異っています。\r\n";
        }
        if (!lines.empty()) text += t.heading + lines;
    }
    return text;
}

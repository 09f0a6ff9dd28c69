// KXErrInfMake4: the output report of the building-repair standards ("ERROR.TXT") and the
// authenticity-check list ("信憑性チェック結果.CSV"), both UTF-16 text in the temporary folder.
#include "construction/caldrix_module.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/caldrix/zedir.h"
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr UINT kIdsEditedPhoto = 208;  // "編集・加工されています。"
// Detail text of a photo that was checked and found unedited. Such rows are counted but reach
// neither list.
constexpr wchar_t kUnedited[] = L"未編集";

// Ties a plan flag to the standard named in the report header and to the queries that are read.
struct REPAIR_STANDARD {
    int nPlanFlag;
    // Begins with a line break because the header text before it ends with the project name and no
    // line end.
    const wchar_t *pszLabel;
    const wchar_t *pszText;
    bool bGeneralQuery;  // "q_error" is read after "q_error_営繕"
};
constexpr REPAIR_STANDARD kRepairStandards[] = {
    {4, L"\r\n準拠する基準（案）：　", L" 国土交通省 官庁営繕事業 工事完成図書の電子納品要領（案）(H14.11版)", false},
    {28, L"\r\n準拠する基準：　", L" 国土交通省 営繕工事写真撮影要領(平成24年版)", false},
    {31, L"\r\n準拠する基準：　", L" 国土交通省 営繕工事写真撮影要領(平成28年版)", true},
};
// Used for any flag the table lacks, 30 for example: the draft label with the text that flag 31
// also has, and no second query.
constexpr REPAIR_STANDARD kOtherRepairStandard = {0, L"\r\n準拠する基準（案）：　",
                                                  L" 国土交通省 営繕工事写真撮影要領(平成28年版)", false};

// Never fails, and the reference it returns is to a constant that lives as long as the program.
const REPAIR_STANDARD &FindRepairStandard(int nPlanFlag)
{
    for (const REPAIR_STANDARD &s : kRepairStandards)
        if (s.nPlanFlag == nPlanFlag) return s;
    return kOtherRepairStandard;
}

// One list with the bookshelf and album it last headed.
struct FINDING_LIST {
    // lastAlbum holds the folder path and not the album name that is printed. Both start empty, so
    // a row whose label or folder is empty at the start gets no heading for it.
    std::wstring text, lastLabel, lastAlbum;
};

// One object is passed through both queries, so the second continues the lists and headings of the
// first. The counters are set back between them by the caller.
struct REPORT_STATE {
    std::wstring editedText;
    unsigned long nUnedited = 0, nEdited = 0;
    FINDING_LIST authenticity, errors;
};

// Strings are copied by their stored length and integers become decimal text. Any other type, a
// null column included, gives an empty string.
std::wstring FieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name);
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_I8) return std::to_wstring(v.llVal);
    return {};
}

// Appends a line to a list under the bookshelf and album headings, each written when it
// changes; an empty line still gets its headings.
void AddUnderHeadings(FINDING_LIST &list, const std::wstring &label, const wchar_t *labelLead,
                      const std::wstring &folder, const std::wstring &album, const wchar_t *albumLead,
                      const std::wstring &line)
{
    if (label != list.lastLabel) {
        list.text += labelLead + label + L"\r\n";
        list.lastLabel = label;
    }
    // Compares folders, so two neighbouring albums with the same name in different folders each
    // get a heading.
    if (folder != list.lastAlbum) {
        list.text += albumLead + album + L"\r\n";
        list.lastAlbum = folder;
    }
    list.text += line;
}

// Sorts each row of a query by its detail text: unedited photos are only counted, edited ones are
// counted and enter both lists, and the rest enter the error list alone. Headings depend on the
// previous row, so rows of one album must come together from the query.
void ReadFindings(JETDAO::CDaoDatabase &db, const wchar_t *sql, REPORT_STATE &st)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql, JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring detail = FieldText(rs, L"詳細");
        // Leaves before any heading is written, so an album with only unedited photos does not
        // appear.
        if (detail == kUnedited) {
            ++st.nUnedited;
            continue;
        }
        std::wstring label = FieldText(rs, L"BKSNO") + FieldText(rs, L"BKSNAME");
        std::wstring folder = FieldText(rs, L"ALBUMPATH"), album = FieldText(rs, L"ALBUMNAME");
        std::wstring own = FieldText(rs, L"写真ファイル日本語名");
        // Keeps what follows the last backslash, so L"sub\\IMG2.JPG" is shown as IMG2.JPG; a name
        // without one is kept whole.
        std::wstring display = own.substr(own.find_last_of(L'\\') == std::wstring::npos ? 0 : own.find_last_of(L'\\') + 1);
        std::wstring photo = display + L"[" + FieldText(rs, L"写真ファイル名") + L"]";
        if (detail == st.editedText) {
            ++st.nEdited;
            AddUnderHeadings(st.authenticity, label, L"\r\n ", folder, album, L"\r\n  ", L"　　" + photo + L"\r\n");
        }
        // The value 1 suppresses the line but not its headings. An empty column converts to 0 and
        // is therefore listed.
        const bool listed = _wtoi(FieldText(rs, L"表示").c_str()) != 1;
        AddUnderHeadings(st.errors, label, L" ", folder, album, L"  ",
                         listed ? L"    " + photo + L"    " + detail + L"\r\n" : std::wstring());
    }
    rs.Close();
}

// Continues after the inserted text, so a replacement containing the searched text is not replaced
// again. The searched text must not be empty, or the loop would match at each new position and not
// end.
std::wstring ReplaceAll(std::wstring text, const std::wstring &from, const std::wstring &to)
{
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::wstring::npos; pos += to.size()) text.replace(pos, from.size(), to);
    return text;
}

std::wstring ReportHeader(const wchar_t *pszZedirXmlPath, int nPlanFlag)
{
    std::wstring version = DeliveryProductVersion();  // "Ver18.0.0": its major number
    // Skips the three leading characters and stops at the first dot: "Ver18.0.0" has its dot at
    // index 5, so two characters, "18", are taken. Without a dot the rest is taken, and a text of
    // three characters or fewer gives nothing.
    std::wstring major = version.size() > 3 ? version.substr(3, version.find(L'.') == std::wstring::npos
                                                                     ? std::wstring::npos
                                                                     : version.find(L'.') - 3)
                                            : std::wstring();
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t date[16];
    swprintf(date, 16, L"%04d/%02d/%02d", now.wYear, now.wMonth, now.wDay);

    // The construction items are read under the hierarchy edition whatever the plan flag.
    auto inf = std::make_unique<ZEDIR_INF>();
    auto infEx = std::make_unique<ZEDIR_INF_EX>();
    memset(inf.get(), 0, sizeof(ZEDIR_INF));
    memset(infEx.get(), 0, sizeof(ZEDIR_INF_EX));
    // A null path or a failed read does not stop the report. The record is cleared again so that
    // no half-read items are printed, and number and name stay empty.
    if (!pszZedirXmlPath || !KXZedirInfGet(pszZedirXmlPath, inf.get(), infEx.get(), 4)) {
        memset(inf.get(), 0, sizeof(ZEDIR_INF));
    }
    const REPAIR_STANDARD &standard = FindRepairStandard(nPlanFlag);
    return std::wstring(DeliveryProductName()) + major + L"　電子納品データ出力結果" + L"\r\n処理日時：　" + date +
           L"\r\n工事番号：　" + inf->工事番号 + L"\r\n工事名称：　" + inf->工事名称 + standard.pszLabel + standard.pszText;
}

bool WriteReportFile(const std::wstring &path, const std::wstring &text)
{
    // The length is given in bytes and leaves out the terminator.
    return SaveUnicodeFile(path.c_str(), text.data(), DWORD(text.size() * sizeof(wchar_t)), nullptr, nullptr) != FALSE;
}

} // namespace

// Returns 1 only when ERROR.TXT was written. A run without error text returns 0 just like a failed
// one, but it has written the authenticity list by then.
CALDRIX_API int KXErrInfMake4(const wchar_t *pszZedirXmlPath, int nPlanFlag)
{
    const std::wstring temp = TempFolder();
    const std::wstring errorPath = temp + L"ERROR.TXT", listPath = temp + L"信憑性チェック結果.CSV";
    // The previous run's files go first: a run that fails below must not leave them to be
    // offered as this run's report.
    DeleteFileW(errorPath.c_str());
    DeleteFileW(listPath.c_str());

    REPORT_STATE st;
    wchar_t edited[256] = {};
    // The buffer starts zeroed and must receive exactly the text stored in the detail column,
    // since edited photos are recognised by comparing the two.
    LoadStringW(CaldrixModule(), kIdsEditedPhoto, edited, 256);
    st.editedText = edited;
    try {
        JETDAO::CDaoDatabase db;
        db.Open((temp + L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        ReadFindings(db, L"select * from q_error_営繕", st);
        // A photo returned by both queries appears twice in the lists but is counted once, because
        // the counters restart here and the lists do not.
        if (FindRepairStandard(nPlanFlag).bGeneralQuery) {
            // The counts are those of the general query; the lists keep the lines of both.
            st.nUnedited = st.nEdited = 0;
            ReadFindings(db, L"select * from q_error", st);
        }
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        // This exception is thrown by pointer, so the handler has to release it. Both old files
        // are already gone at this point, and none is left behind.
        e->Delete();
        return 0;
    } catch (const std::exception &) {
        return 0;
    }

    std::wstring header = ReportHeader(pszZedirXmlPath, nPlanFlag);
    // The list reuses the report header with two wordings exchanged. The replacement covers the
    // whole header, the project name included.
    std::wstring list = ReplaceAll(ReplaceAll(header, L"電子納品データ出力結果", L"信憑性チェック"), L"処理日時", L"チェック日時");
    list += L"\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊\r\n\r\n";
    wchar_t line[128];
    // nUnedited leaves out the edited photos, so the number checked is the sum: one unedited and
    // one edited give 2.
    swprintf(line, 128, L"信憑性チェック対象写真枚数：　%lu枚\r\n", st.nUnedited + st.nEdited);
    list += line;
    if (st.nEdited > 0) {
        swprintf(line, 128, L"信憑性チェックエラー：　%lu枚\r\n\r\n信憑性チェックエラーが検出された写真\r\n", st.nEdited);
        list += line + st.authenticity.text;
    } else if (st.nUnedited == 0) {
        // Nothing was checked at all, which is worded differently from photos that were checked
        // without an error.
        list += L"信憑性チェック対処写真はありません。\r\n";
    } else {
        list += L"信憑性チェックエラーはありません。\r\n";
    }
    WriteReportFile(listPath, list);

    // Headings count as text, so rows whose lines are all suppressed can still produce a report.
    if (st.errors.text.empty()) return 0;
    return WriteReportFile(errorPath, header + L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n" + st.errors.text) ? 1 : 0;
}

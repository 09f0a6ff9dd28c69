// The output result report that the export wizard shows before a delivery is written:
// construction listing, photo-management block, support-tool findings, photo findings, and
// the three report files.
#include "shared/caldrix/delivery_check.h"
#include "construction/caldrix_module.h"
#include "construction/delivery_check/construction/construction_listing.h"
#include "construction/delivery_check/design/design_listing.h"
#include "construction/delivery_check/listing/basic_info_listing.h"
#include "construction/delivery_check/listing/construction_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/report/report_files.h"
#include "construction/delivery_check/report/report_tables.h"
#include "construction/delivery_check/report/report_texts.h"
#include "construction/delivery_check/report/report_values.h"
#include "construction/delivery_check/report/support_tool_checks.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "shared/editions/editions.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/mastercheck_codes.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"

namespace {

constexpr wchar_t kCrLf[] = L"\r\n";

// Carries the arguments of both exported functions. The pointers are borrowed, so the caller's
// strings must last for the whole call.
struct ReportArgs {
    const wchar_t *folder;
    int planFlag;
    // The value 1 reads the project from outsideDb and projectNo; any other value reads VURUD.XML
    // from folder.
    int source;
    const wchar_t *outsideDb;
    const wchar_t *projectNo;
    // Null on the 2016 road, as is createFlags; that road skips the support-tool checks these two
    // serve.
    const wchar_t *calsPath;
    const wchar_t *codeFolder;
    int japaneseNames;
    wchar_t *createFlags;
};

// LoadStringW returns 0 when the string is missing, and the built-in text then takes its place.
// The result is compared with the stored detail texts to recognise edited photos.
std::wstring EditedPhotoText()
{
    wchar_t text[512] = L"";
    int n = LoadStringW(CaldrixModule(), kEditedPhotoStringId, text, 512);
    return n > 0 ? std::wstring(text, size_t(n)) : std::wstring(kEditedPhotoText);
}

// Gives either the single maker-tag line or a headed block with name, version, maker and contact.
std::wstring SoftwareInfoText(bool makerTag)
{
    if (makerTag) return std::wstring(L"    ソフトメーカ用TAG      ") + DeliveryMakerTag() + kCrLf;
    std::wstring s = L"    ソフトウェア情報\r\n";
    s += std::wstring(L"      ソフトウェア名      ") + DeliveryProductName() + L" \r\n";
    s += std::wstring(L"      バージョン情報      ") + DeliveryProductVersion() + kCrLf;
    s += std::wstring(L"      メーカ名            ") + DeliveryMakerName() + kCrLf;
    s += std::wstring(L"      メーカ連絡先        ") + DeliveryMakerContact() + kCrLf;
    return s;
}

// The lists differ in naming: the screen list shows a photo's own name, the error list adds the
// delivery name in brackets, and the authenticity list has the delivery name alone.
struct PhotoFindings {
    std::wstring screenList;
    std::wstring errorList;
    std::wstring authenticityList;
    // Set with the first photo line. The lists cannot tell this themselves, as they may hold
    // headings without a line under them.
    bool found = false;
};

// The findings of the photo file checks that the photo-database build stored. When the report's
// head names the character list it could not read, a finding it caused says only what was not
// checked.
PhotoFindings ReadPhotoFindings(const std::wstring &photoDbPath, const std::wstring &editedText, bool japaneseNames,
                                bool charListNamed)
{
    LISTING_STATE &st = CurrentListingState();
    // Both counters are left in the shared state for MakeReport, which reads them when it writes
    // the report files.
    st.AuthenticityCheckedCount = 0;
    st.AuthenticityErrorCount = 0;
    PhotoFindings f;
    JETDAO::CDaoDatabase db;
    // A database that cannot be opened is not handled here: the exception travels up to RunReport
    // and the whole report fails.
    db.Open(photoDbPath.c_str(), FALSE, FALSE, L"");
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"select * from q_error", JETDAO::dbReadOnly);
    std::wstring lastShelf, lastAlbum;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring albumPath = ReportVariantText(rs.GetFieldValue(L"ALBUMPATH"));
        std::wstring albumName = ReportVariantText(rs.GetFieldValue(L"ALBUMNAME"));
        std::wstring ownName = ReportVariantText(rs.GetFieldValue(L"写真ファイル日本語名"));
        std::wstring detail = ReportVariantText(rs.GetFieldValue(L"詳細"));
        long long shown = ReportVariantInteger(rs.GetFieldValue(L"表示"));
        std::wstring shelf = ReportVariantText(rs.GetFieldValue(L"BKSNO")) + ReportVariantText(rs.GetFieldValue(L"BKSNAME"));
        std::wstring fileName = ReportVariantText(rs.GetFieldValue(L"写真ファイル名"));
        // Shortens the stored finding before it is compared or printed. When the head does not
        // name the list, the full wording stays, because nothing else would explain it.
        if (charListNamed)
            if (const size_t at = detail.find(kCharListUnreadableText); at != std::wstring::npos)
                detail.replace(at, wcslen(kCharListUnreadableText), kCharsUncheckedText);

        // Counted only. Leaving here keeps albums without findings out of the headings.
        if (detail == kUneditedPhotoText) {
            ++st.AuthenticityCheckedCount;
            continue;
        }
        // An edited photo goes on to the lists below as well, so it is also a photo error.
        if (detail == editedText) {
            ++st.AuthenticityErrorCount;
            f.authenticityList += L"　" + fileName + kCrLf;
        }
        if (shelf != lastShelf) {
            f.screenList += L" " + shelf + kCrLf;
            f.errorList += L" " + shelf + kCrLf;
            lastShelf = shelf;
        }
        // Compares paths while printing names, so neighbouring albums of the same name are kept
        // apart.
        if (albumPath != lastAlbum) {
            f.screenList += L"  " + albumName + kCrLf;
            f.errorList += L"  " + albumName + kCrLf;
            lastAlbum = albumPath;
        }
        // Rows marked 1 are normally left out; with japaneseNames set they are listed too.
        if (japaneseNames || shown != 1) {
            f.found = true;
            f.screenList += L"    " + ownName + L"    " + detail + kCrLf;
            f.errorList += L"    " + ownName + L"[" + fileName + L"]    " + detail + kCrLf;
        }
    }
    return f;
}

// The masters this report's checks could not read, one head line each: the code table only when
// some item's value is one it confirms.
std::wstring UnreadableMasterLines(const wchar_t *codeFolder)
{
    std::wstring lines;
    // Depends on a flag in the shared state, so it has to be evaluated after the listing has
    // checked its items.
    if (CurrentListingState().bCodeTableNeeded && !CodeMdbReadable(codeFolder)) lines += kCodeMasterUnreadableLine;
    wchar_t probe[4];
    // Asks about an ordinary letter just to learn whether the list can be read; a negative result
    // means it cannot, and the probe buffer is not used.
    if (GetProhibitionCharacter(L"a", probe, 4, 0) < 0) lines += kCharListUnreadableLine;
    return lines;
}

// Picks the listing writer by plan flag and road. The photo-only listing is the same for both
// roads, and an unlisted kind gives an empty text to which the later blocks are still added.
std::wstring RunListing(const ReportArgs &a, bool is2016, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx)
{
    switch (ReportListingOf(a.planFlag)) {
    case ReportListing::PhotoOnly: return MakeConstructionInfoListing(a.planFlag, inf, a.codeFolder);
    case ReportListing::DesignWork:
        return is2016 ? MakeDesignWorkListing2016(a.planFlag, inf, infEx, a.codeFolder)
                      : MakeDesignWorkListing(a.planFlag, inf, infEx, a.codeFolder);
    case ReportListing::Construction:
        return is2016 ? WriteConstructionCheckListing2016(a.planFlag, inf, infEx, a.codeFolder)
                      : WriteConstructionCheckListing(a.planFlag, inf, infEx, a.codeFolder);
    default: return std::wstring();
    }
}

// One report, both roads; false when it could not be produced.
bool MakeReport(const ReportArgs &a, bool is2016, const std::wstring &editedText)
{
    // Findings and flags of the previous report would otherwise enter this one.
    ResetListingState();
    LISTING_STATE &st = CurrentListingState();
    // A report of an earlier run must never pass for this one, whatever happens below.
    if (!RemoveEarlierReportFiles()) return false;

    // Stays at -10 when the option is not read, and is passed on like that to
    // MakeBasicInfoListing.
    int folderValue = -10;
    if (is2016 || ReadsFolderOption(a.planFlag)) folderValue = ReadOutputInt(L"OPTION", L"folder", 0);
    st.strSoftware = SoftwareInfoText(is2016 || HasMakerTagSoftware(a.planFlag));
    st.strBasicInfo = is2016 ? MakeBasicInfoListing2016(a.planFlag, kMarkerStandard)
                             : MakeBasicInfoListing(a.planFlag, kMarkerStandard, folderValue);

    ZEDIR_INF inf{};
    ZEDIR_INF_EX infEx{};
    bool fromZedirXml = a.source != 1;
    // A null folder is taken as empty, since a wide string must not be built from a null pointer.
    std::wstring zedirPath = std::wstring(a.folder ? a.folder : L"") + L"\\VURUD.XML";
    bool haveInf = fromZedirXml ? KXZedirInfGet(zedirPath.c_str(), &inf, &infEx, a.planFlag)
                                : CMZedirInfGet(a.outsideDb, a.projectNo, &inf);
    // The earlier report files are already removed, so a project that cannot be read leaves none.
    // Nothing has been loaded yet that needs freeing.
    if (!haveInf) return false;
    // The loaded text is kept outside this function. Each return before the call after RunListing
    // has to free it, and an exception leaves that to RunReport.
    if (fromZedirXml) LoadZedirXmlText(zedirPath.c_str());
    else LoadZedirXmlText(nullptr);

    std::wstring listingPath = ReportFilePath(kListingFileName);
    // Writing an empty file first ends the run before the longer checks if the listing cannot be
    // stored.
    if (!WriteReportFile(listingPath, L"")) {
        FreeZedirXmlText();
        return false;
    }

    // Has to come before the summary is put together, because the error flag and error text it
    // needs are collected while items are checked.
    std::wstring report = RunListing(a, is2016, inf, infEx);
    FreeZedirXmlText();
    report += PhotoManagementBlock(a.planFlag);

    std::wstring otherFindings;
    if (!is2016) {
        otherFindings = CheckSupportToolRegistrations(a.planFlag, a.calsPath, a.createFlags,
                                                      ReportFilePath(L"G_PHOTO.mdb").c_str());
        // The error list receives these findings for each plan flag on this road; the report
        // itself shows them further down only for plans with a naming-rule check.
        if (!otherFindings.empty()) st.strErrors += L"\r\n！PHOTO以外の成果品エラー    \r\n" + otherFindings;
    }

    // A master that could not be read is named once, first: every finding it caused follows.
    const std::wstring masters = UnreadableMasterLines(a.codeFolder);
    // The last argument searches the head for the list's file name, so the wording of
    // kCharListUnreadableLine must keep containing unicode_list.dat.
    PhotoFindings photos = ReadPhotoFindings(ReportFilePath(L"G_PHOTO.mdb"), editedText, a.japaneseNames != 0,
                                             masters.find(L"unicode_list.dat") != std::wstring::npos);
    // The head lines come in a fixed order: unreadable masters, construction items, other
    // deliverables, photos. A blank line follows only if there is at least one.
    std::wstring summary = masters;
    if (st.bErrorFound) summary += kConstructionErrorLine;
    if (!otherFindings.empty()) summary += L"＊＊＊＊＊  写真以外の納品物の登録内容にエラーがあります。\r\n";
    if (photos.found) summary += L"＊＊＊＊＊  写真情報にエラーがあります。\r\n";
    if (!summary.empty()) summary += kCrLf;
    // Put in front at this point because the flags behind the summary are known only after the
    // checks have run.
    report = summary + report;

    if (!is2016) {
        if (!otherFindings.empty() && HasNamingRuleCheck(a.planFlag))
            report += std::wstring(L"\r\n！PHOTO以外の成果品エラー    ") + kMarkerOtherFindings + kCrLf + otherFindings + kCrLf;
        // Separate from the registration findings: these lines get their own block and enter both
        // the report and the error list.
        std::wstring naming = CheckSupportToolNamingRule(a.planFlag, a.calsPath);
        if (!naming.empty()) {
            report += std::wstring(L"!PHOTO以外の成果品情報   ") + kMarkerRequired + kCrLf + naming + kCrLf;
            st.strErrors += L"\r\n!PHOTO以外の成果品情報    \r\n" + naming + kCrLf;
        }
    }
    // Tests the flag and not the text, so albums whose photos are all suppressed do not open an
    // empty block.
    if (photos.found) {
        report += std::wstring(L"！写真情報エラー    ") + kMarkerPhotoFindings + L"  \r\n" + photos.screenList;
        if (!photos.errorList.empty()) st.strErrors += L"  \r\n！写真情報エラー    \r\n" + photos.errorList;
    }

    // Replaces the empty file written at the start with the finished text.
    if (!WriteReportFile(listingPath, report)) return false;
    // Added last so that the unreadable masters lead the error list, ahead of everything collected
    // during the checks.
    if (!masters.empty()) st.strErrors = masters + L"\r\n" + st.strErrors;

    SYSTEMTIME today;
    GetLocalTime(&today);
    // Takes at most the size of the field, so a value that fills it without a terminator is not
    // read past its end.
    std::wstring no(inf.工事番号, wcsnlen(inf.工事番号, std::size(inf.工事番号)));
    std::wstring name(inf.工事名称, wcsnlen(inf.工事名称, std::size(inf.工事名称)));
    std::wstring standard = StandardHeaderLine(a.planFlag);
    // The checked counter leaves out edited photos, so the total is the sum: 3 unedited and 2
    // edited give 5 checked with 2 errors. The two headers are the ones for the error report and
    // the authenticity list.
    return WriteCheckReportFiles(ReportHeaderText(false, today, no, name, standard),
                                 ReportHeaderText(true, today, no, name, standard), st.strErrors,
                                 st.AuthenticityCheckedCount + st.AuthenticityErrorCount, st.AuthenticityErrorCount,
                                 photos.authenticityList);
}

// Keeps the exceptions caught here from leaving the exported functions and turns the outcome into
// 1 or 0.
unsigned char RunReport(const ReportArgs &a, bool is2016, const std::wstring &editedText)
{
    try {
        return MakeReport(a, is2016, editedText) ? 1 : 0;
    } catch (JETDAO::CDaoException *e) {
        // Thrown by pointer, so it has to be released here.
        e->Delete();
    } catch (const std::exception &) {
    }
    // Reached only after an exception, which may have struck while the project text was loaded. A
    // plain failure has returned above and freed the text itself.
    FreeZedirXmlText();
    return 0;
}

// The values are matched to the fields by position. Several neighbours share a type, so a changed
// field order would compile and silently swap them.
ReportArgs MakeArgs(const wchar_t *folder, int planFlag, int source, const wchar_t *outsideDb, const wchar_t *projectNo,
                    const wchar_t *calsPath, const wchar_t *codeFolder, int japaneseNames, wchar_t *createFlags)
{
    return {folder, planFlag, source, outsideDb, projectNo, calsPath, codeFolder, japaneseNames, createFlags};
}

} // namespace

// The unnamed parameters are ignored; they keep the parameter list in line with KXInfMake, which
// forwards its arguments one for one.
CALDRIX_API unsigned char MakeDeliveryReport2016(const wchar_t *pszFolder, int nPlanFlag, int nSource,
                                                 const wchar_t *pszOutsideDb, const wchar_t *pszProjectNo, int,
                                                 const wchar_t *, const wchar_t *, const wchar_t *pszCodeFolder,
                                                 int nJapaneseNames, wchar_t *)
{
    return RunReport(MakeArgs(pszFolder, nPlanFlag, nSource, pszOutsideDb, pszProjectNo, nullptr, pszCodeFolder,
                              nJapaneseNames, nullptr),
                     true, EditedPhotoText());
}

CALDRIX_API unsigned char KXInfMake(const wchar_t *pszFolder, int nPlanFlag, int nSource, const wchar_t *pszOutsideDb,
                                    const wchar_t *pszProjectNo, int nUnused, const wchar_t *pszUnused,
                                    const wchar_t *pszCalsPath, const wchar_t *pszCodeFolder, int nJapaneseNames,
                                    wchar_t *pszCreateFlags)
{
    // Plans of the 2016 edition are handed over whole, and the other function then drops the
    // arguments it has no use for. All other plans take the road with the support-tool checks.
    if (EditionIsKind(nPlanFlag, EditionKind::Edition2016))
        return MakeDeliveryReport2016(pszFolder, nPlanFlag, nSource, pszOutsideDb, pszProjectNo, nUnused, pszUnused,
                                      pszCalsPath, pszCodeFolder, nJapaneseNames, pszCreateFlags);
    return RunReport(MakeArgs(pszFolder, nPlanFlag, nSource, pszOutsideDb, pszProjectNo, pszCalsPath, pszCodeFolder,
                              nJapaneseNames, pszCreateFlags),
                     false, EditedPhotoText());
}

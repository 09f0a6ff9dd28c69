// The delivery check listing: line layout, line markers, the state one report collects its
// findings in, the item check every listing applies, and the small file and text checks the
// report makers run over the registered non-photo deliverables.
//
// Listing text is UTF-16 with CR LF line ends. A label literal carries its own indentation and
// padding; nothing pads at run time. An item line is label + value + CR LF; a line with a
// finding is label + marker + message + CR LF (the value is not written).
#pragma once
#include "shared/caldrix/records_util.h"  // kCharListUnreadableText
#include <cstdint>
#include <string>
#include <string_view>

// Line markers. The export wizard takes them as the line's category and strips them.
inline constexpr wchar_t kMarkerRequired[] = L"--**B001**--";        // required item empty (also naming rule)
inline constexpr wchar_t kMarkerProhibited[] = L"--**B002**--";      // characters delivery text does not allow
inline constexpr wchar_t kMarkerMaster[] = L"--**B003**--";          // master-code check failed
inline constexpr wchar_t kMarkerPhotoFindings[] = L"--**B004**--";   // heading of the photo findings
inline constexpr wchar_t kMarkerOtherFindings[] = L"--**B005**--";   // heading of the non-photo findings
inline constexpr wchar_t kMarkerStandard[] = L"--**KJJH**--";        // ends the applied-standard line
inline constexpr wchar_t kMarkerPhotoStandard[] = L"--**SSJH**--";   // the photo applied-standard line
inline constexpr size_t kMarkerLength = 12;

inline constexpr wchar_t kRequiredText[] = L"＊＊＊必須入力項目です＊＊＊";
inline constexpr wchar_t kProhibitedFormat[] = L"禁則文字'%s'が使用されています。";
inline constexpr wchar_t kConstructionErrorLine[] =
    L"＊＊＊＊＊  工事情報にエラーがあります。工事情報を確認してください。\r\n";

inline constexpr int kListingMessageChars = 512;

// The state of one report: its listings' texts and findings and its photo counters. One
// instance for the library; the report maker clears it whole at the start of every report,
// the listings only append and set.
struct LISTING_STATE {
    std::wstring strBasicInfo;   // basic-information block, copied into the listings' headers
    std::wstring strSoftware;    // software-information block
    std::wstring strErrors;      // error list: error-list label + message + CR LF per finding
    uint8_t bErrorFound = 0;     // 1 after any finding of AppendCheckedItem
    // Set when the allowed-character list could not be read for some item (that item then
    // carries a finding); the report maker treats the check as failed.
    bool bCharListUnreadable = false;
    // Set when some item's value is one the code table "Code.mdb" confirms: only then does a
    // table that cannot be read concern the report.
    bool bCodeTableNeeded = false;
    wchar_t szMessage[kListingMessageChars] = {};
    wchar_t szBadChars[kListingMessageChars] = {};
    // The whole "VURUD.XML" text of the bookshelf (without its byte-order mark) for the time of
    // one report; null when the report maker has none.
    const wchar_t *pszZedirXmlText = nullptr;
    std::wstring zedirXmlStorage;
    // Photos of the authenticity check: found unedited, and found edited.
    uint32_t AuthenticityCheckedCount = 0;
    uint32_t AuthenticityErrorCount = 0;
};

LISTING_STATE &CurrentListingState();
// Clears all of it, bErrorFound and the VURUD.XML text included.
void ResetListingState();
// Loads the whole "VURUD.XML" text (UTF-16 after FF FE, else the ANSI code page) into
// pszZedirXmlText; an unreadable file leaves an empty text. False when it could not be read.
bool LoadZedirXmlText(const wchar_t *path);
void FreeZedirXmlText();

// A row of the tables that give a plan flag a line of its own.
struct PlanFlagLine {
    int planFlag;
    const wchar_t *line;
};

// The first row of a table keyed by `planFlag` for the plan flag; null when the table has none.
template <typename Row, size_t N>
constexpr const Row *FindPlanFlagRow(const Row (&rows)[N], int planFlag)
{
    for (const Row &row : rows)
        if (row.planFlag == planFlag) return &row;
    return nullptr;
}

// REQUIRED and OPTIONAL of the item tables (the plain words are macros of the system headers).
enum class ItemKind {
    Required,          // empty: a "必須入力項目" finding
    Optional,          // empty: the label alone on its line
    ShownWhenFilled,   // empty: no line at all
};
inline constexpr int kNoMasterCheck = 0;

// The item check. Appends the item's line to `listing` and its findings to the state.
// `errorLabel` is the literal written to strErrors (null: the label); `missingErrorLabel`, where
// a listing gives one, replaces it for the missing case only. `charMode` 0 or 1 is the mode of
// GetProhibitionCharacter; `masterType` is the MasterCheck item type or kNoMasterCheck.
void AppendCheckedItem(std::wstring &listing, const wchar_t *label, const wchar_t *errorLabel,
                       std::wstring_view value, ItemKind kind, int charMode, int masterType,
                       const wchar_t *codeFolder, const wchar_t *missingErrorLabel = nullptr);
// The same for a date item: presence is tested on the stored value, then the value is shown
// and checked in its year-month-day form (NormalizeListingDate).
void AppendCheckedDate(std::wstring &listing, const wchar_t *label, const wchar_t *errorLabel,
                       std::wstring_view value, ItemKind kind, int charMode, const wchar_t *codeFolder,
                       const wchar_t *missingErrorLabel = nullptr);
// "2018/01/24", "2018-01-24" and "20180124" give "2018-01-24"; a date written with separators
// and a one-digit month or day gets its zeros ("2016/1/5" gives "2016-01-05"). Anything else
// has its separators removed and "-" put before the characters at 6 and 4 (appended when
// beyond the end).
std::wstring NormalizeListingDate(std::wstring_view value);

// "%s" of a message literal filled with one text (the message buffers hold 511 characters).
std::wstring FormatListingMessage(const wchar_t *format, std::wstring_view text);

// Removes every occurrence of `piece`, searching again from where the last one stood.
void RemoveAllOccurrences(std::wstring &text, std::wstring_view piece);

// 1 when a folder of the tree lies at level 5 or deeper (the folder itself at `startLevel`),
// 0 otherwise and when the folder does not exist.
int CheckSubFolderDepth(const wchar_t *folder, int startLevel);

// Characters after the last "." of the name; 0 without a "." or when it ends with one.
int GetExtensionLength(const wchar_t *name);

// The registration time of a delivered file as the support-tool database holds it.
enum class RegisteredTimeState { Valid, Invalid, Null };
struct RegisteredTime {
    double date = 0;  // days since 30 December 1899
    RegisteredTimeState state = RegisteredTimeState::Null;
};

// One finding line for a delivered file against its registration, or an empty text when it
// matches: missing, unreadable, updated before or after the registration (half a second
// either way is the same time), or of another size. A date finding hides a size difference.
std::wstring CheckRegisteredFile(const wchar_t *path, RegisteredTime registered, uint32_t registeredSize);

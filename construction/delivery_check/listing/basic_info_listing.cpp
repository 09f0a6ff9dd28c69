// The basic-information block (基礎情報) of a delivery listing: the applied standard and the
// folders of the delivery, fixed text chosen by the plan flag and the "folder" output option.
#include "construction/delivery_check/listing/basic_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/listing_groups.h"
#include "shared/editions/editions.h"
#include <algorithm>
#include <span>

namespace {

// Builds the basic-information text by table lookup: the listing group of the plan flag picks the
// heading, one table gives the applied-standard line and others give the folder lines. A plan flag
// may be missing from the standard table, and then that line is left out whole. Construction
// folder lines are filtered one by one through their plan flag lists, where an empty list has a
// meaning of its own. The two public functions serve different groups and return an empty text for
// a group they do not handle.
bool Contains(std::span<const int> flags, int planFlag)
{
    return std::find(flags.begin(), flags.end(), planFlag) != flags.end();
}

// The applied-standard line of each plan flag: the label, then the index file's standard as
// the edition table holds it (plan flag 82 names the standard as its index file delivers it,
// "農村振興"). The indentation differs and is part of the line. The photo-only editions name
// their photo rules in the listing's own words.
struct StandardLineRow {
    // The lookup template reads this member by name and returns the first match, so a second row
    // for the same plan flag would have no effect.
    int planFlag;
    // Spaces put before the label; not used when ownLine is set, since that literal carries its
    // own indentation.
    int indent;
    const wchar_t *ownLine;  // the whole line, or null for the edition table's standard
};
constexpr StandardLineRow kStandardLines[] = {
    {3, 0, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {7, 0, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {11, 6, nullptr},
    {21, 6, nullptr},
    {12, 6, nullptr},
    {22, 6, nullptr},
    {14, 6, nullptr},
    {24, 6, nullptr},
    {16, 6, nullptr},
    {25, 6, nullptr},
    {17, 6, nullptr},
    {27, 6, nullptr},
    {26, 6, nullptr},
    {18, 6, nullptr},
    {29, 6, nullptr},
    {70, 6, nullptr},
    {73, 6, nullptr},
    {71, 6, nullptr},
    {74, 6, nullptr},
    {15, 6, nullptr},
    {62, 6, nullptr},
    {80, 6, nullptr},
    {81, 6, nullptr},
    {82, 6, nullptr},
    {83, 6, nullptr},
    {301, 6, nullptr},
    {304, 6, nullptr},
    {302, 6, nullptr},
    {305, 6, nullptr},
    {303, 6, nullptr},
    {306, 6, nullptr},
    {19, 4, nullptr},
    {30, 4, nullptr},
    {511, 4, nullptr},
    {561, 4, nullptr},
    {521, 4, nullptr},
    {571, 4, nullptr},
    {531, 4, nullptr},
    {581, 4, nullptr},
};

// An empty result means "no line" to the caller. It arises when the plan flag has no row, or when
// its row relies on the edition table and that gives null. With a standard text, plan flag 11 gets
// six spaces before the label and plan flag 19 gets four.
std::wstring StandardLineOf(int planFlag)
{
    const StandardLineRow *row = FindPlanFlagRow(kStandardLines, planFlag);
    if (!row) return {};
    if (row->ownLine) return row->ownLine;
    const wchar_t *standard = IndexStandardText(planFlag);
    return standard ? std::wstring(size_t(row->indent), L' ') + L"適用要領基準            " + standard : std::wstring();
}

// Serves as a row of both folder tables and also stands alone where only the photo folder is
// listed, so a change here shows in all of these blocks.
constexpr wchar_t kPhotoLine[] = L"      写真フォルダ名    PHOTO\r\n";

constexpr const wchar_t *kDesignFolderLines[] = {
    L"      報告書フォルダ名      REPORT\r\n",
    L"      報告書オリジナルファイルフォルダ名    REPORT/ORG\r\n",
    L"      図面フォルダ名      DRAWING\r\n",
    kPhotoLine,
    L"      測量データフォルダ名      SURVEY\r\n",
    L"      地質データフォルダ名    BORING\r\n",
};

// A construction folder line, written for the plan flags of `onlyFor` (every plan flag when
// empty) except those of `notFor`.
struct FolderLine {
    // Carries its own CR LF, as the lines are appended without a separator.
    const wchar_t *text;
    // The spans do not own their plan flags; they point at the constant arrays below, which live
    // as long as the program.
    std::span<const int> onlyFor;
    std::span<const int> notFor;
};

// Used as onlyFor of one DRAWINGS row and as notFor of the next, so a plan flag gets exactly one
// of the two labels. kSpecialSpec splits the DRAWINGS/SPEC rows the same way.
constexpr int kOrderDrawingShort[] = {21, 22, 24, 25, 62, 73, 74, 81, 304, 305, 306};
constexpr int kSpecialSpec[] = {6, 61};
constexpr int kCompletionShort[] = {21, 22, 25, 73, 74, 81, 304, 305};
constexpr int kMechanical[] = {24, 62, 306};
constexpr int kMechanicalBooks[] = {23, 75};
// The union of kCompletionShort, kMechanical and kMechanicalBooks. A plan flag added to one of
// those must be added here too, or it also gets the general 完成図面 line. Plan flags 23 and 75 are
// here without a DRAWINGF row of their own, so they list K_BOOK and K_DRAW instead.
constexpr int kCompletionNamed[] = {21, 22, 25, 73, 74, 81, 304, 305, 24, 62, 306, 23, 75};
constexpr int kOtherOriginals[] = {2, 6, 23, 61, 75};
constexpr int kFacilityBooks[] = {61};
constexpr int kEquipmentBooks[] = {22, 74, 305};

// Row order is the order in the listing. K_BOOK appears in two sets of rows because the
// K_BOOK/B_INST label differs: 施工図面 for plan flags 23 and 75, 施工図 for 24, 62 and 306.
constexpr FolderLine kConstructionFolderLines[] = {
    {L"      発注図フォルダ名        DRAWINGS\r\n", kOrderDrawingShort, {}},
    {L"      発注図面フォルダ名      DRAWINGS\r\n", {}, kOrderDrawingShort},
    {L"      特別仕様書オリジナルファイルフォルダ名    DRAWINGS/SPEC\r\n", kSpecialSpec, {}},
    {L"      特記仕様書オリジナルファイルフォルダ名    DRAWINGS/SPEC\r\n", {}, kSpecialSpec},
    {L"      打合せ簿フォルダ名      MEET\r\n", {}, {}},
    {L"      打合せ簿オリジナルファイルフォルダ名    MEET/ORG\r\n", {}, {}},
    {L"      施工計画書フォルダ名      PLAN\r\n", {}, {}},
    {L"      施工計画書オリジナルファイルフォルダ名    PLAN/ORG\r\n", {}, {}},
    {L"      完成図フォルダ名        DRAWINGF\r\n", kCompletionShort, {}},
    {L"      施工図面完成図フォルダ名      DRAWINGF\r\n", kMechanical, {}},
    {L"      完成図面フォルダ名      DRAWINGF\r\n", {}, kCompletionNamed},
    {L"      完成図書フォルダ名          K_BOOK\r\n", kMechanicalBooks, {}},
    {L"      B実施仕様書フォルダ名     K_BOOK/B_SPC\r\n", kMechanicalBooks, {}},
    {L"      B計算書フォルダ名         K_BOOK/B_CHECK\r\n", kMechanicalBooks, {}},
    {L"      B施工図面フォルダ名       K_BOOK/B_INST\r\n", kMechanicalBooks, {}},
    {L"      B機器図フォルダ名         K_BOOK/B_DEVICE\r\n", kMechanicalBooks, {}},
    {L"      B施工管理記録書フォルダ名 K_BOOK/B_EXAM\r\n", kMechanicalBooks, {}},
    {L"      B取扱説明書フォルダ名     K_BOOK/B_MANUAL\r\n", kMechanicalBooks, {}},
    {L"      施工図フォルダ名            K_DRAW\r\n", kMechanicalBooks, {}},
    {L"      台帳フォルダ名              K_DRAW/D_LDR\r\n", kMechanicalBooks, {}},
    {L"      D実施仕様書フォルダ名     K_DRAW/D_SPC\r\n", kMechanicalBooks, {}},
    {L"      D計算書フォルダ名         K_DRAW/D_CHECK\r\n", kMechanicalBooks, {}},
    {L"      D施工図面フォルダ名       K_DRAW/D_DRAWF\r\n", kMechanicalBooks, {}},
    {L"      D機器図フォルダ名         K_DRAW/D_DEVICE\r\n", kMechanicalBooks, {}},
    {L"      D施工管理記録書フォルダ名 K_DRAW/D_EXAM\r\n", kMechanicalBooks, {}},
    {L"      D取扱説明書フォルダ名     K_DRAW/D_MANUAL\r\n", kMechanicalBooks, {}},
    {L"      完成図書フォルダ名          K_BOOK\r\n", kMechanical, {}},
    {L"      B実施仕様書フォルダ名     K_BOOK/B_SPC\r\n", kMechanical, {}},
    {L"      B計算書フォルダ名         K_BOOK/B_CHECK\r\n", kMechanical, {}},
    {L"      B施工図フォルダ名         K_BOOK/B_INST\r\n", kMechanical, {}},
    {L"      B機器図フォルダ名         K_BOOK/B_DEVICE\r\n", kMechanical, {}},
    {L"      B施工管理記録書フォルダ名 K_BOOK/B_EXAM\r\n", kMechanical, {}},
    {L"      B取扱説明書フォルダ名     K_BOOK/B_MANUAL\r\n", kMechanical, {}},
    {kPhotoLine, {}, {}},
    {L"      その他フォルダ名      OTHRS\r\n", {}, {}},
    {L"      その他オリジナルファイルフォルダ名    OTHRS/ORG\r\n", kOtherOriginals, {}},
    {L"      完成図書フォルダ名                    FACILITY\r\n", kFacilityBooks, {}},
    {L"      完成図書オリジナルファイルフォルダ名          FACILITY/ORG\r\n", kFacilityBooks, {}},
    {L"      設備図書フォルダ名                    FACILITY\r\n", kEquipmentBooks, {}},
    {L"      設備図書オリジナルファイルフォルダ名          FACILITY/ORG\r\n", kEquipmentBooks, {}},
    {L"      台帳フォルダ名      K_LDR\r\n", kMechanical, {}},
};

// Plan flags whose block leaves the folder option aside (none of them has a standard line,
// nor have 72 and 75).
constexpr int kDesignAllFolders[] = {1, 5, 13, 51};
// These lists are tested before the folder option, so plan flag 8 gets the photo line alone even
// when all folders are asked for, and plan flag 2 gets its folders even when the option is 0.
constexpr int kConstructionPhotoOnly[] = {8, 90, 111, 801, 802};
constexpr int kConstructionAllFolders[] = {2, 6, 23, 61};

void AppendStandardLine(std::wstring &text, int planFlag, const wchar_t *standardMarker)
{
    const std::wstring line = StandardLineOf(planFlag);
    if (line.empty()) return;
    text += line;
    // The marker goes before the CR LF because it must end the same line; a null marker leaves the
    // line plain.
    if (standardMarker) text += standardMarker;
    text += L"\r\n";
}

void AppendDesignFolders(std::wstring &text)
{
    for (const wchar_t *line : kDesignFolderLines) text += line;
}

void AppendConstructionFolders(std::wstring &text, int planFlag)
{
    for (const FolderLine &line : kConstructionFolderLines) {
        // An empty onlyFor has to be let through explicitly, as Contains finds nothing in an empty
        // list and would drop the row for every plan flag.
        if (!line.onlyFor.empty() && !Contains(line.onlyFor, planFlag)) continue;
        // No such test is needed here: an empty notFor excludes nothing. Plan flag 61, for
        // example, passes the 発注図面, 特別仕様書 and 完成図面 rows and skips their counterparts.
        if (Contains(line.notFor, planFlag)) continue;
        text += line.text;
    }
}

} // namespace

std::wstring MakeBasicInfoListing(int nPlanFlag, const wchar_t *standardMarker, int folderOption)
{
    std::wstring text;
    // Any value other than 0 counts, negative ones included.
    bool allFolders = folderOption != 0;
    switch (ListingGroupOf(nPlanFlag)) {
    case ListingGroup::PhotoOnly:
        text = L"  基礎情報\r\n";
        text += L"    写真フォルダ名      PHOTO/PIC\r\n";
        text += L"    参考図フォルダ名    PHOTO/DRA\r\n";
        // Here the standard line follows the folder lines, while the other groups put it before
        // them. The folder option plays no part.
        AppendStandardLine(text, nPlanFlag, standardMarker);
        break;
    case ListingGroup::Design:
        text = L"  業務管理項目\r\n    基礎情報\r\n";
        if (Contains(kDesignAllFolders, nPlanFlag)) {
            AppendDesignFolders(text);
            break;
        }
        AppendStandardLine(text, nPlanFlag, standardMarker);
        if (allFolders) AppendDesignFolders(text);
        else text += kPhotoLine;
        break;
    case ListingGroup::Construction:
        text = L"  工事管理項目\r\n    基礎情報\r\n";
        if (Contains(kConstructionPhotoOnly, nPlanFlag)) {
            text += kPhotoLine;
            break;
        }
        if (Contains(kConstructionAllFolders, nPlanFlag)) {
            AppendConstructionFolders(text, nPlanFlag);
            break;
        }
        AppendStandardLine(text, nPlanFlag, standardMarker);
        if (allFolders) AppendConstructionFolders(text, nPlanFlag);
        else text += kPhotoLine;
        break;
    // The 2016 groups also end here with an empty text; MakeBasicInfoListing2016 handles them.
    default:
        break;
    }
    return text;
}

std::wstring MakeBasicInfoListing2016(int nPlanFlag, const wchar_t *standardMarker)
{
    std::wstring text;
    switch (ListingGroupOf(nPlanFlag)) {
    case ListingGroup::Design2016: text = L"  業務管理項目\r\n    基礎情報\r\n"; break;
    case ListingGroup::Construction2016: text = L"  工事管理項目\r\n    基礎情報\r\n"; break;
    default: return text;
    }
    AppendStandardLine(text, nPlanFlag, standardMarker);
    // The 2016 editions take no folder option and list the photo folder only.
    text += kPhotoLine;
    return text;
}

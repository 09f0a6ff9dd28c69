// The basic-information block (基礎情報) of a delivery listing: the applied standard and the
// folders of the delivery, fixed text chosen by the plan flag and the "folder" output option.
#include "construction/delivery_check/listing/basic_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/listing_groups.h"
#include <algorithm>
#include <span>

namespace {

bool Contains(std::span<const int> flags, int planFlag)
{
    return std::find(flags.begin(), flags.end(), planFlag) != flags.end();
}

// The applied-standard line of each plan flag (the indentation differs and is part of it).
// Plan flag 82 names the standard as its index file delivers it ("農村振興").
constexpr PlanFlagLine kStandardLines[] = {
    {3, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {7, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {11, L"      適用要領基準            土木200406-01"},
    {21, L"      適用要領基準            土木200406-01"},
    {12, L"      適用要領基準            電通200406-01"},
    {22, L"      適用要領基準            電通200406-01"},
    {14, L"      適用要領基準            機械200603-01"},
    {24, L"      適用要領基準            機械200603-01"},
    {16, L"      適用要領基準            土木200805-01"},
    {25, L"      適用要領基準            土木200805-01"},
    {17, L"      適用要領基準            電通201009-01"},
    {27, L"      適用要領基準            電通201009-01"},
    {26, L"      適用要領基準            土木201009-01"},
    {18, L"      適用要領基準            機械201212-01"},
    {29, L"      適用要領基準            機械201212-01"},
    {70, L"      適用要領基準            農村振興土木200504-01"},
    {73, L"      適用要領基準            農村振興土木200504-01"},
    {71, L"      適用要領基準            農村振興電通200504-01"},
    {74, L"      適用要領基準            農村振興電通200504-01"},
    {15, L"      適用要領基準            農村振興機械200704-01"},
    {62, L"      適用要領基準            農村振興機械200704-01"},
    {80, L"      適用要領基準            農村振興土木201103-01"},
    {81, L"      適用要領基準            農村振興土木201103-01"},
    {82, L"      適用要領基準            農村振興電通201303-01"},
    {83, L"      適用要領基準            農村振興機械201403-01"},
    {301, L"      適用要領基準            首都高土木200904-01"},
    {304, L"      適用要領基準            首都高土木200904-01"},
    {302, L"      適用要領基準            首都高電気200904-01"},
    {305, L"      適用要領基準            首都高電気200904-01"},
    {303, L"      適用要領基準            首都高機械200904-01"},
    {306, L"      適用要領基準            首都高機械200904-01"},
    {19, L"    適用要領基準            土木200805-02"},
    {30, L"    適用要領基準            土木201009-02"},
    {511, L"    適用要領基準            土木201603-01"},
    {561, L"    適用要領基準            土木201603-01"},
    {521, L"    適用要領基準            電通201603-01"},
    {571, L"    適用要領基準            電通201603-01"},
    {531, L"    適用要領基準            機械201603-01"},
    {581, L"    適用要領基準            機械201603-01"},
};

const wchar_t *StandardLineOf(int planFlag)
{
    const PlanFlagLine *row = FindPlanFlagRow(kStandardLines, planFlag);
    return row ? row->line : nullptr;
}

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
    const wchar_t *text;
    std::span<const int> onlyFor;
    std::span<const int> notFor;
};

constexpr int kOrderDrawingShort[] = {21, 22, 24, 25, 62, 73, 74, 81, 304, 305, 306};
constexpr int kSpecialSpec[] = {6, 61};
constexpr int kCompletionShort[] = {21, 22, 25, 73, 74, 81, 304, 305};
constexpr int kMechanical[] = {24, 62, 306};
constexpr int kMechanicalBooks[] = {23, 75};
constexpr int kCompletionNamed[] = {21, 22, 25, 73, 74, 81, 304, 305, 24, 62, 306, 23, 75};
constexpr int kOtherOriginals[] = {2, 6, 23, 61, 75};
constexpr int kFacilityBooks[] = {61};
constexpr int kEquipmentBooks[] = {22, 74, 305};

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
constexpr int kConstructionPhotoOnly[] = {8, 90, 111, 801, 802};
constexpr int kConstructionAllFolders[] = {2, 6, 23, 61};

void AppendStandardLine(std::wstring &text, int planFlag, const wchar_t *standardMarker)
{
    const wchar_t *line = StandardLineOf(planFlag);
    if (!line) return;
    text += line;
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
        if (!line.onlyFor.empty() && !Contains(line.onlyFor, planFlag)) continue;
        if (Contains(line.notFor, planFlag)) continue;
        text += line.text;
    }
}

} // namespace

std::wstring MakeBasicInfoListing(int nPlanFlag, const wchar_t *standardMarker, int folderOption)
{
    std::wstring text;
    bool allFolders = folderOption != 0;
    switch (ListingGroupOf(nPlanFlag)) {
    case ListingGroup::PhotoOnly:
        text = L"  基礎情報\r\n";
        text += L"    写真フォルダ名      PHOTO/PIC\r\n";
        text += L"    参考図フォルダ名    PHOTO/DRA\r\n";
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
    text += kPhotoLine;
    return text;
}

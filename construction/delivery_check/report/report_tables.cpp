// Plan-flag tables of the output result report.
#include "construction/delivery_check/report/report_tables.h"
#include "construction/delivery_check/listing/listing.h"
#include <algorithm>
#include <span>

namespace {

bool Contains(std::span<const int> flags, int planFlag)
{
    return std::find(flags.begin(), flags.end(), planFlag) != flags.end();
}

constexpr int kPhotoOnlyFlags[] = {3, 7};
constexpr int kDesignFlags[] = {1,  5,  11, 12, 13, 14, 15, 16, 17,  18,  19,  51,  70,
                                71, 72, 80, 82, 83, 301, 302, 303, 511, 521, 531};
constexpr int kConstructionFlags[] = {2,  6,  8,  21, 22, 23, 24,  25,  26,  27,  29,  30,  61,  62,  73,
                                      74, 75, 81, 90, 111, 304, 305, 306, 801, 802, 561, 571, 581};
constexpr int k2016Flags[] = {511, 521, 531, 561, 571, 581};
constexpr int kFolderOptionFlags[] = {11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26,  27,  29,  30,  62,
                                      70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 301, 302, 303, 304, 305, 306};
constexpr int kMakerTagFlags[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,  25,  26,  27,  29,  30,
                                  62, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 301, 302, 303, 304, 305, 306};
constexpr int kNamingRuleFlags[] = {18, 21, 25, 29, 73, 81, 82};
// The expressway editions deliver their photos and drawings in ./PIC and ./DRA.
constexpr int kRelativePhotoFolderFlags[] = {8, 90, 801, 802};

constexpr PlanFlagLine kPhotoStandardLines[] = {
    {1, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {2, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {5, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {6, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {51, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {61, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {8, L"    適用要領基準            工事記録写真等撮影要領　平成18年7月"},
    {90, L"    適用要領                工事記録写真等撮影要領 平成24年7月"},
    {801, L"    適用要領基準            工事記録写真等撮影要領 平成28年7月"},
    {802, L"    適用要領基準            工事記録写真等撮影要領 平成29年7月"},
    {11, L"    適用要領基準            土木200601-01"},
    {21, L"    適用要領基準            土木200601-01"},
    {12, L"    適用要領基準            電通200601-01"},
    {22, L"    適用要領基準            電通200601-01"},
    {13, L"    適用要領基準            機械200601-01"},
    {14, L"    適用要領基準            機械200601-01"},
    {23, L"    適用要領基準            機械200601-01"},
    {24, L"    適用要領基準            機械200601-01"},
    {25, L"    適用要領基準            土木200805-01"},
    {16, L"    適用要領基準            土木201009-01"},
    {19, L"    適用要領基準            土木201009-01"},
    {26, L"    適用要領基準            土木201009-01"},
    {30, L"    適用要領基準            土木201009-01"},
    {17, L"    適用要領基準            電通201009-01"},
    {27, L"    適用要領基準            電通201009-01"},
    {18, L"    適用要領基準            機械201009-01"},
    {29, L"    適用要領基準            機械201009-01"},
    {70, L"    適用要領基準            農村振興土木200504-01"},
    {72, L"    適用要領基準            農村振興土木200504-01"},
    {73, L"    適用要領基準            農村振興土木200504-01"},
    {75, L"    適用要領基準            農村振興土木200504-01"},
    {71, L"    適用要領基準            農村振興電通200504-01"},
    {80, L"    適用要領基準            農村振興土木201103-01"},
    {81, L"    適用要領基準            農村振興土木201103-01"},
    {74, L"    適用要領基準            農村振興電通201103-01"},
    {82, L"    適用要領基準            農村振興電通201103-01"},
    {15, L"    適用要領基準            農村振興機械201103-01"},
    {62, L"    適用要領基準            農村振興機械201103-01"},
    {83, L"    適用要領基準            農村振興機械201103-01"},
    {301, L"    適用要領基準            首都高土木200904-01"},
    {304, L"    適用要領基準            首都高土木200904-01"},
    {302, L"    適用要領基準            首都高電気200904-01"},
    {305, L"    適用要領基準            首都高電気200904-01"},
    {303, L"    適用要領基準            首都高機械200904-01"},
    {306, L"    適用要領基準            首都高機械200904-01"},
    {511, L"    適用要領基準            土木201603-01"},
    {561, L"    適用要領基準            土木201603-01"},
    {521, L"    適用要領基準            電通201603-01"},
    {571, L"    適用要領基準            電通201603-01"},
    {531, L"    適用要領基準            機械201603-01"},
    {581, L"    適用要領基準            機械201603-01"},
};

} // namespace

ReportListing ReportListingOf(int nPlanFlag)
{
    if (Contains(kPhotoOnlyFlags, nPlanFlag)) return ReportListing::PhotoOnly;
    if (Contains(kDesignFlags, nPlanFlag)) return ReportListing::DesignWork;
    if (Contains(kConstructionFlags, nPlanFlag)) return ReportListing::Construction;
    return ReportListing::None;
}

bool IsReport2016(int nPlanFlag) { return Contains(k2016Flags, nPlanFlag); }
bool ReadsFolderOption(int nPlanFlag) { return Contains(kFolderOptionFlags, nPlanFlag); }
bool HasMakerTagSoftware(int nPlanFlag) { return Contains(kMakerTagFlags, nPlanFlag); }
bool HasNamingRuleCheck(int nPlanFlag) { return Contains(kNamingRuleFlags, nPlanFlag); }

std::wstring PhotoManagementBlock(int nPlanFlag)
{
    ReportListing listing = ReportListingOf(nPlanFlag);
    if (nPlanFlag == 111 || (listing != ReportListing::DesignWork && listing != ReportListing::Construction))
        return std::wstring();
    std::wstring block = L"  写真管理項目\r\n";
    if (Contains(kRelativePhotoFolderFlags, nPlanFlag))
        block += L"    写真フォルダ名      ./PIC\r\n    参考図フォルダ名    ./DRA\r\n";
    else
        block += L"    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n";
    for (const PlanFlagLine &row : kPhotoStandardLines)
        if (row.planFlag == nPlanFlag) block += row.line;
    block += kMarkerPhotoStandard;
    block += L"\r\n";
    return block;
}

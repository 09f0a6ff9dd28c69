// Plan-flag tables of the output result report.
#include "construction/delivery_check/report/report_tables.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/listing_groups.h"
#include "shared/editions/editions.h"
#include <algorithm>
#include <span>

namespace {

bool Contains(std::span<const int> flags, int planFlag)
{
    return std::find(flags.begin(), flags.end(), planFlag) != flags.end();
}

constexpr int kFolderOptionFlags[] = {11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26,  27,  29,  30,  62,
                                      70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 301, 302, 303, 304, 305, 306};
constexpr int kMakerTagFlags[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,  25,  26,  27,  29,  30,
                                  62, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 301, 302, 303, 304, 305, 306};
constexpr int kNamingRuleFlags[] = {18, 21, 25, 29, 73, 81, 82};
// The expressway editions deliver their photos and drawings in ./PIC and ./DRA.
constexpr int kRelativePhotoFolderFlags[] = {8, 90, 801, 802};

// The report's own wording of the standard line where it is not "適用要領基準" with the
// edition's photo standard text: the older editions write the issuer without a blank, plan
// flag 8 with a full-width blank, and 90 under "適用要領".
constexpr PlanFlagLine kOwnStandardLines[] = {
    {1, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {2, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
    {5, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {6, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {51, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {61, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
    {8, L"    適用要領基準            工事記録写真等撮影要領　平成18年7月"},
    {90, L"    適用要領                工事記録写真等撮影要領 平成24年7月"},
};
constexpr wchar_t kStandardLabel[] = L"    適用要領基準            ";

} // namespace

ReportListing ReportListingOf(int nPlanFlag)
{
    switch (ListingGroupOf(nPlanFlag)) {
    case ListingGroup::PhotoOnly: return ReportListing::PhotoOnly;
    case ListingGroup::Design:
    case ListingGroup::Design2016: return ReportListing::DesignWork;
    case ListingGroup::Construction:
    case ListingGroup::Construction2016: return ReportListing::Construction;
    case ListingGroup::None: break;
    }
    return ReportListing::None;
}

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
    const PlanFlagLine *own = std::find_if(std::begin(kOwnStandardLines), std::end(kOwnStandardLines),
                                           [nPlanFlag](const PlanFlagLine &row) { return row.planFlag == nPlanFlag; });
    const DeliveryEdition *edition = FindDeliveryEdition(nPlanFlag);
    if (own != std::end(kOwnStandardLines)) block += own->line;
    else if (edition && edition->pszPhotoStandardText) block += std::wstring(kStandardLabel) + edition->pszPhotoStandardText;
    block += kMarkerPhotoStandard;
    block += L"\r\n";
    return block;
}

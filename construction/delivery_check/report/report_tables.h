// The plan-flag groups of the output result report and its photo-management block.
#pragma once
#include <string>

enum class ReportListing { None, PhotoOnly, DesignWork, Construction };

// The listing a plan flag's report opens with (the 2016 editions included).
ReportListing ReportListingOf(int nPlanFlag);
// [OPTION] folder of the hand-off settings is read for the basic-information block.
bool ReadsFolderOption(int nPlanFlag);
// The software block is the one-line maker tag rather than the four items.
bool HasMakerTagSoftware(int nPlanFlag);
// The naming-rule check and the non-photo findings section of the listing.
bool HasNamingRuleCheck(int nPlanFlag);
// "  写真管理項目" with the photo and drawing folders and the photo applied-standard line
// (ending in the photo-standard marker); empty for the plan flags without the block.
std::wstring PhotoManagementBlock(int nPlanFlag);

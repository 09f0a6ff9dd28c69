// The basic-information block (基礎情報) that every delivery listing copies into its header.
#pragma once
#include <string>

// Every edition but the 2016 ones. `standardMarker` ends the applied-standard line;
// `folderOption` is [OPTION] folder of the hand-off settings (0 photos only, else all
// deliverables). Empty for a plan flag of no listing group (0, 4, 28, 31, ...).
std::wstring MakeBasicInfoListing(int nPlanFlag, const wchar_t *standardMarker, int folderOption);
// The 2016 editions 511, 521, 531, 561, 571, 581.
std::wstring MakeBasicInfoListing2016(int nPlanFlag, const wchar_t *standardMarker);

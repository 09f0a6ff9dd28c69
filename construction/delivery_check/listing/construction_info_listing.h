// The construction-information listing of the photo-only editions (plan flags 3 and 7).
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// The header, strBasicInfo and strSoftware of the listing state, then the construction items
// of `inf`, each checked; the findings go into the listing state. Ends with an empty line.
std::wstring MakeConstructionInfoListing(int nPlanFlag, const ZEDIR_INF &inf, const wchar_t *codeFolder);

// The construction check listings of the delivery check report: the construction information
// of a delivery item by item, each checked. They read the report's listing state
// (CurrentListingState: the basic-information and software blocks, the VURUD.XML text) and
// add their findings to it.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// Editions 2, 6, 8, 21-27, 29, 30, 61, 62, 73-75, 81, 90, 111, 304-306, 801, 802; the records
// are only read. Reads [OPTION] photoType of the hand-off settings.
std::wstring WriteConstructionCheckListing(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                           const wchar_t *codeFolder);

// The 2016 editions 561, 571, 581.
std::wstring WriteConstructionCheckListing2016(int planFlag, const ZEDIR_INF &kojiInf,
                                               const ZEDIR_INF_EX &kojiInfEx, const wchar_t *codeFolder);

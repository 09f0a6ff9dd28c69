// The design-work information listings of the delivery check report: the items of a
// design-work delivery's index file, each checked. They read the report's listing state
// (CurrentListingState: the basic-information and software blocks, the VURUD.XML text) and
// add their findings to it.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// Editions 1, 5, 11-19, 51, 70-72, 80, 82, 83, 301-303; the records are only read. Reads
// [OPTION] photoType of the hand-off settings.
std::wstring MakeDesignWorkListing(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                   const wchar_t *codeFolder);

// The 2016 editions 511, 521, 531.
std::wstring MakeDesignWorkListing2016(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                       const wchar_t *codeFolder);

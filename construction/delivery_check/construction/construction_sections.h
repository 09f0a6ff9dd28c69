// The repeated items of a construction check listing, read from the VURUD.XML text: pairs of
// items taken from one kind of section (工種 and 工法型式, 住所コード and 住所, 施設名称 and
// 施設コード), and the river and route sections.
#pragma once
#include "construction/delivery_check/design/item_lines.h"

namespace construction_sections {

struct RepeatedItem {
    const wchar_t *tag;
    checklines::ListingLabel listing;
    checklines::ListingLabel summary;
    int masterType;
};

// With no section the two missing lines; else every non-empty value of the first item, then
// of the second, each followed by a missing line when it had none.
void PutRepeatedPair(checklines::ListingRun &run, const wchar_t *xmlText, const wchar_t *section,
                     const RepeatedItem &first, const RepeatedItem &second, int mode);

// Every "水系‐路線情報" section: route name, road kind, every river code, every bank code,
// then its station entries. Nothing here is required.
void PutRiverSectionsShown(checklines::ListingRun &run, const wchar_t *xmlText, int bankMaster);

}  // namespace construction_sections

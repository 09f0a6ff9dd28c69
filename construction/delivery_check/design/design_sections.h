// The repeated sections of a design-work listing (addresses, rivers and routes, fields of
// work and keywords, spares), read from the VURUD.XML text. The editions before 2016 and the
// 2016 editions walk them the same way and differ in labels and master checks.
#pragma once
#include "construction/delivery_check/design/item_lines.h"

namespace design_sections {

// Addresses of the editions that require one: with no "住所情報タグ" the two missing lines
// (住所コード at 6/35), else every non-empty 住所コード, then every non-empty 住所, each with a
// missing line when there was none.
void PutRequiredAddresses(checklines::ListingRun &run, const wchar_t *xmlText, int codeMaster);

struct RiverChecks {
    int codeMaster;        // 対象水系路線コード
    int roadKindMaster;    // 現道-旧道区分
    int bankMaster;        // 左右岸上下線コード
    bool secondNames;      // the code and the name printed again under *路線分類コード and *路線名
};

// The "測点距離標情報" entries of a text: every 測点 entry with its heading and non-empty
// values, then every 距離標 entry; an entry without 測点距離標区分 is passed over.
void PutStationBlocks(checklines::ListingRun &run, const std::wstring &text);

// One pass over the "水系‐路線情報" sections: code, name, road kind, every river code, every
// bank code, then the station entries and the distance-mark entries of the section.
void PutRiverSections(checklines::ListingRun &run, const wchar_t *xmlText, const RiverChecks &checks);

// The entries of a field-of-work section: one missing line when there is none, else one line
// per entry, a missing line for an entry without a value.
void PutWorkFieldEntries(checklines::ListingRun &run, const wchar_t *xmlText, const wchar_t *section,
                         const wchar_t *child, checklines::ListingLabel label, checklines::ListingLabel errorLabel,
                         int masterType);

// Every non-empty "予備" of the text wherever it stands; when none was listed, the record's
// spare in `recordMode`.
void PutSpares(checklines::ListingRun &run, const wchar_t *xmlText, checklines::ListingLabel label,
               checklines::ListingLabel errorLabel, int mode, const std::wstring &recordSpare, int recordMode);

}  // namespace design_sections

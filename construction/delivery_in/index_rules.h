// The reading rules that the index mappers share: single items into fields, repeated items
// into numbered history entries, the river-and-route blocks, the spare items and the single
// location fields.
#pragma once
#include "construction/records/zedir_fields.h"
#include "construction/records/zedir_read_rules.h"
#include "shared/caldrix/records_util.h"
#include <string>
#include <vector>

namespace delivery_in {

// Every value of a tag in the text, raw, in document order, at most `capacity`.
std::vector<std::wstring> IndexTagValues(const std::wstring &text, const wchar_t *tag, uint16_t capacity);
// Entity decoding as the stored files expect it ("&amp;" before "&lt;", into 1,024 units).
std::wstring DecodeIndexValue(const std::wstring &raw);

// Stores a value cut to `kept` characters (and to the field's width).
void PutKept(ZedirBlocks b, FieldRef f, size_t kept, const std::wstring &value);

// One single item: its first value, decoded, into a field.
struct IndexItemRow {
    const wchar_t *tag;
    FieldRef field;
    uint16_t kept;
    PlanSet plans;
};
void ReadIndexItems(const IndexItemRow *rows, size_t nRows, int planFlag, const std::wstring &text, ZedirBlocks b);
template <size_t N>
void ReadIndexItems(const IndexItemRow (&rows)[N], int planFlag, const std::wstring &text, ZedirBlocks b)
{
    ReadIndexItems(rows, N, planFlag, text, b);
}

// A repeated item: each non-empty value into field `entryField` (0-based) of entry n of the
// section, and into the block field (which ends with the last value). Field 0 starts fresh
// entries; any other field completes entry n (fresh when there is none).
void ReadRepeatedItem(const std::wstring &text, const wchar_t *tag, uint16_t capacity, const wchar_t *section,
                      int entryField, ZedirBlocks b, const FieldRef *field, size_t kept);

// The 水系-路線情報 blocks into WATERINFOM_SEC and the three sub-sections of each entry.
void ReadWaterBlocks(const std::wstring &text, uint16_t capacity, bool withCode);

// Every 予備 of the text (an empty one kept when a non-empty one follows) into YOBI, the
// block field 予備 and, with `contractFirst`, the first one into 契約番号.
void ReadSpareItems(const std::wstring &text, uint16_t capacity, ZedirBlocks b, bool contractFirst);

// Single survey points and distance markers (場所情報 "1", "2").
void ReadSingleLocation(const std::wstring &text, ZedirBlocks b);
// Boundary coordinates when 西側境界座標経度 is present; `setKind` makes 場所情報 "3".
void ReadBoundary(const std::wstring &text, ZedirBlocks b, bool setKind);

void SetHistoryField(ZEDIR_HISTORY_ENTRY &e, int field, const std::wstring &value);

} // namespace delivery_in

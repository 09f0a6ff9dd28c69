// The line tables of the import listings "GXTemp" and the one writer that walks them.
#pragma once
#include "construction/records/zedir_read_rules.h"
#include "shared/caldrix/zedir.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace delivery_in {

// A record item the listing prints: none (always empty), or a field of one of the blocks.
struct ListingValue {
    uint8_t block;    // 0 empty, 1 DELIVERY_BASIC_INF, 2 ZEDIR_INF, 3 ZEDIR_INF_EX
    uint16_t offset;  // bytes into the block
    uint16_t width;   // characters including the zero; 1 for the one-unit fields
};
#define LV_NONE ListingValue{0, 0, 0}
#define LV_B(f) ListingValue{1, uint16_t(offsetof(DELIVERY_BASIC_INF, f)), uint16_t(sizeof(DELIVERY_BASIC_INF::f) / 2)}
#define LV_I(f) ListingValue{2, uint16_t(offsetof(ZEDIR_INF, f)), uint16_t(sizeof(ZEDIR_INF::f) / 2)}
#define LV_X(f) ListingValue{3, uint16_t(offsetof(ZEDIR_INF_EX, f)), uint16_t(sizeof(ZEDIR_INF_EX::f) / 2)}

enum class ListingKind : uint8_t {
    Heading,      // "  " + label
    Item,         // "    " + label + six blanks + value
    Empty,        // an empty line
    SubHeading,   // "    " + label (photo-only editions)
    SubItem,      // "      " + label + six blanks + value
    TopItem,      // "  " + label + six blanks + value
    Repeated,     // a history section: every field-1 line, then every field-2 line
    SpareContract,// YOBI as contract number and spare items
    Water,        // WATERINFOM_SEC blocks
    Stations,     // SHOUKTEN_SEC station entries
    Single,       // the single location fields by 場所情報
};

enum class WaterCodes : uint8_t { NameOnly, CodeAndName, RouteClass };
enum class EditionCond : int8_t { Any, One, Two, Other };  // photo-information edition 1, 2, neither

struct ListingRow {
    ListingKind kind;
    const wchar_t *label = nullptr;
    ListingValue value = LV_NONE;
    PlanSet plans{};
    bool opened = false;               // only when PHOTO.XML was opened
    EditionCond edition = EditionCond::Any;
    // Repeated: section, the labels and entry fields (1-based; 0 none), the entry limit.
    const wchar_t *section = nullptr;
    const wchar_t *label2 = nullptr;
    uint8_t field1 = 0, field2 = 0;
    uint8_t limit = 0;
    bool top = false;                  // repeated lines in the top-level form
    bool emptySwapped = false;         // with no entries the second label comes first
    WaterCodes water = WaterCodes::NameOnly;
};

constexpr ListingRow LHead(const wchar_t *label, PlanSet plans = {})
{
    return {ListingKind::Heading, label, LV_NONE, plans};
}
constexpr ListingRow LItem(const wchar_t *label, ListingValue v, PlanSet plans = {}, bool opened = false)
{
    return {ListingKind::Item, label, v, plans, opened};
}
constexpr ListingRow LEmpty() { return {ListingKind::Empty}; }
constexpr ListingRow LTop(const wchar_t *label, ListingValue v) { return {ListingKind::TopItem, label, v}; }
constexpr ListingRow LSubHead(const wchar_t *label) { return {ListingKind::SubHeading, label}; }
constexpr ListingRow LSubItem(const wchar_t *label, ListingValue v, PlanSet plans = {},
                              EditionCond e = EditionCond::Any)
{
    return {ListingKind::SubItem, label, v, plans, false, e};
}
constexpr ListingRow LRepeat(const wchar_t *section, const wchar_t *l1, uint8_t f1, const wchar_t *l2 = nullptr,
                             uint8_t f2 = 0, PlanSet plans = {}, uint8_t limit = 0, bool emptySwapped = false)
{
    ListingRow r{ListingKind::Repeated, l1, LV_NONE, plans};
    r.section = section;
    r.label2 = l2;
    r.field1 = f1;
    r.field2 = f2;
    r.limit = limit;
    r.emptySwapped = emptySwapped;
    return r;
}
constexpr ListingRow LSpareTop(PlanSet plans = {})
{
    ListingRow r = LRepeat(L"YOBI", L"予備", 1, nullptr, 0, plans);
    r.top = true;
    return r;
}
constexpr ListingRow LSpareContract(PlanSet plans) { return {ListingKind::SpareContract, nullptr, LV_NONE, plans}; }
constexpr ListingRow LWater(WaterCodes codes, PlanSet plans = {})
{
    ListingRow r{ListingKind::Water, nullptr, LV_NONE, plans};
    r.water = codes;
    return r;
}
constexpr ListingRow LStations(PlanSet plans) { return {ListingKind::Stations, nullptr, LV_NONE, plans}; }
constexpr ListingRow LSingle(PlanSet plans = {}) { return {ListingKind::Single, nullptr, LV_NONE, plans}; }

struct ListingInput {
    int planFlag;
    int photoEdition;
    const DELIVERY_BASIC_INF *basic;
    const ZEDIR_INF *inf;
    const ZEDIR_INF_EX *infEx;
    int photoXmlOpened;
};

// Appends the lines of the rows that apply.
void AppendListingRows(const ListingRow *rows, size_t n, const ListingInput &in, std::wstring &out);
template <size_t N> void AppendListingRows(const ListingRow (&rows)[N], const ListingInput &in, std::wstring &out)
{
    AppendListingRows(rows, N, in, out);
}
// The photo-management text ("写真管理項目") with the label of the applicable standard.
std::wstring ListingPhotoText(const ListingInput &in, const wchar_t *standardLabel);
// Writes "GXTemp" in the temporary folder: the mark, then the texts; false when not written.
bool WriteListingFile(const std::wstring &main, const std::wstring &photo);

} // namespace delivery_in

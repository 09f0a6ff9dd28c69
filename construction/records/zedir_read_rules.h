// The reading rules shared by the readers of "VURUD.XML": an item is the first element of
// its exact name anywhere in the text, copied as stored and cut to its field; a missing
// element empties its field.
#pragma once
#include "construction/records/zedir_fields.h"
#include <initializer_list>
#include <string>

// Plan flags a table row is limited to (or, with `exclude`, all but these).
struct PlanSet {
    const int *flags = nullptr;
    size_t count = 0;
    bool exclude = false;
    constexpr bool Holds(int nPlanFlag) const
    {
        if (!flags) return true;
        bool in = false;
        for (size_t i = 0; i < count; ++i) in = in || flags[i] == nPlanFlag;
        return exclude ? !in : in;
    }
};
template <size_t N> constexpr PlanSet Only(const int (&f)[N]) { return PlanSet{f, N, false}; }
template <size_t N> constexpr PlanSet AllBut(const int (&f)[N]) { return PlanSet{f, N, true}; }

enum class ReadKind : uint8_t {
    Item,              // element into field
    Location,          // stations, distance posts and boundary by the location rule
    StationsDistance,  // stations and distance posts by the location rule
};

struct ReadRow {
    ReadKind kind;
    uint32_t groups;  // bit n: reader group n
    const wchar_t *element = nullptr;
    FieldRef field{};
    PlanSet plans{};
};

constexpr uint32_t Rg(std::initializer_list<int> groups)
{
    uint32_t m = 0;
    for (int g : groups) m |= 1u << g;
    return m;
}

// First value of `element` in the text; false when missing.
bool FindItem(const std::wstring &text, const wchar_t *element, std::wstring &value);
// The reading rule for one item.
void ReadItem(const std::wstring &text, const wchar_t *element, ZedirBlocks b, FieldRef f);
// The location rule: each kind is read when its first element is present, and the last
// kind present sets 場所情報. `withBoundary` false leaves the boundary coordinates out.
void ReadLocationItems(const std::wstring &text, ZedirBlocks b, bool withBoundary);
// Applies the rows of a reader group to the text.
void ReadRows(const ReadRow *rows, size_t nRows, int group, int nPlanFlag, const std::wstring &text, ZedirBlocks b);

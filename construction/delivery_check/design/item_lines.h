// Building blocks of the item listings of the delivery check (design work and construction):
// fixed-width labels, plan-flag sets, the repeated sections of the VURUD.XML text, and the
// few item lines that the common item check does not cover.
#pragma once
#include "construction/delivery_check/listing/listing.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace checklines {

// A label literal: `name` after `indent` blanks, padded with blanks to `width` characters.
struct ListingLabel {
    uint8_t indent;
    const wchar_t *name;
    uint8_t width;
};

constexpr size_t NameLength(const wchar_t *s)
{
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// The lead/name/trail form of the construction tables.
constexpr ListingLabel LeadTrail(int lead, const wchar_t *name, int trail)
{
    return {uint8_t(lead), name, uint8_t(lead + int(NameLength(name)) + trail)};
}

inline std::wstring LabelText(ListingLabel l)
{
    std::wstring s(l.indent, L' ');
    s += l.name;
    if (s.size() < l.width) s.append(l.width - s.size(), L' ');
    return s;
}

// Two labels on two lines, as the items printed under a second name have them.
inline std::wstring LabelPair(ListingLabel first, ListingLabel second)
{
    return LabelText(first) + L"\r\n" + LabelText(second);
}

// Plan-flag sets as bit masks over a family's list of plan flags. A flag outside the list
// stops the compilation when the set is built as a constant.
template <size_t N>
constexpr uint32_t FlagMask(const std::array<int, N> &family, std::initializer_list<int> flags)
{
    static_assert(N <= 32);
    uint32_t mask = 0;
    for (int f : flags) {
        size_t i = 0;
        while (i < N && family[i] != f) ++i;
        if (i == N) throw "plan flag outside the family";
        mask |= 1u << i;
    }
    return mask;
}

template <size_t N>
constexpr bool InFlagMask(const std::array<int, N> &family, uint32_t mask, int planFlag)
{
    for (size_t i = 0; i < N; ++i)
        if (family[i] == planFlag) return (mask >> i) & 1u;
    return false;
}

// Capacities of the section and value buffers of the repeated-item reading (with the zero).
constexpr size_t kSectionChars = 16384;
constexpr size_t kValueChars = 4096;

inline std::wstring CutTo(const wchar_t *s, size_t capacity)
{
    std::wstring v = s ? s : L"";
    if (v.size() > capacity - 1) v.resize(capacity - 1);
    return v;
}

// Every element `tag` of the text in document order (at most 256, as the tag reader holds),
// each cut to the buffer it is read into. A null text has none.
inline std::vector<std::wstring> XmlElements(const wchar_t *text, const wchar_t *tag, size_t capacity)
{
    std::vector<std::wstring> out;
    if (!text) return out;
    std::vector<wchar_t *> values(256, nullptr);
    uint16_t n = 0;
    if (GetXmlTagValues(text, tag, values.data(), 256, &n))
        for (uint16_t i = 0; i < n; ++i) out.push_back(CutTo(values[i], capacity));
    FreeStringArray(values.data(), n);
    return out;
}

// The first element `tag` inside a section: false when the section has none.
inline bool XmlFirstChild(const std::wstring &section, const wchar_t *tag, std::wstring &value,
                          size_t capacity = kValueChars)
{
    std::vector<wchar_t *> values(256, nullptr);
    uint16_t n = 0;
    const bool found = GetXmlTagValues(section.c_str(), tag, values.data(), 256, &n) && n > 0;
    value = found ? CutTo(values[0], capacity) : std::wstring();
    FreeStringArray(values.data(), n);
    return found;
}

inline std::wstring XmlFirstChildText(const std::wstring &section, const wchar_t *tag, size_t capacity = kValueChars)
{
    std::wstring v;
    XmlFirstChild(section, tag, v, capacity);
    return v;
}

// One listing being written: its text and the master-code folder. The findings go into the
// report's listing state (CurrentListingState).
struct ListingRun {
    std::wstring &text;
    const wchar_t *codeFolder;
};

constexpr int kNoMaster = kNoMasterCheck;

// The common item check: label, value or finding, CR LF; findings into the error list.
void PutChecked(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
                bool required, int mode, int masterType);

// The same with the item kind of the construction tables; `missingErrorLabel` replaces the
// error label of the missing case where a table gives one.
void PutItem(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
             ItemKind kind, int mode, int masterType, const std::wstring *missingErrorLabel = nullptr);

inline void PutMissing(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel)
{
    PutChecked(run, label, errorLabel, L"", true, 0, kNoMaster);
}

// An item with a master type and no prohibited-character test: required, the master check
// right after the label.
void PutMasterOnly(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel,
                   const std::wstring &value, int masterType);

// An item whose prohibited-character finding and master finding go into the error list
// under different labels.
void PutSplitErrorLabels(ListingRun &run, const std::wstring &label, const std::wstring &charErrorLabel,
                         const std::wstring &masterErrorLabel, const std::wstring &value, int mode, int masterType);

// A spare value: checked as it stands, printed with its line feeds removed (its carriage
// returns stay, so a multi-line value keeps one line of the listing).
void PutSpare(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
              int mode);

// The year-month-day form a date item is listed and checked in; an empty date stays empty.
inline std::wstring ListingDate(const std::wstring &stored)
{
    return stored.empty() ? stored : NormalizeListingDate(stored);
}

}  // namespace checklines

// The writer of the import listing lines.
#include "construction/delivery_in/listing_rows.h"
#include "construction/delivery_in/location_kinds.h"
#include "construction/records/fileutil_paths.h"
#include "shared/caldrix/records_util.h"
#include <windows.h>

namespace delivery_in {

namespace {

// Builds the text of the import listing from the filled structures and the history sections, and
// writes it to a temporary file. AppendListingRows walks a table of rows, drops those that do not
// fit the plan, photo edition or PHOTO.XML state, and lets the row kind choose a writer. Plain
// items are read from the structures by offset, while repeated items, spare items, routes and
// stations are fetched from the project information by section and number. The import must
// therefore have filled both before a listing is built.
constexpr wchar_t kGap[] = L"      ";

// The block number picks the structure: 1 basic, 2 record, 3 extended. The offset counts bytes,
// but the width counts characters, so the pointer is cast only after the offset is added.
std::wstring ValueText(const ListingInput &in, ListingValue v)
{
    const uint8_t *base = nullptr;
    switch (v.block) {
    case 1: base = reinterpret_cast<const uint8_t *>(in.basic); break;
    case 2: base = reinterpret_cast<const uint8_t *>(in.inf); break;
    case 3: base = reinterpret_cast<const uint8_t *>(in.infEx); break;
    default: return {};
    }
    const wchar_t *p = reinterpret_cast<const wchar_t *>(base + v.offset);
    // A field of width 1 has no room for a terminator, so it is read as a lone character, with
    // zero meaning empty.
    if (v.width == 1) return *p ? std::wstring(1, *p) : std::wstring();
    size_t n = 0;
    while (n < v.width && p[n]) ++n;
    return std::wstring(p, n);
}

int SectionCount(const wchar_t *section)
{
    int count = 0;
    ZEDIR_HISTORY_ENTRY e = {};
    // The count normally arrives with entry 1. If that entry cannot be fetched, number 0 with no
    // buffer asks for the count alone.
    if (!KMGetKojiInfo(section, 1, &e, &count)) KMGetKojiInfo(section, 0, nullptr, &count);
    return count;
}

ZEDIR_HISTORY_ENTRY SectionEntry(const wchar_t *section, int n)
{
    // Zeroed first, and the result of the call is not checked: an entry that is not filled in
    // reads as empty strings.
    ZEDIR_HISTORY_ENTRY e = {};
    int count = 0;
    KMGetKojiInfo(section, n, &e, &count);
    return e;
}

void Item(std::wstring &out, const wchar_t *label, const std::wstring &value)
{
    out += L"    ";
    out += label;
    out += kGap + value + L"\n";
}

void Repeated(const ListingRow &r, std::wstring &out)
{
    auto line = [&](const wchar_t *label, const std::wstring &value) {
        if (r.top) out += std::wstring(L"  ") + label + kGap + value + L"\n";
        else Item(out, label, value);
    };
    int count = SectionCount(r.section);
    if (count <= 0) {
        if (r.emptySwapped && r.label2) line(r.label2, L"");
        line(r.label, L"");
        if (r.label2 && !r.emptySwapped) line(r.label2, L"");
        return;
    }
    // A limit of 0 means no limit.
    if (r.limit && count > r.limit) count = r.limit;
    const struct {
        const wchar_t *label;
        uint8_t field;
    } passes[] = {{r.label, r.field1}, {r.label2, r.field2}};
    for (const auto &p : passes) {
        if (!p.label) continue;
        for (int n = 1; n <= count; ++n) {
            // The row numbers fields from 1 and szField counts from 0. Blank values get no line
            // once the section has entries.
            std::wstring v = SectionEntry(r.section, n).szField[p.field - 1];
            if (!v.empty()) line(p.label, v);
        }
    }
}

// Relies on the order in which ReadSpareItems fills YOBI, where entry 1 holds the contract number.
void SpareContract(std::wstring &out)
{
    out += L"  予備      \n";
    const int count = SectionCount(L"YOBI");
    if (count <= 0) {
        Item(out, L"*契約番号", L"");
        return;
    }
    for (int n = 1; n <= count; ++n) {
        std::wstring v = SectionEntry(L"YOBI", n).szField[0];
        // The first entry is printed even when blank, so the contract line is not lost; later
        // blanks are skipped.
        if (n == 1) Item(out, L"*契約番号", v);
        else if (!v.empty()) Item(out, L"*予備", v);
    }
}

// Field 0 holds the kind as a word, written by ReadWaterBlocks for route blocks, and fields 1 to 4
// hold the values in label order. Renaming a kind there means changing the comparison here.
void StationEntries(const std::wstring &section, std::wstring &out)
{
    const int count = SectionCount(section.c_str());
    static const wchar_t *points[] = {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"};
    static const wchar_t *markers[] = {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"};
    for (int n = 1; n <= count; ++n) {
        ZEDIR_HISTORY_ENTRY e = SectionEntry(section.c_str(), n);
        std::wstring kind = e.szField[0];
        out += L"  " + kind + L"\n";
        // An unknown kind gets its heading but no value lines.
        const wchar_t **labels = kind == L"測点" ? points : kind == L"距離標" ? markers : nullptr;
        if (labels)
            for (int f = 0; f < 4; ++f) Item(out, labels[f], e.szField[f + 1]);
    }
}

void SubList(const std::wstring &section, const wchar_t *label, std::wstring &out)
{
    const int count = SectionCount(section.c_str());
    for (int n = 1; n <= count; ++n) Item(out, label, SectionEntry(section.c_str(), n).szField[0]);
}

// Fields 3 to 5 of a route entry are names of further sections, not text to print; they lead to
// the rivers, the banks and the stations of that route.
void WaterBlocks(WaterCodes codes, std::wstring &out)
{
    const int count = SectionCount(L"WATERINFOM_SEC");
    for (int n = 1; n <= count; ++n) {
        ZEDIR_HISTORY_ENTRY e = SectionEntry(L"WATERINFOM_SEC", n);
        out += L"  水系-路線情報 \n";
        switch (codes) {
        case WaterCodes::NameOnly: Item(out, L"対象水系路線名", e.szField[1]); break;
        case WaterCodes::CodeAndName:
            Item(out, L"対象水系路線コード", e.szField[0]);
            Item(out, L"対象水系路線名", e.szField[1]);
            break;
        case WaterCodes::RouteClass:
            // In this form the ordinary labels stay blank and the values appear under the starred
            // labels that follow.
            Item(out, L"対象水系路線コード", L"");
            Item(out, L"*路線分類コード", e.szField[0]);
            Item(out, L"対象水系路線名", L"");
            Item(out, L"*路線名", e.szField[1]);
            break;
        }
        Item(out, L"現道-旧道区分", e.szField[2]);
        SubList(e.szField[3], L"対象河川コード", out);
        SubList(e.szField[4], L"左右岸上下線コード", out);
        StationEntries(e.szField[5], out);
    }
}

// The first table row whose code equals 場所情報 is printed with its four elements, blank ones
// included. Without a match a notice is written instead, except for plan flag 90.
void SingleLocation(const ListingInput &in, std::wstring &out)
{
    for (const LocationKindRow &k : kLocationKinds) {
        if (in.infEx->場所情報 != k.code) continue;
        for (int i = 0; i < 4; ++i)
            Item(out, k.elements[i], ValueText(in, ListingValue{3, k.fields[i].offset, k.fields[i].width}));
        return;
    }
    if (in.planFlag != 90) out += L"    場所情報   登録されていません\r\n";
}

bool EditionHolds(EditionCond c, int edition)
{
    switch (c) {
    case EditionCond::Any: return true;
    case EditionCond::One: return edition == 1;
    case EditionCond::Two: return edition == 2;
    // Covers the remaining numbers, 0 included, so for a given edition just one of One, Two and
    // Other holds.
    case EditionCond::Other: return edition != 1 && edition != 2;
    }
    return false;
}

} // namespace

// Appends to the text already in out, in table order, so moving a row moves its line in the
// listing.
void AppendListingRows(const ListingRow *rows, size_t n, const ListingInput &in, std::wstring &out)
{
    for (size_t i = 0; i < n; ++i) {
        const ListingRow &r = rows[i];
        // All three conditions must hold. A row marked opened also needs photoXmlOpened to be
        // exactly 1.
        if (!r.plans.Holds(in.planFlag) || (r.opened && in.photoXmlOpened != 1) ||
            !EditionHolds(r.edition, in.photoEdition))
            continue;
        switch (r.kind) {
        case ListingKind::Heading: out += std::wstring(L"  ") + r.label + L"\n"; break;
        case ListingKind::Item: Item(out, r.label, ValueText(in, r.value)); break;
        case ListingKind::Empty: out += L"\n"; break;
        case ListingKind::SubHeading: out += std::wstring(L"    ") + r.label + L"\n"; break;
        case ListingKind::SubItem: out += std::wstring(L"      ") + r.label + kGap + ValueText(in, r.value) + L"\n"; break;
        case ListingKind::TopItem: out += std::wstring(L"  ") + r.label + kGap + ValueText(in, r.value) + L"\n"; break;
        case ListingKind::Repeated: Repeated(r, out); break;
        case ListingKind::SpareContract: SpareContract(out); break;
        case ListingKind::Water: WaterBlocks(r.water, out); break;
        case ListingKind::Stations: StationEntries(L"SHOUKTEN_SEC", out); break;
        case ListingKind::Single: SingleLocation(in, out); break;
        }
    }
}

// The caller supplies the label for the standard, while the value comes from 適用要領基準 whatever that
// label says.
std::wstring ListingPhotoText(const ListingInput &in, const wchar_t *standardLabel)
{
    std::wstring out = L"\n  写真管理項目\n";
    Item(out, L"写真フォルダ名", ValueText(in, LV_B(写真フォルダ名)));
    Item(out, L"参考図フォルダ名", ValueText(in, LV_B(参考図フォルダ名)));
    Item(out, standardLabel, ValueText(in, LV_B(適用要領基準)));
    return out;
}

// An earlier listing of the same name is replaced, and the share mode of 0 keeps other programs
// from opening the file during the write.
bool WriteListingFile(const std::wstring &main, const std::wstring &photo)
{
    const std::wstring path = TempFolder() + L"GXTemp";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // The byte order mark tells readers that the file is UTF-16; the count below is in bytes, two
    // per character unit on Windows.
    const std::wstring text = L"\xFEFF" + main + photo;
    const DWORD bytes = DWORD(text.size() * sizeof(wchar_t));
    DWORD done = 0;
    // A short write counts as a failure even if the call itself succeeds.
    bool ok = WriteFile(h, text.data(), bytes, &done, nullptr) && done == bytes;
    // CloseHandle stands first because && stops at a false operand; with ok in front, a failed
    // write would leave the handle open.
    return CloseHandle(h) && ok;
}

} // namespace delivery_in

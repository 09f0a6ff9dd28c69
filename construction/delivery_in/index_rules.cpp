// Reading rules shared by the construction and design-work index mappers.
#include "construction/delivery_in/index_rules.h"
#include "construction/delivery_in/location_kinds.h"
#include "construction/records/xml_text.h"
#include <algorithm>

namespace delivery_in {

// Turns tagged index text into record fields and numbered history entries for the index mappers.
// Values are fetched raw, and decoded just before they are stored, so that nested blocks can still
// be searched for tags. Single items go straight into a field, while repeated items and blocks
// also go through KMSetKojiInfo, whose success moves the entry number on. The route blocks depend
// on that call a second time, since it supplies the names of their sub-sections.
std::vector<std::wstring> IndexTagValues(const std::wstring &text, const wchar_t *tag, uint16_t capacity)
{
    std::vector<std::wstring> out;
    std::vector<wchar_t *> slots(capacity, nullptr);
    uint16_t n = 0;
    if (GetXmlTagValues(text.c_str(), tag, slots.data(), capacity, &n)) {
        // A null slot becomes an empty string, so later values keep their positions;
        // ReadSpareItems depends on these.
        for (uint16_t i = 0; i < n; ++i) out.emplace_back(slots[i] ? slots[i] : L"");
        // The strings belong to this method after a successful call and are freed once copied into
        // the result.
        FreeStringArray(slots.data(), n);
    }
    return out;
}

std::wstring DecodeIndexValue(const std::wstring &raw)
{
    // One pass: a character an entity gave is never read again, so the delivered text
    // "&amp;lt;" is the four characters "&lt;", as the orderer wrote them.
    std::vector<wchar_t> buf(1024, 0);
    DecodeXmlEntities(raw.c_str(), buf.data(), buf.size());
    return buf.data();
}

// A field of width 1 ignores the limit and gets the whole value passed to SetField. Otherwise a
// limit of 8 turns 0123456789 into 01234567.
void PutKept(ZedirBlocks b, FieldRef f, size_t kept, const std::wstring &value)
{
    if (f.width == 1) {
        SetField(b, f, value);
        return;
    }
    SetField(b, f, value.substr(0, std::min(kept, value.size())));
}

// Rows run in table order, so the last one that finds its tag decides a shared field. A missing
// tag leaves the field as it was.
void ReadIndexItems(const IndexItemRow *rows, size_t nRows, int planFlag, const std::wstring &text, ZedirBlocks b)
{
    for (size_t i = 0; i < nRows; ++i) {
        const IndexItemRow &r = rows[i];
        if (!r.plans.Holds(planFlag)) continue;
        std::vector<std::wstring> v = IndexTagValues(text, r.tag, 1);
        if (!v.empty()) PutKept(b, r.field, r.kept, DecodeIndexValue(v[0]));
    }
}

void SetHistoryField(ZEDIR_HISTORY_ENTRY &e, int field, const std::wstring &value)
{
    CopyCut(e.szField[field], 256, value);
}

void ReadRepeatedItem(const std::wstring &text, const wchar_t *tag, uint16_t capacity, const wchar_t *section,
                      int entryField, ZedirBlocks b, const FieldRef *field, size_t kept)
{
    // Numbers stored values, not positions in the text: of a, empty, c, the last becomes entry 2.
    // If an entry is refused, the next value tries the same number.
    int n = 1;
    for (const std::wstring &raw : IndexTagValues(text, tag, capacity)) {
        if (raw.empty()) continue;
        std::wstring v = DecodeIndexValue(raw);
        if (field) PutKept(b, *field, kept, v);
        ZEDIR_HISTORY_ENTRY e = {};
        int count = 0;
        // Loads the entry so that fields written by an earlier pass survive the write below. Field
        // 0 skips this and starts blank.
        if (entryField != 0) KMGetKojiInfo(section, n, &e, &count);
        SetHistoryField(e, entryField, v);
        if (KMSetKojiInfo(section, n, &e, &count)) ++n;
    }
}

namespace {

std::wstring FirstDecoded(const std::wstring &text, const wchar_t *tag, uint16_t capacity)
{
    std::vector<std::wstring> v = IndexTagValues(text, tag, capacity);
    return v.empty() ? std::wstring() : DecodeIndexValue(v[0]);
}

void AppendSubEntries(const std::wstring &block, const wchar_t *tag, uint16_t capacity, const wchar_t *section)
{
    int n = 1;
    for (const std::wstring &raw : IndexTagValues(block, tag, capacity)) {
        if (raw.empty()) continue;
        ZEDIR_HISTORY_ENTRY e = {};
        SetHistoryField(e, 0, DecodeIndexValue(raw));
        int count = 0;
        if (KMSetKojiInfo(section, n, &e, &count)) ++n;
    }
}

struct StationKind {
    const wchar_t *block;
    const wchar_t *kind;
    const wchar_t *tags[4];
};
constexpr StationKind kStationKinds[] = {
    {L"測点情報", L"測点", {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}},
    {L"距離標情報", L"距離標", {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}},
};

} // namespace

// The block stays raw while it is searched, since decoding it first could turn entity text into
// markup. Leaf values are decoded one by one.
void ReadWaterBlocks(const std::wstring &text, uint16_t capacity, bool withCode)
{
    int n = 1;
    for (const std::wstring &block : IndexTagValues(text, L"水系-路線情報", capacity)) {
        if (block.empty()) continue;
        ZEDIR_HISTORY_ENTRY e = {};
        if (withCode) SetHistoryField(e, 0, FirstDecoded(block, L"対象水系路線コード", capacity));
        SetHistoryField(e, 1, FirstDecoded(block, L"対象水系路線名", capacity));
        SetHistoryField(e, 2, FirstDecoded(block, L"現道-旧道区分", capacity));
        int count = 0;
        if (!KMSetKojiInfo(L"WATERINFOM_SEC", n, &e, &count)) continue;
        ++n;
        // Fields 3 to 5 were not filled here: KMSetKojiInfo put the sub-section names into the
        // entry, so they can be read only after it succeeds.
        const std::wstring rivers = e.szField[3], banks = e.szField[4], points = e.szField[5];
        AppendSubEntries(block, L"対象河川コード", capacity, rivers.c_str());
        AppendSubEntries(block, L"左右岸上下線コード", capacity, banks.c_str());
        // One counter runs across both kinds: two 測点情報 and one 距離標情報 become entries 1, 2 and 3,
        // told apart by field 0.
        int p = 1;
        for (const StationKind &k : kStationKinds) {
            for (const std::wstring &sub : IndexTagValues(block, k.block, capacity)) {
                if (sub.empty()) continue;
                ZEDIR_HISTORY_ENTRY s = {};
                SetHistoryField(s, 0, k.kind);
                for (int f = 0; f < 4; ++f) SetHistoryField(s, f + 1, FirstDecoded(sub, k.tags[f], capacity));
                int c = 0;
                if (KMSetKojiInfo(points.c_str(), p, &s, &c)) ++p;
            }
        }
    }
}

void ReadSpareItems(const std::wstring &text, uint16_t capacity, ZedirBlocks b, bool contractFirst)
{
    std::vector<std::wstring> v = IndexTagValues(text, L"予備", capacity);
    int n = 1;
    for (size_t i = 0; i < v.size(); ++i) {
        // Looks one value ahead. For empty, A, empty, empty, the first two are stored and the rest
        // dropped, which keeps an empty first place in front of A.
        bool taken = !v[i].empty() || (i + 1 < v.size() && !v[i + 1].empty());
        if (!taken) continue;
        std::wstring value = DecodeIndexValue(v[i]);
        // Tests the position in the text, so for empty, A the contract number is set to empty and
        // A goes to 予備.
        if (contractFirst && i == 0) PutKept(b, ZI(契約番号), 255, value);
        else PutKept(b, ZX(予備), 254, value);
        ZEDIR_HISTORY_ENTRY e = {};
        SetHistoryField(e, 0, value);
        int count = 0;
        if (KMSetKojiInfo(L"YOBI", n, &e, &count)) ++n;
    }
}

void ReadSingleLocation(const std::wstring &text, ZedirBlocks b)
{
    // The boundary (kind 3) has its own reading, ReadBoundary.
    for (const LocationKindRow &k : kLocationKinds) {
        if (k.code == L'3') continue;
        if (IndexTagValues(text, k.elements[0], 1).empty()) continue;
        // The loop does not stop at a match: if several kinds are present, the coordinates of each
        // are stored and the last kind in the table remains.
        b.infEx->場所情報 = k.code;
        for (int i = 0; i < 4; ++i) {
            std::vector<std::wstring> v = IndexTagValues(text, k.elements[i], 1);
            if (!v.empty()) PutKept(b, k.fields[i], 7, DecodeIndexValue(v[0]));
        }
    }
}

// The western longitude decides for the whole boundary; without it the other three sides are not
// read.
void ReadBoundary(const std::wstring &text, ZedirBlocks b, bool setKind)
{
    if (IndexTagValues(text, L"西側境界座標経度", 1).empty()) return;
    if (setKind) b.infEx->場所情報 = L'3';
    const IndexItemRow rows[] = {
        {L"西側境界座標経度", ZX(西側境界座標経度), 8, {}},
        {L"東側境界座標経度", ZX(東側境界座標経度), 8, {}},
        {L"北側境界座標緯度", ZX(北側境界座標緯度), 8, {}},
        {L"南側境界座標緯度", ZX(南側境界座標緯度), 8, {}},
    };
    // The rows carry no plan restriction, so 0 stands in for the plan flag.
    ReadIndexItems(rows, 0, text, b);
}

} // namespace delivery_in

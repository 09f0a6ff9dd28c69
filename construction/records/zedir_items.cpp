/*
 * Builds the XML text of the 工事情報 element from the record blocks and the history sections, one row
 * table per family of editions. For design and construction work, BuildItems walks the rows whose
 * mask has the bit of the writer group belonging to the plan flag, and repeated groups come from
 * the sections through KMGetKojiInfo, so these must be stored before building. Photo-standard and
 * building editions use the simpler BuildSimpleItems, which reads ZEDIR_INF alone. Row order is
 * output order in both, and empty values are mostly left out.
 */
#include "construction/records/zedir_items.h"
#include "construction/records/zedir_fields.h"
#include "construction/records/standards_table.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <cstring>

namespace {

enum class Row : uint8_t {
    Frame,          // "<工事情報>" and the plan-flag element
    Year,           // 発注年度, else the year of 工期開始日
    Item,           // element from field, left out when empty
    Date,           // element from a date field without "-" and "/"
    Groups,         // one group per history entry: tag, item A from field 1, item B from field 2
    WaterWithCode,  // water-system and route groups with linked sections, with 対象水系路線コード
    Water,          // the same without 対象水系路線コード
    Location,       // four location items chosen by 場所情報
    FacilityField,  // one 施設情報 group from 施設名称
    RouteField,     // one 水系‐路線情報 group from 河川-路線名等
    StationGroup,   // one 水系‐路線情報 group from 河川-路線名等 and the SHOUKTEN_SEC entries
    Spare,          // 予備 from "YOBI", else from the record
};

// Which members count depends on the kind: Item and Date use element and field, Groups uses
// element, section and the two item names, and the remaining kinds need only the mask because
// their names stand in the code.
struct ItemRow {
    Row kind;
    uint32_t groups;  // bit n: writer group n
    const wchar_t *element = nullptr;
    FieldRef field{};
    const wchar_t *section = nullptr;
    const wchar_t *itemA = nullptr;  // null: field 1 is not written
    const wchar_t *itemB = nullptr;
    uint32_t fiveEntryGroups = 0;  // groups that write at most five entries of the section
};

// Turns group numbers into a mask: Gs({1, 3}) is 2 + 8 = 10. Numbers must stay below 32, the width
// of the mask.
constexpr uint32_t Gs(std::initializer_list<int> groups)
{
    uint32_t m = 0;
    for (int g : groups) m |= 1u << g;
    return m;
}
// Bits 1 to 31. Bit 0 is left out, so a plan flag with writer group 0 matches no row.
constexpr uint32_t kAll = 0xFFFFFFFEu;

// Elements are found by their literal tags, so typing an ordinary hyphen here would create a
// different element that readers looking for this one miss.
constexpr wchar_t kWaterGroup[] = L"水系‐路線情報";  // U+2010 in the group tag

// An element may be listed more than once where editions differ in position or source. 測地系 comes
// before the water groups for group 3 as for groups 4 to 7, but in separate rows, because group 3
// has its location items after them. Group 1 takes TECRIS登録番号 from AGRIS登録番号 and group 3 from
// 工事実績システム登録番号, which is why the readers copy a single filled number across.
constexpr ItemRow kDesignWorkRows[] = {
    {Row::Frame, kAll},
    {Row::Year, kAll},
    {Row::Item, Gs({1}), L"TECRIS登録番号", ZX(AGRIS登録番号)},
    {Row::Item, Gs({3}), L"TECRISバージョン番号", ZI(工事実績システムバージョン番号)},
    {Row::Item, Gs({3}), L"TECRIS登録番号", ZX(工事実績システム登録番号)},
    {Row::Item, Gs({2}), L"AGRIS登録番号", ZX(AGRIS登録番号)},
    {Row::Item, Gs({4, 5, 6, 7}), L"業務実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {Row::Item, Gs({4, 5, 6, 7}), L"業務実績システム登録番号", ZX(工事実績システム登録番号)},
    {Row::Item, Gs({1, 3, 4, 5, 6, 7}), L"設計書コード", ZI(工事番号)},
    {Row::Item, Gs({2}), L"案件番号", ZI(工事番号)},
    {Row::Item, kAll, L"業務名称", ZI(工事名称)},
    {Row::Groups, kAll, L"住所情報タグ", {}, L"JYUSHO_SEC", L"住所コード", L"住所"},
    {Row::Groups, Gs({1, 2}), kWaterGroup, {}, L"WATERINFOS_SEC", L"業務対象水系路線等コード", L"業務対象水系路線名"},
    {Row::Date, kAll, L"履行期間-着手", ZI(工期開始日)},
    {Row::Date, kAll, L"履行期間-完了", ZI(工期終了日)},
    {Row::Item, Gs({3}), L"測地系", ZX(測地系)},
    {Row::Groups, Gs({3}), kWaterGroup, {}, L"WATERINFOS_SEC", L"対象水系路線コード", L"対象水系路線名"},
    {Row::Location, Gs({1, 2, 3})},
    {Row::Item, Gs({4, 5, 6, 7}), L"測地系", ZX(測地系)},
    {Row::WaterWithCode, Gs({4, 5, 6, 7})},
    {Row::Item, Gs({4, 5, 6, 7}), L"西側境界座標経度", ZX(西側境界座標経度)},
    {Row::Item, Gs({4, 5, 6, 7}), L"東側境界座標経度", ZX(東側境界座標経度)},
    {Row::Item, Gs({4, 5, 6, 7}), L"北側境界座標緯度", ZX(北側境界座標緯度)},
    {Row::Item, Gs({4, 5, 6, 7}), L"南側境界座標緯度", ZX(南側境界座標緯度)},
    {Row::Groups, Gs({3, 5, 7}), L"施設情報", {}, L"SISETU_SEC", nullptr, L"施設名称"},
    {Row::FacilityField, Gs({1, 2, 4, 6})},
    {Row::Item, kAll, L"発注者機関コード", ZI(発注者コード)},
    {Row::Item, kAll, L"発注者機関事務所名", ZI(発注者_小分類)},
    {Row::Item, kAll, L"受注者名", ZI(請負者名)},
    {Row::Item, kAll, L"受注者コード", ZI(請負者コード)},
    {Row::Item, kAll, L"主な業務の内容", ZX(主な業務の内容)},
    {Row::Groups, kAll, L"業務分野CODE", {}, L"GYOMUBUN_SEC", L"業務分野コード", L"業務分野コード名"},
    {Row::Groups, kAll, L"業務分野KEYWORD", {}, L"GYOMUKEY_SEC", L"業務キーワード", L"業務分野キーワード名"},
    {Row::Item, kAll, L"業務概要", ZX(工事内容)},
    {Row::Spare, kAll},
    {Row::Item, Gs({6, 7}), L"契約番号", ZI(契約番号)},
};

// Water-system editions (WS) and location-kind editions (LK) of the construction groups.
constexpr uint32_t kWS = Gs({4, 6, 7, 8, 9, 11, 12, 13});
// Together with group 5, which has rows of its own, the two masks cover groups 1 to 13 without
// overlap. A new group has to join one of them, or it gets no route and no location items.
constexpr uint32_t kLK = Gs({1, 2, 3, 10});

// Each of the groups 1 to 13 gets exactly one of Water, StationGroup and RouteField, and either
// the 請負者 or the 受注者 names. Keep such masks disjoint when adding a group, or the same value is
// written twice. Group 13 has no facility row at all.
constexpr ItemRow kConstructionRows[] = {
    {Row::Frame, kAll},
    {Row::Year, kAll},
    {Row::Item, kAll & ~Gs({2}), L"工事番号", ZI(工事番号)},
    {Row::Item, Gs({2}), L"案件番号", ZI(工事番号)},
    {Row::Item, kAll, L"工事名称", ZI(工事名称)},
    {Row::Item, Gs({4, 6, 7, 11, 12, 13}), L"工事実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {Row::Item, Gs({7, 8, 9, 11}), L"工事実績システム登録番号", ZX(工事実績システム登録番号)},
    {Row::Item, Gs({5, 6, 9, 13}), L"施工金額", ZI(施工金額)},
    {Row::Item, Gs({5}), L"CORINSバージョン番号", ZI(工事実績システムバージョン番号)},
    {Row::Item, kAll, L"工事分野", ZX(工事分野)},
    {Row::Item, kAll, L"工事業種", ZX(工事業種)},
    {Row::Groups, kAll, L"工種・工法型式情報", {}, L"KOUSHU_SEC", L"工種", L"工法型式", Gs({3})},  // plan flag 8: five
    {Row::Groups, kAll, L"住所情報タグ", {}, L"JYUSHO_SEC", L"住所コード", L"住所"},
    {Row::Date, kAll, L"工期開始日", ZI(工期開始日)},
    {Row::Date, kAll, L"工期終了日", ZI(工期終了日)},
    {Row::Item, kAll, L"工事内容", ZX(工事内容)},
    {Row::Item, Gs({5}) | kWS, L"測地系", ZX(測地系)},
    {Row::Water, kWS},
    {Row::StationGroup, Gs({5})},
    {Row::RouteField, kLK},
    {Row::Item, Gs({5}) | kWS, L"西側境界座標経度", ZX(西側境界座標経度)},
    {Row::Item, Gs({5}) | kWS, L"東側境界座標経度", ZX(東側境界座標経度)},
    {Row::Item, Gs({5}) | kWS, L"北側境界座標緯度", ZX(北側境界座標緯度)},
    {Row::Item, Gs({5}) | kWS, L"南側境界座標緯度", ZX(南側境界座標緯度)},
    {Row::Location, kLK},
    {Row::Groups, Gs({5}), L"施設情報", {}, L"SISETU_SEC", L"施設コード", L"施設名称"},
    {Row::FacilityField, kAll & ~Gs({5, 13})},
    {Row::Item, kAll, L"発注者-大分類", ZI(発注者_大分類)},
    {Row::Item, kAll, L"発注者-中分類", ZI(発注者_中分類)},
    {Row::Item, kAll, L"発注者-小分類", ZI(発注者_小分類)},
    {Row::Item, kAll, L"発注者コード", ZI(発注者コード)},
    {Row::Item, Gs({1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), L"請負者名", ZI(請負者名)},
    {Row::Item, Gs({1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), L"請負者コード", ZI(請負者コード)},
    {Row::Item, Gs({8, 9, 10}), L"受注者名", ZI(請負者名)},
    {Row::Item, Gs({8, 9, 10}), L"受注者コード", ZI(請負者コード)},
    {Row::Spare, kAll},
    {Row::Item, Gs({11, 12, 13}), L"契約番号", ZI(契約番号)},
};

// Fields and elements are matched by index, so both lists must keep the same order.
struct LocationSet {
    wchar_t kind;
    FieldRef fields[4];
    const wchar_t *elements[4];
};
// A 場所情報 that matches none of the three kinds writes no location items, even if some of the fields
// are filled.
constexpr LocationSet kLocationSets[] = {
    {L'1', {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)},
     {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}},
    {L'2', {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)},
     {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}},
    {L'3', {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)},
     {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"}},
};

// Matched by index with fields 2 to 5 of a station entry, in the order in which StoreStationEntry
// fills them.
constexpr const wchar_t *kStationItems[] = {L"p起点側測点-n", L"p起点側測点-m", L"p終点側測点-n", L"p終点側測点-m"};
constexpr const wchar_t *kDistanceItems[] = {L"p起点側距離標-n", L"p起点側距離標-m", L"p終点側距離標-n", L"p終点側距離標-m"};

// A null or empty section name counts as 0 entries. WriteWaterGroups relies on this, because it
// passes linked names that may be empty.
int HistoryCount(const wchar_t *section)
{
    if (!section || !*section) return 0;
    ZEDIR_HISTORY_ENTRY e{};
    int count = 0;
    KMGetKojiInfo(section, 1, &e, &count);
    return count;
}

// The entry is zeroed before the call, so one that the call does not fill reads as empty. Callers
// that ignore the result depend on this.
bool HistoryEntry(const wchar_t *section, int index, ZEDIR_HISTORY_ENTRY &e)
{
    memset(&e, 0, sizeof e);
    int count = 0;
    return KMGetKojiInfo(section, index, &e, &count);
}

// Collects output text. A second Writer serves to build the inside of a group first, so that the
// caller can see whether there is anything to wrap.
struct Writer {
    std::wstring out;
    void Item(const wchar_t *element, const std::wstring &value)
    {
        // Leaving out empty values is decided here for all callers; code that must write an empty
        // element has to call FormatXmlElement itself.
        if (!value.empty()) out += FormatXmlElement(element, value.c_str());
    }
    // The opening part is "<" or "</", so the start and end tags of a group each take a line of
    // their own.
    void Tag(const wchar_t *open, const wchar_t *name) { out += std::wstring(open) + name + L">\r\n"; }
    void Start(const wchar_t *name) { Tag(L"<", name); }
    void End(const wchar_t *name) { Tag(L"</", name); }
};

std::wstring Field(const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx, FieldRef f) { return FieldText(inf, infEx, f); }

// A date without its "-" and "/"; the design and construction editions keep nine characters
// (their date buffer), the photo-standard and building editions the whole date.
std::wstring DateDigits(const std::wstring &date, bool cutToNine = true)
{
    // Only the separators go and nothing is padded: 2004-04-01 becomes 20040401, but 2004/4/1
    // becomes 200441.
    std::wstring d;
    for (wchar_t c : date)
        if (c != L'-' && c != L'/') d.push_back(c);
    // An eight-digit date passes unchanged; the cut matters only for longer text, so 2004040112
    // would become 200404011.
    if (cutToNine && d.size() > 9) d.resize(9);
    return d;
}

std::wstring OrderYear(const ZEDIR_INF &inf)
{
    // FieldText wants both blocks, so an empty ZEDIR_INF_EX stands in for the one that is not
    // needed.
    if (inf.発注年度[0]) return FieldText(inf, ZEDIR_INF_EX{}, ZI(発注年度));
    std::wstring start = FieldText(inf, ZEDIR_INF_EX{}, ZI(工期開始日));
    // A start date of 2004-04-01 gives 2004, which assumes that the date begins with the year. An
    // empty date gives an empty year, and Writer::Item then leaves the element out.
    return start.substr(0, 4);
}

// One station group of a station entry; also for an empty entry.
void AppendStationGroup(std::wstring &t, const ZEDIR_HISTORY_ENTRY &e)
{
    Writer w;
    w.Start(L"測点距離標情報");
    std::wstring kind = e.szField[0];
    w.Item(L"測点距離標区分", kind);
    // For a kind other than these two, only 測点距離標区分 is written and the four values are dropped,
    // since there are no element names for them.
    const wchar_t *const *items = kind == L"測点" ? kStationItems : kind == L"距離標" ? kDistanceItems : nullptr;
    if (items)
        for (int i = 0; i < 4; ++i) w.Item(items[i], e.szField[i + 1]);
    w.End(L"測点距離標情報");
    t += w.out;
}

// Writes one group per usable entry of the section. A limit of 0 means no limit.
void WriteGroups(Writer &w, const ItemRow &row, int limit)
{
    int n = HistoryCount(row.section);
    // The limit counts entries, not written groups: with seven entries, a limit of 5 and an empty
    // second entry, entries 1 to 5 are looked at and four groups come out.
    if (limit && n > limit) n = limit;
    for (int i = 1; i <= n; ++i) {
        ZEDIR_HISTORY_ENTRY e;
        if (!HistoryEntry(row.section, i, e)) continue;
        // With an item A, either field is enough to write the group. Without one, only field 2
        // counts, because an entry holding just field 1 would give an empty group.
        bool skip = row.itemA ? (!e.szField[0][0] && !e.szField[1][0]) : !e.szField[1][0];
        if (skip) continue;
        w.Start(row.element);
        if (row.itemA) w.Item(row.itemA, e.szField[0]);
        w.Item(row.itemB, e.szField[1]);
        w.End(row.element);
    }
}

// Writes one group per WATERINFOM_SEC entry. Fields 4 and 5 of the entry name the sections with
// the river and bank codes, and field 6 the section with its stations.
void WriteWaterGroups(Writer &w, bool withCode)
{
    int n = HistoryCount(L"WATERINFOM_SEC");
    for (int i = 1; i <= n; ++i) {
        ZEDIR_HISTORY_ENTRY e;
        HistoryEntry(L"WATERINFOM_SEC", i, e);
        // The inside is collected apart, so that an entry without content leaves no bare pair of
        // group tags.
        Writer t;
        if (withCode) t.Item(L"対象水系路線コード", e.szField[0]);
        t.Item(L"対象水系路線名", e.szField[1]);
        t.Item(L"現道-旧道区分", e.szField[2]);
        static constexpr const wchar_t *kLinkedItems[] = {L"対象河川コード", L"左右岸上下線コード"};
        for (int k = 0; k < 2; ++k) {
            // Index 3 + k selects the linked name: k = 0 gives field 4 for 対象河川コード, k = 1 field 5
            // for 左右岸上下線コード.
            const wchar_t *linked = e.szField[3 + k];
            int m = HistoryCount(linked);
            for (int j = 1; j <= m; ++j) {
                ZEDIR_HISTORY_ENTRY e2;
                HistoryEntry(linked, j, e2);
                // Each linked entry becomes an element of its own, so a group can repeat 対象河川コード.
                // Only the first field of a linked entry is used.
                t.Item(kLinkedItems[k], e2.szField[0]);
            }
        }
        const wchar_t *stations = e.szField[5];
        int m = HistoryCount(stations);
        for (int j = 1; j <= m; ++j) {
            ZEDIR_HISTORY_ENTRY e2;
            HistoryEntry(stations, j, e2);
            // AppendStationGroup writes its tags even for an empty entry, so one station entry is
            // enough to keep the whole water group.
            AppendStationGroup(t.out, e2);
        }
        if (!t.out.empty()) {
            w.Start(kWaterGroup);
            w.out += t.out;
            w.End(kWaterGroup);
        }
    }
}

// Every spare entry is written, also the first one for the expressway editions: the
// reader stores every 予備 element from entry 1, so skipping it lost a spare text on
// each save.
void WriteSpareItems(Writer &w, const ZEDIR_INF_EX &infEx)
{
    int n = HistoryCount(L"YOBI");
    // The field of the record is only the fallback. As soon as the section has an entry, the
    // section alone decides, even if all its texts are empty.
    if (n == 0) {
        w.Item(L"予備", FieldText(ZEDIR_INF{}, infEx, ZX(予備)));
        return;
    }
    for (int i = 1; i <= n; ++i) {
        ZEDIR_HISTORY_ENTRY e;
        HistoryEntry(L"YOBI", i, e);
        w.Item(L"予備", e.szField[0]);
    }
}

// Walks the table once and appends what each matching row yields. It changes neither the record
// nor the sections.
std::wstring BuildItems(const ItemRow *rows, size_t nRows, int nPlanFlag, int group, const ZEDIR_INF &inf,
                        const ZEDIR_INF_EX &infEx)
{
    Writer w;
    // The group is a shift count, so it has to lie between 0 and 31.
    uint32_t bit = 1u << group;
    for (size_t r = 0; r < nRows; ++r) {
        const ItemRow &row = rows[r];
        if (!(row.groups & bit)) continue;
        switch (row.kind) {
        case Row::Frame:
            // Only the start tag is written here; the matching end tag follows after the last row,
            // so Frame must remain the first row of a table.
            w.Start(L"工事情報");
            w.out += L"<電子納品基準案>" + std::to_wstring(nPlanFlag) + L"</電子納品基準案>\r\n";
            break;
        case Row::Year: w.Item(L"発注年度", OrderYear(inf)); break;
        case Row::Item: w.Item(row.element, Field(inf, infEx, row.field)); break;
        case Row::Date: w.Item(row.element, DateDigits(Field(inf, infEx, row.field))); break;
        case Row::Groups:
            // The cap is looked up per group: a row can be limited to five entries in one edition
            // and unlimited in the others.
            WriteGroups(w, row, (row.fiveEntryGroups & bit) ? 5 : 0);
            break;
        case Row::WaterWithCode: WriteWaterGroups(w, true); break;
        case Row::Water: WriteWaterGroups(w, false); break;
        case Row::Location:
            // At most one set matches, since the three kinds differ.
            for (const auto &set : kLocationSets)
                if (infEx.場所情報 == set.kind)
                    for (int i = 0; i < 4; ++i) w.Item(set.elements[i], Field(inf, infEx, set.fields[i]));
            break;
        case Row::FacilityField:
            // Tested before the start tag, because Item would drop the empty value but leave the
            // group tags around nothing.
            if (infEx.施設名称[0]) {
                w.Start(L"施設情報");
                w.Item(L"施設名称", Field(inf, infEx, ZX(施設名称)));
                w.End(L"施設情報");
            }
            break;
        case Row::RouteField:
            // Unlike StationGroup, this kind writes no group at all when there is no route name.
            if (inf.河川_路線名等[0]) {
                w.Start(kWaterGroup);
                w.Item(L"路線水系名等", Field(inf, infEx, ZI(河川_路線名等)));
                w.End(kWaterGroup);
            }
            break;
        // The stations are collected first but added after the route name, so 路線水系名等 stays the
        // first element of the group.
        case Row::StationGroup: {
            std::wstring t;
            int n = HistoryCount(L"SHOUKTEN_SEC");
            for (int j = 1; j <= n; ++j) {
                ZEDIR_HISTORY_ENTRY e;
                HistoryEntry(L"SHOUKTEN_SEC", j, e);
                AppendStationGroup(t, e);
            }
            w.Start(kWaterGroup);
            // Always written here, empty or not.
            w.out += FormatXmlElement(L"路線水系名等", Field(inf, infEx, ZI(河川_路線名等)).c_str());
            w.out += t;
            w.End(kWaterGroup);
            break;
        }
        case Row::Spare: WriteSpareItems(w, infEx); break;
        }
    }
    w.End(L"工事情報");
    return w.out;
}

} // namespace

// Writer group numbers mean something only together with their table: group 5 here is not group 5
// of the construction table. The caller must therefore choose the function that suits the plan
// flag.
std::wstring BuildDesignWorkItems(int nPlanFlag, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx)
{
    return BuildItems(kDesignWorkRows, std::size(kDesignWorkRows), nPlanFlag, FindEditionGroups(nPlanFlag).nWriterGroup,
                      inf, infEx);
}

std::wstring BuildConstructionItems(int nPlanFlag, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx)
{
    return BuildItems(kConstructionRows, std::size(kConstructionRows), nPlanFlag,
                      FindEditionGroups(nPlanFlag).nWriterGroup, inf, infEx);
}

namespace {

struct SimpleRow {
    // Null marks the row of the route group, whose element name BuildSimpleItems chooses itself.
    const wchar_t *element;      // the element of every plan flag but the alternate one
    const wchar_t *altElement;   // the element for `altPlanFlag`; null when the same
    int altPlanFlag;
    FieldRef field;
    // True sends the value through DateDigits without the cut to nine characters.
    bool date;
};

// Plan flag 7 differs in two places: 案件番号 instead of 工事番号 through the alternate name, and 路線水系名等
// in the route group.
constexpr SimpleRow kPhotoStandardRows[] = {
    {L"工事番号", L"案件番号", 7, ZI(工事番号), false},
    {nullptr, nullptr, 0, ZI(河川_路線名等), false},  // the route group
    {L"工事名称", nullptr, 0, ZI(工事名称), false},
    {L"工事箇所", nullptr, 0, ZI(工事箇所), false},
    {L"工期開始日", nullptr, 0, ZI(工期開始日), true},
    {L"工期終了日", nullptr, 0, ZI(工期終了日), true},
    {L"発注者-大分類", nullptr, 0, ZI(発注者_大分類), false},
    {L"発注者-中分類", nullptr, 0, ZI(発注者_中分類), false},
    {L"発注者-小分類", nullptr, 0, ZI(発注者_小分類), false},
    {L"発注者コード", nullptr, 0, ZI(発注者コード), false},
    {L"請負者名", nullptr, 0, ZI(請負者名), false},
    {L"請負者コード", nullptr, 0, ZI(請負者コード), false},
    {L"請負者備考", nullptr, 0, ZI(請負者備考), false},
};

// Plan flag 31 names the contractor 受注者名 and 受注者コード; the source fields stay the same.
constexpr SimpleRow kBuildingWorkRows[] = {
    {L"工事番号", nullptr, 0, ZI(工事番号), false},
    {L"工事名称", nullptr, 0, ZI(工事名称), false},
    {L"工期開始日", nullptr, 0, ZI(工期開始日), true},
    {L"工期終了日", nullptr, 0, ZI(工期終了日), true},
    {L"発注者コード", nullptr, 0, ZI(発注者コード), false},
    {L"発注者名称", nullptr, 0, ZI(発注者名称), false},
    {L"請負者名", L"受注者名", 31, ZI(請負者名), false},
    {L"請負者コード", L"受注者コード", 31, ZI(請負者コード), false},
};

// Writes the frame and 発注年度 itself, so the tables start with the items after them. No history
// section is read.
std::wstring BuildSimpleItems(const SimpleRow *rows, size_t nRows, int nPlanFlag, const ZEDIR_INF &inf)
{
    // Only fills the second parameter of FieldText. A row naming a ZEDIR_INF_EX field would find
    // this empty block and write nothing.
    ZEDIR_INF_EX none{};
    Writer w;
    w.Start(L"工事情報");
    w.out += L"<電子納品基準案>" + std::to_wstring(nPlanFlag) + L"</電子納品基準案>\r\n";
    w.Item(L"発注年度", OrderYear(inf));
    for (size_t r = 0; r < nRows; ++r) {
        const SimpleRow &row = rows[r];
        std::wstring value = FieldText(inf, none, row.field);
        if (!row.element) {
            // Leaves out the whole group, tags included, when there is no route name.
            if (value.empty()) continue;
            w.Start(kWaterGroup);
            w.Item(nPlanFlag == 7 ? L"路線水系名等" : L"河川-路線名等", value);
            w.End(kWaterGroup);
            continue;
        }
        // The alternate name needs both a non-null altElement and the exact plan flag, so the 0 in
        // rows without an alternate has no effect.
        const wchar_t *element = row.altElement && nPlanFlag == row.altPlanFlag ? row.altElement : row.element;
        w.Item(element, row.date ? DateDigits(value, false) : value);
    }
    w.End(L"工事情報");
    return w.out;
}

} // namespace

std::wstring BuildPhotoStandardItems(int nPlanFlag, const ZEDIR_INF &inf)
{
    return BuildSimpleItems(kPhotoStandardRows, std::size(kPhotoStandardRows), nPlanFlag, inf);
}

std::wstring BuildBuildingWorkItems(int nPlanFlag, const ZEDIR_INF &inf)
{
    return BuildSimpleItems(kBuildingWorkRows, std::size(kBuildingWorkRows), nPlanFlag, inf);
}

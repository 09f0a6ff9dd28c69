#include "construction/records/zedir_reader.h"
#include "construction/records/zedir_read_rules.h"
#include "construction/records/standards_table.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <cstring>
#include <vector>

bool LoadZedirText(const wchar_t *pszPath, std::wstring &text)
{
    return LoadXmlFileText(pszPath, XmlTextMode::Automatic, 0, text);
}

bool HoldsWholeZedirDocument(const std::wstring &text)
{
    const size_t open = text.find(L"<工事情報>");
    return open != std::wstring::npos && text.find(L"</工事情報>", open) != std::wstring::npos;
}

namespace {

constexpr wchar_t kWaterGroup[] = L"水系‐路線情報";
constexpr size_t kGroupChars = 16384;  // one group's content, with its zero
constexpr size_t kItemChars = 4096;    // one item inside a group, with its zero
constexpr uint16_t kMaxOccurrences = 256;

constexpr int kS4Contract[] = {301, 302, 303};
constexpr int kS7Contractor[] = {2, 8};
constexpr int kS7Orderee[] = {90, 801, 802};
constexpr int kS8Orderee[] = {26, 27, 29, 30, 561, 571, 581};
constexpr int kS8RegistrationNo[] = {25, 26, 27, 29, 30, 81, 304, 561, 571, 581};
constexpr int kS8Contract[] = {304, 305, 306};
constexpr int kS9Orderee[] = {31};
constexpr int kPlan3[] = {3};
constexpr int kPlan7[] = {7};

using K = ReadKind;
constexpr uint32_t kDesign = Rg({1, 2, 3, 4});
constexpr uint32_t kWorks = Rg({5, 6, 7, 8});

// Items of the grouped layout, by reader group S1..S10: the elements the writer writes for
// the editions of each group, into the fields it writes them from.
constexpr ReadRow kGroupedRows[] = {
    {K::Item, Rg({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), L"発注年度", ZI(発注年度)},
    // numbers and names
    {K::Item, Rg({1}), L"TECRIS登録番号", ZX(AGRIS登録番号)},
    {K::Item, Rg({2}), L"AGRIS登録番号", ZX(AGRIS登録番号)},
    {K::Item, Rg({3}), L"TECRISバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({3}), L"TECRIS登録番号", ZX(工事実績システム登録番号)},
    {K::Item, Rg({4}), L"業務実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({4}), L"業務実績システム登録番号", ZX(工事実績システム登録番号)},
    {K::Item, Rg({1, 3, 4}), L"設計書コード", ZI(工事番号)},
    {K::Item, Rg({2, 5}), L"案件番号", ZI(工事番号)},
    {K::Item, Rg({6, 7, 8, 9}), L"工事番号", ZI(工事番号)},
    {K::Item, Rg({10}), L"工事番号", ZI(工事番号), Only(kPlan3)},
    {K::Item, Rg({10}), L"案件番号", ZI(工事番号), Only(kPlan7)},
    {K::Item, kDesign, L"業務名称", ZI(工事名称)},
    {K::Item, kWorks | Rg({9, 10}), L"工事名称", ZI(工事名称)},
    {K::Item, Rg({10}), L"工事箇所", ZI(工事箇所)},
    {K::Item, Rg({6, 8}), L"施工金額", ZI(施工金額)},
    {K::Item, Rg({6}), L"CORINSバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({8}), L"工事実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({8}), L"工事実績システム登録番号", ZX(工事実績システム登録番号), Only(kS8RegistrationNo)},
    {K::Item, kWorks, L"工事分野", ZX(工事分野)},
    {K::Item, kWorks, L"工事業種", ZX(工事業種)},
    // period
    {K::Item, kDesign, L"履行期間-着手", ZI(工期開始日)},
    {K::Item, kDesign, L"履行期間-完了", ZI(工期終了日)},
    {K::Item, kWorks | Rg({9, 10}), L"工期開始日", ZI(工期開始日)},
    {K::Item, kWorks | Rg({9, 10}), L"工期終了日", ZI(工期終了日)},
    {K::Item, kWorks, L"工事内容", ZX(工事内容)},
    {K::Item, kDesign, L"業務概要", ZX(工事内容)},
    // location
    {K::Item, Rg({3, 4, 6, 8}), L"測地系", ZX(測地系)},
    {K::Location, Rg({1, 2, 3, 5, 6, 7})},
    {K::Item, Rg({4, 8}), L"西側境界座標経度", ZX(西側境界座標経度)},
    {K::Item, Rg({4, 8}), L"東側境界座標経度", ZX(東側境界座標経度)},
    {K::Item, Rg({4, 8}), L"北側境界座標緯度", ZX(北側境界座標緯度)},
    {K::Item, Rg({4, 8}), L"南側境界座標緯度", ZX(南側境界座標緯度)},
    // orderer and contractor
    {K::Item, kDesign, L"発注者機関コード", ZI(発注者コード)},
    {K::Item, kDesign, L"発注者機関事務所名", ZI(発注者_小分類)},
    {K::Item, kWorks | Rg({10}), L"発注者-大分類", ZI(発注者_大分類)},
    {K::Item, kWorks | Rg({10}), L"発注者-中分類", ZI(発注者_中分類)},
    {K::Item, kWorks | Rg({10}), L"発注者-小分類", ZI(発注者_小分類)},
    {K::Item, kWorks | Rg({9, 10}), L"発注者コード", ZI(発注者コード)},
    {K::Item, Rg({9}), L"発注者名称", ZI(発注者名称)},
    {K::Item, Rg({5, 6, 10}), L"請負者名", ZI(請負者名)},
    {K::Item, Rg({5, 6, 10}), L"請負者コード", ZI(請負者コード)},
    {K::Item, Rg({7}), L"請負者名", ZI(請負者名), Only(kS7Contractor)},
    {K::Item, Rg({7}), L"請負者コード", ZI(請負者コード), Only(kS7Contractor)},
    {K::Item, Rg({7}), L"受注者名", ZI(請負者名), Only(kS7Orderee)},
    {K::Item, Rg({7}), L"受注者コード", ZI(請負者コード), Only(kS7Orderee)},
    {K::Item, Rg({8}), L"請負者名", ZI(請負者名), AllBut(kS8Orderee)},
    {K::Item, Rg({8}), L"請負者コード", ZI(請負者コード), AllBut(kS8Orderee)},
    {K::Item, Rg({8}), L"受注者名", ZI(請負者名), Only(kS8Orderee)},
    {K::Item, Rg({8}), L"受注者コード", ZI(請負者コード), Only(kS8Orderee)},
    {K::Item, Rg({9}), L"請負者名", ZI(請負者名), AllBut(kS9Orderee)},
    {K::Item, Rg({9}), L"請負者コード", ZI(請負者コード), AllBut(kS9Orderee)},
    {K::Item, Rg({9}), L"受注者名", ZI(請負者名), Only(kS9Orderee)},
    {K::Item, Rg({9}), L"受注者コード", ZI(請負者コード), Only(kS9Orderee)},
    {K::Item, kDesign, L"受注者名", ZI(請負者名)},
    {K::Item, kDesign, L"受注者コード", ZI(請負者コード)},
    {K::Item, Rg({10}), L"請負者備考", ZI(請負者備考)},
    {K::Item, kDesign, L"主な業務の内容", ZX(主な業務の内容)},
    {K::Item, Rg({4}), L"契約番号", ZI(契約番号), Only(kS4Contract)},
    {K::Item, Rg({8}), L"契約番号", ZI(契約番号), Only(kS8Contract)},
};

// Repeated groups, each read into one history section.
enum class Step : uint8_t {
    None, Spare, Addresses, WaterDesign, WaterCodes, Facilities, FacilitiesWithCode, WorkFields, Keywords,
    WorkTypes, WaterWithLinks, Stations, RouteName,
    PhotoRouteName,  // 河川-路線名等 (plan flag 3) or 路線水系名等 (7) of the first route group
};

struct GroupProc {
    Step step;
    const wchar_t *group;
    const wchar_t *section;
    const wchar_t *itemA;
    FieldRef fieldA;
    const wchar_t *itemB;
    FieldRef fieldB;
    bool hasFieldB;
};

constexpr FieldRef kNoField{};
constexpr GroupProc kGroupProcs[] = {
    {Step::Addresses, L"住所情報タグ", L"JYUSHO_SEC", L"住所コード", ZX(住所コード), L"住所", ZX(住所), true},
    {Step::WaterDesign, kWaterGroup, L"WATERINFOS_SEC", L"業務対象水系路線等コード", ZX(対象水系路線コード),
     L"業務対象水系路線名", ZI(河川_路線名等), true},
    {Step::WaterCodes, kWaterGroup, L"WATERINFOS_SEC", L"対象水系路線コード", ZX(対象水系路線コード), L"対象水系路線名",
     ZI(河川_路線名等), true},
    {Step::Facilities, L"施設情報", L"SISETU_SEC", nullptr, kNoField, L"施設名称", ZX(施設名称), true},
    {Step::FacilitiesWithCode, L"施設情報", L"SISETU_SEC", L"施設コード", ZX(施設コード), L"施設名称", ZX(施設名称), true},
    {Step::WorkFields, L"業務分野CODE", L"GYOMUBUN_SEC", L"業務分野コード", ZX(業務分野コード), L"業務分野コード名", kNoField, false},
    {Step::Keywords, L"業務分野KEYWORD", L"GYOMUKEY_SEC", L"業務キーワード", ZX(業務キーワード), L"業務分野キーワード名", kNoField, false},
    {Step::WorkTypes, L"工種・工法型式情報", L"KOUSHU_SEC", L"工種", ZX(工種), L"工法型式", ZX(工法型式), true},
};

// Reading order of the repeated groups per reader group.
struct GroupOrder {
    uint8_t group;
    Step steps[7];
};
constexpr GroupOrder kGroupOrders[] = {
    {1, {Step::Spare, Step::Addresses, Step::WaterDesign, Step::Facilities, Step::WorkFields, Step::Keywords}},
    {2, {Step::Spare, Step::Addresses, Step::WaterDesign, Step::Facilities, Step::WorkFields, Step::Keywords}},
    {3, {Step::Spare, Step::Addresses, Step::WaterCodes, Step::Facilities, Step::WorkFields, Step::Keywords}},
    {4, {Step::Spare, Step::Addresses, Step::Facilities, Step::WorkFields, Step::Keywords, Step::WaterWithLinks}},
    {5, {Step::Spare, Step::WorkTypes, Step::Addresses, Step::Facilities, Step::RouteName}},
    {6, {Step::Stations, Step::Spare, Step::WorkTypes, Step::Addresses, Step::FacilitiesWithCode, Step::RouteName}},
    {7, {Step::Spare, Step::WorkTypes, Step::Addresses, Step::Facilities, Step::RouteName}},
    {8, {Step::Spare, Step::WorkTypes, Step::Addresses, Step::WaterWithLinks, Step::Facilities}},
    {10, {Step::PhotoRouteName}},
};

// Groups whose presence marks the grouped layout.
constexpr const wchar_t *kGroupElements[] = {
    L"業務分野CODE", L"業務分野KEYWORD", L"工種・工法型式情報", L"住所情報タグ", kWaterGroup, L"施設情報",
};

std::vector<std::wstring> Occurrences(const std::wstring &text, const wchar_t *tag, size_t maxChars)
{
    std::vector<wchar_t *> values(kMaxOccurrences, nullptr);
    uint16_t n = 0;
    GetXmlTagValues(text.c_str(), tag, values.data(), kMaxOccurrences, &n);
    std::vector<std::wstring> out;
    for (uint16_t i = 0; i < n; ++i) {
        std::wstring v = values[i];
        if (v.size() > maxChars - 1) v.resize(maxChars - 1);
        out.push_back(std::move(v));
    }
    FreeStringArray(values.data(), n);
    return out;
}

void ClearSection(const wchar_t *section)
{
    int count = 0;
    KMSetKojiInfo(section, 0, nullptr, &count);
}

void AppendEntry(const wchar_t *section, ZEDIR_HISTORY_ENTRY &e)
{
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    KMSetKojiInfo(section, count + 1, &e, &count);
}

void SetEntryField(ZEDIR_HISTORY_ENTRY &e, int field, const std::wstring &value) { CopyCut(e.szField[field], 256, value); }

// Looks an item up inside a group's content: into the record field (emptied when
// missing) and into entry field `entryField` when found.
void ReadGroupItem(const std::wstring &content, const wchar_t *item, ZedirBlocks b, FieldRef field, bool hasField,
                   ZEDIR_HISTORY_ENTRY &e, int entryField)
{
    std::wstring value;
    bool found = FindItem(content, item, value);
    if (value.size() > kItemChars - 1) value.resize(kItemChars - 1);
    if (hasField) SetField(b, field, found ? value : std::wstring());
    if (found) SetEntryField(e, entryField, value);
}

void ReadSimpleGroups(const std::wstring &text, const GroupProc &p, ZedirBlocks b)
{
    auto groups = Occurrences(text, p.group, kGroupChars);
    ClearSection(p.section);
    for (const auto &content : groups) {
        ZEDIR_HISTORY_ENTRY e{};
        if (p.itemA) ReadGroupItem(content, p.itemA, b, p.fieldA, true, e, 0);
        ReadGroupItem(content, p.itemB, b, p.fieldB, p.hasFieldB, e, 1);
        AppendEntry(p.section, e);
    }
}

void ReadSpareItems(const std::wstring &text, ZedirBlocks b)
{
    auto spares = Occurrences(text, L"予備", kItemChars);
    ClearSection(L"YOBI");
    for (const auto &value : spares) {
        ZEDIR_HISTORY_ENTRY e{};
        SetEntryField(e, 0, value);
        SetField(b, ZX(予備), value);
        AppendEntry(L"YOBI", e);
    }
}

// One 測点距離標情報 content into a station entry and the record's location fields.
void ApplyStationRule(const std::wstring &d, ZEDIR_HISTORY_ENTRY &e, ZedirBlocks b)
{
    static constexpr const wchar_t *kStation[] = {L"p起点側測点-n", L"p起点側測点-m", L"p終点側測点-n", L"p終点側測点-m"};
    static constexpr const wchar_t *kDistance[] = {L"p起点側距離標-n", L"p起点側距離標-m", L"p終点側距離標-n", L"p終点側距離標-m"};
    static constexpr FieldRef kStationFields[] = {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)};
    static constexpr FieldRef kDistanceFields[] = {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)};
    std::wstring kind;
    if (FindItem(d, L"測点距離標区分", kind)) SetEntryField(e, 0, kind);
    const wchar_t *const *items = nullptr;
    const FieldRef *fields = nullptr;
    if (kind == L"測点") {
        b.infEx->場所情報 = L'1';
        items = kStation;
        fields = kStationFields;
    } else if (kind == L"距離標") {
        b.infEx->場所情報 = L'2';
        items = kDistance;
        fields = kDistanceFields;
    }
    if (!items) return;
    for (int i = 0; i < 4; ++i) {
        std::wstring value;
        bool found = FindItem(d, items[i], value);
        if (found) SetEntryField(e, 1 + i, value);
        SetField(b, fields[i], found ? value : std::wstring());
    }
}

void ReadWaterWithLinks(const std::wstring &text, ZedirBlocks b)
{
    auto groups = Occurrences(text, kWaterGroup, kGroupChars);
    ClearSection(L"WATERINFOM_SEC");
    for (const auto &c : groups) {
        ZEDIR_HISTORY_ENTRY e{};
        ReadGroupItem(c, L"対象水系路線コード", b, ZX(対象水系路線コード), true, e, 0);
        ReadGroupItem(c, L"対象水系路線名", b, ZI(河川_路線名等), true, e, 1);
        ReadGroupItem(c, L"現道-旧道区分", b, ZX(現道_旧道区分), true, e, 2);
        AppendEntry(L"WATERINFOM_SEC", e);  // fills fields 4 to 6 with the linked sections

        static constexpr struct { const wchar_t *item; FieldRef field; int link; } kCodes[] = {
            {L"対象河川コード", ZX(対象河川コード), 3},
            {L"左右岸上下線コード", ZX(左右岸上下線コード), 4},
        };
        for (const auto &code : kCodes) {
            std::wstring section = e.szField[code.link];
            ClearSection(section.c_str());
            for (const auto &value : Occurrences(c, code.item, kItemChars)) {
                ZEDIR_HISTORY_ENTRY e2{};
                SetEntryField(e2, 0, value);
                SetField(b, code.field, value);
                AppendEntry(section.c_str(), e2);
            }
        }
        std::wstring stations = e.szField[5];
        ClearSection(stations.c_str());
        for (const auto &d : Occurrences(c, L"測点距離標情報", kGroupChars)) {
            ZEDIR_HISTORY_ENTRY e2{};
            ApplyStationRule(d, e2, b);
            AppendEntry(stations.c_str(), e2);
        }
    }
}

void ReadStationsOfFirstGroup(const std::wstring &text, ZedirBlocks b)
{
    auto groups = Occurrences(text, kWaterGroup, kGroupChars);
    ClearSection(L"SHOUKTEN_SEC");
    if (groups.empty()) return;
    for (const auto &d : Occurrences(groups[0], L"測点距離標情報", kGroupChars)) {
        ZEDIR_HISTORY_ENTRY e{};
        ApplyStationRule(d, e, b);
        AppendEntry(L"SHOUKTEN_SEC", e);
    }
}

// 河川-路線名等 from the first route group; emptied without one.
void ReadRouteOfFirstGroup(const std::wstring &text, const wchar_t *item, ZedirBlocks b)
{
    std::wstring content, value;
    if (FindItem(text, kWaterGroup, content)) FindItem(content, item, value);
    SetField(b, ZI(河川_路線名等), value);
}

void RunStep(Step step, const std::wstring &text, ZedirBlocks b, int nPlanFlag)
{
    switch (step) {
    case Step::None: return;
    case Step::Spare: ReadSpareItems(text, b); return;
    case Step::WaterWithLinks: ReadWaterWithLinks(text, b); return;
    case Step::Stations: ReadStationsOfFirstGroup(text, b); return;
    case Step::RouteName: ReadRouteOfFirstGroup(text, L"路線水系名等", b); return;
    case Step::PhotoRouteName:
        ReadRouteOfFirstGroup(text, nPlanFlag == 7 ? L"路線水系名等" : L"河川-路線名等", b);
        return;
    default:
        for (const auto &p : kGroupProcs)
            if (p.step == step) ReadSimpleGroups(text, p, b);
        return;
    }
}

bool IsGroupedLayout(const std::wstring &text)
{
    for (const wchar_t *g : kGroupElements)
        if (CountXmlTag(text.c_str(), g, 1) > 0) return true;
    return CountXmlTag(text.c_str(), L"予備", 2) >= 2;
}

void ReadGroupedLayout(const std::wstring &text, ZedirBlocks b, int nPlanFlag, int group)
{
    if (!group) return;
    ReadRows(kGroupedRows, std::size(kGroupedRows), group, nPlanFlag, text, b);
    for (const auto &order : kGroupOrders)
        if (order.group == group)
            for (Step s : order.steps) RunStep(s, text, b, nPlanFlag);
}

} // namespace

CALDRIX_API bool KXZedirInfGet(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx, int nPlanFlag)
{
    if (!pszPath || !pInf || !pInfEx) return false;
    // An empty or cut file would read as every item empty and empty the history with it.
    std::wstring text;
    if (!LoadZedirText(pszPath, text) || !HoldsWholeZedirDocument(text)) return false;
    if (nPlanFlag == -1) {
        if (!ReadZedirXmlCommonItems(pszPath, pInf, pInfEx)) return false;
        StoreFlatRepeatedItems(pInf, pInfEx);
        return true;
    }
    EditionGroups eg = FindEditionGroups(nPlanFlag);
    if (!eg.bAlwaysGrouped && !IsGroupedLayout(text)) {
        if (!ReadFlatZedirXml(pszPath, pInf, pInfEx, nPlanFlag)) return false;
        StoreFlatRepeatedItems(pInf, pInfEx);
        return true;
    }
    ReadGroupedLayout(text, ZedirBlocks{pInf, pInfEx}, nPlanFlag, eg.nReaderGroup);
    return true;
}

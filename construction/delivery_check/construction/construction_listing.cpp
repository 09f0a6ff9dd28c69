// The construction check listing of the construction and expressway editions before 2016.
#include "construction/delivery_check/construction/construction_listing.h"
#include "construction/delivery_check/construction/construction_sections.h"
#include "construction/delivery_check/design/design_sections.h"
#include "construction/delivery_check/listing/listing_groups.h"
#include "construction/delivery_check/listing/standard_line.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/zedir_fields.h"

namespace {

using namespace checklines;
using construction_sections::RepeatedItem;
using namespace standard_line;

// Builds the check listing of one plan flag as a single text, with most differences between
// editions held as bit masks over kConstructionFlags and as table rows.
// WriteConstructionCheckListing finds the edition's row, bundles the text, the records and the XML
// text in a ConstructionRun and hands it to four section functions. These append as they are
// called, so the order of the calls is the layout of the listing. Values come from the records
// through Field, or from the XML text for repeated items; PutItem and its relatives do the checks.
constexpr uint32_t Flags(std::initializer_list<int> f) { return FlagMask(kConstructionFlags, f); }
// planFlag is an edition number such as 26, not a bit; its place in kConstructionFlags decides
// which bit of set is tested.
bool In(uint32_t set, int planFlag) { return InFlagMask(kConstructionFlags, set, planFlag); }

// One bit for each entry of kConstructionFlags: 25 entries give (1 << 25) - 1 = 0x1FFFFFF. The
// masks are 32 bits wide, so this shift is valid for at most 31 entries.
constexpr uint32_t kAll = (1u << std::size(kConstructionFlags)) - 1;
constexpr uint32_t kNone = 0;
constexpr uint32_t kExpressway = Flags({304, 305, 306});
// Editions whose software block follows the basic information directly; for the others it closes
// the listing. WriteConstructionCheckListing tests the set at both places, so the block is written
// once.
constexpr uint32_t kSoftwareAtTop = Flags({2, 6, 8, 61, 90, 111, 801, 802});
constexpr uint32_t kLocationFormA = Flags({21, 22, 24, 25, 26, 27, 29, 30, 62, 73, 74, 81, 304, 305, 306});
constexpr uint32_t kLocationFormB = Flags({23, 75});
constexpr uint32_t kLocationFormC = Flags({2, 6, 8, 61, 90, 111, 801, 802});
// Each edition must belong to exactly one location form. PutLocationSection tests A and B and
// takes whatever remains as form C, so without this check a new flag left out of the lists would
// be listed as form C unnoticed.
static_assert((kLocationFormA | kLocationFormB | kLocationFormC) == kAll && !(kLocationFormA & kLocationFormB) &&
              !(kLocationFormA & kLocationFormC) && !(kLocationFormB & kLocationFormC));
// Within form A these editions show location values only when filled instead of requiring them.
// The same editions have no facility section, and the mask below is defined from this one, so a
// change here changes both.
constexpr uint32_t kLocationShownWhenFilled = Flags({24, 29, 62, 306});
constexpr uint32_t kNoFacilitySection = kLocationShownWhenFilled;
constexpr uint32_t kContractorAsJuchusha = Flags({26, 27, 29, 30, 90, 801, 802});

// Editions 21 to 24 leave the photo standard to photoType.
constexpr ListingEdition kEditions[] = {
    {2, L"国土交通省　工事完成図書の電子納品形式　H13.8版", kPhotoH14},
    {6, L"農林水産省　工事完成図書の電子納品形式　H15.4版", kPhotoH15},
    {21, L"国土交通省　工事完成図書の電子納品形式　H16.6版", nullptr},
    {22, L"国土交通省　工事完成図書の電子納品形式　電気通信設備編　H16.6版", nullptr},
    {23, L"国土交通省　工事完成図書の電子納品形式　機械設備工事編　H16.3版", nullptr},
    {24, L"国土交通省　工事完成図書の電子納品形式　機械設備工事編  H18.3版", nullptr},
    {25, L"国土交通省　工事完成図書の電子納品要領（案） H20.5版", kPhotoH20},
    {26, L"国土交通省　工事完成図書の電子納品要領　H22.9版", kPhotoH22},
    {27, L"国土交通省　工事完成図書の電子納品要領　電気通信設備編　H22.9版", kPhotoH22},
    {29, L"国土交通省　工事完成図書の電子納品要領（案）　機械設備工事編  H24.12版", kPhotoH22},
    {30, L"国土交通省  工事完成図書の電子納品等要領 H22.9 H27.4正誤訂正版", kPhotoNone},
    {61, L"農林水産省　工事完成図書の電子納品形式　電気通信設備編　H16.4版", kPhotoH15},
    {62, L"農林水産省　工事完成図書の電子納品形式　機械設備工事編　H19.4版", kPhotoH23},
    {73, L"農林水産省　工事完成図書の電子納品形式　H17.4版", kPhotoH17},
    {74, L"農林水産省　工事完成図書の電子納品形式　電気通信設備編　H17.4版", kPhotoH23},
    {75, L"農林水産省　工事完成図書の電子納品形式　機械設備工事編　H17.4版", kPhotoH17},
    {81, L"農林水産省　工事完成図書の電子納品要領（案）H23.3版", kPhotoH23},
    {8, L"NEXCO 工事記録写真等撮影要領（平成１８年７月版準拠)", kPhotoNone},
    {90, L"NEXCO　工事記録写真等撮影要領（平成２４年７月版準拠）", kPhotoNone},
    {801, L"NEXCO  工事記録写真等撮影要領（平成２８年７月版準拠）", kPhotoNone},
    {802, L"NEXCO  工事記録写真等撮影要領（平成２９年７月版準拠）", kPhotoNone},
    {111, L"日本道路公団　工事記録写真等撮影要領(施設編)(平成１６年４月版準拠)", kPhotoNone},
    {304, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木建設工事", kPhotoNone},
    {305, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備工事", kPhotoNone},
    {306, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務", kPhotoNone},
};
// Compares the counts only, 25 rows for 25 flags. That the numbers agree has to be kept by hand: a
// flag without a row here gets an empty listing.
static_assert(std::size(kEditions) == std::size(kConstructionFlags));

// Whether the prohibited-character test is the strict one.
enum class Strict : uint8_t { Never, PlanFlag8, Always };

// Turns the rule of an item into the test mode that PutItem takes, 1 for strict and 0 otherwise.
// PlanFlag8 gives 1 for plan flag 8 and 0 for plan flag 26.
int CharMode(Strict s, int planFlag)
{
    return s == Strict::Always || (s == Strict::PlanFlag8 && planFlag == 8) ? 1 : 0;
}

// Field and Date both go through PutItem, but a date is first rewritten by ListingDate and is not
// looked up in a master. CompletionNumber and RepeatedPair have branches of their own that ignore
// the row's two labels.
enum class RowKind : uint8_t { Field, Date, CompletionNumber, RepeatedPair };

// One entry of the title section. The kind decides which members count: a RepeatedPair uses
// section, pair, pairMasterExempt and strict, a CompletionNumber only its field. The editions mask
// is tested before the kind.
struct TitleRow {
    RowKind kind;
    uint32_t editions;
    ListingLabel listing;
    ListingLabel summary;
    FieldRef field;
    ItemKind presence;
    Strict strict;
    int master;
    // Editions that skip the lookup although master names a table. For 工事分野, plan flag 8 turns
    // master 10 into kNoMaster, while plan flag 26 keeps 10.
    uint32_t masterExempt;
    const wchar_t *section;     // RepeatedPair: the section element
    RepeatedItem pair[2];       // RepeatedPair: its two items
    // Same index as pair, so each of the two items has its own exemption.
    uint32_t pairMasterExempt[2];
};

// Fills the field of RepeatedPair rows, whose values come from the XML text; that branch does not
// read it.
constexpr FieldRef kNoField{ZedirBlock::Inf, 0, 0};

// Both labels are made from one name and one trail, with lead 6 in the listing and lead 4 in the
// summary. An item whose two trails differ cannot be written with this helper.
constexpr TitleRow FieldRow(uint32_t editions, const wchar_t *name, int trail, FieldRef field, ItemKind presence,
                            Strict strict, int master = kNoMaster, uint32_t masterExempt = kNone)
{
    return {RowKind::Field, editions, LeadTrail(6, name, trail), LeadTrail(4, name, trail), field, presence, strict,
            master, masterExempt, nullptr, {}, {}};
}

constexpr TitleRow DateRow(const wchar_t *name, FieldRef field)
{
    return {RowKind::Date, kAll, LeadTrail(6, name, 10), LeadTrail(4, name, 10), field, ItemKind::Required,
            Strict::PlanFlag8, kNoMaster, kNone, nullptr, {}, {}};
}

// Rows are listed in this order. Several rows share a record field under different labels, and
// their edition sets must stay disjoint or an edition lists the value twice. 工事番号 has three such
// rows: plan flag 61 takes 案件番号, 305 takes the CompletionNumber row and 26 takes 工事番号.
constexpr TitleRow kTitleRows[] = {
    FieldRow(kAll, L"発注年度", 12, ZI(発注年度), ItemKind::Required, Strict::PlanFlag8),
    FieldRow(Flags({6, 61}), L"案件番号", 12, ZI(工事番号), ItemKind::Required, Strict::Never),
    FieldRow(kAll & ~Flags({6, 61, 304, 305, 306}), L"工事番号", 12, ZI(工事番号), ItemKind::Required, Strict::PlanFlag8),
    {RowKind::CompletionNumber, kExpressway, {}, {}, ZI(工事番号), ItemKind::Required, Strict::Never, kNoMaster, kNone,
     nullptr, {}, {}},
    FieldRow(Flags({2, 6, 8, 23, 61, 75, 90, 111, 801, 802}), L"路線水系名等", 8, ZI(河川_路線名等), ItemKind::Optional,
             Strict::PlanFlag8),
    FieldRow(kAll, L"工事名称", 12, ZI(工事名称), ItemKind::Required, Strict::PlanFlag8),
    FieldRow(Flags({23, 24, 29, 62, 75, 306}), L"施工金額", 12, ZI(施工金額), ItemKind::Required, Strict::Never),
    FieldRow(Flags({23, 75}), L"CORINSバージョン番号", 12, ZI(工事実績システムバージョン番号), ItemKind::Optional,
             Strict::Never),
    FieldRow(Flags({21, 22, 24, 25, 62, 73, 74, 81, 304, 305, 306}), L"工事実績システムバージョン番号", 12,
             ZI(工事実績システムバージョン番号), ItemKind::Required, Strict::Never),
    FieldRow(Flags({25, 26, 27, 29, 30, 81, 304}), L"工事実績システム登録番号", 12, ZX(工事実績システム登録番号),
             ItemKind::Required, Strict::Never),
    FieldRow(kAll, L"工事分野", 12, ZX(工事分野), ItemKind::Required, Strict::PlanFlag8, 10, Flags({8})),
    FieldRow(kAll, L"工事業種", 12, ZX(工事業種), ItemKind::Required, Strict::PlanFlag8, 11, Flags({8})),
    {RowKind::RepeatedPair, kAll, {}, {}, kNoField, ItemKind::ShownWhenFilled, Strict::PlanFlag8, kNoMaster, kNone,
     L"工種・工法型式情報",
     {{L"工種", LeadTrail(6, L"工種", 16), LeadTrail(4, L"工種", 16), 14},
      {L"工法型式", LeadTrail(6, L"工法型式", 12), LeadTrail(4, L"工法型式", 12), 15}},
     {Flags({8}), Flags({8})}},
    {RowKind::RepeatedPair, kAll, {}, {}, kNoField, ItemKind::ShownWhenFilled, Strict::PlanFlag8, kNoMaster, kNone,
     L"住所情報タグ",
     {{L"住所コード", LeadTrail(6, L"住所コード", 18), LeadTrail(4, L"住所コード", 10), 13},
      {L"住所", LeadTrail(6, L"住所", 24), LeadTrail(4, L"住所", 16), kNoMaster}},
     {Flags({8, 801, 802}), kNone}},
    DateRow(L"工期開始日", ZI(工期開始日)),
    DateRow(L"工期終了日", ZI(工期終了日)),
    FieldRow(kAll, L"工事内容", 12, ZX(工事内容), ItemKind::Required, Strict::PlanFlag8),
};

// The record's location block of form C.
struct LocationKindC {
    wchar_t kind;
    const wchar_t *heading;
    FieldRef fields[4];
    const wchar_t *names[4];
    uint8_t trail;
    // Trail of the label handed over for a missing value. It is kept per item because one differs:
    // 終点側距離標-m has 13 where the rest of its row has 12.
    uint8_t missingTrail[4];
    Strict strict[4];
};

// Under plan flag 8 the four stations are tested in mode 1, but of the distance marks only
// 起点側距離標-n is, and none of the boundary coordinates.
constexpr LocationKindC kLocationKindsC[] = {
    {L'1', L"      測点\r\n", {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)},
     {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}, 8, {12, 12, 12, 12},
     {Strict::PlanFlag8, Strict::PlanFlag8, Strict::PlanFlag8, Strict::PlanFlag8}},
    {L'2', L"      距離標\r\n", {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)},
     {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}, 6, {12, 12, 12, 13},
     {Strict::PlanFlag8, Strict::Never, Strict::Never, Strict::Never}},
    {L'3', L"      境界座標\r\n", {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)},
     {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"}, 4, {13, 13, 13, 13},
     {Strict::Never, Strict::Never, Strict::Never, Strict::Never}},
};

// Paired by index with kBoundaryNames; reordering one without the other puts values under the
// wrong labels.
constexpr FieldRef kBoundaryFields[] = {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)};
constexpr const wchar_t *kBoundaryNames[] = {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度",
                                             L"南側境界座標緯度"};

struct OrdererRow {
    const wchar_t *name;
    int trail;
    FieldRef field;
    uint32_t optionalUnstrict;  // editions that list it always and test it in mode 0
    int master;
    uint32_t masterExempt;
};

// For 発注者-小分類, plan flag 25 gives an optional item in mode 0 and plan flag 8 a required one in
// mode 1. 発注者コード is looked up in master 18 for plan flag 21 but not for 26.
constexpr OrdererRow kOrdererRows[] = {
    {L"発注者-大分類", 7, ZI(発注者_大分類), kNone, kNoMaster, kNone},
    {L"発注者-中分類", 7, ZI(発注者_中分類), kNone, kNoMaster, kNone},
    {L"発注者-小分類", 7, ZI(発注者_小分類), Flags({25, 26, 27, 81, 304}), kNoMaster, kNone},
    {L"発注者コード", 8, ZI(発注者コード), kNone, 18, Flags({8, 26, 27, 30, 81, 801, 802})},
};

// What the section functions share while one listing is written. The records are references and
// xml is a borrowed pointer, so a run must not outlive the call that made it.
struct ConstructionRun {
    ListingRun run;
    int planFlag;
    const ZEDIR_INF &inf;
    const ZEDIR_INF_EX &infEx;
    const wchar_t *xml;

    std::wstring Field(FieldRef f) const { return FieldText(inf, infEx, f); }
    bool Is(uint32_t set) const { return In(set, planFlag); }
};

// The heading is written even when presence is ShownWhenFilled and all four values are empty.
void PutBoundaryValues(ConstructionRun &c, ItemKind presence)
{
    c.run.text += L"      境界座標\r\n";
    for (int i = 0; i < 4; ++i)
        PutItem(c.run, LabelText(LeadTrail(8, kBoundaryNames[i], 4)), LabelText(LeadTrail(4, kBoundaryNames[i], 4)),
                c.Field(kBoundaryFields[i]), presence, 0, kNoMaster);
}

void PutTitleSection(ConstructionRun &c)
{
    ListingRun &run = c.run;
    run.text += L"    工事件名等\r\n";
    for (const TitleRow &row : kTitleRows) {
        if (!c.Is(row.editions)) continue;
        int mode = CharMode(row.strict, c.planFlag);
        switch (row.kind) {
        case RowKind::Field:
            PutItem(run, LabelText(row.listing), LabelText(row.summary), c.Field(row.field), row.presence, mode,
                    c.Is(row.masterExempt) ? kNoMaster : row.master);
            break;
        case RowKind::Date:
            PutItem(run, LabelText(row.listing), LabelText(row.summary), ListingDate(c.Field(row.field)),
                    row.presence, mode, kNoMaster);
            break;
        case RowKind::CompletionNumber: {
            // 工事番号 stands alone; the number goes under *しゅん功図書整理番号, unchecked.
            std::wstring number = c.Field(row.field);
            // The label spans two lines, so the 工事番号 line has to be part of both labels given to
            // PutMissing. A filled number is appended directly and does not pass through PutItem.
            std::wstring first = LabelText(LeadTrail(6, L"工事番号", 12)) + L"\r\n";
            if (number.empty())
                PutMissing(run, first + LabelText(LeadTrail(6, L"*しゅん功図書整理番号", 12)),
                           first + LabelText(LeadTrail(4, L"*しゅん功図書整理番号", 12)));
            else
                run.text += first + LabelText(LeadTrail(6, L"*しゅん功図書整理番号", 11)) + number + L"\r\n";
            break;
        }
        case RowKind::RepeatedPair: {
            // Copies, because the table is constant and an exemption applies to this edition only:
            // plan flag 801 drops the lookup of 住所コード here and leaves the row as it is.
            RepeatedItem first = row.pair[0], second = row.pair[1];
            if (c.Is(row.pairMasterExempt[0])) first.masterType = kNoMaster;
            if (c.Is(row.pairMasterExempt[1])) second.masterType = kNoMaster;
            construction_sections::PutRepeatedPair(run, c.xml, row.section, first, second, mode);
            break;
        }
        }
    }
}

// Forms A and B take 測地系 and the boundary from the record and return early; form C lists just the
// one kind of location that the record names.
void PutLocationSection(ConstructionRun &c)
{
    ListingRun &run = c.run;
    run.text += L"    場所情報\r\n";
    if (c.Is(kLocationFormA)) {
        ItemKind presence = c.Is(kLocationShownWhenFilled) ? ItemKind::ShownWhenFilled : ItemKind::Required;
        // Plan flag 30 looks the value up in master 26, 81 does no lookup and the rest of form A
        // uses 16.
        int geodeticMaster = c.planFlag == 30 ? 26 : c.planFlag == 81 ? kNoMaster : 16;
        PutItem(run, LabelText(LeadTrail(6, L"測地系", 14)), LabelText(LeadTrail(4, L"測地系", 14)),
                c.Field(ZX(測地系)), presence, 0, geodeticMaster);
        construction_sections::PutRiverSectionsShown(run, c.xml, c.planFlag == 81 ? kNoMaster : 12);
        PutBoundaryValues(c, presence);
        return;
    }
    if (c.Is(kLocationFormB)) {
        PutItem(run, LabelText(LeadTrail(6, L"測地系", 14)), LabelText(LeadTrail(4, L"測地系", 14)),
                c.Field(ZX(測地系)), ItemKind::Optional, 0, 16);
        // A std::wstring must not be built from a null pointer, so a null XML text is passed on as
        // an empty string.
        design_sections::PutStationBlocks(run, c.xml ? std::wstring(c.xml) : std::wstring());
        PutBoundaryValues(c, ItemKind::ShownWhenFilled);
        return;
    }
    // Form C: the record's location kind, no 測地系.
    const LocationKindC *kind = nullptr;
    // The kinds are distinct characters, so at most one row matches and the loop needs no break.
    for (const LocationKindC &k : kLocationKindsC)
        if (k.kind == c.infEx.場所情報) kind = &k;
    // Any other character, such as L'0', ends the section with this line, and no item is checked.
    if (!kind) {
        run.text += L"      場所情報   登録されていません\r\n";
        return;
    }
    run.text += kind->heading;
    ItemKind presence = c.Is(Flags({801, 802})) ? ItemKind::Required : ItemKind::Optional;
    for (int i = 0; i < 4; ++i) {
        // PutItem gets the address of this label, so it has to be a named variable that lives
        // through the call.
        std::wstring missing = LabelText(LeadTrail(4, kind->names[i], kind->missingTrail[i]));
        PutItem(run, LabelText(LeadTrail(8, kind->names[i], kind->trail)),
                LabelText(LeadTrail(4, kind->names[i], kind->trail)), c.Field(kind->fields[i]), presence,
                CharMode(kind->strict[i], c.planFlag), kNoMaster, &missing);
    }
}

void PutFacilityAndParties(ConstructionRun &c)
{
    ListingRun &run = c.run;
    if (!c.Is(kNoFacilitySection)) {
        run.text += L"    施設情報\r\n";
        // These two editions read facilities as repeated pairs from the XML text; the others list
        // the single name held in the record.
        if (c.Is(Flags({23, 75}))) {
            construction_sections::PutRepeatedPair(
                run, c.xml, L"施設情報",
                {L"施設名称", LeadTrail(6, L"施設名称", 4), LeadTrail(4, L"施設名称", 12), kNoMaster},
                {L"施設コード", LeadTrail(6, L"施設コード", 4), LeadTrail(4, L"施設コード", 10), kNoMaster}, 0);
        } else {
            PutItem(run, LabelText(LeadTrail(6, L"施設名称", 12)), LabelText(LeadTrail(4, L"施設名称", 12)),
                    c.Field(ZX(施設名称)), ItemKind::Optional, CharMode(Strict::PlanFlag8, c.planFlag), kNoMaster);
        }
    }

    run.text += L"  発注者情報\r\n";
    for (const OrdererRow &row : kOrdererRows) {
        std::wstring label = LabelText(LeadTrail(4, row.name, row.trail));
        // Relaxing an item changes both its presence and its test mode, so such an edition gets
        // mode 0 whatever CharMode would give.
        bool relaxed = c.Is(row.optionalUnstrict);
        PutItem(run, label, label, c.Field(row.field), relaxed ? ItemKind::Optional : ItemKind::Required,
                relaxed ? 0 : CharMode(Strict::PlanFlag8, c.planFlag), c.Is(row.masterExempt) ? kNoMaster : row.master);
    }

    // Only the wording depends on the edition. The values come from the 請負者 fields of the record
    // under either heading.
    const bool jutyu = c.Is(kContractorAsJuchusha);
    run.text += jutyu ? L"  受注者情報\r\n" : L"  請負者情報\r\n";
    const wchar_t *name = jutyu ? L"受注者名" : L"請負者名";
    const wchar_t *code = jutyu ? L"受注者コード" : L"請負者コード";
    PutItem(run, LabelText(LeadTrail(6, name, 12)), LabelText(LeadTrail(4, name, 12)), c.Field(ZI(請負者名)),
            ItemKind::Required, CharMode(Strict::PlanFlag8, c.planFlag), kNoMaster);
    ItemKind codePresence = c.Is(Flags({8, 801, 802})) ? ItemKind::Required : ItemKind::Optional;
    PutItem(run, LabelText(LeadTrail(6, code, 8)), LabelText(LeadTrail(4, code, 8)), c.Field(ZI(請負者コード)),
            codePresence, c.planFlag == 8 ? 1 : 0, kNoMaster);

    if (c.Is(kExpressway)) {
        // The contract number is listed under 予備 as *契約番号.
        std::wstring number = c.Field(ZI(契約番号));
        std::wstring summary = LabelPair(LeadTrail(4, L"予備", 18), LeadTrail(4, L"*契約番号", 11));
        // The two-line label has its own trails for each use: 26 and 20 when the number is
        // missing, 24 and 17 when it is filled, 18 and 11 in the summary.
        if (number.empty())
            PutMissing(run, LabelPair(LeadTrail(4, L"予備", 26), LeadTrail(4, L"*契約番号", 20)), summary);
        else
            PutItem(run, LabelPair(LeadTrail(4, L"予備", 24), LeadTrail(4, L"*契約番号", 17)), summary, number,
                    ItemKind::Required, 0, kNoMaster);
    }
}

// The expressway label is one character longer, so its trail is one less and the sum stays equal:
// 2 + 24 and 3 + 23 are both 26. The asterisk also sets it apart from the 予備 line that carries the
// contract number.
void PutSpareItems(ConstructionRun &c)
{
    const bool expressway = c.Is(kExpressway);
    const wchar_t *spare = expressway ? L"*予備" : L"予備";
    design_sections::PutSpares(c.run, c.xml, LeadTrail(4, spare, expressway ? 23 : 24),
                               LeadTrail(4, spare, expressway ? 16 : 17), c.Is(Flags({8, 304, 305, 306})) ? 1 : 0,
                               c.Field(ZX(予備)), c.planFlag == 8 ? 1 : 0);
}

}  // namespace

std::wstring WriteConstructionCheckListing(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                           const wchar_t *codeFolder)
{
    std::wstring text;
    // An unknown plan flag returns an empty text before the listing state or the settings are
    // read.
    const ListingEdition *edition = FindPlanFlagRow(kEditions, planFlag);
    if (!edition) return text;
    const LISTING_STATE &state = CurrentListingState();
    // The run writes into the local text, so the sections and the direct appends below land in one
    // string in the order they run.
    ConstructionRun c{{text, codeFolder}, planFlag, kojiInf, kojiInfEx, state.pszZedirXmlText};

    // photoType is read for every edition and counts as 3 when it is not set.
    text += AppliedStandardLine(*edition, ReadOutputInt(L"OPTION", L"photoType", 3));
    text += state.strBasicInfo;
    if (c.Is(kSoftwareAtTop)) text += state.strSoftware;

    PutTitleSection(c);
    PutLocationSection(c);
    PutFacilityAndParties(c);
    PutSpareItems(c);

    if (!c.Is(kSoftwareAtTop)) text += state.strSoftware;
    text += L"\r\n";
    return text;
}

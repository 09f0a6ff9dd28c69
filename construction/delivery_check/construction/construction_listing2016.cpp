// The construction check listing of the 2016 editions. No item is tested strictly and only
// 工事分野, 工事業種, 工種 and 工法型式 are looked up in the master codes.
#include "construction/delivery_check/construction/construction_listing.h"
#include "construction/delivery_check/construction/construction_sections.h"
#include "construction/delivery_check/design/design_sections.h"
#include "construction/records/zedir_fields.h"

namespace {

using namespace checklines;

// Writes the listing of plan flags 561, 571 and 581 from one fixed sequence of sections, appending
// to a single text. Plain record items are rows of Field2016 tables that PutFields2016 runs
// through, while repeated items come from the XML text of the listing state. The three editions
// share their tables, and just 581 departs from the others, through only581 rows and the
// mechanical switch. The order of the calls in WriteConstructionCheckListing2016 is the order of
// the printed sections.
constexpr PlanFlagLine kEditions2016[] = {
    {561, L"準拠する要領          国土交通省  工事完成図書の電子納品等要領 H28.3版\r\n"},
    {571, L"準拠する要領          国土交通省  工事完成図書の電子納品等要領 電気通信設備編 H28.3版\r\n"},
    {581, L"準拠する要領          国土交通省  工事完成図書の電子納品等要領 機械設備工事編 H28.3版\r\n"},
};

// An item of a record field; `only581` items are listed for plan flag 581 alone.
struct Field2016 {
    const wchar_t *name;
    int trail;
    FieldRef field;
    // Master code table for the lookup, or kNoMaster; of the rows below, only 工事分野 (10) and 工事業種
    // (11) have one.
    int master;
    bool only581;
    // The value is rewritten by ListingDate before it is checked and listed.
    bool date;
};

// Plan flag 581 lists all seven rows, 561 and 571 six, without 施工金額.
constexpr Field2016 kTitleFields2016[] = {
    {L"発注年度", 12, ZI(発注年度), kNoMaster, false, false},
    {L"工事番号", 12, ZI(工事番号), kNoMaster, false, false},
    {L"工事名称", 12, ZI(工事名称), kNoMaster, false, false},
    {L"施工金額", 12, ZI(施工金額), kNoMaster, true, false},
    {L"工事実績システム登録番号", 12, ZX(工事実績システム登録番号), kNoMaster, false, false},
    {L"工事分野", 12, ZX(工事分野), 10, false, false},
    {L"工事業種", 12, ZX(工事業種), 11, false, false},
};

// Kept apart from the title fields because the two repeated pairs are listed between them. 工事内容 is
// no date; it is here because it follows the dates in the listing.
constexpr Field2016 kDateFields2016[] = {
    {L"工期開始日", 10, ZI(工期開始日), kNoMaster, false, true},
    {L"工期終了日", 10, ZI(工期終了日), kNoMaster, false, true},
    {L"工事内容", 12, ZX(工事内容), kNoMaster, false, false},
};

// All four are required and none is looked up, not even 発注者コード.
constexpr Field2016 kOrdererFields2016[] = {
    {L"発注者-大分類", 7, ZI(発注者_大分類), kNoMaster, false, false},
    {L"発注者-中分類", 7, ZI(発注者_中分類), kNoMaster, false, false},
    {L"発注者-小分類", 7, ZI(発注者_小分類), kNoMaster, false, false},
    {L"発注者コード", 8, ZI(発注者コード), kNoMaster, false, false},
};

// The last value is the master code table: 14 here and 15 for 工法型式. The address items below have
// none.
constexpr construction_sections::RepeatedItem kWorkKind2016{L"工種", LeadTrail(6, L"工種", 16), LeadTrail(4, L"工種", 16), 14};
constexpr construction_sections::RepeatedItem kWorkMethod2016{L"工法型式", LeadTrail(6, L"工法型式", 12),
                                                              LeadTrail(4, L"工法型式", 12), 15};
constexpr construction_sections::RepeatedItem kAddressCode2016{L"住所コード", LeadTrail(6, L"住所コード", 18),
                                                               LeadTrail(4, L"住所コード", 10), kNoMaster};
constexpr construction_sections::RepeatedItem kAddress2016{L"住所", LeadTrail(6, L"住所", 24), LeadTrail(4, L"住所", 16),
                                                           kNoMaster};

// Paired by index with kBoundaryNames2016, so both arrays must keep the same order.
constexpr FieldRef kBoundary2016[] = {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)};
constexpr const wchar_t *kBoundaryNames2016[] = {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度",
                                                 L"南側境界座標緯度"};

// Lists each row as a required item in test mode 0. lead sets the indent of the listing label
// only, 6 under a sub-heading and 4 for the orderer; the summary label has lead 4 either way.
void PutFields2016(ListingRun &run, int planFlag, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx,
                   const Field2016 *rows, size_t count, int lead)
{
    for (size_t i = 0; i < count; ++i) {
        const Field2016 &row = rows[i];
        // A skipped row leaves no trace, neither a line nor a finding.
        if (row.only581 && planFlag != 581) continue;
        std::wstring value = FieldText(inf, infEx, row.field);
        if (row.date) value = ListingDate(value);
        PutItem(run, LabelText(LeadTrail(lead, row.name, row.trail)), LabelText(LeadTrail(4, row.name, row.trail)),
                value, ItemKind::Required, 0, row.master);
    }
}

}  // namespace

std::wstring WriteConstructionCheckListing2016(int planFlag, const ZEDIR_INF &kojiInf,
                                               const ZEDIR_INF_EX &kojiInfEx, const wchar_t *codeFolder)
{
    std::wstring text;
    // A plan flag other than the three gives an empty text, so the state is read only for a known
    // edition.
    const PlanFlagLine *edition = FindPlanFlagRow(kEditions2016, planFlag);
    if (!edition) return text;
    const LISTING_STATE &state = CurrentListingState();
    const wchar_t *xml = state.pszZedirXmlText;
    // run appends to the same text as the direct appends below, so headings and items come out in
    // the order of the statements.
    ListingRun run{text, codeFolder};
    // Plan flag 581 lists the geodetic system and the boundary only when filled, has no
    // facility section and lists the construction amount.
    const bool mechanical = planFlag == 581;

    // The line already ends in a line break, so nothing is added after it.
    text += edition->line;
    text += state.strBasicInfo;

    text += L"    工事件名等\r\n";
    PutFields2016(run, planFlag, kojiInf, kojiInfEx, kTitleFields2016, std::size(kTitleFields2016), 6);
    construction_sections::PutRepeatedPair(run, xml, L"工種・工法型式情報", kWorkKind2016, kWorkMethod2016, 0);
    construction_sections::PutRepeatedPair(run, xml, L"住所情報タグ", kAddressCode2016, kAddress2016, 0);
    PutFields2016(run, planFlag, kojiInf, kojiInfEx, kDateFields2016, std::size(kDateFields2016), 6);

    text += L"    場所情報\r\n";
    std::wstring geodeticLabel = LabelText(LeadTrail(6, L"測地系", 14));
    std::wstring geodeticSummary = LabelText(LeadTrail(4, L"測地系", 14));
    std::wstring geodetic = FieldText(kojiInf, kojiInfEx, ZX(測地系));
    // For 581 an empty value is passed over without a line, whereas 561 and 571 require one. A
    // filled value is looked up in master 26 in either case.
    if (mechanical) {
        // No prohibited-character test here: the value set decides.
        if (!geodetic.empty()) PutMasterOnly(run, geodeticLabel, geodeticSummary, geodetic, 26);
    } else {
        PutItem(run, geodeticLabel, geodeticSummary, geodetic, ItemKind::Required, 0, 26);
    }
    construction_sections::PutRiverSectionsShown(run, xml, 12);
    // Written for all three editions, so under 581 the heading stands alone when the four values
    // are empty.
    text += L"      境界座標\r\n";
    for (size_t i = 0; i < std::size(kBoundary2016); ++i)
        PutItem(run, LabelText(LeadTrail(8, kBoundaryNames2016[i], 4)), LabelText(LeadTrail(4, kBoundaryNames2016[i], 4)),
                FieldText(kojiInf, kojiInfEx, kBoundary2016[i]),
                mechanical ? ItemKind::ShownWhenFilled : ItemKind::Required, 0, kNoMaster);

    // 施設名称 is optional where the section exists, so the heading and the item belong together in
    // this branch.
    if (!mechanical) {
        text += L"    施設情報\r\n";
        PutItem(run, LabelText(LeadTrail(6, L"施設名称", 12)), LabelText(LeadTrail(4, L"施設名称", 12)),
                FieldText(kojiInf, kojiInfEx, ZX(施設名称)), ItemKind::Optional, 0, kNoMaster);
    }

    text += L"  発注者情報\r\n";
    PutFields2016(run, planFlag, kojiInf, kojiInfEx, kOrdererFields2016, std::size(kOrdererFields2016), 4);

    text += L"  受注者情報\r\n";
    // The labels say 受注者, but the values are the record's 請負者 fields. The name is required and the
    // code below is optional.
    PutItem(run, LabelText(LeadTrail(6, L"受注者名", 12)), LabelText(LeadTrail(4, L"受注者名", 12)),
            FieldText(kojiInf, kojiInfEx, ZI(請負者名)), ItemKind::Required, 0, kNoMaster);
    PutItem(run, LabelText(LeadTrail(6, L"受注者コード", 8)), LabelText(LeadTrail(4, L"受注者コード", 8)),
            FieldText(kojiInf, kojiInfEx, ZI(請負者コード)), ItemKind::Optional, 0, kNoMaster);

    // The two trails, 24 and 17, belong to different uses of the label, and both number arguments
    // are 0 for all three editions.
    design_sections::PutSpares(run, xml, LeadTrail(4, L"予備", 24), LeadTrail(4, L"予備", 17), 0,
                               FieldText(kojiInf, kojiInfEx, ZX(予備)), 0);

    // The software block comes last in each of these editions, so no edition set is needed to
    // place it.
    text += state.strSoftware;
    text += L"\r\n";
    return text;
}

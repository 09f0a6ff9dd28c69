// The design-work information listing of the 2016 editions. Its only master checks are the
// fixed value sets; nothing is looked up in the master-code database.
#include "construction/delivery_check/design/design_listing.h"
#include "construction/delivery_check/design/design_sections.h"
#include "construction/records/zedir_fields.h"

namespace {

using namespace checklines;

constexpr PlanFlagLine kEditions2016[] = {
    {511, L"準拠する要領          国土交通省  土木設計業務等の電子納品要領 H28.3版\r\n"},
    {521, L"準拠する要領          国土交通省  土木設計業務等の電子納品要領 電気通信設備編 H28.3版\r\n"},
    {531, L"準拠する要領          国土交通省  土木設計業務等の電子納品要領 機械設備工事編 H28.3版\r\n"},
};

// A required item read from the records.
struct Item2016 {
    FieldRef field;
    ListingLabel listing;
    ListingLabel errors;
    ListingLabel missingErrors;  // name null: the same as `errors`
    bool date;
};

constexpr ListingLabel kSame{0, nullptr, 0};

constexpr Item2016 kTitleItems2016[] = {
    {ZI(工事実績システムバージョン番号), {6, L"業務実績システムバージョン番号", 35}, {4, L"業務実績システムバージョン番号", 28},
     {4, L"業務実績システムバージョン番号", 33}, false},
    {ZX(工事実績システム登録番号), {6, L"業務実績システム登録番号", 32}, {4, L"業務実績システム登録番号", 30}, kSame, false},
    {ZI(工事番号), {6, L"設計書コード", 28}, {4, L"設計書コード", 18}, kSame, false},
    {ZI(工事名称), {6, L"業務名称", 26}, {4, L"業務名称", 24}, kSame, false},
};

constexpr Item2016 kDateItems2016[] = {
    {ZI(工期開始日), {6, L"履行期間-着手", 29}, {4, L"履行期間-着手", 27}, kSame, true},
    {ZI(工期終了日), {6, L"履行期間-完了", 29}, {4, L"履行期間-完了", 27}, kSame, true},
};

constexpr Item2016 kBoundaryItems2016[] = {
    {ZX(西側境界座標経度), {8, L"西側境界座標経度", 20}, {4, L"西側境界座標経度", 16}, kSame, false},
    {ZX(東側境界座標経度), {8, L"東側境界座標経度", 20}, {4, L"東側境界座標経度", 16}, kSame, false},
    {ZX(北側境界座標緯度), {8, L"北側境界座標緯度", 20}, {4, L"北側境界座標緯度", 16}, kSame, false},
    {ZX(南側境界座標緯度), {8, L"南側境界座標緯度", 20}, {4, L"南側境界座標緯度", 16}, kSame, false},
};

constexpr Item2016 kPartyItems2016[] = {
    {ZI(発注者コード), {6, L"発注者機関コード", 26}, {4, L"発注者機関コード", 24}, {4, L"発注者機関コード", 16}, false},
    {ZI(発注者_小分類), {6, L"発注者機関事務所名", 25}, {4, L"発注者機関事務所名", 15}, kSame, false},
};

constexpr Item2016 kContractorItems2016[] = {
    {ZI(請負者名), {6, L"受注者名", 30}, {4, L"受注者名", 20}, kSame, false},
    {ZI(請負者コード), {6, L"受注者コード", 28}, {4, L"受注者コード", 18}, kSame, false},
};

void PutRequired2016(ListingRun &run, const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx, const Item2016 &item,
                     bool leaveOutEmpty)
{
    std::wstring value = FieldText(inf, infEx, item.field);
    if (item.date) value = ListingDate(value);
    if (leaveOutEmpty && value.empty()) return;
    ListingLabel errors = value.empty() && item.missingErrors.name ? item.missingErrors : item.errors;
    PutChecked(run, LabelText(item.listing), LabelText(errors), value, true, 0, kNoMaster);
}

}  // namespace

std::wstring MakeDesignWorkListing2016(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                       const wchar_t *codeFolder)
{
    std::wstring text;
    ListingRun run{text, codeFolder};
    const LISTING_STATE &state = CurrentListingState();
    const wchar_t *zedirXmlText = state.pszZedirXmlText;
    const PlanFlagLine *edition = FindPlanFlagRow(kEditions2016, planFlag);
    if (edition) {
        text += edition->line;
        text += state.strBasicInfo;
    }
    // Plan flag 531 may leave the geodetic system and the boundary coordinates out.
    const bool locationOptional = planFlag == 531;

    text += L"    業務件名等\r\n";
    for (const Item2016 &item : kTitleItems2016) PutRequired2016(run, kojiInf, kojiInfEx, item, false);
    design_sections::PutRequiredAddresses(run, zedirXmlText, kNoMaster);
    for (const Item2016 &item : kDateItems2016) PutRequired2016(run, kojiInf, kojiInfEx, item, false);

    text += L"    場所情報\r\n";
    std::wstring geodetic = FieldText(kojiInf, kojiInfEx, ZX(測地系));
    if (!(locationOptional && geodetic.empty()))
        PutMasterOnly(run, LabelText({6, L"測地系", 23}), LabelText({4, L"測地系", 21}), geodetic, 25);
    design_sections::RiverChecks checks{};
    checks.codeMaster = kNoMaster;
    checks.roadKindMaster = 17;
    checks.bankMaster = 12;
    checks.secondNames = false;
    design_sections::PutRiverSections(run, zedirXmlText, checks);
    text += L"      境界座標\r\n";
    for (const Item2016 &item : kBoundaryItems2016) PutRequired2016(run, kojiInf, kojiInfEx, item, locationOptional);

    text += L"    施設情報\r\n";
    PutChecked(run, LabelText({6, L"施設名称", 30}), LabelText({4, L"施設名称", 28}),
               FieldText(kojiInf, kojiInfEx, ZX(施設名称)), false, 0, kNoMaster);

    text += L"    発注者情報\r\n";
    for (const Item2016 &item : kPartyItems2016) PutRequired2016(run, kojiInf, kojiInfEx, item, false);
    text += L"    受注者情報\r\n";
    for (const Item2016 &item : kContractorItems2016) PutRequired2016(run, kojiInf, kojiInfEx, item, false);

    text += L"    業務情報\r\n";
    PutMasterOnly(run, LabelText({6, L"主な業務の内容", 27}), LabelText({4, L"主な業務の内容", 18}),
                  FieldText(kojiInf, kojiInfEx, ZX(主な業務の内容)), 9);
    design_sections::PutWorkFieldEntries(run, zedirXmlText, L"業務分野CODE", L"業務分野コード",
                                         {6, L"業務分野コード", 27}, {4, L"業務分野コード", 17}, kNoMaster);
    design_sections::PutWorkFieldEntries(run, zedirXmlText, L"業務分野KEYWORD", L"業務分野キーワード名",
                                         {6, L"業務キーワード", 27}, {4, L"業務キーワード", 17}, kNoMaster);
    PutChecked(run, LabelText({6, L"業務概要", 30}), LabelText({4, L"業務概要", 20}),
               FieldText(kojiInf, kojiInfEx, ZX(工事内容)), true, 0, kNoMaster);
    design_sections::PutSpares(run, zedirXmlText, {4, L"予備", 30}, {4, L"予備", 23}, 0,
                               FieldText(kojiInf, kojiInfEx, ZX(予備)), 0);

    text += state.strSoftware;
    text += L"\r\n";
    return text;
}

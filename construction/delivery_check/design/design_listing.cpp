// The design-work information listing of the editions before 2016.
#include "construction/delivery_check/design/design_listing.h"
#include "construction/delivery_check/design/design_sections.h"
#include "construction/delivery_check/listing/listing_groups.h"
#include "construction/delivery_check/listing/standard_line.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/zedir_fields.h"

namespace {

using namespace checklines;
using design_sections::RiverChecks;
using namespace standard_line;

constexpr uint32_t Flags(std::initializer_list<int> f) { return FlagMask(kDesignFlags, f); }
bool In(uint32_t set, int planFlag) { return InFlagMask(kDesignFlags, set, planFlag); }

constexpr uint32_t kGroupA = Flags({1, 5, 51});
constexpr uint32_t kGroupT = Flags({13, 72});
constexpr uint32_t kGroupM = Flags({301, 302, 303});
constexpr uint32_t kGroupN = Flags({11, 12, 14, 15, 16, 17, 18, 19, 70, 71, 80, 82, 83});
constexpr uint32_t kOptionalLocation = Flags({14, 15, 18, 83, 303});
constexpr uint32_t kAllEditions = kGroupA | kGroupT | kGroupM | kGroupN;
static_assert(kAllEditions == (1u << std::size(kDesignFlags)) - 1, "every edition in one group");
static_assert(!(kGroupA & kGroupT) && !(kGroupA & kGroupM) && !(kGroupA & kGroupN) && !(kGroupT & kGroupM) &&
              !(kGroupT & kGroupN) && !(kGroupM & kGroupN));

// Master checks that some editions leave out.
constexpr uint32_t kOrdererCodeUnchecked = Flags({5, 15, 19, 51, 70, 71, 72, 80, 83}) | kGroupM;
constexpr uint32_t kWorkFieldUnchecked = kOrdererCodeUnchecked;
constexpr uint32_t kAddressAccepted = Flags({83, 301, 302, 303});
constexpr uint32_t kRiverCodeChecked = Flags({11, 12, 14, 16, 17, 18});
constexpr uint32_t kWorkContentType9 = Flags({1, 11, 12, 13, 14, 16, 17, 18, 19, 80, 82});
constexpr uint32_t kWorkContentType22 = Flags({5, 15, 51, 70, 71, 72, 83});
constexpr uint32_t kFacilityEntries = Flags({13, 14, 15, 18, 72, 83, 303});
constexpr uint32_t kSoftwareAtEnd = Flags({11, 12, 13, 14, 15, 17, 70, 71, 72, 80, 83, 301, 302, 303});
static_assert(!(kSoftwareAtEnd & kGroupA));

// Editions 11 to 14 leave the photo standard to photoType.
constexpr ListingEdition kEditions[] = {
    {1, L"国土交通省　土木設計業務等の電子納品形式　H13.8版", kPhotoH14},
    {5, L"農林水産省　設計業務等の電子納品形式　H15.4版", kPhotoH15},
    {51, L"農林水産省　設計業務等の電子納品形式　電気通信設備編　H16.4版", kPhotoH15},
    {11, L"国土交通省　土木設計業務等の電子納品形式　H16.6版", nullptr},
    {12, L"国土交通省　土木設計業務等の電子納品形式　電気通信設備編　H16.6版", nullptr},
    {13, L"国土交通省　土木設計業務等の電子納品形式　機械設備工事編　H16.3版", nullptr},
    {14, L"国土交通省　土木設計業務等の電子納品形式　機械設備工事編  H18.3版", nullptr},
    {16, L"国土交通省　土木設計業務等の電子納品要領（案） H20.5版", kPhotoH22},
    {17, L"国土交通省　土木設計業務等の電子納品要領　電気通信設備編　H22.9版", kPhotoH22},
    {18, L"国土交通省　土木設計業務等の電子納品要領（案）　機械設備工事編  H24.12版", kPhotoH22},
    {19, L"国土交通省  土木設計業務等の電子納品要領（案） H20.5 H27.4正誤訂正版", kPhotoNone},
    {70, L"農林水産省　土木設計業務等の電子納品形式　H17.4版", kPhotoH17},
    {71, L"農林水産省　土木設計業務等の電子納品形式　電気通信設備編　H17.4版", kPhotoH17},
    {72, L"農林水産省　設計業務等の電子納品形式　機械設備工事編　H17.4版", kPhotoH17},
    {15, L"農林水産省　設計業務等の電子納品形式　機械設備工事編　H19.4版", kPhotoH23},
    {83, L"農林水産省　設計業務等の電子納品形式　機械設備工事編　H26.3版", kPhotoH23},
    {80, L"農林水産省　設計業務等の電子納品要領（案）H23.3版", kPhotoH23},
    {82, L"農林水産省　設計業務等の電子納品要領（案）　電気通信設備編　H25.3版", kPhotoH23},
    {301, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木調査設計業務", kPhotoNone},
    {302, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備設計業務", kPhotoNone},
    {303, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務", kPhotoNone},
};
static_assert(std::size(kEditions) == std::size(kDesignFlags));

// The items of 業務件名等 that come straight from a record field, in listing order.
struct TitleItem {
    uint32_t editions;
    FieldRef field;
    ListingLabel listing;
    ListingLabel errors;
    bool required;
};

constexpr TitleItem kTitleItems[] = {
    {Flags({5, 51}), ZX(AGRIS登録番号), {6, L"AGRIS登録番号", 29}, {4, L"AGRIS登録番号", 20}, true},
    {Flags({5, 51}), ZI(工事番号), {6, L"案件番号", 26}, {4, L"案件番号", 20}, true},
    {kGroupT, ZI(工事実績システムバージョン番号), {6, L"TECRISバージョン番号", 33}, {4, L"TECRISバージョン番号", 18}, false},
    {kGroupT, ZX(工事実績システム登録番号), {6, L"TECRIS登録番号", 30}, {4, L"TECRIS登録番号", 20}, true},
    {Flags({1}), ZX(AGRIS登録番号), {6, L"TECRIS登録番号", 30}, {4, L"TECRIS登録番号", 20}, true},
    {kGroupN | kGroupM, ZI(工事実績システムバージョン番号), {6, L"業務実績システムバージョン番号", 35},
     {4, L"業務実績システムバージョン番号", 28}, true},
    {kGroupN | kGroupM, ZX(工事実績システム登録番号), {6, L"業務実績システム登録番号", 32},
     {4, L"業務実績システム登録番号", 30}, true},
    {Flags({1}) | kGroupT | kGroupN, ZI(工事番号), {6, L"設計書コード", 28}, {4, L"設計書コード", 18}, true},
};

// The location block of groups A and T, chosen by the record's location kind.
struct LocationKind {
    wchar_t kind;
    const wchar_t *heading;
    FieldRef fields[4];
    const wchar_t *names[4];
    uint8_t width;
    uint8_t errorWidth;
};

constexpr LocationKind kLocationKinds[] = {
    {L'1', L"      測点\r\n", {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)},
     {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}, 23, 19},
    {L'2', L"      距離標\r\n", {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)},
     {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}, 22, 18},
    {L'3', L"      境界座標\r\n", {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)},
     {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"}, 20, 16},
};

const LocationKind *FindLocationKind(wchar_t kind)
{
    for (const LocationKind &k : kLocationKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

struct DesignRun {
    ListingRun run;
    int planFlag;
    const ZEDIR_INF &inf;
    const ZEDIR_INF_EX &infEx;
    const wchar_t *xml;

    std::wstring Field(FieldRef f) const { return FieldText(inf, infEx, f); }
    bool Is(uint32_t set) const { return In(set, planFlag); }
};

void PutTitleSection(DesignRun &d)
{
    ListingRun &run = d.run;
    run.text += L"    業務件名等\r\n";
    for (const TitleItem &item : kTitleItems)
        if (d.Is(item.editions))
            PutChecked(run, LabelText(item.listing), LabelText(item.errors), d.Field(item.field), item.required, 0,
                       kNoMaster);
    if (d.Is(kGroupM)) {
        // 設計書コード stands without a value; the number goes under *しゅん功図書整理番号, unchecked.
        std::wstring number = d.Field(ZI(工事番号));
        std::wstring label = LabelPair({6, L"設計書コード", 36}, {6, L"*しゅん功図書整理番号", 32});
        if (number.empty())
            PutMissing(run, label, LabelPair({6, L"設計書コード", 27}, {4, L"*しゅん功図書整理番号", 23}));
        else
            run.text += label + number + L"\r\n";
    }
    PutChecked(run, LabelText({6, L"業務名称", 26}), LabelText({4, L"業務名称", 24}), d.Field(ZI(工事名称)), true, 0,
               kNoMaster);

    if (d.Is(kGroupA)) {
        // Any entry with the element lists it, an empty one as its label alone.
        std::vector<std::wstring> entries = XmlElements(d.xml, L"住所情報タグ", kSectionChars);
        if (!entries.empty()) {
            int listed = 0;
            for (const std::wstring &entry : entries) {
                std::wstring v;
                if (!XmlFirstChild(entry, L"住所コード", v)) continue;
                PutChecked(run, LabelText({6, L"住所コード", 29}), LabelText({4, L"住所コード", 19}), v, false, 0, 1);
                ++listed;
            }
            if (!listed) PutMissing(run, LabelText({6, L"住所コード", 35}), LabelText({4, L"住所コード", 25}));
            listed = 0;
            for (const std::wstring &entry : entries) {
                std::wstring v;
                if (!XmlFirstChild(entry, L"住所", v)) continue;
                PutChecked(run, LabelText({6, L"住所", 32}), LabelText({4, L"住所", 22}), v, false, 0, kNoMaster);
                ++listed;
            }
            if (!listed) PutMissing(run, LabelText({6, L"住所", 32}), LabelText({4, L"住所", 22}));
        }
        std::vector<std::wstring> rivers = XmlElements(d.xml, L"水系\u2010路線情報", kSectionChars);
        for (const std::wstring &river : rivers) {
            std::wstring v = XmlFirstChildText(river, L"業務対象水系路線等コード");
            if (!v.empty())
                PutChecked(run, LabelText({6, L"業務対象水系路線等コード", 22}),
                           LabelText({4, L"業務対象水系路線等コード", 20}), v, false, 0, d.planFlag == 1 ? 2 : kNoMaster);
        }
        for (const std::wstring &river : rivers) {
            std::wstring v = XmlFirstChildText(river, L"業務対象水系路線名");
            if (!v.empty())
                PutChecked(run, LabelText({6, L"業務対象水系路線名", 25}), LabelText({4, L"業務対象水系路線名", 23}), v,
                           false, 0, kNoMaster);
        }
    } else {
        design_sections::PutRequiredAddresses(run, d.xml, d.Is(kAddressAccepted) ? kNoMaster : 1);
    }

    PutChecked(run, LabelText({6, L"履行期間-着手", 29}), LabelText({4, L"履行期間-着手", 27}),
               ListingDate(d.Field(ZI(工期開始日))), true, 0, kNoMaster);
    PutChecked(run, LabelText({6, L"履行期間-完了", 29}), LabelText({4, L"履行期間-完了", 27}),
               ListingDate(d.Field(ZI(工期終了日))), true, 0, kNoMaster);
}

// An item that the optional-location editions leave out when it is empty.
void PutLocationItem(DesignRun &d, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
                     int masterType)
{
    bool optional = d.Is(kOptionalLocation);
    if (optional && value.empty()) return;
    PutChecked(d.run, label, errorLabel, value, true, 0, masterType);
}

void PutLocationSection(DesignRun &d)
{
    ListingRun &run = d.run;
    run.text += L"    場所情報\r\n";
    if (!d.Is(kGroupA)) {
        int geodeticMaster = d.planFlag == 19 ? 25 : d.Is(Flags({80, 301, 302, 303})) ? kNoMaster : 4;
        PutLocationItem(d, LabelText({6, L"測地系", 23}), LabelText({4, L"測地系", 21}), d.Field(ZX(測地系)),
                        geodeticMaster);
    }
    if (d.Is(kGroupT)) {
        std::vector<std::wstring> rivers = XmlElements(d.xml, L"水系\u2010路線情報", kSectionChars);
        for (const std::wstring &river : rivers) {
            std::wstring v = XmlFirstChildText(river, L"対象水系路線コード");
            std::wstring label = LabelText({6, L"対象水系路線コード", 23});
            if (!v.empty())
                PutSplitErrorLabels(run, label, label, LabelText({4, L"対象水系路線コード", 15}), v, 0,
                                    d.planFlag == 13 ? 2 : kNoMaster);
        }
        for (const std::wstring &river : rivers) {
            std::wstring v = XmlFirstChildText(river, L"対象水系路線名");
            if (!v.empty())
                PutChecked(run, LabelText({6, L"対象水系路線名", 19}), LabelText({4, L"対象水系路線名", 17}), v, false,
                           0, kNoMaster);
        }
    }
    if (d.Is(kGroupN | kGroupM)) {
        RiverChecks checks{};
        checks.codeMaster = d.Is(kRiverCodeChecked) ? 2 : kNoMaster;
        checks.roadKindMaster = d.Is(kGroupM) ? kNoMaster : 17;
        checks.bankMaster = d.Is(kGroupM) || d.planFlag == 80 ? kNoMaster : 12;
        checks.secondNames = d.Is(kGroupM);
        design_sections::PutRiverSections(run, d.xml, checks);
        run.text += L"      境界座標\r\n";
        const LocationKind &boundary = *FindLocationKind(L'3');
        for (int i = 0; i < 4; ++i)
            PutLocationItem(d, LabelText({8, boundary.names[i], 20}), LabelText({4, boundary.names[i], 16}),
                            d.Field(boundary.fields[i]), kNoMaster);
        return;
    }
    // Groups A and T: the record's location kind.
    const LocationKind *kind = FindLocationKind(d.infEx.場所情報);
    if (!kind) {
        run.text += LabelText({6, L"場所情報", 13}) + L"登録されていません\r\n";
        return;
    }
    run.text += kind->heading;
    for (int i = 0; i < 4; ++i)
        PutChecked(run, LabelText({8, kind->names[i], kind->width}), LabelText({4, kind->names[i], kind->errorWidth}),
                   d.Field(kind->fields[i]), false, 0, kNoMaster);
}

void PutFacilityAndParties(DesignRun &d)
{
    ListingRun &run = d.run;
    const std::wstring facility = LabelText({6, L"施設名称", 30}), facilityError = LabelText({4, L"施設名称", 28});
    run.text += L"    施設情報\r\n";
    if (d.Is(kFacilityEntries)) {
        for (const std::wstring &entry : XmlElements(d.xml, L"施設情報", kSectionChars)) {
            std::wstring v = XmlFirstChildText(entry, L"施設名称");
            if (!v.empty()) PutChecked(run, facility, facilityError, v, false, 0, kNoMaster);
        }
    } else {
        PutChecked(run, facility, facilityError, d.Field(ZX(施設名称)), false, 0, kNoMaster);
    }

    run.text += L"    発注者情報\r\n";
    std::wstring code = d.Field(ZI(発注者コード));
    PutChecked(run, LabelText({6, L"発注者機関コード", 26}),
               LabelText({4, L"発注者機関コード", uint8_t(code.empty() ? 16 : 24)}), code, true, 0,
               d.Is(kOrdererCodeUnchecked) ? kNoMaster : 7);
    PutChecked(run, LabelText({6, L"発注者機関事務所名", 25}), LabelText({4, L"発注者機関事務所名", 15}),
               d.Field(ZI(発注者_小分類)), true, 0, kNoMaster);

    run.text += L"    受注者情報\r\n";
    PutChecked(run, LabelText({6, L"受注者名", 30}), LabelText({4, L"受注者名", 20}), d.Field(ZI(請負者名)), true, 0,
               kNoMaster);
    PutChecked(run, LabelText({6, L"受注者コード", 28}), LabelText({4, L"受注者コード", 18}), d.Field(ZI(請負者コード)),
               true, 0, kNoMaster);
}

void PutWorkSection(DesignRun &d)
{
    ListingRun &run = d.run;
    run.text += L"    業務情報\r\n";
    const std::wstring content = LabelText({6, L"主な業務の内容", 27});
    if (d.Is(kGroupM))
        run.text += content + L"\r\n";
    else
        PutMasterOnly(run, content, LabelText({4, L"主な業務の内容", 18}), d.Field(ZX(主な業務の内容)),
                      d.Is(kWorkContentType9) ? 9 : 22);
    static_assert(!(kWorkContentType9 & kWorkContentType22) &&
                  (kWorkContentType9 | kWorkContentType22 | kGroupM) == kAllEditions);

    int fieldMaster = d.Is(kWorkFieldUnchecked) ? kNoMaster : 5;
    int keywordMaster = d.Is(kWorkFieldUnchecked) ? kNoMaster : 6;
    design_sections::PutWorkFieldEntries(run, d.xml, L"業務分野CODE", L"業務分野コード", {6, L"業務分野コード", 27},
                                         {4, L"業務分野コード", 17}, fieldMaster);
    design_sections::PutWorkFieldEntries(run, d.xml, L"業務分野KEYWORD", L"業務分野キーワード名",
                                         {6, L"業務キーワード", 27}, {4, L"業務キーワード", 17}, keywordMaster);
    PutChecked(run, LabelText({6, L"業務概要", 30}), LabelText({4, L"業務概要", 20}), d.Field(ZX(工事内容)), true, 0,
               kNoMaster);

    if (d.Is(kGroupM)) {
        // The contract number is listed under 予備 as *契約番号.
        std::wstring number = d.Field(ZI(契約番号));
        std::wstring errorLabel = LabelPair({4, L"予備", 24}, {4, L"*契約番号", 20});
        if (number.empty())
            PutMissing(run, LabelPair({4, L"予備", 32}, {4, L"*契約番号", 29}), errorLabel);
        else
            PutChecked(run, LabelPair({4, L"予備", 30}, {4, L"*契約番号", 26}), errorLabel, number, true, 0, kNoMaster);
    }

    const wchar_t *spare = d.Is(kGroupM) ? L"*予備" : L"予備";
    design_sections::PutSpares(run, d.xml, {4, spare, 30}, {4, spare, 23}, d.Is(kGroupM) ? 1 : 0,
                               d.Field(ZX(予備)), 0);
}

}  // namespace

std::wstring MakeDesignWorkListing(int planFlag, const ZEDIR_INF &kojiInf, const ZEDIR_INF_EX &kojiInfEx,
                                   const wchar_t *codeFolder)
{
    std::wstring text;
    const LISTING_STATE &state = CurrentListingState();
    const ListingEdition *edition = FindPlanFlagRow(kEditions, planFlag);
    if (!edition) return text;
    DesignRun d{{text, codeFolder}, planFlag, kojiInf, kojiInfEx, state.pszZedirXmlText};

    text += AppliedStandardLine(*edition, ReadOutputInt(L"OPTION", L"photoType", 3));
    text += state.strBasicInfo;
    if (d.Is(kGroupA)) text += state.strSoftware;

    PutTitleSection(d);
    PutLocationSection(d);
    PutFacilityAndParties(d);
    PutWorkSection(d);

    if (d.Is(kSoftwareAtEnd)) text += state.strSoftware;
    text += L"\r\n";
    return text;
}

/*
 * Reads the flat layout of a ZEDIR file, where items stand at the top level instead of in groups,
 * and spreads them into the history sections held behind KMSetKojiInfo and KMGetKojiInfo.
 * ReadFlatZedirXml fills the two record blocks from a table filtered by plan flag;
 * StoreFlatRepeatedItems then copies filled fields into the sections, so the blocks must be filled
 * before it runs. ReadZedirXmlCommonItems reads without regard to the plan flag, and
 * ReadZedirItemsByAnyName only completes fields that are still empty. The sections are shared by
 * name with the item writer, which builds its repeated groups from them.
 */
#include "construction/records/zedir_reader.h"
#include "construction/records/zedir_read_rules.h"
#include "construction/records/standards_table.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <cstring>

namespace {

using K = ReadKind;
// Flat group 8 holds two plan flags with different element names: flag 3 uses 工事番号 and 河川-路線名等,
// flag 7 uses 案件番号 and 路線水系名等. Both names of a pair lead to one record field, so their rows are
// kept apart by flag.
constexpr int kPlan3[] = {3};
constexpr int kPlan7[] = {7};
// Group 9 is split the same way: flags 2 and 8 go with 請負者名 and 請負者コード, flags 90, 801 and 802 with
// 受注者名 and 受注者コード, again into the same two fields.
constexpr int kF9Contractor[] = {2, 8};
constexpr int kF9Orderee[] = {90, 801, 802};

// Items of the flat layout, by flat group F1..F9: the items of the grouped counterpart with
// every group replaced by its items at the top level.
constexpr ReadRow kFlatRows[] = {
    {K::Item, Rg({1, 2, 3, 4, 5, 6, 7, 8, 9}), L"発注年度", ZI(発注年度)},
    {K::Item, Rg({1, 4}), L"TECRIS登録番号", ZX(工事実績システム登録番号)},
    {K::Item, Rg({2}), L"AGRIS登録番号", ZX(AGRIS登録番号)},
    {K::Item, Rg({4}), L"TECRISバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({3}), L"業務実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({3}), L"業務実績システム登録番号", ZX(工事実績システム登録番号)},
    {K::Item, Rg({6}), L"工事実績システムバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({7}), L"施工金額", ZI(施工金額)},
    {K::Item, Rg({7}), L"CORINSバージョン番号", ZI(工事実績システムバージョン番号)},
    {K::Item, Rg({1, 3, 4}), L"設計書コード", ZI(工事番号)},
    {K::Item, Rg({2, 5}), L"案件番号", ZI(工事番号)},
    {K::Item, Rg({6, 7, 9}), L"工事番号", ZI(工事番号)},
    {K::Item, Rg({8}), L"工事番号", ZI(工事番号), Only(kPlan3)},
    {K::Item, Rg({8}), L"案件番号", ZI(工事番号), Only(kPlan7)},
    {K::Item, Rg({1, 2, 3, 4}), L"業務名称", ZI(工事名称)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"工事名称", ZI(工事名称)},
    {K::Item, Rg({8}), L"工事箇所", ZI(工事箇所)},
    {K::Item, Rg({5, 6, 7, 9}), L"工事分野", ZX(工事分野)},
    {K::Item, Rg({5, 6, 7, 9}), L"工事業種", ZX(工事業種)},
    {K::Item, Rg({5, 6, 7, 9}), L"工種", ZX(工種)},
    {K::Item, Rg({5, 6, 7, 9}), L"工法型式", ZX(工法型式)},
    {K::Item, Rg({1, 2, 3, 4, 5, 6, 7, 9}), L"住所コード", ZX(住所コード)},
    {K::Item, Rg({1, 2, 3, 4, 5, 6, 7, 9}), L"住所", ZX(住所)},
    {K::Item, Rg({1, 2, 3, 4}), L"履行期間-着手", ZI(工期開始日)},
    {K::Item, Rg({1, 2, 3, 4}), L"履行期間-完了", ZI(工期終了日)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"工期開始日", ZI(工期開始日)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"工期終了日", ZI(工期終了日)},
    {K::Item, Rg({5, 6, 7, 9}), L"工事内容", ZX(工事内容)},
    {K::Item, Rg({3, 4, 6, 7}), L"測地系", ZX(測地系)},
    // water systems and routes
    {K::Item, Rg({1, 2}), L"業務対象水系路線等コード", ZX(対象水系路線コード)},
    {K::Item, Rg({1, 2}), L"業務対象水系路線名", ZI(河川_路線名等)},
    {K::Item, Rg({3, 4}), L"対象水系路線コード", ZX(対象水系路線コード)},
    {K::Item, Rg({3, 4, 6}), L"対象水系路線名", ZI(河川_路線名等)},
    {K::Item, Rg({5, 7, 9}), L"路線水系名等", ZI(河川_路線名等)},
    {K::Item, Rg({8}), L"河川-路線名等", ZI(河川_路線名等), Only(kPlan3)},
    {K::Item, Rg({8}), L"路線水系名等", ZI(河川_路線名等), Only(kPlan7)},
    {K::Item, Rg({3, 6}), L"現道-旧道区分", ZX(現道_旧道区分)},
    {K::Item, Rg({3, 6}), L"対象河川コード", ZX(対象河川コード)},
    {K::Item, Rg({3, 6}), L"左右岸上下線コード", ZX(左右岸上下線コード)},
    // location
    {K::Location, Rg({1, 2, 4, 5, 7, 9})},
    {K::StationsDistance, Rg({3, 6})},
    {K::Item, Rg({3, 6}), L"西側境界座標経度", ZX(西側境界座標経度)},
    {K::Item, Rg({3, 6}), L"東側境界座標経度", ZX(東側境界座標経度)},
    {K::Item, Rg({3, 6}), L"北側境界座標緯度", ZX(北側境界座標緯度)},
    {K::Item, Rg({3, 6}), L"南側境界座標緯度", ZX(南側境界座標緯度)},
    {K::Item, Rg({1, 2, 3, 4, 5, 6, 7, 9}), L"施設名称", ZX(施設名称)},
    {K::Item, Rg({7}), L"施設コード", ZX(施設コード)},
    // orderer and contractor
    {K::Item, Rg({1, 2, 3, 4}), L"発注者機関コード", ZI(発注者コード)},
    {K::Item, Rg({1, 2, 3, 4}), L"発注者機関事務所名", ZI(発注者_小分類)},
    {K::Item, Rg({1, 2, 3, 4}), L"受注者名", ZI(請負者名)},
    {K::Item, Rg({1, 2, 3, 4}), L"受注者コード", ZI(請負者コード)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"発注者-大分類", ZI(発注者_大分類)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"発注者-中分類", ZI(発注者_中分類)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"発注者-小分類", ZI(発注者_小分類)},
    {K::Item, Rg({5, 6, 7, 8, 9}), L"発注者コード", ZI(発注者コード)},
    {K::Item, Rg({5, 6, 7, 8}), L"請負者名", ZI(請負者名)},
    {K::Item, Rg({5, 6, 7, 8}), L"請負者コード", ZI(請負者コード)},
    {K::Item, Rg({9}), L"請負者名", ZI(請負者名), Only(kF9Contractor)},
    {K::Item, Rg({9}), L"請負者コード", ZI(請負者コード), Only(kF9Contractor)},
    {K::Item, Rg({9}), L"受注者名", ZI(請負者名), Only(kF9Orderee)},
    {K::Item, Rg({9}), L"受注者コード", ZI(請負者コード), Only(kF9Orderee)},
    {K::Item, Rg({8}), L"請負者備考", ZI(請負者備考)},
    // design work
    {K::Item, Rg({1, 2, 3, 4}), L"主な業務の内容", ZX(主な業務の内容)},
    {K::Item, Rg({1, 2, 3, 4}), L"業務分野コード", ZX(業務分野コード)},
    {K::Item, Rg({1, 2, 3, 4}), L"業務キーワード", ZX(業務キーワード)},
    {K::Item, Rg({1, 2, 3, 4}), L"業務概要", ZX(工事内容)},
    {K::Item, Rg({1, 2, 3, 4, 6, 7, 9}), L"予備", ZX(予備)},
};

// Looks at the first unit only, so the field must be a zero-terminated array, not one of the
// single-character fields.
bool Filled(const wchar_t *field) { return field[0] != 0; }

// Index 0 with a null entry empties the section; the count argument is needed by the call but its
// result is dropped here.
void ClearSection(const wchar_t *section)
{
    int count = 0;
    KMSetKojiInfo(section, 0, nullptr, &count);
}

// Index 0 with a null entry asks for the count alone. The count starts at 0, so a call that sets
// nothing reads as an empty section.
int SectionCount(const wchar_t *section)
{
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    return count;
}

// Entries count from 1, so the new one goes to count + 1. The entry is passed as non-const because
// the call can write back into it: StoreFlatRepeatedItems reads linked section names out of it
// afterwards.
void Append(const wchar_t *section, ZEDIR_HISTORY_ENTRY &e)
{
    int count = SectionCount(section);
    KMSetKojiInfo(section, count + 1, &e, &count);
}

// Entry 1 of a section: replaced when there is one, else appended.
void PutFirst(const wchar_t *section, ZEDIR_HISTORY_ENTRY &e)
{
    // An empty section gives 0 + 1 = 1, so the index is 1 in both cases; entries from 2 on stay as
    // they are, unlike with StoreOnly.
    int count = SectionCount(section);
    KMSetKojiInfo(section, count >= 1 ? 1 : count + 1, &e, &count);
}

void SetEntry(ZEDIR_HISTORY_ENTRY &e, int field, const wchar_t *value)
{
    // wcsncpy writes no terminator when the value has 255 characters or more, so the last unit is
    // set by hand. A value of 300 characters keeps its first 255.
    wcsncpy(e.szField[field], value, 255);
    e.szField[field][255] = 0;
}

// The only entry of a section, which is emptied first.
void StoreOnly(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    // The entry starts zeroed, so fields beyond the given list are stored empty. Clearing has to
    // come before Append, which takes its index from the current count: after the clearing the
    // entry becomes number 1.
    ZEDIR_HISTORY_ENTRY e{};
    int i = 0;
    for (const wchar_t *f : fields) SetEntry(e, i++, f);
    ClearSection(section);
    Append(section, e);
}

// The station entry of the record's location kind into `section`; stations empty the
// section first, distance posts take entry 1 in place.
void StoreStationEntry(const wchar_t *section, const ZEDIR_INF_EX &x)
{
    // True when at least one of the four values is filled; a partly filled location is still
    // stored, with its gaps as empty fields.
    auto any = [](std::initializer_list<const wchar_t *> f) {
        for (const wchar_t *p : f)
            if (p[0]) return true;
        return false;
    };
    // Field 1 names the kind and fields 2 to 5 hold the values. The writer picks its element names
    // by comparing this kind text, so 測点 and 距離標 must match the literals in AppendStationGroup.
    if (x.場所情報 == L'1' && any({x.起点側測点_n, x.起点側測点_m, x.終点側測点_n, x.終点側測点_m})) {
        ZEDIR_HISTORY_ENTRY e{};
        SetEntry(e, 0, L"測点");
        SetEntry(e, 1, x.起点側測点_n);
        SetEntry(e, 2, x.起点側測点_m);
        SetEntry(e, 3, x.終点側測点_n);
        SetEntry(e, 4, x.終点側測点_m);
        ClearSection(section);
        Append(section, e);
    }
    // Distance posts replace entry 1 only, so later entries of the section survive. For 場所情報 3, or
    // when the four values are empty, neither branch runs and the section keeps its old content.
    if (x.場所情報 == L'2' && any({x.起点側距離標_n, x.起点側距離標_m, x.終点側距離標_n, x.終点側距離標_m})) {
        ZEDIR_HISTORY_ENTRY e{};
        SetEntry(e, 0, L"距離標");
        SetEntry(e, 1, x.起点側距離標_n);
        SetEntry(e, 2, x.起点側距離標_m);
        SetEntry(e, 3, x.終点側距離標_n);
        SetEntry(e, 4, x.終点側距離標_m);
        PutFirst(section, e);
    }
}

} // namespace

// False for a null block or a text that cannot be loaded, in both cases before anything is written
// to the blocks.
bool ReadFlatZedirXml(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx, int nPlanFlag)
{
    std::wstring text;
    if (!pInf || !pInfEx || !LoadZedirText(pszPath, text)) return false;
    // A plan flag without a flat group gives 0: no row is read, the blocks stay unchanged and the
    // result is still true. True therefore means that the text was loaded, not that items were
    // found.
    int group = FindEditionGroups(nPlanFlag).nFlatGroup;
    if (group) ReadRows(kFlatRows, std::size(kFlatRows), group, nPlanFlag, text, ZedirBlocks{pInf, pInfEx});
    return true;
}

// Works from the record blocks alone and does not open the file again. A section whose source
// fields are all empty is not touched, so entries from an earlier record remain unless the caller
// has emptied them.
void StoreFlatRepeatedItems(ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx)
{
    if (!pInf || !pInfEx) return;
    ZEDIR_INF &i = *pInf;
    ZEDIR_INF_EX &x = *pInfEx;
    if (Filled(x.業務分野コード)) StoreOnly(L"GYOMUBUN_SEC", {x.業務分野コード});
    // The keyword goes into the second field and the first stays empty. WriteGroups takes the
    // second field of GYOMUKEY_SEC for 業務分野キーワード名 and leaves out the empty first one.
    if (Filled(x.業務キーワード)) StoreOnly(L"GYOMUKEY_SEC", {L"", x.業務キーワード});
    // One filled half is enough. With only 工法型式 set, the entry has an empty first field and the
    // type in the second, so the positions of the pair never shift.
    if (Filled(x.工種) || Filled(x.工法型式)) StoreOnly(L"KOUSHU_SEC", {x.工種, x.工法型式});
    if (Filled(x.住所コード) || Filled(x.住所)) StoreOnly(L"JYUSHO_SEC", {x.住所コード, x.住所});
    // The same code and name also go into WATERINFOM_SEC below. The two sections serve different
    // writer rows: WATERINFOS_SEC the plain code and name groups, WATERINFOM_SEC the groups with
    // linked sections.
    if (Filled(x.対象水系路線コード) || Filled(i.河川_路線名等))
        StoreOnly(L"WATERINFOS_SEC", {x.対象水系路線コード, i.河川_路線名等});
    StoreStationEntry(L"SHOUKTEN_SEC", x);
    // Here 現道-旧道区分 alone is enough to create the entry, although it creates none in
    // WATERINFOS_SEC.
    if (Filled(x.対象水系路線コード) || Filled(i.河川_路線名等) || Filled(x.現道_旧道区分)) {
        ZEDIR_HISTORY_ENTRY e{};
        SetEntry(e, 0, x.対象水系路線コード);
        SetEntry(e, 1, i.河川_路線名等);
        SetEntry(e, 2, x.現道_旧道区分);
        ClearSection(L"WATERINFOM_SEC");
        Append(L"WATERINFOM_SEC", e);  // names the linked sections in fields 4 to 6
        // The linked section names exist only once Append has returned, so these steps cannot move
        // above it. An empty name means that there is no section to fill, and the value is then
        // left in the record block only.
        if (Filled(x.対象河川コード) && e.szField[3][0]) StoreOnly(e.szField[3], {x.対象河川コード});
        if (Filled(x.左右岸上下線コード) && e.szField[4][0]) StoreOnly(e.szField[4], {x.左右岸上下線コード});
        // The same station or distance values as in SHOUKTEN_SEC, now in the section linked to
        // this water-system entry, where WriteWaterGroups looks for them.
        if (e.szField[5][0]) StoreStationEntry(e.szField[5], x);
    }
    if (Filled(x.施設コード) || Filled(x.施設名称)) StoreOnly(L"SISETU_SEC", {x.施設コード, x.施設名称});
    if (Filled(x.予備)) StoreOnly(L"YOBI", {x.予備});

    // Some editions write the registration number from one field and some from the other, so a
    // single filled number is copied across. When both are filled, each keeps its own value.
    if (Filled(x.AGRIS登録番号) && !Filled(x.工事実績システム登録番号))
        wcscpy(x.工事実績システム登録番号, x.AGRIS登録番号);
    else if (!Filled(x.AGRIS登録番号) && Filled(x.工事実績システム登録番号))
        wcscpy(x.AGRIS登録番号, x.工事実績システム登録番号);
}

namespace {

// Rows for files of unknown edition. They carry no plan-flag restriction, and the reader passes
// group 0 and plan flag 0. 工事名称 and 工事内容 are absent because their element depends on what else the
// file holds; ReadZedirXmlCommonItems reads them afterwards.
constexpr ReadRow kCommonRows[] = {
    {K::Item, 1, L"発注年度", ZI(発注年度)},
    {K::Item, 1, L"工事番号", ZI(工事番号)},
    {K::Item, 1, L"工事箇所", ZI(工事箇所)},
    {K::Item, 1, L"工期開始日", ZI(工期開始日)},
    {K::Item, 1, L"工期終了日", ZI(工期終了日)},
    {K::Item, 1, L"発注者-大分類", ZI(発注者_大分類)},
    {K::Item, 1, L"発注者-中分類", ZI(発注者_中分類)},
    {K::Item, 1, L"発注者-小分類", ZI(発注者_小分類)},
    {K::Item, 1, L"発注者コード", ZI(発注者コード)},
    {K::Item, 1, L"請負者名", ZI(請負者名)},
    {K::Item, 1, L"請負者コード", ZI(請負者コード)},
    {K::Item, 1, L"発注者備考", ZI(発注者備考)},
    {K::Item, 1, L"請負者備考", ZI(請負者備考)},
    {K::Item, 1, L"河川路線名等", ZI(河川_路線名等)},
    {K::Item, 1, L"追加情報", ZI(追加情報)},
    {K::Item, 1, L"業務対象水系路線等コード", ZX(対象水系路線コード)},
    {K::Item, 1, L"住所コード", ZX(住所コード)},
    {K::Item, 1, L"住所", ZX(住所)},
    {K::Item, 1, L"施設名称", ZX(施設名称)},
    {K::Item, 1, L"業務分野コード", ZX(業務分野コード)},
    {K::Item, 1, L"業務キーワード", ZX(業務キーワード)},
    {K::Item, 1, L"工事分野", ZX(工事分野)},
    {K::Item, 1, L"工事業種", ZX(工事業種)},
    {K::Item, 1, L"工種", ZX(工種)},
    {K::Item, 1, L"工法型式", ZX(工法型式)},
    {K::Item, 1, L"予備", ZX(予備)},
    {K::Item, 1, L"TECRIS", ZX(工事実績システム登録番号)},
    {K::Item, 1, L"主な業務の内容", ZX(主な業務の内容)},
    {K::Item, 1, L"場所情報", ZX(場所情報)},
};

// The generic location elements of early files, by 場所情報.
constexpr const wchar_t *kGenericLocation[] = {L"起点-n", L"起点-m", L"終点-n", L"終点-m"};
// The three target lists run parallel to kGenericLocation: index 0 belongs to 起点-n, 1 to 起点-m, 2
// to 終点-n and 3 to 終点-m. Reordering one list alone would swap coordinates.
constexpr FieldRef kStationFields[] = {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)};
constexpr FieldRef kDistanceFields[] = {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)};
// With 場所情報 3 the generic names carry the four borders: 起点-n is west, 起点-m east, 終点-n north and
// 終点-m south.
constexpr FieldRef kBoundaryFields[] = {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)};

} // namespace

// False for a null block or a text that cannot be loaded; otherwise true, however few items the
// file has.
bool ReadZedirXmlCommonItems(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx)
{
    std::wstring text;
    if (!pInf || !pInfEx || !LoadZedirText(pszPath, text)) return false;
    ZedirBlocks b{pInf, pInfEx};
    // Must run first: the steps below branch on 追加情報 and 場所情報, which this table fills.
    ReadRows(kCommonRows, std::size(kCommonRows), 0, 0, text, b);

    std::wstring value;
    // 業務名称 is tried only when 工事名称 is not found. With neither, the field is emptied, so no name of
    // an earlier record is left in it.
    if (FindItem(text, L"工事名称", value) || FindItem(text, L"業務名称", value)) SetField(b, ZI(工事名称), value);
    else SetField(b, ZI(工事名称), std::wstring());

    // The variable still holds the name read above. Without clearing it, a 追加情報 other than 1 or 2
    // would store that name as 工事内容.
    value.clear();
    if (pInf->追加情報 == L'1') FindItem(text, L"業務概要", value);
    else if (pInf->追加情報 == L'2') FindItem(text, L"内容", value);
    SetField(b, ZX(工事内容), value);

    // 場所情報 2 selects the distance fields and 3 the borders; any other value, also an unset one,
    // falls back to the stations.
    const FieldRef *target = pInfEx->場所情報 == L'2' ? kDistanceFields
                             : pInfEx->場所情報 == L'3' ? kBoundaryFields
                                                        : kStationFields;
    for (int k = 0; k < 4; ++k) {
        if (FindItem(text, kGenericLocation[k], value)) SetField(b, target[k], value);
        else SetField(b, kStationFields[k], std::wstring());
    }
    return true;
}

namespace {

// Every element name under which the editions write a field, construction names first.
struct FieldNames {
    FieldRef field;
    // Tried from left to right. Slots that are not listed are null, and the reader tests for that
    // before searching.
    const wchar_t *names[5];
};
// The names starting with "p" are those the writer uses inside 測点距離標情報 groups, so grouped values
// are found here too. A sixth name for a field would need a larger array.
constexpr FieldNames kFieldNames[] = {
    {ZI(工事番号), {L"工事番号", L"設計書コード", L"案件番号"}},
    {ZI(河川_路線名等), {L"河川-路線名等", L"路線水系名等", L"業務対象水系路線名", L"対象水系路線名", L"河川路線名等"}},
    {ZI(工事名称), {L"工事名称", L"業務名称"}},
    {ZI(工期開始日), {L"工期開始日", L"履行期間-着手"}},
    {ZI(工期終了日), {L"工期終了日", L"履行期間-完了"}},
    {ZI(発注者_小分類), {L"発注者-小分類", L"発注者機関事務所名"}},
    {ZI(発注者コード), {L"発注者コード", L"発注者機関コード"}},
    {ZI(発注者名称), {L"発注者名称"}},
    {ZI(請負者名), {L"請負者名", L"受注者名"}},
    {ZI(請負者コード), {L"請負者コード", L"受注者コード"}},
    {ZI(工事実績システムバージョン番号),
     {L"工事実績システムバージョン番号", L"CORINSバージョン番号", L"TECRISバージョン番号", L"業務実績システムバージョン番号"}},
    {ZI(施工金額), {L"施工金額"}},
    {ZI(契約番号), {L"契約番号"}},
    {ZX(対象水系路線コード), {L"対象水系路線コード", L"業務対象水系路線等コード"}},
    {ZX(工事実績システム登録番号), {L"工事実績システム登録番号", L"業務実績システム登録番号", L"TECRIS登録番号"}},
    {ZX(AGRIS登録番号), {L"AGRIS登録番号"}},
    {ZX(工事内容), {L"工事内容", L"業務概要"}},
    {ZX(起点側測点_n), {L"起点側測点-n", L"p起点側測点-n"}},
    {ZX(起点側測点_m), {L"起点側測点-m", L"p起点側測点-m"}},
    {ZX(終点側測点_n), {L"終点側測点-n", L"p終点側測点-n"}},
    {ZX(終点側測点_m), {L"終点側測点-m", L"p終点側測点-m"}},
    {ZX(起点側距離標_n), {L"起点側距離標-n", L"p起点側距離標-n"}},
    {ZX(起点側距離標_m), {L"起点側距離標-m", L"p起点側距離標-m"}},
    {ZX(終点側距離標_n), {L"終点側距離標-n", L"p終点側距離標-n"}},
    {ZX(終点側距離標_m), {L"終点側距離標-m", L"p終点側距離標-m"}},
    {ZX(西側境界座標経度), {L"西側境界座標経度"}},
    {ZX(東側境界座標経度), {L"東側境界座標経度"}},
    {ZX(北側境界座標緯度), {L"北側境界座標緯度"}},
    {ZX(南側境界座標緯度), {L"南側境界座標緯度"}},
    {ZX(測地系), {L"測地系"}},
    {ZX(現道_旧道区分), {L"現道-旧道区分"}},
    {ZX(対象河川コード), {L"対象河川コード"}},
    {ZX(左右岸上下線コード), {L"左右岸上下線コード"}},
    {ZX(施設コード), {L"施設コード"}},
};

} // namespace

// Completes a record from text that is already loaded. Both blocks must be valid, since neither
// pointer is checked.
void ReadZedirItemsByAnyName(const std::wstring &text, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx)
{
    ZedirBlocks b{pInf, pInfEx};
    for (const auto &f : kFieldNames) {
        // A field that already has a value is kept, so a reading by edition done earlier takes
        // precedence over this one.
        if (*FieldPtr(b, f.field)) continue;
        for (const wchar_t *name : f.names) {
            std::wstring value;
            // An empty element does not end the search. With an empty 工事番号 and a 設計書コード of 123,
            // the field becomes 123.
            if (name && FindItem(text, name, value) && !value.empty()) {
                SetField(b, f.field, value);
                break;
            }
        }
    }
    ZEDIR_INF_EX &x = *pInfEx;
    // Derives the location kind from the values when the file gave none. Borders come before
    // distance posts and these before stations, and only the first field of each set is tested: a
    // lone 起点側測点-m leaves the kind unset.
    if (!x.場所情報) {
        if (x.西側境界座標経度[0]) x.場所情報 = L'3';
        else if (x.起点側距離標_n[0]) x.場所情報 = L'2';
        else if (x.起点側測点_n[0]) x.場所情報 = L'1';
    }
    // The same mirroring as in StoreFlatRepeatedItems, repeated because this function can fill
    // either number on its own.
    if (x.AGRIS登録番号[0] && !x.工事実績システム登録番号[0]) wcscpy(x.工事実績システム登録番号, x.AGRIS登録番号);
    else if (!x.AGRIS登録番号[0] && x.工事実績システム登録番号[0]) wcscpy(x.AGRIS登録番号, x.工事実績システム登録番号);
}

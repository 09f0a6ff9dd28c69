/*
 * Builds the XML text of a delivery's index as strings, one block at a time. The plan flag selects
 * an edition row, and the row's group and flags decide which blocks and elements appear, under
 * which tag, and whether a missing value gives an empty pair or nothing. Single values come from
 * the two ZEDIR_INF structures, repeated ones are searched as sections in the source text.
 * BuildIndexBody joins the basic block, the software block of older editions, the content blocks
 * and the maker tag; a plan flag without a row gives an empty string.
 */
#include "construction/delivery_out/indexfile/index_content.h"
#include "construction/delivery_out/common/cals_file.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/indexfile/index_editions.h"
#include "construction/delivery_out/indexfile/index_sections.h"
#include "construction/records/xml_text.h"
#include "shared/editions/editions.h"

using namespace index_rule;

namespace {

// The value goes in unescaped. Free text has to pass through EscapeIndexText first, while codes,
// numbers and dates are handed over as they are.
std::wstring Elem(const wchar_t *tag, const std::wstring &value)
{
    return std::wstring(L"<") + tag + L">" + value + L"</" + tag + L">\r\n";
}
std::wstring Line(const wchar_t *text) { return std::wstring(text) + L"\r\n"; }
std::wstring Open(const wchar_t *tag) { return std::wstring(L"<") + tag + L">\r\n"; }
std::wstring Close(const wchar_t *tag) { return std::wstring(L"</") + tag + L">\r\n"; }
bool Set(const wchar_t *s) { return s && *s; }
// A one-unit field as text ("" for unset).
std::wstring Unit(wchar_t c) { return c ? std::wstring(1, c) : std::wstring(); }

// "<tag>value</tag>" only for a value; "or empty" writes the pair either way.
void AddIfSet(std::wstring &out, const wchar_t *tag, const std::wstring &value)
{
    if (!value.empty()) out += Elem(tag, value);
}

// One element per value, or the empty pair when there is none (and `fallback`).
void AddEach(std::wstring &out, const wchar_t *tag, const std::vector<std::wstring> &values, bool escape,
             bool fallback)
{
    bool any = false;
    for (const std::wstring &v : values) {
        if (v.empty()) continue;
        out += Elem(tag, escape ? EscapeIndexText(v.c_str()) : v);
        any = true;
    }
    if (!any && fallback) out += Elem(tag, L"");
}

// Returns null for a plan flag without an edition. The public builders test this before they call
// the helpers, which use the row without a test.
const IndexEditionRow *Row(const IndexContentSource &src) { return FindIndexEdition(src.nPlanFlag); }

// ---- basic block ----

void AddStandard(std::wstring &out, const IndexEditionRow *row, const IndexContentOptions &opt)
{
    const wchar_t *standard = IndexStandardText(row->nPlanFlag);
    if (!standard) return;
    // These editions use another tag, and returning here keeps the KOUJICHANGE setting from having
    // an effect on them.
    if (IndexHas(row, FixedStandard)) {
        out += Elem(L"適用要領", standard);
        return;
    }
    // The user's own standard replaces the edition's. If it was left empty the edition's text is
    // not put back: an empty pair appears for EmptyStandard or RequiredBlocks editions and nothing
    // for the others.
    if (opt.nKoujiChange == 1) {
        if (!opt.strKoujiJh.empty()) out += Elem(L"適用要領基準", EscapeIndexText(opt.strKoujiJh.c_str()));
        else if (IndexHas(row, EmptyStandard) || IndexHas(row, RequiredBlocks)) out += Elem(L"適用要領基準", L"");
        return;
    }
    out += Elem(L"適用要領基準", standard);
}

const wchar_t kPhotoFolder[] = L"<写真フォルダ名>PHOTO</写真フォルダ名>\r\n";

void AddFullDesignFolders(std::wstring &out)
{
    out += Elem(L"報告書フォルダ名", L"REPORT");
    out += Elem(L"報告書オリジナルファイルフォルダ名", L"REPORT/ORG");
    out += Elem(L"図面フォルダ名", L"DRAWING");
    out += kPhotoFolder;
    out += Elem(L"測量データフォルダ名", L"SURVEY");
    out += Elem(L"地質データフォルダ名", L"BORING");
}

void AddFolders(std::wstring &out, const IndexEditionRow *row, const IndexContentOptions &opt)
{
    // Design editions without Edition2016 get the full list by flag or by a non-zero folder
    // option. The registered folders need the setting and a file that ProbeCalsFile recognises as
    // a database; the probe stands last so the file is looked at only when the other two
    // conditions hold. Everything else falls back to the photo folder alone.
    if (row->group == IndexGroup::Design && !IndexHas(row, Edition2016) &&
        (IndexHas(row, FullDesignFolders) || opt.nFolder != 0)) {
        AddFullDesignFolders(out);
    } else if (IndexHas(row, RegisteredFolders) && opt.nOthrsData == 1 &&
               ProbeCalsFile(opt.strCalsMdb.c_str()) == CalsFile::Database) {
        out += BuildRegisteredFolderElements(opt.strCalsMdb.c_str(), opt.strOthrsDataCreateFlag.c_str());
    } else {
        out += kPhotoFolder;
    }
}

// ---- project block ----

bool ProjectIsEmpty(const ZEDIR_INF &inf, const ZEDIR_INF_EX &ex)
{
    // Only these items decide whether the project counts as empty. 工事内容, for example, is not among
    // them, so on its own it does not bring out the block in editions without RequiredBlocks.
    const wchar_t *items[] = {ex.工事実績システム登録番号, ex.AGRIS登録番号, inf.発注年度, inf.工事番号,
                              inf.工事名称, ex.住所コード, ex.住所, ex.対象水系路線コード, inf.河川_路線名等,
                              inf.工期開始日, inf.工期終了日, inf.工事実績システムバージョン番号, inf.施工金額};
    for (const wchar_t *s : items)
        if (Set(s)) return false;
    return true;
}

// Every value of `tag` in every section `section`, in order.
std::vector<std::wstring> AllValues(const std::vector<std::wstring> &sections, const wchar_t *tag)
{
    std::vector<std::wstring> out;
    for (const std::wstring &s : sections)
        for (std::wstring &v : IndexSectionValues(s.c_str(), tag)) out.push_back(std::move(v));
    return out;
}

// The 工種 / 工法型式 and 住所コード / 住所 pairs: values of every section, or fall-backs.
void AddPairedSection(std::wstring &out, const IndexContentSource &src, const wchar_t *section,
                      const wchar_t *wrapper, const wchar_t *first, bool escapeFirst, const wchar_t *second,
                      bool fallbacks)
{
    const IndexEditionRow *row = Row(src);
    bool wrap = IndexHas(row, Wrapper);
    std::vector<std::wstring> sections = IndexSections(src.pszZedirText, section);
    // Only the first section decides whether there is data. Without data and without fall-backs
    // not even the wrapper is written, which is why the return precedes Open.
    bool present = !sections.empty() && !sections[0].empty();
    if (!present && !fallbacks) return;
    if (wrap) out += Open(wrapper);
    if (present) {
        // The values are grouped by tag, not by section: two addresses give code, code, address,
        // address. A tag without a value in any section still gets its empty pair if fall-backs
        // are on.
        AddEach(out, first, AllValues(sections, first), escapeFirst, fallbacks);
        AddEach(out, second, AllValues(sections, second), true, fallbacks);
    } else {
        out += Elem(first, L"");
        out += Elem(second, L"");
    }
    if (wrap) out += Close(wrapper);
}

std::wstring ConstructionProject(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    const ZEDIR_INF &inf = *src.pInf;
    const ZEDIR_INF_EX &ex = *src.pInfEx;
    std::wstring out = Line(L"<工事件名等>");
    out += Elem(L"発注年度", inf.発注年度);
    out += Elem(IndexHas(row, Anken) ? L"案件番号" : L"工事番号", inf.工事番号);
    if (IndexHas(row, RouteName)) AddIfSet(out, L"路線水系名等", EscapeIndexText(inf.河川_路線名等));
    out += Elem(L"工事名称", EscapeIndexText(inf.工事名称));
    if (IndexHas(row, Amount)) {
        out += Elem(L"施工金額", inf.施工金額);
        // This flag counts only inside Amount; an edition with Corins but without Amount writes
        // neither element.
        if (IndexHas(row, Corins)) AddIfSet(out, L"CORINSバージョン番号", inf.工事実績システムバージョン番号);
    }
    if (IndexHas(row, SysVersion)) out += Elem(L"工事実績システムバージョン番号", inf.工事実績システムバージョン番号);
    if (IndexHas(row, RegNo)) out += Elem(L"工事実績システム登録番号", ex.工事実績システム登録番号);
    out += Elem(L"工事分野", EscapeIndexText(ex.工事分野));
    out += Elem(L"工事業種", EscapeIndexText(ex.工事業種));
    AddPairedSection(out, src, L"工種・工法型式情報", L"工種-工法型式", L"工種", true, L"工法型式", true);
    AddPairedSection(out, src, L"住所情報タグ", L"住所情報", L"住所コード", false, L"住所", true);
    out += Elem(L"工期開始日", FormatIndexDate(inf.工期開始日));
    out += Elem(L"工期終了日", FormatIndexDate(inf.工期終了日));
    out += Elem(L"工事内容", EscapeIndexText(ex.工事内容));
    out += Line(L"</工事件名等>");
    return out;
}

std::wstring DesignProject(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    const ZEDIR_INF &inf = *src.pInf;
    const ZEDIR_INF_EX &ex = *src.pInfEx;
    std::wstring out = Line(L"<業務件名等>");
    // The design editions reuse the construction fields, so 工事番号 is written here as 案件番号 and below
    // as 設計書コード, and 工事名称 as 業務名称. With Agris set, the other three registration flags have no
    // effect.
    if (IndexHas(row, Agris)) {
        out += Elem(L"AGRIS登録番号", ex.AGRIS登録番号);
        out += Elem(L"案件番号", inf.工事番号);
    } else {
        if (IndexHas(row, DesignSys)) {
            out += Elem(L"業務実績システムバージョン番号", inf.工事実績システムバージョン番号);
            out += Elem(L"業務実績システム登録番号", ex.工事実績システム登録番号);
        }
        if (IndexHas(row, Tecris)) {
            AddIfSet(out, L"TECRISバージョン番号", inf.工事実績システムバージョン番号);
            out += Elem(L"TECRIS登録番号", ex.工事実績システム登録番号);
        }
        if (IndexHas(row, TecrisAgris)) out += Elem(L"TECRIS登録番号", ex.AGRIS登録番号);
        out += Elem(L"設計書コード", inf.工事番号);
    }
    out += Elem(L"業務名称", EscapeIndexText(inf.工事名称));
    AddPairedSection(out, src, L"住所情報タグ", L"住所情報", L"住所コード", false, L"住所", !IndexHas(row, OldDesign));
    if (IndexHas(row, OldDesign)) {
        std::vector<std::wstring> routes = IndexSections(src.pszZedirText, L"水系‐路線情報");
        AddEach(out, L"業務対象水系路線等コード", AllValues(routes, L"業務対象水系路線等コード"), false, false);
        AddEach(out, L"業務対象水系路線名", AllValues(routes, L"業務対象水系路線名"), true, false);
    }
    out += Elem(L"履行期間-着手", FormatIndexDate(inf.工期開始日));
    out += Elem(L"履行期間-完了", FormatIndexDate(inf.工期終了日));
    out += Line(L"</業務件名等>");
    return out;
}

// ---- location block ----

struct LocationKind {
    // Tags pair with LocationItems::values by index, so their order must match the initialisers in
    // Stations, Distances and Boundary.
    const wchar_t *tags[4];
};
constexpr LocationKind kStations = {{L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}};
constexpr LocationKind kDistances = {{L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}};
constexpr LocationKind kBoundary = {{L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"}};

// The four items of a location kind with their values.
struct LocationItems {
    const LocationKind *kind = nullptr;
    const wchar_t *values[4] = {};
};
LocationItems Stations(const ZEDIR_INF_EX &ex)
{
    return {&kStations, {ex.起点側測点_n, ex.起点側測点_m, ex.終点側測点_n, ex.終点側測点_m}};
}
LocationItems Distances(const ZEDIR_INF_EX &ex)
{
    return {&kDistances, {ex.起点側距離標_n, ex.起点側距離標_m, ex.終点側距離標_n, ex.終点側距離標_m}};
}
LocationItems Boundary(const ZEDIR_INF_EX &ex)
{
    return {&kBoundary, {ex.西側境界座標経度, ex.東側境界座標経度, ex.北側境界座標緯度, ex.南側境界座標緯度}};
}
// The kind that 測点距離標区分 names ("1", "2", "3"); none for any other value.
LocationItems ChosenLocation(const ZEDIR_INF_EX &ex)
{
    switch (ex.場所情報) {
    case L'1': return Stations(ex);
    case L'2': return Distances(ex);
    case L'3': return Boundary(ex);
    default: return {};
    }
}

// The set values of the chosen location kind, each as its element; false when none is set.
bool AddChosenLocation(std::wstring &out, const ZEDIR_INF_EX &ex)
{
    // Nothing is appended when the result is false, so BuildIndexLocationBlock can drop the whole
    // block for older editions.
    LocationItems items = ChosenLocation(ex);
    if (!items.kind) return false;
    bool any = false;
    for (int i = 0; i < 4; ++i)
        if (Set(items.values[i])) {
            out += Elem(items.kind->tags[i], items.values[i]);
            any = true;
        }
    return any;
}

bool LocationIsEmpty(const ZEDIR_INF &inf, const ZEDIR_INF_EX &ex)
{
    // All three location kinds are tested here, not just the chosen one. 場所情報 itself is not in the
    // list, so a choice without values leaves the location empty.
    const wchar_t *items[] = {ex.起点側測点_n, ex.起点側測点_m, ex.終点側測点_n, ex.終点側測点_m,
                              ex.起点側距離標_n, ex.起点側距離標_m, ex.終点側距離標_n, ex.終点側距離標_m,
                              ex.西側境界座標経度, ex.東側境界座標経度, ex.北側境界座標緯度, ex.南側境界座標緯度,
                              ex.測地系, ex.対象水系路線コード, inf.河川_路線名等, ex.現道_旧道区分,
                              ex.対象河川コード, ex.左右岸上下線コード};
    for (const wchar_t *s : items)
        if (Set(s)) return false;
    return true;
}

std::wstring FirstValue(const std::wstring &section, const wchar_t *tag)
{
    std::vector<std::wstring> v = IndexSectionValues(section.c_str(), tag, 1);
    return v.empty() ? std::wstring() : v[0];
}

// One 測点情報 / 距離標情報 per sub-section of the kind, with its first four values.
void AddRouteSubSections(std::wstring &out, const std::wstring &route, const wchar_t *kind, const wchar_t *wrapper,
                         const LocationKind &tags)
{
    // The kind is compared as text, "測点" or "距離標", and the tags are looked up with a leading p:
    // "p起点側測点-n" is read and "起点側測点-n" written. A matching sub-section without values still leaves
    // an empty wrapper pair.
    for (const std::wstring &sub : IndexSections(route.c_str(), L"測点距離標情報")) {
        if (FirstValue(sub, L"測点距離標区分") != kind) continue;
        out += Open(wrapper);
        for (const wchar_t *tag : tags.tags) AddIfSet(out, tag, FirstValue(sub, (std::wstring(L"p") + tag).c_str()));
        out += Close(wrapper);
    }
}

void AddBoundary(std::wstring &out, const IndexEditionRow *row, const ZEDIR_INF_EX &ex)
{
    const LocationItems b = Boundary(ex);
    const auto &values = b.values;
    bool any = false;
    for (const wchar_t *v : values) any = any || Set(v);
    // With EmptyBoundary all four elements are written, set or not. Without it only set ones
    // appear, and with none set the wrapper is omitted too.
    bool empties = IndexHas(row, EmptyBoundary);
    if (!any && !empties) return;
    out += Line(L"<境界座標情報>");
    for (int i = 0; i < 4; ++i)
        if (Set(values[i]) || empties) out += Elem(kBoundary.tags[i], values[i]);
    out += Line(L"</境界座標情報>");
}

std::wstring CurrentLocation(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    const ZEDIR_INF_EX &ex = *src.pInfEx;
    std::wstring out;
    // Editions without NoEmptyGeodetic write this pair even when it is empty, so for them the
    // result of this function is never empty.
    if (Set(ex.測地系) || !IndexHas(row, NoEmptyGeodetic)) out += Elem(L"測地系", ex.測地系);
    // Two spellings are in use: the section is searched with a typographic hyphen, while the tag
    // below is written with the ASCII one. Keep them apart when editing either.
    std::vector<std::wstring> routes = IndexSections(src.pszZedirText, L"水系‐路線情報");
    // Two passes put all route codes before all route names, so two routes give code, code, name,
    // name. The chosen kind follows without a wrapper, and the return skips the per-route blocks
    // and the boundary block.
    if (IndexHas(row, LocStations)) {
        for (const std::wstring &r : routes) AddIfSet(out, L"対象水系路線コード", FirstValue(r, L"対象水系路線コード"));
        for (const std::wstring &r : routes)
            AddIfSet(out, L"対象水系路線名", EscapeIndexText(FirstValue(r, L"対象水系路線名").c_str()));
        AddChosenLocation(out, ex);
        return out;
    }
    // Here the stations and distances are searched in the whole source text instead of route by
    // route, and grouped by tag. Route names and codes are not written, and the boundary values
    // stand without their wrapper.
    if (IndexHas(row, LocAnywhere)) {
        for (const LocationKind *kind : {&kStations, &kDistances})
            for (const wchar_t *tag : kind->tags)
                AddEach(out, tag, IndexSectionValues(src.pszZedirText, (std::wstring(L"p") + tag).c_str()), false,
                        false);
        const LocationItems b = Boundary(ex);
        for (int i = 0; i < 4; ++i) AddIfSet(out, kBoundary.tags[i], b.values[i]);
        return out;
    }
    // The remaining editions get one block per route, even for a route without values. 対象河川コード and
    // 左右岸上下線コード may repeat within a route, so all their values are written, while the route's
    // code, name and 現道-旧道区分 take the first.
    for (const std::wstring &r : routes) {
        out += Line(L"<水系-路線情報>");
        if (IndexHas(row, DesignSys)) AddIfSet(out, L"対象水系路線コード", FirstValue(r, L"対象水系路線コード"));
        AddIfSet(out, L"対象水系路線名", EscapeIndexText(FirstValue(r, L"対象水系路線名").c_str()));
        AddIfSet(out, L"現道-旧道区分", FirstValue(r, L"現道-旧道区分"));
        AddEach(out, L"対象河川コード", IndexSectionValues(r.c_str(), L"対象河川コード"), false, false);
        AddEach(out, L"左右岸上下線コード", IndexSectionValues(r.c_str(), L"左右岸上下線コード"), false, false);
        AddRouteSubSections(out, r, L"測点", L"測点情報", kStations);
        AddRouteSubSections(out, r, L"距離標", L"距離標情報", kDistances);
        out += Line(L"</水系-路線情報>");
    }
    AddBoundary(out, row, ex);
    return out;
}

}  // namespace

// ---- groups and options ----

bool IsDesignIndexEdition(int p)
{
    const IndexEditionRow *r = FindIndexEdition(p);
    return r && r->group == IndexGroup::Design;
}
bool IsConstructionIndexEdition(int p)
{
    const IndexEditionRow *r = FindIndexEdition(p);
    return r && r->group == IndexGroup::Construction;
}
bool IsExpresswayIndexEdition(int p)
{
    const IndexEditionRow *r = FindIndexEdition(p);
    return r && r->group == IndexGroup::Expressway;
}
bool IsOlderIndexEdition(int p) { return IndexHas(FindIndexEdition(p), Older); }
bool Is2016IndexEdition(int p) { return IndexHas(FindIndexEdition(p), Edition2016); }

IndexContentOptions ReadIndexContentOptions(int nPlanFlag)
{
    const IndexEditionRow *row = FindIndexEdition(nPlanFlag);
    IndexContentOptions o;
    o.nKoujiChange = ReadOutputInt(L"OPTION", L"KOUJICHANGE", 0);
    if (o.nKoujiChange == 1) o.strKoujiJh = ReadOutputText(L"OPTION", L"KOUJIJH", L"").substr(0, 255);
    if (IndexHas(row, ReadsFolder)) o.nFolder = ReadOutputInt(L"OPTION", L"folder", 0);
    if (IndexHas(row, ReadsOthrs)) {
        o.nOthrsData = ReadOutputInt(L"OPTION", L"othrsData", 1);
        // The texts are cut with substr, which also accepts a shorter or empty text. A setting of
        // "1111100" ends as "11111".
        o.strOthrsDataCreateFlag = ReadOutputText(L"OPTION", L"othrsDataCreateFlag", L"00000").substr(0, 5);
    }
    if (IndexHas(row, RegisteredFolders)) o.strCalsMdb = ReadOutputText(L"OPTION", L"calsmdb", L"").substr(0, 259);
    return o;
}

// ---- blocks ----

std::wstring BuildIndexBasicBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row) return {};
    std::wstring out = Line(L"<基礎情報>");
    out += Elem(L"メディア番号", L"1");
    out += Elem(L"メディア総枚数", L"1");
    AddStandard(out, row, src.options);
    AddFolders(out, row, src.options);
    out += Line(L"</基礎情報>");
    return out;
}

std::wstring BuildIndexProjectBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row || !src.pInf || !src.pInfEx) return {};
    // RequiredBlocks editions write the block even from empty fields, but missing structures give
    // nothing for any edition.
    if (!IndexHas(row, RequiredBlocks) && ProjectIsEmpty(*src.pInf, *src.pInfEx)) return {};
    return row->group == IndexGroup::Design ? DesignProject(src) : ConstructionProject(src);
}

std::wstring BuildIndexLocationBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row || !src.pInf || !src.pInfEx) return {};
    if (!IndexHas(row, RequiredBlocks) && LocationIsEmpty(*src.pInf, *src.pInfEx)) return {};
    std::wstring content;
    // Older editions write the chosen kind only, so the geodetic system and the routes are ignored
    // here even if they made LocationIsEmpty false.
    if (IndexHas(row, Older)) {
        if (!AddChosenLocation(content, *src.pInfEx)) return {};
    } else {
        content = CurrentLocation(src);
        if (content.empty()) return {};
    }
    return Line(L"<場所情報>") + content + Line(L"</場所情報>");
}

std::wstring BuildIndexFacilityBlocks(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row) return {};
    bool fallback = IndexHas(row, FacilityFallback);
    // The first section decides whether facility data exists. If it is empty, the fall-back
    // applies even when later sections hold values.
    std::vector<std::wstring> sections = IndexSections(src.pszZedirText, L"施設情報");
    std::wstring out;
    if (!sections.empty() && !sections[0].empty() && IndexHas(row, SingleFacility)) {
        // One name at most: several facilities become one name, separated by half-width
        // commas as the entry fields ask for them, so that none is dropped.
        std::wstring names;
        // Empty names are skipped, so "A", "", "B" becomes "A,B". The joined name is escaped once
        // below, after the commas are in.
        for (const std::wstring &v : AllValues(sections, L"施設名称"))
            if (!v.empty()) names += (names.empty() ? L"" : L",") + v;
        out += Line(L"<施設情報>");
        if (!names.empty()) out += Elem(L"施設名称", EscapeIndexText(names.c_str()));
        out += Line(L"</施設情報>");
    } else if (!sections.empty() && !sections[0].empty()) {
        out += Line(L"<施設情報>");
        AddEach(out, L"施設名称", AllValues(sections, L"施設名称"), true, fallback);
        if (!IndexHas(row, Edition2016)) AddEach(out, L"施設コード", AllValues(sections, L"施設コード"), false, fallback);
        out += Line(L"</施設情報>");
    } else if (fallback) {
        out += Line(L"<施設情報>") + Elem(L"施設名称", L"") + Elem(L"施設コード", L"") + Line(L"</施設情報>");
    }
    // The ledger folder gets a facility block of its own, independent of what was written above.
    // Only the option value 1 gives "1"; any other gives "0".
    if (IndexHas(row, Ledger))
        out += Line(L"<施設情報>") + Elem(L"台帳フォルダ", src.options.nFolder == 1 ? L"1" : L"0") +
               Line(L"</施設情報>");
    return out;
}

std::wstring BuildIndexOrdererBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row || !src.pInf) return {};
    const ZEDIR_INF &inf = *src.pInf;
    std::wstring out = Line(L"<発注者情報>");
    if (row->group == IndexGroup::Design) {
        out += Elem(L"発注者機関コード", inf.発注者コード);
        out += Elem(L"発注者機関事務所名", EscapeIndexText(inf.発注者_小分類));
    } else {
        out += Elem(L"発注者-大分類", EscapeIndexText(inf.発注者_大分類));
        out += Elem(L"発注者-中分類", EscapeIndexText(inf.発注者_中分類));
        if (IndexHas(row, SmallIfSet)) AddIfSet(out, L"発注者-小分類", EscapeIndexText(inf.発注者_小分類));
        else out += Elem(L"発注者-小分類", EscapeIndexText(inf.発注者_小分類));
        out += Elem(L"発注者コード", inf.発注者コード);
    }
    out += Line(L"</発注者情報>");
    return out;
}

std::wstring BuildIndexContractorBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row || !src.pInf) return {};
    const ZEDIR_INF &inf = *src.pInf;
    // Jutyu moves a non-design edition to the 受注者 tags and takes precedence over ContractorCode:
    // both elements are then written, even empty.
    if (row->group == IndexGroup::Design || IndexHas(row, Jutyu))
        return Line(L"<受注者情報>") + Elem(L"受注者名", EscapeIndexText(inf.請負者名)) +
               Elem(L"受注者コード", inf.請負者コード) + Line(L"</受注者情報>");
    std::wstring out = Line(L"<請負者情報>") + Elem(L"請負者名", EscapeIndexText(inf.請負者名));
    if (IndexHas(row, ContractorCode)) out += Elem(L"請負者コード", inf.請負者コード);
    else AddIfSet(out, L"請負者コード", inf.請負者コード);
    return out + Line(L"</請負者情報>");
}

std::wstring BuildIndexDesignWorkBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row || row->group != IndexGroup::Design || !src.pInfEx) return {};
    const ZEDIR_INF_EX &ex = *src.pInfEx;
    std::wstring out = Line(L"<業務情報>");
    // Four empty fields give a fixed set of empty pairs without searching the source text.
    // Otherwise the codes and keywords come from the text's sections; their fields in the
    // structure only help to choose the branch.
    if (!ex.主な業務の内容 && !Set(ex.業務分野コード) && !Set(ex.業務キーワード) && !Set(ex.工事内容)) {
        out += Elem(L"主な業務の内容", L"") + Elem(L"業務分野コード", L"") + Elem(L"業務キーワード", L"") +
               Elem(L"業務概要", L"");
    } else {
        out += Elem(L"主な業務の内容", Unit(ex.主な業務の内容));
        AddEach(out, L"業務分野コード", AllValues(IndexSections(src.pszZedirText, L"業務分野CODE"), L"業務分野コード"),
                false, true);
        AddEach(out, L"業務キーワード",
                AllValues(IndexSections(src.pszZedirText, L"業務分野KEYWORD"), L"業務分野キーワード名"), true, true);
        out += Elem(L"業務概要", EscapeIndexText(ex.工事内容));
    }
    return out + Line(L"</業務情報>");
}

std::wstring BuildIndexReserveBlock(const IndexContentSource &src)
{
    const IndexEditionRow *row = Row(src);
    if (!row) return {};
    std::vector<std::wstring> values = IndexSectionValues(src.pszZedirText, L"予備");
    bool first = !values.empty() && !values[0].empty();
    std::wstring out;
    // The metropolitan editions always carry a first 予備; it is the same element as the
    // first value below, so it is written once.
    if (IndexHas(row, ReserveFirst)) out += Elem(L"予備", first ? EscapeIndexText(values[0].c_str()) : L"");
    // An empty first value ends the block even if later values are set.
    if (!first) return out;
    // With ReserveFirst the first value was written above, so the loop starts at 1: "A", "B" gives
    // A once and then B. Later empty values are not skipped and give an empty pair.
    for (size_t i = IndexHas(row, ReserveFirst) ? 1 : 0; i < values.size(); ++i)
        out += Elem(L"予備", EscapeIndexText(values[i].c_str()));
    return out;
}

std::wstring BuildIndexContent(const IndexContentSource &src)
{
    // Blocks that do not apply come back empty, so they are joined without tests. The order of the
    // operands is the order of the elements in the index.
    return BuildIndexProjectBlock(src) + BuildIndexLocationBlock(src) + BuildIndexFacilityBlocks(src) +
           BuildIndexOrdererBlock(src) + BuildIndexContractorBlock(src) + BuildIndexDesignWorkBlock(src) +
           BuildIndexReserveBlock(src);
}

std::wstring BuildIndexMakerTag(int nPlanFlag, const wchar_t *pszMakerTag)
{
    const IndexEditionRow *row = FindIndexEdition(nPlanFlag);
    // Older editions have no maker tag. For the others a null tag still gives an empty pair, and
    // the text is written without escaping.
    if (!row || IndexHas(row, Older)) return {};
    return Elem(L"ソフトメーカ用TAG", pszMakerTag ? pszMakerTag : L"");
}

std::wstring BuildIndexBody(const IndexContentSource &src, const std::wstring &softwareBlock,
                            const wchar_t *pszMakerTag)
{
    if (!FindIndexEdition(src.nPlanFlag)) return {};
    std::wstring out = BuildIndexBasicBlock(src);
    // softwareBlock is inserted as it is, so it must already consist of complete elements with
    // their line ends; it is left out for editions that are not older.
    if (IsOlderIndexEdition(src.nPlanFlag))
        out += Line(L"<ソフトウェア情報>") + softwareBlock + Line(L"</ソフトウェア情報>");
    return out + BuildIndexContent(src) + BuildIndexMakerTag(src.nPlanFlag, pszMakerTag);
}

// ---- text helpers ----

std::wstring FormatIndexDate(const wchar_t *pszDate)
{
    std::wstring d;
    for (const wchar_t *p = pszDate; p && *p; ++p)
        if (*p != L'/' && *p != L'-') d += *p;
    // The separators may be missing or mixed, but month and day need two digits: "2016/04/01"
    // gives "2016-04-01", while "2016/4/1" leaves six characters and gives an empty text. Null
    // arrives here as an empty string.
    if (d.size() != 8) return {};
    for (wchar_t c : d)
        if (c < L'0' || c > L'9') return {};
    return d.substr(0, 4) + L"-" + d.substr(4, 2) + L"-" + d.substr(6, 2);
}

std::wstring EscapeIndexText(const wchar_t *pszText)
{
    if (!pszText || !*pszText) return {};
    // The longest predefined XML entities take six characters, so this holds the worst case plus
    // the terminator: 19 units for "A&B".
    size_t cap = wcslen(pszText) * 6 + 1;
    std::wstring buf(cap, L'\0');
    EncodeXmlText(pszText, buf.data(), cap);
    // Cuts the buffer at the terminator; without this the unused null characters would stay in the
    // string and end up in the index.
    buf.resize(wcslen(buf.c_str()));
    return buf;
}

// Classification groups of the photo database and, per delivery medium, their photos and
// reference drawings. Everything is read first and handed out only when the reading went
// through, and every array is sized by the rows actually read.
#include "construction/photodb/photoinf_file.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/photodb.h"
#include <string>
#include <algorithm>
#include <vector>

namespace {

// Each level column has its own bit, so a set of columns fits in one byte: 1 | 2 | 4 = 7 stands
// for the first three.
enum Level : uint8_t { L大分類 = 1, L写真区分 = 2, L工種 = 4, L種別 = 8, L細別 = 16 };

struct BUNRUI_LEVEL {
    int nLevel;
    uint8_t columns;
};

// Levels 1 to 4 each add one column to the level before. Level 5 groups by 工種 alone, so the same
// 工種 under two different 写真区分 is one group there and two groups at level 2.
constexpr BUNRUI_LEVEL kBunruiLevels[] = {
    {1, L大分類 | L写真区分},
    {2, L大分類 | L写真区分 | L工種},
    {3, L大分類 | L写真区分 | L工種 | L種別},
    {4, L大分類 | L写真区分 | L工種 | L種別 | L細別},
    {5, L工種},
};

// Gives null for a number outside 1 to 5; both exported functions then return 0 before they open
// the database.
const BUNRUI_LEVEL *FindBunruiLevel(int nLevel)
{
    for (const BUNRUI_LEVEL &l : kBunruiLevels)
        if (l.nLevel == nLevel) return &l;
    return nullptr;
}

struct COLUMN {
    uint8_t bit;
    const wchar_t *sql;   // as written in a query
    const wchar_t *name;  // as read from a row
};

// The order matters: an index here is also the index into GROUP::level and into the field array of
// SetGroupLevels, and it sets the column order of the queries. The first name holds a hyphen, so
// SQL needs it in brackets, while a row is asked for it without them.
constexpr COLUMN kColumns[] = {
    {L大分類, L"[写真-大分類]", L"写真-大分類"}, {L写真区分, L"写真区分", L"写真区分"}, {L工種, L"工種", L"工種"},
    {L種別, L"種別", L"種別"}, {L細別, L"細別", L"細別"},
};

// A text column: its value, and whether it was null.
struct CELL {
    std::wstring text;
    // A column outside the queried level is never read and keeps this default, with empty text.
    bool null = true;
};

// A column's text; a null value reads as empty text.
std::wstring ReadText(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name), s;
    // A null BSTR is a valid empty string, but building a std::wstring from a null pointer is not
    // allowed.
    if (v.vt == VT_BSTR) return v.bstrVal ? v.bstrVal : L"";
    // Numbers and other types are converted to text. A database null cannot be converted, so it
    // falls through to the empty text, as does any failed conversion.
    if (v.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&s, &v, 0, VT_BSTR)) && s.bstrVal) return s.bstrVal;
    return {};
}

struct GROUP {
    CELL level[std::size(kColumns)];
};

// Level 2 gives "[写真-大分類], 写真区分, 工種". The same string serves select, group by and order by, so no
// plain column is selected without being grouped.
std::wstring ColumnList(uint8_t columns)
{
    std::wstring s;
    for (const COLUMN &c : kColumns)
        if (columns & c.bit) s += (s.empty() ? L"" : L", ") + std::wstring(c.sql);
    return s;
}

// The name under which a group query gives whether a level is null: a null level and an
// empty one read alike as text, and only the engine tells them apart.
std::wstring NullFlagName(const COLUMN &c) { return std::wstring(L"null ") + c.name; }

// For a group query's select list: each level's null flag.
std::wstring NullFlagList(uint8_t columns)
{
    // Each item brings its own leading comma, because the list is appended directly to
    // ColumnList's text.
    std::wstring s;
    for (const COLUMN &c : kColumns)
        if (columns & c.bit) s += L", " + std::wstring(c.sql) + L" is null as \"" + NullFlagName(c) + L"\"";
    return s;
}

// The columns passed must be the ones the sql was built from, since each is read back by name
// together with its null flag. Database exceptions pass to the caller.
std::vector<GROUP> ReadGroups(JETDAO::CDaoDatabase &db, const std::wstring &sql, const JETDAO::CDaoParams &params,
                              uint8_t columns)
{
    std::vector<GROUP> groups;
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, sql.c_str(), JETDAO::dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        GROUP g;
        for (size_t i = 0; i < std::size(kColumns); ++i)
            if (columns & kColumns[i].bit) {
                JETDAO::CDaoVariant null = rs.GetFieldValue(NullFlagName(kColumns[i]).c_str());
                // The flag is tested against zero and not against one true value, so 1 and -1 both
                // mean null.
                g.level[i].null = null.vt == VT_I4 && null.lVal != 0;
                g.level[i].text = ReadText(rs, kColumns[i].name);
            }
        groups.push_back(g);
    }
    return groups;
}

// The field array must stay in the order of kColumns. Levels that were not queried are copied as
// empty text.
void SetGroupLevels(BUNRUI_INF &rec, const GROUP &g)
{
    wchar_t *fields[] = {rec.写真_大分類, rec.写真区分, rec.工種, rec.種別, rec.細別};
    for (size_t i = 0; i < std::size(kColumns); ++i) CopyInfText(g.level[i].text.c_str(), fields[i], 255);
}

// The memory has to arrive zeroed: record 0 of the group list is never filled, and a group without
// photos keeps the pPhotoList and nCount it was allocated with, which FreeMediumGroups later
// reads.
template <class T> T *AllocRecords(size_t n) { return static_cast<T *>(GlobalAllocChecked(n * sizeof(T))); }

struct DRAWING_ROW {
    std::wstring name, japaneseName;
};
struct PHOTO_ROW {
    std::wstring name, japaneseName;
    std::vector<DRAWING_ROW> drawings;
};
struct MEDIUM_GROUP {
    GROUP group;
    std::vector<PHOTO_ROW> photos;
};

// Releases the first n groups from the inside out: drawings, photos, then the list. It also works
// on a half-built list, as long as pointers not yet filled are null.
void FreeMediumGroups(BUNRUI_INF *list, size_t n)
{
    if (!list) return;
    for (size_t g = 0; g < n; ++g) {
        BUNRUI_PHOTO *photos = list[g].pPhotoList;
        for (int p = 0; photos && p < list[g].nCount; ++p)
            if (photos[p].pSankouzuList) GlobalFree(photos[p].pSankouzuList);
        if (photos) GlobalFree(photos);
    }
    GlobalFree(list);
}

// The arrays of a medium result; null when memory runs out (nothing is then kept).
BUNRUI_INF *BuildMediumList(const std::vector<MEDIUM_GROUP> &groups)
{
    // Must not be called without groups; KXGetBunruiInfo returns earlier in that case.
    BUNRUI_INF *list = AllocRecords<BUNRUI_INF>(groups.size());
    if (!list) return nullptr;
    for (size_t g = 0; g < groups.size(); ++g) {
        SetGroupLevels(list[g], groups[g].group);
        const auto &photos = groups[g].photos;
        if (photos.empty()) continue;
        BUNRUI_PHOTO *pl = AllocRecords<BUNRUI_PHOTO>(photos.size());
        if (!pl) {
            // Group g has no photo array yet, so only the g groups before it are released along
            // with the list.
            FreeMediumGroups(list, g);
            return nullptr;
        }
        // Pointer and count are set before any drawings are allocated, so that a failure further
        // down can find this photo array through the list.
        list[g].pPhotoList = pl;
        list[g].nCount = int32_t(photos.size());
        for (size_t p = 0; p < photos.size(); ++p) {
            CopyInfText(photos[p].name.c_str(), pl[p].写真ファイル名, std::size(pl[p].写真ファイル名));
            CopyInfText(photos[p].japaneseName.c_str(), pl[p].写真ファイル日本語名, std::size(pl[p].写真ファイル日本語名));
            const auto &drawings = photos[p].drawings;
            if (drawings.empty()) continue;
            BUNRUI_SANKOUZU *dl = AllocRecords<BUNRUI_SANKOUZU>(drawings.size());
            if (!dl) {
                // Here group g already owns its photo array and perhaps drawings of earlier
                // photos, hence g + 1.
                FreeMediumGroups(list, g + 1);
                return nullptr;
            }
            pl[p].pSankouzuList = dl;
            pl[p].nSankouzuCount = int32_t(drawings.size());
            for (size_t d = 0; d < drawings.size(); ++d) {
                CopyInfText(drawings[d].name.c_str(), dl[d].参考図ファイル名, std::size(dl[d].参考図ファイル名));
                CopyInfText(drawings[d].japaneseName.c_str(), dl[d].参考図ファイル日本語名,
                            std::size(dl[d].参考図ファイル日本語名));
            }
        }
    }
    return list;
}

std::wstring PhotoDatabasePath() { return TempFolder() + L"G_PHOTO.mdb"; }

} // namespace

// The return value counts the empty record 0: three groups give 4 and an empty table gives 1, so 0
// always means failure. On failure *ppList is left as it was.
CALDRIX_API int KXGetBunruiList(int nLevel, BUNRUI_INF **ppList)
{
    const BUNRUI_LEVEL *level = FindBunruiLevel(nLevel);
    if (!level || !ppList) return 0;
    std::vector<GROUP> groups;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDatabasePath().c_str(), FALSE, FALSE, L"");
        std::wstring cols = ColumnList(level->columns);
        groups = ReadGroups(db,
                            L"select " + cols + NullFlagList(level->columns) + L" from 撮影工種区分 group by " + cols +
                                L" order by " + cols,
                            {},
                            level->columns);
    } catch (JETDAO::CDaoException *e) {
        // The exception is caught by pointer and has to be released with Delete.
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
    // Record 0 stays empty; the groups follow from record 1.
    BUNRUI_INF *list = AllocRecords<BUNRUI_INF>(groups.size() + 1);
    if (!list) return 0;
    for (size_t n = 0; n < groups.size(); ++n) {
        SetGroupLevels(list[n + 1], groups[n]);
        // In this list nCount is the group's running number from 1, not a number of photos.
        list[n + 1].nCount = int32_t(n + 1);
    }
    *ppList = list;
    return int(groups.size() + 1);
}

// Runs one query for the groups, one per group for its photos and one per numbered photo for its
// drawings. Unlike KXGetBunruiList, the groups start at record 0 and nCount is the number of
// photos.
CALDRIX_API int KXGetBunruiInfo(int nLevel, int nMediaNo, BUNRUI_INF **ppList)
{
    const BUNRUI_LEVEL *level = FindBunruiLevel(nLevel);
    if (!level || !ppList) return 0;
    std::vector<MEDIUM_GROUP> groups;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDatabasePath().c_str(), FALSE, FALSE, L"");
        std::wstring cols = ColumnList(level->columns);
        // ReadGroups returns a finished vector that lives for the whole loop, so the group query
        // has been read to its end before the inner queries open.
        for (const GROUP &g : ReadGroups(db,
                                         L"select " + cols + NullFlagList(level->columns) +
                                             L" from 写真情報 where メディア番号 = ? group by " + cols +
                                             L" order by " + cols,
                                         {nMediaNo}, level->columns)) {
            MEDIUM_GROUP mg{g, {}};
            // A null level matches null only, a stored text (the empty one too) that text.
            std::wstring sql = L"select シリアル番号, 写真ファイル名, 写真ファイル日本語名 from 写真情報 where メディア番号 = ?";
            JETDAO::CDaoParams params{nMediaNo};
            // The parameters must follow the order of the question marks: medium number first,
            // then the levels that are not null. With a null 写真区分 at level 2 the text asks for
            // "写真区分 is null" and only three values are passed, because "= ?" never matches a null
            // in SQL.
            for (size_t i = 0; i < std::size(kColumns); ++i) {
                if (!(level->columns & kColumns[i].bit)) continue;
                sql += std::wstring(L" and ") + kColumns[i].sql + (g.level[i].null ? L" is null" : L" = ?");
                if (!g.level[i].null) params.push_back(g.level[i].text);
            }
            sql += L" order by シリアル番号";
            JETDAO::CDaoRecordset photos(&db);
            photos.Open(JETDAO::dbOpenDynaset, sql.c_str(), JETDAO::dbReadOnly, params);
            std::vector<std::pair<unsigned long long, PHOTO_ROW>> ordered;
            for (; !photos.IsEOF(); photos.MoveNext()) {
                PHOTO_ROW p{ReadText(photos, L"写真ファイル名"), ReadText(photos, L"写真ファイル日本語名"), {}};
                JETDAO::CDaoVariant serial = photos.GetFieldValue(L"シリアル番号"), serial32;
                // The serials are stored as text; their numbers give the delivery's order
                // ("10" after "9"), a serial that is no number comes last.
                unsigned long long key = ~0ull;
                // A photo whose serial is empty, not numeric or too large for 32 bits keeps the
                // highest key and gets no drawings, as their query runs only in this branch.
                if (!JETDAO::IsEmptyText(serial) && SUCCEEDED(VariantChangeType(&serial32, &serial, 0, VT_I4))) {
                    // Going through the 32-bit unsigned type keeps every number below the
                    // no-number key: "0000010" gives 10, and -1 gives 4294967295.
                    key = static_cast<unsigned long>(serial32.lVal);
                    // The drawings carry the photo's serial as the same text ("0000001"): the
                    // number 1 would never equal it in a text column.
                    const std::wstring serialText = ReadText(photos, L"シリアル番号");
                    JETDAO::CDaoRecordset drawings(&db);
                    drawings.Open(JETDAO::dbOpenDynaset,
                                  L"select 参考図ファイル名, 参考図ファイル日本語名 from 付加情報 where シリアル番号 = ?",
                                  JETDAO::dbReadOnly, {serialText.c_str()});
                    for (; !drawings.IsEOF(); drawings.MoveNext())
                        p.drawings.push_back({ReadText(drawings, L"参考図ファイル名"),
                                              ReadText(drawings, L"参考図ファイル日本語名")});
                }
                ordered.emplace_back(key, std::move(p));
            }
            // The sort has to be stable: serials with equal keys, such as "01" and "1" or several
            // that are no numbers, stay in the text order of the query.
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (auto &o : ordered) mg.photos.push_back(std::move(o.second));
            groups.push_back(std::move(mg));
        }
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
    // No group for the medium also returns 0, but with *ppList set to null; the error paths leave
    // *ppList untouched, so a caller must go by the return value.
    if (groups.empty()) {
        *ppList = nullptr;
        return 0;
    }
    BUNRUI_INF *list = BuildMediumList(groups);
    if (!list) return 0;
    *ppList = list;
    return int(groups.size());
}

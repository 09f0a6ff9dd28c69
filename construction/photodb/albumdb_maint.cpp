// Row maintenance of the old album database: an album's default classification into its
// settings file, renaming a photo or drawing, removing a photo or a drawing reference.
#include "construction/photodb/albumdb_columns.h"
#include "construction/records/history_file.h"
#include "shared/caldrix/photodb.h"

namespace {

// Search order for a rename: the photo's own name comes before the three drawing references, and
// the first column with a hit ends the search.
constexpr const wchar_t *kNameColumns[] = {L"写真ファイル名", L"参考図１", L"参考図２", L"参考図３"};

// The first row whose column equals `name` (ASCII case ignored) gets `newValue` (null: null).
bool ChangeFirstMatch(JETDAO::CDaoDatabase &db, const wchar_t *column, const wchar_t *name, const wchar_t *newValue)
{
    JETDAO::CDaoRecordset rs(&db);
    // A column name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass only the fixed column names, while the searched name is bound.
    std::wstring sql = std::wstring(L"select * from 写真情報 where ") + column + L" = ? collate nocase";
    rs.Open(JETDAO::dbOpenDynaset, sql.c_str(), JETDAO::dbConsistent, {name});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // The query only narrows the rows; this comparison decides, folding A-Z alone, so "P1.JPG"
        // matches "p1.jpg" but full-width letters must agree exactly.
        if (!EqualsIgnoringAsciiCase(AlbumDbText(rs, column), name)) continue;
        rs.Edit();
        if (newValue) rs.SetFieldValue(column, newValue);
        else rs.SetFieldValueNull(column);
        rs.Update();
        return true;
    }
    return false;
}

} // namespace

// Copies the album's five classification columns into section ALBUMXML under the keys 0 to 4, in
// column order. False when the album has no row, its first classification is empty or the database
// fails.
CALDRIX_API bool KMAlbumDefGet(const wchar_t *pszDatabase, int nAlbumNo, const wchar_t *pszIniPath)
{
    if (!pszDatabase || !pszIniPath) return false;
    static constexpr const wchar_t *kColumns[] = {L"写真‐大分類", L"写真区分", L"工種", L"種別", L"細別"};
    std::wstring values[5];
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszDatabase, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from アルバム情報 where アルバムＩＤ = ?", JETDAO::dbConsistent,
                {nAlbumNo});
        if (rs.IsEOF()) return false;
        // All five values are read before the first is written, so a database error leaves the
        // settings file as it was.
        for (int i = 0; i < 5; ++i) values[i] = AlbumDbText(rs, kColumns[i]);
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
    if (values[0].empty()) return false;
    for (int i = 0; i < 5; ++i)
        WriteUnicodeProfileString(L"ALBUMXML", std::to_wstring(i).c_str(), values[i].c_str(), pszIniPath);
    return true;
}

// Changes at most one field per call: a name held both as a photo and as another row's 参考図１ is
// renamed only as the photo. False means no match or a reported database error.
CALDRIX_API bool KMPhotNameChange(const wchar_t *pszDatabase, int /*nUnused*/, const wchar_t *pszOldName,
                                  const wchar_t *pszNewName)
{
    if (!pszDatabase || !pszOldName || !pszNewName) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszDatabase, FALSE, FALSE, L"");
        for (const wchar_t *column : kNameColumns)
            if (ChangeFirstMatch(db, column, pszOldName, pszNewName)) return true;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    return false;
}

// An empty name deletes every photo row. Otherwise a photo of that name loses its whole row, and
// only when there is none is a drawing reference of that name cleared, its row staying.
CALDRIX_API bool KMPhotDel(const wchar_t *pszDatabase, const wchar_t *pszName)
{
    if (!pszDatabase || !pszName) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszDatabase, FALSE, FALSE, L"");
        if (!*pszName) {
            JETDAO::CDaoRecordset rs(&db);
            rs.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報", JETDAO::dbConsistent);
            for (; !rs.IsEOF(); rs.MoveNext()) rs.Delete();
            return true;
        }
        bool found = false;
        int album = 0;
        {
            JETDAO::CDaoRecordset rs(&db);
            rs.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報 where 写真ファイル名 = ? collate nocase",
                    JETDAO::dbConsistent, {pszName});
            for (; !rs.IsEOF() && !found; rs.MoveNext()) {
                if (!EqualsIgnoringAsciiCase(AlbumDbText(rs, L"写真ファイル名"), pszName)) continue;
                JETDAO::CDaoVariant id = rs.GetFieldValue(L"アルバムID");
                album = id.vt == VT_I4 ? id.lVal : 0;
                found = true;
            }
        }
        if (found) {
            JETDAO::CDaoRecordset rs(&db);
            // Limited to the album of the first match: if that is album 3, a row of the same name
            // in album 5 stays.
            rs.Open(JETDAO::dbOpenDynaset,
                    L"select * from 写真情報 where アルバムID = ? and 写真ファイル名 = ? collate nocase",
                    JETDAO::dbConsistent, {album, pszName});
            if (!rs.IsEOF()) rs.Delete();
            return true;
        }
        // A null new value empties the first matching reference only; the same drawing named in
        // further rows or columns remains there.
        for (const wchar_t *column : kAlbumDbDrawingColumns)
            if (ChangeFirstMatch(db, column, pszName, nullptr)) return true;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    return false;
}

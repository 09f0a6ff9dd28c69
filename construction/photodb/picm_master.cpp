// The reference-drawing master "PICM.mdb": classifications, work types and registered
// drawing files, read and changed through the updatable join 参考図マスタ. Every call opens
// the database for itself; a database error is shown by the bridge and gives 0 or false.
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>
#include <string>

namespace {

std::wstring TextOf(const VARIANT &v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : L""; }

void CopyEntry(const std::wstring &value, wchar_t *entry)
{
    wcsncpy(entry, value.c_str(), PICM_ENTRY_UNITS - 1);
    entry[PICM_ENTRY_UNITS - 1] = 0;
}

// Runs `body` on the open database; failures are reported and give `failure`.
template <class T, class Body> T WithPicm(const wchar_t *pszPath, T failure, Body body)
{
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszPath, FALSE, FALSE, L"");
        T result = body(db);
        db.Close();
        return result;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return failure;
    }
}

long CountRows(JETDAO::CDaoDatabase &db, const wchar_t *sql, const JETDAO::CDaoParams &params)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
    if (rs.IsEOF()) return 0;
    rs.MoveLast();
    return rs.GetRecordCount();
}

// Fills at most `capacity` entries: the caller's array holds no more, whatever the master holds.
bool ListColumn(JETDAO::CDaoDatabase &db, const wchar_t *sql, const JETDAO::CDaoParams &params,
                wchar_t (*pList)[PICM_ENTRY_UNITS], int capacity)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
    int n = 0;
    for (; !rs.IsEOF() && n < capacity; rs.MoveNext()) CopyEntry(TextOf(rs.GetFieldValue(0)), pList[n++]);
    return n > 0;
}

constexpr wchar_t kDrawingRows[] =
    L"SELECT * FROM \"参考図マスタ\" WHERE \"大分類\" = ? AND \"工種\" = ? AND \"ファイル名\" = ?";

} // namespace

CALDRIX_API int KMDBunruiCount(const wchar_t *pszPath)
{
    return WithPicm(pszPath, 0, [&](JETDAO::CDaoDatabase &db) { return int(CountRows(db, L"SELECT * FROM \"大分類\"", {})); });
}

CALDRIX_API bool KMDBunruiListGet(const wchar_t *pszPath, wchar_t (*pList)[PICM_ENTRY_UNITS])
{
    return WithPicm(pszPath, false, [&](JETDAO::CDaoDatabase &db) {
        return ListColumn(db, L"SELECT \"大分類\" FROM \"大分類\" ORDER BY \"大分類\"", {}, pList, PICM_BUNRUI_ENTRIES);
    });
}

CALDRIX_API int KMDKousyuCount(const wchar_t *pszPath, const wchar_t *pszBunrui)
{
    return WithPicm(pszPath, 0, [&](JETDAO::CDaoDatabase &db) {
        return int(CountRows(db, L"SELECT \"工種\", COUNT(*) FROM \"参考図マスタ\" WHERE \"大分類\" = ? GROUP BY \"工種\"",
                             {pszBunrui}));
    });
}

CALDRIX_API bool KMDKousyuListGet(const wchar_t *pszPath, const wchar_t *pszBunrui, wchar_t (*pList)[PICM_ENTRY_UNITS])
{
    return WithPicm(pszPath, false, [&](JETDAO::CDaoDatabase &db) {
        return ListColumn(db, L"SELECT \"工種\", COUNT(*) FROM \"参考図マスタ\" WHERE \"大分類\" = ? GROUP BY \"工種\"",
                          {pszBunrui}, pList, PICM_KOUSYU_ENTRIES);
    });
}

CALDRIX_API int KMDraCount(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu, wchar_t *pszFirst,
                           int nFirstSize)
{
    return WithPicm(pszPath, 0, [&](JETDAO::CDaoDatabase &db) {
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM \"参考図マスタ\" WHERE \"大分類\" = ? AND \"工種\" = ?",
                JETDAO::dbReadOnly, {pszBunrui, pszKousyu});
        if (rs.IsEOF()) return 0;
        if (pszFirst && nFirstSize > 0) {
            std::wstring name = TextOf(rs.GetFieldValue(L"ファイル名"));
            wcsncpy(pszFirst, name.c_str(), size_t(nFirstSize - 1));
            pszFirst[nFirstSize - 1] = 0;
        }
        rs.MoveLast();
        return int(rs.GetRecordCount());
    });
}

CALDRIX_API bool KMDraListGet(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                              wchar_t (*pList)[PICM_ENTRY_UNITS])
{
    return WithPicm(pszPath, false, [&](JETDAO::CDaoDatabase &db) {
        return ListColumn(db,
                          L"SELECT \"ファイル名\" FROM \"参考図マスタ\" WHERE \"大分類\" = ? AND \"工種\" = ? ORDER BY \"ファイル名\"",
                          {pszBunrui, pszKousyu}, pList, PICM_DRAWING_ENTRIES);
    });
}

CALDRIX_API bool KMDraSet(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                          const wchar_t *pszFile)
{
    return WithPicm(pszPath, false, [&](JETDAO::CDaoDatabase &db) {
        if (CountRows(db, kDrawingRows, {pszBunrui, pszKousyu, pszFile}) > 0) {
            KZMessage(L"指定された大分類、工種、ファイル名は既に登録されているため登録できません。");
            return false;
        }
        JETDAO::CDaoRecordset find(&db);
        find.Open(JETDAO::dbOpenDynaset, L"SELECT \"ID\" FROM \"大分類\" WHERE \"大分類\" = ?", JETDAO::dbReadOnly,
                  {pszBunrui});
        JETDAO::CDaoRecordset add(&db);
        if (find.IsEOF()) {
            add.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM \"参考図マスタ\" WHERE 0 = 1", JETDAO::dbConsistent);
            add.AddNew();
            add.SetFieldValue(L"大分類", pszBunrui);
        } else {
            JETDAO::CDaoVariant id = find.GetFieldValue(L"ID");
            add.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM \"工種\" WHERE 0 = 1", JETDAO::dbConsistent);
            add.AddNew();
            add.SetFieldValue(L"大分類_ID", id);
        }
        add.SetFieldValue(L"工種", pszKousyu);
        add.SetFieldValue(L"ファイル名", pszFile);
        add.Update();
        return true;
    });
}

CALDRIX_API bool KMDraDel(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                          const wchar_t *pszFile)
{
    return WithPicm(pszPath, false, [&](JETDAO::CDaoDatabase &db) {
        {
            JETDAO::CDaoRecordset rs(&db);
            rs.Open(JETDAO::dbOpenDynaset, kDrawingRows, JETDAO::dbConsistent, {pszBunrui, pszKousyu, pszFile});
            if (rs.IsEOF()) {
                KZMessage(L"指定された大分類、工種、ファイル名は登録されていません。");
                return false;
            }
            rs.Delete();
        }
        // The classification goes with its last drawing.
        JETDAO::CDaoRecordset find(&db);
        find.Open(JETDAO::dbOpenDynaset, L"SELECT * FROM \"大分類\" WHERE \"大分類\" = ?", JETDAO::dbConsistent, {pszBunrui});
        if (find.IsEOF()) {
            KZMessage(L"指定された大分類は登録されていません。");
            return false;
        }
        JETDAO::CDaoVariant id = find.GetFieldValue(L"ID");
        if (CountRows(db, L"SELECT * FROM \"工種\" WHERE \"大分類_ID\" = ?", {JETDAO::CDaoParam(id)}) == 0) find.Delete();
        return true;
    });
}

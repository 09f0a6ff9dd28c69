// Date order of the expressway edition: after each album every photo so far is written again,
// numbered 1, 2, 3 ... by shooting date, ties in the order of their first-pass serials, so
// that serials, P-names, drawing names (given in the order the drawings are first written)
// and error rows all follow the date order. The old rows are dropped inside the album's
// transaction, so a failure leaves the database as the previous album left it.
#include "construction/photodb/pdb_internal.h"
#include "shared/caldrix/photodb.h"
#include <map>
#include <memory>
#include <vector>

namespace {

std::wstring TextOf(const VARIANT &v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : L""; }

struct TEMP_ROW {
    std::wstring serial, folder, name, infoPath, albumName;
};

// The first-pass rows of 写真情報Temp in date order.
std::vector<TEMP_ROW> ReadDateOrder(JETDAO::CDaoDatabase *pDb)
{
    JETDAO::CDaoRecordset rs(pDb);
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT \"シリアル番号\", \"albumpath\", \"photofilename\", \"xmlPath\", \"szAlbumName\" "
            L"FROM \"写真情報Temp\" ORDER BY \"撮影年月日\", \"シリアル番号\"",
            JETDAO::dbReadOnly);
    std::vector<TEMP_ROW> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({TextOf(rs.GetFieldValue(0)), TextOf(rs.GetFieldValue(1)), TextOf(rs.GetFieldValue(2)),
                        TextOf(rs.GetFieldValue(3)), TextOf(rs.GetFieldValue(4))});
    rs.Close();
    return rows;
}

// The earlier albums stand in date order already, this album's photos after them in frame
// order: when the date order keeps every earlier photo before this album's and this album's
// in their first-pass order, the rows are what writing them again would give.
bool AlreadyInDateOrder(JETDAO::CDaoDatabase *pDb, const std::vector<TEMP_ROW> &rows, const std::wstring &start)
{
    size_t earlier = 0;
    for (const TEMP_ROW &r : rows)
        if (r.serial <= start) ++earlier;
    // An earlier rebuild that could not read a photo again left fewer photos than serials.
    JETDAO::CDaoRecordset rs(pDb);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT COUNT(*) FROM \"写真ファイル情報\" WHERE \"シリアル番号\" <= ?",
            JETDAO::dbReadOnly, {start});
    JETDAO::CDaoVariant n = rs.GetFieldValue(0);
    rs.Close();
    if (n.vt != VT_I4 || size_t(n.lVal) != earlier) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((i < earlier) != (rows[i].serial <= start)) return false;
        if (i > earlier && rows[i].serial < rows[i - 1].serial) return false;
    }
    return true;
}

// The bookshelf label each photo folder's error rows carry: 写真情報Temp keeps no label, and a
// delivery may gather albums of several bookshelves, whose error rows keep their own.
std::map<std::wstring, std::wstring> LabelsByFolder(JETDAO::CDaoDatabase *pDb)
{
    JETDAO::CDaoRecordset rs(pDb);
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT \"ALBUMPATH\", IFNULL(\"BKSNO\", '') || IFNULL(\"BKSNAME\", '') FROM \"エラーリスト\" "
            L"ORDER BY rowid",
            JETDAO::dbReadOnly);
    std::map<std::wstring, std::wstring> labels;
    for (; !rs.IsEOF(); rs.MoveNext()) labels.emplace(TextOf(rs.GetFieldValue(0)), TextOf(rs.GetFieldValue(1)));
    rs.Close();
    return labels;
}

} // namespace

bool RebuildPhotoDatabaseByDate(JETDAO::CDaoDatabase *pDb, uint32_t nStart, const wchar_t *pszBksLabel)
{
    std::vector<TEMP_ROW> rows = ReadDateOrder(pDb);
    if (AlreadyInDateOrder(pDb, rows, SerialText(nStart))) return true;
    std::map<std::wstring, std::wstring> labels = LabelsByFolder(pDb);
    for (const PDB_PHOTO_TABLE &t : kPdbPhotoTables)
        pDb->Execute((L"DELETE FROM \"" + std::wstring(t.name) + L"\"").c_str(), JETDAO::dbFailOnError);
    auto inf = std::make_unique<PHOTO_INF>();
    uint32_t serial = 0;
    for (const TEMP_ROW &r : rows) {
        *inf = PHOTO_INF{};
        // A file that can no longer be read takes no serial, as in the first pass.
        if (!KXPhotoInfGet(r.infoPath.c_str(), inf.get())) continue;
        auto own = labels.find(r.folder);
        const wchar_t *label = own != labels.end() ? own->second.c_str() : pszBksLabel;
        if (!WritePhotoRecords(r.folder.c_str(), r.name.c_str(), r.infoPath.c_str(), pDb, inf.get(), ++serial, 8,
                               r.albumName.c_str(), true, label))
            return false;
    }
    return true;
}

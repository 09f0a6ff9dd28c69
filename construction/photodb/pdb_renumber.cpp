// Date order of the expressway edition: after each album the photos are numbered 1, 2, 3 ...
// by shooting date, ties in the order of their first-pass serials. Instead of deleting every
// photo and writing all of them again after each album (work that grew with the square of
// the albums, and lost every photo when it failed half-way), the rows keep their content and
// only the serials that change are rewritten, inside the album's transaction.
#include "construction/photodb/pdb_internal.h"
#include <cwchar>
#include <vector>

namespace {

// The tables whose rows carry a photo's serial.
constexpr const wchar_t *kSerialTables[] = {L"写真ファイル情報", L"付加情報", L"撮影工種区分", L"撮影情報",
                                            L"施工管理値",       L"その他",   L"代表写真"};

std::wstring TextOf(const VARIANT &v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : L""; }

} // namespace

void RenumberPhotosByDate(JETDAO::CDaoDatabase *pDb, uint32_t nStart)
{
    std::wstring start = SerialText(nStart);
    JETDAO::CDaoRecordset rs(pDb);
    // The earliest photo of this album: every photo dated before it keeps its place.
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT \"撮影年月日\" FROM \"写真情報Temp\" WHERE \"シリアル番号\" > ? "
            L"ORDER BY \"撮影年月日\", \"シリアル番号\" LIMIT 1",
            JETDAO::dbReadOnly, {start});
    if (rs.IsEOF()) return;
    std::wstring firstDate = TextOf(rs.GetFieldValue(0));
    rs.Close();
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT \"シリアル番号\" FROM \"写真情報Temp\" WHERE \"撮影年月日\" >= ? "
            L"ORDER BY \"撮影年月日\", \"シリアル番号\"",
            JETDAO::dbReadOnly, {firstDate});
    std::vector<std::wstring> moved; // first-pass serials, in the new order
    for (; !rs.IsEOF(); rs.MoveNext()) moved.push_back(TextOf(rs.GetFieldValue(0)));
    rs.Close();

    // Earlier albums already stand in date order: the earlier photos among `moved` hold the
    // last serials before nStart, in order; this album's photos hold their first-pass serials.
    uint32_t earlier = 0;
    for (const std::wstring &s : moved)
        if (s <= start) ++earlier;
    uint32_t base = nStart - earlier;
    std::vector<std::pair<std::wstring, std::wstring>> changes; // current serial -> new serial
    uint32_t j = 0, i = 0;
    for (const std::wstring &s : moved) {
        std::wstring current = s <= start ? SerialText(base + ++j) : s;
        std::wstring next = SerialText(base + ++i);
        if (current != next) changes.emplace_back(current, next);
    }
    if (changes.empty()) return;

    pDb->Execute(L"CREATE TEMP TABLE IF NOT EXISTS pdb_renumber (old_serial TEXT PRIMARY KEY, new_serial TEXT)");
    pDb->Execute(L"DELETE FROM temp.pdb_renumber");
    for (const auto &c : changes)
        pDb->Execute(L"INSERT INTO temp.pdb_renumber VALUES (?, ?)", JETDAO::dbFailOnError, {c.first, c.second});
    for (const wchar_t *table : kSerialTables) {
        std::wstring t = L"\"" + std::wstring(table) + L"\"";
        std::wstring sql = L"UPDATE " + t + L" SET \"シリアル番号\" = (SELECT new_serial FROM temp.pdb_renumber WHERE "
                                            L"old_serial = " + t + L".\"シリアル番号\")";
        // The delivery name holds the serial after its "P".
        if (wcscmp(table, L"写真ファイル情報") == 0)
            sql += L", \"写真ファイル名\" = 'P' || (SELECT new_serial FROM temp.pdb_renumber WHERE old_serial = " + t +
                   L".\"シリアル番号\") || substr(\"写真ファイル名\", 9)";
        sql += L" WHERE \"シリアル番号\" IN (SELECT old_serial FROM temp.pdb_renumber)";
        pDb->Execute(sql.c_str());
    }
    pDb->Execute(L"DELETE FROM temp.pdb_renumber");
}

// Reading and writing the link list of a link database through the database bridge.
#include "VC_MODULE/Nexilo/link_table.h"

using namespace JETDAO;

namespace nexilo {
namespace {

std::wstring Quoted(const std::wstring &name)
{
    std::wstring out = L"\"";
    for (wchar_t c : name) {
        if (c == L'"') out += L'"';
        out += c;
    }
    return out + L"\"";
}

std::vector<std::wstring> Column(CDaoDatabase &db, const wchar_t *sql, const CDaoParams &params = {})
{
    std::vector<std::wstring> out;
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, sql, dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDaoVariant v = rs.GetFieldValue(0);
        if (v.vt == VT_BSTR && v.bstrVal) out.emplace_back(v.bstrVal);
    }
    return out;
}

bool HasLinkTable(CDaoDatabase &db)
{
    return !Column(db, L"SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?", {kLinkTable}).empty();
}

} // namespace

void EnsureLinkTable(CDaoDatabase &db)
{
    db.Execute(L"CREATE TABLE IF NOT EXISTS \"__orv_links\" ("
               L"name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, source_path TEXT NOT NULL, source_table TEXT NOT NULL)");
}

std::vector<std::wstring> KnownTableNames(CDaoDatabase &db)
{
    std::vector<std::wstring> names = Column(db, L"SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')");
    if (HasLinkTable(db))
        for (std::wstring &n : Column(db, L"SELECT name FROM \"__orv_links\" ORDER BY rowid")) names.push_back(std::move(n));
    return names;
}

std::vector<std::wstring> LinkableTables(CDaoDatabase &source)
{
    // The engine's own tables are named "sqlite_..."; the link table is the bridge's.
    return Column(source,
                  L"SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                  L"AND name <> ? ORDER BY rowid",
                  {kLinkTable});
}

void AddLink(CDaoDatabase &db, const std::wstring &name, const std::wstring &sourcePath, const std::wstring &sourceTable)
{
    db.Execute(L"INSERT INTO \"__orv_links\" (name, source_path, source_table) VALUES (?, ?, ?)", dbFailOnError,
               {name, sourcePath, sourceTable});
}

void CheckLink(CDaoDatabase &db, const std::wstring &name)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, (L"SELECT * FROM " + Quoted(name) + L" WHERE 0").c_str(), dbReadOnly);
}

} // namespace nexilo

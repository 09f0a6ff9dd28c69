// Link databases: a file whose table "__orv_links" names tables of other database files. On
// opening, each source file is attached, so its tables answer to their names like the file's
// own; a link under another name becomes a temporary view.
#include "platform/Brisova/internal.h"
#include <cwctype>

namespace JETDAO::detail {
namespace {

struct Link {
    std::wstring name, sourcePath, sourceTable;
};

// A source path comes from the file: only a full path of an existing file, without "..", is
// followed. Anything else counts as a broken link.
bool IsUsableSource(const std::wstring &p)
{
    bool drive = p.size() > 2 && iswalpha(p[0]) && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/');
    bool unc = p.size() > 2 && p[0] == L'\\' && p[1] == L'\\';
    if (!drive && !unc) return false;
    for (size_t at = p.find(L".."); at != std::wstring::npos; at = p.find(L"..", at + 1)) {
        bool startsPart = at == 0 || p[at - 1] == L'\\' || p[at - 1] == L'/';
        bool endsPart = at + 2 == p.size() || p[at + 2] == L'\\' || p[at + 2] == L'/';
        if (startsPart && endsPart) return false;
    }
    DWORD attr = GetFileAttributesW(p.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool SamePath(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

constexpr wchar_t kLinkTableName[] = L"__orv_links";

bool HasLinkTable(sqlite3 *db)
{
    Stmt st;
    Prepare(db, L"SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?", {kLinkTableName}, st);
    int rc = sqlite3_step(st.p);
    Check(db, rc);
    return rc == SQLITE_ROW;
}

std::vector<Link> ReadLinks(sqlite3 *db)
{
    std::vector<Link> links;
    if (!HasLinkTable(db)) return links;
    Stmt st;
    Prepare(db, L"SELECT name, source_path, source_table FROM main.\"__orv_links\" ORDER BY rowid", {}, st);
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW)
        links.push_back({ReadColumn(st.p, 0).text, ReadColumn(st.p, 1).text, ReadColumn(st.p, 2).text});
    Check(db, rc);
    return links;
}

// A name the link database answers to itself: its own tables and views, its temporary views and
// its links. The other tables of an attached source are not its names.
bool NameTaken(sqlite3 *db, const std::wstring &name)
{
    {
        Stmt st;
        Prepare(db,
                L"SELECT 1 FROM pragma_table_list WHERE name = ? COLLATE NOCASE AND schema IN ('main', 'temp') "
                L"AND type IN ('table', 'view')",
                {name}, st);
        int rc = sqlite3_step(st.p);
        Check(db, rc);
        if (rc == SQLITE_ROW) return true;
    }
    for (const Link &link : ReadLinks(db))
        if (CompareStringOrdinal(link.name.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

// Attaches the link's source (once per file) and, under another name, makes the view; false
// when the source cannot be attached. Attached files take the main file's open mode, so a
// read-only link database reads its sources read-only, and a missing file is never created.
bool AttachLink(DatabaseState &state, const Link &link)
{
    sqlite3 *db = state.db;
    const std::wstring *schema = nullptr;
    for (const auto &a : state.attached)
        if (SamePath(a.first, link.sourcePath)) { schema = &a.second; break; }
    if (!schema) {
        if (!IsUsableSource(link.sourcePath)) return false;
        std::wstring name = L"lnk" + std::to_wstring(state.nextLink++);
        try {
            Run(db, L"ATTACH DATABASE ? AS " + QuoteName(name), {link.sourcePath});
        } catch (CDaoException *e) {
            e->Delete();
            return false;
        }
        state.attached.emplace_back(link.sourcePath, name);
        schema = &state.attached.back().second;
    }
    // Under its own name the table is reached already (the engine's case rule: ASCII only).
    if (sqlite3_stricmp(ToUtf8(link.name).c_str(), ToUtf8(link.sourceTable).c_str()) == 0) return true;
    try {
        Run(db, L"CREATE TEMP VIEW " + QuoteName(link.name) + L" AS SELECT * FROM " + QuoteName(*schema) + L"." +
                    QuoteName(link.sourceTable), {});
    } catch (CDaoException *e) {
        e->Delete();
    }
    return true;
}

} // namespace

void AttachLinks(DatabaseState &state)
{
    // A link whose source cannot be attached is a broken link: its table is just not there.
    for (const Link &link : ReadLinks(state.db)) AttachLink(state, link);
}

void CheckReachable(DatabaseState &state, const std::wstring &name)
{
    Stmt st;
    Prepare(state.db, L"SELECT * FROM " + QuoteName(name) + L" WHERE 0", {}, st);
    Check(state.db, sqlite3_step(st.p));
}

void AddLink(DatabaseState &state, const std::wstring &name, const std::wstring &sourcePath,
             const std::wstring &sourceTable)
{
    sqlite3 *db = state.db;
    if (state.readOnly) Throw(errReadOnly, name);
    if (NameTaken(db, name)) Throw(errAlreadyExists, name);
    if (!IsUsableSource(sourcePath)) Throw(errFileNotFound, sourcePath);
    Run(db, L"CREATE TABLE IF NOT EXISTS main.\"__orv_links\" (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
            L"source_path TEXT NOT NULL, source_table TEXT NOT NULL)",
        {});
    Run(db, L"INSERT INTO main.\"__orv_links\" (name, source_path, source_table) VALUES (?, ?, ?)",
        {name, sourcePath, sourceTable});
    try {
        if (!AttachLink(state, {name, sourcePath, sourceTable})) Throw(errFileNotFound, sourcePath);
        CheckReachable(state, name);
    } catch (CDaoException *) {
        Run(db, L"DELETE FROM main.\"__orv_links\" WHERE name = ?", {name});
        try {
            Run(db, L"DROP VIEW IF EXISTS temp." + QuoteName(name), {});
        } catch (CDaoException *e) {
            e->Delete();
        }
        throw;
    }
}

std::vector<CDaoTableDefInfo> TableDefList(DatabaseState &state)
{
    sqlite3 *db = state.db;
    std::vector<CDaoTableDefInfo> out;
    {
        Stmt st;
        Prepare(db, L"SELECT name FROM main.sqlite_schema WHERE type = 'table' ORDER BY rowid", {}, st);
        int rc;
        while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
            CDaoTableDefInfo info;
            info.m_strName = ReadColumn(st.p, 0).text;
            bool engine = info.m_strName.compare(0, 7, L"sqlite_") == 0;
            if (engine || info.m_strName == kLinkTableName) info.m_lAttributes = dbSystemObject;
            out.push_back(std::move(info));
        }
        Check(db, rc);
    }
    for (const Link &link : ReadLinks(db)) out.push_back({link.name, dbAttachedTable});
    return out;
}

} // namespace JETDAO::detail

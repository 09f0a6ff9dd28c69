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

} // namespace

void AttachLinks(DatabaseState &state)
{
    sqlite3 *db = state.db;
    {
        Stmt st;
        Prepare(db, L"SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = '__orv_links'", {}, st);
        int rc = sqlite3_step(st.p);
        Check(db, rc);
        if (rc != SQLITE_ROW) return;
    }
    std::vector<Link> links;
    {
        Stmt st;
        Prepare(db, L"SELECT name, source_path, source_table FROM main.\"__orv_links\" ORDER BY rowid", {}, st);
        int rc;
        while ((rc = sqlite3_step(st.p)) == SQLITE_ROW)
            links.push_back({ReadColumn(st.p, 0).text, ReadColumn(st.p, 1).text, ReadColumn(st.p, 2).text});
        Check(db, rc);
    }
    // Each distinct source once; attached files take the main file's open mode, so a read-only
    // link database reads its sources read-only, and a missing file is never created.
    std::vector<std::pair<std::wstring, std::wstring>> attached; // source path, schema
    int next = 1;
    for (const Link &link : links) {
        const std::wstring *schema = nullptr;
        for (const auto &a : attached)
            if (SamePath(a.first, link.sourcePath)) { schema = &a.second; break; }
        if (!schema) {
            bool seenBefore = false;
            for (const Link &l : links) {
                if (&l == &link) break;
                if (SamePath(l.sourcePath, link.sourcePath)) { seenBefore = true; break; }
            }
            if (seenBefore || !IsUsableSource(link.sourcePath)) continue; // a broken link: its table is just not there
            std::wstring name = L"lnk" + std::to_wstring(next++);
            try {
                Run(db, L"ATTACH DATABASE ? AS " + QuoteName(name), {link.sourcePath});
            } catch (CDaoException *e) {
                e->Delete();
                continue;
            }
            attached.emplace_back(link.sourcePath, name);
            schema = &attached.back().second;
        }
        // Under its own name the table is reached already (the engine's case rule: ASCII only).
        if (sqlite3_stricmp(ToUtf8(link.name).c_str(), ToUtf8(link.sourceTable).c_str()) == 0) continue;
        try {
            Run(db, L"CREATE TEMP VIEW " + QuoteName(link.name) + L" AS SELECT * FROM " + QuoteName(*schema) + L"." +
                        QuoteName(link.sourceTable), {});
        } catch (CDaoException *e) {
            e->Delete();
        }
    }
}

} // namespace JETDAO::detail

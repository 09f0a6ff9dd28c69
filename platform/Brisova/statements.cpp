// Preparing and running single statements, and what the schema says about tables and views.
#include "platform/Brisova/internal.h"

namespace JETDAO::detail {

// out.p is set before the later checks, so after a throw out may still hold a statement that its
// owner has to release.
void Prepare(sqlite3 *db, const std::wstring &sql, const CDaoParams &params, Stmt &out)
{
    const void *tail = nullptr;
    int rc = sqlite3_prepare16_v2(db, sql.c_str(), int(sql.size() * sizeof(wchar_t)), &out.p, &tail);
    if (rc != SQLITE_OK) ThrowEngine(db, rc);
    // Text with nothing but spaces or comments compiles without an error, but to no statement.
    if (!out.p) Throw(errBadArgument, L"empty statement");
    // A second statement behind the first is refused: one call runs one statement.
    const wchar_t *rest = static_cast<const wchar_t *>(tail);
    const wchar_t *end = sql.c_str() + sql.size();
    if (rest && rest < end) {
        sqlite3_stmt *next = nullptr;
        // Compiling the rest tells a harmless tail from a statement: a closing space or comment
        // gives none and passes. A rest that does not compile is refused as well.
        rc = sqlite3_prepare16_v2(db, rest, int((end - rest) * sizeof(wchar_t)), &next, nullptr);
        bool more = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more) Throw(errBadArgument, L"more than one statement");
    }
    int wanted = sqlite3_bind_parameter_count(out.p);
    if (wanted != int(params.size()))
        Throw(errParameterCount, std::to_wstring(wanted) + L" / " + std::to_wstring(params.size()));
    // SQLite numbers its parameters from 1, the vector from 0.
    for (size_t k = 0; k < params.size(); ++k) Bind(db, out.p, int(k + 1), params[k]);
}

long Run(sqlite3 *db, const std::wstring &sql, const CDaoParams &params)
{
    Stmt st;
    Prepare(db, sql, params, st);
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) ThrowEngine(db, rc);
    // Only meaningful after INSERT, UPDATE or DELETE; after other statements SQLite still reports
    // the earlier figure.
    return sqlite3_changes(db);
}

// Statements are found by their exact text, so one more space makes another entry. Values must
// therefore go in as parameters, or each call would compile and keep a statement of its own.
long RunCached(DatabaseState &state, const std::wstring &sql, const CDaoParams &params)
{
    constexpr size_t kMaxCached = 64;
    sqlite3 *db = state.db;
    sqlite3_stmt *st = nullptr;
    for (auto &c : state.cached)
        if (c.first == sql) { st = c.second; break; }
    if (!st) {
        Stmt fresh;
        Prepare(db, sql, params, fresh);
        // At 64 entries the whole list is freed at once. The new statement is not in it yet and so
        // survives.
        if (state.cached.size() >= kMaxCached) FreeCachedStatements(state);
        state.cached.emplace_back(sql, fresh.p);
        st = fresh.p;
        // The list owns the statement from here on, so fresh gives it up.
        fresh.p = nullptr;
    } else {
        if (sqlite3_bind_parameter_count(st) != int(params.size()))
            Throw(errParameterCount, std::to_wstring(sqlite3_bind_parameter_count(st)) + L" / " +
                                         std::to_wstring(params.size()));
        // SQLite refuses to bind to a statement that is still running; the reset after the
        // previous run makes this possible.
        for (size_t k = 0; k < params.size(); ++k) Bind(db, st, int(k + 1), params[k]);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // Reset at once, so that the kept statement holds no lock and no values.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Raised only after the reset, which a throw at an earlier point would skip; rc still holds
    // the result of the step.
    if (rc != SQLITE_DONE) ThrowEngine(db, rc);
    return sqlite3_changes(db);
}

void FreeCachedStatements(DatabaseState &state)
{
    // The list holds plain pointers, so clearing it alone would leak the statements and keep the
    // database from closing.
    for (auto &c : state.cached) sqlite3_finalize(c.second);
    state.cached.clear();
}

// A quote inside the name is doubled: a"b becomes "a""b".
std::wstring QuoteName(const std::wstring &name)
{
    std::wstring out = L"\"";
    for (wchar_t c : name) {
        if (c == L'"') out += L'"';
        out += c;
    }
    return out + L"\"";
}

std::vector<ColumnInfo> TableColumns(sqlite3 *db, const std::wstring &table)
{
    std::vector<ColumnInfo> cols;
    Stmt st;
    Prepare(db, L"SELECT name, type FROM pragma_table_info(?)", {table}, st);
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = ReadColumn(st.p, 0).text;
        c.declType = ReadColumn(st.p, 1).text;
        c.folded = FoldName(c.name);
        cols.push_back(std::move(c));
    }
    Check(db, rc);
    return cols;
}

ObjectInfo FindObject(sqlite3 *db, const std::wstring &name)
{
    Stmt st;
    // Temporary objects sort as -1, ahead of main at 0 and the attached databases after it, which
    // is the order in which SQLite itself resolves a bare name. If nothing is found, type and
    // schema stay empty.
    Prepare(db,
            L"SELECT t.type, t.schema FROM pragma_table_list t JOIN pragma_database_list d ON d.name = t.schema "
            L"WHERE t.name = ? COLLATE NOCASE AND t.type IN ('table', 'view') "
            L"ORDER BY CASE t.schema WHEN 'temp' THEN -1 ELSE d.seq END LIMIT 1",
            {name}, st);
    int rc = sqlite3_step(st.p);
    Check(db, rc);
    ObjectInfo info;
    if (rc == SQLITE_ROW) {
        info.type = ReadColumn(st.p, 0).text;
        info.schema = ReadColumn(st.p, 1).text;
    }
    return info;
}

} // namespace JETDAO::detail

// What the bridge's source files share; never included by callers.
#pragma once
#include "platform/Brisova/brisova.h"
#include <sqlite3.h>
#include <string>
#include <vector>

namespace JETDAO {

struct DatabaseState {
    sqlite3 *db = nullptr;
    bool readOnly = false;
    int depth = 0;             // open transaction levels
    std::vector<CDaoRecordset *> recordsets;
    std::vector<CDaoTableDef *> tabledefs;
    std::vector<std::pair<std::wstring, std::wstring>> attached; // link source path, its schema
    int nextLink = 1;
    // Prepared statements kept for reuse by their SQL text (the recordsets' inserts), so that
    // adding many rows does not parse the same statement for each; finalized on Close.
    std::vector<std::pair<std::wstring, sqlite3_stmt *>> cached;
};

namespace detail {

[[noreturn]] void Throw(int code, const std::wstring &detail = {});
[[noreturn]] void ThrowEngine(sqlite3 *db, int rc);
// Throws unless rc is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
void Check(sqlite3 *db, int rc);

// Case- and width-folded form of a column or table name.
std::wstring FoldName(const std::wstring &name);

// Owns one prepared statement.
struct Stmt {
    sqlite3_stmt *p = nullptr;
    Stmt() = default;
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    ~Stmt() { sqlite3_finalize(p); }
};
// Prepares exactly one statement (a second one after it is refused) and binds the values.
void Prepare(sqlite3 *db, const std::wstring &sql, const CDaoParams &params, Stmt &out);
// Prepares, binds and steps to the end; returns the rows changed.
long Run(sqlite3 *db, const std::wstring &sql, const CDaoParams &params);
// As Run, with the statement kept in the database's cache.
long RunCached(DatabaseState &state, const std::wstring &sql, const CDaoParams &params);
void FreeCachedStatements(DatabaseState &state);

void Bind(sqlite3 *db, sqlite3_stmt *st, int index, const CDaoParam &v);
CDaoParam ReadColumn(sqlite3_stmt *st, int col);
CDaoVariant ToVariant(const CDaoParam &v);
// The value as the column of that declared type stores it: numbers from decimal text, dates
// as "%Y/%m/%d %H:%M:%S" text. Throws errTypeConversion for text that is neither.
CDaoParam ConvertForColumn(CDaoParam v, const std::wstring &declType);

std::wstring QuoteName(const std::wstring &name);

// The one table or view a SELECT reads, when it reads only one.
struct SelectSource {
    bool single = false;
    std::wstring name;        // unquoted
    std::wstring qualifier;   // alias, or the name as written, for "<qualifier>.rowid"
    size_t afterSelect = 0;   // offset just behind the SELECT keyword
};
SelectSource FindSelectSource(const std::wstring &sql);

// Columns of a table or view: name and declared type.
struct ColumnInfo {
    std::wstring name;
    std::wstring folded;
    std::wstring declType;
};
std::vector<ColumnInfo> TableColumns(sqlite3 *db, const std::wstring &table);
// The table or view an unqualified name reaches: temp first, then main, then the linked
// (attached) databases in order. Empty type when there is none.
struct ObjectInfo {
    std::wstring type;   // "table" or "view"
    std::wstring schema; // "main", "temp" or a link's schema
};
ObjectInfo FindObject(sqlite3 *db, const std::wstring &name);
inline std::wstring ObjectType(sqlite3 *db, const std::wstring &name) { return FindObject(db, name).type; }

std::string ToUtf8(const std::wstring &s);
// Opens a database file with the engine's open flags; throws with the path in the text.
std::unique_ptr<DatabaseState> OpenFile(const std::wstring &path, int flags);
// Makes the tables linked by the file's link table reachable by their names.
void AttachLinks(DatabaseState &state);
// Adds one link to the file's link table (made when missing) and makes it reachable at once;
// a name the file answers to already, or a source table that cannot be reached, throws and
// leaves the link table as it was.
void AddLink(DatabaseState &state, const std::wstring &name, const std::wstring &sourcePath,
             const std::wstring &sourceTable);
// Throws unless the name reaches a table or view.
void CheckReachable(DatabaseState &state, const std::wstring &name);
// The file's own tables in creation order (the engine's and the link table marked as system
// objects), then its links in the order they were added.
std::vector<CDaoTableDefInfo> TableDefList(DatabaseState &state);

} // namespace detail
} // namespace JETDAO

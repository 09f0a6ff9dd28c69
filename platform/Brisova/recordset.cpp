// Recordsets: the whole result is read at Open, so counts are exact and several recordsets can
// be open at once; writes go to the one table (by rowid) or view (by the row's values) read.
#include "platform/Brisova/internal.h"

namespace JETDAO {

// The vectors rows, deleted and, for a table, rowids share one index, and pos is such an index.
// names and folded follow the result's columns, while targetCols follows the target's own, so a
// position in one list means nothing in the other without MapColumns. Rows are never taken out:
// Delete only sets a flag, which keeps each index valid.
struct RecordsetState {
    DatabaseState *db = nullptr;
    std::vector<std::wstring> names, folded;
    std::vector<std::vector<CDaoParam>> rows;
    std::vector<long long> rowids;        // a table's rows only
    std::vector<bool> deleted;
    // Runs from 0 to rows.size(), where the last value means past the end: with three rows, 3 is
    // EOF.
    size_t pos = 0;
    bool beforeFirst = false;             // MovePrev went past the first row
    long live = 0;                        // rows not deleted
    bool updatable = false;
    bool isView = false;
    std::wstring target;                  // the table or view written to
    std::vector<detail::ColumnInfo> targetCols;
    enum Mode { None, Adding, Editing } mode = None;
    std::vector<std::pair<size_t, CDaoParam>> pending; // target column, value
    // The columns of the last row added and its INSERT text: the next row with the same
    // columns in the same order takes the text as it is.
    std::vector<size_t> insertCols;
    std::wstring insertSql;
};

namespace {

// Only an alias in the widened SELECT. Load takes that column by its position and leaves it out of
// names.
constexpr const wchar_t *kRowidColumn = L"brisova_rowid_";

// A const unique_ptr still gives a mutable state, so the const and the changing methods can share
// this check.
RecordsetState &Live(const std::unique_ptr<RecordsetState> &s)
{
    if (!s) detail::Throw(errNotOpen);
    return *s;
}

// Goes forward only. When no live row is left it stops at rows.size(), which is EOF.
void SkipDeleted(RecordsetState &s)
{
    while (s.pos < s.rows.size() && s.deleted[s.pos]) ++s.pos;
}

// Gives the index of a row that may be read or written, or throws. beforeFirst is tested first
// because MovePrev leaves pos at 0, which would otherwise pass for the first row.
size_t Current(const RecordsetState &s)
{
    if (s.beforeFirst) detail::Throw(errNoCurrentRecord);
    if (s.pos >= s.rows.size()) detail::Throw(errNoCurrentRecord);
    if (s.deleted[s.pos]) detail::Throw(errRecordDeleted);
    return s.pos;
}

void RequireUpdatable(const RecordsetState &s)
{
    if (!s.updatable) detail::Throw(errReadOnly);
}

// Result column -> target column, or npos where the result column is not one of the target's.
std::vector<size_t> MapColumns(const RecordsetState &s)
{
    // Columns are matched by folded name. With target columns a, b and result columns b, x the map
    // is {1, npos}: b is the target's second column, x is not there at all.
    std::vector<size_t> map(s.names.size(), std::wstring::npos);
    for (size_t i = 0; i < s.names.size(); ++i)
        for (size_t j = 0; j < s.targetCols.size(); ++j)
            if (s.folded[i] == s.targetCols[j].folded) { map[i] = j; break; }
    return map;
}

// "c1 IS ? AND c2 IS ?" over the row's values: how a view's row is found again.
std::wstring ViewRowCondition(const RecordsetState &s, size_t row, CDaoParams &params)
{
    std::vector<size_t> map = MapColumns(s);
    std::wstring where;
    for (size_t i = 0; i < map.size(); ++i) {
        // A result column that the view lacks cannot be named in the condition. For the others IS
        // is used instead of =, because NULL = NULL is not true and a row holding a NULL would
        // never be found.
        if (map[i] == std::wstring::npos) continue;
        if (!where.empty()) where += L" AND ";
        where += detail::QuoteName(s.targetCols[map[i]].name) + L" IS ?";
        // Added behind whatever the caller has already put in params. Update relies on this: its
        // SET values come first, as their marks do in the text.
        params.push_back(s.rows[row][i]);
    }
    // No usable column means no condition, and the statement would then reach all rows of the
    // view.
    if (where.empty()) detail::Throw(errReadOnly);
    return where;
}

// Takes the column names, then copies all rows. With hasRowid, statement column 0 goes to rowids
// and the rest move down by one, so statement column 1 becomes index 0 in the row.
void Load(RecordsetState &s, detail::Stmt &st, bool hasRowid)
{
    sqlite3 *db = s.db->db;
    int cols = sqlite3_column_count(st.p);
    int first = hasRowid ? 1 : 0;
    for (int c = first; c < cols; ++c) {
        const wchar_t *n = static_cast<const wchar_t *>(sqlite3_column_name16(st.p, c));
        // SQLite returns null when it cannot allocate the name. An empty name keeps names as long
        // as each row.
        s.names.emplace_back(n ? n : L"");
        s.folded.push_back(detail::FoldName(s.names.back()));
    }
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
        std::vector<CDaoParam> row;
        row.reserve(size_t(cols - first));
        for (int c = first; c < cols; ++c) row.push_back(detail::ReadColumn(st.p, c));
        s.rows.push_back(std::move(row));
        if (hasRowid) s.rowids.push_back(sqlite3_column_int64(st.p, 0));
    }
    // The loop ends on an error as well as at the end of the rows, so a partly read result must
    // not pass as a complete one.
    if (rc != SQLITE_DONE) detail::ThrowEngine(db, rc);
    s.deleted.assign(s.rows.size(), false);
    s.live = long(s.rows.size());
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase *db) : m_pDatabase(db) {}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

void CDaoRecordset::Open(int nOpenType, const wchar_t *sql, int nOptions)
{
    Open(nOpenType, sql, nOptions, {});
}

// The new state is built in a local and handed to m_state only after Load has succeeded. Since the
// old result is closed first, a throw leaves the recordset closed, not half filled.
void CDaoRecordset::Open(int nOpenType, const wchar_t *sql, int nOptions, const CDaoParams &params)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->m_state) detail::Throw(errNotOpen);
    if (nOpenType != dbOpenDynaset && nOpenType != dbOpenSnapshot) detail::Throw(errBadArgument, L"open type");
    if (!sql) detail::Throw(errBadArgument);
    auto s = std::make_unique<RecordsetState>();
    s->db = m_pDatabase->m_state.get();
    sqlite3 *db = s->db->db;
    std::wstring text = sql;
    // All three conditions must hold. Otherwise the text is run unchanged and AddNew, Edit and
    // Delete throw errReadOnly.
    bool writable = !(nOptions & dbReadOnly) && nOpenType == dbOpenDynaset && !s->db->readOnly;

    detail::Stmt st;
    bool hasRowid = false;
    if (writable) {
        detail::SelectSource src = detail::FindSelectSource(text);
        std::wstring type = src.single ? detail::ObjectType(db, src.name) : std::wstring();
        // For example, SELECT a FROM t AS x becomes SELECT x.rowid AS brisova_rowid_, a FROM t AS
        // x. The added text has no parameter marks, so params still fit.
        if (type == L"table") {
            // The rowid rides along as a hidden first column, so rows are written back by it.
            std::wstring withRowid = text.substr(0, src.afterSelect) + L" " + src.qualifier + L".rowid AS " +
                                     kRowidColumn + L"," + text.substr(src.afterSelect);
            try {
                detail::Prepare(db, withRowid, params, st);
                hasRowid = true;
            } catch (CDaoException *e) { // a table without rowid: read it as it is, read-only
                e->Delete();
                // Prepare can throw after it has set st.p, for example on a wrong parameter count,
                // so the statement is released here. The null then sends the plain text through
                // Prepare below, where an error in the caller's own SQL is raised again.
                sqlite3_finalize(st.p);
                st.p = nullptr;
            }
        }
        // A table whose rowid could not be read stays out of this, as Update and Delete would have
        // no key for its rows.
        if (type == L"view" || hasRowid) {
            s->updatable = true;
            s->isView = type == L"view";
            s->target = src.name;
            s->targetCols = detail::TableColumns(db, src.name);
        }
    }
    if (!st.p) detail::Prepare(db, text, params, st);
    Load(*s, st, hasRowid);
    m_state = std::move(s);
    // Registered last, so that a failed Open leaves no entry behind.
    m_state->db->recordsets.push_back(this);
}

// Does nothing on a closed recordset. The list is reached through the state, so the entry goes
// before the state is freed; the database state must still exist at that point.
void CDaoRecordset::Close()
{
    if (!m_state) return;
    auto &list = m_state->db->recordsets;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_state.reset();
}

BOOL CDaoRecordset::IsOpen() const
{
    return m_state != nullptr;
}

// An empty result is EOF and BOF at once: pos 0 is not below size 0, and live is 0.
BOOL CDaoRecordset::IsEOF() const
{
    const RecordsetState &s = Live(m_state);
    return !s.beforeFirst && s.pos >= s.rows.size();
}

BOOL CDaoRecordset::IsBOF() const
{
    const RecordsetState &s = Live(m_state);
    // With all rows deleted this is true wherever pos stands.
    return s.beforeFirst || s.live == 0;
}

void CDaoRecordset::MoveNext()
{
    RecordsetState &s = Live(m_state);
    // One step past the last row is allowed and gives EOF; the next one throws.
    if (!s.beforeFirst && s.pos >= s.rows.size()) detail::Throw(errNoCurrentRecord);
    s.mode = RecordsetState::None; // moving drops an unfinished AddNew or Edit
    s.pending.clear();
    // From before the first row the step lands on row 0, not on row 1.
    if (s.beforeFirst) s.beforeFirst = false, s.pos = 0;
    else ++s.pos;
    SkipDeleted(s);
}

void CDaoRecordset::MovePrev()
{
    RecordsetState &s = Live(m_state);
    if (s.beforeFirst) detail::Throw(errNoCurrentRecord);
    s.mode = RecordsetState::None;
    s.pending.clear();
    // The loop lowers k before it looks. From EOF with three rows it tries row 2 first; from row 1
    // it tries row 0.
    size_t k = s.pos < s.rows.size() ? s.pos : s.rows.size();
    while (k-- > 0)
        if (!s.deleted[k]) { s.pos = k; return; }
    // No live row lies before this one. The flag marks the place, and pos 0 is where a later
    // MoveNext starts.
    s.pos = 0;
    s.beforeFirst = true;
}

// Counts live rows, since the single steps pass over deleted ones. It stops at either end without
// an error: Move(5) from the first of three rows ends at EOF after three steps, and Move(-5) ends
// before the first row.
void CDaoRecordset::Move(long nRows)
{
    RecordsetState &s = Live(m_state);
    // A move by zero only checks that there is a current row; an unfinished edit is kept.
    if (nRows == 0) { Current(s); return; }
    for (; nRows > 0 && !IsEOF(); --nRows) MoveNext();
    for (; nRows < 0 && !s.beforeFirst; ++nRows) MovePrev();
}

// Does not throw on an empty result, but leaves the position at EOF.
void CDaoRecordset::MoveFirst()
{
    RecordsetState &s = Live(m_state);
    s.mode = RecordsetState::None;
    s.pending.clear();
    s.pos = 0;
    s.beforeFirst = false;
    SkipDeleted(s);
}

void CDaoRecordset::MoveLast()
{
    RecordsetState &s = Live(m_state);
    s.mode = RecordsetState::None;
    s.pending.clear();
    // This value stands if the loop finds no live row, which leaves the recordset at EOF.
    s.pos = s.rows.size();
    s.beforeFirst = false;
    for (size_t k = s.rows.size(); k-- > 0;)
        if (!s.deleted[k]) { s.pos = k; break; }
}

// Rows written through AddNew are not counted, because Update does not put them into rows; Delete
// lowers the figure.
long CDaoRecordset::GetRecordCount() const
{
    return Live(m_state).live;
}

// The name is looked up before the row, so an unknown name gives errItemNotFound even at EOF.
// Where two result columns share a name, the first one is taken.
CDaoVariant CDaoRecordset::GetFieldValue(const wchar_t *name) const
{
    const RecordsetState &s = Live(m_state);
    std::wstring folded = detail::FoldName(name ? name : L"");
    for (size_t i = 0; i < s.folded.size(); ++i)
        if (s.folded[i] == folded) return detail::ToVariant(s.rows[Current(s)][i]);
    detail::Throw(errItemNotFound, name ? name : L"");
}

CDaoVariant CDaoRecordset::GetFieldValue(int index) const
{
    const RecordsetState &s = Live(m_state);
    if (index < 0 || size_t(index) >= s.names.size()) detail::Throw(errItemNotFound, std::to_wstring(index));
    return detail::ToVariant(s.rows[Current(s)][size_t(index)]);
}

// Needs no current row and leaves pos alone, so it also works on an empty recordset. Values set
// earlier and not written are dropped.
void CDaoRecordset::AddNew()
{
    RecordsetState &s = Live(m_state);
    RequireUpdatable(s);
    s.mode = RecordsetState::Adding;
    s.pending.clear();
}

void CDaoRecordset::Edit()
{
    RecordsetState &s = Live(m_state);
    RequireUpdatable(s);
    // Called for its checks only: there must be a live row to edit.
    Current(s);
    s.mode = RecordsetState::Editing;
    s.pending.clear();
}

namespace {

void SetPending(const std::unique_ptr<RecordsetState> &state, const wchar_t *name, CDaoParam value)
{
    RecordsetState &s = Live(state);
    if (s.mode == RecordsetState::None) detail::Throw(errNotInEditMode);
    std::wstring folded = detail::FoldName(name ? name : L"");
    size_t col = std::wstring::npos;
    // The search runs over the target's columns, not the result's, so a column can be set though
    // the SELECT does not return it.
    for (size_t j = 0; j < s.targetCols.size(); ++j)
        if (s.targetCols[j].folded == folded) { col = j; break; }
    if (col == std::wstring::npos) detail::Throw(errItemNotFound, name ? name : L"");
    // Converted before pending is touched, so a value that is refused leaves the earlier ones as
    // they were.
    CDaoParam v = detail::ConvertForColumn(std::move(value), s.targetCols[col].declType);
    // A column set twice keeps its place and takes the new value. Thus no column is named twice in
    // the SQL that Update builds.
    for (auto &p : s.pending)
        if (p.first == col) { p.second = std::move(v); return; }
    s.pending.emplace_back(col, std::move(v));
}

} // namespace

void CDaoRecordset::SetFieldValue(const wchar_t *name, const wchar_t *text)
{
    // The text goes in as it is, without a VARIANT made and read back for it.
    SetPending(m_state, name, text ? CDaoParam(text) : CDaoParam());
}

void CDaoRecordset::SetFieldValue(const wchar_t *name, const VARIANT &value)
{
    SetPending(m_state, name, CDaoParam(value));
}

void CDaoRecordset::SetFieldValueNull(const wchar_t *name)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_NULL;
    SetFieldValue(name, v);
}

// Mode and pending are cleared only at the end, so after a throw the edit is still open and the
// caller can set other values and call again, or cancel. An Edit with nothing set runs no SQL.
void CDaoRecordset::Update()
{
    RecordsetState &s = Live(m_state);
    if (s.mode == RecordsetState::None) detail::Throw(errNotInEditMode);
    sqlite3 *db = s.db->db;
    CDaoParams params;
    if (s.mode == RecordsetState::Adding) {
        // The text must be tested too: for a first row with no values both lists are empty and
        // would count as equal. Order matters as values are bound by position, so a, b followed by
        // b, a builds a new text.
        bool same = s.insertCols.size() == s.pending.size() && !s.insertSql.empty();
        for (size_t k = 0; same && k < s.pending.size(); ++k) same = s.insertCols[k] == s.pending[k].first;
        if (!same) {
            std::wstring target = detail::QuoteName(s.target), sql;
            if (s.pending.empty()) {
                // SQLite takes no empty column list, so a row with no values set needs this form.
                sql = L"INSERT INTO " + target + L" DEFAULT VALUES";
            } else {
                std::wstring cols, marks;
                for (auto &p : s.pending) {
                    if (!cols.empty()) { cols += L", "; marks += L", "; }
                    cols += detail::QuoteName(s.targetCols[p.first].name);
                    marks += L"?";
                }
                sql = L"INSERT INTO " + target + L" (" + cols + L") VALUES (" + marks + L")";
            }
            s.insertCols.clear();
            for (auto &p : s.pending) s.insertCols.push_back(p.first);
            s.insertSql = std::move(sql);
        }
        params.reserve(s.pending.size());
        for (auto &p : s.pending) params.push_back(p.second);
        // The new row goes to the database only; rows, live and pos stay as they are.
        detail::RunCached(*s.db, s.insertSql, params);
    } else if (!s.pending.empty()) {
        std::wstring target = detail::QuoteName(s.target);
        size_t row = Current(s);
        std::wstring set;
        for (auto &p : s.pending) {
            if (!set.empty()) set += L", ";
            set += detail::QuoteName(s.targetCols[p.first].name) + L" = ?";
            params.push_back(p.second);
        }
        std::vector<size_t> map = MapColumns(s);
        if (s.isView) {
            // The condition is made from the values as they were read, so rows may be changed only
            // after the statement has run.
            std::wstring where = ViewRowCondition(s, row, params);
            detail::Run(db, L"UPDATE " + target + L" SET " + set + L" WHERE " + where, params);
            for (auto &p : s.pending)
                for (size_t i = 0; i < map.size(); ++i)
                    if (map[i] == p.first) s.rows[row][i] = p.second;
        } else {
            // Read the stored values back, as the column's type made them.
            std::wstring back = L"rowid";
            // The rowid comes first and the mapped columns follow in result order. The loop that
            // reads them back counts on this order.
            for (size_t i = 0; i < map.size(); ++i)
                if (map[i] != std::wstring::npos) back += L", " + detail::QuoteName(s.targetCols[map[i]].name);
            params.push_back(s.rowids[row]);
            detail::Stmt st;
            detail::Prepare(db, L"UPDATE " + target + L" SET " + set + L" WHERE rowid = ? RETURNING " + back, params, st);
            int rc = sqlite3_step(st.p);
            // Finished without a row: nothing has this rowid any more.
            if (rc == SQLITE_DONE) detail::Throw(errRowChanged);
            if (rc != SQLITE_ROW) detail::ThrowEngine(db, rc);
            // Setting an INTEGER PRIMARY KEY column changes the rowid, and later writes need the
            // new one.
            s.rowids[row] = sqlite3_column_int64(st.p, 0);
            int c = 1;
            // c moves on only for mapped columns. With map {1, npos, 0}, returned column 1 goes to
            // result column 0 and returned column 2 to result column 2; the middle one keeps its
            // old value.
            for (size_t i = 0; i < map.size(); ++i)
                if (map[i] != std::wstring::npos) s.rows[row][i] = detail::ReadColumn(st.p, c++);
            // Stepping on to SQLITE_DONE completes the statement, so that an error at its end is
            // not missed.
            while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) detail::ThrowEngine(db, rc);
        }
    }
    s.mode = RecordsetState::None;
    s.pending.clear();
}

void CDaoRecordset::CancelUpdate()
{
    RecordsetState &s = Live(m_state);
    if (s.mode == RecordsetState::None) detail::Throw(errNotInEditMode);
    s.mode = RecordsetState::None;
    s.pending.clear();
}

void CDaoRecordset::Delete()
{
    RecordsetState &s = Live(m_state);
    RequireUpdatable(s);
    size_t row = Current(s);
    sqlite3 *db = s.db->db;
    std::wstring target = detail::QuoteName(s.target);
    if (s.isView) {
        CDaoParams params;
        std::wstring where = ViewRowCondition(s, row, params);
        detail::Run(db, L"DELETE FROM " + target + L" WHERE " + where, params);
    } else if (detail::Run(db, L"DELETE FROM " + target + L" WHERE rowid = ?", {s.rowids[row]}) == 0) {
        // Thrown before the row is marked, so rows and count stay unchanged.
        detail::Throw(errRowChanged);
    }
    s.mode = RecordsetState::None;
    s.pending.clear();
    // Marked only once the statement has succeeded. pos stays on the row, so reading it throws
    // errRecordDeleted until the caller moves.
    s.deleted[row] = true;
    --s.live;
}

} // namespace JETDAO

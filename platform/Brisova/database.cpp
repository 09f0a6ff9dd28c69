// The database object and its workspace: opening files, running statements, nested transactions.
#include "platform/Brisova/internal.h"

namespace JETDAO {
namespace {

// Another object on the same file may hold it for a moment; wait rather than fail.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

std::string detail::ToUtf8(const std::wstring &s)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.c_str(), int(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::unique_ptr<DatabaseState> detail::OpenFile(const std::wstring &path, int flags)
{
    auto state = std::make_unique<DatabaseState>();
    state->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    int rc = sqlite3_open_v2(detail::ToUtf8(path).c_str(), &state->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        try {
            detail::ThrowEngine(state->db, rc);
        } catch (CDaoException *e) {
            e->m_strText += L"\n" + path;
            sqlite3_close_v2(state->db);
            throw;
        }
    }
    sqlite3_busy_timeout(state->db, kBusyTimeoutMs);
    try {
        // Reading the schema proves the file is a database at all.
        detail::Run(state->db, L"SELECT count(*) FROM sqlite_schema", {});
    } catch (CDaoException *e) {
        e->m_strText += L"\n" + path;
        sqlite3_close_v2(state->db);
        throw;
    }
    return state;
}

namespace {

DatabaseState &Live(const std::unique_ptr<DatabaseState> &state)
{
    if (!state) detail::Throw(errNotOpen);
    return *state;
}

} // namespace

CDaoDatabase::CDaoDatabase() : m_pWorkspace(&m_workspace) {}

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::Open(const wchar_t *path, BOOL bExclusive, BOOL bReadOnly, const wchar_t *connect)
{
    if (m_state) detail::Throw(errBadArgument, L"already open");
    if (!path || !*path) detail::Throw(errBadArgument);
    if (connect && *connect) detail::Throw(errBadArgument, L"connect text");
    DWORD attr = GetFileAttributesW(path);
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY))
        detail::Throw(errFileNotFound, path);
    auto state = detail::OpenFile(path, bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    try {
        if (bExclusive) detail::Run(state->db, L"PRAGMA locking_mode = EXCLUSIVE", {});
        detail::AttachLinks(*state);
    } catch (CDaoException *) {
        sqlite3_close_v2(state->db);
        throw;
    }
    m_state = std::move(state);
    m_workspace.m_db = m_state.get();
}

void CDaoDatabase::Create(const wchar_t *path)
{
    if (m_state) detail::Throw(errBadArgument, L"already open");
    if (!path || !*path) detail::Throw(errBadArgument);
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) detail::Throw(errAlreadyExists, path);
    m_state = detail::OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    m_workspace.m_db = m_state.get();
}

void CDaoDatabase::Close()
{
    if (!m_state) return;
    for (CDaoRecordset *rs : std::vector<CDaoRecordset *>(m_state->recordsets)) rs->Close();
    for (CDaoTableDef *td : std::vector<CDaoTableDef *>(m_state->tabledefs)) td->Close();
    // Closing the connection rolls back whatever transaction is still open.
    detail::FreeCachedStatements(*m_state);
    sqlite3_close_v2(m_state->db);
    m_state.reset();
    m_workspace.m_db = nullptr;
}

BOOL CDaoDatabase::IsOpen() const
{
    return m_state != nullptr;
}

void CDaoDatabase::Execute(const wchar_t *sql, int nOptions)
{
    Execute(sql, nOptions, {});
}

void CDaoDatabase::Execute(const wchar_t *sql, int, const CDaoParams &params)
{
    DatabaseState &s = Live(m_state);
    if (!sql) detail::Throw(errBadArgument);
    detail::Run(s.db, sql, params);
}

void CDaoDatabase::DeleteTableDef(const wchar_t *name)
{
    DatabaseState &s = Live(m_state);
    // Only the file's own tables: a linked table is never dropped in the file it comes from.
    detail::ObjectInfo obj = name ? detail::FindObject(s.db, name) : detail::ObjectInfo();
    if (obj.type != L"table" || obj.schema != L"main") detail::Throw(errItemNotFound, name ? name : L"");
    detail::Run(s.db, L"DROP TABLE " + detail::QuoteName(name), {});
}

short CDaoDatabase::GetTableDefCount()
{
    return short(detail::TableDefList(Live(m_state)).size());
}

void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo &info)
{
    std::vector<CDaoTableDefInfo> list = detail::TableDefList(Live(m_state));
    if (index < 0 || size_t(index) >= list.size()) detail::Throw(errItemNotFound, std::to_wstring(index));
    info = list[size_t(index)];
}

// The outermost level is a real transaction that takes the write lock at once, so that two
// writers on one file wait for each other instead of failing half-way; inner levels are savepoints.
void CDaoWorkspace::BeginTrans()
{
    if (!m_db) detail::Throw(errNotOpen);
    if (m_db->depth == 0)
        detail::Run(m_db->db, m_db->readOnly ? L"BEGIN" : L"BEGIN IMMEDIATE", {});
    else
        detail::RunCached(*m_db, L"SAVEPOINT brisova_" + std::to_wstring(m_db->depth), {});
    ++m_db->depth;
}

void CDaoWorkspace::CommitTrans()
{
    if (!m_db) detail::Throw(errNotOpen);
    if (m_db->depth == 0) detail::Throw(errNoTransaction);
    if (sqlite3_get_autocommit(m_db->db)) {
        // The engine already gave the transaction up (after an I/O error, say): nothing was kept.
        --m_db->depth;
        detail::Throw(errTransactionLost);
    }
    if (m_db->depth == 1)
        detail::Run(m_db->db, L"COMMIT", {});
    else
        detail::RunCached(*m_db, L"RELEASE brisova_" + std::to_wstring(m_db->depth - 1), {});
    --m_db->depth;
}

void CDaoWorkspace::Rollback()
{
    if (!m_db) detail::Throw(errNotOpen);
    if (m_db->depth == 0) detail::Throw(errNoTransaction);
    if (sqlite3_get_autocommit(m_db->db)) { // already rolled back by the engine
        --m_db->depth;
        return;
    }
    if (m_db->depth == 1) {
        detail::Run(m_db->db, L"ROLLBACK", {});
    } else {
        std::wstring name = L"brisova_" + std::to_wstring(m_db->depth - 1);
        detail::Run(m_db->db, L"ROLLBACK TO " + name, {});
        detail::Run(m_db->db, L"RELEASE " + name, {});
    }
    --m_db->depth;
}

} // namespace JETDAO

// Compaction: a fresh copy of a database file without its free pages.
#include "platform/Brisova/internal.h"

namespace JETDAO {

void CDaoWorkspace::CompactDatabase(const wchar_t *src, const wchar_t *dst, const wchar_t *, int)
{
    if (!src || !*src || !dst || !*dst) detail::Throw(errBadArgument);
    DWORD attr = GetFileAttributesW(src);
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) detail::Throw(errFileNotFound, src);
    if (GetFileAttributesW(dst) != INVALID_FILE_ATTRIBUTES) detail::Throw(errAlreadyExists, dst);
    std::unique_ptr<DatabaseState> state = detail::OpenFile(src, SQLITE_OPEN_READONLY);
    try {
        detail::Run(state->db, L"VACUUM INTO ?", {std::wstring(dst)});
    } catch (CDaoException *) {
        sqlite3_close_v2(state->db);
        DeleteFileW(dst); // a half-written copy is no copy
        throw;
    }
    sqlite3_close_v2(state->db);
}

} // namespace JETDAO

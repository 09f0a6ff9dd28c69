/*
 * Gives tests a temporary database path that is cleaned up after use, and helpers that turn errors
 * and query results into plain values to compare. Scalar and Count read through a read-only
 * recordset on the caller's database, and Scalar passes the first value on to Text.
 */
#include "platform/Brisova/tests/brisova_test_util.h"

namespace brisova_test {

// Only picks a path and creates no file. The process id keeps test runs side by side apart, the
// counter the objects within one run; a file left by an earlier process with the same id is
// deleted.
TempDb::TempDb()
{
    static int counter = 0;
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    path = std::wstring(dir) + L"brisova_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter) + L".mdb";
    DeleteFileW(path.c_str());
}

TempDb::~TempDb()
{
    // The database should be closed by now, since Windows does not delete a file that SQLite holds
    // open.
    DeleteFileW(path.c_str());
    DeleteFileW((path + L"-journal").c_str());
}

// Returns 0 when nothing was thrown. Exceptions of other types pass through to the test.
int ErrorCodeOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (JETDAO::CDaoException *e) {
        int code = e->GetErrorCode();
        e->Delete();
        return code;
    }
    return 0;
}

std::wstring Text(const VARIANT &v)
{
    // The length is taken from the BSTR itself, so text with a null character inside is not cut
    // short.
    if (v.vt == VT_BSTR) return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_NULL) return L"<null>";
    return L"<vt " + std::to_wstring(v.vt) + L">";
}

std::wstring Scalar(JETDAO::CDaoDatabase &db, const wchar_t *sql, const JETDAO::CDaoParams &params)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
    if (rs.IsEOF()) return L"<none>";
    return Text(rs.GetFieldValue(0));
}

long Count(JETDAO::CDaoDatabase &db, const wchar_t *table)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, (std::wstring(L"select * from ") + table).c_str(), JETDAO::dbReadOnly);
    return rs.GetRecordCount();
}

} // namespace brisova_test

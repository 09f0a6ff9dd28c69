// Shared pieces of the bridge's tests: temporary database files and small readers.
#pragma once
#include "platform/Brisova/brisova.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace brisova_test {

// A database file path under the temporary folder, removed when the object goes.
struct TempDb {
    std::wstring path;
    TempDb();
    ~TempDb();
};

// The error code of the CDaoException the call throws, 0 when it throws none.
int ErrorCodeOf(const std::function<void()> &f);
std::wstring Text(const VARIANT &v);
// The first column of the first row of a query, as text.
std::wstring Scalar(JETDAO::CDaoDatabase &db, const wchar_t *sql, const JETDAO::CDaoParams &params = {});
long Count(JETDAO::CDaoDatabase &db, const wchar_t *table);

} // namespace brisova_test

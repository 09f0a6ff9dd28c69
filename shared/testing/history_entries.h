// Entries of the construction-information entry history added by the tests.
#pragma once
#include "shared/caldrix/records_util.h"
#include "shared/testing/wide_fields.h"
#include <initializer_list>

namespace testing_util {

// Appends one entry, its fields in order, to a section of the history; false when it could
// not be stored.
inline bool AppendHistoryEntry(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    ZEDIR_HISTORY_ENTRY e{};
    int f = 0;
    for (const wchar_t *v : fields) PutField(e.szField[f++], v);
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    return KMSetKojiInfo(section, count + 1, &e, &count);
}

} // namespace testing_util

// Fixed-size wide-character record fields filled in test fixtures.
#pragma once
#include <cstddef>
#include <cwchar>

namespace testing_util {

// Copies a text into a record field, cut to fit and always terminated.
template <size_t N>
void PutField(wchar_t (&field)[N], const wchar_t *text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

} // namespace testing_util

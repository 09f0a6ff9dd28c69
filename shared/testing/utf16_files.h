// UTF-16 files read back as text by the tests.
#pragma once
#include "shared/testing/scratch.h"
#include <string>
#include <vector>

namespace testing_util {

// The UTF-16 text of a file after its FF FE; "<no mark>" without one (a missing file too).
inline std::wstring ReadUtf16Text(const std::wstring &path)
{
    std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xFE) return L"<no mark>";
    std::wstring text;
    for (size_t i = 2; i + 1 < b.size(); i += 2) text += wchar_t(b[i] | (b[i + 1] << 8));
    return text;
}

} // namespace testing_util

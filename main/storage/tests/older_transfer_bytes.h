// Writing the bytes of the older album transfer files in a test: little-endian words and the
// 8-bit texts of the system code page at their offsets.
#pragma once
#include <windows.h>
#include <cstring>
#include <string>

#include "shared/le_bytes.h"

namespace oldabmtest {

inline void Put32(std::string &b, size_t at, uint32_t v) { le::PutU32(reinterpret_cast<uint8_t *>(&b[at]), v); }

inline std::string Ansi(const wchar_t *w)
{
    char buf[512] = {};
    WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

inline void PutText(std::string &b, size_t at, const wchar_t *w)
{
    const std::string a = Ansi(w);
    memcpy(&b[at], a.data(), a.size());
}

} // namespace oldabmtest

// Scratch folders and raw-byte helpers for the album profile tests.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include <cstdint>
#include "shared/testing/scratch.h"

namespace abmtest {

using testing_util::ScratchDir;
inline std::vector<uint8_t> ReadAll(const std::wstring &path) { return testing_util::ReadBytes(path); }
inline bool WriteAll(const std::wstring &path, const std::vector<uint8_t> &bytes) { return testing_util::WriteBytes(path, bytes); }

// Whether the file system under Wine takes Japanese names: it needs the host's Japanese
// UTF-8 locale, which not every machine has.
inline bool JapaneseNamesWork()
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring probe = std::wstring(tmp) + L"名前の試験" + std::to_wstring(GetCurrentProcessId());
    bool ok = CreateDirectoryW(probe.c_str(), nullptr) != 0;
    RemoveDirectoryW(probe.c_str());
    return ok;
}

inline bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline void PutAscii(std::vector<uint8_t> &b, size_t off, const char *s)
{
    for (size_t i = 0; s[i]; ++i) b[off + i] = uint8_t(s[i]);
}
inline void PutBytes(std::vector<uint8_t> &b, size_t off, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t c : bytes) b[off++] = c;
}
inline void Put32(std::vector<uint8_t> &b, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[off + i] = uint8_t(v >> (8 * i));
}
inline void Put16(std::vector<uint8_t> &b, size_t off, uint16_t v)
{
    b[off] = uint8_t(v);
    b[off + 1] = uint8_t(v >> 8);
}
inline uint32_t Get32(const std::vector<uint8_t> &b, size_t off)
{
    return uint32_t(b[off]) | uint32_t(b[off + 1]) << 8 | uint32_t(b[off + 2]) << 16 | uint32_t(b[off + 3]) << 24;
}
inline uint16_t Get16(const std::vector<uint8_t> &b, size_t off) { return uint16_t(b[off] | b[off + 1] << 8); }
inline std::wstring GetW(const std::vector<uint8_t> &b, size_t off, size_t chars)
{
    std::wstring s;
    for (size_t i = 0; i < chars; ++i) {
        wchar_t c = wchar_t(Get16(b, off + 2 * i));
        if (!c) break;
        s += c;
    }
    return s;
}

// Shift_JIS (code page 932) bytes of a few texts the tests use, written out so that the
// fixtures do not depend on the converter they test.
// "工事写真" = 8D 48 8E 96 8E CA 90 5E
inline const std::initializer_list<uint8_t> kSjisKojiShashin = {0x8D, 0x48, 0x8E, 0x96, 0x8E, 0xCA, 0x90, 0x5E};
// "写真.jpg" = 8E CA 90 5E 2E 6A 70 67
inline const std::initializer_list<uint8_t> kSjisShashinJpg = {0x8E, 0xCA, 0x90, 0x5E, '.', 'j', 'p', 'g'};

} // namespace abmtest

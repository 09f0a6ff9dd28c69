// Little-endian field access for stored records. Every stored record is read and written
// field by field through these, never by copying a C++ struct over the bytes, so that the
// layouts of the original 32-bit program stay exact on a 64-bit build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace le {

inline uint16_t U16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t U32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
inline int16_t I16(const uint8_t *p) { return int16_t(U16(p)); }
inline int32_t I32(const uint8_t *p) { return int32_t(U32(p)); }
inline uint64_t U64(const uint8_t *p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }

inline void PutU16(uint8_t *p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void PutU32(uint8_t *p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
inline void PutI16(uint8_t *p, int16_t v) { PutU16(p, uint16_t(v)); }
inline void PutI32(uint8_t *p, int32_t v) { PutU32(p, uint32_t(v)); }
inline void PutU64(uint8_t *p, uint64_t v) { PutU32(p, uint32_t(v)); PutU32(p + 4, uint32_t(v >> 32)); }

// A fixed wide-character field of `chars` UTF-16 units. Reading stops at the first NUL and
// always terminates `dst`; writing pads with NULs and cuts an over-long text so that the
// last unit stays NUL.
inline void GetWStr(const uint8_t *p, size_t chars, wchar_t *dst, size_t dstChars)
{
    if (dstChars == 0) return;
    size_t n = 0;
    for (; n < chars && n + 1 < dstChars; ++n) {
        wchar_t c = wchar_t(U16(p + 2 * n));
        if (!c) break;
        dst[n] = c;
    }
    dst[n] = 0;
}
inline void PutWStr(uint8_t *p, size_t chars, const wchar_t *src)
{
    size_t n = 0;
    if (src)
        for (; n + 1 < chars && src[n]; ++n) PutU16(p + 2 * n, uint16_t(src[n]));
    for (; n < chars; ++n) PutU16(p + 2 * n, 0);
}

// A fixed 8-bit field: bytes up to the first NUL.
inline void GetAStr(const uint8_t *p, size_t bytes, char *dst, size_t dstBytes)
{
    if (dstBytes == 0) return;
    size_t n = 0;
    for (; n < bytes && n + 1 < dstBytes && p[n]; ++n) dst[n] = char(p[n]);
    dst[n] = 0;
}
inline void PutAStr(uint8_t *p, size_t bytes, const char *src)
{
    size_t n = 0;
    if (src)
        for (; n + 1 < bytes && src[n]; ++n) p[n] = uint8_t(src[n]);
    for (; n < bytes; ++n) p[n] = 0;
}

} // namespace le

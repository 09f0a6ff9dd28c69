// One field of ZEDIR_INF or ZEDIR_INF_EX as table data: which block, where, how wide. The
// item tables of the writer and the readers name their fields this way.
#pragma once
#include "shared/caldrix/zedir.h"
#include <cstddef>
#include <cstdint>
#include <string>

enum class ZedirBlock : uint8_t { Inf, Ex };

struct FieldRef {
    ZedirBlock block;
    uint16_t offset;  // bytes into the block
    uint16_t width;   // characters including the zero; 1 for the one-unit fields
};

#define ZI(f) FieldRef{ZedirBlock::Inf, uint16_t(offsetof(ZEDIR_INF, f)), uint16_t(sizeof(ZEDIR_INF::f) / sizeof(wchar_t))}
#define ZX(f) FieldRef{ZedirBlock::Ex, uint16_t(offsetof(ZEDIR_INF_EX, f)), uint16_t(sizeof(ZEDIR_INF_EX::f) / sizeof(wchar_t))}

struct ZedirBlocks {
    ZEDIR_INF *inf;
    ZEDIR_INF_EX *infEx;
};

inline wchar_t *FieldPtr(ZedirBlocks b, FieldRef f)
{
    auto *base = f.block == ZedirBlock::Inf ? reinterpret_cast<uint8_t *>(b.inf) : reinterpret_cast<uint8_t *>(b.infEx);
    return reinterpret_cast<wchar_t *>(base + f.offset);
}
inline const wchar_t *FieldPtr(const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx, FieldRef f)
{
    auto *base = f.block == ZedirBlock::Inf ? reinterpret_cast<const uint8_t *>(&inf) : reinterpret_cast<const uint8_t *>(&infEx);
    return reinterpret_cast<const wchar_t *>(base + f.offset);
}

// The text of a field: up to its zero, or the one unit of a single-character field.
inline std::wstring FieldText(const ZEDIR_INF &inf, const ZEDIR_INF_EX &infEx, FieldRef f)
{
    const wchar_t *p = FieldPtr(inf, infEx, f);
    if (f.width == 1) return *p ? std::wstring(1, *p) : std::wstring();
    size_t n = 0;
    while (n < f.width && p[n]) ++n;
    return std::wstring(p, n);
}

// Stores a value cut to the field's width minus one; a single-character field takes the
// first character (0 for an empty value).
inline void SetField(ZedirBlocks b, FieldRef f, const std::wstring &value)
{
    wchar_t *p = FieldPtr(b, f);
    if (f.width == 1) {
        *p = value.empty() ? 0 : value[0];
        return;
    }
    size_t n = std::min<size_t>(value.size(), f.width - 1u);
    for (size_t i = 0; i < f.width; ++i) p[i] = i < n ? value[i] : 0;
}

// Copies a text into a fixed buffer of `cap` characters, cut, always terminated.
inline void CopyCut(wchar_t *dst, size_t cap, const std::wstring &src)
{
    if (!cap) return;
    size_t n = std::min(src.size(), cap - 1);
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
    dst[n] = 0;
}

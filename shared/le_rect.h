// A RECT stored as four little-endian 32-bit fields (left, top, right, bottom), as the
// records of the original 32-bit program hold it.
#pragma once
#include <windows.h>
#include "shared/le_bytes.h"

namespace le {

inline RECT GetRect(const uint8_t *p) { return RECT{I32(p), I32(p + 4), I32(p + 8), I32(p + 12)}; }
inline void PutRect(uint8_t *p, const RECT &r)
{
    PutI32(p, r.left);
    PutI32(p + 4, r.top);
    PutI32(p + 8, r.right);
    PutI32(p + 12, r.bottom);
}

} // namespace le

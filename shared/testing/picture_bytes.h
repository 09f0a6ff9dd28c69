// A picture of one colour as a JPEG file's bytes, as layouts, covers and design packs carry
// their pictures.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

namespace testing_util {

inline std::vector<uint8_t> JpegBytes(int w, int h, COLORREF fill)
{
    void *dib = CreateDib(w, h, 24, fill);
    void *jpeg = dib ? JfifFromDib(dib, 80) : nullptr;
    FreePtr(&dib);
    std::vector<uint8_t> out;
    if (jpeg) {
        const auto *p = static_cast<const uint8_t *>(jpeg);
        out.assign(p, p + GetPtrLen(jpeg));
        FreePtr(&jpeg);
    }
    return out;
}

}  // namespace testing_util

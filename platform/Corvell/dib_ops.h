// Inside the library: resampling of 24-bit packed DIBs.
#pragma once
#include <cstdint>

// A new 24-bit bottom-up DIB of w x h from a 24-bit DIB: averaged areas when shrinking,
// blended neighbours when enlarging. Null when the source is no 24-bit DIB or w, h are 0.
void *ResizeDib24(const void *pSrc, uint32_t w, uint32_t h);

// Frame flags, SRECT and POINT helpers of the album records.
#include "platform/Corvell/corvell.h"

// Reads and writes single bits in a record's flag bytes and fills, copies and tests SRECT and
// POINT values. Null pointers are tolerated throughout: setters and copies do nothing, and a null
// rectangle counts as empty.
CORVELL_API BOOL GetFrameFlagBits(const uint8_t *pFlagArea, int nFlag)
{
    if (!pFlagArea || nFlag < 0 || nFlag >= FRAME_FLAG_COUNT) return FALSE;
    // Flag 10 is bit 2 of byte 1; the mask makes the answer exactly 0 or 1.
    return (pFlagArea[nFlag / 8] >> (nFlag % 8)) & 1;
}

CORVELL_API void SetFrameFlagBits(uint8_t *pFlagArea, int nFlag, BOOL bValue)
{
    if (!pFlagArea || nFlag < 0 || nFlag >= FRAME_FLAG_COUNT) return;
    uint8_t bit = uint8_t(1u << (nFlag % 8));
    if (bValue)
        pFlagArea[nFlag / 8] |= bit;
    else
        pFlagArea[nFlag / 8] &= uint8_t(~bit);
}

CORVELL_API void SetSrect(SRECT *pr, int left, int top, int right, int bottom)
{
    if (!pr) return;
    // The fields keep 16 bits, so coordinates must lie within -32768 to 32767.
    pr->left = int16_t(left);
    pr->top = int16_t(top);
    pr->right = int16_t(right);
    pr->bottom = int16_t(bottom);
}

CORVELL_API void CopySrect(SRECT *pDst, const SRECT *pSrc)
{
    if (pDst && pSrc) *pDst = *pSrc;
}

CORVELL_API BOOL IsSrectEmpty(const SRECT *pr)
{
    return !pr || pr->right <= pr->left || pr->bottom <= pr->top;
}

CORVELL_API void SetSrectEmpty(SRECT *pr)
{
    if (pr) *pr = SRECT{};
}

CORVELL_API void SetPoint(POINT *pp, int x, int y)
{
    if (!pp) return;
    pp->x = x;
    pp->y = y;
}

CORVELL_API void CopyPoint(POINT *pDst, const POINT *pSrc)
{
    if (pDst && pSrc) *pDst = *pSrc;
}

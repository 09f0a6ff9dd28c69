// Temporary bodies until the BOX model is built (PENDING.md).
#include "main/storage/box_profile_ranges.h"

BOOL GetBoxAbmRange(const wchar_t *, int, int *pnFirst, int *pnCount)
{
    *pnFirst = 0;
    *pnCount = 0;
    return FALSE;
}
void UpdateBoxProfForRemove(int) {}

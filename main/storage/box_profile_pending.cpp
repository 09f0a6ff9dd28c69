// Temporary bodies until the BOX profile is built (PENDING.md).
#include "main/storage/box_profile.h"
#include "main/startup/globals.h"

void ResetBoxCache() {}
BOOL GetBoxProfPath(wchar_t *out, int chars)
{
    swprintf(out, size_t(chars), L"%ls\\BOXPROF.DAT", g.bks.szDataDir);
    return TRUE;
}
BOOL ReadBoxCount(const wchar_t *path, int *pnCount)
{
    *pnCount = int(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, path));
    return TRUE;
}

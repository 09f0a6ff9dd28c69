#include "platform/Corvell/serialized_units.h"
#include <cstring>

namespace {

constexpr char kUnitMagic[20] = {'s', 'e', 'r', 'i', 'a', 'l', 'i', 'z', 'e', 'e',
                                 'd', 'f', 'i', 'l', 'e', 'u', 'n', 'i', '1', 'W'};

} // namespace

CORVELL_API void InitSerializedFileUnitHdr(SERIALIZEDFILEUNITHDR *pHdr)
{
    if (!pHdr) return;
    memset(pHdr, 0, sizeof *pHdr);
    memcpy(pHdr->szMagic, kUnitMagic, sizeof kUnitMagic);
}

CORVELL_API BOOL ReadSerializedFileUnitHdr(HANDLE hFile, SERIALIZEDFILEUNITHDR *pHdr)
{
    if (!pHdr) return FALSE;
    DWORD got = 0;
    if (!ReadFile(hFile, pHdr, sizeof *pHdr, &got, nullptr) || got != sizeof *pHdr) return FALSE;
    if (memcmp(pHdr->szMagic, kUnitMagic, sizeof kUnitMagic)) return FALSE;
    pHdr->szPath[259] = 0;
    return TRUE;
}

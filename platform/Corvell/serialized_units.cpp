/*
 * Converts unit headers between their 1,024 stored bytes and the struct, field by field at fixed
 * offsets. Reading from a handle takes one whole header and hands it to the byte decoder, which
 * checks the magic before it fills anything. The encoder writes the same fields back at the same
 * offsets.
 */
#include "platform/Corvell/serialized_units.h"
#include "shared/le_bytes.h"
#include <cstring>

namespace {

// Field offsets of the 1,024-byte header.
constexpr size_t kMagicAt = 0, kPathAt = 20, kPathChars = 260, kSizeAt = 540, kTime1At = 544, kTime2At = 552,
                 kReservedAt = 560;
static_assert(kReservedAt + sizeof(SERIALIZEDFILEUNITHDR::reserved) == kSerializedUnitHdrSize);

// The low half comes first: a time stored at 544 has its high half at 548.
FILETIME TimeAt(const uint8_t *p) { return FILETIME{le::U32(p), le::U32(p + 4)}; }
void PutTime(uint8_t *p, const FILETIME &t)
{
    le::PutU32(p, t.dwLowDateTime);
    le::PutU32(p + 4, t.dwHighDateTime);
}

} // namespace

CORVELL_API void InitSerializedFileUnitHdr(SERIALIZEDFILEUNITHDR *pHdr)
{
    if (!pHdr) return;
    memset(pHdr, 0, sizeof *pHdr);
    memcpy(pHdr->szMagic, kSerializedUnitMagic, sizeof pHdr->szMagic);
}

CORVELL_API int SerializedFileUnitHdrFromBytes(const uint8_t *p, SERIALIZEDFILEUNITHDR *pHdr)
{
    // The magic is compared before any field is written, so a refused header leaves *pHdr as it
    // was.
    if (!p || !pHdr || memcmp(p + kMagicAt, kSerializedUnitMagic, sizeof pHdr->szMagic)) return SU_HDR_NOT_UNIT;
    memcpy(pHdr->szMagic, p + kMagicAt, sizeof pHdr->szMagic);
    bool terminated = false;
    for (size_t i = 0; i < kPathChars; ++i) {
        pHdr->szPath[i] = wchar_t(le::U16(p + kPathAt + 2 * i));
        // The loop runs on past the terminator, so units behind it are kept too.
        if (!pHdr->szPath[i]) terminated = true;
    }
    // Set after the loop, so that the terminated flag reflects the stored units alone.
    pHdr->szPath[kPathChars - 1] = 0;
    pHdr->dwSize = le::U32(p + kSizeAt);
    pHdr->ftTime1 = TimeAt(p + kTime1At);
    pHdr->ftTime2 = TimeAt(p + kTime2At);
    memcpy(pHdr->reserved, p + kReservedAt, sizeof pHdr->reserved);
    return terminated ? SU_HDR_OK : SU_HDR_OPEN_PATH;
}

CORVELL_API void SerializedFileUnitHdrToBytes(const SERIALIZEDFILEUNITHDR *pHdr, uint8_t *p)
{
    memcpy(p + kMagicAt, pHdr->szMagic, sizeof pHdr->szMagic);
    for (size_t i = 0; i < kPathChars; ++i) le::PutU16(p + kPathAt + 2 * i, uint16_t(pHdr->szPath[i]));
    le::PutU32(p + kSizeAt, pHdr->dwSize);
    PutTime(p + kTime1At, pHdr->ftTime1);
    PutTime(p + kTime2At, pHdr->ftTime2);
    memcpy(p + kReservedAt, pHdr->reserved, sizeof pHdr->reserved);
}

CORVELL_API BOOL ReadSerializedFileUnitHdr(HANDLE hFile, SERIALIZEDFILEUNITHDR *pHdr)
{
    if (!pHdr) return FALSE;
    uint8_t bytes[kSerializedUnitHdrSize];
    DWORD got = 0;
    // ReadFile also succeeds with fewer bytes at the end of a file, so the count is checked too.
    if (!ReadFile(hFile, bytes, sizeof bytes, &got, nullptr) || got != sizeof bytes) return FALSE;
    // A path without its terminator is taken cut, as the restore always took it.
    return SerializedFileUnitHdrFromBytes(bytes, pHdr) != SU_HDR_NOT_UNIT;
}

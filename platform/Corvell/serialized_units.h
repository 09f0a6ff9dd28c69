// The unit header of a folder serialised into a container file: each file as a 1,024-byte
// header followed by its bytes.
#pragma once
#include "platform/Corvell/corvell.h"
#include <cstdint>

#pragma pack(push, 1)
struct SERIALIZEDFILEUNITHDR {
    char szMagic[20];        // "serializeedfileuni1W", no terminator
    wchar_t szPath[260];     // relative to the serialised root, "\" between folder names
    uint32_t dwSize;         // bytes of file data after the header
    FILETIME ftTime1, ftTime2;
    uint8_t reserved[464];
};
#pragma pack(pop)
static_assert(sizeof(SERIALIZEDFILEUNITHDR) == 1024);

constexpr size_t kSerializedUnitHdrSize = 1024;
// The first 20 bytes of every unit header (the terminator is not part of it).
inline constexpr char kSerializedUnitMagic[] = "serializeedfileuni1W";

// Starts a header for a unit: the magic in place, everything else zero.
CORVELL_API void InitSerializedFileUnitHdr(SERIALIZEDFILEUNITHDR *pHdr);
// Reads the header at the file's position; FALSE when the file ends first or the bytes are
// no unit header. The path is always terminated.
CORVELL_API BOOL ReadSerializedFileUnitHdr(HANDLE hFile, SERIALIZEDFILEUNITHDR *pHdr);

enum SERIALIZED_UNIT_HDR_CHECK { SU_HDR_OK, SU_HDR_NOT_UNIT, SU_HDR_OPEN_PATH };
// The header from its 1,024 bytes, field by field: SU_HDR_NOT_UNIT when they do not begin with
// the magic, SU_HDR_OPEN_PATH when the path fills its 260 units without a terminator (the
// header is filled then, its path cut to 259 units), else SU_HDR_OK. Every reader of a unit
// header goes through here.
CORVELL_API int SerializedFileUnitHdrFromBytes(const uint8_t *p, SERIALIZEDFILEUNITHDR *pHdr);
// The header's 1,024 bytes, field by field.
CORVELL_API void SerializedFileUnitHdrToBytes(const SERIALIZEDFILEUNITHDR *pHdr, uint8_t *p);

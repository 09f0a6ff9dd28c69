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

// Starts a header for a unit: the magic in place, everything else zero.
CORVELL_API void InitSerializedFileUnitHdr(SERIALIZEDFILEUNITHDR *pHdr);
// Reads the header at the file's position; FALSE when the file ends first or the bytes are
// no unit header. The path is always terminated.
CORVELL_API BOOL ReadSerializedFileUnitHdr(HANDLE hFile, SERIALIZEDFILEUNITHDR *pHdr);

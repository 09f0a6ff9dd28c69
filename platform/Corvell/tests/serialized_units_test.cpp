// The unit header of serialised folders from and to its 1,024 bytes.
#include "platform/Corvell/serialized_units.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Builds a header whose two times differ in every low byte, so swapped fields would show. wcsncpy
// fills 259 units, padding a short path with zeros, and leaves the last of the 260 as the init
// call set it.
std::vector<uint8_t> HeaderBytes(const wchar_t *path, uint32_t size)
{
    SERIALIZEDFILEUNITHDR h;
    InitSerializedFileUnitHdr(&h);
    wcsncpy(h.szPath, path, 259);
    h.dwSize = size;
    h.ftTime1 = FILETIME{0x11223344, 0x01D00000};
    h.ftTime2 = FILETIME{0x55667788, 0x01D10000};
    std::vector<uint8_t> bytes(kSerializedUnitHdrSize);
    SerializedFileUnitHdrToBytes(&h, bytes.data());
    return bytes;
}

TEST(SerializedUnits, HeaderBytesHaveTheStoredLayout)
{
    static_assert(sizeof(SERIALIZEDFILEUNITHDR) == kSerializedUnitHdrSize);
    const std::vector<uint8_t> b = HeaderBytes(L"001\\IMG.JPG", 0x01020304);
    EXPECT_EQ(memcmp(b.data(), "serializeedfileuni1W", 20), 0);
    EXPECT_EQ(b[20], '0');
    EXPECT_EQ(b[21], 0);  // UTF-16, little-endian
    // The path has 11 characters, so its closing zero is at byte 20 + 22 = 42.
    EXPECT_EQ(b[20 + 2 * 11], 0);
    // The size follows 20 bytes of magic and 260 two-byte units, 20 + 520 = 540, low byte first.
    // The two times follow at 544 and 552.
    EXPECT_EQ(b[540], 0x04);
    EXPECT_EQ(b[543], 0x01);
    EXPECT_EQ(b[544], 0x44);
    EXPECT_EQ(b[552], 0x88);

    SERIALIZEDFILEUNITHDR h;
    ASSERT_EQ(SerializedFileUnitHdrFromBytes(b.data(), &h), SU_HDR_OK);
    EXPECT_STREQ(h.szPath, L"001\\IMG.JPG");
    EXPECT_EQ(h.dwSize, 0x01020304u);
    EXPECT_EQ(h.ftTime1.dwLowDateTime, 0x11223344u);
    EXPECT_EQ(h.ftTime2.dwHighDateTime, 0x01D10000u);
}

TEST(SerializedUnits, DamagedHeadersAreToldApart)
{
    SERIALIZEDFILEUNITHDR h;
    std::vector<uint8_t> b = HeaderBytes(L"a.txt", 3);
    // Flipping this bit only turns the "l" into "L", so the magic must be compared with regard to
    // case.
    b[5] ^= 0x20;  // the magic mutated
    EXPECT_EQ(SerializedFileUnitHdrFromBytes(b.data(), &h), SU_HDR_NOT_UNIT);

    // A path that fills all 260 units has no end: told so, and cut when taken anyway.
    b = HeaderBytes(L"", 3);
    for (size_t i = 0; i < 260; ++i) {
        b[20 + 2 * i] = 'x';
        b[21 + 2 * i] = 0;
    }
    EXPECT_EQ(SerializedFileUnitHdrFromBytes(b.data(), &h), SU_HDR_OPEN_PATH);
    // One of the 260 units is given up for the closing zero.
    EXPECT_EQ(wcslen(h.szPath), 259u);
}

}  // namespace

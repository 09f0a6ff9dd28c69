/*
 * Checks the 32-bit byte sum, the CRC-32 and the CRC of a file's content. The sum must wrap at 32
 * bits and give the same total however the data is split, while the CRC must also notice a change
 * of byte order.
 */
#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <vector>

TEST(CheckSum, ByteSumValues)
{
    const uint8_t bytes[] = {1, 2, 3, 0xFF};
    EXPECT_EQ(CalcCheckSum(bytes, 0), 0u);
    EXPECT_EQ(CalcCheckSum(nullptr, 10), 0u);
    EXPECT_EQ(CalcCheckSum(bytes, 4), 1u + 2u + 3u + 255u);
}

TEST(CheckSum, WrapsAt32BitsAndAddsOverAnySplit)
{
    // Enough 0xFF bytes that the exact sum passes 2^32.
    const size_t n = 16843010;  // just over 2^32 / 255
    std::vector<uint8_t> big(n, 0xFF);
    // 16843010 * 255 = 4294967550, which is 254 past 2^32, so the wrapped sum must be 254.
    uint64_t exact = uint64_t(n) * 0xFF;
    ASSERT_GT(exact, 0xFFFFFFFFull);
    EXPECT_EQ(CalcCheckSum(big.data(), n), uint32_t(exact));

    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31 + 7);
    DWORD whole = CalcCheckSum(data.data(), data.size());
    // Splits at 0 and 5000 leave one part empty, which must add nothing.
    for (size_t split : {size_t(0), size_t(1), size_t(1024), size_t(4999), size_t(5000)}) {
        DWORD parts = CalcCheckSum(data.data(), split) + CalcCheckSum(data.data() + split, data.size() - split);
        EXPECT_EQ(parts, whole) << split;
    }
}

TEST(CheckSum, Crc32ForChangeDetection)
{
    EXPECT_EQ(CalcCheckSum2("123456789", 9), 0xCBF43926u);  // the standard check value
    // Two swapped bytes keep the byte sum but not the CRC.
    EXPECT_EQ(CalcCheckSum("ab", 2), CalcCheckSum("ba", 2));
    EXPECT_NE(CalcCheckSum2("ab", 2), CalcCheckSum2("ba", 2));

    TestFolder dir;
    std::wstring f = dir / L"c.bin";
    ASSERT_TRUE(WriteBytes(f, "123456789"));
    EXPECT_EQ(CalcFileCheckSum(f.c_str()), 0xCBF43926u);
    // A missing file yields 0, not an error code.
    EXPECT_EQ(CalcFileCheckSum((dir / L"missing").c_str()), 0u);
}

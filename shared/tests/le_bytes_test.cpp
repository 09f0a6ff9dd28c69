/*
 * Writes numbers and wide text into byte buffers through the `le` calls and reads them back,
 * checking some raw bytes too.
 */
#include "shared/le_bytes.h"
#include <gtest/gtest.h>

TEST(LeBytes, IntegersAreLittleEndianWhateverTheHost)
{
    uint8_t b[8] = {};
    le::PutU32(b, 0x11223344u);
    EXPECT_EQ(b[0], 0x44);
    EXPECT_EQ(b[3], 0x11);
    EXPECT_EQ(le::U32(b), 0x11223344u);
    le::PutI16(b, -2);
    EXPECT_EQ(le::I16(b), -2);
    le::PutU64(b, 0x0102030405060708ull);
    EXPECT_EQ(le::U64(b), 0x0102030405060708ull);
}

TEST(LeBytes, WideFieldsPadCutAndTerminate)
{
    uint8_t b[8];
    memset(b, 0xcc, sizeof b);
    le::PutWStr(b, 4, L"工事写真");   // four units do not fit with the NUL
    wchar_t out[8];
    le::GetWStr(b, 4, out, 8);
    EXPECT_STREQ(out, L"工事写");
    // The field still holds the longer text, so a zero second unit shows that the rest was
    // cleared.
    le::PutWStr(b, 4, L"A");
    EXPECT_EQ(le::U16(b + 2), 0);
    EXPECT_EQ(le::U16(b + 6), 0);
    le::GetWStr(b, 4, out, 2);   // destination smaller than the field
    EXPECT_STREQ(out, L"A");
}

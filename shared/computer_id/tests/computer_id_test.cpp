#include <gtest/gtest.h>
#include "shared/computer_id/computer_id.h"
#include <windows.h>

// The id is the name's bytes in the code page as hexadecimal, cut at 15 bytes: a name of eight
// double-byte characters gives the same 30 digits in every program that forms it.
TEST(ComputerId, HexOfTheAnsiNameCutAtFifteenBytes)
{
    ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
    const struct {
        const wchar_t *name, *id;
    } cases[] = {
        {L"PC1", L"504331"},
        {L"pc-a", L"70632d61"},
        {L"", L""},
        {L"ABCDEFGHIJKLMNO", L"4142434445464748494a4b4c4d4e4f"},
        // 工事 in code page 932 is 8d 48 8e 96.
        {L"工事", L"8d488e96"},
        // Eight double-byte characters are 16 bytes: the fifteenth byte, half of the last
        // character, is the last one kept.
        {L"工事工事工事工事", L"8d488e968d488e968d488e968d488e"},
    };
    for (const auto &c : cases) EXPECT_EQ(ComputerIdOf(c.name), c.id) << c.id;
    EXPECT_EQ(ComputerIdOf(L"工事工事工事工事").size(), 30u);
}

TEST(ComputerId, ThisComputerAndComparison)
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(name, &n));
    EXPECT_EQ(ThisComputerId(), ComputerIdOf(name));
    EXPECT_FALSE(ThisComputerId().empty());
    EXPECT_TRUE(SameComputerId(L"4f5448", L"4F5448"));
    EXPECT_FALSE(SameComputerId(L"4f5448", L"4f544"));
}

// Stored passwords, the computer identifier and the shared-folder marks of "netprof.dat".
#include <gtest/gtest.h>
#include "shared/testing/scratch.h"
#include "VC_MODULE/Tremmel/tremmel_locks.h"
#include "shared/computer_id/computer_id.h"

namespace {

TEST(TremmelLocks, OlderPasswordFormDecodesFromTheLastGroup)
{
    // Groups "aabb" read from the last: 0x41 - 0x00 = 'A', then 0x43 - 0x01 = 'B'.
    EXPECT_EQ(DecodeBksVal(L"01430041"), L"AB");
    EXPECT_EQ(DecodeBksVal(L"0143004"), L"");       // length no multiple of four
    EXPECT_EQ(DecodeBksVal(L"00410000"), L"");      // the first character read is 0
    EXPECT_EQ(DecodeBksVal(L"zz41"), L"A");         // an invalid pair reads 0
    EXPECT_TRUE(BksPasswordMatches(L"01430041", L"AB"));
    EXPECT_FALSE(BksPasswordMatches(L"01430041", L"ab"));  // letter case counts
}

TEST(TremmelLocks, HashedPasswordOfTheMainProgramIsChecked)
{
    // "$pbkdf2-sha256$<iterations>$<salt>$<hash>" of "kagi", made with the same derivation.
    const std::wstring value =
        L"$pbkdf2-sha256$1000$000102030405060708090A0B0C0D0E0F$"
        L"AF3C526BF25C8FDA962B1A8A065635080FFEE28357D752EAA635255F60235D64";
    testing_util::ScratchDir dir(L"tremmel_pw");
    const std::wstring prof = dir.path + L"\\bksprof.dat";
    WritePrivateProfileStringW(L"common", L"BksVal", value.c_str(), prof.c_str());
    EXPECT_EQ(ReadBksPasswordValue(prof), value);
    EXPECT_TRUE(BksPasswordMatches(value, L"kagi"));
    EXPECT_FALSE(BksPasswordMatches(value, L"Kagi"));
    WritePrivateProfileStringW(L"common", L"BksVal", L"0143004", prof.c_str());
    EXPECT_EQ(ReadBksPasswordValue(prof), L"");
}

// The tree forms this computer's id as the main program does (at most 15 bytes of the name).
TEST(TremmelLocks, ComputerIdentifierIsLowerHexOfTheAnsiName)
{
    wchar_t name[64];
    DWORD n = 64;
    ASSERT_TRUE(GetComputerNameW(name, &n));
    std::wstring want;
    for (DWORD i = 0; i < n && i < 15; ++i) {
        wchar_t h[3];
        swprintf(h, 3, L"%02x", unsigned(name[i]) & 0xFF);
        want += h;
    }
    EXPECT_EQ(ThisComputerId(), want);
}

TEST(TremmelLocks, NetprofMarksAndRegistration)
{
    testing_util::ScratchDir dir(L"tremmel_net");
    const std::wstring net = dir.path + L"\\netprof.dat", me = ThisComputerId();
    EXPECT_FALSE(OtherComputerUsesBks(L""));
    EXPECT_EQ(RegisterThisComputer(L""), 0);

    // Only this computer in [USED]: not in use elsewhere; registering adds no second entry.
    WritePrivateProfileStringW(L"USED", L"0", me.c_str(), net.c_str());
    EXPECT_FALSE(OtherComputerUsesBks(net));
    EXPECT_EQ(RegisterThisComputer(net), 1);
    wchar_t v[64];
    GetPrivateProfileStringW(L"USED", L"1", L"", v, 64, net.c_str());
    EXPECT_STREQ(v, L"");
    GetPrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"", v, 64, net.c_str());
    EXPECT_EQ(std::wstring(v), me);

    // Another computer's album and bookshelf marks (compared without regard to case).
    WritePrivateProfileStringW(L"USEDABM", L"3", L"4F5448", net.c_str());
    EXPECT_TRUE(OtherComputerUsesAbm(net, 3));
    EXPECT_FALSE(OtherComputerUsesAbm(net, 2));
    WritePrivateProfileStringW(L"USED", L"5", L"4f5448", net.c_str());
    EXPECT_TRUE(OtherComputerUsesBks(net));

    // Another computer's lock while no other computer uses the bookshelf: nothing is written,
    // the lock stays, and the answer is 1 (the bookshelf goes on the lock list).
    const std::wstring held = dir.path + L"\\held.dat";
    WritePrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"4f5448", held.c_str());
    EXPECT_TRUE(OtherComputerHoldsBks(held));
    EXPECT_FALSE(OtherComputerUsesBks(held));
    const std::string before = testing_util::ReadString(held);
    EXPECT_EQ(RegisterThisComputer(held), 1);
    EXPECT_EQ(testing_util::ReadString(held), before);
    GetPrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"", v, 64, held.c_str());
    EXPECT_STREQ(v, L"4f5448");
    EXPECT_EQ(RegisterThisComputer(L""), 0) << "no DataDir";
}

TEST(TremmelLocks, LockListGoesToTheHandOffFile)
{
    const std::wstring path = TempFilePath(L"G_OUTPUTXML.dat");
    DeleteFileW(path.c_str());
    WritePrivateProfileStringW(L"OPTION", L"photo", L"0", path.c_str());
    WriteLockList({1, 2, 4});
    EXPECT_EQ(GetPrivateProfileIntW(L"BOOKSHELF", L"LockedBksNum", 0, path.c_str()), 3);
    int32_t got[3] = {};
    ASSERT_TRUE(GetPrivateProfileStructW(L"BOOKSHELF", L"LockedBks", got, sizeof got, path.c_str()));
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
    EXPECT_EQ(got[2], 4);
    EXPECT_EQ(GetPrivateProfileIntW(L"OPTION", L"photo", 9, path.c_str()), 0);
    DeleteFileW(path.c_str());
}

} // namespace

// "NetProf.dat" between computers sharing one album data folder: two computer ids take turns
// on one file, as two machines on one share would.
#include <gtest/gtest.h>

#include "main/storage/netprof_file.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/startup/globals.h"

using namespace bkstest;

namespace {

constexpr wchar_t kA[] = L"504331";  // "PC1"
constexpr wchar_t kB[] = L"504332";  // "PC2"
constexpr wchar_t kC[] = L"504333";  // "PC3"

class NetProf : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        dir_ = NewDir(L"netprof");
        path_ = Join(dir_, L"NetProf.dat");
        wcscpy(g.szNetProf, path_.c_str());
        g.bDataWritable = 1;
        g.dwVersionMS = MAKELONG(0, 18);  // 18.0
        As(kA);
    }
    void TearDown() override
    {
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveTree(dir_);
        g = saved_;
    }
    static void As(const wchar_t *id) { wcscpy(g.szComputerId, id); }
    std::wstring Get(const wchar_t *sec, const wchar_t *key)
    {
        wchar_t buf[64];
        GetPrivateProfileStringW(sec, key, L"<none>", buf, 64, path_.c_str());
        return buf;
    }
    void Put(const wchar_t *sec, const wchar_t *key, const wchar_t *v)
    {
        if (!Exists(path_)) WriteEmptyIni(path_);
        WritePrivateProfileStringW(sec, key, v, path_.c_str());
    }
    GLOBAL_DATA saved_;
    std::wstring dir_, path_;
};

TEST_F(NetProf, OneComputerTakesTheLockTheOtherIsRefused)
{
    As(kA);
    EXPECT_TRUE(SetBksLock(path_.c_str(), 1));
    EXPECT_EQ(Get(L"LOCK", L"CAN'T_OPEN"), kA);
    EXPECT_FALSE(IsBksLockedByOther(path_.c_str()));
    EXPECT_TRUE(SetBksLock(path_.c_str(), 1));  // taking it again is fine

    As(kB);
    EXPECT_TRUE(IsBksLockedByOther(path_.c_str()));
    EXPECT_FALSE(SetBksLock(path_.c_str(), 1));
    EXPECT_TRUE(SetBksLock(path_.c_str(), 0));   // B cannot release A's lock
    EXPECT_EQ(Get(L"LOCK", L"CAN'T_OPEN"), kA);

    As(kA);
    EXPECT_TRUE(SetBksLock(path_.c_str(), 0));
    EXPECT_EQ(Get(L"LOCK", L"CAN'T_OPEN"), L"<none>");

    As(kB);
    EXPECT_FALSE(IsBksLockedByOther(path_.c_str()));
    EXPECT_TRUE(SetBksLock(path_.c_str(), 1));
    As(kA);
    EXPECT_FALSE(SetBksLock(path_.c_str(), 1));
}

TEST_F(NetProf, HolderIdInOtherLetterCaseIsStillThisComputer)
{
    Put(L"LOCK", L"CAN'T_OPEN", L"6162");
    As(L"6162");
    EXPECT_FALSE(IsBksLockedByOther(path_.c_str()));
    Put(L"LOCK", L"CAN'T_OPEN", L"ABCD");
    As(L"abcd");
    EXPECT_FALSE(IsBksLockedByOther(path_.c_str()));
    EXPECT_TRUE(SetBksLock(path_.c_str(), 1));
}

TEST_F(NetProf, LockThatCouldNotBeWrittenIsNotHeld)
{
    // The file held open by someone else, as on a share that refuses the write.
    Put(L"VERSION", L"Version", L"18.0");
    HANDLE h = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SetBksLock(path_.c_str(), 1));
    CloseHandle(h);
    EXPECT_EQ(Get(L"LOCK", L"CAN'T_OPEN"), L"<none>");

    // A share that went offline.
    EXPECT_FALSE(SetBksLock(Join(dir_, L"offline\\NetProf.dat").c_str(), 1));

    // Writes switched off because the data folder is not writable.
    g.bDataWritable = 0;
    EXPECT_FALSE(SetBksLock(path_.c_str(), 1));
    EXPECT_EQ(Get(L"LOCK", L"CAN'T_OPEN"), L"<none>");
}

TEST_F(NetProf, UsedListStaysWithoutGaps)
{
    As(kA);
    RegisterNetProfUser(path_.c_str());
    As(kB);
    RegisterNetProfUser(path_.c_str());
    RegisterNetProfUser(path_.c_str());  // no duplicate
    As(kC);
    RegisterNetProfUser(path_.c_str());
    EXPECT_EQ(Get(L"USED", L"0"), kA);
    EXPECT_EQ(Get(L"USED", L"1"), kB);
    EXPECT_EQ(Get(L"USED", L"2"), kC);
    EXPECT_EQ(Get(L"USED", L"3"), L"<none>");

    As(kB);
    RemoveNetProfUser(path_.c_str());
    EXPECT_EQ(Get(L"USED", L"0"), kA);
    EXPECT_EQ(Get(L"USED", L"1"), kC);
    EXPECT_EQ(Get(L"USED", L"2"), L"<none>");
}

TEST_F(NetProf, UsedListWithAHoleLeftByAnotherProgram)
{
    Put(L"USED", L"0", kA);
    Put(L"USED", L"2", kC);
    As(kB);
    RegisterNetProfUser(path_.c_str());
    EXPECT_EQ(Get(L"USED", L"1"), kB);

    // C's removal stops at the first missing key and leaves C where it is.
    WritePrivateProfileStringW(L"USED", L"1", nullptr, path_.c_str());
    As(kC);
    RemoveNetProfUser(path_.c_str());
    EXPECT_EQ(Get(L"USED", L"2"), kC);
}

TEST_F(NetProf, UsedAloneCountsEntriesNotComputers)
{
    EXPECT_TRUE(IsBksUsedAlone());
    Put(L"USED", L"0", kA);
    EXPECT_EQ(CountNetProfUsers(), 1);
    EXPECT_TRUE(IsBksUsedAlone());
    Put(L"USED", L"1", L"504331");
    EXPECT_EQ(CountNetProfUsers(), 2);
    EXPECT_FALSE(IsBksUsedAlone());
    EXPECT_EQ(CountOtherNetProfUsers(path_.c_str()), 0);
    Put(L"USED", L"511", kB);
    Put(L"USED", L"512", kC);  // beyond the list
    EXPECT_EQ(CountNetProfUsers(), 3);
    EXPECT_EQ(CountOtherNetProfUsers(path_.c_str()), 1);
}

TEST_F(NetProf, MissingFileReadsAsUnused)
{
    EXPECT_FALSE(IsBksLockedByOther(path_.c_str()));
    EXPECT_EQ(CountNetProfUsers(), 0);
    EXPECT_FALSE(IsNetProfVersionOlder(path_.c_str()));
    EXPECT_FALSE(IsNetProfVersionNewer(path_.c_str()));
    EXPECT_TRUE(IsAbmIndexAvailable(0));
    EXPECT_FALSE(Exists(path_));
}

TEST_F(NetProf, AlbumMarks)
{
    As(kA);
    SetAbmIndexInUse(3, 1);
    EXPECT_EQ(Get(L"USEDABM", L"3"), kA);
    EXPECT_EQ(Get(L"USED", L"0"), kA);           // marking registers the computer
    EXPECT_EQ(Get(L"VERSION", L"Version"), L"18.0");
    EXPECT_TRUE(IsAbmIndexAvailable(3));
    As(kB);
    EXPECT_FALSE(IsAbmIndexAvailable(3));
    EXPECT_TRUE(IsAbmIndexAvailable(4));
    EXPECT_FALSE(IsAbmIndexAvailable(-1));
    SetAbmIndexInUse(3, 0);                     // unmarking clears whoever held it
    EXPECT_TRUE(IsAbmIndexAvailable(3));

    Put(L"USEDABM", L"5", L"ABCDEF");
    As(L"abcdef");
    EXPECT_TRUE(IsAbmIndexAvailable(5));
}

TEST_F(NetProf, OwnMarksLeftBehindAreCleared)
{
    Put(L"USEDABM", L"0", kA);
    Put(L"USEDABM", L"1", kB);
    Put(L"USEDABM", L"2", kA);
    Put(L"USEDABM", L"7", kA);  // beyond the albums there are now
    As(kA);
    ClearOwnAbmMarks(3);
    EXPECT_EQ(Get(L"USEDABM", L"0"), L"<none>");
    EXPECT_EQ(Get(L"USEDABM", L"1"), kB);
    EXPECT_EQ(Get(L"USEDABM", L"2"), L"<none>");
    EXPECT_EQ(Get(L"USEDABM", L"7"), kA);
}

TEST_F(NetProf, VersionTextsCompareAsNumbersPartByPart)
{
    struct Case {
        const wchar_t *a, *b;
        int sign;
    };
    const Case cases[] = {
        {L"18.0", L"18.0", 0}, {L"17.5", L"18.0", -1}, {L"18.1", L"18.0", 1}, {L"18.10", L"18.9", 1},
        {L"18.9", L"18.10", -1}, {L"18", L"18.0", 0}, {L"9.0", L"10.0", -1}, {L"18.0.1", L"18.0", 1},
        {L"", L"0", 0},
    };
    for (const Case &c : cases) {
        int r = CompareVersionText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << std::string(c.a, c.a + wcslen(c.a)) << " vs "
                                              << std::string(c.b, c.b + wcslen(c.b));
    }
}

TEST_F(NetProf, FileVersionAgainstThisProgram)
{
    struct Case {
        const wchar_t *file;
        WORD major, minor;
        bool older, newer;
    };
    const Case cases[] = {
        {L"18.0", 18, 0, false, false}, {L"17.5", 18, 0, true, false}, {L"18.1", 18, 0, false, true},
        {L"18.9", 18, 10, true, false},  {L"18.10", 18, 9, false, true},
    };
    for (const Case &c : cases) {
        Put(L"VERSION", L"Version", c.file);
        g.dwVersionMS = MAKELONG(c.minor, c.major);
        EXPECT_EQ(bool(IsNetProfVersionOlder(path_.c_str())), c.older) << c.major << "." << c.minor;
        EXPECT_EQ(bool(IsNetProfVersionNewer(path_.c_str())), c.newer) << c.major << "." << c.minor;
    }
}

TEST_F(NetProf, VersionIsWrittenOnceUnlessForced)
{
    g.dwVersionMS = MAKELONG(2, 18);
    EnsureNetProfVersion(path_.c_str());
    EXPECT_EQ(Get(L"VERSION", L"Version"), L"18.2");
    g.dwVersionMS = MAKELONG(3, 19);
    EnsureNetProfVersion(path_.c_str());
    EXPECT_EQ(Get(L"VERSION", L"Version"), L"18.2");
    EXPECT_EQ(WriteNetProfVersion(path_.c_str()), 1);
    EXPECT_EQ(Get(L"VERSION", L"Version"), L"19.3");
    EXPECT_EQ(WriteNetProfVersion(L""), 0);
    std::string bytes = ReadAll(path_);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
}

TEST_F(NetProf, ComputerIdIsHexOfTheAnsiName)
{
    wchar_t out[COMPUTER_ID_CHARS] = L"keep";
    ConvertToHexString(out, "");
    EXPECT_STREQ(out, L"keep");
    ConvertToHexString(out, "PC1");
    EXPECT_STREQ(out, L"504331");
    ConvertToHexString(out, "ABCDEFGHIJKLMNOPQRST");  // cut to 15 bytes, 30 digits
    EXPECT_STREQ(out, L"4142434445464748494a4b4c4d4e4f");
    ConvertToHexString(out, "\x93\xfa");  // a double-byte character of code page 932
    EXPECT_STREQ(out, L"93fa");
    wchar_t mine[COMPUTER_ID_CHARS] = {};
    MakeComputerId(mine);
    EXPECT_GT(wcslen(mine), 0u);
    EXPECT_LE(wcslen(mine), 30u);
}

} // namespace

/*
 * Packs a folder into one container file, checks its bytes, and unpacks it again unit by unit. A
 * unit is a 1024-byte header with the relative path and data size, followed directly by the data.
 * The fixture keeps the source folder and the container apart, and its helpers write the container
 * and split it into headers. The later tests cover files that cannot be read, unit paths that lead
 * out of the target folder, and data that ends too early.
 */
#include "main/startup/folder_serialize.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SerializeTest : ::testing::Test {
    std::wstring src = MakeTestDir(L"ser_src");
    std::wstring out = MakeTestDir(L"ser_out");
    // The container lies outside src, so the walk cannot meet the file it is writing.
    std::wstring container = out + L"\\box.bin";
    HANDLE Open(DWORD access, DWORD disposition)
    {
        return CreateFileW(container.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
    }
    // Each call truncates the container, so Units and ReadBytes see only the latest run. Both sum
    // and list may be null.
    int Serialize(DWORD *sum, HANDLE list = nullptr)
    {
        HANDLE h = Open(GENERIC_WRITE, CREATE_ALWAYS);
        int r = SerializeFolder(h, src.c_str(), src.c_str(), sum, list);
        CloseHandle(h);
        return r;
    }
    std::vector<SERIALIZEDFILEUNITHDR> Units()
    {
        std::vector<unsigned char> b = ReadBytes(container);
        std::vector<SERIALIZEDFILEUNITHDR> units;
        // The size in each header leads to the next one. With data of 4 and 0 bytes, the headers
        // are at 0 and 1028 if the longer comes first, and p ends at 2052. A remainder shorter
        // than a header ends the loop.
        for (size_t p = 0; p + 1024 <= b.size();) {
            SERIALIZEDFILEUNITHDR h;
            memcpy(&h, &b[p], 1024);
            units.push_back(h);
            p += 1024 + h.dwSize;
        }
        return units;
    }
};

} // namespace

TEST_F(SerializeTest, UnitsCarryRelativePathsSizesAndTheChecksum)
{
    CreateDirectoryW((src + L"\\a").c_str(), nullptr);
    CreateDirectoryW((src + L"\\a\\b").c_str(), nullptr);
    CreateDirectoryW((src + L"\\only").c_str(), nullptr);
    WriteBytes(src + L"\\a\\b\\deep.txt", "deep", 4);
    WriteBytes(src + L"\\empty.dat", "", 0);
    // A start value other than 0 shows that the checksum is added to what the caller passes in.
    DWORD sum = 7;
    ASSERT_EQ(Serialize(&sum), 1);
    std::vector<SERIALIZEDFILEUNITHDR> units = Units();
    ASSERT_EQ(units.size(), 2u);
    std::vector<unsigned char> bytes = ReadBytes(container);
    // Two headers and the 4 bytes of deep.txt. The empty folder "only" leaves no trace in the
    // container.
    EXPECT_EQ(bytes.size(), 2048u + 4u);
    EXPECT_EQ(memcmp(bytes.data(), "serializeedfileuni1W", 20), 0);  // the path follows directly
    bool sawDeep = false, sawEmpty = false;
    // The order of the units is not assumed. Each file is looked up by path, and its flag is set
    // only when the size fits too.
    for (auto &u : units) {
        if (!wcscmp(u.szPath, L"a\\b\\deep.txt")) sawDeep = u.dwSize == 4;
        if (!wcscmp(u.szPath, L"empty.dat")) sawEmpty = u.dwSize == 0;
        for (uint8_t z : u.reserved) EXPECT_EQ(z, 0);
    }
    EXPECT_TRUE(sawDeep);
    EXPECT_TRUE(sawEmpty);
    // The sum covers the headers as well as the data.
    EXPECT_EQ(sum, 7 + CalcCheckSum(bytes.data(), bytes.size()));

    // Read back into another folder: same files, same sum.
    std::wstring dest = MakeTestDir(L"ser_dest");
    HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
    DWORD back = 0;
    EXPECT_EQ(RestoreSerializedUnit(h, dest.c_str(), &back), UNIT_RESTORED);
    EXPECT_EQ(RestoreSerializedUnit(h, dest.c_str(), &back), UNIT_RESTORED);
    // The handle's position moves on by one unit with each call, so the third finds the end of the
    // container.
    EXPECT_EQ(RestoreSerializedUnit(h, dest.c_str(), &back), UNIT_NONE);
    CloseHandle(h);
    // Reading started from 0 and writing from 7, so the two differ by exactly that.
    EXPECT_EQ(back, sum - 7);
    std::vector<unsigned char> deep = ReadBytes(dest + L"\\a\\b\\deep.txt");
    EXPECT_EQ(std::string(deep.begin(), deep.end()), "deep");
    EXPECT_TRUE(FileExists(dest + L"\\empty.dat"));
}

TEST_F(SerializeTest, EmptyFolderGivesNoUnits)
{
    DWORD sum = 0;
    EXPECT_EQ(Serialize(&sum), 1);
    EXPECT_EQ(ReadBytes(container).size(), 0u);
    EXPECT_EQ(sum, 0u);
}

TEST_F(SerializeTest, LockedFileIsListedAndSkippedOrEndsTheWalk)
{
    for (const wchar_t *n : {L"\\one.txt", L"\\two.txt", L"\\three.txt"}) WriteBytes(src + n, "abc", 3);
    HANDLE lock = CreateFileW((src + L"\\two.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    std::wstring listPath = out + L"\\fail.txt";
    HANDLE list = CreateFileW(listPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD sum = 0;
    // With a list the result is still 0, although the walk goes on and the other two files are
    // written.
    EXPECT_EQ(Serialize(&sum, list), 0);
    CloseHandle(list);
    EXPECT_EQ(Units().size(), 2u);
    EXPECT_EQ(ReadUtf16(listPath), L"two.txt\r\n");
    std::vector<unsigned char> bytes = ReadBytes(container);
    EXPECT_EQ(sum, CalcCheckSum(bytes.data(), bytes.size()));  // only what was written
    EXPECT_EQ(Serialize(nullptr), 0);                             // no list: the walk ends
    // How many units come before the locked file depends on the order of the walk, so only the
    // upper limit is certain.
    EXPECT_LT(Units().size(), 3u);
    CloseHandle(lock);
}

TEST_F(SerializeTest, HostileUnitsWriteNothingOutsideTheFolder)
{
    // The refused paths climb with "..", start at a root or drive, use forward slashes, are empty
    // or contain an empty part. The last row shows that an ordinary path with a sub-folder still
    // passes.
    struct { const wchar_t *path; int result; } rows[] = {
        {L"..\\escape.txt", UNIT_BAD_PATH}, {L"a\\..\\..\\escape.txt", UNIT_BAD_PATH},
        {L"\\escape.txt", UNIT_BAD_PATH},   {L"C:\\escape.txt", UNIT_BAD_PATH},
        {L"a/../../escape.txt", UNIT_BAD_PATH}, {L"", UNIT_BAD_PATH}, {L"a\\\\b.txt", UNIT_BAD_PATH},
        {L"ok\\inside.txt", UNIT_RESTORED},
    };
    std::wstring dest = MakeTestDir(L"ser_hostile");
    // One level below dest, so that "..\escape.txt" would land in dest, where the check after the
    // loop looks for it.
    std::wstring inner = dest + L"\\inner";
    CreateDirectoryW(inner.c_str(), nullptr);
    for (auto &r : rows) {
        SERIALIZEDFILEUNITHDR hdr = {};
        // Exactly 20 bytes, without a terminator, because the path field follows at once.
        memcpy(hdr.szMagic, "serializeedfileuni1W", 20);
        wcscpy_s(hdr.szPath, r.path);
        hdr.dwSize = 3;
        HANDLE h = Open(GENERIC_WRITE, CREATE_ALWAYS);
        DWORD done;
        WriteFile(h, &hdr, 1024, &done, nullptr);
        WriteFile(h, "xyz", 3, &done, nullptr);
        CloseHandle(h);
        h = Open(GENERIC_READ, OPEN_EXISTING);
        EXPECT_EQ(RestoreSerializedUnit(h, inner.c_str(), nullptr), r.result) << r.path;
        CloseHandle(h);
    }
    EXPECT_FALSE(FileExists(dest + L"\\escape.txt"));
    EXPECT_FALSE(FileExists(L"C:\\escape.txt"));
    EXPECT_TRUE(FileExists(inner + L"\\ok\\inside.txt"));

    // A unit whose data is cut short restores nothing.
    SERIALIZEDFILEUNITHDR hdr = {};
    memcpy(hdr.szMagic, "serializeedfileuni1W", 20);
    wcscpy_s(hdr.szPath, L"short.txt");
    // The header promises 1000 bytes and only 3 follow.
    hdr.dwSize = 1000;
    HANDLE h = Open(GENERIC_WRITE, CREATE_ALWAYS);
    DWORD done;
    WriteFile(h, &hdr, 1024, &done, nullptr);
    WriteFile(h, "xyz", 3, &done, nullptr);
    CloseHandle(h);
    h = Open(GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(RestoreSerializedUnit(h, inner.c_str(), nullptr), UNIT_SHORT);
    CloseHandle(h);
    EXPECT_FALSE(FileExists(inner + L"\\short.txt"));
}

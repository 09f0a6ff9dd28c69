/*
 * Checks the drive queries and the write probes against a real test folder, made-up network paths
 * and, where present, a folder that refuses new files. The probes must answer without leaving
 * files behind, so existence and file counts are checked after them.
 */
#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string>

TEST(Drives, KindsFreeSpaceAndNetworkTests)
{
    TestFolder dir;
    wchar_t root[4] = {dir.path[0], L':', L'\\', 0};
    EXPECT_EQ(MyGetDriveType(root), UINT(DRIVE_FIXED));
    EXPECT_EQ(MyGetDriveType(dir.path.c_str()), UINT(DRIVE_FIXED));  // any path on the drive
    EXPECT_EQ(MyGetDriveType(L"\\\\server\\share"), UINT(DRIVE_REMOTE));
    EXPECT_GT(GetFreeDiskSpace(dir.path.c_str()), 0.0);
    EXPECT_GT(GetFreeDiskSpace((dir / L"not\\yet\\made").c_str()), 0.0);  // measured on the drive

    // A drive-letter path counts as mapped here even on a fixed disk, while a UNC path does not.
    EXPECT_TRUE(IsMappedDrive(dir.path.c_str()));
    EXPECT_FALSE(IsNetworkPath(dir.path.c_str()));
    EXPECT_FALSE(IsMappedDrive(L"\\\\server\\share\\prog"));
    EXPECT_TRUE(IsNetworkPath(L"\\\\server\\share\\prog"));

    wchar_t list[128];
    DWORD n = MyGetLogicalDriveStrings(128, list);
    ASSERT_GT(n, 0u);
    bool found = false;
    // The list is a run of zero-terminated roots closed by an empty string; each step skips one
    // root and its terminator.
    for (const wchar_t *d = list; *d; d += wcslen(d) + 1)
        if (towupper(d[0]) == towupper(root[0])) found = true;
    EXPECT_TRUE(found);
    // One root such as "C:\" already needs three characters and its terminator, so 3 cannot hold a
    // list.
    EXPECT_EQ(MyGetLogicalDriveStrings(3, list), 0u);  // too small: empty, not cut
    EXPECT_EQ(list[0], 0);
}

TEST(Drives, WritabilityOfFoldersAndFiles)
{
    TestFolder dir;
    EXPECT_TRUE(IsThisDirWritable(dir.path.c_str()));
    // The folder sub does not exist, yet the drive counts as writable.
    EXPECT_TRUE(IsThisDriveWritable((dir / L"sub\\file.txt").c_str()));
    EXPECT_FALSE(IsThisDirWritable((dir / L"missing").c_str()));
    int count = 0;
    double mb = 0;
    GetFileSizeUnderDir(dir.path.c_str(), &mb, &count);
    EXPECT_EQ(count, 0);  // the probe leaves nothing behind

    // A folder that exists but takes no new files, whoever asks: the kernel's process folder,
    // reached through Wine's drive of the root.
    if (CheckFileExistence(L"Z:\\proc") == 2) {
        EXPECT_FALSE(IsThisDirWritable(L"Z:\\proc"));
        EXPECT_FALSE(IsThisDriveWritable(L"Z:\\proc\\new.txt"));
        EXPECT_FALSE(IsThisFileWritable(L"Z:\\proc\\new.txt"));
    }

    std::wstring f = dir / L"ro.txt";
    ASSERT_TRUE(WriteBytes(f, "x"));
    EXPECT_TRUE(IsThisFileWritable(f.c_str()));
    ASSERT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(IsThisFileWritable(f.c_str()));
    // Read straight after the call, before another one can replace the last error.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Windows refuses to delete a read-only file, so the attribute is cleared again.
    SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);

    std::wstring fresh = dir / L"fresh.txt";
    EXPECT_TRUE(IsThisFileWritable(fresh.c_str()));
    EXPECT_EQ(CheckFileExistence(fresh.c_str()), 0);  // the test made nothing
    EXPECT_FALSE(IsThisFileWritable(dir.path.c_str()));
    EXPECT_FALSE(IsThisFileWritable((dir / L"no\\such\\folder.txt").c_str()));
}

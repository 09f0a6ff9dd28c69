#include "main/menus/data_root_move.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>

namespace {

struct RootMoveTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring oldRoot = MakeTestDir(L"oldroot");
    std::wstring newRoot = MakeTestDir(L"newroot");
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        g.bDataWritable = 1;
        g.bks.nNum = 2;
        g.bks.nActive = -1;  // no bookshelf to reopen
        wcscpy_s(g.szAppDataDir, oldRoot.c_str());
        for (const wchar_t *bks : {L"\\data", L"\\data1"}) {
            CreateDirectoryW((oldRoot + bks).c_str(), nullptr);
            CreateDirectoryW((oldRoot + bks + L"\\0").c_str(), nullptr);
            WriteBytes(oldRoot + bks + L"\\BKSPROF.DAT", "x", 1);
            WriteBytes(oldRoot + bks + L"\\0\\MMalbum", "album", 5);
        }
    }
    void TearDown() override { g = saved; }
    int Move(wchar_t *pending)
    {
        BoxAnswerer yes(IDYES);
        return MoveDataRoot(nullptr, pending, L"", nullptr);
    }
};

} // namespace

TEST_F(RootMoveTest, EveryBookshelfFolderMovesAndTheNewRootIsUsed)
{
    wchar_t pending[MAX_PATH];
    wcscpy_s(pending, newRoot.c_str());
    EXPECT_EQ(Move(pending), ROOT_MOVE_DONE);
    EXPECT_STREQ(g.szAppDataDir, newRoot.c_str());
    EXPECT_TRUE(FileExists(newRoot + L"\\data\\0\\MMalbum"));
    EXPECT_TRUE(FileExists(newRoot + L"\\data1\\BKSPROF.DAT"));
    EXPECT_FALSE(FileExists(oldRoot + L"\\data"));
    EXPECT_FALSE(FileExists(oldRoot + L"\\data1"));
}

TEST_F(RootMoveTest, AFailedCopyKeepsTheOldRootWholeAndInUse)
{
    // "data1" cannot be made in the new root: a file has its name.
    WriteBytes(newRoot + L"\\data1", "in the way", 10);
    wchar_t pending[MAX_PATH];
    wcscpy_s(pending, newRoot.c_str());
    EXPECT_EQ(Move(pending), ROOT_MOVE_FAILED);
    EXPECT_STREQ(g.szAppDataDir, oldRoot.c_str());
    EXPECT_TRUE(FileExists(oldRoot + L"\\data\\0\\MMalbum"));
    EXPECT_TRUE(FileExists(oldRoot + L"\\data1\\0\\MMalbum"));
}

TEST_F(RootMoveTest, OldFoldersThatCannotBeRemovedDoNotUndoACompleteMove)
{
    // Readable for the copy, but it cannot be deleted while open.
    HANDLE locked = CreateFileW((oldRoot + L"\\data1\\0\\MMalbum").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    wchar_t pending[MAX_PATH];
    wcscpy_s(pending, newRoot.c_str());
    EXPECT_EQ(Move(pending), ROOT_MOVE_DONE);  // the settings are saved with the new root
    CloseHandle(locked);
    EXPECT_STREQ(g.szAppDataDir, newRoot.c_str());
    EXPECT_TRUE(FileExists(newRoot + L"\\data1\\0\\MMalbum"));
}

TEST_F(RootMoveTest, NoKeepsTheOldSetting)
{
    wchar_t pending[MAX_PATH];
    wcscpy_s(pending, newRoot.c_str());
    BoxAnswerer no(IDNO);
    EXPECT_EQ(MoveDataRoot(nullptr, pending, L"C:\\before", nullptr), ROOT_MOVE_DECLINED);
    EXPECT_STREQ(pending, L"C:\\before");
    EXPECT_STREQ(g.szAppDataDir, oldRoot.c_str());
}

#include "main/menus/data_root_move.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <commctrl.h>
#include <vector>
#include "main/startup/cloud_sync.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/folder_browser.h"
#include "shared/testing/real_input.h"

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

// Folders that cannot be removed from the old root are named in the one message that ends the
// move, which did complete: no message of a failed write beside it.
TEST_F(RootMoveTest, OneTrueMessageNamesTheOldFoldersLeftBehind)
{
    HANDLE locked = CreateFileW((oldRoot + L"\\data1\\0\\MMalbum").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    wchar_t pending[MAX_PATH];
    wcscpy_s(pending, newRoot.c_str());
    std::vector<std::wstring> said;
    {
        testing_util::BoxAnswerer answers({IDYES, IDOK});
        EXPECT_EQ(MoveDataRoot(nullptr, pending, L"", nullptr), ROOT_MOVE_DONE);
        said = answers.Finish();
    }
    CloseHandle(locked);
    ASSERT_EQ(said.size(), 2u) << "the question and one message";
    EXPECT_NE(said[1].find(L"基本フォルダの移動が完了しました。"), std::wstring::npos) << said[1];
    EXPECT_NE(said[1].find(oldRoot + L"\\data1"), std::wstring::npos) << said[1];
    EXPECT_EQ(said[1].find(L"書き込みに失敗"), std::wstring::npos) << said[1];
    EXPECT_FALSE(FileExists(oldRoot + L"\\data")) << "the folder that could go went";
}


// A folder inside a cloud client's folder cannot be chosen while the client does not run (no
// client runs here); a plain empty folder can.
TEST_F(RootMoveTest, ACloudClientsFolderIsRefusedWhileTheClientIsNotRunning)
{
    // Outside the temporary folder, which the choice refuses whatever it holds.
    const std::wstring base = L"C:\\orv_rootmove_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(base.c_str(), nullptr);
    std::wstring local = MakeTestDir(L"rootmove_local");
    std::wstring cloud = base + L"\\Dropbox", plain = base + L"\\plain";
    CreateDirectoryW(cloud.c_str(), nullptr);
    CreateDirectoryW(plain.c_str(), nullptr);
    CreateDirectoryW((cloud + L"\\shelf").c_str(), nullptr);
    CreateDirectoryW((local + L"\\Dropbox").c_str(), nullptr);
    std::wstring escaped = cloud;
    for (size_t p = 0; (p = escaped.find(L'\\', p)) != std::wstring::npos; p += 2) escaped.insert(p, L"\\");
    std::string info = "{\"personal\": {\"path\": \"";
    for (wchar_t c : escaped) info += char(c);
    info += "\", \"host\": 1}}";
    WriteBytes(local + L"\\Dropbox\\info.json", info.data(), info.size());
    SetCloudClientFolders(local.c_str(), local.c_str());
    const std::vector<std::wstring> visits = {cloud + L"\\shelf", plain};
    std::vector<int> okEnabled;
    std::vector<std::wstring> shown;
    wchar_t out[MAX_PATH] = L"";
    BOOL chosen = TRUE;
    EXPECT_TRUE(testing_util::RunDriven([&] { chosen = ChooseDataFolder(nullptr, 2, 0, out); },
                                        [&] { testing_util::DriveFolderDialog(visits, &okEnabled, &shown); }))
        << "the folder dialog was left open";
    EXPECT_FALSE(chosen);
    SetCloudClientFolders(nullptr, nullptr);
    for (const std::wstring &d : {cloud + L"\\shelf", cloud, plain, base}) RemoveDirectoryW(d.c_str());
    EXPECT_EQ(okEnabled, (std::vector<int>{0, 1})) << testing::PrintToString(shown);
}

// A chosen folder is first searched, then refused as a drive's root: a root that cannot be
// searched says so (1780), a drive's root that can says it is a root (1736).
TEST(DataFolderChoice, AFolderThatCannotBeSearchedIsToldBeforeTheRootRule)
{
    const struct { const wchar_t *folder; int refused; } cases[] = {
        {L"Q:\\", 1780}, {L"C:\\", 1736}, {L"C:", 1736}, {L"Q:\\nowhere\\shelf", 1780},
    };
    for (const auto &c : cases) EXPECT_EQ(CheckDataFolderChoice(c.folder, 0), c.refused) << c.folder;
}

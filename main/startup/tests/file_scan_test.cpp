// The folder scan's filters over a small tree.
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace {

// Each test gets a fresh tree whose files differ in size, extension and folder, so that a filter
// which is ignored changes the set that Listed returns.
struct FileScanTest : ::testing::Test {
    // Copied while the fixture is constructed, before SetUp clears the list fields and the data
    // folder path in g.
    GLOBAL_DATA saved = g;
    std::wstring root = MakeTestDir(L"scan");
    void SetUp() override
    {
        g.lpFileList = nullptr;
        g.nFileList = 0;
        g.bks.szDataDir[0] = 0;
        ResetFileScan();
        Put(L"P001.JPG", 10);
        Put(L"P002.jpg", 3000);
        Put(L"memo.txt", 20);
        Put(L"setup.exe", 5);
        Put(L"Thumbs.db", 5);
        Put(L"noext", 5);
        CreateDirectoryW((root + L"\\sub").c_str(), nullptr);
        Put(L"sub\\S001.JPG", 100);
        CreateDirectoryW((root + L"\\Recycled").c_str(), nullptr);
        Put(L"Recycled\\DESKTOP.INI", 1);
        Put(L"Recycled\\gone.jpg", 1);
        CreateDirectoryW((root + L"\\data").c_str(), nullptr);
        Put(L"data\\album.jpg", 1);
    }
    void TearDown() override
    {
        // The list has to go before g is restored. The assignment below overwrites the pointer,
        // and the buffer the scan made would then be lost.
        FreePtr(&g.lpFileList);
        ResetFileScan();
        g = saved;
        RemoveTree(root);
    }
    void Put(const std::wstring &name, size_t size) { WriteBytes(root + L"\\" + name, std::vector<unsigned char>(size, 'x')); }
    std::set<std::wstring> Listed()
    {
        std::set<std::wstring> out;
        // The list is one flat block with MAX_PATH characters for each entry, holding full paths.
        // Skipping the root and its backslash turns root\sub\S001.JPG into sub\S001.JPG, and the
        // set makes the order of the walk irrelevant.
        for (int i = 0; i < g.nFileList; ++i) out.insert(g.lpFileList + size_t(i) * MAX_PATH + root.size() + 1);
        return out;
    }
};

} // namespace

TEST_F(FileScanTest, FiltersTakeTheFilesTheyDescribe)
{
    using Names = std::set<std::wstring>;
    // A size of -1 sets no bound, and empty names or exts leave that filter at its default. Both
    // ends of a size range count: with 10 to 100, P001.JPG at exactly 10 bytes stays and P002.jpg
    // at 3000 drops out. One matching name part is enough, so "001" finds P001.JPG and "emo" finds
    // memo.txt.
    struct Case {
        const char *what;
        int recurse, minSize, maxSize;
        std::vector<std::wstring> names, exts;
        Names expected;
    } cases[] = {
        {"usual extensions, this folder", 0, -1, -1, {}, {}, {L"P001.JPG", L"P002.jpg", L"noext"}},
        {"with sub-folders, not the recycle bin",
         1, -1, -1, {}, {},
         {L"P001.JPG", L"P002.jpg", L"noext", L"sub\\S001.JPG", L"data\\album.jpg"}},
        {"extensions in any case", 0, -1, -1, {}, {L"jpg"}, {L"P001.JPG", L"P002.jpg"}},
        {"chosen extensions take excluded ones too", 0, -1, -1, {}, {L"TXT", L"jpg"}, {L"P001.JPG", L"P002.jpg", L"memo.txt"}},
        {"size range", 0, 10, 100, {}, {L"jpg", L"txt"}, {L"P001.JPG", L"memo.txt"}},
        {"reversed range filters nothing", 0, 100, 10, {}, {L"jpg"}, {L"P001.JPG", L"P002.jpg"}},
        {"name parts", 1, -1, -1, {L"001", L"emo"}, {L"jpg", L"txt"}, {L"P001.JPG", L"memo.txt", L"sub\\S001.JPG"}},
    };
    for (const Case &c : cases) {
        // CollectFolderFiles adds to the list already there, so each case must start from an empty
        // one.
        FreePtr(&g.lpFileList);
        g.nFileList = 0;
        ResetFileScan();
        g_fileScan.bRecurse = c.recurse;
        g_fileScan.nMinSize = c.minSize;
        g_fileScan.nMaxSize = c.maxSize;
        g_fileScan.names = c.names;
        g_fileScan.exts = c.exts;
        EXPECT_EQ(CollectFolderFiles(root.c_str()), 1) << c.what;
        EXPECT_EQ(Listed(), c.expected) << c.what;
    }
}

// The open bookshelf's data folder is walked around; a file that cannot be read is listed and
// reported.
TEST_F(FileScanTest, TheDataFolderIsSkippedAndALockedFileReported)
{
    wcscpy_s(g.bks.szDataDir, (root + L"\\data").c_str());
    g_fileScan.bRecurse = 1;
    g_fileScan.exts = {L"jpg"};
    // Share mode 0 refuses every other open until the handle is closed, yet the folder listing
    // still shows the name.
    HANDLE lock = CreateFileW((root + L"\\P002.jpg").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CollectFolderFiles(root.c_str()), 1);
    CloseHandle(lock);
    EXPECT_EQ(Listed(), (std::set<std::wstring>{L"P001.JPG", L"P002.jpg", L"sub\\S001.JPG"}));
    EXPECT_EQ(g_fileScan.bUnreadable, 1);
    EXPECT_EQ(CollectFolderFiles((root + L"\\data").c_str()), 1);
    EXPECT_EQ(CollectFolderFiles((root + L"\\missing").c_str()), 1);
    // Starting in the data folder itself, or in a folder that does not exist, returns 1 as well
    // and adds nothing to the three files.
    EXPECT_EQ(g.nFileList, 3);
}

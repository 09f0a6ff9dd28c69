#include "main/menus/data_root_move.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <commctrl.h>
#include <vector>
#include "main/startup/cloud_sync.h"
#include "shared/testing/message_boxes.h"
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

namespace {

std::wstring lastSelected;  // the tree's selection when last asked

// The folder dialog's tree.
HWND TreeOf(HWND browser)
{
    HWND tree = nullptr;
    EnumChildWindows(
        browser,
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t cls[32] = L"";
            GetClassNameW(w, cls, 32);
            if (wcscmp(cls, L"SysTreeView32")) return TRUE;
            *reinterpret_cast<HWND *>(p) = w;
            return FALSE;
        },
        LPARAM(&tree));
    return tree;
}

std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[MAX_PATH] = L"";
    TVITEMW it = {};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = text;
    it.cchTextMax = MAX_PATH;
    TreeView_GetItem(tree, &it);
    return text;
}

// Whether the folder dialog's tree shows an item of that name as its selection.
bool Selected(HWND browser, const std::wstring &name)
{
    HWND tree = TreeOf(browser);
    HTREEITEM item = tree ? TreeView_GetSelection(tree) : nullptr;
    if (!item) return false;
    lastSelected = ItemText(tree, item);
    return !_wcsicmp(lastSelected.c_str(), name.c_str());
}

// The item the tree shows for the folder `path` (an item of its name under an item of its
// parent's name); null when none is shown.
HTREEITEM ShownItem(HWND tree, const std::wstring &path)
{
    const size_t cut = path.find_last_of(L'\\');
    const std::wstring name = path.substr(cut + 1), parentPath = path.substr(0, cut);
    const std::wstring parent = parentPath.substr(parentPath.find_last_of(L'\\') + 1);
    for (HTREEITEM it = TreeView_GetRoot(tree); it; it = TreeView_GetNextVisible(tree, it)) {
        HTREEITEM up = TreeView_GetParent(tree, it);
        if (up && !_wcsicmp(ItemText(tree, it).c_str(), name.c_str()) &&
            !_wcsicmp(ItemText(tree, up).c_str(), parent.c_str()))
            return it;
    }
    return nullptr;
}

// The folder dialog of the data-folder choice, worked from a second thread: each folder of
// `visits` is selected in turn as a user selects it, by a click on its item when the tree shows
// it, else by asking the dialog for it until the tree shows it (the tree fills after the dialog
// shows, and shows a folder's sub-folders only once it is opened); once the dialog has taken
// the selection, whether OK may be pressed for it is recorded. Then Cancel is clicked.
void DriveFolderDialog(const std::vector<std::wstring> &visits, std::vector<int> *okEnabled,
                       std::vector<std::wstring> *shown)
{
    HWND browser = testing_util::WaitForDialog(L"フォルダの選択");
    if (!browser) return;
    for (const std::wstring &want : visits) {
        const std::wstring name = want.substr(want.find_last_of(L'\\') + 1);
        testing_util::WaitUntil(
            [&] {
                if (Selected(browser, name)) return true;
                HWND tree = TreeOf(browser);
                if (HTREEITEM item = tree ? ShownItem(tree, want) : nullptr) {
                    TreeView_EnsureVisible(tree, item);
                    RECT r = {};
                    if (TreeView_GetItemRect(tree, item, &r, TRUE))
                        testing_util::RealClickAt(tree, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                } else {
                    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, LPARAM(want.c_str()));
                    Sleep(100);
                }
                return Selected(browser, name);
            },
            30000);
        testing_util::WaitPostedHandled(browser);
        shown->push_back(lastSelected);
        okEnabled->push_back(IsWindowEnabled(GetDlgItem(browser, IDOK)) ? 1 : 0);
    }
    testing_util::RealClick(GetDlgItem(browser, IDCANCEL));
}

} // namespace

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
                                        [&] { DriveFolderDialog(visits, &okEnabled, &shown); }))
        << "the folder dialog was left open";
    EXPECT_FALSE(chosen);
    SetCloudClientFolders(nullptr, nullptr);
    for (const std::wstring &d : {cloud + L"\\shelf", cloud, plain, base}) RemoveDirectoryW(d.c_str());
    EXPECT_EQ(okEnabled, (std::vector<int>{0, 1})) << testing::PrintToString(shown);
}

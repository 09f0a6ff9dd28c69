// The bookshelf choice dialog and the add-bookshelf folder dialog, run modally and driven
// from a timer the way a user would click them.
#include <gtest/gtest.h>
#include "main/albumprint/ledger_print.h"

#include <functional>

#include "main/storage/bookshelf_select_dialogs.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/startup/globals.h"
#include "shared/testing/folder_browser.h"

using namespace bkstest;

namespace {

std::function<void(HWND)> g_drive;

BOOL CALLBACK FindDialogProc(HWND hwnd, LPARAM out)
{
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (!wcscmp(cls, L"#32770") && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND *>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK DriveTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogProc, LPARAM(&dlg));
    if (!dlg) return;
    KillTimer(nullptr, id);
    g_drive(dlg);
}

// Runs `show` (which opens a modal dialog) and hands the dialog to `drive` once it is up.
INT_PTR RunModal(std::function<INT_PTR()> show, std::function<void(HWND)> drive)
{
    g_drive = std::move(drive);
    SetTimer(nullptr, 0, 30, DriveTimer);
    return show();
}

std::wstring ItemText(HWND dlg, int id)
{
    wchar_t buf[600] = {};
    GetDlgItemTextW(dlg, id, buf, 600);
    return buf;
}

std::vector<std::wstring> ListLines(HWND dlg)
{
    std::vector<std::wstring> out;
    HWND list = GetDlgItem(dlg, IDC_SELBKS_LIST);
    int n = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t buf[300] = {};
        SendMessageW(list, LB_GETTEXT, i, LPARAM(buf));
        out.push_back(buf);
    }
    return out;
}

class BookshelfSelectDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        g.hInst = GetModuleHandleW(nullptr);
        root_ = NewDir(L"selbks");
        wcscpy(g.szAppDataDir, root_.c_str());
        Populate(root_, {L"data\\", L"data1\\", L"data2\\"});
        WritePrivateProfileStringW(L"common", L"bksname", L"北工区", Join(root_, L"data\\BKSPROF.DAT").c_str());
        WritePrivateProfileStringW(L"common", L"bksname", L"南工区", Join(root_, L"data2\\BKSPROF.DAT").c_str());
        wcscpy(g.szBksProf, Join(root_, L"data\\BKSPROF.DAT").c_str());
        g.bks.nNum = 3;
        g.bks.nActive = 1;
        g.bViewer = 0;
    }
    void TearDown() override
    {
        RemoveTree(root_);
        g = saved_;
    }
    GLOBAL_DATA saved_;
    std::wstring root_;
};

TEST_F(BookshelfSelectDialogs, MoveModeLeavesTheOpenBookshelfOut)
{
    int choice = BKSSEL_MOVE;
    std::vector<std::wstring> lines;
    bool manageVisible = true;
    std::wstring prompt;
    INT_PTR r = RunModal([&] { return ShowSelectBksDialog(nullptr, &choice); },
                         [&](HWND dlg) {
                             lines = ListLines(dlg);
                             prompt = ItemText(dlg, IDC_SELBKS_PROMPT);
                             manageVisible = IsWindowVisible(GetDlgItem(dlg, IDC_SELBKS_MANAGE));
                             SendDlgItemMessageW(dlg, IDC_SELBKS_LIST, LB_SETCURSEL, 1, 0);
                             SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                         });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(choice, 2);  // the second line is bookshelf 2
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"[    1] 北工区", L"[    3] 南工区"}));
    EXPECT_EQ(prompt, L"選択したアルバムを移動する工事を指定してください。");
    EXPECT_FALSE(manageVisible);
}

TEST_F(BookshelfSelectDialogs, BackupModeListsEveryBookshelfAndDoubleClickChooses)
{
    int choice = BKSSEL_BACKUP;
    std::vector<std::wstring> lines;
    INT_PTR r = RunModal([&] { return ShowSelectBksDialog(nullptr, &choice); },
                         [&](HWND dlg) {
                             lines = ListLines(dlg);
                             SendDlgItemMessageW(dlg, IDC_SELBKS_LIST, LB_SETCURSEL, 1, 0);
                             SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SELBKS_LIST, LBN_DBLCLK),
                                          LPARAM(GetDlgItem(dlg, IDC_SELBKS_LIST)));
                         });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(choice, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], L"[    2] この本棚には名前が付けられていません");
}

TEST_F(BookshelfSelectDialogs, ManageButtonAndCancel)
{
    int choice = BKSSEL_SWITCH;
    bool manageVisible = false;
    INT_PTR r = RunModal([&] { return ShowSelectBksDialog(nullptr, &choice); },
                         [&](HWND dlg) {
                             manageVisible = IsWindowVisible(GetDlgItem(dlg, IDC_SELBKS_MANAGE));
                             SendMessageW(dlg, WM_COMMAND, IDC_SELBKS_MANAGE, 0);
                         });
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(manageVisible);

    r = RunModal([&] { return ShowSelectBksDialog(nullptr, &choice); },
                 [&](HWND dlg) { SendMessageW(dlg, WM_CLOSE, 0, 0); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(choice, BKSSEL_SWITCH);  // untouched

    // While the photo-ledger print settings dialog is open nothing is chosen.
    HWND ledger = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetPhotoLedgerDialogForTests(ledger);
    EXPECT_EQ(ShowSelectBksDialog(nullptr, &choice), 0);
    SetPhotoLedgerDialogForTests(nullptr);
    DestroyWindow(ledger);
    EXPECT_EQ(choice, BKSSEL_SWITCH);
}

TEST_F(BookshelfSelectDialogs, DataDialogReturnsTheFolderAndGrowsForAddingABookshelf)
{
    auto run = [&](const wchar_t *caption, int *msgHeight, int *okTop, int *msgBottom) {
        BKS_DATA_DLG_PARAM p = {};
        wcscpy(p.szCaption, caption);
        wcscpy(p.szFolder, root_.c_str());
        wcscpy(p.szMessage, L"新しい本棚のデータフォルダを指定してください。");
        std::wstring shownFolder, shownMessage, shownCaption;
        INT_PTR r = RunModal([&] { return ShowBksDataDialog(nullptr, &p); },
                             [&](HWND dlg) {
                                 shownFolder = ItemText(dlg, IDC_BKSDATA_FOLDER);
                                 shownMessage = ItemText(dlg, IDC_BKSDATA_MESSAGE);
                                 wchar_t cap[128];
                                 GetWindowTextW(dlg, cap, 128);
                                 shownCaption = cap;
                                 RECT m, ok;
                                 GetWindowRect(GetDlgItem(dlg, IDC_BKSDATA_MESSAGE), &m);
                                 GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
                                 *msgHeight = m.bottom - m.top;
                                 *okTop = ok.top;
                                 *msgBottom = m.bottom;
                                 SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                             });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(shownCaption, caption);
        EXPECT_EQ(shownMessage, L"新しい本棚のデータフォルダを指定してください。");
        EXPECT_EQ(lstrcmpiW(shownFolder.c_str(), root_.c_str()), 0);
        EXPECT_EQ(lstrcmpiW(p.szResult, root_.c_str()), 0);
    };
    int h1, ok1, mb1, h5, ok5, mb5;
    run(L"本棚のコピー", &h1, &ok1, &mb1);
    run(L"本棚の追加", &h5, &ok5, &mb5);
    EXPECT_EQ(h5, 5 * h1);
    EXPECT_GT(ok5, mb5);  // OK sits below the tall message area
}

TEST_F(BookshelfSelectDialogs, FolderChecksForANewBookshelf)
{
    std::wstring empty = Join(root_, L"empty"), withSub = Join(root_, L"withsub"), withData = Join(root_, L"withdata");
    Populate(root_, {L"empty\\", L"withsub\\", L"withsub\\inner\\", L"withdata\\", L"withdata\\data1\\"});
    WriteText(Join(withData, L"data1\\BKSPROF.DAT"), "x");
    struct Case {
        std::wstring folder;
        double size;
        int refusal;
    };
    const Case cases[] = {
        {Join(root_, L"missing"), 0, 1780}, {L"C:\\", 0, 1736},  {withSub, 0, 1748},
        {withData, 0, 1722},                {empty, 1e12, 1409}, {empty, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckBksDataFolder(c.folder.c_str(), c.size), c.refusal) << std::string(c.folder.begin(), c.folder.end());
}

// The add-bookshelf dialog's folder browser lets OK be pressed only for a folder that may take
// a bookshelf: an empty one, not one that holds files already.
TEST_F(BookshelfSelectDialogs, FolderBrowserOffersOnlyUsableFolders)
{
    // Outside the temporary folder, which the folder test refuses whatever it holds.
    const std::wstring base = L"C:\\orv_bksdata_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring full = base + L"\\full", empty = base + L"\\empty";
    MakeDir(base);
    Populate(base, {L"full\\", L"empty\\"});
    WriteText(Join(full, L"report.txt"), "somebody's file");
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, owner, HMENU(INT_PTR(IDC_BKSDATA_FOLDER)), nullptr, nullptr);
    const std::vector<std::wstring> visits = {full, empty};
    std::vector<int> okEnabled;
    std::vector<std::wstring> shown;
    EXPECT_TRUE(testing_util::RunDriven([&] { SelectBksDataFolder(owner, 0); },
                                        [&] { testing_util::DriveFolderDialog(visits, &okEnabled, &shown); }))
        << "the folder browser was left open";
    wchar_t field[MAX_PATH] = L"unchanged";
    GetDlgItemTextW(owner, IDC_BKSDATA_FOLDER, field, MAX_PATH);
    DestroyWindow(owner);
    DeleteFileW(Join(full, L"report.txt").c_str());
    for (const std::wstring &d : {full, empty, base}) RemoveDirectoryW(d.c_str());
    EXPECT_EQ(okEnabled, (std::vector<int>{0, 1})) << testing::PrintToString(shown);
    EXPECT_STREQ(field, L"") << "a cancelled browser leaves the field";
}

TEST_F(BookshelfSelectDialogs, SharedTargetInUseElsewhereIsRefused)
{
    // Bookshelf 2 keeps its albums in a shared folder.
    std::wstring shared = Join(root_, L"shared");
    MakeDir(shared);
    WritePrivateProfileStringW(L"common", L"DataDir", shared.c_str(), Join(root_, L"data2\\BKSPROF.DAT").c_str());
    std::wstring netProf = Join(shared, L"NetProf.dat");
    WriteEmptyIni(netProf);
    wcscpy(g.szComputerId, L"504331");
    WritePrivateProfileStringW(L"USED", L"0", L"504331", netProf.c_str());
    wcscpy(g.szProfile, Join(root_, L"Profile.dat").c_str());
    WriteEmptyIni(g.szProfile);
    g.bDataWritable = 1;
    auto chooseSecondLine = [](HWND dlg) {
        SendDlgItemMessageW(dlg, IDC_SELBKS_LIST, LB_SETCURSEL, 1, 0);
        SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    };

    // Only this computer uses it: accepted and remembered.
    EXPECT_EQ(RunModal([&] { return INT_PTR(SelectBookshelfCmdProc(nullptr, BKSSEL_MOVE)); }, chooseSecondLine), 2);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"activebks", -9, g.szProfile), 2);

    // Another computer has it open: the user is told so and nothing is chosen.
    WritePrivateProfileStringW(L"USED", L"1", L"504332", netProf.c_str());
    WritePrivateProfileStringW(L"common", L"activebks", L"0", g.szProfile);
    bool told = false;
    INT_PTR r = RunModal([&] { return INT_PTR(SelectBookshelfCmdProc(nullptr, BKSSEL_MOVE)); },
                         [&](HWND dlg) {
                             chooseSecondLine(dlg);
                             // The refusal box comes next.
                             g_drive = [&](HWND box) {
                                 told = true;
                                 PostMessageW(box, WM_COMMAND, IDOK, 0);
                             };
                             SetTimer(nullptr, 0, 30, DriveTimer);
                         });
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(told);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"activebks", -9, g.szProfile), 0);
}

} // namespace

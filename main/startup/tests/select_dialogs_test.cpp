// The drive and folder selection dialogs, driven through their controls.
#include "main/startup/select_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Lines come back in the order of the box, so positions can be compared with CB_GETCURSEL.
// CB_GETLBTEXT is not told the buffer size: a line may have at most 255 characters.
std::vector<std::wstring> ComboLines(HWND dlg, int id)
{
    std::vector<std::wstring> lines;
    int n = int(SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t t[256] = L"";
        SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, WPARAM(i), LPARAM(t));
        lines.push_back(t);
    }
    return lines;
}

// LB_GETTEXT has no size argument either; MAX_PATH is enough for a single file name.
std::vector<std::wstring> ListLines(HWND dlg, int id)
{
    std::vector<std::wstring> lines;
    int n = int(SendDlgItemMessageW(dlg, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t t[MAX_PATH] = L"";
        SendDlgItemMessageW(dlg, id, LB_GETTEXT, WPARAM(i), LPARAM(t));
        lines.push_back(t);
    }
    return lines;
}

std::wstring Text(HWND dlg, int id)
{
    wchar_t t[MAX_PATH] = L"";
    GetDlgItemTextW(dlg, id, t, MAX_PATH);
    return t;
}

// The test folder and the current directory may come in short 8.3 form, while the dialog's paths
// are compared as long ones. GetLongPathNameW returns 0 on failure and the needed size when the
// buffer is too small; in both cases the path is handed back unchanged.
std::wstring LongPath(const std::wstring &p)
{
    wchar_t out[MAX_PATH];
    DWORD n = GetLongPathNameW(p.c_str(), out, MAX_PATH);
    return n && n < MAX_PATH ? out : p;
}

std::wstring CurrentDir()
{
    wchar_t cur[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cur);
    return LongPath(cur);
}

// Drives of a made-up machine: a floppy, a system disk, an empty CD drive, a card reader and
// a network share.
DWORD FakeDrives(DWORD cch, wchar_t *out)
{
    // The format of GetLogicalDriveStringsW: each root ends in a zero and another zero ends the
    // list. Five entries of four characters and the closing zero make 21; the result leaves out
    // the last and is 20.
    static const wchar_t list[] = L"A:\\\0C:\\\0D:\\\0E:\\\0N:\\\0";
    if (cch < sizeof list / sizeof(wchar_t)) return 0;
    memcpy(out, list, sizeof list);
    return sizeof list / sizeof(wchar_t) - 1;
}
UINT FakeType(const wchar_t *root)
{
    // The answer 100 for A: leads to the line フロッピードライブ, DRIVE_REMOVABLE for E: to 交換可能ドライブ. C:
    // has no case of its own and falls through to DRIVE_FIXED.
    switch (root[0]) {
    case L'A': return 100;
    case L'D': return DRIVE_CDROM;
    case L'E': return DRIVE_REMOVABLE;
    case L'N': return DRIVE_REMOTE;
    }
    return DRIVE_FIXED;
}
// The drive name is ignored, as N: is the only network drive in the list.
BOOL FakeConnection(const wchar_t *, wchar_t *out, DWORD cch)
{
    wcscpy_s(out, cch, L"\\\\kenchiku\\photos");
    return TRUE;
}
BOOL FakeLabel(const wchar_t *root, wchar_t *out, DWORD cch)
{
    // This failure is what keeps D: out of the dialog's list.
    if (root[0] == L'D') return FALSE;  // no disc in the drive
    wcscpy_s(out, cch, L"SYSTEM");
    return TRUE;
}
DWORD NoDrives(DWORD, wchar_t *out)
{
    // Two zeros are an empty list in the same format.
    out[0] = out[1] = 0;
    return 0;
}
const DRIVE_QUERY kFake = {FakeDrives, FakeType, FakeConnection, FakeLabel};

// The dialogs take their input from the globals and leave their results there, and browsing
// changes the process's current directory. Both are recorded when the fixture is built and put
// back after each test.
struct SelectDialogTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring startDir = CurrentDir();
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        // An empty data folder means that no start folder counts as lying inside it; the test for
        // that case sets its own.
        g.bks.szDataDir[0] = 0;
        g.szAppDataDir[0] = 0;
        g.szSrchName[0] = g.szSrchExt[0] = 0;
        // With -1 in both limits the size condition is off, and the search dialog opens with that
        // box unticked.
        g.nSrchMinKB = g.nSrchMaxKB = -1;
    }
    void TearDown() override
    {
        // Takes the made-up drives out again, so that later tests do not see them.
        SetDriveQuery(nullptr);
        SetCurrentDirectoryW(startDir.c_str());
        g = saved;
    }
    // Returns only when the dialog has ended. The steps that work its controls must therefore be
    // set up before the call.
    INT_PTR Show(const wchar_t *templ, DLGPROC proc, LPARAM lp = 0)
    {
        return DialogBoxParamW(g.hInst, templ, nullptr, proc, lp);
    }
};

} // namespace

TEST_F(SelectDialogTest, DriveListNamesEachKindAndLeavesOutADriveWithoutMedium)
{
    SetDriveQuery(&kFake);
    // A lower-case path deep inside the drive: the dialog has to match it to E: and give back just
    // the root, "E:\".
    wcscpy_s(g.szSelDir, L"e:\\DCIM\\100");
    g.bSrchCondition = 1;
    std::vector<std::wstring> lines;
    int selected = -1;
    // These start with the opposite of what is expected, so a step that never ran makes the test
    // fail.
    BOOL searchButtonAtStart = TRUE, searchButtonTicked = FALSE;
    int modalWhileOpen = 0;
    DialogSteps steps({{L"ドライブの選択", [&](HWND dlg) {
                            lines = ComboLines(dlg, 14645);
                            selected = int(SendDlgItemMessageW(dlg, 14645, CB_GETCURSEL, 0, 0));
                            modalWhileOpen = GetModalCount();
                            searchButtonAtStart = IsWindowEnabled(GetDlgItem(dlg, 14649));
                            // BM_CLICK toggles the box as a user would. The button beside it must
                            // go from disabled to enabled, although bSrchCondition was already 1
                            // when the dialog opened.
                            SendDlgItemMessageW(dlg, 14644, BM_CLICK, 0, 0);
                            searchButtonTicked = IsWindowEnabled(GetDlgItem(dlg, 14649));
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }}});
    int modalBefore = GetModalCount();
    EXPECT_EQ(Show(L"SELDRIVEDIALOG", SelDriveDlgProc), IDOK);
    std::vector<std::wstring> expected = {L"[-A-] フロッピードライブ", L"[-C-] SYSTEM", L"[-E-] 交換可能ドライブ",
                                          L"[-N-] \\\\kenchiku\\photos"};
    EXPECT_EQ(lines, expected);
    // E: is third in the list, index 2, because D: has been left out.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(modalWhileOpen, modalBefore + 1);
    EXPECT_EQ(GetModalCount(), modalBefore);
    EXPECT_FALSE(searchButtonAtStart);
    EXPECT_TRUE(searchButtonTicked);
    EXPECT_STREQ(g.szSelDir, L"E:\\");
    EXPECT_EQ(g.bSrchCondition, 1);
}

TEST_F(SelectDialogTest, DriveDialogEndsAtOnceWithoutDrivesAndCancelClearsTheSwitch)
{
    DRIVE_QUERY none = kFake;
    none.logicalDrives = NoDrives;
    SetDriveQuery(&none);
    wcscpy_s(g.szSelDir, L"C:\\");
    // No steps are waiting here, so a dialog that stayed open would never be closed. Both have to
    // end by themselves with 0.
    EXPECT_EQ(Show(L"SELDRIVEDIALOG", SelDriveDlgProc), 0);
    EXPECT_EQ(Show(L"SELDIRDIALOG", SelDirDlgProc), 0);
    EXPECT_EQ(CurrentDir(), startDir);

    SetDriveQuery(&kFake);
    g.bSrchCondition = 1;
    DialogSteps steps({{L"ドライブの選択", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
    EXPECT_EQ(Show(L"SELDRIVEDIALOG", SelDriveDlgProc), 0);
    // Cancel clears the search switch but leaves the chosen folder as it was.
    EXPECT_EQ(g.bSrchCondition, 0);
    EXPECT_STREQ(g.szSelDir, L"C:\\");
}

// The size range is corrected on screen and the dialog stays until the values make sense; a
// ticked name box with nothing typed switches the name condition off.
TEST_F(SelectDialogTest, SearchConditionsCorrectTheSizeRange)
{
    // What the controls show is copied while the dialog is open, since they no longer exist when
    // Show returns.
    struct Seen {
        bool sizeTicked, nameTicked, minEnabled;
        std::wstring from, to, name;
    } atStart{}, afterReversed{}, afterNegative{};
    bool openAfterReversed = false, openAfterNegative = false;
    // A stored name makes the name box start ticked, unlike the size box.
    wcscpy_s(g.szSrchName, L"abc;def");
    DialogSteps steps({{L"検索条件", [&](HWND dlg) {
                            atStart = {IsDlgButtonChecked(dlg, 13568) == BST_CHECKED,
                                       IsDlgButtonChecked(dlg, 13564) == BST_CHECKED,
                                       IsWindowEnabled(GetDlgItem(dlg, 13569)) != FALSE,
                                       Text(dlg, 13569), Text(dlg, 13570), Text(dlg, 13565)};
                            // Ticks the size box, so that the range from 100 to 50 is checked at
                            // all. The lower value stays and the upper one is raised to 100.
                            SendDlgItemMessageW(dlg, 13568, BM_CLICK, 0, 0);
                            SetDlgItemTextW(dlg, 13569, L"100");
                            SetDlgItemTextW(dlg, 13570, L"50");
                            // Sent, not posted: the handler has finished before the next line
                            // looks at the window and the corrected numbers.
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                            // EndDialog does not destroy the window at once, so IsWindow alone
                            // could still be true for a dialog that is ending.
                            openAfterReversed = IsWindow(dlg) && IsWindowVisible(dlg);
                            afterReversed.from = Text(dlg, 13569);
                            afterReversed.to = Text(dlg, 13570);
                            // The upper value is still 100 from the first correction. Only the
                            // lower one is wrong now, and it goes to 0.
                            SetDlgItemTextW(dlg, 13569, L"-5");
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                            openAfterNegative = IsWindow(dlg) && IsWindowVisible(dlg);
                            afterNegative.from = Text(dlg, 13569);
                            // The name box is still ticked but now empty. The extension box is
                            // ticked and filled, so the last OK has one condition to drop and one
                            // to keep.
                            SetDlgItemTextW(dlg, 13565, L"");
                            SendDlgItemMessageW(dlg, 13566, BM_CLICK, 0, 0);
                            SetDlgItemTextW(dlg, 13567, L"jpg;bmp");
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(Show(L"SRCHCONDITIONDIALOG", SrchConditionDlgProc), IDOK);
    EXPECT_FALSE(atStart.sizeTicked);
    EXPECT_TRUE(atStart.nameTicked);
    EXPECT_FALSE(atStart.minEnabled);
    EXPECT_EQ(atStart.from, L"0");
    EXPECT_EQ(atStart.to, L"1024");
    EXPECT_EQ(atStart.name, L"abc;def");
    EXPECT_TRUE(openAfterReversed);
    EXPECT_EQ(afterReversed.from, L"100");
    EXPECT_EQ(afterReversed.to, L"100");
    EXPECT_TRUE(openAfterNegative);
    EXPECT_EQ(afterNegative.from, L"0");
    // The corrected values are the ones stored, from 0 to 100, not those typed in.
    EXPECT_EQ(g.nSrchMinKB, 0);
    EXPECT_EQ(g.nSrchMaxKB, 100);
    EXPECT_STREQ(g.szSrchName, L"");
    EXPECT_STREQ(g.szSrchExt, L"jpg;bmp");

    // Cancel keeps what was there.
    DialogSteps cancel({{L"検索条件", [](HWND dlg) {
                             // The click unticks the size box; had Cancel stored it, the limit of
                             // 100 would be gone.
                             SendDlgItemMessageW(dlg, 13568, BM_CLICK, 0, 0);
                             PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                         }}});
    EXPECT_EQ(Show(L"SRCHCONDITIONDIALOG", SrchConditionDlgProc), 0);
    EXPECT_EQ(g.nSrchMaxKB, 100);
}

TEST_F(SelectDialogTest, NewFolderNameDialogFillsTheBuffer)
{
    // One buffer serves both ways: its text fills the edit box at the start and OK writes the new
    // name over it.
    wchar_t name[MAX_PATH] = L"写真";
    std::wstring shown;
    DialogSteps steps({{L"フォルダの作成", [&](HWND dlg) {
                            shown = Text(dlg, 11500);
                            SetDlgItemTextW(dlg, 11500, L"工事写真");
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(Show(L"MKDIRDIALOG", MkDirDlgProc, LPARAM(name)), IDOK);
    EXPECT_EQ(shown, L"写真");
    EXPECT_STREQ(name, L"工事写真");
}

// The output-folder dialog browses from the start folder: entering subfolders, going up,
// making a new folder, refusing the program's data folders, and putting the current
// directory back.
TEST_F(SelectDialogTest, FolderDialogBrowsesMakesFoldersAndChoosesAFolder)
{
    std::wstring root = LongPath(MakeTestDir(L"seldir"));
    CreateDirectoryW((root + L"\\現場A").c_str(), nullptr);
    CreateDirectoryW((root + L"\\現場B").c_str(), nullptr);
    WriteBytes(root + L"\\一覧.txt", {'x'});
    std::wstring album = root + L"\\album";
    // The album folder holds a file MMalbum, which the two 現場 folders lack. It is where making a
    // new folder is tried and refused.
    CreateDirectoryW(album.c_str(), nullptr);
    WriteBytes(album + L"\\MMalbum", {'x'});
    // My Documents is the start folder itself, so its button must be disabled there and enabled
    // one folder further down.
    wcscpy_s(g.szMyDocuments, root.c_str());
    wcscpy_s(g.szSelDir, root.c_str());
    g.nSelDirMode = 3;

    // The flags start with the opposite of the expected values, so a check cannot pass because its
    // step was skipped.
    struct {
        std::vector<std::wstring> folders, files;
        std::wstring shown, shownInside, shownAfterUp, shownNew, shownInAlbum;
        BOOL mydocs = TRUE, mydocsInside = FALSE, up = FALSE, subfoldersShown = TRUE;
        RECT okBefore{};
    } seen;
    std::wstring errorText;
    // Selects a folder as a click would. LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE
    // is sent by hand; without it the dialog would not enter the folder.
    auto pick = [](HWND dlg, const wchar_t *name) {
        HWND list = GetDlgItem(dlg, 10470);
        LRESULT i = SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name));
        SendMessageW(list, LB_SETCURSEL, WPARAM(i), 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(10470, LBN_SELCHANGE), LPARAM(list));
    };
    // The steps follow the order in which the windows are met: refused new folder, its message
    // box, the dialog again, the name box, and the dialog a last time. That is why the same title
    // appears three times.
    DialogSteps steps({
        {L"フォルダの選択",
         [&](HWND dlg) {
             seen.folders = ListLines(dlg, 10470);
             seen.files = ListLines(dlg, 10480);
             seen.shown = Text(dlg, 10700);
             seen.mydocs = IsWindowEnabled(GetDlgItem(dlg, 14658));
             RECT r;
             GetWindowRect(GetDlgItem(dlg, 14646), &r);
             // In this mode the control is not expected to be seen; it is recognised by a width of
             // zero.
             seen.subfoldersShown = r.right > r.left;
             pick(dlg, L"現場A");
             seen.shownInside = Text(dlg, 10700);
             seen.mydocsInside = IsWindowEnabled(GetDlgItem(dlg, 14658));
             seen.up = IsWindowEnabled(GetDlgItem(dlg, 14656));
             SendMessageW(dlg, WM_COMMAND, 14656, 0);
             seen.shownAfterUp = Text(dlg, 10700);
             pick(dlg, L"album");
             seen.shownInAlbum = Text(dlg, 10700);
             // A new folder inside an album folder is refused.
             PostMessageW(dlg, WM_COMMAND, 10702, 0);
         }},
        {L"Orvante",
         [&](HWND box) {
             errorText = Text(box, 0xFFFF);
             PostMessageW(box, WM_COMMAND, IDOK, 0);
         }},
        {L"フォルダの選択",
         [&](HWND dlg) {
             // Goes up from album to the start folder, where a new folder is allowed.
             SendMessageW(dlg, WM_COMMAND, 14656, 0);
             PostMessageW(dlg, WM_COMMAND, 10702, 0);
         }},
        {L"フォルダの作成",
         [&](HWND dlg) {
             SetDlgItemTextW(dlg, 11500, L"新規");
             PostMessageW(dlg, WM_COMMAND, IDOK, 0);
         }},
        {L"フォルダの選択",
         [&](HWND dlg) {
             // The dialog has already moved into the folder it made, so OK chooses that one
             // without another selection.
             seen.shownNew = Text(dlg, 10700);
             PostMessageW(dlg, WM_COMMAND, IDOK, 0);
         }},
    });
    // The message box step looks for the title "Orvante", so the caption has to be set before the
    // dialog opens.
    SetMessageBoxCaption(L"Orvante");
    EXPECT_EQ(Show(L"SELDIRDIALOG", SelDirDlgProc), IDOK);
    SetMessageBoxCaption(L"");
    EXPECT_EQ(seen.shown, root);
    // Folders and files go to separate lists, and the file inside album does not show up in the
    // start folder's list.
    EXPECT_EQ(seen.folders, (std::vector<std::wstring>{L"album", L"現場A", L"現場B"}));
    EXPECT_EQ(seen.files, (std::vector<std::wstring>{L"一覧.txt"}));
    EXPECT_FALSE(seen.mydocs);
    EXPECT_FALSE(seen.subfoldersShown);
    EXPECT_EQ(seen.shownInside, root + L"\\現場A");
    EXPECT_TRUE(seen.mydocsInside);
    EXPECT_TRUE(seen.up);
    EXPECT_EQ(seen.shownAfterUp, root);
    EXPECT_EQ(seen.shownInAlbum, album);
    EXPECT_EQ(errorText, L"データフォルダ内に新規フォルダを作成することはできません。");
    EXPECT_EQ(seen.shownNew, root + L"\\新規");
    EXPECT_TRUE(FileExists(root + L"\\新規"));
    EXPECT_EQ(std::wstring(g.szSelDir), root + L"\\新規");
    EXPECT_EQ(g.bSelDirSubfolders, 0);
    // Browsing moves the current directory. If it still pointed into the test folder, Windows
    // would refuse to delete that folder below.
    EXPECT_EQ(CurrentDir(), startDir);
    RemoveTree(root);
}

// A start inside the open bookshelf's data folder opens in the temporary folder, and OK on a
// folder inside the data folder does nothing; at a drive root there is no folder above.
TEST_F(SelectDialogTest, FolderDialogKeepsOutOfTheDataFolder)
{
    std::wstring data = LongPath(MakeTestDir(L"seldata"));
    CreateDirectoryW((data + L"\\0").c_str(), nullptr);
    CreateDirectoryW((data + L"\\0\\sub").c_str(), nullptr);
    wcscpy_s(g.bks.szDataDir, data.c_str());
    // The start folder lies inside the data folder, which is the case the dialog has to turn away
    // from.
    wcscpy_s(g.szSelDir, (data + L"\\0").c_str());
    g.nSelDirMode = 3;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring tempDir = LongPath(temp);
    // GetTempPathW ends its path with a backslash and the dialog shows none, so "C:\Temp\" becomes
    // "C:\Temp". The length check spares a drive root, where "C:\" needs it.
    if (tempDir.size() > 3 && tempDir.back() == L'\\') tempDir.pop_back();
    std::wstring shownAtStart, shownAtRoot;
    bool stayedOpen = false;
    BOOL upAtRoot = TRUE;
    DialogSteps steps({{L"フォルダの選択", [&](HWND dlg) {
                            shownAtStart = Text(dlg, 10700);
                            // Moves the current directory behind the dialog's back, to get into
                            // the data folder that it would not open by itself. The up command
                            // starts from there and ends in its folder 0.
                            SetCurrentDirectoryW((data + L"\\0\\sub").c_str());
                            SendMessageW(dlg, WM_COMMAND, 14656, 0);  // up into the data folder's album
                            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
                            // OK was sent, so it has been handled by now; a dialog that accepted
                            // the folder would be ending.
                            stayedOpen = IsWindowVisible(dlg) != FALSE;
                            SetCurrentDirectoryW(L"C:\\");
                            // Going up from the drive root must leave the path at "C:\" and the
                            // button disabled.
                            SendMessageW(dlg, WM_COMMAND, 14656, 0);
                            shownAtRoot = Text(dlg, 10700);
                            upAtRoot = IsWindowEnabled(GetDlgItem(dlg, 14656));
                            PostMessageW(dlg, WM_CLOSE, 0, 0);
                        }}});
    // Closing the window counts as a cancel and gives 0.
    EXPECT_EQ(Show(L"SELDIRDIALOG", SelDirDlgProc), 0);
    EXPECT_EQ(shownAtStart, tempDir);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownAtRoot, L"C:\\");
    EXPECT_FALSE(upAtRoot);
    // The current directory is put back after a cancel too, even though the step itself had moved
    // it to the drive root.
    EXPECT_EQ(CurrentDir(), startDir);
    RemoveTree(data);
}

// The folder page's browse button: the folder dialog is asked again until a folder can hold the
// new bookshelf's data, and the chosen folder becomes the new bookshelf's folder; the photo-sorting
// page's hierarchy program that cannot be started.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"
#include "main/kjwizard/kjwiz_finish.h"
#include <imm.h>
#include <shlobj.h>

namespace {

std::vector<std::wstring> gChoices;  // the folders picked in the folder dialogs, in turn
std::vector<std::wstring> gRefusals; // the texts of the message boxes that refused them

HWND FindTree(HWND dlg)
{
    HWND tree = FindWindowExW(dlg, nullptr, L"SysTreeView32", nullptr);
    for (HWND c = GetWindow(dlg, GW_CHILD); c && !tree; c = GetWindow(c, GW_HWNDNEXT))
        tree = FindWindowExW(c, nullptr, L"SysTreeView32", nullptr);
    return tree;
}

// The tree shows the folder as its selection (the last part of its path, or the drive).
bool Selected(HWND tree, const std::wstring &path)
{
    HTREEITEM item = TreeView_GetSelection(tree);
    if (!item) return false;
    wchar_t text[MAX_PATH] = L"";
    TVITEMW it = {};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = text;
    it.cchTextMax = MAX_PATH;
    TreeView_GetItem(tree, &it);
    std::wstring name = path.size() <= 3 ? path.substr(0, 2) : path.substr(path.find_last_of(L'\\') + 1);
    return std::wstring(text).find(name) != std::wstring::npos;
}

void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
{
    static HWND answered = nullptr;
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId() || w == answered) continue;
        HWND tree = FindTree(w);
        if (!tree) {
            wchar_t text[512] = L"";
            GetDlgItemTextW(w, 0xFFFF, text, 512);
            gRefusals.push_back(text);
            answered = w;
            PostMessageW(w, WM_COMMAND, IDOK, 0);
        } else if (gChoices.empty()) {
            answered = w;
            PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        } else if (Selected(tree, gChoices.front())) {
            answered = w;
            gChoices.erase(gChoices.begin());
            PostMessageW(w, WM_COMMAND, IDOK, 0);
        } else {
            // The tree fills after the dialog shows: ask for the folder until it is selected.
            SendMessageW(w, BFFM_SETSELECTIONW, TRUE, (LPARAM)gChoices.front().c_str());
        }
        return;
    }
}

struct FolderPage : WizardFixture {};

}  // namespace

int KjWizNextPage();

namespace {

// The page is built hidden and shown whole by the page switch; its show command reaches each of
// its controls, and none once they are gone.
TEST_F(FolderPage, ThePageSwitchShowsThePageOnceItIsBuilt)
{
    ShowKjWizPage(250);
    ASSERT_EQ(Page(), 250);
    const HWND page[3] = {lpKjWiz->hFolderPage[0], lpKjWiz->hFolderPage[1], lpKjWiz->hFolderPage[2]};
    for (HWND h : page) {
        ASSERT_TRUE(h);
        EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
    }
    EXPECT_EQ(GetDlgItem(F(), 460), page[1]);
    EXPECT_EQ(GetDlgItem(F(), 461), page[2]);
    ShowFolderSelectPage(SW_HIDE);
    for (HWND h : page) EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
    ShowFolderSelectPage(SW_SHOW);
    for (HWND h : page) EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
    DestroyFolderSelectPage();
    for (HWND h : lpKjWiz->hFolderPage) EXPECT_FALSE(h);
    ShowFolderSelectPage(SW_SHOW);  // nothing left to show
}

TEST_F(FolderPage, TheBrowseButtonAsksAgainUntilTheFolderCanHoldTheBookshelf)
{
    std::wstring empty = TempDir(L"kjwiz_folder_empty"), full = TempDir(L"kjwiz_folder_full");
    RemoveFiles(empty);
    HANDLE h = CreateFileW((full + L"\\memo.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    ShowKjWizPage(250);
    ASSERT_TRUE(GetDlgItem(F(), 461));
    std::wstring before = Text(460);
    UINT_PTR timer = SetTimer(nullptr, 0, 100, Answer);

    // Cancelled at once: nothing changes.
    gChoices.clear();
    gRefusals.clear();
    Command(461);
    EXPECT_TRUE(gRefusals.empty());
    EXPECT_EQ(Text(460), before);

    // A drive root and a folder holding a file are refused, each with its message, before the
    // empty folder is taken in its long form.
    gChoices = {L"C:\\", full, empty};
    Command(461);
    KillTimer(nullptr, timer);
    ASSERT_EQ(gRefusals.size(), 2u);
    EXPECT_EQ(gRefusals[0], L"ルートディレクトリは指定できません。");
    EXPECT_EQ(gRefusals[1], L"他のファイルが存在するので、ここには保存できません。");
    EXPECT_TRUE(gChoices.empty());
    EXPECT_EQ(_wcsicmp(Text(460).c_str(), empty.c_str()), 0) << Text(460);
    EXPECT_EQ(_wcsicmp(szKjWizFolder, empty.c_str()), 0) << szKjWizFolder;
    DeleteFileW((full + L"\\memo.txt").c_str());
}

}  // namespace

namespace {

// The hierarchy program of page 200 that cannot be started is reported, and the wizard stays.
TEST_F(FolderPage, AHierarchyProgramThatDoesNotStartIsReported)
{
    wchar_t path[8192] = L"";
    GetEnvironmentVariableW(L"PATH", path, 8192);
    SetEnvironmentVariableW(L"PATH", L"C:\\windows\\system32");  // no program folder to find it in
    gChoices.clear();
    gRefusals.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Answer);
    EXPECT_EQ(RunHierarchyInfoTool(F()), 0);
    KillTimer(nullptr, timer);
    SetEnvironmentVariableW(L"PATH", path);
    ASSERT_EQ(gRefusals.size(), 1u);
    EXPECT_EQ(gRefusals[0], L"動作環境に問題があるため、階層情報作成機能が行えません。");
    EXPECT_TRUE(IsWindow(F()));
}

// A second start of the hierarchy program ends at once and quietly (exit code 0): the wizard
// takes that as done and reports no problem.
TEST_F(FolderPage, ASecondStartOfTheHierarchyProgramIsNoProblem)
{
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Strativ.exe");
    ASSERT_NE(running, nullptr);
    gChoices.clear();
    gRefusals.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Answer);
    EXPECT_EQ(RunHierarchyInfoTool(F()), 1);
    KillTimer(nullptr, timer);
    CloseHandle(running);
    EXPECT_TRUE(gRefusals.empty()) << gRefusals.front();
    EXPECT_TRUE(IsWindow(F()));
}

// Leaving the photo-sorting page closes the frame's input method: the finish page takes no typing.
TEST_F(FolderPage, ThePhotoSortingPageClosesTheInputMethodOnNext)
{
    ClickTile(5);  // general civil works
    Next();
    ASSERT_EQ(Page(), 190);
    Type(305, L"一般土木の本棚");
    Next();
    ASSERT_EQ(Page(), 250) << LastWarning();
    Next();
    ASSERT_EQ(Page(), 200);
    HIMC imc = ImmGetContext(F());
    ASSERT_TRUE(imc);
    ImmSetOpenStatus(imc, TRUE);
    ASSERT_TRUE(ImmGetOpenStatus(imc));
    Next();
    EXPECT_EQ(Page(), 260);
    EXPECT_FALSE(ImmGetOpenStatus(imc));
    ImmReleaseContext(F(), imc);
}

// The finish page's blackboard option. With the connector installed but no photo-sorting
// information, the wizard says so, takes the empty store it made back and returns to the
// photo-sorting page; with the information registered, the bookshelf profile keeps the
// connector's command line, its program path quoted (it holds a blank here). A new bookshelf's
// wizard starts with the option cleared.
TEST_F(FolderPage, TheBlackboardOptionPreparesTheConnectorOnlyWithSortingInformation)
{
    const wchar_t kEntry[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora";
    std::wstring dir = TempDir(L"kjwiz linkora"), exe = dir + L"\\Linkora.exe";
    CloseHandle(CreateFileW(exe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kEntry, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegSetValueExW(k, L"DisplayIcon", 0, REG_SZ, (const BYTE *)exe.c_str(), DWORD((exe.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    const std::wstring store = shelf + L"\\ZEVEZEDARAZ.MDB", prof = shelf + L"\\BKSPROF.DAT";
    DeleteFileW(store.c_str());
    gChoices.clear();
    gRefusals.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Answer);

    ClickTile(5);  // general civil works
    Next();
    ASSERT_EQ(Page(), 190);
    Type(305, L"一般土木の本棚");
    Next();
    ASSERT_EQ(Page(), 250) << LastWarning();
    Next();
    Next();
    ASSERT_EQ(Page(), 260);
    CheckDlgButton(F(), 550, BST_CHECKED);
    Command(550);
    Next();
    EXPECT_EQ(Page(), 200);
    ASSERT_EQ(gRefusals.size(), 1u);
    EXPECT_EQ(gRefusals[0], L"写真整理情報が登録されていないため、電子小黒板を作成できません。\r\n"
                            L"「工種の選択」から、写真整理情報を作成してください。");
    EXPECT_EQ(GetFileAttributesW(store.c_str()), INVALID_FILE_ATTRIBUTES);
    wchar_t run[1024] = L"";
    GetPrivateProfileStringW(L"common", L"RunConnect", L"", run, 1024, prof.c_str());
    EXPECT_STREQ(run, L"");

    // The hierarchy program has made the store: the finish prepares the connector.
    ASSERT_TRUE(CopyFileW((std::wstring(g.szInstallDir) + L"\\ZEVEZEDARAZ").c_str(), store.c_str(), FALSE));
    Next();
    ASSERT_EQ(Page(), 260);
    EXPECT_EQ(IsDlgButtonChecked(F(), 550), BST_CHECKED);
    Next();
    EXPECT_FALSE(lpKjWiz->hWnd);
    EXPECT_EQ(bKjWizFinished, 1);
    EXPECT_EQ(gRefusals.size(), 1u);
    GetPrivateProfileStringW(L"common", L"RunConnect", L"", run, 1024, prof.c_str());
    EXPECT_EQ(std::wstring(run), L"\"" + exe + L"\" path=\"" + shelf + L"\" mode=\"createBlackboard\"");
    KillTimer(nullptr, timer);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntry);

    // The next new bookshelf's wizard starts without the option (refused at once here, as during
    // a slide show, after its values are set).
    g.bSlideAutoPlay = 1;
    EXPECT_EQ(RunKjWizForNewBookshelf(nullptr, shelf.c_str(), 0), 0);
    g.bSlideAutoPlay = 0;
    EXPECT_EQ(bKjWizBlackboard, 0);
}

// A construction information file that cannot be written is told, and the wizard stays on the
// finish page (its step ends as a failure, not as a page left open for more) with nothing finished.
TEST_F(FolderPage, AFinishThatCannotWriteTheConstructionFileStaysOnTheFinishPage)
{
    gChoices.clear();
    gRefusals.clear();
    ClickTile(5);  // general civil works
    Next();
    ASSERT_EQ(Page(), 190);
    Type(305, L"書けない本棚");
    Next();
    ASSERT_EQ(Page(), 250) << LastWarning();
    Next();
    Next();
    ASSERT_EQ(Page(), 260);
    const std::wstring missing = shelf + L"\\no such folder\\deeper";
    wcscpy(szKjWizFolder, missing.c_str());
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Answer);
    EXPECT_EQ(KjWizNextPage(), 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(Page(), 260);
    EXPECT_EQ(bKjWizFinished, 0);
    ASSERT_EQ(gRefusals.size(), 1u);
    EXPECT_EQ(gRefusals[0], L"動作環境に問題があるためＸＭＬ出力を中断します。");
    wchar_t name[256] = L"";
    GetPrivateProfileStringW(L"common", L"bksname", L"", name, 256, (shelf + L"\\BKSPROF.DAT").c_str());
    EXPECT_STREQ(name, L"");
}

}  // namespace

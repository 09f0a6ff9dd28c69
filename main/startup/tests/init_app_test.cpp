// Steps of start-up driven one at a time: the accelerator tables per window kind, the
// temporary-folder warning's bound, a missing cursor and a project list that chose nothing.
#include "main/entry/init_app.h"
#include "main/entry/bookshelf_change.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "main/startup/tests/test_util.h"
#include "shared/testing/program_folder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

int s_commands, s_lastCommand;

LRESULT CALLBACK CountCommands(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND) ++s_commands, s_lastCommand = LOWORD(wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

struct InitAppTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    void SetUp() override { g.hInst = GetModuleHandleW(nullptr); }
    void TearDown() override
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        g = saved;
    }
};

HWND MakeWindowOfClass(const wchar_t *cls)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountCommands;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
    return CreateWindowW(cls, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
}

HACCEL OneKeyTable(WORD key, WORD cmd)
{
    ACCEL a = {FVIRTKEY, key, cmd};
    return CreateAcceleratorTableW(&a, 1);
}

} // namespace

TEST_F(InitAppTest, EachWindowKindGetsOnlyItsOwnAcceleratorTable)
{
    wcscpy(g.szClsItiran, L"ORVST_ACC_itiran");
    wcscpy(g.szClsAlbum, L"ORVST_ACC_album");
    wcscpy(g.szClsGazo, L"ORVST_ACC_gazo");
    HWND shelf = MakeWindowOfClass(g.szClsItiran), album = MakeWindowOfClass(g.szClsAlbum);
    HWND image = MakeWindowOfClass(g.szClsGazo), other = MakeWindowOfClass(L"ORVST_ACC_other");
    g.haccelBks = OneKeyTable(VK_F5, 1);
    g.haccelAbm = OneKeyTable(VK_F6, 2);
    g.haccelImg = OneKeyTable(VK_F7, 3);
    struct {
        HWND hwnd;
        WORD key;
        int translated;
    } cases[] = {
        {shelf, VK_F5, 1}, {shelf, VK_F6, 0}, {shelf, VK_F7, 0},  // the album's table is not tried for the shelf
        {album, VK_F6, 1}, {album, VK_F5, 0}, {image, VK_F7, 1},
        {image, VK_F6, 0}, {other, VK_F5, 0}, {other, VK_F6, 0},
    };
    for (auto &c : cases) {
        s_commands = 0;
        MSG m = {c.hwnd, WM_KEYDOWN, c.key, 0};
        EXPECT_EQ(TranslateWindowAccelerator(&m), c.translated) << c.key;
        EXPECT_EQ(s_commands, c.translated) << c.key;
    }
    for (HACCEL h : {g.haccelBks, g.haccelAbm, g.haccelImg}) DestroyAcceleratorTable(h);
    for (HWND h : {shelf, album, image, other}) DestroyWindow(h);
}

// The program's own tables: each window kind's keys give their commands, and a key of another
// kind's table does nothing there.
TEST_F(InitAppTest, TheProgramsKeysGiveTheirWindowsCommands)
{
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    g.haccelBks = LoadAcceleratorsW(program, L"BOOKSHELFACCEL");
    g.haccelAbm = LoadAcceleratorsW(program, L"ALBUMACCEL");
    g.haccelImg = LoadAcceleratorsW(program, L"IMAGEACCEL");
    ASSERT_TRUE(g.haccelBks && g.haccelAbm && g.haccelImg);
    EXPECT_EQ(CopyAcceleratorTableW(g.haccelBks, nullptr, 0), 10);
    EXPECT_EQ(CopyAcceleratorTableW(g.haccelAbm, nullptr, 0), 20);
    EXPECT_EQ(CopyAcceleratorTableW(g.haccelImg, nullptr, 0), 10);
    wcscpy(g.szClsItiran, L"ORVST_KEYS_itiran");
    wcscpy(g.szClsAlbum, L"ORVST_KEYS_album");
    wcscpy(g.szClsGazo, L"ORVST_KEYS_gazo");
    HWND shelf = MakeWindowOfClass(g.szClsItiran), album = MakeWindowOfClass(g.szClsAlbum);
    HWND image = MakeWindowOfClass(g.szClsGazo);
    enum { C = 1, S = 2, A = 4 };
    struct {
        HWND hwnd;
        WORD key;
        int mods, command;  // 0: not translated
    } cases[] = {
        {shelf, 'N', C, 20076}, {shelf, 'S', C, 20110}, {shelf, 'F', C, 20081}, {shelf, 'H', C, 20515},
        {shelf, 'P', C, 20304}, {shelf, 'M', C, 20094}, {shelf, 'D', C, 20085}, {shelf, 'X', C, 20501},
        {shelf, 'C', C, 20011}, {shelf, 'V', C, 20012}, {shelf, 'N', 0, 0}, {shelf, 'A', C, 0},
        {album, 'A', C, 30990}, {album, VK_DOWN, C, 20504}, {album, VK_DOWN, S, 20505}, {album, VK_UP, C, 20506},
        {album, VK_UP, S, 20507}, {album, 'M', C, 20094}, {album, 'V', C, 20503}, {album, 'C', C, 20502},
        {album, 'X', C, 20501}, {album, 'F', C, 20081}, {album, 'H', C, 20515}, {album, 'P', C, 20304},
        {album, VK_RIGHT, A, 20555}, {album, VK_LEFT, A, 20556}, {album, VK_DOWN, A, 20557}, {album, VK_UP, A, 20558},
        {album, VK_RIGHT, C | A, 20590}, {album, VK_UP, C | A, 20590}, {album, VK_LEFT, C | A, 20591},
        {album, VK_DOWN, C | A, 20591}, {album, 'N', C, 0}, {album, VK_UP, 0, 0},
        {image, 'X', C, 20501}, {image, 'C', C, 20502}, {image, 'V', C, 20503}, {image, 'P', C, 20603},
        {image, 'I', C, 20034}, {image, VK_UP, C, 20506}, {image, VK_DOWN, C, 20504}, {image, VK_UP, S, 20507},
        {image, VK_DOWN, S, 20505}, {image, 'M', C, 20094}, {image, VK_UP, A, 0}, {image, 'A', C, 0},
    };
    for (auto &c : cases) {
        BYTE keys[256] = {};
        if (c.mods & C) keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        if (c.mods & S) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        if (c.mods & A) keys[VK_MENU] = keys[VK_LMENU] = 0x80;
        SetKeyboardState(keys);
        s_commands = s_lastCommand = 0;
        MSG m = {c.hwnd, UINT(c.mods & A ? WM_SYSKEYDOWN : WM_KEYDOWN), c.key, c.mods & A ? LPARAM(1) << 29 : 0};
        EXPECT_EQ(TranslateWindowAccelerator(&m), c.command != 0) << c.key << " " << c.mods;
        EXPECT_EQ(s_lastCommand, c.command) << c.key << " " << c.mods;
    }
    BYTE none[256] = {};
    SetKeyboardState(none);
    for (HWND h : {shelf, album, image}) DestroyWindow(h);
    FreeLibrary(program);
}

TEST_F(InitAppTest, TheTemporaryFolderWarningStartsAtFiveMegabytesIncluded)
{
    g.bViewer = 0;
    std::wstring dir = MakeTestDir(L"tempsize");
    wcscpy(g.szTempDir, dir.c_str());
    CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
    std::string four(4 * 1048576, 'x');
    WriteBytes(dir + L"\\a.jpg", four.data(), four.size());
    struct {
        size_t subBytes;
        int boxes;
    } cases[] = {{1048576 - 1, 0}, {1048576, 1}};  // 5,242,879 and 5,242,880 bytes in all
    for (auto &c : cases) {
        std::string rest(c.subBytes, 'y');
        WriteBytes(dir + L"\\sub\\b.jpg", rest.data(), rest.size());
        BoxAnswerer answer(IDNO);
        CheckTempFolderSize();
        EXPECT_EQ(BoxAnswerer::s_seen, c.boxes) << c.subBytes;
    }
    g.bViewer = 1;  // never in viewer mode
    {
        BoxAnswerer answer(IDNO);
        CheckTempFolderSize();
        EXPECT_EQ(BoxAnswerer::s_seen, 0);
    }
    RemoveTree(dir);
}

TEST_F(InitAppTest, AMissingCursorShowsItsBoxAndEndsStartUp)
{
    // The test program holds none of the program's cursors.
    BoxAnswerer answer(IDOK);
    EXPECT_EQ(LoadAppResources(), 0);
    EXPECT_EQ(BoxAnswerer::s_seen, 1);
    FreeAppGlobals();
}

TEST_F(InitAppTest, AProjectListThatChoosesNoBookshelfEndsStartUp)
{
    wcscpy(g.szClsItiran, L"ORVST_LIST_itiran");
    g.bViewer = 0;
    g.nStartupBks = -1;
    g.bks.nNum = 0;      // no bookshelf folder: the list is shown
    g.bks.nActive = -1;  // and gives no bookshelf back
    EXPECT_EQ(OpenStartupBookshelf(0), 0);
    EXPECT_EQ(FindWindowW(g.szClsItiran, nullptr), nullptr);
}

// A bookshelf that opens no main window ends start-up: the loop would have no window to end it,
// and the program would stay on unseen with its instance lock. The test program cannot build the
// bookshelf window, so the opening of the start-up bookshelf (given, so no project list) fails.
TEST_F(InitAppTest, ABookshelfThatOpensNoMainWindowEndsStartUp)
{
    std::wstring dir = MakeTestDir(L"nomain");
    wcscpy(g.szAppDataDir, dir.c_str());
    wcscpy(g.szClsItiran, L"ORVST_NOMAIN_itiran");
    g.bViewer = 0;
    g.hwndMain = nullptr;
    g.nStartupBks = 0;
    g.bks.nNum = 1;
    g.bks.nActive = 0;
    int opened;
    {
        BoxAnswerer answer(IDOK);
        opened = OpenStartupBookshelf(0);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(HasMainWindow());
    RemoveTree(dir);
}

// A bookshelf change tells the system's tools to end through the registered message; the start's
// own opening, before the messages are registered, broadcasts nothing (message 0 reached every
// window for nothing). This test's window stands for a tool; the change itself ends at the
// bookshelf window, which the test program cannot build.
TEST_F(InitAppTest, ABookshelfChangeBroadcastsOnlyTheRegisteredEndMessage)
{
    std::wstring dir = MakeTestDir(L"change");
    wcscpy(g.szAppDataDir, dir.c_str());
    g.bViewer = 0;
    HWND tool = MakeWindowOfClass(L"ORVST_TOOL");
    ASSERT_TRUE(tool);
    const UINT endApp = RegisterWindowMessageW(L"TavrelonZedirEndApp");
    for (UINT registered : {0u, endApp}) {
        MSG m;
        while (PeekMessageW(&m, tool, 0, 0, PM_REMOVE)) {
        }
        g.msgZedirEndApp = registered;
        g.bks.nNum = 1;
        g.bks.nActive = 0;
        {
            BoxAnswerer answer(IDOK);
            ChangeBookshelf(0);
        }
        int nulls = 0, ends = 0;
        while (PeekMessageW(&m, tool, 0, 0, PM_REMOVE)) {
            if (m.message == WM_NULL) ++nulls;
            if (m.message == endApp) ++ends;
        }
        EXPECT_EQ(nulls, 0) << registered;
        EXPECT_EQ(ends, registered ? 1 : 0) << registered;
    }
    DestroyWindow(tool);
    RemoveTree(dir);
}

// The running program's version from its loaded resource is the one its file gives; a module
// of another name, or one without a version resource, gives nothing.
TEST(ModuleVersion, IsTheFilesVersionAndOnlyForItsOwnName)
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetModuleFileNameW(kernel, path, MAX_PATH));
    DWORD fileMs = 0, fileLs = 0, ms = 1, ls = 1;
    ASSERT_TRUE(GetProgramVersion(path, &fileMs, &fileLs));
    ASSERT_TRUE(GetModuleVersion(kernel, L"KERNEL32.DLL", &ms, &ls));
    EXPECT_EQ(ms, fileMs);
    EXPECT_EQ(ls, fileLs);
    ms = ls = 7;
    EXPECT_FALSE(GetModuleVersion(kernel, L"ORVANTE.BIN", &ms, &ls));
    EXPECT_EQ(ms, 7u);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_FALSE(GetModuleVersion(nullptr, wcsrchr(self, L'\\') + 1, &ms, &ls)); // the test has no version
}

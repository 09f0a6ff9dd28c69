// Plug-ins of the "Plugin" folder and the image-editing add-on, with the test plug-ins and the
// test add-on built beside this program copied into a scratch program folder.
#include "main/menus/common_menus.h"
#include "main/menus/plugin_table.h"
#include "main/entry/ext_editor.h"
#include "main/menus/window_menus.h"
#include "main/startup/globals.h"
#include "main/entry/plugins.h"
#include "main/entry/plugin_callbacks.h"
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_profile.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/restore.h"
#include "shared/testing/utf16_files.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A scratch program folder for the test; g's program and temporary folders point into it.
struct ProgramFolder {
    std::wstring dir = MakeTestDir(L"plugins");
    wchar_t savedInstall[MAX_PATH], savedTemp[MAX_PATH];
    wchar_t savedCwd[MAX_PATH];
    HINSTANCE savedInst = g.hInst;
    ProgramFolder()
    {
        g.hInst = GetModuleHandleW(nullptr);
        wcscpy(savedInstall, g.szInstallDir);
        wcscpy(savedTemp, g.szTempDir);
        GetCurrentDirectoryW(MAX_PATH, savedCwd);
        wcscpy(g.szInstallDir, dir.c_str());
        CreateDirectoryW((dir + L"\\temp").c_str(), nullptr);
        wcscpy(g.szTempDir, (dir + L"\\temp").c_str());
    }
    ~ProgramFolder()
    {
        RestorePathEnv();
        FreeExtEditor();
        wcscpy(g.szInstallDir, savedInstall);
        wcscpy(g.szTempDir, savedTemp);
        g.hInst = savedInst;
        SetCurrentDirectoryW(savedCwd);
        RemoveTree(dir);
    }
    void AddPlugin(int kind, const std::wstring &name)
    {
        CreateDirectoryW((dir + L"\\Plugin").c_str(), nullptr);
        std::wstring from = testing_util::TestExeFolder() + L"test_plugins\\test_plugin_" + std::to_wstring(kind) + L".plg";
        ASSERT_TRUE(CopyFileW(from.c_str(), (dir + L"\\Plugin\\" + name).c_str(), FALSE)) << "no " << from.c_str();
    }
    std::wstring Called() { return ReadText(dir + L"\\Plugin\\called.txt"); }
    static std::wstring ReadText(const std::wstring &path)
    {
        std::vector<unsigned char> b = ReadBytes(path);
        std::string s(b.begin(), b.end());
        if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
        int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
        std::wstring w(size_t(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
        return w;
    }
};

// The menu entries as "type:id:text", in table order.
std::vector<std::wstring> Entries()
{
    std::vector<std::wstring> v;
    for (int i = 0; i < GetPluginCount(); ++i)
        v.push_back(std::to_wstring(GetPluginKind(i)) + L":" + std::to_wstring(GetPluginMenuId(i)) + L":" +
                    GetPluginMenuName(i));
    return v;
}

// The names of the folder's "*.plg" files in the order the search gives them.
std::vector<std::wstring> SearchOrder(const std::wstring &folder)
{
    std::vector<std::wstring> v;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.plg").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return v;
    do v.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return v;
}

} // namespace

TEST(Plugins, NoFolderNoEntriesAndThePathStaysAsItWas)
{
    ProgramFolder pf;
    wchar_t before[4096] = L"", after[4096] = L"";
    GetEnvironmentVariableW(L"PATH", before, 4096);
    LoadPlugins();
    EXPECT_EQ(GetPluginCount(), 0);
    EXPECT_EQ(FindPluginByMenuId(19000), -1);
    pf.AddPlugin(0, L"edit.plg");
    CreateDirectoryW((pf.dir + L"\\Plugin\\sub").c_str(), nullptr);
    LoadPlugins();
    GetEnvironmentVariableW(L"PATH", after, 4096);
    EXPECT_STREQ(before, after) << "the plug-in folders are not added to the search path";
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_STREQ(cwd, pf.dir.c_str()) << "the program folder is the current one again";
}

// The viewer lists no plug-in, and one listed before does not stay.
TEST(Plugins, TheViewerListsNone)
{
    ProgramFolder pf;
    testing_util::RestoreOnExit restoreViewer(g.bViewer);
    pf.AddPlugin(0, L"edit.plg");
    LoadPlugins();
    ASSERT_GT(GetPluginCount(), 0);
    g.bViewer = 1;
    LoadPlugins();
    EXPECT_EQ(GetPluginCount(), 0);
    EXPECT_EQ(FindPluginEntry(19000), nullptr);
}

TEST(Plugins, TableTakesTypesIdsAndSkipsWhatIsNotListed)
{
    ProgramFolder pf;
    const std::map<std::wstring, int> kinds = {{L"a_edit.plg", 0}, {L"b_meishi.plg", 1}, {L"c_shelf.plg", 2},
                                               {L"d_list.plg", 3},  {L"e_empty.plg", 4},  {L"Ombrel.plg", 0},
                                               {L"TRESSIM.PLG", 0}};
    for (auto &[name, kind] : kinds) pf.AddPlugin(kind, name);
    // A file that is no library, and a library of the right name that is no plug-in.
    WriteBytes(pf.dir + L"\\Plugin\\broken.plg", std::vector<unsigned char>{'M', 'Z', 0, 0});
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"test_editor\\TAVREDIT.DLL").c_str(),
                          (pf.dir + L"\\Plugin\\editor.plg").c_str(), FALSE));
    LoadPlugins();

    // The expected table, built in the order the search finds the files.
    std::vector<std::wstring> want;
    int a = 0, b = 0, c = 0;
    for (const std::wstring &name : SearchOrder(pf.dir + L"\\Plugin")) {
        auto it = kinds.find(name);
        if (it == kinds.end() || name == L"Ombrel.plg" || name == L"TRESSIM.PLG") continue;
        switch (it->second) {
        case 0:
            want.push_back(L"1:" + std::to_wstring(19000 + a++) + L":テスト加工");
            want.push_back(L"2:" + std::to_wstring(19100 + b++) + L":テスト加工");
            break;
        case 1: want.push_back(L"2:" + std::to_wstring(19100 + b++) + L":名刺"); break;
        case 2: want.push_back(L"10:" + std::to_wstring(19200 + c++) + L":本棚ツール"); break;
        case 3: want.push_back(L"20:" + std::to_wstring(19200 + c++) + L":一覧出力"); break;
        }
    }
    EXPECT_EQ(Entries(), want);
    const PLUGIN_ENTRY *e = FindPluginEntry(19200);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(_wcsnicmp(e->szPath, (pf.dir + L"\\Plugin\\").c_str(), pf.dir.size() + 8), 0) << e->szPath;
    EXPECT_TRUE(e->nValue == 42 || e->nValue == 43) << "the second value is kept";
    EXPECT_EQ(FindPluginEntry(19300), nullptr);

    // The album menu's plug-in sub-menu lists the album entry (drawn by the menus with the
    // table's text), the shelf's the two shelf entries.
    HMENU album = CreatePopupMenu(), shelf = CreatePopupMenu();
    AppendAlbumPluginMenu(album, 0, 1);
    AppendShelfPluginMenu(shelf, 0, 1);
    HMENU sub = GetSubMenu(album, 0);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(GetMenuItemCount(sub), 1);
    EXPECT_EQ(GetMenuItemID(sub, 0), 19000u);
    ASSERT_NE(GetSubMenu(shelf, 0), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(shelf, 0)), 2);
    DestroyMenu(album);
    DestroyMenu(shelf);
    RestorePathEnv();
    EXPECT_EQ(GetPluginCount(), 0);
}

TEST(Plugins, ImagePluginChangesThePictureUnlessItCancels)
{
    ProgramFolder pf;
    pf.AddPlugin(0, L"edit.plg");
    pf.AddPlugin(5, L"cancel.plg");
    LoadPlugins();
    int editId = 0, cancelId = 0;
    for (int i = 0; i < GetPluginCount(); ++i) {
        if (GetPluginKind(i) != 2) continue;
        (wcscmp(GetPluginMenuName(i), L"テスト加工") ? cancelId : editId) = GetPluginMenuId(i);
    }
    ASSERT_TRUE(editId && cancelId);

    void *dib = CreateDib(8, 8, 24, RGB(10, 20, 30));
    ASSERT_NE(dib, nullptr);
    const DWORD original = CalcCheckSum2(dib, GetPtrLen(dib));
    EXPECT_EQ(RunImagePlugin(nullptr, cancelId, &dib, nullptr), 0);
    EXPECT_EQ(CalcCheckSum2(dib, GetPtrLen(dib)), original) << "a cancelled call keeps the picture";
    EXPECT_EQ(RunImagePlugin(nullptr, editId, &dib, nullptr), 1);
    EXPECT_NE(CalcCheckSum2(dib, GetPtrLen(dib)), original);
    EXPECT_EQ(RunImagePlugin(nullptr, 19000, &dib, nullptr), 0) << "an album entry is no image-window entry";
    FreePtr(&dib);

    const std::wstring called = pf.Called();
    EXPECT_NE(called.find(L"type=2 name=(none) count=1 index=0 inst=1 load=0 show=0 bgm=1 covers=1 export=0 worklist=0"),
              std::wstring::npos) << called;
    EXPECT_NE(called.find(L"image=changed"), std::wstring::npos);
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_STREQ(cwd, pf.dir.c_str());
    EXPECT_FALSE(g.bModal) << "the modal state ends with the call";
}

TEST(Plugins, BookshelfPluginsGetTheShelfAndTheWorkListIsNotLeftEmpty)
{
    ProgramFolder pf;
    pf.AddPlugin(2, L"shelf.plg");
    pf.AddPlugin(3, L"list.plg");
    LoadPlugins();
    testing_util::RestoreOnExit restoreBks(g.bks);
    g.bks.nNum = 0;  // no bookshelf has coordinates
    g.bks.nActive = -1;
    wcscpy(g.bks.szName, L"テスト本棚");
    wcscpy(g.bks.szDataDir, pf.dir.c_str());
    int shelfId = 0, listId = 0;
    for (int i = 0; i < GetPluginCount(); ++i) (GetPluginKind(i) == 10 ? shelfId : listId) = GetPluginMenuId(i);
    EXPECT_EQ(RunPluginCommand(nullptr, shelfId, nullptr), 1);
    EXPECT_EQ(RunPluginCommand(nullptr, listId, nullptr), 1);
    EXPECT_EQ(RunPluginCommand(nullptr, 18999, nullptr), 0) << "not a plug-in id";
    EXPECT_EQ(RunPluginCommand(nullptr, 19000, nullptr), 1) << "a plug-in id without entry is taken and ignored";
    const std::wstring called = pf.Called();
    EXPECT_NE(called.find(L"type=10 name=テスト本棚 count=0 index=-1 inst=1 load=0 show=0 bgm=1 covers=1 export=0 worklist=0 path=" + pf.dir),
              std::wstring::npos) << called;
    EXPECT_NE(called.find(L"type=20 name=テスト本棚 count=0 index=-1 inst=1 load=0 show=0 bgm=1 covers=1 export=0 worklist=1 path=" +
                          pf.dir + L"\\temp worklist=0"),
              std::wstring::npos) << called;
    EXPECT_FALSE(FileExists(pf.dir + L"\\temp\\WORKLIST.CSV"));
}

namespace {

// The fields of one CSV line as a reader that follows the common rules gets them: a quoted
// field ends at a lone quote, a doubled quote in it is one quote.
std::vector<std::wstring> CsvFields(const std::wstring &line, bool *wellFormed)
{
    std::vector<std::wstring> fields(1);
    bool quoted = false, ok = true;
    for (size_t i = 0; i < line.size(); ++i) {
        const wchar_t c = line[i];
        if (quoted) {
            if (c != L'"') fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == L'"') fields.back() += c, ++i;
            else quoted = false, ok = ok && (i + 1 == line.size() || line[i + 1] == L',');
        } else if (c == L',') {
            fields.emplace_back();
        } else if (c == L'"' && fields.back().empty()) {
            quoted = true;
        } else {
            ok = ok && c != L'"';
            fields.back() += c;
        }
    }
    *wellFormed = ok && !quoted;
    return fields;
}

} // namespace

// A bookshelf with boundary coordinates is listed with its items whole, however its
// construction name and number are written.
TEST(Plugins, TheWorkListKeepsQuotesAndCommasOfTheItems)
{
    ProgramFolder pf;
    testing_util::RestoreOnExit restoreBks(g.bks);
    wchar_t savedAppData[MAX_PATH];
    wcscpy(savedAppData, g.szAppDataDir);
    wcscpy(g.szAppDataDir, pf.dir.c_str());
    const std::wstring mng = pf.dir + L"\\data";
    const std::wstring dataDir = pf.dir + L"\\現場";
    ASSERT_TRUE(CreateDirectoryW(mng.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(dataDir.c_str(), nullptr));
    ASSERT_TRUE(WritePrivateProfileStringW(L"COMMON", L"DataDir", dataDir.c_str(), (mng + L"\\BKSPROF.DAT").c_str()));
    struct Case {
        const wchar_t *number, *name;
    } cases[] = {
        {L"K-1", L"第3工区 \"護岸\" 工事"},
        {L"A,1", L"\"引用\",カンマ"},
        {L"\"K\"2", L"護岸工事"},
    };
    for (const Case &c : cases) {
        const std::wstring xml = std::wstring(L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\r\n") +
                                 L"<電子納品基準案>23</電子納品基準案>\r\n<工事情報>\r\n<工事番号>" + c.number +
                                 L"</工事番号>\r\n<工事名称>" + c.name +
                                 L"</工事名称>\r\n<測地系>01</測地系>\r\n<西側境界座標経度>1394512</西側境界座標経度>\r\n"
                                 L"<東側境界座標経度>1394530</東側境界座標経度>\r\n<北側境界座標緯度>354100</北側境界座標緯度>\r\n"
                                 L"<南側境界座標緯度>354050</南側境界座標緯度>\r\n</工事情報>\r\n";
        testing_util::WriteString(dataDir + L"\\VURUD.XML",
                                  std::string(reinterpret_cast<const char *>(xml.data()), xml.size() * sizeof(wchar_t)));
        g.bks.nNum = 1;
        WriteWorkListCsv();
        const std::wstring text = testing_util::ReadUtf16Text(pf.dir + L"\\temp\\WORKLIST.CSV");
        const size_t head = text.find(L"\r\n");
        ASSERT_NE(head, std::wstring::npos) << text;
        std::wstring line = text.substr(head + 2);
        ASSERT_GE(line.size(), 2u);
        ASSERT_EQ(line.substr(line.size() - 2), L"\r\n");
        line.resize(line.size() - 2);
        bool wellFormed = false;
        const auto fields = CsvFields(line, &wellFormed);
        EXPECT_TRUE(wellFormed) << line;
        ASSERT_EQ(fields.size(), 9u) << line;
        EXPECT_EQ(fields[0], c.number) << line;
        EXPECT_EQ(fields[1], c.name) << line;
        EXPECT_EQ(fields[2], L"1");
        EXPECT_EQ(fields[3], L"01");
        EXPECT_EQ(fields[4], L"1394512");
        EXPECT_EQ(fields[7], L"354050");
        EXPECT_EQ(fields[8], dataDir);
    }
    wcscpy(g.szAppDataDir, savedAppData);
}

// The bookshelf runs only its own kinds of plug-in (album plug-ins 1 and 4, bookshelf and
// work-list plug-ins 10 and 20); what it ran, but for the work list, becomes its most recent
// command.
TEST(Plugins, TheBookshelfRunsItsOwnKindsAndRecordsThemAsRecentCommands)
{
    ProgramFolder pf;
    pf.AddPlugin(2, L"shelf.plg");
    pf.AddPlugin(3, L"list.plg");
    pf.AddPlugin(6, L"three.plg");
    LoadPlugins();
    testing_util::RestoreOnExit restoreBks(g.bks);
    testing_util::RestoreOnExit restoreSet(g.set);
    wchar_t savedCls[_countof(g.szClsItiran)];
    wcscpy(savedCls, g.szClsItiran);
    g.bks.nNum = 0;
    g.bks.nActive = -1;
    g.bks.recent = RECENT_CMDS{};
    g.set.MenuRec = 5;
    wcscpy(g.bks.szName, L"テスト本棚");
    wcscpy(g.bks.szDataDir, pf.dir.c_str());
    wcscpy(g.szClsItiran, L"ORVST_PLUGIN_itiran");
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = g.szClsItiran;
    RegisterClassW(&wc);
    HWND shelf = CreateWindowW(g.szClsItiran, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(shelf);
    int shelfId = 0, listId = 0, threeId = 0;
    for (int i = 0; i < GetPluginCount(); ++i) {
        const int kind = GetPluginKind(i);
        (kind == 10 ? shelfId : kind == 20 ? listId : threeId) = GetPluginMenuId(i);
    }
    ASSERT_TRUE(shelfId && listId && threeId);
    ABM_WND album = {};
    album.nNum = 1;
    wcscpy(album.szName, L"試験アルバム");
    album.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME)));
    EXPECT_EQ(RunPluginCommand(shelf, threeId, &album), 1) << "the id is a plug-in's";
    EXPECT_EQ(pf.Called().find(L"type=3"), std::wstring::npos) << "a kind the bookshelf does not run";
    EXPECT_EQ(g.bks.recent.nCmd[0], 0);
    EXPECT_EQ(RunPluginCommand(shelf, shelfId, &album), 1);
    EXPECT_NE(pf.Called().find(L"type=10"), std::wstring::npos);
    EXPECT_EQ(g.bks.recent.nCmd[0], shelfId);
    EXPECT_EQ(RunPluginCommand(shelf, listId, nullptr), 1);
    EXPECT_NE(pf.Called().find(L"type=20"), std::wstring::npos);
    EXPECT_EQ(g.bks.recent.nCmd[0], shelfId) << "the work list is not recorded";
    FreePtr(&album.lpFrame);
    DestroyWindow(shelf);
    UnregisterClassW(g.szClsItiran, wc.hInstance);
    wcscpy(g.szClsItiran, savedCls);
}

// An album plug-in run from the bookshelf on an album whose frames are not in memory reads
// them for the call and writes the album back afterwards, so that what the plug-in changed
// through the callbacks is kept; the frames are freed again.
TEST(Plugins, TheBookshelfWritesBackTheAlbumItReadForAnAlbumPlugin)
{
    ProgramFolder pf;
    pf.AddPlugin(0, L"edit.plg");
    LoadPlugins();
    testing_util::RestoreOnExit restoreBks(g.bks);
    const int savedWritable = g.bDataWritable, savedViewer = g.bViewer;
    g.bDataWritable = 1;
    g.bViewer = 0;
    g.bks.recent = RECENT_CMDS{};
    g.set.MenuRec = 5;
    const std::wstring data = pf.dir + L"\\data";
    CreateDirectoryW(data.c_str(), nullptr);
    CreateDirectoryW((data + L"\\0").c_str(), nullptr);
    wcscpy(g.bks.szDataDir, data.c_str());
    const std::wstring profile = data + L"\\0\\MMalbum";
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 2;
    wcscpy(h.szName, L"試験アルバム");
    std::vector<ABM_PROFILE_FRAME> frames(2);
    ASSERT_TRUE(WriteAbmProfileFile(profile.c_str(), g.szTempDir, h, frames));
    // An old stamp, so that a rewrite shows.
    FILETIME old = {0x10000000, 0x01D00000};
    {
        HANDLE f = CreateFileW(profile.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        SetFileTime(f, nullptr, nullptr, &old);
        CloseHandle(f);
    }
    ABM_WND album = {};
    album.nNum = 2;
    wcscpy(album.szName, h.szName);
    g.lpAbm = &album;
    g.nAbm = 1;
    int id = 0;
    for (int i = 0; i < GetPluginCount(); ++i)
        if (GetPluginKind(i) == 1) id = GetPluginMenuId(i);
    ASSERT_TRUE(id);
    EXPECT_EQ(RunPluginCommand(nullptr, id, &album), 1);
    EXPECT_NE(pf.Called().find(L"type=1 name=試験アルバム count=2"), std::wstring::npos) << pf.Called().c_str();
    EXPECT_EQ(album.lpFrame, nullptr) << "the frames read for the call are freed again";
    WIN32_FILE_ATTRIBUTE_DATA fa = {};
    ASSERT_TRUE(GetFileAttributesExW(profile.c_str(), GetFileExInfoStandard, &fa));
    EXPECT_NE(CompareFileTime(&fa.ftLastWriteTime, &old), 0) << "the album was written back";
    ALBUMPROFILEHDRG9 back = {};
    std::vector<ABM_PROFILE_FRAME> got;
    ASSERT_TRUE(ReadAbmProfileFile(profile.c_str(), &back, &got));
    EXPECT_EQ(got.size(), 2u) << "no frame lost";
    g.lpAbm = nullptr;
    g.nAbm = 0;
    g.bDataWritable = savedWritable;
    g.bViewer = savedViewer;
}

bool MenuHoldsCommand(HMENU menu, UINT id)
{
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        if (GetMenuItemID(menu, i) == id) return true;
        if (HMENU sub = GetSubMenu(menu, i))
            if (MenuHoldsCommand(sub, id)) return true;
    }
    return false;
}

TEST(ExtEditor, TheAlbumAndImageWindowsOfferTheEditOnlyWhileTheAddOnIsLoaded)
{
    ProgramFolder pf;
    testing_util::RestoreOnExit<int> plan(g.bks.nPlanFlag);
    g.bks.nPlanFlag = 9;  // a plan with the standard image editing
    constexpr UINT kEditInAddOn = 20611;
    ABM_MENU_STATE frame = {};
    frame.spreadShown = frame.frame = frame.file = frame.filePresent = true;
    IMG_MENU_STATE image = {};
    image.stillType = true;
    auto offered = [&] {
        CreateCommonMenus();
        HMENU abm = BuildAbmMenu(nullptr, frame), img = BuildImgMenu(nullptr, image);
        std::pair<bool, bool> r{MenuHoldsCommand(abm, kEditInAddOn), MenuHoldsCommand(img, kEditInAddOn)};
        DestroyMenu(abm);
        DestroyMenu(img);
        DestroyCommonMenus();
        return r;
    };
    EXPECT_EQ(offered(), std::make_pair(false, false)) << "no add-on installed";
    const std::wstring folder = pf.dir + L"\\TAVREDIT";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"test_editor\\TAVREDIT.DLL").c_str(),
                          (folder + L"\\TAVREDIT.DLL").c_str(), FALSE));
    ASSERT_EQ(LoadExtEditor(), 1);
    EXPECT_EQ(offered(), std::make_pair(true, true)) << "the add-on is loaded";
    FreeExtEditor();
    EXPECT_EQ(offered(), std::make_pair(false, false)) << "the add-on is unloaded";
}

TEST(ExtEditor, LoadsFromItsFolderOnlyAndTakesBackOnlyAChangedPicture)
{
    ProgramFolder pf;
    EXPECT_EQ(LoadExtEditor(), 0) << "no add-on installed";
    EXPECT_FALSE(IsExtEditorLoaded());
    const std::wstring folder = pf.dir + L"\\TAVREDIT";
    CreateDirectoryW(folder.c_str(), nullptr);
    // A library without the entry point is unloaded again.
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"test_plugins\\test_plugin_0.plg").c_str(),
                          (folder + L"\\TAVREDIT.DLL").c_str(), FALSE));
    EXPECT_EQ(LoadExtEditor(), 0);
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"test_editor\\TAVREDIT.DLL").c_str(),
                          (folder + L"\\TAVREDIT.DLL").c_str(), FALSE));
    ASSERT_EQ(LoadExtEditor(), 1);

    const std::wstring picture = pf.dir + L"\\photo.bmp";
    void *dib = CreateDib(8, 8, 24, RGB(200, 100, 50));
    ASSERT_TRUE(SaveImage(picture.c_str(), dib, CORVELL_KIND_BMP, 0, -1, 0));
    const std::wstring sound = pf.dir + L"\\voice.wav";
    WriteBytes(sound, std::vector<unsigned char>(64, 0));
    const DWORD original = CalcCheckSum2(dib, GetPtrLen(dib));
    SetCurrentDirectoryW(pf.dir.c_str());
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);

    struct Case {
        const char *mode;
        bool changed;
    } cases[] = {{"cancel", false}, {"same", false}, {"change", true}};
    for (const Case &c : cases) {
        WriteBytes(folder + L"\\mode.txt", std::vector<unsigned char>(c.mode, c.mode + strlen(c.mode)));
        DeleteFileW((folder + L"\\ran.txt").c_str());
        void *edited = EditImageByExtEditor(nullptr, GetPtrCopy(dib), picture.c_str());
        EXPECT_EQ(edited != nullptr, c.changed) << c.mode;
        if (edited) {
            EXPECT_NE(CalcCheckSum2(edited, GetPtrLen(edited)), original);
        }
        FreePtr(&edited);
        EXPECT_TRUE(FileExists(folder + L"\\ran.txt")) << c.mode;
        EXPECT_EQ(_wcsicmp(ProgramFolder::ReadText(folder + L"\\ran.txt").c_str(), folder.c_str()), 0) << c.mode;
        wchar_t after[MAX_PATH], longAfter[MAX_PATH], longBefore[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, after);
        GetLongPathNameW(after, longAfter, MAX_PATH);
        GetLongPathNameW(before, longBefore, MAX_PATH);
        EXPECT_EQ(_wcsicmp(longAfter, longBefore), 0) << c.mode << ": the current folder is put back";
        EXPECT_FALSE(g.bModal);
    }
    // A sound file is refused without calling the add-on.
    DeleteFileW((folder + L"\\ran.txt").c_str());
    EXPECT_EQ(EditImageByExtEditor(nullptr, GetPtrCopy(dib), sound.c_str()), nullptr);
    EXPECT_FALSE(FileExists(folder + L"\\ran.txt"));
    FreePtr(&dib);
    FreeExtEditor();
    EXPECT_FALSE(IsExtEditorLoaded());
}

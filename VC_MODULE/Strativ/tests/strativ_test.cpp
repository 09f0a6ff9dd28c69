#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "VC_MODULE/Strativ/strativ_dlg.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/pump.h"
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

using namespace JETDAO;
using testing_util::ScratchDir;

namespace {

void Pump(int ms) { testing_util::PumpFor(ms); }

// Closes the message boxes a run provokes and keeps their texts.
struct BoxCloser {
    std::atomic<bool> stop{false};
    std::vector<std::wstring> texts;
    std::vector<HWND> seen;
    std::thread t;
    explicit BoxCloser(DWORD pid = 0)
        : t([this, pid] {
              while (!stop) {
                  HWND h = nullptr;
                  while ((h = FindWindowExW(nullptr, h, L"#32770", nullptr))) {
                      DWORD owner = 0;
                      GetWindowThreadProcessId(h, &owner);
                      if (pid && owner != pid) continue;
                      HWND text = GetDlgItem(h, 0xFFFF);
                      // Not a box, met already, or not shown yet (its text may still be unset).
                      if (!text || !IsWindowVisible(h) || std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
                      seen.push_back(h);
                      wchar_t buf[512] = L"";
                      GetWindowTextW(text, buf, 512);
                      texts.push_back(buf);
                      PostMessageW(h, WM_COMMAND, IDOK, 0);
                  }
                  Sleep(30);
              }
          })
    {
    }
    void Stop()
    {
        stop = true;
        if (t.joinable()) t.join();
    }
    ~BoxCloser() { Stop(); }
};

DWORD RunStrativ(const std::wstring &args, std::vector<std::wstring> *boxes = nullptr)
{
    std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Strativ.exe\" " + args;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 0xFFFF;
    DWORD code = 0xFFFE;
    {
        BoxCloser closer(pi.dwProcessId);
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        else TerminateProcess(pi.hProcess, 9);
        closer.Stop();
        if (boxes) *boxes = closer.texts;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::map<std::wstring, int> ParentsByName(const std::wstring &db)
{
    CDaoDatabase d;
    d.Open(db.c_str(), FALSE, TRUE);
    CDaoRecordset rs(&d);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbReadOnly);
    std::map<std::wstring, int> out;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDaoVariant n = rs.GetFieldValue(L"名称"), p = rs.GetFieldValue(L"親ＩＤ");
        out[n.vt == VT_BSTR ? n.bstrVal : L""] = p.vt == VT_I4 ? p.lVal : 0;
    }
    return out;
}

std::wstring Profile(const std::wstring &file, const wchar_t *section, const wchar_t *key)
{
    wchar_t buf[700] = L"";
    GetPrivateProfileStringW(section, key, L"", buf, 700, file.c_str());
    return buf;
}

HTREEITEM FindText(CKaisouTree &t, HTREEITEM first, const wchar_t *text)
{
    return t.FindChildByName(first, text);
}

// Clicks the box (item image) of a tree item.
void ClickBox(HWND tree, HTREEITEM item)
{
    RECT r;
    memcpy(&r, &item, sizeof(HTREEITEM));  // the item goes in the rectangle
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&r)));
    const int x = r.left - 10, y = (r.top + r.bottom) / 2;
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

struct Bookshelf {
    ScratchDir dir{L"strativ"};
    std::wstring work = dir / L"data3";
    StrativState state;
    explicit Bookshelf(int planFlag)
    {
        EXPECT_TRUE(ParseStrativArgs({std::to_wstring(planFlag), L"新庁舎建設工事", dir.path, work, testing_util::ProgramDir()}, state));
        EXPECT_TRUE(PrepareWorkCopy(state, testing_util::ProgramDir()));
        SetKaisouDataRoot(dir.path);
    }
};

void Click(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }

} // namespace

// Every way out ends with 0: the wizard takes anything else for a program that could not run,
// and a second start, which is to end quietly, would make it report a problem.
TEST(Strativ, EveryEndIsExitCodeZero)
{
    ScratchDir dir(L"strativ_exit");
    std::vector<std::wstring> boxes;
    EXPECT_EQ(RunStrativ(L"\"8\" \"name\" \"x\" \"y\"", &boxes), 0u);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。"});
    // A data folder that cannot be made: the template cannot be copied.
    const std::wstring bad = L"\"8\" \"name\" \"" + dir.path + L"\" \"" + dir.path + L"\\no\\such\\folder\" \"" +
                             testing_util::ProgramDir() + L"\"";
    EXPECT_EQ(RunStrativ(bad, &boxes), 0u);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"ファイルのコピーに失敗しました。"});
    // Another instance runs: nothing is touched.
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Strativ.exe");
    const std::wstring good = L"\"8\" \"name\" \"" + dir.path + L"\" \"" + (dir / L"data1") + L"\" \"" + testing_util::ProgramDir() + L"\"";
    EXPECT_EQ(RunStrativ(good, &boxes), 0u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Exists(dir / L"data1\\~ZEVEZEDARAZ.MDB"));
    CloseHandle(running);
}

TEST(Strativ, CheckedMasterItemsBecomeTheHierarchyAndTheAlbumList)
{
    Bookshelf shelf(0);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Pump(600);
    CKaisouTree &tree = dlg.Tree();
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::wstring(tree.GetItemText(root).c_str()), L"新庁舎建設工事");
    wchar_t caption[64] = L"";
    GetWindowTextW(dlg.m_hWnd, caption, 64);
    EXPECT_STREQ(caption, L"写真整理情報作成");

    Click(dlg.m_hWnd, IDC_RADIO_CLASS);
    Pump(200);
    CRefTree &classes = dlg.Reference(1);
    HTREEITEM group = classes.GetRootItem();
    ASSERT_NE(group, nullptr);
    HTREEITEM photo = nullptr;
    for (HTREEITEM c = classes.GetChildItem(group); c; c = classes.GetNextSiblingItem(c))
        if (std::wstring(classes.GetItemText(c).c_str()) == L"施工状況写真") photo = c;
    ASSERT_NE(photo, nullptr);
    ClickBox(classes.m_hWnd, photo);
    EXPECT_TRUE(classes.IsTicked(photo));
    EXPECT_TRUE(classes.IsTicked(group));   // a group follows its children
    Click(dlg.m_hWnd, IDC_COPY);
    Pump(200);

    HTREEITEM h1 = FindText(tree, tree.GetChildItem(root), L"施工状況写真");
    ASSERT_NE(h1, nullptr);
    HTREEITEM h2 = FindText(tree, tree.GetChildItem(h1), L"施工中");
    ASSERT_NE(h2, nullptr);
    // A second transfer adds nothing new.
    Click(dlg.m_hWnd, IDC_COPY);
    Pump(100);
    EXPECT_EQ(tree.GetCount(), 3);

    // A name the ANSI code page cannot hold survives into the album list.
    CKaisouItemTable &list = RefTransferList();
    list.RemoveAll();
    list.Add(0, L"top", 1, 0, 0);
    list.Add(1, L"𠮷野家の前", 0, 0, 0);
    SendMessageW(tree.m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
    list.RemoveAll();
    HTREEITEM odd = FindText(tree, tree.GetChildItem(root), L"𠮷野家の前");
    ASSERT_NE(odd, nullptr);
    // This tree shows no counts: a delivered name that ends like one is kept whole, in the
    // tree, the table and the album list.
    list.Add(0, L"top", 1, 0, 0);
    list.Add(1, L"配管 (1/2)", 0, 0, 0);
    SendMessageW(tree.m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
    list.RemoveAll();
    HTREEITEM pipes = FindText(tree, tree.GetChildItem(root), L"配管 (1/2)");
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(FindText(tree, tree.GetChildItem(root), L"配管"), nullptr);

    ClickBox(tree.m_hWnd, h2);
    ClickBox(tree.m_hWnd, h1);
    ClickBox(tree.m_hWnd, odd);
    ClickBox(tree.m_hWnd, pipes);
    ClickBox(tree.m_hWnd, root);   // the root cannot be checked
    EXPECT_TRUE(tree.IsChecked(h2));
    EXPECT_FALSE(tree.IsChecked(root));
    Click(dlg.m_hWnd, IDOK);
    Pump(200);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));

    const std::wstring newDat = shelf.work + L"\\new.dat";
    EXPECT_EQ(Profile(newDat, L"album0", L"kaisou"), L"施工状況写真\\施工中");
    EXPECT_EQ(Profile(newDat, L"album1", L"kaisou"), L"施工状況写真");
    EXPECT_EQ(Profile(newDat, L"album2", L"kaisou"), L"𠮷野家の前");
    EXPECT_EQ(Profile(newDat, L"album3", L"kaisou"), L"配管 (1/2)");
    EXPECT_EQ(Profile(newDat, L"album4", L"kaisou"), L"");
    EXPECT_EQ(Profile(newDat, L"album0", L"bookmark0"), L"");   // bookmarks only for plan flag 4
    EXPECT_FALSE(Exists(shelf.state.workCopy));
    auto rows = ParentsByName(shelf.state.database);
    EXPECT_EQ(rows.count(L"施工中"), 1u);
    EXPECT_EQ(rows.count(L"配管 (1/2)"), 1u);
    EXPECT_EQ(rows.count(L"配管"), 0u);
    EXPECT_EQ(rows[L"施工状況写真"], 1);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Notes the progress operations that reach it in place of the dialog.
struct ProgressLog : IKaisouProgressTarget {
    std::vector<std::wstring> begun;
    void BeginProgress(const wchar_t *text) override { begun.push_back(text); }
    void EndProgress() override {}
    void SetProgress(int) override {}
};

void DropQuit()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// The classification master is read on the first choice of 分類マスタ without a progress of
// its own. A broken master (a photo class under no photo classification) says so once and
// leaves the tree empty: choosing the master again later reads nothing and says nothing.
TEST(Strativ, TheClassMasterIsReadOnceWithoutAProgress)
{
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken master" : "shipped master");
        Bookshelf shelf(0);
        if (broken) {
            const std::wstring copy = shelf.dir / L"分類.mdb";
            ASSERT_TRUE(CopyFileW(shelf.state.classMaster.c_str(), copy.c_str(), FALSE));
            CDaoDatabase d;
            d.Open(copy.c_str());
            d.Execute(L"INSERT INTO tMaster3 (code1, code2, code3, name3) VALUES (1, 999, 1, ?)", dbFailOnError, {L"迷子の区分"});
            d.Close();
            shelf.state.classMaster = copy;
        }
        CStrativDlg dlg(shelf.state);
        ASSERT_TRUE(dlg.Create());
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        Pump(600);
        ProgressLog log;
        CKaisouProgress::SetTarget(&log);
        {
            BoxCloser boxes(GetCurrentProcessId());
            Click(dlg.m_hWnd, IDC_RADIO_CLASS);
            Pump(300);
            CRefTree &classes = dlg.Reference(1);
            EXPECT_TRUE(log.begun.empty()) << testing::PrintToString(log.begun);
            if (broken) EXPECT_EQ(classes.GetRootItem(), nullptr);
            else EXPECT_NE(classes.GetRootItem(), nullptr);
            for (int again = 0; again < 2; ++again) {
                Click(dlg.m_hWnd, IDC_RADIO_WORK);
                Click(dlg.m_hWnd, IDC_RADIO_CLASS);
                Pump(300);
            }
            if (broken) EXPECT_EQ(classes.GetRootItem(), nullptr);
            boxes.Stop();
            EXPECT_EQ(boxes.texts, broken ? std::vector<std::wstring>{L"DBが壊れています！！"} : std::vector<std::wstring>{});
        }
        CKaisouProgress::SetTarget(&dlg);
        Click(dlg.m_hWnd, IDCANCEL);
        Pump(100);
        DropQuit();
    }
}

// A long operation's progress steps keep the status bar's level caption up to date, as the
// idle passes of the message loop do; minimised, the window offers its icon for dragging.
TEST(Strativ, ProgressStepsRunTheIdlePassAndTheIconStandsForTheMinimisedWindow)
{
    Bookshelf shelf(0);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Pump(600);
    CKaisouTree &tree = dlg.Tree();
    ASSERT_NE(tree.GetRootItem(), nullptr);
    tree.SelectItem(tree.GetRootItem());
    SetFocus(tree.m_hWnd);
    const HWND bar = GetDlgItem(dlg.m_hWnd, IDC_STATUS);
    SendMessageW(bar, SB_SETTEXTW, 2, LPARAM(L""));
    dlg.SetProgress(10);
    wchar_t pane[64] = L"";
    SendMessageW(bar, SB_GETTEXTW, 2, LPARAM(pane));
    EXPECT_STREQ(pane, L"  工事名称");

    const HICON big = HICON(SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(big, nullptr);
    ShowWindow(dlg.m_hWnd, SW_MINIMIZE);
    Pump(200);
    EXPECT_TRUE(IsIconic(dlg.m_hWnd));
    EXPECT_EQ(HICON(SendMessageW(dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0)), big);
    ShowWindow(dlg.m_hWnd, SW_RESTORE);
    Click(dlg.m_hWnd, IDCANCEL);
    Pump(100);
    DropQuit();
}

// The work-type master chosen again keeps the ticks; after a search it shows the whole master again.
TEST(Strativ, TheWorkTypesChosenAgainKeepTheirTicks)
{
    Bookshelf shelf(0);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Pump(600);
    Click(dlg.m_hWnd, IDC_RADIO_WORK);
    Pump(100);
    CRefTree &work = dlg.Reference(2);
    ASSERT_NE(work.GetRootItem(), nullptr);
    ClickBox(work.m_hWnd, work.GetRootItem());
    EXPECT_TRUE(work.IsTicked(work.GetRootItem()));
    Click(dlg.m_hWnd, IDC_RADIO_CLASS);
    Click(dlg.m_hWnd, IDC_RADIO_WORK);
    Pump(100);
    ASSERT_NE(work.GetRootItem(), nullptr);
    EXPECT_TRUE(work.IsTicked(work.GetRootItem())) << "choosing the work types again dropped the tick";
    SetDlgItemTextW(dlg.m_hWnd, IDC_SEARCH_TEXT, L"掘削");
    Click(dlg.m_hWnd, IDC_SEARCH);
    Pump(100);
    Click(dlg.m_hWnd, IDC_RADIO_CLASS);
    Click(dlg.m_hWnd, IDC_RADIO_WORK);
    Pump(100);
    int tops = 0;
    for (HTREEITEM t = work.GetRootItem(); t; t = work.GetNextSiblingItem(t)) ++tops;
    EXPECT_GT(tops, 1);   // the whole master again, not the search result
    Click(dlg.m_hWnd, IDCANCEL);
    Pump(100);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// With the work-type master shown and no photo class chosen in the hierarchy, "<<" hands the
// ticked work types over and the hierarchy, which takes them only below a photo class, stays
// as it was; no box interrupts the user.
TEST(Strativ, WorkTypesCopiedWithoutAPhotoClassChangeNothing)
{
    Bookshelf shelf(0);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Pump(600);
    CKaisouTree &tree = dlg.Tree();
    ASSERT_NE(tree.GetRootItem(), nullptr);
    tree.SelectItem(tree.GetRootItem());
    Click(dlg.m_hWnd, IDC_RADIO_WORK);
    Pump(100);
    CRefTree &work = dlg.Reference(2);
    ASSERT_NE(work.GetRootItem(), nullptr);
    ClickBox(work.m_hWnd, work.GetRootItem());
    ASSERT_TRUE(work.IsTicked(work.GetRootItem()));
    {
        BoxCloser boxes(GetCurrentProcessId());
        Click(dlg.m_hWnd, IDC_COPY);
        Pump(300);
        boxes.Stop();
        EXPECT_TRUE(boxes.texts.empty()) << testing::PrintToString(boxes.texts);
    }
    EXPECT_EQ(tree.GetCount(), 1);
    Click(dlg.m_hWnd, IDCANCEL);
    Pump(100);
    DropQuit();
}

TEST(Strativ, CancelLeavesTheDatabaseAndOkWithOnlyTheRootRemovesIt)
{
    {
        Bookshelf shelf(0);
        const std::vector<uint8_t> before = testing_util::ReadBytes(shelf.state.database);
        CStrativDlg dlg(shelf.state);
        ASSERT_TRUE(dlg.Create());
        Pump(500);
        RefTransferList().Add(0, L"top", 1, 0, 0);
        RefTransferList().Add(1, L"追加", 0, 0, 0);
        SendMessageW(dlg.Tree().m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
        RefTransferList().RemoveAll();
        Click(dlg.m_hWnd, IDCANCEL);
        Pump(100);
        EXPECT_EQ(testing_util::ReadBytes(shelf.state.database), before);
        EXPECT_FALSE(Exists(shelf.state.workCopy));
        EXPECT_FALSE(Exists(shelf.work + L"\\new.dat"));
    }
    {
        Bookshelf shelf(0);
        CStrativDlg dlg(shelf.state);
        ASSERT_TRUE(dlg.Create());
        Pump(500);
        Click(dlg.m_hWnd, IDOK);
        Pump(100);
        EXPECT_FALSE(Exists(shelf.state.database));
        EXPECT_FALSE(Exists(shelf.state.workCopy));
        EXPECT_FALSE(Exists(shelf.work + L"\\new.dat"));
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// OK that cannot save the new hierarchy says so and stays: a read-only hierarchy database or a
// work copy that cannot be read leaves the database as it was, the work copy in place and no
// album list; OK again once the database can be written saves the hierarchy.
TEST(Strativ, OkThatCannotSaveTheHierarchySaysSoAndLosesNothing)
{
    const std::wstring kNotSaved =
        L"写真整理情報を保存できませんでした。\nファイルが読み取り専用か、他のプログラムで使用されていないか確認してください。";
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only database" : "unreadable work copy");
        Bookshelf shelf(0);
        const std::vector<uint8_t> before = testing_util::ReadBytes(shelf.state.database);
        CStrativDlg dlg(shelf.state);
        ASSERT_TRUE(dlg.Create());
        Pump(500);
        RefTransferList().Add(0, L"top", 1, 0, 0);
        RefTransferList().Add(1, L"追加", 0, 0, 0);
        SendMessageW(dlg.Tree().m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
        RefTransferList().RemoveAll();
        if (readOnly) {
            SetFileAttributesW(shelf.state.database.c_str(), FILE_ATTRIBUTE_READONLY);
        } else {
            HANDLE h = CreateFileW(shelf.state.workCopy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            const char junk[] = "not a database at all, only words where the header should be.";
            DWORD put = 0;
            WriteFile(h, junk, sizeof junk, &put, nullptr);
            CloseHandle(h);
        }
        BoxCloser closer;
        Click(dlg.m_hWnd, IDOK);
        Pump(200);
        closer.Stop();
        EXPECT_TRUE(IsWindow(dlg.m_hWnd)) << "the dialog stays";
        ASSERT_FALSE(closer.texts.empty());
        EXPECT_EQ(closer.texts.back(), kNotSaved);
        EXPECT_EQ(testing_util::ReadBytes(shelf.state.database), before);
        EXPECT_TRUE(Exists(shelf.state.workCopy));
        EXPECT_FALSE(Exists(shelf.work + L"\\new.dat"));
        if (readOnly) {
            SetFileAttributesW(shelf.state.database.c_str(), FILE_ATTRIBUTE_NORMAL);
            Click(dlg.m_hWnd, IDOK);
            Pump(200);
            EXPECT_FALSE(IsWindow(dlg.m_hWnd));
            EXPECT_EQ(ParentsByName(shelf.state.database).count(L"追加"), 1u);
            EXPECT_FALSE(Exists(shelf.state.workCopy));
        } else {
            Click(dlg.m_hWnd, IDCANCEL);
            Pump(100);
            EXPECT_EQ(testing_util::ReadBytes(shelf.state.database), before);
        }
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// An album list that cannot be written is not taken as written: an earlier list that cannot be
// replaced (read-only) would otherwise pass for this one. OK says so and stays; once the file can
// be written, OK writes the albums checked now.
TEST(Strativ, AnAlbumListThatCannotBeWrittenSaysSoAndStays)
{
    Bookshelf shelf(0);
    const std::wstring newDat = shelf.work + L"\\new.dat";
    ASSERT_TRUE(WritePrivateProfileStringW(L"album0", L"kaisou", L"古いアルバム", newDat.c_str()));
    SetFileAttributesW(newDat.c_str(), FILE_ATTRIBUTE_READONLY);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    Pump(500);
    RefTransferList().Add(0, L"top", 1, 0, 0);
    RefTransferList().Add(1, L"追加", 0, 0, 0);
    CKaisouTree &tree = dlg.Tree();
    SendMessageW(tree.m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
    RefTransferList().RemoveAll();
    HTREEITEM added = FindText(tree, tree.GetChildItem(tree.GetRootItem()), L"追加");
    ASSERT_NE(added, nullptr);
    ClickBox(tree.m_hWnd, added);
    {
        BoxCloser closer;
        Click(dlg.m_hWnd, IDOK);
        Pump(200);
        closer.Stop();
        EXPECT_EQ(closer.texts, std::vector<std::wstring>{L"アルバム作成情報の作成に失敗しました。"});
    }
    EXPECT_TRUE(IsWindow(dlg.m_hWnd)) << "the dialog stays";
    SetFileAttributesW(newDat.c_str(), FILE_ATTRIBUTE_NORMAL);
    Click(dlg.m_hWnd, IDOK);
    Pump(200);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
    EXPECT_EQ(Profile(newDat, L"album0", L"kaisou"), L"追加");
    DropQuit();
}

TEST(Strativ, BuildingItemsPerFloorAndBookmarksOfPlanFlag4)
{
    Bookshelf shelf(4);
    CStrativDlg dlg(shelf.state);
    ASSERT_TRUE(dlg.Create());
    Pump(500);
    Click(dlg.m_hWnd, IDC_RADIO_BUILDING);
    Pump(200);
    CRefTree &building = dlg.Reference(3);
    HTREEITEM top = building.GetRootItem();
    ASSERT_NE(top, nullptr);
    HTREEITEM body = nullptr;
    for (HTREEITEM c = building.GetChildItem(top); c; c = building.GetNextSiblingItem(c))
        if (std::wstring(building.GetItemText(c).c_str()) == L"躯体工事") body = c;
    ASSERT_NE(body, nullptr);
    building.Toggle(body);
    SetDlgItemTextW(dlg.m_hWnd, IDC_FLOORS_ABOVE, L"2");
    SetDlgItemTextW(dlg.m_hWnd, IDC_FLOORS_BELOW, L"1");
    Click(dlg.m_hWnd, IDC_COPY);
    Pump(200);
    CKaisouTree &tree = dlg.Tree();
    HTREEITEM h1 = FindText(tree, tree.GetChildItem(tree.GetRootItem()), L"躯体工事");
    ASSERT_NE(h1, nullptr);
    std::vector<std::wstring> floors;
    for (HTREEITEM c = tree.GetChildItem(h1); c; c = tree.GetNextSiblingItem(c)) floors.push_back(tree.GetItemText(c).c_str());
    EXPECT_EQ(floors, (std::vector<std::wstring>{L"1F", L"2F", L"B1F"}));
    ClickBox(tree.m_hWnd, h1);
    Click(dlg.m_hWnd, IDOK);
    Pump(200);
    const std::wstring newDat = shelf.work + L"\\new.dat";
    EXPECT_EQ(Profile(newDat, L"album0", L"kaisou"), L"躯体工事");
    EXPECT_EQ(Profile(newDat, L"album0", L"bookmark0"), L"1F");
    EXPECT_EQ(Profile(newDat, L"album0", L"bookmark2"), L"B1F");
    EXPECT_EQ(Profile(newDat, L"album0", L"bookmark3"), L"");
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST(Strativ, FloorCountChecks)
{
    const std::wstring aboveRange = L"地上階数は 0 から 128 までの整数を入力してください";
    const std::wstring belowRange = L"地下階数は 0 から 10 までの整数を入力してください";
    const std::wstring aboveDigits = L"地上階数は数値のみを入力してください", belowDigits = L"地下階数は数値のみを入力してください";
    using V = std::vector<std::wstring>;
    const struct {
        const wchar_t *above, *below;
        bool range;
        V messages;
    } cases[] = {
        {L"0", L"0", true, {}},
        {L"128", L"10", true, {}},
        {L"129", L"0", true, {aboveRange}},
        {L"3", L"11", true, {belowRange}},
        {L"129", L"11", true, {aboveRange, belowRange}},
        {L"129", L"0", false, {}},
        {L"", L"0", true, {aboveRange}},
        {L"1", L"", true, {belowRange}},
        // Both counts empty, or both with letters: both are named before the copy stops.
        {L"", L"", true, {aboveRange, belowRange}},
        {L"", L"x", true, {aboveRange}},
        {L"3a", L"0", true, {aboveDigits}},
        {L"3", L"x", true, {belowDigits}},
        {L"a", L"b", false, {aboveDigits, belowDigits}},
    };
    for (auto &c : cases) {
        FloorCounts f;
        EXPECT_EQ(CheckFloorCounts(c.above, c.below, c.range, f), c.messages) << c.above << " " << c.below;
    }
}

// Plan flag 4 and 31 offer and search the building master, 28 and 76 the general building
// master (28 sorts by the building master in the hierarchy tool, but its first hierarchy comes
// from the general one), every other standard the work types; the floor counts are for 4 alone.
TEST(Strativ, EachStandardOffersAndSearchesItsMaster)
{
    const struct {
        int planFlag;
        bool building, general, workTypes;
        int searched;
        bool floors;
    } cases[] = {
        {4, true, false, false, IDC_RADIO_BUILDING, true},
        {28, false, true, false, IDC_RADIO_GENERAL, false},
        {31, true, false, false, IDC_RADIO_BUILDING, false},
        {76, false, true, false, IDC_RADIO_GENERAL, false},
        {16, false, false, true, IDC_RADIO_WORK, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.planFlag);
        Bookshelf shelf(c.planFlag);
        CStrativDlg dlg(shelf.state);
        ASSERT_TRUE(dlg.Create());
        Pump(200);
        auto shown = [&](int id) { return (GetWindowLongW(GetDlgItem(dlg.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; };
        EXPECT_EQ(shown(IDC_RADIO_BUILDING), c.building);
        EXPECT_EQ(shown(IDC_RADIO_GENERAL), c.general);
        EXPECT_EQ(shown(IDC_RADIO_WORK), c.workTypes);
        EXPECT_TRUE(shown(IDC_FLOORS_ABOVE)) << "the floor-count boxes stay in every layout";
        // A search in a master that needs no floor counts leaves them disabled, as 31's does.
        if (c.planFlag == 4) {
            EnableWindow(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_ABOVE), FALSE);
            EnableWindow(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_BELOW), FALSE);
        } else {
            EnableWindow(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_ABOVE), TRUE);
            EnableWindow(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_BELOW), TRUE);
        }
        Click(dlg.m_hWnd, IDC_SEARCH);
        Pump(200);
        EXPECT_EQ(SendDlgItemMessageW(dlg.m_hWnd, c.searched, BM_GETCHECK, 0, 0), BST_CHECKED);
        if (c.searched == IDC_RADIO_BUILDING) {
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_ABOVE)) != 0, c.floors);
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, IDC_FLOORS_BELOW)) != 0, c.floors);
        }
        // The general building master searched is the table "一般建築".
        if (c.searched == IDC_RADIO_GENERAL) {
            HWND tree = GetDlgItem(dlg.m_hWnd, IDC_GENERAL_TREE);
            EXPECT_TRUE(shown(IDC_GENERAL_TREE));
            EXPECT_NE(TreeView_GetRoot(tree), nullptr) << "the general building master has rows";
        }
        DestroyWindow(dlg.m_hWnd);
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

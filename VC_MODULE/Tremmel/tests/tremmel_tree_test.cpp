// The selection tree through Tremmel.dll: its content in the three modes, the kinds of locked,
// shared and protected items, the selected-album list, the password, and the photo-database
// fill with its progress dialog, to the end and stopped half-way.
#include <gtest/gtest.h>
#include "shared/computer_id/computer_id.h"
#include <tlhelp32.h>
#include <commctrl.h>
#include <atomic>
#include <map>
#include <set>
#include <thread>
#include "platform/Brisova/brisova.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"
#include "VC_MODULE/Tremmel/tremmel_locks.h"

using namespace tremmel_test;

namespace {

struct TremmelTree : ::testing::Test {
    TremmelDll &dll = TremmelDll::Get();
    DataRoot root;
    Host host;
    void SetUp() override { ASSERT_TRUE(dll.create && dll.destroy && dll.selected && dll.photoMdb); }
    void TearDown() override { dll.destroy(); }
    int Create(int active, int mode, std::vector<int32_t> check = {})
    {
        return dll.create(root.dir.path.c_str(), active, check.empty() ? nullptr : check.data(), int(check.size()), 10, 10,
                          500, 400, host.hwnd, mode);
    }
    HWND Tree() { return TreeOf(host.hwnd); }
    HTREEITEM Find(const wchar_t *text)
    {
        HWND t = Tree();
        HTREEITEM found = nullptr;
        auto walk = [&](auto &&self, HTREEITEM it) -> void {
            for (; it && !found; it = TreeView_GetNextSibling(t, it)) {
                wchar_t buf[300] = L"";
                TVITEMW tv{TVIF_TEXT | TVIF_HANDLE, it};
                tv.pszText = buf;
                tv.cchTextMax = 300;
                TreeView_GetItem(t, &tv);
                if (wcscmp(buf, text) == 0) found = it;
                else self(self, TreeView_GetChild(t, it));
            }
        };
        walk(walk, TreeView_GetRoot(t));
        return found;
    }
    // Clicks an item where the hit test answers `where`.
    bool ClickOn(HTREEITEM item, UINT where)
    {
        RECT rc;
        memcpy(&rc, &item, sizeof(HTREEITEM));  // the item goes in the rectangle
        if (!SendMessageW(Tree(), TVM_GETITEMRECT, FALSE, LPARAM(&rc))) return false;
        for (int x = 0; x < rc.right; ++x) {
            TVHITTESTINFO hit{{x, (rc.top + rc.bottom) / 2}};
            if (TreeView_HitTest(Tree(), &hit) == item && (hit.flags & where)) {
                SendMessageW(Tree(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, hit.pt.y));
                SendMessageW(Tree(), WM_LBUTTONUP, 0, MAKELPARAM(x, hit.pt.y));
                return true;
            }
        }
        return false;
    }
};

std::wstring Describe(const std::vector<Shown> &items)
{
    std::wstring s;
    for (const Shown &i : items) s += std::wstring(size_t(i.depth), L' ') + i.text + L"/" + std::to_wstring(i.state) + L"\n";
    return s;
}

TEST_F(TremmelTree, ListsBookshelvesUntilTheFirstGapWithAlbumsAndBoxes)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事");
    root.AddBks(1, L"西橋工事");
    root.AddBks(3, L"南橋工事");
    root.AddAlbum(d0, 0, L"一工区");
    root.AddAlbum(d0, 1, L"削除した画像");
    root.AddAlbum(d0, 2, L"二工区");
    root.AddAlbum(d0, 4, L"四工区");  // after the gap at 3: not listed
    root.AddBox(d0, 1, L"橋台", 2, 1);
    ASSERT_EQ(Create(0, TREMMEL_MODE_ALL), 1);
    EXPECT_EQ(Describe(ShownItems(Tree())),
              L"[0001]東橋工事/1\n 一工区/1\n 橋台/1\n  二工区/1\n[0002]西橋工事/4\n");

    // With TrashAbm 0 the album of deleted pictures is listed too; mode 2 lists one bookshelf.
    WritePrivateProfileStringW(L"common", L"TrashAbm", L"0", (root.dir.path + L"\\Profile.dat").c_str());
    ASSERT_EQ(Create(0, TREMMEL_MODE_ACTIVE), 1);
    EXPECT_EQ(Describe(ShownItems(Tree())), L"[0001]東橋工事/1\n 一工区/1\n 削除した画像/1\n 橋台/1\n  二工区/1\n");
    int trees = 0;
    for (HWND c = GetWindow(host.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++trees;
    EXPECT_EQ(trees, 1);
}

TEST_F(TremmelTree, ExportModeKeepsTheSameConstructionAndAddsItsItems)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事", 16, L"K-1");
    const std::wstring d1 = root.AddBks(1, L"東橋工事（続）", 16, L"K-1");
    root.AddBks(2, L"別工事", 16, L"K-9");
    root.AddBks(3, L"東橋工事（旧要領）", 11, L"K-1");
    root.AddAlbum(d0, 0, L"一工区");
    root.AddAlbum(d0, 1, L"二工区");
    root.AddAlbum(d1, 0, L"三工区");
    ASSERT_EQ(Create(0, TREMMEL_MODE_EXPORT, {1}), 1);
    EXPECT_EQ(Describe(ShownItems(Tree())),
              L"[0001]東橋工事/3\n 工事情報/5\n 一工区/1\n 二工区/2\n[0002]東橋工事（続）/1\n 三工区/1\n");
    EXPECT_EQ(dll.getOther(), 0);
    EXPECT_EQ(dll.setOther(1), 0);  // no other-data item without the support tool's data
    EXPECT_EQ(dll.getOther(), 0);

    // An active bookshelf without a construction number lists itself only; plan flag 4 has
    // neither extra item.
    root.AddBks(0, L"営繕工事", 4, L"");
    ASSERT_EQ(Create(0, TREMMEL_MODE_EXPORT), 1);
    EXPECT_EQ(Describe(ShownItems(Tree())), L"[0001]営繕工事/1\n 一工区/1\n 二工区/1\n");
    // A missing active bookshelf: an empty tree and 0.
    EXPECT_EQ(Create(7, TREMMEL_MODE_EXPORT), 0);
    EXPECT_EQ(ShownItems(Tree()).size(), 0u);
}

TEST_F(TremmelTree, ProtectedSharedAndLockedItems)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事");
    root.AddAlbum(d0, 0, L"旧形式", {}, 0, true);
    root.AddAlbum(d0, 1, L"鍵付き");
    testing_util::WriteBytes(d0 + L"\\1\\password", "x", 1);
    root.AddAlbum(d0, 2, L"電子ブック", {}, 3);
    root.AddAlbum(d0, 3, L"使用中");
    WritePrivateProfileStringW(L"USEDABM", L"3", L"4f5448", (d0 + L"\\netprof.dat").c_str());
    root.AddAlbum(d0, 4, L"普通");
    root.AddBks(1, L"鍵の本棚", 16, L"K-1", L"", L"01430041");
    testing_util::ScratchDir shared1(L"tremmel_shared1"), shared2(L"tremmel_shared2"), shared3(L"tremmel_shared3");
    const std::wstring s2 = root.AddBks(2, L"共有の本棚", 16, L"K-1", shared1.path);
    root.AddAlbum(s2, 0, L"共有アルバム");
    const std::wstring s3 = root.AddBks(3, L"他で使用中", 16, L"K-1", shared2.path);
    WritePrivateProfileStringW(L"USED", L"0", L"4f5448", (s3 + L"\\netprof.dat").c_str());
    const std::wstring s4 = root.AddBks(4, L"他が保持", 16, L"K-1", shared3.path);
    WritePrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"4f5448", (s4 + L"\\netprof.dat").c_str());
    root.AddBks(5, nullptr);

    const std::wstring handOff = TempFilePath(L"G_OUTPUTXML.dat");
    DeleteFileW(handOff.c_str());
    ASSERT_EQ(Create(0, TREMMEL_MODE_ALL), 1);
    const std::vector<Shown> items = ShownItems(Tree());
    std::map<std::wstring, Shown> by;
    for (const Shown &s : items) by[s.text] = s;
    for (const wchar_t *fixed : {L"旧形式", L"鍵付き", L"電子ブック"}) EXPECT_EQ(by[fixed].image, 6) << fixed;
    EXPECT_EQ(by[L"使用中"].image, 7);
    EXPECT_EQ(by[L"使用中"].state, 4);
    EXPECT_EQ(by[L"普通"].image, 5);
    EXPECT_EQ(by[L"[0002]鍵の本棚"].image, 2);
    EXPECT_EQ(by[L"[0002]鍵の本棚"].state, 4);
    EXPECT_EQ(by[L"[0003]共有の本棚"].image, 1);
    EXPECT_EQ(by[L"[0004]他で使用中"].image, 3);
    EXPECT_EQ(by[L"[0005]他が保持"].image, 1) << "another computer's lock alone keeps it offered";
    EXPECT_EQ(by[L"[0006]工事情報を登録してください！"].image, 3);

    // The shared bookshelves not in use elsewhere are in the lock list: the one this computer
    // registered and the one whose lock names another computer.
    EXPECT_EQ(GetPrivateProfileIntW(L"BOOKSHELF", L"LockedBksNum", 0, handOff.c_str()), 2);
    int32_t locked[2] = {-1, -1};
    EXPECT_TRUE(GetPrivateProfileStructW(L"BOOKSHELF", L"LockedBks", locked, 8, handOff.c_str()));
    EXPECT_EQ(locked[0], 2);
    EXPECT_EQ(locked[1], 4);
    wchar_t me[64] = L"";
    GetPrivateProfileStringW(L"USED", L"0", L"", me, 64, (s2 + L"\\netprof.dat").c_str());
    EXPECT_EQ(std::wstring(me), ThisComputerId());
    GetPrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"", me, 64, (s4 + L"\\netprof.dat").c_str());
    EXPECT_STREQ(me, L"4f5448");  // another computer's lock is left alone
    GetPrivateProfileStringW(L"USED", L"0", L"", me, 64, (s4 + L"\\netprof.dat").c_str());
    EXPECT_STREQ(me, L"") << "nothing written to it";
    DeleteFileW(handOff.c_str());
}

TEST_F(TremmelTree, LockedBookshelfOpensInModeOneWithItsExactPassword)
{
    root.AddBks(0, L"東橋工事");
    const std::wstring d1 = root.AddBks(1, L"鍵の本棚", 16, L"K-1", L"", L"01430041");  // "AB"
    root.AddAlbum(d1, 0, L"鍵の中");
    ASSERT_EQ(Create(0, TREMMEL_MODE_ALL), 1);
    HTREEITEM locked = Find(L"[0002]鍵の本棚");
    ASSERT_TRUE(locked);

    // The typist goes one step at a time: the wrong password, its error box closed, then the
    // right one. The dialog stays up (disabled) under the error box, so the second password
    // waits until the box is gone and the dialog takes input again; typing it earlier would
    // end the dialog under a box nobody closes. Up to a minute on a loaded machine; a typist
    // that gives up closes what is open, so the click comes back and the test fails.
    std::vector<std::wstring> boxes;
    std::thread typist([&] {
        enum { WrongPassword, ErrorBox, RightPassword, Closing, Done } step = WrongPassword;
        for (int rounds = 0; step != Done && rounds < 1200; ++rounds, Sleep(50)) {
            HWND dlg = FindWindowW(L"#32770", L"パスワードの入力");
            HWND err = FindWindowW(L"#32770", L"エラー");
            const bool ready = dlg && IsWindowVisible(dlg) && IsWindowEnabled(dlg) && !err;
            if (step == WrongPassword && ready) {
                SetDlgItemTextW(dlg, 1011, L"ab");
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                step = ErrorBox;
            } else if (step == ErrorBox && err && IsWindowVisible(err)) {
                wchar_t text[128] = L"";
                GetDlgItemTextW(err, 0xFFFF, text, 128);
                boxes.push_back(text);
                PostMessageW(err, WM_COMMAND, IDOK, 0);
                step = RightPassword;
            } else if (step == RightPassword && ready) {
                SetDlgItemTextW(dlg, 1011, L"AB");
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                step = Closing;
            } else if (step == Closing && !dlg) {
                step = Done;
            }
        }
        if (step != Done) {
            if (HWND err = FindWindowW(L"#32770", L"エラー")) PostMessageW(err, WM_COMMAND, IDOK, 0);
            Sleep(200);
            if (HWND dlg = FindWindowW(L"#32770", L"パスワードの入力")) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }
    });
    const bool clicked = ClickOn(locked, TVHT_ONITEMSTATEICON);
    typist.join();
    ASSERT_TRUE(clicked);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"パスワードが間違っています。");
    const std::vector<Shown> items = ShownItems(Tree());
    EXPECT_EQ(items[1].text, L"[0002]鍵の本棚");
    EXPECT_EQ(items[1].image, 1);  // unlocked
    EXPECT_EQ(items[1].state, 2);  // and the click checked it with its album
    EXPECT_EQ(items[2].state, 2);
}

TEST_F(TremmelTree, SelectedAlbumsWithTheirBoxPositions)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事");
    for (int n = 0; n < 5; ++n) root.AddAlbum(d0, n, (L"第" + std::to_wstring(n) + L"工区").c_str());
    root.AddBox(d0, 1, L"箱A", 1, 2);
    root.AddBox(d0, 2, L"箱B", 3, 1);
    ASSERT_EQ(Create(0, TREMMEL_MODE_ACTIVE, {0, 1, 2, 3}), 1);
    SEL_BKS_INFO *list = nullptr;
    ASSERT_EQ(dll.selected(&list), 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->nBksNo, 0);
    EXPECT_FALSE(list->pNext);
    std::vector<int> abm;
    for (SEL_ABM_INFO *a = list->pAbm; a; a = a->pNext) abm.push_back(a->nAbmNo);
    EXPECT_EQ(abm, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::wstring(list->pAbm->szPath), d0 + L"\\0");
    ASSERT_TRUE(list->pBox && list->pBox->pNext);
    EXPECT_STREQ(list->pBox->szName, L"箱A");
    EXPECT_EQ(list->pBox->crColor, 0x123456);
    EXPECT_EQ(list->pBox->nAbmFr, 1);
    EXPECT_EQ(list->pBox->nAbmCnt, 2);
    EXPECT_EQ(list->pBox->pNext->nAbmFr, 3);
    EXPECT_EQ(list->pBox->pNext->nAbmCnt, 1);
    dll.destroy();
    dll.freeSelected(list);  // the list outlives the tree
    dll.freeSelected(nullptr);

    // Nothing checked: 0 and the pointer untouched.
    ASSERT_EQ(Create(0, TREMMEL_MODE_ACTIVE), 1);
    SEL_BKS_INFO *untouched = reinterpret_cast<SEL_BKS_INFO *>(1);
    EXPECT_EQ(dll.selected(&untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<SEL_BKS_INFO *>(1));
    dll.destroy();
    dll.destroy();  // twice: nothing happens
}

std::set<DWORD> ThreadsOfProcess()
{
    std::set<DWORD> ids;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 te{sizeof te};
    for (BOOL ok = Thread32First(snap, &te); ok; ok = Thread32Next(snap, &te))
        if (te.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(te.th32ThreadID);
    CloseHandle(snap);
    return ids;
}

// Photos per album folder in the filled database.
std::map<std::wstring, int> PhotosByAlbum()
{
    std::map<std::wstring, int> by;
    JETDAO::CDaoDatabase db;
    db.Open(TempFilePath(L"G_PHOTO.mdb").c_str());
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT albumpath FROM 写真情報Temp", JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        JETDAO::CDaoVariant v = rs.GetFieldValue(0);
        if (v.vt == VT_BSTR) ++by[v.bstrVal];
    }
    return by;
}

TEST_F(TremmelTree, PhotoDatabaseFillEndsWithTheSerialAndClosesItsDialog)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事");
    root.AddAlbum(d0, 0, L"一工区", Photos(2));
    root.AddAlbum(d0, 1, L"二工区", Photos(3));
    root.AddAlbum(d0, 2, L"三工区", Photos(1));
    ASSERT_EQ(Create(0, TREMMEL_MODE_EXPORT, {0, 1}), 1);
    EXPECT_EQ(dll.photoMdb(), 0);
    EXPECT_EQ(host.WaitForCompletion(), 5);
    Pump(200);
    EXPECT_FALSE(FindWindowW(L"#32770", L"処理中"));
    const auto by = PhotosByAlbum();
    EXPECT_EQ(by.size(), 2u);
    EXPECT_EQ(by.count(d0 + L"\\1") ? by.at(d0 + L"\\1") : 0, 3);

    // Nothing checked: the completion with 0 is posted before CreatePhotoMdb returns.
    ASSERT_EQ(Create(0, TREMMEL_MODE_EXPORT), 1);
    host.completions.clear();
    dll.photoMdb();
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, host.hwnd, WM_PHOTOMDB_CREATED, WM_PHOTOMDB_CREATED, PM_NOREMOVE));
    EXPECT_EQ(host.WaitForCompletion(), 0);
}

TEST_F(TremmelTree, FillStoppedHalfWayLeavesWholeAlbumsAndNoThread)
{
    const std::wstring d0 = root.AddBks(0, L"東橋工事");
    for (int n = 0; n < 4; ++n) root.AddAlbum(d0, n, (L"工区" + std::to_wstring(n)).c_str(), Photos(6));
    ASSERT_EQ(Create(0, TREMMEL_MODE_EXPORT, {0, 1, 2, 3}), 1);
    const std::set<DWORD> before = ThreadsOfProcess();
    dll.photoMdb();
    HWND prog = nullptr;
    bool second = false;
    for (int i = 0; i < 3000 && !second; ++i) {
        Pump(5);
        prog = FindWindowW(L"#32770", L"処理中");
        wchar_t text[128] = L"";
        if (prog) GetDlgItemTextW(prog, 1003, text, 128);
        second = wcsstr(text, L"2冊め") != nullptr;
    }
    ASSERT_TRUE(second) << "the progress never reached the second album";
    dll.destroy();
    EXPECT_FALSE(IsWindow(prog));
    for (DWORD id : ThreadsOfProcess()) EXPECT_TRUE(before.count(id)) << "thread " << id << " left behind";
    Pump(200);
    EXPECT_TRUE(host.completions.empty());  // the host that stopped it hears nothing more
    const auto by = PhotosByAlbum();
    EXPECT_GE(by.size(), 1u);
    EXPECT_LT(by.size(), 4u);
    for (const auto &[album, count] : by) EXPECT_EQ(count, 6) << album;  // only whole albums
}

} // namespace

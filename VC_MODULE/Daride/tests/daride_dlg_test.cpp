#include <gtest/gtest.h>
#include "VC_MODULE/Daride/app/daride_dlg.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/drop_files.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/pump.h"
#include "shared/testing/real_input.h"
#include "shared/editions/editions.h"
#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include <commctrl.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace JETDAO;
using testing_util::ScratchDir;

namespace {

void Pump(int ms) { testing_util::PumpFor(ms, testing_util::kPumpDropsQuit); }

// Answers the message boxes a step provokes and keeps their texts.
struct BoxCloser {
    std::atomic<bool> stop{false};
    std::mutex m;  // the texts are added by the answering thread while the test takes them
    std::vector<std::wstring> texts;
    std::vector<HWND> seen;
    std::thread t;
    explicit BoxCloser(DWORD pid, int answer = IDOK)
        : t([this, pid, answer] {
              while (!stop) {
                  HWND h = nullptr;
                  while ((h = FindWindowExW(nullptr, h, L"#32770", nullptr))) {
                      DWORD owner = 0;
                      GetWindowThreadProcessId(h, &owner);
                      HWND text = GetDlgItem(h, 0xFFFF);
                      if (owner != pid || !text || std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
                      // A box is found as soon as it exists; its text comes with its first showing.
                      wchar_t buf[512] = L"";
                      if (!IsWindowVisible(h) || !GetWindowTextW(text, buf, 512)) continue;
                      seen.push_back(h);
                      {
                          std::lock_guard<std::mutex> lock(m);
                          texts.push_back(buf);
                      }
                      PostMessageW(h, WM_COMMAND, GetDlgItem(h, answer) ? answer : IDOK, 0);
                  }
                  Sleep(20);
              }
          })
    {
    }
    std::vector<std::wstring> Take()
    {
        Sleep(100);
        std::vector<std::wstring> out;
        std::lock_guard<std::mutex> lock(m);
        out.swap(texts);
        return out;
    }
    ~BoxCloser()
    {
        stop = true;
        t.join();
    }
};

// A stand-in for the bookshelf window: a top-level window that records the protocol's
// requests, with the clipboard text each one carried.
struct Peer {
    struct Got {
        UINT msg;
        LPARAM lp;
        std::wstring text;
    };
    HWND hwnd = nullptr;
    std::vector<Got> got;
    std::vector<UINT> watch;
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        auto *self = reinterpret_cast<Peer *>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (self && m >= 0xC000 && std::find(self->watch.begin(), self->watch.end(), m) != self->watch.end()) {
            std::wstring text;
            ReadKaisouClipboard(text);
            self->got.push_back({m, l, text});
            if (m == KaisouMsg().photoCnt) return KAISOU_ANSWER_COUNTS_WRITTEN;
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    }
    Peer()
    {
        const KaisouMessages &k = KaisouMsg();
        watch = {k.albumOpen, k.bksDisplay, k.addPhoto, k.endTool, k.select, k.info, k.photoCnt};
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KaisouPeer";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, L"KaisouPeer", L"peer", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(this));
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~Peer() { DestroyWindow(hwnd); }
    const Got *Find(UINT msg) const
    {
        for (const Got &g : got)
            if (g.msg == msg) return &g;
        return nullptr;
    }
};

struct Row {
    int id;
    const wchar_t *name;
    int child, next, parent, plan;
};

// A data root with bookshelf 0: hierarchy rows, the construction file and album "0".
struct Shelf {
    ScratchDir dir{L"daride"};
    std::wstring data = dir / L"data", master = dir / L"master", db = data + L"\\ZEVEZEDARAZ.MDB";
    DarideState state;
    Shelf(int planFlag, std::initializer_list<Row> rows)
    {
        CreateDirectoryW(data.c_str(), nullptr);
        CreateDirectoryW(master.c_str(), nullptr);
        CreateDirectoryW((master + L"\\TempDir").c_str(), nullptr);
        EXPECT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE));
        CDaoDatabase d;
        d.Open(db.c_str());
        for (const Row &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, ?)", dbFailOnError,
                      {r.id, r.name, r.child, r.next, r.parent, r.plan});
        d.Close();
        const std::wstring xml = L"\xFEFF<工事情報><工事名称>国道改良工事</工事名称></工事情報>";
        testing_util::WriteBytes(data + L"\\VURUD.XML", xml.data(), xml.size() * 2);
        EXPECT_TRUE(ParseDarideArgs({L"0", data, dir.path, std::to_wstring(planFlag), L"0", L"1", L"0", master}, state));
        SetKaisouDataRoot(dir.path);
    }
    void Album(int n, std::initializer_list<const wchar_t *> values)
    {
        const std::wstring folder = data + L"\\" + std::to_wstring(n);
        CreateDirectoryW(folder.c_str(), nullptr);
        int k = 0;
        for (const wchar_t *v : values)
            WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k++).c_str(), v, (folder + L"\\kphotoInf.ini").c_str());
    }
    std::map<int, Row> Rows() const
    {
        static std::vector<std::wstring> names;
        std::map<int, Row> out;
        CDaoDatabase d;
        d.Open(db.c_str(), FALSE, TRUE);
        CDaoRecordset rs(&d);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            auto i = [&](const wchar_t *c) { CDaoVariant v = rs.GetFieldValue(c); return v.vt == VT_I4 ? int(v.lVal) : 0; };
            CDaoVariant n = rs.GetFieldValue(L"名称");
            names.push_back(n.vt == VT_BSTR ? n.bstrVal : L"");
            out[i(L"項目ＩＤ")] = {i(L"項目ＩＤ"), names.back().c_str(), i(L"子ＩＤ"), i(L"弟ＩＤ"), i(L"親ＩＤ"), i(L"予定")};
        }
        return out;
    }
};

const std::initializer_list<Row> kRows = {
    {1, L"ROOT", 2, 0, 0, 0},        {2, L"工事", 3, 0, 1, 0},      {3, L"施工状況写真", 5, 4, 2, 0},
    {4, L"品質管理写真", 0, 7, 2, 0}, {5, L"道路土工", 6, 0, 3, 12}, {6, L"掘削工", 0, 0, 5, 0},
    {7, L"出来形管理写真", 0, 0, 2, 0},
};

std::wstring Text(CKaisouTree &t, HTREEITEM i) { return std::wstring(t.GetItemText(i).c_str()); }

HTREEITEM Path(CKaisouTree &t, std::initializer_list<const wchar_t *> names)
{
    HTREEITEM item = t.GetRootItem();
    for (const wchar_t *n : names) item = item ? t.FindChildByName(t.GetChildItem(item), n) : nullptr;
    return item;
}

std::vector<std::wstring> ChildNames(CKaisouTree &t, HTREEITEM item)
{
    std::vector<std::wstring> out;
    for (HTREEITEM c = t.GetChildItem(item); c; c = t.GetNextSiblingItem(c)) out.push_back(t.ItemName(c));
    return out;
}

// Ends a label edit with the text, as the control reports it.
void EndEdit(CKaisouTree &t, HTREEITEM item, const std::wstring &text)
{
    std::wstring buf = text;
    NMTVDISPINFOW info = {};
    info.hdr.hwndFrom = t.m_hWnd;
    info.hdr.idFrom = IDC_KAISOU_TREE;
    info.hdr.code = TVN_ENDLABELEDITW;
    info.item.hItem = item;
    info.item.pszText = buf.data();
    LRESULT r = 0;
    t.OnNotify(&info.hdr, r);
    Pump(50);
    SendMessageW(t.m_hWnd, TVM_ENDEDITLABELNOW, TRUE, 0);
}

struct OpenDialog {
    CKaisouDlg dlg;
    explicit OpenDialog(const DarideState &s) : dlg(s)
    {
        EXPECT_TRUE(dlg.Create());
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        Pump(700);
    }
    ~OpenDialog()
    {
        if (IsWindow(dlg.m_hWnd)) DestroyWindow(dlg.m_hWnd);
        Pump(50);
    }
};

} // namespace

TEST(DarideDialog, LoadShowsTheHierarchyCreatesAlbumPathsAndMarksAlbums)
{
    Shelf shelf(8, kRows);
    shelf.Album(0, {L"工事", L"施工状況写真"});
    shelf.Album(1, {L"工事", L"安全管理写真"});       // not in the table yet
    shelf.Album(3, {L"工事", L"出来形管理写真"});     // album 2 is missing: never reached
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    EXPECT_EQ(Text(t, t.GetRootItem()), L"国道改良工事");
    HTREEITEM photos = Path(t, {L"工事", L"施工状況写真"});
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(t.ItemImage(photos), KI_ALBUM);
    HTREEITEM added = Path(t, {L"工事", L"安全管理写真"});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(t.ItemImage(added), KI_ALBUM);
    EXPECT_LT(t.ItemImage(Path(t, {L"工事", L"出来形管理写真"})), 2);
    EXPECT_EQ(ChildNames(t, Path(t, {L"工事"})),
              (std::vector<std::wstring>{L"施工状況写真", L"品質管理写真", L"出来形管理写真", L"安全管理写真"}));
    auto rows = shelf.Rows();
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.at(8).parent, 2);
    EXPECT_EQ(rows.at(7).next, 8);
}

// A hierarchy that cannot be read whole is not an empty one: the tool writes no second root
// row into it. Here the bookshelf's table is a link to an older table that lacks the plan
// column, which a link never gains, so the reading fails while rows could be written through.
TEST(DarideDialog, AHierarchyThatCannotBeReadGetsNoSecondRoot)
{
    Shelf shelf(8, {});
    const std::wstring source = shelf.dir / L"older.mdb";
    {
        CDaoDatabase d;
        d.Create(source.c_str());
        d.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 TEXT, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER)");
        d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (1, 'ROOT', 2, 0, 0), (2, '工事', 0, 0, 1)");
    }
    DeleteFileW(shelf.db.c_str());
    {
        CDaoDatabase d;
        d.Create(shelf.db.c_str());
        CDaoTableDef td(&d);
        td.Create(L"ZEVEZEDARAZ", 0, L"ZEVEZEDARAZ", (L";database=" + source).c_str());
        td.Append();
    }
    {
        BoxCloser boxes(GetCurrentProcessId());  // the failed read is reported
        OpenDialog o(shelf.state);
    }
    CDaoDatabase d;
    d.Open(source.c_str(), FALSE, TRUE);
    CDaoRecordset rs(&d);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 名称 = 'ROOT'", dbReadOnly);
    int roots = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++roots;
    EXPECT_EQ(roots, 1);
}

TEST(DarideDialog, LabelRulesRefuseWithTheirMessagesAndAcceptARename)
{
    Shelf shelf(8, kRows);
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    HTREEITEM item = Path(t, {L"工事", L"品質管理写真"});
    ASSERT_NE(item, nullptr);
    BoxCloser boxes(GetCurrentProcessId());
    const struct { std::wstring text, message; } refused[] = {
        {L"a/b", L"/ は入力できません。"},
        {L"名前,その2", L", は入力できません。"},
        {L"   ", L" は入力できません。"},
        {std::wstring(128, L'長'), L"設定できる文字列の長さは１２７文字までです"},
        {L"施工状況写真", L"名称が重複しています!!"},
    };
    for (auto &c : refused) {
        EndEdit(t, item, c.text);
        EXPECT_EQ(boxes.Take(), std::vector<std::wstring>{c.message}) << c.message;
    }
    EXPECT_EQ(std::wstring(shelf.Rows().at(4).name), L"品質管理写真");
    EndEdit(t, item, L"  " + std::wstring(127, L'品') + L" ");
    EXPECT_TRUE(boxes.Take().empty());
    EXPECT_EQ(std::wstring(shelf.Rows().at(4).name), std::wstring(127, L'品'));
    EXPECT_EQ(t.ItemName(item), std::wstring(127, L'品'));
}

TEST(DarideDialog, MoveDeleteCopyAndPasteGoToTheTableFirst)
{
    Shelf shelf(8, kRows);
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    const HWND dlg = o.dlg.m_hWnd;
    auto command = [&](UINT id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, 0), 0); Pump(50); };

    t.SelectItem(Path(t, {L"工事", L"出来形管理写真"}));
    Pump(50);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_MOVE_UP)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_MOVE_DOWN)));
    command(KC_MOVE_UP);
    command(KC_MOVE_UP);   // now the first child: the parent's 子ＩＤ names it
    auto rows = shelf.Rows();
    EXPECT_EQ(rows.at(2).child, 7);
    EXPECT_EQ(rows.at(7).next, 3);
    EXPECT_EQ(rows.at(4).next, 0);
    EXPECT_EQ(ChildNames(t, Path(t, {L"工事"})), (std::vector<std::wstring>{L"出来形管理写真", L"施工状況写真", L"品質管理写真"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_MOVE_UP)));
    // The moved item keeps its subtree.
    t.SelectItem(Path(t, {L"工事", L"施工状況写真"}));
    command(KC_MOVE_UP);
    EXPECT_NE(Path(t, {L"工事", L"施工状況写真", L"道路土工", L"掘削工"}), nullptr);

    // Copy a level-3 item and paste it twice under another level-2 item: added once.
    t.SelectItem(Path(t, {L"工事", L"施工状況写真", L"道路土工"}));
    command(KC_COPY);
    EXPECT_EQ(t.m_nCopiedLevel, 3);
    t.SelectItem(Path(t, {L"工事", L"品質管理写真"}));
    command(KC_PASTE);
    command(KC_PASTE);
    EXPECT_NE(Path(t, {L"工事", L"品質管理写真", L"道路土工", L"掘削工"}), nullptr);
    EXPECT_EQ(ChildNames(t, Path(t, {L"工事", L"品質管理写真"})), std::vector<std::wstring>{L"道路土工"});
    EXPECT_EQ(shelf.Rows().size(), 9u);

    // Deleting the only child collapses its parent; the subtree leaves the table.
    t.SelectItem(Path(t, {L"工事", L"品質管理写真", L"道路土工"}));
    command(KC_DELETE);
    HTREEITEM parent = Path(t, {L"工事", L"品質管理写真"});
    EXPECT_EQ(t.GetChildItem(parent), nullptr);
    EXPECT_EQ(t.ItemImage(parent), KI_PLAIN);
    EXPECT_EQ(shelf.Rows().size(), 7u);
    EXPECT_EQ(shelf.Rows().at(4).child, 0);
}

TEST(DarideDialog, PlanFlag4ShowsCountsFromTheExchangeFileAndDeletesIt)
{
    Shelf shelf(4, kRows);
    const std::wstring dat = shelf.master + L"\\TempDir\\kaisou.dat";
    const std::wstring lines = L"\xFEFF工事\t施工状況写真\t道路土工\t\t\t4\r\n工事\t施工状況写真\t道路土工\t\t\t3\r\n不明\t\t\t\t\t9\r\n";
    testing_util::WriteBytes(dat, lines.data(), lines.size() * 2);
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    HTREEITEM road = Path(t, {L"工事", L"施工状況写真", L"道路土工"});
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(Text(t, road), L"道路土工" + std::wstring(20, L' ') + L"(7/12)");
    EXPECT_EQ(Text(t, Path(t, {L"工事"})), L"工事" + std::wstring(28, L' ') + L"(0/0)");
    EXPECT_EQ(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES);
    // The shown counts go to the progress copy.
    CKaisouMasterDB store(0);
    ASSERT_TRUE(store.RebuildProgressTable());
    t.SaveActualCounts();
    CDaoDatabase d;
    d.Open(shelf.db.c_str(), FALSE, TRUE);
    CDaoRecordset rs(&d);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ1 where 項目ＩＤ = 5", dbReadOnly);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(L"実績").lVal, 7);
}

// The progress report of plan flag 4: while the spreadsheet program shows the progress copy, a
// press says so and rebuilds nothing; otherwise the copy's table is rebuilt with the counts.
TEST(DarideDialog, TheProgressReportStopsWhileTheSpreadsheetShowsItsCopy)
{
    Shelf shelf(4, kRows);
    auto progressTable = [&] {
        CDaoDatabase d;
        d.Open(shelf.db.c_str(), FALSE, TRUE);
        try {
            CDaoRecordset rs(&d);
            rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ1", dbReadOnly);
            return true;
        } catch (CDaoException *e) {
            e->Delete();
            return false;
        }
    };
    HWND sheet = CreateWindowExW(0, L"STATIC", L"Microsoft Excel - template3.xls", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ShowWindow(sheet, SW_SHOWNOACTIVATE);
    OpenDialog o(shelf.state);
    SetWindowPos(sheet, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND button = GetDlgItem(o.dlg.m_hWnd, IDC_PROGRESS);
    auto press = [&] { SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS, BN_CLICKED), LPARAM(button)); };
    {
        BoxCloser boxes(GetCurrentProcessId());
        press();
        EXPECT_EQ(boxes.Take(), std::vector<std::wstring>{L"既に起動しています。"});
    }
    EXPECT_FALSE(progressTable()) << "nothing is rebuilt";
    // The spreadsheet program without the copy: the table is made.
    SetWindowTextW(sheet, L"Microsoft Excel - Book1");
    {
        BoxCloser boxes(GetCurrentProcessId());
        press();
        EXPECT_TRUE(boxes.Take().empty());
    }
    EXPECT_TRUE(progressTable());
    DestroyWindow(sheet);
}

// The exchange file of a large bookshelf is read in one pass: each line finds its item
// through an index of the tree made once, its planned count from the table loaded for the
// tree, the progress drawn once a percent; every count still arrives.
TEST(DarideDialog, ALargeExchangeFileIsImportedInOnePass)
{
    Shelf shelf(4, kRows);
    const std::wstring dat = shelf.master + L"\\TempDir\\kaisou.dat";
    std::wstring lines = L"\xFEFF";
    const int kLines = 4000;
    for (int i = 0; i < kLines; ++i) {
        if (i % 3 == 0) lines += L"工事\t施工状況写真\t道路土工\t\t\t1\r\n";
        else if (i % 3 == 1) lines += L"工事\t施工状況写真\t道路土工\t掘削工\t\t2\r\n";
        else lines += L"工事\t品質管理写真\t不明\t\t\t5\r\n";  // an item the tree does not hold
    }
    testing_util::WriteBytes(dat, lines.data(), lines.size() * 2);
    const DWORD start = GetTickCount();
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    HTREEITEM road = Path(t, {L"工事", L"施工状況写真", L"道路土工"});
    for (int i = 0; i < 300 && (!road || Text(t, road).find(L"/12)") == std::wstring::npos || o.dlg.Busy()); ++i) {
        Pump(100);
        road = Path(t, {L"工事", L"施工状況写真", L"道路土工"});
    }
    const DWORD took = GetTickCount() - start;
    ASSERT_NE(road, nullptr);
    const int roadLines = (kLines + 2) / 3, digLines = (kLines + 1) / 3;
    EXPECT_EQ(Text(t, road), L"道路土工" + std::wstring(20, L' ') + L"(" + std::to_wstring(roadLines) + L"/12)");
    HTREEITEM dig = Path(t, {L"工事", L"施工状況写真", L"道路土工", L"掘削工"});
    ASSERT_NE(dig, nullptr);
    EXPECT_NE(Text(t, dig).find(L"(" + std::to_wstring(2 * digLines) + L"/0)"), std::wstring::npos) << testing::PrintToString(Text(t, dig));
    EXPECT_EQ(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES);
    // Line by line it took about 14 ms a line under Wine: a minute for these.
    EXPECT_LT(took, 15000u) << "the import took " << took << " ms";
    printf("[ figures ] %d exchange lines imported with the tree in %lu ms\n", kLines, took);
}

TEST(DarideDialog, RequestsCarryThePathOnTheClipboard)
{
    Shelf shelf(4, kRows);
    shelf.Album(0, {L"工事", L"施工状況写真"});
    Peer peer;
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    const KaisouMessages &k = KaisouMsg();
    HTREEITEM road = Path(t, {L"工事", L"施工状況写真", L"道路土工"});
    ASSERT_NE(road, nullptr);
    // Album open on a plain item inside an album: the path down to that item.
    t.SelectItem(road);
    t.RequestAlbumOpen();
    const Peer::Got *open = peer.Find(k.albumOpen);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text, L"国道改良工事\n工事\n施工状況写真\n道路土工");
    // Not inside an album: nothing is sent.
    peer.got.clear();
    t.SelectItem(Path(t, {L"工事", L"品質管理写真"}));
    t.RequestAlbumOpen();
    EXPECT_EQ(peer.Find(k.albumOpen), nullptr);
    // The albums directly below an item, then all albums again.
    t.SelectItem(Path(t, {L"工事"}));
    t.ShowAlbumsBelow();
    const Peer::Got *below = peer.Find(k.bksDisplay);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->lp, 1);
    EXPECT_EQ(below->text, L"国道改良工事\n工事\nBOOK\n施工状況写真");
    EXPECT_TRUE(t.AlbumsShown());
    peer.got.clear();
    t.ShowAllAlbums();
    ASSERT_NE(peer.Find(k.bksDisplay), nullptr);
    EXPECT_EQ(peer.Find(k.bksDisplay)->lp, 0);
    EXPECT_EQ(peer.Find(k.bksDisplay)->text, L"");
    // Nothing of ours is left on the clipboard; text of others is never emptied.
    std::wstring left;
    EXPECT_FALSE(ReadKaisouClipboard(left));
    // The drop text: plan flag 4 lists the items below, cut to 32 lines before the path.
    HTREEITEM photos = Path(t, {L"工事", L"施工状況写真"});
    EXPECT_EQ(t.DropText(photos, KAISOU_ANSWER_ALBUM_WINDOW), L"国道改良工事\n工事\n施工状況写真");
    EXPECT_EQ(t.DropText(photos, KAISOU_ANSWER_NO_ALBUM), L"国道改良工事\n工事\n施工状況写真\nBOOKMARK\n道路土工\n道路土工\t掘削工");
    for (int i = 0; i < 40; ++i) t.InsertItem((L"子" + std::to_wstring(i)).c_str(), road);
    std::wstring drop = t.DropText(road, KAISOU_ANSWER_ALBUM_AT_POINT);
    EXPECT_EQ(std::count(drop.begin(), drop.end(), L'\n'), 3 + 31);
}

// A name of an imported hierarchy may hold "/" and a later "(": it is the whole name, with
// counts shown behind it or not, and every path that names the item carries it whole.
TEST(DarideDialog, ANameWithASlashAndABracketIsNotTakenForItsCounts)
{
    // Without counts on the shelf even a name that ends like them is the whole name.
    const std::initializer_list<Row> withCountLikeName = {{1, L"ROOT", 2, 0, 0, 0},
                                                          {2, L"工事", 3, 0, 1, 0},
                                                          {3, L"区間A/B(1)", 0, 4, 2, 0},
                                                          {4, L"区間A/B(2) (3/4)", 0, 0, 2, 0}};
    const std::initializer_list<Row> plain = {{1, L"ROOT", 2, 0, 0, 0}, {2, L"工事", 3, 0, 1, 0}, {3, L"区間A/B(1)", 0, 0, 2, 0}};
    for (int plan : {8, 4}) {
        SCOPED_TRACE(plan);
        Shelf shelf(plan, plan == 8 ? withCountLikeName : plain);
        OpenDialog o(shelf.state);
        CKaisouTree &t = o.dlg.Tree();
        HTREEITEM first = Path(t, {L"工事", L"区間A/B(1)"});
        ASSERT_NE(first, nullptr);
        std::vector<std::wstring> names = {L"区間A/B(1)"};
        if (plan == 8) names.push_back(L"区間A/B(2) (3/4)");
        EXPECT_EQ(ChildNames(t, Path(t, {L"工事"})), names);
        EXPECT_EQ(t.DropText(first, KAISOU_ANSWER_ALBUM_WINDOW), L"国道改良工事\n工事\n区間A/B(1)");
        if (plan == 4) {
            // Counts arriving behind the name leave it whole.
            t.SetItemText(first, FormatKaisouItemText(L"区間A/B(1)", 2, 5, 2, 4).c_str());
            EXPECT_EQ(t.ItemName(first), L"区間A/B(1)");
            EXPECT_EQ(Path(t, {L"工事", L"区間A/B(1)"}), first);
        }
    }
}

// A drop whose every path is too long to be handed on asks the bookshelf for nothing.
TEST(DarideDialog, ADropOfOnlyOverlongPathsSendsNoRequest)
{
    Shelf shelf(4, kRows);
    shelf.Album(0, {L"工事", L"施工状況写真"});
    Peer peer;
    OpenDialog o(shelf.state);
    CKaisouTree &t = o.dlg.Tree();
    HTREEITEM album = Path(t, {L"工事", L"施工状況写真"});
    ASSERT_NE(album, nullptr);
    RECT rc = {};
    memcpy(&rc, &album, sizeof(HTREEITEM));  // the item goes in the rectangle
    ASSERT_TRUE(SendMessageW(t.m_hWnd, TVM_GETITEMRECT, TRUE, LPARAM(&rc)));
    const POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    const std::wstring overlong = L"C:\\" + std::wstring(300, L'a') + L".jpg";
    const KaisouMessages &k = KaisouMsg();
    {
        BoxCloser boxes(GetCurrentProcessId());
        SendMessageW(t.m_hWnd, WM_DROPFILES, WPARAM(testing_util::MakeDrop({overlong}, pt)), 0);
        EXPECT_EQ(boxes.Take(), (std::vector<std::wstring>{L"ファイル名が長すぎるため画像を追加できません。"}));
    }
    EXPECT_EQ(peer.Find(k.addPhoto), nullptr);
    SendMessageW(t.m_hWnd, WM_DROPFILES, WPARAM(testing_util::MakeDrop({overlong, L"C:\\a.jpg"}, pt)), 0);
    const Peer::Got *add = peer.Find(k.addPhoto);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->lp, 1);
    EXPECT_NE(add->text.find(L"FILE\nC:\\a.jpg"), std::wstring::npos);
    // A path of exactly 259 characters is a whole path and goes with the request.
    const std::wstring longest = L"C:\\" + std::wstring(259 - 7, L'b') + L".jpg";
    ASSERT_EQ(longest.size(), 259u);
    peer.got.clear();
    SendMessageW(t.m_hWnd, WM_DROPFILES, WPARAM(testing_util::MakeDrop({longest}, pt)), 0);
    add = peer.Find(k.addPhoto);
    ASSERT_NE(add, nullptr) << "a 259-character path was left out";
    EXPECT_EQ(add->lp, 1);
    EXPECT_NE(add->text.find(L"FILE\n" + longest), std::wstring::npos);
}

TEST(DarideDialog, ReferenceTreesTickAndTransfer)
{
    Shelf shelf(0, kRows);
    shelf.state.classMaster = testing_util::ProgramDir() + L"\\分類.mdb";
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    auto click = [&](int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); Pump(50); };
    click(IDC_WIDEN);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, IDC_RADIO_CLASS)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_RADIO_BUILDING)));
    click(IDC_RADIO_CLASS);
    CRefTree &classes = o.dlg.Reference(1);
    HTREEITEM group = classes.GetRootItem();
    ASSERT_NE(group, nullptr);
    HTREEITEM quality = nullptr, done = nullptr;
    for (HTREEITEM c = classes.GetChildItem(group); c; c = classes.GetNextSiblingItem(c)) {
        std::wstring n = classes.GetItemText(c).c_str();
        if (n == L"品質管理写真") quality = c;
        if (n == L"着手前及び完成写真") done = c;
    }
    ASSERT_TRUE(quality && done);
    classes.Toggle(quality);
    classes.Toggle(done);
    EXPECT_TRUE(classes.IsTicked(group));
    classes.Toggle(done);
    EXPECT_TRUE(classes.IsTicked(group));   // one ticked child keeps the group ticked
    classes.Toggle(quality);
    EXPECT_FALSE(classes.IsTicked(group));
    // A click on a box while a progress operation runs changes nothing: no tick, no selection.
    RECT text = {};
    memcpy(&text, &quality, sizeof(HTREEITEM));
    ASSERT_TRUE(SendMessageW(classes.m_hWnd, TVM_GETITEMRECT, TRUE, LPARAM(&text)));
    const LPARAM onBox = MAKELPARAM(text.left - 8, (text.top + text.bottom) / 2);
    TVHITTESTINFO hit = {{text.left - 8, (text.top + text.bottom) / 2}};
    ASSERT_EQ(HTREEITEM(SendMessageW(classes.m_hWnd, TVM_HITTEST, 0, LPARAM(&hit))), quality);
    ASSERT_TRUE(hit.flags & TVHT_ONITEMICON);
    classes.SelectItem(done);
    {
        CKaisouProgress busy(1, L"読み込み中");
        SendMessageW(classes.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
        SendMessageW(classes.m_hWnd, WM_LBUTTONUP, 0, onBox);
    }
    EXPECT_FALSE(classes.IsTicked(quality)) << "a box click during a progress operation ticked it";
    EXPECT_EQ(classes.GetSelectedItem(), done) << "a box click during a progress operation selected it";
    SendMessageW(classes.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    SendMessageW(classes.m_hWnd, WM_LBUTTONUP, 0, onBox);
    EXPECT_TRUE(classes.IsTicked(quality));
    EXPECT_EQ(classes.GetSelectedItem(), quality);
    click(IDC_COPY_REF);
    CKaisouTree &t = o.dlg.Tree();
    HTREEITEM q = Path(t, {L"品質管理写真"});
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(ChildNames(t, q), std::vector<std::wstring>{L"試験"});
    EXPECT_EQ(RefTransferList().GetCount(), 0);
    auto rows = shelf.Rows();
    EXPECT_EQ(rows.size(), 9u);

    // The work-type master goes below a selected photo class only.
    click(IDC_RADIO_WORK);
    CRefTree &work = o.dlg.Reference(2);
    ASSERT_NE(work.GetRootItem(), nullptr);
    work.Toggle(work.GetRootItem());
    const std::wstring first = work.GetItemText(work.GetRootItem()).c_str();
    t.SelectItem(Path(t, {L"品質管理写真"}));   // level 1: refused
    SendMessageW(t.m_hWnd, KaisouMsg().doDropKaisou, 0, 0);
    work.TransferChecked(t.m_hWnd, KaisouMsg().doDropKaisou);
    EXPECT_EQ(shelf.Rows().size(), 9u);
    t.SelectItem(q);
    t.SelectItem(Path(t, {L"工事", L"施工状況写真"}));
    work.TransferChecked(t.m_hWnd, KaisouMsg().doDropKaisou);
    EXPECT_NE(Path(t, {L"工事", L"施工状況写真", first.c_str()}), nullptr);
}

TEST(DarideProgram, TalksToTheBookshelfWindowAcrossProcesses)
{
    Shelf shelf(8, kRows);
    // A tool left running by an earlier program of this run would keep the one-instance
    // mutex; the main program's request to end lets it go.
    PostMessageW(HWND_BROADCAST, KaisouMsg().endApp, 0, 0);
    for (int i = 0; i < 50 && FindWindowW(L"#32770", L"写真整理ツール"); ++i) Pump(100);
    Peer peer;
    const std::wstring exe = testing_util::ProgramDir() + L"\\Daride.exe";
    auto start = [&](const std::wstring &args) {
        std::wstring cmd = L"\"" + exe + L"\" " + args;
        STARTUPINFOW si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        EXPECT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        CloseHandle(pi.hThread);
        return pi;
    };
    // Seven arguments: the refusal, exit code 0.
    {
        PROCESS_INFORMATION pi = start(L"0 \"a\" \"b\" \"8\" \"0\" \"1\" \"0\"");
        BoxCloser boxes(pi.dwProcessId);
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 9;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(boxes.Take(), std::vector<std::wstring>{L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。"});
        CloseHandle(pi.hProcess);
    }
    const std::wstring args = L"0 \"" + shelf.data + L"\" \"" + shelf.dir.path + L"\" \"8\" \"0\" \"1\" \"0\" \"" + shelf.master + L"\"";
    PROCESS_INFORMATION tool = start(args);
    HWND dlg = nullptr;
    for (int i = 0; i < 200 && !dlg; ++i) {
        Pump(100);
        HWND w = nullptr;
        while ((w = FindWindowExW(nullptr, w, L"#32770", L"写真整理ツール"))) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == tool.dwProcessId) dlg = w;
        }
    }
    ASSERT_NE(dlg, nullptr);
    // The tool fills its tree after it shows; on a busy machine that takes a while.
    for (int i = 0; i < 300 && SendMessageW(GetDlgItem(dlg, IDC_KAISOU_TREE), TVM_GETCOUNT, 0, 0) < 7; ++i) Pump(100);
    Pump(100);
    const KaisouMessages &k = KaisouMsg();
    EXPECT_EQ(SendMessageW(dlg, k.zedirWnd, 0, 0), KAISOU_ANSWER_TOOL_WINDOW);
    EXPECT_EQ(SendMessageW(GetDlgItem(dlg, IDC_KAISOU_TREE), k.queryDropKaisou, 0, KaisouPackPoint(5, 5)), 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(dlg, IDC_KAISOU_TREE), k.queryDropRef, 0, 0), KAISOU_ANSWER_REF_ACCEPTED);
    EXPECT_EQ(SendMessageW(GetDlgItem(dlg, IDC_KAISOU_TREE), TVM_GETCOUNT, 0, 0), 7);
    // A second start ends at once and leaves the first alone.
    {
        PROCESS_INFORMATION second = start(args);
        EXPECT_EQ(WaitForSingleObject(second.hProcess, 30000), WAIT_OBJECT_0);
        CloseHandle(second.hProcess);
        EXPECT_TRUE(IsWindow(dlg));
    }
    PostMessageW(GetDlgItem(dlg, IDC_SELECT), BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(dlg, IDC_INFO), BM_CLICK, 0, 0);
    for (int i = 0; i < 300 && !(peer.Find(k.select) && peer.Find(k.info)); ++i) Pump(100);
    EXPECT_NE(peer.Find(k.select), nullptr);
    EXPECT_NE(peer.Find(k.info), nullptr);
    // The main program ends the tool; the tool says so down the window order.
    SetWindowPos(peer.hwnd, dlg, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PostMessageW(HWND_BROADCAST, k.endApp, 0, 0);
    EXPECT_EQ(WaitForSingleObject(tool.hProcess, 20000), WAIT_OBJECT_0);
    for (int i = 0; i < 100 && !peer.Find(k.endTool); ++i) Pump(100);
    EXPECT_NE(peer.Find(k.endTool), nullptr);
    DWORD code = 9;
    GetExitCodeProcess(tool.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(tool.hProcess);
}

namespace {

// Wine's own settings for one program, set for the time of a test: whether a window manager
// manages its windows, and Wine drawing their frames and captions (as on a display without one).
struct WineWindowsOf {
    std::wstring key;
    WineWindowsOf(const wchar_t *exe, const wchar_t *managed)
        : key(std::wstring(L"Software\\Wine\\AppDefaults\\") + exe)
    {
        HKEY k;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, (key + L"\\X11 Driver").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &k, nullptr) != ERROR_SUCCESS)
            return;
        for (const auto &[name, value] : {std::pair{L"Managed", managed}, std::pair{L"Decorated", L"N"}})
            RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                           DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    ~WineWindowsOf() { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
};

// The tool as the main program runs it: started with the bookshelf's arguments, and ended by
// the main program's request (before its settings, after an album closed, ...).
struct ToolRuns {
    const std::wstring args;
    PROCESS_INFORMATION pi{};
    explicit ToolRuns(const std::wstring &a) : args(a) {}
    static void EndAny()
    {
        PostMessageW(HWND_BROADCAST, KaisouMsg().endApp, 0, 0);
        for (int i = 0; i < 100 && FindWindowW(L"#32770", L"写真整理ツール"); ++i) Pump(100);
    }
    HWND Start()
    {
        std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Daride.exe\" " + args;
        STARTUPINFOW si = {sizeof si};
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
        CloseHandle(pi.hThread);
        for (int i = 0; i < 300; ++i) {
            Pump(100);
            HWND w = nullptr;
            while ((w = FindWindowExW(nullptr, w, L"#32770", L"写真整理ツール"))) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi.dwProcessId && IsWindowVisible(w)) {
                    Pump(300);
                    return w;
                }
            }
        }
        return nullptr;
    }
    bool End()
    {
        PostMessageW(HWND_BROADCAST, KaisouMsg().endApp, 0, 0);
        const bool ended = WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(pi.hProcess, 9);
        CloseHandle(pi.hProcess);
        pi = {};
        return ended;
    }
};

POINT TopLeft(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return {r.left, r.top};
}

// The caption dragged with the mouse from near its left end by (dx, dy).
void DragCaption(HWND w, int dx, int dy)
{
    RECT r;
    GetWindowRect(w, &r);
    POINT from = {r.left + 40, r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    testing_util::RealMoveTo(from);
    Pump(200);
    INPUT down = {}, up = {};
    down.type = up.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &down, sizeof down);
    Pump(200);
    for (int k = 1; k <= 10; ++k) {
        testing_util::RealMoveTo(POINT{from.x + dx * k / 10, from.y + dy * k / 10});
        Pump(50);
    }
    Pump(200);
    SendInput(1, &up, sizeof up);
    Pump(300);
}

} // namespace

// Every start of the tool puts its window in the top-left corner of the screen with its own
// size and shows it: after the user moved it and the main program started the tool again (after
// its settings, after an album was closed), and also while the user answers a box of the
// bookshelf. With and without a window manager (there the user's drag is Wine's own move; a
// manager moves the window itself).
TEST(DarideProgram, EveryStartShowsTheWindowInTheTopLeftCornerWithItsSize)
{
    auto size = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    for (const wchar_t *managed : {L"N", L"Y"}) {
        const bool unmanaged = managed[0] == L'N';
        SCOPED_TRACE(unmanaged ? "unmanaged" : "managed");
        WineWindowsOf toolWindows(L"Daride.exe", managed);
        Shelf shelf(8, kRows);
        ToolRuns::EndAny();
        ToolRuns tool(L"0 \"" + shelf.data + L"\" \"" + shelf.dir.path + L"\" \"8\" \"0\" \"1\" \"0\" \"" + shelf.master + L"\"");
        HWND w = tool.Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(TopLeft(w).x, 0);
        EXPECT_EQ(TopLeft(w).y, 0);
        const SIZE first = size(w);
        EXPECT_GT(first.cx, 100);
        EXPECT_GT(first.cy, 100);
        const POINT moved = {420, 160};
        if (unmanaged) {
            DragCaption(w, moved.x, moved.y);
        } else {
            SetWindowPos(w, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Pump(300);
        }
        ASSERT_EQ(TopLeft(w).x, moved.x) << "the window was not moved";
        ASSERT_EQ(TopLeft(w).y, moved.y);
        ASSERT_TRUE(tool.End());
        w = tool.Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(TopLeft(w).x, 0) << "the window came back where it was moved to";
        EXPECT_EQ(TopLeft(w).y, 0);
        EXPECT_EQ(size(w).cx, first.cx);
        EXPECT_EQ(size(w).cy, first.cy);
        ASSERT_TRUE(tool.End());

        // The first start's hint over the bookshelf: the tool comes up meanwhile, shown in its corner.
        HWND bookshelf = CreateWindowExW(0, L"STATIC", L"本棚", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 360, 120, 640,
                                         480, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(bookshelf);
        Pump(200);
        std::atomic<HWND> box{nullptr}, started{nullptr};
        std::atomic<bool> shown{false};
        std::atomic<LONG> left{-1}, top{-1};
        testing_util::RunDriven(
            [&] { MessageBoxW(bookshelf, L"画像を取り込むには…", L"ヒント", MB_OK | MB_ICONINFORMATION); },
            [&] {
                box = testing_util::WaitForDialog(L"ヒント", 20000);
                if (!box) return;
                started = tool.Start();
                if (started) {
                    Sleep(1500);  // past the moment the display maps the window
                    shown = IsWindowVisible(started) != 0;
                    left = TopLeft(started).x;
                    top = TopLeft(started).y;
                }
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
        EXPECT_TRUE(box.load());
        EXPECT_TRUE(started.load());
        EXPECT_TRUE(shown);
        EXPECT_EQ(left.load(), 0);
        EXPECT_EQ(top.load(), 0);
        if (started) EXPECT_TRUE(tool.End());
        DestroyWindow(bookshelf);
    }
}

TEST(DarideDialog, OtherConstructionsMergeByNameAndADragCarriesPathAndSubtree)
{
    // The constructions' files name no delivery standard, so the standard check gives 0 for them.
    Shelf shelf(0, kRows);
    auto other = [&](int n, const wchar_t *name, std::initializer_list<Row> rows) {
        const std::wstring folder = shelf.dir / (L"data" + std::to_wstring(n));
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring xml = std::wstring(L"\xFEFF<工事名称>") + name + L"</工事名称>";
        testing_util::WriteBytes(folder + L"\\VURUD.XML", xml.data(), xml.size() * 2);
        if (!rows.size()) return;
        const std::wstring db = folder + L"\\ZEVEZEDARAZ.MDB";
        CopyFileW((testing_util::ProgramDir() + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE);
        CDaoDatabase d;
        d.Open(db.c_str());
        for (const Row &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, 0)", dbFailOnError, {r.id, r.name, r.child, r.next, r.parent});
    };
    other(1, L"河川工事", {{1, L"ROOT", 2, 0, 0, 0}, {2, L"工事", 3, 0, 1, 0}, {3, L"護岸工", 0, 0, 2, 0}});
    other(2, L"河川工事", {{1, L"ROOT", 2, 0, 0, 0}, {2, L"工事", 3, 0, 1, 0}, {3, L"根固め工", 4, 0, 2, 0}, {4, L"ブロック", 0, 0, 3, 0}});
    other(3, L"橋梁工事", {});
    // A hierarchy that opens but cannot be read is reported, and its construction is shown
    // with what was read (nothing here), not left out.
    other(4, L"港湾工事", {{1, L"ROOT", 0, 0, 0, 0}});
    {
        CDaoDatabase d;
        d.Open((shelf.dir / L"data4\\ZEVEZEDARAZ.MDB").c_str());
        d.Execute(L"DROP TABLE ZEVEZEDARAZ", dbFailOnError);
        d.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 TEXT)", dbFailOnError);
        d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (1, 'ROOT')", dbFailOnError);
    }
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    {
        BoxCloser boxes(GetCurrentProcessId());
        SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
        Pump(300);
        EXPECT_EQ(boxes.Take().size(), 1u);
    }
    CRefTree &ref = o.dlg.Reference(0);
    std::vector<std::wstring> tops;
    for (HTREEITEM c = ref.GetRootItem(); c; c = ref.GetNextSiblingItem(c)) tops.push_back(ref.GetItemText(c).c_str());
    EXPECT_EQ(tops, (std::vector<std::wstring>{L"河川工事", L"橋梁工事", L"港湾工事"}));
    HTREEITEM river = ref.GetRootItem();
    HTREEITEM work = ref.GetChildItem(river);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(ref.GetNextSiblingItem(work), nullptr);   // one "工事" for both constructions
    std::vector<std::wstring> kinds;
    for (HTREEITEM c = ref.GetChildItem(work); c; c = ref.GetNextSiblingItem(c)) kinds.push_back(ref.GetItemText(c).c_str());
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"護岸工", L"根固め工"}));
    EXPECT_EQ(ref.GetChildItem(ref.GetNextSiblingItem(river)), nullptr);

    // A drag of "根固め工": its path from the top (one entry per level) and its subtree.
    CKaisouItemTable list;
    ref.CollectDragged(ref.GetNextSiblingItem(ref.GetChildItem(work)), list);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0].strName, L"河川工事");
    EXPECT_EQ(list[list[0].nChildID].strName, L"工事");
    EXPECT_EQ(list[2].strName, L"根固め工");
    EXPECT_EQ(list[list[2].nChildID].strName, L"ブロック");
    // Handed to the hierarchy tree, it lands under the hierarchy's own root.
    RefTransferList() = list;
    SendMessageW(o.dlg.Tree().m_hWnd, KaisouMsg().doDropRefTree, 0, 0);
    RefTransferList().RemoveAll();
    EXPECT_NE(Path(o.dlg.Tree(), {L"工事", L"根固め工", L"ブロック"}), nullptr);

    // A tick stays while the user looks at another reference tree and comes back.
    HTREEITEM guard = ref.GetChildItem(work);
    ref.Toggle(guard);
    ASSERT_TRUE(ref.IsTicked(guard));
    SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RADIO_WORK, BN_CLICKED), 0);
    SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RADIO_OTHER, BN_CLICKED), 0);
    Pump(50);
    guard = ref.GetChildItem(ref.GetChildItem(ref.GetRootItem()));
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(std::wstring(ref.GetItemText(guard).c_str()), L"護岸工");
    EXPECT_TRUE(ref.IsTicked(guard)) << "the choice of a tree loaded it again and dropped the tick";
}

TEST(DarideDialog, TheWorkTypeSearchFindsNamesLiterally)
{
    Shelf shelf(0, kRows);
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RADIO_WORK, BN_CLICKED), 0);
    Pump(100);
    CRefTree &work = o.dlg.Reference(2);
    HTREEITEM road = work.GetRootItem();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(std::wstring(work.GetItemText(road).c_str()), L"道路土工");
    EXPECT_EQ(std::wstring(work.GetItemText(work.GetChildItem(road)).c_str()), L"掘削工");   // kinds below their work type
    const struct { const wchar_t *text; std::vector<std::wstring> tops; } cases[] = {
        {L"  掘削 ", {L"道路土工"}},
        {L"%", {}},    // no wildcard: nothing is named with a percent sign
        {L"_", {}},
        {L"", {}},     // empty: the whole master (checked below)
    };
    for (auto &c : cases) {
        SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, c.text);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
        Pump(50);
        std::vector<std::wstring> tops;
        for (HTREEITEM t = work.GetRootItem(); t; t = work.GetNextSiblingItem(t)) tops.push_back(work.GetItemText(t).c_str());
        if (*c.text) EXPECT_EQ(tops, c.tops) << c.text;
        else EXPECT_GT(tops.size(), 3u);
    }
    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"掘削");
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    Pump(50);
    wchar_t shown[32] = L"";
    GetDlgItemTextW(dlg, IDC_SEARCH_TEXT, shown, 32);
    EXPECT_STREQ(shown, L"掘削");
    HTREEITEM kind = work.GetChildItem(work.GetRootItem());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::wstring(work.GetItemText(kind).c_str()), L"掘削工");
    EXPECT_EQ(work.GetNextSiblingItem(kind), nullptr);
    EXPECT_NE(work.GetChildItem(kind), nullptr);   // a hit keeps what lies below it
}

// A master chosen again keeps the user's ticks; it is loaded again only after a search, or for
// the work types when a classification transfer chose another set.
TEST(DarideDialog, ChoosingAMasterAgainKeepsItsTicks)
{
    Shelf shelf(0, kRows);
    shelf.state.classMaster = testing_util::ProgramDir() + L"\\分類.mdb";
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    auto click = [&](int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); Pump(50); };
    auto tops = [](CRefTree &t) {
        int n = 0;
        for (HTREEITEM i = t.GetRootItem(); i; i = t.GetNextSiblingItem(i)) ++n;
        return n;
    };
    click(IDC_WIDEN);
    click(IDC_RADIO_WORK);
    CRefTree &work = o.dlg.Reference(2);
    ASSERT_NE(work.GetRootItem(), nullptr);
    const int all = tops(work);
    work.Toggle(work.GetRootItem());
    click(IDC_RADIO_CLASS);
    click(IDC_RADIO_WORK);
    ASSERT_NE(work.GetRootItem(), nullptr);
    EXPECT_TRUE(work.IsTicked(work.GetRootItem())) << "choosing the work types again dropped the tick";
    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"  ");
    click(IDC_SEARCH);
    EXPECT_TRUE(work.IsTicked(work.GetRootItem())) << "an empty search dropped the tick";

    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"掘削");
    click(IDC_SEARCH);
    EXPECT_EQ(tops(work), 1);
    click(IDC_RADIO_CLASS);
    click(IDC_RADIO_WORK);
    EXPECT_EQ(tops(work), all);   // after a search the whole master again
    EXPECT_FALSE(work.IsTicked(work.GetRootItem()));

    // A classification transfer stores the set of the work types: they are loaded again.
    work.Toggle(work.GetRootItem());
    click(IDC_RADIO_CLASS);
    CRefTree &classes = o.dlg.Reference(1);
    ASSERT_NE(classes.GetChildItem(classes.GetRootItem()), nullptr);
    classes.Toggle(classes.GetChildItem(classes.GetRootItem()));
    click(IDC_COPY_REF);
    click(IDC_RADIO_WORK);
    EXPECT_FALSE(work.IsTicked(work.GetRootItem()));
}

namespace {
// Keeps what the progress of a load showed.
struct ProgressRecorder : IKaisouProgressTarget {
    std::vector<std::wstring> texts;
    std::vector<int> percents;
    int top = 0;
    void BeginProgress(const wchar_t *text) override { texts.push_back(text); }
    void EndProgress() override {}
    void SetProgress(int percent) override
    {
        top = std::max(top, percent);
        if (percent) percents.push_back(percent);
    }
};
} // namespace

// The classification and work-type masters are counted before they are read: their bar grows
// with the rows and ends full, rather than standing full from the first row.
TEST(DarideDialog, CodeMastersLoadUnderAProgressThatGrowsWithTheirRows)
{
    Shelf shelf(0, kRows);
    shelf.state.classMaster = testing_util::ProgramDir() + L"\\分類.mdb";
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    Pump(100);
    const struct {
        int radio, kind;
    } masters[] = {{IDC_RADIO_CLASS, 1}, {IDC_RADIO_WORK, 2}};
    for (const auto &m : masters) {
        ProgressRecorder rec;
        CKaisouProgress::SetTarget(&rec);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(m.radio, BN_CLICKED), 0);
        Pump(50);
        CKaisouProgress::SetTarget(nullptr);
        EXPECT_NE(o.dlg.Reference(m.kind).GetRootItem(), nullptr) << m.kind;
        EXPECT_NE(std::find(rec.texts.begin(), rec.texts.end(), L"マスタ情報を読み込み中"), rec.texts.end()) << m.kind;
        ASSERT_GT(rec.percents.size(), 2u) << "the bar stood full from the first row of master " << m.kind;
        EXPECT_LT(rec.percents.front(), 50) << m.kind;
        EXPECT_EQ(rec.percents.back(), 100) << m.kind;
        EXPECT_TRUE(std::is_sorted(rec.percents.begin(), rec.percents.end())) << m.kind;
    }
}

// A work-type search shows the details whose path holds the text, with their kinds and work
// types; a kind without details is no result, even when its own name holds the text.
TEST(DarideDialog, TheWorkTypeSearchShowsOnlyPathsToDetails)
{
    Shelf shelf(0, kRows);
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RADIO_WORK, BN_CLICKED), 0);
    Pump(100);
    CRefTree &work = o.dlg.Reference(2);
    using Shown = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;   // work types and their kinds
    const struct {
        const wchar_t *text;
        Shown shown;
    } cases[] = {
        {L"ブロック", {{L"護岸工", {L"コンクリートブロック工"}}}},   // 緑化ブロック工 has no detail
        {L"緑化", {}},
        {L"仮設", {{L"仮設工", {L"土留・仮締切工"}}}},              // the work type matches; 仮囲い工 has no detail
        {L"鋼矢板", {{L"仮設工", {L"土留・仮締切工"}}}},
    };
    for (const auto &c : cases) {
        SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, c.text);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
        Pump(50);
        Shown shown;
        for (HTREEITEM t = work.GetRootItem(); t; t = work.GetNextSiblingItem(t)) {
            shown.push_back({work.GetItemText(t).c_str(), {}});
            for (HTREEITEM k = work.GetChildItem(t); k; k = work.GetNextSiblingItem(k)) {
                shown.back().second.push_back(work.GetItemText(k).c_str());
                EXPECT_NE(work.GetChildItem(k), nullptr) << c.text;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.text;
        for (HTREEITEM t = work.GetRootItem(); t; t = work.GetNextSiblingItem(t))
            EXPECT_FALSE(work.GetItemState(t, TVIS_EXPANDED) & TVIS_EXPANDED) << c.text << ": a search opens nothing";
    }
}

// The details of a kind follow their own codes where the master has them.
TEST(DarideDialog, WorkTypeDetailsFollowTheirCodes)
{
    Shelf shelf(0, kRows);
    const std::wstring master = shelf.master + L"\\工種.mdb";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\工種.mdb").c_str(), master.c_str(), FALSE));
    {
        CDaoDatabase d;
        d.Open(master.c_str());
        d.Execute(L"DROP TABLE tFolder3", dbFailOnError);
        d.Execute(L"CREATE TABLE tFolder3 (Folder3 TEXT, code1 TEXT, code2 TEXT, code3 TEXT)", dbFailOnError);
        for (const wchar_t *row : {L"('三番', 'A01', '01', '03')", L"('一番', 'A01', '01', '01')", L"('二番', 'A01', '01', '02')"})
            d.Execute((std::wstring(L"INSERT INTO tFolder3 VALUES ") + row).c_str(), dbFailOnError);
        d.Close();
    }
    shelf.state.workMaster = master;
    OpenDialog o(shelf.state);
    SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RADIO_WORK, BN_CLICKED), 0);
    Pump(100);
    CRefTree &work = o.dlg.Reference(2);
    HTREEITEM kind = work.GetChildItem(work.GetRootItem());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::wstring(work.GetItemText(kind).c_str()), L"掘削工");
    std::vector<std::wstring> details;
    for (HTREEITEM c = work.GetChildItem(kind); c; c = work.GetNextSiblingItem(c)) details.push_back(work.GetItemText(c).c_str());
    EXPECT_EQ(details, (std::vector<std::wstring>{L"一番", L"二番", L"三番"}));
}

// A building master shows each of its rows, equal names too; a search opens the path down to
// every hit, also to a hit that lies below another one, and finds Latin letters of either case.
TEST(DarideDialog, TheBuildingMasterShowsEveryRowAndASearchOpensThePathToEachHit)
{
    Shelf shelf(4, kRows);
    const std::wstring building = shelf.master + L"\\建築.mdb";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\建築.mdb").c_str(), building.c_str(), FALSE));
    {
        CDaoDatabase d;
        d.Open(building.c_str());
        d.Execute(L"DELETE FROM 建築", dbFailOnError);
        d.Execute(L"INSERT INTO 建築 VALUES (1, '建築工事', 2, 0, 0), (2, '鉄骨工事', 3, 5, 1), (3, '鉄骨建方', 4, 0, 2), "
                  L"(4, '鉄骨検査', 0, 0, 3), (5, '鉄骨工事', 0, 6, 1), (6, 'ALC工事', 0, 0, 1)",
                  dbFailOnError);
        d.Close();
    }
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RADIO_BUILDING, BN_CLICKED), 0);
    Pump(50);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_DIVIDER))) << "the line that sets the narrow width is drawn";
    CRefTree &master = o.dlg.Reference(3);
    HTREEITEM top = master.GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(master.GetItemData(top), 0u);   // the whole table's top items carry no id
    auto names = [&](HTREEITEM item) {
        std::vector<std::wstring> out;
        for (HTREEITEM c = master.GetChildItem(item); c; c = master.GetNextSiblingItem(c)) out.push_back(master.GetItemText(c).c_str());
        return out;
    };
    EXPECT_EQ(names(top), (std::vector<std::wstring>{L"鉄骨工事", L"鉄骨工事", L"ALC工事"}));

    ProgressRecorder rec;
    CKaisouProgress::SetTarget(&rec);
    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"鉄骨");
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    Pump(50);
    CKaisouProgress::SetTarget(nullptr);
    EXPECT_NE(std::find(rec.texts.begin(), rec.texts.end(), L"マスタ情報を読み込み中"), rec.texts.end());
    top = master.GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(names(top), (std::vector<std::wstring>{L"鉄骨工事", L"鉄骨工事"}));
    const HTREEITEM frame = master.GetChildItem(top);
    const HTREEITEM erect = master.GetChildItem(frame);
    ASSERT_NE(erect, nullptr);
    ASSERT_NE(master.GetChildItem(erect), nullptr);
    auto open = [&](HTREEITEM i) { return (master.GetItemState(i, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    EXPECT_TRUE(open(top));
    EXPECT_TRUE(open(frame)) << "a hit below another hit stayed hidden";
    EXPECT_TRUE(open(erect)) << "a hit below another hit stayed hidden";

    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"alc");
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    Pump(50);
    ASSERT_NE(master.GetRootItem(), nullptr);
    EXPECT_EQ(names(master.GetRootItem()), (std::vector<std::wstring>{L"ALC工事"}));
}

// The other constructions are counted before they are read, so their progress runs to the
// end; the building master is read once under its own progress and kept, so that a search
// and the full tree again need no database. Each tree opens with its first item chosen.
TEST(DarideDialog, ReferenceTreesLoadUnderTheirProgressAndKeepTheMaster)
{
    ProgressRecorder rec;
    {
        // The constructions' files name no delivery standard, so the check gives 0 for them.
        Shelf shelf(0, kRows);
        const std::wstring other = shelf.dir / L"data1";
        CreateDirectoryW(other.c_str(), nullptr);
        const std::wstring xml = L"\xFEFF<工事名称>別工事</工事名称>";
        testing_util::WriteBytes(other + L"\\VURUD.XML", xml.data(), xml.size() * 2);
        ASSERT_TRUE(CopyFileW(shelf.db.c_str(), (other + L"\\ZEVEZEDARAZ.MDB").c_str(), FALSE));
        OpenDialog o(shelf.state);
        CKaisouProgress::SetTarget(&rec);
        SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
        Pump(100);
        CRefTree &others = o.dlg.Reference(0);
        ASSERT_NE(others.GetRootItem(), nullptr);
        EXPECT_EQ(std::wstring(others.GetItemText(others.GetRootItem()).c_str()), L"別工事");
        EXPECT_EQ(others.GetSelectedItem(), others.GetRootItem());
        EXPECT_NE(std::find(rec.texts.begin(), rec.texts.end(), L"他工事の写真整理情報を読み込み中"), rec.texts.end());
        EXPECT_EQ(rec.top, 100);
        CKaisouProgress::SetTarget(nullptr);
    }

    Shelf shelf(4, kRows);
    const std::wstring building = shelf.master + L"\\建築.mdb";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\建築.mdb").c_str(), building.c_str(), FALSE));
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    rec = ProgressRecorder{};
    CKaisouProgress::SetTarget(&rec);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RADIO_BUILDING, BN_CLICKED), 0);
    Pump(50);
    CRefTree &master = o.dlg.Reference(3);
    ASSERT_NE(master.GetRootItem(), nullptr);
    EXPECT_EQ(std::wstring(master.GetItemText(master.GetRootItem()).c_str()), L"建築工事");
    EXPECT_EQ(master.GetSelectedItem(), master.GetRootItem());
    EXPECT_NE(std::find(rec.texts.begin(), rec.texts.end(), L"マスタ情報を読み込み中"), rec.texts.end());
    EXPECT_EQ(rec.top, 100);

    ASSERT_TRUE(DeleteFileW(building.c_str()));
    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"各階");
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    Pump(50);
    HTREEITEM top = master.GetRootItem();
    ASSERT_NE(top, nullptr) << "the search needed the database again";
    HTREEITEM frame = master.GetChildItem(top);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::wstring(master.GetItemText(frame).c_str()), L"躯体工事");
    EXPECT_EQ(master.GetNextSiblingItem(frame), nullptr);
    EXPECT_TRUE(master.GetItemState(frame, TVIS_EXPANDED) & TVIS_EXPANDED);   // the hit is in view
    SetDlgItemTextW(dlg, IDC_SEARCH_TEXT, L"");
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    Pump(50);
    int kinds = 0;
    for (HTREEITEM c = master.GetChildItem(master.GetRootItem()); c; c = master.GetNextSiblingItem(c)) ++kinds;
    EXPECT_EQ(kinds, 3);
    CKaisouProgress::SetTarget(nullptr);
}

// The classification master of the current national edition, as a user takes it: the hierarchy
// tool widened with a click, 分類マスタ clicked, and 工事 / 施工状況写真 there to tick.
TEST(DarideDialog, TheClassMasterOfTheCurrentEditionOffersItsPhotoClassifications)
{
    Shelf shelf(561, kRows);
    shelf.state.classMaster = testing_util::ProgramDir() + L"\\分類.mdb";
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    testing_util::RealClick(GetDlgItem(dlg, IDC_WIDEN));
    Pump(100);
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(dlg, IDC_RADIO_CLASS)));
    testing_util::RealClick(GetDlgItem(dlg, IDC_RADIO_CLASS));
    Pump(100);
    EXPECT_EQ(SendMessageW(GetDlgItem(dlg, IDC_RADIO_CLASS), BM_GETCHECK, 0, 0), BST_CHECKED);
    CRefTree &classes = o.dlg.Reference(1);
    HTREEITEM group = classes.GetRootItem();
    ASSERT_NE(group, nullptr) << "the master holds no master class for the edition";
    EXPECT_EQ(std::wstring(classes.GetItemText(group).c_str()), L"工事");
    std::vector<std::wstring> names;
    for (HTREEITEM c = classes.GetChildItem(group); c; c = classes.GetNextSiblingItem(c))
        names.push_back(classes.GetItemText(c).c_str());
    EXPECT_NE(std::find(names.begin(), names.end(), L"施工状況写真"), names.end()) << testing::PrintToString(names);
}

// Two photo classifications of one code: the photo classes of that code go under the first
// of them, the second stays without any.
TEST(DarideDialog, PhotoClassesGoUnderTheFirstClassificationOfTheirCode)
{
    Shelf shelf(561, kRows);
    const std::wstring twice = shelf.master + L"\\分類.mdb";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\分類.mdb").c_str(), twice.c_str(), FALSE));
    {
        CDaoDatabase d;
        d.Open(twice.c_str());
        for (int code1 : {1, 3})
            d.Execute(L"INSERT INTO tMaster2 (code1, code2, name2) VALUES (?, 2, ?)", dbFailOnError, {code1, L"施工状況写真の二つ目"});
        d.Close();
    }
    shelf.state.classMaster = twice;
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    testing_util::RealClick(GetDlgItem(dlg, IDC_WIDEN));
    Pump(100);
    testing_util::RealClick(GetDlgItem(dlg, IDC_RADIO_CLASS));
    Pump(200);
    CRefTree &classes = o.dlg.Reference(1);
    HTREEITEM group = classes.GetRootItem();
    ASSERT_NE(group, nullptr);
    HTREEITEM first = nullptr, second = nullptr;
    for (HTREEITEM c = classes.GetChildItem(group); c; c = classes.GetNextSiblingItem(c)) {
        const std::wstring name = classes.GetItemText(c).c_str();
        if (name == L"施工状況写真") first = c;
        if (name == L"施工状況写真の二つ目") second = c;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    HTREEITEM child = classes.GetChildItem(first);
    ASSERT_NE(child, nullptr) << "the first classification of the code lost its photo classes";
    EXPECT_EQ(std::wstring(classes.GetItemText(child).c_str()), L"施工中");
    EXPECT_EQ(classes.GetChildItem(second), nullptr);
}

// A classification master with a photo class under no photo classification of its master
// class: the first choice of 分類マスタ says the database is broken and leaves the tree empty;
// choosing it again later reads nothing and says nothing more for the rest of the run.
TEST(DarideDialog, ABrokenClassMasterIsReportedOnceAndStaysEmpty)
{
    Shelf shelf(561, kRows);
    const std::wstring broken = shelf.master + L"\\分類.mdb";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\分類.mdb").c_str(), broken.c_str(), FALSE));
    {
        CDaoDatabase d;
        d.Open(broken.c_str());
        for (int code1 = 1; code1 <= 4; ++code1)
            d.Execute(L"INSERT INTO tMaster3 (code1, code2, code3, name3) VALUES (?, 999, 1, ?)", dbFailOnError,
                      {code1, L"迷子の区分"});
        d.Close();
    }
    shelf.state.classMaster = broken;
    shelf.state.workMaster = testing_util::ProgramDir() + L"\\工種.mdb";
    OpenDialog o(shelf.state);
    const HWND dlg = o.dlg.m_hWnd;
    testing_util::RealClick(GetDlgItem(dlg, IDC_WIDEN));
    Pump(100);
    BoxCloser boxes(GetCurrentProcessId());
    testing_util::RealClick(GetDlgItem(dlg, IDC_RADIO_CLASS));
    Pump(200);
    EXPECT_EQ(boxes.Take(), std::vector<std::wstring>{L"DBが壊れています！！"});
    CRefTree &classes = o.dlg.Reference(1);
    EXPECT_EQ(classes.GetRootItem(), nullptr);
    for (int again = 0; again < 2; ++again) {
        testing_util::RealClick(GetDlgItem(dlg, IDC_RADIO_WORK));
        Pump(200);
        testing_util::RealClick(GetDlgItem(dlg, IDC_RADIO_CLASS));
        Pump(200);
        EXPECT_EQ(SendMessageW(GetDlgItem(dlg, IDC_RADIO_CLASS), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(boxes.Take().empty()) << "the broken master was read again";
        EXPECT_EQ(classes.GetRootItem(), nullptr);
    }
}

// Every edition's selector (its master class and the two types) reaches a master class with
// photo classifications below it in the shipped master.
TEST(ClassMaster, EveryEditionsSelectorReachesAClassification)
{
    CKaisouProgress::SetTarget(nullptr);  // no dialog shows the progress here
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    HWND treeWnd = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 300, 300, host,
                                   HMENU(INT_PTR(4242)), nullptr, nullptr);
    ASSERT_NE(treeWnd, nullptr);
    size_t count = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&count);
    ASSERT_GT(count, 0u);
    std::vector<int> flags = {0, 8, 90, 111, 801, 802};
    for (size_t i = 0; i < count; ++i) flags.push_back(rows[i].nPlanFlag);
    for (int flag : flags) {
        RefTreeSettings set;
        set.kind = RefKind::ClassMaster;
        set.planFlag = flag;
        set.database = testing_util::ProgramDir() + L"\\分類.mdb";
        CRefTree tree;
        ASSERT_TRUE(tree.Attach(host, 4242, set));
        EXPECT_TRUE(tree.LoadTree()) << flag;
        HTREEITEM group = tree.GetRootItem();
        EXPECT_NE(group, nullptr) << "no master class for plan flag " << flag;
        if (group) {
            EXPECT_NE(tree.GetChildItem(group), nullptr) << "no photo classification for plan flag " << flag;
        }
        tree.DeleteAllItems();
    }
    DestroyWindow(host);
}

// The status bar's panes follow their texts: the standard's name (short names of the editions
// and the name of an unknown one) and the widest level caption stand whole in their panes of
// the narrow window, where the empty percentage bar gives way (a running progress gets a short
// bar); the widened window gives the bar its sixteen digits.
TEST(DarideDialog, StatusPanesHoldTheStandardNameAndTheLevelCaptions)
{
    Shelf shelf(8, kRows);
    for (const wchar_t *name : {L"要領不明", L"国交省 工事 H28.3", L"農水省 工事 H26.3"}) {
        shelf.state.standardName = name;
        OpenDialog o(shelf.state);
        HWND bar = GetDlgItem(o.dlg.m_hWnd, IDC_STATUS);
        ASSERT_TRUE(bar);
        EXPECT_EQ(o.dlg.PaneText(0), name);
        HDC dc = GetDC(bar);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0)));
        auto width = [&](const wchar_t *text) {
            SIZE sz{};
            GetTextExtentPoint32W(dc, text, int(wcslen(text)), &sz);
            return int(sz.cx);
        };
        auto pane = [&](int k) {
            RECT r = {};
            SendMessageW(bar, SB_GETRECT, k, LPARAM(&r));
            return int(r.right - r.left);
        };
        o.dlg.BeginProgress(L"読み込み中");
        EXPECT_GE(pane(1), width(L"12345678"));
        o.dlg.EndProgress();
        EXPECT_EQ(o.dlg.PaneText(0), name);
        for (bool wide : {false, true}) {
            if (wide) SendMessageW(o.dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
            Pump(100);
            EXPECT_GE(pane(0), width(name) + 4) << (wide ? "wide" : "narrow");
            if (wide) EXPECT_GE(pane(1), width(L"1234567890123456"));
            for (const wchar_t *caption : {L"写真‐大分類", L" マスタ区分", L"　詳　　細"})
                EXPECT_GE(pane(2), width(caption) + 4) << (wide ? "wide" : "narrow");
        }
        SelectObject(dc, old);
        ReleaseDC(bar, dc);
    }
}

// The tool's window is a captioned popup with a system menu and a modal frame, in the task bar,
// without a minimise or maximise box.
TEST(DarideDialog, TheWindowHasACaptionSystemMenuAndModalFrameOnly)
{
    Shelf shelf(8, kRows);
    OpenDialog o(shelf.state);
    HWND w = o.dlg.m_hWnd;
    LONG style = GetWindowLongW(w, GWL_STYLE);
    LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
    EXPECT_EQ(style & WS_CAPTION, LONG(WS_CAPTION));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(ex & WS_EX_DLGMODALFRAME);
    EXPECT_TRUE(ex & WS_EX_APPWINDOW);
}

// The check images of the reference trees and the information program's tree: plain boxes for
// the items, dotted boxes for the groups, which follow their children.
TEST(KaisouImages, GroupBoxesAreDottedAndItemBoxesSolid)
{
    HIMAGELIST list = MakeKaisouCheckImages();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    // The dark pixels along the top edge of image `i` drawn on white.
    auto topEdge = [&](int i) {
        RECT r = {0, 0, 16, 16};
        FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(list, i, dc, 0, 0, ILD_NORMAL);
        std::wstring marks;
        for (int x = 2; x < 14; ++x) marks += GetRValue(GetPixel(dc, x, 2)) < 128 ? L'#' : L'.';
        return marks;
    };
    EXPECT_EQ(topEdge(0), L"############");
    EXPECT_EQ(topEdge(1), L"############");
    EXPECT_EQ(topEdge(2), L"#.#.#.#.#.#.");
    EXPECT_EQ(topEdge(3), L"#.#.#.#.#.#.");
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ImageList_Destroy(list);
}

// The selectors of every layout stand where the dialog's plan puts them and show their whole
// text in the dialog's font.
TEST(DarideDialog, TheSelectorsShowTheirWholeText)
{
    for (int planFlag : {0, 4, 76}) {
        SCOPED_TRACE(planFlag);
        Shelf shelf(planFlag, kRows);
        OpenDialog o(shelf.state);
        const HWND dlg = o.dlg.m_hWnd;
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIDEN, BN_CLICKED), 0);
        Pump(100);
        HDC dc = GetDC(dlg);
        HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(dlg, WM_GETFONT, 0, 0)));
        int shown = 0;
        for (int id : {IDC_RADIO_OTHER, IDC_RADIO_CLASS, IDC_RADIO_WORK, IDC_RADIO_BUILDING, IDC_RADIO_GENERAL}) {
            HWND radio = GetDlgItem(dlg, id);
            if (!IsWindowVisible(radio)) continue;
            ++shown;
            wchar_t text[64] = L"";
            GetWindowTextW(radio, text, 64);
            SIZE sz{};
            GetTextExtentPoint32W(dc, text, int(wcslen(text)), &sz);
            RECT r;
            GetClientRect(radio, &r);
            EXPECT_LE(sz.cx + GetSystemMetrics(SM_CXMENUCHECK) + 4, r.right) << text;
        }
        EXPECT_GE(shown, 2);
        SelectObject(dc, old);
        ReleaseDC(dlg, dc);
    }
}

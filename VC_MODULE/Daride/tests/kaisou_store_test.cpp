#include <gtest/gtest.h>
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"
#include <atomic>
#include <map>
#include <thread>
#include <tuple>

using namespace JETDAO;
using testing_util::ScratchDir;

namespace {

// Closes the bridge's error boxes that a test provokes on purpose.
struct ErrorBoxCloser {
    std::atomic<bool> stop{false};
    std::atomic<int> closed{0};
    std::thread t;
    ErrorBoxCloser()
        : t([this] {
              while (!stop) {
                  if (HWND h = FindWindowW(L"#32770", L"データベース エラー")) {
                      PostMessageW(h, WM_COMMAND, IDOK, 0);
                      ++closed;
                  }
                  Sleep(20);
              }
          })
    {
    }
    ~ErrorBoxCloser()
    {
        stop = true;
        t.join();
    }
};

struct Row {
    std::wstring name;
    int child, next, parent, plan;
    bool operator==(const Row &o) const
    {
        return std::tie(name, child, next, parent, plan) == std::tie(o.name, o.child, o.next, o.parent, o.plan);
    }
};
using Rows = std::map<int, Row>;

int Int(const VARIANT &v) { return v.vt == VT_I4 ? v.lVal : v.vt == VT_BSTR ? _wtoi(v.bstrVal) : 0; }

Rows ReadRows(const std::wstring &path, const wchar_t *table = L"ZEVEZEDARAZ")
{
    CDaoDatabase db;
    db.Open(path.c_str(), FALSE, TRUE, L"");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, (std::wstring(L"select * from ") + table).c_str(), dbReadOnly);
    Rows rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDaoVariant n = rs.GetFieldValue(L"名称");
        rows[Int(rs.GetFieldValue(L"項目ID"))] = {n.vt == VT_BSTR ? n.bstrVal : L"", Int(rs.GetFieldValue(L"子ID")),
                                                 Int(rs.GetFieldValue(L"弟ID")), Int(rs.GetFieldValue(L"親ID")),
                                                 Int(rs.GetFieldValue(L"予定"))};
    }
    return rows;
}

// The children of an item in display order, following 子ＩＤ then 弟ＩＤ.
std::vector<std::wstring> Children(const Rows &rows, int id)
{
    std::vector<std::wstring> out;
    for (int c = rows.at(id).child; c && out.size() < 100; c = rows.at(c).next) {
        out.push_back(rows.at(c).name);
        EXPECT_EQ(rows.at(c).parent, id) << "parent of " << c;
    }
    return out;
}

// A data root with bookshelf 0 holding a database made from the template's schema.
struct Shelf {
    ScratchDir dir{L"kaisou"};
    std::wstring db = dir / L"data\\ZEVEZEDARAZ.MDB";
    explicit Shelf(bool withPlan = true)
    {
        CreateDirectoryW((dir / L"data").c_str(), nullptr);
        CDaoDatabase d;
        d.Create(db.c_str());
        d.Execute(withPlan ? L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 VARCHAR(127), 子ＩＤ INTEGER, 弟ＩＤ INTEGER, "
                             L"親ＩＤ INTEGER, 予定 INTEGER DEFAULT 0)"
                           : L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 VARCHAR(127), 子ＩＤ INTEGER, 弟ＩＤ INTEGER, "
                             L"親ＩＤ INTEGER)");
        SetKaisouDataRoot(dir.path);
    }
    void Insert(std::initializer_list<std::tuple<int, const wchar_t *, int, int, int>> rows)
    {
        CDaoDatabase d;
        d.Open(db.c_str());
        for (auto &[id, name, child, next, parent] : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 名称, 子ＩＤ, 弟ＩＤ, 親ＩＤ) VALUES (?, ?, ?, ?, ?)", dbFailOnError,
                      {id, name, child, next, parent});
    }
};

// ROOT(1) > 工事(2) > {A(3), B(4) > {B1(6)}, C(5)}
void BuildSample(CKaisouMasterDB &s)
{
    ASSERT_TRUE(s.CreateRootItem());
    ASSERT_EQ(s.AddItem(1, L"工事"), 2);
    ASSERT_EQ(s.AddItem(2, L"A"), 3);
    ASSERT_EQ(s.AddItem(2, L"B"), 4);
    ASSERT_EQ(s.AddItem(2, L"C"), 5);
    ASSERT_EQ(s.AddItem(4, L"B1"), 6);
}

} // namespace

TEST(KaisouStore, AnEmptyTableGetsTheRootAndChildrenGoToTheEndOfTheirParent)
{
    Shelf shelf;
    CKaisouMasterDB s;
    EXPECT_EQ(s.CountItems(), 0);
    BuildSample(s);
    Rows r = ReadRows(shelf.db);
    EXPECT_EQ(r.at(1), (Row{L"ROOT", 2, 0, 0, 0}));
    EXPECT_EQ(Children(r, 2), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(Children(r, 4), std::vector<std::wstring>{L"B1"});
    EXPECT_EQ(s.CountItems(), 6);
    EXPECT_FALSE(s.IsOpen());   // each operation closes what it opened

    // Labels longer than the column are cut to 127 characters.
    ASSERT_EQ(s.AddItem(3, std::wstring(200, L'長')), 7);
    EXPECT_EQ(ReadRows(shelf.db).at(7).name.size(), 127u);
}

TEST(KaisouStore, DeletingRelinksTheSiblingsAndRemovesTheSubtree)
{
    struct Case {
        int id;
        std::vector<std::wstring> left;
        std::vector<int> gone;
    } const cases[] = {
        {3, {L"B", L"C"}, {3}},     // the first child: the parent's 子ＩＤ moves on
        {4, {L"A", L"C"}, {4, 6}},  // a middle child with its subtree
        {5, {L"A", L"B"}, {5}},     // the last child
    };
    for (const Case &c : cases) {
        Shelf shelf;
        CKaisouMasterDB s;
        BuildSample(s);
        ASSERT_TRUE(s.DeleteItem(c.id));
        Rows r = ReadRows(shelf.db);
        EXPECT_EQ(Children(r, 2), c.left) << c.id;
        for (int g : c.gone) EXPECT_EQ(r.count(g), 0u) << c.id << " " << g;
        EXPECT_EQ(r.size(), 6 - c.gone.size());
    }
}

TEST(KaisouStore, MovingAmongSiblings)
{
    struct Case {
        int target, id;
        bool first;
        std::vector<std::wstring> order;
    } const cases[] = {
        {3, 5, false, {L"A", L"C", L"B"}},  // C up: after the previous-but-one sibling
        {2, 4, true, {L"B", L"A", L"C"}},   // B to the top: first child of its parent
        {5, 3, false, {L"B", L"C", L"A"}},  // A to the bottom
    };
    for (const Case &c : cases) {
        Shelf shelf;
        CKaisouMasterDB s;
        BuildSample(s);
        ASSERT_TRUE(s.MoveItem(c.target, c.id, c.first));
        Rows r = ReadRows(shelf.db);
        EXPECT_EQ(Children(r, 2), c.order) << c.id;
        EXPECT_EQ(Children(r, 4), std::vector<std::wstring>{L"B1"});
    }
}

TEST(KaisouStore, AFailedChangeLeavesTheTableAsItWas)
{
    Shelf shelf;
    CKaisouMasterDB s;
    BuildSample(s);
    const Rows before = ReadRows(shelf.db);
    ErrorBoxCloser closer;
    // Each of these writes part of its change before the step that fails.
    EXPECT_FALSE(s.MoveItem(99, 4, false));   // predecessor relinked, then the target is missing
    EXPECT_EQ(s.AddItem(99, L"X"), 0);        // no such parent
    EXPECT_FALSE(s.RenameItem(99, L"X"));
    EXPECT_FALSE(s.DeleteItem(99));
    EXPECT_EQ(ReadRows(shelf.db), before);
    EXPECT_GE(closer.closed.load(), 4);

    // Another program holds the file for writing: the change waits, fails and changes nothing.
    {
        CDaoDatabase other;
        other.Open(shelf.db.c_str());
        other.m_pWorkspace->BeginTrans();
        other.Execute(L"UPDATE ZEVEZEDARAZ SET 名称 = '他' WHERE 項目ＩＤ = 3");
        EXPECT_EQ(s.AddItem(2, L"D"), 0);
        other.m_pWorkspace->Rollback();
    }
    EXPECT_EQ(ReadRows(shelf.db), before);
    // Without the file nothing opens and nothing is reported.
    const int boxes = closer.closed;
    DeleteFileW(shelf.db.c_str());
    EXPECT_EQ(s.AddItem(2, L"D"), 0);
    EXPECT_EQ(s.CountItems(), 0);
    EXPECT_EQ(closer.closed.load(), boxes);
}

TEST(KaisouStore, RowsAddedByAnotherProgramDoNotGiveADuplicateId)
{
    Shelf shelf;
    CKaisouMasterDB mine;
    BuildSample(mine);
    CKaisouMasterDB other;
    CKaisouItemTable t;
    ASSERT_TRUE(other.LoadItemsUpgrade(t));
    EXPECT_EQ(other.AddItem(2, L"D"), 7);
    EXPECT_EQ(mine.NextID(), 7);
    EXPECT_EQ(mine.AddItem(2, L"E"), 8);
    EXPECT_EQ(Children(ReadRows(shelf.db), 2), (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}));
}

TEST(KaisouStore, AFullLoadUpgradesOldTablesTrimsLabelsAndSetsTheNextId)
{
    Shelf shelf(false);
    shelf.Insert({{1, L"ROOT", 2, 0, 0}, {2, L"  工事 ", 0, 0, 1}, {9, L"\t細別", 0, 0, 2}});
    CKaisouMasterDB s;
    CKaisouItemTable t;
    ASSERT_TRUE(s.LoadItemsUpgrade(t));
    ASSERT_EQ(t.GetCount(), 3);
    EXPECT_EQ(t[1].strName, L"工事");
    EXPECT_EQ(t[2].strName, L"細別");
    EXPECT_EQ(s.NextID(), 10);
    Rows r = ReadRows(shelf.db);   // 予定 now exists and reads 0
    for (auto &[id, row] : r) EXPECT_EQ(row.plan, 0) << id;
    {
        CDaoDatabase d;
        d.Open(shelf.db.c_str());
        d.Execute(L"UPDATE ZEVEZEDARAZ SET 予定 = 12345 WHERE 項目ＩＤ = 2");
        CDaoTableDef td(&d);
        td.Open(L"ZEVEZEDARAZ");
        EXPECT_EQ(td.GetFieldCount(), 6);
    }
    EXPECT_EQ(s.GetPlanCount(2), 9999);
    CKaisouItemTable again;
    ASSERT_TRUE(s.LoadItemsUpgrade(again));
    EXPECT_EQ(again.Find(2)->nPlan, 9999);
    EXPECT_EQ(ReadRows(shelf.db).at(2).plan, 12345);   // a six-column table is left alone
}

TEST(KaisouStore, TheProgressCopyIsRebuiltWithActualCounts)
{
    Shelf shelf;
    CKaisouMasterDB s;
    BuildSample(s);
    ErrorBoxCloser closer;
    ASSERT_TRUE(s.RebuildProgressTable());   // none there yet: made without a message
    ASSERT_TRUE(s.OpenDB());
    EXPECT_TRUE(s.SetActualCount(4, 17));
    s.Close();
    ASSERT_TRUE(s.RebuildProgressTable());   // made again from the hierarchy
    ASSERT_TRUE(s.OpenDB());
    EXPECT_TRUE(s.SetActualCount(3, 5));
    s.Close();
    EXPECT_EQ(closer.closed.load(), 0);
    CDaoDatabase d;
    d.Open(shelf.db.c_str(), FALSE, TRUE);
    CDaoRecordset rs(&d);
    rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ1 order by 項目ＩＤ", dbReadOnly);
    std::map<int, int> actual;
    for (; !rs.IsEOF(); rs.MoveNext()) actual[Int(rs.GetFieldValue(L"項目ＩＤ"))] = Int(rs.GetFieldValue(L"実績"));
    EXPECT_EQ(actual, (std::map<int, int>{{1, 0}, {2, 0}, {3, 5}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(KaisouStore, TheDatabaseOfABookshelfFollowsItsDataDir)
{
    ScratchDir dir(L"kaisou_path");
    CreateDirectoryW((dir / L"data2").c_str(), nullptr);
    EXPECT_EQ(KaisouDatabasePath(dir.path, 0), dir / L"data\\ZEVEZEDARAZ.MDB");
    EXPECT_EQ(KaisouDatabasePath(dir.path, 2), dir / L"data2\\ZEVEZEDARAZ.MDB");
    WritePrivateProfileStringW(L"COMMON", L"DataDir", L"D:\\moved", (dir / L"data2\\BKSPROF.DAT").c_str());
    EXPECT_EQ(KaisouDatabasePath(dir.path, 2), L"D:\\moved\\ZEVEZEDARAZ.MDB");
}

TEST(KaisouItemTable, FindsByIdAndGrows)
{
    CKaisouItemTable t;
    EXPECT_EQ(t.Find(1), nullptr);
    for (int i = 1; i <= 600; ++i) t.Add(i * 2, L"n" + std::to_wstring(i), 0, 0, 0);
    EXPECT_EQ(t.GetCount(), 600);
    EXPECT_EQ(t.Find(0), nullptr);
    EXPECT_EQ(t.Find(3), nullptr);
    ASSERT_NE(t.Find(1200), nullptr);
    EXPECT_EQ(t.Find(1200)->strName, L"n600");
    EXPECT_EQ(t.Find(2)->strName, L"n1");
    t[0].pData = &t;
    t[1].pData = &t;
    EXPECT_EQ(t.FindNextFree(-1)->nID, 6);
    t.RemoveAll();
    EXPECT_EQ(t.Find(2), nullptr);
}

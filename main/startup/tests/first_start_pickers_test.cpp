// The code pickers on the data folder that a first start makes: the data folder's "Code.mdb"
// is the start's link database over the program folder's masters (CORINS, TECRIS1, TECRIS2,
// JUSHO, MLIT1), and every picker the registration wizard opens reads it. Each table of the
// program folder's "Code.mdb" is reached there with all its rows, and each picker is worked
// with the mouse as a user works it: a row of each list, then 選択.
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/real_input.h"
#include "VC_MODULE/Maltrevi/maltrevi.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <shlobj.h>

namespace {

using namespace testing_util;

// Counts by stepping to the end, because a DAO snapshot's own record count covers only the rows
// visited so far. The database is opened shared and read-only. A table that cannot be opened
// throws, which TablesOf turns into -1.
long RowsOf(const std::wstring &mdb, const std::wstring &table)
{
    JETDAO::CDaoDatabase db;
    db.Open(mdb.c_str(), FALSE, TRUE);
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, (L"select * from [" + table + L"]").c_str(), JETDAO::dbReadOnly);
    long n = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++n;
    rs.Close();
    db.Close();
    return n;
}

// Every table of a database with its number of rows (-1: it cannot be read).
std::map<std::wstring, long> TablesOf(const std::wstring &mdb)
{
    std::map<std::wstring, long> tables;
    // The names are gathered first and this connection closed, so that RowsOf can then open the
    // same file afresh for each table.
    std::vector<std::wstring> names;
    {
        JETDAO::CDaoDatabase db;
        db.Open(mdb.c_str(), FALSE, TRUE);
        for (int i = 0, n = db.GetTableDefCount(); i < n; ++i) {
            JETDAO::CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            // Jet's own system tables are left out. Linked tables stay in, which is what the data
            // folder's Code.mdb is checked for.
            if (!(info.m_lAttributes & JETDAO::dbSystemObject)) names.push_back(info.m_strName);
        }
        db.Close();
    }
    for (const auto &name : names) {
        try {
            tables[name] = RowsOf(mdb, name);
        } catch (JETDAO::CDaoException *e) {
            // DAO exceptions are thrown as pointers, and the handler must free them through
            // Delete.
            e->Delete();
            tables[name] = -1;
        }
    }
    return tables;
}

// A first start with a per-user data folder, from a program folder holding the shipped masters.
class FirstStart : public testing::Test {
protected:
    GLOBAL_DATA saved = g;
    std::wstring parent = MakeTestDir(L"pickers");
    // Members are initialised in the order they are declared, so parent has to stand above
    // install. The data path stays empty until SetUp learns the per-user folder.
    std::wstring install = parent + L"\\OrvantePickers", data;

    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
        for (const wchar_t *name : {L"分類.mdb", L"工種.mdb", L"建築.mdb", L"Code.mdb", L"CORINS.mdb", L"TECRIS1.mdb",
                                    L"TECRIS2.mdb", L"JUSHO.mdb", L"MLIT1.mdb"})
            ASSERT_TRUE(CopyFileW((ProgramDir() + L"\\" + name).c_str(), (install + L"\\" + name).c_str(), FALSE))
                << testing::PrintToString(std::wstring(name));
        wchar_t perUser[MAX_PATH];
        ASSERT_TRUE(GetMyDataDir(install.c_str(), perUser));
        data = perUser;
        // Whatever an earlier run left in the per-user folder would make this something other than
        // a first start.
        RemoveTree(data);
        // SetUpDataFolder takes no arguments, so the state it starts from has to be in g before
        // the call.
        wcscpy(g.szInstallDir, install.c_str());
        g.szSettingsDir[0] = 0;
        g.bViewer = FALSE;
        // This comes before the linking, which is given g.szAppDataDir, a field the fixture does
        // not fill itself.
        ASSERT_EQ(SetUpDataFolder(), 1);
        ASSERT_EQ(LinkMasterDatabases(g.szAppDataDir, g.szInstallDir), 1);
        // The picker test hands MasterDataFolder to each export, so it must already name the
        // per-user folder here. The comparison ignores case, as Windows paths do.
        ASSERT_EQ(CompareStringOrdinal(MasterDataFolder(), -1, data.c_str(), -1, TRUE), CSTR_EQUAL);
    }
    void TearDown() override
    {
        g = saved;
        RemoveTree(data);
        RemoveTree(parent);
    }
};

TEST_F(FirstStart, TheDataFoldersCodeDatabaseHoldsEveryTableOfTheProgramFolders)
{
    const auto shipped = TablesOf(install + L"\\Code.mdb"), linked = TablesOf(data + L"\\Code.mdb");
    ASSERT_FALSE(shipped.empty());
    // Only the program folder's tables are walked, so extra tables in the data folder are no
    // failure. A missing one is reported and the loop goes on, to name all of them in one run.
    for (const auto &[table, rows] : shipped) {
        auto at = linked.find(table);
        if (at == linked.end()) {
            ADD_FAILURE() << testing::PrintToString(table) << " is not in the data folder's Code.mdb";
            continue;
        }
        // This also catches a shipped table that cannot be read. With -1 on both sides the
        // equality check below would pass.
        EXPECT_GT(rows, 0) << testing::PrintToString(table);
        EXPECT_EQ(at->second, rows) << testing::PrintToString(table) << ": rows in the data folder against the program folder";
    }
}

// A picker of the registration wizard: the export it calls and the lists it fills one after the
// other as the user picks.
struct Picker {
    const char *what;
    // Returns the export's own result and stores in code the text that the test expects to be
    // filled after a pick.
    std::function<int(const wchar_t *folder, std::wstring *code)> open;
    // The lists have consecutive control ids from 1007, so a picker with 4 lists uses 1007 to
    // 1010.
    int lists;
};

std::vector<Picker> Pickers()
{
    // Wraps the exports that share one signature of two text buffers and a folder. The function
    // pointer is captured by value, since the returned callable outlives this call.
    auto one = [](int (*f)(wchar_t *, int, wchar_t *, int, const wchar_t *)) {
        return [f](const wchar_t *folder, std::wstring *code) {
            wchar_t c[256] = L"", n[256] = L"";
            int r = f(c, 256, n, 256, folder);
            *code = c;
            return r;
        };
    };
    return {
        {"orderers (発注者機関コード)",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t a[256] = L"", b[256] = L"", c[256] = L"", organ[256] = L"";
             int r = KMSHaxTutyusya(a, 256, b, 256, c, 256, organ, 256, folder);
             *code = organ;
             return r;
         },
         4},
        {"business fields (業務分野), edition 561",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t c[256] = L"";
             int r = KMSGyoumuBunya(c, 256, folder, 561);
             *code = c;
             return r;
         },
         4},
        {"business fields (業務分野), edition 511",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t c[256] = L"";
             int r = KMSGyoumuBunya(c, 256, folder, 511);
             *code = c;
             return r;
         },
         4},
        {"keywords (業務キーワード), edition 561",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t c[256] = L"", n[256] = L"";
             int r = KMSGyoumuKey(c, 256, n, 256, folder, 561);
             *code = c;
             return r;
         },
         4},
        {"keywords (業務キーワード), edition 511",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t c[256] = L"", n[256] = L"";
             int r = KMSGyoumuKey(c, 256, n, 256, folder, 511);
             *code = n;  // these editions give the keyword alone
             return r;
         },
         2},
        {"work types (工種)", one(KMSKousyu), 1},
        {"work types and methods (工種、工法・型式)",
         [](const wchar_t *folder, std::wstring *code) {
             wchar_t a[256] = L"", b[256] = L"", c[256] = L"", d[256] = L"";
             int r = KMSKouhou(a, 256, b, 256, c, 256, d, 256, folder);
             *code = c;
             return r;
         },
         2},
        {"fields of work (工事分野)", one(KMSZedirBunya), 1},
        {"trades (工事業種)", one(KMSZedirGyoumu), 1},
        {"addresses (住所)", one(KMSJyusyo), 2},
        {"water systems and routes (対象水系路線)", one(KMSTaisixyousuikei), 3},
    };
}

// The picker's dialog: the visible dialog of this process that holds its first list.
HWND PickerDialog()
{
    // #32770 is the class of every standard dialog, so the class alone does not tell the picker
    // from others. The search goes on from each window found until one also has the list with id
    // 1007.
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
        if (Ready(h) && GetDlgItem(h, 1007)) return h;
    return nullptr;
}

// A control that does not exist gives a null handle, for which SendMessageW returns 0, so a
// missing list counts as an empty one.
int Rows(HWND list) { return int(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

TEST_F(FirstStart, EveryPickerOfTheWizardListsCodesAndGivesTheChosenOne)
{
    const std::wstring folder = MasterDataFolder();
    // Counted in the program folder's file, not through the data folder, so the picker's list is
    // compared with the source of the rows.
    const long workTypes = RowsOf(install + L"\\Code.mdb", L"Kousyu");
    for (const Picker &p : Pickers()) {
        SCOPED_TRACE(p.what);
        std::wstring code;
        // Any value other than 1 will do here: if the export never returns a result, the check for
        // 1 still fails.
        int result = -9;
        std::vector<int> shown;
        // The first callable stays inside the picker while the second works its dialog with the
        // mouse. Both write to locals of this loop, which are read only after RunDriven is back.
        RunDriven([&] { result = p.open(folder.c_str(), &code); },
                  [&] {
                      HWND dlg = WaitForWindow(PickerDialog);
                      if (!dlg) return;
                      for (int i = 0; i < p.lists; ++i) {
                          HWND list = GetDlgItem(dlg, 1007 + i);
                          // The outcome of the wait is not tested here. A list that stays empty is
                          // recorded as 0 rows and fails in the loop over shown.
                          WaitUntil([&] { return Rows(list) > 0; }, 3000);
                          shown.push_back(Rows(list));
                          // The last list has no successor to fill, so one click on its first row
                          // completes the choice.
                          if (i + 1 == p.lists) {
                              if (Rows(list) > 0) RealClickListRow(list, 0);
                              break;
                          }
                          // The first row whose pick fills the next list, as a user tries them.
                          HWND next = GetDlgItem(dlg, 1008 + i);
                          // A row may have nothing below it, so each is given up to a second to
                          // fill the next list. If none does, the next round records that list as
                          // empty.
                          for (int row = 0; row < Rows(list); ++row) {
                              RealClickListRow(list, row);
                              if (WaitUntil([&] { return Rows(next) > 0; }, 1000)) break;
                          }
                      }
                      RealClick(GetDlgItem(dlg, IDOK));
                      // The dialog must be gone before the next picker opens, or PickerDialog
                      // could find the old one.
                      WaitGone(dlg, 5000);
                  });
        KMSFinish(folder.c_str());
        // Ends the whole test when the counts are incomplete, because shown[0] is read further
        // down.
        ASSERT_EQ(shown.size(), size_t(p.lists)) << "the picker did not come up";
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_GT(shown[i], 0) << "list " << i + 1 << " is empty";
        EXPECT_EQ(result, 1) << "選択 did not take the picked row";
        EXPECT_FALSE(code.empty());
        // The search at position 0 is a test for a prefix. The opening bracket in it keeps "work
        // types and methods" out, whose first list is not compared with the Kousyu table.
        if (std::string(p.what).rfind("work types (", 0) == 0) {
            EXPECT_EQ(shown[0], workTypes) << "the work-type picker shows all the work types";
        }
    }
}

} // namespace

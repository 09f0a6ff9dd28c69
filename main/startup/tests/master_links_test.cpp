// The data folder's link databases over the program folder's master databases.
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "platform/Brisova/brisova.h"
#include "VC_MODULE/Nexilo/nexilo.h"
#include <gtest/gtest.h>
#include "platform/Corvell/corvell.h"
#include <shlobj.h>

namespace {

// Widens byte by byte, so the configured path must be plain ASCII. A path from the root gets the
// drive that Wine maps to it by default: /opt/prog becomes Z:\opt\prog.
std::wstring BuildProgramDir()
{
    std::string dir = ORV_PROGRAM_DIR;
    std::wstring w(dir.begin(), dir.end());
    for (wchar_t &c : w)
        if (c == L'/') c = L'\\';
    return w.size() && w[0] == L'\\' ? L"Z:" + w : w;
}

// Opens the database shared and read-only. The table name goes into the query unquoted, so it must
// be a plain identifier. Callers ask only whether the count is above zero, and must catch the
// CDaoException pointer that a failed open or query throws.
long CountRows(const std::wstring &mdb, const wchar_t *table)
{
    JETDAO::CDaoDatabase db;
    db.Open(mdb.c_str(), FALSE, TRUE);
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, (std::wstring(L"select * from ") + table).c_str(), JETDAO::dbReadOnly);
    long n = rs.GetRecordCount();
    rs.Close();
    db.Close();
    return n;
}

// Both folders are made by the member initializers, before SetUp runs, so a test finds its own
// install folder with copies of the masters and can delete one without touching the program
// folder.
struct MasterLinks : testing::Test {
    std::wstring install = MakeTestDir(L"install"), data = MakeTestDir(L"data");
    wchar_t savedInstall[MAX_PATH];
    void SetUp() override
    {
        // Saved before the first assertion, because TearDown runs even when SetUp fails and copies
        // this buffer back.
        wcscpy(savedInstall, g.szInstallDir);
        for (const wchar_t *name : {L"CORINS.mdb", L"TECRIS1.mdb", L"TECRIS2.mdb", L"JUSHO.mdb", L"MLIT1.mdb"})
            ASSERT_TRUE(CopyFileW((BuildProgramDir() + L"\\" + name).c_str(), (install + L"\\" + name).c_str(), FALSE))
                << std::string(name, name + wcslen(name));
        wcscpy(g.szInstallDir, install.c_str());
    }
    void TearDown() override
    {
        wcscpy(g.szInstallDir, savedInstall);
        RemoveTree(install);
        RemoveTree(data);
    }
};

} // namespace

TEST_F(MasterLinks, CodeDatabaseReachesEveryCodeMaster)
{
    // This text is no database, so if it were left in place the row counts below would fail: the
    // call has to replace an existing file.
    testing_util::WriteString(data + L"\\Code.mdb", std::string("an older file"));
    ASSERT_EQ(LinkMasterDatabases(data.c_str(), install.c_str()), 1);
    std::wstring code = data + L"\\Code.mdb";
    try {
        for (const wchar_t *table : {L"CorinsCodeList", L"TecrisCodeList", L"GyomuKeyword", L"JyusyoShi",
                                     L"SuikeiRosenSyousai", L"Kousyu"})
            EXPECT_GT(CountRows(code, table), 0) << std::string(table, table + wcslen(table));
    } catch (JETDAO::CDaoException *e) {
        ADD_FAILURE() << "database error";
        // The exception is thrown by pointer, and the catcher frees it with Delete.
        e->Delete();
    }
    // Compared as a whole value, so a read-only or hidden bit beside the archive bit fails too.
    EXPECT_EQ(GetFileAttributesW(code.c_str()), DWORD(FILE_ATTRIBUTE_ARCHIVE));
}

TEST_F(MasterLinks, CodeDatabaseInUseStaysAndAMissingMasterFails)
{
    std::wstring code = data + L"\\Code.mdb";
    testing_util::WriteString(code, std::string("held by another program"));
    // Share mode 0 keeps others from opening, replacing or deleting the file while the handle
    // lives. The call still returns 1, and the file keeps its 23 bytes.
    HANDLE held = CreateFileW(code.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(LinkMasterDatabases(data.c_str(), install.c_str()), 1);
    // Has to come before ReadBytes, which could not open the file while it is held without
    // sharing.
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(code).size(), strlen("held by another program"));

    // Code.mdb is free again by now, so the 0 can only come from the master that was removed.
    DeleteFileW((install + L"\\JUSHO.mdb").c_str());
    EXPECT_EQ(LinkMasterDatabases(data.c_str(), install.c_str()), 0);
}

// A file that cannot be read gives a zero time, since the structure starts cleared and the call's
// result is not looked at.
static FILETIME LastWrite(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a);
    return a.ftLastWriteTime;
}

static bool SameTime(FILETIME a, FILETIME b) { return CompareFileTime(&a, &b) == 0; }

// Every start makes the link database anew, also when nothing changed since the last one, and
// keeps no record of having made it; a database a start left half made is whole again after the
// next.
TEST_F(MasterLinks, MadeAnewAtEveryStart)
{
    const std::wstring code = data + L"\\Code.mdb";
    ASSERT_EQ(LinkMasterDatabases(data.c_str(), install.c_str()), 1);
    // Each case brings the data folder into the state that the next start finds. The second links
    // CORINS.mdb alone and sets the archive attribute, so by its attributes the file looks
    // finished although the other masters are not linked.
    const struct {
        const char *before;
        void (*apply)(const std::wstring &code, const std::wstring &install);
    } cases[] = {
        {"nothing changed", [](const std::wstring &, const std::wstring &) {}},
        {"the link database left half made",
         [](const std::wstring &c, const std::wstring &in) {
             ASSERT_EQ(CreateNexilo(c.c_str(), (in + L"\\CORINS.mdb").c_str(), 1), 1);
             SetFileAttributesW(c.c_str(), FILE_ATTRIBUTE_ARCHIVE);
         }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.before);
        c.apply(code, install);
        // Read after apply, so that the half-made file's own write does not pass for the remake.
        const FILETIME made = LastWrite(code);
        // Moves the clock on, so that a file written again gets a different time from the one just
        // read.
        Sleep(20);
        ASSERT_EQ(LinkMasterDatabases(data.c_str(), install.c_str()), 1);
        EXPECT_FALSE(SameTime(LastWrite(code), made)) << "not made anew";
        try {
            for (const wchar_t *table : {L"CorinsCodeList", L"JyusyoShi", L"Kousyu"})
                EXPECT_GT(CountRows(code, table), 0) << std::string(table, table + wcslen(table));
        } catch (JETDAO::CDaoException *e) {
            ADD_FAILURE() << "database error";
            e->Delete();
        }
        EXPECT_EQ(GetFileAttributesW(code.c_str()), DWORD(FILE_ATTRIBUTE_ARCHIVE));
    }
    EXPECT_EQ(GetFileAttributesW((data + L"\\MasterLinks.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A first start with a per-user data folder: every master database that the photo sheet, the
// registration wizard, the code dialogs and the hierarchy tools open from the master folder is
// there and reaches its rows (a missing one failed as "ファイルが見つかりません。 ¥分類.mdb").
TEST(FreshDataFolder, HoldsEveryMasterDatabaseTheProgramOpens)
{
    // SetUpDataFolder works on the global data, so all of it is kept here and put back at the end.
    GLOBAL_DATA saved = g;
    std::wstring parent = MakeTestDir(L"fresh");
    std::wstring install = parent + L"\\OrvanteMasterSeed";
    ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
    for (const wchar_t *name : {L"分類.mdb", L"工種.mdb", L"建築.mdb", L"CORINS.mdb", L"TECRIS1.mdb", L"TECRIS2.mdb",
                                L"JUSHO.mdb", L"MLIT1.mdb"})
        ASSERT_TRUE(CopyFileW((BuildProgramDir() + L"\\" + name).c_str(), (install + L"\\" + name).c_str(), FALSE))
            << testing::PrintToString(std::wstring(name));
    wchar_t perUser[MAX_PATH];
    ASSERT_TRUE(GetMyDataDir(install.c_str(), perUser));
    const std::wstring expected = perUser;
    // Removes what an earlier run may have left, so that each file found later was made by this
    // start.
    RemoveTree(expected);
    wcscpy(g.szInstallDir, install.c_str());
    // Cleared so that values left by other tests do not carry over into the folder setup.
    g.szSettingsDir[0] = 0;
    g.bViewer = FALSE;

    ASSERT_EQ(SetUpDataFolder(), 1);
    // The order matters: the test does not fill g.szAppDataDir itself, so the links go into the
    // folder that SetUpDataFolder has settled on.
    ASSERT_EQ(LinkMasterDatabases(g.szAppDataDir, g.szInstallDir), 1);
    const std::wstring master = MasterDataFolder();
    // Windows paths do not differ by case, so the comparison ignores it; -1 marks both strings as
    // null-terminated.
    EXPECT_EQ(CompareStringOrdinal(master.c_str(), -1, expected.c_str(), -1, TRUE), CSTR_EQUAL)
        << testing::PrintToString(master);
    // The first three files are checked under the names they were copied in with, while Code.mdb
    // is the one the link step makes.
    struct {
        const wchar_t *file, *table;
    } masters[] = {
        {L"分類.mdb", L"tMaster1"}, {L"分類.mdb", L"tMaster3"},     {L"工種.mdb", L"tFolder1"},
        {L"工種.mdb", L"tFolder3"}, {L"建築.mdb", L"建築"},         {L"建築.mdb", L"一般建築"},
        {L"Code.mdb", L"CorinsCodeList"}, {L"Code.mdb", L"TecrisCodeList"}, {L"Code.mdb", L"JyusyoShi"},
        {L"Code.mdb", L"Kousyu"},
    };
    for (auto &m : masters) {
        std::wstring path = master + L"\\" + m.file;
        EXPECT_TRUE(FileExists(path)) << testing::PrintToString(path);
        try {
            EXPECT_GT(CountRows(path, m.table), 0) << testing::PrintToString(path + L" " + m.table);
        } catch (JETDAO::CDaoException *e) {
            // Names the file and table and goes on, so one run lists every master that fails.
            ADD_FAILURE() << testing::PrintToString(path + L" " + m.table) << ": database error";
            e->Delete();
        }
    }
    // The next start makes each of them anew.
    const FILETIME first[3] = {LastWrite(master + L"\\分類.mdb"), LastWrite(master + L"\\工種.mdb"),
                               LastWrite(master + L"\\建築.mdb")};
    Sleep(20);
    // Only the folder setup is repeated, so just its three masters are compared and not Code.mdb.
    ASSERT_EQ(SetUpDataFolder(), 1);
    EXPECT_FALSE(SameTime(LastWrite(master + L"\\分類.mdb"), first[0]));
    EXPECT_FALSE(SameTime(LastWrite(master + L"\\工種.mdb"), first[1]));
    EXPECT_FALSE(SameTime(LastWrite(master + L"\\建築.mdb"), first[2]));
    // A new write time alone would also fit an emptied file, so one remade master is read again.
    EXPECT_GT(CountRows(master + L"\\工種.mdb", L"tFolder1"), 0);
    g = saved;
    RemoveTree(expected);
    RemoveTree(parent);
}

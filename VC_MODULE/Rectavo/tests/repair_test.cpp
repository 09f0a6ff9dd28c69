#include <gtest/gtest.h>
#include "VC_MODULE/Rectavo/repair.h"
#include "VC_MODULE/Rectavo/rectavo_dlg.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"

using namespace JETDAO;
using testing_util::ReadBytes;
using testing_util::ScratchDir;

namespace {

constexpr wchar_t kDone[] = L"データベースの修復を完了しました";

// A hierarchy database with free pages left by deleted rows, so compaction has work to do.
void MakeHierarchy(const std::wstring &path, int keep)
{
    CDaoDatabase db;
    db.Create(path.c_str());
    db.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 VARCHAR(255), 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER)");
    db.m_pWorkspace->BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        db.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, 0, 0, 0)", dbFailOnError, {i, std::wstring(200, L'工') + std::to_wstring(i)});
    db.m_pWorkspace->CommitTrans();
    db.Execute(L"DELETE FROM ZEVEZEDARAZ WHERE 項目ＩＤ > ?", dbFailOnError, {keep});
}

long RowCount(const std::wstring &path)
{
    CDaoDatabase db;
    db.Open(path.c_str(), FALSE, TRUE, L"");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, L"SELECT * FROM ZEVEZEDARAZ", dbReadOnly);
    return rs.GetRecordCount();
}

bool Exists(const std::wstring &p)
{
    return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct Recorder {
    std::vector<std::wstring> messages;
    RepairMessageSink sink() { return [this](const std::wstring &t) { messages.push_back(t); }; }
};

} // namespace

TEST(RectavoRepair, EveryBookshelfUpToTheFirstGapIsCompactedWithABackup)
{
    ScratchDir dir(L"rectavo");
    const std::wstring root = dir.path + L"\\";
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    CreateDirectoryW((dir / L"data1").c_str(), nullptr);
    CreateDirectoryW((dir / L"data3").c_str(), nullptr);
    CreateDirectoryW((dir / L"moved").c_str(), nullptr);
    // data: its own folder; data1: album data elsewhere, with a backup and a copy left by an earlier run.
    const std::wstring db0 = dir / L"data\\ZEVEZEDARAZ.MDB", db1 = dir / L"moved\\ZEVEZEDARAZ.MDB", db3 = dir / L"data3\\ZEVEZEDARAZ.MDB";
    MakeHierarchy(db0, 10);
    MakeHierarchy(db1, 20);
    MakeHierarchy(db3, 30);
    WritePrivateProfileStringW(L"COMMON", L"DataDir", (dir / L"moved").c_str(), (dir / L"data1\\BKSPROF.DAT").c_str());
    testing_util::WriteBytes(dir / L"moved\\ZZZ.mdb", "old backup", 10);
    testing_util::WriteBytes(dir / L"moved\\NEW.mdb", "half", 4);
    const std::vector<uint8_t> before0 = ReadBytes(db0), before1 = ReadBytes(db1), before3 = ReadBytes(db3);

    Recorder rec;
    EXPECT_TRUE(RepairBookshelfDatabases(root, rec.sink()));
    EXPECT_EQ(rec.messages, std::vector<std::wstring>{kDone});

    for (auto [db, before, rows] : {std::tuple{db0, before0, 10L}, std::tuple{db1, before1, 20L}}) {
        const std::wstring folder = db.substr(0, db.rfind(L'\\'));
        // Repaired in place, the backup is gone again (an earlier run's one with it).
        EXPECT_FALSE(Exists(folder + L"\\ZZZ.mdb")) << "backup of " << folder.size();
        EXPECT_LT(ReadBytes(db).size(), before.size());
        EXPECT_EQ(RowCount(db), rows);
        EXPECT_FALSE(Exists(folder + L"\\NEW.mdb"));
    }
    // data2 is missing: data3 is not reached.
    EXPECT_EQ(ReadBytes(db3), before3);
    EXPECT_FALSE(Exists(dir / L"data3\\ZZZ.mdb"));
}

TEST(RectavoRepair, NothingToDoAndShelvesWithoutADatabase)
{
    ScratchDir dir(L"rectavo");
    Recorder rec;
    EXPECT_TRUE(RepairBookshelfDatabases(dir.path + L"\\", rec.sink()));
    EXPECT_EQ(rec.messages, std::vector<std::wstring>{kDone});

    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    CreateDirectoryW((dir / L"data1").c_str(), nullptr);
    MakeHierarchy(dir / L"data1\\ZEVEZEDARAZ.MDB", 5);
    Recorder rec2;
    EXPECT_TRUE(RepairBookshelfDatabases(dir.path + L"\\", rec2.sink()));
    EXPECT_EQ(rec2.messages, std::vector<std::wstring>{kDone});
    EXPECT_FALSE(Exists(dir / L"data\\ZZZ.mdb"));
    EXPECT_FALSE(Exists(dir / L"data1\\ZZZ.mdb")) << "the repaired database keeps no backup";
}

TEST(RectavoRepair, ADatabaseThatCannotBeCompactedStaysAndEndsTheRun)
{
    ScratchDir dir(L"rectavo");
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    CreateDirectoryW((dir / L"data1").c_str(), nullptr);
    const std::wstring bad = dir / L"data\\ZEVEZEDARAZ.MDB";
    const char junk[] = "this is no database file at all, only some text of enough length to look like one";
    testing_util::WriteBytes(bad, junk, sizeof junk - 1);
    MakeHierarchy(dir / L"data1\\ZEVEZEDARAZ.MDB", 5);
    const std::vector<uint8_t> later = ReadBytes(dir / L"data1\\ZEVEZEDARAZ.MDB");

    Recorder rec;
    EXPECT_FALSE(RepairBookshelfDatabases(dir.path + L"\\", rec.sink()));
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_FALSE(rec.messages[0].empty()); // the bridge's own error text
    EXPECT_EQ(rec.messages[1], bad + L" の修復/最適化に失敗しました(2)");
    EXPECT_EQ(ReadBytes(bad).size(), sizeof junk - 1);
    EXPECT_TRUE(Exists(dir / L"data\\ZZZ.mdb"));
    EXPECT_FALSE(Exists(dir / L"data\\NEW.mdb"));
    EXPECT_EQ(ReadBytes(dir / L"data1\\ZEVEZEDARAZ.MDB"), later);
}

TEST(RectavoRepair, DataFolderAndRoot)
{
    ScratchDir prog(L"rectavo_prog");
    WritePrivateProfileStringW(L"common", L"Checked", L"1", (prog / L"Profile.dat").c_str());
    const std::wstring data = FindRectavoDataFolder(prog.path);
    EXPECT_EQ(data, prog.path + L"\\");
    EXPECT_EQ(FindRectavoRoot(data), data);
    WritePrivateProfileStringW(L"COMMON", L"RootDir", L"D:\\Shelves", (prog / L"Profile.dat").c_str());
    EXPECT_EQ(FindRectavoRoot(data), L"D:\\Shelves\\");
    WritePrivateProfileStringW(L"COMMON", L"RootDir", L"D:\\Shelves\\", (prog / L"Profile.dat").c_str());
    EXPECT_EQ(FindRectavoRoot(data), L"D:\\Shelves\\");
}

TEST(RectavoWindow, OkRepairsAndClosesCancelJustCloses)
{
    ScratchDir dir(L"rectavo_dlg");
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    MakeHierarchy(dir / L"data\\ZEVEZEDARAZ.MDB", 3);
    Recorder rec;
    {
        CRectavoDlg dlg(dir.path + L"\\", nullptr, rec.sink());
        ASSERT_TRUE(dlg.Create());
        wchar_t caption[64] = {};
        GetWindowTextW(dlg.m_hWnd, caption, 64);
        EXPECT_STREQ(caption, L"データベースの修復");
        wchar_t cancel[16] = {};
        GetDlgItemTextW(dlg.m_hWnd, IDCANCEL, cancel, 16);
        EXPECT_STREQ(cancel, L"ｷｬﾝｾﾙ");
        // The about entry at the end of the system menu.
        HMENU sys = GetSystemMenu(dlg.m_hWnd, FALSE);
        wchar_t item[64] = {};
        GetMenuStringW(sys, IDM_ABOUTBOX, item, 64, MF_BYCOMMAND);
        EXPECT_STREQ(item, L"Rectavo のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        EXPECT_NE(SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);

        SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_FALSE(Exists(dir / L"data\\ZZZ.mdb"));
    }
    CRectavoDlg dlg(dir.path + L"\\", nullptr, rec.sink());
    ASSERT_TRUE(dlg.Create());
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(rec.messages, std::vector<std::wstring>{kDone});
    EXPECT_EQ(RowCount(dir / L"data\\ZEVEZEDARAZ.MDB"), 3L);
    EXPECT_FALSE(Exists(dir / L"data\\ZZZ.mdb")) << "no backup is left behind";
}

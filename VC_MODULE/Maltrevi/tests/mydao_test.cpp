#include <gtest/gtest.h>
#include "maltrevi_log.h"
#include "mydao.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include <cstdio>
#include <string>

namespace {

using testing_util::ScratchDir;

// A Code.mdb of our own in a scratch folder, made from SQL statements.
void MakeCodeMdb(const std::wstring &folder, std::initializer_list<const wchar_t *> sql)
{
    JETDAO::CDaoDatabase db;
    db.Create((folder + L"\\Code.mdb").c_str());
    for (const wchar_t *s : sql) db.Execute(s);
    db.Close();
}

struct FolderScope {
    explicit FolderScope(const std::wstring &f) { g_strDBFullPath = f; }
    ~FolderScope() { g_strDBFullPath.clear(); }
};

TEST(CodeName, SplitsAtTheFirstFullWidthColon)
{
    struct Case {
        const wchar_t *item, *code, *name;
    } cases[] = {
        {L"01：左岸", L"01", L"左岸"},
        {L"01：A：B", L"01", L"A：B"},
        {L"：名称", L"", L"名称"},
        {L"01：", L"01", L""},
        {L"01:half-width", L"old", L"old"}, // no full-width colon: both kept
    };
    for (const Case &c : cases) {
        std::wstring code = L"old", name = L"old";
        splitCodeName(c.item, code, name);
        EXPECT_EQ(code, c.code) << c.item;
        EXPECT_EQ(name, c.name) << c.item;
    }
    EXPECT_EQ(makeCodeName(L"13", L"東京都"), L"13：東京都");
}

TEST(CodeDatabase, PathFollowsTheFolderOfTheLatestCall)
{
    CMYDAO dao;
    // Before any folder is given, Code.mdb beside the host program is meant.
    EXPECT_EQ(dao.strDBPath, testing_util::TestExeFolder() + L"Code.mdb");
    FolderScope scope(L"C:\\master\\");
    std::wstring path = dao.strDBPath;
    dao.IsFileExist(path);
    EXPECT_EQ(path, L"C:\\master\\\\Code.mdb"); // a trailing backslash stands twice, which the system accepts
}

TEST(CodeDatabase, ListsAndLookupsOfTheShippedMasterData)
{
    FolderScope scope(testing_util::ProgramDir());
    CMYDAO dao;
    CodeList ken;
    ASSERT_TRUE(dao.getJyusyo_Ken(ken));
    ASSERT_EQ(ken.size(), 47u);
    EXPECT_EQ(ken.front(), L"01：北海道");
    EXPECT_EQ(ken.back(), L"47：沖縄県");

    CodeList shi;
    ASSERT_TRUE(dao.getJyusyo_Shi(L"14", shi));
    EXPECT_GE(shi.size(), 19u);
    EXPECT_EQ(shi.front(), L"100：横浜市");
    std::wstring code = L"keep", name = L"keep";
    ASSERT_TRUE(dao.getJyusyo_CodeName(L"14", L"205", code, name));
    EXPECT_EQ(code, L"14205");
    EXPECT_EQ(name, L"神奈川県藤沢市");

    // A filter that matches nothing: an empty list is still a success, a lookup is not.
    CodeList none;
    EXPECT_TRUE(dao.getJyusyo_Shi(L"99", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(dao.getJyusyo_CodeName(L"14", L"999", code, name));
    EXPECT_EQ(code, L"14205");

    std::wstring kikan;
    ASSERT_TRUE(dao.getCorins(L"1", L"01", L"01", L"002", kikan));
    EXPECT_EQ(kikan, L"10101002");
    std::wstring sc, sn;
    ASSERT_TRUE(dao.getTAISIXYOUSUIKEI_Suikeirosen(L"1", L"1", L"004", sc, sn));
    EXPECT_EQ(sc, L"11004");
    EXPECT_EQ(sn, L"利根川水系");

    // Every list of every dialog has rows to choose from.
    CodeList l;
    for (auto fill : {&CMYDAO::getKousyu, &CMYDAO::getKoujibunya, &CMYDAO::getKoujigyousyu, &CMYDAO::getDiaibunrui,
                      &CMYDAO::getTAISIXYOUSUIKEI_KUBUN}) {
        l.clear();
        EXPECT_TRUE((dao.*fill)(l));
        EXPECT_GE(l.size(), 2u);
    }
}

TEST(CodeDatabase, PlanFlagsOf2016ReadTheirOwnTables)
{
    FolderScope scope(testing_util::ProgramDir());
    CMYDAO dao;
    CodeList old, h2803, other;
    ASSERT_TRUE(dao.getGyomuBunyaBumon(old, 0));
    ASSERT_TRUE(dao.getGyomuBunyaBumon(h2803, 521));
    ASSERT_TRUE(dao.getGyomuBunyaBumon(other, 520));
    EXPECT_EQ(old.front(), L"01：河川、砂防及び海岸・海洋");
    EXPECT_EQ(h2803.front(), L"A：河川・砂防・海岸");
    EXPECT_EQ(other, old);
    std::wstring bunya;
    ASSERT_TRUE(dao.getGyomuBunyaNaiyou(L"B", L"01", L"2", L"02", bunya, 531));
    EXPECT_EQ(bunya, L"B0121");
    EXPECT_FALSE(dao.getGyomuBunyaNaiyou(L"B", L"01", L"2", L"02", bunya, 0));

    // The keywords of the 2016 fields come bare, in the database's order.
    CodeList words;
    ASSERT_TRUE(dao.getGyomuKeyword(L"B", words));
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], L"道路改良");
    EXPECT_EQ(words[3], L"バイパス");
}

TEST(CodeDatabase, CodesAreBoundNotPastedIntoTheStatement)
{
    ScratchDir dir(L"mydao_quote");
    MakeCodeMdb(dir.path, {L"CREATE TABLE Kouhou (KousyuCode TEXT, KouhouCode TEXT, KouhouName TEXT)",
                           L"INSERT INTO Kouhou VALUES ('0''1', '9', 'quoted')",
                           L"INSERT INTO Kouhou VALUES ('02', '8', 'other')"});
    FolderScope scope(dir.path);
    CMYDAO dao;
    CodeList rows;
    ASSERT_TRUE(dao.getKouhou(L"0'1", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], L"9：quoted");
    rows.clear();
    EXPECT_TRUE(dao.getKouhou(L"x' or '1'='1", rows));
    EXPECT_TRUE(rows.empty());
}

TEST(CodeDatabase, MissingDatabaseOrTableFailsQuietly)
{
    ScratchDir dir(L"mydao_missing");
    CMYDAO dao;
    {
        FolderScope scope(dir.path);
        CodeList rows = {L"kept"};
        EXPECT_FALSE(dao.getKousyu(rows));
        EXPECT_EQ(rows.size(), 1u);
        dao.findDB(); // nothing to open, nothing shown
    }
    MakeCodeMdb(dir.path, {L"CREATE TABLE Other (a TEXT)"});
    FolderScope scope(dir.path);
    CodeList rows;
    EXPECT_FALSE(dao.getKousyu(rows));
    // Null columns make empty codes or names.
    ScratchDir dir2(L"mydao_null");
    MakeCodeMdb(dir2.path, {L"CREATE TABLE Bunya (BunyaCode TEXT, Bunya TEXT)", L"INSERT INTO Bunya VALUES (NULL, '河川')"});
    g_strDBFullPath = dir2.path;
    rows.clear();
    ASSERT_TRUE(dao.getKoujibunya(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], L"：河川");
}

// The debug log, while its switch is on (nothing in the system turns it on): one line per
// failure and statement, its mark telling the level (● failures, ○ statements).
TEST(CodeDatabase, DebugLogLinesWhileSwitchedOn)
{
    const std::wstring log = maltrevi::LogFilePath();
    DeleteFileW(log.c_str());
    ScratchDir dir(L"mydao_log");
    {
        maltrevi::g_bLogOn = true;
        FolderScope scope(dir.path);
        CMYDAO dao;
        CodeList rows;
        dao.getKousyu(rows); // no Code.mdb there
        g_strDBFullPath = testing_util::ProgramDir();
        dao.getGyomuKeyBunya(rows, 0);
        maltrevi::g_bLogOn = false;
        dao.getKousyu(rows); // switched off: nothing more
    }
    FILE *f = _wfopen(log.c_str(), L"r, ccs=UTF-8");
    ASSERT_TRUE(f);
    std::wstring text;
    wchar_t line[1024];
    while (fgetws(line, 1024, f)) text += line;
    fclose(f);
    DeleteFileW(log.c_str());
    EXPECT_NE(text.find(L",\u25CF,IsFileExist,   0,ERROR:INVALID_HANDLE_VALUE\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L",\u25CB,SQL:業務キーワード分野,   0,select * from \"GyomuKeyBunya\""), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"SQL:工種複数入力項目"), std::wstring::npos) << text;
    // Each line: the time, the mark, the function, the number, the message.
    EXPECT_EQ(text.compare(4, 1, L"/"), 0) << text;
}

} // namespace

/*
 * Checks MasterCheck, which tests one value against the rule of a numbered type, and
 * MCPKouxyuContent, which tests a chain of three work type names. Types with a fixed set of words
 * or digits run without a folder, while code types look into Code.mdb and chains into 工種.mdb. Most
 * cases are table rows passed through RunCheck, which compares both result and message. The
 * MasterCodes fixture builds the databases once for the tests that look values up. A separate test
 * opens the two address masters in the program folder and examines their rows directly.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "mastercheck_fixture.h"

namespace {

// One call and its outcome. The message is read only when the result is not 1, so passing rows
// hold nullptr.
struct Expect { int type; const wchar_t *value; int result; const wchar_t *message; };

void RunCheck(const Expect &e, const wchar_t *folder)
{
    wchar_t msg[512];
    // Filled with x so that an empty message after a passing check was written by the call.
    wmemset(msg, L'x', 512);
    EXPECT_EQ(MasterCheck(e.type, e.value, msg, folder), e.result) << e.type << " " << e.value;
    if (e.result == 1) { EXPECT_STREQ(msg, L""); }
    else { EXPECT_STREQ(msg, e.message) << e.type << " " << e.value; }
    // The last of the 512 characters must be 0 even after a short message, so the call writes to
    // the whole buffer. A caller's buffer has to be that long.
    EXPECT_EQ(msg[511], 0);
}

// The match is exact: a full-width ０１ or a leading blank is refused. Some types share a set but
// not the message (4 and 16), others differ by a word: 事故写真 fails for type 21 and passes for 24.
TEST(MasterCheck, FixedSets)
{
    const wchar_t *geo2 = L"[測地系]は「00」または「01」の数字でなければいけません。";
    const wchar_t *geo16 = L"[測地系]は[00]か[01]の数字でなければいけません。";
    const wchar_t *geo3 = L"[測地系]は「00」「01」または「02」の数字でなければいけません。";
    const wchar_t *road = L"[現道-旧道区分]は「0」から「3」の数字でなければいけません。";
    const Expect cases[] = {
        {3, L"90", 1, nullptr},
        {12, L"04", 0, L"[左右岸上下線コード]は、「00」、「01」、「02」、「03」、「10」、「20」、「30」、「90」、「99」の数字のいずれかでなければいけません。"},
        {4, L"01", 1, nullptr}, {4, L"02", 0, geo2}, {4, L"０１", 0, geo2}, {4, L" 01", 0, geo2}, {4, L"", 0, geo2},
        {16, L"00", 1, nullptr}, {16, L"02", 0, geo16},
        {25, L"02", 1, nullptr}, {26, L"03", 0, geo3},
        {8, L"3", 1, nullptr}, {17, L"4", 0, road},
        {9, L"4", 1, nullptr}, {9, L"5", 0, L"[主な業務の内容]は、「1」から「4」の数字でなければいけません。"},
        {22, L"8", 1, nullptr}, {22, L"9", 0, L"[主な業務の内容]は、「1」から「8」の数字でなければいけません。"},
        {20, L"その他", 1, nullptr},
        {20, L"写真", 0, L"「工事」「測量」「調査」「地質」「広報」「設計」「その他」以外の用語が記入されています。"},
        {21, L"出来形管理写真", 1, nullptr}, {21, L"事故写真", 0, L"「写真区分」に「着手前及び完成写真」「施工状況写真」「安全管理写真」「使用材料写真」「品質管理写真」「出来形管理写真」「災害写真」「その他」以外の用語が記入されています。"},
        {24, L"事故写真", 1, nullptr},
        {23, L"検査写真", 1, nullptr}, {23, L"その他", 0, L"「写真区分」に「着手前写真」「施工状況写真」「検査写真」「安全管理写真」「完成写真」「災害写真」「その他写真」以外の用語が記入されています。"},
    };
    for (const Expect &e : cases) RunCheck(e, nullptr);
}

// Three misuses, all answered with -1. A null value leaves the message buffer untouched, whereas
// an unknown type empties it.
TEST(MasterCheck, WrongCalls)
{
    wchar_t msg[512] = L"kept";
    EXPECT_EQ(MasterCheck(4, nullptr, msg, nullptr), -1);
    EXPECT_STREQ(msg, L"kept");
    EXPECT_EQ(MasterCheck(4, L"00", nullptr, nullptr), -1);
    for (int type : {0, 19, 27}) {
        // Refilled on each pass, because the pass before has emptied the buffer.
        wcscpy(msg, L"kept");
        EXPECT_EQ(MasterCheck(type, L"00", msg, nullptr), -1);
        EXPECT_STREQ(msg, L"");
    }
}

// Holds the master databases for the whole suite. They are built once into one scratch folder, so
// a test must not change them there; one that needs a database elsewhere copies it.
class MasterCodes : public ::testing::Test {
protected:
    static inline ScratchDir *dir;
    static void SetUpTestSuite()
    {
        dir = new ScratchDir(L"masters");
        MakeMasterDatabases(dir->path);
    }
    static void TearDownTestSuite() { delete dir; }
};

// Types 1 and 13 use the address table. Type 5 takes the keyword code and type 6 the word itself,
// so 0200201 fails for 6. River codes starting with 23 pass whatever follows, but 2 and 32 do not.
// Type 15 minds case: NATM passes, natm fails. A value with quotes is compared as one text and is
// simply not found.
TEST_F(MasterCodes, CodeTables)
{
    const wchar_t *addr = L"記入されている内容は市区町村コード表にありません。";
    const wchar_t *river = L"記入されている内容は水系路線等コードの中にありません。";
    const wchar_t *keyword = L"キーワードの中に無い用語が記入されています。";
    const Expect cases[] = {
        {1, L"13101", 1, nullptr}, {13, L"27100", 1, nullptr}, {1, L"99999", 1, nullptr}, {1, L"13999", 0, addr},
        // Real municipalities beyond the cities: a village of a district, an island town, the
        // villages without a postal area, and a code that no municipality has.
        {1, L"10344", 1, nullptr}, {13, L"47382", 1, nullptr}, {1, L"01695", 1, nullptr}, {1, L"01100", 1, nullptr},
        {1, L"10100", 0, addr},
        {1, L"13101' OR '1'='1", 0, addr},
        {2, L"11004", 1, nullptr}, {2, L"23", 1, nullptr}, {2, L"23999", 1, nullptr}, {2, L"2", 0, river},
        {2, L"32", 0, river},
        {5, L"0201020", 1, nullptr}, {5, L"9999999", 0, keyword},
        {6, L"舗装", 1, nullptr}, {6, L"0200201", 0, keyword},
        {7, L"10101001", 1, nullptr}, {7, L"1", 0, L"記入されている内容は発注者機関コードの中にありません。"},
        {10, L"道路", 1, nullptr}, {10, L"04", 0, L"記入されている内容はCORINSの[工事分野]にありません。"},
        {11, L"舗装工事", 1, nullptr}, {11, L"舗装", 0, L"記入されている内容はCORINSの[工事業種]にありません。"},
        {14, L"橋梁上部工", 1, nullptr}, {14, L"橋梁", 0, L"記入されている内容はCORINSの[工種]にありません。"},
        {15, L"NATM", 1, nullptr}, {15, L"natm", 0, L"記入されている内容はCORINSの[工法形式]にありません。"},
        {18, L"10101001", 1, nullptr}, {18, L"10101", 0, L"記入されている内容はCORINSの[発注者コード]にありません。"},
    };
    for (const Expect &e : cases) RunCheck(e, dir->path.c_str());
}

// The address master the program folder ships: every municipality and ward of every
// prefecture, with its full name.
std::wstring Text(const VARIANT &v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : std::wstring(); }

// Both the check master and the master the selection dialogs read list every municipality,
// each once.
TEST(AddressMaster, ListsEveryMunicipality)
{
    for (const wchar_t *file : {L"JUSHO.mdb", L"Code.mdb"}) {
        JETDAO::CDaoDatabase db;
        try {
            // Opened shared (FALSE) and read-only (TRUE), so the program's own masters are not
            // altered.
            db.Open((WinPath(ORV_PROGRAM_DIR) + L"\\" + file).c_str(), FALSE, TRUE);
            JETDAO::CDaoRecordset all(&db);
            all.Open(JETDAO::dbOpenSnapshot, L"select * from JyusyoShi", JETDAO::dbReadOnly);
            EXPECT_GT(all.GetRecordCount(), 1900);
            JETDAO::CDaoRecordset prefs(&db);
            // The subquery leaves only prefectures that no municipality row refers to; zero rows
            // means that none was left out.
            prefs.Open(JETDAO::dbOpenSnapshot,
                       L"select KenCode from JyusyoKen where KenCode not in (select KenCode from JyusyoShi)", JETDAO::dbReadOnly);
            EXPECT_EQ(prefs.GetRecordCount(), 0) << "a prefecture without municipalities";
            // The full code is the prefecture code followed by the municipality code: 13 and 101
            // give 13101.
            struct Row { const wchar_t *ken, *shi, *code, *name; } rows[] = {
                {L"01", L"100", L"01100", L"北海道札幌市"},
                {L"10", L"344", L"10344", L"群馬県北群馬郡榛東村"},
                {L"13", L"101", L"13101", L"東京都千代田区"},
                {L"13", L"201", L"13201", L"東京都八王子市"},
                {L"47", L"382", L"47382", L"沖縄県八重山郡与那国町"},
            };
            for (const Row &r : rows) {
                JETDAO::CDaoRecordset rs(&db);
                rs.Open(JETDAO::dbOpenSnapshot, L"select * from JyusyoShi where KenCode = ? and ShiCode = ?",
                        JETDAO::dbReadOnly, {r.ken, r.shi});
                // Exactly 1 catches a missing row as well as a double one. ASSERT leaves the whole
                // test, since the fields below cannot be read from an empty result.
                ASSERT_EQ(rs.GetRecordCount(), 1) << testing::PrintToString(std::wstring(file) + L" " + r.code);
                EXPECT_EQ(Text(rs.GetFieldValue(L"JyusyoCode")), r.code);
                EXPECT_EQ(Text(rs.GetFieldValue(L"JyusyoName")), r.name);
            }
        } catch (JETDAO::CDaoException *e) {
            ADD_FAILURE() << testing::PrintToString(std::wstring(file) + L": " + e->GetErrorText());
            // The exception arrives by pointer and must be freed here.
            e->Delete();
        }
    }
}

// 99999 and the 23 codes pass before any database is opened. For other values a missing database
// gives the same result and message as a code that is not found.
TEST_F(MasterCodes, MissingDatabaseFailsAllButThePreTests)
{
    ScratchDir empty(L"nomasters");
    const Expect cases[] = {
        {1, L"99999", 1, nullptr}, {2, L"23", 1, nullptr},
        {1, L"13101", 0, L"記入されている内容は市区町村コード表にありません。"},
        {2, L"2", 0, L"記入されている内容は水系路線等コードの中にありません。"},
    };
    for (const Expect &e : cases) RunCheck(e, empty.path.c_str());
}

TEST_F(MasterCodes, NullOrEmptyFolderMeansTheProgramFolder)
{
    // TestExeFolder() ends with a separator, so the file name is added directly, unlike with
    // dir->path below.
    std::wstring beside = TestExeFolder() + L"Code.mdb";
    ASSERT_TRUE(CopyFileW((dir->path + L"\\Code.mdb").c_str(), beside.c_str(), FALSE));
    wchar_t msg[512];
    EXPECT_EQ(MasterCheck(1, L"13101", msg, nullptr), 1);
    EXPECT_EQ(MasterCheck(1, L"13101", msg, L""), 1);
    // The final check proves that the two passes came from this copy. Deleting it also keeps it
    // from answering later tests that give no folder.
    DeleteFileW(beside.c_str());
    EXPECT_EQ(MasterCheck(1, L"13101", msg, L""), 0);
}

// The flag decides which work types are allowed: ダム工 passes with 0 but is refused with 8 and 802.
// The message names as many levels as were tested: all three, the first two, or 工種 alone. A chain
// that is empty throughout passes.
TEST_F(MasterCodes, WorkTypeChains)
{
    if (!JapaneseFileNamesWork()) GTEST_SKIP() << "the host has no ja_JP.UTF-8 locale: Wine cannot hold the file name 工種.mdb";
    struct Case { int flag; const wchar_t *k, *s, *d; int result; const wchar_t *message; } cases[] = {
        {8, L"道路土工", L"掘削工", L"土砂掘削", 1, nullptr},
        {90, L"道路土工", L"掘削工", L"土砂掘削", 1, nullptr},
        {801, L"舗装工", L"アスファルト舗装工", L"表層工", 1, nullptr},
        {0, L"ダム工", L"コンクリート打設工", L"", 1, nullptr},
        {8, L"ダム工", L"", L"", 0, L"工種が間違っています。『工種：ダム工』"},
        {802, L"ダム工", L"", L"", 0, L"工種が間違っています。『工種：ダム工』"},
        {8, L"道路土工", L"掘削工", L"表層工", 0,
         L"工種／種別／細別の関連が間違っています。『工種：道路土工』／『種別：掘削工』／『細別：表層工』"},
        {8, L"道路土工", L"コンクリート舗装工", L"", 0,
         L"工種／種別の関連が間違っています。『工種：道路土工』／『種別：コンクリート舗装工』"},
        {8, L"道路土工", L"", L"表層工", 1, nullptr},            // a 細別 without 種別 tests the 工種 alone
        {8, L"舗装", L"", L"表層工", 0, L"工種が間違っています。『工種：舗装』"},
        {8, L"", L"", L"", 1, nullptr},
        // A value holding "%s" shows as it stands and takes nothing from the values after it.
        {8, L"道路%s", L"掘削%s工", L"土砂", 0,
         L"工種／種別／細別の関連が間違っています。『工種：道路%s』／『種別：掘削%s工』／『細別：土砂』"},
        {8, L"%s%s", L"", L"", 0, L"工種が間違っています。『工種：%s%s』"},
    };
    for (const Case &c : cases) {
        wchar_t msg[512] = {};
        EXPECT_EQ(MCPKouxyuContent(c.flag, c.k, c.s, c.d, msg, 512, dir->path.c_str()), c.result) << c.k << c.s << c.d;
        if (c.message) { EXPECT_STREQ(msg, c.message); }
    }
    wchar_t small[8];
    // The message is cut to the buffer: 8 characters leave room for 7 and the terminator.
    EXPECT_EQ(MCPKouxyuContent(8, L"舗装", L"", L"", small, 8, dir->path.c_str()), 0);
    EXPECT_STREQ(small, L"工種が間違って");
    ScratchDir none(L"nokousyu");
    wchar_t msg[512];
    // Without 工種.mdb even a valid work type is refused.
    EXPECT_EQ(MCPKouxyuContent(8, L"道路土工", L"", L"", msg, 512, none.path.c_str()), 0);
}

} // namespace

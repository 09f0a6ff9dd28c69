/*
 * Drives the import of TECRIS (kind 0) and CORINS (kind 1) record files. KReadFd1 writes a list of
 * a file's registrations, and KReadFd2 loads one of them, chosen by zero-based index, into the two
 * info structures and the history sections. The tests build their input from field maps, write it
 * to a scratch folder and compare return values, structures and the sections read back through
 * KMGetKojiInfo. The code databases are built once for the suite; a test that wants them absent
 * passes an empty scratch folder instead. Tests about failures first put known entries into the
 * history, so that a lost or half-written section shows.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "legacy_fixture.h"
#include "mastercheck_fixture.h"
#include "construction/records/history_file.h"
#include <map>

namespace {

// Decodes a UTF-16 little-endian file into text. The byte order mark is checked and left out of
// the result, so expected texts start at the section head.
std::wstring ListText(const std::wstring &path)
{
    std::string b = ReadBytes(path);
    EXPECT_EQ(b.substr(0, 2), std::string("\xFF\xFE", 2));
    std::wstring s;
    // The low byte comes first: 0x41 0x00 gives 0x41 | 0x00 << 8 = 0x41, 'A'. The uint8_t casts
    // keep bytes of 0x80 and above from sign-extending into the high half. A last odd byte is
    // dropped by the i + 1 bound.
    for (size_t i = 2; i + 1 < b.size(); i += 2) s += wchar_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
    return s;
}

// Collects one field of all entries of a history section. Entries are numbered from 1 but the
// result from 0, so entry 1 is at [0]. An absent section gives an empty vector as long as the
// count stays 0.
std::vector<std::wstring> Section(const wchar_t *section, int field)
{
    std::vector<std::wstring> out;
    int n = 0;
    // Index 0 with a null entry asks for the count alone.
    KMGetKojiInfo(section, 0, nullptr, &n);
    for (int i = 1; i <= n; ++i) {
        ZEDIR_HISTORY_ENTRY e = {};
        int c = 0;
        // The count goes to a variable of its own here, so the loop bound n cannot change while
        // entries are read.
        KMGetKojiInfo(section, i, &e, &c);
        out.push_back(e.szField[field]);
    }
    return out;
}

using Strings = std::vector<std::wstring>;

// The code databases are shared by the suite, while the scratch folder, the list path and the two
// structures are new for each test. The history is not a member: it is reached only through the KM
// calls.
class LegacyRecords : public ::testing::Test {
protected:
    static inline ScratchDir *codes;
    ScratchDir dir{L"legacy"};
    // Built from dir, so dir must stay declared before it.
    std::wstring list = dir / L"new1.dat";
    ZEDIR_INF info;
    ZEDIR_INF_EX ex;
    static void SetUpTestSuite()
    {
        codes = new ScratchDir(L"legacy_codes");
        MakeMasterDatabases(codes->path);
    }
    static void TearDownTestSuite() { delete codes; }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a history
        // that could not be initialised.
        ASSERT_TRUE(KMInitKojiInfo());
        // The fill is not zero on purpose: a field that reads as empty after a call was emptied by
        // that call, and was not empty from the start.
        memset(&info, 0x55, sizeof info);
        memset(&ex, 0x55, sizeof ex);
    }
    std::wstring File(const wchar_t *name, const std::string &bytes)
    {
        std::wstring p = dir / name;
        WriteBytes(p, bytes);
        return p;
    }
};

// One list line per record, numbered from 0 in file order. The map keys are positions in the
// record, and eight-character dates sit side by side: 557 + 8 = 565.
TEST_F(LegacyRecords, TecrisList)
{
    std::string bytes = TecrisRecordBytes({{0, L"0"}, {20, L"1234567890"}, {102, L"ABC"}, {557, L"20100401"},
                                           {565, L"20110331"}}) +
                        TecrisRecordBytes({{0, L"2"}, {20, L"22"}, {102, L"  道路設計"}}) +
                        TecrisRecordBytes({{0, L"5"}}) + TecrisRecordBytes({{0, L"x"}});
    std::wstring fd = File(L"a.fd", bytes);
    EXPECT_EQ(KReadFd1(fd.c_str(), 0, list.c_str()), 4);
    // The state code picks the first word: 0 and the non-numeric x give 契約, 2 gives 完了, and 5
    // gives nothing but still keeps its line. Dates are cut 4/2/2, so blanks leave "    /  /  ".
    // Leading blanks of the name are kept.
    EXPECT_EQ(ListText(list), L"[ReadFd]\r\n"
                              L"0=契約,1234567890,ABC,2010/04/01,2011/03/31\r\n"
                              L"1=完了,22,  道路設計,    /  /  ,    /  /  \r\n"
                              L"2=,,,    /  /  ,    /  /  \r\n"
                              L"3=契約,,,    /  /  ,    /  /  \r\n");
    wchar_t value[260];
    // Consumers can read the list as a profile file; the commas belong to the value, which comes
    // back whole.
    GetPrivateProfileStringW(L"ReadFd", L"0", L"", value, 260, list.c_str());
    EXPECT_STREQ(value, L"契約,1234567890,ABC,2010/04/01,2011/03/31");
}

// CORINS lines are comma-separated and the map keys are field numbers. The header and the short
// line produce no entry, and numbering runs on without a gap: the third line becomes entry 1.
TEST_F(LegacyRecords, CorinsList)
{
    std::string bytes = CorinsHeader() +
                        CorinsLineBytes({{2, L"国道改良工事"}, {57, L"20100401"}, {58, L"20110331"},
                                         {60, L"12345678901234"}, {64, L"ZX"}}) +
                        CorinsLineBytes({{2, L"短い行"}}, 62) +   // 63 commas: not a registration
                        CorinsLineBytes({{2, L"二件目"}, {64, L"z"}}) + "\r\n";
    std::wstring cfd = File(L"a.cfd", bytes);
    EXPECT_EQ(KReadFd1(cfd.c_str(), 1, list.c_str()), 2);
    // Field 60 is cut to its first ten characters: 12345678901234 gives 1234567890. Only the first
    // letter of field 64 counts, and its case matters: ZX gives 竣工, z gives nothing. An empty date
    // leaves "//" without blanks, unlike the fixed-width TECRIS dates.
    EXPECT_EQ(ListText(list), L"[ReadFd]\r\n"
                              L"0=竣工,1234567890,国道改良工事,2010/04/01,2011/03/31\r\n"
                              L"1=,,二件目,//,//\r\n");
    EXPECT_EQ(KReadFd1(File(L"h.cfd", CorinsHeader()).c_str(), 1, list.c_str()), 0);
}

// The two calls answer an unknown kind differently: KReadFd1 returns 0 and leaves a bare section
// head, while KReadFd2 returns 1, empties the structures and leaves the history alone.
TEST_F(LegacyRecords, WrongKindsAndFiles)
{
    std::wstring fd = File(L"a.fd", TecrisRecordBytes({{102, L"ABC"}}));
    EXPECT_EQ(KReadFd1(fd.c_str(), 2, list.c_str()), 0);
    EXPECT_EQ(ListText(list), L"[ReadFd]\r\n");
    EXPECT_EQ(KReadFd1((dir / L"none.fd").c_str(), 0, list.c_str()), 0);
    EXPECT_EQ(ListText(list), L"[ReadFd]\r\n");
    // The record file is readable here, so the 0 comes from the list that cannot be created.
    EXPECT_EQ(KReadFd1(fd.c_str(), 0, (dir / L"no\\such\\list.dat").c_str()), 0);

    ZEDIR_HISTORY_ENTRY e = {};
    wcscpy(e.szField[0], L"残る");
    int n = 0;
    // A known entry, against which both KReadFd2 calls below are checked.
    KMSetKojiInfo(L"JYUSHO_SEC", 1, &e, &n);
    EXPECT_EQ(KReadFd2(fd.c_str(), 2, 0, codes->path.c_str(), &info, &ex), 1);
    EXPECT_EQ(info.工事名称[0], 0);
    EXPECT_EQ(ex.住所[0], 0);
    EXPECT_EQ(Section(L"JYUSHO_SEC", 0), Strings{L"残る"});
    EXPECT_EQ(KReadFd2((dir / L"none.fd").c_str(), 0, 0, codes->path.c_str(), &info, &ex), 0);
    EXPECT_EQ(Section(L"JYUSHO_SEC", 0), Strings{L"残る"});
}

// Index 1 selects the second record; the first one is blank. This follows each field from its
// position in the record to the structures and the history sections.
TEST_F(LegacyRecords, TecrisRegistration)
{
    std::string rec = TecrisRecordBytes({
        {102, L"河川設計業務" + std::wstring(10, L' ')}, {192, L"D-001"}, {252, L"1234567890"}, {262, L"10101001"},
        {270, L"東京国道事務所"}, {557, L"20100401"}, {565, L"20110331"}, {573, L"13101"}, {578, L"東京都千代田区"},
        {618, L"11004"}, {623, L"利根川水系"}, {663, L"21001"}, {668, L"一般国道1号"},
        {731, L"A"}, {738, L"B"}, {745, L"A"},
        {752, L"0200201"}, {759, L"9999999"}, {766, L"0200201"}, {773, L"0100102"},
        {787, L"堤防の設計"}, {1445, L"3"}});
    std::wstring fd = File(L"a.fd", TecrisRecordBytes({}) + rec);
    ASSERT_EQ(KReadFd2(fd.c_str(), 0, 1, codes->path.c_str(), &info, &ex), 1);
    // The ten blanks that pad the name in the record are trimmed.
    EXPECT_STREQ(info.工事名称, L"河川設計業務");
    EXPECT_STREQ(info.工事番号, L"D-001");
    // One registration number fills two fields of ex.
    EXPECT_STREQ(ex.工事実績システム登録番号, L"1234567890");
    EXPECT_STREQ(ex.AGRIS登録番号, L"1234567890");
    EXPECT_STREQ(info.発注者コード, L"10101001");
    EXPECT_STREQ(info.発注者_小分類, L"東京国道事務所");
    EXPECT_STREQ(info.工期開始日, L"20100401");
    EXPECT_STREQ(info.工期終了日, L"20110331");
    EXPECT_STREQ(ex.住所コード, L"13101");
    EXPECT_STREQ(ex.住所, L"東京都千代田区");
    EXPECT_STREQ(ex.工事内容, L"堤防の設計");
    EXPECT_EQ(ex.主な業務の内容, L'3');
    // TECRIS water systems and routes go to the history sections only, so this field is emptied.
    // The CORINS import does fill it.
    EXPECT_EQ(info.河川_路線名等[0], 0);
    EXPECT_EQ(Section(L"JYUSHO_SEC", 1), Strings{L"東京都千代田区"});
    // The code and name pairs at 618/623 and 663/668 make one entry each, with the codes in
    // WATERINFOS_SEC and the names in WATERINFOM_SEC.
    EXPECT_EQ(Section(L"WATERINFOS_SEC", 0), (Strings{L"11004", L"21001"}));
    EXPECT_EQ(Section(L"WATERINFOM_SEC", 1), (Strings{L"利根川水系", L"一般国道1号"}));
    EXPECT_EQ(Section(L"WATERINFOM_SEC", 3).size(), 2u);
    // Field 3 holds the name of a further section. Only its T_ prefix is compared, not the rest of
    // the name.
    EXPECT_EQ(Section(L"WATERINFOM_SEC", 3)[0].substr(0, 2), L"T_");
    // The record holds A, B, A: a repeated field of work is stored once, at its first place.
    EXPECT_EQ(Section(L"GYOMUBUN_SEC", 0), (Strings{L"A", L"B"}));
    // Four codes give two words: 0200201 is looked up as 舗装, its repeat is dropped, and 0100102
    // gives 堤防.
    EXPECT_EQ(Section(L"GYOMUKEY_SEC", 1), (Strings{L"舗装", L"堤防"}));   // 9999999 is not in the list

    // A registration that is not in the file keeps what the history held.
    EXPECT_EQ(KReadFd2(fd.c_str(), 0, 2, codes->path.c_str(), &info, &ex), 0);
    EXPECT_EQ(Section(L"JYUSHO_SEC", 1), Strings{L"東京都千代田区"});
    EXPECT_EQ(Section(L"GYOMUBUN_SEC", 0), (Strings{L"A", L"B"}));
    // A negative index is refused like one past the end.
    EXPECT_EQ(KReadFd2(fd.c_str(), 0, -1, codes->path.c_str(), &info, &ex), 0);
}

TEST_F(LegacyRecords, ShortLastTecrisRecord)
{
    // The last record ends after its name: its later fields read as empty.
    std::string cut = TecrisRecordBytes({{0, L"1"}, {20, L"77"}, {102, L"途中まで"}, {573, L"13101"}}).substr(0, 200);
    // The cut at 200 keeps the state, number and name at 0, 20 and 102 and loses the address code
    // at 573.
    std::wstring fd = File(L"cut.fd", TecrisRecordBytes({{102, L"一件目"}}) + cut);
    EXPECT_EQ(KReadFd1(fd.c_str(), 0, list.c_str()), 2);
    EXPECT_EQ(ListText(list), L"[ReadFd]\r\n0=契約,,一件目,    /  /  ,    /  /  \r\n1=変更,77,途中まで,    /  /  ,    /  /  \r\n");
    ASSERT_EQ(KReadFd2(fd.c_str(), 0, 1, codes->path.c_str(), &info, &ex), 1);
    EXPECT_STREQ(info.工事名称, L"途中まで");
    EXPECT_STREQ(ex.住所コード, L"");
    // An address without code and name makes no history entry.
    EXPECT_EQ(Section(L"JYUSHO_SEC", 0).size(), 0u);
}

// Code.mdb is needed only once a record holds a keyword code, so the same empty folder lets the
// first import pass and fails the second.
TEST_F(LegacyRecords, TecrisKeywordsNeedTheCodeDatabase)
{
    ScratchDir none(L"legacy_nocodes");
    std::wstring noKeys = File(L"a.fd", TecrisRecordBytes({{102, L"名称"}, {573, L"13101"}}));
    EXPECT_EQ(KReadFd2(noKeys.c_str(), 0, 0, none.path.c_str(), &info, &ex), 1);   // never opened
    EXPECT_STREQ(info.工事名称, L"名称");
    std::wstring keys = File(L"b.fd", TecrisRecordBytes({{102, L"名称"}, {573, L"13101"}, {752, L"0200201"}}));
    MessageBoxCloser boxes;
    EXPECT_EQ(KReadFd2(keys.c_str(), 0, 0, none.path.c_str(), &info, &ex), 0);
    // Time for a late message box to appear; without the wait a count of 0 would prove little.
    Sleep(300);
    EXPECT_EQ(boxes.Seen(), 0);   // the TECRIS import reports its database error through the result only
    // Nothing of the registration is left half written: the history keeps the first import's address.
    EXPECT_EQ(info.工事名称[0], 0);
    EXPECT_EQ(Section(L"JYUSHO_SEC", 0), Strings{L"13101"});
}

// Index 1 counts registrations, not lines: 一件目 is 0, the 62 line is passed over, and the full line
// is 1.
TEST_F(LegacyRecords, CorinsRegistration)
{
    std::map<int, std::wstring> f = {
        {2, L"国道1号改良工事"}, {3, L"一般国道1号"}, {4, L"発注者大"}, {5, L"10101001"}, {8, L"使われない"},
        {17, L"株式会社テスト建設"}, {21, L"04"}, {22, L"使われない"}, {23, L"13"},
        {25, L"0030001"}, {26, L"0030002"}, {27, L"0030001"},
        {30, L"13101"}, {31, L"東京都千代田区"}, {32, L"13102"}, {33, L"東京都中央区"},
        {57, L"20100401"}, {58, L"20110331"}, {64, L"J"}};
    std::string bytes = CorinsHeader() + CorinsLineBytes({{2, L"一件目"}}) + CorinsLineBytes({}, 62) +
                        CorinsLineBytes(f);
    std::wstring cfd = File(L"a.cfd", bytes);
    ASSERT_EQ(KReadFd2(cfd.c_str(), 1, 1, codes->path.c_str(), &info, &ex), 1);
    EXPECT_STREQ(info.工事名称, L"国道1号改良工事");
    EXPECT_STREQ(info.河川_路線名等, L"一般国道1号");
    EXPECT_STREQ(info.発注者コード, L"10101001");
    // The names found through code 10101001 win over the texts in fields 4 and 8.
    EXPECT_STREQ(info.発注者_大分類, L"国土交通省");
    EXPECT_STREQ(info.発注者_中分類, L"関東地方整備局");
    EXPECT_STREQ(info.発注者_小分類, L"東京国道事務所");
    EXPECT_STREQ(info.請負者名, L"株式会社テスト建設");
    EXPECT_STREQ(ex.工事分野, L"道路");
    EXPECT_STREQ(ex.工事業種, L"舗装工事");
    // Codes 0030001 and 0030002 both belong to 道路土工. The structure ends up with the method of the
    // second one, 路体盛土工.
    EXPECT_STREQ(ex.工種, L"道路土工");
    EXPECT_STREQ(ex.工法型式, L"路体盛土工");
    // The structure has room for one address and keeps the last, 13102; the history section holds
    // both.
    EXPECT_STREQ(ex.住所コード, L"13102");
    EXPECT_STREQ(ex.住所, L"東京都中央区");
    EXPECT_STREQ(info.工期開始日, L"20100401");
    // Field 27 repeats field 25 and adds no entry. The second entry leaves its work type blank
    // because it shares that of the first.
    EXPECT_EQ(Section(L"KOUSHU_SEC", 0), (Strings{L"道路土工", L""}));
    EXPECT_EQ(Section(L"KOUSHU_SEC", 1), (Strings{L"掘削工", L"路体盛土工"}));
    EXPECT_EQ(Section(L"JYUSHO_SEC", 0), (Strings{L"13101", L"13102"}));
    EXPECT_EQ(KReadFd2(cfd.c_str(), 1, 2, codes->path.c_str(), &info, &ex), 0);
}

// The code length sets how deep the lookup goes: eight digits name all three classes, five the
// major and middle, three the major alone. Classes left unnamed take field 4 (major) or field 8
// (minor); the middle class has no such substitute and stays blank. A failed lookup falls back as
// a whole, so 10101999 does not keep the classes its first five digits would give.
TEST_F(LegacyRecords, CorinsOrdererClassesByCodeLength)
{
    struct Case { const wchar_t *code; const wchar_t *major, *middle, *minor; } cases[] = {
        {L"10101001", L"国土交通省", L"関東地方整備局", L"東京国道事務所"},
        {L"10101", L"国土交通省", L"関東地方整備局", L"小"},
        {L"101", L"国土交通省", L"", L"小"},
        {L"10", L"大", L"", L"小"},            // too short for a lookup
        {L"10101999", L"大", L"", L"小"},      // not found at depth 3: field 8 fills the minor class
        {L"99999", L"大", L"", L"小"},
    };
    for (auto &c : cases) {
        std::wstring cfd = File(L"o.cfd", CorinsHeader() + CorinsLineBytes({{4, L"大"}, {5, c.code}, {8, L"小"}}));
        ASSERT_EQ(KReadFd2(cfd.c_str(), 1, 0, codes->path.c_str(), &info, &ex), 1) << c.code;
        EXPECT_STREQ(info.発注者_大分類, c.major) << c.code;
        EXPECT_STREQ(info.発注者_中分類, c.middle) << c.code;
        EXPECT_STREQ(info.発注者_小分類, c.minor) << c.code;
    }
}

// An import that fails on a database lookup must leave the history file byte for byte as it was,
// although its address would have replaced the stored one.
TEST_F(LegacyRecords, FailedReadKeepsTheHistoryAsItWas)
{
    // The history holds what the user entered: addresses, work types and, from an earlier TECRIS
    // import, fields of work, keywords and water systems with the sections they name.
    std::wstring tecris = File(L"t.fd", TecrisRecordBytes({{0, L"1"}, {102, L"名称"}, {573, L"13101"},
                                                            {578, L"東京都千代田区"}, {618, L"11004"}, {623, L"利根川水系"},
                                                            {752, L"0200201"}}));
    ASSERT_EQ(KReadFd2(tecris.c_str(), 0, 0, codes->path.c_str(), &info, &ex), 1);
    std::map<int, std::wstring> f = {{2, L"工事"}, {25, L"0030001"}, {30, L"13102"}, {31, L"東京都中央区"}};
    std::wstring corins = File(L"c.cfd", CorinsHeader() + CorinsLineBytes(f));
    // The second import replaces the address section but leaves the TECRIS keywords and water
    // systems, so one history file holds entries of both kinds.
    ASSERT_EQ(KReadFd2(corins.c_str(), 1, 0, codes->path.c_str(), &info, &ex), 1);
    // These guard the comparison below: a history with empty sections would pass it without
    // showing anything.
    ASSERT_FALSE(Section(L"JYUSHO_SEC", 0).empty());
    ASSERT_FALSE(Section(L"GYOMUKEY_SEC", 0).empty());
    ASSERT_FALSE(Section(L"WATERINFOM_SEC", 3).empty());
    const std::wstring ini = HistoryFilePath();
    const std::string before = ReadBytes(ini);

    ScratchDir none(L"legacy_nocodes3");
    // Both records carry address 13104, which differs from the stored 13102, so an address written
    // before the failing lookup would show.
    struct Case { const char *what; int kind; std::string bytes; } cases[] = {
        {"orderer lookup without Code.mdb", 1,
         CorinsHeader() + CorinsLineBytes({{2, L"別工事"}, {5, L"10101001"}, {30, L"13104"}})},
        {"keyword lookup without Code.mdb", 0, TecrisRecordBytes({{102, L"別名称"}, {573, L"13104"}, {752, L"0200201"}})},
    };
    for (const Case &c : cases) {
        std::wstring path = File(c.kind ? L"e.cfd" : L"e.fd", c.bytes);
        MessageBoxCloser boxes;
        EXPECT_EQ(KReadFd2(path.c_str(), c.kind, 0, none.path.c_str(), &info, &ex), 0) << c.what;
        EXPECT_EQ(info.工事名称[0], 0) << c.what;
        EXPECT_EQ(ReadBytes(ini), before) << c.what;
        EXPECT_EQ(Section(L"JYUSHO_SEC", 1), Strings{L"東京都中央区"}) << c.what;
    }
    // Nothing is left beside the history.
    EXPECT_EQ(GetFileAttributesW((ini + L".restore~").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Unlike TECRIS, a CORINS import reports its database error in a message box as well as through
// the result.
TEST_F(LegacyRecords, CorinsDatabaseErrorIsShownAndNothingKept)
{
    ScratchDir none(L"legacy_nocodes2");
    std::wstring cfd = File(L"e.cfd", CorinsHeader() + CorinsLineBytes({{2, L"工事"}, {21, L"04"}, {30, L"13101"}}));
    MessageBoxCloser boxes;
    EXPECT_EQ(KReadFd2(cfd.c_str(), 1, 0, none.path.c_str(), &info, &ex), 0);
    // Polls for up to 40 * 50 ms = 2 seconds and stops at the first box, since the count may rise
    // only after the call has returned.
    for (int i = 0; i < 40 && boxes.Seen() == 0; ++i) Sleep(50);
    EXPECT_EQ(boxes.Seen(), 1);
    EXPECT_EQ(info.工事名称[0], 0);
    // Without a field-of-construction code nothing needs the database.
    std::wstring plain = File(L"p.cfd", CorinsHeader() + CorinsLineBytes({{2, L"工事"}}));
    EXPECT_EQ(KReadFd2(plain.c_str(), 1, 0, none.path.c_str(), &info, &ex), 1);
    EXPECT_STREQ(info.工事名称, L"工事");
}

} // namespace

/*
 * Tests the history file, a UTF-16 profile in which a section holds a count, DATACNT, and entries
 * DATA1, DATA2 and so on. In KMSetKojiInfo the index one past the count appends, an index within
 * it replaces or, with a null entry, deletes, and index 0 with null clears the section;
 * KMGetKojiInfo with index 0 reads the count. The History tests share one file, which SetUp
 * creates anew each time. Damage is planted by writing raw keys, and RawValue shows what is really
 * stored.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "construction/records/history_file.h"
#include "fileutil_fixture.h"

namespace {

// Fields not given stay empty. Neither the number of texts, at most six, nor their length is
// checked here.
ZEDIR_HISTORY_ENTRY Entry(std::initializer_list<const wchar_t *> fields)
{
    ZEDIR_HISTORY_ENTRY e = {};
    int i = 0;
    for (const wchar_t *f : fields) wcscpy(e.szField[i++], f);
    return e;
}

std::wstring RawValue(const wchar_t *section, const wchar_t *key)
{
    wchar_t buf[4096];
    // The default text tells a missing key from one that is stored empty.
    GetPrivateProfileStringW(section, key, L"<none>", buf, 4096, HistoryFilePath().c_str());
    return buf;
}

int Count(const wchar_t *section)
{
    // Starts at -1, so a call that fails without setting the count cannot pass for an empty
    // section.
    int n = -1;
    EXPECT_TRUE(KMGetKojiInfo(section, 0, nullptr, &n));
    return n;
}

class History : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(KMInitKojiInfo()); }
    // The entry is taken by value because KMSetKojiInfo can write into it, as it does with the
    // link fields of a water system.
    void Append(const wchar_t *section, ZEDIR_HISTORY_ENTRY e)
    {
        int n = 0;
        KMGetKojiInfo(section, 0, nullptr, &n);
        ASSERT_TRUE(KMSetKojiInfo(section, n + 1, &e, &n));
    }
    std::wstring Field(const wchar_t *section, int index, int field)
    {
        // index counts entries from 1, field counts from 0. A failed read records a failure and
        // returns empty text.
        ZEDIR_HISTORY_ENTRY e = {};
        int n = 0;
        EXPECT_TRUE(KMGetKojiInfo(section, index, &e, &n));
        return e.szField[field];
    }
};

TEST_F(History, EmptyAfterInit)
{
    int n = -1;
    for (const wchar_t *s : {L"JYUSHO_SEC", L"KOUSHU_SEC", L"YOBI"}) {
        EXPECT_TRUE(KMGetKojiInfo(s, 0, nullptr, &n));
        EXPECT_EQ(n, 0);
        ZEDIR_HISTORY_ENTRY e = {};
        EXPECT_FALSE(KMGetKojiInfo(s, 1, &e, &n));
        // The count is delivered even though the entry asked for does not exist.
        EXPECT_EQ(n, 0);
    }
}

TEST_F(History, MissingFileFailsWithoutBeingCreated)
{
    DeleteFileW(HistoryFilePath().c_str());
    int n = 0;
    ZEDIR_HISTORY_ENTRY e = Entry({L"x"});
    EXPECT_FALSE(KMGetKojiInfo(L"YOBI", 0, nullptr, &n));
    EXPECT_FALSE(KMSetKojiInfo(L"YOBI", 1, &e, &n));
    // A plain profile write would create the file; here neither the read nor the write may do so.
    EXPECT_EQ(GetFileAttributesW(HistoryFilePath().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(KMGetKojiInfo(nullptr, 0, nullptr, &n));
    EXPECT_FALSE(KMGetKojiInfo(L"YOBI", 0, nullptr, nullptr));
}

TEST_F(History, InitReportsAFailedCreate)
{
    // Another program holds the file without sharing: it cannot be replaced.
    HANDLE h = CreateFileW(HistoryFilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(KMInitKojiInfo());
    CloseHandle(h);
    EXPECT_TRUE(KMInitKojiInfo());
}

TEST_F(History, AppendWritesCountAndKeyAndStaysUtf16)
{
    int n = 0;
    ZEDIR_HISTORY_ENTRY e = Entry({L"13101", L"東京都千代田区"});
    // Index 2 in an empty section would leave a gap, so it is refused. With a null entry at index
    // 1 there is nothing to delete.
    EXPECT_FALSE(KMSetKojiInfo(L"JYUSHO_SEC", 2, &e, &n));
    EXPECT_FALSE(KMSetKojiInfo(L"JYUSHO_SEC", 1, nullptr, &n));
    ASSERT_TRUE(KMSetKojiInfo(L"JYUSHO_SEC", 1, &e, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(RawValue(L"JYUSHO_SEC", L"DATACNT"), L"1");
    // All six fields are written, joined by five commas, so two filled fields are followed by four
    // commas.
    EXPECT_EQ(RawValue(L"JYUSHO_SEC", L"DATA1"), L"13101,東京都千代田区,,,,");
    EXPECT_FALSE(KMSetKojiInfo(L"JYUSHO_SEC", 3, &e, &n));
    std::string bytes = ReadBytes(HistoryFilePath());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    EXPECT_EQ(Field(L"JYUSHO_SEC", 1, 1), L"東京都千代田区");
}

TEST_F(History, EscapingRoundTrips)
{
    // A comma is stored as ', an apostrophe as '' and a line break as 'n, which keeps the value on
    // one line. A lone LF comes back as CR LF and a lone CR is dropped, so those two texts do not
    // return unchanged.
    struct Case { const wchar_t *field; const wchar_t *stored; const wchar_t *readBack; } cases[] = {
        {L"a,b'c\r\nd", L"a',b''c'nd,,,,,", L"a,b'c\r\nd"},
        {L"一\n二", L"一'n二,,,,,", L"一\r\n二"},
        {L"一\r二", L"一二,,,,,", L"一二"},
        {L"", L",,,,,", L""},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(KMInitKojiInfo());
        Append(L"YOBI", Entry({c.field}));
        EXPECT_EQ(RawValue(L"YOBI", L"DATA1"), c.stored) << c.stored;
        ZEDIR_HISTORY_ENTRY e;
        // Filled with a pattern so that a field the read fails to set shows up as wrong text
        // instead of passing as empty.
        memset(&e, 0x55, sizeof e);
        int n = 0;
        ASSERT_TRUE(KMGetKojiInfo(L"YOBI", 1, &e, &n));
        EXPECT_STREQ(e.szField[0], c.readBack);
        for (int f = 1; f < 6; ++f) EXPECT_STREQ(e.szField[f], L"");
    }
}

TEST_F(History, DamagedAndLongValues)
{
    const std::wstring file = HistoryFilePath();
    WriteUnicodeProfileString(L"YOBI", L"DATACNT", L"3", file.c_str());
    WriteUnicodeProfileString(L"YOBI", L"DATA1", L"abc'", file.c_str());
    std::wstring longValue(2000, L'字');
    WriteUnicodeProfileString(L"YOBI", L"DATA2", (L"x," + longValue).c_str(), file.c_str());
    WriteUnicodeProfileString(L"YOBI", L"DATA3", L"1,2,3,4,5,6,7,8", file.c_str());
    // The stored text ends in an escape mark with nothing after it, and the mark is dropped.
    EXPECT_EQ(Field(L"YOBI", 1, 0), L"abc");
    // 1,663 characters are seen: "x," and 1,661 of the rest, of which a field keeps 255.
    EXPECT_EQ(Field(L"YOBI", 2, 1), std::wstring(255, L'字'));
    // Eight values are stored; the seventh and eighth are ignored and do not run into the last
    // field.
    EXPECT_EQ(Field(L"YOBI", 3, 5), L"6");
    ZEDIR_HISTORY_ENTRY e = Entry({L"keep"});
    int n = 0;
    WriteUnicodeProfileString(L"YOBI", L"DATA2", L"", file.c_str());
    // An entry stored as an empty value is a failed read and leaves the caller's entry alone. Six
    // empty fields are something else: they are stored as five commas and read back normally.
    EXPECT_FALSE(KMGetKojiInfo(L"YOBI", 2, &e, &n));
    EXPECT_STREQ(e.szField[0], L"keep");
}

TEST_F(History, ReplaceAndDeleteKeepNumberingWithoutGaps)
{
    for (const wchar_t *v : {L"一", L"二", L"三", L"四"}) Append(L"SISETU_SEC", Entry({v}));
    int n = 0;
    ZEDIR_HISTORY_ENTRY e = Entry({L"弐"});
    ASSERT_TRUE(KMSetKojiInfo(L"SISETU_SEC", 2, &e, &n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Field(L"SISETU_SEC", 2, 0), L"弐");
    // Deleting entry 2 moves the third and fourth down by one and removes the key DATA4, so the
    // numbers stay 1 to 3.
    ASSERT_TRUE(KMSetKojiInfo(L"SISETU_SEC", 2, nullptr, &n));
    EXPECT_EQ(n, 4);  // the count before the call
    EXPECT_EQ(Count(L"SISETU_SEC"), 3);
    EXPECT_EQ(Field(L"SISETU_SEC", 2, 0), L"三");
    EXPECT_EQ(Field(L"SISETU_SEC", 3, 0), L"四");
    EXPECT_EQ(RawValue(L"SISETU_SEC", L"DATA4"), L"<none>");
    ASSERT_TRUE(KMSetKojiInfo(L"SISETU_SEC", 0, nullptr, &n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(RawValue(L"SISETU_SEC", L"DATACNT"), L"0");
    for (const wchar_t *k : {L"DATA1", L"DATA2", L"DATA3"}) EXPECT_EQ(RawValue(L"SISETU_SEC", k), L"<none>");
}

TEST_F(History, DeleteInDamagedFileInventsNoText)
{
    const std::wstring file = HistoryFilePath();
    WriteUnicodeProfileString(L"YOBI", L"DATACNT", L"3", file.c_str());
    WriteUnicodeProfileString(L"YOBI", L"DATA1", L"a", file.c_str());
    WriteUnicodeProfileString(L"YOBI", L"DATA3", L"c", file.c_str());
    int n = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"YOBI", 1, nullptr, &n));
    // DATA2 was missing, so after the shift DATA1 has to be missing as well, not present with some
    // filler text.
    EXPECT_EQ(RawValue(L"YOBI", L"DATA1"), L"<none>");
    EXPECT_EQ(RawValue(L"YOBI", L"DATA2"), L"c");
}

// A count larger than the entries the file holds: clearing deleted one entry per profile
// write up to the count (minutes for 100,000), and the largest count overflowed the
// appending test so that the section was skipped.
TEST_F(History, CountsBeyondTheEntriesHeldAreBounded)
{
    const std::wstring file = HistoryFilePath();
    // Two counts far beyond the single entry held, one negative and one that is no number.
    for (const wchar_t *stated : {L"100000", L"2147483647", L"-3", L"abc"}) {
        SCOPED_TRACE(stated);
        ASSERT_TRUE(KMInitKojiInfo());
        WriteUnicodeProfileString(L"KOUSHU_SEC", L"DATACNT", stated, file.c_str());
        WriteUnicodeProfileString(L"KOUSHU_SEC", L"DATA1", L"土工", file.c_str());
        // Index 0 and an index too large for an int look like entries but must not raise the
        // count.
        WriteUnicodeProfileString(L"KOUSHU_SEC", L"DATA0", L"x", file.c_str());
        WriteUnicodeProfileString(L"KOUSHU_SEC", L"DATA99999999999", L"x", file.c_str());
        const bool numeric = stated[0] != L'-' && stated[0] != L'a';
        // A count that is too large is cut down to the one entry held; a negative or unreadable
        // one counts as none.
        ASSERT_EQ(Count(L"KOUSHU_SEC"), numeric ? 1 : 0);
        const DWORD start = GetTickCount();
        int n = -1;
        ASSERT_TRUE(KMSetKojiInfo(L"KOUSHU_SEC", 0, nullptr, &n));
        // The unsigned difference stays right even if the tick counter wraps in between.
        EXPECT_LT(GetTickCount() - start, 2000u);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(RawValue(L"KOUSHU_SEC", L"DATACNT"), L"0");
        EXPECT_EQ(RawValue(L"KOUSHU_SEC", L"DATA1"), L"<none>");
        Append(L"KOUSHU_SEC", Entry({L"舗装工"}));
        EXPECT_EQ(Count(L"KOUSHU_SEC"), 1);
        EXPECT_EQ(Field(L"KOUSHU_SEC", 1, 0), L"舗装工");
    }
    // Clearing the water systems removes the sections their entries name, in one go.
    ASSERT_TRUE(KMInitKojiInfo());
    Append(L"WATERINFOM_SEC", Entry({L"86001", L"利根川"}));
    // The append itself filled this field with the name of the linked section.
    const std::wstring t1 = Field(L"WATERINFOM_SEC", 1, 3);
    Append(t1.c_str(), Entry({L"利根川"}));
    WriteUnicodeProfileString(L"WATERINFOM_SEC", L"DATACNT", L"100000", file.c_str());
    int n = -1;
    ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &n));
    // The linked section has to go too, although the stated count of 100,000 does not match the
    // one entry held.
    EXPECT_EQ(RawValue(t1.c_str(), L"DATA1"), L"<none>");
    EXPECT_EQ(Count(L"WATERINFOM_SEC"), 0);
}

TEST_F(History, WaterSystemEntriesCarryTheirLinkedSections)
{
    Append(L"WATERINFOM_SEC", Entry({L"86001", L"利根川"}));
    Append(L"WATERINFOM_SEC", Entry({L"86002", L"荒川"}));
    std::wstring t1 = Field(L"WATERINFOM_SEC", 1, 3), t2 = Field(L"WATERINFOM_SEC", 2, 3);
    EXPECT_EQ(t1.substr(0, 2), L"T_");
    EXPECT_NE(t1, t2);
    EXPECT_EQ(Field(L"WATERINFOM_SEC", 1, 4), L"J_" + t1.substr(2));
    EXPECT_EQ(Field(L"WATERINFOM_SEC", 1, 5), L"P_" + t1.substr(2));

    int n = 0;
    ZEDIR_HISTORY_ENTRY e = Entry({L"86001", L"利根川水系", L"", L"X", L"Y", L"Z"});
    ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n));
    // The links X, Y and Z offered by the caller are replaced by those already stored, in the
    // caller's entry as well. Otherwise the linked sections would no longer be reachable from
    // their entry.
    EXPECT_EQ(std::wstring(e.szField[3]), t1);
    EXPECT_EQ(Field(L"WATERINFOM_SEC", 1, 3), t1);
    EXPECT_EQ(Field(L"WATERINFOM_SEC", 1, 1), L"利根川水系");

    Append(t1.c_str(), Entry({L"利根川"}));
    std::wstring j1 = L"J_" + t1.substr(2);
    Append(j1.c_str(), Entry({L"左岸"}));
    ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 1, nullptr, &n));
    // Deleting the water system removes its linked sections. The second system then moves to index
    // 1 and keeps its own links.
    EXPECT_EQ(RawValue(t1.c_str(), L"DATACNT"), L"<none>");
    EXPECT_EQ(RawValue(j1.c_str(), L"DATA1"), L"<none>");
    EXPECT_EQ(Field(L"WATERINFOM_SEC", 1, 3), t2);
}

TEST(UnicodeProfile, ConvertsAnAnsiFileBeforeWriting)
{
    ScratchDir dir(L"profile");
    std::wstring file = dir / L"ansi.ini";
    WriteBytes(file, "[a]\r\nk=\x93\xfa\x96\x7b\r\n");   // 日本 in code page 932
    ASSERT_TRUE(WriteUnicodeProfileString(L"a", L"k2", L"語", file.c_str()));
    std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    wchar_t buf[32];
    // The old value must survive the change of encoding; a byte order mark merely put in front of
    // the old bytes would have garbled it.
    GetPrivateProfileStringW(L"a", L"k", L"", buf, 32, file.c_str());
    EXPECT_STREQ(buf, L"日本");
    GetPrivateProfileStringW(L"a", L"k2", L"", buf, 32, file.c_str());
    EXPECT_STREQ(buf, L"語");
    std::wstring fresh = dir / L"new.ini";
    // A file that does not exist yet is created as UTF-16 from the start.
    ASSERT_TRUE(WriteUnicodeProfileString(L"s", L"k", L"値", fresh.c_str()));
    EXPECT_EQ(ReadBytes(fresh).substr(0, 2), std::string("\xFF\xFE", 2));
}

} // namespace

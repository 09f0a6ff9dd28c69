/*
 * Tests a debug trace whose file is named in the registry and the application log LOG\TOLVAR.log
 * under the install folder. The formatting tests pass a fixed SYSTEMTIME, so that whole lines can
 * be compared; the tests that write files cannot know the time and skip or search past it.
 * AppLogTest points g at a test folder and puts all of g back afterwards, because the log takes
 * its folder and limits from there. The trace tests change HKEY_LOCAL_MACHINE and need the rights
 * for that.
 */
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>

namespace {

const wchar_t kTraceKey[] = L"SOFTWARE\\Istrelco\\SELDARIN";

// Null deletes the DEBUG value, a string stores it. A failed ASSERT_EQ leaves only this helper, so
// the calling test goes on.
void SetTraceValue(const std::wstring *file)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kTraceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // REG_SZ data is counted in bytes with its terminator: a path of 10 characters is stored as
    // (10 + 1) * 2 = 22 bytes.
    if (file)
        RegSetValueExW(key, L"DEBUG", 0, REG_SZ, reinterpret_cast<const BYTE *>(file->c_str()),
                       DWORD((file->size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, L"DEBUG");
    RegCloseKey(key);
}

// Lines of a UTF-16 log, each with its line feed.
std::vector<std::wstring> LogLines(const std::wstring &path)
{
    std::wstring all = ReadUtf16(path);
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Text after the last line feed is dropped: "a\nb" gives just "a\n", so an unfinished line is
    // not counted.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == L'\n') {
            lines.push_back(all.substr(start, i + 1 - start));
            start = i + 1;
        }
    return lines;
}

struct AppLogTest : ::testing::Test {
    // Copied while the fixture is constructed, before SetUp changes g. The paths below are built
    // from one another and must stay in this order.
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"applog");
    std::wstring logDir = dir + L"\\LOG";
    std::wstring log = logDir + L"\\TOLVAR.log";
    void SetUp() override
    {
        CreateDirectoryW(logDir.c_str(), nullptr);
        wcscpy(g.szInstallDir, dir.c_str());
        // The same values LoadAppLogSettings falls back to without an ini file.
        g.log = {0, 10240};
    }
    void TearDown() override { g = saved; }
    int RotatedCount()
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((logDir + L"\\TOLVAR.log_*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return 0;
        int n = 0;
        // FindFirstFileW has already delivered the first match, so it is counted before the next
        // is asked for.
        do ++n;
        while (FindNextFileW(h, &fd));
        FindClose(h);
        return n;
    }
};

} // namespace

TEST(DebugTrace, LineHasBlankPaddedTimeLabelTabTextInCodePage932)
{
    SYSTEMTIME t = {};
    t.wHour = 9, t.wMinute = 5, t.wSecond = 3, t.wMilliseconds = 7;
    EXPECT_EQ(FormatTraceLine(t, L"InitApplication", L"in. "), " 9: 5: 3.  7 InitApplication\tin. \n");
    t.wHour = 23, t.wMinute = 59, t.wSecond = 58, t.wMilliseconds = 999;
    // "本棚" in code page 932.
    EXPECT_EQ(FormatTraceLine(t, L"L", L"本棚"), "23:59:58.999 L\t\x96\x7b\x92\x49\n");
}

TEST(DebugTrace, WritesOnlyWhenTheRegistryNamesAFileAndLooksOnce)
{
    std::wstring dir = MakeTestDir(L"trace");
    std::wstring file = dir + L"\\trace.txt";

    SetTraceValue(nullptr);
    ResetDebugTrace();
    WriteDebugTrace(L"Label", L"none");
    // The file is named now, but the write above has already looked and found nothing; that answer
    // holds until ResetDebugTrace.
    SetTraceValue(&file);
    WriteDebugTrace(L"Label", L"still none: looked up once");
    EXPECT_FALSE(FileExists(file));

    ResetDebugTrace();
    WriteDebugTrace(L"InitApplication", L"本棚 one");
    WriteDebugTrace(L"InitApplication", L"two");
    std::vector<unsigned char> b = ReadBytes(file);
    std::string text(b.begin(), b.end());
    // FormatTraceLine ends its line with \n alone, while the file holds \r\n.
    EXPECT_NE(text.find(" InitApplication\t\x96\x7b\x92\x49 one\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" InitApplication\ttwo\r\n"), std::string::npos);
    // The time is always 12 characters wide, as in " 9: 5: 3.  7", which puts the first colon at
    // index 2 and the point at index 8.
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[8], '.');

    // Without the value and with the lookup forgotten, later tests in this process do not go on
    // writing to this file.
    SetTraceValue(nullptr);
    ResetDebugTrace();
}

TEST(AppLogFormat, FieldsMarksSourceNameAndCuts)
{
    SYSTEMTIME t = {};
    t.wYear = 2026, t.wMonth = 3, t.wDay = 4, t.wHour = 5, t.wMinute = 6, t.wSecond = 7;
    EXPECT_EQ(FormatAppLogLine(t, 2, L"C:\\src\\main\\WINMAIN.C", 302, L"起動"),
              L"2026/03/04 05:06:07,○,WINMAIN.C, 302,起動\n");
    struct {
        int level;
        const wchar_t *mark;
    } marks[] = {{0, L"△"}, {1, L"●"}, {2, L"○"}, {3, L"★"}, {-1, L"★"}};
    // The time takes indexes 0 to 18 and a comma 19, so the mark is at 20. Levels outside 0 to 2,
    // negative ones too, get the star.
    for (auto &m : marks) EXPECT_EQ(FormatAppLogLine(t, m.level, L"a.c", 1, L"x").substr(20, 1), m.mark);
    // The source name is cut from 80 characters to 63. The line number is padded to four places
    // but never cut, so 12345 takes five.
    EXPECT_EQ(FormatAppLogLine(t, 1, std::wstring(80, L's').c_str(), 12345, L"x"),
              L"2026/03/04 05:06:07,●," + std::wstring(63, L's') + L",12345,x\n");
}

TEST_F(AppLogTest, LegendSkipsTheDebugLineUnlessSwitchedOn)
{
    WriteAppLogLegend();
    std::vector<std::wstring> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(19), L",○,WINMAIN.C, 302,プログラムが起動されました\n");
    EXPECT_EQ(lines[1].substr(19), L",○,WINMAIN.C, 304,ユーザ操作ログラベル\n");
    EXPECT_EQ(lines[2].substr(19), L",●,WINMAIN.C, 308,エラーメッセージログラベル\n");
    std::vector<unsigned char> b = ReadBytes(log);
    ASSERT_GE(b.size(), 2u);
    EXPECT_FALSE(b[0] == 0xFF && b[1] == 0xFE);  // no byte-order mark
    EXPECT_EQ(b[8], '/');  // "2026/" in UTF-16 little-endian
    EXPECT_EQ(b[9], 0);

    // The log is appended to, so the old one has to go before the lines are counted again.
    DeleteFileW(log.c_str());
    g.log.nDebugFlg = 2;
    WriteAppLogLegend();
    lines = LogLines(log);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].substr(19, 18), L",△,WINMAIN.C, 306,");
}

TEST_F(AppLogTest, SettingsComeFromKjlogIniWithDefaults)
{
    // Neither value is a default, so the checks below fail if loading leaves a missing setting
    // untouched.
    g.log = {5, 5};
    LoadAppLogSettings();
    EXPECT_EQ(g.log.nDebugFlg, 0);
    EXPECT_EQ(g.log.dwLogSize, 10240u);
    WritePrivateProfileStringW(L"LOG_SEC", L"DEBUG_FLG", L"1", (dir + L"\\KJLOG.ini").c_str());
    WritePrivateProfileStringW(L"LOG_SEC", L"LOG_SIZE", L"300", (dir + L"\\KJLOG.ini").c_str());
    LoadAppLogSettings();
    EXPECT_EQ(g.log.nDebugFlg, 1);
    EXPECT_EQ(g.log.dwLogSize, 300u);
}

TEST_F(AppLogTest, RotatesOnlyAboveTheConfiguredSize)
{
    // A file of exactly 10240 bytes is at the limit, not above it, and must not be rotated.
    std::vector<unsigned char> exact(10240, 'a');
    ASSERT_TRUE(WriteBytes(log, exact.data(), exact.size()));
    WriteAppLog(1, L"x.c", 1, L"%s %d", L"引数", 5);
    EXPECT_EQ(RotatedCount(), 0);
    std::wstring all = ReadUtf16(log);
    EXPECT_EQ(all.substr(all.size() - 11), L",   1,引数 5\n");

    g.log.dwLogSize = 100;  // the file now holds more than 100 bytes
    WriteAppLog(1, L"x.c", 2, L"after");
    EXPECT_EQ(RotatedCount(), 1);
    std::vector<std::wstring> lines = LogLines(log);
    // The size is checked before the write: the line that finds the log too large starts the new
    // file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(19), L",●,x.c,   2,after\n");

    SYSTEMTIME t;
    GetLocalTime(&t);
    std::wstring rotated = AppLogRotatedPath(t);
    // The name is "TOLVAR.log" (10 characters) plus a suffix of 13, an underscore and 12 more,
    // hence the 23 counted from the end.
    EXPECT_EQ(rotated.substr(rotated.size() - 23, 11), L"TOLVAR.log_");
    EXPECT_EQ(rotated.size(), log.size() + 13);
}

TEST_F(AppLogTest, LongTextIsCutAndAMissingFolderWritesNothing)
{
    WriteAppLog(2, L"a.c", 1, std::wstring(600, L'z').c_str());
    std::vector<std::wstring> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 1u);
    // Time, comma, mark, comma, "a.c", comma, padded line number, comma, text and line feed: 479
    // in all. The 600 characters of text are cut to 447, and the line feed is still written.
    EXPECT_EQ(lines[0].size(), 19u + 1 + 1 + 1 + 3 + 1 + 4 + 1 + 447 + 1);

    RemoveDirectoryW(logDir.c_str());  // fails while the log is there
    DeleteFileW(log.c_str());
    ASSERT_TRUE(RemoveDirectoryW(logDir.c_str()));
    WriteAppLog(1, L"a.c", 1, L"lost");
    // Writing does not create the LOG folder again; the line is lost without an error.
    EXPECT_FALSE(FileExists(logDir));
}

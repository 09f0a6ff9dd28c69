/*
 * Lays out rich text into a shared run table and checks the runs, then saves and loads memos
 * through a rich edit control and checks the files on disk. The RtfTest cases pass RTF strings to
 * Lay, which fills the table behind GetRTFRuns and the fixture's count; the cases then read the
 * runs by index. The MemoFiles cases work in a folder of their own, where a plain-text and a
 * rich-text memo share one base name. There the control's modify flag tells whether a change still
 * awaits saving.
 */
#include "main/startup/memo_files.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <richedit.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Owns a memory device context for the layout and reads the runs back from a table that outlives
// each test. The runs' texts are allocated, so both Lay and TearDown release them.
struct RtfTest : ::testing::Test {
    HDC dc = CreateCompatibleDC(nullptr);
    // Starts at -1 so that a first layout that never wrote it cannot pass for one with zero runs.
    int count = -1;
    void TearDown() override
    {
        Free();
        DeleteDC(dc);
    }
    void Free()
    {
        // Walks the whole table instead of stopping at count, so the texts are released whatever
        // the last count was, the initial -1 included.
        for (int i = 0; i < RTF_RUN_MAX; i++)
            if (GetRTFRuns()[i].lpszText) FreePtr(&GetRTFRuns()[i].lpszText);
    }
    // Releases the previous runs first, so one test can lay out several strings in turn without
    // losing the earlier texts.
    void Lay(const std::string &rtf, int width = 1000, int height = 1000)
    {
        Free();
        GetRTFArray(dc, width, height, rtf.c_str(), nullptr, &count, FALSE, 100, 96, FALSE);
    }
    const RTF_RUN &Run(int i) { return GetRTFRuns()[i]; }
    std::wstring Text(int i) { return Run(i).lpszText ? Run(i).lpszText : L"<none>"; }
};

// The outer group is left open: a test appends its body and, for a well-formed document, the
// closing brace. Colour 0 is the empty entry before the first semicolon, which makes \cf1 the red
// one.
const char kHead[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Gothic;}{\\f1 Arial;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;}";

} // namespace

TEST_F(RtfTest, NothingIsDrawnBeforePard)
{
    Lay(std::string(kHead) + "\\b text before}");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Run(0).lpszText, nullptr);
    Lay("");
    EXPECT_EQ(count, 0);
}

TEST_F(RtfTest, StylesFontsColoursAndSizes)
{
    Lay(std::string(kHead) + "\\pard\\f1\\cf1\\fs24\\b bold\\b0 plain\\bullet x\\i it\\plain end\\par}");
    // The runs are bold, plain, x, it and end. The fixed indexes below hold only for exactly five,
    // so a wrong count ends the test here.
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Text(0), L"bold");
    EXPECT_EQ(Run(0).lf.lfWeight, FW_BOLD);
    // The size is in half points: 24 is 12 points, and 12 * 96 / 72 = 16 pixels. It is negative
    // because lfHeight then means the character height, not the cell height.
    EXPECT_EQ(Run(0).lf.lfHeight, -16);  // fs24 at 96 pixels per inch
    EXPECT_STREQ(Run(0).lf.lfFaceName, L"Arial");
    EXPECT_EQ(Run(0).crText, RGB(255, 0, 0));
    EXPECT_EQ(Text(1), L"plain");
    EXPECT_EQ(Run(1).lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(Text(2), L"x");  // "bullet" begins with b: bold off
    EXPECT_EQ(Run(2).lf.lfWeight, FW_NORMAL);
    EXPECT_TRUE(Run(3).lf.lfItalic);
    EXPECT_FALSE(Run(4).lf.lfItalic);
    for (int i = 1; i < 5; i++) {
        EXPECT_EQ(Run(i).nLine, 0);
        // Runs on one line abut: each starts where the one before it ends.
        EXPECT_EQ(Run(i).nLeft, Run(i - 1).nLeft + Run(i - 1).nWidth);
    }
}

TEST_F(RtfTest, UnicodeAndHexEscapes)
{
    // Code units above 32767 are written negative: -28602 + 65536 is 0x9046, and -10174 and -8265
    // give the surrogates 0xD842 and 0xDFB7. No fallback stands between those two, and they must
    // come out side by side with x right behind them.
    Lay(std::string(kHead) + "\\pard \\u24037?\\u-28602?\\'82\\'a0 a\\u-10174\\u-8265?x\\par}");
    ASSERT_GE(count, 1);
    // 工, then U+9046 written negative, the fallback dropped; the 8-bit text and a surrogate pair.
    std::wstring t = Text(0);
    EXPECT_EQ(t.substr(0, 2), L"\x5DE5\x9046");
    EXPECT_NE(t.find(L"\xD842\xDFB7x"), std::wstring::npos);
}

TEST_F(RtfTest, LongTextBreaksAndEmptyParagraphsKeepTheirHeight)
{
    // The 200 letters hold no space and are far wider than 300 pixels, so the layout has to split
    // inside a word.
    Lay(std::string(kHead) + "\\pard\\fs24 " + std::string(200, 'W') + "\\par\\par next\\par}", 300, 1000);
    ASSERT_GT(count, 3);
    EXPECT_EQ(Run(0).nLeft, 0);
    EXPECT_LE(Run(0).nWidth, 300);
    EXPECT_EQ(Run(1).nLine, 1);
    EXPECT_EQ(Run(1).nLeft, 0);  // the character that did not fit starts the next line
    int last = count - 1;
    EXPECT_EQ(Text(last), L"next");
    EXPECT_EQ(Text(last - 1), L" ");  // the empty paragraph
    EXPECT_GT(Run(last - 1).nHeight, 0);
    EXPECT_EQ(Run(last).nTop, Run(last - 1).nTop + Run(last - 1).nHeight);
}

TEST_F(RtfTest, HeightLimitsTheCount)
{
    Lay(std::string(kHead) + "\\pard\\fs24 one\\par two\\par three\\par}");
    ASSERT_EQ(count, 3);
    // The bottom edge of the second line, taken from a first layout so that the test does not
    // depend on the font's metrics. A height limit equal to it still admits that line and refuses
    // the third.
    int twoLines = Run(1).nTop + Run(1).nHeight;
    Lay(std::string(kHead) + "\\pard\\fs24 one\\par two\\par three\\par}", 1000, twoLines);
    EXPECT_EQ(count, 2);
}

TEST_F(RtfTest, HostileInputStaysWithinTheTables)
{
    std::string many = std::string(kHead) + "\\pard";
    // Each repeat asks for two runs, 10000 in all. A text in the last slot then shows that the
    // table was filled to its end.
    for (int i = 0; i < 5000; i++) many += "\\b a\\b0 b";
    Lay(many);
    EXPECT_LE(count, RTF_RUN_MAX);
    EXPECT_NE(Run(RTF_RUN_MAX - 1).lpszText, nullptr);
    std::string lines = std::string(kHead) + "\\pard";
    for (int i = 0; i < 5000; i++) lines += " x\\par";
    Lay(lines, 1000, 100000);
    int maxLine = 0;
    for (int i = 0; i < count; i++) maxLine = std::max(maxLine, Run(i).nLine);
    // nLine is an index and must stay strictly below its limit, while a count may equal
    // RTF_RUN_MAX.
    EXPECT_LT(maxLine, RTF_LINE_MAX);
    // Unclosed groups, a lone backslash and a cut escape.
    for (const char *bad : {"{\\rtf1{\\fonttbl{\\f0 A", "{\\colortbl\\red", "\\pard x\\", "\\pard x\\'4", "\\pard \\u"}) {
        Lay(bad);
        EXPECT_LE(count, RTF_RUN_MAX) << bad;
    }
}

TEST(MemoFiles, TextAndRichTextMemosRoundTrip)
{
    // The rich edit class is registered by loading this library; without it the window could not
    // be created.
    LoadLibraryW(L"riched20.dll");
    HWND edit = CreateWindowExW(0, RICHEDIT_CLASSW, L"", ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    std::wstring dir = MakeTestDir(L"memo");
    std::wstring txt = dir + L"\\P0001.txt";
    SetWindowTextW(edit, L"工事\r\nメモ");
    SaveMemoFile(edit, MEMO_PLAIN_TEXT, txt.c_str());
    std::vector<unsigned char> b = ReadBytes(txt);
    ASSERT_GE(b.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFE);
    SetWindowTextW(edit, L"");
    // The name passed is that of a picture which does not exist here; the load goes by the base
    // name and finds P0001.txt.
    LoadMemoFile(edit, (dir + L"\\P0001.jpg").c_str());
    wchar_t back[64];
    GetWindowTextW(edit, back, 64);
    EXPECT_NE(std::wstring(back).find(L"メモ"), std::wstring::npos);
    EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);

    SetWindowTextW(edit, L"リッチ");
    SaveMemoFile(edit, MEMO_RICH_TEXT, txt.c_str());  // goes to P0001.rtf
    EXPECT_TRUE(FileExists(dir + L"\\P0001.rtf"));
    SetWindowTextW(edit, L"");
    LoadMemoFile(edit, txt.c_str());  // the rich text wins
    GetWindowTextW(edit, back, 64);
    EXPECT_EQ(std::wstring(back).substr(0, 3), L"リッチ");
    DestroyWindow(edit);
}

// A memo write that stops part-way (a full disk) leaves the memo file there byte for byte and
// nothing beside it, for either kind, and the control still counts as changed; with room the
// same write goes through.
TEST(MemoFiles, AWriteStoppedPartWayLeavesTheMemoThere)
{
    LoadLibraryW(L"riched20.dll");
    HWND edit = CreateWindowExW(0, RICHEDIT_CLASSW, L"", ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const std::wstring dir = MakeTestDir(L"memo_full");
    const std::wstring txt = dir + L"\\P0001.txt", rtf = dir + L"\\P0001.rtf";
    const std::vector<unsigned char> oldText = {0xFF, 0xFE, 'a', 0, 'b', 0}, oldRich = {'{', '\\', 'r', 't', 'f', '1', '}'};
    // Sorted, since the order FindFirstFileW gives depends on the file system. A leftover
    // temporary file would show as a third name.
    auto filesIn = [&] {
        std::vector<std::wstring> out;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return out;
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int kind : {MEMO_PLAIN_TEXT, MEMO_RICH_TEXT}) {
        // The different limits stop the write at its very start and at later points.
        for (long long room : {0LL, 1LL, 2LL, 7LL}) {
            SCOPED_TRACE(std::to_string(kind) + " with room for " + std::to_string(room));
            WriteBytes(txt, oldText);
            WriteBytes(rtf, oldRich);
            SetWindowTextW(edit, L"新しい工事のメモ");
            // Set by hand, so the check after the failed save does not depend on what
            // SetWindowTextW does to the flag.
            SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
            LimitMemoWritesForTests(room);
            const bool saved = SaveMemoFile(edit, kind, txt.c_str());
            // Lifted before the checks, so that the save after this loop runs without a limit.
            LimitMemoWritesForTests(-1);
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(txt), oldText);
            EXPECT_EQ(ReadBytes(rtf), oldRich);
            EXPECT_EQ(filesIn(), (std::vector<std::wstring>{L"P0001.rtf", L"P0001.txt"})) << "nothing left beside";
            EXPECT_NE(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0) << "the change is not taken for saved";
        }
        // The same save succeeds without the limit, so the failures above came from the limit
        // alone.
        EXPECT_TRUE(SaveMemoFile(edit, kind, txt.c_str()));
        EXPECT_NE(ReadBytes(kind == MEMO_PLAIN_TEXT ? txt : rtf), kind == MEMO_PLAIN_TEXT ? oldText : oldRich);
        EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
        EXPECT_EQ(filesIn(), (std::vector<std::wstring>{L"P0001.rtf", L"P0001.txt"}));
    }
    DestroyWindow(edit);
}

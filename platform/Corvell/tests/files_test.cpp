#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string>

TEST(Files, LoadAndSaveWithTheTwoTimesInOrder)
{
    TestFolder dir;
    std::wstring f = dir / L"unit.bin";
    const char data[] = "\x01\x02\x00\x03 payload";
    FILETIME t1 = {0x11111111, 0x01C00000}, t2 = {0x22222222, 0x01D00000};
    ASSERT_TRUE(SaveFile(f.c_str(), data, sizeof data, &t1, &t2));

    // Times first: reading the file may move its access time.
    FILETIME r1, r2;
    ASSERT_TRUE(GetFileFileTime(f.c_str(), &r1, &r2));
    EXPECT_EQ(CompareFileTime(&r1, &t1), 0);
    EXPECT_EQ(CompareFileTime(&r2, &t2), 0);
    DWORD len = 0;
    void *p = LoadFile(f.c_str(), &len);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(len, sizeof data);
    EXPECT_EQ(GetPtrLen(p), sizeof data);
    EXPECT_EQ(memcmp(p, data, sizeof data), 0);
    FreePtr(&p);
    EXPECT_EQ(GetFileLen(f.c_str()), sizeof data);

    // What GetFileFileTime gives, SaveFile takes back in the same order.
    std::wstring g = dir / L"copy.bin";
    ASSERT_TRUE(SaveFile(g.c_str(), "", 0, &r1, &r2));
    FILETIME s1, s2;
    ASSERT_TRUE(GetFileFileTime(g.c_str(), &s1, &s2));
    EXPECT_EQ(CompareFileTime(&s1, &t1), 0);
    EXPECT_EQ(CompareFileTime(&s2, &t2), 0);
    p = LoadFile(g.c_str(), nullptr);  // an empty file is an empty block, not a failure
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrLen(p), 0u);
    FreePtr(&p);

    FILETIME later = {0x33333333, 0x01D10000};
    ASSERT_TRUE(SetFileFileTime(g.c_str(), &later, &later));
    ASSERT_TRUE(GetFileFileTime(g.c_str(), &s1, &s2));
    EXPECT_EQ(CompareFileTime(&s1, &later), 0);

    EXPECT_EQ(LoadFile((dir / L"missing").c_str(), &len), nullptr);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(GetFileLen((dir / L"missing").c_str()), 0u);
}

TEST(Files, FailedSaveKeepsTheOldFile)
{
    TestFolder dir;
    std::wstring f = dir / L"keep.txt";
    ASSERT_TRUE(WriteBytes(f, "old content"));
    // A folder in the way of the target: the save fails, leaves nothing behind.
    std::wstring blocked = dir / L"blocked";
    CreateDirectoryW(blocked.c_str(), nullptr);
    EXPECT_FALSE(SaveFile(blocked.c_str(), "x", 1, nullptr, nullptr));
    EXPECT_EQ(CheckFileExistence(blocked.c_str()), 2);
    // Into a folder that does not exist: fails, the old file elsewhere is untouched.
    EXPECT_FALSE(SaveFile((dir / L"nope\\keep.txt").c_str(), "x", 1, nullptr, nullptr));
    ASSERT_TRUE(WriteBytes(f, "new"));
    DWORD len = 0;
    void *p = LoadFile(f.c_str(), &len);
    ASSERT_EQ(len, 3u);
    EXPECT_EQ(memcmp(p, "new", 3), 0);
    FreePtr(&p);
    double mb = -1;
    int count = -1;
    ASSERT_TRUE(GetFileSizeUnderDir(dir.path.c_str(), &mb, &count));
    EXPECT_EQ(count, 1);  // no leftover ".new" files
}

TEST(Files, FolderTreesCopySizeCompareAndDelete)
{
    TestFolder dir;
    std::wstring src = dir / L"src", dst = dir / L"dst";
    CreateDirectoryW(src.c_str(), nullptr);
    CreateDirectoryW((src + L"\\sub").c_str(), nullptr);
    CreateDirectoryW((src + L"\\sub\\deeper").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(src + L"\\a.txt", std::string(1048576, 'a')));
    ASSERT_TRUE(WriteBytes(src + L"\\sub\\b.txt", std::string(524288, 'b')));
    ASSERT_TRUE(WriteBytes(src + L"\\sub\\deeper\\c.txt", "c"));
    SetFileAttributesW((src + L"\\sub\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    double mb = 0;
    int count = 0;
    ASSERT_TRUE(GetFileSizeUnderDir(src.c_str(), &mb, &count));
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(mb, 1.5 + 1.0 / 1048576, 1e-9);

    ASSERT_TRUE(RecursiveCopy(src.c_str(), dst.c_str(), FALSE));
    EXPECT_TRUE(EqualFile((src + L"\\sub\\deeper\\c.txt").c_str(), (dst + L"\\sub\\deeper\\c.txt").c_str()));
    EXPECT_TRUE(EqualFile((src + L"\\a.txt").c_str(), (dst + L"\\a.txt").c_str()));
    EXPECT_FALSE(EqualFile((src + L"\\a.txt").c_str(), (dst + L"\\sub\\b.txt").c_str()));
    EXPECT_FALSE(RecursiveCopy(src.c_str(), dst.c_str(), FALSE));  // files there already
    EXPECT_FALSE(RecursiveCopy((dir / L"none").c_str(), dst.c_str(), TRUE));

    ASSERT_TRUE(DeleteAllFilesUnderDir(src.c_str()));  // read-only files included
    EXPECT_EQ(CheckFileExistence(src.c_str()), 0);
    EXPECT_EQ(CheckFileExistence(dst.c_str()), 2);
    EXPECT_FALSE(DeleteAllFilesUnderDir(src.c_str()));
    EXPECT_FALSE(GetFileSizeUnderDir(src.c_str(), &mb, &count));
    EXPECT_EQ(count, 0);
}

TEST(Files, TextFilesOfTheSystemCodePageBecomeUtf16)
{
    TestFolder dir;
    std::wstring f = dir / L"memo.txt";
    // "写真メモ" in code page 932 followed by CR LF and ASCII.
    const std::string sjis = "\x8e\xca\x90\x5e\x83\x81\x83\x82\r\nok";
    ASSERT_TRUE(WriteBytes(f, sjis));
    EXPECT_FALSE(IsUnicodeTextFile(f.c_str()));
    ASSERT_TRUE(AnsiFile2UnicodeFile(f.c_str(), f.c_str()));  // in place
    EXPECT_TRUE(IsUnicodeTextFile(f.c_str()));
    DWORD len = 0;
    auto *p = static_cast<uint8_t *>(LoadFile(f.c_str(), &len));
    ASSERT_NE(p, nullptr);
    std::wstring want = L"\xFEFF写真メモ\r\nok";
    ASSERT_EQ(len, want.size() * 2);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(wchar_t(p[2 * i] | p[2 * i + 1] << 8), want[i]) << i;
    FreePtr(&p);

    // Converting again keeps it as it is.
    std::wstring g = dir / L"again.txt";
    ASSERT_TRUE(AnsiFile2UnicodeFile(f.c_str(), g.c_str()));
    EXPECT_TRUE(EqualFile(f.c_str(), g.c_str()));
    EXPECT_FALSE(AnsiFile2UnicodeFile((dir / L"none.txt").c_str(), g.c_str()));
    EXPECT_FALSE(IsUnicodeTextFile((dir / L"none.txt").c_str()));

    // A memo an editor saved as UTF-8 with its mark keeps its text (and loses the mark).
    std::wstring u = dir / L"utf8.txt";
    ASSERT_TRUE(WriteBytes(u, "\xEF\xBB\xBF" "\xE5\x86\x99\xE7\x9C\x9F\xE3\x83\xA1\xE3\x83\xA2\r\nok"));
    ASSERT_TRUE(AnsiFile2UnicodeFile(u.c_str(), g.c_str()));
    p = static_cast<uint8_t *>(LoadFile(g.c_str(), &len));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(len, want.size() * 2);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(wchar_t(p[2 * i] | p[2 * i + 1] << 8), want[i]) << i;
    FreePtr(&p);
}

TEST(Files, Utf16TextFilesBecomeShiftJisOrUtf8InPlace)
{
    TestFolder dir;
    const std::string utf16("\xFF\xFE\x99\x51\x1F\x77\r\0\n\0", 10); // mark, "写真", CR LF
    struct Case { BOOL (*fn)(const wchar_t *, const wchar_t *); std::string want; } cases[] = {
        {UnicodeFile2AnsiFile, "\x8e\xca\x90\x5e\r\n"},
        {UnicodeFile2Unicode8File, "\xe5\x86\x99\xe7\x9c\x9f\r\n"},
    };
    for (const Case &c : cases) {
        std::wstring f = dir / L"doc.xml";
        ASSERT_TRUE(WriteBytes(f, utf16));
        ASSERT_TRUE(c.fn(f.c_str(), f.c_str()));
        DWORD len = 0;
        auto *p = static_cast<char *>(LoadFile(f.c_str(), &len));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string(p, len), c.want);
        FreePtr(&p);
        // Already converted (no mark): refused, the file is left alone.
        EXPECT_FALSE(c.fn(f.c_str(), f.c_str()));
        EXPECT_FALSE(c.fn((dir / L"none.xml").c_str(), f.c_str()));
    }
}

/*
 * Checks the string and file helpers, mostly by running tables of inputs against the expected
 * results. The first test works on strings in memory; the second writes a file into a temporary
 * folder and reads back its kind, length and write time.
 */
#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string>

TEST(TextHelpers, FileNamesSearchAndSizes)
{
    struct { const wchar_t *name; BOOL ok; } names[] = {
        {L"アルバム1", TRUE}, {L"a.b", TRUE}, {L"", FALSE}, {L".", FALSE}, {L"..", FALSE},
        {L"a\\b", FALSE}, {L"a/b", FALSE}, {L"a:b", FALSE}, {L"a,b", FALSE}, {L"a;b", FALSE},
        {L"a*b", FALSE}, {L"a?b", FALSE}, {L"a\"b", FALSE}, {L"a<b", FALSE}, {L"a>b", FALSE},
        {L"a|b", FALSE}, {L"a\tb", FALSE},
    };
    // The comma and the semicolon are refused too, although Windows itself allows them in file
    // names.
    for (auto &k : names) EXPECT_EQ(IsValidFileName(k.name), k.ok) << k.name;

    // Half characters go, whole ones stay.
    struct { const wchar_t *in, *out; } halves[] = {
        {L"工事\xD842", L"工事"}, {L"\xD842\xDFB7野家", L"\xD842\xDFB7野家"}, {L"a\xDFB7" L"b", L"ab"},
        {L"\xD842" L"a\xD842\xDFB7", L"a\xD842\xDFB7"}, {L"", L""},
    };
    for (auto &k : halves) {
        wchar_t buf[16];
        // The string is repaired in place, so each case needs a writable copy.
        wcscpy(buf, k.in);
        MakeCertainOfDBCS(buf);
        EXPECT_STREQ(buf, k.out);
    }

    const wchar_t *text = L"工事写真 Photo_Album";
    // Case is ignored; four characters and a space come before the match.
    EXPECT_EQ(IsStrStr(text, L"photo"), text + 5);
    EXPECT_EQ(IsStrStr(text, L"写真"), text + 2);
    EXPECT_EQ(IsStrStr(text, L"video"), nullptr);
    EXPECT_TRUE(IsStrStrEx(text, L"ALBUM"));
    EXPECT_FALSE(IsStrStrEx(text, L""));

    struct { double mb; const wchar_t *want; } sizes[] = {
        {0.5, L"512 KB"}, {1.5, L"1.50 MB"}, {2048.0, L"2.00 GB"}, {0.0, L"0 KB"},
    };
    // Amounts are given in megabytes: 0.5 is shown as 512 KB, and 2048 moves up to 2.00 GB.
    for (auto &k : sizes) {
        wchar_t out[64];
        ASSERT_TRUE(GetByteSizeString(k.mb, out));
        EXPECT_STREQ(out, k.want);
    }
}

TEST(TextHelpers, UnicodeFilesAndWriteTimes)
{
    TestFolder dir;
    std::wstring f = dir / L"memo.txt";
    const wchar_t text[] = L"写真メモ";
    FILETIME t = {0x12345678, 0x01D20000};
    ASSERT_TRUE(SaveUnicodeFile(f.c_str(), text, DWORD(wcslen(text) * 2), &t, &t));
    EXPECT_TRUE(IsUnicodeTextFile(f.c_str()));
    // The length passed in leaves out the closing zero: 4 characters are 8 bytes, and the file
    // holds 2 more, 10 in all.
    EXPECT_EQ(GetFileLen(f.c_str()), 2 + wcslen(text) * 2);
    FILETIME w;
    ASSERT_TRUE(GetFileLastWriteTime(f.c_str(), &w));
    EXPECT_EQ(CompareFileTime(&w, &t), 0);
    EXPECT_FALSE(GetFileLastWriteTime((dir / L"none").c_str(), &w));
}

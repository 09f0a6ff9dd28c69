#include <gtest/gtest.h>
#include <windows.h>
#include "platform/ClassLib/files.h"

using namespace ClassLib;

namespace {

std::wstring TempFolder(const wchar_t *name)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring dir = std::wstring(tmp) + name;
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

} // namespace

TEST(Files, ExistenceTellsFilesFromFolders)
{
    std::wstring dir = TempFolder(L"classlib_files");
    std::wstring file = dir + L"\\a.bin";
    ASSERT_TRUE(WriteWholeFile(file.c_str(), "x", 1));
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FolderExists(file.c_str()));
    EXPECT_TRUE(FolderExists(dir.c_str()));
    EXPECT_FALSE(FileExists(dir.c_str()));
    EXPECT_FALSE(FileExists((dir + L"\\none").c_str()));
    EXPECT_FALSE(FileExists(L""));
}

TEST(Files, WholeFileRoundTripAndFailedWriteKeepsTheOldFile)
{
    std::wstring dir = TempFolder(L"classlib_files");
    std::wstring file = dir + L"\\b.bin";
    const uint8_t bytes[] = {0, 1, 2, 0xFF, 0xFE};
    ASSERT_TRUE(WriteWholeFile(file.c_str(), bytes, sizeof bytes));
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(file.c_str(), back));
    EXPECT_EQ(back, std::vector<uint8_t>(bytes, bytes + sizeof bytes));

    // A holder that shares nothing: the replace fails and the old content stays.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteWholeFile(file.c_str(), "new", 3));
    CloseHandle(h);
    ASSERT_TRUE(ReadWholeFile(file.c_str(), back));
    EXPECT_EQ(back.size(), sizeof bytes);
    EXPECT_FALSE(FileExists((file + L".tmp~").c_str()));

    EXPECT_FALSE(ReadWholeFile((dir + L"\\missing").c_str(), back));
    EXPECT_TRUE(back.empty());
}

TEST(Files, Utf16TextFileHasTheMarkAndOptionalCrLf)
{
    std::wstring dir = TempFolder(L"classlib_files");
    std::wstring file = dir + L"\\t.txt";
    ASSERT_TRUE(WriteUtf16TextFile(file.c_str(), L"本棚\n\r\nx", true));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file.c_str(), bytes));
    const uint8_t want[] = {0xFF, 0xFE, 0x2C, 0x67, 0xDA, 0x68, '\r', 0, '\n', 0, '\r', 0, '\r', 0, '\n', 0, 'x', 0};
    EXPECT_EQ(bytes, std::vector<uint8_t>(want, want + sizeof want));

    std::wstring text;
    ASSERT_TRUE(ReadTextFile(file.c_str(), text));
    EXPECT_EQ(text, L"本棚\r\n\r\r\nx");
}

TEST(Files, EightBitTextIsReadInTheGivenCodePage)
{
    std::wstring dir = TempFolder(L"classlib_files");
    std::wstring file = dir + L"\\sjis.txt";
    const char sjis[] = "\x8d\x48\x8e\x96"; // 工事 in code page 932
    ASSERT_TRUE(WriteWholeFile(file.c_str(), sjis, 4));
    std::wstring text;
    ASSERT_TRUE(ReadTextFile(file.c_str(), text, 932));
    EXPECT_EQ(text, L"工事");
}

TEST(Files, DriveFolderFormErrors)
{
    for (const wchar_t *good : {L"C:\\", L"C:", L"C:\\a", L"C:\\新しい\\本棚", L"C:\\a\xD842\xDFB7" L"c"})
        EXPECT_FALSE(ClassLib::DriveFolderFormError(good)) << good;
    for (const wchar_t *bad : {L"CC\\a", L"C:/a", L"C:\\a\\", L"C:\\a\\\\b", L"C:\\a?", L"C:\\a:b", L"C:\\a<b", L"C:\\a|b"})
        EXPECT_TRUE(ClassLib::DriveFolderFormError(bad)) << bad;
}

/*
 * Writes strings, numbers, structs and multi-line texts to a Profile.dat in a test folder, then
 * reads them back, mostly through the Windows private-profile functions. This ties the writers to
 * a format the system itself can read. The writers depend on the global bDataWritable: the fixture
 * switches it on, and one test switches it off to see every kind of write refused. Other tests
 * look at the raw bytes for the UTF-16 mark, or look for a leftover file ending in ".~wr".
 */
#include "main/startup/profile_writers.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <random>

namespace {

struct ProfileTest : ::testing::Test {
    // Copied when the fixture is built, before SetUp changes anything, so TearDown can put back
    // whatever a test did to the globals.
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"profile");
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    std::wstring file = dir + L"\\Profile.dat";
    void SetUp() override { g.bDataWritable = 1; }
    void TearDown() override { g = saved; }
    std::wstring Read(const wchar_t *section, const wchar_t *key, const std::wstring &path)
    {
        wchar_t buf[1024] = L"";
        GetPrivateProfileStringW(section, key, L"<none>", buf, 1024, path.c_str());
        return buf;
    }
    std::wstring Read(const wchar_t *section, const wchar_t *key) { return Read(section, key, file); }
};

} // namespace

TEST_F(ProfileTest, MissingFileIsCreatedAsUtf16AndJapaneseValuesRoundTrip)
{
    // The values include half-width kana and 𠮷, which takes two UTF-16 units. A file kept in code
    // page 932 could not hold that one.
    const wchar_t *values[] = {L"本棚の名前", L"ｶﾀｶﾅ半角", L"𠮷野家①", L"C:\\データ\\data1"};
    ASSERT_TRUE(SetProfileString(L"common", L"bksname", values[0], file.c_str()));
    std::vector<unsigned char> b = ReadBytes(file);
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFE);
    EXPECT_NE(ReadUtf16(file).find(L"[common]"), std::wstring::npos);

    for (const wchar_t *v : values) {
        ASSERT_TRUE(SetProfileString(L"共通", L"キー", v, file.c_str()));
        EXPECT_EQ(Read(L"共通", L"キー"), v);
    }
    ASSERT_TRUE(SetProfileInt(L"common", L"activebks", -3, file.c_str()));
    // The system function returns a UINT, so the cast is needed to see -3 again.
    EXPECT_EQ(int(GetPrivateProfileIntW(L"common", L"activebks", 0, file.c_str())), -3);
    EXPECT_EQ(Read(L"common", L"bksname"), values[0]);
    // No file with this ending may stay beside the profile after a successful write.
    EXPECT_FALSE(FileExists(file + L".~wr"));
}

TEST_F(ProfileTest, AnAnsiFileIsConvertedBeforeItsFirstWriteAndKeepsItsKeys)
{
    // "[common]\r\nbksname=本棚\r\n" in code page 932.
    const char ansi[] = "[common]\r\nbksname=\x96\x7b\x92\x49\r\nRootDir=C:\\x\r\n";
    // One is taken off sizeof to keep the literal's terminating zero out of the file.
    ASSERT_TRUE(WriteBytes(file, ansi, sizeof ansi - 1));
    ASSERT_TRUE(SetProfileString(L"common", L"PicTool", L"画像ツール", file.c_str()));
    std::vector<unsigned char> b = ReadBytes(file);
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFE);
    // The old bytes 96 7B 92 49 must come back as 本棚, so the conversion has to decode them and not
    // just put the UTF-16 mark in front.
    EXPECT_EQ(Read(L"common", L"bksname"), L"本棚");
    EXPECT_EQ(Read(L"common", L"RootDir"), L"C:\\x");
    EXPECT_EQ(Read(L"common", L"PicTool"), L"画像ツール");
}

TEST_F(ProfileTest, NothingIsTouchedWhileTheDataFolderIsNotWritable)
{
    g.bDataWritable = 0;
    int block = 5;
    EXPECT_FALSE(SetProfileString(L"s", L"k", L"v", file.c_str()));
    EXPECT_FALSE(SetProfileInt(L"s", L"k", 1, file.c_str()));
    EXPECT_FALSE(SetProfileStruct(L"s", L"k", &block, sizeof block, file.c_str()));
    EXPECT_FALSE(SetProfileText(L"s", L"k", L"a\r\nb", file.c_str()));
    EXPECT_FALSE(FileExists(file));

    const char ansi[] = "[s]\r\nk=old\r\n";
    ASSERT_TRUE(WriteBytes(file, ansi, sizeof ansi - 1));
    EXPECT_FALSE(SetProfileString(L"s", L"k", L"new", file.c_str()));
    // Null removes a key, which is a write as well and has to be refused like the others.
    EXPECT_FALSE(SetProfileString(L"s", L"k", nullptr, file.c_str()));
    std::vector<unsigned char> b = ReadBytes(file);
    EXPECT_EQ(std::string(b.begin(), b.end()), ansi);  // not even converted
}

TEST_F(ProfileTest, AFailedWriteIsReportedAndKeepsTheOldValue)
{
    ASSERT_TRUE(SetProfileString(L"LOCK", L"CAN'T_OPEN", L"old", file.c_str()));

    // The attribute makes the write fail. It is cleared again before the next part, which needs to
    // open the file for writing.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SetProfileString(L"LOCK", L"CAN'T_OPEN", L"new", file.c_str()));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(L"LOCK", L"CAN'T_OPEN"), L"old");

    // Another program holds the file open without sharing.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SetProfileString(L"LOCK", L"CAN'T_OPEN", L"new", file.c_str()));
    // The literal is "n", CR, LF, "ew": the text writer is tried with a real line break.
    EXPECT_FALSE(SetProfileText(L"LOCK", L"CAN'T_OPEN", L"n\r\new", file.c_str()));
    CloseHandle(h);
    EXPECT_EQ(Read(L"LOCK", L"CAN'T_OPEN"), L"old");
    EXPECT_FALSE(FileExists(file + L".~wr"));

    // A folder that cannot hold the file: nothing appears, failure is reported.
    std::wstring nowhere = dir + L"\\missing\\Profile.dat";
    // The writer does not create the missing parent folder.
    EXPECT_FALSE(SetProfileInt(L"s", L"k", 1, nowhere.c_str()));
    EXPECT_FALSE(FileExists(nowhere));
}

TEST_F(ProfileTest, NoTextRemovesTheKeyAndStructsRoundTrip)
{
    ASSERT_TRUE(SetProfileString(L"s", L"a", L"1", file.c_str()));
    ASSERT_TRUE(SetProfileString(L"s", L"b", L"2", file.c_str()));
    ASSERT_TRUE(SetProfileString(L"s", L"a", nullptr, file.c_str()));
    EXPECT_EQ(Read(L"s", L"a"), L"<none>");
    EXPECT_EQ(Read(L"s", L"b"), L"2");

    unsigned char block[148], back[148] = {};
    // The values wrap at 256 (i = 37 gives 262, stored as 6). As 7 is odd, all 148 bytes differ,
    // so a shifted or swapped byte would show.
    for (int i = 0; i < 148; ++i) block[i] = (unsigned char)(i * 7 + 3);
    ASSERT_TRUE(SetProfileStruct(L"SlideShow", L"Data1", block, sizeof block, file.c_str()));
    // The system function checks the stored size and checksum, so success here also proves the
    // written form is right.
    ASSERT_TRUE(GetPrivateProfileStructW(L"SlideShow", L"Data1", back, sizeof back, file.c_str()));
    EXPECT_EQ(memcmp(block, back, sizeof block), 0);
}

TEST_F(ProfileTest, MultiLineTextsAreStoredOnOneLineAndComeBackUnchanged)
{
    // A CR LF pair is stored as \x0d\x0a. A backslash turns into \x5c only where the text would
    // otherwise read as an escape: in C:\x0d\x0a\data the first backslash is replaced, which
    // breaks up the sequence, and the others stay. A null in stored means that only the success of
    // the write is checked.
    struct {
        const wchar_t *text;
        const wchar_t *stored;
    } cases[] = {
        {L"a\r\nb", L"a\\x0d\\x0ab"},
        {L"一行目\r\n二行目\r\n", L"一行目\\x0d\\x0a二行目\\x0d\\x0a"},
        {L"lone\rcr and lone\nlf", nullptr},  // lone CR / LF are left to the file as they are
        {L"C:\\x0d\\x0a\\data", L"C:\\x5cx0d\\x0a\\data"},  // the escape text itself
        {L"\\x5c", L"\\x5cx5c"},
        {L"C:\\Temp\\x1", L"C:\\Temp\\x1"},  // ordinary backslashes stay readable
    };
    for (auto &c : cases) {
        ASSERT_TRUE(SetProfileText(L"memo", L"text", c.text, file.c_str())) << c.text;
        if (c.stored) {
            EXPECT_EQ(Read(L"memo", L"text"), c.stored);
        }
        wchar_t buf[256] = L"";
        if (c.stored) {
            // 1 means that the key was found. For a missing key the result is 0 and, with a null
            // default, the buffer is emptied.
            EXPECT_EQ(GetProfileText(L"memo", L"text", nullptr, buf, 256, file.c_str()), 1);
            EXPECT_STREQ(buf, c.text);
        }
    }
    // A value written by hand (or by an older version) with the escape reads as a line break.
    WritePrivateProfileStringW(L"memo", L"old", L"x\\x0d\\x0ay", file.c_str());
    wchar_t buf[64] = L"?";
    EXPECT_EQ(GetProfileText(L"memo", L"old", nullptr, buf, 64, file.c_str()), 1);
    EXPECT_STREQ(buf, L"x\r\ny");
    EXPECT_EQ(GetProfileText(L"memo", L"missing", nullptr, buf, 64, file.c_str()), 0);
    EXPECT_STREQ(buf, L"");
}

TEST(ProfileTextEscape, AnyTextSurvivesEscapeAndUnescape)
{
    // These nine characters are the ones escapes and line breaks are made of, so random texts
    // often hold whole escapes, halves of them and backslashes in a row. The subtraction below
    // leaves out the terminator.
    const wchar_t alphabet[] = L"\\x0da5c\r\n";
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 20000; ++round) {
        std::wstring text;
        int len = int(rng() % 24);
        for (int i = 0; i < len; ++i) text += alphabet[rng() % (std::size(alphabet) - 1)];
        std::wstring stored(EscapedProfileTextLength(text.c_str()), L'?');
        EscapeProfileText(text.c_str(), stored.data());
        std::wstring back = stored;
        UnescapeProfileText(back.data());
        // Unescaping works in place and can only shorten the text. The string still has its old
        // size and must be cut at the new terminator before it is compared.
        back.resize(wcslen(back.c_str()));
        ASSERT_EQ(back, text) << "stored " << stored.size();
    }
}

TEST_F(ProfileTest, InstallIniStringsReadFromTheProgramFolderWithLineBreakEscapes)
{
    wcscpy(g.szInstallDir, dir.c_str());
    wchar_t buf[256] = L"untouched";
    // With no file the buffer keeps its contents, whereas a missing key in an existing file
    // empties it, as the last check shows. Both return 0.
    EXPECT_EQ(GetInstallIniString(L"sales", L"com", buf, L"url.dat"), 0u);
    EXPECT_STREQ(buf, L"untouched");

    WritePrivateProfileStringW(L"msg", L"text", L"一行\\n二行\\r三\\x", (dir + L"\\url.dat").c_str());
    // The count is the length as stored, where \n and \r take two characters each: 2+2+2+2+1+2 =
    // 11. The decoded text has 9, so the result is not the length of what is in the buffer. The
    // unknown escape \x stays as it is.
    EXPECT_EQ(GetInstallIniString(L"msg", L"text", buf, L"url.dat"), 11u);
    EXPECT_STREQ(buf, L"一行\n二行\r三\\x");
    EXPECT_EQ(GetInstallIniString(L"msg", L"none", buf, L"url.dat"), 0u);
    EXPECT_STREQ(buf, L"");
}

// Keys read a section at a time answer as the private-profile functions answer them, for the
// forms of line a settings file holds or a user's editor leaves.
#include "main/startup/profile_reader.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>

namespace {

// The bytes FF FE mark the file as UTF-16 little endian, and each character follows low byte
// first. Without the mark the private-profile functions would take the text for the ANSI code page
// and 名前 would be lost.
void WriteUtf16File(const std::wstring &path, const std::wstring &text)
{
    std::vector<unsigned char> b = {0xFF, 0xFE};
    for (wchar_t c : text) b.push_back(BYTE(c)), b.push_back(BYTE(c >> 8));
    WriteBytes(path, b);
}

} // namespace

TEST(ProfileReader, AnswersAsThePrivateProfileFunctions)
{
    std::wstring dir = MakeTestDir(L"profile_reader");
    std::wstring file = dir + L"\\Profile.dat";
    // Both "Twice" and "twice" stand in one section, and [COMMON] repeats [common] in another case
    // further down. The lookups of "twice" and "later" show which of the duplicates answers.
    WriteUtf16File(file, L"[common]\r\n"
                         L"Plain=42\r\n"
                         L"  Spaced  =  -17 tail  \r\n"
                         L"quoted=\"12\"\r\n"
                         L"single='text with spaces'\r\n"
                         L"halfquote=\"7\r\n"
                         L"emptyquotes=\"\"\r\n"
                         L"empty=\r\n"
                         L"novalue\r\n"
                         L"Twice=1\r\n"
                         L"twice=2\r\n"
                         L"hex=0x1F\r\n"
                         L"oct=0o17\r\n"
                         L"bin=-0b101\r\n"
                         L"plus=+8x\r\n"
                         L"long=123456789012345678901234567890123\r\n"
                         L"名前=写真 アルバム\r\n"
                         L";comment=5\r\n"
                         L"\r\n"
                         L"[Other]\r\n"
                         L"Plain=9\r\n"
                         L"[COMMON]\r\n"
                         L"later=3\r\n");
    ProfileReader r(file.c_str());
    const wchar_t *sections[] = {L"common", L"Common", L"Other", L"none"};
    const wchar_t *keys[] = {L"Plain",     L"spaced", L"quoted", L"single", L"halfquote", L"emptyquotes", L"empty",
                             L"novalue",   L"twice",  L"hex",    L"plus",   L"long",      L"名前",        L";comment",
                             L"later",     L"absent",  L"oct",    L"bin"};
    for (const wchar_t *s : sections)
        for (const wchar_t *k : keys) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(s) + L"/" + k));
            // The Windows function supplies the expected value, so no result is spelled out here.
            // It returns a UINT: the default -5 comes back as 4294967291 on both sides.
            EXPECT_EQ(r.Int(s, k, -5), GetPrivateProfileIntW(s, k, -5, file.c_str()));
            wchar_t mine[64] = L"?", sys[64] = L"?";
            // The default ends in two blanks on purpose, since the system function strips trailing
            // blanks from a default.
            DWORD n = r.String(s, k, L"def  ", mine, 64);
            EXPECT_EQ(n, GetPrivateProfileStringW(s, k, L"def  ", sys, 64, file.c_str()));
            EXPECT_STREQ(mine, sys);
            // Cut to a small buffer.
            n = r.String(s, k, L"", mine, 4);
            // A buffer of 4 holds three characters and the terminator, so "text with spaces"
            // becomes "tex" with a count of 3.
            EXPECT_EQ(n, GetPrivateProfileStringW(s, k, L"", sys, 4, file.c_str()));
            EXPECT_STREQ(mine, sys);
        }
    ProfileReader missing((dir + L"\\none.dat").c_str());
    // A file that is not there acts like one without the key: the default comes back.
    EXPECT_EQ(missing.Int(L"common", L"Plain", 6), 6u);
    RemoveTree(dir);
}

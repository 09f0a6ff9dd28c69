/*
 * Checks the marker reader against real settings files: one in the folder of the running test
 * program for GetTolvarVar, a table of good and malformed ones for ReadTolvarVar, and the default
 * file under ORV_PROGRAM_DIR. The first two tests write their files with WriteText and delete them
 * at the end, so the test program's folder must be writable.
 */
#include "platform/MARKER/marker.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring ExeFolder()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring s = exe;
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

// Returns void because ASSERT_NE can only be used in such a function. CREATE_ALWAYS empties the
// file, so no text of an earlier case remains.
void WriteText(const std::wstring &path, const char *text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    WriteFile(h, text, DWORD(strlen(text)), &done, nullptr);
    CloseHandle(h);
}

std::wstring Widen(const char *s)
{
    // Widens byte by byte, which is right for ASCII text only.
    std::wstring w;
    for (; *s; ++s) w += wchar_t(*s);
    return w;
}

} // namespace

TEST(Marker, ReadsTheProgramFoldersFileAndFailsClearlyWithout)
{
    std::wstring ini = ExeFolder() + L"MARKER.INI";
    DeleteFileW(ini.c_str());
    // The old content proves that a failed call clears the buffer.
    wchar_t code[MARKER_PCODE_CHARS] = L"stale";
    EXPECT_EQ(GetTolvarVar(code), MARKER_NO_FILE);
    EXPECT_STREQ(code, L"");

    WriteText(ini, "[Marker]\r\nProductCode=TEST-42\r\nVariant=3\r\n");
    EXPECT_EQ(GetTolvarVar(code), 3);
    EXPECT_STREQ(code, L"TEST-42");
    DeleteFileW(ini.c_str());
}

TEST(Marker, RefusesIncompleteOrMalformedSettings)
{
    std::wstring ini = ExeFolder() + L"marker_case.ini";
    // One character more than the 63 that fit beside the terminator.
    std::string longCode(64, 'X');
    std::string longFile = "[Marker]\r\nProductCode=" + longCode + "\r\nVariant=1\r\n";
    struct { const char *text; int want; const char *code; } cases[] = {
        {"[Marker]\r\nProductCode=ABC\r\nVariant=2\r\n", 2, "ABC"},
        {"[Marker]\r\nProductCode=ABC\r\n", MARKER_BAD_FILE, ""},
        {"[Marker]\r\nVariant=2\r\n", MARKER_BAD_FILE, ""},
        {"[Marker]\r\nProductCode=ABC\r\nVariant=0\r\n", MARKER_BAD_FILE, ""},
        {"[Marker]\r\nProductCode=ABC\r\nVariant=2x\r\n", MARKER_BAD_FILE, ""},
        {"[Other]\r\nProductCode=ABC\r\nVariant=2\r\n", MARKER_BAD_FILE, ""},
        {longFile.c_str(), MARKER_BAD_FILE, ""},
    };
    for (auto &k : cases) {
        WriteText(ini, k.text);
        // Filled anew for each case, so a result left by the previous one cannot pass.
        wchar_t code[MARKER_PCODE_CHARS] = L"stale";
        EXPECT_EQ(ReadTolvarVar(ini.c_str(), code), k.want) << k.text;
        EXPECT_EQ(std::wstring(code), Widen(k.code)) << k.text;
    }
    DeleteFileW(ini.c_str());
}

TEST(Marker, TheShippedDefaultIsValid)
{
    std::wstring shipped = Widen(ORV_PROGRAM_DIR);
    for (auto &c : shipped) if (c == L'/') c = L'\\';
    // The program folder is a Linux path here; Wine reaches it through drive Z:.
    shipped = L"Z:" + shipped + L"\\MARKER.INI";
    wchar_t code[MARKER_PCODE_CHARS];
    EXPECT_EQ(ReadTolvarVar(shipped.c_str(), code), 1);
    EXPECT_STREQ(code, L"ORV-STD-0100");
}

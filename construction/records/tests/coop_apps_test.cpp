/*
 * Checks how partner applications listed in an ini file are found through the registry and
 * started. The fixture writes a scratch ini whose [APID] section numbers the ids and whose
 * sections, named id plus mode, say where to look in the registry, then plants matching values
 * under a test key. The tests alter the ini or the registry between calls and expect the next call
 * to show the change. That registry key is shared by the whole group and deleted before and after
 * each test, so two runs at the same time would disturb each other.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "construction/records/coop_apps.h"
#include "fileutil_fixture.h"

namespace {

// Must stay below the key that SetUp and TearDown delete, or values would carry over from one test
// to the next.
const wchar_t kKeyBase[] = L"Software\\OrvanteRecordsTest\\Coop";

// A failed ASSERT here leaves only this helper; the calling test runs on.
void SetRegString(const std::wstring &key, const wchar_t *name, const std::wstring &value)
{
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // The byte count includes the closing null: "-D" is stored as (2 + 1) * 2 = 6 bytes. An empty
    // string is still stored, as a value that exists and is empty, which one of the VOLSK cases
    // needs.
    RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}

class Cooperation : public ::testing::Test {
protected:
    // Declared first because the initialisers of the two paths below use it.
    ScratchDir dir{L"coop"};
    std::wstring ini = dir / L"Cooperation.ini";
    std::wstring program = dir / L"viewer.exe";
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest");
        // Two bytes are enough, since the tests only look for this file and compose its path; none
        // of them starts it.
        WriteBytes(program, "MZ");
        // Entries 0 and 1, then a gap: key 3 is never reached.
        WriteBytes(ini, "[APID]\r\n0=BRELTAN\r\n1=VOLSK\r\n3=BRELTAN\r\n"
                        "[APNAME]\r\nBRELTAN=Breltan Viewer\r\n");
        // The section name is the id followed by the mode in at least two digits: mode 8 gives
        // BRELTAN08, mode 801 gives BRELTAN801.
        Set(L"BRELTAN08", L"RegRoot", L"HKEY_CURRENT_USER");
        Set(L"BRELTAN08", L"RegKey", std::wstring(kKeyBase) + L"\\Breltan");
        Set(L"BRELTAN08", L"RegEntry", L"Program");
        SetRegString(std::wstring(kKeyBase) + L"\\Breltan", L"Program", program);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest"); }
    void Set(const wchar_t *section, const wchar_t *key, const std::wstring &value)
    {
        WritePrivateProfileStringW(section, key, value.c_str(), ini.c_str());
    }
    // A VOLSK candidate n registered under its own key.
    void Candidate(int n, const std::wstring &cmdLine, const std::wstring &exe = L"viewer.exe")
    {
        // Candidate(2, ...) fills the key that a test names as RegKey2 in the ini. The ini never
        // gives the names of the three values, so their spelling here has to be the one the lookup
        // reads.
        std::wstring key = std::wstring(kKeyBase) + L"\\Volsk" + std::to_wstring(n);
        SetRegString(key, L"CmdLine", cmdLine);
        SetRegString(key, L"InstallPath", dir.path);
        SetRegString(key, L"Exe", exe);
    }
};

TEST_F(Cooperation, ListsEntriesUpToTheFirstGap)
{
    EXPECT_EQ(GetCooperatorCount(ini.c_str()), 2);
    wchar_t name[64] = L"x";
    EXPECT_STREQ(GetCooperatorAppName(ini.c_str(), 0, name, 64), L"Breltan Viewer");
    // The buffer still holds "Breltan Viewer" from the call before, so an empty result cannot be a
    // leftover.
    EXPECT_STREQ(GetCooperatorAppName(ini.c_str(), 1, name, 64), L"");   // no APNAME key
    EXPECT_EQ(GetCooperatorAppName(ini.c_str(), 0, nullptr, 64), nullptr);
}

TEST_F(Cooperation, BreltanFoundThroughItsRegistryValue)
{
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 8), 1);
    EXPECT_EQ(CooperatorCommandLine(ini.c_str(), 0, 8, L"C:\\納品\\DATA"),
              L"\"" + program + L"\" \"C:\\納品\\DATA\"");
    Set(L"BRELTAN08", L"Option", L"/import");
    // The option goes unquoted between the program and the quoted data folder; without one, a
    // single space separates the two.
    EXPECT_EQ(CooperatorCommandLine(ini.c_str(), 0, 8, L"C:\\d"), L"\"" + program + L"\" /import \"C:\\d\"");
    // Mode 801 looks in its own section, which does not exist.
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 801), 0);
    Set(L"BRELTAN801", L"RegRoot", L"HKEY_CURRENT_USER");
    Set(L"BRELTAN801", L"RegKey", std::wstring(kKeyBase) + L"\\Breltan");
    Set(L"BRELTAN801", L"RegEntry", L"Program");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 801), 1);
    // The value now names a folder that exists instead of a program file, which is reported as 2,
    // apart from both found (1) and not found (0).
    SetRegString(std::wstring(kKeyBase) + L"\\Breltan", L"Program", dir.path);
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 8), 2);
    SetRegString(std::wstring(kKeyBase) + L"\\Breltan", L"Program", dir / L"missing.exe");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 8), 0);
    // The registry still names missing.exe, so there is nothing to start.
    EXPECT_EQ(ExecuteCooperator(ini.c_str(), 0, 8, L"C:\\d"), 0);
    Set(L"BRELTAN08", L"RegRoot", L"hkey_current_user");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 8), 0);
}

TEST_F(Cooperation, VolskTriesItsCandidatesInOrder)
{
    Set(L"VOLSK08", L"RegRoot", L"HKEY_CURRENT_USER");
    // This key does not exist, so the search has to go on to candidate 2. CmdLineChk2 belongs to
    // RegKey2 by its number.
    Set(L"VOLSK08", L"RegKey1", std::wstring(kKeyBase) + L"\\Missing");
    Set(L"VOLSK08", L"RegKey2", std::wstring(kKeyBase) + L"\\Volsk2");
    Set(L"VOLSK08", L"CmdLineChk2", L"-D");
    Candidate(2, L"-D");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 1, 8), 1);
    EXPECT_EQ(CooperatorCommandLine(ini.c_str(), 1, 8, L"C:\\d"), L"\"" + program + L"\" -D|C:\\d|");
}

// The registered command line is looked for inside the check text: what the application
// registered must be among the options this system passes it.
TEST_F(Cooperation, VolskCandidateQualifiesWhenTheCheckTextHoldsItsCommandLine)
{
    Set(L"VOLSK08", L"RegRoot", L"HKEY_CURRENT_USER");
    Set(L"VOLSK08", L"RegKey1", std::wstring(kKeyBase) + L"\\Volsk1");
    struct { const wchar_t *check; const wchar_t *registered; int installed; } cases[] = {
        {nullptr, L"-B", 1},      // the default check text "-B"
        {nullptr, L"-X -B", 0},   // another option before -B
        {nullptr, L"", 1},        // an empty registered command line always qualifies
        {nullptr, L"-X", 0},
        {L"-B -X", L"-X", 1},
        {L"-B", L"-b", 0},        // case counts
    };
    for (auto &c : cases) {
        // A null value deletes the key from the ini, which is what brings the default check text
        // into force.
        WritePrivateProfileStringW(L"VOLSK08", L"CmdLineChk1", c.check, ini.c_str());
        Candidate(1, c.registered);
        EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 1, 8), c.installed) << c.registered;
    }
    // The last case left "-B" in the ini; removing it returns to the default check text.
    WritePrivateProfileStringW(L"VOLSK08", L"CmdLineChk1", nullptr, ini.c_str());
    // The command line qualifies, so the missing program file alone decides the 0.
    Candidate(1, L"-B", L"gone.exe");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 1, 8), 0);
    // The command line carries the check text, whatever the application registered.
    Candidate(1, L"");
    EXPECT_EQ(CooperatorCommandLine(ini.c_str(), 1, 8, L"C:\\d"), L"\"" + program + L"\" -B|C:\\d|");
}

TEST_F(Cooperation, UnknownIdIsNeverInstalledNorStarted)
{
    // Replaces the whole ini, including the sections from SetUp. The id now differs from the known
    // one only in letter case.
    WriteBytes(ini, "[APID]\r\n0=Breltan\r\n");
    Set(L"Breltan08", L"RegRoot", L"HKEY_CURRENT_USER");
    Set(L"Breltan08", L"RegKey", std::wstring(kKeyBase) + L"\\Breltan");
    // With this the section is complete and leads to the viewer.exe that SetUp registered, so only
    // the spelling of the id can cause the refusal.
    Set(L"Breltan08", L"RegEntry", L"Program");
    EXPECT_EQ(IsCooperatorInstalled(ini.c_str(), 0, 8), 0);
    EXPECT_EQ(ExecuteCooperator(ini.c_str(), 0, 8, L"x"), 0);
}

TEST_F(Cooperation, ExecuteStartsTheProgram)
{
    // A real program of the system, started without waiting.
    wchar_t sys[MAX_PATH];
    GetSystemDirectoryW(sys, MAX_PATH);
    SetRegString(std::wstring(kKeyBase) + L"\\Breltan", L"Program", std::wstring(sys) + L"\\cmd.exe");
    // The command interpreter runs a remark and exits at once, so no process is left behind; the
    // data argument becomes part of the remark.
    Set(L"BRELTAN08", L"Option", L"/c rem");
    EXPECT_NE(ExecuteCooperator(ini.c_str(), 0, 8, L"x"), 0);
}

} // namespace

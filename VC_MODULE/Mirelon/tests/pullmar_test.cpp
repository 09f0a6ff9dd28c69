// The download program: its folder, lock, record and settings, and one whole run.
#include <gtest/gtest.h>
#include <cstdio>
#include "VC_MODULE/Pullmar/pullmar.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/screens.h"
#include "platform/Corvell/corvell.h"

TEST(Pullmar, FolderFromTheCommandLine)
{
    struct {
        const wchar_t *line, *folder;
    } cases[] = {{L"\"C:\\Prog\\Tav\\Pullmar.exe\"", L"C:\\Prog\\Tav"},
                 {L"C:\\Pullmar.exe", L"C:\\"},
                 {L"C:\\x\\PULLMAR.EXE /y", L"C:\\x"},
                 {L"C:\\x\\Other.exe", L"C:\\x\\Other.exe"}};
    for (auto &c : cases) EXPECT_EQ(PullmarFolder(c.line), c.folder) << c.line;
}

TEST(Pullmar, LockNameIsTheShortFolderInCapitals)
{
    std::wstring name = PullmarMutexName(L"C:\\windows");
    EXPECT_EQ(name, L"C00WINDOWS0PULLMAR.EXE");
    EXPECT_EQ(PullmarMutexName(L"C:\\no such folder here"), L"");
}

namespace {

std::wstring g_written = L"C:\\temp\\HV1.tmp";
int FakeUpdater(ONLINE_CLIENT_PARAM *p)
{
    WideCharToMultiByte(CP_ACP, 0, g_written.c_str(), -1, p->szDownloadPath, sizeof p->szDownloadPath, nullptr, nullptr);
    return ONLINE_OK;
}
int g_updaterCalls = 0;
int CountingUpdater(ONLINE_CLIENT_PARAM *p)
{
    ++g_updaterCalls;
    return FakeUpdater(p);
}

} // namespace

TEST(Pullmar, ARunRecordsTheUpdaterInTheProgramSettings)
{
    // A program folder with the main program (any file with a version) and its own settings.
    std::wstring folder = testing_util::TestExeFolder() + L"pullmar_prog";
    testing_util::RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Updata").c_str(), nullptr);
    testing_util::WriteString(folder + L"\\Updata\\old.exe", "old");
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\Mirelon.dll").c_str(), (folder + L"\\ORVANTE.BIN").c_str(),
                          FALSE));
    WritePrivateProfileStringW(L"common", L"Checked", L"1", (folder + L"\\Profile.dat").c_str());
    EXPECT_EQ(PullmarSettingsFile(folder), folder + L"\\Profile.dat");

    ONLINE_CLIENT_PARAM record;
    ASSERT_TRUE(FillPullmarRecord(folder, record));
    EXPECT_STREQ(record.szVersion, "1.0.0.0");
    EXPECT_EQ(record.hWndOwner, 0u);

    g_updaterCalls = 0;
    {
        testing_util::BoxAnswerer answers({IDYES, IDOK});
        EXPECT_EQ(RunPullmar((L"\"" + folder + L"\\Pullmar.exe\"").c_str(), CountingUpdater), 0);
        std::vector<std::wstring> boxes = answers.Finish();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[1].find(L"アップデータのダウンロードを完了しました。"), std::wstring::npos);
    }
    EXPECT_EQ(g_updaterCalls, 1);
    wchar_t path[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"DOWNLOAD", L"PATH", L"", path, MAX_PATH, (folder + L"\\Profile.dat").c_str());
    EXPECT_EQ(std::wstring(path), g_written);
    EXPECT_EQ(GetFileAttributesW((folder + L"\\Updata\\old.exe").c_str()), INVALID_FILE_ATTRIBUTES);

    // Declined: nothing asked of the service.
    {
        testing_util::BoxAnswerer answers(IDNO);
        RunPullmar((L"\"" + folder + L"\\Pullmar.exe\"").c_str(), CountingUpdater);
    }
    EXPECT_EQ(g_updaterCalls, 1);
    // Started under another name: no main program in that "folder", so the installation is wrong.
    {
        testing_util::BoxAnswerer answers({IDYES, IDOK});
        RunPullmar((folder + L"\\Updater.exe").c_str(), CountingUpdater);
        std::vector<std::wstring> boxes = answers.Finish();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[1].find(L"実行環境が不正です。"), std::wstring::npos);
    }
    EXPECT_EQ(g_updaterCalls, 1);
    testing_util::RemoveTree(folder);
}

namespace {

// A real start of the download program from the program folder, with the process token given
// (none: this process's own).
struct PullmarRun {
    PROCESS_INFORMATION pi = {};
    bool started = false;
    DWORD error = 0;  // why the start failed
    explicit PullmarRun(HANDLE token = nullptr)
    {
        std::wstring exe = testing_util::ProgramDir() + L"\\Pullmar.exe";
        // On a loaded machine a start can fail at once for want of resources (the new process
        // is not made at all); such a start is tried again a few times before the test fails.
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            if (attempt) Sleep(500);
            std::wstring cmd = L"\"" + exe + L"\"";
            STARTUPINFOW si = {sizeof si};
            started = token ? CreateProcessAsUserW(token, exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                                   nullptr, &si, &pi) != FALSE
                            : CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                             &si, &pi) != FALSE;
            if (!started) error = GetLastError();
            if (!started && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) break;
            if (started && attempt) std::fprintf(stderr, "Pullmar.exe started at attempt %d (error %lu before)\n", attempt + 1, error);
        }
    }
    ~PullmarRun()
    {
        if (!started) return;
        if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // Its message box, once shown; its text in `text`.
    HWND Box(std::wstring *text = nullptr, int timeoutMs = 15000) const
    {
        for (DWORD start = GetTickCount(); int(GetTickCount() - start) < timeoutMs; Sleep(50))
            for (HWND w : orvtest::WindowsOf(pi.dwProcessId))
                if (orvtest::ClassOf(w) == L"#32770") {
                    Sleep(100);
                    if (text) *text = orvtest::TextOf(GetDlgItem(w, 0xFFFF));
                    return w;
                }
        return nullptr;
    }
    // The exit code once it ended, or 999 when it did not end in time.
    DWORD Exit(int timeoutMs = 15000) const
    {
        DWORD code = 999;
        if (WaitForSingleObject(pi.hProcess, DWORD(timeoutMs)) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
};

std::wstring ProgramString(UINT id)
{
    HMODULE exe = LoadLibraryExW((testing_util::ProgramDir() + L"\\Pullmar.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
    wchar_t buf[512] = L"";
    if (exe) LoadStringW(exe, id, buf, 512);
    if (exe) FreeLibrary(exe);
    return buf;
}

} // namespace

TEST(Pullmar, ASecondStartBringsTheFirstsQuestionForwardAndEnds)
{
    PullmarRun first;
    ASSERT_TRUE(first.started) << "error " << first.error;
    std::wstring text;
    HWND question = first.Box(&text);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(text, ProgramString(2031));
    // Something else in front, as when the user went on working.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(other);
    testing_util::PumpFor(100);
    ASSERT_NE(GetForegroundWindow(), question);
    {
        PullmarRun second;
        ASSERT_TRUE(second.started) << "error " << second.error;
        EXPECT_EQ(second.Exit(), 0u);  // ends at once, without asking anything of its own
        EXPECT_TRUE(orvtest::WindowsOf(second.pi.dwProcessId).empty());
    }
    // The second program set the first one's box in front as it ended; the change of the
    // foreground reaches this program a moment later on a busy machine.
    for (int i = 0; i < 100 && GetForegroundWindow() != question; ++i) testing_util::PumpFor(20);
    EXPECT_EQ(GetForegroundWindow(), question);
    EXPECT_TRUE(IsWindowVisible(question));
    DestroyWindow(other);
    PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(first.Exit(), 0u);
}

TEST(Pullmar, AUserWithoutAdministratorRightsIsOnlyWarned)
{
    // This user's token with the administrators group for denying only.
    HANDLE own = nullptr, limited = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own));
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                         &admins));
    SID_AND_ATTRIBUTES disable = {admins, 0};
    ASSERT_TRUE(CreateRestrictedToken(own, 0, 1, &disable, 0, nullptr, 0, nullptr, &limited));
    {
        // The check the program makes, on this thread under that token.
        HANDLE impersonation = nullptr;
        ASSERT_TRUE(DuplicateToken(limited, SecurityImpersonation, &impersonation));
        ASSERT_TRUE(SetThreadToken(nullptr, impersonation));
        EXPECT_FALSE(IsAdministrator());
        g_updaterCalls = 0;
        std::wstring folder = testing_util::TestExeFolder() + L"pullmar_limited";
        testing_util::BoxAnswerer answers({IDOK, IDYES});
        EXPECT_EQ(RunPullmar((L"\"" + folder + L"\\Pullmar.exe\"").c_str(), CountingUpdater), 0);
        std::vector<std::wstring> boxes = answers.Finish();
        RevertToSelf();
        CloseHandle(impersonation);
        ASSERT_EQ(boxes.size(), 1u);  // the warning only: no question, no search
        EXPECT_EQ(boxes[0], ProgramString(1647));
        EXPECT_EQ(g_updaterCalls, 0);
        EXPECT_TRUE(IsAdministrator());
    }
    // The program itself started so.
    PullmarRun run(limited);
    ASSERT_TRUE(run.started);
    std::wstring text;
    HWND box = run.Box(&text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text, ProgramString(1647));
    EXPECT_EQ(orvtest::TextOf(box), L"警告");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(run.Exit(), 0u);
    FreeSid(admins);
    CloseHandle(limited);
    CloseHandle(own);
}

TEST(Pullmar, WithoutCheckedTheDownloadGoesIntoTheDataFoldersSettings)
{
    std::wstring folder = testing_util::TestExeFolder() + L"pullmar_unchecked";
    testing_util::RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\Mirelon.dll").c_str(), (folder + L"\\ORVANTE.BIN").c_str(),
                          FALSE));
    const std::wstring own = folder + L"\\Profile.dat";
    wchar_t data[MAX_PATH] = L"";
    ASSERT_TRUE(GetMyDataDir(folder.c_str(), data));
    const std::wstring dataProfile = std::wstring(data) + L"\\Profile.dat";
    ASSERT_NE(dataProfile, own);
    const bool hadDataProfile = GetFileAttributesW(dataProfile.c_str()) != INVALID_FILE_ATTRIBUTES;
    for (const wchar_t *checked : {static_cast<const wchar_t *>(nullptr), L"0", L"2", L"01", L""}) {
        SCOPED_TRACE(checked ? checked : L"(none)");
        DeleteFileW(own.c_str());
        if (checked) WritePrivateProfileStringW(L"common", L"Checked", checked, own.c_str());
        EXPECT_EQ(PullmarSettingsFile(folder), dataProfile);
        WritePrivateProfileStringW(L"DOWNLOAD", nullptr, nullptr, dataProfile.c_str());
        testing_util::BoxAnswerer answers({IDYES, IDOK});
        EXPECT_EQ(RunPullmar((L"\"" + folder + L"\\Pullmar.exe\"").c_str(), FakeUpdater), 0);
        answers.Finish();
        wchar_t path[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"DOWNLOAD", L"PATH", L"", path, MAX_PATH, dataProfile.c_str());
        EXPECT_EQ(std::wstring(path), g_written);
        GetPrivateProfileStringW(L"DOWNLOAD", L"PATH", L"", path, MAX_PATH, own.c_str());
        EXPECT_EQ(std::wstring(path), L"");  // nothing in the program folder's own file
    }
    // What the test wrote into the data folder goes again.
    WritePrivateProfileStringW(L"DOWNLOAD", nullptr, nullptr, dataProfile.c_str());
    if (!hadDataProfile) {
        DeleteFileW(dataProfile.c_str());
        RemoveDirectoryW(data);
    }
    testing_util::RemoveTree(folder);
}

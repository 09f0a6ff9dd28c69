#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "main/startup/ui_hooks.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

void WriteUtf8(const std::wstring &path, const char *text) { WriteBytes(path, text, strlen(text)); }

struct CloudTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring local = MakeTestDir(L"cloud_local");
    std::wstring profile = MakeTestDir(L"cloud_profile");
    std::vector<std::wstring> messages;
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        g.hwndMain = nullptr;
        wcscpy_s(g.szInstallDir, L"" ORV_PROGRAM_DIR);
        for (wchar_t &c : g.szInstallDir)
            if (c == L'/') c = L'\\';
        wcscpy_s(g.szTempDir, local.c_str());
        wcscpy_s(g.szComputerId, L"6f7276");
        SetCloudClientFolders(local.c_str(), profile.c_str());
        SetCloudSyncWaitForTests(10);
        SetEnvironmentVariableW(L"TARNISK_ANSWER", nullptr);
    }
    void TearDown() override
    {
        SetCloudClientFolders(nullptr, nullptr);
        SetCloudSyncWaitForTests(0);
        SetEnvironmentVariableW(L"TARNISK_ANSWER", nullptr);
        g = saved;
    }
    // Runs the guard, answering every box with `answer` and keeping its text.
    int Guard(int answer)
    {
        BoxAnswerer a(answer, [this](HWND box) {
            wchar_t t[512] = L"";
            GetDlgItemTextW(box, 0xFFFF, t, 512);
            messages.push_back(t);
        });
        return CheckCloudSyncRunning();
    }
    void MakeDirs(const std::wstring &base, const std::wstring &rel)
    {
        std::wstring p = base;
        size_t start = 0;
        while (start < rel.size()) {
            size_t e = rel.find(L'\\', start);
            p += L"\\" + rel.substr(start, e == std::wstring::npos ? std::wstring::npos : e - start);
            CreateDirectoryW(p.c_str(), nullptr);
            if (e == std::wstring::npos) break;
            start = e + 1;
        }
    }
};

} // namespace

TEST_F(CloudTest, DropboxSettingsFileGivesItsFirstPath)
{
    MakeDirs(local, L"Dropbox");
    std::wstring info = local + L"\\Dropbox\\info.json";
    struct { const char *json; int ok; const wchar_t *path; } rows[] = {
        {"{\"personal\": {\"path\": \"C:\\\\Users\\\\u3042\\\\Dropbox\", \"host\": 1}}", 1, L"C:\\Users\\あ\\Dropbox"},
        {"{\"business\": {\"path\": \"D:\\\\\\u5de5\\u4e8b\", \"x\": 2}, \"personal\": {\"path\": \"E:\\\\b\", \"x\": 1}}", 1,
         L"D:\\工事"},
        {"{\"personal\": {\"path\": \"\\\\\\\\server\\\\share\", \"host\": 1}}", 1, L"\\\\server\\share"},
        {"{\"personal\": {\"host\": 1}}", 0, L""},
        {"{\"personal\": {\"path\": \"C:\\\\no comma after\"}}", 0, L""},
    };
    for (auto &r : rows) {
        WriteUtf8(info, r.json);
        wchar_t out[MAX_PATH] = L"";
        EXPECT_EQ(ReadDropboxInfoPath(info.c_str(), out), r.ok) << r.json;
        EXPECT_STREQ(out, r.path) << r.json;
    }
    WriteUtf8(info, "{\"personal\": {\"path\": \"C:\\\\Dropbox\", \"host\": 1}}");
    wchar_t folder[MAX_PATH] = L"unchanged";
    GetDropboxFolder(folder);
    EXPECT_STREQ(folder, L"C:\\Dropbox");
    EXPECT_TRUE(IsInDropboxFolder(L"c:\\dropbox\\data"));
    EXPECT_TRUE(IsInDropboxFolder(L"C:\\Dropbox2\\data"));  // the prefix test compares characters only
    EXPECT_FALSE(IsInDropboxFolder(L"C:\\Drop"));
    DeleteFileW(info.c_str());
    wcscpy_s(folder, L"unchanged");
    GetDropboxFolder(folder);
    EXPECT_STREQ(folder, L"unchanged");
    EXPECT_FALSE(IsInDropboxFolder(L"C:\\Dropbox\\data"));
}

TEST_F(CloudTest, BoxSyncFolderFromItsSettingOrTheProfile)
{
    wchar_t out[MAX_PATH];
    GetBoxSyncFolder(out);
    EXPECT_EQ(std::wstring(out), profile + L"\\Box Sync");  // no setting file
    MakeDirs(local, L"Box Sync");
    std::wstring setting = local + L"\\Box Sync\\sync_root_folder.txt";
    WriteUtf8(setting, "D:\\\xE5\x90\x8C\xE6\x9C\x9F ");
    GetBoxSyncFolder(out);
    EXPECT_STREQ(out, L"D:\\同期 ");  // no trimming
    WriteUtf8(setting, "D:");
    GetBoxSyncFolder(out);
    EXPECT_EQ(std::wstring(out), profile + L"\\Box Sync");
    GetBoxDriveFolder(out);
    EXPECT_EQ(std::wstring(out), profile + L"\\Box");
}

TEST_F(CloudTest, JsonEscapes)
{
    struct { const wchar_t *in, *out; } rows[] = {
        {L"a\\u3042b", L"aあb"}, {L"\\u0000x", L"\\u0000x"}, {L"\\u12", L"\\u12"}, {L"\\uzzzz", L"\\uzzzz"}, {L"", L""},
    };
    for (auto &r : rows) {
        wchar_t buf[260];
        wcscpy_s(buf, r.in);
        EXPECT_EQ(UnescapeJsonUnicode(buf), int(wcslen(r.out)));
        EXPECT_STREQ(buf, r.out);
    }
}

TEST_F(CloudTest, GuardIgnoresBookshelvesOfNoClient)
{
    for (int type : {0, 3}) {
        g.bks.nSyncType = type;
        EXPECT_EQ(Guard(IDOK), 0);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CloudTest, GuardRefusesWhenTheClientIsStopped)
{
    g.bks.nSyncType = 4;  // the checker stand-in reports no Box client
    EXPECT_EQ(Guard(IDOK), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], L"box driveが停止されているため、\r\nこの本棚の操作を行うことはできません。");
    messages.clear();
    g.bks.nSyncType = 1;  // no Dropbox process
    EXPECT_EQ(Guard(IDOK), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], L"Dropboxが停止されているため、\r\nこの本棚の操作を行うことはできません。");
}

TEST_F(CloudTest, GuardWaitsForTheJournalAfterItsMarker)
{
    g.bks.nSyncType = 4;
    SetEnvironmentVariableW(L"TARNISK_ANSWER", L"2");
    MakeDirs(profile, L"box");
    MakeDirs(local, L"Box\\Box\\data");
    std::wstring marker = profile + L"\\box\\6f7276";
    std::wstring journal = local + L"\\Box\\Box\\data\\sync.db-wal";
    WriteBytes(journal, "old", 3);
    int before = GetCloudSyncCount();
    std::string seen;
    std::atomic<bool> stop{false};
    std::thread client([&] {
        // The client: once the marker is there, its journal changes.
        while (!stop && GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(5);
        if (stop) return;
        Sleep(30);
        std::vector<unsigned char> b = ReadBytes(marker);
        seen.assign(b.begin(), b.end());
        Sleep(30);
        WriteBytes(journal, "new", 3);
    });
    int r = Guard(IDNO);
    stop = true;
    client.join();
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(seen, "nSyncType=4 CloudSyncCnt=" + std::to_string(before));
    EXPECT_EQ(GetCloudSyncCount(), before + 1);
    EXPECT_FALSE(FileExists(marker));
}

TEST_F(CloudTest, GuardGivesUpWhenTheJournalNeverChanges)
{
    g.bks.nSyncType = 4;
    SetEnvironmentVariableW(L"TARNISK_ANSWER", L"2");
    MakeDirs(profile, L"box");
    std::wstring marker = profile + L"\\box\\6f7276";
    EXPECT_EQ(Guard(IDNO), 0);  // no journal: the question, No, then the failure
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], L"box driveの同期を待ちますか？");
    EXPECT_EQ(messages[1], L"box driveの同期に失敗しました。(4)");
    EXPECT_FALSE(FileExists(marker));

    MakeDirs(local, L"Box\\Box\\data");
    WriteBytes(local + L"\\Box\\Box\\data\\sync.db-wal", "old", 3);
    messages.clear();
    EXPECT_EQ(Guard(IDNO), 0);  // a journal that stays older than the marker
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find(L"box driveの同期が停止されていないか確認してください。"), std::wstring::npos);
}

// The user's folders are the system's unless a client's folders were set; set and taken off
// again, the system's come back, whichever was asked first.
TEST_F(CloudTest, ClientFoldersAreTheSystemsUnlessSet)
{
    wchar_t system[MAX_PATH] = L"", profile[MAX_PATH] = L"";
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, system, CSIDL_LOCAL_APPDATA, FALSE));
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, profile, CSIDL_PROFILE, FALSE));
    wchar_t got[MAX_PATH] = L"";
    GetCloudLocalAppData(got);
    EXPECT_STRNE(got, system) << "the fixture's folders are set";
    SetCloudClientFolders(nullptr, nullptr);
    for (int round = 0; round < 2; ++round) {
        GetCloudLocalAppData(got);
        EXPECT_STREQ(got, system);
        GetCloudProfileFolder(got);
        EXPECT_STREQ(got, profile);
    }
    SetCloudClientFolders(L"C:\\local", L"C:\\profile");
    GetCloudLocalAppData(got);
    EXPECT_STREQ(got, L"C:\\local");
    GetCloudProfileFolder(got);
    EXPECT_STREQ(got, L"C:\\profile");
    SetCloudClientFolders(nullptr, nullptr);
    GetCloudProfileFolder(got);
    EXPECT_STREQ(got, profile);
}

// A guard that gives up hands the activation back to the window that stands for the program:
// the tree-view frame while the bookshelf is shown as a tree, not the bookshelf window behind it.
TEST_F(CloudTest, GuardGivesTheActivationBackToTheProgramsMainWindow)
{
    static HWND frame;
    auto make = [](const wchar_t *title) {
        return CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 120, nullptr, nullptr,
                               nullptr, nullptr);
    };
    frame = make(L"tree");
    g.hwndMain = make(L"shelf");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(g.hwndMain, nullptr);
    SetMainWindowFinder([] { return frame; });
    g.bks.nSyncType = 4;
    SetEnvironmentVariableW(L"TARNISK_ANSWER", L"2");
    MakeDirs(profile, L"box");
    EXPECT_EQ(Guard(IDNO), 0);  // no journal: the question, No, then the failure
    EXPECT_EQ(GetActiveWindow(), frame);
    SetMainWindowFinder(nullptr);
    DestroyWindow(g.hwndMain);
    DestroyWindow(frame);
}

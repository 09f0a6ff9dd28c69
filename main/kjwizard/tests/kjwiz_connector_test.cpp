// Handing the open bookshelf over to the blackboard connector to take photos in.
#include <gtest/gtest.h>
#include "main/kjwizard/kjwiz_bks.h"
#include "main/kjwizard/kjwiz_finish.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/storage/netprof_file.h"
#include <string>
#include <vector>

namespace {

const wchar_t kEntry[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora";
const wchar_t kEntry32[] = L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora";

std::vector<std::wstring> gBoxes;
int gAnswer = IDOK;

// Message boxes of this thread are answered (OK unless a test says otherwise), their texts kept.
void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
{
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) continue;
        wchar_t text[1024] = L"";
        GetDlgItemTextW(w, 0xFFFF, text, 1024);
        gBoxes.push_back(text);
        PostMessageW(w, WM_COMMAND, gAnswer, 0);
        return;
    }
}

void SetEntry(const wchar_t *key, const std::wstring &icon)
{
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegSetValueExW(k, L"DisplayIcon", 0, REG_SZ, (const BYTE *)icon.c_str(), DWORD((icon.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
}

struct Connector : ::testing::Test {
    std::wstring temp, shelf, root;
    UINT_PTR timer = 0;
    void SetUp() override
    {
        wchar_t t[MAX_PATH];
        GetTempPathW(MAX_PATH, t);
        temp = t;
        root = temp + L"kjwiz_conn_root";
        shelf = temp + L"kjwiz_conn_shelf";
        CreateDirectoryW(root.c_str(), nullptr);
        CreateDirectoryW(shelf.c_str(), nullptr);
        g.bDataWritable = 1;
        g.bShared = 0;
        g.bks.nSyncFolder = g.bks.nSyncType = 0;
        wcscpy(g.szDataMngDir, root.c_str());
        wcscpy(g.bks.szDataDir, shelf.c_str());
        wcscpy(g.szBksProf, (shelf + L"\\BKSPROF.DAT").c_str());
        DeleteFileW(g.szBksProf);
        g.hwndMain = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        gBoxes.clear();
        gAnswer = IDOK;
        timer = SetTimer(nullptr, 0, 50, Answer);
    }
    void TearDown() override
    {
        KillTimer(nullptr, timer);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntry);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntry32);
        if (IsWindow(g.hwndMain)) DestroyWindow(g.hwndMain);
        g.hwndMain = nullptr;
    }
    void Pump()
    {
        MSG m;
        for (int i = 0; i < 20; i++)
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    int NextUnRock() { return (int)GetPrivateProfileIntW(L"common", L"NextUnRock", 0, g.szBksProf); }
};

TEST_F(Connector, StartedConnectorTakesTheBookshelfAndTheProgramEnds)
{
    wchar_t sys[MAX_PATH];
    GetSystemDirectoryW(sys, MAX_PATH);
    // The first entry names a program that is gone; the second one counts.
    SetEntry(kEntry, temp + L"kjwiz_no_such_connector.exe");
    SetEntry(kEntry32, std::wstring(sys) + L"\\hostname.exe");
    EXPECT_EQ(StartConnectorRegisterPhoto(g.hwndMain), 1);
    Pump();
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_FALSE(IsWindow(g.hwndMain));
    EXPECT_EQ(NextUnRock(), 1);  // the shelf's data lie outside the data folder: shared

    // A bookshelf in the program's data folder is not shared: no key.
    g.hwndMain = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DeleteFileW(g.szBksProf);
    wcscpy(g.szDataMngDir, shelf.c_str());
    EXPECT_EQ(StartConnectorRegisterPhoto(g.hwndMain), 1);
    Pump();
    EXPECT_EQ(NextUnRock(), 0);
}

TEST_F(Connector, ConnectorThatDoesNotStartOrIsMissingKeepsTheProgram)
{
    std::wstring text = temp + L"kjwiz_connector.txt";
    HANDLE h = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    SetEntry(kEntry, text);
    EXPECT_EQ(StartConnectorRegisterPhoto(g.hwndMain), 0);
    Pump();
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], L"Linkoraの起動に失敗しました。");
    EXPECT_TRUE(IsWindow(g.hwndMain));
    EXPECT_EQ(NextUnRock(), 0);

    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntry);
    gBoxes.clear();
    EXPECT_EQ(StartConnectorRegisterPhoto(g.hwndMain), 0);
    ASSERT_GE(gBoxes.size(), 1u);
    EXPECT_NE(gBoxes[0].find(L"インストールされていません"), std::wstring::npos);
    EXPECT_TRUE(IsWindow(g.hwndMain));
}

// A missing connector offers its download page: Cancel opens nothing; OK without a browser says
// so; OK with one opens the page (none is configured here) and tells the finish step.
TEST_F(Connector, MissingConnectorOffersItsDownloadPage)
{
    wchar_t browser[MAX_PATH];
    wcscpy(browser, g.szBrowser);
    wcscpy(g.szUrlDat, (temp + L"kjwiz_conn_url.dat").c_str());
    DeleteFileW(g.szUrlDat);
    struct Case {
        int answer;
        const wchar_t *browser;
        size_t boxes;
        int page;
    } cases[] = {{IDCANCEL, L"C:\\browser.exe", 1, 0}, {IDOK, L"", 2, 0}, {IDOK, L"C:\\browser.exe", 1, 1}};
    for (const Case &c : cases) {
        gBoxes.clear();
        gAnswer = c.answer;
        wcscpy(g.szBrowser, c.browser);
        wchar_t path[MAX_PATH] = L"x";
        int page = -1;
        EXPECT_EQ(IsConnectorInstalled(g.hwndMain, path, &page), 0);
        gAnswer = IDOK;
        ASSERT_EQ(gBoxes.size(), c.boxes) << c.answer << " " << c.browser;
        EXPECT_EQ(gBoxes[0], L"電子小黒板を作成するために必要なソフト『Linkora』（無料）がインストールされていません。\n\r"
                             L"Slatewin・Chalkoryのオフィシャルサイトを確認しますか？");
        if (c.boxes > 1) { EXPECT_EQ(gBoxes[1].find(L"ホームページのブラウザが見つかりません。"), 0u) << gBoxes[1]; }
        EXPECT_EQ(page, c.page);
        EXPECT_STREQ(path, L"");
    }
    wcscpy(g.szBrowser, browser);
}

// A connector that does not start gives the bookshelf back: this computer's lock entry goes.
// Sync type 3 counts as the box-shared kind only inside a cloud folder; elsewhere the bookshelf
// is given back as any other shared one, without the box and without the bookshelf choice.
TEST_F(Connector, AFailedStartClearsTheLockOfABookshelfOutsideACloudFolder)
{
    std::wstring text = temp + L"kjwiz_connector.txt";
    HANDLE h = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    SetEntry(kEntry, text);
    wcscpy(g.szComputerId, L"KJWIZ-CONN-PC");
    g.bShared = 1;
    wcscpy(g.szNetProf, (shelf + L"\\NetProf.dat").c_str());
    DeleteFileW(g.szNetProf);
    g.bks.nSyncType = 3;
    g.bks.nSyncFolder = 0;
    ASSERT_TRUE(SetBksLock(g.szNetProf, 1));
    int returns = BksSelectionReturns();
    EXPECT_EQ(StartConnectorRegisterPhoto(g.hwndMain), 0);
    Pump();
    ASSERT_GE(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], L"Linkoraの起動に失敗しました。");
    wchar_t holder[64] = L"";
    GetPrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"", holder, 64, g.szNetProf);
    EXPECT_STREQ(holder, L"") << "the bookshelf stays marked in use";
    EXPECT_EQ(BksSelectionReturns(), returns);
    g.bShared = 0;
    g.bks.nSyncType = 0;
    DeleteFileW(g.szNetProf);
}

}  // namespace

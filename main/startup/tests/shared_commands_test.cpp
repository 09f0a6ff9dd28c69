// The help commands, the online notices and the updater (over a stand-in of the service
// client's calls and over the service client of this build, which reaches no service), and the
// media kinds of frames.
#include "main/startup/globals.h"
#include "main/startup/help_commands.h"
#include "main/entry/media_playback.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/startup/online_notice.h"
#include "main/startup/shared_commands.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/program_folder.h"
#include "shared/product_version.h"
#include "shared/testing/restore.h"
#include <gtest/gtest.h>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace {

// A missing file, section or key reads as an empty string through the default, so comparing with
// L"" is how the tests state that nothing was recorded.
std::wstring Profile(const std::wstring &file, const wchar_t *section, const wchar_t *key)
{
    wchar_t v[MAX_PATH] = L"";
    GetPrivateProfileStringW(section, key, L"", v, MAX_PATH, file.c_str());
    return v;
}

// The service client's calls as a test sets them.
int s_updaterCalls;
// The path FakeUpdater hands back as the downloaded file. It is narrow text because szDownloadPath
// is a char buffer, so a test sets it before each call that gets as far as the download.
std::string s_downloaded;
int FakeAsync(ONLINE_CLIENT_PARAM *) { return ONLINE_OK; }
void FakeOpen(ONLINE_CLIENT_PARAM *) {}
int FakeUpdater(ONLINE_CLIENT_PARAM *p)
{
    ++s_updaterCalls;
    strcpy(p->szDownloadPath, s_downloaded.c_str());
    return ONLINE_OK;
}
// The initialisers are positional, so their order has to follow the members of
// ONLINE_CLIENT_CALLS.
const ONLINE_CLIENT_CALLS kFake = {FakeAsync, FakeOpen, FakeUpdater};

} // namespace

TEST(OnlineNotices, RecordCarriesCodeVersionAndEdition)
{
    // The test overwrites the global g, so a full copy is kept and assigned back at the end.
    // EXPECT checks go on after a failure, so that last assignment is still reached.
    auto saved = std::make_unique<GLOBAL_DATA>(g);
    wcscpy(g.szPcode, L"TVR-18PRO");
    g.dwVersionMS = (3u << 16) | 2;
    g.dwVersionLS = (1u << 16) | 0;
    // The range runs past both ends of the special group: variants 3, 4 and 5 give edition 2,
    // while 0 to 2 and 6 give edition 1.
    for (int variant = 0; variant <= 6; ++variant) {
        g.nVariant = variant;
        InitPraxlibParam();
        const ONLINE_CLIENT_PARAM *p = GetOnlineClientParam();
        EXPECT_STREQ(p->szProductCode, "TVR-18PRO");
        EXPECT_STREQ(p->szVersion, "3.2.1.0");
        EXPECT_EQ(p->nEdition, variant >= 3 && variant <= 5 ? 2 : 1) << variant;
        EXPECT_EQ(OnlineOwner(p), nullptr);
    }
    g = *saved;
}

TEST(OnlineNotices, OnlyASucceededCheckStartsTheBlinkOnce)
{
    HWND main = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    testing_util::RestoreOnExit restoreMain(g.hwndMain);
    g.hwndMain = main;
    // The service client of this build: the check runs and ends with no notice.
    ASSERT_EQ(StartInformationCheck(main), 1);
    // A return of 1 only says that the check began. The wait gives its completion time to arrive,
    // so that the flag read next reflects the outcome.
    Sleep(300);
    EXPECT_EQ(IsNoticeBlinkStarted(), 0);
    OnNoticeCheckDone(ONLINE_NO_NOTICE);
    EXPECT_EQ(IsNoticeBlinkStarted(), 0);
    // The completion comes on the service client's thread; the main window gets its first tick
    // of timer 22 in its own queue, once.
    auto blinkTicks = [main] {
        // PeekMessageW sees only the calling thread's queue, so this must run on the thread that
        // created the window. It removes every waiting WM_TIMER of the window but counts just the
        // blink timer, so a second call starts from an empty queue.
        int n = 0;
        MSG m;
        while (PeekMessageW(&m, main, WM_TIMER, WM_TIMER, PM_REMOVE)) n += m.wParam == NOTICE_BLINK_TIMER;
        return n;
    };
    // Joining first guarantees that the completion has run before the flag and the queue are
    // looked at, so no sleep is needed here.
    std::thread([] { OnNoticeCheckDone(ONLINE_OK); }).join();
    EXPECT_EQ(IsNoticeBlinkStarted(), 1);
    EXPECT_EQ(blinkTicks(), 1) << "timer 22 of the main window ticks";
    std::thread([] { OnNoticeCheckDone(ONLINE_OK); }).join();
    EXPECT_EQ(blinkTicks(), 0) << "a second success starts no second blink";
    DestroyWindow(main);
}

TEST(OnlineNotices, UpdaterAsksFirstAndRecordsOnlyADownloadedFile)
{
    const std::wstring dir = MakeTestDir(L"updater");
    auto saved = std::make_unique<GLOBAL_DATA>(g);
    wcscpy(g.szInstallDir, dir.c_str());
    wcscpy(g.szProfile, (dir + L"\\data_Profile.dat").c_str());
    CreateDirectoryW((dir + L"\\Updata").c_str(), nullptr);
    // This old file is the marker for the clean-up: it must survive a failed download and be gone
    // after a successful one.
    WriteBytes(dir + L"\\Updata\\old.exe", std::vector<unsigned char>(8, 1));
    const std::wstring updater = dir + L"\\SetupNew.exe";
    WriteBytes(updater, std::vector<unsigned char>(16, 2));
    SetOnlineClientCallsForTests(&kFake);
    s_updaterCalls = 0;
    {
        // The answerer works from a thread timer that ticks inside the box's own message loop, so
        // it must exist before the call that blocks. Its constructor also resets s_seen, so each
        // block counts its own boxes only.
        BoxAnswerer no(IDNO);
        EXPECT_EQ(DownloadUpdater(nullptr), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    EXPECT_EQ(s_updaterCalls, 0) << "declining contacts no service";

    // A path that names no file is not recorded.
    s_downloaded = "C:\\nowhere\\setup.exe";
    {
        BoxAnswerer yes(IDYES);
        // The fake reports ONLINE_OK here, yet the result must be 0: success of the call is not
        // enough, the named file has to exist before anything is recorded or emptied.
        EXPECT_EQ(DownloadUpdater(nullptr), 0);
    }
    EXPECT_EQ(Profile(g.szProfile, L"DOWNLOAD", L"PATH"), L"");
    EXPECT_TRUE(FileExists(dir + L"\\Updata\\old.exe"));

    char ansi[MAX_PATH];
    // The length of -1 converts the terminator too, so the narrow copy is a complete string in the
    // ANSI code page.
    WideCharToMultiByte(CP_ACP, 0, updater.c_str(), -1, ansi, MAX_PATH, nullptr, nullptr);
    s_downloaded = ansi;
    {
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(DownloadUpdater(nullptr), 1);
        EXPECT_EQ(BoxAnswerer::s_seen, 2) << "the question and the restart notice";
    }
    EXPECT_EQ(Profile(g.szProfile, L"DOWNLOAD", L"PATH"), updater);
    EXPECT_FALSE(FileExists(dir + L"\\Updata\\old.exe")) << "the update folder is emptied";

    // With the program folder's settings checked, the path goes there.
    WritePrivateProfileStringW(L"common", L"Checked", L"1", (dir + L"\\Profile.dat").c_str());
    {
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(DownloadUpdater(nullptr), 1);
    }
    // g.szProfile still holds the path from the previous step, so only a read of Profile.dat
    // itself can show where this download was recorded.
    EXPECT_EQ(Profile(dir + L"\\Profile.dat", L"DOWNLOAD", L"PATH"), updater);

    // The service client of this build says it cannot reach the service; nothing is recorded.
    SetOnlineClientCallsForTests(nullptr);
    // Both files hold paths from the successful runs. Without deleting them, the final check that
    // no profile file exists could not pass.
    DeleteFileW((dir + L"\\Profile.dat").c_str());
    DeleteFileW(g.szProfile);
    {
        BoxAnswerer yes(IDYES);
        EXPECT_EQ(DownloadUpdater(nullptr), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 2) << "the question and the client's own failure box";
    }
    EXPECT_FALSE(FileExists(g.szProfile));
    g = *saved;
    RemoveTree(dir);
}

TEST(HelpCommands, BoxesAndTheBrowserlessCases)
{
    auto saved = std::make_unique<GLOBAL_DATA>(g);
    g.szBrowser[0] = 0;
    struct Case {
        int cmd;
        int result;
        int boxes;
    } cases[] = {{20319, 0, 1}, {20318, 1, 1}, {30501, 1, 1}, {20320, 1, 1}, {12345, 0, 0}};
    for (const Case &c : cases) {
        BoxAnswerer ok(IDOK);
        EXPECT_EQ(HelpCmdProc(nullptr, c.cmd, nullptr), c.result) << c.cmd;
        EXPECT_EQ(BoxAnswerer::s_seen, c.boxes) << c.cmd;
    }
    {
        BoxAnswerer ok(IDOK);
        EXPECT_EQ(OpenUrlDatPage(nullptr, L"support"), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    // The manual: the program folder ships it; a folder without it says so and opens nothing.
    EXPECT_NE(GetFileAttributesW((testing_util::ProgramDir() + L"\\Manual\\index.html").c_str()), INVALID_FILE_ATTRIBUTES);
    {
        const std::wstring bare = MakeTestDir(L"nomanual");
        wcscpy(g.szInstallDir, bare.c_str());
        // A browser is set for this case so that the single box comes from the missing manual and
        // not from the missing browser.
        wcscpy(g.szBrowser, L"browser.exe");
        BoxAnswerer ok(IDOK);
        EXPECT_EQ(HelpCmdProc(nullptr, 20338, nullptr), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
        g.szBrowser[0] = 0;
        RemoveTree(bare);
    }

    // The version box of the program as built shows the build's version, the one every
    // delivery's software information carries.
    {
        DWORD ms = 0, ls = 0;
        ASSERT_TRUE(GetProgramVersion((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), &ms, &ls));
        EXPECT_NE(ms, 0u) << "the program carries no version";
        g.dwVersionMS = ms;
        g.dwVersionLS = ls;
        wchar_t box[2048];
        GetVersionBoxText(box, 2048);
        // The prefix and the version macro join into one literal; substr(3) below drops the three
        // letters of "Ver" again, leaving the bare version to look for in the box.
        const std::wstring boxText = box, delivered = L"Ver" ORV_VERSION_TEXT;
        ASSERT_EQ(delivered.rfind(L"Ver", 0), 0u);
        EXPECT_NE(boxText.find(L"バージョン:\r\n    " + delivered.substr(3)), std::wstring::npos) << boxText;
    }
    // These words hold 18, 1, 5 and 7, but the expected text ends in 18.1.5: the version box
    // leaves out the fourth part.
    g.dwVersionMS = (18u << 16) | 1;
    g.dwVersionLS = (5u << 16) | 7;
    wchar_t text[2048];
    GetVersionBoxText(text, 2048);
    EXPECT_STREQ(text, L"製品名:\r\n    Tavrelon Seldarin18 Professional    \r\n\r\nバージョン:\r\n    18.1.5");
    ABM_WND album = {};
    GetRightsBoxText(&album, text, 2048);
    EXPECT_EQ(std::wstring(text).find(L"コンテンツ"), std::wstring::npos) << "an ordinary album has no content rights";
    album.nAbmKind = 1;
    wcscpy(album.szCopyright, L"写真 撮影者");
    wcscpy(album.szDescription, L"竣工写真");
    GetRightsBoxText(&album, text, 2048);
    // rfind with position 0 matches only at the start, so this pins the beginning of the text and
    // leaves whatever follows the product name unchecked.
    EXPECT_EQ(std::wstring(text).rfind(L"コンテンツの著作権 :\r\n   著作権  写真 撮影者\r\n   説明文  竣工写真\r\n\r\nプログラムの著作権 :\r\n    Tavrelon Seldarin18 Professional    ", 0), 0u) << text;

    // With a browser, a page of the URL file is started and a missing section does nothing.
    const std::wstring dir = MakeTestDir(L"help");
    wcscpy(g.szUrlDat, (dir + L"\\url.dat").c_str());
    WritePrivateProfileStringW(L"support", L"url", L"https://support.example/", g.szUrlDat);
    // A small test program stands in for the browser, so starting a page really creates a process.
    // Only the section written above exists in the URL file, so the other name returns 0.
    wcscpy(g.szBrowser, (testing_util::TestExeFolder() + L"launch_child.exe").c_str());
    EXPECT_EQ(OpenUrlDatPage(nullptr, L"support"), 1);
    EXPECT_EQ(OpenUrlDatPage(nullptr, L"vazproduct"), 0);
    g = *saved;
    RemoveTree(dir);
}

TEST(MediaKinds, FramesByKindExtensionAndFile)
{
    const std::wstring dir = MakeTestDir(L"media");
    void *dib = CreateDib(4, 4, 24, RGB(1, 2, 3));
    ASSERT_TRUE(SaveImage((dir + L"\\p.png").c_str(), dib, CORVELL_KIND_PNG, 0, -1, 0));
    ASSERT_TRUE(SaveImage((dir + L"\\p.jpg").c_str(), dib, CORVELL_KIND_JPEG, 0, -1, 0));
    FreePtr(&dib);
    struct Case {
        uint32_t kind;
        const wchar_t *file;
        unsigned imageType;
        bool movie;
    } cases[] = {
        {4100, L"clip.mov", 0, true},   {4097, L"p.png", 0, true},  {4108, L"p.png", 0, false},
        {4103, L"p.png", 0, false},     {4100, L"gone.png", 1, false}, {4100, L"p.jpg", 1, false},
        {4100, L"p.png", CORVELL_KIND_PNG, false},
    };
    ABM_WND album = {};
    ABM_FRAME frames[std::size(cases)] = {};
    album.lpFrame = frames;
    album.nNum = int(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        frames[i].nKind = cases[i].kind;
        wcscpy(frames[i].szFile, (dir + L"\\" + cases[i].file).c_str());
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(GetFrameImageType(&album, int(i)), cases[i].imageType) << i;
        EXPECT_EQ(IsFrameMovie(&album, int(i)), cases[i].movie) << i;
    }
    // Valid indexes end at nNum - 1, so nNum itself must be turned down without reading a frame.
    EXPECT_FALSE(IsFrameMovie(&album, album.nNum)) << "past the last frame";
    // Asked directly, a missing file gives 0, whereas the frame query above gives 1 for the same
    // file.
    EXPECT_EQ(GetMediaFileType((dir + L"\\gone.png").c_str()), 0u);
    EXPECT_EQ(GetStillImageType((dir + L"\\p.png").c_str()), unsigned(CORVELL_KIND_PNG));
    RemoveTree(dir);
}

namespace {
// Counts plain files at the top level of the temporary folder. Directories are left out and not
// entered, so the test's own folder and its contents do not affect the number.
int TempFileCount()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    int n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(temp) + L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do n += !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}
} // namespace

TEST(MediaKinds, KeyFilesAreAskedThroughACopyThatNeverStays)
{
    const std::wstring dir = MakeTestDir(L"mediakey");
    void *dib = CreateDib(4, 4, 24, RGB(9, 8, 7));
    const std::wstring png = dir + L"\\kakushi.png";
    ASSERT_TRUE(SaveImage(png.c_str(), dib, CORVELL_KIND_PNG, 0, -1, 0));
    FreePtr(&dib);
    wchar_t key[MAX_PATH] = L"";
    ASSERT_TRUE(ConvertToKeyfile(png.c_str(), key, nullptr, 0));
    // Taken after the conversion, so the comparison at the end covers only what the type queries
    // and the load leave behind.
    const int before = TempFileCount();
    EXPECT_EQ(GetMediaFileType(key), unsigned(CORVELL_KIND_PNG));
    EXPECT_EQ(GetMediaFileType(key), unsigned(CORVELL_KIND_PNG)) << "again, from the cache";
    void *loaded = LoadDibFromFile(key, nullptr, nullptr);
    EXPECT_NE(loaded, nullptr);
    FreePtr(&loaded);
    EXPECT_EQ(TempFileCount(), before) << "no decoded copy is left in the temporary folder";
    RemoveTree(dir);
}

// The camera photo-sorting tools' notice for real: shown from "pesk.txt" until it is switched
// off, hiding the sub-menu when asked, and closed without OK.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>

#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/startup/modal.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"

namespace {

using namespace bkstest;
using CameraTools = shelftest::ShelfFixture;

// Answers the notice once: the two boxes set as asked, then OK or the close box. Any message
// box after it is answered with OK and counted.
class NoticeAnswer {
public:
    NoticeAnswer(bool noMessage, bool noMenu, bool ok) : noMessage_(noMessage), noMenu_(noMenu), ok_(ok)
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                HWND dlg = FindWindowW(L"#32770", L"Draskel連携について");
                if (dlg && IsWindowVisible(dlg) && !answered_) {
                    wchar_t text[128] = L"";
                    GetDlgItemTextW(dlg, 31600, text, 128);
                    shown_ = text;
                    SendDlgItemMessageW(dlg, 31601, BM_SETCHECK, noMessage_ ? BST_CHECKED : BST_UNCHECKED, 0);
                    SendDlgItemMessageW(dlg, 13802, BM_SETCHECK, noMenu_ ? BST_CHECKED : BST_UNCHECKED, 0);
                    answered_ = true;
                    if (ok_) PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                    else PostMessageW(dlg, WM_CLOSE, 0, 0);
                }
                Sleep(20);
            }
        });
    }
    ~NoticeAnswer() { Finish(); }
    void Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<bool> answered_{false};
    std::wstring shown_;

private:
    bool noMessage_, noMenu_, ok_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Keeps the program folder off the search path and out of the current folder, so that a tool
// the shelf starts is not found: the test is about the notice, not about the tools (which have
// tests of their own).
class ToolsNotOnPath {
public:
    explicit ToolsNotOnPath(const std::wstring &emptyFolder)
    {
        GetCurrentDirectoryW(MAX_PATH, cwd_);
        SetCurrentDirectoryW(emptyFolder.c_str());
        wchar_t old[32768] = L"";
        GetEnvironmentVariableW(L"PATH", old, 32768);
        saved_ = old;
        std::wstring kept, part;
        for (size_t i = 0; i <= saved_.size(); ++i) {
            if (i < saved_.size() && saved_[i] != L';') {
                part += saved_[i];
                continue;
            }
            const bool hasTools = !part.empty() &&
                GetFileAttributesW((part + L"\\Lintaro3.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
            if (!part.empty() && !hasTools) kept += (kept.empty() ? L"" : L";") + part;
            part.clear();
        }
        SetEnvironmentVariableW(L"PATH", kept.c_str());
    }
    ~ToolsNotOnPath()
    {
        SetEnvironmentVariableW(L"PATH", saved_.c_str());
        SetCurrentDirectoryW(cwd_);
    }

private:
    std::wstring saved_;
    wchar_t cwd_[MAX_PATH] = L"";
};

// A program folder without the notice: the command does nothing, shows nothing and changes no
// setting.
TEST_F(CameraTools, AMissingNoticeStartsNothing)
{
    ToolsNotOnPath noTools(root_);
    wcscpy(g.szInstallDir, root_.c_str());
    g.set.PeskMessage = g.set.PeskMenu = 0;
    testing_util::BoxAnswerer boxes;
    NoticeAnswer notice(false, false, true);
    EXPECT_EQ(RunSorventCmdProc(nullptr), 0);
    notice.Finish();
    const std::vector<std::wstring> texts = boxes.Finish();
    EXPECT_FALSE(notice.answered_);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(GetModalCount(), 0);
    EXPECT_EQ(g.set.PeskMessage, 0);
    EXPECT_EQ(g.set.PeskMenu, 0);
}

// The program folder as the build makes it ships the notice, and the dialog shows its text.
TEST_F(CameraTools, TheProgramFolderShipsTheNotice)
{
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    g.set.PeskMessage = g.set.PeskMenu = 0;
    NoticeAnswer closeIt(false, false, false);
    EXPECT_EQ(RunSorventCmdProc(nullptr), 0);
    closeIt.Finish();
    EXPECT_TRUE(closeIt.answered_);
    EXPECT_NE(closeIt.shown_.find(L"工事用カメラ"), std::wstring::npos);
}

TEST_F(CameraTools, TheNoticeComesFirstUntilItIsSwitchedOff)
{
    ToolsNotOnPath noTools(root_);
    wcscpy(g.szInstallDir, root_.c_str());
    // A file of the tool's name that cannot run: the command gets as far as starting it.
    WriteText(Join(root_, L"Lintaro3.exe"), "");

    WriteText(Join(root_, L"pesk.txt"), "\xEF\xBB\xBF" "カメラ連携のご案内");
    struct Case {
        const char *what;
        bool noMessage, noMenu, ok;
        int result, message, menu;
    } cases[] = {
        {"closed with the close box", true, true, false, 0, 0, 0},
        {"the sub-menu hidden: nothing starts", false, true, true, 1, 0, 1},
        {"the notice switched off: the tool starts", true, false, true, 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g.set.PeskMessage = g.set.PeskMenu = 0;
        NoticeAnswer answer(c.noMessage, c.noMenu, c.ok);
        EXPECT_EQ(RunLintaro3CmdProc(nullptr), c.result);
        answer.Finish();
        EXPECT_TRUE(answer.answered_);
        EXPECT_NE(answer.shown_.find(L"カメラ連携のご案内"), std::wstring::npos);
        EXPECT_EQ(g.set.PeskMessage, c.message);
        EXPECT_EQ(g.set.PeskMenu, c.menu);
        EXPECT_EQ(GetModalCount(), 0) << "the notice leaves the modal state";
    }
    // With the notice off the tool is started at once; one that is found nowhere shows nothing.
    testing_util::BoxAnswerer boxes;
    NoticeAnswer none(false, false, true);
    EXPECT_EQ(RunSorventCmdProc(nullptr), 1);
    none.Finish();
    EXPECT_FALSE(none.answered_);
    EXPECT_TRUE(boxes.Finish().empty());
}

// A tool is started by its bare name: one found on the search path, outside the program folder,
// runs with its arguments, and its exit code 1 is told.
TEST_F(CameraTools, AToolOnTheSearchPathIsStarted)
{
    ToolsNotOnPath noTools(root_);
    wcscpy(g.szInstallDir, root_.c_str());
    const std::wstring tools = Join(root_, L"tools");
    MakeDir(tools);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring testDir = self;
    testDir.resize(testDir.rfind(L'\\'));
    ASSERT_TRUE(CopyFileW(Join(testDir, L"cloventa_stand_in.exe").c_str(), Join(tools, L"Lintaro2.exe").c_str(), FALSE));
    WriteText(Join(tools, L"results.txt"), "1\n");
    wchar_t path[32768] = L"";
    GetEnvironmentVariableW(L"PATH", path, 32768);
    SetEnvironmentVariableW(L"PATH", (tools + L";" + path).c_str());
    g.set.PeskMessage = 1;
    g.set.PeskMenu = 0;
    testing_util::BoxAnswerer boxes;
    EXPECT_EQ(RunLintaro2CmdProc(nullptr), 1);
    const std::vector<std::wstring> texts = boxes.Finish();
    SetEnvironmentVariableW(L"PATH", path);
    g.set.PeskMessage = 0;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"動作環境に問題があるため、このメニューを実行できません。");
    const std::string calls = ReadAll(Join(tools, L"calls.txt"));
    EXPECT_NE(calls.find("Lintaro2.exe \""), std::string::npos) << calls;
    std::wstring data = g.bks.szDataDir;
    const int n = WideCharToMultiByte(CP_UTF8, 0, data.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string dataUtf8(size_t(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, data.c_str(), -1, &dataUtf8[0], n, nullptr, nullptr);
    EXPECT_NE(calls.find("\"" + dataUtf8 + "\""), std::string::npos) << calls;
}

// After the tool the hierarchy tool starts again as the program's setting says (the one the
// settings dialog changes), not as a key that may be missing from "Profile.dat".
TEST_F(CameraTools, TheHierarchyToolComesBackAsTheSettingSays)
{
    ToolsNotOnPath noTools(root_);
    wcscpy(g.szInstallDir, root_.c_str());  // without its database: the start says so
    WriteText(Join(root_, L"Lintaro3.exe"), "");
    g.set.PeskMessage = 1;
    g.set.PeskMenu = 0;
    const int kept = g.set.kptool;
    struct Case {
        int setting;
        const wchar_t *inFile;
        size_t told;
    } cases[] = {{1, nullptr, 1}, {0, L"1", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        WritePrivateProfileStringW(L"VURUD", L"kptool", c.inFile, g.szProfile);
        g.set.kptool = c.setting;
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(RunLintaro3CmdProc(nullptr), 1);
        const std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), c.told);
        if (c.told) EXPECT_EQ(texts[0], L"動作環境に問題があるため写真整理ツールを起動できません。");
    }
    WritePrivateProfileStringW(L"VURUD", L"kptool", nullptr, g.szProfile);
    g.set.kptool = kept;
    g.set.PeskMessage = 0;
}

} // namespace

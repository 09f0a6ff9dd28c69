// The download program: its folder, lock, record and settings, and one whole run.
#include <gtest/gtest.h>
#include "VC_MODULE/Pullmar/pullmar.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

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

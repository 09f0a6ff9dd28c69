// The backup copy of the pictures an insertion job takes in.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/insert_backup.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;

namespace {

// A 1 x 1 24-bit bitmap, a picture the media test recognises.
std::string Bitmap()
{
    std::string b(58, '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = char(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, 58, 4), put(10, 54, 4), put(14, 40, 4), put(18, 1, 4), put(22, 1, 4), put(26, 1, 2), put(28, 24, 2);
    put(34, 4, 4);
    return b;
}
const std::string kPicture = Bitmap();

std::vector<std::wstring> Entries(const std::wstring &dir)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) out.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

// A job for album `idx` over `files`; the backup folder of the settings is `backup`.
struct Job {
    std::vector<std::array<wchar_t, MAX_PATH>> list;
    Job(Shelf &s, int idx, const std::vector<std::wstring> &files, const std::wstring &backup)
    {
        for (const std::wstring &f : files) {
            list.push_back({});
            wcscpy(list.back().data(), f.c_str());
        }
        g_insertJob = INSERT_JOB{};
        g_insertJob.abm_w = &Shelf::Album(idx);
        g_insertJob.lpFiles = reinterpret_cast<wchar_t(*)[MAX_PATH]>(list.data());
        g_insertJob.nCount = int(list.size());
        wcscpy(g.set.szImageBackupDir, backup.c_str());
        (void)s;
    }
    ~Job()
    {
        g_insertJob = INSERT_JOB{};
        g.set.szImageBackupDir[0] = 0;
    }
};

} // namespace

TEST(InsertBackup, MediaFilesAreCopiedIntoANewFolder)
{
    Shelf s;
    const int idx = s.AddAlbum(L"取込", 1);
    const std::wstring in = s.root / L"in", backup = s.root / L"backup";
    CreateDirectoryW(in.c_str(), nullptr);
    CreateDirectoryW(backup.c_str(), nullptr);
    WriteFile(in + L"\\P1.BMP", kPicture);
    WriteFile(in + L"\\note.xyz", "not a picture");
    Job job(s, idx, {in + L"\\P1.BMP", in + L"\\note.xyz"}, backup);
    ASSERT_EQ(CopySourceFilesToTemp(), 1);
    const auto folders = Entries(backup);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].find(L'.'), std::wstring::npos) << "no extension";
    EXPECT_EQ(Entries(backup + L"\\" + folders[0]), std::vector<std::wstring>{L"P1.BMP"});

    // A second intake gets a folder of its own.
    ASSERT_EQ(CopySourceFilesToTemp(), 1);
    EXPECT_EQ(Entries(backup).size(), 2u);
}

TEST(InsertBackup, SkippedOrRefused)
{
    Shelf s;
    const int own = s.AddAlbum(L"自分", 1), other = s.AddAlbum(L"他", 1);
    const std::wstring backup = s.root / L"backup", in = s.root / L"in";
    CreateDirectoryW(in.c_str(), nullptr);
    s.PutPicture(other, 0, L"O.JPG", kPicture);
    WriteFile(in + L"\\A.JPG", kPicture);
    CreateDirectoryW((in + L"\\sub").c_str(), nullptr);
    WriteFile(in + L"\\sub\\A.JPG", kPicture);
    {
        Job job(s, own, {in + L"\\A.JPG"}, backup);
        EXPECT_EQ(CopySourceFilesToTemp(), 0) << "no backup folder";
    }
    CreateDirectoryW(backup.c_str(), nullptr);
    {
        Job job(s, own, {s.Folder(other) + L"\\O.JPG", in + L"\\A.JPG"}, backup);
        EXPECT_EQ(CopySourceFilesToTemp(), 1);
        EXPECT_TRUE(Entries(backup).empty()) << "pictures of another album are kept already";
        // Except while a wizard is open: then they are backed up too.
        g.bWizardOpen = 1;
        EXPECT_EQ(CopySourceFilesToTemp(), 1);
        g.bWizardOpen = 0;
        const auto folders = Entries(backup);
        ASSERT_EQ(folders.size(), 1u);
        auto copied = Entries(backup + L"\\" + folders[0]);
        std::sort(copied.begin(), copied.end());
        EXPECT_EQ(copied, (std::vector<std::wstring>{L"A.JPG", L"O.JPG"}));
        DeleteAllFilesUnderDir((backup + L"\\" + folders[0]).c_str());
        RemoveDirectoryW((backup + L"\\" + folders[0]).c_str());
    }
    {
        // A picture outside the data folder that a frame of another open album links to is
        // kept already as well.
        const int linked = s.AddAlbum(L"リンク", 1);
        ABM_WND &l = Shelf::Album(linked);
        wcscpy(l.lpFrame[0].szFile, (in + L"\\A.JPG").c_str());
        l.lpFrame[0].nKind = 1;
        l.hWnd = CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        Job job(s, own, {in + L"\\A.JPG"}, backup);
        EXPECT_EQ(CopySourceFilesToTemp(), 1);
        EXPECT_TRUE(Entries(backup).empty()) << "a linked picture of another album";
        DestroyWindow(l.hWnd);
        l.hWnd = nullptr;
        l.lpFrame[0].szFile[0] = 0;
    }
    {
        Job job(s, own, {}, backup);
        EXPECT_EQ(CopySourceFilesToTemp(), 0) << "no file list";
    }
    {
        Job job(s, own, {in + L"\\A.JPG"}, backup);
        g.bks.bBuildingAlbums = 1;
        EXPECT_EQ(CopySourceFilesToTemp(), 1);
        g.bks.bBuildingAlbums = 0;
        EXPECT_TRUE(Entries(backup).empty());
    }
    {
        Job job(s, own, {in + L"\\A.JPG", in + L"\\sub\\A.JPG"}, backup);
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(CopySourceFilesToTemp(), 0) << "two pictures of one name";
        EXPECT_EQ(ok.Finish(), std::vector<std::wstring>{L"取り込み画像のバックアップに失敗しました。"});
    }
}

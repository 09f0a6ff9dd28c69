// Thumbnails made again from the frames' files: all frames take only the pictures and stop at
// the user's abort; one frame is rebuilt whatever its kind.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/progress.h"
#include "main/startup/globals.h"
#include "main/storage/bks_info.h"
#include "main/storage/album_profile_ops.h"

using namespace abmwtest;

namespace {

void DropBlocks(ABM_WND &a)
{
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
}

} // namespace

TEST(AlbumRebuildThumbs, AllFramesTakeThePicturesOnly)
{
    ScratchShelf shelf(5);
    ABM_WND &a = shelf[0];
    a.lpFrame[2].nKind = ABM_KIND_URL;                       // a shortcut kind, though its file is a bitmap
    DeleteFileW((shelf.Folder(0) + L"\\IMG_3.BMP").c_str());  // a file that has gone
    a.lpFrame[4].szFile[0] = 0;                               // an empty frame
    DropBlocks(a);
    EXPECT_TRUE(RebuildThumbs(&a, -1));
    EXPECT_NE(a.lpFrame[0].hImage, nullptr);
    EXPECT_NE(a.lpFrame[1].hImage, nullptr);
    EXPECT_EQ(a.lpFrame[2].hImage, nullptr) << "not a picture kind";
    EXPECT_EQ(a.lpFrame[3].hImage, nullptr);
    EXPECT_EQ(a.lpFrame[4].hImage, nullptr);
    EXPECT_EQ(IsProgressShown(), 0) << "the progress display is ended";

    // A block already there is replaced by a new one.
    void *old0 = a.lpFrame[0].hImage;
    RebuildThumbs(&a, -1);
    EXPECT_NE(a.lpFrame[0].hImage, nullptr);
    EXPECT_NE(a.lpFrame[0].hImage, old0);

    // One frame by its index is rebuilt without the kind test; an index past the end does nothing.
    RebuildThumbs(&a, 2);
    EXPECT_NE(a.lpFrame[2].hImage, nullptr);
    RebuildThumbs(&a, 5);
    RebuildThumbs(&a, 3);
    EXPECT_EQ(a.lpFrame[3].hImage, nullptr);

    // A closed album is loaded for the rebuild and saved again; one whose profile cannot be read
    // answers false and stays closed.
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    ASSERT_EQ(a.lpFrame, nullptr);
    EXPECT_TRUE(RebuildThumbs(&a, 0));
    EXPECT_EQ(a.lpFrame, nullptr);
    const std::wstring profile = shelf.Folder(0) + L"\\MMalbum";
    ASSERT_TRUE(MoveFileW(profile.c_str(), (profile + L".away").c_str()));
    EXPECT_FALSE(RebuildThumbs(&a, -1));
    EXPECT_EQ(a.lpFrame, nullptr);
    MoveFileW((profile + L".away").c_str(), profile.c_str());
}

TEST(AlbumRebuildThumbs, AnAbortStopsTheRun)
{
    ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    DropBlocks(a);
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(status, nullptr);
    g_tvFrame.hwndStatus = status;  // the progress is drawn in the bar, and Esc aborts it
    SetProgressStatusBar(status, TvShowStatusProgress);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    PostMessageW(status, WM_KEYDOWN, VK_ESCAPE, 0);
    RebuildThumbs(&a, -1);
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].hImage, nullptr) << k;
    EXPECT_EQ(IsProgressShown(), 0);

    // Without an abort the same run rebuilds every frame.
    RebuildThumbs(&a, -1);
    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(a.lpFrame[k].hImage, nullptr) << k;
    g_tvFrame.hwndStatus = nullptr;
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
}

// On a Box bookshelf the album is brought down before its thumbnails are made again and sent up
// after, both for the album that is rebuilt.
TEST(AlbumRebuildThumbs, ABoxBookshelfDownloadsFirstAndUploadsAfter)
{
    ScratchShelf shelf(2, 2);
    ABM_WND &a = shelf[1];
    testing_util::ScratchDir install{L"rebuild_box"};
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir = dir.substr(0, dir.rfind(L'\\'));
    ASSERT_TRUE(CopyFileW((dir + L"\\cloventa_stand_in.exe").c_str(), (install.path + L"\\Cloventa.exe").c_str(), FALSE));
    const std::wstring keptInstall = g.szInstallDir;
    wcscpy(g.szInstallDir, install.path.c_str());
    g.bks.nSyncType = BKS_SYNC_BOXWEB;
    g.bks.nSyncFolder = 1;
    EXPECT_TRUE(RebuildThumbs(&a, -1));
    g.bks.nSyncType = 0;
    g.bks.nSyncFolder = 0;
    wcscpy(g.szInstallDir, keptInstall.c_str());
    HANDLE h = CreateFileW((install.path + L"\\calls.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char buf[4096] = {};
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf - 1, &n, nullptr);
    CloseHandle(h);
    const std::string calls(buf, n);
    const size_t down = calls.find("/download"), up = calls.find("/upload");
    ASSERT_NE(down, std::string::npos) << calls;
    ASSERT_NE(up, std::string::npos) << calls;
    EXPECT_LT(down, up) << calls;
    EXPECT_NE(calls.find("\"/1\"", down), std::string::npos) << "album 1: " << calls;
    EXPECT_NE(calls.find("\"/1\"", up), std::string::npos) << "album 1: " << calls;
}

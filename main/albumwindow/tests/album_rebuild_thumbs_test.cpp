// Thumbnails made again from the frames' files: all frames take only the pictures and stop at
// the user's abort; one frame is rebuilt whatever its kind.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/progress.h"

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
    RebuildThumbs(&a, -1);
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

// A frame's picture opened with the mouse comes up in an image window that the user sees in
// front of the album, also where the program stacks the windows itself (no window manager, as
// the tests run): the rest of the user's double click does not bring the album back over it,
// whether one click opens the frame (the double click's second press lands on the album) or two.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/viewer/image_windows.h"
#include "shared/testing/on_screen.h"
#include "shared/testing/real_input.h"

using namespace abmwtest;

TEST(AlbumImageFront, TheImageWindowOpenedByADoubleClickStandsOverTheAlbum)
{
    const GLOBAL_DATA saved = g;
    g.set.CntrScrn = 1;  // the image window in the middle of the screen, over the album
    for (int opening : {0, 1}) {
        SCOPED_TRACE(opening ? "frames open on a double click" : "frames open on a click");
        ScratchShelf shelf(6);
        ABM_WND &a = shelf[0];
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        a.Opening = opening;
        testing_util::BringToFront(a.hWnd);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the book opens on its first spread
        Pump(200);
        const int before = GetImgWndCount();
        RECT r = GetFrameImageRect(&a, 0);
        testing_util::RealClickAt(a.hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, true);
        Pump(500);
        ASSERT_EQ(GetImgWndCount(), before + 1) << "the double click opened no image window";
        const HWND image = GetImgWnd(GetImgWndCount() - 1)->hWnd;
        RECT album, shown, both;
        GetWindowRect(a.hWnd, &album);
        GetWindowRect(image, &shown);
        ASSERT_TRUE(IntersectRect(&both, &album, &shown)) << "the windows do not overlap";
        EXPECT_GE(testing_util::WaitShownOnScreen(image, &album), testing_util::kMostShown)
            << "the image window is behind the album";
        EXPECT_EQ(GetForegroundWindow(), image) << "the album took the input back";
        DestroyAllImageWindows();
        DestroyWindow(a.hWnd);
        Pump(20);
    }
    g = saved;
    // The pointer back in the middle of the screen, where the next tests expect it.
    testing_util::RealMoveTo(POINT{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
}

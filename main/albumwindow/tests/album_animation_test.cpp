// Animated frame pictures in an open album window: the page-area clip, restarts on a page turn,
// the hold flag, pause requests during a play, and the animation thread drawing while frames
// change under it. The animation is the common library's picture fixture (three pictures,
// red, green and blue, 100, 200 and 300 ms, played twice).
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_animation.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "main/composer/pc_state.h"
#include "platform/Corvell/pictures.h"

using namespace abmwtest;

namespace {

std::wstring AnimationFixture()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\anim.gif";
}

// Frame k shows the animation (the window thread holds the album-animation thread meanwhile).
void PutAnimation(ABM_WND &a, int k, bool hold)
{
    SuspendMyThread(GetAlbumAnimationThread());
    int animated = 0;
    void *anim = DibFromFile(AnimationFixture().c_str(), &animated, nullptr);
    ASSERT_TRUE(anim && animated);
    FreeFrameThumb(&a, k);
    SetFrameThumb(&a, k, anim);
    SetFrameFlag(&a.lpFrame[k], FRMFLAG_ANIMATED, TRUE);
    SetFrameFlag(&a.lpFrame[k], FRMFLAG_ANIM_HOLD, hold);
    ResumeMyThread(GetAlbumAnimationThread());
}

bool Playing(ABM_WND &a, int k) { return IsPlayingJpegAnimation(a.lpFrame[k].hImage) != 0; }

// A thread record as the album-animation thread holds it during a turn.
struct HeldRecord {
    MY_THREAD t{};
    HeldRecord()
    {
        InitializeCriticalSection(&t.cs);
        EnterCriticalSection(&t.cs);
    }
    ~HeldRecord()
    {
        LeaveCriticalSection(&t.cs);
        DeleteCriticalSection(&t.cs);
    }
};

COLORREF WindowPixel(HWND hwnd, POINT p)
{
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(hwnd, dc);
    return c;
}

} // namespace

TEST(AlbumAnimation, APictureIsClippedToThePageArea)
{
    const RECT area = {100, 50, 500, 400};
    struct Case {
        RECT dest, clipped;
        POINT offset;
    } cases[] = {
        {{200, 100, 300, 200}, {200, 100, 300, 200}, {0, 0}},  // inside
        {{80, 100, 180, 200}, {101, 100, 180, 200}, {21, 0}},  // beyond the left edge: from left + 1 on
        {{200, 30, 300, 130}, {200, 50, 300, 130}, {0, 20}},   // above the top
        {{450, 350, 560, 460}, {450, 350, 499, 400}, {0, 0}},  // past the right (right - 1) and the bottom
        {{60, 10, 600, 500}, {101, 50, 499, 400}, {41, 40}},   // larger than the area
    };
    for (const Case &c : cases) {
        RECT d = c.dest;
        POINT off;
        ClipToPageArea(area, &d, &off);
        EXPECT_TRUE(EqualRect(&d, &c.clipped)) << d.left << "," << d.top << "," << d.right << "," << d.bottom;
        EXPECT_EQ(off.x, c.offset.x);
        EXPECT_EQ(off.y, c.offset.y);
    }
}

TEST(AlbumAnimation, TurningToASpreadRestartsItsAnimationsButHeldOnesWait)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    PutAnimation(a, 0, false);
    PutAnimation(a, 1, true);
    PutAnimation(a, 6, false);
    for (int k : {0, 1, 6}) ResetJpegAnimationCount(a.lpFrame[k].hImage, 0);
    EXPECT_FALSE(IsPageAnimationPlaying(&a)) << "a cover is shown";
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    EXPECT_TRUE(Playing(a, 0));
    EXPECT_FALSE(Playing(a, 1)) << "held until clicked";
    EXPECT_TRUE(IsPageAnimationPlaying(&a));
    // Only frame 0 plays on this spread; once it holds still, nothing of the spread plays.
    ResetJpegAnimationCount(a.lpFrame[0].hImage, 0);
    EXPECT_FALSE(IsPageAnimationPlaying(&a));
    // The held animation starts when it is restarted on its own, as a click does.
    RestartFrameAnimation(&a, 1);
    EXPECT_TRUE(Playing(a, 1));
    EXPECT_TRUE(IsPageAnimationPlaying(&a));
    // Closing the book: no animation of a cover plays.
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_HOME, 0);
    Pump(10);
    EXPECT_FALSE(IsPageAnimationPlaying(&a));
    DestroyWindow(a.hWnd);
    Pump(10);
}

TEST(AlbumAnimation, APlayDrawsTheNextPictureUnlessAPauseCutsItShort)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    PutAnimation(a, 0, false);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    RECT pic = GetFrameImageRect(&a, 0);
    POINT mid = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    ASSERT_FALSE(IsRectEmpty(&pic));
    // The first picture, red, is the current one; a play draws it straight into the window.
    {
        HeldRecord r;
        // Paint something else there first, to see the play draw.
        HDC dc = GetDC(a.hWnd);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &pic, white);
        DeleteObject(white);
        ReleaseDC(a.hWnd, dc);
        EXPECT_EQ(DrawFrameAnimation(&r.t, &a, 0), 1);
        EXPECT_EQ(r.t.nUser, 0) << "the strip is not left behind";
        COLORREF c = WindowPixel(a.hWnd, mid);
        EXPECT_GT(GetRValue(c), 200);
        EXPECT_LT(GetGValue(c), 60);
        EXPECT_EQ(GetAbmView(&a)->bPaintSuspended, 0);
    }
    // A pause request during the play: nothing is drawn, the answer is 0, the strip is freed.
    {
        HeldRecord r;
        r.t.dwPause = 1;
        long cut = GetCutAnimationPlays();
        HDC dc = GetDC(a.hWnd);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &pic, white);
        DeleteObject(white);
        ReleaseDC(a.hWnd, dc);
        EXPECT_EQ(DrawFrameAnimation(&r.t, &a, 0), 0);
        EXPECT_EQ(GetCutAnimationPlays(), cut + 1);
        EXPECT_EQ(WindowPixel(a.hWnd, mid), RGB(255, 255, 255));
        EXPECT_EQ(GetAbmView(&a)->bPaintSuspended, 0);
    }
    // A still picture or an empty frame has nothing to play.
    {
        HeldRecord r;
        EXPECT_EQ(DrawFrameAnimation(&r.t, &a, 2), 1);
        EXPECT_EQ(r.t.nUser, 0);
    }
    DestroyWindow(a.hWnd);
    Pump(10);
}

// A play over the page's next curl draws the curl again over each of its pictures; the first
// spread shows no previous curl, so nothing is drawn over the picture there.
TEST(AlbumAnimation, APlayUnderThePageCurlKeepsTheCurlOnTop)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    // Frames 0 and 1 in the bottom corners of the spread, the picture's 4:3 filling them.
    SetSrect(&a.lpFrame[0].rcFrame, 620, 600, 1000, 1000);
    SetSrect(&a.lpFrame[1].rcFrame, 0, 600, 380, 1000);
    for (int k : {0, 1}) {
        SetSrectEmpty(&a.lpFrame[k].rcMemo);
        PutAnimation(a, k, false);
    }
    RedrawAlbumWindow(&a, nullptr);
    Pump(30);
    RECT right = GetFrameImageRect(&a, 0), left = GetFrameImageRect(&a, 1);
    RECT next = GetPageCurlRect(&a, 1), prev = GetPageCurlRect(&a, 0), hit;
    ASSERT_TRUE(IntersectRect(&hit, &right, &next));
    ASSERT_TRUE(IntersectRect(&hit, &left, &prev));
    ASSERT_TRUE(IsPageCurlShown(&a, 1));
    ASSERT_FALSE(IsPageCurlShown(&a, 0));
    POINT fold = {next.left + 3, next.top + 3}, under = {next.right - 3, next.bottom - 3};
    POINT corner = {prev.left + 4, prev.bottom - 4};
    ASSERT_TRUE(PtInRect(&right, fold) && PtInRect(&right, under) && PtInRect(&left, corner));
    COLORREF foldColour = WindowPixel(a.hWnd, fold), underColour = WindowPixel(a.hWnd, under);
    for (int k : {0, 1}) {
        HeldRecord r;
        EXPECT_EQ(DrawFrameAnimation(&r.t, &a, k), 1);
    }
    EXPECT_EQ(WindowPixel(a.hWnd, fold), foldColour);
    EXPECT_EQ(WindowPixel(a.hWnd, under), underColour);
    EXPECT_GT(GetRValue(WindowPixel(a.hWnd, corner)), 200);
    EXPECT_LT(GetGValue(WindowPixel(a.hWnd, corner)), 60);
    DestroyWindow(a.hWnd);
    Pump(10);
}

// The album-animation thread plays nothing while the print composer is open or a file is being
// dragged out of the program, and plays again afterwards.
TEST(AlbumAnimation, NothingPlaysWhileThePrintComposerIsOpenOrAFileIsDraggedOut)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    ABM_VIEW *v = GetAbmView(&a);
    v->bLoaderOff = 1;  // no loaded picture repaints the frame meanwhile
    StopAbmLoader(&a);
    PutAnimation(a, 0, false);
    const RECT pic = GetFrameImageRect(&a, 0);
    ASSERT_FALSE(IsRectEmpty(&pic));
    const POINT mid = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    // White over the frame: only a play draws there again.
    auto whiten = [&] {
        HDC dc = GetDC(a.hWnd);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &pic, white);
        DeleteObject(white);
        ReleaseDC(a.hWnd, dc);
    };
    auto playsWithin = [&](int ms) {
        SuspendMyThread(GetAlbumAnimationThread());
        RestartFrameAnimation(&a, 0);
        whiten();
        ResumeMyThread(GetAlbumAnimationThread());
        for (int waited = 0; waited < ms; waited += 20) {
            Sleep(20);
            if (WindowPixel(a.hWnd, mid) != RGB(255, 255, 255)) return true;
        }
        return false;
    };
    StartAlbumAnimationThread();
    ASSERT_TRUE(playsWithin(1000)) << "the thread plays the frame";
    PC_STATE composer{};
    SetPcStateForTests(&composer);
    EXPECT_FALSE(playsWithin(700)) << "not while the print composer is open";
    SetPcStateForTests(nullptr);
    EXPECT_TRUE(playsWithin(1000)) << "again once it closed";
    g.bDragging = 1;
    EXPECT_FALSE(playsWithin(700)) << "not while a file is dragged out";
    g.bDragging = 0;
    EXPECT_TRUE(playsWithin(1000));
    StopAlbumAnimationThread();
    DestroyWindow(a.hWnd);
    Pump(10);
}

// The animation thread plays the spreads' animations while the window thread turns pages,
// replaces animated pictures and closes and opens the window. A picture freed under the
// thread's feet would crash the test program; a change made without pausing the thread is
// counted.
TEST(AlbumAnimation, StressThePlayingThreadWhileFramesChange)
{
    ScratchShelf shelf(18);
    ABM_WND &a = shelf[0];
    StartAlbumAnimationThread();
    long before = GetUnpausedPictureChanges();
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        for (int k = 0; k < a.nNum; k += 2) PutAnimation(a, k, false);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        for (int step = 0; step < 4; ++step) {
            Pump(40 + round % 3 * 30);
            PutAnimation(a, a.nPageAtom + step % 3 * 2, false);
            SuspendMyThread(GetAlbumAnimationThread());
            FreeFrameThumb(&a, a.nPageAtom + 1);
            ResumeMyThread(GetAlbumAnimationThread());
            RedrawAlbumWindow(&a, nullptr);
            SendMessageW(a.hWnd, WM_KEYDOWN, step % 2 ? VK_PRIOR : VK_NEXT, 0);
        }
        DestroyWindow(a.hWnd);
        Pump(10);
    }
    StopAlbumAnimationThread();
    EXPECT_EQ(GetUnpausedPictureChanges(), before);
}
